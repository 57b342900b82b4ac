// Catalogue entries of the spreadsheet import (product and service keys,
// divisions, groups, tariff fractions), each company's filters of the SAT
// catalogues, and each company's units of measure.
#include "database/procedures/MaestrosComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using namespace maestros;
// Compiled in one unit with the complement procedures, whose comp::existe is
// declared in this same scope: declared here too, the two stay overloads.
using maestros::existe;

// --- Catalogue entries -----------------------------------------------------------

int altaCatalogoProdServ(db::ProcContext &ctx) {
    const QString clave = ctx.text(QStringLiteral("pClave")).trimmed();
    const QString descripcion = ctx.text(QStringLiteral("pDescripcion")).trimmed();
    if (clave.isEmpty() || descripcion.isEmpty()) return -220;
    // @choice A concept is told by its key alone.  The SAT's own catalogue
    // gives one description to several keys (207 of its rows repeat another
    // row's text), so refusing a repeated description kept it from being
    // loaded whole.
    if (existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\" WHERE claveprodserv = :c"),
               {{"c", clave}}))
        return -221;
    const qint64 id = insertaFila(ctx, QStringLiteral("cat claveprodserv"), QStringLiteral("idcatalogoprodserv"),
                                  {{QStringLiteral("claveprodserv"), clave},
                                   {QStringLiteral("descripcion"), descripcion},
                                   {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
    return id > 0 ? int(id) : -223;
}

int altaCatalogoDivision(db::ProcContext &ctx) {
    const QString tipoDado = ctx.text(QStringLiteral("pTipo")).trimmed();
    if (tipoDado.isEmpty()) return -218;
    QString tipo;
    if (tipoDado.compare(QLatin1String("Producto"), Qt::CaseInsensitive) == 0 ||
        tipoDado.compare(QLatin1String("Productos"), Qt::CaseInsensitive) == 0)
        tipo = QStringLiteral("Producto");
    if (tipoDado.compare(QLatin1String("Servicio"), Qt::CaseInsensitive) == 0 ||
        tipoDado.compare(QLatin1String("Servicios"), Qt::CaseInsensitive) == 0)
        tipo = QStringLiteral("Servicio");
    if (tipo.isEmpty()) return -219;
    const QString clave = ctx.text(QStringLiteral("pClave")).trimmed();
    const QString nombre = ctx.text(QStringLiteral("pNomDivision")).trimmed();
    if (clave.isEmpty()) return -220;
    if (nombre.isEmpty()) return -222;
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"cat division\" WHERE tipo = :t AND (clavedivision = :c "
                              "OR upper(nomdivision) = :n)"),
               {{"t", tipo}, {"c", clave}, {"n", nombre.toUpper()}}))
        return -221;
    const qint64 id = insertaFila(ctx, QStringLiteral("cat division"), QStringLiteral("idcatdivision"),
                                  {{QStringLiteral("tipo"), tipo},
                                   {QStringLiteral("clavedivision"), clave},
                                   {QStringLiteral("nomdivision"), nombre},
                                   {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
    return id > 0 ? int(id) : -223;
}

int altaCatalogoGrupo(db::ProcContext &ctx) {
    const QString clave = ctx.text(QStringLiteral("pClave")).trimmed();
    const QString nombre = ctx.text(QStringLiteral("pNomGrupo")).trimmed();
    if (clave.isEmpty() || nombre.isEmpty()) return -220;
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"cat grupo\" WHERE clavegrupo = :c OR upper(nomgrupo) = :n"),
               {{"c", clave}, {"n", nombre.toUpper()}}))
        return -221;
    const qint64 id = insertaFila(ctx, QStringLiteral("cat grupo"), QStringLiteral("idcatgrupo"),
                                  {{QStringLiteral("clavegrupo"), clave},
                                   {QStringLiteral("nomgrupo"), nombre},
                                   {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
    return id > 0 ? int(id) : -223;
}

int altaCatalogoFraccionAran(db::ProcContext &ctx) {
    const QString clave = ctx.text(QStringLiteral("pCveFraccion")).trimmed();
    const QString descripcion = ctx.text(QStringLiteral("pDescripcion")).trimmed();
    if (clave.isEmpty()) return -250;
    if (descripcion.isEmpty()) return -251;
    if (existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"cat fraccionarancelaria\" WHERE cvefraccion = :c"),
               {{"c", clave}}))
        return -252;
    const qint64 id = insertaFila(ctx, QStringLiteral("cat fraccionarancelaria"), QStringLiteral("idcatfraccion"),
                                  {{QStringLiteral("cvefraccion"), clave},
                                   {QStringLiteral("descripcion"), descripcion},
                                   {QStringLiteral("cveunidadad"), ctx.text(QStringLiteral("pCveUnidadAd")).trimmed()}});
    return id > 0 ? int(id) : -253;
}

