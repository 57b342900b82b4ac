// Small catalogues many windows need one value of (currencies, fiscal years,
// regimes, states, trucks, fixed-asset types), the accountant's keys and the
// data version read by company entry, and the central registries of windows,
// help documents and menus.
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace {

using qv::db::Query;

// Hands out the shared data module by reference. It throws std::logic_error when the module has
// not been created, so the caller fails with a clear text instead of following a null pointer.
TdbmAdministrativo &loginBusquedasCentral() {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    return *dbmAdministrativo;
}

// The first row's column of a one-value question, positive ids only.
int idPositivo(Query &q, const char *columna) {
    q.open();
    // An id of 7 comes back as 7, while 0 and negative values come back as 0, so callers need only
    // test for greater than 0.
    const int id = q.field(QString::fromLatin1(columna)).asInteger();
    return id > 0 ? id : 0;
}

// pUsuario is tied to From::NomUsuario, so AltaForma passes four values for five parameters. Those
// values carry no names and follow the order of params: moving an entry here without moving the
// value in the call would send it to the wrong parameter.
const stpw::Wrapper wAltaForma{
    .procedure = "conta_general.dbo.stpAltaForma;1",
    .params = {"pNumForma", "pNomForma", "pCaption", "pDescripcion", {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-225, "No se pudo registrar la forma. "},
              {-224, "Ya se encuentra registrado ese número de forma y esa referencia. "}},
    .defaultText = "Error desconocido. No se insertó el registró de la forma. ",
};

// Codes belong to one procedure: -225 is a failed form in wAltaForma, a failed reference here and
// a failed link in wAltaFormaDocAyuda. The tables therefore cannot be merged into one.
const stpw::Wrapper wAltaFormaReferencia{
    .procedure = "conta_general.dbo.stpAltaFormaReferencia;1",
    .params = {"pIDForma", "pReferencia", {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-225, "No se pudo registrar la referencia de la forma. "}},
    .defaultText = "Error desconocido. No se insertó el registró de la forma. ",
};

// Here pUsuario has no session source, unlike in the two wrappers above, so AltaDocumento must
// supply the user as its last value. wAltaFormaDocAyuda follows the same pattern.
const stpw::Wrapper wAltaDocumento{
    .procedure = "conta_general.dbo.stpAltaDocumento;1",
    .params = {"pNumDocAyuda", "pURLDocAyuda", "pNomDocAyuda", "pDescripcion", "pUsuario"},
    .codes = {{-226, "No se pudo insertar el registro del documento. "}},
    .defaultText = "Error desconocido. No se insertó el registró del documento. ",
};

const stpw::Wrapper wAltaFormaDocAyuda{
    .procedure = "conta_general.dbo.stpAltaFormaDocAyuda;1",
    .params = {"pIDForma", "pIDFormaReferencia", "pIDDocAyuda", "pUsuario"},
    .codes = {{-225, "No se pudo registrar la relación de la forma y documento de ayuda. "}},
    .defaultText = "Error desconocido. No se insertó el registró de la forma documento ayuda. ",
};

const stpw::Wrapper wAltaMenus{
    .procedure = "conta_general.dbo.stpAltaMenus;1",
    .params = {"pNomMenu", "pNivel", "pIDMenuAntecesor", "pForma", "pConMayus"},
    .codes = {{-25, "Debe estar capturado el nombre del menú. "},
              {-26, "Debe indicar el nivel del menú. "},
              {-27, "Debe indicar el menu antecesor. "},
              {-28, "Para ese nivel debe indicar un menu antecesor. "},
              {-29, "Falló el registro. "}},
    .defaultText = "Error desconocido. Error al registrar el menú. ",
    .report = stpw::Report::BelowOne,
};

// The company comes from the session, so the caller gives just the year. There are no codes or
// default text because the call is declared Silent.
const stpw::Wrapper wPasarMeses{
    .procedure = "stpPasarMeses;1",
    .params = {{"pIDEmpresa", stpw::From::IDEmpresa}, "pEjercicio"},
    .report = stpw::Report::Silent,
};

}  // namespace

// --- Currencies -------------------------------------------------------------

