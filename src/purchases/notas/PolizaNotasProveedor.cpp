/*
 * Posts a supplier's credit note as purchase returns: it spreads the note over pending invoices,
 * works out IVA, withholdings and exchange differences, and saves the note and its accounting
 * movements in one transaction. The total is spread by reparteNotaDevolucion, or invoice by
 * invoice through aplicaANotaFactura; revisaNotaDevolucion checks the result, and
 * guardaNotaDevolucion stores it without repeating those checks. An applied amount is split in one
 * place, piezasAplicadas, so the invoice's figures, the note's details and the movements agree.
 * During the save, a refused call throws RechazoDevolucion, which skips the commit.
 */
#include "purchases/notas/PolizaNotasProveedor.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Rate.h"
#include "platform/money/Reparto.h"

namespace qv::purchases {

namespace {

// Finds the type of póliza, words its description and marks each movement, so all three change
// with this text.
const QString kDevoluciones = QStringLiteral("Dev. S/Compras");

struct RechazoDevolucion {
    QString texto;
};

// The func calls report failure by a result of 0 or less, with the text in func->MensajeError;
// this turns that into an exception. The text is copied at once, before another call can replace
// it.
int exigeDevolucion(int resultado, const QString &despues = {}) {
    if (resultado <= 0) throw RechazoDevolucion{func->MensajeError + despues};
    return resultado;
}

// The account the note's IVA share of an invoice goes to: the major
// account's "IVA" subaccount of a company that posts IVA to the expense,
// otherwise the invoice's IVA subaccount under "IVA POR RECUPERAR" by its
// rate.
int cuentaIVAFactura(const NotaDevolucion &n, const FacturaDevolucion &f) {
    // Here 0 means that the invoice has no IVA to post, while 0 or less from the lookup means a
    // missing subaccount; revisaNotaDevolucion tells them apart by testing f.iva first.
    if (f.iva <= Currency()) return 0;
    if (n.idCuentaIVAGasto > 0) return n.idCuentaIVAGasto;
    return func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                       f.porcIVA.truncated(0).toString(0));
}

}  // namespace

std::vector<FacturaDevolucion> facturasPendientesProveedor(int idProveedor) {
    std::vector<FacturaDevolucion> r;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT f.idfactura, f.serie, f.numfactura, f.fechafactura, f.subtotal, f.iva, "
                                   "f.totalpagar, f.saldoapagar, f.porcentajeiva, COALESCE(m.tipomoneda, '') AS "
                                   "tipomoneda, f.tipocambio, f.idmoneda FROM facturas f LEFT JOIN monedas m ON "
                                   "m.idmoneda = f.idmoneda WHERE f.idproveedor = :p AND f.estadoregistro = "
                                   "'Pendiente de pago' AND f.idempresa = :e AND f.idsucursal = :s AND "
                                   "f.tipofactura = 'Proveedor' ORDER BY f.fechafactura, f.idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("p"), idProveedor);
    // The columns by position, found once: the listing converts each value
    // without looking its name up per row.
    q.open();
    // The order of these names fixes the numbers given to campo below: a column added in the
    // middle shifts all that follow, and the 12 of the array and the loop must grow with it.
    const char *const nombres[] = {"idfactura",     "serie",      "numfactura", "fechafactura",
                                   "subtotal",      "iva",        "totalpagar", "saldoapagar",
                                   "porcentajeiva", "tipomoneda", "tipocambio", "idmoneda"};
    int c[12];
    for (int i = 0; i < 12; ++i) c[i] = q.fieldIndex(QLatin1String(nombres[i]));
    const auto campo = [&](int i) { return qv::db::Field(QString(), q.value(c[i])); };
    for (; !q.eof(); q.next()) {
        FacturaDevolucion f;
        f.idFactura = campo(0).asInteger();
        f.numero = campo(1).asString().trimmed() + QString::number(campo(2).asInt64());
        f.fecha = campo(3).asDate();
        f.subtotal = campo(4).asCurrency();
        f.iva = campo(5).asCurrency();
        f.total = campo(6).asCurrency();
        f.saldo = campo(7).asCurrency();
        f.porcIVA = campo(8).asCurrency();
        f.tipoMoneda = campo(9).asString().trimmed();
        f.tipoCambio = campo(10).asRate().toCurrency();
        f.idMoneda = campo(11).asInteger();
        r.push_back(f);
    }
    return r;
}

