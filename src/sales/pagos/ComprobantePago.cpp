#include "sales/pagos/ComprobantePago.h"

// Names of the sales documents' library used here.
using namespace qv::documents;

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
    d.sumaTotales();
}

std::optional<DocumentoVenta> leeReciboGuardado(db::Connection &c, int idRecibo, const ClavesPago &claves,
                                                QString *error) {
    // A receipt's master is an invoice's (with no lines, rates or
    // complements of its own): the one reader of stored documents serves it.
    std::optional<DocumentoVenta> d = leeFacturaGuardada(c, idRecibo, OpcionesDocumentoVenta{}, error);
    if (!d) {
        if (error) *error = QStringLiteral("No se encontró el complemento de pago guardado.");
        return std::nullopt;
    }
    comprobantePago(*d, claves);
    return d;
}

}  // namespace qv::sales
