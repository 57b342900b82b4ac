/*
 * Turns one captured loan month into an entry preview, a verdict with its texts, and the ledger
 * movements to post. The functions keep no state: everything travels in the capture and in the
 * result structs. Vista derives the amount used, the extra commissions and both halves of the
 * preview, and aplicaA writes these back into the capture. Revisa reads those derived figures, so
 * it needs a capture already refreshed that way. Movimientos then takes the same capture with the
 * result of Revisa.
 */
#include "treasury/prestamos/CalculoPresBan.h"

using qv::Currency;

namespace {

const QDate kSinFecha(1900, 1, 1);

// An untyped date becomes 1900-01-01, so later year and month comparisons work on a real date.
QDate oSinFecha(const QDate &d) {
    return d.isValid() ? d : kSinFecha;
}

}  // namespace

// Checks don't stop at the first failure. An untyped voucher date in month 3 adds the
// missing-date, year and month texts; in month 1 the month text stays out, because the substitute
// date falls in January.
RevisionPresBan CalculoPresBan::Revisa(const CapturaPresBan &c) {
    RevisionPresBan r;
    QString &m = r.mensaje;
    if (c.idCuentaBanco <= 0) m += QStringLiteral("Debe seleccionar la cuenta de banco. ");
    if (c.idCuentaPrestamo <= 0) m += QStringLiteral("Debe seleccionar una cuenta de préstamos. ");
    if (!c.periodoAbierto) m += c.motivoPeriodo;
    if (c.numPoliza <= 0) m += QStringLiteral("Capture un número de póliza. ");
    const QDate fp = oSinFecha(c.fechaPoliza);
    if (fp <= kSinFecha) m += QStringLiteral("Capture una fecha para la póliza. ");
    if (fp.year() != c.ejercicio) m += QStringLiteral("La fecha de la póliza no corresponde al ejercicio. ");
    if (fp.month() != c.mes) m += QStringLiteral("La fecha de la póliza no corresponde al mes. ");

    r.vencimiento = oSinFecha(c.vencimiento);
    // The split must add up exactly to the capital. An empty split passes only because Vista has
    // put the capital in the first portion and aplicaA has copied it here.
    Currency desglose;
    for (const Currency &p : c.desglose) desglose += p;
    if (desglose != c.capital) m += QStringLiteral("El desglose de Capital no concuerda con el total del Capital. ");

    r.comisiones = c.comisiones + c.masComisiones;
    r.utilizado = c.utilizado;
    r.totalPagar = c.utilizado + c.masComisiones;
    for (const LineaBancoPres &l : c.lineas) {
        r.sumaCargos += l.cargos;
        r.sumaAbonos += l.abonos;
    }
    const Currency movido = r.sumaCargos + r.sumaAbonos;
    if (r.totalPagar <= Currency() && movido <= Currency())
        m += QStringLiteral("Debe capturar las cantidades del préstamo. ");
    // A discounted portfolio is charged by the bank lines alone: they are the
    // amount used and due, with no due date.
    if (r.totalPagar <= Currency() && movido > Currency() && !c.lineas.isEmpty() &&
        c.lineas.first().descripcion == QStringLiteral("CRED.DOCTO CARTERA")) {
        // Only the first line's description decides this, compared without trimming. A typed due
        // date is replaced too.
        r.utilizado = movido;
        r.totalPagar = movido;
        r.vencimiento = kSinFecha;
    }

    if (c.intereses > Currency() && !c.hayCuentaIntereses)
        m += QStringLiteral("Falta de dar de alta la cuenta de Intereses Bancarios en GASTOS FINANCIEROS. ");
    // Tests the sum with the extra commissions, so a bank excess alone already requires the
    // account.
    if (r.comisiones > Currency() && !c.hayCuentaComisiones)
        m += QStringLiteral("Falta de dar de alta la cuenta de Comisiones bancarias en GASTOS ADMINISTRATIVOS. ");
    if (c.iva > Currency() && !c.hayCuentaIva)
        m += QStringLiteral("Falta de dar de alta la cuenta de IVA por Recuperar. ");

    bool conImporte = false;
    // Date checks run on lines without amounts too, and each failing line adds its own text, so
    // texts can repeat.
    for (const LineaBancoPres &l : c.lineas) {
        const QDate f = oSinFecha(l.fecha);
        if (f <= kSinFecha) m += QStringLiteral("La fecha no es valida. ");
        if (f.year() != c.ejercicio) m += QStringLiteral("La fecha no corresponde al ejercicio. ");
        if (f.month() != c.mes) m += QStringLiteral("La fecha no corresponde al mes. ");
        if (l.cargos > Currency() && l.descripcion.trimmed().isEmpty())
            m += QStringLiteral("Debe seleccionar una descripción para el cargo. ");
        if (l.abonos > Currency() && l.descripcion.trimmed().isEmpty())
            m += QStringLiteral("Debe seleccionar una descripción para el abono. ");
        if (l.cargos > Currency() || l.abonos > Currency()) conImporte = true;
        // Overwritten on each pass, so the last line's values remain; Movimientos puts them on the
        // drawings.
        r.fechaLinea = f;
        r.descripcionLinea = l.descripcion;
    }
    if (!conImporte) m += QStringLiteral("No hay datos que guardar. ");
    if (c.izqCargo != c.izqAbono) m += QStringLiteral("Las sumas deben ser iguales, verifique los cargos y abonos. ");
    if (c.derCargo != c.derAbono) m += QStringLiteral("Las sumas deben ser iguales, verifique los cargos y abonos. ");
    // Validity is the absence of text: a check rejects the capture only by adding to the message.
    r.valido = m.isEmpty();
    return r;
}

