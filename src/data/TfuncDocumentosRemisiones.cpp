// Remissions and quotations: headers, lines, the remission's payment
// register rows and the two deletions.
#include "data/Tfunc.h"
#include "data/TfuncCotizaciones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"

namespace {

using stpw::From;

// Registers and deletes remissions and quotations, two documents that share their structs but have
// their own procedures and parameter orders. The remission methods belong to Tfunc, while those of
// the quotation run through the Tfunc held in f_. Headers are spelled out twice because their
// orders differ; lines share one list of names and one list of values. A header must exist before
// its lines, since each line carries the document's id. Here company, branch and user come from
// From sources, so 45 values from the caller fill 48 parameters.
const stpw::Wrapper wAltaRemision{
    .procedure = "stpAltaRemision;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pIDCliente", "pIDProveedor",
               "pIDVendedor", "pTipoPago", "pTipoRemision", "pPrefijo", "pNumRemision", "pIDMoneda", "pFechaRemision",
               "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago", "pDescProntoPago", "pPorcIVA",
               "pTieneRetenciones", "pPorcRetIVA", "pPorcRetISR", "pImporte", "pImporteDescto", "pSubtotal", "pIVA",
               "pSubtotalAntRet", "pRetIVA", "pRetISR", "pTotalPagar", "pTipoCambio", "pFluctuacion",
               "pClasificacionRem", "pTotalPagarLetra", "pFormaPago", "pEstadoRegistro",
               {"pUsuario", From::NomUsuario}, "pIDRFC", "pCondPago", "pMetodoPago", "pNumCtaPago", "pLugarExp",
               "pObservaciones", "pOrdenCompra", "pNumRequisicion", "pNumProveedorCompra", "pPedido",
               "pMotivoDescto", "pNumPredial", "pUbicacion", "pIEPS"},
    .codes = {{-122, "Ya existe ese número de remisión de clientes. "},
              {-123, "Ya existe ese número de remisión para ese proveedor. "},
              {-124, "No es válido ese tipo de remisión. "},
              {-125, "No se pudo insertar el nuevo registro en la tabla [remisiones]. "},
              {-126, "No se pudo registrar el detalle de la remisión en la tabla [remisiones detalles]. "},
              {-127, "No se pudo registrar el nuevo registro en la tabla [remisiones registro]. "}},
    .defaultText = "Error desconocido. No se registró. ",
};

// The same codes as in wAltaRemision have other texts here, so a number such as -122 means
// something only together with its wrapper. The three From entries leave 46 values for the caller.
// pUsuario closes this list, whereas in the remission it stands in the middle; as it takes no
// value from the caller, its place does not shift the others.
const stpw::Wrapper wAltaCotizaciones{
    .procedure = "stpAltaCotizaciones;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pIDCliente", "pIDProveedor",
               "pIDVendedor", "pTipoPago", "pTipoCotizacion", "pSerie", "pNumCotizacion", "pIDMoneda",
               "pFechaCotizacion", "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago", "pDescProntoPago",
               "pPorcentajeIVA", "pTieneRetenciones", "pPorcentajeRetIVA", "pPorcentajeRetISR", "pImporte",
               "pImporteDescto", "pSubtotal", "pIVA", "pSubtotalAntRet", "pRetIVA", "pRetISR", "pIEPS", "pTotalPagar",
               "pTotalPagarLetra", "pTipoCambio", "pFluctuacion", "pClasificacionCot", "pIDCotizacionRegistro",
               "pEliminado", "pIDRFC", "pFormaPago", "pCondPago", "pMetodoPago", "pNumCtaPago", "pLugarExp",
               "pObservaciones", "pOrdenCompra", "pNumRequisicion", "pNumProveedorCompra", "pPedido",
               "pMotivoDescto", "pNumPredial", "pUbicacion", {"pUsuario", From::NomUsuario}},
    .codes = {{-122, "Ya existe ese número de cotización de clientes. "},
              {-123, "Ya existe ese número de cotización para ese proveedor. "},
              {-124, "No es válido ese tipo de cotización. "},
              {-125, "No se pudo insertar el nuevo registro en la tabla [cotizaciones]. "},
              {-126, "No se pudo registrar el detalle de la cotización en la tabla [cotizzaciones detalles]. "},
              {-127, "No se pudo registrar el nuevo registro en la tabla [cotizaciones registro]. "}},
    .defaultText = "Error desconocido. No se registró. ",
};

