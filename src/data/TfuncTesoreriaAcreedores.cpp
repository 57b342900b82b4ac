// Sundry creditors and debtors, advances and balance write-offs.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"

namespace {

using stpw::From;

// Shared by the two wrappers that run stpAltaAcreedoresDiversos, so a code gives the same text for
// the own company and for the linked one.
const stpw::Code codigosAcreedores[] = {
    {-251, "Ya existe ese número de documento en Acreedores diversos. "},
    {-252, "Hubo un error al guardar el documento de Acreedores diversos. "},
};

// All 17 parameters are bare names, so the caller supplies every value, company, branch and user
// included. Values carry no names and are matched by place: an entry added or moved here must be
// added or moved in AltaAcreedoresDiversos too.
const stpw::Wrapper wAltaAcreedoresDiversos{
    .procedure = "stpAltaAcreedoresDiversos;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pIDCuentaContable", "pIDRFC", "pNumDocumento", "pEjercicio", "pMes",
               "pFecha", "pTotalPagar", "pUsuario", "pIDFicha", "pDocumento", "pIDDocumento", "pIDMoneda",
               "pTipoCambio", "pFluctuacion", "pIDCuentaFluctuacion"},
    .codes = {std::begin(codigosAcreedores), std::end(codigosAcreedores)},
    .defaultText = "Error desconocido. Error al registrar al beneficiario. ",
};

// The linked company's twin sends no exchange-difference account.
const stpw::Wrapper wAltaAcreedoresDiversosEmpresaLigada{
    .procedure = "stpAltaAcreedoresDiversos;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pIDCuentaContable", "pIDRFC", "pNumDocumento", "pEjercicio", "pMes",
               "pFecha", "pTotalPagar", "pUsuario", "pIDFicha", "pDocumento", "pIDDocumento", "pIDMoneda",
               "pTipoCambio", "pFluctuacion"},
    .codes = {std::begin(codigosAcreedores), std::end(codigosAcreedores)},
    .defaultText = "Error desconocido. Error al registrar al beneficiario. ",
    .carrier = stpw::Carrier::LinkedCompany,
};

// pUsuario is a plain parameter here, so the user sent is the one the caller passes. By their
// texts, -253 is a payment above the balance, such as 150 against 100, while -254 is a document
// with nothing left to pay.
const stpw::Wrapper wAltaAcreedoresDiversosRegistro{
    .procedure = "stpAltaAcreedoresDiversosRegistro;1",
    .params = {"pIDAcreedorDiverso", "pFechaRegistro", "pTipoRegistro", "pFormaPago", "pCantidadPagada", "pIDCheque",
               "pIDFichaDeposito", "pIDTarjetaCredito", "pUsuario"},
    .codes = {{-253, "La cantidad pagada es mayor al saldo del documento de acreedores diversos. "},
              {-254, "El documento de acreedores diversos ya está pagado. "},
              {-255, "No se pudo insertar el registro de pago a Acreedores diversos. "}},
    .defaultText = "Error desconocido. No se registró el pago a Acreedores diversos. ",
};
// Derived from the wrapper above, so a change to its parameters, codes or texts reaches both. It
// must stay below it: the constants of one source file are initialised in order, and this one
// reads the finished wrapper.
const stpw::Wrapper wAltaAcreedoresDiversosRegistroEmpresaLigada = wAltaAcreedoresDiversosRegistro.onLinkedCompany();

// pEstado is fixed, so a document registered here is sent as Activo and the caller has no say in
// it. It and pUsuario take no value from the caller, who therefore passes 14 values for 16
// parameters.
const stpw::Wrapper wAltaDeudoresDiversos{
    .procedure = "stpAltaDeudoresDiversos;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pIDCuentaContable", "pIDRFC", "pSerieDoc", "pNumDocumento", "pEjercicio",
               "pMes", "pFecha", "pTotalPagar", "pIDCheque", {"pEstado", QVariant(QStringLiteral("Activo"))},
               "pTipoDeudor", "pDocumento", "pIDDocumento", {"pUsuario", From::NomUsuario}},
    .codes = {{-258, "Ya existe ese número de documento de Deudores diversos. "},
              {-259, "Hubo un error al guardar el documento de Deudores diversos. "}},
    .defaultText = "Error desconocido. Error al registrar al beneficiario. ",
};

