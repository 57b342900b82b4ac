/*
 * Works invoice amounts in integer arithmetic and adds them into document totals. A line gets its
 * importe, discount, subtotal and IEPS first, and completaLinea then derives the IVA, the
 * withholdings and the line total from them. calcula sums the stored lines at the document's
 * decimals, adjusts the taxes when a subtotal is negative, and builds the total from those sums.
 */
#include "documents/TotalesFactura.h"

#include "platform/money/TLetras.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv::documents {

namespace {

std::int64_t potencia10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// n / d rounded half away from zero (d > 0).
__int128 divideRedondea(__int128 n, __int128 d) {
    // Integer division cuts toward zero, so the remainder decides whether to step one unit
    // outward. The sign is taken from n because q can be 0: -1 / 2 leaves q = 0 and r = -1, and
    // the result is -1.
    const __int128 q = n / d;
    const __int128 r = n % d;
    if (r == 0) return q;
    const __int128 dos = (r < 0 ? -r : r) * 2;
    if (dos >= d) return n < 0 ? q - 1 : q + 1;
    return q;
}

}  // namespace

// A rate shortened to 10.67 lies 0.0033 away and is not recognised.
bool esDosTerciosIVA(double tasa) {
    // 10.6667 lies 0.0000333 from 32/3 and 10.6666667 less; no other rate
    // offered comes near.
    return std::abs(tasa - 32.0 / 3.0) < 0.0001;
}

QString textoDosTerciosIVA() {
    return QStringLiteral("10.6666667");
}

// Held to 0..4 because calcula uses ten to the power 4 - d to return to Currency's four decimals.
TotalesFactura::TotalesFactura(int decimales) : decimales_(std::clamp(decimales, 0, 4)) {}

Currency TotalesFactura::multiplica(Currency a, Currency b, int decimales, int divisor) {
    decimales = std::clamp(decimales, 0, 4);
    // a.raw * b.raw carries 8 decimals; the result is wanted at `decimales`.
    const __int128 producto = __int128(a.raw()) * __int128(b.raw());
    // At 2 decimals with divisor 100 this is 1e8. For 1000.00 x 16 the raw product is 10000000 *
    // 160000 = 1.6e12, which gives 16000 cents and then raw 1600000, that is 160.00. divisor must
    // be positive.
    const __int128 denominador = __int128(Currency::Scale) * Currency::Scale / potencia10(decimales) * divisor;
    const __int128 unidades = divideRedondea(producto, denominador);
    return Currency::fromRaw(std::int64_t(unidades * potencia10(4 - decimales)));
}

ImportesLinea TotalesFactura::calculaLinea(const LineaFactura &l, int decimales) {
    decimales = std::clamp(decimales, 0, 4);
    ImportesLinea r;
    r.importe = multiplica(l.cantidad, l.valorUnitario, decimales);
    r.descuento = l.descuento.rounded(decimales);
    r.subtotal = r.importe - r.descuento;
    // porcIEPS is a fraction, so it takes no divisor, while the percent rates are divided by 100.
    r.ieps = multiplica(r.subtotal, l.porcIEPS, decimales);
    completaLinea(r, l, decimales);
    return r;
}

void TotalesFactura::completaLinea(ImportesLinea &r, const LineaFactura &l, int decimales) {
    decimales = std::clamp(decimales, 0, 4);
    const Currency base = baseIVA(r.subtotal, r.ieps);
    r.iva = l.exenta ? Currency() : multiplica(base, l.porcIVA, decimales, 100);
    // An exempt line has no IVA to take two thirds of, so it uses porcRetIVA instead. On a base of
    // 1000.00 at 16 % the two thirds are 1000 x 32 / 300 = 106.67.
    r.retIVA = l.retIVADosTercios && !l.exenta ? dosTerciosIVA(base, l.porcIVA, decimales)
                                               : multiplica(base, l.porcRetIVA, decimales, 100);
    r.retISR = multiplica(r.subtotal, l.porcRetISR, decimales, 100);
    r.impLocal = multiplica(r.subtotal, l.porcRetLocal, decimales, 100);
    r.total = r.subtotal + r.iva + r.ieps - r.retIVA - r.retISR - r.impLocal;
}

TotalesComprobante TotalesFactura::calcula() const {
    TotalesComprobante t;
    const int d = decimales_;
    Currency positivos, importe, descuento, subtotal, iva, ieps, retIVA, retISR, impLocal;
    for (const ImportesLinea &l : lineas_) {
        const Currency s = l.subtotal.rounded(d);
        if (s > Currency())
            positivos += s;
        else if (s < Currency())
            t.hayNegativos = true;
        importe += l.importe.rounded(d);
        descuento += l.descuento.rounded(d);
        subtotal += s;
        iva += l.iva.rounded(d);
        ieps += l.ieps.rounded(d);
        retIVA += l.retIVA.rounded(d);
        retISR += l.retISR.rounded(d);
        impLocal += l.impLocal.rounded(d);
    }
    if (t.hayNegativos) {
        // What the negative rows leave of an IVA is a rounding remainder.
        if (iva > Currency() && iva <= Currency::fromRaw(500)) iva = Currency();
        // With no positive subtotal there is nothing to divide by, and the summed amounts stand
        // unscaled.
        if (positivos > Currency()) {
            const auto escala = [&](Currency v) {
                // Multiplying before dividing leaves a single rounding, at d decimals. With
                // positives of 1000.00 and a net of 800.00, a summed withholding of 100.00 becomes
                // 80.00.
                const __int128 n = __int128(v.raw()) * subtotal.raw();
                const __int128 u = potencia10(4 - d);
                return Currency::fromRaw(std::int64_t(divideRedondea(n, __int128(positivos.raw()) * u) * u));
            };
            ieps = escala(ieps);
            retIVA = escala(retIVA);
            retISR = escala(retISR);
            impLocal = escala(impLocal);
        }
    }
    t.SubTotalComprobante = importe;
    t.DescuentoComprobante = descuento;
    t.SubtotalNetoComprobante = subtotal;
    t.IVAComprobante = iva;
    t.IEPSComprobante = ieps;
    t.RetIVAComprobante = retIVA;
    t.RetISRComprobante = retISR;
    t.ImpLocalComprobante = impLocal;
    t.TotalImpuestosTrasladados = iva + ieps;
    t.TotalImpuestosRetenidos = retIVA + retISR;
    // The Total is what the document states, added up: never a separate sum
    // of line totals that could differ from it by a cent.
    t.TotalComprobante = subtotal + t.TotalImpuestosTrasladados - t.TotalImpuestosRetenidos - impLocal;
    t.CentavosTotal = Centavos(t.TotalComprobante);
    t.CentavosTexto = CentavosTexto(t.TotalComprobante);
    return t;
}

int TotalesFactura::Centavos(Currency total) {
    // Rounding comes before the remainder, so 99.999 counts as 100.00 and yields 0. The sign is
    // dropped: -116.50 yields 50.
    const std::int64_t r = total.rounded(2).abs().raw();
    return int((r % Currency::Scale) / 100);
}

QString TotalesFactura::CentavosTexto(Currency total) {
    const int c = Centavos(total);
    return c == 0 ? QStringLiteral("00") : QString::number(c);
}

QString TotalesFactura::TotalEnLetra(Currency total, const QString &tipoMoneda, const QString &simbolo) {
    return TLetras::ImporteEnLetra(total, tipoMoneda, simbolo);
}

}  // namespace qv::documents
