// Invoice records: the header with its parties' snapshot, its lines, the
// payment register, the stamp and the other CFDI records of an invoice, the
// direct updates of single columns and the delete.
#include "data/Tfunc.h"

#include "data/DetalleFacturaEnCola.h"
#include "data/EmisorAdelantado.h"
#include "data/EnvoltorioProductos.h"
#include "data/FacturasProveedorLote.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "platform/db/MemTable.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/ValuePack.h"

#include <QByteArray>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

using stpw::From;

// Saves invoices and the records around them by handing values, by position, to stored procedures
// described as constant wrappers. A general header save builds a snapshot of company, branch,
// customer, supplier and salesman with instantanea, then documento appends the document values,
// and a tail that depends on the wrapper follows. Line saves share argumentosDetalle in the same
// way. The two batch functions pack many records into one binary parameter and report which record
// was refused. Party data comes from shared queries of qry that are closed after use, and a few
// single-column updates go out as plain SQL.
const stpw::Code codigosMaestro[] = {
    {-21, "Debe existir una cuenta contable para el cliente. "},
    {-22, "Debe existir un rfc en la base de datos para el cliente. "},
    {-23, "Debe tener un número de movimiento para la contabilidad. "},
    {-109, "Debe seleccionar el tipo de moneda. "},
    {-128, "Ya existe ese número de factura de clientes. "},
    {-129, "Ya existe ese número de factura para ese proveedor. "},
    {-130, "No es válido ese tipo de factura. "},
    {-131, "No se pudo insertar el nuevo registro en la tabla [facturas]. "},
    {-132, "No se pudo registrar el nuevo registro en la tabla [facturas registro]. "},
    {-133, "No se pudo registrar el detalle de la factura en la tabla [facturas detalles]. "},
    {-134, "No se pudo registrar la devolución de la factura en la tabla [facturas devolucion]. "},
};
constexpr const char *TextoMaestro = "Error desconocido. No se registró la factura. ";

// The snapshot of the parties, then the document up to its remarks: the
// part the two general header wrappers share.
std::vector<stpw::Param> parametrosMaestro() {
    // These 97 names face 96 values: 41 from instantanea, up to pNomVendedor, and 55 from
    // documento, from pTipoPago on. The difference is pPrefijo, which is fixed here and takes
    // none. When a name is added, dropped or moved, the matching value must change at the same
    // place, or the values after it land under the wrong names.
    return {"pIDEmpresa",
            "pRazonSocial",
            "pRFCEmpresa",
            "pDomEmpresa",
            "pNumExtEmpresa",
            "pNumIntEmpresa",
            "pDelEmpresa",
            "pColEmpresa",
            "pCPEmpresa",
            "pLocalidadEmpresa",
            "pEstadoEmpresa",
            "pIDSucursal",
            "pNumSucursal",
            "pNomSucursal",
            "pDomicilioSuc",
            "pColoniaSuc",
            "pCPSucursal",
            "pLocalidadSuc",
            "pEstadoSuc",
            "pIDCliente",
            "pNumCliente",
            "pNomCliente",
            "pRFCCliente",
            "pDomicilioCliente",
            "pColoniaCliente",
            "pDelCliente",
            "pCPCliente",
            "pLocalidadCliente",
            "pEstadoCliente",
            "pIDProveedor",
            "pNumProveedor",
            "pNomProveedor",
            "pRFCProveedor",
            "pDomicilioProveedor",
            "pColoniaProveedor",
            "pCPProveedor",
            "pLocalidadProveedor",
            "pEstadoProveedor",
            "pIDVendedor",
            "pNumVendedor",
            "pNomVendedor",
            "pTipoPago",
            "pTipoFactura",
            {"pPrefijo", QVariant(QStringLiteral(""))},
            "pNumFactura",
            "pIDMoneda",
            "pFechaFactura",
            "pDiasCondPago",
            "pDiasCondEntrega",
            "pDiasProntoPago",
            "pDescprontoPago",
            "pPorcIVA",
            "pTieneRetenciones",
            "pPorcRetIVA",
            "pPorcRetISR",
            "pImporte",
            "pImporteDescto",
            "pSubtotal",
            "pIVA",
            "pSubtotalAntRet",
            "pRetIVA",
            "pRetISR",
            "pTotalPagar",
            "pFormaPago",
            "pEstadoRegistro",
            "pTotalPagarLetra",
            "pIDMonedaPago",
            "pTipoCambio",
            "pFluctuacion",
            "pClasificacionFac",
            "pCantidadPagada",
            "pAjusteCantidad",
            "pMermas",
            "pFletes",
            "pIEPS",
            "pIDFacturaOriginal",
            "pIDTipoFac",
            "pIDRFC",
            "pIDCuentaContable",
            "pVersion",
            "pSerie",
            "pEjAprobacion",
            "pNumAprobacion",
            "pNumCertificado",
            "pTipoComprobante",
            "pSello",
            "pCertificado",
            "pCadenaOriginal",
            "pEsElectronica",
            "pFormaPagoFac",
            "pCondPago",
            "pMotivoDescto",
            "pMetodoPago",
            "pNumctaPago",
            "pLugarExp",
            "pUUID",
            "pObservaciones"};
}

// The base list comes in by value, so the shared list stays as it was and the caller gets its own
// extended copy.
std::vector<stpw::Param> conCola(std::vector<stpw::Param> p, std::initializer_list<stpw::Param> cola) {
    p.insert(p.end(), cola.begin(), cola.end());
    return p;
}

// The + 3 leaves out -21, -22 and -23, the accounting checks that wAltaFacMaestroConta alone
// keeps, so those three must stay first in codigosMaestro. The tail takes the five values of
// colaMaestro, with pUsuario filled in before pTotImpLocal. A caller therefore sends 101 values.
const stpw::Wrapper wAltaFacturaMaestro{
    .procedure = "stpAltaFacturaMaestro;1",
    .params = conCola(parametrosMaestro(),
                      {"pIDSucursalComp", "pTipoAddenda", "pFolio", "pNumeroRevisado", {"pUsuario", From::NomUsuario},
                       "pTotImpLocal"}),
    .codes = {std::begin(codigosMaestro) + 3, std::end(codigosMaestro)},
    .defaultText = TextoMaestro,
};

// The procedure is the one wAltaFacturaMaestro calls, with a different tail, so a change to its
// shared parameters affects both wrappers. Here 22 values follow the 96 common ones, in the order
// in which AltaFacturaMaestroElec inserts them. pUsuario sits after pTipoAddenda and takes no
// value from that list.
const stpw::Wrapper wAltaFacturaMaestroElec{
    .procedure = "stpAltaFacturaMaestro;1",
    .params = conCola(parametrosMaestro(), {"pTipoAddenda",        {"pUsuario", From::NomUsuario},
                                            "pIDCatRegimen",       "pIDCatUsoCFDI",
                                            "pIDCatFormaPago",     "pIDCatMetodoPago",
                                            "pConfirmacion",       "pResidenciaFiscal",
                                            "pNumRegIDTrib",       "pTieneCFDIRel",
                                            "pIDCatTipoRelacion",  "pTotImpLocal",
                                            "pIDPrefactura",       "pIDCatExportacion",
                                            "pFechaVenc",          "pReferencia",
                                            "pFolioInicial",       "pCvePeriodicidadGlobal",
                                            "pCveMesesGlobal",     "pAnioFacGlobal",
                                            "pCveRegimenReceptor", "pNumeroRevisado", "pDetallista"}),
    .codes = {std::begin(codigosMaestro) + 3, std::end(codigosMaestro)},
    .defaultText = TextoMaestro,
};

