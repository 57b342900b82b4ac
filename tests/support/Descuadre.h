#pragma once

#include "platform/db/Connection.h"

#include <gtest/gtest.h>
#include <QString>
#include <functional>

// A save whose entry does not balance, made so on purpose: the first credit
// line of each movement the save writes to the ledger grows by two cents
// once it is written (a rule of the table, on either engine), as a save
// whose pieces did not add up to its total would post it.
namespace qv::test {

// The rule in place on `c`, and taken off again.
void descuadraPrimerAbono(db::Connection &c);
void quitaDescuadre(db::Connection &c);

// With the rule in place: `prepara()` readies the save, the tables are read,
// `guarda()` runs and `revisa(true)` checks what the save said (the entry
// refused, its document named); every table must read as before and no
// transaction may stay open.  Then without it: `prepara()`, `guarda()` and
// `revisa(false)` again, and the save must have written.
void rechazaDescuadre(db::Connection &c, const std::function<void()> &prepara, const std::function<void()> &guarda,
                      const std::function<void(bool descuadrada)> &revisa);

// The refusal a save gives for the entry of `documento` ("de la factura
// A-12") whose charges are `cargos`: its credits read two cents more.
QString textoDescuadreDe(const QString &documento, const QString &cargos);

// `mensaje` holds the refusal of an entry of `documento` (its words and the
// start of its number: "de la factura G" for G-104) whose credits read two
// cents over its charges, whatever those are; a failure names what it found.
::testing::AssertionResult nombraDescuadre(const QString &mensaje, const QString &documento);

}  // namespace qv::test