// --- Per-company filters ------------------------------------------------------------

// One SAT catalogue as a company narrows it.  Most filters keep the entry's
// key; the carta porte catalogues of vehicles, trailers and permits keep the
// entry's id, and those of the central database also a copy of the entry's
// key and name (a firm view cannot join the central database on every
// engine).
struct Filtro {
    const char *alta;          // procedure adding an entry
    const char *elimina;       // procedure removing it
    const char *clave;         // key parameter of the adding procedure
    const char *claveElimina;  // key parameter of the removing one
    const char *nombre;        // name parameter (both), or nullptr
    const char *tabla;         // the company's filter table
    const char *catalogo;      // the catalogue (conta_general.… for the central ones)
    const char *columnaClave;  // key column of the catalogue (and of a filter keyed by key)
    const char *idCatalogo;    // id column of catalogue and filter for filters kept by id, else nullptr
    std::vector<std::pair<const char *, const char *>> copias;  // filter column ← catalogue column
    bool vehiculo = false;     // carries the plate and model year
};

const std::vector<Filtro> &filtros() {
    static const std::vector<Filtro> lista = {
        {"stpAltaCatUsoCFDIEmp;1", "stpEliminarCatUsoCFDIEmp;1", "pCveUsoCFDI", "pCveUsoCFDI", "pNomUsoCFDI",
         "cat usocfdi empresa", "\"cat usocfdi\"", "cveusocfdi", nullptr, {}},
        {"stpAltaCatFormaPagoEmp;1", "stpEliminarCatFormaPagoEmp;1", "pCveFormaPago", "pCveFormaPago",
         "pNomFormaPago", "cat formapago empresa", "\"cat formapago\"", "cveformapago", nullptr, {}},
        {"stpAltaCatMetodoPagoEmp;1", "stpEliminarCatMetodoPagoEmp;1", "pCveMetodoPago", "pCveMetodoPago",
         "pNomMetodoPago", "cat metodopago empresa", "\"cat metodopago\"", "cvemetodopago", nullptr, {}},
        {"stpAltaCatClaveUnidadEmp;1", "stpEliminarCatClaveUnidadEmp;1", "pClaveUnidad", "pClaveUnidad", "pNomUnidad",
         "cat claveunidad empresa", "\"cat claveunidad\"", "claveunidad", nullptr, {}},
        {"stpAltaCatClaveProdServEmp;1", "stpEliminarCatClaveProdServEmp;1", "pClaveProdServ", "pClaveProdServ",
         nullptr, "cat claveprodserv empresa", "\"cat claveprodserv\"", "claveprodserv", nullptr, {}},
        {"stpAltaCatTipoRelacionEmp;1", "stpEliminarCatTipoRelacionEmp;1", "pCveTipoRelacion", "pCveTipoRelacion",
         "pNomTipoRelacion", "cat tiporelacion empresa", "\"cat tiporelacion\"", "cvetiporelacion", nullptr, {}},
        // The removing procedure of currencies bears this name.
        {"stpAltaCatMonedaEmp;1", "stpEliminarCatMonedanEmp;1", "pCveMoneda", "pCveMoneda", nullptr,
         "cat moneda empresa", "\"cat moneda\"", "cvemoneda", nullptr, {}},
        {"stpAltaCatFraccionAranEmp;1", "stpEliminarCatFraccionAranEmp;1", "pCveFraccion", "pCveFraccion", nullptr,
         "cat fraccionarancelaria empresa", "\"cat fraccionarancelaria\"", "cvefraccion", nullptr, {}},
        {"stpAltaCatUnidadAduanaEmp;1", "stpEliminarCatUnidadAdEmp;1", "pCveUnidadAd", "pCveUnidadAd", nullptr,
         "cat unidadaduana empresa", "\"cat unidadaduana\"", "cveunidadad", nullptr, {}},
        {"stpAltaCatCPCveUnidadPesoEmp;1", "stpEliminarCatCPClaveUnidadPesoEmp;1", "pCveUnidadPeso",
         "pCveUnidadPeso", nullptr, "catcp clave unidad peso empresa", "conta_general.\"catcp clave unidad peso\"",
         "claveunidad", "idcatcpclaveunidadpeso", {{"claveunidad", "claveunidad"}, {"nomunidad", "nomunidad"}}},
        {"stpAltaCatCPCveProdServEmp;1", "stpEliminarCatCPCveProdServEmp;1", "pCatCPCveProdServ", "pCveProdServ",
         nullptr, "catcp catalogo productos servicios empresa",
         "conta_general.\"catcp catalogo productos servicios\"", "claveprodserv", "idcatcpcatprodserv",
         {{"claveprodserv", "claveprodserv"}, {"descripcion", "descripcion"}, {"matpeligroso", "matpeligroso"}}},
        {"stpAltaCatCPCveProdSTCCEmp;1", "stpEliminarCatCPCveProdSTCCEmp;1", "pCatCPCveProdSTCC", "pCveProdSTCC",
         nullptr, "catcp claveprodstcc empresa", "\"catcp claveprodstcc\"", "clavestcc", nullptr, {}},
        {"stpAltaCatCPClaveUnidadEmp;1", "stpEliminarCatCPClaveUnidadEmp;1", "pClaveUnidad", "pClaveUnidad", nullptr,
         "catcp claveunidad empresa", "\"cat claveunidad\"", "claveunidad", nullptr, {}},
        {"stpAltaCatCPConfigAutotransporteEmp;1", "stpEliminarCatCPConfigAutoEmp;1", "pCveConfigAuto",
         "pCveConfigAuto", nullptr, "catcp configautotransporte empresa", "\"catcp configautotransporte\"",
         "cveconfigauto", "idcatcpconfigauto", {}, true},
        {"stpAltaCatCPMatPeligrosoEmp;1", "stpEliminarCatCPMatPeligrosoEmp;1", "pCveMatPeligroso",
         "pCveMatPeligroso", nullptr, "catcp material peligroso empresa", "conta_general.\"catcp material peligroso\"",
         "clavematpeligroso", "idcacpmatpeligroso",
         {{"clavematpeligroso", "clavematpeligroso"}, {"descripcion", "descripcion"}}},
        {"stpAltaCatCPSubtipoRemEmp;1", "stpEliminarCatCPSubtipoRemEmp;1", "pCveSubtipoRem", "pCveSubtipoRem",
         nullptr, "catcp subtiporem empresa", "\"catcp subtiporem\"", "cvesubtiporem", "idcatcpsubtiporem", {}},
        {"stpAltaCatCPTipoPermisoEmp;1", "stpEliminarCatCPTipoPermisoEmp;1", "pCveTipoPermiso", "pCveTipoPermiso",
         nullptr, "catcp tipopermiso empresa", "\"catcp tipopermiso\"", "clavetipopermiso", "idcatcptipopermiso", {}},
    };
    return lista;
}

