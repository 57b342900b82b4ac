// Freight and gas-distribution records.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"

namespace {

using stpw::From;

// A descriptor that Ejecuta runs: bare names in params are filled, by position, from the caller's
// values; codes gives a text to particular return values and defaultText covers a failure without
// one. Here company and branch are bare names too, so the caller chooses them and the login state
// plays no part. The fourteen names must stay in step with the list in AltaCamiones.
const stpw::Wrapper wAltaCamiones{
    .procedure = "stpAltaCamiones;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pTipoCamion", "pNumCamion", "pClave", "pDescripcion", "pMarca",
               "pModelo", "pMotor", "pRFV", "pPlacas", "pCapacidadMax", "pLimiteCarga", "pFechaRegistro"},
    .codes = {{-201, "No se pudo insertar el nuevo registro de camión. "},
              {-200, "Ya se encuentra un camión con ese número. "}},
    .defaultText = "Error desconocido. No se registró el camión. ",
};

// Identifies the truck by pIDCamion and leaves out company, branch, type, truck number and
// registration date, so those cannot be changed by this route. The component is returned by a
// function so that stp is read at the call and not while the constants are being built.
const stpw::Wrapper wModCamiones{
    .procedure = "stpModCamiones;1",
    .params = {"pIDCamion", "pClave", "pDescripcion", "pMarca", "pModelo", "pMotor", "pRFV", "pPlacas",
               "pCapacidadMax", "pLimiteCarga"},
    .codes = {{-1, "Error al modificar la información del camión. "}},
    .defaultText = "Hubo errores en la actualización de información del camión, favor de consultar a su "
                   "administrador de sistemas. ",
    .component = []() -> qv::db::StoredProc & { return stp->ModCamiones; },
};

// The texts show what the procedure goes through: ending the truck's current assignment (-203,
// -204), writing the new one (-205) and logging it (-206). So a truck that already has a driver is
// reassigned and not refused. The user comes from the login state.
const stpw::Wrapper wAltaCamionChofer{
    .procedure = "stpAltaCamionChofer;1",
    .params = {"pIDCamion", "pIDChofer", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-206, "No se pudo registrar el alta de la asignación en la tabla de registro. "},
              {-205, "No se pudo registrar la nueva asignación en la tabla principal. "},
              {-204, "No se pudo actualizar el estado de Baja de la asignación anterior del camión. "},
              {-203, "No se pudo desactivar la asignación que tiene ese camión. "}},
    .defaultText = "Error desconocido. No se registró la asignación. ",
};

// Same codes as the assignment without a permisionario, but pUsuario is a bare name here, so the
// caller must supply the user as the fifth value.
const stpw::Wrapper wAltaCamionPermisionarioChofer{
    .procedure = "stpAltaCamionPermisionarioChofer;1",
    .params = {"pIDCamion", "pIDPermisionario", "pIDChofer", "pFecha", "pUsuario"},
    .codes = {{-206, "No se pudo registrar el alta de la asignación en la tabla de registro. "},
              {-205, "No se pudo registrar la nueva asignación en la tabla principal. "},
              {-204, "No se pudo actualizar el estado de Baja de la asignación anterior del camión. "},
              {-203, "No se pudo desactivar la asignación que tiene ese camión."}},
    .defaultText = "Error desconocido. No se registró la asignación. ",
};

// Twenty-four bare names, none filled from the login state: company, branch and user all come from
// the caller. Many neighbours are strings, so a misplaced value would compile and land in the
// wrong column; compare with AltaChoferes when changing either list.
const stpw::Wrapper wAltaChoferes{
    .procedure = "stpAltaChoferes;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pNumChofer", "pPaterno", "pMaterno", "pNombre", "pNomChofer",
               "pTipoChofer", "pTipoPersona", "pRFC", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia",
               "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail",
               "pFechaRegistro", "pUsuario"},
    .codes = {{-202, "No se pudo insertar el registro del Chofer. "}},
    .defaultText = "Hubo errores en el registro del chofer, favor de consultar a su administrador de sistemas. ",
};

