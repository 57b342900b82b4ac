#pragma once

#include "sales/factura/TfrmAltaFacElecV33.h"

#include <QString>

// What the invoice window issues and what its stamping road sealed last, as
// whoever checks the issued document reads them: the CFDI version the
// window was opened for, the series and folio the document states, the
// original string of the document it sealed and the folio fiscal it holds.
class SelladoVentanaFactura {
public:
    explicit SelladoVentanaFactura(const TfrmAltaFacElecV33 &ventana) : v(ventana) {}

    // "3.3" or "4.0".
    QString Version() const { return v.VersionCFDI.trimmed(); }
    // The original string the last seal was made over ("" before one).
    QString CadenaOriginal() const { return v.CadenaOriginal; }
    // The series and folio the document is named by ("A15"; "" before one).
    QString SerieFolio() const { return v.SerieFolio.trimmed(); }
    // The folio fiscal of the stamp the window holds ("" before one).
    QString UUID() const { return v.UUID.trimmed(); }

private:
    const TfrmAltaFacElecV33 &v;
};