// Cargos and abonos pair up by document reference. A drawing of 5000 gives a bank cargo and a loan
// abono of 5000, both under the same "Ficha" reference; the breakdown and the bank charges share
// the "CH" one.
QVector<MovimientoPresBan> CalculoPresBan::Movimientos(const CapturaPresBan &c, const RevisionPresBan &r, int idFicha,
                                                       int idTransferencia) {
    using M = MovimientoPresBan;
    QVector<M> v;
    const QString ficha = QStringLiteral("Ficha%1").arg(idFicha);
    const QString ch = QStringLiteral("CH%1").arg(idTransferencia);
    for (const LineaBancoPres &l : c.lineas) {
        if (l.abonos <= Currency()) continue;
        v.append({true, M::Banco, l.abonos, ficha, r.fechaLinea, r.descripcionLinea});
        v.append({false, M::Prestamo, l.abonos, ficha, r.fechaLinea, r.descripcionLinea});
    }
    // The breakdown is posted only against bank charges; a month with drawings alone posts just
    // their pairs.
    if (r.sumaCargos > Currency()) {
        if (c.capital > Currency())
            for (const Currency &p : c.desglose)
                if (p > Currency()) v.append({true, M::Prestamo, p, ch, r.fechaLinea, QString()});
        if (c.intereses > Currency()) v.append({true, M::Intereses, c.intereses, ch, r.fechaLinea, QString()});
        // Takes the total from Revisa, not the captured commissions, so that the excess charged by
        // the bank is posted as well.
        if (r.comisiones > Currency()) v.append({true, M::Comisiones, r.comisiones, ch, r.fechaLinea, QString()});
        if (c.iva > Currency()) v.append({true, M::Iva, c.iva, ch, r.fechaLinea, QString()});
    }
    for (const LineaBancoPres &l : c.lineas)
        if (l.cargos > Currency()) v.append({false, M::Banco, l.cargos, ch, oSinFecha(l.fecha), l.descripcion});
    return v;
}