// The general failure text names the driver: "%1" takes the name.
const char *const errorModChofer =
    "Hubo errores en la actualización de información del chofer %1, favor de consultar a su administrador de "
    "sistemas. ";

// Differs from the addition in its first two names, which are the driver's and the truck's ids in
// place of company and branch; the other twenty-two are the same and in the same order. The
// default text still holds its "%1" when it leaves this descriptor, and ModChoferes fills it in.
const stpw::Wrapper wModChoferes{
    .procedure = "stpModChoferes;1",
    .params = {"pIDChofer", "pIDCamion", "pNumChofer", "pPaterno", "pMaterno", "pNombre", "pNomChofer",
               "pTipoChofer", "pTipoPersona", "pRFC", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia",
               "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail",
               "pFechaRegistro", "pUsuario"},
    .codes = {{-1, "No se encontró al Chofer seleccionado. "}},
    .defaultText = errorModChofer,
    .component = []() -> qv::db::StoredProc & { return stp->ModChoferes; },
};

// Company, branch and user come from the login state, which leaves ten values for the caller.
// Three return values tell duplicates apart: -374 for the number, -375 for the RFC and -376 for
// the key.
const stpw::Wrapper wAltaPermisionarios{
    .procedure = "stpAltaPermisionarios;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pNumPermisionario",
               "pCvePermisionario", "pTipoPersona", "pRFC", "pPaterno", "pMaterno", "pNombre", "pNomPermisionario",
               "pPorcComision", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-376, "Ya se encuentra ese clave para un permisionario. "},
              {-375, "Ya se encuentra ese rfc para un permisionario. "},
              {-374, "Ya se encuentra ese número de permisionario. "}},
    .defaultText = "Error desconocido, no se registró el permisionario. ",
};

// The deletion of each catalogue: one body over a table of names, each with
// the words of its refusal.
stpw::Wrapper eliminarCatalogo(const char *procedimiento, const char *noEsta, const char *enUso,
                               const char *desconocido) {
    // The id is the caller's and the company is the login state's. Return values keep one meaning
    // for the whole table: -1 for a record that was not found and -2 for one still tied to
    // documents. A procedure with other codes needs a descriptor of its own.
    return {.procedure = procedimiento,
            .params = {"pID", {"pIDEmpresa", From::IDEmpresa}},
            .codes = {{-1, noEsta}, {-2, enUso}},
            .defaultText = desconocido};
}

// Indexed by the number of a CatalogoFletes value, so the order is fixed: 0 driver, 1 truck, 2
// permisionario, 3 city, 4 fraction, 5 pick-up or delivery type. The enumeration must follow it.
// Moving a row would delete from another catalogue the record that happens to have the same id,
// while showing that catalogue's texts.
const stpw::Wrapper wEliminarCatalogoFletes[] = {
    eliminarCatalogo("stpEliminarChofer;1", "No se localizó el chofer. ",
                     "No se puede eliminar el chofer porque tiene documentos relacionados. ",
                     "Error desconocido. No se eliminó el chofer. "),
    eliminarCatalogo("stpEliminarCamion;1", "No se localizó la unidad. ",
                     "No se puede eliminar la unidad porque tiene documentos relacionados. ",
                     "Error desconocido. No se eliminó la unidad. "),
    eliminarCatalogo("stpEliminarPermisionario;1", "No se localizó el permisionario. ",
                     "No se puede eliminar el permisionario porque tiene documentos relacionados. ",
                     "Error desconocido. No se eliminó el permisionario. "),
    eliminarCatalogo("stpEliminarCiudad;1", "No se localizó la ciudad. ",
                     "No se puede eliminar la ciudad porque tiene documentos relacionados. ",
                     "Error desconocido. No se eliminó la ciudad. "),
    eliminarCatalogo("stpEliminarFraccionClase;1", "No se localizó la fracción. ",
                     "No se puede eliminar la fracción porque tiene documentos relacionados. ",
                     "Error desconocido. No se eliminó la fracción. "),
    eliminarCatalogo("stpEliminarTipoRecEntrega;1", "No se localizó el tipo de recolección o entrega. ",
                     "No se puede eliminar el tipo de recolección o entrega porque tiene documentos relacionados. ",
                     "Error desconocido. No se eliminó el tipo de recolección o entrega. "),
};

