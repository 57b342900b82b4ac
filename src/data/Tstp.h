/*
 * Declares one reusable call object per stored procedure, all working on the same connection. The
 * objects are public members reached through the global stp, so parameter values left by one user
 * are still there for the next. Each member is tied to its procedure only by the name in its
 * initializer, which is looked up in the database and not checked by the compiler.
 */
#pragma once

#include "platform/db/StoredProc.h"

// The prepared stored-procedure calls of the firm database that the library
// wrappers and a few windows use instead of creating a call each time:
// cancellations and deletions of documents, changes of masters, the IEPS
// breakdown of an amount, the storage of a CFDI's XML and stamp, and the
// report and calculation procedures that return rows.
//
// A user closes the component, sets every input it relies on by name (values
// stay set from the previous use), executes it, reads RETURN_VALUE, the
// in/out values ("@pSubtotal"...) or walks the rows, and closes it.
class Tstp {
public:
    // Only cnn_ is set in the constructor; the call objects are then built by their own
    // initializers, each receiving that connection.
    Tstp();
    // Copying is ruled out because a copy would hold a second set of calls with their own
    // parameter values, and code using one set would not see what was set in the other.
    Tstp(const Tstp &) = delete;
    Tstp &operator=(const Tstp &) = delete;

private:
    // Has to stay declared above the StoredProc members. C++ initializes members in order of
    // declaration, so if this reference came later they would be built from it before it was
    // bound. Tstp does not own the connection, which must outlive it.
    qv::db::Connection &cnn_;

public:
    // The strings give the procedure names, some with ';1' and some without. Allow for both forms
    // when searching for the use of a procedure.
    qv::db::StoredProc EliminarRemision{cnn_, QStringLiteral("stpEliminarRemisionError;1")};
    // Cancelling and deleting are separate procedures with separate objects; inputs set on
    // CancelarFactura do not reach EliminarFactura.
    qv::db::StoredProc CancelarFactura{cnn_, QStringLiteral("stpCancelarFactura;1")};
    qv::db::StoredProc EliminarFactura{cnn_, QStringLiteral("stpEliminarFacturaError;1")};
    qv::db::StoredProc EliminarRecibo{cnn_, QStringLiteral("stpEliminarReciboError;1")};
    qv::db::StoredProc CancelarRecibo{cnn_, QStringLiteral("stpCancelarRecibo;1")};
    qv::db::StoredProc EliminarFicha{cnn_, QStringLiteral("stpEliminarFichaError;1")};
    qv::db::StoredProc ModProveedores{cnn_, QStringLiteral("stpModProveedores;1")};
    qv::db::StoredProc EliminarCheque{cnn_, QStringLiteral("stpEliminarChequeError;1")};
    qv::db::StoredProc EliminarCajaChica{cnn_, QStringLiteral("stpEliminarCajaChicaError;1")};
    // This member begins with a small letter, unlike its neighbours, and C++ names are
    // case-sensitive. ModFiltroCtasMuestra is a different member that calls another procedure.
    qv::db::StoredProc modFiltroCuentas{cnn_, QStringLiteral("stpModFiltroCuentas;1")};
    qv::db::StoredProc AltaCuentasMuestra{cnn_, QStringLiteral("stpAltaCuentasCatalogoMuestra;1")};
    qv::db::StoredProc AltaEmpresaSucNom{cnn_, QStringLiteral("stpAltaEmpresasSucNominas;1")};
    qv::db::StoredProc AltaPolizaReg{cnn_, QStringLiteral("stpAltaPolizaRegistro;1")};
    qv::db::StoredProc EliminarImpuesto{cnn_, QStringLiteral("stpEliminarImpuestoError;1")};
    // The text in the string decides what is called. It differs in spelling from the member, so
    // copy the string, not the member's name, when looking for the procedure.
    qv::db::StoredProc EliminarAcreedDiv{cnn_, QStringLiteral("stpEliminarAcredoresDivError;1")};
    qv::db::StoredProc EliminarDeudorDiv{cnn_, QStringLiteral("stpEliminarDeudoresDivError;1")};
    qv::db::StoredProc EliminarNomConta{cnn_, QStringLiteral("stpEliminarNominaConta;1")};
    qv::db::StoredProc AltaSaldosEj{cnn_, QStringLiteral("stpAltaSaldosEjercicio;1")};
    qv::db::StoredProc AltaCtaAntProv{cnn_, QStringLiteral("stpAltaCtaAnticipoProv;1")};
    qv::db::StoredProc EliminarAnticipoDetalle{cnn_, QStringLiteral("stpEliminarAnticipoDetalle;1")};
    qv::db::StoredProc ModFiltroCtasMuestra{cnn_, QStringLiteral("stpModFiltroCuentasMuestra;1")};
    qv::db::StoredProc EliminarNota{cnn_, QStringLiteral("stpEliminarNotaError;1")};
    qv::db::StoredProc ModCamiones{cnn_, QStringLiteral("stpModCamiones;1")};
    qv::db::StoredProc ModChoferes{cnn_, QStringLiteral("stpModChoferes;1")};
    qv::db::StoredProc ModBancos{cnn_, QStringLiteral("stpModBancos;1")};
    // The counterpart of AltaCtaAntProv; the two call different procedures, so a change to one
    // does not carry over to the other.
    qv::db::StoredProc AltaCtaAntCtes{cnn_, QStringLiteral("stpAltaCtaAnticipoCte;1")};
    qv::db::StoredProc EliminarFichaDet{cnn_, QStringLiteral("stpEliminarFichaDetalle;1")};
    qv::db::StoredProc ModVendedores{cnn_, QStringLiteral("stpModVendedores;1")};
    qv::db::StoredProc EliminarEdoCtaDet{cnn_, QStringLiteral("stpEliminarEstadoCtaDetalle;1")};
    qv::db::StoredProc DevolucionCheque{cnn_, QStringLiteral("stpDevolucionCheque;1")};
    qv::db::StoredProc GenerarConciliacion{cnn_, QStringLiteral("stpGenerarConciliacion;1")};
    qv::db::StoredProc ModCiudades{cnn_, QStringLiteral("stpModCiudades;1")};
    qv::db::StoredProc ModTipoRecEntrega{cnn_, QStringLiteral("stpModTipoRecEntrega;1")};
    qv::db::StoredProc ModFracciones{cnn_, QStringLiteral("stpModFracciones;1")};
    // Invoices and notes have a procedure each: a note's XML goes through AltaNotaXML.
    qv::db::StoredProc AltaFacXML{cnn_, QStringLiteral("stpAltaFacturaXML;1")};
    qv::db::StoredProc EliminarProducto{cnn_, QStringLiteral("stpEliminarProductosError;1")};
    qv::db::StoredProc AltaNotaXML{cnn_, QStringLiteral("stpAltaNotaXML;1")};
    qv::db::StoredProc CancelarNota{cnn_, QStringLiteral("stpCancelarNota;1")};
    qv::db::StoredProc EliminarCuenta{cnn_, QStringLiteral("stpEliminarCuentasContables;1")};
    // Where a procedure has in/out values, a run replaces the input with the result. Set them
    // again before the next call: if 100 went in and 80 came back, a second run without a reset
    // would start from 80.
    qv::db::StoredProc CalcDesgIEPS{cnn_, QStringLiteral("stpCalcDesgIEPS;1")};
    // Here the member and the procedure have clearly different names, so a search for one does not
    // find the other.
    qv::db::StoredProc ConvFichaDep{cnn_, QStringLiteral("stpAltaConvDep;1")};
    qv::db::StoredProc ModFacturasCte{cnn_, QStringLiteral("stpModFacturasClientes;1")};
    qv::db::StoredProc GenPolDepActivos{cnn_, QStringLiteral("stpGenerarPolDepActivos;1")};
    // The ISR, IETU and IVA calculations are three independent objects. Company, period or other
    // inputs they have in common must be set on each one.
    qv::db::StoredProc GenCalcISR{cnn_, QStringLiteral("stpGenerarCalculoISR;1")};
    qv::db::StoredProc GenFacturasInfo{cnn_, QStringLiteral("stpGenFacturasInforme;1")};
    qv::db::StoredProc GenCalcIETU{cnn_, QStringLiteral("stpGenerarCalculoIETU;1")};
    qv::db::StoredProc GenCalcIVA{cnn_, QStringLiteral("stpGenerarCalculoIVA;1")};
    qv::db::StoredProc GenRepCobranza{cnn_, QStringLiteral("stpGenerarRepCobranza;1")};
    qv::db::StoredProc AltaEmpresasConnADO{cnn_, QStringLiteral("stpAltaEmpresasConnADO;1")};
    // As with the other procedures that return rows, close it once they are read, so that the next
    // user finds it closed.
    qv::db::StoredProc GenRepConciliaRepCobEdoCta{cnn_, QStringLiteral("stpGenerarRepConciliaRepCobEdoCta;1")};
    qv::db::StoredProc RepFacturasVta{cnn_, QStringLiteral("stpRepFacturasVta;1")};
    qv::db::StoredProc ModEmpresasFolios{cnn_, QStringLiteral("stpModEmpresasFolios;1")};
    qv::db::StoredProc RepTipoDocto{cnn_, QStringLiteral("stpRepTipoDocumento")};
    // Storing the stamp is a call of its own, apart from AltaFacXML; running one does not run the
    // other.
    qv::db::StoredProc AltaFacturaTimbrado{cnn_, QStringLiteral("stpAltaFacturaTimbrado")};
    qv::db::StoredProc EliminarCotizacion{cnn_, QStringLiteral("stpEliminarCotizacionError;1")};
    qv::db::StoredProc AltaUnidadMedEmp{cnn_, QStringLiteral("stpAltaUnidadesMedEmp")};
    qv::db::StoredProc GenActivosPageIVA{cnn_, QStringLiteral("stpGenActivosPageIVA")};
    // A separate object from RepTipoDocto with a procedure of its own. Choose between them by
    // procedure, as neither sees the other's parameters.
    qv::db::StoredProc RepTipoDoctoID{cnn_, QStringLiteral("stpRepTipoDocumentoporID;1")};
    qv::db::StoredProc EliminarUniMedEmp{cnn_, QStringLiteral("stpEliminarUniMedEmp;1")};
    qv::db::StoredProc AltaNotarios{cnn_, QStringLiteral("stpAltaNotarios;1")};
    qv::db::StoredProc ModNotarios{cnn_, QStringLiteral("stpModNotarios;1")};
    // This and the next two calls correspond to the rows that Tqry reads with FacNotariosInm,
    // FacNotariosEnaj and FacNotariosAdq. Their inputs persist too, so when several rows are added
    // in a loop, set every value for each row, including the empty ones; otherwise a value from
    // the previous row is stored again.
    qv::db::StoredProc AltaFacNotariosInm{cnn_, QStringLiteral("stpAltaFacturaNotariosInmuebles;1")};
    qv::db::StoredProc AltaFacNotariosEnaj{cnn_, QStringLiteral("stpAltaFacturaNotariosEnajenantes;1")};
    qv::db::StoredProc AltaFacNotariosAdq{cnn_, QStringLiteral("stpAltaFacturaNotariosAdquirientes;1")};
};

// The one instance, created at start-up after Tqry and before Ttbl.
extern Tstp *stp;
