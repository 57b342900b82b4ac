// The company record, its folio and stamping settings, branches, the series
// and branches allowed per user and the company's units of measure.
#include "data/Tfunc.h"

#include "platform/os/PasswordHash.h"

namespace {

using stpw::From;

// The parameters both company procedures share, in the order they are set;
// `alta` adds those only a registration sends.
std::vector<stpw::Param> parametrosEmpresa(bool alta) {
    // The order of the calls below is the order of the parameters, and datosEmpresa builds the
    // values in the same order. The two functions have to be changed together.
    std::vector<stpw::Param> p;
    // Only a modification names an existing company. ModEmpresas puts the matching value at the
    // front of its list.
    if (!alta) p.emplace_back("pIDEmpresa");
    // These 38 names match, one for one, the first block of values in datosEmpresa.
    for (const char *n : {"numempresa",
                          "claveempresa",
                          "razonsocial",
                          "rfcempresa",
                          "curpempresa",
                          "oficinafederalhacienda",
                          "regestatal",
                          "municipio",
                          "expinfonavit",
                          "regpatronalimss",
                          "representantelegal",
                          "rfcrepresentante",
                          "calle",
                          "numexterior",
                          "numinterior",
                          "entrecalle1",
                          "entrecalle2",
                          "colonia",
                          "codigopostal",
                          "localidad",
                          "estado",
                          "pais",
                          "telefono1",
                          "telefono2",
                          "telefono3",
                          "email",
                          "tipopersona",
                          "zonaeconomica",
                          "idgiro",
                          "idsubgiro",
                          "idregimen",
                          "descripciongiro",
                          "seudonimo",
                          "fechainicio",
                          "tieneretenciones",
                          "porcentajeiva",
                          "porcentajeretiva",
                          "porcentajeretisr"})
        p.emplace_back(n);
    // These three stand where a modification has its three report names. AltaEmpresas passes their
    // values as `propios`, which datosEmpresa places at this same point.
    if (alta) {
        p.emplace_back("bdnomina");
        p.emplace_back("idempresanomina");
        p.emplace_back("tienesucursales");
    }
    // The five names of a registration carry a fixed value, so they take none from the caller's
    // list and do not shift the values after them.
    if (alta) {
        // A new company starts without report files of its own.
        for (const char *n : {"nomreportefac", "nomreporterem", "nomreporterec", "nomreportepolCH", "nomreppolchgde"})
            p.emplace_back(n, QVariant(QString(QLatin1String(""))));
    } else {
        // Here the same first three names take their values from the caller, through the `propios`
        // of ModEmpresas. The other two report names are not sent by a modification.
        for (const char *n : {"nomreportefac", "nomreporterem", "nomreporterec"}) p.emplace_back(n);
    }
    // The common tail, 24 names, matches the second block of values in datosEmpresa.
    for (const char *n :
         {"delegacion",         "referenciadir",      "numaprobacion", "ejercicioaprobacion", "folioinicial",
          "foliofinal",         "nomarchivologo",     "nomrepfacelec", "nomarchivocsd",       "serie",
          "servidorcorreo",     "puertocorreo",       "correossl",     "usuariocorreo",       "passcorreo",
          "diaspago",           "porcinteres",        "tiporecibo",    "recibocon",           "orientacionctes",
          "cantidadtolerancia", "preguntarsaldarfac", "gravaieps",     "numproveedor"})
        p.emplace_back(n);
    // The key is sent only on registration, as the caller's last value. For an existing company it
    // goes through ModEmpresaCSD.
    if (alta) p.emplace_back("clavecsd");
    // Filled in by the wrapper, so neither value list has an entry for the user. A registration
    // thus has 72 parameters for 66 values: five are fixed and one is the user.
    p.emplace_back("usuario", From::NomUsuario);
    return p;
}

// The parameter list is built once, during initialisation of the globals, and serves each later
// registration. Codes -600 and -604 are refusals for a repeated company name or number; -601 to
// -603 are errors while writing the tables.
const stpw::Wrapper wAltaEmpresas{
    .procedure = "stpAltaEmpresas;1",
    .params = parametrosEmpresa(true),
    .codes = {{-600, "Ya se encuentra una empresa con la misma razon social. "},
              {-601, "Error en el registro de alta de empresas. "},
              {-602, "Error en el registro de la tabla empresas registro. "},
              {-603, "Error al actualizar el idempresaregistro en [empresas]. "},
              {-604, "Ya se encuenta una empresa con ese número. "}},
    .defaultText = "Error desconocido. No se guardó la información de la empresa. ",
};

// Has no code texts and no default text, so the caller of ModEmpresas has only the returned number
// to go by.
const stpw::Wrapper wModEmpresas{
    .procedure = "stpModEmpresas;1",
    .params = parametrosEmpresa(false),
    .report = stpw::Report::Nothing,
};

// The company comes from From::IDEmpresa, so this procedure works on the session's company,
// whereas ModEmpresas is told which one to change. Both send nomarchivocsd, so a later ModEmpresas
// has to carry the new file name in its struct or it will send the old one.
const stpw::Wrapper wModEmpresaCSD{
    .procedure = "stpModEmpresaCSD;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, "nomarchivocsd", "clavecsd", {"usuario", From::NomUsuario}},
    .report = stpw::Report::Nothing,
};

// Shared by the registration and the modification of folios, so it has to be defined above both
// wrappers. The code answers a range such as 500 to 100, whose start lies beyond its end.
const stpw::Code rangoFolios{-378, "El folio inicial es mayor al folio final. "};

// The user is an ordinary value here, taken from FolioEmpresa, so the 21 names need 21 values.
const stpw::Wrapper wAltaEmpresasFolios{
    .procedure = "stpAltaEmpresasFolios;1",
    .params = {"pIDEmpresa",    "ptipocomprobante", "pnomcomprobante", "pnumaprobacion", "pejercicioaprobacion",
               "pfolioinicial", "pfoliofinal",      "pserie",          "pfecha",         "pactivo",
               "pusuario",      "pnomarchivorave",  "pnomarchivocbb",  "pfechainicio",   "pfechafinal",
               "paddenda",      "pversion",         "pusuariofel",     "ppassfel",       "pnomcedula",
               "pidpac"},
    // Only the refused range carries a text; any other failure is known by
    // its code.
    .codes = {rangoFolios},
    .report = stpw::Report::BelowOne,
};

// The same fields as the registration with the id of the folio record in front, which makes 22.
// Unlike the registration, it has a default text, so a code other than -379 and -378 still gives
// the user a message.
const stpw::Wrapper wModEmpresasFolios{
    .procedure = "stpModEmpresasFolios;1",
    .params = {"pIDEmpresaFolio", "pIDEmpresa",     "pTipoComprobante",
               "pNomComprobante", "pNumAprobacion", "pEjercicioAprobacion",
               "pFolioInicial",   "pFolioFinal",    "pSerie",
               "pFecha",          "pActivo",        "pUsuario",
               "pNomArchivoRAVE", "pNomArchivoCBB", "pFechaInicio",
               "pFechaFinal",     "pAddenda",       "pVersion",
               "pUsuarioFel",     "pPassFel",       "pNomCedula",
               "pIdPac"},
    .codes = {{-379, "No se modificaron los Folios de la Empresa. "}, rangoFolios},
    .defaultText = "Error desconocido, no se modificó la información de Folios de la Empresa. ",
};

// The three report names have fixed values and the user comes from the session, so the caller
// gives 19 values for 23 parameters. fecharegistro comes after the fixed entries, yet its value
// follows email directly in the call.
const stpw::Wrapper wAltaSucursales{
    .procedure = "stpAltaSucursales;1",
    .params = {"idempresa",
               "numsucursal",
               "clavesucursal",
               "razonsocial",
               "calle",
               "numexterior",
               "numinterior",
               "entrecalle1",
               "entrecalle2",
               "colonia",
               "codigopostal",
               "localidad",
               "estado",
               "pais",
               "telefono1",
               "telefono2",
               "telefono3",
               "email",
               {"nomreportefac", QVariant(QString(QLatin1String("")))},
               {"nomreporterem", QVariant(QString(QLatin1String("")))},
               {"nomreporterec", QVariant(QString(QLatin1String("")))},
               "fecharegistro",
               {"usuario", From::NomUsuario}},
    .codes = {{-170, "Ya existe una sucursal con ese número registrado. "},
              {-171, "Ya existe una sucursal con ese nombre registrado. "}},
    .defaultText = "Error desconocido. No se guardó la información de la sucursal. ",
};

// A modification identifies the branch by its own id and sends neither the company nor the
// registration date nor the report names. The repeated number and repeated name have the same
// codes and texts as in wAltaSucursales.
const stpw::Wrapper wModSucursales{
    .procedure = "stpModSucursales;1",
    .params = {"pIDSucursal",
               "numsucursal",
               "clavesucursal",
               "razonsocial",
               "calle",
               "numexterior",
               "numinterior",
               "entrecalle1",
               "entrecalle2",
               "colonia",
               "codigopostal",
               "localidad",
               "estado",
               "pais",
               "telefono1",
               "telefono2",
               "telefono3",
               "email",
               {"usuario", From::NomUsuario}},
    .codes = {{-170, "Ya existe una sucursal con ese número registrado. "},
              {-171, "Ya existe una sucursal con ese nombre registrado. "}},
    .defaultText = "Error desconocido. No se modificó la sucursal. ",
    .report = stpw::Report::BelowOne,
};

// pNomUsuario is the account being created and not the user at work, which is why it comes from
// the caller and not from From::NomUsuario.
const stpw::Wrapper wAltaUsuariosConta{
    .procedure = "stpAltaUsuariosConta;1",
    .params = {"pNomUsuario", "pPassword", "pEsAdmon", "pEsContador", "pEsDirector", "pEsUsuario", "pIDEmpresa",
               "pIDSucursal", "pIDCliente", "pNumUsuario", "pIDTipoUsuario", "pIDNivel", "pIDUsuarioCliente",
               "pIDVendedor"},
    .report = stpw::Report::Nothing,
};

// Two users take part: pIDUsuario is the one being configured and pUsuario, filled in from the
// session, the one who makes the change. Codes -50 and -51 mean that the kind of setting or the
// document was not chosen.
const stpw::Wrapper wAltaUsuariosConfig{
    .procedure = "stpAltaUsuariosConfig;1",
    .params = {"pIDUsuario", "pNomConfig", "pIDDocumento", "pDocumento", {"pUsuario", From::NomUsuario}},
    .codes = {{-50, "Debe estar seleccionado el tipo de configuracion. "},
              {-51, "Debe estar seleccionado algun documento. "}},
    .defaultText = "Error desconocido. No se guardó la configuración del usuario. ",
};

// The company's data in the order both procedures take it: the same head and
// tail around the few fields only one of them knows.
std::vector<stpw::Arg> datosEmpresa(const Tfunc::DatosEmpresa &e, std::vector<stpw::Arg> propios) {
    // The first block, 38 values in the order of the names in parametrosEmpresa. Many neighbours
    // are plain texts, such as the street and the two cross streets, so a swapped pair would
    // compile and be stored in the wrong fields.
    std::vector<stpw::Arg> v{
        e.numEmpresa,
        e.claveEmpresa,
        e.razonSocial,
        e.rfcEmpresa,
        e.curpEmpresa,
        e.oficinaFederalHacienda,
        e.regEstatal,
        e.municipio,
        e.expInfonavit,
        e.regPatronalIMSS,
        e.representanteLegal,
        e.rfcRepresentante,
        e.calle,
        e.numExterior,
        e.numInterior,
        e.entreCalle1,
        e.entreCalle2,
        e.colonia,
        e.codigoPostal,
        e.localidad,
        e.estado,
        e.pais,
        e.telefono1,
        e.telefono2,
        e.telefono3,
        e.email,
        e.tipoPersona,
        e.zonaEconomica,
        e.idGiro,
        e.idSubgiro,
        e.idRegimen,
        e.descripcionGiro,
        e.seudonimo,
        e.fechaInicio,
        e.tieneRetenciones,
        e.porcentajeIVA,
        e.porcentajeRetIVA,
        e.porcentajeRetISR,
    };
    // Must come between the two blocks. Both callers pass exactly three values; one more or one
    // less would shift all 24 values of the tail against their names.
    v.insert(v.end(), propios.begin(), propios.end());
    // The second block. folioInicial, folioFinal and serie here are fields of the company record
    // itself; the ranges handled by AltaEmpresasFolios go to a procedure of their own.
    v.insert(v.end(), {
        e.delegacion,
        e.referenciaDir,
        e.numAprobacion,
        e.ejercicioAprobacion,
        e.folioInicial,
        e.folioFinal,
        e.nomArchivoLogo,
        e.nomRepFacElec,
        e.nomArchivoCSD,
        e.serie,
        e.servidorCorreo,
        e.puertoCorreo,
        e.correoSSL,
        e.usuarioCorreo,
        e.passCorreo,
        e.diasPago,
        e.porcInteres,
        e.tipoRecibo,
        e.reciboCon,
        e.orientacionCtes,
        e.cantidadTolerancia,
        e.preguntarSaldarFac,
        e.gravaIEPS,
        e.numProveedor,
    });
    return v;
}

}  // namespace