// Number, key and name are each checked for duplicates, with -360, -361 and -362, so the user
// learns which one to change; -363 is a failure to save. The caller's seven values skip company,
// branch and user.
const stpw::Wrapper wAltaCiudades{
    .procedure = "stpAltaCiudades;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pIDEstado", "pNumCiudad",
               "pCveCiudad", "pNomCiudad", "pGrupo", "pKms", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-363, "No se pudo guardar el registro de la ciudad. "},
              {-362, "Ya se encuentra ese nombre de ciudad. "},
              {-361, "Ya se encuentra esa clave de ciudad. "},
              {-360, "Ya se encuentra ese número de ciudad. "}},
    .defaultText = "Error desconocido. No se registró la ciudad.",
};

// pCambio tells the procedure what kind of change is meant, and -378 refuses a kind it does not
// accept. Company and branch are not sent: the city's id identifies the row.
const stpw::Wrapper wModCiudades{
    .procedure = "stpModCiudades;1",
    .params = {"pIDCiudad", "pIDEstado", "pNumCiudad", "pCveCiudad", "pNomCiudad", "pGrupo", "pKms", "pCambio",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-378, "No está indicado un tipo de cambio correcto. "},
              {-377, "Hubo un error al modificar la información de la ciudad. "}},
    .defaultText = "Error desconocido, no se modificó la información de la ciudad. ",
    .component = []() -> qv::db::StoredProc & { return stp->ModCiudades; },
};

// Neither company nor branch is sent, unlike the cities above. Duplicates of number, key and
// description have their own codes, -370 to -372.
const stpw::Wrapper wAltaFraccionClase{
    .procedure = "stpAltaFraccionClase;1",
    .params = {"pNumFraccion", "pNumClase", "pCveFraccion", "pDescFraccion", {"pUsuario", From::NomUsuario}},
    .codes = {{-373, "No se pudo registrar la fracción. "},
              {-372, "Ya se encuentra esa descripción para una fracción. "},
              {-371, "Ya se encuentra esa clave de fracción. "},
              {-370, "Ya se encuentra ese número de fracción. "}},
    .defaultText = "Error desconocido, no se registró el tipo de fracción. ",
};

// Has one specific code, -380. A clash of number, key or description has no text of its own here,
// unlike in the addition.
const stpw::Wrapper wModFracciones{
    .procedure = "stpModFracciones;1",
    .params = {"pIDFraccion", "pNumFraccion", "pNumClase", "pCveFraccion", "pDescFraccion",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-380, "No se modificó el tipo de fracción seleccionado. "}},
    .defaultText = "Error desconocido, no se modificó la información de la fracción. ",
    .component = []() -> qv::db::StoredProc & { return stp->ModFracciones; },
};

// Besides name and number the caller sends pTipoRecoleccion, which keeps apart the two kinds of
// record, pick-up and delivery, that this catalogue holds.
const stpw::Wrapper wAltaTiposRecEntrega{
    .procedure = "stpAltaTiposRecEntrega;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pTipoRecoleccion",
               "pNumRecoleccion", "pRecoleecion", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-367, "No se pudo insertar el nuevo registro de recolección o entrega. "},
              {-366, "Ya se encuentra ese nombre de recolección o entrega. "},
              {-365, "Ya se encuentra ese número de recolección o entrega. "}},
    .defaultText = "Error desconocido, no se registró el tipo de Recolección o Entrega. ",
};

// The kind given at the addition is not among the parameters, so number and name can be changed
// but a pick-up cannot be turned into a delivery.
const stpw::Wrapper wModTipoRecEntrega{
    .procedure = "stpModTipoRecEntrega;1",
    .params = {"pIDRecoleccion", "pNumRecEntrega", "pNomRecEntrega", {"pUsuario", From::NomUsuario}},
    .codes = {{-379, "No se modificó el tipo de recolección o entrega. "}},
    .defaultText = "Error desconocido, no se modificó la información del tipo de recolección o entrega. ",
    .component = []() -> qv::db::StoredProc & { return stp->ModTipoRecEntrega; },
};

