#pragma once

#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"

namespace qv::database {

// Demo rows that cannot be plain scripts (hashed passwords, enciphered
// settings, files read at build time).
class DemoData {
public:
    static void load(db::Connection &central, db::Connection &firm, const Endpoint &at);
    // Bump when load() changes, so cached test templates are rebuilt.
    static QString version();
};

}  // namespace qv::database