int Tfunc::IDMonedaPorTipo(const QString &tipoMoneda) {
    // Without ORDER BY or LIMIT the first row read is the answer, so this relies on a type naming
    // a single currency.
    Query q(Conexion(), QStringLiteral("SELECT idmoneda FROM vista_monedas WHERE tipomoneda = :t"));
    q.bind(QStringLiteral("t"), tipoMoneda);
    return idPositivo(q, "idmoneda");
}

void Tfunc::DescMonedaPorID(int idMoneda, QString &descripcion) {
    // idmoneda is selected as well so that a missing currency is recognised by its id and not by
    // its description. In both cases descripcion is overwritten, and a missing currency leaves it
    // empty.
    Query q(Conexion(), QStringLiteral("SELECT idmoneda, descripcion FROM vista_monedas WHERE idmoneda = :id"));
    q.bind(QStringLiteral("id"), idMoneda);
    q.open();
    descripcion =
        q.field(QStringLiteral("idmoneda")).isNull() ? QString() : q.field(QStringLiteral("descripcion")).asString();
}

// --- Fiscal years, regimes, states ------------------------------------------

int Tfunc::RangoEjercicios(int &ejercicioMax, int &ejercicioMin) {
    // The limits come from the constants row with the lowest idconstante. The maximum is the first
    // argument and the minimum the second; both are int references, so a swapped call would
    // compile.
    Query q(Conexion(), QStringLiteral("SELECT ejerciciomax, ejerciciomin FROM conta_general.constantes "
                                       "ORDER BY idconstante LIMIT 1"));
    q.open();
    ejercicioMax = q.field(QStringLiteral("ejerciciomax")).asInteger();
    ejercicioMin = q.field(QStringLiteral("ejerciciomin")).asInteger();
    return 1;
}

// When several rows share the type, the lowest idregimen is taken, which keeps the answer the same
// from one call to the next. IDEntidadFederativaPorNombre settles repeated names in the same way.
int Tfunc::IDRegimenPorTipo(const QString &tipoRegimen) {
    Query q(Conexion(), QStringLiteral("SELECT idregimen FROM \"tipos regimen\" WHERE tiporegimen = :t "
                                       "ORDER BY idregimen LIMIT 1"));
    q.bind(QStringLiteral("t"), tipoRegimen);
    return idPositivo(q, "idregimen");
}

int Tfunc::IDEntidadFederativaPorNombre(const QString &nombre) {
    Query q(Conexion(), QStringLiteral("SELECT identidadfederativa FROM vista_entidades_federativas "
                                       "WHERE nomentidadfederativa = :n ORDER BY identidadfederativa LIMIT 1"));
    q.bind(QStringLiteral("n"), nombre);
    return idPositivo(q, "identidadfederativa");
}

// --- The accountant's keys ----------------------------------------------------

void Tfunc::ClaveModuloContador(int idContador, QString &claveModulo) {
    Query q(Conexion(), QStringLiteral("SELECT clavemodulo FROM conta_general.contadores WHERE idcontador = :id"));
    q.bind(QStringLiteral("id"), idContador);
    q.open();
    claveModulo = q.field(QStringLiteral("clavemodulo")).asString();
}

// Reads the same row as ClaveModuloContador but another column, so the two keys can differ and one
// cannot stand in for the other.
void Tfunc::ClaveModificarContador(int idContador, QString &claveModificar) {
    Query q(Conexion(), QStringLiteral("SELECT clavemodificar FROM conta_general.contadores WHERE idcontador = :id"));
    q.bind(QStringLiteral("id"), idContador);
    q.open();
    claveModificar = q.field(QStringLiteral("clavemodificar")).asString();
}

// The result is 1 whatever Ejecuta answers, so it tells the caller nothing about the outcome.
int Tfunc::PasarMeses(int ejercicio) {
    Ejecuta(wPasarMeses, {ejercicio});
    return 1;
}

// --- Trucks -----------------------------------------------------------------

