/*
 * Collects customers' charge notes against a deposit voucher: it loads notes into grid rows,
 * spreads the voucher's value over them and saves what was collected. Loading and spreading share
 * one calculation, which takes a row's amounts out of a running free value and then refreshes the
 * totals kept in the voucher state. Saving goes row by row: register row first, then the voucher
 * line that points to it, then the ledger lines. The voucher state is also how the current note's
 * data travels between these steps, so its fields must be set before the call that needs them.
 */
#include "treasury/depositos/CobranzaNotas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/money/Reparto.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

using qv::Currency;
using qv::Rate;

namespace qv::depositos {
namespace {

// Whole cents, so that what a row takes off the free value leaves no fractions behind for the next
// row.
Currency centavosNota(Currency x) {
    return x.rounded(2);
}

// What the note grid may still take: S in the account's currency and, on a
// peso account with the day's rate, S$ in dollars.
struct LibreNotas {
    // Both figures describe the same money, so ajusta must run after every change to s.
    Currency s, sDlls;
    // Stops s at zero, so an overdrawn voucher offers nothing instead of a negative amount. The
    // dollar figure is zero when the account is not in pesos or the day's rate is missing, which
    // also keeps the division away from a zero rate.
    void ajusta(const EstadoDeposito &e) {
        if (s < Currency()) s = Currency();
        sDlls = e.cuentaEnPesos() && e.TipoCambio > Rate() ? s / e.TipoCambio : Currency();
    }
};

void aplicaFilaNota(const EstadoDeposito &e, FilaNota &f, LibreNotas &l) {
    const bool D = f.enDolares.value_or(false), P = e.cuentaEnPesos();
    Currency a, q, d;
    if (l.s.isZero()) {
        a = Currency();
    } else if (D && P) {
        // The dollars the pesos left buy, in whole cents.
        a = f.saldo <= l.sDlls ? f.saldo : l.sDlls.truncated(2);
        // The dollars are truncated, not rounded, to stay within the pesos left: 100.00 pesos at
        // 18.00 buy 5.55 dollars, or 99.90 pesos, while 5.56 would need 100.08.
        f.importePesosDia = enPesos(a, e.TipoCambio);
        // Splits the day's pesos into three parts that add up again. For 100.00 dollars on a note
        // at 17.00, collected at 18.00: 1800.00 pesos for the day, q = 1700.00 - 100.00 = 1600.00,
        // d = 1800.00 - 1700.00 = 100.00.
        q = fluctuacionCambiaria(enPesos(a, f.tipoCambio), a);
        d = f.importePesosDia - (a + q);
    } else {
        // No exchange split here: balance and free value are compared as they stand, and q and d
        // stay zero.
        a = f.saldo <= l.s ? f.saldo : l.s;
    }
    // The sum a + q + d is the row's cost in the account's currency: the day's pesos for a dollar
    // note on a peso account, plain a otherwise.
    l.s = l.s - centavosNota(a + q + d);
    l.ajusta(e);
    f.cobrado = a;
    f.fluctuacion = q;
    f.perdidaUtilidad = d;
    if (!(D && P)) f.importePesosDia = a;
}

// Adds what the notes already hold back to the voucher's balance, so reparteNotas can deal it out
// again from the first row. It takes that from the totals in `e`, not from the rows, so those
// totals must match the rows beforehand.
LibreNotas libreNotas(EstadoDeposito &e) {
    CalculaSaldoFicha(e);
    LibreNotas l{e.SaldoFicha + e.TotalCobradoNotas + e.TotalFluctNotas + e.TotalPerdUtNotas, Currency()};
    l.ajusta(e);
    return l;
}

}  // namespace

// Sums from zero, so it can be called again after any change to the rows. The balance is
// recalculated last because it has to follow the new totals.
void totalesNotas(EstadoDeposito &e, const std::vector<FilaNota> &filas) {
    e.TotalCobradoNotas = e.TotalFluctNotas = e.TotalPerdUtNotas = Currency();
    for (const FilaNota &f : filas) {
        e.TotalCobradoNotas += f.cobrado;
        e.TotalFluctNotas += f.fluctuacion;
        e.TotalPerdUtNotas += f.perdidaUtilidad;
    }
    CalculaSaldoFicha(e);
}

// Deals the free value out again over all rows, whatever they held before. On a refusal halfway,
// the rows already handled keep their new amounts.
QString reparteNotas(EstadoDeposito &e, std::vector<FilaNota> &filas) {
    e.SePagaEnPesos = e.cuentaEnPesos();
    LibreNotas l = libreNotas(e);
    for (FilaNota &f : filas) {
        // Asked of every dollar note, even when the account is not in pesos or nothing is left to
        // share out.
        if (f.enDolares.value_or(false) && e.TipoCambio <= Rate()) {
            e.HayErrores = true;
            return QStringLiteral("Debe capturar el tipo de cambio del día");
        }
        aplicaFilaNota(e, f, l);
    }
    totalesNotas(e, filas);
    return {};
}

// Finds a note by its typed number, checks it and appends its row with the amounts already worked
// out. Nothing is appended on a refusal; the reason goes into `carga`, either collected for the
// end of the load or as the immediate message.
void agregaNota(EstadoDeposito &e, std::vector<FilaNota> &filas, const QString &texto, bool esElectronica,
                CargaFactura &carga) {
    const QString t = texto.trimmed();
    // Once a note has failed for lack of the day's rate, later calls with the same `carga` do
    // nothing, so the message is not repeated for each note.
    if (carga.faltaTipoCambio || t.isEmpty()) return;
    // A number already in the grid is ignored without a message; a second row would collect the
    // same balance twice.
    for (const FilaNota &f : filas)
        if (f.numNotaComp.trimmed() == t) return;
    const auto [serie, numero] = NumDocumentoBuscado(t);
    QString mensaje;
    const QString cargo = QStringLiteral("Cargo");
    int idNota = func->IDNotaClientePorNum(cargo, numero, serie, esElectronica, mensaje);
    // Tries the other kind of note, so a wrong electronic setting does not hide an existing
    // number.
    if (idNota < 1) idNota = func->IDNotaClientePorNum(cargo, numero, serie, !esElectronica, mensaje);
    if (idNota < 1) {
        e.HayErrores = true;
        carga.mensajes += mensaje.isEmpty()
                              ? QStringLiteral(" No se encontró la nota de cargo: ") + t + QStringLiteral(". ")
                              : mensaje + QStringLiteral(". ");
        return;
    }
    // Only the current company's customer charge notes.
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idnota, numnotacomp, fecha, idcliente, numcliente, nomcliente, tipomoneda, "
                               "tipocambio, totalpagar, saldoapagar, iva FROM vista_notas WHERE idnota = :n "
                               "AND idempresa = :e AND tiponota = 'Cargo' AND tipofactura = 'Cliente'"));
    q.bind(QStringLiteral("n"), idNota).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) {
        e.HayErrores = true;
        carga.mensajes += QStringLiteral("No se encontró la nota de cargo: ") + t + QStringLiteral(". ");
        return;
    }
    // A balance of zero or less leaves nothing to collect.
    if (q.field(QStringLiteral("saldoapagar")).asCurrency() <= Currency()) {
        e.HayErrores = true;
        carga.mensajeInmediato = QStringLiteral("Ya está saldada la nota: ") + t;
        return;
    }
    FilaNota f;
    f.enDolares = q.field(QStringLiteral("tipomoneda")).asString() == QStringLiteral("Dólares");
    f.sePagaEnPesos = e.SePagaEnPesos = e.cuentaEnPesos();
    e.EsEnDolares = *f.enDolares;
    if (*f.enDolares && e.TipoCambio <= Rate()) {
        e.HayErrores = true;
        carga.mensajeInmediato = QStringLiteral("Debe capturar el tipo de cambio del día");
        carga.faltaTipoCambio = true;
        return;
    }
    f.idNota = idNota;
    f.numNotaComp = q.field(QStringLiteral("numnotacomp")).asString();
    f.cliente =
        q.field(QStringLiteral("numcliente")).asString() + u' ' + q.field(QStringLiteral("nomcliente")).asString();
    f.fecha = q.field(QStringLiteral("fecha")).asDate();
    f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
    f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    f.iva = q.field(QStringLiteral("iva")).asCurrency();
    f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
    f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
    // Everything needed from the query has to be copied into the row before this point.
    q.close();
    f.nomCtaIVA = cuentaIVADocumento(QStringLiteral("Nota"), idNota, QStringLiteral("IVA POR COBRAR"));
    const CuentasCliente c = cuentasCliente(f.idCliente);
    f.idCtaCliente = c.cuenta;
    f.idRFC = e.IDRFCDocumento = c.idRFC;
    totalesNotas(e, filas);
    LibreNotas l = libreNotas(e);
    aplicaFilaNota(e, f, l);
    // With nothing left in the voucher the note still enters the grid, with a zero amount;
    // GuardaCobranzaNotasCargo passes over such rows.
    filas.push_back(f);
    totalesNotas(e, filas);
}

