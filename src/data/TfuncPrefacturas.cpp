// Pre-invoices and proformas: header, rewrite, lines, the two deletions and
// the save-step marker.
#include "data/TfuncPrefacturas.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/ValuePack.h"

namespace {

using stpw::From;

// Writes, rewrites and deletes pre-invoices by passing values to stored procedures through the
// Tfunc held in f_, which also carries the error text. The header's parameter names and values are
// each listed once and shared by the new and the rewrite call; a line's values are likewise shared
// by the single and the batch call. Values are matched to names by position, so the lists must
// stay in step. The batch call packs its lines into one argument and sends them together, after
// checking each as the single call would.
const stpw::Code codigosAlta[] = {
    {-555, "Ya se encuentra un documento con ese folio. "},
    {-553, "No se pudo insertar el nuevo registro en la tabla [prefacturas]. "},
    {-551, "Debe indicar el cliente. "},
    {-550, "Debe indicar la información de la empresa. "},
};

// These 29 names stand in the same order as the values that valoresCabecera lists after its first
// one. It is a macro so that it can expand inside both braced parameter lists; a field added here
// needs its value there, and both procedures then receive it.
#define QV_CAMPOS_PREFACTURA                                                                                        \
    "pIDCliente", "pIDVendedor", "pVersion", "pSerie", "pFolio", "pNumPrefactura", "pFecha", "pFechaVenc",          \
        "pIDCatFormaPago", "pCondicionesdePago", "pSubtotal", "pDescuento", "pIVA", "pRetIVa", "pRetISR", "pIEPS",  \
        "pTotImpLocal", "pIDCatMoneda", "pTipoCambio", "pTotalPagar", "pIDCatTipoComprobante", "pIDCatExportacion", \
        "pIDCatMetodoPago", "pLugarExp", "pIDCatUsoCFDI", "pTotalPagarLetra", "pOrdenCompra", "pObservaciones",     \
        "pAprobada"

// pReferencia stands after pUsuario, so it takes the last value handed over, which is the one
// AltaPrefactura appends.
const stpw::Wrapper wAltaPrefactura{
    .procedure = "stpAltaPrefactura;1",
    .params = {"pTipoPrefactura",
               {"pIDEmpresa", From::IDEmpresa},
               QV_CAMPOS_PREFACTURA,
               {"pUsuario", From::NomUsuario},
               "pReferencia"},
    .codes = {std::begin(codigosAlta), std::end(codigosAlta)},
    .defaultText = "Error desconocido. No se registró la prefactura. ",
};

// Has no parameter for the type or the reference, so a rewrite cannot change them. Its codes add
// the refusals for a stamped or approved document, which a new one cannot meet.
const stpw::Wrapper wModPrefactura{
    .procedure = "stpModPrefactura;1",
    .params = {"pIDPrefactura", {"pIDEmpresa", From::IDEmpresa}, QV_CAMPOS_PREFACTURA, {"pUsuario", From::NomUsuario}},
    .codes = {{-559, "No se puede modificar la prefactura porque tiene una factura timbrada. "},
              {-558, "No se puede modificar la prefactura porque esta aprobada. "},
              {-557, "Debe indicar la prefactura. "},
              {-551, "Debe indicar el cliente. "},
              {-550, "Debe indicar la información de la empresa. "}},
    .defaultText = "Error desconocido. No se registró la prefactura. ",
};
#undef QV_CAMPOS_PREFACTURA

// This wrapper serves two callers: AltaPrefacturaDet runs it, and AltaPrefacturaDetalles uses it
// to name, order and check the values of each packed line. A change to its parameters therefore
// also changes the contents of the pack.
const stpw::Wrapper wAltaPrefacturaDet{
    .procedure = "stpAltaPrefacturaDet;1",
    .params = {"pIDPrefactura",
               "pIDProducto",
               "pClaveProducto",
               "pDescripcion",
               "pPrecioUnitario",
               "pCantidad",
               "pImporte",
               "pImporteDescto",
               "pSubtotal",
               "pPorcentajeIVA",
               "pIVA",
               "pSubtotalAntRet",
               "pPorcentajeRetIVA",
               "pPorcentajeRetISR",
               "pRetIVA",
               "pRetISR",
               "pPorcentajeIEPS",
               "pIEPS",
               "pPorcRetLoc",
               "pImporteRetLoc",
               "pTotalPagar",
               "pIDCatProdServ",
               "pIDCatClaveUnidad",
               "pIDCatObjImp",
               "pEsExenta",
               "pEsTasaCero",
               "pIDCuentaContable",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-553, "No se pudo insertar el nuevo registro en la tabla [prefacturas]. "},
              {-551, "Debe indicar el cliente. "},
              {-550, "Debe indicar la información de la empresa. "}},
    .defaultText = "Error desconocido. No se registró la prefactura. ",
};