// This header is not built on parametrosMaestro: it takes the parties' ids without their names and
// addresses, adds pNumMovimiento and pRegContabilidad, and calls the date pFecha instead of
// pFechaFactura. Of its 76 names, pPrefijo and pUsuario need no value, which leaves the 74 that
// AltaFacMaestroConta lists.
const stpw::Wrapper wAltaFacMaestroConta{
    .procedure = "stpAltaFacMaestroConta;1",
    .params = {"pIDEmpresa",
               "pIDSucursal",
               "pIDCliente",
               "pIDProveedor",
               "pIDVendedor",
               "pTipoPago",
               "pTipoFactura",
               {"pPrefijo", QVariant(QStringLiteral(""))},
               "pNumFactura",
               "pIDMoneda",
               "pFecha",
               "pDiasCondPago",
               "pDiasCondEntrega",
               "pDiasProntoPago",
               "pDescprontoPago",
               "pPorcIVA",
               "pTieneRetenciones",
               "pPorcRetIVA",
               "pPorcRetISR",
               "pImporte",
               "pImporteDescto",
               "pSubtotal",
               "pIVA",
               "pSubtotalAntRet",
               "pRetIVA",
               "pRetISR",
               "pTotalPagar",
               "pFormaPago",
               "pEstadoRegistro",
               "pTotalPagarLetra",
               "pIDMonedaPago",
               "pTipoCambio",
               "pFluctuacion",
               "pClasificacionFac",
               "pCantidadPagada",
               "pAjusteCantidad",
               "pMermas",
               "pFletes",
               "pIEPS",
               "pIDFacturaOriginal",
               "pIDTipoFac",
               "pNumMovimiento",
               "pVersion",
               "pSerie",
               "pEjAprobacion",
               "pNumAprobacion",
               "pNumCertificado",
               "pTipoComprobante",
               "pSello",
               "pCertificado",
               "pCadenaOriginal",
               "pRegContabilidad",
               "pEsElectronica",
               "pFormaPagoFac",
               "pCondPago",
               "pMotivoDescto",
               "pMetodoPago",
               "pNumctaPago",
               "pLugarExp",
               "pUUID",
               "pObservaciones",
               "pIDSucursalComp",
               "pTipoAddenda",
               {"pUsuario", From::NomUsuario},
               "pIDCatRegimen",
               "pIDCatUsoCFDI",
               "pIDCatFormaPago",
               "pIDCatMetodoPago",
               "pConfirmacion",
               "pResidenciaFiscal",
               "pNumRegIDTrib",
               "pTieneCFDIRel",
               "pIDCatTipoRelacion",
               "pTotImpLocal",
               "pFechaVenc",
               "pReferencia"},
    .codes = {std::begin(codigosMaestro), std::end(codigosMaestro)},
    .defaultText = TextoMaestro,
};

// This list must stay above the wrappers that extend it: constants of one source file are
// initialised from top to bottom, and a wrapper placed earlier would copy a list that does not
// exist yet. Its 34 names match the 34 values of argumentosDetalle. pUsuario has no From source
// here, so the user is the one set in the line.
const std::vector<stpw::Param> parametrosDetalle = {
    "pIDFactura",         "pIDProducto",       "pNumProducto",      "pDescripcion",    "pPrecioUnitario",
    "pCantidad",          "pImporte",          "pImporteDescto",    "pSubtotal",       "pPorcentajeIVA",
    "pIVA",               "pSubtotalAntRet",   "pTieneRetenciones", "pPorcentajeRetIVA", "pPorcentajeRetISR",
    "pRetIVA",            "pRetISR",           "pPorcentajeIEPS",   "pIEPS",           "pTotalPagar",
    "pTipoMovimiento",    "pIDCuentaContable", "pFechaRegistro",    "pUsuario",        "pUniMedProducto",
    "pIDActivo",          "pIDFacturaOrig",    "pIDCuentaIVA",      "pIDCuentaRetIVA", "pIDCuentaRetISR",
    "pIDProveedorExt",    "pNumRecepcion",     "pIDCatProdServ",    "pIDCatClaveUnidad"};

// The failed insert comes first because the general line wrappers take it alone, as
// codigosDetalle[0]. The account checks after it are used by wAltaFacDetConta, which takes the
// whole table. Putting another entry at the top would give the general wrappers the wrong text.
const stpw::Code codigosDetalle[] = {
    {-133, "No se pudo registrar el detalle de la factura en la tabla [facturas detalles]. "},
    {-29, "Debe existir una cuenta contable para la retención de ISR. "},
    {-28, "Debe existir una cuenta contable para la retención de IVA. "},
    {-27, "Debe existir una cuenta contable para el IVA. "},
    {-26, "Debe existir una cuenta contable para el subtotal. "},
};
constexpr const char *TextoDetalle = "Error desconocido. No se registró el detalle de la factura. ";

// The exempt flag goes with every line, so an exempt line is never stored
// as one at 0 %.
const stpw::Wrapper wAltaFacturaDetalle{
    .procedure = "stpAltaFacturaDetalle;1",
    .params = conCola(parametrosDetalle, {"pEsExenta", "pPorcRetLoc", "pImporteRetLoc"}),
    .codes = {codigosDetalle[0]},
    .defaultText = TextoDetalle,
};

// The same call with its line left for the unit's next wait.
const stpw::Wrapper wAltaFacturaDetalleSinEsperar{
    .procedure = "stpAltaFacturaDetalle;1",
    .params = conCola(parametrosDetalle,
                      {"pEsExenta", "pPorcRetLoc", "pImporteRetLoc", {"pSinEsperar", QVariant(true)}}),
    .codes = {codigosDetalle[0]},
    .defaultText = TextoDetalle,
};

// The tail has five values instead of three: the zero-rate flag and the tax-object id stand
// between the exempt flag and the local withholding. AltaFacturaDetallesElec also uses this
// wrapper for the names and order of the lines it packs, so a change here changes the package too.
const stpw::Wrapper wAltaFacturaDetalleElec{
    .procedure = "stpAltaFacturaDetalle;1",
    .params = conCola(parametrosDetalle, {"pEsExenta", "pEsTasaCero", "pIDCatObjImp", "pPorcRetLoc", "pImporteRetLoc"}),
    .codes = {codigosDetalle[0]},
    .defaultText = TextoDetalle,
};

// The order differs from parametrosDetalle, so argumentosDetalle cannot serve this wrapper. Two
// texts are easy to confuse: pDescProd takes the line's descripcion, while pDescripcion takes its
// descMovimiento. The 45 names need 44 values, since pUsuario is filled in.
const stpw::Wrapper wAltaFacDetConta{
    .procedure = "stpAltaFacDetConta;1",
    .params = {"pIDFactura",      "pIDProducto",       "pDescProd",         "pPrecioUnit",     "pCantidad",
               "pImporte",        "pImporteDescto",    "pSubtotal",         "pPorcIVA",        "pIVA",
               "pSubtotalAntRet", "pTieneRetenciones", "pPorcRetIVA",       "pPorcRetISR",     "pRetIVA",
               "pRetISR",         "pPorcIEPS",         "pIEPS",             "pTotalPagar",     "pTipoMovimiento",
               "pIDCuentaContable", "pIDSubCtaIVA",    "pIDSubCtaRetIVA",   "pIDSubCtaRetISR", "pFecha",
               "pUniMedProducto", "pIDActivo",         "pIDFacturaOrig",    "pNumMovimiento",  "pNumPoliza",
               "pTipoPoliza",     "pIDRFC",            "pDescripcion",      {"pUsuario", From::NomUsuario},
               "pNumProducto",    "pIDProveedorExt",   "pNumRecepcion",     "pIDCatProdServ",  "pIDCatClaveUnidad",
               "pEsExenta",       "pEsTasaCero",       "pIDCatObjImp",      "pPorcRetLoc",     "pImporteRetLoc",
               "pIDSubCtaImpSobNom"},
    .codes = {std::begin(codigosDetalle), std::end(codigosDetalle)},
    .defaultText = TextoDetalle,
};

