#pragma once

#include "platform/db/Connection.h"

namespace qv::db {

// Opens a transaction (a savepoint when one is already open) and rolls it
// back in its destructor unless commit() was called.  `joinEnclosing`: inside
// an open transaction, no savepoint of its own; its rollback marks the level
// around refused instead (Connection::beginLevel), for a save whose caller
// holds a level for that document alone and rolls it back on a refusal.
class Transaction {
public:
    explicit Transaction(Connection &c, bool joinEnclosing = false) : conn_(c) { conn_.beginLevel(joinEnclosing); }
    ~Transaction() {
        if (!done_) {
            try {
                conn_.rollbackLevel();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit() {
        done_ = true;
        conn_.commitLevel();
    }
    void rollback() {
        done_ = true;
        conn_.rollbackLevel();
    }

private:
    Connection &conn_;
    bool done_ = false;
};

}  // namespace qv::db
