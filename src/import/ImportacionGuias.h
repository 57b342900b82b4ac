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
    class LecturaFlete;
    // One step of a waybill run: the row, its number (column 1) and the
    // reading of its freight columns.
    using PasoGuia = std::function<Paso(int fila, int numero, LecturaFlete &lectura, QString &mensaje)>;

    FinImportacion FacturasTransportes();
    FinImportacion Guias();
    // The rows of a waybill workbook, each listed by its number (the cell as
    // typed when it is no number), the freight columns read with the
    // catalogue lookups cached for the run; the first stopped row ends it.
    FinImportacion correGuias(const PasoGuia &paso);

    Importacion &i_;
};

}  // namespace qv::importacion
