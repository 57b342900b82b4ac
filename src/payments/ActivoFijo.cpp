/*
 * Pays a creditor's fixed-asset invoices out of one cheque. FacturasActivo loads the invoices with
 * a balance and spreads the amount over them, RevisaActivosPago checks the resulting rows before
 * the save, and ContabilizarActivoFijo posts them one by one. For each paid row it writes the
 * invoice register, then the payment line that needs the register's id, then the ledger lines
 * through casoActivo. All steps share the Pago object, which carries the cheque's data and
 * collects the errors; the first failure ends the loop.
 */
#include "payments/ActivoFijo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/ReembolsoCaja.h"
#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"

using qv::Currency;

namespace qv::payments {

namespace {

// The fixed name of the "IVA POR RECUPERAR" subaccount an invoice charged
// (its rate), empty when it charged none.
QString subCuentaIVAFactura(int idFactura) {
    // Starts from the invoice's own ledger lines, goes up to the parent account to keep only those
    // under "IVA POR RECUPERAR", and takes the line with the lowest idcontabilidad. A subaccount
    // whose fixed name is '0' is passed over.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT s.nomcuentafijo FROM contabilidad c JOIN \"catalogo cuentas contables\" s "
                                   "ON s.idcuentacontable = c.idcuentacontable JOIN \"catalogo cuentas contables\" m "
                                   "ON m.idcuentacontable = s.idctamayor WHERE c.documento = 'Fac' AND c.iddocumento "
                                   "= :f AND upper(m.nomcuentafijo) = 'IVA POR RECUPERAR' AND s.nomcuentafijo <> '0' "
                                   "ORDER BY c.idcontabilidad LIMIT 1"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("nomcuentafijo")).asString();
}

// Writes the ledger lines of one invoice: when it has an IVA subaccount, an abono and a cargo of
// the same part move that IVA from "por recuperar" to "recuperado"; then a cargo of the amount
// paid goes to the creditor. It returns false as soon as a check or a movement fails.
bool casoActivo(Pago &p, const FilaActivo &f, int idCtaAcreedor, const QString &descripcion) {
    // Empties the shared message before calling Falla, so that no text from an earlier call is
    // still there when this reason is recorded.
    const auto detiene = [&p](const QString &m) {
        func->MensajeError.clear();
        p.Falla(m);
        return false;
    };
    if (idCtaAcreedor <= 0) return detiene(QStringLiteral("No se encontró la cuenta del acreedor seleccionado"));
    if (p.IDBancoCuenta <= 0) return detiene(QStringLiteral("No está seleccionada la cuenta de banco"));
    if (f.idFactura <= 0) return detiene(QStringLiteral("No está seleccionada ninguna factura"));
    // An invoice that charged no IVA has an empty name here and goes straight to the creditor's
    // cargo.
    if (!f.nomSubCtaIVA.trimmed().isEmpty()) {
        // The same fixed name is looked up under two parent accounts, here and again for
        // "recuperado", so both must have a subaccount for that rate.
        const int porRecuperar = p.SubCuenta(p.Cuentas.IDCtaIVAPorRecuperar, f.nomSubCtaIVA);
        if (porRecuperar <= 0) return detiene(QStringLiteral("No existe la subcuenta de IVA por recuperar"));
        // The payment that settles the invoice takes what the earlier ones
        // left, so all of its IVA ends in "recuperado".
        const Currency parte =
            f.total > Currency() ? qv::parteDelPago(f.iva, f.importe, f.saldo, f.total,
                                                    IVAMovidoPorPagos(QStringLiteral("Fac"), f.idFactura, porRecuperar))
                                 : Currency();
        // Looked up even when the part turns out to be zero: a missing subaccount stops the
        // payment before any movement of this invoice is written.
        const int recuperado = p.SubCuenta(p.Cuentas.IDCtaIVARecuperado, f.nomSubCtaIVA);
        if (recuperado <= 0) return detiene(QStringLiteral("No existe la subcuenta de IVA recuperado"));
        // A zero part writes neither line. The cargo is tried only after the abono succeeded, and
        // a failure of either one stops the case.
        if (parte > Currency() &&
            (!p.Mueve(QStringLiteral("Abono"), porRecuperar, parte, f.idFactura, QStringLiteral("Fac"), descripcion,
                      Currency(), false, QStringLiteral("No se guardó el movimiento de abono al IVA por recuperar")) ||
             !p.Mueve(QStringLiteral("Cargo"), recuperado, parte, f.idFactura, QStringLiteral("Fac"), descripcion,
                      Currency(), false, QStringLiteral("No se guardó el movimiento de cargo al IVA recuperado"))))
            return false;
    }
    // The creditor is charged the whole amount paid, IVA included; the pair above only moves tax
    // between two accounts and cancels out.
    return p.Mueve(QStringLiteral("Cargo"), idCtaAcreedor, f.importe, f.idFactura, QStringLiteral("Fac"), descripcion,
                   Currency(), false, QStringLiteral("No se guardó el movimiento de cargo a la cuenta del acreedor"));
}

}  // namespace

