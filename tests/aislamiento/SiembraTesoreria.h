#pragma once

#include <QStringList>

namespace qv::test {

// What the treasury, tax and agency saves need of company 1 branch 1 that
// the demo firm lacks, written through the data layer before the others'
// copies (so each copy has its own): the deposit of June 2026 (number 9 of
// company 1's first bank account) with three vouchers of other income, each
// with its entry, the salesmen's payable subaccounts, a second document of
// driver 1's advances, the social-security subaccounts the liquidation posts to
// and the travel agency's purchases account.  Gives what could not be
// written.
QStringList siembraTesoreria();

// The voucher of that number of the deposit sown above; 0 when none.
int siembraTesoreriaFicha(int numFicha);

}  // namespace qv::test