// Sends 66 values: 38, then three of its own, then 24 and the key. ModEmpresas also reaches 66, so
// the length of a list does not show that it was handed to the wrong wrapper.
int Tfunc::AltaEmpresas(const DatosEmpresa &e) {
    auto v = datosEmpresa(e, {e.bdNomina, e.idEmpresaNomina, e.tieneSucursales});
    // clavecsd is the last name that takes a value from the caller, so this has to be appended
    // after the common tail.
    v.push_back(e.claveCSD);
    return Ejecuta(wAltaEmpresas, v);
}

// claveCSD, the payroll fields and tieneSucursales of the struct are ignored here, because the
// modification has no parameters for them.
int Tfunc::ModEmpresas(int idEmpresa, const DatosEmpresa &e) {
    auto v = datosEmpresa(e, {e.nomReporteFac, e.nomReporteRem, e.nomReporteRec});
    // Goes to the very front because pIDEmpresa is the first parameter. For company 7 the list
    // then starts with 7, followed by numEmpresa; without this step numEmpresa would be taken as
    // the id.
    v.insert(v.begin(), idEmpresa);
    return Ejecuta(wModEmpresas, v);
}

// Passes two values for four parameters; the session supplies the company and the user.
int Tfunc::ModEmpresaCSD(const QString &nomArchivoCSD, const QString &claveCSD) {
    return Ejecuta(wModEmpresaCSD, {nomArchivoCSD, claveCSD});
}

