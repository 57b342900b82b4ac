#include "sales/express/CalculoVentaExpress.h"

#include "documents/TotalesFactura.h"

#include <algorithm>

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

QString textoTasaVentaExpress(double porcentaje) {
    return QString::number(porcentaje, 'g', 9);
}

bool esNoDeducibleVentaExpress(const QString &nombre) {
    return nombre.trimmed().toUpper() == QLatin1String("GASTOS NO DEDUCIBLES");
}

}  // namespace qv::sales
