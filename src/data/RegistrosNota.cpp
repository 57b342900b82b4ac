/*
 * Records a note's stamp and its cancellation requests through two stored procedures. Each wrapper
 * constant lists a procedure's parameters and the texts for its refusal codes, and the matching
 * function hands it the caller's values through func->Ejecuta, whose result is returned unchanged.
 */
#include "data/RegistrosNota.h"

#include "data/Tfunc.h"

namespace qv::notas {
namespace {

using stpw::From;

// There are ten parameters but AltaNotaTimbrado passes nine values: the last, pUsuario, is filled
// from From::NomUsuario. The others pair by position, so a parameter moved here must move in the
// call too.
const stpw::Wrapper wAltaNotaTimbrado{
    .procedure = "stpAltaNotaTimbrado",
    .params = {"pIDNota",
               "pIDPac",
               "pIDEmpresaFolio",
               "pVersion",
               "pUUID",
               "pFechaTimbrado",
               "pSelloCFD",
               "pNoCertificadoSAT",
               "pSelloSAT",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-102, "No se pudieron registrar los datos del timbre de la nota. "},
              {-101, "No está seleccionada la nota. "}},
    .defaultText = "Error desconocido. No se registraron los datos del timbre de la nota. ",
};

const stpw::Wrapper wAltaNotaCancelacion{
    .procedure = "stpAltaNotaCancelacion",
    .params = {"pIDNota", "pUUID", "pFechaSolicitud", "pCode", "pMessage", {"pUsuario", From::NomUsuario}},
    .codes = {{-802, "No se pudo registrar el detalle de la cancelación de la nota en la tabla [notas cancelacion]. "},
              {-801, "No está seleccionado el UUID de la nota a cancelar. "},
              {-800, "No está seleccionada la nota a cancelar. "}},
    .defaultText = "Error desconocido. No se registró la cancelación de la nota. ",
};

}  // namespace

int AltaNotaTimbrado(const TimbreNota &t) {
    return func->Ejecuta(wAltaNotaTimbrado, {t.idNota, t.idPac, t.idEmpresaFolio, t.version, t.uuid, t.fechaTimbrado,
                                             t.selloCFD, t.noCertificadoSAT, t.selloSAT});
}

int AltaNotaCancelacion(int idNota, const QString &uuid, const QDateTime &fechaSolicitud, const QString &code,
                        const QString &message) {
    // Five values for six parameters, pUsuario again left to the wrapper. uuid, code and message
    // are all text, so swapping two would still compile and record them in the wrong place.
    return func->Ejecuta(wAltaNotaCancelacion, {idNota, uuid, fechaSolicitud, code, message});
}

}  // namespace qv::notas
