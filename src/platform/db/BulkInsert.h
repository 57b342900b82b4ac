#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <vector>

namespace qv::db {

class Query;

// Many rows of one table written in blocks: on SQLite one multi-row INSERT
// stands for a block of rows (a full block's text prepared once and reused);
// on PostgreSQL a block goes in one COPY, so a load of thousands of rows costs
// two round trips per ten thousand rows instead of one per row.  On SQLite the
// rows of a block go through one single-row statement prepared once, each
// bound straight on the engine's handle and run: no text to parse per block
// and no per-value cost of the driver's binding by name.  Values go in
// their stored forms (as Query::bind), never pasted into a statement's text.
// A block size given to the constructor asks for multi-row INSERTs on both
// engines.  A table of another schema (attached database) is named
// "schema.table".
//
// Run it inside a Transaction: a refused block throws DbError, and the
// transaction's rollback leaves nothing of the load behind.
//
//   Transaction tr(conn);
//   BulkInsert carga(conn, QStringLiteral("contabilidad"), {QStringLiteral("idempresa"), ...});
//   for (...) carga.add({1, numero, ...});
//   carga.finish();
//   tr.commit();
class BulkInsert {
public:
    // `rowsPerStatement` 0 picks a block of about a thousand values.
    BulkInsert(Connection &connection, const QString &table, const QStringList &columns, int rowsPerStatement = 0);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    // Adds a row (one value per column, in order); a full block is sent.
    // Throws DbError when the row has another number of values or the
    // database refuses the block.
    void add(std::initializer_list<QVariant> row);
    void add(const QVariantList &row);
    // Sends the rows still held.  Rows added and not finished are not written.
    void finish();
    // Rows sent so far.
    qint64 written() const { return written_; }

private:
    void addRow(const QVariant *values, qsizetype count);
    void addValue(const QVariant &value);
    void send(int rows);
    // On PostgreSQL: the rows held go in one COPY.
    void sendCopy(int rows);
    // On SQLite: the rows held, one by one through the prepared row statement.
    void sendRows(int rows);
    QString statementFor(int rows) const;

    Connection &conn_;
    QString table_;
    QStringList columns_;
    int perStatement_;
    bool copy_ = false;
    bool rowByRow_ = false;
    struct RowStatement;
    std::unique_ptr<RowStatement> row_;  // the single-row statement on SQLite
    std::vector<QVariant> pending_;
    std::unique_ptr<Query> full_;  // the statement of a full block
    qint64 written_ = 0;
};

}  // namespace qv::db
