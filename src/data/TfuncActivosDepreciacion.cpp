// The book depreciation run of the fixed assets, through the depreciation
// component of the stored-procedure module.
#include "data/TfuncActivos.h"

#include "data/Tstp.h"
#include "platform/db/StoredProc.h"

namespace {

using stpw::From;

// The lambda puts off reading stp until it is called. This constant is initialised with the
// program's statics, so a reference taken directly would need the module to exist by then.
const stpw::Wrapper wGenerarPolDepActivos{
    .procedure = "stpGenerarPolDepActivos;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, "pEjercicio", "pMesIni", "pMesFin", {"pUsuario", From::NomUsuario}},
    .codes = {{-309, "No se localizó el activo de la factura. "},
              {-308, "No está seleccionada la factura de Activo. "},
              {-310, "Ya está cerrado el mes, no puede agregar más información. "},
              {TfuncActivos::NadaQueDepreciar, "No hay movimientos que registrar"}},
    .defaultText = "Error desconocido. Error al ejecutar las depreciaciones de los activos. ",
    .component = []() -> qv::db::StoredProc & { return stp->GenPolDepActivos; },
};

}  // namespace

// For months 1 to 3 of 2024 the list is {2024, 1, 3}. Putting idEmpresa in front would shift each
// value to the next parameter, because pIDEmpresa is already filled by its From mark.
int TfuncActivos::GenerarPolDepActivos(int /*idEmpresa*/, int ejercicio, int mesIni, int mesFin) {
    return f_.Ejecuta(wGenerarPolDepActivos, {ejercicio, mesIni, mesFin});
}
