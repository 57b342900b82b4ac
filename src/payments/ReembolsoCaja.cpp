/*
 * Pays petty-cash reimbursements out of a payment. Pending ones are offered as "mes - número"
 * labels, which are parsed back and looked up to build rows holding the balance, the total and the
 * amount applied. Those rows are checked before the save and then posted one by one. Posting
 * follows a fixed order, because the payment line needs the id of the register row: register row,
 * payment line, accounting entries. The shared Pago carries the cheque, the accounts, the current
 * RFC and the error state, and the first failure ends the posting.
 */
#include "payments/ReembolsoCaja.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"

using qv::Currency;

namespace qv::payments {

namespace {

const QString kReembolso = QStringLiteral("Reembolso caja chica");

// The IVA a reimbursement charged to "IVA POR RECUPERAR", by subaccount and
// RFC, and what its earlier payments moved out of it (the credits less the
// charges their cheques wrote on the reimbursement).
struct IVACaja {
    // Fixed name shared by the matching subaccounts of both IVA major accounts; it is the key for
    // finding each of them.
    QString nomFijo;
    // Put into p.IDRFC while this group's two moves are written.
    int idRFC = 0;
    Currency cargo, movido;
};

QVector<IVACaja> ivaDeCaja(int idCajaChica, int idCtaIVAPorRecuperar) {
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT s.nomcuentafijo, c.idrfc, SUM(CASE WHEN c.tipomovimiento = 'Cargo' AND "
                       "COALESCE(c.documentoref, '') = '' AND COALESCE(c.iddocumentoref, 0) = 0 THEN c.importe ELSE 0 "
                       "END) AS cargo, SUM(CASE WHEN COALESCE(c.documentoref, '') = '' THEN 0 WHEN c.tipomovimiento = "
                       "'Abono' THEN c.importe ELSE -c.importe END) AS movido FROM contabilidad c JOIN \"catalogo "
                       "cuentas contables\" s ON s.idcuentacontable = c.idcuentacontable WHERE c.idempresa = :e AND "
                       "c.documento = 'Caja' AND c.iddocumento = :d AND s.idctamayor = :m GROUP BY s.nomcuentafijo, "
                       "s.posicion, c.idrfc HAVING "
                       "SUM(CASE WHEN c.tipomovimiento = 'Cargo' AND COALESCE(c.documentoref, '') = '' AND "
                       "COALESCE(c.iddocumentoref, 0) = 0 THEN 1 ELSE 0 END) > 0 ORDER BY s.posicion, c.idrfc"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("d"), idCajaChica);
    q.bind(QStringLiteral("m"), idCtaIVAPorRecuperar);
    QVector<IVACaja> r;
    for (q.open(); !q.eof(); q.next())
        r << IVACaja{q.field(QStringLiteral("nomcuentafijo")).asString(),
                     int(q.field(QStringLiteral("idrfc")).asInt64()), q.field(QStringLiteral("cargo")).asCurrency(),
                     q.field(QStringLiteral("movido")).asCurrency()};
    return r;
}

// Writes the accounting entries of one reimbursement: the Cargo to the petty-cash subaccount, then
// an Abono and a Cargo per IVA group. It returns false at the first failure, and entries already
// written stay for the caller's unit of work to deal with.
bool casoCajaChica(Pago &p, const FilaCajaPago &f, const QString &descripcion) {
    const auto detiene = [&p](const QString &m) {
        // Drops the text an earlier data call may have left, so that it is not taken for the cause
        // of this stop.
        func->MensajeError.clear();
        p.Falla(m);
        return false;
    };
    if (p.IDBancoCuenta <= 0) return detiene(QStringLiteral("No está seleccionada una cuenta de banco"));
    if (p.IDCheque <= 0) return detiene(QStringLiteral("No está guardado el cheque, para usarlo en la contabilidad"));
    const int cajas = p.Cuentas.IDSubCtaCajasChicas;
    if (cajas <= 0) return detiene(QStringLiteral("No está seleccionada la cuenta de Cajas chicas, verifique"));
    const int rfc = p.IDRFC;
    // The petty-cash Cargo goes in with no RFC. The previous value is restored before the result
    // is tested, so a failure leaves p.IDRFC unchanged too.
    p.IDRFC = 0;
    const bool cargo = p.Mueve(
        QStringLiteral("Cargo"), cajas, f.importe, f.idCajaChica, QStringLiteral("Caja"), descripcion, Currency(),
        false, QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de reem. de caja chica"));
    p.IDRFC = rfc;
    if (!cargo) return false;
    // The groups are read whole, once, before the loop writes, so the moves of this payment do not
    // alter the movido it works with. f.saldo is likewise the balance from before this payment.
    for (const IVACaja &iva : ivaDeCaja(f.idCajaChica, p.Cuentas.IDCtaIVAPorRecuperar)) {
        // The payment that settles the reimbursement takes what the earlier
        // ones left, so all of its IVA ends in "recuperado".
        const Currency parte =
            f.total > Currency() ? qv::parteDelPago(iva.cargo, f.importe, f.saldo, f.total, iva.movido) : Currency();
        // A group with nothing to move needs no subaccounts, so it is passed over before they are
        // looked up.
        if (parte.isZero()) continue;
        const int porRecuperar = p.SubCuenta(p.Cuentas.IDCtaIVAPorRecuperar, iva.nomFijo);
        if (porRecuperar <= 0)
            return detiene(QStringLiteral("No se encontró la subcuenta de IVA por recuperar de la caja chica"));
        // Both subaccounts are resolved before either move is written; a missing one therefore
        // cannot leave an Abono without its Cargo.
        const int recuperado = p.SubCuenta(p.Cuentas.IDCtaIVARecuperado, iva.nomFijo);
        if (recuperado <= 0)
            return detiene(QStringLiteral("No se encontró la subcuenta de IVA Recuperado de la caja chica"));
        p.IDRFC = iva.idRFC;
        // The two moves carry the same amount, and the Cargo is tried only once the Abono has been
        // written.
        const bool ok =
            p.Mueve(QStringLiteral("Abono"), porRecuperar, parte, f.idCajaChica, QStringLiteral("Caja"), descripcion,
                    Currency(), false, QStringLiteral("No se guardó el movimiento de abono al IVA por recuperar")) &&
            p.Mueve(QStringLiteral("Cargo"), recuperado, parte, f.idCajaChica, QStringLiteral("Caja"), descripcion,
                    Currency(), false, QStringLiteral("No se guardó el movimiento de cargo al IVA recuperado"));
        p.IDRFC = rfc;
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// The label joined here is the one AplicaCajas splits at " - ", so a change of format must be made
// in both.
QStringList CajasPendientes(int ejercicio) {
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT mes, numcajachica FROM vista_caja_chica WHERE idempresa = "
                                                     ":e AND idsucursal = :s AND estadoregistro = 'Pendiente de pago' "
                                                     "AND ejercicio = :a AND tipocaja <> 'Liq' AND saldoapagar > 0 "
                                                     "ORDER BY mes, numcajachica"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("a"), ejercicio);
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(QStringLiteral("mes")).asString() + QStringLiteral(" - ") +
                 q.field(QStringLiteral("numcajachica")).asString();
    return r;
}

// `restante` is a local copy that shrinks row by row; the caller's amount is untouched. When an
// item stops the reading, the rows added before it stay in `filas`.
void AplicaCajas(const QStringList &elegidas, int ejercicio, Currency restante, QVector<FilaCajaPago> &filas,
                 QString &mensaje) {
    mensaje.clear();
    for (const QString &etiqueta : elegidas) {
        bool ya = false;
        for (const FilaCajaPago &f : filas) ya = ya || f.etiqueta == etiqueta;
        // Compared by label, so an item repeated within `elegidas` is skipped as well, and it uses
        // up none of `restante`.
        if (ya) continue;
        const int guion = etiqueta.indexOf(QStringLiteral(" - "));
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idcajachica, fecha, saldoapagar, total, estadoregistro "
                                       "FROM vista_caja_chica WHERE idempresa = :e AND numcajachica = "
                                       ":n AND ejercicio = :a AND mes = :m AND tipocaja = 'Caja' AND "
                                       "idchofer = 0"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        // "3 - 12" is read as month 3, number 12. A label without the separator, or with text that
        // is not a number, searches with 0.
        q.bind(QStringLiteral("n"), guion < 0 ? 0 : etiqueta.mid(guion + 3).trimmed().toInt());
        q.bind(QStringLiteral("a"), ejercicio);
        q.bind(QStringLiteral("m"), guion < 0 ? 0 : etiqueta.left(guion).trimmed().toInt());
        q.open();
        if (q.eof()) {
            mensaje =
                QStringLiteral(" No se encontró la caja chica seleccionada ( ") + etiqueta + QStringLiteral("). ");
            return;
        }
        const QString estado = q.field(QStringLiteral("estadoregistro")).asString();
        const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        if (estado == u"Pagado" || estado == u"Pagada" || saldo <= Currency()) {
            mensaje = QStringLiteral(" La caja chica seleccionada ( ") + etiqueta + QStringLiteral("). ");
            return;
        }
        FilaCajaPago f;
        f.etiqueta = etiqueta;
        f.idCajaChica = int(q.field(QStringLiteral("idcajachica")).asInt64());
        f.fecha = q.field(QStringLiteral("fecha")).asDate();
        f.saldo = saldo;
        f.total = q.field(QStringLiteral("total")).asCurrency();
        // With 100.00 left and balances of 60.00, 70.00 and 30.00, the rows get 60.00, 40.00 and
        // 0.00. The row with 0.00 is still added.
        f.importe = restante.isZero() ? Currency() : std::min(saldo, restante);
        restante = std::max(Currency(), restante - f.importe);
        filas << f;
    }
}

bool CajaPosteriorAlPago(const QDate &documento, const QDate &pago) {
    return documento > pago && documento.year() != pago.year() && documento.month() != pago.month();
}

// Rows with no amount are not checked, since ContabilizarCajaChica skips them too; an empty list
// passes if the account is set.
QString RevisaCajasPago(const QVector<FilaCajaPago> &filas, const QDate &fechaPago, int idSubCtaCajasChicas) {
    QString m;
    for (const FilaCajaPago &f : filas) {
        if (f.importe <= Currency()) continue;
        if (f.idCajaChica <= 0) {
            m = QStringLiteral("No está seleccionada correctamente la caja (") + f.etiqueta + QStringLiteral("). ");
            break;
        }
        // The total is the base of the IVA proportion; casoCajaChica would move no IVA without a
        // positive one.
        if (f.total <= Currency()) {
            m = QStringLiteral("No está indicado correctamente el total de la caja (") + f.etiqueta +
                QStringLiteral("). ");
            break;
        }
        if (CajaPosteriorAlPago(f.fecha, fechaPago)) {
            m = QStringLiteral("La fecha del de la Caja chica es posterior a la fecha del cheque. Caja (") +
                f.etiqueta + QStringLiteral(").");
            break;
        }
    }
    // Checked outside the loop, so this message is added after that of a faulty row.
    if (idSubCtaCajasChicas <= 0) m += QStringLiteral("No está seleccionada la cuenta de Cajas chicas, verifique. ");
    return m;
}

Currency TotalCajasPago(const QVector<FilaCajaPago> &filas) {
    Currency t;
    for (const FilaCajaPago &f : filas) t += f.importe;
    return t;
}

// Runs through the rows in order and returns at the first failure. Rows posted before it are not
// undone here.
void ContabilizarCajaChica(Pago &p, const QVector<FilaCajaPago> &filas) {
    p.TipoOperacion = kReembolso;
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    // The register row and the accounting entries both refer to the cheque, so it must have been
    // saved by now.
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    for (const FilaCajaPago &f : filas) {
        if (f.importe <= Currency()) continue;
        if (CajaPosteriorAlPago(f.fecha, p.FechaCaptura.date())) {
            p.Agrega(QStringLiteral("La fecha del reem. de Caja es posterior a la fecha del cheque. Caja (") +
                     f.etiqueta + QStringLiteral("). "));
            return;
        }
        const QString descripcion = QStringLiteral("Reem. Caja No. ") + f.etiqueta;
        func->MensajeError.clear();
        // When p.Escribe() is false, nothing is registered and -1 takes the same path as a failed
        // insert. The error text was cleared just before, so what is reported comes from this
        // call.
        const int registro =
            p.Escribe() ? func->AltaCajaChicaRegistro(f.idCajaChica, p.FechaCheque, QStringLiteral("Pagado"),
                                                      QStringLiteral("Abono"), QStringLiteral("Cheque"), f.importe,
                                                      Currency(), f.importe, Currency(), p.IDCheque, 0, 0)
                        : -1;
        if (registro <= 0) {
            p.Agrega(func->MensajeError + QStringLiteral(" <") + f.etiqueta + QStringLiteral("> "));
            return;
        }
        Tfunc::ChequeDetalle d = p.Detalle(p.Cuentas.IDSubCtaCajasChicas, f.importe, descripcion);
        d.idCajaChica = f.idCajaChica;
        // Ties the payment line to the register row just created.
        d.idCajaChicaReg = registro;
        if (!p.AltaDetalle(d)) return;
        ContabilizarCargosOperacion(p, [&p, &f, &descripcion] { return casoCajaChica(p, f, descripcion); });
        // The outcome of the entries is read from p.HayError, before the next reimbursement is
        // started.
        if (p.HayError) return;
    }
}

}  // namespace qv::payments
