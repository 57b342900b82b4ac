// Payments that leave a bank account: cheques, transfers and card payments,
// their lines, concept, cancellation, deletion and return, the total and
// save-step updates; beneficiaries and cards.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"

namespace {

using stpw::From;

// The names here pair by position with the unnamed values in the list of AltaCheques: 21 names, 21
// values. Nothing checks the pairing by name, so a parameter added, dropped or moved here has to
// change in AltaCheques and AltaChequesEmpresaLigada as well. pUsuario is an ordinary value in
// this call, taken from the cheque.
const stpw::Wrapper wAltaCheques{
    .procedure = "stpAltaCheques;1",
    .params = {"pIDEmpresa",  "pIDSucursal",  "pIDBancoCuenta", "pTipoCheque",  "pIDTarjeta",      "pNumCheque",
               "pFecha",      "pTotalCheque", "pBeneficiario",  "pDescripcion", "pEstadoRegistro", "pUsuario",
               "pIDDeposito", "pPosFechado",  "pFechaPos",      "pLiberado",    "pLineaCaptura",   "pIDBancoSATDest",
               "pNumCtaDest", "pRFC",         "pTipoCambio"},
    .codes = {{-160, "No existe el proveedor seleccionado para esta empresa. "},
              {-161, "El número de cheque ya esta capturado en esa cuenta de banco. "},
              {-163, "Hubo errores en el registro del cheque. "}},
    .defaultText = "Hubo errores en el registro del cheque. ",
};
// Derived from wAltaCheques so that both keep one parameter list and one set of texts. It has to
// stand below it: constants of a source file are built in the order they are defined, and this one
// copies from a finished wAltaCheques.
const stpw::Wrapper wAltaChequesEmpresaLigada = wAltaCheques.onLinkedCompany();

// Of the 27 parameters the caller supplies the first 26; pUsuario is filled through
// From::NomUsuario and so has no value in detalleCheque. Most concepts travel as an id and a
// register id, while pIDDeudorDiv and pIDAnticipo have no register id beside them, which matters
// when counting positions.
const stpw::Wrapper wAltaChequesDetalles{
    .procedure = "stpAltaChequesDetalles;1",
    .params = {"pIDCheque",         "pIDFactura",        "pIDFacturaReg",
               "pIDGasto",          "pIDGastoReg",       "pIDCajaChica",
               "pIDCajaChicaReg",   "pIDPrestamo",       "pIDPrestamoReg",
               "pIDImpuesto",       "pIDImpuestoReg",    "pIDNomina",
               "pIDNominaReg",      "pIDPoliza",         "pIDPolizaReg",
               "pIDAcreedorDiv",    "pIDAcreedorDivReg", "pIDDeudorDiv",
               "pIDAnticipo",       "pIDComision",       "pIDComisionReg",
               "pIDCuentaContable", "pCantidadPagada",   "pIDTipoOperacion",
               "pIDFicha",          "pReferencia",       {"pUsuario", From::NomUsuario}},
    .codes = {{-162, "No está seleccionado el identificador del cheque. "}},
    .defaultText = "Hubo errores en el registro del detalle del cheque. ",
};
const stpw::Wrapper wAltaChequesDetallesEmpresaLigada = wAltaChequesDetalles.onLinkedCompany();

// One call registers the invoice payments and their cheque lines together, so the codes cover both
// halves: -131 to -133 speak of the invoice, -162 and -163 of the cheque line.
const stpw::Wrapper wAltaPagosFacturas{
    .procedure = "stpAltaPagosFacturas;1",
    .params = {"pPagos", "pPago"},
    .codes = {{-132, "La factura ya está saldada. "},
              {-131, "La cantidad pagada es mayor al saldo de la factura. "},
              {-133, "Error desconocido. No se insertó el registro a la factura. "},
              {-162, "No está seleccionado el identificador del cheque. "},
              {-163, "Hubo errores en el registro del detalle del cheque. "}},
    .defaultText = "Hubo errores en el registro del detalle del cheque. ",
    .report = stpw::Report::BelowOne,
};

// With Report::Nothing and no texts given, the caller of AltaChequeConcepto learns of a failure
// only from the bool it gets back.
const stpw::Wrapper wAltaChequeConcepto{
    .procedure = "stpAltaChequeConcepto;1",
    .params = {"pIDCheque"},
    .report = stpw::Report::Nothing,
};

// The caller gives only the first two values, the cheque and the date. The movement type is a
// constant of the wrapper and the user comes from From::NomUsuario.
const stpw::Wrapper wCancelarCheques{
    .procedure = "stpCancelarCheques;1",
    .params = {"pIDCheque",
               "pFecha",
               {"pTipoMovimiento", QVariant(QStringLiteral("Cancelación"))},
               {"pUsuario", From::NomUsuario}},
    .codes = {{-811, "Error al modificar el saldo por la cancelación del cheque, a la factura. "},
              {-812,
               "Error al modificar el estado de registro del cheque a cancelado en la tabla [cheques registro]. "},
              {-813, "Error al modificar el campo de del nuevo registro de cheque en la tabla de [cheques]. "}},
    .defaultText = "Error desconocido. No se canceló el cheque. ",
};

// Code numbers have meaning only within their wrapper: -812 and -813 also appear in
// wCancelarCheques with other texts, so the two lists can't be merged. The array has to precede
// wEliminarCheque, which copies it while being built.
const stpw::Code codigosEliminarCheque[] = {
    {-812, "Hubo errores al eliminar las relaciones de los registros del cheque. "},
    {-813, "Hubo errores al eliminar los registros del cheque. "},
};

// The component is given as a function, so stp is read when the function is called and not while
// this constant is being built at program start.
const stpw::Wrapper wEliminarCheque{
    .procedure = "stpEliminarChequeError;1",
    .params = {"pIDCheque", {"pUsuario", From::NomUsuario}},
    .codes = {std::begin(codigosEliminarCheque), std::end(codigosEliminarCheque)},
    .defaultText = "Error desconocido. No se eliminó el cheque. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarCheque; },
};

// The linked company's twin runs a call of its own on the linked connection.
stpw::Wrapper sinComponente(stpw::Wrapper w) {
    // The wrapper arrives by value, so clearing the component changes this copy alone and
    // wEliminarCheque keeps its own.
    w.component = nullptr;
    return w;
}
const stpw::Wrapper wEliminarChequeEmpresaLigada = sinComponente(wEliminarCheque.onLinkedCompany());

// The empty test runs in this order, so its texts append in it.
const stpw::Wrapper wDevolucionCheque{
    .procedure = "stpDevolucionCheque;1",
    .params = {"pIDCheque", "pTipoCheque", "pNumCheque", "pIDBanco", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-340, "No es un tipo de cheque valido. "},
              {-341, "El campo del cheque no debe estar vacío. "},
              {-342, "El campo del banco no debe estar vacío. "},
              {-343, "El campo del numero cheque no debe estar vacío. "},
              {-344, "Hubo errores al eliminar los registros del cheque. "}},
    .defaultText = "Error desconocido. No se aplicó la devolución al cheque. ",
    .component = []() -> qv::db::StoredProc & { return stp->DevolucionCheque; },
};

