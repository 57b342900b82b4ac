#pragma once

#include "platform/db/Connection.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <vector>

namespace qv::db {

class Query;

// Many rows of one table written in blocks.  On PostgreSQL the load is one
// COPY (text format) for the whole table: each row is written straight into
// the COPY's buffer as it is added (no copy of its values kept), and the
// buffer goes to the server whenever it holds a few hundred kilobytes, so a
// load of a million rows costs two round trips and a stream of data.  The
// COPY stays open between add() calls; anything else the connection is asked
// meanwhile (a query, a transaction's step) first ends it with every row
// added so far, and the next row opens another.  On SQLite a full
// block goes as one statement of its rows prepared once for the load (inside
// a savepoint, and for the last short block, row by row through a single-row
// statement), bound straight on the engine's handle and run: no text to
// parse per block and no per-value cost of the driver's binding by name.
// Their values are held meanwhile in the forms the engine takes (whole
// numbers, texts in UTF-8, db::SqliteValues), not as QVariants, and bound
// from where they are.  Values go in
// their stored forms (as Query::bind), never pasted into a statement's text.
// A block size given to the constructor asks for multi-row INSERTs on both
// engines.  A table of another schema (attached database) is named
// "schema.table".
//
// Run it inside a Transaction: a refused block throws DbError, and the
// transaction's rollback leaves nothing of the load behind.  On PostgreSQL
// the server judges the rows as they stream, and its refusal (a bad value, a
// taken key) comes at finish(), or at whatever next runs on the connection.
// Left without finish() with rows not finished (an error on the way), the
// open COPY is cancelled and the open transaction marked refused, on both
// engines, so its commit rolls back and throws instead of keeping part of
// the load.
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
    // A row given value by value and ended by endRow(): written as add()
    // writes the same values, without a list of them made for each row (a
    // load of thousands of rows whose values are at hand one by one).
    // endRow() throws DbError when the row has another number of values,
    // and nothing of that row is written.
    void put(const QVariant &value);
    void put(qint64 value);
    void put(const QString &text);
    // A text already in UTF-8 (well formed), written as put() writes the
    // same text: straight into the COPY's buffer on PostgreSQL, with no
    // QString made of it there.
    void putUtf8(QByteArrayView text);
    void endRow();
    // Sends the rows still held (and on PostgreSQL ends the COPY, reading the
    // server's verdict on all of them).  Rows added and not finished are not
    // written.
    void finish();
    // Rows sent so far (on PostgreSQL, handed to the open COPY; a COPY the
    // server refused takes its rows back off).
    qint64 written() const { return written_; }

    // Says, before the first add(), about how many rows the load brings.  A
    // load of at least MinimumDeferredRows into a table holding fewer rows
    // than it brings, inside a transaction, drops the table's secondary
    // indexes now (on PostgreSQL its unique constraints too, but for one a
    // foreign key leans on; the primary key stays, and so does on SQLite a
    // unique constraint of the table's definition) and builds them again at
    // finish(), each once over all the rows, instead of growing them row by
    // row: a row that breaks a unique one is then refused at finish().  Both
    // engines keep such changes inside the transaction: a load refused, or
    // left before finish() has built them, marks the transaction refused,
    // and its rollback gives the table back its rows and its indexes as they
    // were.  Another session's use of the table waits for the transaction's
    // end meanwhile, which is why only a load into an empty or small table
    // defers them; on PostgreSQL neither does one while another session
    // holds a lock on the table (the drop would wait for it).  A table of
    // another schema on SQLite, or one whose owner this login does not act
    // for on PostgreSQL, keeps its indexes.  Gives whether they were dropped.
    bool expect(qint64 rows);
    static constexpr qint64 MinimumDeferredRows = 10000;

private:
    void addRow(const QVariant *values, qsizetype count);
    // Before a value given by put(): on PostgreSQL its separator.
    void beginValue();
    QString countError(qsizetype count) const;
    void addValue(const QVariant &value);
    // The values of the rows held for the next block, and that block sent
    // once it is full.
    std::size_t heldValues() const;
    void sendIfFull();
    void send(int rows);
    // On PostgreSQL: a value in COPY's text form at the buffer's end; the
    // buffer to the server (opening the COPY when none is open); every row
    // added sent and the COPY ended; the open COPY given up.
    void putCopyValue(const QVariant &value);
    void putCopyNull();
    void putCopyText(QStringView text);
    void putCopyUtf8(QByteArrayView text);
    char *room(std::size_t bytes);
    void openCopy();
    void flushCopy();
    void endCopy();
    void cancelCopy() noexcept;
    // On SQLite: the rows held, one by one through the prepared row statement.
    void sendRows(int rows);
    // Its values named :v0, :v1... (for a Query), or plain "?" marks.
    QString statementFor(int rows, bool marks = false) const;
    // The dropped indexes built again (their statements as the database
    // gave them), once the rows are in.
    void buildDeferred();

    Connection &conn_;
    QString table_;
    QStringList columns_;
    int perStatement_;
    bool copy_ = false;
    bool rowByRow_ = false;
    struct RowStatement;
    std::unique_ptr<RowStatement> row_;  // the single-row statement on SQLite, and its rows
    std::vector<QVariant> pending_;      // the rows of multi-row statements
    // The row being given by put(): its values so far and, on PostgreSQL,
    // where its text starts in the buffer (on SQLite's single-row road they
    // go straight among the rows held; for multi-row statements the values
    // themselves).
    qsizetype rowValues_ = 0;
    std::size_t rowStart_ = 0;
    std::vector<QVariant> rowHeld_;
    std::unique_ptr<Query> full_;  // the statement of a full block
    qint64 written_ = 0;
    // The COPY on PostgreSQL: its statement, the rows' text not sent yet
    // (`used_` bytes of `buffer_`, `held_` rows), the open COPY's connection
    // handle and the session it belongs to.
    QByteArray copySql_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    qint64 held_ = 0;
    void *pg_ = nullptr;
    quint64 session_ = 0;
    qint64 accepted_ = 0;  // rows of the COPYs ended before the open one
    bool open_ = false;
    // Statements that build again the indexes expect() dropped, while owed.
    QStringList deferred_;
};

}  // namespace qv::db
