#pragma once

// The lines of one collection report (a deposit of a bank account, year,
// month and number) with each collected document's earlier collections,
// read in one query: the deposit procedure and the collection listings of
// the business library share this text, so both count alike.
#include <QString>

namespace qv::procedures::tesoreria {

// Parameters :e company, :s branch, :b bank account (its ledger
// subaccount), :a year, :m month, :n deposit number.  The columns are those
// of vista_depositos_detalles and `cobranzaanterior`: every other payment
// ("Abono") recorded for the same invoice (cancelled ones left out),
// remission or receipt, whatever its date; 0 for other kinds.
// `orden` is the ORDER BY list ("v.numficha, v.numdocumento"); `unaFicha`
// adds :f, the one voucher whose lines are read.
QString sqlLineasRepCobranza(const QString &orden, bool unaFicha = false);

}  // namespace qv::procedures::tesoreria
