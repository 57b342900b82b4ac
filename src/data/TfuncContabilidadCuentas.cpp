// Chart of accounts writes.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"

namespace {

using stpw::From;

// Bare names take the caller's values in order, while pairs carry a fixed value. The two kinds are
// interleaved, so positions shift: the 16th value, esExenta, fills the 17th parameter, and the
// 17th value, esTasaCero, fills the 24th. Adding or moving a bare name means changing the list in
// AltaCuentas in the same way.
const stpw::Wrapper wAltaCuentas{
    .procedure = "stpAltaCuentas;1",
    .params = {"pNivelCuenta", "pNumNivel", "pPosicion", "pNumCuenta", "pNomCuenta", "pNomCuentafijo",
               "pNaturaleza", "pTipoCuenta", "pIDAntecesor", "pIDCtaMayor", "pIDCtaTitulo", "pEsCtaMayor",
               "pEsCtaTitulo", "pIDEmpresa", "pIDSucursal", {"pEsFiscal", QVariant(1)}, "pEsExenta",
               {"pFiltroProvServicios", QVariant(false)}, {"pFiltroCajaChica", QVariant(false)},
               {"pFiltroPolizaCheque", QVariant(false)}, {"pFiltroProgPagos", QVariant(false)},
               {"pFiltroFacturacion", QVariant(false)}, {"pTieneSucursales", QVariant(false)}, "pEsTasaCero"},
    .codes = {{-50, "Ya existe una cuenta de mayor con ese número o nombre. "},
              {-51, "Ya existe una subcuenta con ese número o nombre en esa cuenta de mayor. "},
              {-52, "Error al insertar el nuevo registro de cuenta en [catalogo cuentas contables]. "},
              {-53, "Error al insertar el nuevo registro de cuenta en [cuentas contables registro]. "}},
    .defaultText = "Hubo errores en el registro de la cuenta, favor de consultar a su administrador de sistemas. ",
};

// All 29 parameters are bare, pUsuario included, so the user's name comes from the caller's
// structure and not from the session as in the two wrappers that follow.
const stpw::Wrapper wAltaCuentasDetalles{
    .procedure = "stpAltaCuentasDetalles;1",
    .params = {"pIDCuentaContable", "pIDMoneda", "pPaterno", "pMaterno", "pNombre", "pNomCompleto", "pNumero",
               "pTipoPersona", "pIDRFC", "pTieneSucursales", "pEsMatriz", "pDomicilio", "pNumExterior",
               "pNumInterior", "pColonia", "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pTelefono1",
               "pTelefono2", "pTelefono3", "pEmail", "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago",
               "pDescProntoPago", "pEsMedico", "pUsuario"},
    .codes = {{-66, "Debe estar seleccionada la cuenta. "}, {-67, "No se pudo registrar el detalle de la cuenta. "}},
    .defaultText = "Hubo errores en el registro del detalle de la cuenta, favor de consultar a su administrador de "
                   "sistemas. ",
};

// Codes belong to their own wrapper: -66 and -67 appear in several tables of this group with
// different wording, so a number means nothing without the procedure that returned it.
const stpw::Wrapper wAltaCuentasIEPS{
    .procedure = "stpAltaCuentasIEPS;1",
    .params = {"pIDCuentaContable", "pPorcIEPS", {"pUsuario", From::NomUsuario}},
    .codes = {{-66, "No está seleccionada la cuenta contable. "},
              {-67, "No se insertó el nuevo registro de la cuenta con ieps. "}},
    .defaultText = "Hubo errores en el registro de la cuenta, favor de consultar a su administrador de sistemas. ",
};

// The entity's id and its name both come from the caller; only the user is filled from the
// session.
const stpw::Wrapper wAltaCuentasEntidades{
    .procedure = "stpAltaCuentasEntidades;1",
    .params = {"pIDCuentaContable", "pIDEntidad", "pNomEntidad", {"pUsuario", From::NomUsuario}},
    .codes = {{-66, "Debe estar seleccionada la cuenta. "}, {-67, "No se pudo registrar la entidad de la cuenta. "}},
    .defaultText = "Hubo errores en el registro del detalle de la cuenta, favor de consultar a su administrador de "
                   "sistemas. ",
};

// pCambio tells the procedure which change to make, and -68 answers a kind it does not know. Codes
// -73 and -77 share one text, so the number is needed to tell which of the two came back.
const stpw::Wrapper wModCuentas{
    .procedure = "stpModCuentas;1",
    .params = {"pIDCuenta", "pCambio", "pNomCuenta", "pPosicion", "pNaturaleza", "pTipoCuenta", "pIDTitulo",
               "pEsExenta", "pSinRFC"},
    .codes = {{-68, "No es un tipo de cambio válido. "},
              {-69, "No se encontraron los datos para la cuenta de mayor de la cuenta seleccionada. "},
              {-70, "No debe estar vacío el parámetro del cambio nombre. "},
              {-71, "Ya existe una cuenta de mayor con ese nombre. "},
              {-72, "Ya existe una subcuenta con ese número en esa cuenta de mayor. "},
              {-73, "Hubo un error al ejecutar la modificación del cambio. "},
              {-74, "No debe estar vacío el parámetro del cambio número. "},
              {-75, "Ya existe una cuenta de mayor con ese número o posicion. "},
              {-76, "Ya existe una subcuenta con ese número o posicion en esa cuenta de mayor. "},
              {-77, "Hubo un error al ejecutar la modificación del cambio. "},
              {-87, "Debe indicar si es exenta o no la cuenta. "}},
    .defaultText = "Hubo errores en la actualización de la cuenta seleccionada. ",
};

// The same table as wModCuentas without pEsExenta and pSinRFC, and therefore without -87, the code
// about the exempt flag. A text changed in one table has to be changed in the other to keep both
// alike.
const stpw::Wrapper wModCuentasBase{
    .procedure = "stpModCuentasBase;1",
    .params = {"pIDCuenta", "pCambio", "pNomCuenta", "pPosicion", "pNaturaleza", "pTipoCuenta", "pIDTitulo"},
    .codes = {{-68, "No es un tipo de cambio válido. "},
              {-69, "No se encontraron los datos para la cuenta de mayor de la cuenta seleccionada. "},
              {-70, "No debe estar vacío el parámetro del cambio nombre. "},
              {-71, "Ya existe una cuenta de mayor con ese nombre. "},
              {-72, "Ya existe una subcuenta con ese número en esa cuenta de mayor. "},
              {-73, "Hubo un error al ejecutar la modificación del cambio. "},
              {-74, "No debe estar vacío el parámetro del cambio número. "},
              {-75, "Ya existe una cuenta de mayor con ese número o posicion. "},
              {-76, "Ya existe una subcuenta con ese número o posicion en esa cuenta de mayor. "},
              {-77, "Hubo un error al ejecutar la modificación del cambio. "}},
    .defaultText = "Hubo errores en la actualización de la cuenta seleccionada. ",
};

// The component is given as a function so that stp is read when the wrapper is used. This constant
// is built during static initialisation, when the pointer may not be set yet.
const stpw::Wrapper wModFiltroCuentasMuestra{
    .procedure = "stpModFiltroCuentasMuestra;1",
    .params = {"pIDCuenta", "pFiltro", "pEstado"},
    .report = stpw::Report::Silent,
    .component = []() -> qv::db::StoredProc & { return stp->ModFiltroCtasMuestra; },
};

// The major account is identified by name, not by id, and -100 is the answer when that name is not
// found. The subaccount's number travels as an integer here, while AltaCuentas takes account
// numbers as text.
const stpw::Wrapper wIDEntidadCtaMayor{
    .procedure = "stpIDEntidadCtaMayor;1",
    .params = {"pIDEntidad", "pNomEntidad", "pNomCtaMayor", "pNumCuenta", {"pUsuario", From::NomUsuario}},
    .codes = {{-100, "No se localizó la cuenta de mayor seleccionada. "},
              {-101, "No hay un nombre indicado para la subcuenta. "},
              {-102, "Hubo un error al agregar la subcuenta. "},
              {-103, "No se asignó correctamente la entidad. "}},
    .defaultText = "Hubo errores en el registro del detalle de la cuenta, favor de consultar a su administrador de "
                   "sistemas. ",
};

// Codes -51 to -56 each pair one title of the company's chart with the title required in the SAT
// chart, and -50 demands that both accounts be of the same level, major or sub. This is the one
// wrapper of the group that asks for BelowZero reporting, so results are judged by their sign.
// Codes -48 and -49 have no text in the table.
const stpw::Wrapper wAltaRelCuentasSAT{
    .procedure = "stpAltaRelCuentasSAT;1",
    .params = {"pIDCuentaContable", "pIDCuentaSAT"},
    .codes = {{-45, "No se encontró la cuenta en el catalogo de cuentas. "},
              {-46, "No es válido el título para la cuenta contable. "},
              {-47, "No se encontró la cuenta en el catalogo de cuentas del SAT. "},
              {-50, "Las cuentas deben tener el mismo tipo de cuenta ya sea de mayor o subcuenta. "},
              {-51, "Las cuentas de Activo Circulante debe tener el titulo de Activos Circulantes en las cuentas sat. "},
              {-52, "Las cuentas de Activo Fijo o Diferido debe tener el titulo de Activos No Circulantes en las "
                    "cuentas sat. "},
              {-53, "Las cuentas de Pasivo Circulante debe tener el titulo de Pasivos Circulantes en las cuentas sat. "},
              {-54, "Las cuentas de Pasivo Fijo o Diferido debe tener el titulo de Pasivos No Circulantes en las "
                    "cuentas sat. "},
              {-55, "Las cuentas de Capital Contable debe tener el titulo de Capital en las cuentas sat. "},
              {-56, "Las cuentas de Resultados debe tener el titulo ya sea de Ingresos, Costos o Gastos en las "
                    "cuentas sat. "},
              {-57, "Error al modificar el registro en la tabla [catalogo cuentas contables]. "}},
    .defaultText = "Hubo errores en el registro del detalle de la cuenta, favor de consultar a su administrador de "
                   "sistemas. ",
    .report = stpw::Report::BelowZero,
};

// The filter is sent both by number and by name. The component differs from the one used for the
// sample chart, and the two names in stp differ in case and ending, so they are easy to confuse.
const stpw::Wrapper wModFiltroCuentas{
    .procedure = "stpModFiltroCuentas;1",
    .params = {"pIDCuenta", "pNumFiltro", "pNomFiltro", "pEstado"},
    .report = stpw::Report::Silent,
    .component = []() -> qv::db::StoredProc & { return stp->modFiltroCuentas; },
};

// The check covers an id of 0 or below, as left by a window with nothing selected, and has its own
// message. The codes, in contrast, give the reasons why an existing account must stay: postings, a
// role such as customer or supplier, or a product that refers to it.
const stpw::Wrapper wEliminarCuentasContables{
    .procedure = "stpEliminarCuentasContables;1",
    .params = {"pIDCuentaContable"},
    .codes = {{-820, "No se puede eliminar la cuenta, hay registros contables relacionados. "},
              {-821, "No se puede eliminar la cuenta, es una cuenta de Clientes. "},
              {-822, "No se puede eliminar la cuenta, es una cuenta de Proveedores. "},
              {-823, "No se puede eliminar la cuenta, es una cuenta de Acreedores diversos. "},
              {-826, "No se puede eliminar la cuenta, es una cuenta de Documentos por cobrar. "},
              {-827, "No se puede eliminar la cuenta, es una cuenta de Documentos por pagar. "},
              {-828, "No se puede eliminar la cuenta, está relacionada a un producto. "}},
    .defaultText = "Error desconocido. No se eliminó la cuenta. ",
    .checks = {{"pIDCuentaContable", stpw::notPositive, "No tiene ninguna pIDCuentaContable seleccionada "}},
    .component = []() -> qv::db::StoredProc & { return stp->EliminarCuenta; },
};

// A yes or no question: with no codes and no reporting, the answer reaches the caller only through
// EjecutaLogico.
const stpw::Wrapper wTieneIEPS{
    .procedure = "stpTieneIEPS;1",
    .params = {"pIDCuentaContable"},
    .report = stpw::Report::Nothing,
};

const stpw::Wrapper wTieneParteExenta{
    .procedure = "stpTieneParteExenta;1",
    .params = {"pIDCuentaContable"},
    .report = stpw::Report::Nothing,
};

}  // namespace

