// Payment receipts: their cancellation in the books.
#include "data/Tfunc.h"

namespace {

// The id sent as pIDFactura is that of the payment receipt itself, not of an invoice it pays. An
// id of 0 or less meets the check at the end, whose text says that no receipt is selected.
const stpw::Wrapper wCancelarComplementoPago{
    .procedure = "stpCancelarComplementoPago;1",
    .params = {"pIDFactura", {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-700, "Para cancelar un complemento de pago debe ser de Clientes. "},
              {-702, "El complemento de pago ya está cancelado. "},
              {-703, "El documento no es un complemento de pago. "},
              {-704, "No se puede cancelar el complemento de pago porque una factura que paga tiene un pago "
                     "posterior. "},
              {-705, "Error al actualizar los datos para cancelar el complemento de pago. "}},
    .defaultText = "Error desconocido. No se canceló el complemento de pago. ",
    .report = stpw::Report::BelowOne,
    .checks = {{"pIDFactura", stpw::notPositive, "No está seleccionado el complemento de pago. "}},
};

}  // namespace

// One value is enough, as pUsuario has its own source.
int Tfunc::CancelarComplementoPago(int idFactura) {
    return Ejecuta(wCancelarComplementoPago, {idFactura});
}