// The lines travel in the single argument pLineas. The document's id is passed beside them as well
// as inside each line.
const stpw::Wrapper wAltaPrefacturaDetalles{
    .procedure = "stpAltaPrefacturaDetalles;1",
    .params = {"pIDPrefactura", "pLineas"},
    .codes = {{-553, "No se pudo insertar el nuevo registro en la tabla [prefacturas]. "}},
    .defaultText = "Error desconocido. No se registró la prefactura. ",
    .report = stpw::Report::BelowOne,
};

// The error limit is below 0 here, unlike the batch insert's below 1, so a result of 0 is not
// reported as an error.
const stpw::Wrapper wEliminarPrefacturaDet{
    .procedure = "stpEliminarPrefacturaDet;1",
    .params = {"@pIDPrefactura"},
    .codes = {{-810, "Error al eliminar los detalles de la prefactura. "},
              {-559, "No se puede eliminar el detalle de la prefactura porque tiene una factura timbrada. "},
              {-558, "No se puede eliminar el detalle de la prefactura porque esta aprobada. "},
              {-557, "Debe indicar la prefactura. "}},
    .defaultText = "Error desconocido. No se eliminó el detalle de la prefactura. ",
    .report = stpw::Report::BelowZero,
};

const stpw::Wrapper wEliminarPrefactura{
    .procedure = "stpEliminarPrefactura;1",
    .params = {"@pIDPrefactura"},
    .codes = {{-810, "Error al eliminar la prefactura. "},
              {-559, "No se puede eliminar la prefactura porque tiene una factura timbrada. "},
              {-558, "No se puede eliminar la prefactura porque esta aprobada. "},
              {-557, "Debe indicar la prefactura. "}},
    .defaultText = "Error desconocido. No se eliminó la prefactura. ",
    .report = stpw::Report::BelowZero,
};

}  // namespace

namespace {

// The header's values in the order both header procedures declare them after
// their first parameter (the type of a new document, the id of a stored one);
// a new document adds its reference at the end.
std::vector<stpw::Arg> valoresCabecera(stpw::Arg primero, const TfuncPrefacturas::Prefactura &p) {
    // The company and the user have no value in this list because the wrappers fill them from the
    // login. Adding them here would shift the values after them by one place.
    return {std::move(primero),
            p.idCliente,
            p.idVendedor,
            p.version,
            p.serie,
            p.folio,
            p.numPrefactura,
            p.fecha,
            p.fechaVenc,
            p.idCatFormaPago,
            p.condicionesdePago,
            p.subtotal,
            p.descuento,
            p.iva,
            p.retIVA,
            p.retISR,
            p.ieps,
            p.totImpLocal,
            p.idCatMoneda,
            p.tipoCambio,
            p.totalPagar,
            p.idCatTipoComprobante,
            p.idCatExportacion,
            p.idCatMetodoPago,
            p.lugarExp,
            p.idCatUsoCFDI,
            p.totalPagarLetra,
            p.ordenCompra,
            p.observaciones,
            p.aprobada};
}

}  // namespace

int TfuncPrefacturas::AltaPrefactura(const Prefactura &p) {
    // The type takes the first place, which in this wrapper is pTipoPrefactura.
    std::vector<stpw::Arg> valores = valoresCabecera(p.tipoPrefactura, p);
    valores.emplace_back(p.referencia);
    return f_.Ejecuta(wAltaPrefactura, valores);
}

