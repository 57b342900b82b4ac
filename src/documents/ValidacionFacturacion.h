#pragma once

#include "documents/CalculoFacturacion.h"

#include <QDate>
#include <QString>
#include <vector>

// The checks of a printed invoice that need no widget: the authorised folio
// range and dates of a CBB document, and each line's amounts and
// withholdings.  Each gives the sentences to show, empty when it passes.
namespace qv::documents {

struct FoliosFacturacion {
    bool esCBB = false;
    qint64 folioInicial = 0, folioFinal = 0;
    QDate fechaInicio, fechaFinal;
};

// Both checks run: the number, then the date.
QString validaRangoFolios(const FoliosFacturacion &f, qint64 numero, const QDate &fecha);

// The withholdings line `fila` (from 1) must carry for its subaccount and
// parties.  `detiene` is set when the row's message ends the line checks (a
// withholding on a foreign-currency document).
QString validaRetencionesFila(const LineaFacturacion &l, int fila, const PartesFacturacion &p, bool &detiene);

// Every line: its withholdings (the first row that breaks them ends the
// walk), its concept, its IVA and its arithmetic.  Rows without a total are
// left out past the withholdings.  With `remisiones` (a gas salesman's
// goods) every line names its remission.
QString validaPartidas(const std::vector<LineaFacturacion> &lineas, const PartesFacturacion &p, bool bienes,
                       bool remisiones = false);

}  // namespace qv::documents
