/*
 * Runs the queries of qry, conta and fnc and opens the tables of tbl, checking parameter names,
 * execution and column names but no values. A static list pairs each query with the parameters to
 * bind and the columns to find, both as text, and with a lambda that fetches the live query object
 * when the test reaches it. One loop closes, binds, opens and checks the queries; a second does
 * the same for the tables, which take no parameters. A database error is reported under the
 * entry's name and the loop goes on, so one run can show several mismatches.
 */
#include "tests/data/modules/ModulosFixture.h"
#include "tests/support/ValoresTexto.h"

#include <QSet>

#include <functional>

namespace {

using qv::db::Query;

// One named query: its parameters as the callers set them ("pIDEmpresa=1
// pSerie='A' pEsFijo=false pFecha=2024-01-31 pLimInferior=c:1000"), and the
// columns its callers read.
struct Caso {
    // The name shown by SCOPED_TRACE when a check fails. The macros below make it from the same
    // word as the member they return, so it is also the name to search for in the module. Like the
    // other two pointers here it points to a string literal, which lives as long as the program,
    // so a copied Caso stays valid and nothing has to be freed.
    const char *nombre;
    // Fetches the query instead of holding it, so the list can be built before the modules exist
    // and the module pointer is read afresh at each call. It returns a reference because the test
    // must close, bind and open the module's own object, not a copy of it.
    std::function<Query &()> consulta;
    // Name=value pairs split by spaces, with text values in quotes. The test uses them twice: the
    // names must be the same set as the query's own, and the values are then bound before opening.
    // A parameter added to the SQL or dropped from it needs the same change here, or the name
    // comparison fails.
    const char *parametros;
    // Column names split by spaces, in lower case, since the test lowers the names the engine
    // returns but looks these up as they stand. The list may be shorter than the result:
    // ClientesTotReg asks for numclientes alone, and other columns would be ignored. An entry that
    // left this string out would hold a null pointer, which reads as an empty list, and no column
    // would be checked.
    const char *campos;
};

// Expands to two initialisers, the name and the lambda, so that an entry with its two strings
// fills the four members of Caso in order; reordering those members would break the entries. #x
// turns the argument into text: QRY(Monedas) gives the name Monedas and a lambda returning
// qry->Monedas. A misspelt name fails to compile instead of failing in the test.
#define QRY(x) #x, []() -> Query & { return qry->x; }
// The same for the report queries held by conta. The lambda captures nothing, which works because
// conta is not a local variable; it is looked up when the lambda runs. Some of these queries, such
// as IngresosCobExe and ImporteEdoCta, also have their amounts checked per company and branch in
// LecturasEmpresaSucursalTest.cpp; here only their parameters and columns count.
#define CONTA(x) #x, []() -> Query & { return conta->x; }
// The same for the tariff functions in fnc. The written return type matters in all three macros:
// without it the lambda would return a plain Query, a temporary that cannot serve as the Query &
// that consulta promises, and the entry would not compile.
#define FNC(x) #x, []() -> Query & { return fnc->x; }

// Turns an entry's parameter text into name and value pairs, leaving the parsing to the shared
// helper in ValoresTexto.h. The values come back as QVariant, so numbers, dates, booleans and
// texts can go through one bind call. From pNumCliente=1 pIDEmpresa=1 pIDMoneda=1 the test gets
// three pairs, one for each parameter.
QList<std::pair<QString, QVariant>> valores(const char *texto) {
    return qv::test::valoresDeTexto(texto);
}

// Gives the entries by reference to one shared list, grouped by subject, with the report queries
// and tariff functions at the end. A query is covered by having an entry here: nothing collects
// them from the modules, so a new query needs its own line.
const QList<Caso> &casos() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Building it only stores the lambdas and touches no module. Long texts are split into
    // adjacent literals, which the compiler joins without adding anything, so the space at each
    // seam has to be written: without it the estado and tipopersona of the first entry would
    // become one column, estadotipopersona, and be reported missing.
    static const QList<Caso> lista = {
        // Companies, branches, users and small catalogues.
        {QRY(EmpresasporID), "pIDEmpresa=1",
         "idempresa numempresa claveempresa razonsocial nombrecorto rfcempresa curpempresa calle localidad estado "
         "tipopersona tieneretenciones porcentajeiva porcentajeretiva porcentajeretisr nomreportefac nomreporterem "
         "nomreporterec recibocon diaspago porcinteres cantidadtolerancia preguntarsaldarfac gravaieps"},
        {QRY(SucursalesporID), "pIDSucursal=1 pIDEmpresa=1",
         "idsucursal numsucursal clavesucursal razonsocial calle nomreportefac nomreporterem nomreporterec"},
        {QRY(UsuariosporReg), "pIDRegimen=1 pIDContador=1", "nomcliente"},
        {QRY(UsuariosporCorp), "pNomCliente='DEMO' pIDContador=1",
         "idusuario nomusuario password servidor basedatos escontador esdirector esusuario idempresa idsucursal "
         "usuariobd passwordbd"},
        {QRY(EmpresasFolios), "pIDEmpresa=1",
         "idempresafolio tipocomprobante nomcomprobante serie folioinicial foliofinal version nomarchivorave addenda "
         "idpac nompac esprueba activo"},
        {QRY(EmpresasCorreo), "pIDEmpresa=1",
         "nombre direccioncorreo usuariocorreo passwordcorreo hostsmtp puertosmtp hostpop3 puertopop3 formatoasunto "
         "formatomensaje ssloptions mismopassword correocopia"},
        {QRY(PACsporID), "pIDPAC=1", "nompac numpac numautpac userid userpass aplicacion urltimbrado esprueba"},
        {QRY(Monedas), "pTipoMoneda='Pesos'", "idmoneda nummoneda tipomoneda descripcion simbolo"},
        {QRY(MetodosPago), "", "idmetodopago nummetodo metodopago clavemetodo"},
        {QRY(UnidadesMed), "", "idunidadmed nomunidadmed descripcion nomfijo"},
        {QRY(UnidadesMedEmp), "pIDEmpresa=1", "nomunidadmed"},
        {QRY(TipoOperacion), "pTipoOperacion='Pago a terceros'",
         "idtipooperacion titulo nomtipooperacion numtipooperacion tipooperacion prioridad"},

        // Customers, suppliers, salesmen, RFC and products.
        {QRY(ClientesTotReg), "pIDEmpresa=1", "numclientes"},
        {QRY(ClientesporID), "pIDCliente=1",
         "idcliente numcliente idmoneda tipomoneda paterno materno nombre nomcliente rfc domicilio colonia "
         "codigopostal tipopersona tipocliente diascondpago limitecredito estadoregistro idcuentacontable idctamayor "
         "idcuentaanticipo idcuentafluctuacion idcuentacontabledlls cveestado cvepais clavecolonia cvelocalidad "
         "cvemunicipio cveregimen cvesociedad"},
        {QRY(ProveedoresporID), "pIDProveedor=1",
         "idproveedor numproveedor tipomoneda nomproveedor tipoproveedor tipopersona rfc tieneretenciones "
         "porcentajeretiva porcentajeretisr diascondpago estadoregistro idcuentacontable idcuentaanticipo "
         "idcuentafluctuacion idcuentacontabledlls cveregimen"},
        {QRY(VendedoresporID), "pIDVendedor=1",
         "idvendedor numvendedor nomvendedor tipocomision porcentajecomision idcamion nomusuario password rfc "
         "idcuentacontable"},
        {QRY(ProveedoresporNum), "pNumProveedor=1 pIDEmpresa=1 pTipoProveedor='Bienes' pIDMoneda=1",
         "idproveedor nomproveedor rfc"},
        {QRY(VendedoresporNum), "pNumVendedor=1 pIDEmpresa=1 pIDSucursal=1", "idvendedor nomvendedor"},
        {QRY(RFC), "pRFC='XAXX010101000'", "idrfc rfc nombre tipopersona domicilio esproveedor escliente"},
        {QRY(ClientesporNum), "pNumCliente=1 pIDEmpresa=1 pIDMoneda=1", "idcliente nomcliente rfc"},
        {QRY(ProveedoresTotReg), "pIDEmpresa=1", "numproveedor"},
        {QRY(UltCompraCte), "pIDCliente=1 pIDSucursal=1", "idfactura numfactura fecha totalpagar"},
        {QRY(ProveedoresporRFC), "pRFC='XAXX010101000' pIDEmpresa=1 pTipoProveedor='Bienes' pIDMoneda=1",
         "idproveedor"},
        {QRY(ProductosporNum),
         "pIDEmpresa=1 pIDSucursal=1 pTipoProducto='Servicios' pTipoFactura='Cliente' pIDCliente=0 pEsFijo=false "
         "pNumProducto=1",
         "idproducto nomproducto"},
        {QRY(RFCList), "", "idrfc rfc nombre"},
        {QRY(ProductosporID), "pIDProducto=1",
         "idproducto numproducto claveproducto marcaproducto nomproducto descripcion unimedproducto presentacion "
         "esinventario tipoproducto tipofactura esdesgloseiva idcuentacontable idcliente costo preciobase precio1 "
         "precio10 familia porcentajeieps ieps claveprodserv claveunidad"},
        {QRY(ClientesporRFC), "pRFC='XAXX010101000' pIDEmpresa=1 pIDMoneda=1 pTipoCliente='Cliente'", "idcliente"},
        {QRY(ClientesporNom), "pNomCliente='PUBLICO' pIDEmpresa=1 pIDMoneda=1", "idcliente"},
        {QRY(ProveedoresporNom), "pNomProveedor='X' pIDEmpresa=1 pTipoProveedor='Bienes' pIDMoneda=1", "idproveedor"},
        {QRY(ProductosporNom),
         "pIDEmpresa=1 pIDSucursal=1 pTipoProducto='Servicios' pTipoFactura='Cliente' pNomProducto='X' "
         "pIDCliente=0 pEsFijo=false",
         "idproducto"},
        {QRY(ClientesList), "pIDEmpresa=1 pIDMoneda=1",
         "idcliente idempresa idsucursal numcliente idmoneda paterno materno nombre nomcliente rfc"},
        {QRY(ProveedoresList), "pIDEmpresa=1 pTipoProveedor='Bienes' pIDMoneda=1", "idproveedor nomproveedor"},
        {QRY(RFCporID), "pIDRFC=1", "idrfc rfc nombre"},
        {QRY(ComisionesPend), "pIDVendedor=1", "idcomision numcomision estadoregistro totalcomision"},
        {QRY(ComisionesporNum), "pNumFactura=1 pNumComision=1 pIDEmpresa=1 pIDSucursal=1", "idcomision"},
        {QRY(ClientesMetPago), "pIDCliente=1",
         "metodopago numctapago idcatusocfdi cveusocfdi nomusocfdi idcatformapago cveformapago nomformapago "
         "idcatmetodopago cvemetodopago nommetodopago condpago"},
        {QRY(ProvListporTipoProv), "pIDEmpresa=1 pIDSucursal=1 pTipoProveedor='Bienes'",
         "idproveedor numproveedor nomproveedor rfc idcuentacontable tipomoneda"},

        // Customer invoices and notes.
        {QRY(FacturasCteNum), "pNumFactura=1 pEsElectronica=true pSerie='A' pIDEmpresa=1",
         "idfactura numfactura serie idcliente nomcliente tipomoneda totalpagar retiva estadofactura uuid"},
        {QRY(FacturasDet), "pIDFactura=1",
         "idfacturadetalle idproducto claveprodserv claveunidad cantidad preciounitario importedescto iva "
         "porcentajeiva idcuentacontable"},
        {QRY(FacturasCte),
         "pIDEmpresa=1 pIDSucursal=1 pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 pIDMonedaCte=1 "
         "pTipoProducto='Servicios'",
         "idfactura numfactura fechafactura"},
        {QRY(FacturasporID), "pIDFactura=1", "idfactura idcliente totalpagar"},
        {QRY(NotasDet), "pIDNota=1", "idnotadetalle idnota idfactura subtotal iva"},
        {QRY(FacturasReg), "pIDFactura=1", "idfacturaregistro idfactura cantidadpagada"},
        {QRY(FacturasCompl), "pIDFactura=1", "idfactura razonsocial nomcliente totalpagarletra idfacturadetalle"},
        {QRY(TasasIVAFac), "pIDFactura=1", "porcentajeiva iva subtotal estasacero esexenta"},
        {QRY(TasasIEPSFac), "pIDFactura=1", "porcentajeieps ieps subtotal"},
        {QRY(TasasIVANota), "pIDNota=1", "porcentajeiva iva subtotal"},
        {QRY(FacCteNumComp), "pNumFactura='A1' pIDEmpresa=1", "idfactura"},
        {QRY(FacArrendamiento), "pIDFactura=1", "idfactura numpredial ubicacion"},
        {QRY(FacCteNumCElec), "pNumFactura='A1' pEsElectronica=true pIDEmpresa=1", "idfactura"},
        {QRY(NotaCteNum), "pIDEmpresa=1 pIDSucursal=1 pTipoNota='Crédito' pSerie='NC' pNumNota=1 pEsElectronica=true",
         "idnota"},
        {QRY(NotaCompl), "pIDNota=1", "idnota numnota"},
        {QRY(FacDetalle), "pIDFacturaDet=1", "idfacturadetalle"},
        {QRY(FacNotariosInm), "pIDFacturaNotario=1", "idfacturanotario tipoinmueble calle"},
        {QRY(FacNotariosEnaj), "pIDFacturaNotario=1", "nombre appaterno apmaterno rfc curp porcentaje"},
        {QRY(FacNotariosAdq), "pIDFacturaNotario=1", "nombre appaterno apmaterno rfc curp porcentaje"},
        {QRY(FacNotarios), "pIDFacturaNotario=1", "idfacturanotario numinstrumento fechafirma montooperacion"},
        {QRY(Notas),
         "pIDEmpresa=1 pIDSucursal=1 pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 pTipoNota='Crédito' "
         "pTipoFactura='Cliente'",
         "idnota numnota ejercicio mes"},
        {QRY(FacComplPago), "pIDFactura=1", "idfactura"},

        // Remissions, receipts, quotations, pre-invoices and purchases.
        {QRY(FacturasProvPend), "pIDProveedor=1 pIDEmpresa=1 pIDSucursal=1", "idfactura saldoapagar"},
        {QRY(FacturasProvNum), "pIDProveedor=1 pNumFactura=1 pIDEmpresa=1", "idfactura"},
        {QRY(RemisionesCteNum), "pNumRemision=1 pSerie='R' pIDEmpresa=1", "idremision"},
        {QRY(RemisionesDet), "pIDRemision=1", "idremisiondetalle"},
        {QRY(RecibosCteNum), "pNumRecibo=1 pIDEmpresa=1", "idrecibo"},
        {QRY(RecibosDet), "pIDRecibo=1", "idrecibodetalle"},
        {QRY(UltRecibo), "pIDEmpresa=1 pIDSucursal=1", "idrecibo"},
        {QRY(UltRemision), "pIDEmpresa=1 pIDSucursal=1", "idremision"},
        {QRY(FacturasProv),
         "pIDEmpresa=1 pIDSucursal=1 pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 "
         "pTipoProveedor='Bienes' pIDMoneda=1",
         "idfactura"},
        {QRY(RecibosCte), "pIDEmpresa=1 pIDSucursal=1 pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12",
         "idrecibo"},
        {QRY(RemisionesCte), "pIDEmpresa=1 pIDSucursal=1 pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12",
         "idremision"},
        {QRY(RemisionesReg), "pIDRemision=1", "idremisionregistro"},
        {QRY(ComprasRep), "pIDEmpresa=1 pIDSucursal=1",
         "idcompra serie numcompra nomcliente idfactura fechafactura nomproveedor totalpagar"},
        {QRY(ComprasPendPago), "pIDProveedor=1 pIDEmpresa=1 pIDSucursal=1", "idcompra idfactura"},
        {QRY(ComprasporNum), "pNumCompra=1 pIDEmpresa=1", "idcompra idfactura"},
        {QRY(FacturasProvNumComp), "pIDProveedor=1 pNumFactura='F1'", "idfactura"},
        {QRY(CotizacionesCompl), "pIDCotizacion=1", "idcotizacion"},
        {QRY(CotizacionesCteNum), "pNumCotizacion=1 pSerie='C' pIDEmpresa=1", "idcotizacion"},
        {QRY(CotizacionesDet), "pIDCotizacion=1", "idcotizaciondetalle"},
        {QRY(RecibosReg), "pIDRecibo=1", "idreciboregistro"},
        {QRY(FacturasProvID), "pIDProveedor=1 pIDFactura=1", "idfactura"},
        {QRY(PrefacturaporID), "pIDPrefactura=1", "idprefactura"},

        // Banks, cheques, deposits, petty cash and advances.
        {QRY(BancosList), "pIDEmpresa=1 pIDSucursal=1",
         "idbancocuenta nombanco cuentabancaria tipomoneda simbolo estadoregistro clave saldo iniciocheques numbanco "
         "idcuentacontable idctamayor rfc idcuentafluctuacion"},
        {QRY(BancosNomCta), "pIDEmpresa=1 pIDSucursal=1 pClave='BANAMEX' pCuentaBancaria='123'", "idbancocuenta"},
        {QRY(ChequesNumMax), "pIDBancoCuenta=1", "numcheque"},
        {QRY(BancosID), "pIDBancoCuenta=1", "idbancocuenta idcuentacontable"},
        {QRY(DepositosList), "pIDEmpresa=1 pIDSucursal=1 pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=1 pMes=1",
         "iddeposito idficha numficha cantidadpagada"},
        {QRY(CobranzasTipo), "pTipoCobranza='Efectivo'", "idcobranza cobranza nomcobranza tipocobranza clave"},
        {QRY(BancoCve), "pNomBanco='BANAMEX'", "idbanco banco nombanco clave"},
        {QRY(Depositos), "pIDEmpresa=1 pIDSucursal=1 pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=1 pMes=1",
         "iddeposito numdeposito totaldeposito"},
        {QRY(DepositosFichas), "pIDEmpresa=1 pIDSucursal=1 pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=1 pMes=1",
         "iddeposito numficha"},
        {QRY(UltFicha), "pIDEmpresa=1 pIDSucursal=1", "idficha"},
        {QRY(BancosCtasporNum), "pIDEmpresa=1 pIDSucursal=1 pNumBanco=1", "idbancocuenta"},
        {QRY(CajaChicaporNum), "pIDEmpresa=1 pNumCajaChica=1 pEjercicio=2024 pMes=1 pTipoCaja='Caja' pIDChofer=0",
         "idcajachica"},
        {QRY(CajaChicaDet), "pIDCajaChica=1", "idcajachicadetalle"},
        {QRY(TranNumMax), "pIDBancoCuenta=1 pMes=1 pEjercicio=2024", "numcheque"},
        {QRY(Cheques),
         "pIDBancoCuenta=1 pIDEmpresa=1 pIDSucursal=1 pTipoCheque='Cheque' pEjercicioIni=2024 pEjercicioFin=2024 "
         "pMesIni=1 pMesFin=12",
         "idcheque numcheque beneficiario totalcheque"},
        {QRY(ChequeNum), "pIDBancoCuenta=1 pNumCheque=1", "idcheque"},
        {QRY(TarjetaNumMax), "pIDBancoCuenta=1 pMes=1 pEjercicio=2024", "numcheque"},
        {QRY(ChequesporID), "pIDCheque=1", "idcheque"},
        {QRY(AnticiposporProv), "pIDEmpresa=1 pIDSucursal=1 pIDProveedor=1", "idanticipo"},
        {QRY(ChequesConta), "pEjercicio=2024 pMes=1 pIDBancoCuenta=1 pIDEmpresa=1 pTipoCheque='Cheque'", "idcheque"},
        {QRY(AnticiposDet),
         "pIDEmpresa=1 pIDSucursal=1 pTipoAnticipo='Proveedor' pEjercicio=2024 pMes=1 pIDMoneda=1 "
         "pTipoProveedor='Bienes'",
         "idanticipo"},
        {QRY(ChequesContaporID), "pIDCheque=1",
         "idcheque totalcheque tipomoneda fecha tipomovimiento posicionmaystr posicionstr posicion nomcuentacontable "
         "tipocuenta importe cargo abono"},
        {QRY(ComprasPagosRep), "pIDEmpresa=1 pIDSucursal=1", "idcheque fecha"},
        {QRY(ChequesCompporID), "pIDCheque=1", "idcheque"},
        {QRY(Cobranzas), "pOtrosIngresos=false", "idcobranza cobranza"},
        {QRY(FichasporID), "pIDFicha=1", "idficha"},

        // Accounts, ledger lines, journal entries and taxes.
        {QRY(CuentaIVADoc), "pIDDocumento=1 pNomDocumento='Fac' pNomCtaMayorFijo='IVA POR RECUPERAR'",
         "idcontabilidad idcuentacontable importe tipomovimiento nomcuentafijo"},
        {QRY(CtasContablesporID), "pIDCuentaContable=1",
         "idcuentacontable numcuentacontable nomcuentacontable nomcuentafijo"},
        {QRY(CtasMuestraporID), "pIDCuentaContable=1",
         "idcuentacontable numcuentacontable nomcuentacontable nomcuentafijo"},
        {QRY(SaldoCuenta), "pIDCuentaContable=1 pFechaFinal=2024-02-01", "cargo abono saldo"},
        {QRY(Nominas),
         "pIDEmpresa=1 pIDSucursal=1 pEjercicio=2024 pMes=1 pTipoNomina='Quincenal' pNumPeriodo=1 "
         "pIDPeriodoTrabajo=1",
         "idnomina totalpagar"},
        {QRY(Polizas), "pIDEmpresa=1 pIDSucursal=1 pEjercicio=2024 pMes=1 pTipoPoliza='Diario'",
         "idpoliza descripcion"},
        {QRY(PolizasDet), "pIDPoliza=1", "idcuentacontable nomctamayor nomcuentafijo cargo abono"},
        {QRY(Contabilidad), "pIDEmpresa=1 pIDDocumentoRef=1 pDocumentoRef='CH'", "idcontabilidad"},
        {QRY(ContabilidadDep), "pIDEmpresa=1 pIDSucursal=1 pIDDeposito=1",
         "idcuentacontable tipomovimiento cargo abono"},
        {QRY(PolizaDesc), "pIDEmpresa=1 pIDSucursal=1 pDescripcion='X'", "idpoliza"},
        {QRY(SaldoCtaMay), "pIDCtaMayor=1 pFechaFinal=2024-02-01", "cargo abono saldo"},
        {QRY(CtaMayor), "pIDEmpresa=1 pIDSucursal=1 pNomCuentaFijo='BANCOS'", "idcuentacontable"},
        {QRY(SubCuenta), "pIDEmpresa=1 pIDSucursal=1 pNomCuentaFijo='X' pIDCtaMayor=1", "idcuentacontable"},
        {QRY(CtaMayorNom), "pIDEmpresa=1 pIDSucursal=1 pNomCuenta='BANCOS'", "idcuentacontable"},
        {QRY(CuentasContablesSub), "pIDEmpresa=1 pIDSucursal=1 pIDCtaMayor=1", "idcuentacontable"},
        {QRY(SubCuentaNom), "pIDEmpresa=1 pIDSucursal=1 pNomCuenta='X' pIDCtaMayor=1", "idcuentacontable"},
        {QRY(SubCtasMuestra), "pIDCtaMayor=1", "idcuentacontable nivelcuenta posicion"},
        {QRY(CtasMuestraTitulo), "", "idcuentacontable nomcuentacontable"},
        {QRY(SubCtasList), "pIDEmpresa=1 pIDSucursal=1 pIDCtaMayor=1", "idcuentacontable nivelcuenta posicion"},
        {QRY(CtasContaTitulo), "pIDEmpresa=1 pIDSucursal=1", "idcuentacontable nomcuentacontable"},
        {QRY(CtasMayorList), "pIDEmpresa=1 pIDSucursal=1", "idcuentacontable nivelcuenta posicion"},
        {QRY(ContabilidadDoc), "pIDEmpresa=1 pDocumento='Caja' pIDDocumento=1 pIDCtaMayor=1",
         "idcuentacontable nomcuentafijo idrfc cargo abono"},
        {QRY(AcreedDivActivosMax), "pIDEmpresa=1 pIDSucursal=1", "posicion"},
        {QRY(ImpuestosporID), "pIDImpuesto=1", "idimpuesto"},
        {QRY(contaTot), "pIDEmpresa=1 pIDCuentaContable=1 pTipoPoliza='2% S/Nominas' pEjercicio=2024 pMes=1",
         "importe"},
        {QRY(LineaCapConta), "pIDEmpresa=1 pLineaCaptura='0123'",
         "tipomovimiento esctamayor numctamayor nomctamayor posicion nomcuentacontable importe"},
        {QRY(CuentasFlucID), "pIDCuentaContable=1",
         "idcuentacontablefluc idcuentacontable nomcuentacontable idcuentafluctuacion"},

        // Trucks, drivers, waybills and carta porte.
        {QRY(CamionesporNum), "pIDEmpresa=1 pIDSucursal=1 pNumCamion=1 pTipoCamion=''", "idcamion"},
        {QRY(CamionporID), "pIDCamion=1", "idcamion numcamion descripcion placas"},
        {QRY(ChoferesporID), "pIDChofer=1", "idchofer nomchofer rfc"},
        {QRY(ChoferesporNum), "pIDEmpresa=1 pIDSucursal=1 pNumChofer=1", "idchofer"},
        {QRY(ChoferesporRFC), "pIDEmpresa=1 pIDSucursal=1 pRFC='X'", "idchofer"},
        {QRY(LiquidacionesRegporID), "pIDLiquidacion=1", "idliquidacion"},
        {QRY(LiquidacionesporNum), "pIDCamion=1 pNumLiquidacion=1", "idliquidacion"},
        {QRY(FacComplTrans), "pIDFactura=1", "idfactura idfacturadetalletrans"},
        {QRY(FacturasTrans), "pIDFactura=1", "idfactura"},
        {QRY(FacDetTrans), "pIDFactura=1",
         "idfacturadetalletrans idfactura numbulto clase descripcion usuario fechacreado"},
        {QRY(InformeCargaDet), "pIDInforme=1", "idinformecarga idfactura numfactura"},
        {QRY(EmpresasTrans), "pIDEmpresa=1",
         "origen remitente recogeren fraccion destino destinatario entregaen maniobras tipocobro permisionario "
         "camion unimedpeso modificacuota modificaflete modificaseguro modificarecoleccion modificaentrega "
         "modificamaniobras"},
        {QRY(CajaLiqChoferporNum), "pIDEmpresa=1 pIDSucursal=1 pNumCajaChica=1 pTipoCaja='Liq' pIDChofer=1",
         "idcajachica"},
        {QRY(TransportesRem), "pIDRemision=1", "idremision idtransporte"},
        {QRY(TransportesDet), "pIDTransporte=1", "idtransporte numbulto clase descripcion"},
        {QRY(FacCartaPorte), "pIDFacturaCartaPorte=1", "idfacturacartaporte"},
        {QRY(FacCartaPorteAuto), "pIDFacturaCartaPorte=1", "idfacturacartaporte"},
        {QRY(FacCartaPorteMerc), "pIDFacturaCartaPorte=1", "idfacturacartaporte"},
        {QRY(CamionRemporID), "pIDCamion=1", "idcamionremcp"},

        // Report queries.
        {CONTA(BalanzaComp), "pFecha=2024-02-01 pEjercicio=2024 pMes=2 pFechaFin=2024-02-29",
         "idctamayor posicionctamayor nomctamayor idcuentacontable posicion nomcuentacontable esctamayor naturaleza "
         "cargoant abonoant saldoant cargoact abonoact saldoact"},
        {CONTA(BalanzaCompSinC), "pFecha=2024-02-01 pEjercicio=2024 pMes=2 pFechaFin=2024-02-29",
         "idcuentacontable cargoant abonoant saldoant cargoact abonoact saldoact"},
        {CONTA(BalanzaCompMay), "pFecha=2024-02-01 pEjercicio=2024 pMes=2 pFechaFin=2024-02-29 pIDCtaMayor=1",
         "idctamayor posicionctamayor nomctamayor cargoant abonoant saldoant cargoact abonoact saldoact"},
        {CONTA(BalanzaCompMaySinC), "pFecha=2024-02-01 pEjercicio=2024 pMes=2 pFechaFin=2024-02-29 pIDCtaMayor=1",
         "idctamayor cargoant saldoact"},
        {CONTA(ChequesPos),
         "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 pIDBancoCuenta=1 pIDEmpresa=1 pIDSucursal=1",
         "idcheque numcheque beneficiario totalcheque fecha fechapos liberado"},
        {CONTA(ConsecChIVA),
         "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 pIDBancoCuenta=1 pIDEmpresa=1 pIDSucursal=1",
         "idcheque fecha tipocheque clavecheque mes numcheque numtarjeta totalcheque beneficiario descripcion "
         "totalanticipo subtotal iva ivatot ivaporrec retiva retisr ieps totalpagar cantidadpagadaantic desccheque"},
        {CONTA(ISPTImpuesto), "pTipoTabla='MENSUAL' pFecha=2024-01-31 pLimiteInferior=c:1000 pEjercicio=2024",
         "limiteinferior cuotafija porcentaje"},
        {CONTA(Ingresos), "pIDCtaMayor=1 pEjercicio=2024",
         "idcuentacontable nivelcuenta idctamayor posicionctamayor nomctamayor posicion nomcuentacontable naturaleza "
         "nomctamayorfijo saldo"},
        {CONTA(IngresosMes), "pIDCuentaContable=1 pEjercicio=2024 pMes=1", "naturaleza saldo"},
        {CONTA(IngresosMayMes), "pIDCtaMayor=1 pDesde=2024-01-01 pHasta=2025-01-01", "mes naturaleza saldo"},
        {CONTA(IngresosFacMes), "pIDCtaMayor=1 pDesde=2024-01-01 pHasta=2025-01-01", "ejercicio mes importereal"},
        {CONTA(RepAnalisisActivo), "pEjercicio=2024 pMesIni=1 pMesFin=12 pIDEmpresa=1",
         "tipocheque subtotal ieps ivatot iva retiva retisr totalpagar"},
        {CONTA(RepFoliosFac), "pEsElectronica=true pEjercicio=2024 pMes=1 pIDEmpresa=1 pIDSucursal=1",
         "idfactura rfccliente serie numfactura ejercicioaprobacion numaprobacion fechafactura totalpagar iva "
         "estadofactura tipocomprobante pedimento fechapedimento aduana idempresa idsucursal ejercicio mes "
         "eselectronica tiporegistro estadoregistro"},
        {CONTA(RepLiqChoferesPag), "pDesde=2024-01-01 pHasta=2025-01-01 pIDEmpresa=1 pIDSucursal=1",
         "numchofer nomchofer numcajacomp gastos iva costosimpl anticipos cantidadpagada idcajachica idchequeacred "
         "fecharegistroacred clavechequeacred numchequecompacred ejerciciocaja mescaja"},
        {CONTA(RepLiqChoferesPend), "pDesde=2024-01-01 pHasta=2025-01-01 pIDEmpresa=1 pIDSucursal=1",
         "numchofer nomchofer numcajacomp gastos iva costosimpl anticipos idcajachica idchequeacred"},
        {CONTA(RepResSopCH), "pDesde=2024-01-01 pHasta=2025-01-01 pIDEmpresa=1 pIDSucursal=1",
         "idbancocuenta nomcuentabanco tipocheque mes costos sueldos imsseinf gastos activo gastosfin otrosgastos "
         "costosimpl gastosnodeduc anti traspasos prestamos otros iva ivaporrec retiva retisr ieps totalpagar"},
        {CONTA(RepSopCHEdoCta), "pDesde=2024-01-01 pHasta=2025-01-01 pIDEmpresa=1 pIDSucursal=1",
         "idcheque idbancocuenta nomcuentabanco fecha fechaedo tipocheque clavecheque mesedo numchequecomp "
         "beneficiario costos sueldos imsseinf gastos activo gastosfin otrosgastos gastosnodeduc iva retisr retiva "
         "totalpagar"},
        {CONTA(RepSopIVACobEdoCta), "pEjercicio=2024 pMesIni=1 pMesFin=12 pIDEmpresa=1 pIDSucursal=1",
         "mesedo formapago idbancocuentaficha nomcuentacontableficha formapagoficha fechafactura numfaccomp fechaedo "
         "clavepagoficha numfichacomp nomcliente gravado exento retisr retiva totalpagar ivaporcob ivacob"},
        {CONTA(RepSoporteCH), "pDesde=2024-01-01 pHasta=2025-01-01 pIDEmpresa=1 pIDSucursal=1",
         "idcheque idbancocuenta nomcuentabanco fecha tipocheque clavecheque mes numchequecomp numtarjeta numcheque "
         "totalcheque beneficiario descripcion subtotal costos sueldos subsidios impuestos creditos imsseinf gastos "
         "activo gastosfin otrosgastos costosimpl gastosnodeduc anti traspasos prestamos otros iva ivatot ivaporrec "
         "retiva retisr ieps totalpagar"},
        {CONTA(RepSoporteCHClases), "pDesde=2024-01-01 pHasta=2025-01-01 pIDEmpresa=1 pIDSucursal=1",
         "idcheque idbancocuenta nomcuentabanco fecha fechaaplicado tipocheque clavecheque numchequecomp numtarjeta "
         "numcheque totalcheque beneficiario nomctamayorfijodet tipooperacion tipofac subtotal iva ivaporrec retiva "
         "retisr ieps totalpagar"},
        {CONTA(RepSoporteCHPos),
         "pDesde=2024-01-01 pHasta=2025-01-01 pMesIni=1 pMesFin=12 pIDEmpresa=1 "
         "pIDSucursal=1",
         "idcheque idbancocuenta nomcuentabanco fecha fechaaplicado tipocheque clavecheque mes mesap numchequecomp "
         "beneficiario costos sueldos imsseinf gastos activo gastosfin otrosgastos costosimpl gastosnodeduc iva "
         "retisr retiva totalpagar"},
        {CONTA(RepSoporteCHReg), "pDesde=2024-01-01 pHasta=2025-01-01 pIDEmpresa=1 pIDSucursal=1",
         "idcheque idbancocuenta fecha mes costos gastos totalpagar"},
        {CONTA(SaldoBancoCHPos), "pFecha=2024-02-01", "cargo abono saldo"},
        {CONTA(ActivoPag), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(AnticipoCte), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(AnticipoCteEdoCta), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(AnticiposProv), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(AnticiposProvEdoCta), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(ChequesEdoCtaSinAnti), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1",
         "mes costos sueldos imsseinf gastos activo gastosfin otrosgastos"},
        {CONTA(DeducPag), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(DepContablesXMes), "pEjercicio=2024 pMes=1 pIDEmpresa=1 pIDSucursal=1", "mes cargo abono"},
        {CONTA(DevolucionesVta), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1",
         "mes gravado exento retisr retiva totalpagar"},
        {CONTA(GanPerCambCHGira), "pIDCtaGanPerdCambiaria=1 pEjercicio=2024", "mes saldo"},
        {CONTA(GanPerCambEdoCta), "pIDCtaGanPerdCambiaria=1 pEjercicio=2024", "mes saldo"},
        {CONTA(ISPTCredito), "pTipoTabla='MENSUAL' pFecha=2024-01-31 pLimiteInferior=c:1000 pEjercicio=2024",
         "limiteinferior credito"},
        {CONTA(IVARecMes), "pIDCtaMayor=1 pEjercicio=2024 pMes=1", "importereal"},
        {CONTA(ImporteEdoCta), "pIDCtaMayor=1 pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1",
         "idcuentacontabledet posiciondet nomcuentacontabledet idctamayor posicionctamayor nomctamayor "
         "nomctamayorfijodet subtotalch"},
        {CONTA(ImporteEdoCtaporCta), "pIDCuentaContable=1 pEjercicio=2024 pMes=1 pIDEmpresa=1 pIDSucursal=1",
         "idcuentacontabledet posiciondet mes subtotalch"},
        {CONTA(IngCobCtas), "pIDCuentaContable=1 pEjercicio=2024", "ejercicio mes documento importereal"},
        {CONTA(IngresoEdoCta), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1",
         "mes gravado exento retisr retiva totalpagar"},
        {CONTA(IngresosCHGirado), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1",
         "mes gravado exento retisr retiva totalpagar"},
        {CONTA(IngresosCobExe), "pIDEmpresa=1 pIDSucursal=1 pEjercicio=2024 pMes=1", "mes importereal"},
        {CONTA(IngresosCobGravPorc), "pIDEmpresa=1 pIDSucursal=1 pEjercicio=2024 pMes=1 pPorcIVA=c:16",
         "mes importereal"},
        {CONTA(IngresosCobMes), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(MasIng), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "ejercicio mes importe"},
        {CONTA(MenosIng), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "ejercicio mes importe"},
        {CONTA(MercPag), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "mes importereal"},
        {CONTA(PagosProvISRPagMes), "pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1", "ejercicio mes importe"},
        {CONTA(PagosProvPag), "pTipoImpuesto='ISR' pEjercicio=2024 pIDEmpresa=1 pIDSucursal=1",
         "ejercicio mes idtipoimpuesto tipoimpuesto totalimpuesto actualizacion recargos totalcontribuciones "
         "cantidadpagada saldoapagar cantidadpagadareal"},
        {CONTA(SSInfoPagXMes), "pIDCtaMayor=1 pEjercicio=2024 pMes=1", "mes importereal"},
        {CONTA(SubsidioNomMes), "pEjercicio=2024 pMes=1 pIDEmpresa=1 pIDSucursal=1 pIDCuentaContable=1", "importe"},
        {CONTA(SueldosPagXMes), "pIDCtaMayor=1 pEjercicio=2024 pMes=1", "mes importereal"},

        // Tariff functions.
        {FNC(TarifaRecEntrega), "pTipoRecEntrega='Entrega' pIDRecEntrega=1 pFecha=2024-06-01 pLimInferior=c:500",
         "tarifa"},
        {FNC(TarifaClaseCiudad), "pIDCiudad=1 pNumClase=1 pFecha=2024-06-01", "tarifa"},
        {FNC(TarifaSeguro), "pFecha=2024-06-01 pLimInferior=c:500", "tarifa"},
        {FNC(TarifaManiobra), "pIDManiobra=1 pFecha=2024-06-01 pLimInferior=c:500", "tarifa"},
    };
    return lista;
}

