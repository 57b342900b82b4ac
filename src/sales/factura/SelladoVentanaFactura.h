#pragma once

#include "sales/factura/TfrmAltaFacElecV33.h"

#include <QString>

// What the invoice window issues and what its stamping road sealed last, as
// whoever checks the issued document reads them: the CFDI version the
// window was opened for and the original string of the document it sealed.
class SelladoVentanaFactura {
public:
    explicit SelladoVentanaFactura(const TfrmAltaFacElecV33 &ventana) : v(ventana) {}

    // "3.3" or "4.0".
    QString Version() const { return v.VersionCFDI.trimmed(); }
    // The original string the last seal was made over ("" before one).
    QString CadenaOriginal() const { return v.CadenaOriginal; }

private:
    const TfrmAltaFacElecV33 &v;
};
