// Loans: headers, payments, credit-line statements and loans between linked
// companies.  Their journal entries and lookups are with the other entries
// and lookups (TfuncContabilidadPolizas.cpp, TfuncContabilidadNumeros.cpp,
// TfuncBusquedasDocumentos.cpp, TfuncBusquedasImpuestos.cpp).
#include "data/TfuncPrestamos.h"

namespace {

using stpw::From;

// Records loans, their payments, statement lines and loans between linked companies, and deletes
// some of them. A function lists a struct's fields in the order of its wrapper's parameters and
// runs the wrapper through f_; company, branch and user are mostly filled from the login. Two
// operations also have a long positional form, which fills the struct and calls the struct form,
// so the procedure's order is written down once. The loan's total is corrected by a direct UPDATE
// instead. No amount is calculated here: the figures go to the database as the caller gives them.
const stpw::Wrapper wAltaPrestamo{
    .procedure = "dbo.stpAltaPrestamo;1",
    .params = {{"pIDEmpresa", From::IDEmpresa},
               {"pIDSucursal", From::IDSucursal},
               "pTipoPrestamo",
               "pTipoDocumento",
               "pIDCuentaContable",
               "pNumPrestamo",
               "pFecha",
               "pTipoPlazo",
               "pTipoInteres",
               "pPorcentajeInteres",
               "pCantidadPagos",
               "pImportePrestamo",
               "pTotalPagar",
               "pFechaVencimiento",
               "pPorcentajeIVA",
               "pIDPrestamoAnt",
               "pIDFicha",
               "pIDCuentaPrestamo",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-320, "Ya existe ese número de préstamo, verifique. "},
              {-321, "El importe del préstamo debe ser mayor  a cero. "},
              {-322, "No se pudo insertar el nuevo registro del préstamo. "}},
    .defaultText = "Error desconocido. No se registró el préstamo",
};

// Here pUsuario is a plain name, unlike in the other insert wrappers of this group, so the user is
// taken from the payment itself and must be the last value passed. Pairing it with a From source
// would leave that value without a parameter.
const stpw::Wrapper wAltaPrestamoRegistro{
    .procedure = "stpAltaPrestamoRegistro;1",
    .params = {"pIDPrestamo", "pNumPago", "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago",
               "pAmortCapital", "pInteres", "pIVAInt", "pMoratorios", "pIVAMoratorios", "pOtros", "pIVAOtros",
               "pCantidadPagada", "pIDCheque", "pIDFichaDeposito", "pPorcentajeIVA", "pUsuario"},
    .codes = {{-324, "Debe estar seleccionado el préstamo. "},
              {-325, "Debe indicar el número del pago. "},
              {-326, "Ya existe ese número de pago para ese préstamo. "},
              {-327, "La cantidad pagada al capital sobrepasa la cantidad del préstamo. "},
              {-328, "Hubo un error al registrar el nuevo registro del pago del préstamo. "}},
    .defaultText = "Error desconocido. No se registró el pago del préstamo. ",
};

// The names pCapital1 to pCapital9 have to stay together and in this order, because
// AltaPrestamoDet fills them from a loop after its eighteen fixed values.
const stpw::Wrapper wAltaPrestamoDet{
    .procedure = "stpAltaPrestamoDet;1",
    .params = {"pIDPrestamo", "pNumPoliza",   "pLimCredito",    "pFechaLimite",
               "pFechaCorte", "pPrestamoIni", "pCapital",       "pIntereses",
               "pComisiones", "pIVA",         "pCredUtilizado", "pMasComisiones",
               "pCompras",    "pIDPoliza",    "pIDFicha",       "pIDCheque",
               "pEjercicio",  "pMes",         "pCapital1",      "pCapital2",
               "pCapital3",   "pCapital4",    "pCapital5",      "pCapital6",
               "pCapital7",   "pCapital8",    "pCapital9",      {"pUsuario", From::NomUsuario}},
    .codes = {{-320, "Ya existe ese número de póliza. "}, {-322, "No se pudo insertar el detalle del préstamo. "}},
    .defaultText = "Error desconocido. No se registró el detalle del préstamo. ",
};

// pFecha comes after pUsuario, so the date is the last value passed although the user stands
// between it and the account ids. Codes have meaning only within their own wrapper: -321 is a
// failed save here, but an amount that is not above zero in wAltaPrestamo.
const stpw::Wrapper wAltaPresEntreEmp{
    .procedure = "stpAltaPresEntreEmp;1",
    .params = {{"pIDEmpresa", From::IDEmpresa},
               {"pIDSucursal", From::IDSucursal},
               "pIDEmpresaLigada",
               "pTipoMov",
               "pNumPoliza",
               "pIDCheque",
               "pIDFicha",
               "pIDDeudorDiv",
               "pIDDeudorDivReg",
               "pIDFichaEmpLiga",
               "pIDChequeEmpLiga",
               "pIDAcreedDivEmpLiga",
               "pIDAcreedDivRegEmpLiga",
               {"pUsuario", From::NomUsuario},
               "pFecha"},
    .codes = {{-320, "Ya existe ese número de póliza de préstamos entre empresas. "},
              {-321, "Hubo un error al guardar el documento de préstamos entre empresas. "}},
    .defaultText = "Error desconocido. No se registró el detalle del préstamo. ",
};