// The 17 values must stay in the order of the bare names in wAltaCuentas. Several neighbours share
// a type, for example the three ids and the flags, so a swap would compile and store wrong data.
// Company and branch are the caller's, not the session's.
int Tfunc::AltaCuentas(int nivelCuenta, int numNivel, int posicion, const QString &numCuenta,
                       const QString &nomCuenta, const QString &nomCuentaFijo, const QString &naturaleza,
                       const QString &tipoCuenta, int idAntecesor, int idCtaMayor, int idCtaTitulo, bool esCtaMayor,
                       bool esCtaTitulo, int idEmpresa, int idSucursal, bool esExenta, bool esTasaCero) {
    return Ejecuta(wAltaCuentas, {nivelCuenta, numNivel, posicion, numCuenta, nomCuenta, nomCuentaFijo, naturaleza,
                                  tipoCuenta, idAntecesor, idCtaMayor, idCtaTitulo, esCtaMayor, esCtaTitulo,
                                  idEmpresa, idSucursal, esExenta, esTasaCero});
}

// The structure spares callers a list of 29 arguments, but the order still matters here: the
// fields are listed one by one to match wAltaCuentasDetalles, so a new field needs a place in both
// lists.
int Tfunc::AltaCuentasDetalles(const CuentaDetalle &d) {
    return Ejecuta(wAltaCuentasDetalles,
                   {d.idCuentaContable, d.idMoneda, d.paterno, d.materno, d.nombre, d.nomCompleto, d.numero,
                    d.tipoPersona, d.idRFC, d.tieneSucursales, d.esMatriz, d.domicilio, d.numExterior, d.numInterior,
                    d.colonia, d.codigoPostal, d.localidad, d.estado, d.pais, d.telefono1, d.telefono2, d.telefono3,
                    d.email, d.diasCondPago, d.diasCondEntrega, d.diasProntoPago, d.descProntoPago, d.esMedico,
                    d.usuario});
}

