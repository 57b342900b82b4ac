// Posting one saved document of the diary entry: the registers its kind needs
// (invoice payment and advance application, expense and debtor payment, entry
// line), their links to the document and the ledger movements.  The preview
// lines of the movement grid are not read: the movements are derived again
// from the document row.  Runs inside the save's unit of work; the first
// refusal sets the error flag and returns false.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Reparto.h"
#include "platform/ui/Dialogs.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QDateTime>

using qv::Currency;
using qv::Rate;

namespace {
// Snapshot of one advance, taken before the writes of the loop below start to change the balances.
struct Anticipo {
    int id = 0;
    Currency saldo;
    Rate tasa;
};
}  // namespace

// Posts the document held in Doc according to its code: "ANT" settles an invoice with advances,
// "DEUDOR" records an expense paid through a debtor, and a blank code with esCapturaLib is a free
// line. The entry and the document row must already have their ids, since the movements and links
// carry them. Records are written before the link and the movements that need their ids.
bool TfrmAltaPolizaDiario::GuardarDocumentosPoliza() {
    const Documento &d = Doc;
    const QDate fecha = ui->dtpFecha->date();
    const QDateTime fechaHora(fecha, QTime(0, 0));
    const QString codigo = d.tipoPol.trimmed().toUpper();
    const int idDoc = d.idPolizaDoc;

    // One ledger line with the values every movement of this document shares.
    auto mov = [&](const char *pasoNombre, const QString &tipo, int idCuenta, Currency importe, int idDocumento,
                   const QString &documento, int idDocumentoRef, const QString &documentoRef, Currency porcIVA,
                   bool esExenta) {
        // A step that paso refuses is not written and gives -1, which the callers treat just like
        // a failed insert.
        if (!paso(QString::fromLatin1(pasoNombre))) return -1;
        return func->AltaContabilidad(dbmAdministrativo->IDEmpresa, NumMovimiento, tipo, idCuenta, importe,
                                      idDocumento, documento, idDocumentoRef, documentoRef, TipoPoliza, NumPoliza,
                                      fechaHora, fecha.year(), fecha.month(), d.idRFC, d.descripcion, porcIVA,
                                      esExenta, QString(), QString(), IDPoliza, 0, idDoc, d.referencia, Rate(),
                                      QString(), 0, QString(), 0);
    };
    auto falla = [this](const QString &texto) {
        HayError = true;
        TextoError += texto;
        return false;
    };
    // The link of the document to a record it wrote: the removal of the
    // document reaches the record through it, so a document without its link
    // could never be taken back.
    auto enlaza = [&](int idFactura, int idFacturaReg, int idAnticipo, int idAnticipoDet, int idGasto,
                      int idDeudorDivReg, int idPolizaDet) {
        // Ids that do not apply to the kind of document are passed as 0. A refused step and a
        // failed insert both end in the same refusal.
        if ((paso(QStringLiteral("documentoreg"))
                 ? func->AltaPolizaDocumentoReg(idDoc, idFactura, idFacturaReg, idAnticipo, idAnticipoDet, idGasto,
                                                idDeudorDivReg, idPolizaDet)
                 : -1) > 0)
            return true;
        return falla(func->MensajeError + QStringLiteral(". "));
    };

    if (codigo == QLatin1String("ANT")) {
        // Supplier, invoice and a positive applied amount are required before anything is written
        // for an advance.
        if (!(d.idProveedor > 0 && d.idFactura > 0 && d.aplicado > Currency())) {
            HayError = true;
            TextoError = QStringLiteral("Faltan datos para guardar la contabilidad del anticipo. ");
            return false;
        }
        // What is still to be covered by advances. Each pass of the loop takes its share off, and
        // it must reach zero for the document to be accepted.
        Currency restante = d.aplicado;
        // The advances are read first, then written: the writes change
        // their balances.
        QList<Anticipo> anticipos;
        {
            qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                            QStringLiteral("SELECT idanticipo, saldoporaplicar, tipomoneda, tipocambio FROM "
                                           "vista_anticipos WHERE idproveedor = :p AND saldoporaplicar > 0 "
                                           "ORDER BY fechaanticipo, idanticipo"));
            // Advances are used from the oldest, and the id settles ties of the same date, so the
            // order in which they are consumed is fixed.
            q.bind(QStringLiteral("p"), d.idProveedor);
            for (q.open(); !q.eof(); q.next())
                anticipos.append({q[QStringLiteral("idanticipo")].asInteger(),
                                  q[QStringLiteral("saldoporaplicar")].asCurrency(),
                                  q[QStringLiteral("tipocambio")].asRate()});
        }
        for (const Anticipo &a : anticipos) {
            if (restante <= Currency()) break;
            // The smaller of what is missing and what the advance has left. Applying 500 against
            // balances of 300 and 400 takes 300 from the first and 200 from the second, and a
            // third advance would not be touched.
            const Currency A = restante > a.saldo ? a.saldo : restante;
            if (A <= Currency() || a.id <= 0) continue;
            Tfunc::FacturaRegistro reg;
            reg.idFactura = d.idFactura;
            reg.fechaRegistro = fechaHora;
            reg.estadoRegistro = QStringLiteral("Pagado");
            reg.tipoRegistro = QStringLiteral("Abono");
            reg.formaPago = QStringLiteral("Anticipo");
            reg.cantidadPagada = A;
            reg.idAnticipo = a.id;
            // The payment in the invoice's register comes first because its id goes into the
            // advance's detail; the link then needs the ids of both.
            const int idReg = paso(QStringLiteral("facturaregistro")) ? func->AltaFacturaRegistro(reg) : -1;
            if (idReg < 1) return falla(QStringLiteral(" Error al agregar el anticipo en la factura. "));
            const int idDet = paso(QStringLiteral("anticipodetalle"))
                                  ? func->AltaAnticipoDetalle(a.id, d.idFactura, idReg, 0, 0, 0, 0,
                                                              QStringLiteral("Factura"), 0, A,
                                                              dbmAdministrativo->NomUsuario)
                                  : -1;
            if (idDet < 1)
                return falla(QStringLiteral(" Error al agregar el detalle de la factura en el anticipo. "));
            if (!enlaza(d.idFactura, idReg, a.id, idDet, 0, 0, 0)) return false;

            // Each advance is worth what was paid for it: at its own rate,
            // not at the rate of the last advance the tab applied.
            const Rate tasaAnticipo = d.tipoCambioAnticipo > Rate() && a.tasa > Rate() ? a.tasa : d.tipoCambioAnticipo;
            // Each conversion once to cents; the difference is what balances.
            const Currency F =
                d.tipoCambioFac > Rate() ? qv::fluctuacionCambiaria(qv::enPesos(A, d.tipoCambioFac), A) : Currency();
            const Currency P = tasaAnticipo > Rate() ? qv::enPesos(A, tasaAnticipo) : A;
            // What is missing for cargos and abonos to match. With A = 100, F = 1,900 and P =
            // 1,950, D is 50: cargos of 2,000 against abonos of 1,950 plus a gain of 50. A
            // negative D is a loss and goes on the cargo side.
            const Currency D = A + F - P;
            const QString fac = QStringLiteral("Fac"), anti = QStringLiteral("Anti");
            auto error = [&](const char *texto) {
                // The texts come as plain char literals with accented letters, so they have to be
                // read as UTF-8.
                return falla(QStringLiteral(" ") + func->MensajeError + QString::fromUtf8(texto));
            };
            if (mov("contabilidad", QStringLiteral("Cargo"), d.idCtaProveedor, A, d.idFactura, fac, a.id, anti,
                    Currency(), false) <= 0)
                return error(" No se guardó el movimiento de cargo a la cuenta del proveedor. ");
            // Invoices without an exchange rate, such as those in pesos, have no fluctuation and
            // get no line for it.
            if (d.tipoCambioFac > Rate() &&
                mov("contabilidad", QStringLiteral("Cargo"), d.idCtaFlucProv, F, d.idFactura, fac, a.id, anti,
                    Currency(), false) <= 0)
                return error(" No se guardó el movimiento de la fluctuación de Proveedores. ");
            if (tasaAnticipo > Rate() && !D.isZero()) {
                const bool ganancia = D > Currency();
                // The amount is posted without its sign; the side and the account tell a gain from
                // a loss.
                if (mov("contabilidad", ganancia ? QStringLiteral("Abono") : QStringLiteral("Cargo"),
                        ganancia ? IDSubCtaGananciaCambiaria : IDSubCtaPerdidaCambiaria, D.abs(), d.idFactura, fac,
                        a.id, anti, Currency(), false) <= 0)
                    return error(" No se guardó el movimiento de abono al anticipo del proveedor. ");
            }
            if (mov("contabilidad", QStringLiteral("Abono"), d.idCtaAnticipo, P, d.idFactura, fac, a.id, anti,
                    Currency(), false) <= 0)
                return error(" No se guardó el movimiento de abono al anticipo del proveedor. ");
            // Subtracted after all the lines of this advance are in, so what remains always
            // matches what has been posted.
            restante -= A;
        }
        // The supplier's advances did not cover the applied amount. The records written for the
        // earlier ones are not undone here; the false result leaves that to the save's unit of
        // work.
        if (restante > Currency())
            return falla(QStringLiteral(" No se aplicó correctamente el importe del anticipo a las facturas. "));
        return true;
    }

    if (codigo == QLatin1String("DEUDOR")) {
        Currency subtotal = d.subtotal;
        // Subtotal plus IVA before withholdings, kept from going below zero.
        Currency subtotalIVA = func->Redondea2Decimales(d.subtotal + d.iva);
        if (subtotalIVA < Currency()) subtotalIVA = Currency();
        Currency total = d.total;
        // For freight documents the expense is built from freight plus other charges, and the
        // amount before withholdings is recalculated to match.
        if (d.filtroFlete) {
            subtotal = d.flete + d.otros;
            subtotalIVA = subtotal + d.iva;
        }
        Tfunc::ImportesCaja imp;
        imp.importe = subtotal;
        imp.subtotal = subtotal;
        imp.iva = d.iva;
        imp.subtotalAntRet = subtotalIVA;
        imp.retIVA = d.retIVA;
        imp.retISR = d.retISR;
        imp.total = total;
        imp.ieps = d.ieps;
        // The expense comes first: its id is needed by the debtor's payment, the link, the
        // movements and the detail rows.
        const int idGasto = paso(QStringLiteral("gasto"))
                                ? func->AltaGastos(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                                   NumFactura, fechaHora, imp, 0, QStringLiteral("Deudor Div"),
                                                   d.idDeudorDiv)
                                : -1;
        if (idGasto < 1) return falla(QStringLiteral("Error al guardar el gasto. "));
        // Keeps the full amount paid. The exempt split below lowers total to the taxed part, while
        // the debtor must still be credited for the whole document.
        const Currency aplicado = total;
        const int idPago = paso(QStringLiteral("deudorregistro"))
                               ? func->AltaDeudoresDiversosRegistro(d.idDeudorDiv, fechaHora, QStringLiteral("Abono"),
                                                                    QStringLiteral("Gastos D"), total, 0, 0, 0,
                                                                    idGasto)
                               : -1;
        // A payment above the debtor's balance is refused by the register:
        // the entry would otherwise post an expense its debtor never paid.
        if (idPago < 1) return falla(func->MensajeError + QStringLiteral(". "));
        // The link is written once both the expense and the debtor's payment exist, so it can
        // carry the two ids.
        if (!enlaza(0, 0, 0, 0, idGasto, idPago, 0)) return false;

        const QString gastosD = QStringLiteral("Gastos D"), deudorDiv = QStringLiteral("Deudor Div");
        auto error = [&](const QString &texto) { return falla(func->MensajeError + QStringLiteral(". ") + texto); };
        Currency exento;
        if (subtotal > Currency()) {
            // Splitting needs a positive IVA amount and a positive rate; the rate is a divisor
            // below, so zero must not get through.
            if (d.tieneParteExenta && d.iva > Currency() && total > Currency() && d.porcIVA > Currency()) {
                // The taxed base is worked back from the IVA. With IVA of 16 at 16 percent the
                // base is 100; if the subtotal is 150, the exempt part is 50.
                const Currency base = func->Redondea2Decimales(d.iva / (d.porcIVA / Currency(100)));
                exento = subtotal - base;
                if (exento > Currency(1)) {
                    if (mov("contabilidad", QStringLiteral("Cargo"), d.idCuentaContable, exento, idGasto, gastosD,
                            d.idDeudorDiv, deudorDiv, d.porcIVA, false) <= 0)
                        return error(QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto. "));
                }
                // From here on subtotal, total and subtotalIVA describe the taxed part alone; in
                // the example they become 100, 116 and 116 when there are no withholdings or IEPS.
                // The movement and the detail row below rely on that.
                subtotal = base;
                total = base + d.iva + d.ieps - d.retISR - d.retIVA;
                subtotalIVA = base + d.iva;
            }
            if (mov("contabilidad", QStringLiteral("Cargo"), d.idCuentaContable, subtotal, idGasto, gastosD,
                    d.idDeudorDiv, deudorDiv, d.porcIVA, false) <= 0)
                return error(QStringLiteral("No se guardó el movimiento de ") + d.tipoMovimiento +
                             QStringLiteral(" a la subcuenta de gasto. "));
        }
        // The IVA line needs both an account and a positive amount; without either it is skipped
        // and not reported as an error.
        if (d.idCuentaIVA > 0 && d.iva > Currency() &&
            mov("contabilidad", QStringLiteral("Cargo"), d.idCuentaIVA, d.iva, idGasto, gastosD, d.idDeudorDiv,
                deudorDiv, Currency(), false) <= 0)
            return error(QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de IVA por recuperar. "));
        // Withholdings go on the abono side because they are part of the expense that was not paid
        // out, which is also why they are subtracted from the total.
        if (d.retIVA > Currency() &&
            mov("contabilidad", QStringLiteral("Abono"), d.idSubCtaRetIVA, d.retIVA, idGasto, gastosD, d.idDeudorDiv,
                deudorDiv, Currency(), false) <= 0)
            return error(QStringLiteral("Error al guardar el abono a la Retención del IVA. "));
        if (d.retISR > Currency() &&
            mov("contabilidad", QStringLiteral("Abono"), d.idSubCtaRetISR, d.retISR, idGasto, gastosD, d.idDeudorDiv,
                deudorDiv, Currency(), false) <= 0)
            return error(QStringLiteral("Error al guardar el abono a la Retención del ISR. "));

        // The exempt part gets its own detail row without IVA or withholdings, so its importe,
        // subtotal and total are the same figure. Both rows carry the same invoice number, series
        // and UUID.
        if (exento > Currency()) {
            Tfunc::ComprobanteGasto c;
            c.idDocumento = idGasto;
            c.numFactura = NumFactura;
            c.descripcion = d.referencia;
            c.importe = c.subtotal = c.subtotalAntRet = c.total = exento;
            c.idRFC = d.idRFC;
            c.idCuentaContable = d.idCuentaContable;
            c.serie = SerieFactura;
            c.uuid = UltimoUUID;
            if ((paso(QStringLiteral("gastodetalle")) ? func->AltaGastosDetalle(c) : -1) < 1)
                return falla(QStringLiteral("Error al guardar el detalle exento del gasto. "));
        }
        {
            Tfunc::ComprobanteGasto c;
            c.idDocumento = idGasto;
            c.numFactura = NumFactura;
            c.descripcion = d.referencia;
            // Uses the values left by the split, so with an exempt part this row holds the taxed
            // amount, and without one the whole subtotal.
            c.importe = c.subtotal = subtotal;
            c.porcentajeIVA = d.porcIVA;
            c.iva = d.iva;
            c.subtotalAntRet = subtotalIVA;
            c.tieneRetenciones = d.retIVA > Currency() || d.retISR > Currency();
            c.porcentajeRetIVA = d.porcRetIVA;
            c.porcentajeRetISR = d.porcRetISR;
            c.retIVA = d.retIVA;
            c.retISR = d.retISR;
            c.total = total;
            c.idRFC = d.idRFC;
            c.idCuentaContable = d.idCuentaContable;
            c.idCuentaIVA = d.idCuentaIVA;
            c.idCuentaRetIVA = d.idSubCtaRetIVA;
            c.idCuentaRetISR = d.idSubCtaRetISR;
            c.porcIEPS = d.porcIEPS;
            c.ieps = d.ieps;
            c.serie = SerieFactura;
            c.uuid = UltimoUUID;
            if ((paso(QStringLiteral("gastodetalle")) ? func->AltaGastosDetalle(c) : -1) < 1)
                return falla(QStringLiteral("Error al guardar el detalle del gasto. "));
        }
        if (d.ieps > Currency()) {
            // When the company handles IEPS separately it has its own account; otherwise the tax
            // is added to the cost in the expense account.
            const int cuentaIEPS = dbmAdministrativo->GravaIEPS ? IDSubCtaIEPS : d.idCuentaContable;
            if (mov("contabilidad", QStringLiteral("Cargo"), cuentaIEPS, d.ieps, idGasto, gastosD, d.idDeudorDiv,
                    deudorDiv, Currency(), true) <= 0) {
                qv::ui::message(func->MensajeError);
                return falla(QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto (IEPS). "));
            }
        }
        // Closes the document by crediting the debtor with the amount saved before the split. In
        // the example, cargos of 50, 100 and 16 are met by one abono of 166.
        if (aplicado > Currency() &&
            mov("contabilidad", QStringLiteral("Abono"), d.idCtaDeudor, aplicado, idGasto, gastosD, d.idDeudorDiv,
                deudorDiv, Currency(), true) <= 0) {
            qv::ui::message(func->MensajeError);
            return falla(QStringLiteral("No se guardó el movimiento de abono a la cuenta de deudores diversos. "));
        }
        return true;
    }

    if (codigo.isEmpty() && d.esCapturaLib) {
        // Upper or lower case does not matter, and any type other than "Cargo" is posted as an
        // abono.
        const bool cargo = d.tipoMovimiento.compare(QLatin1String("Cargo"), Qt::CaseInsensitive) == 0;
        // The amount goes in one of the two columns and the other gets zero: a cargo of 500 is
        // stored as 500 and 0, an abono as 0 and 500.
        const int idDet = paso(QStringLiteral("polizadetalle"))
                              ? func->AltaPolizaDetalle(IDPoliza, d.idCuentaContable,
                                                        cargo ? d.aplicado : Currency(),
                                                        cargo ? Currency() : d.aplicado, idDoc, QString(), fechaHora)
                              : -1;
        // The entry line is what the ledger movement stands on: without it
        // the movement would hang from nothing.
        if (idDet < 1) return falla(func->MensajeError + QStringLiteral(". "));
        if (!enlaza(0, 0, 0, 0, 0, 0, idDet)) return false;
        // Free lines have no source document, so the id is 0 with a blank name, and the reference
        // points to the entry itself as "Diario".
        if (mov("contabilidad", cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono"), d.idCuentaContable,
                d.aplicado, 0, QString(), IDPoliza, QStringLiteral("Diario"), Currency(), true) <= 0) {
            qv::ui::message(func->MensajeError);
            // The message has just been shown, so no text is added; the call is still needed to
            // set the error flag and return false.
            return falla(QString());
        }
        return true;
    }
    // Any other kind of document passes without registers, links or movements from this method,
    // and that counts as success.
    return true;
}
