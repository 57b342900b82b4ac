// Writes of the chart-of-accounts windows that no other wrapper does.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"

namespace {

// Report keeps its default, Always, so even a result of 1 puts the default text in MensajeError:
// success is told by the return value. An id of 0 fails the check and gives -5 without running the
// procedure.
const stpw::Wrapper wEstadoCuentas{
    .procedure = "stpEstadoCuentas;1",
    .params = {"pIDCuentaContable", "pEstado", "pUsuario"},
    .codes = {{-840, "No se encontró la cuenta seleccionada. "},
              {-841, "No se puede desactivar la cuenta, tiene movimientos contables registrados. "},
              {-842, "No es un estado de cuenta válido. "},
              {-843, "Error al insertar el registro de la cuenta en [cuentas contables registro]. "}},
    .defaultText = "Hubo errores en la actualización del estado de la cuenta. ",
    .checks = {{"pIDCuentaContable", stpw::notPositive, "No tiene ninguna cuenta seleccionada "}},
};

}  // namespace

int Tfunc::EstadoCuentas(int idCuentaContable, const QString &estado) {
    // pUsuario is a plain argument here, so the login name goes third, as in params.
    return Ejecuta(wEstadoCuentas, {idCuentaContable, estado, dbmAdministrativo->NomUsuario});
}