bool Tfunc::CamionTieneOtroChofer(int idCamion, int idChofer) {
    // Asks for an active assignment of the truck to someone other than idChofer. If truck 5 is
    // actively assigned to driver 8, the answer is false for driver 8 and true for driver 9.
    // Assignments with esactivo other than 1 do not count.
    Query q(Conexion(), QStringLiteral("SELECT idcamionchofer FROM \"camiones choferes\" WHERE idcamion = :c "
                                       "AND idchofer <> :ch AND esactivo = 1 ORDER BY idcamionchofer LIMIT 1"));
    q.bind(QStringLiteral("c"), idCamion).bind(QStringLiteral("ch"), idChofer);
    q.open();
    return q.field(QStringLiteral("idcamionchofer")).asInteger() > 0;
}

// The highest settlement number of this truck, or 0 when there is none. It can be passed on to
// LecturaFinalLiquidacion together with the same idCamion.
int Tfunc::UltimaLiquidacionCamion(int idCamion) {
    Query q(Conexion(), QStringLiteral("SELECT numliquidacion FROM vista_liquidaciones_de_camiones "
                                       "WHERE idcamion = :c ORDER BY numliquidacion DESC LIMIT 1"));
    q.bind(QStringLiteral("c"), idCamion);
    return idPositivo(q, "numliquidacion");
}

qv::Currency Tfunc::LecturaFinalLiquidacion(int idCamion, int numLiquidacion) {
    Query q(Conexion(), QStringLiteral("SELECT lecturafinal FROM vista_liquidaciones_de_camiones "
                                       "WHERE idcamion = :c AND numliquidacion = :n"));
    // The number is matched together with the truck, because numbers are looked up within one
    // truck and a number alone is not taken as unique.
    q.bind(QStringLiteral("c"), idCamion).bind(QStringLiteral("n"), numLiquidacion);
    q.open();
    return q.field(QStringLiteral("lecturafinal")).asCurrency();
}

// --- Fixed assets -------------------------------------------------------------

int TfuncActivos::IDClasificacionActivoPorNombre(const QString &nombre) {
    // The classification is looked up in the view of asset types, and LIMIT 1 takes one matching
    // row. This relies on rows with the same classification name carrying the same id.
    Query q(f_.Conexion(), QStringLiteral("SELECT idclasificacionactivo FROM vista_tipos_activos "
                                          "WHERE nomclasificacionactivo = :n LIMIT 1"));
    q.bind(QStringLiteral("n"), nombre);
    return idPositivo(q, "idclasificacionactivo");
}

// Both texts must match, so a type name used under two classifications is still told apart. Both
// arguments are QString: a call with them swapped compiles but searches each text in the other's
// column.
int TfuncActivos::IDTipoActivo(const QString &tipoClasificacion, const QString &tipoActivo) {
    Query q(f_.Conexion(), QStringLiteral("SELECT idtipoactivo FROM vista_tipos_activos "
                                          "WHERE tipoactivo = :t AND tipoclasificacionactivo = :c LIMIT 1"));
    q.bind(QStringLiteral("t"), tipoActivo).bind(QStringLiteral("c"), tipoClasificacion);
    return idPositivo(q, "idtipoactivo");
}

qv::Currency TfuncActivos::LimiteDepreciacionTipoActivo(int idTipoActivo) {
    Query q(f_.Conexion(), QStringLiteral("SELECT limitedepreciacion FROM vista_porcentajes_activos "
                                          "WHERE idtipoactivo = :id LIMIT 1"));
    q.bind(QStringLiteral("id"), idTipoActivo);
    q.open();
    const qv::Currency limite = q.field(QStringLiteral("limitedepreciacion")).asCurrency();
    // A limit of zero or less is returned as zero, so callers never receive a negative limit.
    return limite > qv::Currency() ? limite : qv::Currency();
}

// --- Data version and company configuration ----------------------------------

