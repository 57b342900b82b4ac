#include "import/ImportacionDocumentos.h"

namespace qv::importacion {

ImportacionDocumentos::ImportacionDocumentos(Importacion &corrida) : i_(corrida) {}

bool ImportacionDocumentos::TieneRutina(const QString &tipo) {
    return tipo == u"Compras";
}

FinImportacion ImportacionDocumentos::Ejecuta(const QString &tipo) {
    if (tipo == u"Compras") return Compras();
    return FinImportacion::SinRutina;
}

}  // namespace qv::importacion
