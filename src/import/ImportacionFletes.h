#pragma once

#include "import/ImportacionArchivos.h"

namespace qv::importacion {

// The freight masters of a carrier's workbooks: permit holders, drivers and
// trucks with their assignments, and the load reports with their waybills.  Each runs over the file grid of the run
// it is given, in its transaction and with its savepoint per record: a new
// permit holder, driver or truck takes its number inside its record through
// the freight catalogues' numbering, a truck and the assignments of its row
// are one record, and the first refused row is listed and ends the run with
// nothing of itself written.
class ImportacionFletes {
public:
    explicit ImportacionFletes(Importacion &corrida);

    static bool TieneRutina(const QString &tipo);
    FinImportacion Ejecuta(const QString &tipo);

private:
    using Paso = Importacion::Paso;

    FinImportacion Permisionarios();
    FinImportacion Choferes();
    FinImportacion Camiones();
    FinImportacion InformesCarga();
    FinImportacion InformesCargaDetalles();

    Importacion &i_;
};

}  // namespace qv::importacion