// A tariff is given by its lower limit only; no upper limit is sent. It hangs from a pick-up or
// delivery type by its id.
const stpw::Wrapper wAltaTarifaRecEntrega{
    .procedure = "stpAltaTarifaRecEntrega;1",
    .params = {"pIDRecoleccion", "pLimiteInferior", "pTarifa", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-369, "No se registró la nueva tarifa. "}},
    .defaultText = "Error desconocido, no se registró la tarifa de Recolección o Entrega. ",
};

// The price is set for a pair of city and class. -381 and -382 report a missing half of that pair,
// each with its own text, before -383 reports a failed insert.
const stpw::Wrapper wAltaTarifaClaseCiudad{
    .procedure = "stpAltaTarifaClaseCiudad;1",
    .params = {"pIDCiudad", "pNumClase", "pTarifa", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-383, "No se pudo registrar la nueva tarifa para la clase y ciudad seleccionadas. "},
              {-382, "Debe estar seleccionada la clase. "},
              {-381, "Debe estar seleccionada la ciudad. "}},
    .defaultText = "Error desconocido, no se registró la tarifa por Clase y Ciudad. ",
};

// pFecha comes after pUsuario here, the reverse of the other additions. This does not affect
// callers, since the user is not theirs to give: the date is simply their seventh value.
const stpw::Wrapper wAltaInformeCarga{
    .procedure = "stpAltaInformeCarga;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pIDPermisionario", "pIDCamion",
               "pIDChofer", "pNumInforme", "pIDOrigen", "pIDDestino", {"pUsuario", From::NomUsuario}, "pFecha"},
    .codes = {{-399, "Ya se encuentra ese número de informe. "}},
    .defaultText = "Error desconocido, no se registró el informe. ",
};

// Links one invoice to one report, so a report with three invoices takes three calls. The company
// is not sent; the report's id stands for it.
const stpw::Wrapper wAltaInformeCargaDetalle{
    .procedure = "stpAltaInformeCargaDetalle;1",
    .params = {"pIDInforme", "pIDFactura", {"pUsuario", From::NomUsuario}},
    .codes = {{-399, "Ya se encuentra ese número de informe. "}},
    .defaultText = "Error desconocido, no se registró el detalle del informe. ",
};

// Shared by the two settlement descriptors below, so a text changed here changes for both. It must
// stay above them: constants of one source file are built in the order they are written, and both
// read this array while being built.
const stpw::Code codigosLiquidacion[] = {
    {-209, "No se pudo insertar el nuevo registro en la tabla principal de liquidaciones de camiones. "},
    {-208, "Ya existe ese número de liquidación para el camión. "},
    {-207, "La lectura final debe ser mayor a la inicial. "},
};

// The litres sold are a fixed 0 and not a caller's value, so twelve values fill thirteen
// parameters. With readings of 1000 and 1250 the call still sends 0 litres, not 250. Company,
// branch and user are the caller's. The text of -207 asks for a final reading above the initial
// one.
const stpw::Wrapper wAltaLiquidacionCamiones{
    .procedure = "stpAltaLiquidacionCamiones;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pTipoLiquidacion", "pIDCamion", "pIDVendedor", "pNumLiquidacion",
               "pLecturaInicial", "pLecturaFinal", {"pLitrosVendidos", QVariant(0)}, "pFecha", "pUsuario",
               "pIDProducto", "pIDCuentaContable"},
    .codes = {std::begin(codigosLiquidacion), std::end(codigosLiquidacion)},
    .defaultText = "Error desconocido. No se registró la liquidación. ",
};

