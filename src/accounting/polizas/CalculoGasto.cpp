/*
 * Works out the amounts of an expense (subtotal, IVA, IEPS, withholdings and total) and the rules
 * around them. Retenciones or RetencionesCompra pick the withholding rates from the kinds of
 * person and the expense's name, and Calcula applies the rates it is given to the typed figures.
 * Other methods convert the result to pesos, check withholdings, choose the account names for them
 * and spread an advance over invoices. The arithmetic goes through long double and comes back to
 * cents, while DesglosaIEPS leaves its split to a stored procedure. Expense names are compared as
 * literal text, so renaming one changes the result.
 */
#include "accounting/polizas/CalculoGasto.h"

#include "data/Tstp.h"
#include "documents/TotalesFactura.h"
#include "platform/money/Reparto.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using qv::Currency;

namespace {

// A value in pesos rounded to cents, half away from zero.
Currency centavos(long double valor) {
    // Currency keeps ten-thousandths, so a cent is 100 raw units: 0.125 becomes 12.5, rounds to 13
    // cents and is stored as raw 1300, that is 0.13.
    const long long c = std::llround(valor * 100.0L);
    return Currency::fromRaw(std::int64_t(c) * 100);
}

// Back to units of the currency for arithmetic, raw 12500 giving 1.25. It also turns a percentage
// held as Currency into a plain number.
long double pesos(Currency c) {
    return static_cast<long double>(c.raw()) / Currency::Scale;
}

// Two thirds of the IVA withheld, as the rules name the rate.
double dosTercios() {
    // Taken from the same module that esDosTerciosIVA belongs to, so that the rate is defined in
    // one place.
    return qv::documents::textoDosTerciosIVA().toDouble();
}

// The IVA withheld on `base`: two thirds of the IVA charged on it when the
// rate names them (RLIVA art. 3), else the rate of the base; at cents.
Currency retencionIVA(Currency base, Currency porcIVA, double porcRetIVA) {
    // The special rate is tested first because two thirds has no exact decimal percentage; an
    // ordinary rate is applied directly, 4 on 1000.00 giving 40.00.
    if (qv::documents::esDosTerciosIVA(porcRetIVA)) return qv::documents::TotalesFactura::dosTerciosIVA(base, porcIVA);
    return centavos(pesos(base) * static_cast<long double>(porcRetIVA) / 100);
}

Currency maximo0(Currency c) {
    return std::max(c, Currency());
}

}  // namespace

QString CalculoGasto::TextoPorcentaje(double porcentaje) {
    // The shortest text that reads back as the same number, without padding zeros: "10", "1.25".
    return QString::number(porcentaje, 'g', QLocale::FloatingPointShortest);
}

// Only a "Moral" company withholds; for any other the result stays as constructed. The branches
// exclude one another, so the first match decides, and the names must match exactly, accents and
// case included.
RetencionesGasto CalculoGasto::Retenciones(const QString &tipoPersonaEmpresa, const QString &tipoPersonaRFC,
                                           const QString &nomFijoGasto) {
    RetencionesGasto r;
    if (tipoPersonaEmpresa == u"Moral") {
        const QString &n = nomFijoGasto;
        if (tipoPersonaRFC == u"Física" &&
            (n == u"Arrendamiento de local" || n == u"Honorarios externos personas físicas")) {
            r.Tiene = true;
            r.PorcIVA = dosTercios();
            r.PorcISR = Currency(10);
        } else if (tipoPersonaRFC == u"Física" && n == u"Gastos médicos") {
            r.Tiene = true;
            r.PorcISR = Currency(10);
        } else if (n == u"Fletes y acarreos" || n == u"Flete" || n == u"Transportes de Fletes") {
            r.Tiene = true;
            r.PorcIVA = 4;
        } else if (n == u"Chatarra") {
            r.Tiene = true;
            r.PorcIVA = 16;
        }
    }
    // A label is made only for a rate above zero; freight, for example, gets "(4 %)Ret. IVA" and
    // no ISR label.
    if (r.PorcIVA > 0) r.EtiquetaIVA = QStringLiteral("(") + TextoPorcentaje(r.PorcIVA) + QStringLiteral(" %)Ret. IVA");
    if (r.PorcISR > Currency())
        r.EtiquetaISR = QStringLiteral("(") + TextoPorcentaje(r.PorcISR.toDouble()) + QStringLiteral(" %)Ret. ISR");
    return r;
}

