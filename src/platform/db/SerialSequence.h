#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::db {

// The sequence behind a serial column on PostgreSQL, as a statement's text
// names it, for a statement that takes or reads a new id itself (nextval,
// currval) instead of reading it back.  Once the session knows it, the
// server's own name as a regclass literal
// ('public.facturas_idfactura_seq'::regclass), which the server resolves
// when it prepares the statement, not at every run.  Until then the
// server's lookup itself (pg_get_serial_sequence(...)::regclass, asked at
// each run), with the lookup's own answer sent along: called inside a
// db::Pipeline it goes with the caller's statements and costs no wait of
// its own, and a later call gets the name (outside one it runs at once and
// the name comes back straight away).
// Kept per session: an installation whose sequence has another name than
// the usual one gets its own, and a connection closed or reopened asks
// again.  `table` and `column` are plain names (a table's may hold single
// blanks); anything else throws DbError.
QString serialSequence(Connection &c, const QString &table, const QString &column);

// The next id of a serial column taken ahead from its sequence on
// PostgreSQL, for a write that names its row's id itself and answers it
// before the row is answered (the row queued on the pipeline): the session
// reserves `block` ids at a time by one statement (sent in a db::Pipeline:
// a unit's pending BEGIN and whatever is queued go in that same wait) and
// hands them out one by one in increasing order.  Ids reserved and never
// written are gaps, as a rolled-back insert leaves.  A session that ends (a
// reconnect, another database) forgets its reservation; so does
// forgetReservedIds.  Throws DbError when the reservation is refused.
qint64 nextReservedId(Connection &c, const QString &table, const QString &column, int block);
// Forgets the ids the session reserved for the column: a write of the
// table by another road took a larger id from the sequence, and a row
// given a reserved id after it would come before it in the ids' order.
void forgetReservedIds(const Connection &c, const QString &table, const QString &column);

// A table a statement writes rows into (an INSERT INTO, a COPY ... FROM),
// in lower case without schema or quotes, with the columns it names (empty:
// it names none, so every column is written by position or by default); or
// whose rows it changes or deletes (an UPDATE ... SET, a DELETE FROM: `rows`
// false, no columns).
struct TableWrite {
    QString table;
    QStringList columns;
    bool rows = true;
};
// The tables a statement's text writes, in the text's order.
QList<TableWrite> tablesWrittenBy(const QString &sql);
// The session is about to write `table` with `columns`.  Every id of a
// serial column of that table that the session reserved and that the write
// does not name itself is forgotten: the write's rows take the sequence's
// next values, larger than any reserved, and a row given a reserved id
// after them would come before them in the ids' order, where the program
// reads a document's lines (its first line, a voucher's lines in order).
// Every road a statement takes to the server calls it (db::Query's runs
// and queueing, BulkInsert's COPY, Connection::execute), so no writer has
// to remember; one that names the id (the reserved road itself) keeps
// them.  Costs one atomic read when the session holds no reservation.  A
// catalogue read once per session (SessionCatalogue) that holds the table
// forgets its rows.
void noteTableWrite(const Connection &c, const TableWrite &write);

}  // namespace qv::db