// One movement of an existing settlement, found by pIDLiquidacion; eight bare names, with the user
// among them. Its codes and default text are those of the settlement itself, so a message does not
// tell which of the two calls failed.
const stpw::Wrapper wAltaLiquidacionCamionesReg{
    .procedure = "stpAltaLiquidacionCamionesReg;1",
    .params = {"pIDLiquidacion", "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago",
               "pCantidadPagada", "pIDRemision", "pUsuario"},
    .codes = {std::begin(codigosLiquidacion), std::end(codigosLiquidacion)},
    .defaultText = "Error desconocido. No se registró la liquidación. ",
};

}  // namespace

// Company and branch are arguments, so a truck can be registered for a branch other than that of
// the login state. Capacity and load limit are both Currency and adjacent: take care not to swap
// them.
int Tfunc::AltaCamiones(int idEmpresa, int idSucursal, const QString &tipoCamion, int numCamion, const QString &clave,
                        const QString &descripcion, const QString &marca, const QString &modelo, const QString &motor,
                        const QString &rfv, const QString &placas, qv::Currency capacidadMax,
                        qv::Currency limiteCarga, const QDateTime &fechaRegistro) {
    return Ejecuta(wAltaCamiones, {idEmpresa, idSucursal, tipoCamion, numCamion, clave, descripcion, marca, modelo,
                                   motor, rfv, placas, capacidadMax, limiteCarga, fechaRegistro});
}

// All the listed details are sent every time, changed or not, so the caller must fill the
// unchanged ones with their present values.
int Tfunc::ModCamiones(int idCamion, const QString &clave, const QString &descripcion, const QString &marca,
                       const QString &modelo, const QString &motor, const QString &rfv, const QString &placas,
                       qv::Currency capacidadMax, qv::Currency limiteCarga) {
    return Ejecuta(wModCamiones,
                   {idCamion, clave, descripcion, marca, modelo, motor, rfv, placas, capacidadMax, limiteCarga});
}

// The first two values are plain integers, truck and then driver; the compiler would not notice an
// exchange.
int Tfunc::AltaCamionChofer(int idCamion, int idChofer, const QDateTime &fecha) {
    return Ejecuta(wAltaCamionChofer, {idCamion, idChofer, fecha});
}

// Three ids in a row, in the order truck, permisionario, driver. The user is passed on as
// received, not read from the login state.
int Tfunc::AltaCamionPermisionarioChofer(int idCamion, int idPermisionario, int idChofer, const QDateTime &fecha,
                                         const QString &usuario) {
    return Ejecuta(wAltaCamionPermisionarioChofer, {idCamion, idPermisionario, idChofer, fecha, usuario});
}

// Unpacks the record by hand in the order of the descriptor. c.idChofer and c.idCamion are left
// out: a new driver has no id to give, and the truck is assigned through AltaCamionChofer or a
// later ModChoferes. A field added to Chofer is not sent until it appears both here and in the
// descriptor.
int Tfunc::AltaChoferes(int idEmpresa, int idSucursal, const Chofer &c) {
    return Ejecuta(wAltaChoferes,
                   {idEmpresa, idSucursal, c.numChofer, c.paterno, c.materno, c.nombre, c.nomChofer, c.tipoChofer,
                    c.tipoPersona, c.rfc, c.domicilio, c.numExterior, c.numInterior, c.colonia, c.codigoPostal,
                    c.localidad, c.estado, c.pais, c.telefono1, c.telefono2, c.telefono3, c.email, c.fechaRegistro,
                    c.usuario});
}

// Needs c.idChofer to be filled, as that is how the row is found; c.idCamion is sent too, so a
// caller that leaves it unset sends that value as well.
int Tfunc::ModChoferes(const Chofer &c) {
    const int r = Ejecuta(wModChoferes,
                          {c.idChofer, c.idCamion, c.numChofer, c.paterno, c.materno, c.nombre, c.nomChofer,
                           c.tipoChofer, c.tipoPersona, c.rfc, c.domicilio, c.numExterior, c.numInterior, c.colonia,
                           c.codigoPostal, c.localidad, c.estado, c.pais, c.telefono1, c.telefono2, c.telefono3,
                           c.email, c.fechaRegistro, c.usuario});
    // The name is inserted only if the message is exactly the default text. After -1, or any other
    // message, the text has no "%1" to fill and is left as it is. The comparison uses the same
    // constant as the descriptor, so editing the text cannot break the match. For " Juan Pérez "
    // the message reads "del chofer Juan Pérez, favor de".
    if (MensajeError == QString::fromUtf8(errorModChofer)) MensajeError = MensajeError.arg(c.nomChofer.trimmed());
    return r;
}

