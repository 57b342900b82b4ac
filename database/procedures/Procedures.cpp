#include "database/procedures/Procedures.h"

#include <mutex>

namespace qv::procedures {

// DeclaracionesTstp.cpp
void declaraProcedimientosTstp();
// CentralRegistros.cpp
void registraProcedimientosCentrales();
// Contabilidad*.cpp
void registraContabilidadMovimientos();
void registraContabilidadPolizas();
void registraContabilidadCuentas();
void registraContabilidadSaldosIniciales();
// EmpresasEnlaces.cpp
void registraEmpresasEnlaces();

void registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each business area adds its registration call here.
        registraProcedimientosCentrales();
        registraContabilidadMovimientos();
        registraContabilidadPolizas();
        registraContabilidadCuentas();
        registraContabilidadSaldosIniciales();
        registraEmpresasEnlaces();

        // Last: the procedures of the data modules not written yet, declared
        // so that calling one gives a clear error.
        declaraProcedimientosTstp();
    });
}

}  // namespace qv::procedures
