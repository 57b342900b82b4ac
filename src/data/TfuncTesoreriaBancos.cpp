// Bank statements and their lines, reconciliation clean-ups and the changes
// of a bank account.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"

namespace {

using stpw::From;

// Company and branch stand second and third but take no value from the caller, whose list goes
// straight from the account to the year: 5 values for 8 parameters.
const stpw::Wrapper wAltaEstadoCuenta{
    .procedure = "stpAltaEstadoCuenta;1",
    .params = {"pIDBancoCuenta",
               {"pIDEmpresa", From::IDEmpresa},
               {"pIDSucursal", From::IDSucursal},
               "pEjercicio",
               "pMes",
               "pSaldoAnterior",
               "pSaldoActual",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-332, "Hubo un error al registrar el estado de cuenta. "}},
    .defaultText = "Error desconocido. Error al registrar el estado de cuenta. ",
    .report = stpw::Report::BelowOne,
};

// By the text of -336 a movement with the same characteristics cannot be captured twice, so a
// caller that repeats a line must expect that refusal.
const stpw::Wrapper wAltaEstadoCuentaDetalles{
    .procedure = "stpAltaEstadoCuentaDetalles;1",
    .params = {"pIDEstadoCuenta",
               "pFecha",
               "pIDTipoMovimiento",
               "pNumero",
               "pReferencia",
               "pCargo",
               "pAbono",
               "pSaldoActual",
               "pIDCheque",
               "pIDFicha",
               "pIDCliente",
               "pIDProveedor",
               "pIDPrestamo",
               "pIDAcreedorDiverso",
               "pIDImpuesto",
               "pIDBancoCuenta",
               "pIDChequeRegistro",
               "pIDBanco",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-333, "No está seleccionado el estado de cuenta. "},
              {-334, "No se localizó el tipo de movimiento. "},
              {-335, "Falta información para la devolución del cheque de clientes. "},
              {-336, "No se puede repetir la captura de este movimiento, con éstas características. "}},
    .defaultText = "Error desconocido. Error al registrar el detalle del estado de cuenta. ",
};

// Only the statement's id and the user are sent. The year, month and movement type named by -11,
// -14 and -15 are not arguments, so a caller cannot cure those codes by passing something else.
const stpw::Wrapper wAgregaComplPagoaEdoCta{
    .procedure = "stpAgregaComplPagoaEdoCta;1",
    .params = {"pIDEstadoCuenta", {"pUsuario", From::NomUsuario}},
    .codes = {{-10, "Debe seleccionar una estado de cuenta. "},
              {-11, "Debe seleccionar una ejercicio. "},
              {-14, "Debe seleccionar un mes. "},
              {-15, "Debe seleccionar un tipo de movimiento. "}},
    .defaultText = "Error desconocido. Error al registrar los complementos de pago en el estado de cuenta. ",
};

// The texts show that deleting a line reaches further than the line: -346 to -348 concern the
// return of a cheque, -812 and -813 the payment of a loan, which is kept once reconciled or used.
// The lambda reads stp when called, so stp must be set before the first deletion but not before
// this constant.
const stpw::Wrapper wEliminarEstadoCtaDetalle{
    .procedure = "stpEliminarEstadoCtaDetalle;1",
    .params = {"pIDEstadoCuenta", "pIDEstadoCuentaDetalle", {"pUsuario", From::NomUsuario}},
    .codes = {{-1, "No se eliminó correctamente el detalle del estado de cuenta. "},
              {-337, "No se localizó el detalle solicitado para la eliminación. "},
              {-346, "El cheque debe tener aplicada una devolución. "},
              {-347, "No se localizó el registro de la devolución del cheque. "},
              {-348, "No se localizó el registro de alta del cheque. "},
              {-812, "No se eliminó el pago del préstamo de la línea: ya está conciliado o usado. "},
              {-813, "Hubo errores al eliminar los registros del pago del préstamo. "}},
    .defaultText = "Error desconocido. No se eliminó correctamente el detalle del estado de cuenta. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarEdoCtaDet; },
};

