#pragma once

#include "sales/factura/RespuestaVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

// The folio settings, the seal certificate and its key as the invoice
// window loads them for its folio.
class FolioVentanaFactura : public RespuestaVentanaFactura {
public:
    explicit FolioVentanaFactura(TfrmAltaFacElecV33 &ventana) : RespuestaVentanaFactura(ventana), w(ventana) {}

    // --- Folio settings, certificate and key ---
    void CargarDatosFolio();
    void CargarCertificado();
    void AvisosVigenciaCertificado();
    // The key opened for sealing, its failure left in the window's error.
    void CargarLlave();
    // The key opened with the stored password (or the one asked for):
    // not done when the file is missing or no password was given, and
    // then with the reason when the key does not open or is another's.
    ResultadoPaso AbrirLlave();

private:
    TfrmAltaFacElecV33 &w;
};
