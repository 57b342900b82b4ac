#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

namespace qv::db {

// Runs SQL scripts written in the common dialect on either engine.
//
// Scripts use: lower-case names, double quotes around names with blanks,
// "INTEGER PRIMARY KEY AUTOINCREMENT" for generated ids, BIGINT for money
// (ten-thousandths), DATE, TIMESTAMP, DOUBLE PRECISION, TEXT, BLOB.  The
// runner maps what PostgreSQL spells otherwise.
class SchemaRunner {
public:
    // Splits a script into statements at ";" outside quotes and comments.
    static QStringList splitStatements(const QString &script);
    // The statement as the engine must receive it.
    static QString translate(const QString &statement, Engine engine);
    // Runs every statement of a script, in one transaction.
    static void runScript(Connection &connection, const QString &script, const QString &origin = {});
    // Runs every "*.sql" file of a folder (or Qt resource folder) in name order.
    static void runFolder(Connection &connection, const QString &folder);
    // Functions of the dialect that PostgreSQL lacks (year, month, day, numdia).
    static void installDialect(Connection &connection);
    // Moves every generated-id counter past the highest id stored, so rows
    // inserted with explicit ids (installation and demo rows) never collide
    // with later inserts.  SQLite needs nothing.
    static void syncIdentities(Connection &connection);
};

}  // namespace qv::db
