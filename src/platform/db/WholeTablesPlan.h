#pragma once

// A read that joins most of its tables' rows, planned over whole tables.
// Hash joins over the whole tables (parallel where the server may), with
// the working memory to keep their hashes, groups and sorts in memory.  The
// planner cannot tell from its statistics how many of a year's register
// rows a derived list (a deposit slip's first statement line) picks:
// written as the period's lines with none before, it guessed a single row
// and joined each of the 124,000 it got by index lookups (2.5-2.8 s for a
// year of IVA on the statement basis, 1.7 s this way); written as each
// slip's earliest line up to the period's end (the form the yearly reads
// use now), it still guesses about 9,400, a thirteenth of them.  With the
// default working memory a year's collections also spilled their groups and
// sorts to disk.  A month of the same read is the other way round (0.3 s by
// lookups, 1.3 s over whole tables): a caller asks for it by the read's size.
//
// While a WholeTablesPlan lives the connection's joins are planned that way;
// the session's own settings come back when it goes (a transaction rolled
// back meanwhile takes the change back with it).  Only the plan changes,
// never a result.  Nothing is done on SQLite, nor when `overWholeTables` is
// false.  How often a statement is planned is not its business: every
// PostgreSQL session plans each run for its values (Connection).
#include "platform/db/Connection.h"

#include <QString>

#include <utility>
#include <vector>

namespace qv::db {

class WholeTablesPlan {
public:
    explicit WholeTablesPlan(Connection &c, bool overWholeTables = true);
    ~WholeTablesPlan();
    WholeTablesPlan(const WholeTablesPlan &) = delete;
    WholeTablesPlan &operator=(const WholeTablesPlan &) = delete;

private:
    Connection *conn_ = nullptr;
    // Each setting changed with the session's value before.
    std::vector<std::pair<QString, QString>> before_;
};

}  // namespace qv::db
