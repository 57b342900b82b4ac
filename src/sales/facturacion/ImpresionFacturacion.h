#pragma once

#include <QString>
#include <functional>

namespace qv::report {
class Report;
}

// The printout of a saved printed invoice or receipt: the rows of
// vista_facturas_datos_completos (one per line, the header repeated) handed
// to a template of ours as the connection "cxnFacturas", written to PDF.
namespace qv::sales {

// Writes `carpeta`/`nombre`.pdf from template `plantilla`, or from
// `plantillaPemex` when the document's customer is the PEMEX refinery, with
// the folio range's CBB picture `imagenCBB` in the template's "imgCBB"
// when that file is there; false with the reason in `error` (a missing
// template, folder or document writes nothing).  Once the file is written
// the report goes to `vistaPrevia` (the preview window) when given.
bool imprimeFacturacion(int idFactura, const QString &plantilla, const QString &carpeta, const QString &nombre,
                        QString &archivo, QString &error, const QString &plantillaPemex = QString(),
                        const QString &imagenCBB = QString(),
                        const std::function<void(const report::Report &)> &vistaPrevia = {});

}  // namespace qv::sales
