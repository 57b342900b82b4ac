// Fixed assets and loans: the asset register, the split of a cheque paying a
// financed asset, loan headers, payments, credit-line statements and loans
// between linked companies.
#include "data/Tfunc.h"

namespace {

using stpw::From;

const stpw::Wrapper wAltaActivos{
    .procedure = "stpAltaActivos;1",
    .params = {"pIDTipoActivo", "pNumActivo",    "pTipoUso",     "pModelo",           "pMarca",
               "pEjercicio",    "pSerie",        "pDescripcion", "pIDActivoDetalle",  "pIDCuentaContable",
               "pUsuario",      "pIDAcreedor",   "pIDBancoCuenta", "pCalle",          "pNumExterior",
               "pNumInterior",  "pColonia",      "pCodigoPostal", "pLocalidad",       "pEstado",
               "pPais",         "pTerrenoMts2",  "pConstruccionMts2", "pNumRegistro", "pNumLibro",
               "pNumFolio",     "pNumEscritura", "pFechaSeccPropiedad", "pNumNotaria", "pValorComercial",
               "pFechaUtilizacion"},
    .codes = {{-300, "Debe estar seleccionado el tipo de activo. "},
              {-301, "Debe estar seleccionado el número de activo. "},
              {-302, "Debe estar seleccionado el año. "},
              {-303, "Ya se encuentra registrado ese número de activo. "},
              {-304, "No se encontró la clasificación del tipo de activo. "},
              {-305, "No se pudo registrar el activo en la tabla principal. "},
              {-306, "No se pudo registrar el detalle del activo. "}},
    .defaultText = "Error desconocido. Error al registrar el activo. ",
};

const stpw::Wrapper wModActivos{
    .procedure = "stpModActivos;1",
    .params = {"pIDFactura",   "pModelo",      "pMarca",       "pEjercicio",    "pSerie",
               "pDescripcion", "pCalle",       "pNumExterior", "pNumInterior",  "pColonia",
               "pCodigoPostal", "pLocalidad",  "pEstado",      "pPais",         "pTerrenoMts2",
               "pConstruccionMts2", "pNumRegistro", "pNumLibro", "pNumFolio",   "pNumEscritura",
               "pFechaSeccPropiedad", "pNumNotaria"},
    .codes = {{-308, "No está seleccionada la factura de Activo. "}, {-309, "No se localizó el activo de la factura. "}},
    .defaultText = "Error desconocido. Error al modificar el activo. ",
};

const stpw::Wrapper wAltaChequeFinActivo{
    .procedure = "stpAltaChequeFinActivo;1",
    .params = {"pIDCheque", "pIDFactura", "pValorActivo", "pCapitalFin", "pAnticipos", "pCapital", "pIntereses",
               "pComisiones", "pMoras", "pIVA", "pOtros", {"pUsuario", From::NomUsuario}},
    .codes = {{-450, "Debe estar seleccionado el cheque. "},
              {-451, "Debe estar seleccionada la factura de activo. "},
              {-452, "Error en el registro del detalle de financiamiento de activo. "}},
    .defaultText = "Error desconocido. No se registró el financiamiento de activo cheque. ",
};

const stpw::Wrapper wAltaPrestamo{
    .procedure = "dbo.stpAltaPrestamo;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pTipoPrestamo", "pTipoDocumento",
               "pIDCuentaContable", "pNumPrestamo", "pFecha", "pTipoPlazo", "pTipoInteres", "pPorcentajeInteres",
               "pCantidadPagos", "pImportePrestamo", "pTotalPagar", "pFechaVencimiento", "pPorcentajeIVA",
               "pIDPrestamoAnt", "pIDFicha", "pIDCuentaPrestamo", {"pUsuario", From::NomUsuario}},
    .codes = {{-320, "Ya existe ese número de préstamo, verifique. "},
              {-321, "El importe del préstamo debe ser mayor  a cero. "},
              {-322, "No se pudo insertar el nuevo registro del préstamo. "}},
    .defaultText = "Error desconocido. No se registró el préstamo",
};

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

