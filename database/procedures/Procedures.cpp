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
// Tesoreria*.cpp
void registraTesoreria();
// Documentos*.cpp
void registraDocumentos();

void registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each business area adds its registration call here.
        registraProcedimientosCentrales();
        registraContabilidadMovimientos();
        registraContabilidadPolizas();
        registraContabilidadCuentas();
        registraContabilidadSaldosIniciales();
        registraTesoreria();
        registraDocumentos();

        // Last: the procedures of the data modules not written yet, declared
        // so that calling one gives a clear error.
        declaraProcedimientosTstp();
    });
}

}  // namespace qv::procedures
