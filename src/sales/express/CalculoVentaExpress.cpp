/*
 * Works out the amounts of an express sale from its parties, its rates and whatever was typed,
 * keeping no state between calls. retencionVentaExpress chooses the withholding rates, and
 * importesDesdeTotal and importesVentaXML divide a total back into a subtotal and derive the rest
 * from it. The helpers here multiply whole raw values in 128 bits before dividing, so rounding
 * happens once, at the quotient. Where a total must be matched exactly, the IVA absorbs the cents
 * that rounding leaves over.
 */
#include "sales/express/CalculoVentaExpress.h"

#include "documents/TotalesFactura.h"
#include "sales/RetencionesVenta.h"

#include <algorithm>
#include <cmath>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// base × percent ÷ 100 at cents, worked in 128 bits and rounded once, half
// away from zero.
Currency porcentajeEnCentavos(Currency base, Rate porcentaje) {
    // raw(base) × raw(percent) is the amount in 10^-14; a cent is 10^-2 of it over 100.
    const __int128 producto = __int128(base.raw()) * porcentaje.raw();
    const __int128 porCentavo = __int128(Rate::Scale) * 100 * 100;
    // 10 % of 0.25 is 2.5 cents: the quotient is 2, the remainder is exactly half of the divisor,
    // and the result goes up to 3 cents.
    __int128 centavos = producto / porCentavo;
    const __int128 resto = producto % porCentavo;
    // In C++ the remainder takes the sign of the dividend, so its size is compared and the step
    // follows the sign of the product: -2.5 cents becomes -3.
    if (2 * (resto < 0 ? -resto : resto) >= porCentavo) centavos += producto < 0 ? -1 : 1;
    // Currency's raw unit is a ten-thousandth, hence 100 of them to the cent.
    return Currency::fromRaw(std::int64_t(centavos * 100));
}

// total ÷ (1 + IVA % − withheld IVA % − withheld ISR %) at four decimals,
// worked in 128 bits (0 when the divisor is not above zero).  A withheld
// IVA of two thirds is two thirds of the IVA rate itself: the divisor is
// then taken three times over, so that no third is rounded.
Currency subtotalDesdeTotal(Currency total, Rate iva, Rate retIVA, Rate retISR) {
    const bool dosTercios = esDosTerciosIVA(retIVA.toDouble());
    const __int128 veces = dosTercios ? 3 : 1;
    // With IVA 16, two thirds of it withheld and ISR 10, this is 3 × (100 + 16 - 10) - 2 × 16 =
    // 286, in raw rate units. A total of 953.33 then gives 953.33 × 3 × 100 ÷ 286 = 999.9965.
    const __int128 divisor = veces * (__int128(Rate::Scale) * 100 + iva.raw() - retISR.raw()) -
                             (dosTercios ? __int128(2) * iva.raw() : __int128(retIVA.raw()));
    if (divisor <= 0) return Currency();
    // The factor `veces` must be on both sides of the division to cancel out, and so must the rate
    // scale; what remains is in Currency's raw unit.
    const __int128 numerador = veces * __int128(total.raw()) * Rate::Scale * 100;
    __int128 q = numerador / divisor;
    const __int128 resto = numerador % divisor;
    if (2 * (resto < 0 ? -resto : resto) >= divisor) q += numerador < 0 ? -1 : 1;
    return Currency::fromRaw(std::int64_t(q));
}

const QString kFisica = QStringLiteral("Física");

// These names are compared exactly, with case and accents, unlike the gasoline names below, which
// are trimmed and put in upper case first. A subaccount spelled another way gets no withholding
// rule.
bool esFlete(const QString &n) {
    return n == QLatin1String("Fletes y acarreos") || n == QLatin1String("Flete") ||
           n == QLatin1String("Transportes de Fletes");
}
bool esHonorarioORenta(const QString &n) {
    return n == QLatin1String("Arrendamiento de local") || n == QStringLiteral("Honorarios externos personas físicas");
}
bool esMedico(const QString &n) {
    return n == QStringLiteral("Gastos médicos");
}
bool esCuentaChatarra(const QString &n) {
    return n == QLatin1String("Chatarra");
}

