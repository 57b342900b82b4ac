#pragma once

#include <QString>

// The printed quotation: the template's connection "cxnCotizaciones" filled
// from the stored quotation (one row per line, its header repeated), the PDF
// written beside the documents and shown.
namespace qv::sales {

// Writes "Cotizacion - " + series and number + ".pdf" into `carpeta` from
// the template `plantilla`; false, with the Spanish reason in `error` and no
// file written, when the template is missing or the quotation has no row of
// the current company.  `archivo` gets the PDF's path.
bool imprimeCotizacion(int idCotizacion, const QString &plantilla, const QString &carpeta, const QString &serie,
                       int numero, QString &archivo, QString &error);

}  // namespace qv::sales