// Both line procedures take the same 32 parameters and differ only in the name of the first, which
// is the argument. lineaVenta supplies the 31 values, the user being filled in by its From source.
// A parameter added here needs its value at the same position there, and both procedures have to
// accept it.
std::vector<stpw::Param> parametrosLinea(const char *id) {
    return {id, "pIDProducto", "pClaveProducto", "pDescripcion", "pPrecioUnitario", "pCantidad", "pImporte",
            "pImporteDescto", "pSubtotal", "pPorcentajeIVA", "pIVA", "pSubtotalAntRet", "pTieneRetenciones",
            "pPorcentajeRetIVA", "pPorcentajeRetISR", "pRetIVA", "pRetISR", "pTotalPagar", "pTipoMovimiento",
            "pIDCuentaContable", "pFechaRegistro", {"pUsuario", From::NomUsuario}, "pUniMedProducto",
            "pPorcentajeIEPS", "pIEPS", "pIDActivo", "pIDFacturaOriginal", "pNumProducto", "pIDcuentaIVA",
            "pIDcuentaRetIVA", "pIDcuentaRetISR", "pIDProveedorExt"};
}

// parametrosLinea runs once, while this global is being initialised, and its result is kept in
// params.
const stpw::Wrapper wAltaRemisionDetalle{
    .procedure = "stpAltaRemisionDetalle;1",
    .params = parametrosLinea("pIDRemision"),
    .codes = {{-126, "No se pudo registrar el detalle de la remisión en la tabla [remisiones detalles]. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la remisión. ",
};

// Takes the same values as the remission's line; only the procedure, the name of the id and the
// texts tell the two apart.
const stpw::Wrapper wAltaCotizacionDetalle{
    .procedure = "stpAltaCotizacionDetalle;1",
    .params = parametrosLinea("pIDCotizacion"),
    .codes = {{-126, "No se pudo registrar el detalle de la cotización en la tabla [cotizaciones detalles]. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la cotizacion. ",
};

// There is no pUsuario in this list, neither from the caller nor from a From source, so the call
// passes thirteen values and the user held in ReciboRegistro is not sent.
const stpw::Wrapper wAltaRemisionRegistro{
    .procedure = "stpAltaRemisionRegistro;1",
    .params = {"pIDRemision", "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago", "pCantidadPagada",
               "pSaldoaPagar", "pSaldoAnterior", "pSaldoNuevo", "pIDCheque", "pIDFichaDeposito", "pIDNota",
               "pIDAnticipo"},
    .codes = {{-127, "No se pudo insertar el registro de la remisión en la tabla [remisiones registro]. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la remisión. ",
};

// Two refusals are told apart: -808 for deposits tied to the remission and -809 for invoices tied
// to it. The component reads stp when it is called, so the wrapper can be built before stp is set.
const stpw::Wrapper wEliminarRemision{
    .procedure = "stpEliminarRemisionError;1",
    .params = {"pIDRemision"},
    .codes = {{-808, "No se puede eliminar la remisión porque tiene depósitos relacionados a ella. "},
              {-809, "No se puede eliminar la remisión porque tiene facturas relacionadas a ella."}},
    .defaultText = "Error desconocido. No se eliminó la remisión.",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarRemision; },
};

// Uses the same two refusal numbers as wEliminarRemision, with texts of its own, and runs a
// different procedure object of stp.
const stpw::Wrapper wEliminarCotizacion{
    .procedure = "stpEliminarCotizacionError;1",
    .params = {"pIDCotizacion"},
    .codes = {{-808, "No se puede eliminar la cotización porque tiene depósitos relacionados a ella. "},
              {-809, "No se puede eliminar la cotización porque tiene facturas relacionadas a ella. "}},
    .defaultText = "Error desconocido. No se eliminó la cotización. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarCotizacion; },
};

// The optional values never count as empty: a missing one goes as the empty text.
stpw::Arg opcional(const QString &v) { return v.isNull() ? QStringLiteral("") : v; }

}  // namespace

// The order follows wAltaRemision and not the quotation: the total in words comes after the
// classification, formaPago is followed by estadoRegistro, and ieps goes last. The struct's
// idCotizacionRegistro and eliminado are not sent, as only the quotation has parameters for them.
int Tfunc::AltaRemision(const DocumentoVenta &d) {
    return Ejecuta(wAltaRemision,
                   {d.idCliente, d.idProveedor, d.idVendedor, d.tipoPago, d.tipo, d.prefijo, d.numero, d.idMoneda,
                    d.fecha, d.diasCondPago, d.diasCondEntrega, d.diasProntoPago, d.descProntoPago, d.porcIVA,
                    d.tieneRetenciones, d.porcRetIVA, d.porcRetISR, d.importe, d.importeDescto, d.subtotal, d.iva,
                    d.subtotalAntRet, d.retIVA, d.retISR, d.totalPagar, d.tipoCambio, d.fluctuacion, d.clasificacion,
                    d.totalPagarLetra, d.formaPago, d.estadoRegistro, d.idRFC, d.condPago, d.metodoPago,
                    d.numCtaPago, d.lugarExp, d.observaciones, d.ordenCompra, d.numRequisicion,
                    d.numProveedorCompra, d.pedido, d.motivoDescto, d.numPredial, d.ubicacion, d.ieps});
}

// Do not copy the list from AltaRemision. Here ieps goes just before totalPagar, the total in
// words before the exchange rate, and formaPago after idRFC; estadoRegistro is not sent at all.
// Neighbouring values often share a type, so a wrong order would compile and put amounts in the
// wrong columns. With one value to a line, the list can be checked name by name against
// wAltaCotizaciones.
int TfuncCotizaciones::AltaCotizaciones(const Tfunc::DocumentoVenta &d) {
    return f_.Ejecuta(wAltaCotizaciones, {d.idCliente,
                                          d.idProveedor,
                                          d.idVendedor,
                                          d.tipoPago,
                                          d.tipo,
                                          d.prefijo,
                                          d.numero,
                                          d.idMoneda,
                                          d.fecha,
                                          d.diasCondPago,
                                          d.diasCondEntrega,
                                          d.diasProntoPago,
                                          d.descProntoPago,
                                          d.porcIVA,
                                          d.tieneRetenciones,
                                          d.porcRetIVA,
                                          d.porcRetISR,
                                          d.importe,
                                          d.importeDescto,
                                          d.subtotal,
                                          d.iva,
                                          d.subtotalAntRet,
                                          d.retIVA,
                                          d.retISR,
                                          d.ieps,
                                          d.totalPagar,
                                          d.totalPagarLetra,
                                          d.tipoCambio,
                                          d.fluctuacion,
                                          d.clasificacion,
                                          d.idCotizacionRegistro,
                                          d.eliminado,
                                          d.idRFC,
                                          d.formaPago,
                                          d.condPago,
                                          d.metodoPago,
                                          d.numCtaPago,
                                          d.lugarExp,
                                          d.observaciones,
                                          d.ordenCompra,
                                          d.numRequisicion,
                                          d.numProveedorCompra,
                                          d.pedido,
                                          d.motivoDescto,
                                          d.numPredial,
                                          d.ubicacion});
}

namespace {
// Builds the values of a line once for both documents and leaves the choice of wrapper and Tfunc
// to the callable. The callable has to declare its parameter as an initializer_list of stpw::Arg:
// a braced list has no type of its own, so a lambda taking auto could not deduce one.
template <typename F>
int lineaVenta(F &&ejecuta, const Tfunc::LineaVenta &l) {
    // idDocumento goes first and fills pIDRemision or pIDCotizacion, depending on the wrapper.
    // Only the unit of measure passes through opcional; the other values go as the struct holds
    // them. The array behind the braced list lives until this call ends, so the callable must use
    // it at once and not keep it.
    return ejecuta({l.idDocumento, l.idProducto, l.claveProducto, l.descripcion, l.precioUnitario, l.cantidad,
                    l.importe, l.importeDescto, l.subtotal, l.porcentajeIVA, l.iva, l.subtotalAntRet,
                    l.tieneRetenciones, l.porcentajeRetIVA, l.porcentajeRetISR, l.retIVA, l.retISR, l.totalPagar,
                    l.tipoMovimiento, l.idCuentaContable, l.fechaRegistro, opcional(l.uniMedProducto),
                    l.porcentajeIEPS, l.ieps, l.idActivo, l.idFacturaOriginal, l.numProducto, l.idCuentaIVA,
                    l.idCuentaRetIVA, l.idCuentaRetISR, l.idProveedorExt});
}
}  // namespace

// The lambda only fixes the wrapper; the return value of Ejecuta passes through lineaVenta
// unchanged.
int Tfunc::AltaRemisionDetalle(const LineaVenta &l) {
    return lineaVenta([&](std::initializer_list<stpw::Arg> a) { return Ejecuta(wAltaRemisionDetalle, a); }, l);
}

// Differs from the remission's version in the wrapper and in running through f_, so any error text
// ends up in the Tfunc this object was made on.
int TfuncCotizaciones::AltaCotizacionDetalle(const Tfunc::LineaVenta &l) {
    return lineaVenta([&](std::initializer_list<stpw::Arg> a) { return f_.Ejecuta(wAltaCotizacionDetalle, a); }, l);
}

// Borrows the receipt's struct: the caller must put the remission's id in idRecibo, which is sent
// as pIDRemision. Setting r.usuario has no effect here.
int Tfunc::AltaRemisionRegistro(const ReciboRegistro &r) {
    return Ejecuta(wAltaRemisionRegistro,
                   {r.idRecibo, r.fechaRegistro, r.estadoRegistro, r.tipoRegistro, r.formaPago, r.cantidadPagada,
                    r.saldoaPagar, r.saldoAnterior, r.saldoNuevo, r.idCheque, r.idFichaDeposito, r.idNota,
                    r.idAnticipo});
}

// Takes no company argument and sends none; the id is the procedure's only parameter.
int Tfunc::EliminarRemision(int idRemision) {
    return Ejecuta(wEliminarRemision, {idRemision});
}

// The refusals for payments and invoices are decided in the procedure. An invoice is tied to the
// quotation through LigaFactura, which writes idfactura.
int TfuncCotizaciones::EliminarCotizacion(int idCotizacion) {
    return f_.Ejecuta(wEliminarCotizacion, {idCotizacion});
}

// Does not look at an idfactura already there: a second call for the same quotation replaces the
// first invoice's id.
bool TfuncCotizaciones::LigaFactura(int idCotizacion, int idFactura) {
    // The company condition is what turns a foreign quotation into a false result: its id matches
    // no row, the count is 0 and 0 > 0 fails, while one updated row gives true. The company is
    // read from dbmAdministrativo at each call, so that pointer must be set.
    return f_.EjecutaSql(QStringLiteral("UPDATE cotizaciones SET idfactura = :f WHERE idcotizacion = :c "
                                        "AND idempresa = :e"),
                         {{"f", idFactura}, {"c", idCotizacion}, {"e", dbmAdministrativo->IDEmpresa}}) > 0;
}
