#pragma once

#include "platform/db/Connection.h"

#include <QString>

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

}  // namespace qv::db