// The login's company goes along with the id, so the procedure receives both. Here -322 means that
// the loan was not found, whereas in wAltaPrestamo it means a failed insert.
const stpw::Wrapper wEliminarPresEntreEmp{
    .procedure = "stpEliminarPresEntreEmp;1",
    .params = {"pIDPresEntreEmp", {"pIDEmpresa", From::IDEmpresa}},
    .codes = {{-322, "No se encontró el préstamo entre empresas. "},
              {-323, "Hubo un error al eliminar el préstamo entre empresas. "}},
    .defaultText = "Error desconocido. No se eliminó el préstamo entre empresas. ",
};

// Both parameters are ids of the same kind, the loan first and its detail second. Swapped values
// would still compile.
const stpw::Wrapper wEliminarPrestamoDetalle{
    .procedure = "stpEliminarPrestamoDetalle;1",
    .params = {"pIDPrestamo", "pIDPrestamoDet"},
    .codes = {{-300, "No se puede eliminar el detalle prestamo, no se encuentra. "},
              {-301, "Error al eliminar el  detalle del prestamo. "}},
    .defaultText = "Error desconocido. No se eliminó el detalle del prestamo. ",
};

}  // namespace

// The procedure takes the maturity date before the IVA rate.
int TfuncPrestamos::AltaPrestamo(const Prestamo &p) {
    // Sixteen values fill the names from pTipoPrestamo to pIDCuentaPrestamo. Company and branch
    // before them, and the user after them, come from the login, so the list starts at the third
    // parameter.
    return f_.Ejecuta(wAltaPrestamo,
                      {p.tipoPrestamo, p.tipoDocumento, p.idCuentaContable, p.numPrestamo, p.fecha, p.tipoPlazo,
                       p.tipoInteres, p.porcentajeInteres, p.cantidadPagos, p.importePrestamo, p.totalPagar,
                       p.fechaVencimiento, p.porcentajeIVA, p.idPrestamoAnt, p.idFicha, p.idCuentaPrestamo});
}

// This form takes the IVA rate before the maturity date, the reverse of the procedure's order.
// Assigning by field name makes that harmless, but callers must keep to this signature:
// importePrestamo and totalPagar are neighbours of one type, as are the last three ids, and a swap
// among them would not be noticed by the compiler.
int TfuncPrestamos::AltaPrestamo(const QString &tipoPrestamo, const QString &tipoDocumento, int idCuentaContable,
                                 int numPrestamo, const QDateTime &fecha, const QString &tipoPlazo,
                                 const QString &tipoInteres, qv::Currency porcentajeInteres, int cantidadPagos,
                                 qv::Currency importePrestamo, qv::Currency totalPagar, qv::Currency porcentajeIVA,
                                 const QDateTime &fechaVencimiento, int idPrestamoAnt, int idFicha,
                                 int idCuentaPrestamo) {
    Prestamo p;
    p.tipoPrestamo = tipoPrestamo;
    p.tipoDocumento = tipoDocumento;
    p.idCuentaContable = idCuentaContable;
    p.numPrestamo = numPrestamo;
    p.fecha = fecha;
    p.tipoPlazo = tipoPlazo;
    p.tipoInteres = tipoInteres;
    p.porcentajeInteres = porcentajeInteres;
    p.cantidadPagos = cantidadPagos;
    p.importePrestamo = importePrestamo;
    p.totalPagar = totalPagar;
    p.porcentajeIVA = porcentajeIVA;
    p.fechaVencimiento = fechaVencimiento;
    p.idPrestamoAnt = idPrestamoAnt;
    p.idFicha = idFicha;
    p.idCuentaPrestamo = idCuentaPrestamo;
    // Continues in the struct form, which puts the fields in the procedure's order and returns its
    // result unchanged.
    return AltaPrestamo(p);
}

int TfuncPrestamos::AltaPrestamoRegistro(const PagoPrestamo &p) {
    // All eighteen parameters get their value from p, so nothing is filled from the login. A
    // payment whose usuario is left unset does not receive the current user from this wrapper.
    return f_.Ejecuta(wAltaPrestamoRegistro,
                      {p.idPrestamo, p.numPago, p.fechaRegistro, p.estadoRegistro, p.tipoRegistro, p.formaPago,
                       p.amortCapital, p.interes, p.ivaInt, p.moratorios, p.ivaMoratorios, p.otros, p.ivaOtros,
                       p.cantidadPagada, p.idCheque, p.idFichaDeposito, p.porcentajeIVA, p.usuario});
}

