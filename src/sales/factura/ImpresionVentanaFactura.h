#pragma once

#include "sales/factura/RespuestaVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

// The printed representation of the invoice window's stamped invoice:
// its output files, its template, its data and the PDF.
class ImpresionVentanaFactura : public RespuestaVentanaFactura {
public:
    explicit ImpresionVentanaFactura(TfrmAltaFacElecV33 &ventana) : RespuestaVentanaFactura(ventana), w(ventana) {}

    // A file of the output folder named after the document: RutaSalida, the
    // document's name and the ending.  Empty when the name is blank or would
    // reach outside the folder (a separator or a "..").
    QString ArchivoSalida(const QString &terminacion) const;
    // The template file: the edit's text, else the folio settings' template
    // (the version's standard one when the settings name none), with the old
    // version names brought to 3.3 and, for notaries, their own template.
    QString PlantillaFactura(bool notarios) const;
    // The copies a print asks for: the count typed, one when it is blank,
    // not a whole number or below one.
    int Copias() const;
    bool PrepararDatosImpresion();
    void PrepararNotariosImpresion();
    // Writes the PDF of the stamped invoice and shows it (mostrar false: only
    // the file, one copy, for the mail); false when none was made.
    bool GenerarPDFFactura(bool mostrar = true);

private:
    TfrmAltaFacElecV33 &w;
};
