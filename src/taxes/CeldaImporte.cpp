/*
 * Turns a typed text into a stored amount cell: importeDeTexto parses it, MarcoReporte::Importe
 * writes it back as text, and one row is announced as changed; a conversion error returns before
 * the model is touched.
 */
#include "taxes/CeldaImporte.h"

#include "accounting/reportes/MarcoReporte.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"

namespace qv::taxes {

bool guardaImporteTecleado(ModeloRejilla *m, int col, int fila, const QString &texto) {
    QString celda;
    try {
        if (!texto.trimmed().isEmpty()) celda = MarcoReporte::Importe(qv::importeDeTexto(texto).raw());
    } catch (const qv::TextConversionError &e) {
        qv::ui::message(e.message());
        return false;
    }
    m->ponCelda(col, fila, celda);
    m->avisaFilas(fila, fila);
    return true;
}

}  // namespace qv::taxes
