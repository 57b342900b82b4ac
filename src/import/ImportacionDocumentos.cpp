#include "import/ImportacionDocumentos.h"

namespace qv::importacion {

ImportacionDocumentos::ImportacionDocumentos(Importacion &corrida) : i_(corrida) {}

bool ImportacionDocumentos::TieneRutina(const QString &tipo) {
    return tipo == u"Compras" || tipo == u"Cheques" || tipo == u"Depósitos" || tipo == u"Notas";
}

FinImportacion ImportacionDocumentos::Ejecuta(const QString &tipo) {
    if (tipo == u"Compras") return Compras();
    if (tipo == u"Cheques") return Cheques();
    if (tipo == u"Depósitos") return Depositos();
    if (tipo == u"Notas") return Notas();
    return FinImportacion::SinRutina;
}

}  // namespace qv::importacion