// The withholding a rate gives of the subtotal, at cents.
Currency retencion(Currency subtotal, Rate porcentaje) {
    return std::max(Currency(), porcentajeEnCentavos(subtotal, porcentaje));
}

// The IVA withheld on `base` charged at `porcIVA` percent: two thirds of
// that IVA by the invoice's own rule when the rate names them, else the rate
// of the base; at cents, never below 0.
Currency retencionIVA(Currency base, Currency porcIVA, Rate porcRetIVA) {
    // The rate serves here as a sign of the two-thirds rule and is not multiplied, so the result
    // follows `porcIVA` and not the rounded decimal.
    if (esDosTerciosIVA(porcRetIVA.toDouble()))
        return std::max(Currency(), TotalesFactura::dosTerciosIVA(base, porcIVA, 2));
    return retencion(base, porcRetIVA);
}

}  // namespace

// The first rule that matches wins. With no match, or with another currency or kind of customer,
// the result keeps its defaults: `tiene` false and both rates 0.
RetencionVentaExpress retencionVentaExpress(const PartesVentaExpress &p) {
    RetencionVentaExpress r;
    if (p.tipoMoneda != QLatin1String("Pesos") || p.tipoPersonaCliente != QLatin1String("Moral")) return r;
    const QString &n = p.nomFijoIngreso;
    const bool fisica = p.tipoPersonaEmpresa == kFisica;
    if (fisica && esHonorarioORenta(n)) {
        r = {true, Rate::fromString(textoDosTerciosIVA()), Currency(10)};
    } else if (fisica && esMedico(n)) {
        r = {true, Rate(), Currency(10)};
    } else if (esFlete(n)) {
        r = {true, Rate(4), Currency()};
    } else if (esCuentaChatarra(n)) {
        // The 16 is a percent of the subtotal, which equals the whole IVA of a row charged at 16
        // %.
        r = {true, Rate(16), Currency()};
    }
    return r;
}

// Tests whether withholdings are present, not whether their size is right. One row can break two
// rules: freight with ISR withheld and no IVA withheld returns two sentences.
QStringList revisaRetencionVentaExpress(const PartesVentaExpress &p, Currency retIVA, Currency retISR, int fila) {
    QStringList m;
    if (p.tipoPersonaCliente != QLatin1String("Moral")) return m;
    const QString f = QStringLiteral("Fila: ") + QString::number(fila) + QStringLiteral(". ");
    const QString &n = p.nomFijoIngreso;
    const bool fisica = p.tipoPersonaEmpresa == kFisica;
    const Currency cero;
    if (fisica && esHonorarioORenta(n) && (retISR <= cero || retIVA <= cero))
        m << QStringLiteral("Este tipo de gasto debe tener retenciones de iva e isr, verifique. ") + f;
    if (fisica && esMedico(n)) {
        if (retISR <= cero) m << QStringLiteral("Este tipo de gasto debe tener retenciones de isr, verifique. ") + f;
        if (retIVA > cero) m << QStringLiteral("Este tipo de gasto NO debe tener retenciones de iva, verifique. ") + f;
    }
    if (esFlete(n) || esCuentaChatarra(n)) {
        if (retISR > cero) m << QStringLiteral("Este tipo de gasto NO debe tener retenciones de isr, verifique. ") + f;
        if (retIVA <= cero) m << QStringLiteral("Este tipo de gasto debe tener retenciones de iva, verifique. ") + f;
    }
    return m;
}

