#pragma once

#include "sales/factura/TfrmAltaFacElecV33.h"

// The folio settings, the seal certificate and its key as the invoice
// window loads them for its folio.
class FolioVentanaFactura {
public:
    explicit FolioVentanaFactura(TfrmAltaFacElecV33 &ventana) : w(ventana) {}

    // --- Folio settings, certificate and key ---
    void CargarDatosFolio();
    void CargarCertificado();
    void AvisosVigenciaCertificado();
    void CargarLlave();

private:
    TfrmAltaFacElecV33 &w;
};
