// Receipts: header, lines, balance register rows, the ledger lines of a
// receipt collected on a deposit voucher, and the deletion.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "data/TstpAgcia.h"

namespace {

using stpw::From;

// Runs the five stored procedures behind a receipt: header, lines, register rows, ledger lines and
// deletion. Each method unpacks its struct or arguments into a list that is matched to the
// wrapper's params by position, passing over the entries that name a From source. The header goes
// in first, because the other four procedures take a receipt's id. The codes belong to the wrapper
// that ran, and defaultText covers a failure whose number is not listed there.
const stpw::Wrapper wAltaRecibos{
    .procedure = "stpAltaRecibos;1",
    .params = {"pIDEmpresa",      "pIDSucursal",     "pIDCliente",      "pIDProveedor",     "pIDVendedor",
               "pTipoPago",       "pTipoRecibo",     "pPrefijo",        "pNumRecibo",       "pFechaRecibo",
               "pDiasCondPago",   "pDiasCondEntrega", "pDiasProntoPago", "pDescProntoPago", "pSubtotal",
               "pPorcIVA",        "pIVA",            "pTieneRetenciones", "pPorcRetIVA",    "pPorcRetISR",
               "pRetIVA",         "pRetISR",         "pImporte",        "pImporteDescto",   "pTotalPagar",
               "pTotalPagarLetra", "pFormaPago",     "pEstadoRegistro", "pCantidadPagada",  "pUsuario",
               "pIDCuentaContable", "pTipoCliente"},
    .codes = {{-169, "No se pudo registrar el detalle del recibo en la tabla [recibos detalles]. "},
              {-168, "No se pudo insertar el registro del recibo en la tabla de [recibos registro]. "},
              {-167, "No se pudo insertar el recibo en la tabla de [recibos]. "},
              {-166, "No es válido ese tipo de recibo. "},
              {-165, "Ya existe ese número de recibo para ese proveedor. "},
              {-164, "Ya existe ese número de recibo de clientes. "}},
    .defaultText = "Error desconocido. No se registró el recibo. ",
};

// Code -169 carries the same text as in wAltaRecibos, so a failed line reads alike whichever of
// the two procedures reports it. Change both texts together.
const stpw::Wrapper wAltaReciboDetalle{
    .procedure = "stpAltaReciboDetalle;1",
    .params = {"pIDRecibo",         "pIDProducto",       "pDescripcion", "pPrecioUnitario", "pCantidad",
               "pImporte",          "pImporteDescto",    "pSubtotal",    "pPorcentajeIVA",  "pIVA",
               "pSubtotalAntRet",   "pTieneRetenciones", "pPorcentajeRetIVA", "pPorcentajeRetISR", "pRetIVA",
               "pRetISR",           "pTotalPagar",       "pTipoMovimiento", "pFechaRegistro", "pUsuario"},
    .codes = {{-169, "No se pudo registrar el detalle del recibo en la tabla [recibos detalles]. "}},
    .defaultText = "Error desconocido. No se registró el detalle del recibo. ",
};

// A row can point at a cheque, a deposit voucher, a note or an advance. The four ids are sent on
// each call, so the caller also has to fill in those that do not apply.
const stpw::Wrapper wAltaReciboRegistro{
    .procedure = "stpAltaReciboRegistro;1",
    .params = {"pIDRecibo",     "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago",
               "pCantidadPagada", "pSaldoaPagar", "pSaldoAnterior",  "pSaldoNuevo",   "pIDCheque",
               "pIDFichaDeposito", "pIDNota",     "pIDAnticipo",     "pUsuario"},
    .codes = {{-168, "No se pudo insertar el registro del recibo en la tabla de [recibos registro]. "}},
    .defaultText = "Error desconocido. No realizó la actualización de registro del recibo. ",
};

// From::NomUsuario supplies the user, so the call hands over four values for five parameters.
// Codes -101 to -104 stand for a missing movement number, amount, receipt or voucher; -105 to -109
// concern the customer's name, entity or sundry-debtor accounts. The component is a function and
// not a stored reference, so stpAgcia is read at the time of the call and not while the globals
// are being initialised.
const stpw::Wrapper wAltaRecibosConta{
    .procedure = "stpAltaRecibosConta;1",
    .params = {"pIDRecibo", "pIDFicha", "pNumMovimiento", "pCantidadPagada", {"pUsuario", From::NomUsuario}},
    .codes = {{-109, "No se encontró el nombre del cliente. "},
              {-108, "No se pudo agregar la entidad para deudores div. del cliente. "},
              {-107, "No se pudo agregar la subcuenta de deudores div. del cliente. "},
              {-106, "No se encontró la cta de mayor de dedudores div. de clientes. "},
              {-105, "No se encontró la subcuenta de dedures div. del cliente. "},
              {-104, "Debe seleccionar una ficha. "},
              {-103, "Debe tener seleccinado un recibo. "},
              {-102, "Debe seleccionar una cantidad válida. "},
              {-101, "Debe tener seleccionado el numero de movimiento. "}},
    .defaultText = "Error desconocido. No se registró el detalle del recibo. ",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->AltaRecibosConta; },
};