ImportesVentaExpress importesDesdeTotal(Currency total, Currency porcIVA, Rate porcRetIVA, Currency porcRetISR) {
    ImportesVentaExpress r;
    r.total = total;
    // The quotient is first held at four decimals, then taken to cents.
    const Currency cociente =
        subtotalDesdeTotal(total, Rate::fromCurrency(porcIVA), porcRetIVA, Rate::fromCurrency(porcRetISR));
    // Continuing the 953.33 example, 999.9965 becomes a subtotal of 1,000.00, and the withholdings
    // below are taken from that rounded figure: 106.67 of IVA and 100.00 of ISR.
    r.subtotal = std::max(Currency(), cociente).rounded(2);
    r.retIVA = retencionIVA(r.subtotal, porcIVA, porcRetIVA);
    r.retISR = TotalesFactura::multiplica(r.subtotal, porcRetISR, 2, 100);
    if (r.retISR < Currency()) r.retISR = Currency();
    // Obtained by difference, not from the rate: 953.33 - 1,000.00 + 106.67 + 100.00 = 160.00.
    // Both withholdings must be final before this line, or the amounts stop adding up to the
    // total.
    r.iva = total - r.subtotal + r.retIVA + r.retISR;
    r.subtotalAntRet = std::max(Currency(), (r.subtotal + r.iva).rounded(2));
    return r;
}

ImportesVentaExpress importesSumados(Currency subtotal, Currency iva, Currency retIVA, Currency retISR) {
    ImportesVentaExpress r{subtotal, iva, retIVA, retISR, {}, {}};
    // The four amounts passed in are kept as they are; rounding and the floor at 0 touch just the
    // two sums.
    r.subtotalAntRet = std::max(Currency(), (subtotal + iva).rounded(2));
    r.total = std::max(Currency(), (r.subtotalAntRet - retIVA - retISR).rounded(2));
    return r;
}

namespace {

Currency aCentavos(Currency v) {
    return std::max(Currency(), v.rounded(2));
}

Currency porcentajeDe(Currency base, Rate porcentaje) {
    return std::max(Currency(), porcentajeEnCentavos(base, porcentaje));
}

Currency porcentajeDe(Currency base, Currency porcentaje) {
    return porcentajeDe(base, Rate::fromCurrency(porcentaje));
}

}  // namespace

// Diesel is not among these names, so it does not take the gasoline branches of importesVentaXML.
bool esGasolinaVentaExpress(const QString &nomFijo) {
    const QString n = nomFijo.trimmed().toUpper();
    return n == QLatin1String("GASOLINA") || n == QLatin1String("GASOLINA MAGNA") ||
           n == QLatin1String("GASOLINA PREMIUM");
}

