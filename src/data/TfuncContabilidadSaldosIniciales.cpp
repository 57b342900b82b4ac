// Opening balances.
#include "data/Tfunc.h"

namespace {

using stpw::From;

// Parameters tied to a From source are not passed by the caller. The plain names take the caller's
// values in the order listed, so EliminarSaldoInicial passes just the year and the month.
const stpw::Wrapper wEliminarSaldoInicial{
    .procedure = "stpEliminarSaldoInicial;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, "pEjercicio", "pMes"},
    .codes = {{-2, "Debe estar seleccionada la empresa. "},
              {-3, "Debe estar seleccionada la sucursal. "},
              {-4, "Debe indicarse el ejercicio. "},
              {-5, "Debe indicarse el mes. "}},
    .defaultText = "Error desconocido. No se eliminó el saldo inicial. ",
};

const stpw::Wrapper wAltaSaldoInicial{
    .procedure = "stpAltaSaldoInicial;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pEjercicio", "pMes",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-2, "Debe estar seleccionada la empresa. "},
              {-3, "Debe estar seleccionada la sucursal. "},
              {-4, "Debe indicarse el ejercicio. "},
              {-5, "Debe indicarse el mes. "},
              {-6, "No se pudo insertar el registro del saldo inicial. "}},
    .defaultText = "Error desconocido. No se registró el saldo inicial. ",
};

// pUsuario comes from the session, so the method's eight arguments fill the eight names before it.
const stpw::Wrapper wAltaSaldoInicialDet{
    .procedure = "stpAltaSaldoInicialDet;1",
    .params = {"pIDSaldoInicial", "pIDCuentaContable", "pCargo", "pAbono", "pCargoBal", "pAbonoBal", "pFecha",
               "pRegContabilidad", {"pUsuario", From::NomUsuario}},
    .codes = {{-2, "No está seleccionado el saldo inicial. "},
              {-3, "No está seleccionada la cuenta. "},
              {-4, "No se pudo insertar el registro del detalle del saldo inicial. "}},
    .defaultText = "Error desconocido. No se registró el detalle del saldo inicial. ",
};

}  // namespace

int Tfunc::EliminarSaldoInicial(int ejercicio, int mes) {
    return Ejecuta(wEliminarSaldoInicial, {ejercicio, mes});
}

int Tfunc::AltaSaldoInicial(int ejercicio, int mes) {
    return Ejecuta(wAltaSaldoInicial, {ejercicio, mes});
}

// The four amounts share one type, so swapping two of them still compiles. Keep cargo, abono,
// cargoBal, abonoBal in the order of the wrapper's parameter list. The entry belongs to the
// opening balance in idSaldoInicial, and code -2 reports that none is selected.
int Tfunc::AltaSaldoInicialDet(int idSaldoInicial, int idCuentaContable, qv::Currency cargo, qv::Currency abono,
                               qv::Currency cargoBal, qv::Currency abonoBal, const QDateTime &fecha,
                               bool regContabilidad) {
    return Ejecuta(wAltaSaldoInicialDet,
                   {idSaldoInicial, idCuentaContable, cargo, abono, cargoBal, abonoBal, fecha, regContabilidad});
}

namespace {

// There is no table of codes here because the procedure's return value is read as an amount, not
// as a status.
const stpw::Wrapper wSaldoInicialCteProv{
    .procedure = "stpSaldoInicialCteProv;1",
    .params = {"pTipoPersona", "pIDPersona", "pFecha"},
    .report = stpw::Report::Nothing,
};

}  // namespace

qv::Currency Tfunc::SaldoInicialCteProv(const QString &tipoPersona, int idPersona, const QDateTime &fecha) {
    // A result of -5 is ambiguous, so the error text decides: with a message in MensajeError it is
    // a failure and gives 0, without one it is a real balance of -5. A result of 1200 is returned
    // as 1200 units.
    const int rv = Ejecuta(wSaldoInicialCteProv, {tipoPersona, idPersona, fecha});
    // The balance comes back in whole units; an empty parameter gives 0.
    return rv == -5 && !MensajeError.isEmpty() ? qv::Currency() : qv::Currency(rv);
}
