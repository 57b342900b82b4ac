// Catalogue entries of the spreadsheet import and the rows of the shared
// carta porte catalogues of the central database.
#include "data/Tfunc.h"

#include "data/CargaCatCP.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace {

using stpw::From;

// Fallback text shared by the three catalogue wrappers below that have no wording of their own;
// the tariff fraction wrapper brings its own.
const char *const errorCatalogo =
    "Hubo errores en el registro del catálogo, favor de consultar a su administrador de sistemas. ";

// The parameters stand in the procedure's order. Plain names are filled from the caller's list,
// while pUsuario comes from the wrapper's own source, so AltaCatalogoProdServ passes two values
// for three parameters. It sets no report mode and so keeps the default of stpw::Wrapper, unlike
// the three wrappers that follow.
const stpw::Wrapper wAltaCatalogoProdServ{
    .procedure = "stpAltaCatalogoProdServ;1",
    .params = {"pClave", "pDescripcion", {"pUsuario", From::NomUsuario}},
    .codes = {{-220, "Debe de indicar una clave o descripcion del producto o servicio. "},
              {-221, "Ya se encuentra registrada esa descripcion o clave del producto o servicio. "},
              {-223, "No se registró correctamente el concepto en el catálogo. "}},
    .defaultText = errorCatalogo,
};

// The same numbers mean different things from one procedure to the next: -220 is a missing
// division key here and a missing group name or key in wAltaCatalogoGrupo, so the code lists can't
// be merged.
const stpw::Wrapper wAltaCatalogoDivision{
    .procedure = "stpAltaCatalogoDivision;1",
    .params = {"pTipo", "pClave", "pNomDivision", {"pUsuario", From::NomUsuario}},
    .codes = {{-218, "Debe de indicar una tipo ya sea producto o servicio. "},
              {-219, "El campo tipo solo debe ser producto o servicio. "},
              {-220, "Debe de indicar una clave de la divisióno servicio. "},
              {-221, "Ya se encuentra registrada esa descripcion o clave de la division. "},
              {-223, "No se registró correctamente la divisón. "}},
    .defaultText = errorCatalogo,
    .report = stpw::Report::BelowOne,
};

const stpw::Wrapper wAltaCatalogoGrupo{
    .procedure = "stpAltaCatalogoGrupo;1",
    .params = {"pClave", "pNomGrupo", {"pUsuario", From::NomUsuario}},
    .codes = {{-220, "Debe de indicar el nombre o clave del grupo. "},
              {-221, "Ya se encuentra registrada esa descripcion o clave del grupo. "},
              {-223, "No se registró correctamente el grupo. "}},
    .defaultText = errorCatalogo,
    .report = stpw::Report::BelowOne,
};

// No user is sent to this procedure: its three parameters are exactly the three values that
// AltaCatalogoFraccionAran passes.
const stpw::Wrapper wAltaCatalogoFraccionAran{
    .procedure = "stpAltaCatalogoFraccionAran;1",
    .params = {"pCveFraccion", "pDescripcion", "pCveUnidadAd"},
    .codes = {{-250, "Debe de proporcionar la clave de la fracción arancelaria. "},
              {-251, "Debe de proporcionar la descripción de la fracción arancelaria. "},
              {-252, "Ya se encuentra registrada esa fracción arancelaria. "},
              {-253, "No se pudo registrar la fracción arancelaria. "}},
    .defaultText = "Hubo errores en el registro de la fracción, favor de consultar a su administrador de sistemas. ",
    .report = stpw::Report::BelowOne,
};