const stpw::Wrapper wAltaFacturaTimbrado{
    .procedure = "stpAltaFacturaTimbrado",
    .params = {"pIDFactura", "pIDPac", "pIDEmpresaFolio", "pVersion", "pUUID", "pFechaTimbrado", "pSelloCFD",
               "pNoCertificadoSAT", "pSelloSAT", {"pUsuario", From::NomUsuario}},
    .codes = {},
    .defaultText = TextoDetalle,
    .component = []() -> qv::db::StoredProc & { return stp->AltaFacturaTimbrado; },
};

const stpw::Wrapper wActualizarFac{
    .procedure = "stpActualizarFac;1",
    .params = {"pIDFactura", "pUUID"},
    .codes = {{-101, "No está seleccionada la factura. "}},
    .defaultText = "Error desconocido. No se registró la actualización de la factura. ",
};

// Codes have a meaning only within their own procedure. Here -130 says that the related CFDI could
// not be registered, while in codigosMaestro it says that the invoice type is not valid. A table
// therefore cannot be reused for another procedure just because the numbers coincide.
const stpw::Wrapper wAltaFacturaCFDIRel{
    .procedure = "stpAltaFacturaCFDIRel;1",
    .params = {"pIDFactura", "pIDFacturaRel", "pIDCatTipoRelacion", {"pUsuario", From::NomUsuario}},
    .codes = {{-130, "No se pudo registrar el CFDI relacionado. "},
              {-129, "Debe estar seleccionada la factura relacionada. "},
              {-128, "Debe estar seleccionada la factura. "}},
    .defaultText = "Error desconocido. No se insertó el registro del cfdi relacionado. ",
};

// pUsuario stands in the middle of the list, between pIDAnticipo and pInteresesMor, and takes no
// value from the caller. The 19 values of valoresRegistro run straight over that gap.
const stpw::Wrapper wAltaFacturaRegistro{
    .procedure = "stpAltaFacturaRegistro;1",
    .params = {"pIDFactura",    "pFechaRegistro",  "pEstadoRegistro", "pTipoRegistro", "pFormaPago",
               "pCantidadPagada", "pSaldoaPagar",  "pSaldoAnterior",  "pSaldoNuevo",   "pIDCheque",
               "pIDFichaDeposito", "pIDNota",      "pIDAnticipo",     {"pUsuario", From::NomUsuario},
               "pInteresesMor", "pIVAInteresesMor", "pAjustes",       "pIDDocumento",  "pIDCaja",
               "pDocumento"},
    .codes = {{-132, "La factura ya está saldada. "},
              {-131, "La cantidad pagada es mayor al saldo de la factura. "},
              {-134, "La factura tiene su cancelación en curso ante el SAT: no se le registran pagos ni cobros. "}},
    .defaultText = "Error desconocido. No se insertó el registro a la factura. ",
};

const stpw::Wrapper wModFacturasClientes{
    .procedure = "stpModFacturasClientes;1",
    .params = {"pIDFactura", "pCambio", "pFecha", "pIDCliente", "pIDProveedor", "pSubtotal", "pIVA", "pTotalPagar",
               "pTotalPagarLetra"},
    .codes = {{-149, "No se pudo modificar la factura del Cliente. "}},
    .defaultText = "Hubo errores en la actualización de la factura, favor de consultar a su administrador de "
                   "sistemas. ",
    .report = stpw::Report::BelowZero,
    .component = []() -> qv::db::StoredProc & { return stp->ModFacturasCte; },
};

const stpw::Wrapper wAltaFactxml{
    .procedure = "stpAltaFactxml;1",
    .params = {},
    .codes = {},
    .report = stpw::Report::Nothing,
};

const stpw::Wrapper wNomFacXML{
    .procedure = "stpNomFacXML;1",
    .params = {"pIDFactura"},
    .codes = {{-411, "No se pudo insertar el nombre del archivo xml en la tabla. "},
              {-410, "No está seleccionada ninguna factura. "}},
    .defaultText = "Error desconocido. No se insertó el registró del docuemnto. ",
};

// The refusal of an id of zero or less is declared here with its own text, so EliminarFactura has
// no test of its own. The codes tell an invoice that still has cheques or deposits from one that
// is no longer registered.
const stpw::Wrapper wEliminarFactura{
    .procedure = "stpEliminarFacturaError;1",
    .params = {"pIDFactura"},
    .codes = {{-800, "No se puede eliminar la factura porque tiene cheques relacionados a ella. "},
              {-799, "No se puede eliminar la factura porque tiene depósitos relacionados a ella. "},
              {-801, "No se eliminó la factura: ya no está registrada. "}},
    .defaultText = "Error desconocido. No se eliminó la factura",
    .checks = {{"pIDFactura", stpw::notPositive, "No tiene ninguna factura seleccionada "}},
    .component = []() -> qv::db::StoredProc & { return stp->EliminarFactura; },
};

const stpw::Wrapper wAltaCancelaSATUUID{
    .procedure = "stpAltaCancelaSATUUID;1",
    .params = {"pIDFactura", "pUUID", "pCancelaSAT"},
    .codes = {{-14, "No está seleccionada la factura. "}},
    .defaultText = "Error desconocido. No se registró el UUID y/o cancelación de la factura. ",
};

const stpw::Wrapper wAltaFacturaCancelacion{
    .procedure = "stpAltaFacturaCancelacion;1",
    .params = {"pIDFactura", "pUUID", "pFechaSolicitud", "pCode", "pMessage", {"pUsuario", From::NomUsuario}},
    .codes = {{-802, "No se pudo registrar el detalle de la cancelación de la factura en la tabla [facturas "
                     "cancelacion]. "},
              {-801, "No está seleccionado el UUID de la factura a cancelar. "},
              {-800, "No está seleccionada la factura a cancelar. "}},
    .defaultText = "Error desconocido. No se registró el UUID y/o cancelación de la factura. ",
};

// Four of these names carry no p in front, unlike their neighbours. They name parameters of the
// procedure, so they are not to be evened out with the rest.
const stpw::Wrapper wModFacturaCancelacionSAT{
    .procedure = "stpModFacturaCancelacionSAT;1",
    .params = {"pIDFactura", "pIDFacturaCancelacion", "http_code", "estado", "esCancelable", "estatusCancelacion",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-702, "Error al actualizar los datos para consulta de cancelación en el SAT de la factura. "},
              {-701, "Para cancelar por medio del SAT el comprobante debe ser de tipo INGRESO. "},
              {-700, "Para cancelar una factura debe ser de Clientes. "},
              {-699, "Falta el identificador de la factura a cancelar. "}},
    .defaultText = "Error desconocido. No se registró la consulta de la factura. ",
};

// The user is an ordinary value here, passed by the caller of AltaFacturaRemision, unlike in the
// wrappers that fill pUsuario from NomUsuario.
const stpw::Wrapper wAltaFacturaRemision{
    .procedure = "stpAltaFacturaRemision;1",
    .params = {"pIDFactura", "pIDRemision", "pAgregaFacARem", "pUsuario"},
    .codes = {{-213, "No se pudo insertar el nuevo registro en la tabla [facturas remision]. "}},
    .defaultText = "Error desconocido. No se registró la relación de factura - remisión. ",
};

// Used in two ways: AltaFacturaCompra runs it for one invoice, and altaFacturasProveedor takes its
// names and order to pack purchase orders. A new parameter has to be added in both lists of
// values.
const stpw::Wrapper wAltaFacturaCompra{
    .procedure = "stpAltaFacturaCompra;1",
    .params = {"pIDFactura", "pOrdenCompra", "pNumRequisicion", "pNumProveedor", "pNumPedido", "pNumTienda",
               "pNumTicket", "pSolicito"},
    .codes = {},
    .defaultText = "Error desconocido. No se registró el detalle de la factura.",
};