// Names arrive both in parts and joined as nomPermisionario; the joined form is not built here, so
// the caller must keep the two in agreement.
int Tfunc::AltaPermisionarios(int numPermisionario, const QString &cvePermisionario, const QString &tipoPersona,
                              const QString &rfc, const QString &paterno, const QString &materno,
                              const QString &nombre, const QString &nomPermisionario, qv::Currency porcComision,
                              const QDateTime &fecha) {
    return Ejecuta(wAltaPermisionarios, {numPermisionario, cvePermisionario, tipoPersona, rfc, paterno, materno,
                                         nombre, nomPermisionario, porcComision, fecha});
}

// kms is Currency, so the distance may have decimals. The values start with the state's id because
// the descriptor fills company and branch itself.
int Tfunc::AltaCiudades(int idEstado, int numCiudad, const QString &cveCiudad, const QString &nomCiudad,
                        const QString &grupo, qv::Currency kms, const QDateTime &fecha) {
    return Ejecuta(wAltaCiudades, {idEstado, numCiudad, cveCiudad, nomCiudad, grupo, kms, fecha});
}

// cambio goes last among the caller's values and decides which change the procedure makes; the
// other values are sent in full whatever it says.
int Tfunc::ModCiudades(int idCiudad, int idEstado, int numCiudad, const QString &cveCiudad, const QString &nomCiudad,
                       const QString &grupo, qv::Currency kms, const QString &cambio) {
    return Ejecuta(wModCiudades, {idCiudad, idEstado, numCiudad, cveCiudad, nomCiudad, grupo, kms, cambio});
}

// Number of the fraction first, number of its class second, both integers.
int Tfunc::AltaFraccionClase(int numFraccion, int numClase, const QString &cveFraccion, const QString &descFraccion) {
    return Ejecuta(wAltaFraccionClase, {numFraccion, numClase, cveFraccion, descFraccion});
}

// Three integers lead the list: id of the row, then the new number and class. Mixing up id and
// number would aim the change at another fraction.
int Tfunc::ModFracciones(int idFraccion, int numFraccion, int numClase, const QString &cveFraccion,
                         const QString &descFraccion) {
    return Ejecuta(wModFracciones, {idFraccion, numFraccion, numClase, cveFraccion, descFraccion});
}

// The second of the two strings is the name shown to the user; the first is the kind of record.
// The number stands between them.
int Tfunc::AltaTiposRecEntrega(const QString &tipoRecoleccion, int numRecoleccion, const QString &recoleccion,
                               const QDateTime &fecha) {
    return Ejecuta(wAltaTiposRecEntrega, {tipoRecoleccion, numRecoleccion, recoleccion, fecha});
}

// idRecoleccion picks the row and numRecEntrega is the number it is to have from now on.
int Tfunc::ModTipoRecEntrega(int idRecoleccion, int numRecEntrega, const QString &nomRecEntrega) {
    return Ejecuta(wModTipoRecEntrega, {idRecoleccion, numRecEntrega, nomRecEntrega});
}

// Limit and price share one type and stand side by side, limit first.
int Tfunc::AltaTarifaRecEntrega(int idRecoleccion, qv::Currency limiteInferior, qv::Currency tarifa,
                                const QDateTime &fecha) {
    return Ejecuta(wAltaTarifaRecEntrega, {idRecoleccion, limiteInferior, tarifa, fecha});
}

// One price for one class in one city: pricing three classes in a city takes three calls.
int Tfunc::AltaTarifaClaseCiudad(int idCiudad, int numClase, qv::Currency tarifa, const QDateTime &fecha) {
    return Ejecuta(wAltaTarifaClaseCiudad, {idCiudad, numClase, tarifa, fecha});
}