// The shared carta porte catalogues and their columns, in argument order.
struct CatalogoCP {
    // The table names hold spaces, so insertaCatCP has to put them in double quotes in its SQL.
    const char *tabla;
    // Each name serves twice in insertaCatCP, as the column and as the placeholder its value is
    // bound to. The first one is the row number that the caller supplies.
    std::vector<const char *> columnas;
};
// An entry is found by its place: insertaCatCP and CargaCatCP index this array with the integer
// value of a qv::data::CatalogoCP enumerator. Adding, removing or moving an entry means changing
// that enum in step, or rows go to another table.
const CatalogoCP catalogosCP[] = {
    {"catcp estaciones",
     {"numestacion", "cvetransporte", "cveestacion", "descripcion", "nacionalidad", "designadoriata", "lineaferrea"}},
    {"catcp clave unidad peso",
     {"numclaveunidadpeso", "claveunidad", "nomunidad", "descripcion", "nota", "simbolo", "bandera"}},
    {"catcp catalogo productos servicios",
     {"numprodserv", "claveprodserv", "descripcion", "palabrasim", "matpeligroso"}},
    {"catcp material peligroso",
     {"nummatpeligroso", "clavematpeligroso", "descripcion", "clasediv", "pelsec", "nomtecnico"}},
    {"catcp colonia", {"numcolonia", "clavecolonia", "clavecodpostal", "nomcolonia"}},
    {"catcp localidad", {"numlocalidad", "cvelocalidad", "cveestado", "descripcion"}},
    {"catcp municipio", {"nummunicipio", "cvemunicipio", "cveestado", "descripcion"}},
    {"catcp codigospostales",
     {"numcodpostal", "cvecodpostal", "cveestado", "cvemunicipio", "cvelocalidad", "estimulofiscal"}},
};
using enum qv::data::CatalogoCP;

// Joins the central database name and the table name with a dot and adds no quotes. CargaCatCP
// hands the result to BulkInsert; insertaCatCP writes its own quoted form.
QString tablaCatCP(const CatalogoCP &cat) {
    return QStringLiteral("%1.%2").arg(QString::fromLatin1(qv::db::CentralDatabase), QString::fromLatin1(cat.tabla));
}

}  // namespace

// One prepared INSERT per shared catalogue, made on first use on the
// business connection it was prepared for.
struct InsercionesCatCP {
    // Not owned. It is kept only to be compared with the current connection, to tell when the
    // prepared statements belong to another one.
    qv::db::Connection *conexion = nullptr;
    // One slot for each entry of catalogosCP, at the same index, and null until that catalogue
    // gets its first row.
    std::unique_ptr<qv::db::Query> inserciones[std::size(catalogosCP)];
};