// One shared query of Tqry, opened with its parameters and closed whatever
// happens; `leer` sees the current row (none: the query is at its end).
void leeConsulta(qv::db::Query &q, std::initializer_list<std::pair<const char *, QVariant>> params,
                 const std::function<void(qv::db::Query &)> &leer) {
    // The destructor closes the query on every way out, including an exception thrown by open or
    // by the reader, so the next user of the shared query does not find it open.
    struct Cierre {
        qv::db::Query &q;
        ~Cierre() { q.close(); }
    } cierre{q};
    // The query is shared and may have been left open by an earlier use, so it is closed before
    // new values are bound.
    q.close();
    for (const auto &[n, v] : params) q.bind(QString::fromLatin1(n), v);
    q.open();
    // The reader runs even when no row was found. instantanea counts on that, because its readers
    // must push their values in either case.
    leer(q);
}

QString campoTexto(qv::db::Query &q, const char *campo) {
    // A query at its end and a column the query does not have both give an empty text instead of
    // an error.
    const QString n = QString::fromLatin1(campo), t = q.eof() || !q.hasField(n) ? QString() : q.field(n).asString();
    // qstrcmp returns 0 when the names are equal, so the trimmed text goes out for the column
    // "rfc" and the untouched one for the others.
    return qstrcmp(campo, "rfc") ? t : t.trimmed();  // a party's RFC as the invoice stores it
}
qint64 campoNumero(qv::db::Query &q, const char *campo) {
    // As with the texts, no row or no such column gives 0, so a caller cannot tell a missing
    // record from a stored zero.
    return q.eof() || !q.hasField(QString::fromLatin1(campo)) ? 0 : q.field(QString::fromLatin1(campo)).asInt64();
}

// The parties' snapshot as the two general header wrappers send it: 41
// values, from pIDEmpresa to pNomVendedor.  A party that is not found goes
// out with empty texts and zeros; an RFC goes out trimmed (no window's
// leading blank of a company's RFC is stored).
struct Instantanea {
    std::vector<stpw::Arg> valores;
};

}  // namespace

namespace {

// Each path pushes the same number of values: 11 for the company, 8 for the branch, 10 for the
// customer, 9 for the supplier and 3 for the salesman, 41 in all. The blanks and zeros of the
// empty cases are there to keep that count, since one value less would shift the whole document
// that follows. With clienteDelLlamador set, the customer's data is taken from f and the register
// is not read.
Instantanea instantanea(const Tfunc::FacturaMaestro &f, bool clienteDelLlamador) {
    Instantanea s;
    auto &v = s.valores;
    // Company and branch, in one read, sent on the pipeline: what the save
    // queued before it (its folio counter's update, its movement number) is
    // answered in the same wait.
    qv::db::MemTable emisor;
    // A read sent ahead for this company and branch is used if there is one. Otherwise the same
    // data is asked for here, and this call waits for the answer.
    if (!qv::data::tomaEmisorAdelantado(f.idEmpresa, f.idSucursal, emisor)) {
        qv::db::Pipeline envio(qry->EmisorDocumento.connection());
        const qv::db::Answer a = qv::data::pideEmisor(f.idEmpresa, f.idSucursal);
        // The answer has its rows only after the pipeline is finished, so this must come before
        // a.rows().
        envio.finish();
        emisor = a.rows();
    }
    const bool hay = !emisor.isEmpty();
    // The two readers check for a row and for the column before reading, so a missing emitter
    // yields empty texts and zeros.
    const auto textoEmisor = [&](const char *c) {
        const QString n = QString::fromLatin1(c);
        return hay && emisor.hasColumn(n) ? emisor.fieldAt(0, n).asString() : QString();
    };
    const auto numeroEmisor = [&](const char *c) {
        const QString n = QString::fromLatin1(c);
        return hay && emisor.hasColumn(n) ? emisor.fieldAt(0, n).asInt64() : qint64(0);
    };
    // The row may exist with a null company id, so the company counts as found only when the id is
    // there. The order of the tests matters: without a row, fieldAt is not reached.
    const bool empresa = hay && !emisor.fieldAt(0, QStringLiteral("idempresa")).isNull();
    const auto t = [&](const char *c) { return empresa ? textoEmisor(c) : QString(); };
    v.push_back(f.idEmpresa);
    for (const char *c : {"razonsocial", "rfcempresa", "calle", "numexterior", "numinterior", "delegacion", "colonia"})
        v.push_back(t(c));
    // The postcode is sent as a number, and 0 stands for a company that was not found.
    v.push_back(int(empresa ? numeroEmisor("codigopostal") : 0));
    v.push_back(t("localidad"));
    v.push_back(t("estado"));
    v.push_back(f.idSucursal);
    // A branch not given, not found or of another company: empty.
    if (f.idSucursal <= 0 || !hay || emisor.fieldAt(0, QStringLiteral("idsucursal")).isNull()) {
        v.push_back(0);
        for (int i = 0; i < 3; ++i) v.push_back(QString());
        v.push_back(0);
        v.push_back(QString());
        v.push_back(QString());
    } else {
        v.push_back(numeroEmisor("numsucursal"));
        for (const char *c : {"razonsocialsuc", "callesuc", "coloniasuc"}) v.push_back(textoEmisor(c));
        v.push_back(int(numeroEmisor("codigopostalsuc")));
        v.push_back(textoEmisor("localidadsuc"));
        v.push_back(textoEmisor("estadosuc"));
    }
    // Customer.
    if (f.idCliente <= 0) {
        v.push_back(0);
        v.push_back(qint64(0));
        for (int i = 0; i < 5; ++i) v.push_back(QString());
        v.push_back(qint64(0));
        v.push_back(QString());
        v.push_back(QString());
    } else if (clienteDelLlamador) {
        v.push_back(f.idCliente);
        v.push_back(qint64(f.numCliente));
        // The loop walks over pointers to the fields, so comparing addresses is enough to pick out
        // the RFC, the one text that is trimmed.
        for (const QString *t : {&f.nomCliente, &f.rfcCliente, &f.domicilioCliente, &f.coloniaCliente, &f.delCliente})
            v.push_back(t == &f.rfcCliente ? t->trimmed() : *t);
        v.push_back(qint64(f.cpCliente));
        v.push_back(f.localidadCliente);
        v.push_back(f.estadoCliente);
    } else {
        leeConsulta(qry->ClientesporID, {{"pIDCliente", f.idCliente}}, [&](qv::db::Query &c) {
            const qint64 num = campoNumero(c, "numcliente");
            // Customer number 1 stands for sales to the general public, and idRFC may then name
            // the party really billed. With numcliente 1 and idRFC 57, the id and number stay the
            // customer's, while name, RFC and address come from row 57. With idRFC 0 the
            // customer's own data goes out.
            if (num == 1 && f.idRFC > 0) {
                // The general customer billed under an RFC of the register.
                leeConsulta(qry->RFCporID, {{"pIDRFC", f.idRFC}}, [&](qv::db::Query &r) {
                    v.push_back(f.idCliente);
                    v.push_back(num);
                    for (const char *campo : {"nombre", "rfc", "domicilio", "colonia"}) v.push_back(campoTexto(r, campo));
                    // No delegación is taken from the RFC register, so an empty text holds its
                    // place between colonia and postcode.
                    v.push_back(QString());
                    v.push_back(campoNumero(r, "codigopostal"));
                    v.push_back(campoTexto(r, "localidad"));
                    v.push_back(campoTexto(r, "estado"));
                });
                // The ten customer values are already in the list. Going on would push ten more
                // and shift everything behind them.
                return;
            }
            v.push_back(f.idCliente);
            v.push_back(num);
            for (const char *campo : {"nomcliente", "rfc", "domicilio", "colonia", "delegacion"})
                v.push_back(campoTexto(c, campo));
            v.push_back(qint64(int(campoNumero(c, "codigopostal"))));
            v.push_back(campoTexto(c, "localidad"));
            v.push_back(campoTexto(c, "estado"));
        });
    }
    // Supplier.
    if (f.idProveedor <= 0) {
        v.push_back(0);
        v.push_back(qint64(0));
        for (int i = 0; i < 4; ++i) v.push_back(QString());
        v.push_back(0);
        v.push_back(QString());
        v.push_back(QString());
    } else {
        // If the supplier is not found, its id still goes out as given, followed by empty texts
        // and zeros, so it is left to the procedure to accept or refuse it.
        leeConsulta(qry->ProveedoresporID, {{"pIDProveedor", f.idProveedor}}, [&](qv::db::Query &q) {
            v.push_back(f.idProveedor);
            v.push_back(campoNumero(q, "numproveedor"));
            for (const char *c : {"nomproveedor", "rfc", "domicilio", "colonia"}) v.push_back(campoTexto(q, c));
            v.push_back(int(campoNumero(q, "codigopostal")));
            v.push_back(campoTexto(q, "localidad"));
            v.push_back(campoTexto(q, "estado"));
        });
    }
    // Salesman: none (no id) goes out empty without a read, like the other parties.
    if (f.idVendedor <= 0) {
        v.push_back(f.idVendedor);
        v.push_back(qint64(0));
        v.push_back(QString());
    } else {
        leeConsulta(qry->VendedoresporID, {{"pIDVendedor", f.idVendedor}}, [&](qv::db::Query &q) {
            v.push_back(f.idVendedor);
            v.push_back(campoNumero(q, "numvendedor"));
            v.push_back(campoTexto(q, "nomvendedor"));
        });
    }
    return s;
}

// The document values from pTipoPago to pObservaciones (pPrefijo is fixed).
void documento(std::vector<stpw::Arg> &v, const Tfunc::FacturaMaestro &f) {
    // Appends 55 values and assumes that the 41 of the snapshot are already in v. Nothing checks
    // the pairing with the names here, and many neighbours have the same type, so a swap such as
    // subtotal and iva would compile and store wrong amounts.
    v.insert(v.end(),
             {f.tipoPago,       f.tipoFactura,      f.numFactura,      f.idMoneda,        f.fechaFactura,
              f.diasCondPago,   f.diasCondEntrega,  f.diasProntoPago,  f.descProntoPago,  f.porcIVA,
              f.tieneRetenciones, f.porcRetIVA,     f.porcRetISR,      f.importe,         f.importeDescto,
              f.subtotal,       f.iva,              f.subtotalAntRet,  f.retIVA,          f.retISR,
              f.totalPagar,     f.formaPago,        f.estadoRegistro,  f.totalPagarLetra, f.idMonedaPago,
              f.tipoCambio,     f.fluctuacion,      f.clasificacionFac, f.cantidadPagada, f.ajusteCantidad,
              f.mermas,         f.fletes,           f.ieps,            f.idFacturaOriginal, f.idTipoFac,
              f.idRFC,          f.idCuentaContable, f.version,         f.serie,           f.ejAprobacion,
              f.numAprobacion,  f.numCertificado,   f.tipoComprobante, f.sello,           f.certificado,
              f.cadenaOriginal, f.esElectronica,    f.formaPagoFac,    f.condPago,        f.motivoDescto,
              f.metodoPago,     f.numCtaPago,       f.lugarExp,        f.uuid,            f.observaciones});
}

// The header call's values after the document's: what wAltaFacturaMaestro
// adds to the parameters every header shares.
void colaMaestro(std::vector<stpw::Arg> &v, const Tfunc::FacturaMaestro &f) {
    // Five values for six names, as pUsuario is filled by the wrapper. Kept apart because the
    // single saves and the supplier batch must all end the header in the same way.
    v.insert(v.end(), {f.idSucursalComp, f.tipoAddenda, f.folio, f.numeroRevisado, f.totImpLocal});
}

}  // namespace

