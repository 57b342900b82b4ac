/*
 * Turns a captured supplier charge note into the supplier invoice that GuardaFacturaProveedor
 * stores, and lists or deletes such notes. A capture goes first through revisaNotaCargo, which
 * gathers its objections in one text, and then to guardaNotaCargo, which doesn't repeat those
 * checks. Both take a line's subtotal and IVA from importesLineasCargo, so the split that is
 * checked is the one saved. Company, branch and connection come from the shared dbmAdministrativo
 * and func objects. Amounts are Currency values compared exactly, without tolerance.
 */
#include "purchases/notas/NotaCargoProveedor.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Reparto.h"
#include "platform/ui/TextoPropio.h"
#include "purchases/GuardaFacturaProveedor.h"

#include <algorithm>

namespace qv::purchases {

namespace {

// Written as the document type on saving and matched by notasCargoDelMes on listing, so a change
// of this text would hide the notes already stored.
const QString kNotaCargo = QStringLiteral("Nota Cargo");

}  // namespace

// The IVA is found by subtraction, so both parts add up to the amount exactly: 100.00 at 16 gives
// 100 / 1.16 = 86.21 and 13.79. A rate of 0 leaves the divisor at 1. A negative amount yields
// subtotal 0 and carries its sign into the IVA.
ImportesLineaCargo ImportesLineaCargo::de(Currency importe, Currency porcIVA) {
    ImportesLineaCargo r;
    const Currency divisor = Currency(1) + porcIVA / Currency(100);
    r.subtotal = std::max(Currency(), (importe / divisor).rounded(2));
    r.iva = importe - r.subtotal;
    return r;
}

// The result runs parallel to n.lineas, one entry per line in the same order; guardaNotaCargo
// relies on that index.
std::vector<ImportesLineaCargo> importesLineasCargo(const NotaCargo &n) {
    std::vector<ImportesLineaCargo> r(n.lineas.size());
    const Currency tasa = n.tieneIVA ? n.porcIVA : Currency();
    // Typed amounts count only with a total above 0; otherwise each line is split on its own at
    // the rate, which is 0 for a note without IVA.
    if (!n.importesTecleados || n.total <= Currency()) {
        for (size_t i = 0; i < n.lineas.size(); ++i) r[i] = ImportesLineaCargo::de(n.lineas[i].importe, tasa);
        return r;
    }
    // The note's IVA shared by the lines with an amount, each share
    // rounded once, the last taking what keeps the sum the note's IVA.
    std::vector<Currency> pesos(n.lineas.size());
    Currency suma;
    for (size_t i = 0; i < n.lineas.size(); ++i) {
        // Lines at or below 0 weigh nothing and keep a zero entry; guardaNotaCargo skips the same
        // lines.
        pesos[i] = std::max(Currency(), n.lineas[i].importe);
        suma += pesos[i];
    }
    if (suma <= Currency()) return r;
    const std::vector<Currency> ivas = qv::reparte(n.iva, pesos);
    for (size_t i = 0; i < n.lineas.size(); ++i) {
        if (pesos[i] <= Currency()) continue;
        r[i].iva = ivas[i];
        // With IVA of 16.00 over lines of 87.00 and 29.00 the shares are 12.00 and 4.00, leaving
        // subtotals of 75.00 and 25.00. A share larger than its line leaves a negative subtotal,
        // which revisaNotaCargo rejects.
        r[i].subtotal = pesos[i] - ivas[i];
    }
    return r;
}

QString revisaNotaCargo(const NotaCargo &n) {
    QString m;
    if (n.numero < 1) m += QStringLiteral("Indique el número de la nota. ");
    // The open-period check needs the year and month, so it runs only for a usable date; its
    // wording comes from func->MensajeError.
    if (!n.fecha.isValid() || n.fecha <= QDate(1900, 1, 1))
        m += QStringLiteral("Indique la fecha de la nota. ");
    else if (!func->ValidaPeriodoAbierto(n.fecha.year(), n.fecha.month()))
        m += func->MensajeError;
    if (n.rfcProveedor.trimmed().isEmpty()) m += QStringLiteral("No está seleccionado el proveedor. ");
    Currency aplicado;
    for (const LineaNotaCargo &l : n.lineas) {
        aplicado = aplicado + l.importe;
        if (l.importe > Currency() && l.idCuenta <= 0) m += QStringLiteral("Debe indicarse el concepto del Cargo. ");
    }
    if (n.total <= Currency()) m += QStringLiteral("Capture correctamente el total de la nota. ");
    if (aplicado != n.total) m += QStringLiteral("Debe aplicarse el total de la nota. ");
    if (n.importesTecleados) {
        // Typed IVA needs a rate as well, because the rate's name selects the IVA subaccount on
        // saving.
        if (n.iva > Currency() && (!n.tieneIVA || n.porcIVA <= Currency()))
            m += QStringLiteral("No está seleccionada la cuenta de iva. ");
        if (n.subtotal < Currency() || n.iva < Currency() || n.total != n.subtotal + n.iva)
            m += QStringLiteral("Las operaciones no concuerdan. ");
        // No line may take more IVA than its amount.
        for (const ImportesLineaCargo &i : importesLineasCargo(n))
            if (i.subtotal < Currency()) {
                m += QStringLiteral("Las operaciones no concuerdan. ");
                break;
            }
    }
    return m;
}

// r.idFactura stays 0 until the save has succeeded, so each early return gives a result whose ok()
// is false, with the reason in mensaje.
NotaCargoGuardada guardaNotaCargo(const NotaCargo &n) {
    NotaCargoGuardada r;
    // ORDER BY with LIMIT 1 makes the choice repeatable when several suppliers share the RFC: the
    // lowest idproveedor is taken.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idproveedor, idcuentacontable, tipomoneda FROM "
                                                     "vista_proveedores_datos_completos WHERE idempresa = :e AND "
                                                     "TRIM(rfc) = :r ORDER BY idproveedor LIMIT 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("r"), n.rfcProveedor.trimmed());
    q.open();
    FacturaProveedor f;
    f.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
    f.idCtaProveedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
    f.monedaProveedor = q.field(QStringLiteral("tipomoneda")).asString();
    q.close();
    f.rfcProveedor = n.rfcProveedor.trimmed();
    f.tipoProveedor = n.tipoProducto;
    f.ejercicio = n.ejercicio;
    f.mes = n.mes;
    f.numPoliza = 1;
    // Adding a month to the first and stepping back one day gives the last day of a month of any
    // length: 2024-02-01 becomes 2024-03-01 and then 2024-02-29.
    f.fechaPoliza = QDate(n.ejercicio, n.mes, 1).addMonths(1).addDays(-1);
    f.fechaFactura = n.fecha;
    f.serie = n.serie;
    f.numFactura = n.numero;
    f.uuid = n.uuid.trimmed();
    f.tipoMoneda = QStringLiteral("Pesos");
    f.tipoComprobante = kNotaCargo;
    f.idTipoFac = func->IDTipoFactura(kNotaCargo);
    // The month's entry of charge notes: its type "Nota Cargo", stored in
    // the catalogue as "Nota" ("Notas de Cargo").
    f.tipoPoliza = func->IDTipoPolizaPorTipo(kNotaCargo) > 0 ? kNotaCargo : QStringLiteral("Nota");
    if (func->IDTipoPolizaPorTipo(f.tipoPoliza) <= 0) {
        r.mensaje = QStringLiteral("No está seleccionado el tipo de póliza. ");
        return r;
    }
    f.descripcionPoliza = QStringLiteral("Notas de Cargo");
    f.tipoPolizaMovimientos = kNotaCargo;
    f.descripcionMovimientos = QStringLiteral("Nota de Cargo: ") + n.serie + QString::number(n.numero);
    // A note without IVA goes at the 0 % rate, whose subaccount takes no
    // movement.
    const Currency tasa = n.tieneIVA ? n.porcIVA : Currency();
    // The subaccount is looked up by the whole-number rate as text: 16.00 becomes "16", and a note
    // without IVA "0".
    const QString nomTasa = tasa.truncated(0).toString(0);
    const int idCtaIVA =
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")), nomTasa);
    const std::vector<ImportesLineaCargo> importes = importesLineasCargo(n);
    for (size_t k = 0; k < n.lineas.size(); ++k) {
        const LineaNotaCargo &l = n.lineas[k];
        if (l.importe <= Currency()) continue;
        const ImportesLineaCargo &i = importes[k];
        LineaFacturaProveedor lf;
        lf.nomGasto = lf.nomFijoGasto = l.concepto;
        lf.tieneIVA = n.tieneIVA ? QStringLiteral("Sí") : QStringLiteral("No");
        lf.porcIVA = nomTasa;
        lf.subtotal = i.subtotal;
        lf.iva = i.iva;
        lf.total = l.importe;
        lf.idCuentaGasto = l.idCuenta;
        lf.idCtaIVA = idCtaIVA;
        f.lineas << lf;
    }
    GuardaFacturaProveedor g;
    if (const RechazoFactura rechazo = g.Revisa(f)) {
        r.mensaje = rechazo.mensaje;
        return r;
    }
    if (!g.Guarda(f)) {
        // A document the procedure refused is the note's own failure; the
        // purchase save's other words (a refused movement) stand as they are.
        // Nothing of the note stays either way.
        r.mensaje = qv::ui::textoPropio(g.Mensaje,
                                        {{"Error al guardar la factura. ", "%1 Error al guardar la Nota de Cargo. "}});
        if (!r.mensaje.endsWith(u' ')) r.mensaje += u' ';
        r.mensaje += QStringLiteral("No se registró la nota de Cargo");
        return r;
    }
    r.idFactura = g.IDFactura;
    r.numMovimiento = g.NumMovimiento;
    return r;
}

std::vector<FilaNotaCargo> notasCargoDelMes(int ejercicio, int mes) {
    std::vector<FilaNotaCargo> filas;
    // The subquery joins just the detail with the lowest id, so a note with several lines still
    // gives one row, and the LEFT JOIN keeps a note that has none.
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral(
            "SELECT f.idfactura, f.serie, f.numfactura, f.fechafactura, f.subtotal, f.iva, f.totalpagar, "
            "f.nomproveedor, d.nomcuentacontable, d.porcentajeiva FROM vista_facturas_datos_principales f "
            "LEFT JOIN vista_facturas_detalles d ON d.idfacturadetalle = (SELECT MIN(x.idfacturadetalle) FROM "
            "\"facturas detalles\" x WHERE x.idfactura = f.idfactura) "
            "WHERE f.idempresa = :e AND f.idsucursal = :s AND f.tipocomprobante = :t AND f.tipofactura = "
            "'Proveedor' AND f.ejercicio = :y AND f.mes = :m ORDER BY f.fechafactura, f.idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("t"), kNotaCargo);
    q.bind(QStringLiteral("y"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    for (q.open(); !q.eof(); q.next()) {
        FilaNotaCargo f;
        f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
        f.numero = q.field(QStringLiteral("serie")).asString().trimmed() +
                   QString::number(q.field(QStringLiteral("numfactura")).asInt64());
        f.fecha = q.field(QStringLiteral("fechafactura")).asDateTime().date();
        f.proveedor = q.field(QStringLiteral("nomproveedor")).asString();
        f.concepto = q.field(QStringLiteral("nomcuentacontable")).asString();
        f.porcIVA = q.field(QStringLiteral("porcentajeiva")).asCurrency();
        f.subtotal = q.field(QStringLiteral("subtotal")).asCurrency();
        f.iva = q.field(QStringLiteral("iva")).asCurrency();
        f.total = q.field(QStringLiteral("totalpagar")).asCurrency();
        filas.push_back(f);
    }
    return filas;
}

// The empty string is the success value, so callers test the text and not a flag.
QString eliminaNotaCargo(int idFactura) {
    GuardaFacturaProveedor g;
    return g.Elimina(idFactura) ? QString() : g.Mensaje;
}

}  // namespace qv::purchases