// Inserts one row in the catalogue at index tabla, which must be a valid place in catalogosCP. The
// values must come in the order of its columnas, one for each. For Localidad the statement names
// numlocalidad, cvelocalidad, cveestado and descripcion, with :numlocalidad to :descripcion as
// their placeholders. Returns 1 when a row went in and 0 otherwise, and sets no MensajeError
// itself.
int Tfunc::insertaCatCP(int tabla, std::initializer_list<QVariant> valores) {
    qv::db::Connection &c = Conexion();
    // A change of connection replaces the whole cache, since a statement prepared on one
    // connection can't run on another. The test compares addresses.
    if (!insercionesCatCP_ || insercionesCatCP_->conexion != &c) {
        insercionesCatCP_ = std::make_shared<InsercionesCatCP>();
        insercionesCatCP_->conexion = &c;
    }
    // Taken by reference, so the query made below stays in the cache for the next row.
    std::unique_ptr<qv::db::Query> &q = insercionesCatCP_->inserciones[tabla];
    const CatalogoCP &cat = catalogosCP[tabla];
    if (!q) {
        QStringList cols, marcas;
        for (const char *col : cat.columnas) {
            cols << QString::fromLatin1(col);
            marcas << u':' + QString::fromLatin1(col);
        }
        // All four texts go in with a single arg call, which replaces the markers in one pass and
        // never rereads inserted text for further markers.
        q = std::make_unique<qv::db::Query>(
            c, QStringLiteral("INSERT INTO %1.\"%2\" (%3) VALUES (%4)")
                   .arg(QString::fromLatin1(qv::db::CentralDatabase), QString::fromLatin1(cat.tabla),
                        cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    }
    // Values and columns advance together and only the columns are counted, so a list shorter than
    // columnas would be read past its end.
    auto v = valores.begin();
    for (const char *col : cat.columnas) {
        // Every column is bound again for each row, so the reused statement carries nothing over
        // from the row before.
        q->bind(QString::fromLatin1(col), qv::data::ValorCatCP(*v));
        ++v;
    }
    return q->exec() > 0 ? 1 : 0;
}

int Tfunc::AltaCatalogoProdServ(const QString &clave, const QString &descripcion) {
    return Ejecuta(wAltaCatalogoProdServ, {clave, descripcion});
}

int Tfunc::AltaCatalogoDivision(const QString &tipo, const QString &clave, const QString &nomDivision) {
    return Ejecuta(wAltaCatalogoDivision, {tipo, clave, nomDivision});
}

int Tfunc::AltaCatalogoGrupo(const QString &clave, const QString &nomGrupo) {
    return Ejecuta(wAltaCatalogoGrupo, {clave, nomGrupo});
}

int Tfunc::AltaCatalogoFraccionAran(const QString &cveFraccion, const QString &descripcion,
                                    const QString &cveUnidadAd) {
    return Ejecuta(wAltaCatalogoFraccionAran, {cveFraccion, descripcion, cveUnidadAd});
}

// The values follow the column order of the estaciones entry, as in the other InsertaCatCP methods
// with theirs; a swap between two texts would compile and store them in the wrong columns.
int Tfunc::InsertaCatCPEstacion(int numEstacion, const QString &cveTransporte, const QString &cveEstacion,
                                const QString &descripcion, const QString &nacionalidad, const QString &designadorIATA,
                                const QString &lineaFerrea) {
    return insertaCatCP(int(Estaciones), {numEstacion, cveTransporte, cveEstacion, descripcion, nacionalidad,
                                          designadorIATA, lineaFerrea});
}

int Tfunc::InsertaCatCPClaveUnidadPeso(int numClaveUnidadPeso, const QString &claveUnidad, const QString &nomUnidad,
                                       const QString &descripcion, const QString &nota, const QString &simbolo,
                                       const QString &bandera) {
    return insertaCatCP(int(UnidadPeso),
                        {numClaveUnidadPeso, claveUnidad, nomUnidad, descripcion, nota, simbolo, bandera});
}

int Tfunc::InsertaCatCPProdServ(int numProdServ, const QString &claveProdServ, const QString &descripcion,
                                const QString &palabraSim, const QString &matPeligroso) {
    return insertaCatCP(int(ProdServ), {numProdServ, claveProdServ, descripcion, palabraSim, matPeligroso});
}

int Tfunc::InsertaCatCPMaterialPeligroso(int numMatPeligroso, const QString &claveMatPeligroso,
                                         const QString &descripcion, const QString &claseDiv, const QString &pelSec,
                                         const QString &nomTecnico) {
    return insertaCatCP(int(MaterialPeligroso),
                        {numMatPeligroso, claveMatPeligroso, descripcion, claseDiv, pelSec, nomTecnico});
}

int Tfunc::InsertaCatCPLocalidad(int numLocalidad, const QString &cveLocalidad, const QString &cveEstado,
                                 const QString &descripcion) {
    return insertaCatCP(int(Localidad), {numLocalidad, cveLocalidad, cveEstado, descripcion});
}

int Tfunc::InsertaCatCPMunicipio(int numMunicipio, const QString &cveMunicipio, const QString &cveEstado,
                                 const QString &descripcion) {
    return insertaCatCP(int(Municipio), {numMunicipio, cveMunicipio, cveEstado, descripcion});
}

// The tax incentive is a number and passes through ValorCatCP unchanged; a null municipality or
// locality key is stored as an empty text.
int Tfunc::InsertaCatCPCodigoPostal(int numCodPostal, const QString &cveCodPostal, const QString &cveEstado,
                                    const QString &cveMunicipio, const QString &cveLocalidad, int estimuloFiscal) {
    return insertaCatCP(int(CodigoPostal),
                        {numCodPostal, cveCodPostal, cveEstado, cveMunicipio, cveLocalidad, estimuloFiscal});
}

namespace qv::data {

// Turns a null QString into an empty, non-null one, so both are bound as the same value. The type
// is tested first because an invalid QVariant also gives a null string from toString(); that one,
// like any number, is returned as it came.
QVariant ValorCatCP(const QVariant &v) {
    return v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
}

// Prepares a bulk load of one catalogue on the connection given, not on Conexion(). The caller
// owns the result and must supply each row in the order of columnas. ValorCatCP is not applied
// here, so null texts are left to the caller.
std::unique_ptr<qv::db::BulkInsert> CargaCatCP(qv::db::Connection &c, CatalogoCP catalogo) {
    const auto &cat = catalogosCP[int(catalogo)];
    QStringList cols;
    for (const char *col : cat.columnas) cols << QString::fromLatin1(col);
    return std::make_unique<qv::db::BulkInsert>(c, tablaCatCP(cat), cols);
}

}  // namespace qv::data
