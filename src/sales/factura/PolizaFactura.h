#pragma once

#include "sales/factura/RespuestaVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

// The invoice's ledger entry: the accounts it posts to, the entry built
// from a document and its posting inside the save's unit of work.
class PolizaFactura : public RespuestaVentanaFactura {
public:
    explicit PolizaFactura(TfrmAltaFacElecV33 &ventana) : RespuestaVentanaFactura(ventana), w(ventana) {}

    // The invoice's entry posted in one call inside the unit of work
    // (AsientoVenta): the save builds it from the header and lines it has
    // just written; an invoice stored earlier is read back for it.
    bool ContabilizarFactura(const qv::documents::DocumentoVenta &d);
    bool ContabilizarFactura();
    // The entry of a document on the window's accounts, and its posting
    // dated `fecha` (what ContabilizarFactura(d) does in two steps).
    qv::documents::AsientoVenta AsientoFactura(const qv::documents::DocumentoVenta &d) const;
    qv::documents::CuentasVenta CuentasFactura() const;
    bool ContabilizarFactura(const QDateTime &fecha, const qv::documents::AsientoVenta &a);
    // The movement number the invoice's entry is posted under.
    int NumeroMovimiento() const;
    // The saved invoice's entry, read back from its rows, posted again under
    // movement number `numMovimiento`; the window keeps its own number and
    // its reason shown (the step's own reason is handed back).
    ResultadoPaso ContabilizarGuardadaComo(int numMovimiento);

private:
    TfrmAltaFacElecV33 &w;
};
