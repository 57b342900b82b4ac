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
void registraContabilidadCuentasEstado();
void registraContabilidadSaldosIniciales();
void registraContabilidadSubcuentas();
void registraContabilidadSaldos();
void registraContabilidadCierres();
void registraContabilidadAjusteTC();
void registraContabilidadIEPS();
void registraContabilidadBalanzas();
// Facturas.cpp, Notas.cpp, Cancelaciones.cpp
void registraFacturas();
void registraFacturasXML();
void registraNotas();
void registraNotasXML();
void registraCancelaciones();
// Complementos.cpp, CartaPorte.cpp, Guias.cpp
void registraComplementos();
void registraCartaPorte();
void registraGuias();
// Tesoreria*.cpp
void registraTesoreria();
// Maestros*.cpp
void registraMaestrosClientes();
void registraMaestrosProveedores();
void registraMaestrosProductos();
void registraMaestrosCatalogos();
void registraMaestrosClavesProdServ();
// FacturasVentas.cpp
void registraFacturasVentas();
void registraMaestrosFletes();
// Empresas.cpp
void registraEmpresas();
// EmpresasEnlaces.cpp
void registraEmpresasEnlaces();
// ContabilidadCatalogoBase.cpp
void registraContabilidadCatalogoBase();
// NominasCuentasInfonavit.cpp
void registraNominasCuentasInfonavit();
// NominasPoliza.cpp
void registraNominasPoliza();
// Documentos*.cpp
void registraDocumentos();
// DocumentosOrigen.cpp
void registraDocumentosOrigen();
// Agencia.cpp
void registraAgencia();
// CajaChica*.cpp, Impuestos.cpp
void registraCajaImpuestos();
// Fixed assets, their depreciation and loans (Activos*.cpp).
void registraActivos();
// RecibosPago.cpp
void registraRecibosPago();
// The cash-basis IVA and the return of operations with third parties (ImpuestosIVA.cpp).
void registraImpuestosIVA();
// The cash-flow income statement (EdoResultadosFlujo.cpp).
void registraEdoResultadosFlujo();
// The support listing of the IVA collected by registration (SoporteIVA.cpp).
void registraSoporteIVA();
// The relation of ISR and IVA retentions of customers and suppliers (RetencionesRelacion.cpp).
void registraRetencionesRelacion();
// The ISR and IETU provisional-payment determinations (Determinaciones.cpp).
void registraDeterminaciones();

void registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each business area adds its registration call here.
        registraProcedimientosCentrales();
        registraProcedimientosMenu();
        registraContabilidadMovimientos();
        registraContabilidadPolizas();
        registraContabilidadCuentas();
        registraContabilidadCuentasEstado();
        registraContabilidadSaldosIniciales();
        registraContabilidadSubcuentas();
        registraContabilidadSaldos();
        registraContabilidadCierres();
        registraContabilidadAjusteTC();
        registraContabilidadIEPS();
        registraContabilidadBalanzas();
        registraFacturas();
        registraFacturasXML();
        registraNotas();
        registraNotasXML();
        registraCancelaciones();
        registraComplementos();
        registraCartaPorte();
        registraGuias();
        registraTesoreria();
        registraMaestrosClientes();
        registraMaestrosProveedores();
        registraMaestrosProductos();
        registraMaestrosCatalogos();
        registraMaestrosClavesProdServ();
        registraFacturasVentas();
        registraMaestrosFletes();
        registraEmpresas();
        registraEmpresasEnlaces();
        registraContabilidadCatalogoBase();
        registraNominasCuentasInfonavit();
        registraNominasPoliza();
        registraDocumentos();
        registraDocumentosOrigen();
        registraAgencia();
        registraCajaImpuestos();
        registraActivos();
        registraRecibosPago();
        registraImpuestosIVA();
        registraEdoResultadosFlujo();
        registraSoporteIVA();
        registraRetencionesRelacion();
        registraDeterminaciones();

        // Last: the procedures of the data modules not written yet, declared
        // so that calling one gives a clear error.
        declaraProcedimientosTstp();
    });
}

}  // namespace qv::procedures
