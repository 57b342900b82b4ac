// Nómina documents: a wage period registered as a payable document, its
// payments and the update of its total.
#include "data/Tfunc.h"

namespace {

// Pairs two stored procedures with the Tfunc methods that run them, and adds one direct UPDATE on
// nominas. A wrapper lists its parameters in order and the method hands Ejecuta its values in that
// same order, since no names travel with them. The period is registered first, because a payment
// row and a new total both need its idNomina. Both wrappers read this table of codes, which has to
// stay above them: globals of one source file are initialised from top to bottom.
const stpw::Code codigosNomina[] = {
    {-249, "Ya está agregado ese periodo de nómina en el sistema. "},
    {-250, "No se pudo registrar  el periodo de nómina. "},
    {-251, "No se pudo insertar el registro de la nomina. "},
};

// Company, branch and user come from the caller here, not from a From source, so the thirteen
// names need thirteen values.
const stpw::Wrapper wAltaNominas{
    .procedure = "stpAltaNominas;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pEjercicio", "pMes", "pTipoNomina", "pNumPeriodo", "pNomPeriodo",
               "pTotalPagar", "pFechaPago", "pIDPeriodoTrabajo", "pIDPeriodo", "pCantidadPagada", "pUsuario"},
    .codes = {std::begin(codigosNomina), std::end(codigosNomina)},
    .defaultText = "Error desconocido. No se registró el periodo de nómina. ",
};

const stpw::Wrapper wAltaNominaRegistro{
    .procedure = "stpAltaNominaRegistro;1",
    .params = {"pIDNomina", "pEstadoRegistro", "pFechaRegistro", "pTipoRegistro", "pFormaPago", "pCantidadPagada",
               "pSaldoaPagar", "pSaldoAnterior", "pSaldoNuevo", "pIDCheque", "pIDFichaDeposito", "pIDTarjetaCredito",
               "pUsuario"},
    .codes = {std::begin(codigosNomina), std::end(codigosNomina)},
    .defaultText = "Error desconocido. No se insertó el registro del periodo de nómina. ",
};

}  // namespace

// idPeriodoTrabajo and idPeriodo are both int and stand side by side, so a call that swaps them
// still compiles.
int Tfunc::AltaNominas(int idEmpresa, int idSucursal, int ejercicio, int mes, const QString &tipoNomina,
                       int numPeriodo, const QString &nomPeriodo, qv::Currency totalPagar, const QDateTime &fechaPago,
                       int idPeriodoTrabajo, int idPeriodo, qv::Currency cantidadPagada, const QString &usuario) {
    return Ejecuta(wAltaNominas, {idEmpresa, idSucursal, ejercicio, mes, tipoNomina, numPeriodo, nomPeriodo, totalPagar,
                                  fechaPago, idPeriodoTrabajo, idPeriodo, cantidadPagada, usuario});
}

// The caller works out the three balances beforehand; this method only passes them on, and they
// share one type, so their order matters.
int Tfunc::AltaNominaRegistro(int idNomina, const QString &estadoRegistro, const QDateTime &fechaRegistro,
                              const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                              qv::Currency saldoaPagar, qv::Currency saldoAnterior, qv::Currency saldoNuevo,
                              int idCheque, int idFichaDeposito, int idTarjetaCredito, const QString &usuario) {
    return Ejecuta(wAltaNominaRegistro, {idNomina, estadoRegistro, fechaRegistro, tipoRegistro, formaPago, cantidadPagada,
                                         saldoaPagar, saldoAnterior, saldoNuevo, idCheque, idFichaDeposito,
                                         idTarjetaCredito, usuario});
}

// The statement sets totalpagar and no other column; it does not rework the balances in register
// rows already written.
int Tfunc::ActualizaTotalNomina(int idNomina, qv::Currency total) {
    return EjecutaSql(QStringLiteral("UPDATE nominas SET totalpagar = :total WHERE idnomina = :id"),
                      {{"total", total}, {"id", idNomina}});
}
