#pragma once

#include "sales/factura/TfrmAltaFacElecV33.h"

// The invoice window's save: the capture as the save stores it, the save
// itself, the window following what it wrote, and the clean-up of an
// invoice left incomplete.
class GuardadoVentanaFactura {
public:
    explicit GuardadoVentanaFactura(TfrmAltaFacElecV33 &ventana) : w(ventana) {}

    bool GuardarFactura();
    // The capture as the save stores it (GuardadoFactura), and
    // the window's members following what the save has written.
    qv::documents::FacturaElectronica FacturaAGuardar();
    void SigueGuardado(const qv::documents::FacturaElectronicaGuardada &g);
    bool EliminarFacturaIncompleta();

private:
    TfrmAltaFacElecV33 &w;
};