int Tfunc::AltaFacturaMaestro(const FacturaMaestro &f) {
    // The order is fixed: parties, document, tail. Each step appends to the end of the list, so
    // swapping two calls would misplace whole blocks.
    std::vector<stpw::Arg> v = instantanea(f, false).valores;
    documento(v, f);
    colaMaestro(v, f);
    return Ejecuta(wAltaFacturaMaestro, v);
}

int Tfunc::AltaFacturaMaestro(const FacturaMaestro &f, InstantaneasFactura &leidas) {
    // The key holds the six ids that instantanea reads when the customer comes from the register,
    // so equal keys mean equal snapshots. It would not do for clienteDelLlamador, where the
    // customer's texts in f count as well. The slashes keep the ids apart: 1/23 and 12/3 are
    // different keys.
    const QString clave =
        QStringLiteral("%1/%2/%3/%4/%5/%6")
            .arg(f.idEmpresa)
            .arg(f.idSucursal)
            .arg(f.idCliente)
            .arg(f.idProveedor)
            .arg(f.idVendedor)
            .arg(f.idRFC);
    auto s = leidas.leidas.constFind(clave);
    // The parties are read once per key and kept for as long as the caller keeps leidas. A
    // customer changed in between is still stored with the data read first, so the object suits
    // one run of saves and not a long-lived cache.
    if (s == leidas.leidas.constEnd()) s = leidas.leidas.insert(clave, instantanea(f, false).valores);
    // A copy is extended, not the stored list. Appending to the stored one would leave this
    // invoice's document values in the next invoice's snapshot.
    std::vector<stpw::Arg> v = *s;
    documento(v, f);
    colaMaestro(v, f);
    return Ejecuta(wAltaFacturaMaestro, v);
}

int Tfunc::AltaFacturaMaestroElec(const FacturaMaestro &f, qint64 *numero) {
    // The customer is taken as the caller filled it in, without a read, so nomCliente, rfcCliente
    // and the address fields of f must be set before the call. Company, branch, supplier and
    // salesman are still read here.
    std::vector<stpw::Arg> v = instantanea(f, true).valores;
    documento(v, f);
    v.insert(v.end(),
             {f.tipoAddenda,  f.idCatRegimen,          f.idCatUsoCFDI,     f.idCatFormaPago, f.idCatMetodoPago,
              f.confirmacion, f.residenciaFiscal,      f.numRegIDTrib,     f.tieneCFDIRel,   f.idCatTipoRelacion,
              f.totImpLocal,  f.idPrefactura,          f.idCatExportacion, f.fechaVenc,      f.referencia,
              f.folioInicial, f.cvePeriodicidadGlobal, f.cveMesesGlobal,   f.anioFacGlobal,  f.cveRegimenReceptor,
              f.numeroRevisado, f.detallista});
    // Cleared before the call, so a failure or an answer without rows leaves 0 and not the number
    // of an earlier invoice.
    if (numero) *numero = 0;
    if (!numero) return Ejecuta(wAltaFacturaMaestroElec, v);
    return Ejecuta(wAltaFacturaMaestroElec, v, [numero](qv::db::StoredProc &sp) {
        // The invoice number comes back in the procedure's result rows, so it can be read only
        // inside this callback, while the procedure's result is at hand.
        qv::db::MemTable &filas = sp.rows();
        filas.first();
        if (!filas.eof()) *numero = filas.field(QStringLiteral("numfactura")).asInt64();
    });
}

