#pragma once

#include "platform/db/Connection.h"

namespace qv::procedures {

// Removes every complement record that hangs on one invoice: its payments
// and the invoices they pay, its lease data, its notary and foreign-trade
// complements with their lists, its carta porte with locations, goods, motor
// transport and figures, and its freight record with its package lines.
// Rows of other invoices stay.  Runs inside the caller's transaction (the
// deletion of an invoice); the related documents another receipt wrote for
// this invoice as the paid one are the payment history of that receipt and
// are not touched.
void eliminaComplementosFactura(db::Connection &c, qint64 idFactura);

}  // namespace qv::procedures