// The caller has to set f.usuario and f.idEmpresa, since neither is filled in from the session.
int Tfunc::AltaEmpresasFolios(const FolioEmpresa &f) {
    return Ejecuta(wAltaEmpresasFolios,
                   {f.idEmpresa,    f.tipoComprobante, f.nomComprobante, f.numAprobacion, f.ejercicioAprobacion,
                    f.folioInicial, f.folioFinal,      f.serie,          f.fecha,         f.activo,
                    f.usuario,      f.nomArchivoRAVE,  f.nomArchivoCBB,  f.fechaInicio,   f.fechaFinal,
                    f.addenda,      f.version,         f.usuarioFel,     f.passFel,       f.nomCedula,
                    f.idPac});
}

// idEmpresaFolio picks the folio record, while f.idEmpresa is still sent as the second value. Both
// are ids, so keep their order.
int Tfunc::ModEmpresasFolios(int idEmpresaFolio, const FolioEmpresa &f) {
    return Ejecuta(
        wModEmpresasFolios,
        {idEmpresaFolio,   f.idEmpresa,     f.tipoComprobante, f.nomComprobante, f.numAprobacion, f.ejercicioAprobacion,
         f.folioInicial,   f.folioFinal,    f.serie,           f.fecha,          f.activo,        f.usuario,
         f.nomArchivoRAVE, f.nomArchivoCBB, f.fechaInicio,     f.fechaFinal,     f.addenda,       f.version,
         f.usuarioFel,     f.passFel,       f.nomCedula,       f.idPac});
}

