/*
 * Turns captured service and goods lines into invoice lines through the quotation's calculation,
 * then totals them and builds the sales document from them. calculaLineaFacturacion prepares the
 * input that calculaPartida works on, with the withholdings already decided, and the lines it
 * returns feed the other functions. No state is kept here between calls.
 */
#include "documents/CalculoFacturacion.h"

#include "documents/AsientoVenta.h"
#include "documents/TotalesFactura.h"

namespace qv::documents {

RetencionesPartida retencionesFacturacion(const QString &nomFijoCuenta, const PartesFacturacion &p) {
    return retencionesCotizacion(nomFijoCuenta, p.tipoPersonaEmpresa, p.tipoPersonaCliente, p.tipoMoneda);
}

LineaFacturacion calculaLineaFacturacion(const CapturaFacturacion &c, const PartesFacturacion &p) {
    PartidaCapturada k;
    k.cantidad = c.cantidad;
    k.precio = c.precio;
    // Takes the IVA out of a goods price: 116 at 16 % becomes 116 / 1.16 = 100. Exempt and
    // zero-rate lines keep the price as typed.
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
    // Assigns the base part alone, so the fields LineaFacturacion adds keep their defaults. It
    // declares its own nomFijoCuenta over the base's, hence the separate assignment that follows.
    static_cast<LineaCotizacion &>(l) = calculaPartida(k);
    l.nomFijoCuenta = c.nomFijoCuenta;
    return l;
}

TotalesCotizacion totalesFacturacion(const std::vector<LineaFacturacion> &lineas, const QString &tipoMoneda,
                                     const QString &simbolo) {
    // The copies keep the base part alone, so impLocal has to be read below from the original
    // lines.
    const std::vector<LineaCotizacion> base(lineas.begin(), lineas.end());
    TotalesCotizacion t = totalesCotizacion(base, tipoMoneda, simbolo);
    // A local tax withheld on the lines comes off what the customer owes.
    Currency local;
    for (const LineaFacturacion &l : lineas) local += l.impLocal;
    if (!local.isZero()) {
        t.total -= local;
        t.totalLetra = TotalesFactura::TotalEnLetra(t.total, tipoMoneda, simbolo);
    }
    return t;
}

// Rates 0, 0, 16 give 16; rates 16, 0 give 16; an empty list or all zeros give 0.
Currency porcIVAEncabezado(const std::vector<LineaFacturacion> &lineas) {
    if (lineas.empty()) return {};
    if (lineas.front().porcIVA > Currency()) return lineas.front().porcIVA;
    for (const LineaFacturacion &l : lineas)
        if (l.porcIVA != lineas.front().porcIVA) return l.porcIVA;
    return {};
}

DocumentoVenta documentoFacturacion(const std::vector<LineaFacturacion> &lineas, const QString &tipoMoneda,
                                    Currency tipoCambio) {
    DocumentoVenta d;
    d.tipoMoneda = tipoMoneda;
    d.tipoCambio = d.enPesos() ? Currency() : tipoCambio;
    for (const LineaFacturacion &l : lineas) {
        // A line whose total is zero or negative enters neither the document nor totalPagar.
        if (l.total <= Currency()) continue;
        LineaDocumento x;
        x.cantidad = l.cantidad;
        x.importe = l.importe;
        x.descuento = l.descuento;
        x.base = l.subtotal;
        x.iva = l.iva;
        x.ieps = l.ieps;
        x.retIVA = l.retIVA;
        x.retISR = l.retISR;
        x.impLocal = l.impLocal;
        x.porcRetLocal = l.porcRetLocal;
        x.total = l.total;
        x.porcIVA = l.porcIVA;
        x.exenta = l.exenta;
        x.idCuentaVentas = l.idCuentaPartida;
        x.idCuentaIVA = l.idCuentaIVA;
        d.totalPagar += l.total;
        d.lineas.push_back(x);
    }
    // Worked out last, once the document holds its currency, lines and total.
    d.fluctuacion = fluctuacionVenta(d);
    return d;
}

}  // namespace qv::documents
