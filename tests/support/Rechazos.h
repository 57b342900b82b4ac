#pragma once

#include "platform/db/Connection.h"

#include <QString>

// A rule of the database that refuses a write, for the tests of what a save
// does when the database says no: every INSERT (or UPDATE) on `tabla` fails
// with the text `motivo`, on either engine; with `cuando`, only those whose
// new row meets it (it may name NEW.column).  Baja refuses every DELETE (no
// `cuando`), as a full disk refuses a deletion.
namespace qv::test {

enum class Escritura { Alta, Cambio, Baja };

void rechazaEscrituras(db::Connection &c, const QString &tabla, Escritura escritura, const QString &motivo,
                       const QString &cuando = {});
// Takes that rule off `tabla` again.
void quitaRechazo(db::Connection &c, const QString &tabla);

// Another user's hand on a row just written: after each INSERT on `tabla`
// whose new row meets `cuando`, `sentencia` runs (both may name NEW.column),
// on either engine.
void trasCadaAlta(db::Connection &c, const QString &tabla, const QString &cuando, const QString &sentencia);

// A DELETE on `tabla` that takes no row away and raises no error (each row
// is skipped, as a rule of the database or a row another hand holds may do),
// on either engine.
void ignoraBorrados(db::Connection &c, const QString &tabla);

}  // namespace qv::test