// The order is that of the caller-supplied names in wAltaSucursales. Nothing is passed for the
// three report names: an extra value before fechaRegistro would take the date's place.
int Tfunc::AltaSucursales(int idEmpresa, const DatosSucursal &s, const QDateTime &fechaRegistro) {
    return Ejecuta(wAltaSucursales,
                   {idEmpresa, s.numSucursal, s.claveSucursal, s.razonSocial, s.calle, s.numExterior, s.numInterior,
                    s.entreCalle1, s.entreCalle2, s.colonia, s.codigoPostal, s.localidad, s.estado, s.pais, s.telefono1,
                    s.telefono2, s.telefono3, s.email, fechaRegistro});
}

// The first value is the branch's id, where AltaSucursales has the company's, though the rest of
// the struct is sent in the same order.
int Tfunc::ModSucursales(int idSucursal, const DatosSucursal &s) {
    return Ejecuta(wModSucursales, {idSucursal, s.numSucursal, s.claveSucursal, s.razonSocial, s.calle, s.numExterior,
                                    s.numInterior, s.entreCalle1, s.entreCalle2, s.colonia, s.codigoPostal, s.localidad,
                                    s.estado, s.pais, s.telefono1, s.telefono2, s.telefono3, s.email});
}

// The login compares a typed password with its stored salted hash, so the
// password is hashed here and never reaches the database as typed.
int Tfunc::AltaUsuariosConta(const QString &nomUsuario, const QString &password, bool esAdmon, bool esContador,
                             bool esDirector, bool esUsuario, int idEmpresa, int idSucursal, int idCliente,
                             int numUsuario, int idTipoUsuario, int idNivel, int idUsuarioCliente, int idVendedor) {
    // Because the hash is salted, two accounts with the same password get different stored texts,
    // so stored values cannot be compared to find equal passwords. The four flags and then the
    // eight ints follow one another without a change of type, so check their order against
    // wAltaUsuariosConta when adding one.
    return Ejecuta(wAltaUsuariosConta, {nomUsuario, qv::os::PasswordHash::hash(password), esAdmon, esContador,
                                        esDirector, esUsuario, idEmpresa, idSucursal, idCliente, numUsuario,
                                        idTipoUsuario, idNivel, idUsuarioCliente, idVendedor});
}

// nomConfig says which kind of setting the row holds, and the document is given both by id and by
// text. The same method therefore serves series and branches alike.
int Tfunc::AltaUsuariosConfig(int idUsuario, const QString &nomConfig, int idDocumento, const QString &documento) {
    return Ejecuta(wAltaUsuariosConfig, {idUsuario, nomConfig, idDocumento, documento});
}

