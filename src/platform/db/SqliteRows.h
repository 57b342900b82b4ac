#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::db {

class Connection;

// A value bound as the SQLite driver binds it (its stored form first): a
// null string, byte array or date as NULL, integers as integers, a double as
// a double, anything else as its text.  Gives SQLite's result code.
int bindSqlite(sqlite3_stmt *st, int i, const QVariant &raw);

// The rows of one SELECT stepped straight through SQLite's own statement on
// the connection's handle: each column's text made once from what the
// engine stores, with no value made of every column of every row first (the
// driver turns each text into UTF-16 and then into a value).  The values
// read as values are the ones the driver gives.
class SqliteRows {
public:
    // Prepares `sql` (with "?" marks) and binds `values`, one per mark in
    // order; throws DbError with the engine's message.
    SqliteRows(Connection &conexion, const QString &sql, const QVariantList &values, const QList<int> &order);
    ~SqliteRows();
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    // The next row; false at the end.  Throws DbError when the engine fails.
    bool step();
    // The columns, named as the driver names them.
    const QSqlRecord &record() const { return record_; }
    bool isNull(int i) const;
    // The column's stored text as UTF-8 (valid until the next step) when it
    // is stored as a text; false otherwise.
    bool storedText(int i, const char *&texto, int &largo) const;
    // The column's text when it is an integer, a text or NULL (the null
    // text); false for any other kind (the caller reads it as a value).
    bool text(int i, QString &out) const;
    QVariant value(int i) const;
    // The type the column is declared with in its table (through views),
    // empty for an expression.
    QString declaredType(int i) const;

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *st_ = nullptr;
    QSqlRecord record_;
    void falla(int rc) const;
};

}  // namespace qv::db
