#pragma once

// A long yearly read whose plan PostgreSQL prices above its JIT thresholds is
// compiled on every run, and at a firm's size the compiling costs more than
// the compiled plan saves: the IETU's collections of a year (100,000
// collections, one million movements) took 4.2-5.2 s with 2.4 s of it spent
// compiling, 2.5 s without.  While a NoJit lives the connection's statements
// are planned without JIT; the session's own setting comes back when it goes
// (a transaction rolled back meanwhile takes the change back with it).  Only
// the plan changes, never a result.  Nothing is done on SQLite.
#include "platform/db/Connection.h"

#include <QString>

namespace qv::db {

class NoJit {
public:
    explicit NoJit(Connection &c);
    ~NoJit();
    NoJit(const NoJit &) = delete;
    NoJit &operator=(const NoJit &) = delete;

private:
    Connection *conn_ = nullptr;
    QString antes_;
};

}  // namespace qv::db
