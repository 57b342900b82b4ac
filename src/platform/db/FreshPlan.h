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

namespace qv::db {

class FreshPlan {
public:
    explicit FreshPlan(Connection &c);
    ~FreshPlan();
    FreshPlan(const FreshPlan &) = delete;
    FreshPlan &operator=(const FreshPlan &) = delete;

private:
    Connection *conn_ = nullptr;
    QString jit_, cache_;
};

}  // namespace qv::db