QString L(const char *s) { return QString::fromLatin1(s); }

// Adds an entry of the catalogue to the company's filter: the entry must be
// in the catalogue; an entry already in the filter stays as it is (the
// vehicle configuration takes the new plate and year).  Gives the filter
// row's id, 0 when the key is not in the catalogue.
int altaFiltro(const Filtro &f, db::ProcContext &ctx) {
    const QString clave = ctx.text(L(f.clave)).trimmed();
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    // Table and column names come from the fixed list above, never from the caller.
    db::Query c(ctx.conn, QStringLiteral("SELECT * FROM %1 WHERE %2 = :c").arg(L(f.catalogo), L(f.columnaClave)));
    c.bind(QStringLiteral("c"), clave);
    c.open();
    if (c.eof()) return 0;
    const QString tabla = L(f.tabla);
    const QString idFiltro = QStringLiteral("id") + QString(tabla).remove(u' ');
    Fila fila{{QStringLiteral("idempresa"), empresa}, {QStringLiteral("usuario"), ctx.value(QStringLiteral("pNomUsuario"))}};
    QString columnaFiltro;
    QVariant valorFiltro;
    if (f.idCatalogo) {
        columnaFiltro = L(f.idCatalogo);
        valorFiltro = c.field(columnaFiltro).value();
        for (const auto &[destino, origen] : f.copias) fila.emplace_back(L(destino), c.field(L(origen)).value());
    } else {
        columnaFiltro = L(f.columnaClave);
        valorFiltro = clave;
    }
    c.close();
    fila.emplace_back(columnaFiltro, valorFiltro);
    if (f.vehiculo) {
        fila.emplace_back(QStringLiteral("placavm"), ctx.value(QStringLiteral("pPlacaVM")));
        fila.emplace_back(QStringLiteral("aniomodelovm"), ctx.value(QStringLiteral("pAnioModeloVM")));
    }
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT MIN(%1) AS id FROM \"%2\" WHERE idempresa = :e AND %3 = :v")
                  .arg(idFiltro, tabla, columnaFiltro),
              {{"e", empresa}, {"v", valorFiltro}}, 0)
            .toLongLong();
    if (existente > 0) {
        if (f.vehiculo)
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"%1\" SET placavm = :p, aniomodelovm = :a WHERE %2 = :i").arg(tabla, idFiltro),
                    {{"p", ctx.value(QStringLiteral("pPlacaVM"))},
                     {"a", ctx.value(QStringLiteral("pAnioModeloVM"))},
                     {"i", existente}});
        return int(existente);
    }
    const qint64 id = insertaFila(ctx, tabla, idFiltro, fila);
    return id > 0 ? int(id) : 0;
}

