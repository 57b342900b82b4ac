#pragma once

// The commission of an invoice's salesman on one collection, as
// stpAltaComisionesConta books it and as a save that books many invoices'
// commissions with its other ledger lines works it out: the salesman's rate
// on the collected amount before taxes, with IVA and, for a salesman who is
// a person, the IVA (two thirds) and ISR (10 %) retentions.
#include "platform/money/Currency.h"

#include <QLatin1String>
#include <QString>

namespace qv::procedures::comision {

// The fixed names of the company's accounts the commission's lines use:
// the expense and the IVA always, the retentions for a person.
inline const char *const Comisiones = "COMISIONES SOBRE VENTAS";
inline const char *const IVA = "IVA ACREDITABLE";
inline const char *const RetIVA = "RETENCION DE IVA";
inline const char *const RetISR = "RETENCION DE ISR";

// The read of an account of the company by fixed name, main account or
// subaccount (:e company, :n the name in capitals): its first id, if any.
inline QString textoCuentaPorNomFijo() {
    return QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                          "WHERE idempresa = :e AND upper(nomcuentafijo) = :n");
}

inline bool esFisica(const QString &tipoPersona) {
    return tipoPersona.startsWith(QStringLiteral("F"), Qt::CaseInsensitive);
}

// The text of the commission's ledger lines.
inline QString descripcion(const QString &numFactura) {
    return QStringLiteral("Comisión de la factura %1").arg(numFactura);
}

struct Importes {
    qv::Currency subtotal, iva, retIVA, retISR, total;
};

// From what was collected now (stored amount), the invoice's subtotal and
// total, and the salesman's kind of commission, rate and person type.
inline Importes importes(qint64 cobrado, qint64 subtotalFactura, qint64 totalFactura, const QString &tipoComision,
                         qint64 porcentaje, bool fisica) {
    using qv::Currency;
    const Currency cobro = Currency::fromRaw(cobrado);
    const Currency base = totalFactura > 0
                              ? cobro.share(Currency::fromRaw(subtotalFactura), Currency::fromRaw(totalFactura))
                              : cobro;
    Importes r;
    r.subtotal = tipoComision.compare(QLatin1String("Ninguna"), Qt::CaseInsensitive) == 0
                     ? Currency()
                     : base.share(Currency::fromRaw(porcentaje), Currency(100)).rounded(2);
    r.iva = r.subtotal.share(Currency(16), Currency(100)).rounded(2);
    r.retIVA = fisica ? r.iva.share(Currency(2), Currency(3)).rounded(2) : Currency();
    r.retISR = fisica ? r.subtotal.share(Currency(10), Currency(100)).rounded(2) : Currency();
    r.total = r.subtotal + r.iva - r.retIVA - r.retISR;
    return r;
}

}  // namespace qv::procedures::comision
