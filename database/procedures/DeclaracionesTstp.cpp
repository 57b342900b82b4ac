#include "platform/db/ProcedureRegistry.h"

#include <QStringList>

namespace qv::procedures {
namespace {

// A procedure the data modules call by name whose body is written with the
// business area it belongs to.  Its parameters are declared here so that a
// call sets them by name; running it before its body exists raises the
// registry's "no está disponible en esta versión" error.
struct Declaracion {
    const char *procedimiento;
    // "pIDFactura L, pSubtotal F io, pDescripcion S out": name, kind letter
    // (I integer, L 64-bit integer, F floating point, C currency, B Boolean,
    // D date-time, M long text, S text) and an optional direction.
    const char *parametros;
};

const Declaracion declaraciones[] = {
    {"stpEliminarRemisionError;1", "pIDRemision L"},
    {"stpCancelarFactura;1", "pIDFactura L"},
    {"stpEliminarFacturaError;1", "pIDFactura L"},
    {"stpEliminarReciboError;1", "pIDRecibo L"},
    {"stpCancelarRecibo;1", "pIDRecibo L"},
    {"stpEliminarFichaError;1", "pIDFicha L, pUsuario S"},
    {"stpModProveedores;1",
     "pIDProveedor L, pPaterno S, pMaterno S, pNombre S, pNomProveedor S, pRFC S, pTieneSucursales B, pEsMatriz B, "
     "pDomicilio S, pNumExterior S, pNumInterior S, pColonia S, pCodigoPostal L, pLocalidad S, pEstado S, pPais S, "
     "pTelefono1 S, pTelefono2 S, pTelefono3 S, pEmail S, pTieneRetenciones B, pPorcentajeIVA F, pPorcentajeRetIVA F, "
     "pPorcentajeRetISR F, pDiasCondPago F, pDiasProntoPago F, pDescProntoPago F, pEsMedico B, pUsuario S, "
     "pIDCatRegimenFiscal L"},
    {"stpEliminarChequeError;1", "pIDCheque L, pUsuario S"},
    {"stpEliminarCajaChicaError;1", "pIDCajaChica L"},
    {"stpModFiltroCuentas;1", "pIDCuenta L, pNumFiltro L, pNomFiltro S, pEstado B"},
    {"stpAltaCuentasCatalogoMuestra;1",
     "pNivelCuenta L, pNumNivel L, pPosicion L, pNumCuenta S, pNomCuenta S, pNomCuentaFijo S, pNaturaleza S, "
     "pTipoCuenta S, pIDAntecesor L, pIDCtaMayor L, pIDCtaTitulo L, pEsCtaMayor B, pEsCtaTitulo B, pIDSucursal L, "
     "pIDEmpresa L, pEsExenta B"},
    {"stpAltaEmpresasSucNominas;1",
     "pIDEmpresa L, pIDSucursal L, pServidorNom S, pBDNomina S, pUsuarioNom S, pPasswordNom S, pIDEmpresaNom L, "
     "pIDSucursalNom L, pUsuario S"},
    {"stpAltaPolizaRegistro;1",
     "pIDPoliza L, pFechaRegistro D, pTipoRegistro S, pFormaPago S, pCantidadPagada C, pIDCheque L, pIDFichaDeposito "
     "L, pIDTarjetaCredito L, pUsuario S"},
    {"stpEliminarImpuestoError;1", "pIDImpuesto L"},
    {"stpEliminarAcredoresDivError;1", "pIDAcreedorDiv L"},
    {"stpEliminarDeudoresDivError;1", "pIDDeudorDiv L"},
    {"stpEliminarNominaConta;1", "pIDNomina L, pTipoPoliza S"},
    {"stpAltaSaldosEjercicio;1", "pIDEmpresa L, pIDSucursal L, pEjercicio L, pIDTipoSaldo L, pSaldo F"},
    {"stpAltaCtaAnticipoProv;1", "pIDProveedor L"},
    {"stpEliminarAnticipoDetalle;1", "pIDAnticipoDetalle L"},
    {"stpModFiltroCuentasMuestra;1", "pIDCuenta L, pFiltro L, pEstado B"},
    {"stpEliminarNotaError;1", "pIDNota L"},
    {"stpModCamiones;1",
     "pIDCamion L, pClave S, pDescripcion S, pMarca S, pModelo S, pMotor S, pRFV S, pPlacas S, pCapacidadMax F, "
     "pLimiteCarga F"},
    {"stpModChoferes;1",
     "pIDChofer L, pIDCamion L, pNumChofer L, pPaterno S, pMaterno S, pNombre S, pNomChofer S, pTipoChofer S, "
     "pTipoPersona S, pRFC S, pDomicilio S, pNumExterior S, pNumInterior S, pColonia S, pCodigoPostal L, pLocalidad S, "
     "pEstado S, pPais S, pTelefono1 S, pTelefono2 S, pTelefono3 S, pEmail S, pFechaRegistro D, pUsuario S"},
    {"stpModBancos;1",
     "pIDBancoCuenta L, pNumBanco L, pCuentaBancaria S, pIDMoneda L, pIDBanco L, pIDRFC L, pCambio S"},
    {"stpAltaCtaAnticipoCte;1", "pIDCliente L"},
    {"stpEliminarFichaDetalle;1", "pIDFicha L, pIDFichaDetalle L"},
    {"stpModVendedores;1",
     "pIDVendedor L, pNomVendedor S, pTipoComision S, pPorcComision F, pNomUsuario S, pPassword S, pUsuario S, "
     "pFechaRegistro D, pIDCamion L"},
    {"stpEliminarEstadoCtaDetalle;1", "pIDEstadoCuenta L, pIDEstadoCuentaDetalle L, pUsuario S"},
    {"stpDevolucionCheque;1", "pIDCheque L, pNumCheque L, pIDBanco L, pTipoCheque S, pFecha D, pUsuario S"},
    {"stpGenerarConciliacion;1", "pIDBancoCuenta L, pEjercicio L, pMes L, pIDEmpresa L, pIDSucursal L, pUsuario S"},
    {"stpModCiudades;1",
     "pIDCiudad L, pIDEstado L, pNumCiudad L, pCveCiudad S, pNomCiudad S, pGrupo S, pKms F, pCambio S, pUsuario S"},
    {"stpModTipoRecEntrega;1", "pIDRecoleccion L, pNumRecEntrega L, pNomRecEntrega S, pUsuario S"},
    {"stpModFracciones;1", "pIDFraccion L, pNumFraccion L, pNumClase L, pCveFraccion S, pDescFraccion S, pUsuario S"},
    {"stpAltaFacturaXML;1", "pIDFactura L, pNomArchivoXML S, pXML M"},
    {"stpEliminarProductosError;1", "pIDProducto L"},
    {"stpAltaNotaXML;1", "pIDNota L, pNomArchivoXML S, pXML M"},
    {"stpCancelarNota;1", "pIDNota L"},
    {"stpEliminarCuentasContables;1", "pIDCuentaContable L"},
    {"stpCalcDesgIEPS;1",
     "pIDCuentaContable L, pPorcIVA F, pIVA F, pTotal F, pSubtotal F io, pIEPS F io, pRetIVA F io, pRetISR F io, "
     "pPorcIEPS F io"},
    {"stpAltaConvDep;1", "pIDDeposito L, pIDSubCtaDeudorDiv L, pIDSubCtaAcreedorDiv L, pUsuario S"},
    {"stpModFacturasClientes;1",
     "pIDFactura L, pCambio S, pFecha D, pIDCliente L, pIDProveedor L, pSubtotal F, pIVA F, pTotalPagar F, "
     "pTotalPagarLetra S"},
    {"stpGenerarPolDepActivos;1", "pIDEmpresa L, pEjercicio L, pMesIni L, pMesFin L, pUsuario S"},
    {"stpGenerarCalculoISR;1", "pIDEmpresa L, pIDSucursal L, pEjercicio L, pMesIni L, pMesFin L, pEsEdoCta B"},
    {"stpGenFacturasInforme;1", "pIDInforme L"},
    {"stpGenerarCalculoIETU;1", "pIDEmpresa L, pIDSucursal L, pEjercicio L, pMesIni L, pMesFin L, pEsEdoCta B"},
    {"stpGenerarCalculoIVA;1",
     "pIDEmpresa L, pIDSucursal L, pEjercicio L, pMes L, pEsEdoCta B, pSaldoaFavorEjAnt F, pDecimales I, pUsuario S"},
    {"stpGenerarRepCobranza;1",
     "pIDEmpresa L, pIDSucursal L, pIDBancoCuenta L, pEjercicio L, pNumDeposito L, pMes L, pTipoReporte S"},
    {"stpAltaEmpresasConnADO;1",
     "pIDEmpresa L, pUsuarioADO S, pPasswordADO S, pDataSourceADO S, pModeADO S, pUsuario S"},
    {"stpGenerarRepConciliaRepCobEdoCta;1", "pIDEmpresa L, pIDSucursal L, pIDBancoCuenta L, pEjercicio L"},
    {"stpRepFacturasVta;1", "pIDEmpresa L, pIDSucursal L, pEjercicio L, pMesIni L, pMesFin L"},
    {"stpModEmpresasFolios;1",
     "pIDEmpresaFolio L, pIDEmpresa L, pTipoComprobante S, pNomComprobante S, pNumAprobacion L, pEjercicioAprobacion "
     "L, pFolioInicial L, pFolioFinal L, pSerie S, pFecha D, pActivo B, pUsuario S, pNomArchivoRAVE S, pNomArchivoCBB "
     "S, pFechaInicio D, pFechaFinal D, pAddenda S, pVersion S, pUsuarioFel S, pPassFel S, pNomCedula S, pIdPac L"},
    {"stpRepTipoDocumento",
     "pTipoDocumento S, pTipoBusqueda S, pNumDocComp S, pFecha D, pFechaIni D, pFechaFin D, pIDEmpresa L, pIDSucursal "
     "L"},
    {"stpAltaFacturaTimbrado",
     "pIDFactura L, pIDPac L, pIDEmpresaFolio L, pVersion S, pUUID S, pFechaTimbrado S, pSelloCFD S, pNoCertificadoSAT "
     "S, pSelloSAT S, pUsuario S"},
    {"stpEliminarCotizacionError;1", "pIDCotizacion L"},
    {"stpAltaUnidadesMedEmp", "pNomUnidadMed S, pIDEmpresa L, pNomUsuario S"},
    {"stpGenActivosPageIVA", "pIDEmpresa L, pIDSucursal L, pEjercicio L, pMes L, pEsEdoCta B, pDecimales I"},
    {"stpRepTipoDocumentoporID;1", "pTipoDocumento S, pIDDocumento L"},
    {"stpEliminarUniMedEmp;1", "pIDEmpresa L"},
    {"stpAltaNotarios;1",
     "pNumNotario L, pNomNotario S, pCURP S, pNumNotaria I, pIDEntidadSat L, pAdscripcion S, pUsuario S"},
    {"stpModNotarios;1",
     "pIDNotario L, pNumNotario L, pNomNotario S, pCURP S, pNumNotaria I, pIDEntidadSat L, pAdscripcion S, pUsuario S"},
    {"stpAltaFacturaNotariosInmuebles;1",
     "pIDFacturaNotario L, pTipoInmueble S, pCalle S, pNumExterior S, pNumInterior S, pColonia S, pLocalidad S, "
     "pReferencia S, pMunicipio S, pIDEntidadSAT L, pPais S, pCodigoPostal S, pUsuario S"},
    {"stpAltaFacturaNotariosEnajenantes;1",
     "pIDFacturaNotario L, pNombre S, pApPaterno S, pApMaterno S, pRFC S, pCURP S, pPorcentaje F, pUsuario S"},
    {"stpAltaFacturaNotariosAdquirientes;1",
     "pIDFacturaNotario L, pNombre S, pApPaterno S, pApMaterno S, pRFC S, pCURP S, pPorcentaje F, pUsuario S"},
    {"stpAltaCompras;1",
     "pIDEmpresa L, pIDSucursal L, pSerie S, pNumCompra L, pIDProveedor L, pIDCliente L, pImporte F, pImporteDescto F, "
     "pSubtotal F, pIVA F, pSubtotalAntRet F, pRetIVA F, pRetISR F, pTotalPagar F, pTotalPagarLetra S, pPorcentajeIVA "
     "F, pPorcentajeRetIVA F, pPorcentajeRetISR F, pIDMoneda L, pTipoCambio F, pFluctuacion F"},
    {"stpAltaComprasDet;1", "pIDCompra L, pTipoDocumento S, pIDDocumento L"},
    {"stpAltaComprasConta;1", "pIDFactura L, pIDCompra L, pNumMovimiento L, pUsuario S"},
    {"stpEliminarCompra;1", "pIDCompra L, pUsuario S"},
    {"stpAltaRecibosConta;1", "pIDRecibo L, pIDFicha L, pNumMovimiento L, pCantidadPagada F, pUsuario S"},
    {"stpAltaComprasContaPago;1", "pIDCheque L, pUsuario S"},
    {"stpRepComprasEdoCta;1",
     "pTipoBusqueda S, pVarios B, pIDBancoCuenta L, pEjercicio L, pMesInicial L, pMesFinal L, pFecha D"},
    {"stpRepComprasFecha;1",
     "pTipoReporte S, pTipoBusqueda S, pIDProveedor L, pEjercicio L, pMesInicial L, pMesFinal L, pFolioIni L, "
     "pFolioFin L, pFecha D"},
    {"stpRepComprasUtilidad;1", "pTipoBusqueda S, pNumCompra L, pEjercicio L, pMesInicial L, pMesFinal L"},
    {"stpAltaComprasContaRecFac;1", "pIDFactura L, pIDRecibo L, pUsuario S"},
    {"stpRepRelComprasRecFac;1",
     "pTipoPeriodo S, pTipoBusqueda S, pEjercicio L, pMesInicial L, pMesFinal L, pFecha D, pIDEmpresa L, pIDSucursal "
     "L"},
    {"stpEliminarCompraDet;1", "pIDCompra L, pIDCompraDet L, pUsuario S"},
    {"stpRepRelComprasporFolio;1",
     "pTipoBusqueda S, pSerie S, pFolio L, pEsElectronica B, pIDEmpresa L, pIDSucursal L"},
    // Descriptions of a payment and of a freight invoice (calculated fields of
    // the cheque voucher and the truck-load report).
    {"stpDescCheque;1", "pIDCheque L, pDescripcion S out"},
    {"stpDescFacTrans;1", "pIDFactura L, pDescripcion S out"},
};

db::ParamKind tipo(QChar letra) {
    switch (letra.unicode()) {
        case 'I':
            return db::ParamKind::Integer;
        case 'L':
            return db::ParamKind::Int64;
        case 'F':
            return db::ParamKind::Float;
        case 'C':
            return db::ParamKind::Currency;
        case 'B':
            return db::ParamKind::Boolean;
        case 'D':
            return db::ParamKind::DateTime;
        case 'M':
            return db::ParamKind::LongText;
        default:
            return db::ParamKind::Text;
    }
}

std::vector<db::ProcParam> parametros(const char *lista) {
    std::vector<db::ProcParam> out;
    for (const QString &p : QString::fromLatin1(lista).split(u',', Qt::SkipEmptyParts)) {
        const QStringList partes = p.simplified().split(u' ');
        db::ProcParam param;
        param.name = partes.value(0);
        param.kind = tipo(partes.value(1).isEmpty() ? QChar(u'S') : partes.value(1).at(0));
        const QString dir = partes.value(2);
        param.dir = dir == QLatin1String("io")    ? db::ParamDir::InOut
                    : dir == QLatin1String("out") ? db::ParamDir::Out
                                                  : db::ParamDir::In;
        out.push_back(param);
    }
    return out;
}

}  // namespace

// Declares, without a body, every procedure of the stored-procedure data
// modules that no business area has registered yet.  Runs after the areas'
// own registrations, so a written procedure is never replaced.
void declaraProcedimientosTstp() {
    db::ProcedureRegistry &registro = db::ProcedureRegistry::instance();
    for (const Declaracion &d : declaraciones) {
        const QString nombre = QString::fromLatin1(d.procedimiento);
        if (!registro.find(nombre)) registro.add(nombre, parametros(d.parametros), {});
    }
}

}  // namespace qv::procedures