const stpw::Wrapper wAltaPrestamoDet{
    .procedure = "stpAltaPrestamoDet;1",
    .params = {"pIDPrestamo", "pNumPoliza",  "pLimCredito", "pFechaLimite", "pFechaCorte", "pPrestamoIni",
               "pCapital",    "pIntereses",  "pComisiones", "pIVA",         "pCredUtilizado", "pMasComisiones",
               "pCompras",    "pIDPoliza",   "pIDFicha",    "pIDCheque",    "pEjercicio",  "pMes",
               "pCapital1",   "pCapital2",   "pCapital3",   "pCapital4",    "pCapital5",   "pCapital6",
               "pCapital7",   "pCapital8",   "pCapital9",   {"pUsuario", From::NomUsuario}},
    .codes = {{-320, "Ya existe ese número de póliza. "}, {-322, "No se pudo insertar el detalle del préstamo. "}},
    .defaultText = "Error desconocido. No se registró el detalle del préstamo. ",
};

const stpw::Wrapper wAltaPresEntreEmp{
    .procedure = "stpAltaPresEntreEmp;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pIDEmpresaLigada", "pTipoMov",
               "pNumPoliza", "pIDCheque", "pIDFicha", "pIDDeudorDiv", "pIDDeudorDivReg", "pIDFichaEmpLiga",
               "pIDChequeEmpLiga", "pIDAcreedDivEmpLiga", "pIDAcreedDivRegEmpLiga", {"pUsuario", From::NomUsuario},
               "pFecha"},
    .codes = {{-320, "Ya existe ese número de póliza de préstamos entre empresas. "},
              {-321, "Hubo un error al guardar el documento de préstamos entre empresas. "}},
    .defaultText = "Error desconocido. No se registró el detalle del préstamo. ",
};

const stpw::Wrapper wEliminarPrestamoDetalle{
    .procedure = "stpEliminarPrestamoDetalle;1",
    .params = {"pIDPrestamo", "pIDPrestamoDet"},
    .codes = {{-300, "No se puede eliminar el detalle prestamo, no se encuentra. "},
              {-301, "Error al eliminar el  detalle del prestamo. "}},
    .defaultText = "Error desconocido. No se eliminó el detalle del prestamo. ",
};

}  // namespace

int Tfunc::AltaActivos(const Activo &a) {
    return Ejecuta(wAltaActivos,
                   {a.idTipoActivo, a.numActivo, a.tipoUso, a.modelo, a.marca, a.ejercicio, a.serie, a.descripcion,
                    a.idActivoDetalle, a.idCuentaContable, a.usuario, a.idAcreedor, a.idBancoCuenta, a.calle,
                    a.numExterior, a.numInterior, a.colonia, a.codigoPostal, a.localidad, a.estado, a.pais,
                    a.terrenoMts2, a.construccionMts2, a.numRegistro, a.numLibro, a.numFolio, a.numEscritura,
                    a.fechaSeccPropiedad, a.numNotaria, a.valorComercial, a.fechaUtilizacion});
}

int Tfunc::ModActivos(int idFactura, const Activo &a) {
    return Ejecuta(wModActivos, {idFactura, a.modelo, a.marca, a.ejercicio, a.serie, a.descripcion, a.calle,
                                 a.numExterior, a.numInterior, a.colonia, a.codigoPostal, a.localidad, a.estado, a.pais,
                                 a.terrenoMts2, a.construccionMts2, a.numRegistro, a.numLibro, a.numFolio,
                                 a.numEscritura, a.fechaSeccPropiedad, a.numNotaria});
}

int Tfunc::AltaChequeFinActivo(int idCheque, int idFactura, qv::Currency valorActivo, qv::Currency capitalFin,
                               qv::Currency anticipos, qv::Currency capital, qv::Currency intereses,
                               qv::Currency comisiones, qv::Currency moras, qv::Currency iva, qv::Currency otros) {
    return Ejecuta(wAltaChequeFinActivo, {idCheque, idFactura, valorActivo, capitalFin, anticipos, capital, intereses,
                                          comisiones, moras, iva, otros});
}