const stpw::Wrapper wAltaBeneficiarios{
    .procedure = "stpAltaBeneficiarios;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pNomBeneficiario", "pFechaRegistro"},
    .codes = {{-229, "Error al registrar al beneficiario"}},
    .defaultText = "Error desconocido. Error al registrar al beneficiario. ",
};

// Here pUsuario has no From::NomUsuario, so the user is whatever name the caller of AltaTarjetas
// passes.
const stpw::Wrapper wAltaTarjetas{
    .procedure = "stpAltaTarjetas;1",
    .params = {"pIDBancoCuenta", "pTipoTarjeta", "pNumTarjeta", "pActiva", "pUsuario"},
    .codes = {{-241, "Debe estar seleccionada la cuenta de banco. "},
              {-242, "Debe tener un número de tarjeta. "},
              {-243, "Ya se encuentra ese número de tarjeta en ese banco. "},
              {-244, "Error al guardar la tarjeta. "}},
    .defaultText = "Error desconocido. No se guardó la tarjeta. ",
};

}  // namespace

// The order of the values is the contract with wAltaCheques: the 7th, c.fecha, goes to pFecha and
// the 13th, c.idDeposito, to pIDDeposito. Two swapped ids would still compile and end up in each
// other's parameter.
int Tfunc::AltaCheques(const Cheque &c) {
    return Ejecuta(
        wAltaCheques,
        {c.idEmpresa,   c.idSucursal,   c.idBancoCuenta, c.tipoCheque,     c.idTarjeta,  c.numCheque,  c.fecha,
         c.totalCheque, c.beneficiario, c.descripcion,   c.estadoRegistro, c.usuario,    c.idDeposito, c.posFechado,
         c.fechaPos,    c.liberado,     c.lineaCaptura,  c.idBancoSATDest, c.numCtaDest, c.rfc,        c.tipoCambio});
}