// Removes the entry from the company's filter (other companies keep theirs).
// 1 when it was removed, 0 when the filter did not hold it.
int eliminaFiltro(const Filtro &f, db::ProcContext &ctx) {
    const QString clave = ctx.text(L(f.claveElimina)).trimmed();
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    int n = 0;
    if (f.idCatalogo)
        n = ejecuta(ctx.conn,
                    QStringLiteral("DELETE FROM \"%1\" WHERE idempresa = :e AND %2 IN (SELECT %2 FROM %3 WHERE %4 = :c)")
                        .arg(L(f.tabla), L(f.idCatalogo), L(f.catalogo), L(f.columnaClave)),
                    {{"e", empresa}, {"c", clave}});
    else
        n = ejecuta(ctx.conn,
                    QStringLiteral("DELETE FROM \"%1\" WHERE idempresa = :e AND %2 = :c").arg(L(f.tabla), L(f.columnaClave)),
                    {{"e", empresa}, {"c", clave}});
    return n > 0 ? 1 : 0;
}

// --- The company's units of measure -------------------------------------------------

int eliminarUniMedEmp(db::ProcContext &ctx) {
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"unidades medida empresas\" WHERE idempresa = :e"),
                {{"e", ctx.value(QStringLiteral("pIDEmpresa"))}});
    });
    return ok ? 1 : -307;
}

