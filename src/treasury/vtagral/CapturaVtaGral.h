#pragma once

// What the collection windows of this library share: the typed numbers they
// read, the live amounts of their totals and the collection report they
// look up.
#include "platform/money/Currency.h"

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace qv::vtagral {

// The whole number of a field being left (blank is 0): a text that is not
// one leaves `valor` as it was and gives false, with no message, since the
// Enter, search or save that uses the field reads it strictly and answers
// it (a box shown as the focus leaves would be shown again by the next exit).
bool enteroAlSalir(const QLineEdit *campo, int &valor);
// An amount shown in a cell or being typed, for the live totals: a text that
// is not a number counts 0 here (the save reads the same texts strictly).
qv::Currency importeVivo(const QString &texto);

// The deposit (collection report) of the current company and branch with
// that bank account, year, month and number; 0 when there is none.
int IDDepositoDe(int idCuentaBanco, int ejercicio, int mes, int numDeposito);
// The voucher number the deposit's next voucher would take, read without
// taking it (1 for a deposit not created yet).
int SiguienteFicha(int idDeposito);

// Fills the bank-account list ("[Seleccione]" first) with the company's
// active accounts of the bank list; the ledger-account id of each entry.
QList<int> LlenaCuentasBanco(QComboBox *lista);

// Enter in a year field: `sale` stores it (its exit work) and gives the
// year; a valid one moves to `siguiente`, else the library's reason is shown.
// `sale` reads the field strictly: a text that is not a whole number stops
// there with its message and the focus on the field.
void EnterEjercicio(QLineEdit *ejercicio, QWidget *siguiente, std::function<int()> sale);

}  // namespace qv::vtagral