// The threshold is BelowZero, where wAltaEstadoCuenta has BelowOne, so a result of 0 is outside
// the range reported here.
const stpw::Wrapper wAltaDepuraConcilia{
    .procedure = "stpAltaDepuraConcilia;1",
    .params = {"pFecha",
               "pIDCheque",
               "pIDFicha",
               "pIDEdoCta",
               "pCantConta",
               "pCantEdoCta",
               "pDif",
               "pIDCuentaDepuracion",
               "pIDCuentaBanco",
               "pIDChequeDetalle",
               "pIDFichaDetalle",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-410, "El cheque ya tiene aplicada una depuración. "},
              {-411, "La ficha ya tiene aplicada una depuración. "}},
    .defaultText = "Error desconocido. No se registró el saldo de depuración. ",
    .report = stpw::Report::BelowZero,
};

// The texts imply an order of work: the month's statement must be captured first (-350) and the
// previous reconciliation generated (-354). To reconcile March, February must already have been
// done.
const stpw::Wrapper wGenerarConciliacion{
    .procedure = "stpGenerarConciliacion;1",
    .params = {"pIDBancoCuenta",
               "pEjercicio",
               "pMes",
               {"pIDEmpresa", From::IDEmpresa},
               {"pIDSucursal", From::IDSucursal},
               {"pUsuario", From::NomUsuario}},
    .codes = {{-350, "No está capturado el estado de cuenta. "},
              {-351, "Hubo un error al guardar el archivo de conciliación. "},
              {-352, "Hubo un error al guardar el detalle de la conciliación. "},
              {-353, "No se localizó la conciliación actual. "},
              {-354, "No está generada la conciliación anterior. "}},
    .defaultText = "Error desconocido. No se generó la conciliación correctamente. ",
    .report = stpw::Report::BelowOne,
};

const stpw::Wrapper wEliminarDepuraConcilia{
    .procedure = "stpEliminarDepuraConcilia;1",
    .params = {"pIDDepuraConcilia"},
    .codes = {{-810, "Errores al eliminar la depuración de la concilíación. "}},
    .defaultText = "Error desconocido. No se eliminó la depuración de la conciliación. ",
    .report = stpw::Report::BelowZero,
};

// By the texts, the detail must add up to the total before anything is updated: a cheque of 100
// with lines of 60 and 30 gives -470, and a slip in the same state gives -471.
const stpw::Wrapper wActualizarConciliaCHFicha{
    .procedure = "stpActualizarConciliaCHFicha;1",
    .params = {"pIDCheque", "pIDFicha"},
    .codes = {{-470, "El detalle del cheque no es igual al total del cheque, no se puede actualizar. "},
              {-471, "El detalle de la ficha no es igual al total de la ficha, no se puede actualizar. "}},
    .defaultText = "Error desconocido. Error al modificar el registro. ",
    .report = stpw::Report::BelowOne,
};

// Codes -80 to -84 each name one empty parameter and follow the order of the list, from pNumBanco
// (-80) to pIDRFC (-84). The account to change is found by pIDBancoCuenta, and -78 says that it
// was not.
const stpw::Wrapper wModBancos{
    .procedure = "stpModBancos;1",
    .params = {"pIDBancoCuenta", "pNumBanco", "pCuentaBancaria", "pIDMoneda", "pIDBanco", "pIDRFC", "pCambio"},
    .codes = {{-78, "No se encontró la cuenta del banco. "},
              {-79, "No se encontró la cuenta contable en el catálogo. "},
              {-80, "No debe estar vacío el parámetro del número de banco. "},
              {-81, "No debe estar vacío el parámetro de la cuenta bancaria. "},
              {-82, "No debe estar vacío el parámetro del idmoneda. "},
              {-83, "No debe estar vacío el parámetro del idbanco. "},
              {-84, "No debe estar vacío el parámetro del idrfc. "}},
    .defaultText = "Hubo errores en la modificación del banco. ",
    .component = []() -> qv::db::StoredProc & { return stp->ModBancos; },
};

}  // namespace

int Tfunc::AltaEstadoCuenta(int idBancoCuenta, int ejercicio, int mes, qv::Currency saldoAnterior,
                            qv::Currency saldoActual) {
    return Ejecuta(wAltaEstadoCuenta, {idBancoCuenta, ejercicio, mes, saldoAnterior, saldoActual});
}