// Unlike the creditors' payment, this one carries pIDDocumento and fills the user from
// From::NomUsuario. The ninth value is thus a document id here and a user name there, so the two
// value lists are not interchangeable.
const stpw::Wrapper wAltaDeudoresDiversosRegistro{
    .procedure = "stpAltaDeudoresDiversosRegistro;1",
    .params = {"pIDDeudorDiverso", "pFechaRegistro", "pTipoRegistro", "pFormaPago", "pCantidadPagada", "pIDCheque",
               "pIDFichaDeposito", "pIDTarjetaCredito", "pIDDocumento", {"pUsuario", From::NomUsuario}},
    .codes = {{-260, "La cantidad pagada es mayor al saldo del documento de deudores diversos. "},
              {-261, "El documento de deudores diversos ya está pagado. "},
              {-262, "No se pudo insertar el registro del pago de deudores diversos. "}},
    .defaultText = "Error desconocido. No se registró el pago de deudores diversos. ",
};

// Company, branch and user come from their sources, so the caller's 13 values begin at
// pTipoAnticipo, the third parameter.
const stpw::Wrapper wAltaAnticipo{
    .procedure = "stpAltaAnticipo;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pTipoAnticipo", "pIDCliente",
               "pIDProveedor", "pNumAnticipo", "pFechaAnticipo", "pTotalAnticipo", "pTipoCambio", "pFluctuacion",
               "pIDMoneda", "pIDCheque", "pIDFicha", "pTipoDocumento", "pIDCuentaContable",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-270, "Ya existe ese número de anticipo. "}},
    .defaultText = "Error desconocido. No se registró el Anticipo. ",
};

// There is no table of codes, so a failing result has no text of its own and is left with the
// default one. With BelowOne a result of 0 counts as a failure as well.
const stpw::Wrapper wAltaAnticipoDetalle{
    .procedure = "stpAltaAnticipoDetalle;1",
    .params = {"pIDAnticipo", "pIDFactura", "pIDFacturaReg", "pIDRemision", "pIDRemisionReg", "pIDRecibo",
               "pIDReciboReg", "pTipoDocumento", "pIDDocumento", "pCantidadPagada", "pUsuario"},
    .defaultText = "Error desconocido. Error al registrar el detalle del anticipo. ",
    .report = stpw::Report::BelowOne,
};

// The procedure object is one that stp holds. The lambda reads stp when it is called, not when
// this constant is initialised, so stp has to be set by the first deletion and not before.
// Replacing it with a direct reference would read stp during start-up.
const stpw::Wrapper wEliminarAnticipoDetalle{
    .procedure = "stpEliminarAnticipoDetalle;1",
    .params = {"pIDAnticipoDetalle"},
    .codes = {{-282, "No se encontró idanticipo. "},
              {-283, "No se encontró el tipo de documento relacionado con este anticipo. "},
              {-284, "No se encontraron los documentos relacionados a este anticipo. "},
              {-285, "Error al eliminar el detalle del anticipo. "}},
    .defaultText = "Error desconocido. No se eliminó el detalle del anticipo. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarAnticipoDetalle; },
};

// By the text of -256, a document with related cheques is refused rather than deleted along with
// them, so the cheques have to be dealt with first. The procedure object is fetched late, as in
// wEliminarAnticipoDetalle.
const stpw::Wrapper wEliminarAcreedoresDiv{
    .procedure = "stpEliminarAcredoresDivError;1",
    .params = {"pIDAcreedorDiv"},
    .codes = {{-256, "No se puede eliminar el documento de acreedores diversos, porque tiene cheques relacionados. "},
              {-257, "Error al eliminar el documento de acreedores diversos. "}},
    .defaultText = "Error desconocido. No se eliminó el documento de acreedores diversos. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarAcreedDiv; },
};

// The counterpart of wEliminarAcreedoresDiv, with another obstacle: here deposit slips block the
// deletion (-263), there cheques do (-256).
const stpw::Wrapper wEliminarDeudoresDiv{
    .procedure = "stpEliminarDeudoresDivError;1",
    .params = {"pIDDeudorDiv"},
    .codes = {{-263, "No se puede eliminar el documento de deudores diversos, porque tiene fichas de depósito "
                     "relacionadas. "},
              {-264, "Error al eliminar el documento de deudores diversos. "}},
    .defaultText = "Error desconocido. No se eliminó el documento de deudores diversos. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarDeudorDiv; },
};

// By the text of -159 the amount must be above 0, so 0.00 is refused just as -5.00 is.
const stpw::Wrapper wAltaDepuraSaldos{
    .procedure = "stpAltaDepuraSaldos;1",
    .params = {"pIDFactura", "pIDMoneda", "pTipoCambio", "pFecha", "pCantidadPagada", "pIDCuentaDepuracion",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-159, "La cantidad pagada debe ser mayor a 0 (cero). "}},
    .defaultText = "Error desconocido. No se registró el saldo de depuración. ",
};