// A unit by name: the firm's unit of that name, which is created when missing.
int altaUnidadesMedEmp(db::ProcContext &ctx) {
    const QString nombre = ctx.text(QStringLiteral("pNomUnidadMed")).trimmed();
    if (nombre.isEmpty()) return 0;
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")), usuario = ctx.value(QStringLiteral("pNomUsuario"));
    qint64 unidad = valor(ctx.conn,
                          QStringLiteral("SELECT MIN(idunidadmed) AS id FROM \"unidades medida\" WHERE nomunidadmed = :n"),
                          {{"n", nombre}}, 0)
                        .toLongLong();
    if (unidad <= 0)
        unidad = insertaFila(ctx, QStringLiteral("unidades medida"), QStringLiteral("idunidadmed"),
                             {{QStringLiteral("nomunidadmed"), nombre},
                              {QStringLiteral("descripcion"), nombre},
                              {QStringLiteral("nomfijo"), nombre.toUpper()},
                              {QStringLiteral("usuario"), usuario}});
    if (unidad <= 0) return 0;
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT MIN(idunidadmedempresa) AS id FROM \"unidades medida empresas\" "
                             "WHERE idempresa = :e AND nomunidadmed = :n"),
              {{"e", empresa}, {"n", nombre}}, 0)
            .toLongLong();
    if (existente > 0) return int(existente);
    const qint64 id = insertaFila(ctx, QStringLiteral("unidades medida empresas"), QStringLiteral("idunidadmedempresa"),
                                  {{QStringLiteral("idempresa"), empresa},
                                   {QStringLiteral("idunidadmed"), unidad},
                                   {QStringLiteral("nomunidadmed"), nombre},
                                   {QStringLiteral("usuario"), usuario}});
    return id > 0 ? int(id) : 0;
}

}  // namespace

void registraMaestrosCatalogos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaCatalogoProdServ;1"),
          {{"pClave", K::Text}, {"pDescripcion", K::Text}, {"pUsuario", K::Text}}, altaCatalogoProdServ);
    r.add(QStringLiteral("stpAltaCatalogoDivision;1"),
          {{"pTipo", K::Text}, {"pClave", K::Text}, {"pNomDivision", K::Text}, {"pUsuario", K::Text}},
          altaCatalogoDivision);
    r.add(QStringLiteral("stpAltaCatalogoGrupo;1"), {{"pClave", K::Text}, {"pNomGrupo", K::Text}, {"pUsuario", K::Text}},
          altaCatalogoGrupo);
    r.add(QStringLiteral("stpAltaCatalogoFraccionAran;1"),
          {{"pCveFraccion", K::Text}, {"pDescripcion", K::Text}, {"pCveUnidadAd", K::Text}}, altaCatalogoFraccionAran);

    // One body for each half of every filter, over the table of catalogues.
    for (const Filtro &f : filtros()) {
        std::vector<db::ProcParam> alta{{L(f.clave), K::Text}}, elimina{{L(f.claveElimina), K::Text}};
        if (f.nombre) {
            alta.emplace_back(L(f.nombre), K::Text);
            elimina.emplace_back(L(f.nombre), K::Text);
        }
        alta.emplace_back("pIDEmpresa", K::Integer);
        elimina.emplace_back("pIDEmpresa", K::Integer);
        if (f.vehiculo) {
            alta.emplace_back("pPlacaVM", K::Text);
            alta.emplace_back("pAnioModeloVM", K::Integer);
        }
        alta.emplace_back("pNomUsuario", K::Text);
        elimina.emplace_back("pNomUsuario", K::Text);
        const Filtro *p = &f;
        r.add(L(f.alta), alta, [p](db::ProcContext &ctx) { return altaFiltro(*p, ctx); });
        r.add(L(f.elimina), elimina, [p](db::ProcContext &ctx) { return eliminaFiltro(*p, ctx); });
    }

    r.add(QStringLiteral("stpEliminarUniMedEmp;1"), {{"pIDEmpresa", K::Integer}}, eliminarUniMedEmp);
    r.add(QStringLiteral("stpAltaUnidadesMedEmp"),
          {{"pNomUnidadMed", K::Text}, {"pIDEmpresa", K::Integer}, {"pNomUsuario", K::Text}}, altaUnidadesMedEmp);
}

}  // namespace qv::procedures