Currency reparteNotaDevolucion(Currency total, std::vector<FacturaDevolucion> &facturas) {
    Currency resto = total;
    for (FacturaDevolucion &f : facturas) {
        // Called with 0 for invoices the credit no longer reaches, which clears amounts left by an
        // earlier spread. A total of 1000 over balances of 700, 500 and 200 gives 700, 300 and 0.
        aplicaANotaFactura(f, resto <= Currency() ? Currency() : std::min(resto, f.saldo));
        resto = std::max(Currency(), resto - f.aplicado);
    }
    return resto;
}

// The IVA is the invoice's IVA in the proportion the credit has to the invoice's total, and the
// subtotal is the remainder, so both add up to the credit exactly. For 580 applied to an invoice
// of 1160 with 160 of IVA, they are 80 and 500.
PiezasAplicadas piezasAplicadas(Currency aplicado, Currency ivaFactura, Currency totalFactura, bool enPesos,
                                Currency tipoCambio) {
    PiezasAplicadas p;
    p.iva = qv::parteProporcional(ivaFactura, aplicado, totalFactura);
    p.subtotal = aplicado - p.iva;
    p.subtotalPesos = p.subtotal;
    p.ivaPesos = p.iva;
    // For pesos, or a rate not above 0, the peso values stay equal to the applied ones and no
    // fluctuation arises. Otherwise subtotal and IVA are converted one by one, and the fluctuation
    // is taken from p.pesos(), not from a separate conversion of the credit.
    if (!enPesos && tipoCambio > Currency()) {
        p.subtotalPesos = qv::enPesos(p.subtotal, tipoCambio);
        p.ivaPesos = qv::enPesos(p.iva, tipoCambio);
        p.fluctuacion = qv::fluctuacionCambiaria(p.pesos(), aplicado);
    }
    return p;
}

namespace {

PiezasAplicadas piezasDe(const FacturaDevolucion &f) {
    return piezasAplicadas(f.aplicado, f.iva, f.total, f.enPesos(), f.tipoCambio);
}

}  // namespace

void aplicaANotaFactura(FacturaDevolucion &f, Currency importe) {
    // The three fields belong together: setting f.aplicado directly would leave aplicadoPesos and
    // fluctuacion at the values of the previous amount. The balance isn't checked here;
    // reparteNotaDevolucion keeps within it and revisaNotaDevolucion reports an excess.
    f.aplicado = std::max(Currency(), importe);
    const PiezasAplicadas p = piezasDe(f);
    f.aplicadoPesos = p.pesos();
    f.fluctuacion = p.fluctuacion;
}

std::vector<LineaDevolucion> lineasDevolucion(const NotaDevolucion &n, const FacturaDevolucion &f) {
    std::vector<LineaDevolucion> l;
    // No lines for an invoice the note doesn't touch; a total of 0 would give no proportion to
    // split by.
    if (f.aplicado <= Currency() || f.total <= Currency()) return l;
    const bool pesos = f.enPesos();
    const PiezasAplicadas p = piezasDe(f);
    // The supplier is charged in the invoice's currency, on the account that goes with it, while
    // the IVA and subtotal below are credited in pesos. With 580 applied to a peso invoice of 1160
    // with 160 of IVA: Cargo 580, Abono 80 for the IVA, Abono 500 to the returns account.
    l.push_back({QStringLiteral("Cargo"), pesos ? n.idCuentaProveedor : n.idCuentaDolares, f.aplicado, f.tipoCambio,
                 f.idFactura, Currency()});
    // The sign of the fluctuation picks the side, so the amount itself is posted without sign.
    if (p.fluctuacion != Currency())
        l.push_back({p.fluctuacion > Currency() ? QStringLiteral("Cargo") : QStringLiteral("Abono"),
                     n.idCuentaFluctuacion, p.fluctuacion.abs(), f.tipoCambio, f.idFactura, Currency()});
    if (p.ivaPesos > Currency())
        l.push_back(
            {QStringLiteral("Abono"), cuentaIVAFactura(n, f), p.ivaPesos, f.tipoCambio, f.idFactura, Currency()});
    l.push_back({QStringLiteral("Abono"), n.idCuentaDevolucion, p.subtotalPesos, Currency(), f.idFactura, n.porcIVA});
    return l;
}

