#pragma once

namespace qv::db {

// How many connections of this process have a transaction open now.  The
// program and the tests ask it before a dialog opens: a box shown while a
// write is open keeps the firm's write lock for as long as the user takes to
// answer, and every other user's save waits and fails.
int openTransactions();

}  // namespace qv::db
