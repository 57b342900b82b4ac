#pragma once
// What the checks of an invoice's save read before its unit of work begins,
// read together: the currency's symbol (the amount in words), the month's
// closing (the period check), the customer's RFC register row (its id and
// the name and address the document is compared with, the second found by
// the first's key inside one statement) and the fixed names of the accounts
// its lines are posted to (the withholding checks), and when asked the
// year's IVA rate (the printed invoice's rate check).  On PostgreSQL they go
// as one pipelined batch, one wait instead of one each; each check then
// runs in its order on what was read, with its own message.
#include "platform/db/MemTable.h"
#include "platform/money/Currency.h"

#include <QHash>
#include <QList>
#include <QString>

namespace qv::data {

struct LecturasFactura {
    QString simboloMoneda;
    bool mesCerrado = false;
    int idRFC = 0;                     // 0: no register row holds the RFC
    db::MemTable filaRFC;              // that row (ActualizaRFCDocumento's)
    QHash<int, QString> nombresFijos;  // by account id, the accounts given
    // The IVA rate of the year asked for (PorcentajeAnual's): -1 when none
    // is recorded up to it, or when no year was asked for.
    Currency porcentajeIVA = Currency(-1);
};

// Reads them for the current company on the business connection; the IVA
// rate of `ejercicioIVA` too when it is given (> 0).
LecturasFactura leeLecturasFactura(const QString &tipoMoneda, int ejercicio, int mes, const QString &rfc,
                                   const QList<int> &cuentas, int ejercicioIVA = 0);

}  // namespace qv::data