// With capital 1000, interest 50, commissions 10 and IVA 1.60, the amount used is 1061.60. If the
// bank charged 1070, the extra is 8.40 and commissions become 18.40, which brings the left cargos
// to 1070 as well.
VistaPresBan CalculoPresBan::Vista(const CapturaPresBan &c, const QString &banco, const QString &cuentaPrestamo) {
    VistaPresBan v;
    v.utilizado = c.capital + c.intereses + c.comisiones + c.iva;
    Currency cobrado;
    // Capital payment lines don't count towards the excess, though they still appear among the
    // bank rows below.
    for (const LineaBancoPres &l : c.lineas)
        if (l.descripcion.trimmed().toUpper() != QStringLiteral("PAGO DE CAPITAL")) cobrado += l.cargos;
    // Shown with two decimals and read back from what is shown.
    v.masComisiones = cobrado - v.utilizado > Currency() ? (cobrado - v.utilizado).rounded(2) : Currency();
    v.comisiones = c.comisiones + v.masComisiones;
    v.desglose = c.desglose;
    Currency suma;
    for (const Currency &p : v.desglose) suma += p;
    // A partly filled split is left as typed, for Revisa to compare with the capital.
    if (suma.isZero() && c.capital > Currency()) v.desglose[0] = c.capital;

    auto titulo = [](QVector<RenglonVista> &h, const QString &t) { h.append({t, {}, {}, true, false}); };
    // Must run last on each half, since aplicaA takes the last row as the totals. Title rows carry
    // zero amounts and don't alter the sums.
    auto totales = [](QVector<RenglonVista> &h) {
        RenglonVista t{QString(), {}, {}, false, true};
        for (const RenglonVista &r : h) {
            t.cargo += r.cargo;
            t.abono += r.abono;
        }
        h.append(t);
    };

    QVector<RenglonVista> &izq = v.izquierda;
    if (v.utilizado > Currency()) {
        if (c.capital > Currency()) {
            titulo(izq, QStringLiteral("PRESTAMOS BANCARIOS "));
            for (const Currency &p : v.desglose)
                if (p > Currency()) izq.append({cuentaPrestamo, p, {}});
        }
        if (c.intereses > Currency()) {
            titulo(izq, QStringLiteral("GASTOS FINANCIEROS"));
            izq.append({QStringLiteral("Intereses Bancarios"), c.intereses, {}});
        }
        if (v.comisiones > Currency()) {
            titulo(izq, QStringLiteral("GASTOS ADMINISTRATIVOS"));
            izq.append({QStringLiteral("Comisiones Bancarias"), v.comisiones, {}});
        }
        if (c.iva > Currency()) {
            titulo(izq, QStringLiteral("IVA POR RECUPERAR"));
            izq.append({QStringLiteral("IVA 16%"), c.iva, {}});
        }
    }
    bool primero = true;
    for (const LineaBancoPres &l : c.lineas) {
        if (l.cargos <= Currency()) continue;
        if (primero) titulo(izq, QStringLiteral("BANCOS"));
        primero = false;
        izq.append({banco, {}, l.cargos});
    }
    totales(izq);

    // Each drawing enters once as bank cargo and once as loan abono, so drawings of 300 and 200
    // total 500 on both sides.
    QVector<RenglonVista> &der = v.derecha;
    QVector<Currency> disposiciones;
    for (const LineaBancoPres &l : c.lineas)
        if (l.abonos > Currency()) disposiciones.append(l.abonos);
    if (!disposiciones.isEmpty()) {
        titulo(der, QStringLiteral("BANCOS"));
        for (const Currency &a : disposiciones) der.append({banco, a, {}});
        titulo(der, QStringLiteral("PRESTAMOS BANCARIOS"));
        for (const Currency &a : disposiciones) der.append({cuentaPrestamo, {}, a});
    }
    totales(der);
    return v;
}

// Needs a preview built by Vista, which gives both halves a totals row even without bank lines;
// last() requires a non-empty list. The captured commissions stay untouched because Revisa adds
// the extra itself, and copying the preview's sum would count it twice.
void VistaPresBan::aplicaA(CapturaPresBan &c) const {
    c.utilizado = utilizado;
    c.masComisiones = masComisiones;
    c.desglose = desglose;
    c.izqCargo = izquierda.last().cargo;
    c.izqAbono = izquierda.last().abono;
    c.derCargo = derecha.last().cargo;
    c.derAbono = derecha.last().abono;
}