// The procedure object belongs to stp, which must be set before the first deletion. -810 is a
// refusal because deposits are tied to the receipt, while -811 is an error in the deletion itself.
const stpw::Wrapper wEliminarRecibo{
    .procedure = "stpEliminarReciboError;1",
    .params = {"pIDRecibo"},
    .codes = {{-811, "Error al eliminar el recibo. "},
              {-810, "No se puede eliminar el recibo porque tiene depósitos relacionados a él. "}},
    .defaultText = "Error desconocido. No se eliminó el recibo. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarRecibo; },
};

}  // namespace

// Company, branch and user are read from the struct, not from the session. usuario is not the last
// value: idCuentaContable and tipoCliente follow it, so a new field has to go at the same position
// here and in wAltaRecibos.
int Tfunc::AltaRecibos(const Recibo &r) {
    return Ejecuta(wAltaRecibos,
                   {r.idEmpresa,       r.idSucursal,      r.idCliente,      r.idProveedor,    r.idVendedor,
                    r.tipoPago,        r.tipoRecibo,      r.prefijo,        r.numRecibo,      r.fechaRecibo,
                    r.diasCondPago,    r.diasCondEntrega, r.diasProntoPago, r.descProntoPago, r.subtotal,
                    r.porcIVA,         r.iva,             r.tieneRetenciones, r.porcRetIVA,   r.porcRetISR,
                    r.retIVA,          r.retISR,          r.importe,        r.importeDescto,  r.totalPagar,
                    r.totalPagarLetra, r.formaPago,       r.estadoRegistro, r.cantidadPagada, r.usuario,
                    r.idCuentaContable, r.tipoCliente});
}

// Nothing is computed here: the discount, taxes, withholdings and total must already agree with
// each other in the struct.
int Tfunc::AltaReciboDetalle(const ReciboDetalle &d) {
    return Ejecuta(wAltaReciboDetalle,
                   {d.idRecibo,       d.idProducto,       d.descripcion, d.precioUnitario,   d.cantidad,
                    d.importe,        d.importeDescto,    d.subtotal,    d.porcentajeIVA,    d.iva,
                    d.subtotalAntRet, d.tieneRetenciones, d.porcentajeRetIVA, d.porcentajeRetISR, d.retIVA,
                    d.retISR,         d.totalPagar,       d.tipoMovimiento, d.fechaRegistro, d.usuario});
}

// AltaRemisionRegistro takes the same struct for remissions, so a change to ReciboRegistro reaches
// both registers.
int Tfunc::AltaReciboRegistro(const ReciboRegistro &r) {
    return Ejecuta(wAltaReciboRegistro,
                   {r.idRecibo, r.fechaRegistro, r.estadoRegistro, r.tipoRegistro, r.formaPago, r.cantidadPagada,
                    r.saldoaPagar, r.saldoAnterior, r.saldoNuevo, r.idCheque, r.idFichaDeposito, r.idNota,
                    r.idAnticipo, r.usuario});
}

// The first three arguments are all int. With voucher 12 and movement 3, a call that swaps them
// compiles and asks for voucher 3, movement 12.
int Tfunc::AltaRecibosConta(int idRecibo, int idFicha, int numMovimiento, qv::Currency cantidadPagada) {
    return Ejecuta(wAltaRecibosConta, {idRecibo, idFicha, numMovimiento, cantidadPagada});
}

int Tfunc::EliminarRecibo(int idRecibo) {
    return Ejecuta(wEliminarRecibo, {idRecibo});
}
