#pragma once

#include "import/ImportacionArchivos.h"

namespace qv::importacion {

// A carrier's waybill workbooks, one row per waybill, through the waybill
// window's own save: "Facturas Transportes" adds the freight record to a
// customer invoice the books hold (passing over one missing or already with
// its freight), "Guías" replaces a non-electronic customer invoice by the
// waybill of its row, header, freight record, a line per charge and the
// balanced entry under one movement number, with nothing built or stamped.
// Each row is one unit of work inside the run: the replaced invoice goes
// only when its waybill is written.  The first row that cannot be written
// is listed and ends the run; the rows before it stay.  An invoice that
// already carries its freight record is passed over, so a second run of
// the same workbook writes nothing new.
class ImportacionGuias {
public:
    explicit ImportacionGuias(Importacion &corrida);

    static bool TieneRutina(const QString &tipo);
    FinImportacion Ejecuta(const QString &tipo);

private:
    using Paso = Importacion::Paso;

    FinImportacion FacturasTransportes();
    FinImportacion Guias();

    Importacion &i_;
};

}  // namespace qv::importacion