// The order of the branches matters: typed amounts come first, then gasoline, then the empty
// total, then IEPS, and last the plain total. A return before `calculado` is set means there is no
// result: `error` is blank for an empty total and holds a sentence when the IEPS split failed.
ImportesVentaXML importesVentaXML(const PanelVentaXML &p, const DesglosaIEPSVenta &desglosa) {
    ImportesVentaXML r;
    const Currency cero;
    const auto divideIEPS = [&](Currency iva) {
        DesgloseIEPSVenta d;
        // An unset function counts as a failed split. The callee writes straight into `r.error`,
        // so its own reason is kept and the general sentence is used only when it left none.
        if (!desglosa || !desglosa(p.porcIVA, iva, p.total, d, r.error)) {
            if (r.error.isEmpty()) r.error = QStringLiteral("No se pudo desglosar el IEPS. ");
            return false;
        }
        r.subtotal = d.subtotal;
        r.ieps = d.ieps;
        r.porcIEPS = d.porcIEPS;
        return true;
    };
    if (p.tecleados) {
        r.subtotal = p.subtotal;
        r.iva = p.iva;
        if (p.conIEPS && !p.gasolina) {
            // The split's subtotal replaces the typed one copied above.
            if (!divideIEPS(p.iva)) return r;
            // What the total keeps over subtotal and IEPS is its IVA.
            if (p.iva <= cero && p.porcIVA > cero) r.iva = std::max(cero, p.total - r.subtotal - r.ieps);
        } else if (p.conIEPS) {
            r.ieps = p.ieps;
            if (p.iva > cero && p.total > cero && p.porcIVA > cero) {
                // IVA of 160 at 16 % implies a base of 1,000.00, so a total of 1,250 leaves 90 of
                // IEPS. These replace the typed subtotal and IEPS, which stand when the IVA, the
                // total or the rate is not above zero.
                const Currency base = aCentavos((p.iva * 100) / Rate::fromCurrency(p.porcIVA));
                r.ieps = p.total - base - p.iva;
                r.subtotal = base;
            }
        } else {
            r.retIVA = p.retIVA;
            r.retISR = p.retISR;
            r.ieps = p.ieps;
        }
        r.subtotalMasIVA = std::max(cero, r.subtotal + r.iva);
        r.total = std::max(cero, r.subtotalMasIVA + r.ieps - r.retIVA - r.retISR);
        // A gasoline without IVA ends with a total of 0 and is still marked as worked out.
        if (p.gasolina && r.iva <= cero) r.total = cero;
        r.calculado = true;
        return r;
    }
    // Worked forwards from the typed subtotal, so this must come before the empty-total test: a
    // gasoline row needs no total typed.
    if (p.gasolina) {
        r.subtotal = p.subtotal;
        r.iva = porcentajeDe(p.subtotal, p.porcIVA);
        r.retIVA = retencionIVA(p.subtotal, p.porcIVA, p.retencion.porcIVA);
        r.retISR = porcentajeDe(p.subtotal, p.retencion.porcISR);
        r.subtotalMasIVA = std::max(cero, r.subtotal + r.iva);
        r.total = r.subtotal + r.iva - r.retIVA - r.retISR;
        r.calculado = true;
        return r;
    }
    if (p.totalVacio) return r;
    r.total = p.total;
    if (p.conIEPS) {
        // The total alone: its IVA at the rate is what is left.
        if (!divideIEPS(cero)) return r;
        // At a rate of 0 the remainder is not taken as IVA.
        r.iva = p.porcIVA > cero ? std::max(cero, p.total - r.subtotal - r.ieps) : cero;
        r.subtotalMasIVA = std::max(cero, r.subtotal + r.iva);
        r.calculado = true;
        return r;
    }
    r.subtotal = aCentavos(subtotalDesdeTotal(p.total, Rate::fromCurrency(p.porcIVA), p.retencion.porcIVA,
                                              Rate::fromCurrency(p.retencion.porcISR)));
    r.iva = porcentajeDe(r.subtotal, p.porcIVA);
    r.retIVA = retencionIVA(r.subtotal, p.porcIVA, p.retencion.porcIVA);
    r.retISR = porcentajeDe(r.subtotal, p.retencion.porcISR);
    const Currency diferencia = p.total - (r.subtotal + r.iva - r.retISR - r.retIVA);
    // A total of 100.01 at 16 % gives 86.22 and 13.80, one cent too many, so the IVA becomes
    // 13.79. Both limits are strict; with a total at cents the change is at most 0.04, which
    // leaves an IVA of 0.05 or more above zero. A larger difference is left in the row.
    if (!diferencia.isZero() && diferencia.abs() < Currency::fromString(QStringLiteral("0.05")) &&
        r.iva > Currency::fromString(QStringLiteral("0.04")))
        r.iva = p.total - r.subtotal + r.retISR + r.retIVA;
    r.subtotalMasIVA = std::max(cero, r.subtotal + r.iva);
    r.calculado = true;
    return r;
}

Rate tasaDeVentaExpress(Currency parte, Currency base) {
    // Also guards the division below, whose rounding test relies on a positive divisor.
    if (base <= Currency()) return Rate();
    const __int128 numerador = __int128(parte.raw()) * Rate::Scale * 100;
    __int128 q = numerador / base.raw();
    const __int128 resto = numerador % base.raw();
    if (2 * (resto < 0 ? -resto : resto) >= base.raw()) q += numerador < 0 ? -1 : 1;
    return Rate::fromRaw(std::int64_t(q));
}

QString textoTasaVentaExpress(Rate porcentaje) {
    return porcentaje.toShortString();
}

// revisaFacturaCombustible compares this same name by itself, so a change to it has to be made in
// both places.
bool esNoDeducibleVentaExpress(const QString &nombre) {
    return nombre.trimmed().toUpper() == QLatin1String("GASTOS NO DEDUCIBLES");
}

}  // namespace qv::sales