int TfuncPrefacturas::ModPrefactura(int idPrefactura, const Prefactura &p) {
    // The id takes the place that the type has in a new document. p.tipoPrefactura and
    // p.referencia are not sent, so whatever the caller left in them has no effect.
    return f_.Ejecuta(wModPrefactura, valoresCabecera(idPrefactura, p));
}

namespace {

// A line's values in the order its procedure's wrapper names them.
std::vector<stpw::Arg> valoresDetalle(const TfuncPrefacturas::PrefacturaDetalle &d) {
    // Gives 27 values for the 28 names of wAltaPrefacturaDet; the last name, pUsuario, comes from
    // the login.
    return {d.idPrefactura,
            d.idProducto,
            d.claveProducto,
            d.descripcion,
            d.precioUnitario,
            d.cantidad,
            d.importe,
            d.importeDescto,
            d.subtotal,
            d.porcentajeIVA,
            d.iva,
            d.subtotalAntRet,
            d.porcentajeRetIVA,
            d.porcentajeRetISR,
            d.retIVA,
            d.retISR,
            d.porcentajeIEPS,
            d.ieps,
            d.porcRetLoc,
            d.importeRetLoc,
            d.totalPagar,
            d.idCatProdServ,
            d.idCatClaveUnidad,
            d.idCatObjImp,
            d.esExenta,
            d.esTasaCero,
            d.idCuentaContable};
}

}  // namespace

int TfuncPrefacturas::AltaPrefacturaDet(const PrefacturaDetalle &d) {
    // The line goes to the document in d.idPrefactura, which the caller must have set; its default
    // is 0.
    return f_.Ejecuta(wAltaPrefacturaDet, valoresDetalle(d));
}

int TfuncPrefacturas::AltaPrefacturaDetalles(int idPrefactura, const std::vector<PrefacturaDetalle> &lineas) {
    // The text is cleared here because a refused line returns before Ejecuta is reached.
    f_.MensajeError.clear();
    // Each line's values as its own call would hand them over (converted,
    // the login's user among them), refused as that call refuses an empty one.
    qv::db::PackWriter out;
    // The pack holds the number of lines, then the value names once, then one list of values per
    // line. Two lines give: 2, names, list, list. The reader depends on this order.
    out.count(quint32(lineas.size()));
    bool nombres = false;
    for (const PrefacturaDetalle &l : lineas) {
        // Works on a copy because the caller's list is const. The document's id replaces whatever
        // the line carried, so lines prepared before the header was saved can be used.
        PrefacturaDetalle d = l;
        d.idPrefactura = idPrefactura;
        QString vacios;
        const Tfunc::ValoresEnOrden v = f_.ValoresLlamadaEnOrden(wAltaPrefacturaDet, valoresDetalle(d), vacios);
        if (!vacios.trimmed().isEmpty()) {
            f_.MensajeError = vacios;
            return -5;
        }
        // The names come from the same wrapper for each line, so those of the first line serve for
        // the rest.
        if (!nombres) {
            out.strings(v.nombres);
            nombres = true;
        }
        out.list(v.valores);
    }
    // With no lines the loop never writes the names, so an empty list takes their place. The pack
    // keeps its layout, count 0 and no names, and the procedure is still called.
    if (!nombres) out.strings({});
    // The argument is built from a plain 0 and its value is then replaced by the packed bytes.
    stpw::Arg paquete(0);
    paquete.value = out.bytes();
    return f_.Ejecuta(wAltaPrefacturaDetalles, {idPrefactura, paquete});
}

int TfuncPrefacturas::EliminarPrefacturaDet(int idPrefactura) {
    return f_.Ejecuta(wEliminarPrefacturaDet, {idPrefactura});
}

int TfuncPrefacturas::EliminarPrefactura(int idPrefactura) {
    return f_.Ejecuta(wEliminarPrefactura, {idPrefactura});
}

int TfuncPrefacturas::ActualizaNumLogPrefactura(int idPrefactura, int paso) {
    // This is a direct UPDATE with no wrapper, so there is no table of codes for it. The step is
    // stored as given, without a range check here.
    return f_.EjecutaSql(QStringLiteral("UPDATE prefacturas SET numlog = :paso WHERE idprefactura = :id"),
                         {{"paso", paso}, {"id", idPrefactura}});
}