int Tfunc::AltaFacMaestroConta(const FacturaMaestro &f) {
    // The whole list is written out because this wrapper takes no snapshot and places
    // numMovimiento and regContabilidad among the document values. A field added to documento does
    // not reach this header by itself.
    const std::vector<stpw::Arg> v = {
        f.idEmpresa,       f.idSucursal,       f.idCliente,        f.idProveedor,      f.idVendedor,
        f.tipoPago,        f.tipoFactura,      f.numFactura,       f.idMoneda,         f.fechaFactura,
        f.diasCondPago,    f.diasCondEntrega,  f.diasProntoPago,   f.descProntoPago,   f.porcIVA,
        f.tieneRetenciones, f.porcRetIVA,      f.porcRetISR,       f.importe,          f.importeDescto,
        f.subtotal,        f.iva,              f.subtotalAntRet,   f.retIVA,           f.retISR,
        f.totalPagar,      f.formaPago,        f.estadoRegistro,   f.totalPagarLetra,  f.idMonedaPago,
        f.tipoCambio,      f.fluctuacion,      f.clasificacionFac, f.cantidadPagada,   f.ajusteCantidad,
        f.mermas,          f.fletes,           f.ieps,             f.idFacturaOriginal, f.idTipoFac,
        f.numMovimiento,   f.version,          f.serie,            f.ejAprobacion,     f.numAprobacion,
        f.numCertificado,  f.tipoComprobante,  f.sello,            f.certificado,      f.cadenaOriginal,
        f.regContabilidad, f.esElectronica,    f.formaPagoFac,     f.condPago,         f.motivoDescto,
        f.metodoPago,      f.numCtaPago,       f.lugarExp,         f.uuid,             f.observaciones,
        f.idSucursalComp,  f.tipoAddenda,      f.idCatRegimen,     f.idCatUsoCFDI,     f.idCatFormaPago,
        f.idCatMetodoPago, f.confirmacion,     f.residenciaFiscal, f.numRegIDTrib,     f.tieneCFDIRel,
        f.idCatTipoRelacion, f.totImpLocal,    f.fechaVenc,        f.referencia};
    return Ejecuta(wAltaFacMaestroConta, v);
}

namespace {

std::vector<stpw::Arg> argumentosDetalle(const Tfunc::FacturaDetalle &d) {
    // The common part of the single, electronic and packed line saves. Each of them appends its
    // own tail, which must follow the tail of the wrapper it uses.
    return {d.idFactura,      d.idProducto,      d.numProducto,      d.descripcion,      d.precioUnitario,
            d.cantidad,       d.importe,         d.importeDescto,    d.subtotal,         d.porcentajeIVA,
            d.iva,            d.subtotalAntRet,  d.tieneRetenciones, d.porcentajeRetIVA, d.porcentajeRetISR,
            d.retIVA,         d.retISR,          d.porcentajeIEPS,   d.ieps,             d.totalPagar,
            d.tipoMovimiento, d.idCuentaContable, d.fechaRegistro,   d.usuario,          d.uniMedProducto,
            d.idActivo,       d.idFacturaOrig,   d.idCuentaIVA,      d.idCuentaRetIVA,   d.idCuentaRetISR,
            d.idProveedorExt, d.numRecepcion,    d.idCatProdServ,    d.idCatClaveUnidad};
}

}  // namespace

int Tfunc::AltaFacturaDetalle(const FacturaDetalle &d) {
    std::vector<stpw::Arg> v = argumentosDetalle(d);
    // Three values close the line: exempt flag, local withholding rate and its amount.
    // altaFacturaDetalleSinEsperar and altaFacturasProveedor repeat this tail, so the three places
    // change together.
    v.insert(v.end(), {d.esExenta, d.porcRetLoc, d.importeRetLoc});
    return Ejecuta(wAltaFacturaDetalle, v);
}

int qv::data::altaFacturaDetalleSinEsperar(const Tfunc::FacturaDetalle &d) {
    std::vector<stpw::Arg> v = argumentosDetalle(d);
    v.insert(v.end(), {d.esExenta, d.porcRetLoc, d.importeRetLoc});
    // The values are those of AltaFacturaDetalle. The difference lies in the wrapper, where
    // pSinEsperar is fixed as true and so takes no value here.
    return func->Ejecuta(wAltaFacturaDetalleSinEsperar, v);
}

int Tfunc::AltaFacturaDetalleElec(const FacturaDetalle &d) {
    std::vector<stpw::Arg> v = argumentosDetalle(d);
    v.insert(v.end(), {d.esExenta, d.esTasaCero, d.idCatObjImp, d.porcRetLoc, d.importeRetLoc});
    return Ejecuta(wAltaFacturaDetalleElec, v);
}

int Tfunc::AltaFacDetConta(const FacturaDetalle &d) {
    // Follows the names of wAltaFacDetConta one by one. The line's idCuentaIVA, idCuentaRetIVA and
    // idCuentaRetISR go out as the pIDSubCta parameters, and numProducto comes near the end
    // instead of third.
    const std::vector<stpw::Arg> v = {d.idFactura,        d.idProducto,
                                      d.descripcion,      d.precioUnitario,
                                      d.cantidad,         d.importe,
                                      d.importeDescto,    d.subtotal,
                                      d.porcentajeIVA,    d.iva,
                                      d.subtotalAntRet,   d.tieneRetenciones,
                                      d.porcentajeRetIVA, d.porcentajeRetISR,
                                      d.retIVA,           d.retISR,
                                      d.porcentajeIEPS,   d.ieps,
                                      d.totalPagar,       d.tipoMovimiento,
                                      d.idCuentaContable, d.idCuentaIVA,
                                      d.idCuentaRetIVA,   d.idCuentaRetISR,
                                      d.fechaRegistro,    d.uniMedProducto,
                                      d.idActivo,         d.idFacturaOrig,
                                      d.numMovimiento,    d.numPoliza,
                                      d.tipoPoliza,       d.idRFC,
                                      d.descMovimiento,   d.numProducto,
                                      d.idProveedorExt,   d.numRecepcion,
                                      d.idCatProdServ,    d.idCatClaveUnidad,
                                      d.esExenta,         d.esTasaCero,
                                      d.idCatObjImp,      d.porcRetLoc,
                                      d.importeRetLoc,    d.idSubCtaImpSobNom};
    return Ejecuta(wAltaFacDetConta, v);
}

int Tfunc::AltaFacturaTimbrado(int idFactura, int idPac, int idEmpresaFolio, const QString &version,
                               const QString &uuid, const QString &fechaTimbrado, const QString &selloCFD,
                               const QString &noCertificadoSAT, const QString &selloSAT) {
    return Ejecuta(wAltaFacturaTimbrado,
                   {idFactura, idPac, idEmpresaFolio, version, uuid, fechaTimbrado, selloCFD, noCertificadoSAT,
                    selloSAT});
}

int Tfunc::ActualizarFac(int idFactura, const QString &uuid) {
    return Ejecuta(wActualizarFac, {idFactura, uuid});
}

int Tfunc::ActualizaUUIDFactura(int idFactura, const QString &uuid) {
    // Only a blank UUID is filled: a stored one is never overwritten.
    return EjecutaSql(QStringLiteral("UPDATE facturas SET uuid = :uuid WHERE idfactura = :id AND TRIM(uuid) = ''"),
                      {{"uuid", uuid}, {"id", idFactura}});
}

int Tfunc::AltaFacturaCFDIRel(int idFactura, int idFacturaRel, int idCatTipoRelacion) {
    return Ejecuta(wAltaFacturaCFDIRel, {idFactura, idFacturaRel, idCatTipoRelacion});
}

static std::vector<stpw::Arg> valoresRegistro(const Tfunc::FacturaRegistro &r) {
    // One list serves both the call that registers the payment and the one that only prepares its
    // values, so the two cannot fall out of step.
    return {r.idFactura,     r.fechaRegistro,   r.estadoRegistro, r.tipoRegistro, r.formaPago,
            r.cantidadPagada, r.saldoaPagar,    r.saldoAnterior,  r.saldoNuevo,   r.idCheque,
            r.idFichaDeposito, r.idNota,        r.idAnticipo,     r.interesesMor, r.ivaInteresesMor,
            r.ajustes,       r.idDocumento,     r.idCaja,         r.documento};
}

int Tfunc::AltaFacturaRegistro(const FacturaRegistro &r) {
    return Ejecuta(wAltaFacturaRegistro, valoresRegistro(r));
}