bool Tfunc::ValidaVersion(const QString &version) {
    // Cleared first, so that a result of true leaves no message from an earlier call behind.
    MensajeError.clear();
    Query q(Conexion(), QStringLiteral("SELECT version FROM conta_general.versiones ORDER BY version DESC LIMIT 1"));
    q.open();
    const qv::db::Field v = q.field(QStringLiteral("version"));
    // No version on record is refused with its own message, apart from the case of a version that
    // differs.
    if (v.isNull()) {
        MensajeError = QStringLiteral("Verifique la versión del sistema con su proveedor. ");
        return false;
    }
    // The test is for equality, not for order: with 7 stored as the highest version, a program
    // passing 6 and one passing 8 are both refused.
    if (v.asString() != version) {
        MensajeError = QStringLiteral("Hay una nueva versión del sistema, debe actualizarlo para poder continuar. ");
        return false;
    }
    return true;
}

// Loads two settings of the current company into the shared module. dbm.IDEmpresa must already
// hold the company, and the method has to run again after it changes, or the settings would remain
// those of the previous one.
void Tfunc::CargaConfiguracionEmpresa() {
    TdbmAdministrativo &dbm = loginBusquedasCentral();
    Query q(Conexion(), QStringLiteral("SELECT numrepedoctactes, nomarchivorfc FROM \"empresas configuracion\" "
                                       "WHERE idempresa = :e"));
    q.bind(QStringLiteral("e"), dbm.IDEmpresa);
    q.open();
    dbm.NumRepEdoCtaCtes = q.field(QStringLiteral("numrepedoctactes")).asInteger();
    dbm.NomArchivoRFC = q.field(QStringLiteral("nomarchivorfc")).asBoolean();
}

// --- Help documents and the central registries ------------------------------

QString Tfunc::BuscaDocAyuda(const QString &nomForma, const QString &referencia) {
    Query q(Conexion(), QStringLiteral("SELECT idformadocayuda, urldocayuda, nomdocayuda "
                                       "FROM conta_general.vista_forma_doc_ayuda "
                                       "WHERE nomforma = :f AND referencia = :r"));
    // An empty reference is the empty text, never a null (which matches nothing).
    q.bind(QStringLiteral("f"), nomForma.isNull() ? QStringLiteral("") : nomForma)
        .bind(QStringLiteral("r"), referencia.isNull() ? QStringLiteral("") : referencia);
    q.open();
    // Returns a null QString when the window and reference have no document, which callers can
    // test with isEmpty.
    if (q.field(QStringLiteral("idformadocayuda")).isNull()) return QString();
    // The two parts are trimmed and joined with nothing in between, so the stored location must
    // end in its own separator: "ayuda/ " and " altas.pdf" give "ayuda/altas.pdf", while "ayuda"
    // would give "ayudaaltas.pdf".
    return q.field(QStringLiteral("urldocayuda")).asString().trimmed() +
           q.field(QStringLiteral("nomdocayuda")).asString().trimmed();
}

// The values follow the order of params in wAltaForma, and the wrapper adds the user. As in the
// other registration methods below, the result is what Ejecuta returns.
int Tfunc::AltaForma(int numForma, const QString &nomForma, const QString &caption, const QString &descripcion) {
    return Ejecuta(wAltaForma, {numForma, nomForma, caption, descripcion});
}

int Tfunc::AltaFormaReferencia(int idForma, const QString &referencia) {
    return Ejecuta(wAltaFormaReferencia, {idForma, referencia});
}

int Tfunc::AltaDocumento(int numDocAyuda, const QString &urlDocAyuda, const QString &nomDocAyuda,
                         const QString &descripcion, const QString &usuario) {
    return Ejecuta(wAltaDocumento, {numDocAyuda, urlDocAyuda, nomDocAyuda, descripcion, usuario});
}

// Three ids of the same type stand side by side, in the order form, reference, document. The
// compiler cannot catch a swap.
int Tfunc::AltaFormaDocAyuda(int idForma, int idFormaReferencia, int idDocAyuda, const QString &usuario) {
    return Ejecuta(wAltaFormaDocAyuda, {idForma, idFormaReferencia, idDocAyuda, usuario});
}

// The parent is given by its id, so a parent menu has to be registered before its children. The
// wrapper's messages show that some levels require one.
int Tfunc::AltaMenus(const QString &nomMenu, int nivel, int idMenuAntecesor, const QString &forma, bool conMayus) {
    return Ejecuta(wAltaMenus, {nomMenu, nivel, idMenuAntecesor, forma, conMayus});
}