// Records a payment on the note and returns the id of its register row. Zero or a negative result
// means failure, with the sentence for the user in func->MensajeError.
int AltaNotaRegistro(const EstadoDeposito &e, int idNota, Currency cantidad, const QString &estado) {
    func->MensajeError.clear();
    db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpAltaNotaRegistro;1"));
    sp.setParam(QStringLiteral("pIDNota"), idNota)
        .setParam(QStringLiteral("pFechaRegistro"), e.FechaFicha.startOfDay())
        .setParam(QStringLiteral("pEstadoRegistro"), estado)
        .setParam(QStringLiteral("pTipoRegistro"), "Abono")
        .setParam(QStringLiteral("pFormaPago"), e.FormaPago)
        .setParam(QStringLiteral("pCantidadPagada"), cantidad)
        .setParam(QStringLiteral("pIDCheque"), 0)
        .setParam(QStringLiteral("pIDFichaDeposito"), e.IDFicha)
        .setParam(QStringLiteral("pIDAnticipo"), 0)
        .setParam(QStringLiteral("pIDDocumento"), 0)
        .setParam(QStringLiteral("pIDCaja"), 0)
        .setParam(QStringLiteral("pDocumento"), QString())
        .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
    try {
        sp.execute();
    } catch (const db::DbError &error) {
        // What the database refused, for the clerk and whoever supports him.
        func->MensajeError = error.text().trimmed() + QStringLiteral(". ");
        return 0;
    }
    const int r = sp.returnValue();
    switch (r) {
        case -160:
            func->MensajeError = QStringLiteral("No existe la nota de cargo o está cancelada. ");
            break;
        case -161:
            func->MensajeError = QStringLiteral("La cantidad cobrada debe ser mayor que cero. ");
            break;
        case -162:
            func->MensajeError = QStringLiteral("La nota de cargo ya está pagada. ");
            break;
        case -163:
            func->MensajeError = QStringLiteral("La cantidad cobrada es mayor que el saldo de la nota de cargo. ");
            break;
        default:
            // A positive result also lands here and must keep the message empty; other codes of
            // zero or less get the general sentence.
            if (r <= 0) func->MensajeError = QStringLiteral("No se guardó el registro de la nota de cargo. ");
            break;
    }
    // A write an earlier step of the deposit left queued and the server
    // refused is the failure to report, not this one's.
    if (r <= 0)
        if (const QString enCola = sp.answerQueuedFirst(); !enCola.isEmpty()) func->MensajeError = enCola;
    return r;
}

