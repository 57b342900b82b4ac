// Properties of the sales arithmetic over figures as offices have them:
// published rates of four decimals between 10 and 25, one to thirty lines,
// quantities of three decimals, prices of four, IVA at 16, 8, 0 or exempt,
// IEPS, IVA and ISR withheld, discounts written as negative lines, and
// credit notes applied for any amount from 0.01 to the whole.  For every
// document: its entry balances to the cent, every movement is whole cents,
// the pieces in pesos add up to the document's, the fluctuation posted is
// the one the header stores, and the CFDI's amounts follow Anexo 20's
// rounding (each concept's Importe and tax within the limits worked from its
// Cantidad, ValorUnitario and Base; the document's totals the sums of its
// concepts).
//
// The cases come from a fixed seed (QV_PROPIEDADES_SEMILLA and
// QV_PROPIEDADES_VUELTAS change them); a case that fails is printed as a row
// of kCasosFijos, so that it stays in the suite once mended.
#include "documents/AsientoVenta.h"
#include "documents/TotalesFactura.h"
#include "platform/money/Reparto.h"
#include "tests/sales/CasosVentaAlAzar.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <random>

using qv::Currency;
using namespace qv::documents;
using namespace qv::test::ventas;

namespace {

// One line of a case: quantity (3 decimals), unit price (4 decimals; below
// zero a discount written as a line), discount, IVA percent (-1 exempt),
// IEPS fraction and the percents withheld.
struct LineaCaso {
    const char *cantidad, *precio, *descuento;
    int porcIVA;
    const char *porcIEPS, *porcRetIVA, *porcRetISR;
};
struct CasoFijo {
    const char *tipoCambio;  // "0": pesos
    std::vector<LineaCaso> lineas;
    const char *aplicado;  // a credit note's amount applied to the document
};

// Cases worked by hand, and those the random search once found.
const CasoFijo kCasosFijos[] = {
    // Two lines of USD 10.00 + 1.60 at 17.2345: 20.00 → 344.69 and 3.20 →
    // 55.15 (55.1504), 399.84 in pesos; 23.20 dollars and 376.64 of
    // fluctuation.
    {"17.2345", {{"1.000", "10.0000", "0", 16, "0", "0", "0"}, {"1.000", "10.0000", "0", 16, "0", "0", "0"}}, "11.60"},
    // A discount line in dollars: 90.00 of sales, 14.40 of IVA at 18.0001.
    {"18.0001", {{"1.000", "100.0000", "0", 16, "0", "0", "0"}, {"1.000", "-10.0000", "0", 16, "0", "0", "0"}}, "0.01"},
    // Pesos with IEPS and both withholdings on an odd quantity.
    {"0", {{"2.375", "1234.5678", "12.34", 16, "0.08", "10.6667", "10"}}, "2931.58"},
};

Caso casoFijo(const CasoFijo &f) {
    Caso k;
    k.tipoCambio = c(f.tipoCambio);
    for (const LineaCaso &l : f.lineas)
        k.lineas.push_back(
            {c(l.cantidad), c(l.precio), c(l.descuento), l.porcIVA, c(l.porcIEPS), c(l.porcRetIVA), c(l.porcRetISR)});
    k.aplicado = c(f.aplicado);
    return k;
}

// x / d rounded toward minus or plus infinity (d > 0).
__int128 piso(__int128 x, __int128 d) {
    return x >= 0 ? x / d : -((-x + d - 1) / d);
}
__int128 techo(__int128 x, __int128 d) {
    return -piso(-x, d);
}

// Anexo 20: a concept's Importe lies between (Cantidad − ½·10⁻³) ×
// (ValorUnitario − ½·10⁻⁴) cut to cents and (Cantidad + ½·10⁻³) ×
// (ValorUnitario + ½·10⁻⁴) raised to cents; a tax's Importe between
// (Base − ½·10⁻²) × Tasa cut and (Base + ½·10⁻²) × Tasa raised.  Worked in
// units of 10⁻⁸ (raw × raw) with a half-unit 2·10⁻⁴ apart.
std::string fueraDeLimites(Currency importe, Currency a, Currency b, std::int64_t medioA, std::int64_t medioB,
                           __int128 escala) {
    // a and b in raw (10⁻⁴) doubled so that the half units are whole.
    const __int128 bajo = (__int128(a.raw()) * 2 - medioA) * (__int128(b.raw()) * 2 - medioB);
    const __int128 alto = (__int128(a.raw()) * 2 + medioA) * (__int128(b.raw()) * 2 + medioB);
    // Both in 10⁻⁸ × 4 (the doubling); to cents: / (4 × 10⁶ × escala).
    const __int128 centavos = __int128(4) * 1000000 * escala;
    const __int128 minimo = piso(std::min(bajo, alto), centavos), maximo = techo(std::max(bajo, alto), centavos);
    const __int128 i = importe.raw() / 100;
    if (importe.raw() % 100 != 0 || i < minimo || i > maximo)
        return "importe " + importe.toString(4).toStdString() + " fuera de [" + std::to_string(std::int64_t(minimo)) +
               ", " + std::to_string(std::int64_t(maximo)) + "] centavos";
    return {};
}

const CuentasVenta kCuentas{100, 200, 300, 400, 450, 0};

// Every property of one case; the first that fails, or empty.
std::string revisa(const Caso &k) {
    const Documento doc = documento(k);
    const DocumentoVenta &d = doc.venta;
    const TotalesComprobante &t = doc.totales;
    const auto falla = [](const std::string &que) { return que; };
    const auto pesos = [&](Currency v) { return d.enPesos() ? v : qv::enPesos(v, d.tipoCambio); };

    // The CFDI's amounts (a document without negative lines: those are
    // folded into the concepts before one is stamped).
    if (!t.hayNegativos) {
        Currency importe, descuento, trasladados, retenidos;
        for (std::size_t i = 0; i < k.lineas.size(); ++i) {
            const Caso::Linea &x = k.lineas[i];
            const ImportesLinea &l = doc.importes[i];
            std::string e = fueraDeLimites(l.importe, x.cantidad, x.precio, 10, 1, 1);
            if (!e.empty()) return falla("Importe del concepto " + std::to_string(i + 1) + ": " + e);
            const Currency base = TotalesFactura::baseIVA(l.subtotal, l.ieps);
            const struct {
                const char *nombre;
                Currency importe, base, tasa;
                __int128 escala;
            } impuestos[] = {{"IVA", l.iva, base, Currency(std::max(x.porcIVA, 0)), 100},
                             {"IEPS", l.ieps, l.subtotal, x.porcIEPS, 1},
                             {"IVA retenido", l.retIVA, base, x.porcRetIVA, 100},
                             {"ISR retenido", l.retISR, l.subtotal, x.porcRetISR, 100}};
            for (const auto &m : impuestos) {
                e = fueraDeLimites(m.importe, m.base, m.tasa, 100, 0, m.escala);
                if (!e.empty())
                    return falla(std::string(m.nombre) + " del concepto " + std::to_string(i + 1) + ": " + e);
            }
            importe += l.importe;
            descuento += l.descuento;
            trasladados += l.iva + l.ieps;
            retenidos += l.retIVA + l.retISR;
        }
        if (t.SubTotalComprobante != importe) return falla("SubTotal no es la suma de los Importe");
        if (t.DescuentoComprobante != descuento) return falla("Descuento no es la suma de los conceptos");
        if (t.TotalImpuestosTrasladados != trasladados) return falla("TotalImpuestosTrasladados no es la suma");
        if (t.TotalImpuestosRetenidos != retenidos) return falla("TotalImpuestosRetenidos no es la suma");
        if (t.TotalComprobante != importe - descuento + trasladados - retenidos)
            return falla("Total no es SubTotal − Descuento + trasladados − retenidos");
    }

    // The entry.
    const AsientoVenta a = asientoVenta(d, kCuentas);
    if (!a.error.isEmpty()) return falla("el asiento no se armó: " + a.error.toStdString());
    if (const QString q = descuadreAsientoVenta({}, a); !q.isEmpty()) return falla(q.toStdString());
    Currency ventas, iva, ieps, retIVA, retISR, cargos, fluctuacion;
    for (const MovimientoVenta &m : a.movimientos) {
        if (m.importe.raw() % 100 != 0)
            return falla("movimiento con más de dos decimales: " + m.importe.toString(4).toStdString());
        if (m.tipo == QLatin1String("Cargo")) cargos += m.importe;
        switch (m.cuenta) {
            case 500:
                ventas += m.importe;
                break;
            case 600:
                iva += m.importe;
                break;
            case 300:
                ieps += m.importe;
                break;
            case 400:
                retIVA += m.importe;
                break;
            case 450:
                retISR += m.importe;
                break;
            case 200:
                fluctuacion += m.importe;
                break;
            default:
                break;
        }
    }
    // The pieces in pesos add up to the document's, each converted once.
    if (ventas != pesos(t.SubtotalNetoComprobante)) return falla("las ventas no suman el subtotal en pesos");
    if (iva != pesos(t.IVAComprobante)) return falla("el IVA no suma el del documento en pesos");
    if (ieps != pesos(t.IEPSComprobante)) return falla("el IEPS no suma el del documento en pesos");
    if (retIVA != pesos(t.RetIVAComprobante)) return falla("el IVA retenido no suma el del documento en pesos");
    if (retISR != pesos(t.RetISRComprobante)) return falla("el ISR retenido no suma el del documento en pesos");
    // The fluctuation is what the pieces add beyond the total, and the header states it.
    if (fluctuacion != d.fluctuacion) return falla("la fluctuación posteada no es la del encabezado");
    const Currency piezas = pesos(t.SubtotalNetoComprobante) + pesos(t.IVAComprobante) + pesos(t.IEPSComprobante) -
                            pesos(t.RetIVAComprobante) - pesos(t.RetISRComprobante);
    if (!d.enPesos() && fluctuacion != qv::fluctuacionCambiaria(piezas, d.totalPagar))
        return falla("la fluctuación no es lo que las piezas suman sobre el total");

    // A credit note applied for part of the document: the applied amount
    // split into subtotal and IVA in the document's proportion, cents that add
    // up to it, and the note's entry balancing in pesos.
    if (t.TotalComprobante > Currency() && t.SubtotalNetoComprobante > Currency()) {
        const Currency aplicado = std::min(k.aplicado, t.TotalComprobante);
        const std::vector<Currency> partes =
            qv::reparte(aplicado, {t.SubtotalNetoComprobante, t.TotalComprobante - t.SubtotalNetoComprobante});
        if (partes[0] + partes[1] != aplicado || partes[0].raw() % 100 || partes[1].raw() % 100)
            return falla("las partes de lo aplicado no suman lo aplicado");
        LineaDocumento l;
        l.base = partes[0];
        l.iva = partes[1] > Currency() ? partes[1] : Currency();
        l.retIVA = partes[1] < Currency() ? -partes[1] : Currency();
        l.total = aplicado;
        const Currency f = fluctuacionVenta(d.tipoMoneda, d.tipoCambio, l);
        if (aplicado + f != pesos(l.base) + pesos(l.iva) - pesos(l.retIVA))
            return falla("la póliza de la nota no cuadra en pesos");
    }
    return {};
}

}  // namespace