int Tfunc::AltaEstadoCuentaDetalles(const EstadoCuentaDetalle &d) {
    // The order is that of the wrapper's parameters, whatever the order of the struct's fields.
    // Ten ids follow one another from idCheque on, and idBancoCuenta and idBanco are different
    // values, so compare the two lists name by name when either changes.
    return Ejecuta(wAltaEstadoCuentaDetalles,
                   {d.idEstadoCuenta, d.fecha, d.idTipoMovimiento, d.numero, d.referencia, d.cargo, d.abono,
                    d.saldoActual, d.idCheque, d.idFicha, d.idCliente, d.idProveedor, d.idPrestamo, d.idAcreedorDiverso,
                    d.idImpuesto, d.idBancoCuenta, d.idChequeRegistro, d.idBanco});
}

int Tfunc::AgregaComplPagoaEdoCta(int idEstadoCuenta) {
    return Ejecuta(wAgregaComplPagoaEdoCta, {idEstadoCuenta});
}

int Tfunc::EliminarEstadoCtaDetalle(int idEstadoCuenta, int idEstadoCuentaDetalle) {
    return Ejecuta(wEliminarEstadoCtaDetalle, {idEstadoCuenta, idEstadoCuentaDetalle});
}

// Writes the opening balance alone. saldoactual is not recalculated, so a caller whose closing
// balance depends on it must also call ActualizaSaldoActualEdoCta.
bool Tfunc::ActualizaSaldoAnteriorEdoCta(int idEstadoCuenta, qv::Currency importe) {
    return EjecutaSql(
               QStringLiteral("UPDATE \"estados cuenta\" SET saldoanterior = :importe WHERE idestadocuenta = :id"),
               {{"importe", importe}, {"id", idEstadoCuenta}}) > 0;
}

// The counterpart for the closing balance, which leaves saldoanterior as it is. False means that
// EjecutaSql gave 0 or less.
bool Tfunc::ActualizaSaldoActualEdoCta(int idEstadoCuenta, qv::Currency importe) {
    return EjecutaSql(QStringLiteral("UPDATE \"estados cuenta\" SET saldoactual = :importe WHERE idestadocuenta = :id"),
                      {{"importe", importe}, {"id", idEstadoCuenta}}) > 0;
}

QString Tfunc::DetalleEdoCtaPorLlave() {
    // "+ 0" leaves the month out of the choice of index on both engines.
    return QStringLiteral("idestadocuentadetalle = :d AND idestadocuenta + 0 = :e");
}

bool Tfunc::ActualizaFichaEdoCtaDetalle(int idEstadoCuenta, int idDetalle, int idFicha) {
    // The names bound must match both halves of the text: v belongs to this SET, while e and d
    // belong to the shared condition. Renaming one there means changing the three updates that use
    // it.
    return EjecutaSql(
               QStringLiteral("UPDATE \"estados cuenta detalles\" SET idficha = :v WHERE ") + DetalleEdoCtaPorLlave(),
               {{"v", idFicha}, {"e", idEstadoCuenta}, {"d", idDetalle}}) > 0;
}

// Sets the cheque alone; a slip or tax already linked to the line stays, as each of these updates
// writes one column.
bool Tfunc::ActualizaChequeEdoCtaDetalle(int idEstadoCuenta, int idDetalle, int idCheque) {
    return EjecutaSql(
               QStringLiteral("UPDATE \"estados cuenta detalles\" SET idcheque = :v WHERE ") + DetalleEdoCtaPorLlave(),
               {{"v", idCheque}, {"e", idEstadoCuenta}, {"d", idDetalle}}) > 0;
}

bool Tfunc::ActualizaImpuestoEdoCtaDetalle(int idEstadoCuenta, int idDetalle, int idImpuesto) {
    return EjecutaSql(QStringLiteral("UPDATE \"estados cuenta detalles\" SET idimpuesto = :v WHERE ") +
                          DetalleEdoCtaPorLlave(),
                      {{"v", idImpuesto}, {"e", idEstadoCuenta}, {"d", idDetalle}}) > 0;
}

