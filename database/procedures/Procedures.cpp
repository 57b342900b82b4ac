#include "database/procedures/Procedures.h"

#include <mutex>

namespace qv::procedures {

// DeclaracionesTstp.cpp
void declaraProcedimientosTstp();
// CentralRegistros.cpp
void registraProcedimientosCentrales();
// CentralMenu.cpp
void registraProcedimientosMenu();
// Contabilidad*.cpp
void registraContabilidadMovimientos();
void registraContabilidadPolizas();
void registraContabilidadCuentas();
void registraContabilidadSaldosIniciales();

void registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each business area adds its registration call here.
        registraProcedimientosCentrales();
        registraProcedimientosMenu();
        registraContabilidadMovimientos();
        registraContabilidadPolizas();
        registraContabilidadCuentas();
        registraContabilidadSaldosIniciales();

        // Last: the procedures of the data modules not written yet, declared
        // so that calling one gives a clear error.
        declaraProcedimientosTstp();
    });
}

}  // namespace qv::procedures