// Differs from AltaCheques in the wrapper alone. The ids in c are handed over as they stand, with
// no translation to the linked company in this method.
int Tfunc::AltaChequesEmpresaLigada(const Cheque &c) {
    return Ejecuta(
        wAltaChequesEmpresaLigada,
        {c.idEmpresa,   c.idSucursal,   c.idBancoCuenta, c.tipoCheque,     c.idTarjeta,  c.numCheque,  c.fecha,
         c.totalCheque, c.beneficiario, c.descripcion,   c.estadoRegistro, c.usuario,    c.idDeposito, c.posFechado,
         c.fechaPos,    c.liberado,     c.lineaCaptura,  c.idBancoSATDest, c.numCtaDest, c.rfc,        c.tipoCambio});
}

namespace {
// Keeps the long value list in one place for its three users. What happens to the list is up to
// ejecuta: two callers run the procedure and return its int, while AltaPagosFacturas only turns it
// into values for a batch, hence the deduced return type.
template <typename F>
auto detalleCheque(F &&ejecuta, const stpw::Wrapper &w, const Tfunc::ChequeDetalle &d) {
    // The list has 26 values in the order of wAltaChequesDetalles, for instance idDeudorDiv in
    // 18th place for pIDDeudorDiv. The list lives only until this call ends, so an ejecuta that
    // wants to keep the values must copy them.
    return ejecuta(
        w, {d.idCheque,       d.idFactura,  d.idFacturaReg,  d.idGasto,          d.idGastoReg,       d.idCajaChica,
            d.idCajaChicaReg, d.idPrestamo, d.idPrestamoReg, d.idImpuesto,       d.idImpuestoReg,    d.idNomina,
            d.idNominaReg,    d.idPoliza,   d.idPolizaReg,   d.idAcreedorDiv,    d.idAcreedorDivReg, d.idDeudorDiv,
            d.idAnticipo,     d.idComision, d.idComisionReg, d.idCuentaContable, d.cantidadPagada,   d.idTipoOperacion,
            d.idFicha,        d.referencia});
}
}  // namespace

// detalleCheque is a free function, so the lambda lends it this object's Ejecuta. The parameter
// type is spelled out because a braced list can't be deduced by a generic lambda.
int Tfunc::AltaChequesDetalles(const ChequeDetalle &d) {
    return detalleCheque([this](const stpw::Wrapper &w, std::initializer_list<stpw::Arg> a) { return Ejecuta(w, a); },
                         wAltaChequesDetalles, d);
}

int Tfunc::AltaChequesDetallesEmpresaLigada(const ChequeDetalle &d) {
    return detalleCheque([this](const stpw::Wrapper &w, std::initializer_list<stpw::Arg> a) { return Ejecuta(w, a); },
                         wAltaChequesDetallesEmpresaLigada, d);
}