// Unlike Retenciones, these conditions are not exclusive: they run in order and a later one
// overwrites what an earlier one set, so their order matters. No labels are built here.
RetencionesGasto CalculoGasto::RetencionesCompra(const QString &tipoPersonaEmpresa, const QString &tipoPersonaProveedor,
                                                 const QString &nomFijoGasto, const QString &regimenProveedor,
                                                 Currency porcIVA) {
    RetencionesGasto r;
    if (tipoPersonaEmpresa != u"Moral") return r;
    const QString &n = nomFijoGasto;
    const bool fisica = tipoPersonaProveedor == u"Física";
    const bool resico = regimenProveedor.trimmed() == u"Régimen Simplificado de Confianza";
    const Currency resicoISR = Currency::fromString(QStringLiteral("1.25"));
    if (fisica && (n == u"Arrendamiento de local" || n == u"Honorarios externos personas físicas")) {
        r.Tiene = true;
        r.PorcIVA = dosTercios();
        r.PorcISR = Currency(10);
    }
    if (fisica && n == u"Arrendamiento de local RESICO") {
        r.Tiene = true;
        r.PorcIVA = dosTercios();
        r.PorcISR = resicoISR;
    }
    if (fisica && n == u"Gastos médicos") {
        r.Tiene = true;
        r.PorcIVA = 0;
        r.PorcISR = Currency(10);
    }
    // Overrides the 10 % ISR set above and leaves the IVA rate alone: rent from a supplier in this
    // regime ends with two thirds of the IVA and 1.25 % ISR.
    if (fisica && resico) {
        r.Tiene = true;
        r.PorcISR = resicoISR;
    }
    const bool flete = n == u"Fletes y acarreos" || n == u"Flete" || n == u"Transportes de Fletes";
    if (flete || n == u"Chatarra") {
        r.Tiene = true;
        // Freight has a fixed 4 %, while scrap withholds the whole IVA rate passed in. The ISR
        // below depends on the regime alone, not on the kind of person.
        r.PorcIVA = flete ? 4 : porcIVA.toDouble();
        if (resico) r.PorcISR = resicoISR;
    }
    return r;
}

// Asks the database for the split, given the account, the IVA rate, the IVA and the total. Only
// the subtotal, the IEPS, its rate and the withholdings are written; the IVA and total in `s` are
// left to the caller.
bool CalculoGasto::DesglosaIEPS(int idGasto, Currency porcIVA, Currency iva, Currency total, ImportesGasto &s,
                                Currency &porcIEPS, QString &error) {
    qv::db::StoredProc &sp = stp->CalcDesgIEPS;
    // Cleared before the call, so that a failure in executing leaves zeros and not the amounts of
    // an earlier expense.
    s.Subtotal = s.IEPS = s.RetIVA = s.RetISR = porcIEPS = Currency();
    try {
        // The procedure object is shared through stp, so it is closed before use and again on both
        // ways out.
        sp.close();
        sp.setParam(QStringLiteral("pIDCuentaContable"), idGasto);
        sp.setParam(QStringLiteral("pPorcIVA"), porcIVA);
        sp.setParam(QStringLiteral("pIVA"), iva);
        sp.setParam(QStringLiteral("pTotal"), total);
        sp.execute();
        s.Subtotal = sp.outputCurrency(QStringLiteral("@pSubtotal"));
        s.IEPS = sp.outputCurrency(QStringLiteral("@pIEPS"));
        s.RetIVA = sp.outputCurrency(QStringLiteral("@pRetIVA"));
        s.RetISR = sp.outputCurrency(QStringLiteral("@pRetISR"));
        porcIEPS = sp.outputCurrency(QStringLiteral("@pPorcIEPS"));
        sp.close();
        return true;
    } catch (const std::exception &e) {
        // The failure is reported through the return value and `error`; standard exceptions do not
        // reach the caller.
        sp.close();
        error = QString::fromUtf8(e.what());
        return false;
    }
}

