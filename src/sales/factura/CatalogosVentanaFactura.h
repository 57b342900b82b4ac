#pragma once

#include "sales/factura/TfrmAltaFacElecV33.h"

// The lists the invoice window prepares at creation: the header's
// catalogues and the notaries' lists.
class CatalogosVentanaFactura {
public:
    explicit CatalogosVentanaFactura(TfrmAltaFacElecV33 &ventana) : w(ventana) {}

    void PrepararCatalogosFactura();
    // The notaries' lists (property types, SAT states, SAT countries); the
    // notary's state combo shows the states.
    void LlenarListasNotarios();

private:
    TfrmAltaFacElecV33 &w;
};
