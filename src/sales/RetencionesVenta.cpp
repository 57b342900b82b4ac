/*
 * Decides whether a withholding rate is acceptable on a sales line and computes the IVA rate and
 * amount withheld. The two motivo functions accept a rate of zero at once, then apply the shared
 * conditions of motivoComun, then their own tax's rules; the first failed condition gives the text
 * returned. Two thirds of the IVA is handled apart from plain percentages, because it is derived
 * from the line's own IVA rate. No state is kept between calls.
 */
#include "sales/RetencionesVenta.h"

#include "documents/FormatosFactura.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// Rates come as doubles, so they are compared within half of the fourth decimal: 1.25004 equals
// 1.25, 1.2501 does not.
bool igual(double a, double b) {
    return std::abs(a - b) < 0.00005;
}
bool esMoral(const QString &tipo) {
    return tipo.trimmed().toUpper() == QStringLiteral("MORAL");
}
bool esFisica(const QString &tipo) {
    const QString t = tipo.trimmed().toUpper();
    return t == QStringLiteral("FÍSICA") || t == QStringLiteral("FISICA");
}

// What every withholding needs of the customer and the invoice.
QString motivoComun(const PartesRetencion &p) {
    // The order fixes which reason the user reads when several apply: currency, then nationality,
    // then person type.
    if (p.tipoMoneda.trimmed().toUpper() != QStringLiteral("PESOS"))
        return QStringLiteral("La factura no es en moneda nacional: no lleva retenciones.");
    if (p.clienteExtranjero) return QStringLiteral("El cliente es extranjero: no retiene impuestos.");
    if (!esMoral(p.tipoPersonaCliente))
        return QStringLiteral("El cliente no es persona moral: no retiene impuestos en la venta.");
    return {};
}

}  // namespace

QStringList tasasRetencionIVA() {
    return {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("10.6667")};
}

QStringList tasasRetencionISR() {
    return {QStringLiteral("0"), QStringLiteral("1.25"), QStringLiteral("10")};
}

QString textoTasaRetencion(double tasa) {
    // Rounding to four decimals first makes 10.6666667 read "10.6667"; the 'g' format then leaves
    // no trailing zeros.
    return QString::number(std::round(tasa * 10000.0) / 10000.0, 'g', 10);
}

double tasaRetencionIVALinea(double tasa) {
    return esDosTerciosIVA(tasa) ? textoDosTerciosIVA().toDouble() : tasa;
}

Currency retencionIVALinea(double porcRetIVA, Currency porcIVA, Currency baseIVA) {
    // Two thirds of the IVA (RLIVA art. 3) from the IVA's own rate, exact:
    // the rate shown ("10.6667", "10.6666667") is never multiplied.
    if (esDosTerciosIVA(porcRetIVA)) return TotalesFactura::dosTerciosIVA(baseIVA, porcIVA, 4);
    return redondea(porcRetIVA / 100.0 * baseIVA.toDouble());
}

QString textoTasaRetencionIVALinea(double porcRetIVA, Currency porcIVA) {
    if (!esDosTerciosIVA(porcRetIVA)) return conDecimales(porcRetIVA, 6, 6);
    // Millionths of a percent: the rate's four decimals x 100, times 2 / 3,
    // half away from zero (16 % gives 10.666667, 8 % gives 5.333333).
    const std::int64_t tercios = porcIVA.raw() * 100 * 2;
    // Adding one in the sign's direction before the truncating division rounds to nearest: 16 % is
    // raw 160000, tercios 32000000, and 32000001 / 3 gives 10666667. A remainder of one still
    // rounds down.
    const std::int64_t millon = (tercios + (tercios >= 0 ? 1 : -1)) / 3;
    const std::int64_t entero = millon / 1000000, resto = std::llabs(millon % 1000000);
    // An integer zero carries no sign, so a rate between -1 and 0 gets its minus here. The
    // fraction is padded to six digits.
    return QStringLiteral("%1%2.%3")
        .arg(millon < 0 && entero == 0 ? QStringLiteral("-") : QString())
        .arg(entero)
        .arg(resto, 6, 10, QLatin1Char('0'));
}


QString motivoRetencionIVA(const PartesRetencion &p, double tasa) {
    if (tasa <= 0) return {};
    if (QString m = motivoComun(p); !m.isEmpty()) return m;
    if (p.tasaIVALinea <= 0) return QStringLiteral("La línea no lleva IVA: no hay IVA que retener.");
    // The tolerance lets a rate equal to the line's IVA pass despite binary rounding.
    if (tasa > p.tasaIVALinea + 0.00005)
        return QStringLiteral("La retención de IVA no puede ser mayor al IVA de la línea (%1%).")
            .arg(textoTasaRetencion(p.tasaIVALinea));
    // These two rates are accepted for either kind of seller, while two thirds needs an
    // individual.
    const bool fletesOPersonal = igual(tasa, 4) || igual(tasa, 6);
    if (esFisica(p.tipoPersonaEmpresa)) {
        if (fletesOPersonal || esDosTerciosIVA(tasa)) return {};
        return QStringLiteral(
            "A una persona física se le retienen las dos terceras partes del IVA (10.6667%), el 4% "
            "en fletes o el 6% en personal puesto a disposición.");
    }
    if (fletesOPersonal) return {};
    return QStringLiteral(
        "La empresa es persona moral: su cliente solo le retiene el IVA de fletes (4%) o de "
        "personal puesto a su disposición (6%).");
}

QString motivoRetencionISR(const PartesRetencion &p, double tasa) {
    if (tasa <= 0) return {};
    if (QString m = motivoComun(p); !m.isEmpty()) return m;
    if (!esFisica(p.tipoPersonaEmpresa))
        return QStringLiteral("La empresa es persona moral: su cliente no le retiene ISR.");
    const QString regimen = p.regimenEmpresa.trimmed();
    // This regime is tested first because it refuses whatever the rate; the next one accepts 1.25
    // only, and the remaining regimes accept 10 only.
    if (regimen == QStringLiteral("Incorporación Fiscal"))
        return QStringLiteral(
            "La empresa tributa en el Régimen de Incorporación Fiscal: su cliente no le retiene "
            "ISR.");
    if (regimen == QStringLiteral("Régimen Simplificado de Confianza")) {
        if (igual(tasa, 1.25)) return {};
        return QStringLiteral(
            "La empresa tributa en el Régimen Simplificado de Confianza: su cliente le retiene el "
            "1.25% de ISR.");
    }
    if (igual(tasa, 10)) return {};
    return QStringLiteral("Por honorarios o arrendamiento su cliente le retiene el 10% de ISR.");
}

}  // namespace qv::sales