// Makes a set of lower-case names, so two lists can be compared without regard to letter case,
// order or repeats. pIDEmpresa and pidempresa become one element, and a parameter listed twice
// counts once. An empty list gives an empty set, so a query without parameters matches only an
// entry that sets none.
QSet<QString> enMinusculas(const QStringList &l) {
    QSet<QString> s;
    for (const QString &x : l) s.insert(x.toLower());
    return s;
}

}  // namespace

namespace qv::test {

// Every named and report query takes exactly the parameters its callers set,
// runs on the engine and returns the columns its callers read.
TEST_F(ModulosDb, EveryQueryRunsWithItsParametersAndColumns) {
    // The entries do not depend on each other: each round fetches its own query, and a failed
    // check is recorded without stopping the loop. The const reference avoids copying a Caso, with
    // its std::function, at each round.
    for (const Caso &c : casos()) {
        // Adds the query's name to the failures raised in this round; the checks run on the same
        // lines for each entry, so without it a report would not say which query failed. The trace
        // ends with the scope, also when continue leaves the round early.
        SCOPED_TRACE(c.nombre);
        // The lambda runs here, inside the fixture, and q is the module's own query object. What
        // is done to it outlasts the round, so the values bound below stay in the module's query.
        Query &q = c.consulta();
        // An earlier use may have left this shared query open on another result. Closing it first
        // makes the open below a new run with this round's values.
        q.close();
        const auto params = valores(c.parametros);
        QStringList esperados;
        // Takes the names alone. For ClientesporNum this gives pNumCliente, pIDEmpresa and
        // pIDMoneda, and the query must ask for exactly these three.
        for (const auto &[n, v] : params) esperados << n;
        // Equal sets are required, so this fails both when the SQL has a parameter the entry does
        // not set and when the entry sets one the SQL does not have. The names are compared before
        // anything is bound, so the mismatch is reported even if a later step fails. EXPECT_EQ
        // does not end the round, so the engine's own error can appear beside it.
        EXPECT_EQ(enMinusculas(q.paramNames()), enMinusculas(esperados));
        // Binding comes after close and before open, so the run has a value for each name in the
        // entry. The values need the right type and form, but no row has to match, because the
        // test reads column names and never a row: pIDCliente=1 will do whether or not there is
        // such a customer.
        for (const auto &[n, v] : params) q.bind(n, v);
        // The try covers the open alone, where the SQL meets the real schema: a renamed table or a
        // dropped column shows up as a DbError. Another kind of exception is not caught here and
        // would end the whole test, with the remaining entries not run.
        try {
            q.open();
        } catch (const db::DbError &e) {
            // ADD_FAILURE marks the test as failed without leaving it, unlike FAIL, which would
            // return and hide the entries that follow. The engine's text goes into the report
            // beside the query's name.
            ADD_FAILURE() << e.text().toStdString();
            // With no result there are no columns to compare; going on could report the expected
            // ones as missing and bury the real error.
            continue;
        }
        // Taken from the open result and lowered once for all the lookups, so column aliases in
        // the SQL may use capitals. Being a set, it ignores the order of the columns too.
        const QSet<QString> columnas = enMinusculas(q.fieldNames());
        // Takes the expected names one at a time, so each missing one gets its own message.
        // SkipEmptyParts drops the empty piece a double space would give, which would otherwise be
        // looked up as a column. The list made by split owns its strings and lives for the whole
        // loop, although the QString it was cut from may be gone by then; a split into views would
        // not allow that. Latin-1 is enough because the names are plain ASCII.
        for (const QString &campo : QString::fromLatin1(c.campos).split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(columnas.contains(campo)) << "falta la columna " << campo.toStdString();
        // Releases the result, so the shared query is not left open for its next user.
        q.close();
    }
}

// The tables open whole and give the columns their users read.
TEST_F(ModulosDb, EveryTableOpensWithTheColumnsItsUsersRead) {
    // The tables to open, each with the columns to find. The struct has no name because only this
    // array uses it, and the array takes its length from the entries, so a table is added with one
    // more entry.
    const struct {
        // Written by hand, unlike the names made by QRY, so it has to be kept equal to the member
        // beside it for a failure report to point at the right table.
        const char *nombre;
        // A pointer to member: it says which table of Ttbl is meant without needing a Ttbl object,
        // and the loop applies it to tbl. The compiler checks &Ttbl::Paises, so a removed or
        // renamed table breaks the build, not the run. The member has to be declared as db::Table
        // itself; a pointer to one of a derived type would not convert.
        db::Table Ttbl::*tabla;
        // Follows the same rules as campos in Caso: lower case, split by spaces, with a space at
        // each seam. A column of the table that is left out here is simply not checked.
        const char *campos;
    } tablas[] = {
        {"Paises", &Ttbl::Paises, "idpais isonum sufijo abreviatura nompais"},
        {"EntidadesFederativas", &Ttbl::EntidadesFederativas,
         "identidadfederativa numentidadfederativa nomentidadfederativa clave idpais nompais"},
        {"Sucursales", &Ttbl::Sucursales, "idsucursal numsucursal razonsocial idempresa"},
        {"Monedas", &Ttbl::Monedas, "idmoneda nummoneda tipomoneda descripcion simbolo"},
        {"Bancos", &Ttbl::Bancos, "idbanco banco nombanco clave usuario fechacreado"},
        {"RegimenISR", &Ttbl::RegimenISR, "idregimenisr numregimenisr nomregimenisr tiporegimenisr"},
        {"Regimen", &Ttbl::Regimen, "idregimen numregimen tiporegimen"},
        {"Clientes", &Ttbl::Clientes,
         "idcliente rfc estadoregistro numcliente tipocliente idmoneda paterno materno nombre fecharegistro"},
        {"Recibos", &Ttbl::Recibos, "idrecibo idempresa idsucursal tiporecibo numrecibo"},
        {"Proveedores", &Ttbl::Proveedores,
         "idproveedor estadoregistro tipoproveedor idmoneda esmedico nomproveedor rfc"},
        {"Productos", &Ttbl::Productos,
         "idproducto idempresa idsucursal tipoproducto tipofactura idcuentacontable idcliente numproducto"},
        {"CuentasContables", &Ttbl::CuentasContables,
         "idcuentacontable idempresa nomcuentacontable nivelcuenta idantecesor nomcuentafijo numcuentacontable "
         "idctamayor esctamayor esfiscal esctatitulo posicion filtroprovbienes filtroprovservicios "
         "filtroprovextranjeros filtrocajachica filtropolizascheque filtroprogpagos filtrofacturacion "
         "filtronotacargocte filtronotacredcte filtroacreeddiv filtroactivos filtronotacargoprov filtronotacredprov "
         "filtrobancos filtrogastosflete filtropolizasdiario filtrocredinfoemp"},
        {"CatalogoMuestra", &Ttbl::CatalogoMuestra,
         "idcuentacontable nomcuentacontable nivelcuenta idantecesor numcuentacontable idctamayor esctamayor "
         "esctatitulo posicion"},
        {"TiposOperacion", &Ttbl::TiposOperacion,
         "idtipooperacion titulo nomtipooperacion numtipooperacion tipooperacion prioridad usuario fechacreado"},
        {"Tarjetas", &Ttbl::Tarjetas, "idtarjeta idbancocuenta tipotarjeta numtarjeta activa usuario fechacreado"},
        {"TiposCheque", &Ttbl::TiposCheque, "idtipocheque numtipocheque tipocheque clavecheque"},
        {"TiposImpuesto", &Ttbl::TiposImpuesto,
         "idtipoimpuesto clasificacionimp numtipoimpuesto nomimpuesto tipoimpuesto esfederalsat encapturaimpuestos "
         "enpolizascheque enestadocuenta enstatusdeimp"},
        {"Impuestos", &Ttbl::Impuestos,
         "idimpuesto idempresa idsucursal ejercicio mes estadoregistro saldoapagar tipodeclaracion numdeclaracion"},
        {"EmpresasSucNom", &Ttbl::EmpresasSucNom,
         "idempresasucnomina idempresa idsucursal servidornomina bdnomina usuarionomina passwordnomina "
         "idempresanomina idsucursalnomina usuario fechacreado"},
        {"TiposPolizas", &Ttbl::TiposPolizas,
         "idtipopoliza numtipopoliza nomtipopoliza tipopoliza usuario fechacreado"},
        {"Polizas", &Ttbl::Polizas,
         "idpoliza idempresa idsucursal ejercicio tipopoliza estadoregistro saldoapagar mes descripcion"},
        {"Nominas", &Ttbl::Nominas, "idnomina idempresa idsucursal estadoregistro saldoapagar"},
        {"DeudoresDiv", &Ttbl::DeudoresDiv,
         "iddeudordiverso idempresa idsucursal idcuentacontable saldoapagar numdocumento"},
        {"TiposSaldos", &Ttbl::TiposSaldos, "idtiposaldo tiposaldo nomtiposaldo"},
        {"TituloOperacion", &Ttbl::TituloOperacion, "idtituloop numtituloop nomtituloop tituloop usuario fechacreado"},
        {"Camiones", &Ttbl::Camiones, "idcamion idempresa idsucursal tipocamion numcamion descripcion"},
        {"EmpresasConnADO", &Ttbl::EmpresasConnADO,
         "idempresaconnado idempresa usuarioado passwordado datasourceado modeado usuario fechacreado"},
    };
    // The same steps as for the queries, less the parameters, with one more to switch the filter
    // off.
    for (const auto &t : tablas) {
        SCOPED_TRACE(t.nombre);
        // The dot binds tighter than ->*, so this reads as tbl->*(t.tabla): the pointer to member
        // is taken from the entry and then applied to the live tbl. For the first entry the result
        // is tbl->Paises itself. Being a reference, it closes, opens and checks the table object
        // held by tbl, not a copy.
        db::Table &tabla = tbl->*t.tabla;
        tabla.close();
        // Switches off a filter that an earlier user may have left on, so the open covers the
        // whole table and does not depend on that filter's condition. The flag is not put back
        // afterwards: later code that shares the table and wants its filter has to turn it on
        // itself.
        tabla.setFiltered(false);
        try {
            tabla.open();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.text().toStdString();
            continue;
        }
        // Tables give their column names through columns() and queries through fieldNames();
        // lowered into a set, both can be checked in the same way. They are read here while the
        // table is still open.
        const QSet<QString> columnas = enMinusculas(tabla.columns());
        // Each expected name is looked up as written, so a capital in the entry would be reported
        // as a missing column even if the table has it: idPais is not found where the set holds
        // idpais.
        for (const QString &campo : QString::fromLatin1(t.campos).split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(columnas.contains(campo)) << "falta la columna " << campo.toStdString();
        // Closes the table before the next round, so those that open and pass through here do not
        // pile up as open tables in tbl.
        tabla.close();
    }
}

}  // namespace qv::test