// Turns each payment into a pair, the invoice register's values and the cheque line's values, and
// hands the whole batch over in one call. The method itself neither clears nor reads ids and
// pagoRechazado; they pass straight on to EjecutaRegistrosYLineas.
int Tfunc::AltaPagosFacturas(const std::vector<PagoFactura> &pagos, std::vector<std::pair<int, int>> &ids,
                             int *pagoRechazado) {
    std::vector<ValoresRegistroYLinea> valores;
    QString vacios;
    for (const PagoFactura &p : pagos) {
        // Two strings, because C++ doesn't fix which argument of emplace_back is evaluated first.
        // Writing into one string could put the line's text before the register's.
        QString delRegistro, deLaLinea;
        valores.emplace_back(ValoresFacturaRegistro(p.registro, delRegistro),
                             detalleCheque(
                                 [&](const stpw::Wrapper &w, std::initializer_list<stpw::Arg> a) {
                                     return ValoresLlamadaEnOrden(w, std::vector<stpw::Arg>(a), deLaLinea);
                                 },
                                 wAltaChequesDetalles, p.detalle));
        vacios += delRegistro + deLaLinea;
    }
    // Reached for an empty pagos too, with no pairs and an empty text.
    return EjecutaRegistrosYLineas(wAltaPagosFacturas, valores, vacios, QStringLiteral("pPago"),
                                   QStringLiteral("idchequedetalle"), ids, pagoRechazado);
}

bool Tfunc::AltaChequeConcepto(int idCheque) {
    return EjecutaLogico(wAltaChequeConcepto, {idCheque});
}

// The cancellation is dated hoy() at midnight: one made at 16:30 is sent with 00:00 of that day.
int Tfunc::CancelarCheques(int idCheque) {
    return Ejecuta(wCancelarCheques, {idCheque, QDateTime(hoy(), QTime(0, 0))});
}

int Tfunc::EliminarCheque(int idCheque) {
    return Ejecuta(wEliminarCheque, {idCheque});
}

int Tfunc::EliminarChequeEmpresaLigada(int idCheque) {
    return Ejecuta(wEliminarChequeEmpresaLigada, {idCheque});
}

int Tfunc::DevolucionCheque(int idCheque, int numCheque, int idBanco, const QString &tipoCheque,
                            const QDateTime &fecha) {
    // The values follow the wrapper's order, not this method's signature: tipoCheque is the fourth
    // argument but goes second.
    return Ejecuta(wDevolucionCheque, {idCheque, tipoCheque, numCheque, idBanco, fecha});
}

// Writes the total only if it equals the sum of the cheque's lines. With lines of 600.00 and
// 400.00 an importe of 1000.00 is stored, while 999.99 returns false and leaves the cheque
// untouched. False therefore means either a mismatch or an UPDATE whose result was not above 0.
bool Tfunc::ActualizaTotalCheque(int idCheque, qv::Currency importe) {
    qv::Currency suma;
    {
        // The block around the query ends its life before the UPDATE below runs on the cheque.
        qv::db::Query q(Conexion(), QStringLiteral("SELECT SUM(cantidadpagada) AS suma FROM \"cheques detalles\" "
                                                   "WHERE idcheque = :id"));
        q.bind(QStringLiteral("id"), idCheque);
        q.open();
        // SUM without GROUP BY gives one row even when no line matches, holding null. suma then
        // keeps its initial zero, so a cheque without lines accepts only an importe of zero.
        if (!q.eof() && !q.field(QStringLiteral("suma")).isNull()) suma = q.field(QStringLiteral("suma")).asCurrency();
    }
    if (suma != importe) return false;
    return EjecutaSql(QStringLiteral("UPDATE cheques SET totalcheque = :total WHERE idcheque = :id"),
                      {{"total", importe}, {"id", idCheque}}) > 0;
}

// Stores paso as given, without a range check, and returns the plain result of EjecutaSql, not a
// bool as ActualizaTotalCheque does.
int Tfunc::ActualizaNumLogCheque(int idCheque, int paso) {
    return EjecutaSql(QStringLiteral("UPDATE cheques SET numlog = :paso WHERE idcheque = :id"),
                      {{"paso", paso}, {"id", idCheque}});
}

int Tfunc::AltaBeneficiarios(int idEmpresa, int idSucursal, const QString &nombre, const QDateTime &fechaRegistro) {
    return Ejecuta(wAltaBeneficiarios, {idEmpresa, idSucursal, nombre, fechaRegistro});
}

int Tfunc::AltaTarjetas(int idBancoCuenta, const QString &tipoTarjeta, int numTarjeta, bool activa,
                        const QString &usuario) {
    return Ejecuta(wAltaTarjetas, {idBancoCuenta, tipoTarjeta, numTarjeta, activa, usuario});
}
