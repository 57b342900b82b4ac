#pragma once

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QByteArrayView>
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
// The same text from the two in UTF-8, in UTF-8, in `out` (what it held before
// is replaced; its room stays for the next key).
void busquedaClaveUtf8(QByteArrayView descripcion, QByteArrayView similares, QByteArray &out);

// Whether a load into "cat claveprodserv" writes busqueda itself (on
// PostgreSQL, once the column is the plain one above).
bool busquedaClavesEscrita(db::Connection &firma);

// Inside the transaction of a load into "cat claveprodserv" that writes every
// row's search text itself and holds the table to itself (BulkInsert::expect
// dropped its indexes): the insert trigger that fills a missing text is set
// aside for the rows (a row trigger, even one whose condition never holds,
// makes the server's COPY insert its rows one at a time) and put back by
// restore(), inside the same transaction, before its commit.  Left without
// restore() (an error on the way), the transaction is marked refused: its
// rollback gives the trigger back.
class AltaSinDisparador {
public:
    explicit AltaSinDisparador(db::Connection &firma);
    ~AltaSinDisparador();
    AltaSinDisparador(const AltaSinDisparador &) = delete;
    AltaSinDisparador &operator=(const AltaSinDisparador &) = delete;
    void restore();

private:
    db::Connection &firma_;
    bool aparte_ = false;
};

// Makes a PostgreSQL firm's busqueda the plain column kept as said above: a
// firm built by the scripts (a computed column there) or before, at its
// entry; the texts already stored stay.  Running it again changes nothing;
// SQLite is left as it is.  Gives 1 when it changed the table, else 0.
int preparaBusquedaClaves(db::Connection &firma);

}  // namespace qv::database
