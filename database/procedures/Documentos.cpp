// Registration of the procedures of the remaining documents.
#include "database/procedures/DocumentosComun.h"

namespace qv::procedures {

void registraDocumentos() {
    documentos::registraDocumentosRecibos();
    documentos::registraDocumentosRemisiones();
    documentos::registraDocumentosPrefacturas();
    documentos::registraDocumentosNominas();
}

}  // namespace qv::procedures