Tfunc::ValoresEnOrden Tfunc::ValoresFacturaRegistro(const FacturaRegistro &r, QString &vacios) {
    // Runs nothing: it returns the names and values the call would send, for a caller that packs
    // them into a larger one. vacios receives the text about required values left empty, and
    // testing it is up to that caller.
    return ValoresLlamadaEnOrden(wAltaFacturaRegistro, valoresRegistro(r), vacios);
}

int Tfunc::ActualizaNumLogFactura(int idFactura, int paso) {
    return EjecutaSql(QStringLiteral("UPDATE facturas SET numlog = :paso WHERE idfactura = :id"),
                      {{"paso", paso}, {"id", idFactura}});
}

void Tfunc::EnviaNumLogFactura(int idFactura, int paso) {
    // The same update as ActualizaNumLogFactura, but queued instead of executed, and with no
    // result returned. A caller that must know whether the step was stored has to use the other
    // method.
    qv::db::Query q(Conexion(), QStringLiteral("UPDATE facturas SET numlog = :paso WHERE idfactura = :id"));
    q.bind(QStringLiteral("paso"), paso);
    q.bind(QStringLiteral("id"), idFactura);
    qv::db::queue(q);
}

int Tfunc::ActualizaPolizaFactura(int idFactura, int idPoliza) {
    return EjecutaSql(QStringLiteral("UPDATE facturas SET idpoliza = :poliza WHERE idfactura = :id"),
                      {{"poliza", idPoliza}, {"id", idFactura}});
}

int Tfunc::ModFacturasClientes(int idFactura, const QString &cambio, const QDateTime &fecha, int idCliente,
                               int idProveedor, qv::Currency subtotal, qv::Currency iva, qv::Currency totalPagar,
                               const QString &totalPagarLetra) {
    // The description of the change is cut to its first 30 characters, so a longer text is stored
    // shortened and not refused.
    return Ejecuta(wModFacturasClientes,
                   {idFactura, cambio.left(30), fecha, idCliente, idProveedor, subtotal, iva, totalPagar,
                    totalPagarLetra});
}

bool Tfunc::AltaFactxml() {
    return EjecutaLogico(wAltaFactxml, {});
}

int Tfunc::NomFacXML(int idFactura) {
    return Ejecuta(wNomFacXML, {idFactura});
}

void Tfunc::NomArchivoXMLFactura(int idFactura, QString &nombre) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :id"));
    q.bind(QStringLiteral("id"), idFactura);
    q.open();
    // The output is written in both cases: an invoice without a row gives an empty name, not the
    // value the caller's variable held before.
    nombre = q.eof() ? QString() : q.field(QStringLiteral("nomarchivoxml")).asString();
}

int Tfunc::EliminarFactura(int idFactura) {
    return Ejecuta(wEliminarFactura, {idFactura});
}

int Tfunc::AltaCancelaSATUUID(int idFactura, const QString &uuid, bool cancelaSAT) {
    return Ejecuta(wAltaCancelaSATUUID, {idFactura, uuid, cancelaSAT});
}

int Tfunc::AltaFacturaCancelacion(int idFactura, const QString &uuid, const QDateTime &fechaSolicitud,
                                  const QString &code, const QString &message) {
    return Ejecuta(wAltaFacturaCancelacion, {idFactura, uuid, fechaSolicitud, code, message});
}

int Tfunc::ModFacturaCancelacionSAT(int idFactura, int idFacturaCancelacion, const QString &httpCode,
                                    const QString &estado, const QString &esCancelable,
                                    const QString &estatusCancelacion) {
    return Ejecuta(wModFacturaCancelacionSAT,
                   {idFactura, idFacturaCancelacion, httpCode, estado, esCancelable, estatusCancelacion});
}

int Tfunc::AltaFacturaRemision(int idFactura, int idRemision, bool agregaFacARem, const QString &usuario) {
    return Ejecuta(wAltaFacturaRemision, {idFactura, idRemision, agregaFacARem, usuario});
}

int Tfunc::AltaFacturaCompra(int idFactura, const QString &ordenCompra, const QString &numRequisicion,
                             const QString &numProveedor, int numPedido, const QString &numTienda,
                             const QString &numTicket, const QString &solicito) {
    return Ejecuta(wAltaFacturaCompra,
                   {idFactura, ordenCompra, numRequisicion, numProveedor, numPedido, numTienda, numTicket, solicito});
}

namespace {

// pLineas carries the package with all the lines, and pLinea comes back as an output with the line
// that was refused. The -173 belongs to the wording's product, which the same procedure registers
// together with the line.
const stpw::Wrapper wAltaFacturaDetallesElec{
    .procedure = "stpAltaFacturaDetallesElec;1",
    .params = {"pIDFactura", "pLineas", "pLinea", "pSinEsperar", "pFacturaNueva"},
    .codes = {{-133, "No se pudo registrar el detalle de la factura en la tabla [facturas detalles]. "},
              {-173, "El número de producto o redacción ya existe para el cliente. "}},
    .defaultText = TextoDetalle,
    .report = stpw::Report::BelowOne,
};

}  // namespace

int Tfunc::AltaFacturaDetallesElec(int idFactura, const std::vector<LineaFacturaElec> &lineas,
                                   std::vector<IdsLineaFactura> &ids, int *lineaRechazada, bool sinEsperar,
                                   bool facturaNueva) {
    // The outputs are reset before anything else, so a failed call leaves no ids or line number
    // from an earlier one.
    ids.clear();
    if (lineaRechazada) *lineaRechazada = 0;
    // The wording's product and the line as the calls of their own wrappers
    // would hand them over.  The package's procedure makes its own checks of
    // each line: the single calls' empty tests are not the package's.
    ValoresEnOrden producto, detalle;
    std::vector<QVariantList> productos, detalles;
    productos.reserve(lineas.size());
    detalles.reserve(lineas.size());
    for (const LineaFacturaElec &l : lineas) {
        const Producto &p = l.producto;
        QString vacios;
        // The wording's product values only for a line that registers one.
        if (l.redaccion) {
            producto = ValoresLlamadaEnOrden(
                qv::data::envoltorioAltaProductos(),
                {p.numProducto, p.claveProducto, p.marcaProducto, p.nomProducto, p.descripcion, p.uniMedProducto,
                 p.presentacion, p.esInventario, p.esDesgloseIVA, p.tipoProducto, p.tipoFactura, p.familia,
                 p.fechaRegistro, p.idEmpresa, p.idSucursal, p.idCuentaContable, p.idCliente, p.esFijo, p.usuario},
                vacios);
        }
        // Moving the values out leaves producto.nombres untouched, and those names are still
        // needed for the head of the package.
        productos.push_back(l.redaccion ? std::move(producto.valores) : QVariantList());
        std::vector<stpw::Arg> v = argumentosDetalle(l.detalle);
        const FacturaDetalle &d = l.detalle;
        // Must match the tail of wAltaFacturaDetalleElec, as in AltaFacturaDetalleElec.
        v.insert(v.end(), {d.esExenta, d.esTasaCero, d.idCatObjImp, d.porcRetLoc, d.importeRetLoc});
        // ValoresLlamadaEnOrden gives the names together with the values. The names depend on the
        // wrapper and not on the line, so the ones left by the last line serve for the whole
        // package.
        detalle = ValoresLlamadaEnOrden(wAltaFacturaDetalleElec, v, vacios);
        detalles.push_back(std::move(detalle.valores));
    }
    qv::db::PackWriter out;
    // The package opens with the number of lines and the two lists of names, and the lines follow
    // as bare values. The receiver reads it in this same order, so a change in the sequence has to
    // be made on both sides.
    out.count(quint32(lineas.size()));
    out.strings(producto.nombres);
    out.strings(detalle.nombres);
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        // A flag stands before each line because the product values are optional. With two lines
        // of which only the first has a wording, what follows the names is: true, product values,
        // line values, false, line values.
        out.value(lineas[i].redaccion);
        if (lineas[i].redaccion) out.list(productos[i]);
        out.list(detalles[i]);
    }
    stpw::Arg paquete(0);
    paquete.value = out.bytes();
    int rechazada = 0;
    // The 0 holds the place of pLinea, whose real value is read back in the callback. sinEsperar
    // and facturaNueva are passed on to the procedure as they came.
    const int r = Ejecuta(wAltaFacturaDetallesElec, {idFactura, paquete, 0, sinEsperar, facturaNueva},
                          [&](qv::db::StoredProc &sp) {
                              rechazada = int(sp.output(QStringLiteral("pLinea")).asInt64());
                              qv::db::MemTable &filas = sp.rows();
                              // One pair of ids is taken for each row returned, in the order of
                              // the rows. A line's product id comes together with its detail id.
                              for (filas.first(); !filas.eof(); filas.next())
                                  ids.push_back({int(filas.field(QStringLiteral("idproducto")).asInt64()),
                                                 int(filas.field(QStringLiteral("idfacturadetalle")).asInt64())});
                          });
    // Rows may have been read before the result is known to be a failure, so the ids are dropped
    // and a caller cannot use those of a refused package.
    if (r < 1) ids.clear();
    if (lineaRechazada) *lineaRechazada = r < 1 ? rechazada : 0;
    return r;
}

