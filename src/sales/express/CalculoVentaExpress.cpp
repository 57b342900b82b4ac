#include "sales/express/CalculoVentaExpress.h"

#include "documents/TotalesFactura.h"

#include <algorithm>
#include <cmath>

namespace qv::sales {

namespace {

const QString kFisica = QStringLiteral("Física");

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
bool esChatarra(const QString &n) {
    return n == QLatin1String("Chatarra");
}

// The withholding a rate gives of the subtotal, at cents.
Currency retencion(Currency subtotal, double porcentaje) {
    return std::max(Currency(), Currency::fromDouble(subtotal.toDouble() * porcentaje / 100.0).rounded(2));
}

}  // namespace

RetencionVentaExpress retencionVentaExpress(const PartesVentaExpress &p) {
    RetencionVentaExpress r;
    if (p.tipoMoneda != QLatin1String("Pesos") || p.tipoPersonaCliente != QLatin1String("Moral")) return r;
    const QString &n = p.nomFijoIngreso;
    const bool fisica = p.tipoPersonaEmpresa == kFisica;
    if (fisica && esHonorarioORenta(n)) {
        r = {true, 10.6666667, Currency(10)};
    } else if (fisica && esMedico(n)) {
        r = {true, 0, Currency(10)};
    } else if (esFlete(n)) {
        r = {true, 4, Currency()};
    } else if (esChatarra(n)) {
        r = {true, 16, Currency()};
    }
    return r;
}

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
    if (esFlete(n) || esChatarra(n)) {
        if (retISR > cero) m << QStringLiteral("Este tipo de gasto NO debe tener retenciones de isr, verifique. ") + f;
        if (retIVA <= cero) m << QStringLiteral("Este tipo de gasto debe tener retenciones de iva, verifique. ") + f;
    }
    return m;
}

ImportesVentaExpress importesDesdeTotal(Currency total, Currency porcIVA, double porcRetIVA, Currency porcRetISR) {
    ImportesVentaExpress r;
    r.total = total;
    const double divisor = 1.0 + porcIVA.toDouble() / 100.0 - porcRetIVA / 100.0 - porcRetISR.toDouble() / 100.0;
    // The quotient is first held at four decimals, then taken to cents.
    const Currency cociente = divisor > 0 ? Currency::fromDouble(total.toDouble() / divisor) : Currency();
    r.subtotal = std::max(Currency(), cociente).rounded(2);
    r.retIVA = retencion(r.subtotal, porcRetIVA);
    r.retISR = TotalesFactura::multiplica(r.subtotal, porcRetISR, 2, 100);
    if (r.retISR < Currency()) r.retISR = Currency();
    r.iva = total - r.subtotal + r.retIVA + r.retISR;
    r.subtotalAntRet = std::max(Currency(), (r.subtotal + r.iva).rounded(2));
    return r;
}

ImportesVentaExpress importesSumados(Currency subtotal, Currency iva, Currency retIVA, Currency retISR) {
    ImportesVentaExpress r{subtotal, iva, retIVA, retISR, {}, {}};
    r.subtotalAntRet = std::max(Currency(), (subtotal + iva).rounded(2));
    r.total = std::max(Currency(), (r.subtotalAntRet - retIVA - retISR).rounded(2));
    return r;
}

namespace {

Currency aCentavos(double v) {
    return std::max(Currency(), Currency::fromDouble(v).rounded(2));
}

Currency porcentajeDe(Currency base, double porcentaje) {
    return aCentavos(base.toDouble() * porcentaje / 100.0);
}

}  // namespace

bool esGasolinaVentaExpress(const QString &nomFijo) {
    const QString n = nomFijo.trimmed().toUpper();
    return n == QLatin1String("GASOLINA") || n == QLatin1String("GASOLINA MAGNA") ||
           n == QLatin1String("GASOLINA PREMIUM");
}

ImportesVentaXML importesVentaXML(const PanelVentaXML &p, const DesglosaIEPSVenta &desglosa) {
    ImportesVentaXML r;
    const Currency cero;
    const auto divideIEPS = [&](Currency iva) {
        DesgloseIEPSVenta d;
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
            if (!divideIEPS(p.iva)) return r;
            // What the total keeps over subtotal and IEPS is its IVA.
            if (p.iva <= cero && p.porcIVA > cero) r.iva = std::max(cero, p.total - r.subtotal - r.ieps);
        } else if (p.conIEPS) {
            r.ieps = p.ieps;
            if (p.iva > cero && p.total > cero && p.porcIVA > cero) {
                const Currency base = aCentavos(p.iva.toDouble() * 100.0 / p.porcIVA.toDouble());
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
        if (p.gasolina && r.iva <= cero) r.total = cero;
        r.calculado = true;
        return r;
    }
    if (p.gasolina) {
        r.subtotal = p.subtotal;
        r.iva = porcentajeDe(p.subtotal, p.porcIVA.toDouble());
        r.retIVA = porcentajeDe(p.subtotal, p.retencion.porcIVA);
        r.retISR = porcentajeDe(p.subtotal, p.retencion.porcISR.toDouble());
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
        r.iva = p.porcIVA > cero ? std::max(cero, p.total - r.subtotal - r.ieps) : cero;
        r.subtotalMasIVA = std::max(cero, r.subtotal + r.iva);
        r.calculado = true;
        return r;
    }
    const double iva = p.porcIVA.toDouble() / 100.0, retIVA = p.retencion.porcIVA / 100.0,
                 retISR = p.retencion.porcISR.toDouble() / 100.0;
    const double divisor = 1.0 + iva - retIVA - retISR;
    r.subtotal = divisor > 0 ? aCentavos(p.total.toDouble() / divisor) : cero;
    r.iva = porcentajeDe(r.subtotal, p.porcIVA.toDouble());
    r.retIVA = porcentajeDe(r.subtotal, p.retencion.porcIVA);
    r.retISR = porcentajeDe(r.subtotal, p.retencion.porcISR.toDouble());
    const Currency diferencia = p.total - (r.subtotal + r.iva - r.retISR - r.retIVA);
    if (!diferencia.isZero() && std::abs(diferencia.toDouble()) < 0.05 &&
        r.iva > Currency::fromString(QStringLiteral("0.04")))
        r.iva = p.total - r.subtotal + r.retISR + r.retIVA;
    r.subtotalMasIVA = std::max(cero, r.subtotal + r.iva);
    r.calculado = true;
    return r;
}

QString textoTasaVentaExpress(double porcentaje) {
    return QString::number(porcentaje, 'g', 9);
}

bool esNoDeducibleVentaExpress(const QString &nombre) {
    return nombre.trimmed().toUpper() == QLatin1String("GASTOS NO DEDUCIBLES");
}

}  // namespace qv::sales
