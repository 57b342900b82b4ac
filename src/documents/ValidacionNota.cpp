/*
 * Checks a captured credit or debit note and the invoice rows it is applied to, in one pass that
 * does not stop at the first failure. The heading is checked first, then each row with an applied
 * amount. Both stages report through the same lambda, which builds up the message and moves the
 * focus. The rows also yield the currency and exchange rate handed back in the result.
 */
#include "documents/ValidacionNota.h"

namespace qv::documents {

namespace {
// Stands for "no date": this day and anything earlier is refused, so 2 January 1900 is the first
// date accepted.
const QDate FechaVacia(1900, 1, 1);
}

RevisionNota revisaNota(const CapturaNota &n) {
    RevisionNota r;
    // With the default campo the focus stays where an earlier check put it, so row and arithmetic
    // failures never move it.
    const auto falla = [&r](const QString &texto, CampoNota campo = CampoNota::Ninguno) {
        r.mensaje += texto;
        if (campo != CampoNota::Ninguno) r.foco = campo;
    };
    if (n.numero <= 0) falla(QStringLiteral("Indique el número de la nota. "), CampoNota::Numero);
    if (!n.fecha.isValid() || n.fecha <= FechaVacia)
        falla(QStringLiteral("Indique la fecha de la nota. "), CampoNota::Dia);
    if (!n.periodoCerrado.isEmpty()) falla(n.periodoCerrado, CampoNota::Ejercicio);
    if (n.iva > Currency() && n.idCuentaIVA <= 0)
        falla(QStringLiteral("No está seleccionada la cuenta de iva. "), CampoNota::Tasa);
    if (n.idPersona <= 0)
        falla(n.cliente ? QStringLiteral("No está seleccionado el cliente. ")
                        : QStringLiteral("No está seleccionado el proveedor. "),
              CampoNota::Persona);
    // A remainder on either side of zero fails, so applying too much is refused like applying too
    // little.
    if (n.saldoPorAplicar != Currency()) falla(QStringLiteral("Debe aplicarse el total de la nota a las facturas. "));
    if (n.total != n.subtotal + n.iva) falla(QStringLiteral("Las operaciones no concuerdan. "));

    int monedaAnterior = 0;
    for (size_t i = 0; i < n.renglones.size(); ++i) {
        const RenglonNota &f = n.renglones[i];
        if (f.aplicado <= Currency()) continue;
        const QString etiqueta = QStringLiteral("Fila = %1").arg(i + 1);
        if (f.idCuenta < 1)
            falla(QStringLiteral("Debe indicarse el concepto del ") + n.tipoNota + QStringLiteral(". "));
        // Overwritten by each row taking part; when none does, the result keeps id 0 and an empty
        // currency name.
        r.idMoneda = f.idMoneda;
        r.tipoCambio = f.tipoCambio;
        r.tipoMoneda = f.tipoMoneda;
        // Compares with the previous row taking part, not the first: currencies 1, 2, 2 give one
        // message, and 1, 2, 1 give two.
        if (monedaAnterior > 0 && f.idMoneda != monedaAnterior)
            falla(QStringLiteral("Todas las facturas deben tener el mismo tipo de moneda, verifique. "));
        monedaAnterior = f.idMoneda;
        if (f.tipoMoneda != QLatin1String("Pesos") && f.tipoCambio <= Currency())
            falla(QStringLiteral("No se encontró el tipo de cambio de la facura: ") + f.numFactura +
                  QStringLiteral(". "));
        if (f.iva > Currency() && f.tasa <= Currency()) falla(QStringLiteral("Debe indicarse el porcentaje de iva. "));
        if (f.totalFactura <= Currency()) falla(QStringLiteral("Debe indicarse el total de la factura. "));
        if (f.total != f.subtotal + f.iva) falla(QStringLiteral("Las operaciones del detalle no concuerdan. "));
        if (f.total != f.aplicado)
            falla(QStringLiteral("El total del detalle debe ser igual al del ") + n.tipoNota + QStringLiteral(". "));
        // Only credit notes are limited by the invoice's balance.
        if (n.credito && f.aplicado > f.saldoFactura)
            falla(QStringLiteral("La cantidad de crédito supera el saldo de la factura: ") + etiqueta +
                  QStringLiteral(". "));
        if (f.numFactura.trimmed().isEmpty() || f.idFactura < 1)
            falla(QStringLiteral("Capture el número de factura: ") + etiqueta + QStringLiteral(". "));
        // An invalid date is turned into the empty one, so a single comparison catches both cases.
        const QDate fecha = f.fechaFactura.isValid() ? f.fechaFactura : FechaVacia;
        if (fecha <= FechaVacia)
            falla(QStringLiteral("Debe indicarse la fecha de la factura. "));
        else if (n.fecha.isValid() && fecha > n.fecha)
            falla(QStringLiteral("La fecha de las facturas debe ser menor a la de la nota: ") + etiqueta +
                  QStringLiteral(". "));
    }
    return r;
}

}  // namespace qv::documents
