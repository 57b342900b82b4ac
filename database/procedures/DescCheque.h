#pragma once

// The one-line description of a payment that stpDescCheque gives, composed
// from the payment's own columns, so a listing that already reads them
// shows the same text without a call per payment.
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>

namespace qv::procedures::tesoreria {

// "Cheque 1021 del 05/03/2024 por 1160.00 a PROVEEDOR SA": the kind, the
// complementary number (the plain one when it is blank), the payment's own
// date, its total and the payee when there is one.
QString descripcionCheque(const QString &tipoCheque, qint64 numCheque, const QString &numChequeComp, const QDate &fecha,
                          Currency totalCheque, const QString &beneficiario);

}  // namespace qv::procedures::tesoreria
