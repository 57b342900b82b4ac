/*
 * Turns tariffs and quantities into the charges of a waybill, and those charges into IVA,
 * retention and totals. AplicaTarifas fills a CargosGuia, whose amounts can still be changed
 * before CalculaTotales reads them through importe. CalculaTotales works on copies inside its
 * result, so the captured charges stay as they were. Its steps build on one another and must keep
 * their order: discount, subtotal, rate, IVA, retention, total. Nothing is remembered between
 * calls.
 */
#include "freight/CalculoGuia.h"

#include "documents/TotalesFactura.h"

#include <algorithm>

namespace qv::freight {

using namespace qv::documents;

namespace {
Currency aCentavos(Currency a, Currency b, int divisor = 1) {
    return TotalesFactura::multiplica(a, b, 2, divisor);
}
// The IVA of the subtotal, spread over the charges with a net amount: first
// an even share (to four decimals) of the difference among the charges that
// were captured, then what is still missing or left over on the first charge
// with an amount.  No charge's IVA goes below zero.
void ReparteIVA(TotalesGuia &r, const CargosGuia &c) {
    // Worked case: three charges of 10.03 at 16 % arrive with 1.60 each, 4.80 in all, while the
    // subtotal 30.09 bears 4.81. The share of the missing 0.01 is 0.0033, which gives 1.6033 each
    // and 4.8099; the last 0.0001 goes to the first charge and the sum is 4.81.
    r.IVA = aCentavos(r.Subtotal, r.PorcentajeIVA, 100);
    // Counted on the captured amounts, before the discount: a freight that the discount has wiped
    // out still counts in the divisor but gets no share, and the last step places what that
    // leaves.
    int capturados = 0;
    for (int i = 0; i < NumCargos; ++i)
        if (c.importe(Cargo(i)) > Currency()) ++capturados;
    const auto suma = [&r] {
        Currency s;
        for (const Currency &iva : r.IVACargos) s += iva;
        return s;
    };
    const auto ajusta = [&r](int i, Currency d, bool suma) {
        r.IVACargos[i] = suma ? r.IVACargos[i] + d : std::max(Currency(), r.IVACargos[i] - d);
    };
    Currency s = suma();
    if (s != r.IVA) {
        const Currency d = (r.IVA - s).abs();
        Currency parte;
        // Adding half the divisor rounds the share to the nearest ten-thousandth. The test also
        // keeps the division from running with a zero divisor.
        if (capturados > 0)
            parte = Currency::fromRaw((d.raw() + capturados / 2) / capturados);
        else
            r.IVASinCargos = true;
        // s still holds the sum from before the loop, so the direction of the adjustment does not
        // change while the loop alters the charges.
        if (d > Currency() && parte > Currency())
            for (int i = 0; i < NumCargos; ++i)
                if (r.Cargos[i] > Currency()) ajusta(i, parte, s < r.IVA);
    }
    // Summed again, because the rounding of the share, a skipped charge or the stop at zero can
    // leave a difference.
    s = suma();
    if (s != r.IVA) {
        const Currency d = (r.IVA - s).abs();
        for (int i = 0; i < NumCargos; ++i)
            if (r.Cargos[i] > Currency()) {
                ajusta(i, d, s < r.IVA);
                break;
            }
    }
}
}  // namespace

// Indexed by the integer value of Cargo, so both lists must keep the same order and length.
const QStringList &NombresCargos() {
    static const QStringList n = {
        QStringLiteral("Flete"),        QStringLiteral("Seguro"),          QStringLiteral("Recolección"),
        QStringLiteral("Entrega"),      QStringLiteral("Maniobras"),       QStringLiteral("Autopistas"),
        QStringLiteral("Libramientos"), QStringLiteral("Transbordadores"), QStringLiteral("Otros")};
    return n;
}

Currency CargosGuia::importe(Cargo c) const {
    switch (c) {
        case Cargo::Flete:
            return Flete;
        case Cargo::Seguro:
            return CargoSeguro;
        case Cargo::Recoleccion:
            return CargoRecoleccion;
        case Cargo::Entrega:
            return CargoEntrega;
        case Cargo::Maniobras:
            return CargoManiobras;
        case Cargo::Autopistas:
            return CargoAutopistas;
        case Cargo::Libramientos:
            return CargoLibramientos;
        case Cargo::Transbordadores:
            return CargoTransbordadores;
        case Cargo::Otros:
            return CargoOtros;
    }
    return {};
}

Currency CalculoGuia::BaseCobro(const CantidadesGuia &q) {
    Currency base = q.Peso > Currency() ? q.Peso : q.PesoEstimado;
    if (base > Currency()) return base;
    if (q.Km > Currency()) base = q.Km;
    if (q.Volumen > Currency()) base = q.Volumen;
    return base;
}

Currency CalculoGuia::VolumenPorPesoEstimado(const QString &rfcEmpresa, Currency pesoEstimado) {
    if (rfcEmpresa.trimmed().toUpper() != QLatin1String("KLD851127RW3") || pesoEstimado <= Currency()) return {};
    // The raw value counts ten-thousandths, so 25 is 0.0025: an estimated weight of 1,000 gives
    // 2.5.
    return TotalesFactura::multiplica(pesoEstimado, Currency::fromRaw(25), 4);
}

bool CalculoGuia::EsExtranjero(const QString &rfc) {
    return rfc.trimmed() == QLatin1String("XEXX010101000");
}

void CalculoGuia::AplicaTarifas(CargosGuia &c, const TarifasGuia &t, const CantidadesGuia &q) {
    const Currency base = BaseCobro(q);
    Currency flete = aCentavos(base, t.TarifaFraccion);
    // Tariffs are per ton; a company weighing in kilograms divides by 1000.
    if (q.UniMedPeso.trimmed().toUpper() == QLatin1String("KG")) flete = aCentavos(flete, Currency(1), 1000);
    c.Flete = flete;
    // The rate is a plain factor, not a percentage: 100,000 declared at 0.005 gives 500.00.
    c.CargoSeguro = aCentavos(q.ValorDeclarado, t.TarifaSeguro);
    c.CargoRecoleccion = t.TarifaRecoleccion;
    c.CargoEntrega = q.NumEntrega > 3 ? t.TarifaEntregaMismoDom : t.TarifaEntrega;
    const QString m = q.NomManiobra.trimmed().toUpper();
    const bool carga = m == QLatin1String("CARGA") || m == QLatin1String("CARGA Y DESCARGA");
    const bool descarga = m == QLatin1String("DESCARGA") || m == QLatin1String("CARGA Y DESCARGA");
    // Handling is priced per unit of the base and does not get the division by 1000 that the
    // freight gets for kilograms.
    c.ManiobrasCarga = carga ? aCentavos(base, t.TarifaManiobraCarga) : Currency();
    c.ManiobrasDescarga = descarga ? aCentavos(base, t.TarifaManiobraDescarga) : Currency();
    c.CargoManiobras = c.ManiobrasCarga + c.ManiobrasDescarga;
}

TotalesGuia CalculoGuia::CalculaTotales(const CargosGuia &c, const DatosTotalesGuia &d) {
    TotalesGuia r;
    r.ReceptorExtranjero = EsExtranjero(d.RFCCliente);
    r.ImporteDescuento = d.ImporteDescuento;
    for (int i = 0; i < NumCargos; ++i) {
        r.Cargos[i] = c.importe(Cargo(i));
        r.Importe += r.Cargos[i];
    }
    // Compared before the next line lowers the freight to its net amount; afterwards the excess
    // could no longer be seen.
    r.DescuentoMayorAlFlete = r.Cargos[0] < r.ImporteDescuento;
    r.Cargos[0] = std::max(Currency(), r.Cargos[0] - r.ImporteDescuento);
    r.Subtotal = std::max(Currency(), r.Importe - r.ImporteDescuento);
    // With IVASobreSubtotal and no charges, a typed 1,000.00 at 16 % bears 160.00 of IVA that no
    // charge carries, and IVASinCargos reports it.
    if (r.Subtotal <= Currency()) {
        r.Subtotal = d.SubtotalTecleado;
        r.Importe = r.Subtotal;
    }
    // A missing rate is never applied as a negative tax.
    r.PorcentajeIVA = r.ReceptorExtranjero ? Currency() : std::max(Currency(), d.PorcentajeIVAAnual);
    for (int i = 0; i < NumCargos; ++i) {
        r.IVACargos[i] = aCentavos(r.Cargos[i], r.PorcentajeIVA, 100);
        r.IVA += r.IVACargos[i];
    }
    // Must follow the loop: it starts from the rounded IVA of each charge and replaces r.IVA.
    if (d.IVASobreSubtotal) ReparteIVA(r, c);
    r.PorcentajeRetIVA = d.ClienteMoral && !r.ReceptorExtranjero ? Currency(4) : Currency();
    // Only the freight bears the retention.
    r.RetIVACargos[0] = aCentavos(r.Cargos[0], r.PorcentajeRetIVA, 100);
    r.RetIVA = r.RetIVACargos[0];
    // For a legal person with a net freight of 1,000.00 and no other charge: IVA 160.00, retention
    // 40.00, 1,160.00 before retention and 1,120.00 to pay.
    r.SubtotalAntesRet = r.Subtotal + r.IVA;
    r.TotalPagar = r.SubtotalAntesRet - r.RetIVA;
    r.CentavosTotal = TotalesFactura::Centavos(r.TotalPagar);
    r.TotalLetra = TotalesFactura::TotalEnLetra(r.TotalPagar, d.TipoMoneda, d.SimboloMoneda);
    return r;
}

}  // namespace qv::freight
