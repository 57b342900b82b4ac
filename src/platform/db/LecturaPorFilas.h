#pragma once

#include <QString>

namespace qv::db {

class Connection;
class Query;

// On PostgreSQL a result read forward only comes from the server row by row
// as its reader asks; any other statement run on the connection meanwhile
// drops the rows not yet read, and the driver then reports the end of the
// rows as if there were no more.  The Query read that way is registered here
// while rows may still come; the next statement on its connection (by
// another Query, or a transaction or direct statement of the connection)
// marks it cut off with that statement's text, and the cut-off Query refuses
// to read on instead of ending early.  Kept apart from the classes, so that
// a read that never streams pays one atomic load.
namespace lectura {

// `reader` streams its rows on `c`.
void empieza(const Connection &c, const Query *reader);
// Whether a reader streams its rows on `c` now.
bool leyendo(const Connection &c);
// `reader` has read its last row, was closed or re-run.
void termina(const Connection &c, const Query *reader);
// `sql` is about to run on `c` (by the Query `by`, or by the connection
// itself when null): the reader streaming there, if another, is cut off.
void antesDe(const Connection &c, const Query *by, const QString &sql);
// The statement that cut `reader` off, empty when none did.
QString cortadaPor(const Query *reader);
// Whether reading on from a cut-off listing throws (strict: every test, or
// QV_LECTURA_ESTRICTA=1 in the environment) or only warns and ends the
// listing, as the driver always did (the program).
bool estricta();
void ponEstricta(bool estricta);

}  // namespace lectura
}  // namespace qv::db
