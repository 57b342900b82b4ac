#include "freight/AltaChoferCuenta.h"

namespace qv::freight {

int altaChoferConCuenta(Tfunc &f, int idEmpresa, int idSucursal, const Tfunc::Chofer &c, int idMayor, int &idCuenta) {
    idCuenta = 0;
    const int idChofer = f.AltaChoferes(idEmpresa, idSucursal, c);
    if (idChofer <= 0 || idMayor <= 0) return idChofer;
    // The procedure numbers the subaccount after the last one under the major account.
    const int cuenta = f.AltaSubCtas(idMayor, 0, c.nomChofer, false, false, false, false);
    if (cuenta <= 0) return cuenta;
    const int r = f.AltaCuentasEntidades(cuenta, idChofer, QStringLiteral("CHOFER"));
    if (r < 1) return r < 0 ? r : -1;
    idCuenta = cuenta;
    return idChofer;
}

}  // namespace qv::freight