// Saves the rows with an amount, one at a time, and stops at the first failure. Checks and writes
// alternate, so when the third row is refused the first two have already been written.
void GuardaCobranzaNotasCargo(EstadoDeposito &e, const std::vector<FilaNota> &filas, ContabilidadCobro &conta) {
    tipoDelCatalogo(e, QStringLiteral("Notas de cargo"));
    if (e.IDFicha <= 0) return e.falla(QStringLiteral(" No está seleccionada la ficha. "));
    for (const FilaNota &f : filas) {
        const Currency a = f.cobrado;
        if (a <= Currency()) continue;
        const QString nota = f.numNotaComp;
        // GuardaContabilidadCobro takes no arguments, so the note's data is laid out in `e`. Each
        // field is set again for every row, or the previous note's value would remain.
        e.ImporteDocumento = f.importe;
        e.IDNota = f.idNota;
        e.IDCliente = f.idCliente;
        e.NomCtaIVADocumento = f.nomCtaIVA;
        e.IVADocumento = f.iva;
        // The rows carry no withholding, so whatever an earlier document left in `e` is cleared.
        e.RetIVADocumento = Currency();
        e.NomCtaRetIVADocumento.clear();
        // An unstated currency is refused instead of being taken for pesos, since it decides how
        // the amounts are split.
        if (!f.enDolares)
            return e.falla(QStringLiteral("No se especifica el tipo de moneda de la nota de cargo: ") + nota +
                           QStringLiteral(". "));
        if (!f.sePagaEnPesos)
            return e.falla(QStringLiteral("No se especifica el tipo de moneda con el que se paga la nota de cargo: ") +
                           nota + QStringLiteral(". "));
        e.EsEnDolares = *f.enDolares;
        e.SePagaEnPesos = *f.sePagaEnPesos;
        if (e.EsEnDolares && e.TipoCambio <= Rate())
            return e.falla(QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
        e.TipoCambioNota = f.tipoCambio;
        // The accounts are read again at the save, not taken from the row, which has no
        // fluctuation account filled in by the load.
        const CuentasCliente c = cuentasCliente(e.IDCliente);
        e.IDCuentaCliente = c.cuenta;
        e.IDCuentaFluctCliente = c.fluctuacion;
        e.IDRFCDocumento = c.idRFC;
        if (e.IDCuentaCliente < 1) return e.falla(QStringLiteral("No se encontró una cuenta asignada al cliente. "));
        const Currency nuevo = f.saldo - a;
        if (nuevo < Currency()) continue;
        e.ImporteCobrado = a;
        e.FluctuacionDocumento = f.fluctuacion;
        e.PerdidaUtilidadDocumento = f.perdidaUtilidad;
        // The state follows from the balance after this payment: 500.00 paid on 500.00 leaves zero
        // and gives "Pagado", 300.00 leaves 200.00 and "Pendiente de pago".
        const int registro = AltaNotaRegistro(
            e, e.IDNota, a, nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago"));
        if (registro <= 0)
            return e.falla(QStringLiteral("Hubo errores en la actualización del estado de registro de la Nota,") +
                           QStringLiteral(" No. Nota de Cargo = ") + nota + QStringLiteral(". ") + func->MensajeError);
        e.DescripcionMovimiento = QStringLiteral("Nota ") + nota;
        // The line carries the full cost to the voucher, not just the note's amount: 100.00
        // dollars with q 1600.00 and d 100.00 make a line of 1800.00 pesos.
        Tfunc::FichaDetalle det =
            lineaFicha(e, e.CobroNotasCargo, e.IDCuentaCliente, a + f.fluctuacion + f.perdidaUtilidad);
        det.idNota = e.IDNota;
        // Ties the voucher line to its register row, which is why the register row is written
        // first.
        det.idNotaRegistro = registro;
        e.IDFichaDetalle = func->AltaFichasDetalles(det);
        if (e.IDFichaDetalle < 1)
            return e.falla(QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito,") +
                           QStringLiteral(" No. Nota de Cargo= ") + nota + QStringLiteral(". "));
        // Runs last, once `e` holds the new line's id and the amounts; it returns nothing, so
        // failure is read from e.HayErrores.
        conta.GuardaContabilidadCobro();
        if (e.HayErrores) return e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las notas. "));
    }
}

}  // namespace qv::depositos