// The cases are tried in order and the first that applies returns: freight, typed amounts, fuel
// from its subtotal, and last the split of a total. Fuel with typed amounts is therefore handled
// in the second case, not the third.
ImportesGasto CalculoGasto::Calcula(const EntradaGasto &e) {
    ImportesGasto s;
    s.PorcIVA = e.PorcIVA;
    s.PorcRetIVA = e.Retenciones.PorcIVA;
    s.PorcRetISR = e.Retenciones.PorcISR;

    if (e.Flete) {
        // Freight: the freight and its IVA as typed, 4 % withheld unless
        // typed, and whatever the total holds beyond them as other charges
        // (negative when the total falls short).
        s.Calculado = true;
        s.Fletes = e.Subtotal;
        s.IVA = e.IVA;
        s.PorcRetIVA = 4;
        // An empty field means 4 % of the freight, but a typed zero is respected; that is why
        // emptiness travels as its own flag.
        s.RetIVA = e.RetIVAVacio ? centavos(pesos(s.Fletes) * 4 / 100) : e.RetIVA;
        s.RetISR = Currency();
        s.Total = e.Total;
        // With freight 1000.00, IVA 160.00 and 40.00 withheld, the parts make 1120.00; a total of
        // 1150.00 leaves 30.00 of other charges and a subtotal of 1030.00.
        s.Otros = s.Total - (s.Fletes + s.IVA - s.RetIVA);
        s.Subtotal = s.Fletes + s.Otros;
        s.SubtotalMasIVA = s.Subtotal + s.IVA;
        s.PorcIVA = Currency(16);
        return s;
    }

    if (e.Tecleados) {
        s.Calculado = true;
        s.Subtotal = e.Subtotal;
        s.IVA = e.IVA;
        s.RetIVA = e.RetIVA;
        s.RetISR = e.RetISR;
        s.IEPS = e.IEPS;
        // An IVA of 160.00 at 16 % means a base of 1000.00; with a total of 1200.00 the remaining
        // 40.00 is IEPS. The rate is checked above zero because it is the divisor.
        if (e.Gasolina && e.IVA > Currency() && e.Total > Currency() && e.PorcIVA > Currency()) {
            // The IVA is the rate's part of the base; the rest of the total
            // above base and IVA is the fuel's IEPS.  Without a rate there is
            // no base to find: the amounts stay as typed.
            const Currency base = centavos(pesos(e.IVA) * 100 / pesos(e.PorcIVA));
            s.IEPS = e.Total - base - e.IVA;
            s.Subtotal = base;
        }
        s.SubtotalMasIVA = maximo0((s.Subtotal + s.IVA).rounded(2));
        // The total is recomputed from the parts, so the typed one serves only to find the fuel's
        // IEPS.
        s.Total = maximo0((s.SubtotalMasIVA + s.IEPS - s.RetIVA - s.RetISR).rounded(2));
        if (e.Gasolina && e.IVA <= Currency()) s.Total = Currency();
        return s;
    }

    if (e.Gasolina) {
        // From the subtotal at the rate given (the year's), without IEPS.
        s.Calculado = true;
        const long double rs = pesos(e.Retenciones.PorcISR) / 100;
        s.Subtotal = e.Subtotal;
        s.IVA = maximo0(centavos(pesos(e.Subtotal) * pesos(e.PorcIVA) / 100));
        s.RetIVA = maximo0(retencionIVA(e.Subtotal, e.PorcIVA, e.Retenciones.PorcIVA));
        s.RetISR = maximo0(centavos(pesos(e.Subtotal) * rs));
        s.SubtotalMasIVA = maximo0((s.Subtotal + s.IVA).rounded(2));
        s.Total = s.Subtotal + s.IVA - s.RetIVA - s.RetISR;
        return s;
    }

    // Without a total there is nothing to split: the result carries just the rates, and Calculado
    // is not set.
    if (e.TotalVacio) return s;
    s.Calculado = true;
    const Currency t = e.Total;
    if (e.ParteExenta) {
        // Only part of the expense bears IVA: the split is the operator's.
        s.Subtotal = e.Subtotal;
        s.IVA = e.IVA;
        s.RetIVA = e.RetIVA;
        s.RetISR = e.RetISR;
        s.IEPS = e.IEPS;
    } else {
        // The subtotal is worked out in extended precision from the total
        // and the three rates, then every part is rounded to cents.
        // Two thirds of the IVA withheld are two thirds of its own rate.
        const long double iva = pesos(e.PorcIVA) / 100;
        const long double ri = qv::documents::esDosTerciosIVA(e.Retenciones.PorcIVA)
                                   ? iva * 2 / 3
                                   : static_cast<long double>(e.Retenciones.PorcIVA) / 100;
        const long double rs = pesos(e.Retenciones.PorcISR) / 100;
        // The total is the subtotal times this factor. With 16 % IVA, two thirds of it withheld
        // and 10 % ISR it is 0.95333, so a total of 953.33 gives 1000.00, with IVA 160.00 and
        // withholdings of 106.67 and 100.00.
        const long double divisor = 1 + iva - ri - rs;
        // Rates that withhold as much as the base and its IVA, or more, would divide by zero or
        // turn the sign; the subtotal is then zero.
        s.Subtotal = divisor > 0 ? centavos(std::max(0.0L, pesos(t) / divisor)) : Currency();
        s.IVA = centavos(std::max(0.0L, pesos(s.Subtotal) * iva));
        s.RetIVA = maximo0(retencionIVA(s.Subtotal, e.PorcIVA, e.Retenciones.PorcIVA));
        s.RetISR = maximo0(centavos(pesos(s.Subtotal) * rs));
        s.IEPS = Currency();
    }
    // The IVA absorbs what rounding leaves, so the parts add up to the total.
    const Currency diferencia = t - (s.Subtotal + s.IVA + s.IEPS - s.RetIVA - s.RetISR);
    // The bounded mode corrects only a difference under 0.05, and only when the IVA is above 0.04.
    // Otherwise any difference goes to the IVA, including one left by an operator's own split.
    const bool ajusta = e.AjusteAcotado ? (diferencia.abs() < Currency::fromRaw(500) && s.IVA > Currency::fromRaw(400))
                                        : !diferencia.isZero();
    // At 16 %, a total of 116.04 gives a subtotal of 100.03 and IVA of 16.00, one cent short; the
    // IVA becomes 16.01.
    if (ajusta) s.IVA = t - s.Subtotal - s.IEPS + s.RetIVA + s.RetISR;
    s.SubtotalMasIVA = maximo0((s.Subtotal + s.IVA).rounded(2));
    s.Total = t;
    return s;
}