// With neither codes nor a default text, and Nothing as its report, this wrapper has no message to
// give. A caller that needs to know the outcome must look at the returned number.
const stpw::Wrapper wEliminarDepuraSaldos{
    .procedure = "stpEliminarDepuraSaldos;1",
    .params = {"pIDDepuracionSaldos"},
    .report = stpw::Report::Nothing,
};

}  // namespace

// Company, branch and user are arguments, not taken from the current session, so the caller
// decides for whom the document is registered.
int Tfunc::AltaAcreedoresDiversos(int idEmpresa, int idSucursal, int idCuentaContable, int idRFC, int numDocumento,
                                  int ejercicio, int mes, const QDateTime &fecha, qv::Currency totalPagar,
                                  const QString &usuario, int idFicha, int idDocumento, const QString &documento,
                                  int idMoneda, qv::Rate tipoCambio, qv::Currency fluctuacion,
                                  int idCuentaFluctuacion) {
    // documento goes before idDocumento, the reverse of the signature, because the wrapper lists
    // pDocumento before pIDDocumento. Copying the order of the signature would send the id as the
    // text and the text as the id.
    return Ejecuta(wAltaAcreedoresDiversos,
                   {idEmpresa, idSucursal, idCuentaContable, idRFC, numDocumento, ejercicio, mes, fecha, totalPagar,
                    usuario, idFicha, documento, idDocumento, idMoneda, tipoCambio, fluctuacion,
                    idCuentaFluctuacion});
}

// Takes the arguments of AltaAcreedoresDiversos without the last, idCuentaFluctuacion, and runs
// the same procedure on the linked company's carrier.
int Tfunc::AltaAcreedoresDiversosEmpresaLigada(int idEmpresa, int idSucursal, int idCuentaContable, int idRFC,
                                               int numDocumento, int ejercicio, int mes, const QDateTime &fecha,
                                               qv::Currency totalPagar, const QString &usuario, int idFicha,
                                               int idDocumento, const QString &documento, int idMoneda,
                                               qv::Rate tipoCambio, qv::Currency fluctuacion) {
    // Sixteen values for the sixteen parameters of this wrapper: a seventeenth would have no
    // parameter to go to. documento and idDocumento change places here too.
    return Ejecuta(wAltaAcreedoresDiversosEmpresaLigada,
                   {idEmpresa, idSucursal, idCuentaContable, idRFC, numDocumento, ejercicio, mes, fecha, totalPagar,
                    usuario, idFicha, documento, idDocumento, idMoneda, tipoCambio, fluctuacion});
}

// The signature is the same as that of the linked company's version, so a payment recorded on both
// sides can use the same argument order. The wrapper chosen decides which side is written.
int Tfunc::AltaAcreedoresDiversosRegistro(int idAcreedorDiverso, const QDateTime &fechaRegistro,
                                          const QString &tipoRegistro, const QString &formaPago,
                                          qv::Currency cantidadPagada, int idCheque, int idFichaDeposito,
                                          int idTarjetaCredito, const QString &usuario) {
    return Ejecuta(wAltaAcreedoresDiversosRegistro, {idAcreedorDiverso, fechaRegistro, tipoRegistro, formaPago,
                                                     cantidadPagada, idCheque, idFichaDeposito, idTarjetaCredito,
                                                     usuario});
}

int Tfunc::AltaAcreedoresDiversosRegistroEmpresaLigada(int idAcreedorDiverso, const QDateTime &fechaRegistro,
                                                       const QString &tipoRegistro, const QString &formaPago,
                                                       qv::Currency cantidadPagada, int idCheque, int idFichaDeposito,
                                                       int idTarjetaCredito, const QString &usuario) {
    // The values keep the order of the own-company call because this wrapper was derived from that
    // one. If a parameter is added there, both lists need the new value.
    return Ejecuta(wAltaAcreedoresDiversosRegistroEmpresaLigada,
                   {idAcreedorDiverso, fechaRegistro, tipoRegistro, formaPago, cantidadPagada, idCheque,
                    idFichaDeposito, idTarjetaCredito, usuario});
}

