#pragma once

#include "data/RegistroRFC.h"
#include "documents/CalculoCotizacion.h"

#include <QDateTime>
#include <QString>
#include <vector>

// Storing a quotation without any widget: the header, its lines, the
// redactions typed as new, the catalogue texts of the redactions used and
// the link to a purchase, all in one unit of work, so a refusal at any step
// leaves nothing written.
namespace qv::sales {

struct CabeceraCotizacion {
    QString serie;
    int numero = 0;  // the number the window showed (or the clerk typed)
    int idCliente = 0, idVendedor = 0, idMoneda = 0, idRFC = 0, idCompra = 0;
    // The customer's name and address as the window shows them: when they
    // differ from the RFC register's row `idRFC`, the RFC is registered again
    // with them in a new row, with the quotation.
    DatosRFCDocumento datosRFC;
    QDateTime fecha;
    QString tipoMoneda = QStringLiteral("Pesos");
    Currency tipoCambio;  // 0 in pesos
    QString formaPago, condPago, metodoPago, numCtaPago, lugarExp, observaciones;
    QString ordenCompra, numRequisicion, numProveedorCompra, numPredial, ubicacion;
    Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago;
    // Typed redactions are registered as the customer's own (false: for
    // every customer, as the companies that keep one catalogue do).
    bool redaccionesDelCliente = true;
    int idCtaRetIVA = 0, idCtaRetISR = 0;
};

struct CotizacionGuardada {
    int idCotizacion = 0;  // 0 or less: refused, `mensaje` says why
    int numero = 0;        // the number it was stored with
    QString mensaje;
    // The stored amounts (in pesos for a dollar quotation).
    qv::documents::TotalesCotizacion totales;
};

// The scope the quotation numbers run in: company, customer type, series.
int numeroPropuestoCotizacion(const QString &serie);

CotizacionGuardada guardaCotizacion(const CabeceraCotizacion &c, const std::vector<qv::documents::LineaCotizacion> &lineas);

}  // namespace qv::sales