// Converts the parts one by one and then rebuilds the total from them, since converting the total
// separately could leave it a cent away from their sum. Returns false when the parts add up to
// less than zero, because the total is then held at zero and no longer matches them.
bool CalculoGasto::ConvierteAPesos(ImportesGasto &s, Currency tipoCambio) {
    for (Currency *c : {&s.Subtotal, &s.IVA, &s.RetIVA, &s.RetISR, &s.IEPS, &s.Fletes})
        *c = qv::enPesos(*c, tipoCambio);
    s.SubtotalMasIVA = maximo0(s.Subtotal + s.IVA);
    s.Total = maximo0(s.Subtotal + s.IVA + s.IEPS - s.RetIVA - s.RetISR);
    return s.Total == s.Subtotal + s.IVA + s.IEPS - s.RetISR - s.RetIVA;
}

// The whole name must match, in any case; a longer name that merely contains the word does not
// count as fuel.
bool CalculoGasto::EsGasolina(const QString &nomFijoGasto) {
    const QString n = nomFijoGasto.toUpper();
    return n == u"GASOLINA" || n == u"GASOLINA MAGNA" || n == u"GASOLINA PREMIUM";
}

// Returns one message per breach, each ending with the row number, and an empty list when nothing
// is found or the company is not "Moral". `resico` is one more expense name held to the same rule
// as rent and fees.
QStringList CalculoGasto::RevisaRetenciones(const QString &tipoPersonaEmpresa, const QString &tipoPersonaProveedor,
                                            const QString &nomFijoGasto, Currency retIVA, Currency retISR, int fila,
                                            const QString &resico) {
    QStringList m;
    if (tipoPersonaEmpresa.trimmed() != u"Moral") return m;
    const QString n = nomFijoGasto.trimmed();
    const QString num = QString::number(fila);
    const bool hayIVA = retIVA > Currency(), hayISR = retISR > Currency();
    if (tipoPersonaProveedor == u"Física") {
        // One message covers both taxes, so it appears once whether one or both are lacking.
        if ((n == u"Arrendamiento de local" || n == u"Honorarios externos personas físicas" || n == resico) &&
            (!hayIVA || !hayISR))
            m << QStringLiteral("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: ") + num;
        if (n == u"Gastos médicos") {
            if (!hayISR)
                m << QStringLiteral("Este tipo de gasto debe tener retenciones de isr, verifique. Fila: ") + num;
            if (hayIVA)
                m << QStringLiteral("Este tipo de gasto NO debe tener retenciones de iva, verifique. Fila: ") + num;
        }
    }
    // Outside the check on the supplier's kind: freight and scrap follow this rule whoever the
    // supplier is.
    if (n == u"Fletes y acarreos" || n == u"Flete" || n == u"Transportes de Fletes" || n == u"Chatarra") {
        if (hayISR) m << QStringLiteral("Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: ") + num;
        if (!hayIVA) m << QStringLiteral("Este tipo de gasto debe tener retenciones de iva, verifique. Fila: ") + num;
    }
    return m;
}

