/*
 * Turns the bank's charge lines into the breakdown of a payment and the breakdown into a preview
 * of its accounting entry. SumaConceptos groups the lines, Aplica copies the sums into the
 * breakdown, and Vista lays out the rows. Nothing is stored between calls.
 */
#include "treasury/activos/CalculoFinActivo.h"

using qv::Currency;

QStringList ConceptosFinActivo::Todos() {
    return {Anticipos, Capital, Intereses, Comisiones, Moras, IVA, Otros, Global};
}

CalculoFinActivo::Sumas CalculoFinActivo::SumaConceptos(const QVector<LineaFinActivo> &lineas) {
    Sumas s;
    for (const LineaFinActivo &l : lineas) {
        const QString c = l.descripcion.trimmed().toUpper();
        Currency *destino = nullptr;
        // These literals are the ConceptosFinActivo names in upper case; a renamed concept must
        // change in both places or its lines stop being summed.
        if (c == QStringLiteral("ANTICIPOS"))
            destino = &s.anticipos;
        else if (c == QStringLiteral("CAPITAL"))
            destino = &s.capital;
        else if (c == QStringLiteral("INTERESES"))
            destino = &s.intereses;
        else if (c == QStringLiteral("COMISIONES"))
            destino = &s.comisiones;
        else if (c == QStringLiteral("MORAS"))
            destino = &s.moras;
        else if (c == QStringLiteral("IVA"))
            destino = &s.iva;
        else if (c == QStringLiteral("OTROS"))
            destino = &s.otros;
        else if (c == QStringLiteral("CARGO GLOBAL SIN DESGLOSE"))
            destino = &s.global;
        // A line with an unknown concept is left out of the sums, although TotalCargos still
        // counts it.
        if (destino) *destino += l.cargo;
    }
    return s;
}

Currency CalculoFinActivo::TotalCargos(const QVector<LineaFinActivo> &lineas) {
    Currency t;
    for (const LineaFinActivo &l : lineas) t += l.cargo;
    return t;
}

bool CalculoFinActivo::Aplica(const Sumas &s, DesgloseFinActivo &d) {
    if (s.global > Currency()) return false;
    bool cambio = false;
    const auto toma = [&cambio](Currency &campo, Currency suma) {
        // Equal values are skipped so that the result reports real changes. A concept without
        // lines has sum 0 and sets its field to 0.
        if (campo == suma) return;
        campo = suma;
        cambio = true;
    };
    toma(d.anticipos, s.anticipos);
    toma(d.capital, s.capital);
    toma(d.intereses, s.intereses);
    toma(d.comisiones, s.comisiones);
    toma(d.moras, s.moras);
    toma(d.iva, s.iva);
    toma(d.otros, s.otros);
    return cambio;
}

// With capital 1,000, interest 100 and IVA 16, the creditor is charged 1,016 and the total is
// 1,116. Charges are 1,016 + 100 + 16 = 1,132 and credits 16 + 1,116 = 1,132.
QVector<FilaVistaFinActivo> CalculoFinActivo::Vista(const DesgloseFinActivo &d, const QString &acreedor,
                                                    const QString &banco) {
    QVector<FilaVistaFinActivo> v;
    const Currency total = d.total();
    if (total <= Currency()) return v;
    const auto titulo = [&v](const QString &nombre) { v.append({nombre, {}, {}, true, false}); };
    const auto cargo = [&v](const QString &nombre, Currency importe) { v.append({nombre, importe, {}, false, false}); };
    if (d.aplicado() > Currency()) {
        titulo(QStringLiteral("ACREEDORES DIVERSOS"));
        cargo(acreedor, d.aplicado());
    }
    if (d.intereses > Currency()) {
        titulo(QStringLiteral("GASTOS FINANCIEROS"));
        cargo(QStringLiteral("Intereses Bancarios"), d.intereses);
    }
    if (d.comisiones > Currency()) {
        titulo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
        cargo(QStringLiteral("Comisiones Bancarias"), d.comisiones);
    }
    if (d.moras > Currency()) {
        titulo(QStringLiteral("GASTOS NO DEDUCIBLES"));
        cargo(QStringLiteral("Gastos No Deducibles"), d.moras);
    }
    // IVA is already inside the creditor's charge. Moving it between the two IVA accounts adds the
    // same amount to both sides, so the entry stays balanced.
    if (d.iva > Currency()) {
        titulo(QStringLiteral("IVA RECUPERADO"));
        cargo(QStringLiteral("IVA 16%"), d.iva);
        titulo(QStringLiteral("IVA POR RECUPERAR"));
        v.append({QStringLiteral("IVA 16%"), {}, d.iva, false, false});
    }
    if (d.otros > Currency()) {
        titulo(QStringLiteral("GASTOS NO DEDUCIBLES"));
        cargo(QStringLiteral("Gastos No Deducibles"), d.otros);
    }
    titulo(QStringLiteral("BANCOS"));
    v.append({banco, {}, total, false, false});
    // Summed before the totals row is appended, so that row does not count itself; title rows add
    // zero.
    Currency cargos, abonos;
    for (const FilaVistaFinActivo &f : v) {
        cargos += f.cargo;
        abonos += f.abono;
    }
    v.append({QString(), cargos, abonos, false, true});
    return v;
}