// Returns what the procedure call returns; to get the id of the new report by its number, callers
// have IDInformeCargaPorNum, which searches the same company and branch that this call takes from
// the login state.
int Tfunc::AltaInformeCarga(int idPermisionario, int idCamion, int idChofer, int numInforme, int idOrigen,
                            int idDestino, const QDateTime &fecha) {
    // The driver may be missing (0 is a value, never empty).
    return Ejecuta(wAltaInformeCarga, {idPermisionario, idCamion, idChofer, numInforme, idOrigen, idDestino, fecha});
}

// The first value is the id of the report, not its number; IDInformeCargaPorNum turns one into the
// other.
int Tfunc::AltaInformeCargaDetalle(int idInforme, int idFactura) {
    return Ejecuta(wAltaInformeCargaDetalle, {idInforme, idFactura});
}

// Plain SQL instead of a procedure. It removes the detail rows of the report and leaves the report
// itself, so the details can be entered again. The table name is quoted because it contains
// spaces, and the id is bound by name to :id.
int Tfunc::EliminaInformeCargaDetalles(int idInformeCarga) {
    return EjecutaSql(QStringLiteral("DELETE FROM \"informe carga detalles\" WHERE idinformecarga = :id"),
                      {{"id", idInformeCarga}});
}

// Report numbers are looked up within the company and branch of the login state, since the same
// number may exist in another branch. Ordering by id makes the result stable: if ids 12 and 15
// both had the number, 12 is returned.
int Tfunc::IDInformeCargaPorNum(int numInforme) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT idinformecarga FROM \"informe carga\" WHERE numinforme = :n "
                                               "AND idempresa = :e AND idsucursal = :s ORDER BY idinformecarga"));
    // All three names must be bound before the query is opened, as they take part in its
    // condition.
    q.bind(QStringLiteral("n"), numInforme);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    // No row gives 0, which callers must test before using the result as an id.
    return q.eof() ? 0 : q.field(QStringLiteral("idinformecarga")).asInteger();
}

// The litres are not among the arguments: the descriptor supplies them between lecturaFinal and
// fecha. The initial reading goes before the final one; reversed, they would meet the -207
// refusal.
int Tfunc::AltaLiquidacionCamiones(int idEmpresa, int idSucursal, const QString &tipoLiquidacion, int idCamion,
                                   int idVendedor, int numLiquidacion, qv::Currency lecturaInicial,
                                   qv::Currency lecturaFinal, const QDateTime &fecha, const QString &usuario,
                                   int idProducto, int idCuentaContable) {
    return Ejecuta(wAltaLiquidacionCamiones, {idEmpresa, idSucursal, tipoLiquidacion, idCamion, idVendedor,
                                              numLiquidacion, lecturaInicial, lecturaFinal, fecha, usuario,
                                              idProducto, idCuentaContable});
}

// idLiquidacion must belong to a settlement already registered. Three strings follow the date in
// the order state, type, form of payment, and then the amount and the delivery note's id.
int Tfunc::AltaLiquidacionCamionesReg(int idLiquidacion, const QDateTime &fechaRegistro,
                                      const QString &estadoRegistro, const QString &tipoRegistro,
                                      const QString &formaPago, qv::Currency cantidadPagada, int idRemision,
                                      const QString &usuario) {
    return Ejecuta(wAltaLiquidacionCamionesReg, {idLiquidacion, fechaRegistro, estadoRegistro, tipoRegistro,
                                                 formaPago, cantidadPagada, idRemision, usuario});
}

// The catalogue's number is used as an index with no range check, so a value beyond the six rows
// would read outside the table. The id has a meaning only within that catalogue: 7 can be a driver
// and also a city.
int Tfunc::EliminarCatalogoFletes(CatalogoFletes catalogo, int id) {
    return Ejecuta(wEliminarCatalogoFletes[static_cast<int>(catalogo)], {id});
}