// Spreads the amount in order of invoice number, each row taking the smaller of its balance and
// what remains. With 1,000 to apply and balances of 600, 700 and 300, the rows take 600, 400 and
// 0. Rows that take nothing are returned too, so the window can list them.
QVector<FilaActivo> FacturasActivo(int idCtaAcreedor, Currency restante) {
    QVector<FilaActivo> filas;
    if (idCtaAcreedor <= 0) return filas;
    // Looked up once, since it depends on the creditor's account and is the same for all the rows.
    const int idRFC = func->IDRFCCuenta(idCtaAcreedor);
    // DISTINCT over the invoice's own columns folds the view's repeated rows into one; a repeated
    // invoice would otherwise take its share of the amount twice.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT DISTINCT idfactura, numfactura, fechafactura, iva, "
                                                     "totalpagar, saldoapagar FROM vista_activos WHERE idacreedor = :a "
                                                     "AND idempresa = :e AND idsucursal = :s "
                                                     "AND saldoapagar > 0 ORDER BY numfactura"));
    q.bind(QStringLiteral("a"), idCtaAcreedor);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    for (q.open(); !q.eof(); q.next()) {
        FilaActivo f;
        f.idFactura = int(q.field(QStringLiteral("idfactura")).asInt64());
        f.numero = int(q.field(QStringLiteral("numfactura")).asInt64());
        f.fecha = q.field(QStringLiteral("fechafactura")).asDate();
        f.iva = q.field(QStringLiteral("iva")).asCurrency();
        f.total = q.field(QStringLiteral("totalpagar")).asCurrency();
        f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        f.importe = restante.isZero() ? Currency() : std::min(f.saldo, restante);
        restante = std::max(Currency(), restante - f.importe);
        f.idRFC = idRFC;
        filas << f;
    }
    // One more query per invoice, run after the list has been read to its end.
    for (FilaActivo &f : filas) f.nomSubCtaIVA = subCuentaIVAFactura(f.idFactura);
    return filas;
}

// Both messages can come back together. Rows that take no amount are not checked, and only the
// first paid row without an invoice id is named.
QString RevisaActivosPago(const QVector<FilaActivo> &filas, int idCtaAcreedor) {
    QString m;
    if (idCtaAcreedor < 1) m += QStringLiteral("Seleccione correctamente al acreedor. ");
    for (const FilaActivo &f : filas)
        if (f.importe > Currency() && f.idFactura < 1) {
            m += QStringLiteral("No se encontró el doc. de Compra de Activo: ") + QString::number(f.numero) +
                 QStringLiteral(". ");
            break;
        }
    return m;
}

// Adds the amounts applied, not the balances; without rows the total is zero.
Currency TotalActivosPago(const QVector<FilaActivo> &filas) {
    Currency t;
    for (const FilaActivo &f : filas) t += f.importe;
    return t;
}

void ContabilizarActivoFijo(Pago &p, const QVector<FilaActivo> &filas, int idCtaAcreedor) {
    p.TipoOperacion = QStringLiteral("Compra de activo fijo");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    // Without a cheque id there is nothing to tie the rows to. Only the error flag is set here,
    // with no message added.
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    if (idCtaAcreedor <= 0) {
        p.Agrega(QStringLiteral("No está seleccionada la cuenta del proveedor. "));
        return;
    }
    for (const FilaActivo &f : filas) {
        if (f.importe <= Currency()) continue;
        // A return from inside the loop leaves the earlier rows already written, so the caller has
        // to undo its unit of work when p.HayError is set.
        if (CajaPosteriorAlPago(f.fecha, p.FechaCaptura.date())) {
            p.Agrega(QStringLiteral("La factura tiene una fecha posterior a la del cheque. "));
            return;
        }
        // A balance of 700 with 400 paid leaves 300 and "Pendiente de pago"; with 700 paid it
        // leaves 0 and "Pagado".
        const Currency nuevo = f.saldo - f.importe;
        // More than the balance: the payment's balance check refuses it later.
        if (nuevo < Currency()) continue;
        const QString descripcion = QStringLiteral("Fac ") + QString::number(f.numero);
        Tfunc::FacturaRegistro r;
        r.idFactura = f.idFactura;
        r.estadoRegistro = nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        r.fechaRegistro = p.FechaCheque;
        r.formaPago = p.FormaPago;
        r.cantidadPagada = f.importe;
        r.saldoaPagar = r.saldoNuevo = nuevo;
        r.saldoAnterior = f.saldo;
        r.idCheque = p.IDCheque;
        func->MensajeError.clear();
        // When p.Escribe() says no, the -1 takes the same error path as a failed insert, so no
        // payment line is written without its register row.
        const int registro = p.Escribe() ? func->AltaFacturaRegistro(r) : -1;
        if (registro <= 0) {
            p.Agrega(QStringLiteral(" Hubo errores en la actualización del estado de registro de la Factura de "
                                    "activo, No. Factura = ") +
                     QString::number(f.numero) + QStringLiteral(". "));
            return;
        }
        // The payment line stores the ids of both the invoice and its new register row, which is
        // why it comes after the register.
        Tfunc::ChequeDetalle d = p.Detalle(idCtaAcreedor, f.importe, descripcion);
        d.idFactura = f.idFactura;
        d.idFacturaReg = registro;
        if (!p.AltaDetalle(d)) return;
        // The ledger lines of this invoice are posted under the row's own IDRFC. The previous
        // value is put back before the error check, so it is restored on failure as well.
        const int rfc = p.IDRFC;
        p.IDRFC = f.idRFC;
        ContabilizarCargosOperacion(p, [&] { return casoActivo(p, f, idCtaAcreedor, descripcion); });
        p.IDRFC = rfc;
        if (p.HayError) return;
    }
}

}  // namespace qv::payments