namespace {

std::vector<stpw::Code> codigosFacturasProveedor() {
    std::vector<stpw::Code> c(std::begin(codigosMaestro) + 3, std::end(codigosMaestro));
    c.push_back({-134, "No se registró la orden de compra de la factura. "});
    c.push_back({-405, "No se recibieron las facturas. "});
    return c;
}

// pFactura and pLinea are sent as 0 and come back as outputs that place a refusal. pIDPoliza goes
// once for the whole batch, outside the package.
const stpw::Wrapper wAltaFacturasProveedor{
    .procedure = "stpAltaFacturasProveedor;1",
    .params = {"pFacturas", "pIDPoliza", "pFactura", "pLinea"},
    .codes = codigosFacturasProveedor(),
    .defaultText = TextoMaestro,
    .report = stpw::Report::BelowOne,
};

}  // namespace

namespace qv::data {

int altaFacturasProveedor(const std::vector<FacturaProveedorLote> &facturas, int idPoliza, std::vector<int> &ids,
                          int *facturaRechazada, int *lineaRechazada) {
    // Cleared before the early return further down, so that a batch stopped by an empty value also
    // leaves no ids behind.
    ids.clear();
    if (facturaRechazada) *facturaRechazada = 0;
    if (lineaRechazada) *lineaRechazada = 0;
    // The parties' snapshot read once per company, branch and supplier, not
    // once per invoice.
    QHash<QString, Instantanea> instantaneas;
    // Every header (and every line) is a call of the same procedure: the
    // names go once, first, and each record as its values in their order.
    const LlamadasEmpacadas maestros(wAltaFacturaMaestro), detalles(wAltaFacturaDetalle), compras(wAltaFacturaCompra);
    qv::db::PackWriter out;
    // The head of the package is the number of invoices and three lists of names, for headers,
    // lines and purchase orders. The purchase order names go even when no invoice has one.
    out.count(quint32(facturas.size()));
    out.strings(maestros.nombres());
    out.strings(detalles.nombres());
    out.strings(compras.nombres());
    for (std::size_t i = 0; i < facturas.size(); ++i) {
        const Tfunc::FacturaMaestro &m = facturas[i].maestro;
        // The same key as in the AltaFacturaMaestro that takes InstantaneasFactura. The cache
        // lives only for this call, so each batch reads its parties afresh.
        const QString clave = QStringLiteral("%1/%2/%3/%4/%5/%6")
                                  .arg(m.idEmpresa)
                                  .arg(m.idSucursal)
                                  .arg(m.idCliente)
                                  .arg(m.idProveedor)
                                  .arg(m.idVendedor)
                                  .arg(m.idRFC);
        auto s = instantaneas.constFind(clave);
        // Ten invoices of one supplier, with the same company, branch and other ids, cost one set
        // of reads instead of ten.
        if (s == instantaneas.constEnd()) s = instantaneas.insert(clave, instantanea(m, false));
        // Works on a copy, because documento and colaMaestro append to the list and the cached one
        // has to keep its 41 values.
        std::vector<stpw::Arg> v = s->valores;
        documento(v, m);
        colaMaestro(v, m);
        QString vacios;
        out.list(maestros.valores(v, vacios));
        // The number of lines goes out even if the header has just been found incomplete. That
        // does no harm, as the package is dropped before it is sent.
        out.count(quint32(facturas[i].lineas.size()));
        // The loop ends at the first line with an empty required value, and does not start if the
        // header already had one. Then lineaRechazada keeps its 0, which tells the caller that the
        // problem is not in a line.
        for (std::size_t j = 0; j < facturas[i].lineas.size() && vacios.isEmpty(); ++j) {
            std::vector<stpw::Arg> d = argumentosDetalle(facturas[i].lineas[j]);
            const Tfunc::FacturaDetalle &l = facturas[i].lineas[j];
            d.insert(d.end(), {l.esExenta, l.porcRetLoc, l.importeRetLoc});
            // The line's invoice is the call's: its id is not known yet.
            out.list(detalles.valores(d, vacios));
            // Counted from 1, so that 0 stays free to mean no line.
            if (!vacios.isEmpty() && lineaRechazada) *lineaRechazada = int(j + 1);
        }
        // The purchase order's invoice is the call's too.
        const FacturaProveedorLote &f = facturas[i];
        // A count of 1 or 0 tells the receiver whether a purchase order follows. The order's own
        // values begin with 0 in the place of the invoice id.
        out.count(f.conCompra && vacios.isEmpty() ? 1 : 0);
        if (f.conCompra && vacios.isEmpty())
            out.list(compras.valores({0, f.ordenCompra, f.numRequisicion, f.numProveedor, f.numPedido, f.numTienda,
                                      f.numTicket, f.solicito},
                                     vacios));
        // One incomplete record stops the whole batch before anything is sent. If the second line
        // of the third invoice lacks a value, the result is -5 with facturaRechazada 3 and
        // lineaRechazada 2, and the text is left in MensajeError as the single calls do.
        if (!vacios.isEmpty()) {
            func->MensajeError = vacios;
            if (facturaRechazada) *facturaRechazada = int(i + 1);
            return -5;
        }
    }
    const QByteArray &datos = out.bytes();
    stpw::Arg paquete(0);
    // The package travels as the value of a single parameter, so the batch goes out in one call to
    // the procedure, whatever the number of invoices.
    paquete.value = datos;
    int factura = 0, linea = 0;
    const int r = func->Ejecuta(wAltaFacturasProveedor, {paquete, idPoliza, 0, 0}, [&](qv::db::StoredProc &sp) {
        // The outputs are kept in local variables and reach the caller further down, once the
        // result shows whether they mean anything.
        factura = int(sp.output(QStringLiteral("pFactura")).asInt64());
        linea = int(sp.output(QStringLiteral("pLinea")).asInt64());
        for (sp.rows().first(); !sp.eof(); sp.next()) ids.push_back(sp.field(QStringLiteral("idfactura")).asInteger());
    });
    // A result below 1 means that the batch was refused, so ids collected from its rows are not
    // handed over.
    if (r < 1) ids.clear();
    if (facturaRechazada) *facturaRechazada = r < 1 ? factura : 0;
    // On success both positions are 0. On failure they are the ones the procedure reported, where
    // the -5 return above works them out from the loop counters.
    if (lineaRechazada) *lineaRechazada = r < 1 ? linea : 0;
    return r;
}

}  // namespace qv::data