int Tfunc::AltaDeudoresDiversos(int idEmpresa, int idSucursal, int idCuentaContable, int idRFC,
                                const QString &serieDoc, int numDocumento, int ejercicio, int mes,
                                const QDateTime &fecha, qv::Currency totalPagar, int idCheque, int idDocumento,
                                const QString &documento, const QString &tipoDeudor) {
    // The last three values run in the reverse order of the signature: tipoDeudor, documento,
    // idDocumento. In the wrapper pEstado stands between pIDCheque and pTipoDeudor, but it has a
    // fixed value, so tipoDeudor follows idCheque directly; a value given for pEstado would push
    // the later ones one place too far.
    return Ejecuta(wAltaDeudoresDiversos, {idEmpresa, idSucursal, idCuentaContable, idRFC, serieDoc, numDocumento,
                                           ejercicio, mes, fecha, totalPagar, idCheque, tipoDeudor, documento,
                                           idDocumento});
}

// There is no user argument, unlike in AltaAcreedoresDiversosRegistro: the last argument is the
// document's id.
int Tfunc::AltaDeudoresDiversosRegistro(int idDeudorDiverso, const QDateTime &fechaRegistro,
                                        const QString &tipoRegistro, const QString &formaPago,
                                        qv::Currency cantidadPagada, int idCheque, int idFichaDeposito,
                                        int idTarjetaCredito, int idDocumento) {
    return Ejecuta(wAltaDeudoresDiversosRegistro, {idDeudorDiverso, fechaRegistro, tipoRegistro, formaPago,
                                                   cantidadPagada, idCheque, idFichaDeposito, idTarjetaCredito,
                                                   idDocumento});
}

int Tfunc::AltaAnticipo(const QString &tipoAnticipo, int idCliente, int idProveedor, int numAnticipo,
                        const QDateTime &fechaAnticipo, qv::Currency totalAnticipo, qv::Rate tipoCambio,
                        qv::Currency fluctuacion, int idMoneda, int idCheque, int idFicha,
                        const QString &tipoDocumento, int idCuentaContable) {
    // idCheque and idFicha are neighbouring ints, as are idCliente and idProveedor. Exchanging the
    // two of a pair still compiles, so check this list against the wrapper by name.
    return Ejecuta(wAltaAnticipo, {tipoAnticipo, idCliente, idProveedor, numAnticipo, fechaAnticipo, totalAnticipo,
                                   tipoCambio, fluctuacion, idMoneda, idCheque, idFicha, tipoDocumento,
                                   idCuentaContable});
}

// Invoice, remission and receipt each come as a pair, the document's id first and its Reg id
// second. The user is passed in, whereas AltaAnticipo takes none, so code that writes an advance
// and its lines must supply it for the lines.
int Tfunc::AltaAnticipoDetalle(int idAnticipo, int idFactura, int idFacturaReg, int idRemision, int idRemisionReg,
                               int idRecibo, int idReciboReg, const QString &tipoDocumento, int idDocumento,
                               qv::Currency cantidadPagada, const QString &usuario) {
    return Ejecuta(wAltaAnticipoDetalle, {idAnticipo, idFactura, idFacturaReg, idRemision, idRemisionReg, idRecibo,
                                          idReciboReg, tipoDocumento, idDocumento, cantidadPagada, usuario});
}

int Tfunc::EliminarAnticipoDetalle(int idAnticipoDetalle) {
    return Ejecuta(wEliminarAnticipoDetalle, {idAnticipoDetalle});
}

// The result is handed back unchanged, so a caller can tell a document that still has cheques
// (-256) from a deletion that failed (-257).
int Tfunc::EliminarAcreedoresDiv(int idAcreedorDiv) {
    return Ejecuta(wEliminarAcreedoresDiv, {idAcreedorDiv});
}

// Here the two cases to tell apart are -263, slips still related, and -264, the deletion failed.
int Tfunc::EliminarDeudoresDiv(int idDeudorDiv) {
    return Ejecuta(wEliminarDeudoresDiv, {idDeudorDiv});
}

int Tfunc::AltaDepuraSaldos(int idFactura, int idMoneda, qv::Rate tipoCambio, const QDateTime &fecha,
                            qv::Currency cantidadPagada, int idCuentaDepuracion) {
    // Six values, as the seventh parameter, pUsuario, has its own source.
    return Ejecuta(wAltaDepuraSaldos, {idFactura, idMoneda, tipoCambio, fecha, cantidadPagada, idCuentaDepuracion});
}

// Takes the id of the write-off, not that of the invoice it was applied to.
int Tfunc::EliminarDepuraSaldos(int idDepuracionSaldos) {
    return Ejecuta(wEliminarDepuraSaldos, {idDepuracionSaldos});
}