// Two values for three parameters, since the wrapper supplies the user. The percentage travels as
// a Rate and is passed on without conversion or a range test.
int Tfunc::AltaCuentasIEPS(int idCuentaContable, qv::Rate porcIEPS) {
    return Ejecuta(wAltaCuentasIEPS, {idCuentaContable, porcIEPS});
}

int Tfunc::AltaCuentasEntidades(int idCuentaContable, int idEntidad, const QString &nomEntidad) {
    return Ejecuta(wAltaCuentasEntidades, {idCuentaContable, idEntidad, nomEntidad});
}

// All nine values are sent whatever the kind of change, so arguments that do not concern the
// chosen cambio still need some value.
int Tfunc::ModCuentas(int idCuenta, const QString &cambio, const QString &nomCuenta, int posicion,
                      const QString &naturaleza, const QString &tipoCuenta, int idTitulo, bool esExenta,
                      bool sinRFC) {
    return Ejecuta(wModCuentas,
                   {idCuenta, cambio, nomCuenta, posicion, naturaleza, tipoCuenta, idTitulo, esExenta, sinRFC});
}

// Seven values, the first seven of ModCuentas in the same order. No exempt or RFC flag can be sent
// this way.
int Tfunc::ModCuentasBase(int idCuenta, const QString &cambio, const QString &nomCuenta, int posicion,
                          const QString &naturaleza, const QString &tipoCuenta, int idTitulo) {
    return Ejecuta(wModCuentasBase, {idCuenta, cambio, nomCuenta, posicion, naturaleza, tipoCuenta, idTitulo});
}

