#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace qv::database {

// The search text of a SAT product and service key (the column busqueda of
// "cat claveprodserv", read by the key search): its description and similar
// words as sinacentos() gives them.  SQLite computes it from the row (a
// virtual column over the program's own function).  On PostgreSQL the
// database's function is a translate() that cost most of a catalogue load,
// so there it is a plain column: the catalogue load writes the text
// busquedaClave() gives (the same text, character for character), and for
// every other write the database fills it from the row (an insert that
// leaves it out, any change of the description, the similar words or the
// text itself).  PostgreSQL keeps no index of the text (its word search
// never reads one).
QString busquedaClave(const QString &descripcion, const QString &similares);

// Whether a load into "cat claveprodserv" writes busqueda itself (on
// PostgreSQL, once the column is the plain one above).
bool busquedaClavesEscrita(db::Connection &firma);

// Makes a PostgreSQL firm's busqueda the plain column kept as said above: a
// firm built by the scripts (a computed column there) or before, at its
// entry; the texts already stored stay.  Running it again changes nothing;
// SQLite is left as it is.  Gives 1 when it changed the table, else 0.
int preparaBusquedaClaves(db::Connection &firma);

}  // namespace qv::database
