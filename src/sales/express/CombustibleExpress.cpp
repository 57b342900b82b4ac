/*
 * Prices the lines of a fuel-station invoice and checks the invoice before it is saved.
 * cargaMesCombustible gathers the month's rates and prices, LineaCombustible::calcula finds the
 * fuel by the line's fixed name and fills `importes`, and the totals and the checks read those
 * stored amounts. Neither of the last two recalculates anything, so calcula must run after a line
 * changes and before they are called.
 */
#include "sales/express/CombustibleExpress.h"

#include "sales/RetencionesVenta.h"

#include "data/Tfunc.h"

#include <algorithm>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// These arrays run in parallel and are indexed by the values of Combustible, so their order must
// match the enum. The names here are in upper case because combustibleDe compares them with
// upper-cased text; the rate and price names are passed on to the lookups as written.
const char *const kFijos[] = {"GASOLINA MAGNA", "GASOLINA PREMIUM", "DIESEL"};
const char *const kTasas[] = {"IEPS Magna", "IEPS Premium", "IEPS Diesel"};
const char *const kPrecios[] = {"GASOLINA MAGNA", "GASOLINA PREMIUM", "Diesel"};
// How each fuel is named in a refusal.
const char *const kNombres[] = {"de la gasolina Magna", "de la gasolina Premium", "del Diesel"};

}  // namespace

Combustible combustibleDe(const QString &nomCuentaFijo) {
    const QString n = nomCuentaFijo.trimmed().toUpper();
    for (int i = 0; i < 3; ++i)
        if (n == QLatin1String(kFijos[i])) return Combustible(i);
    return Combustible::Ninguno;
}

Currency MesCombustible::factorIEPS(Combustible c) const {
    // Ninguno is -1 and must be turned away before it is used as an index.
    if (c == Combustible::Ninguno) return {};
    return std::max(Currency(), tasaIEPS[int(c)]);
}

MesCombustible cargaMesCombustible(Tfunc &func, int ejercicio, int mes) {
    MesCombustible m;
    for (int i = 0; i < 3; ++i) {
        m.tasaIEPS[i] = func.PorcentajePorMes(QString::fromLatin1(kTasas[i]), ejercicio, mes);
        const Currency precio = func.PrecioCuentaFijaMes(QString::fromLatin1(kPrecios[i]), ejercicio, mes);
        // A missing rate is negative and counts as 0 here: a price of 24.00 with a rate of -1
        // stays 24.00 instead of rising to 25.00. The negative rate itself is kept in `tasaIEPS`,
        // where revisaFacturaCombustible looks for it.
        m.precio[i] = std::max(Currency(), precio - std::max(Currency(), m.tasaIEPS[i]));
    }
    return m;
}

ImportesLinea importesLineaCombustible(Currency precioConIEPS, Currency cantidad, Currency factorIEPS, Currency porcIVA,
                                       Rate porcRetIVA, Currency porcRetISR) {
    ImportesLinea r;
    // At 24.00 a litre with 0.50 of IEPS, 40 litres give 23.50 × 40 = 940.00 of subtotal and 40 ×
    // 0.50 = 20.00 of IEPS.
    const Currency neto = std::max(Currency(), precioConIEPS - factorIEPS);
    r.importe = r.subtotal = TotalesFactura::multiplica(neto, cantidad, 2);
    r.ieps = TotalesFactura::multiplica(cantidad, factorIEPS, 2);
    LineaFactura tasas;
    tasas.porcIVA = porcIVA;
    tasas.porcRetIVA = porcRetIVA.toCurrency();
    // Two thirds of the IVA are worked from the IVA's rate, not from the
    // rate shown rounded to four decimals.
    tasas.retIVADosTercios = esDosTerciosIVA(porcRetIVA.toDouble());
    tasas.porcRetISR = porcRetISR;
    // The subtotal and the IEPS must already be in `r`, since the IVA is worked on both.
    TotalesFactura::completaLinea(r, tasas, 2);
    return r;
}

void LineaCombustible::calcula(const MesCombustible &mes) {
    // Refreshed for manual lines too, although their amounts do not use it.
    factorIEPS = mes.factorIEPS(combustibleDe(nomFijo));
    if (manual) {
        // Amounts typed by hand: only the total follows them.
        ImportesLinea &r = importes;
        r.importe = r.subtotal;
        r.total = std::max(Currency(), r.subtotal + r.iva + r.ieps - r.retIVA - r.retISR);
        return;
    }
    // A line without IVA passes a rate of 0 and leaves its own `porcIVA` untouched, so the rate is
    // still there if `conIVA` is set again.
    importes = importesLineaCombustible(precioConIEPS, cantidad, factorIEPS, conIVA ? porcIVA : Currency(), porcRetIVA,
                                        porcRetISR);
}