// The positional form takes the IVA rate before the cheque; the procedure
// after the deposit voucher.
int TfuncPrestamos::AltaPrestamoRegistro(int idPrestamo, int numPago, const QDateTime &fechaRegistro,
                                         const QString &estadoRegistro, const QString &tipoRegistro,
                                         const QString &formaPago, qv::Currency amortCapital, qv::Currency interes,
                                         qv::Currency ivaInt, qv::Currency moratorios, qv::Currency ivaMoratorios,
                                         qv::Currency otros, qv::Currency ivaOtros, qv::Currency cantidadPagada,
                                         qv::Currency porcentajeIVA, int idCheque, int idFichaDeposito,
                                         const QString &usuario) {
    // Nine Currency arguments stand in a row in this signature, from amortCapital to
    // porcentajeIVA. The compiler cannot tell them apart, so a new caller is better served by
    // filling the struct by field name.
    PagoPrestamo p;
    p.idPrestamo = idPrestamo;
    p.numPago = numPago;
    p.fechaRegistro = fechaRegistro;
    p.estadoRegistro = estadoRegistro;
    p.tipoRegistro = tipoRegistro;
    p.formaPago = formaPago;
    p.amortCapital = amortCapital;
    p.interes = interes;
    p.ivaInt = ivaInt;
    p.moratorios = moratorios;
    p.ivaMoratorios = ivaMoratorios;
    p.otros = otros;
    p.ivaOtros = ivaOtros;
    p.cantidadPagada = cantidadPagada;
    // Assigned by name here, the rate moves to its place after the deposit voucher when the struct
    // form builds its list.
    p.porcentajeIVA = porcentajeIVA;
    p.idCheque = idCheque;
    p.idFichaDeposito = idFichaDeposito;
    p.usuario = usuario;
    return AltaPrestamoRegistro(p);
}

int TfuncPrestamos::AltaPrestamoDet(const PrestamoDetalle &d) {
    // These eighteen values run from pIDPrestamo to pMes. They are held in a vector rather than
    // passed as a braced list because the capital amounts are appended next.
    std::vector<stpw::Arg> args = {d.idPrestamo,    d.numPoliza,     d.limCredito, d.fechaLimite, d.fechaCorte,
                                   d.prestamoIni,   d.capital,       d.intereses,  d.comisiones,  d.iva,
                                   d.credUtilizado, d.masComisiones, d.compras,    d.idPoliza,    d.idFicha,
                                   d.idCheque,      d.ejercicio,     d.mes};
    // Each element takes the next pCapital name: the first becomes the nineteenth value, for
    // pCapital1, and the ninth becomes the twenty-seventh, for pCapital9. The array's length must
    // therefore match the nine names in the wrapper.
    for (const qv::Currency &c : d.capitalN) args.emplace_back(c);
    return f_.Ejecuta(wAltaPrestamoDet, args);
}

int TfuncPrestamos::AltaPresEntreEmp(const PresEntreEmp &m) {
    // The five ids and numbers after m.tipoMov and m.idEmpresaLigada concern the login's company,
    // and the four ending in EmpLiga concern the linked one. The date closes the list because its
    // parameter is the last of the wrapper.
    return f_.Ejecuta(wAltaPresEntreEmp, {m.idEmpresaLigada, m.tipoMov, m.numPoliza, m.idCheque, m.idFicha,
                                          m.idDeudorDiv, m.idDeudorDivReg, m.idFichaEmpLiga, m.idChequeEmpLiga,
                                          m.idAcreedDivEmpLiga, m.idAcreedDivRegEmpLiga, m.fecha});
}

int TfuncPrestamos::EliminarPresEntreEmp(int idPresEntreEmp) {
    return f_.Ejecuta(wEliminarPresEntreEmp, {idPresEntreEmp});
}

int TfuncPrestamos::ActualizaTotalPrestamo(int idPrestamo, qv::Currency totalPagar) {
    // Overwrites the stored total with the given figure instead of adding to it, so repeating the
    // call with the same total changes nothing more. The row is chosen by the loan's id alone, and
    // an id that matches no row updates nothing.
    return f_.EjecutaSql(QStringLiteral("UPDATE prestamos SET totalpagar = :total WHERE idprestamo = :id"),
                         {{"total", totalPagar}, {"id", idPrestamo}});
}

int TfuncPrestamos::EliminarPrestamoDetalle(int idPrestamo, int idPrestamoDet) {
    // Sends the loan's id together with the detail's, in the wrapper's order; the loan itself is
    // not the one being deleted.
    return f_.Ejecuta(wEliminarPrestamoDetalle, {idPrestamo, idPrestamoDet});
}
