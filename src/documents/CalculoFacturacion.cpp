#include "documents/CalculoFacturacion.h"

namespace qv::sales {

RetencionesPartida retencionesFacturacion(const QString &nomFijoCuenta, const PartesFacturacion &p) {
    RetencionesPartida r =
        retencionesCotizacion(nomFijoCuenta, p.tipoPersonaEmpresa, p.tipoPersonaCliente, p.tipoMoneda);
    if (!r.tiene && p.tipoMoneda == QStringLiteral("Pesos") && p.tipoPersonaCliente == QStringLiteral("Moral") &&
        p.tipoPersonaEmpresa == QStringLiteral("Física") &&
        nomFijoCuenta.trimmed() == QStringLiteral("Arrendamiento casa habitación")) {
        r.tiene = true;
        r.porcISR = Currency(10);
    }
    return r;
}

LineaFacturacion calculaLineaFacturacion(const CapturaFacturacion &c, const PartesFacturacion &p) {
    PartidaCapturada k;
    k.cantidad = c.cantidad;
    k.precio = c.precio;
    if (c.bienes && c.precioConIVA && !c.exenta && c.porcIVA > Currency())
        k.precio = c.precio / (Currency(1) + c.porcIVA / Currency(100));
    k.importeTecleado = c.bienes ? Currency() : c.importeTecleado;
    k.descuento = c.bienes ? Currency() : c.descuento;
    k.porcIVA = c.porcIVA;
    k.exenta = c.exenta;
    if (!c.bienes && c.factorIEPS > Currency()) {
        // The fuel's IEPS per litre comes out of the price; the IVA is then
        // charged on the sale with that IEPS (LIVA art. 18), as any line
        // of the shared arithmetic works it.
        k.modoIEPS = ModoIEPS::FactorPorUnidad;
        k.porcIEPS = c.factorIEPS;
    }
    k.retenciones = retencionesFacturacion(c.nomFijoCuenta, p);
    LineaFacturacion l;
    static_cast<LineaCotizacion &>(l) = calculaPartida(k);
    l.nomFijoCuenta = c.nomFijoCuenta;
    return l;
}

TotalesCotizacion totalesFacturacion(const std::vector<LineaFacturacion> &lineas, const QString &tipoMoneda,
                                     const QString &simbolo) {
    const std::vector<LineaCotizacion> base(lineas.begin(), lineas.end());
    return totalesCotizacion(base, tipoMoneda, simbolo);
}

Currency porcIVAEncabezado(const std::vector<LineaFacturacion> &lineas) {
    if (lineas.empty()) return {};
    if (lineas.front().porcIVA > Currency()) return lineas.front().porcIVA;
    for (const LineaFacturacion &l : lineas)
        if (l.porcIVA != lineas.front().porcIVA) return l.porcIVA;
    return {};
}

Currency fluctuacionFacturacion(Currency total, Currency tipoCambio) {
    const Currency f = (total * tipoCambio - total).rounded(2);
    return f > Currency() ? f : Currency();
}

}  // namespace qv::sales