TEST(AsientoVentaPropiedades, LosCasosFijosCumplen) {
    for (const CasoFijo &f : kCasosFijos) {
        const Caso k = casoFijo(f);
        const std::string e = revisa(k);
        EXPECT_TRUE(e.empty()) << e << "\n  " << fila(k);
    }
    // The first one's figures, by hand (see its row).
    const Documento d = documento(casoFijo(kCasosFijos[0]));
    EXPECT_EQ(d.venta.totalPagar, c("23.20"));
    EXPECT_EQ(d.venta.fluctuacion, c("376.64"));
}

TEST(AsientoVentaPropiedades, CadaDocumentoAlAzarCuadraYSusPiezasSuman) {
    const std::uint64_t semilla = numeroDeEntorno("QV_PROPIEDADES_SEMILLA", 20261230);
    const std::uint64_t vueltas = numeroDeEntorno("QV_PROPIEDADES_VUELTAS", 3000);
    std::mt19937_64 rng(semilla);
    std::uniform_int_distribution<int> porcentaje(1, 100);
    for (std::uint64_t i = 0; i < vueltas; ++i) {
        Caso k = casoAlAzar(rng);
        // Applied from a cent to the whole: a tenth of the cases at an end.
        const Documento d = documento(k);
        const Currency total = d.totales.TotalComprobante;
        const int p = porcentaje(rng);
        k.aplicado = p <= 5    ? c("0.01")
                     : p <= 10 ? total
                               : Currency::fromRaw(std::max<std::int64_t>(
                                     100, std::uniform_int_distribution<std::int64_t>(
                                              1, std::max<std::int64_t>(1, total.raw() / 100))(rng) *
                                              100));
        const std::string e = revisa(k);
        if (!e.empty()) {
            ADD_FAILURE() << "semilla " << semilla << ", vuelta " << i << ": " << e << "\n  " << fila(k);
            return;
        }
    }
}
