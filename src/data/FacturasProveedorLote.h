#pragma once
// Supplier invoices of one save written together: each header, its opening
// register row and its lines as the single calls (Tfunc::AltaFacturaMaestro,
// Tfunc::AltaFacturaDetalle) write them, in a few statements for all of them
// (stpAltaFacturasProveedor) instead of a round trip per record.  Customer
// invoices go the same way when all of them carry a number their caller has
// just found free (numeroRevisado; an import's documents).
#include "data/Tfunc.h"

#include <vector>

namespace qv::data {

struct FacturaProveedorLote {
    Tfunc::FacturaMaestro maestro;
    // Their idFactura is not read: each line goes with its own invoice.
    std::vector<Tfunc::FacturaDetalle> lineas;
    // Its purchase-order row (what Tfunc::AltaFacturaCompra writes), when
    // `conCompra`.
    bool conCompra = false;
    QString ordenCompra, numRequisicion, numProveedor, numTienda, numTicket, solicito;
    int numPedido = 0;
};

// Writes the invoices, each header linked to the entry `idPoliza` and marked
// as a finished save.  The number of invoices written, with their ids in
// order in `ids`; or, nothing written, the header call's refusal code (-109,
// -129 … -134; -5 a value missing), its text in func->MensajeError, the
// refused invoice's number (from 1) in `facturaRechazada` and, for a refused
// line (-133), the line's number in its invoice (from 1) in `lineaRechazada`.
int altaFacturasProveedor(const std::vector<FacturaProveedorLote> &facturas, int idPoliza, std::vector<int> &ids,
                          int *facturaRechazada = nullptr, int *lineaRechazada = nullptr);

}  // namespace qv::data