ImportesLinea FacturaCombustible::totales() const {
    ImportesLinea t;
    for (const LineaCombustible &l : lineas) {
        t.importe += l.importes.importe;
        t.subtotal += l.importes.subtotal;
        t.ieps += l.importes.ieps;
        t.iva += l.importes.iva;
        t.retIVA += l.importes.retIVA;
        t.retISR += l.importes.retISR;
        t.total += l.importes.total;
    }
    return t;
}

// Works in two stages. A fault of the header returns at once with its single sentence; the faults
// of the lines are gathered, so the user sees them together.
QString revisaFacturaCombustible(const FacturaCombustible &f, const MesCombustible &mes, int diasMes) {
    const ImportesLinea t = f.totales();
    if (f.cancelada && t.total > Currency())
        return QStringLiteral(
            "Las facturas canceladas se guardan en cero, verifique que realmente quiera guardar "
            "esta factura como cancelada");
    if (!f.cancelada && t.total <= Currency())
        return QStringLiteral("Capture correctamente las cantidades de la factura. ");
    if (f.numFactura <= 0) return QStringLiteral("Capture el número de factura. ");
    if (f.dia <= 0 || f.dia > diasMes) return QStringLiteral("Capture un número válido del día. ");
    if (f.idCliente <= 0) return QStringLiteral("Seleccione correctamente al cliente. ");
    // By now a cancelled invoice is known to have no total above zero, and its lines are not
    // examined.
    if (f.cancelada) return {};
    QString m;
    for (int i = 0; i < f.lineas.size(); ++i) {
        const LineaCombustible &l = f.lineas[i];
        // Lines without a total are skipped but still counted, so the number shown is the line's
        // position in the invoice.
        if (l.importes.total <= Currency()) continue;
        const QString fila = QString::number(i + 1) + QStringLiteral(". ");
        if (l.idCuentaIngreso <= 0 || l.nomIngreso.trimmed().isEmpty())
            m += QStringLiteral("Seleccione correctamente el tipo de ingreso. Fila: ") + fila;
        // A fuel is sold at the month's price with the month's IEPS: without
        // them its amounts are not the station's.
        if (const Combustible c = combustibleDe(l.nomFijo); c != Combustible::Ninguno) {
            const QString nombre = QString::fromLatin1(kNombres[int(c)]);
            // A rate of 0 counts as captured and passes, while a price has to be above 0.
            if (mes.tasaIEPS[int(c)] < Currency())
                m += QStringLiteral("No está capturado el factor de IEPS %1 para este mes. Fila: ").arg(nombre) + fila;
            if (mes.precio[int(c)] <= Currency())
                m += QStringLiteral("No está capturado el precio %1 para este mes. Fila: ").arg(nombre) + fila;
        }
        const bool libre = l.exenta || l.nomIngreso.trimmed().toUpper() == QLatin1String("GASTOS NO DEDUCIBLES");
        if (l.conIVA) {
            if (f.idRFC <= 0) m += QStringLiteral("Seleccione el rfc correctamente. Fila: ") + fila;
            if (t.iva <= Currency())
                m += QStringLiteral("El total de IVA no deber ser 0 si está seleccionado que tiene IVA. Fila: ") + fila;
        } else {
            if (!libre && f.idRFC <= 0)
                m += QStringLiteral("Debe seleccionar el RFC, aunque lleve IVA tasa 0 (cero). Fila: ") + fila;
            if (t.iva > Currency())
                m += QStringLiteral("Debe estar en cero el total de iva, cuando se selecciona que no tiene. Fila: ") +
                     fila;
        }
        if (!libre && l.idCtaIVA <= 0)
            m += QStringLiteral("Seleccione correctamente el porcentaje de IVA. Fila: ") + fila;
        const ImportesLinea &r = l.importes;
        // Compared without tolerance: 940.00 + 20.00 + 153.60 must be 1,113.60, and 1,113.59 is
        // refused. This catches a line whose amounts changed without its total being worked again.
        if (r.total != r.subtotal + r.ieps + r.iva - r.retIVA - r.retISR)
            m += QStringLiteral("Algunas operaciones no concuerdan: Fila: ") + fila;
    }
    return m;
}

}  // namespace qv::sales