// The method takes the IVA rate before the maturity date; the procedure the
// other way round.
int Tfunc::AltaPrestamo(const QString &tipoPrestamo, const QString &tipoDocumento, int idCuentaContable,
                        int numPrestamo, const QDateTime &fecha, const QString &tipoPlazo, const QString &tipoInteres,
                        qv::Currency porcentajeInteres, int cantidadPagos, qv::Currency importePrestamo,
                        qv::Currency totalPagar, qv::Currency porcentajeIVA, const QDateTime &fechaVencimiento,
                        int idPrestamoAnt, int idFicha, int idCuentaPrestamo) {
    return Ejecuta(wAltaPrestamo, {tipoPrestamo, tipoDocumento, idCuentaContable, numPrestamo, fecha, tipoPlazo,
                                   tipoInteres, porcentajeInteres, cantidadPagos, importePrestamo, totalPagar,
                                   fechaVencimiento, porcentajeIVA, idPrestamoAnt, idFicha, idCuentaPrestamo});
}

// The method takes the IVA rate before the cheque; the procedure after the
// deposit voucher.
int Tfunc::AltaPrestamoRegistro(int idPrestamo, int numPago, const QDateTime &fechaRegistro,
                                const QString &estadoRegistro, const QString &tipoRegistro, const QString &formaPago,
                                qv::Currency amortCapital, qv::Currency interes, qv::Currency ivaInt,
                                qv::Currency moratorios, qv::Currency ivaMoratorios, qv::Currency otros,
                                qv::Currency ivaOtros, qv::Currency cantidadPagada, qv::Currency porcentajeIVA,
                                int idCheque, int idFichaDeposito, const QString &usuario) {
    return Ejecuta(wAltaPrestamoRegistro,
                   {idPrestamo, numPago, fechaRegistro, estadoRegistro, tipoRegistro, formaPago, amortCapital, interes,
                    ivaInt, moratorios, ivaMoratorios, otros, ivaOtros, cantidadPagada, idCheque, idFichaDeposito,
                    porcentajeIVA, usuario});
}

int Tfunc::AltaPrestamoDet(const PrestamoDetalle &d) {
    std::vector<stpw::Arg> args = {d.idPrestamo, d.numPoliza,  d.limCredito,    d.fechaLimite, d.fechaCorte,
                                   d.prestamoIni, d.capital,   d.intereses,     d.comisiones,  d.iva,
                                   d.credUtilizado, d.masComisiones, d.compras, d.idPoliza,    d.idFicha,
                                   d.idCheque,  d.ejercicio,  d.mes};
    for (const qv::Currency &c : d.capitalN) args.emplace_back(c);
    return Ejecuta(wAltaPrestamoDet, args);
}

int Tfunc::AltaPresEntreEmp(int idEmpresaLigada, const QString &tipoMov, int numPoliza, int idCheque, int idFicha,
                            int idDeudorDiv, int idDeudorDivReg, int idFichaEmpLiga, int idChequeEmpLiga,
                            int idAcreedDivEmpLiga, int idAcreedDivRegEmpLiga, const QDateTime &fecha) {
    return Ejecuta(wAltaPresEntreEmp, {idEmpresaLigada, tipoMov, numPoliza, idCheque, idFicha, idDeudorDiv,
                                       idDeudorDivReg, idFichaEmpLiga, idChequeEmpLiga, idAcreedDivEmpLiga,
                                       idAcreedDivRegEmpLiga, fecha});
}

int Tfunc::ActualizaTotalPrestamo(int idPrestamo, qv::Currency totalPagar) {
    return EjecutaSql(QStringLiteral("UPDATE prestamos SET totalpagar = :total WHERE idprestamo = :id"),
                      {{"total", totalPagar}, {"id", idPrestamo}});
}

int Tfunc::EliminarPrestamoDetalle(int idPrestamo, int idPrestamoDet) {
    return Ejecuta(wEliminarPrestamoDetalle, {idPrestamo, idPrestamoDet});
}
