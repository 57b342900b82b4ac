#pragma once

#include "sales/factura/RespuestaVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

// The invoice window's save: the capture as the save stores it, the save
// itself, the window following what it wrote, and the clean-up of an
// invoice left incomplete.
class GuardadoVentanaFactura : public RespuestaVentanaFactura {
public:
    explicit GuardadoVentanaFactura(TfrmAltaFacElecV33 &ventana) : RespuestaVentanaFactura(ventana), w(ventana) {}

    bool GuardarFactura();
    // The capture as the save stores it (GuardadoFactura), and
    // the window's members following what the save has written.
    qv::documents::FacturaElectronica FacturaAGuardar();
    void SigueGuardado(const qv::documents::FacturaElectronicaGuardada &g);
    bool EliminarFacturaIncompleta();
    // The invoice the window's save wrote (or the one it shows): 0 while
    // nothing is stored.
    int FacturaGuardada() const;
    // The number the save registers a new wording of the customer with when
    // the search proposed `propuesto`: that one, or past every new wording
    // already on the grid that holds it.
    int NumeroRedaccionNueva(int propuesto) const { return w.NumeroRedaccionNueva(propuesto); }
    // The travel agency's purchase the save links the invoice to (the
    // purchase picker's choice): 0 when none.
    int CompraLigada() const;

private:
    TfrmAltaFacElecV33 &w;
};
