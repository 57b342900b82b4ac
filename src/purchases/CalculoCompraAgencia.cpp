/*
 * Works on one invoice line at a time and keeps no state between calls. Recalcula fills in the
 * line's amounts in place; RevisaLinea then compares the stored amounts without recomputing them,
 * so it has to run after the last recalculation. Both decide through ConIVA whether the line bears
 * IVA.
 */
#include "purchases/CalculoCompraAgencia.h"

#include "accounting/polizas/CalculoGasto.h"
#include "platform/money/AmountText.h"

using qv::Currency;

namespace {

Currency maximo0(Currency c) {
    return c < Currency() ? Currency() : c;
}

}  // namespace

bool CalculoCompraAgencia::ConIVA(const QString &t) {
    const QString s = t.trimmed();
    // The match is case-sensitive: "sí" or a blank counts as no IVA.
    return s == QStringLiteral("Sí") || s == QStringLiteral("Si");
}

Currency CalculoCompraAgencia::Tasa(const QString &porcIVA) {
    return qv::importeDeTexto(porcIVA);
}

bool CalculoCompraAgencia::DiaValido(const QString &dia, int diasMes) {
    bool ok = false;
    const int d = dia.trimmed().toInt(&ok);
    return ok && d >= 1 && d <= diasMes;
}

void CalculoCompraAgencia::Recalcula(LineaCompraAgencia &l, const std::function<int(const QString &)> &subcuentaIVA,
                                     bool *faltaTasa) {
    if (faltaTasa) *faltaTasa = false;
    // This path leaves idSubcuentaIVA as it was and never reads the rate.
    if (l.modificaSubtotal) {
        // The amounts as typed: the expense panel's rule for typed amounts.
        EntradaGasto e;
        e.Tecleados = true;
        e.Subtotal = l.subtotal;
        e.IVA = l.iva;
        const ImportesGasto s = CalculoGasto::Calcula(e);
        l.total = s.Total;
        l.totalVacio = false;
        return;
    }
    if (l.totalVacio) return;
    Currency r;
    if (ConIVA(l.tieneIVA)) {
        if (l.porcIVA.trimmed().isEmpty() && faltaTasa) *faltaTasa = true;
        // Tasa can throw here, before any field of the line has changed.
        r = Tasa(l.porcIVA);
    }
    // Subtotal and IVA each rounded to cents: their sum may miss the total by
    // a cent, which the line check then refuses until one is typed by hand.
    const Currency cien(100);
    // A total of 10.04 at 16 gives 8.66 and then 1.39, which add up to 10.05. A negative total
    // gives 0 in both but stays negative itself.
    l.subtotal = maximo0((l.total / (Currency(1) + r / cien)).rounded(2));
    l.iva = maximo0((l.subtotal * r / cien).rounded(2));
    // The division drops decimals, so 16 looks up "16"; a line without IVA looks up "0".
    l.idSubcuentaIVA = subcuentaIVA ? subcuentaIVA(QString::number(r.raw() / Currency::Scale)) : 0;
}

QString CalculoCompraAgencia::RevisaLinea(const LineaCompraAgencia &l, int diasMes) {
    QString m;
    if (!DiaValido(l.dia, diasMes)) m += QStringLiteral("Capture un número válido del día. ");
    if (l.numProveedor.trimmed().isEmpty() || l.proveedor.trimmed().isEmpty() || l.idProveedor < 1)
        m += QStringLiteral("Seleccione correctamente al proveedor. ");
    // A cancelled line needs only its day, supplier and zero amounts, so the remaining checks are
    // skipped.
    if (l.proveedor.trimmed().toUpper() == QStringLiteral("CANCELADA")) {
        if (!l.subtotal.isZero() || !l.iva.isZero() || !l.total.isZero())
            m += QStringLiteral("Las cantidades deben estar en 0. ");
        return m;
    }
    if (l.concepto.trimmed().isEmpty() || l.idCuentaContable < 1) m += QStringLiteral("Seleccione el concepto. ");
    if (l.tieneIVA.trimmed().isEmpty()) m += QStringLiteral("Determine si tiene iva o no. ");
    if (!ConIVA(l.tieneIVA)) {
        if (l.iva > Currency()) m += QStringLiteral("Debe estar en 0(cero) el total de IVA. ");
    } else {
        if (l.porcIVA.trimmed().isEmpty()) m += QStringLiteral("Seleccione el porcentaje de IVA. ");
        if (l.iva <= Currency()) m += QStringLiteral("El total de IVA no deber ser 0(cero). ");
    }
    // Answering "No" to IVA does not waive the subaccount; only sinIVA or this concept does.
    if (l.concepto.trimmed().toUpper() != QStringLiteral("GASTOS NO DEDUCIBLES") && !l.sinIVA && l.idSubcuentaIVA < 1)
        m += QStringLiteral("Seleccione correctamente el porcentaje de IVA. ");
    if (l.total != l.subtotal + l.iva) m += QStringLiteral("Las operaciones no concuerdan. ");
    return m;
}
