#pragma once

// A long yearly read planned afresh for the values of each run, and without
// JIT.  PostgreSQL keeps a prepared statement's plan: after five runs it may
// take one generic plan for any value, and for a read whose period is built
// from its parameters (make_date) that plan cannot know the period's size:
// the IETU's collections of a year (100,000 collections, one million
// movements) took 6.8 s on the generic plan against 2.6 s planned for the
// year asked.  A plan priced above the JIT thresholds is also compiled on
// every run, and at a firm's size compiling costs more than it saves (2.4 s
// of the same read's 4.2-5.2 s).  While a FreshPlan lives the connection's
// statements are planned for their own values and without JIT; the
// session's own settings come back when it goes (a transaction rolled back
// meanwhile takes the change back with it).  Only the plan changes, never a
// result.  Nothing is done on SQLite.
#include "platform/db/Connection.h"

#include <QString>

#include <utility>
#include <vector>

namespace qv::db {

class FreshPlan {
public:
    enum class Shape {
        // The joins as the planner prices them.
        AsPlanned,
        // A read that joins most of its tables' rows: hash joins over the
        // whole tables (parallel where the server may), with the working
        // memory to keep their hashes, groups and sorts in memory.  The
        // planner cannot tell from its statistics how many of a year's
        // register rows a derived list (a deposit slip's first statement
        // line) picks: written as the period's lines with none before, it
        // guessed a single row and joined each of the 124,000 it got by index
        // lookups (2.5-2.8 s for a year of IVA on the statement basis, 1.7 s
        // this way); written as each slip's earliest line up to the period's
        // end (the form the yearly reads use now), it still guesses about
        // 9,400, a thirteenth of them.  With the default working memory a
        // year's collections also spilled their groups and sorts to disk.
        // A month of the same read is the other way round (0.3 s by lookups,
        // 1.3 s over whole tables).
        WholeTables,
    };
    explicit FreshPlan(Connection &c, Shape shape = Shape::AsPlanned);
    ~FreshPlan();
    FreshPlan(const FreshPlan &) = delete;
    FreshPlan &operator=(const FreshPlan &) = delete;

private:
    Connection *conn_ = nullptr;
    // Each setting changed with the session's value before.
    std::vector<std::pair<QString, QString>> before_;
};

}  // namespace qv::db