// The filter is chosen by number alone, unlike ModFiltroCuentas, which also sends its name. The
// wrapper is silent, so callers have to look at the result.
int Tfunc::ModFiltroCuentasMuestra(int idCuenta, int filtro, bool estado) {
    return Ejecuta(wModFiltroCuentasMuestra, {idCuenta, filtro, estado});
}

int Tfunc::IDEntidadCtaMayor(int idEntidad, const QString &nomEntidad, const QString &nomCtaMayor, int numCuenta) {
    return Ejecuta(wIDEntidadCtaMayor, {idEntidad, nomEntidad, nomCtaMayor, numCuenta});
}

// The company's account comes first and the SAT account second. Both are plain integers, so the
// compiler does not notice a swap.
int Tfunc::AltaRelCuentasSAT(int idCuentaContable, int idCuentaSAT) {
    return Ejecuta(wAltaRelCuentasSAT, {idCuentaContable, idCuentaSAT});
}

int Tfunc::ModFiltroCuentas(int idCuenta, int numFiltro, const QString &nomFiltro, bool estado) {
    return Ejecuta(wModFiltroCuentas, {idCuenta, numFiltro, nomFiltro, estado});
}

// The id is not tested here; the wrapper's own check deals with 0 and negative ids.
int Tfunc::EliminarCuentasContables(int idCuentaContable) {
    return Ejecuta(wEliminarCuentasContables, {idCuentaContable});
}

// Goes through EjecutaLogico instead of Ejecuta because the answer is wanted as a bool, not as a
// result code.
bool Tfunc::TieneIEPS(int idCuentaContable) {
    return EjecutaLogico(wTieneIEPS, {idCuentaContable});
}

bool Tfunc::TieneParteExenta(int idCuentaContable) {
    return EjecutaLogico(wTieneParteExenta, {idCuentaContable});
}
