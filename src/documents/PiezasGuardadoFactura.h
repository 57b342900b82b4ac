#pragma once

#include "documents/GuardadoFactura.h"

#include <vector>

// The pieces a customer invoice's save shares with its batch variant: the
// lines a document stores, the document its entry reads, the header's and
// a line's calls as the one save makes them, the customer's account in
// another currency and the kind of policy.  For GuardadoFactura.cpp and
// GuardadoFacturaLote.cpp alone.
namespace qv::documents {
namespace piezas {

bool enPesosFac(const QString &tipoMoneda);
// None when cancelled, else the lines with an amount.
std::vector<LineaFacturacion> lineasGuardadas(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &todas);
DocumentoVenta documentoFacturacion(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas,
                                    const TotalesCotizacion &t);
Tfunc::FacturaMaestro maestroFacturacion(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas,
                                         const TotalesCotizacion &t, Currency fluctuacion);
Tfunc::FacturaDetalle detalleFacturacion(const CabeceraFacturacion &c, const LineaFacturacion &l, int idFactura);
int cuentaClienteEnMoneda(const CabeceraFacturacion &c);
QString tipoPolizaFacturacion(const CabeceraFacturacion &c);

}  // namespace piezas
}  // namespace qv::documents
