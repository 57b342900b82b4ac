/*
 * Copies a window's stamping settings into the options and adds the session's test-user mark.
 */
#include "documents/AjustesTimbrado.h"

#include "data/TdbmAdministrativo.h"

namespace qv::documents {

// An empty setting also overwrites what `o` held; fields not assigned here keep their values.
void aplicaAjustesTimbrado(TimbradoCFDI::Opciones &o, const AjustesVentanaTimbrado &a) {
    o.rutaCertificado = a.rutaCertificado;
    o.rutaLlave = a.rutaLlave;
    o.claveLlave = a.claveLlave;
    o.rutaSalida = a.rutaSalida;
    o.rutaPrograma = a.rutaPrograma;
    o.nomPAC = a.nomPAC;
    o.rfcEmpresa = a.rfcEmpresa;
    o.userIDPAC = a.userIDPAC;
    o.userPassPAC = a.userPassPAC;
    o.urlTimbrado = a.urlTimbrado;
    o.urlTimbradoResp = a.urlTimbradoResp;
    // Case and outer blanks don't count: " Pruebas " matches. Any other type resets the mark to
    // false.
    o.usuarioPruebas = dbmAdministrativo->TipoUsuario.trimmed().toUpper() == QLatin1String("PRUEBAS");
}

}  // namespace qv::documents
