#pragma once

#include "data/Tfunc.h"

#include <QString>

// The business functions of quotations: the header, its lines, the deletion
// and the series' last number (TfuncDocumentosRemisiones.cpp,
// TfuncContabilidadNumeros.cpp).  A quotation shares its header and line
// shapes with the remission (Tfunc::DocumentoVenta, Tfunc::LineaVenta).  Each
// procedure runs in one transaction: a result of 0 or less leaves nothing
// written.  The wrappers run through the Tfunc they are made on and leave
// their text in its MensajeError.
class TfuncCotizaciones {
public:
    explicit TfuncCotizaciones(Tfunc &f = *func) : f_(f) {}

    // A quotation header (its series is `prefijo`): its id; -122 number taken
    // for the customer series, -123 for the supplier, -124 unknown type.
    int AltaCotizaciones(const Tfunc::DocumentoVenta &d);
    // A line of a quotation (`idDocumento`); -126 when the header is missing.
    int AltaCotizacionDetalle(const Tfunc::LineaVenta &l);
    // Refused (-809) while an invoice made from it is there, -808 while it
    // holds payments.
    int EliminarCotizacion(int idCotizacion);
    // Records the invoice made from a quotation (in the invoice's unit of
    // work): false when the quotation is not the current company's.
    bool LigaFactura(int idCotizacion, int idFactura);

private:
    Tfunc &f_;
};