// Three ways lead to the result: typed subtotal and IVA, which set the total; an IEPS breakdown;
// or the total divided back by the rates. A false calculado means there is no result to use,
// either because the total is empty or because the IEPS breakdown failed.
ImportesNotaDevolucion calculaImportesNota(const EntradaNotaDevolucion &e) {
    ImportesNotaDevolucion r;
    const Currency cero;
    if (e.subtotalTecleado) {
        r.calculado = true;
        r.subtotal = e.subtotal;
        r.iva = e.iva;
        r.subtotalMasIVA = std::max(cero, (e.subtotal + e.iva).rounded(2));
        r.total = r.subtotalMasIVA;
        return r;
    }
    if (e.totalVacio) return r;
    r.calculado = true;
    r.total = e.total;
    if (e.ieps) {
        ImportesGasto s;
        r.iva = e.iva;
        if (!CalculoGasto::DesglosaIEPS(e.idCuentaDevolucion, e.porcIVA, e.iva, e.total, s, r.porcIEPS, r.error)) {
            r.calculado = false;
            return r;
        }
        r.subtotal = s.Subtotal;
        r.ieps = s.IEPS;
        r.retIVA = s.RetIVA;
        r.retISR = s.RetISR;
    } else {
        // Fractions of the total: the subtotal bears the IVA and both
        // withheld rates.
        const long double fIVA = static_cast<long double>(e.porcIVA.toDouble()) / 100;
        const long double fRetIVA = static_cast<long double>(e.porcRetIVA) / 100;
        const long double fRetISR = static_cast<long double>(e.porcRetISR.toDouble()) / 100;
        const auto centavos = [](long double x) { return Currency::fromDouble(double(x)).rounded(2); };
        if (e.parteExenta) {
            // With an exempt part the subtotal can't be derived from the rate, so the entered
            // figures are taken and the withholdings are calculated on that subtotal.
            r.subtotal = e.subtotal;
            r.iva = e.iva;
        } else {
            // With IVA 16 %, withheld IVA 10.6667 % and withheld ISR 10 %, the divisor is
            // 0.953333, so a total of 953.33 gives a subtotal of 1000.00, IVA of 160.00 and
            // withholdings of 106.67 and 100.00. A divisor not above 0 gives subtotal 0.
            const long double divisor = 1.0L + fIVA - fRetIVA - fRetISR;
            r.subtotal = divisor > 0 ? std::max(cero, centavos(e.total.toDouble() / divisor)) : cero;
            r.iva = centavos(r.subtotal.toDouble() * fIVA);
        }
        r.retIVA = centavos(r.subtotal.toDouble() * fRetIVA);
        r.retISR = centavos(r.subtotal.toDouble() * fRetISR);
    }
    // The IVA takes whatever keeps the parts equal to the total.
    if (r.total != r.subtotal + r.iva + r.ieps - r.retIVA - r.retISR)
        r.iva = r.total - r.subtotal - r.ieps + r.retIVA + r.retISR;
    // Worked out last, because the correction above may move the IVA: 100.01 at 16 % gives 86.22
    // and 13.80, a cent too many, so the IVA becomes 13.79 and this sum 100.01.
    r.subtotalMasIVA = std::max(cero, (r.subtotal + r.iva).rounded(2));
    return r;
}

QString revisaNotaDevolucion(const NotaDevolucion &n) {
    QString m;
    if (n.numPoliza <= 0) m += QStringLiteral("Seleccione correctamente el número de póliza. ");
    if (n.numero <= 0) m += QStringLiteral("Capture correctamente el número de la nota. ");
    if (n.idProveedor <= 0) m += QStringLiteral("Debe seleccionar a un proveedor. ");
    if (n.total <= Currency()) m += QStringLiteral("El total de la nota no debe ser cero. ");
    Currency aplicado;
    int moneda = 0;
    for (const FacturaDevolucion &f : n.facturas) {
        // Invoices with nothing applied are ignored by the checks of this loop, so their currency
        // or date can't block the note.
        if (f.aplicado <= Currency()) continue;
        aplicado = aplicado + f.aplicado;
        if (moneda == 0) moneda = f.idMoneda;
        if (f.idMoneda != moneda) m += QStringLiteral("Las facturas deben tener el mismo tipo de moneda. ");
        if (f.total <= Currency()) m += QStringLiteral("Debe indicarse el total de la factura. ");
        if (f.aplicado > f.saldo)
            m += QStringLiteral("La cantidad de crédito supera el saldo de la factura: ") + f.numero +
                 QStringLiteral(". ");
        if (f.iva > Currency() && cuentaIVAFactura(n, f) <= 0)
            m += QStringLiteral("Debe indicarse la subcuenta de iva. ");
        if (n.fecha.isValid() && f.fecha > n.fecha)
            m += QStringLiteral("La fecha de las factura debe ser menor a la de la nota: ") + f.numero +
                 QStringLiteral(". ");
    }
    if (n.total > Currency() && aplicado != n.total) m += QStringLiteral("El saldo por aplicar debe quedar en cero. ");
    if (!n.fecha.isValid() || n.fecha <= QDate(1900, 1, 1))
        m += QStringLiteral("Indique la fecha de la nota. ");
    else if (!func->ValidaPeriodoAbierto(n.fecha.year(), n.fecha.month()))
        m += func->MensajeError;
    // The same equation that calculaImportesNota restores by adjusting the IVA; amounts changed
    // after that calculation are caught here.
    if (n.total != n.subtotal + n.iva + n.ieps - n.retIVA - n.retISR)
        m += QStringLiteral("Las operaciones no concuerdan. ");
    if (n.idCuentaDevolucion <= 0) m += QStringLiteral("Debe indicarse el concepto del Crédito. ");
    if (n.ieps > Currency() &&
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR")),
                                    QStringLiteral("IEPS")) <= 0)
        m += QStringLiteral("No se encuentra la subcuenta de IEPS. ");
    return m;
}

