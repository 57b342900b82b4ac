/*
 * Turns a document already filled with its parties into a payment receipt's by overwriting its
 * header fields, its lines, its tax rates and its complements, then working the totals again.
 */
#include "documents/ComprobantePago.h"

namespace qv::sales {

void comprobantePago(DocumentoVenta &d, const ClavesPago &claves) {
    d.tipoDeComprobante = QStringLiteral("P");
    d.serie = d.serie.trimmed();
    d.claveMoneda = claves.moneda.trimmed().isEmpty() ? QStringLiteral("XXX") : claves.moneda.trimmed();
    d.tipoCambio = Currency();
    d.exportacion = QStringLiteral("01");
    d.formaPago.clear();
    d.condicionesDePago.clear();
    d.metodoPago.clear();
    d.global.reset();
    d.cuentaPredial.clear();
    // The 3.3 catalogue names the use of a payment receipt "P01".
    d.usoCFDI = d.usoCFDI.trimmed();
    // Compared after the trim above, so a padded "CP01 " is also changed; other uses and versions
    // keep their key.
    if (d.version == QLatin1String("3.3") && d.usoCFDI == QLatin1String("CP01")) d.usoCFDI = QStringLiteral("P01");
    LineaDocumento pago;
    pago.claveProdServ = claves.claveProdServ.trimmed();
    pago.claveUnidad = claves.claveUnidad.trimmed();
    pago.descripcion = QStringLiteral("Pago");
    pago.cantidad = Currency(1);
    pago.valorUnitario = QStringLiteral("0");
    pago.objetoImp = QStringLiteral("01");
    d.lineas = {pago};
    d.tasasIVA.clear();
    d.tasasIEPS.clear();
    d.complementos = {};
    // Comes last because the lines and rates it follows were just replaced.
    d.sumaTotales();
}

}  // namespace qv::sales