// cantConta, cantEdoCta and dif are three separate arguments: the difference is sent as the caller
// worked it out and is not computed here.
int Tfunc::AltaDepuraConcilia(const QDateTime &fecha, int idCheque, int idFicha, int idEdoCta, qv::Currency cantConta,
                              qv::Currency cantEdoCta, qv::Currency dif, int idCuentaDepuracion, int idCuentaBanco,
                              int idChequeDetalle, int idFichaDetalle) {
    return Ejecuta(wAltaDepuraConcilia, {fecha, idCheque, idFicha, idEdoCta, cantConta, cantEdoCta, dif,
                                         idCuentaDepuracion, idCuentaBanco, idChequeDetalle, idFichaDetalle});
}

// As the wrapper reports BelowZero, a caller that treats 0 as a failure has to test for it.
int Tfunc::EliminarDepuraConcilia(int idDepuraConcilia) {
    return Ejecuta(wEliminarDepuraConcilia, {idDepuraConcilia});
}

bool Tfunc::ActualizarConciliaCHFicha(int idCheque, int idFicha) {
    // Success is exactly 1. Any other result, such as -470 or 0, becomes false, so the code itself
    // is lost to the caller.
    return Ejecuta(wActualizarConciliaCHFicha, {idCheque, idFicha}) == 1;
}

int Tfunc::ModBancos(int idBancoCuenta, int numBanco, const QString &cuentaBancaria, int idMoneda, int idBanco,
                     int idRFC, const QString &cambio) {
    return Ejecuta(wModBancos, {idBancoCuenta, numBanco, cuentaBancaria, idMoneda, idBanco, idRFC, cambio});
}

// Finds the row by its ledger account, not by idbancocuenta as ModBancos does, and updates each
// row that carries that account. Balance and first cheque number are written together, so a caller
// changing one must pass the present value of the other. The number from EjecutaSql is returned as
// it is, not turned into a bool.
int Tfunc::ActualizaSaldoBancoCuenta(int idCuentaContable, int inicioCheques, qv::Currency saldo) {
    return EjecutaSql(QStringLiteral("UPDATE \"bancos cuentas\" SET saldo = :saldo, iniciocheques = :inicio "
                                     "WHERE idcuentacontable = :id"),
                      {{"saldo", saldo}, {"inicio", inicioCheques}, {"id", idCuentaContable}});
}

int Tfunc::GenerarConciliacion(int idBancoCuenta, int ejercicio, int mes) {
    return Ejecuta(wGenerarConciliacion, {idBancoCuenta, ejercicio, mes});
}

namespace {

// Finds the id of a monthly record of a bank account. It serves two tables that share the key
// columns of account, year, month, company and branch, and takes the Tfunc for its connection.
int idDelMes(Tfunc &f, const char *tabla, const char *columna, int idBancoCuenta, int ejercicio, int mes) {
    // Table and column names cannot be bound as parameters, so they are put into the text; both
    // come from literals in the two callers below. The quotes are needed because the table names
    // contain a space.
    qv::db::Query q(f.Conexion(), QStringLiteral("SELECT %1 FROM \"%2\" WHERE idbancocuenta = :b AND ejercicio = :y "
                                                 "AND mes = :m AND idempresa = :e AND idsucursal = :s")
                                      .arg(QLatin1String(columna), QLatin1String(tabla)));
    // Company and branch are the current ones, so a record of another branch is not found even
    // when account and month agree.
    q.bind(QStringLiteral("b"), idBancoCuenta)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    // 0 stands for no record. The query has no ORDER BY, so if several rows matched, the id would
    // be that of whichever the engine returned first.
    return q.eof() ? 0 : q.field(QString::fromLatin1(columna)).asInteger();
}

}  // namespace

// A result of 0 means the month has no statement yet, so test it before using it as an id.
int Tfunc::IDEstadoCuentaPorMes(int idBancoCuenta, int ejercicio, int mes) {
    return idDelMes(*this, "estados cuenta", "idestadocuenta", idBancoCuenta, ejercicio, mes);
}

// Tells whether a month already has a reconciliation without generating one, which is what
// GenerarConciliacion is for.
int Tfunc::IDConciliacionPorMes(int idBancoCuenta, int ejercicio, int mes) {
    return idDelMes(*this, "conciliacion bancaria", "idconciliacion", idBancoCuenta, ejercicio, mes);
}