NotaDevolucionGuardada guardaNotaDevolucion(const NotaDevolucion &n) {
    NotaDevolucionGuardada r;
    // Settled before the transaction opens, so this refusal has nothing to undo.
    const int idTipo = func->IDTipoPolizaPorTipo(kDevoluciones);
    if (idTipo <= 0) {
        r.mensaje = QStringLiteral("No está seleccionado el tipo de póliza. ");
        return r;
    }
    const QDate fechaPoliza = QDate(n.ejercicio, n.mes, 1).addMonths(1).addDays(-1);
    const QString descripcion = QStringLiteral("Póliza ") + kDevoluciones + u' ' + QString::number(n.numPoliza);
    const QString referencia = n.serie + QString::number(n.numero);
    try {
        // Everything from here to commit is one unit: an exception leaves the block before commit
        // is reached.
        qv::db::Transaction unidad(func->Conexion());
        // The month's entry: a later note is added to it and takes its
        // movement number.
        const int existente = func->IDPoliza(n.ejercicio, n.mes, idTipo, n.numPoliza);
        r.idPoliza =
            existente > 0
                ? existente
                : exigeDevolucion(func->AltaPoliza(n.numPoliza, n.ejercicio, n.mes, idTipo, descripcion, n.subtotal,
                                                   n.iva, n.total, fechaPoliza.startOfDay(), 0, QString()),
                                  QStringLiteral(" No se registró correctamente la póliza. "));
        // The number is 0 for a new póliza and may be 0 for an existing one; both cases then take
        // the next one.
        r.numMovimiento = existente > 0 ? func->NumMovimientoPoliza(existente) : 0;
        if (r.numMovimiento <= 0) r.numMovimiento = func->SiguienteNumMovimiento();
        Tfunc::Nota h;
        h.idEmpresa = dbmAdministrativo->IDEmpresa;
        h.idSucursal = dbmAdministrativo->IDSucursal;
        h.idProveedor = n.idProveedor;
        h.numNota = n.numero;
        h.serie = n.serie;
        h.tipoNota = QStringLiteral("Crédito");
        h.tipoFactura = QStringLiteral("Proveedor");
        h.fecha = n.fecha.startOfDay();
        h.porcentaje = n.porcIVA;
        h.subtotal = n.subtotal;
        h.iva = n.iva;
        h.totalPagar = n.total;
        h.tipoCambio = Rate();
        h.idPoliza = r.idPoliza;
        h.idMoneda = n.idMoneda;
        // The currency of the applied invoices overrides the note's own; revisaNotaDevolucion
        // demands that they share one, so it doesn't matter which comes last.
        for (const FacturaDevolucion &f : n.facturas)
            if (f.aplicado > Currency()) h.idMoneda = f.idMoneda;
        r.idNota = exigeDevolucion(func->AltaNota(h), QStringLiteral(" No se registró correctamente la nota. "));
        if (!n.uuid.trimmed().isEmpty()) exigeDevolucion(func->ActualizarNota(r.idNota, n.uuid.trimmed()));
        for (const FacturaDevolucion &f : n.facturas) {
            if (f.aplicado <= Currency()) continue;
            // Split again from f.aplicado by the same function lineasDevolucion uses, so that the
            // note's detail and the movements match.
            const PiezasAplicadas piezas = piezasDe(f);
            const Currency subtotal = piezas.subtotal, iva = piezas.iva;
            Tfunc::PolizaDocumento d;
            d.idPoliza = r.idPoliza;
            d.tipoDocumento = QStringLiteral("Nota");
            d.descripcion = descripcion;
            d.subtotal = f.subtotal;
            d.iva = f.iva;
            d.total = n.total;
            d.fluctuacion = piezas.fluctuacion;
            d.retIVA = n.retIVA;
            d.retISR = n.retISR;
            d.ieps = n.ieps;
            d.porcIVA = n.porcIVA;
            d.porcRetIVA = Currency::fromDouble(n.porcRetIVA);
            d.porcRetISR = n.porcRetISR;
            d.porcIEPS = n.porcIEPS;
            d.idCuentaContable = n.idCuentaDevolucion;
            d.idCuentaIVA = cuentaIVAFactura(n, f);
            d.idRFC = n.idRFC;
            d.uuid = n.uuid.trimmed();
            d.idProveedor = n.idProveedor;
            d.idFactura = f.idFactura;
            d.idDocumento = r.idNota;
            // Its id goes into each movement below, so this record has to come before them.
            const int idDoc = exigeDevolucion(func->AltaPolizaDocumento(d));
            Tfunc::NotaDetalle nd;
            nd.idNota = r.idNota;
            nd.idFactura = f.idFactura;
            nd.idCuentaContable = n.idCuentaDevolucion;
            nd.totalFactura = f.total;
            nd.subtotal = subtotal;
            nd.iva = iva;
            nd.totalPagar = f.aplicado;
            nd.porcentajeIVA = n.porcIVA;
            nd.descripcion = descripcion;
            nd.cantidad = Currency(1);
            nd.precio = subtotal;
            exigeDevolucion(func->AltaNotaDetalle(nd));
            Tfunc::FacturaRegistro g;
            g.idFactura = f.idFactura;
            g.fechaRegistro = n.fecha.startOfDay();
            g.estadoRegistro = QStringLiteral("Pendiente de pago");
            g.tipoRegistro = QStringLiteral("Abono");
            g.formaPago = QStringLiteral("Nota");
            g.cantidadPagada = f.aplicado;
            g.idNota = r.idNota;
            exigeDevolucion(func->AltaFacturaRegistro(g));
            for (const LineaDevolucion &l : lineasDevolucion(n, f)) {
                Tfunc::MovimientoContable m;
                m.idEmpresa = dbmAdministrativo->IDEmpresa;
                m.numMovimiento = r.numMovimiento;
                m.tipoMovimiento = l.tipo;
                m.idCuentaContable = l.idCuenta;
                m.importe = l.importe;
                m.idDocumento = f.idFactura;
                m.documento = QStringLiteral("Fac");
                m.idDocumentoRef = r.idNota;
                m.documentoRef = QStringLiteral("Nota");
                m.tipoPoliza = kDevoluciones;
                m.numPoliza = n.numPoliza;
                m.fecha = n.fecha.startOfDay();
                m.ejercicio = n.ejercicio;
                m.mes = n.mes;
                m.idRFC = n.idRFC;
                m.descripcion = QStringLiteral("Nota de Crédito: ") + referencia;
                m.porcIVA = l.porcIVA;
                m.numDocumento = f.numero;
                m.numDocumentoRef = referencia;
                m.idPoliza = r.idPoliza;
                m.idPolizaDoc = idDoc;
                m.tipoCambio = Rate::fromCurrency(l.tipoCambio);
                // A single refused movement throws, which also gives up the note, details and
                // registers made so far.
                exigeDevolucion(func->AltaContabilidad(m),
                                QStringLiteral(" Error al guardar la contabilidad de la nota. "));
            }
        }
        unidad.commit();
    } catch (const RechazoDevolucion &e) {
        // Ids were already filled in for rows that are not committed, so the result starts afresh
        // and carries just the message.
        r = NotaDevolucionGuardada();
        r.mensaje = e.texto.trimmed().isEmpty() ? QStringLiteral("Errores al registrar la póliza") : e.texto;
    } catch (const qv::db::DbError &e) {
        r = NotaDevolucionGuardada();
        r.mensaje = e.text();
    }
    return r;
}

}  // namespace qv::purchases
