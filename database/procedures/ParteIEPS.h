#pragma once

// The IEPS share of a payment or collection of an invoice, as
// stpGuardarContaIEPS posts it and as a save that posts many invoices' IEPS
// with its other lines works it out: the invoice's kind, the two
// subaccounts the share moves between and the share itself.
#include "platform/money/Proporcion.h"
#include "platform/money/Currency.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Rate.h"
#include "platform/money/Reparto.h"

#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <utility>

namespace qv::procedures::ieps {

// The invoice's kind from its type: 1 a sale, 0 a purchase; or the refusal
// (-1002 no type, -1003 neither).
inline int clase(const QString &tipoFactura) {
    const QString tipo = tipoFactura.trimmed();
    if (tipo.isEmpty()) return -1002;
    if (tipo.compare(QLatin1String("Cliente"), Qt::CaseInsensitive) == 0) return 1;
    if (tipo.compare(QLatin1String("Proveedor"), Qt::CaseInsensitive) == 0) return 0;
    return -1003;
}

// The main accounts (by fixed name) whose "IEPS" subaccounts take the cargo
// and the abono.  A sale's IEPS passes from "IEPS POR COBRAR" (transferred,
// not collected) to the IEPS owed under "IMPUESTOS POR PAGAR"; a purchase's
// paid IEPS, kept in "IEPS POR ACREDITAR", is credited against that same
// IEPS owed.
inline std::pair<const char *, const char *> mayores(bool venta) {
    return venta ? std::pair{"IEPS POR COBRAR", "IMPUESTOS POR PAGAR"}
                 : std::pair{"IMPUESTOS POR PAGAR", "IEPS POR ACREDITAR"};
}

// The read of a main account's "IEPS" subaccount (:e company, :m the main
// account's fixed name): its first id, if any.
inline QString textoSubcuenta() {
    return QStringLiteral("SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s "
                          "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                          "WHERE m.idempresa = :e AND m.esctamayor = 1 AND m.nomcuentafijo = :m "
                          "AND s.esctamayor = 0 AND s.esctatitulo = 0 AND s.nomcuentafijo = 'IEPS' "
                          "ORDER BY s.idcuentacontable LIMIT 1");
}

// The share in stored amounts: ieps × pagado ÷ total (the invoice's own
// total when none is given) in 128 bits, rounded once to cents, half away
// from zero, never more than the invoice's IEPS; 0 when there is nothing to
// move.
inline qint64 parte(qint64 ieps, qint64 pagado, qint64 total, qint64 totalFactura) {
    if (total <= 0) total = totalFactura;
    if (total <= 0 || pagado <= 0 || ieps <= 0) return 0;
    const qint64 r = std::min<qint64>(
        qv::parteProporcional(qv::Currency::fromRaw(ieps), qv::Currency::fromRaw(pagado), qv::Currency::fromRaw(total))
            .raw(),
        ieps);
    return r > 0 ? r : 0;
}

// The share in pesos: a dollar invoice's IEPS (in dollars) taken to pesos at
// the invoice's own rate, the one its IEPS was carried at, once to cents, and
// then its share; a rate of 0 (a peso invoice) takes the IEPS as it is.  The
// share is multiplied before it is divided and rounded once.
inline qint64 partePesos(qint64 ieps, qint64 pagado, qint64 total, qint64 totalFactura, qv::Rate tipoCambioFactura) {
    const qint64 pesos = tipoCambioFactura <= qv::Rate()
                             ? ieps
                             : qv::enPesos(qv::Currency::fromRaw(ieps), tipoCambioFactura).raw();
    return parte(pesos, pagado, total, totalFactura);
}

}  // namespace qv::procedures::ieps
