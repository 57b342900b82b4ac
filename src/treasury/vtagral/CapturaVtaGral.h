#pragma once

// What the collection windows of this library share: the typed numbers they
// read, the live amounts of their totals and the collection report they
// look up.
#include "platform/money/Currency.h"

#include <QString>

namespace qv::vtagral {

// A whole number typed in a period, number or grid field (blank is 0).
int enteroTecleado(const QString &texto);
// An amount shown in a cell or being typed, for the live totals: a text that
// is not a number counts 0 here (the save reads the same texts strictly).
qv::Currency importeVivo(const QString &texto);

// The deposit (collection report) of the current company and branch with
// that bank account, year, month and number; 0 when there is none.
int IDDepositoDe(int idCuentaBanco, int ejercicio, int mes, int numDeposito);
// The voucher number the deposit's next voucher would take, read without
// taking it (1 for a deposit not created yet).
int SiguienteFicha(int idDeposito);

}  // namespace qv::vtagral
