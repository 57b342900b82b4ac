#pragma once

#include "platform/db/Connection.h"

namespace qv::database {

// Enciphers the stamping provider's and the "FEL" passwords that a database
// still keeps in clear: conta_general.pacs.userpass and, in the firm
// database, "empresas folios".userpass and passfel (qv::os::StoredPassword).
// Databases built before these passwords were enciphered hold them in clear;
// this runs when the demo is built and on every entry to a firm, and changes
// only the rows still in clear (a text already enciphered, here or by another
// installation's key, is recognised by its shape and left alone), so running
// it again changes nothing.  Each row is rewritten only while it still holds
// the clear text that was read, in one transaction opened only when there is
// something to convert.  The connection points at a firm database (which
// reaches conta_general).  On PostgreSQL, password columns of an older
// database still declared as narrow character columns are first widened to
// text (the views over their tables are built again), so a long password's
// enciphered text fits; run it on a connection that has not read those
// columns yet (a statement PostgreSQL prepared over a column before its type
// changed cannot run again).  Gives the number of values enciphered.
int cifraClavesGuardadas(db::Connection &firma);

// On PostgreSQL, declares a column of a table with another type (tabla as
// written in a statement, tipo a PostgreSQL type), dropping the views built
// on the table, directly or through other views, and building them again
// from their stored text, in one transaction.  Nothing on SQLite, whose
// columns take any text.
void cambiaTipoColumna(db::Connection &c, const QString &tabla, const QString &columna, const QString &tipo);

}  // namespace qv::database