// Everything before the first digit is the series, separators included: "A-123" gives "A-" and
// 123. Text without digits is all series, with number 0.
void CalculoGasto::SeparaNumFactura(const QString &texto, QString &serie, int &numero) {
    serie.clear();
    numero = 0;
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && !(t[i] >= u'0' && t[i] <= u'9')) ++i;
    serie = t.left(i);
    bool ok = false;
    // The whole remainder must be a number that fits an int; "A12B" gives series "A" and number 0.
    const int n = t.mid(i).toInt(&ok);
    numero = ok ? n : 0;
}

// Returns the account's name, or an empty text when no account matches the rate.
QString CalculoGasto::CuentaRetencionIVA(double p, const QString &nomFijoGasto, bool compras) {
    const QString n = nomFijoGasto.toUpper();
    QString cuenta;
    // A range, because two thirds of a 16 % IVA is about 10.67. If a name holds both words, rent
    // wins as the later test; the 11 % account is used only at exactly 11 and with neither word.
    if (p >= 10 && p <= 11) {
        if (n.contains(u"HONORARIOS")) cuenta = QStringLiteral("Retenciones IVA 10% Honorarios");
        if (n.contains(u"ARRENDAMIENTO")) cuenta = QStringLiteral("Retenciones IVA 10% Arrendamiento");
        if (cuenta.isEmpty() && p == 11) cuenta = QStringLiteral("Retenciones IVA 11%");
    }
    // In purchases a 4 % rate is not enough: the name must also mention freight.
    if (p == 4 && (!compras || n.contains(u"FLETE"))) cuenta = QStringLiteral("Retenciones IVA 4% Fletes");
    if (p == 16) cuenta = QStringLiteral("Retenciones IVA 16% Giro");
    return cuenta;
}

QString CalculoGasto::CuentaRetencionISR(Currency p, const QString &nomFijoGasto, bool compras, bool medicos) {
    const QString n = nomFijoGasto.toUpper();
    // Raw 12500 is 1.25 %. This rate is recognised only for purchases, and a name with neither
    // word still gets an account, the general one.
    if (compras && p == Currency::fromRaw(12500)) {
        if (n.contains(u"ARRENDAMIENTO")) return QStringLiteral("Retenciones ISR 1.25% Arrendamiento");
        if (n.contains(u"HONORARIOS")) return QStringLiteral("Retenciones ISR 1.25% Honorarios");
        return QStringLiteral("Retenciones ISR 1.25% Actividad Emp");
    }
    if (p != Currency(10)) return {};
    QString cuenta;
    // Medical expenses share the fees account only if the caller asks for it; the name is accepted
    // with or without its accent.
    if (n.contains(u"HONORARIOS") || (medicos && (n.contains(u"GASTOS MÉDICOS") || n.contains(u"GASTOS MEDICOS"))))
        cuenta = QStringLiteral("Retenciones ISR 10% Honorarios");
    if (n.contains(u"ARRENDAMIENTO")) cuenta = QStringLiteral("Retenciones ISR 10% Arrendamiento");
    return cuenta;
}

Currency CalculoGasto::DistribuyeAnticipo(Currency saldo, Currency tasa, std::vector<FilaAnticipo> &filas) {
    Currency c = saldo;
    Currency g;
    if (c <= Currency()) return g;
    // The advance in its own currency, for foreign-currency invoices.
    Currency e = tasa > Currency() ? c / tasa : Currency();
    for (auto &f : filas) {
        // Rows after the advance runs out are not touched, so Alcanzada tells them from rows that
        // were reached but received zero.
        if (c <= Currency()) break;
        Currency m = f.Total;
        if (!f.Pesos) {
            m = std::min(m, e);
            // `m` stays in the invoice's currency and goes to Aplicado as such; only the running
            // sums use this rounded peso amount.
            const Currency pesosAplicados = (m * tasa).rounded(2);
            g += pesosAplicados;
            e -= m;
            c -= pesosAplicados;
        } else if (m > Currency()) {
            m = std::min(m, c);
            g += m;
            c -= m;
        } else {
            m = Currency();
        }
        f.Aplicado = m;
        f.Alcanzada = true;
    }
    return g;
}
