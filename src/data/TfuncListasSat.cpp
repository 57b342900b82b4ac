// SAT catalogue lists: a display list ("clave - descripción"), the key, the
// description and the id of every row, then the extra columns some members
// keep; the carta porte place catalogues show the name alone.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncListas.h"

#include <vector>

using namespace qv::listas;

namespace {

// A column beyond the four that every catalogue has. `primera` is what its list holds in the first
// entry, blank or "0" depending on how the column is read later.
struct Extra {
    const char *columna;
    const char *primera;
    bool valor = false;  // read as a value: a NULL stops the filling
};

// Describes one SELECT. The names are pasted into the SQL, where they can't be bound, so they must
// be literals and never input. The column names also serve to read the fields back, while `fuente`
// may carry a schema and quotes. `orden` needn't be one of the selected columns.
struct Catalogo {
    const char *fuente;
    const char *clave;
    const char *descripcion;
    const char *id;
    const char *orden;
    // Must have the same length and order as the lists given to llenaCatalogo, since the two are
    // paired by position only.
    std::vector<Extra> extras = {};
    bool unica = false;  // a single row is chosen by itself
    // Needed only for a source whose name lacks the "_empresa" ending, because that ending is
    // enough to get the company filter.
    bool porEmpresa = false;
};

QString col(const char *c) {
    return QString::fromLatin1(c);
}

// `listas`: display, key, description, id, extras (in that order of
// meaning, whatever order the caller passed them in).
void llenaCatalogo(const Catalogo &c, Lista &display, Lista &clave, Lista &descripcion, Lista &id,
                   std::vector<Lista *> extras = {}, QString condicion = {}, Valores valores = {}) {
    // This order is the order in which each row is written further down, so the two must change
    // together. The first entry has blank texts and id "0", which lets a caller tell it from a
    // record by the id.
    std::vector<ListasParalelas::Miembro> miembros{
        {display, QString()}, {clave, QString()}, {descripcion, QString()}, {id, QStringLiteral("0")}};
    // Pairs each extra list with its description by index. There must be as many lists as
    // descriptions: more lists would read past the end of c.extras, and fewer would make rows
    // wider than the group. With two extras, a row has six values.
    for (size_t i = 0; i < extras.size(); ++i)
        miembros.emplace_back(extras[i], QString::fromLatin1(c.extras[i].primera));
    ListasParalelas grupo(std::move(miembros));

    QStringList columnas{col(c.clave), col(c.descripcion), col(c.id)};
    for (const Extra &e : c.extras) columnas.append(col(e.columna));
    // A view of the company's own copy of a SAT catalogue ("..._empresa")
    // holds every company's rows: it reads by company whoever names it.
    if (c.porEmpresa || QByteArrayView(c.fuente).endsWith("_empresa")) {
        // Goes in front of the caller's condition, which keeps its own leading " AND ". For
        // example " AND encfdi = 1" becomes " AND idempresa = :idempresa AND encfdi = 1".
        condicion.prepend(QStringLiteral(" AND idempresa = :idempresa"));
        valores.emplace_back(QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa);
    }
    // Conditions are all written with a leading " AND ", so they can be joined in any number, and
    // only the first becomes WHERE. The 5 is the length of " AND " with both blanks: " AND
    // nummeses > 12" turns into " WHERE nummeses > 12". An empty condition stays empty and the
    // whole catalogue is read. A condition without that exact start would be glued to the source
    // name.
    if (condicion.startsWith(QLatin1String(" AND "))) condicion.replace(0, 5, QStringLiteral(" WHERE "));
    // The four texts are replaced in a single call, so a percent sign inside one of them is not
    // taken for another place marker. Chained arg() calls would not give that.
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                            .arg(columnas.join(QStringLiteral(", ")), col(c.fuente), condicion, col(c.orden));
    // Converted once here and not again for each row, as some catalogues can be long.
    const QString cClave = col(c.clave), cDesc = col(c.descripcion), cId = col(c.id);
    QStringList cExtras;
    for (const Extra &e : c.extras) cExtras.append(col(e.columna));
    llena(func->Conexion(), grupo, sql, valores, [&](const qv::db::Query &q, ListasParalelas::Fila &fila) {
        // Key and description are read with valor, so a NULL in either stops the filling, as told
        // at Extra::valor. The id is read with texto.
        QString k = valor(q, cClave);
        QString d = valor(q, cDesc);
        // The display text has to be written first, while k and d still hold their contents; after
        // the moves they must not be read. Key "01" and description "Efectivo" give "01 -
        // Efectivo", "01", "Efectivo" and the id.
        fila << k + QStringLiteral(" - ") + d << std::move(k) << std::move(d) << texto(q, cId);
        for (size_t i = 0; i < c.extras.size(); ++i)
            fila << (c.extras[i].valor ? valor(q, cExtras[qsizetype(i)]) : texto(q, cExtras[qsizetype(i)]));
    });
    grupo.publica(0);
    // Comes after the rows are published because it works on the display list itself. It therefore
    // sees the rows left by the condition, not the whole catalogue.
    if (c.unica) eligeUnica(display);
}

// Leaves both flags off and has no extras; callers add those to the returned copy. A source ending
// in "_empresa" is still read by company, because llenaCatalogo looks at the name as well.
Catalogo sat(const char *fuente, const char *clave, const char *descripcion, const char *id, const char *orden) {
    return Catalogo{fuente, clave, descripcion, id, orden};
}
// `unica` has no default, so each company catalogue states whether a lone row is chosen for the
// user.
Catalogo satEmpresa(const char *fuente, const char *clave, const char *descripcion, const char *id, const char *orden,
                    bool unica) {
    Catalogo c{fuente, clave, descripcion, id, orden};
    c.porEmpresa = true;
    c.unica = unica;
    return c;
}
// For catalogues shared by all companies: a lone row is chosen, and no company filter is added
// unless the source name ends in "_empresa".
Catalogo satUnica(const char *fuente, const char *clave, const char *descripcion, const char *id, const char *orden) {
    Catalogo c{fuente, clave, descripcion, id, orden};
    c.unica = true;
    return c;
}

// Carta porte places: the name alone is shown; the filter always applies.
void llenaLugar(const char *fuente, const char *filtro, const QString &valorFiltro, const char *nombre,
                const char *segunda, const char *tercera, const char *id, const char *orden, Lista &lNombre,
                Lista &lSegunda, Lista &lTercera, Lista &lId) {
    // The group order is name, second, third, id, and the row callback writes in that same order.
    // There is no combined "clave - descripción" text as in llenaCatalogo.
    ListasParalelas grupo(
        {{lNombre, QString()}, {lSegunda, QString()}, {lTercera, QString()}, {lId, QStringLiteral("0")}});
    // The filter's column is pasted into the SQL, but its value is bound. An empty value is
    // compared like any other, so it doesn't widen the list to every place. No company condition
    // is added.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = :filtro ORDER BY %7")
            .arg(col(nombre), col(segunda), col(tercera), col(id), col(fuente), col(filtro), col(orden));
    const QString cNombre = col(nombre), cSegunda = col(segunda), cTercera = col(tercera), cId = col(id);
    llena(func->Conexion(), grupo, sql, {{QStringLiteral("filtro"), valorFiltro}},
          [&](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              // The three texts are read with valor, so a NULL in any of them stops the filling,
              // even in a column that is not displayed.
              fila << valor(q, cNombre) << valor(q, cSegunda) << valor(q, cTercera) << texto(q, cId);
          });
    grupo.publica(0);
}

}  // namespace

// A blank person type, or one of blanks only, adds no condition and lists every régimen.
void Tfunc::LlenaCatRegimenFiscal(const QString &tipoPersona, Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    QString condicion;
    Valores valores;
    if (!tipoPersona.trimmed().isEmpty()) {
        // Rows with an empty tipopersona are offered for every type. The parentheses keep the OR
        // together: without them, a condition joined by AND would apply to one side only.
        condicion = QStringLiteral(" AND (tipopersona = :tipopersona OR tipopersona = '')");
        valores.emplace_back(QStringLiteral("tipopersona"), tipoPersona);
    }
    llenaCatalogo(sat("vista_cat_regimenfiscal", "cveregimen", "descripcion", "idcatregimenfiscal", "numregimen"),
                  display, clave, descripcion, id, {}, condicion, valores);
}

void Tfunc::LlenaCatClavePedimento(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        sat("vista_cat_clavepedimento", "cveclavepedimento", "descripcion", "idcatclavepedimento", "numclavepedimento"),
        display, clave, descripcion, id);
}

void Tfunc::LlenaCatIncoterm(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(sat("vista_cat_incoterm", "cveincoterm", "descripcion", "idcatincoterm", "numincoterm"), display,
                  clave, descripcion, id);
}

void Tfunc::LlenaCatMotivoTraslado(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        sat("vista_cat_motivotraslado", "cvemotivotraslado", "descripcion", "idcatmotivotraslado", "nummotivotraslado"),
        display, clave, descripcion, id);
}

void Tfunc::LlenaCatTipoOperacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        sat("vista_cat_tipooperacion", "cvetipooperacion", "descripcion", "idcattipooperacion", "numtipooperacion"),
        display, clave, descripcion, id);
}

// A blank country lists the states of all countries. Otherwise only those whose cvepais equals the
// value are read, sorted by name and not by key.
void Tfunc::LlenaCatEstado(const QString &cvePais, Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    QString condicion;
    Valores valores;
    if (!cvePais.trimmed().isEmpty()) {
        condicion = QStringLiteral(" AND cvepais = :cvepais");
        valores.emplace_back(QStringLiteral("cvepais"), cvePais);
    }
    llenaCatalogo(sat("vista_cat_estado", "cveestado", "nomestado", "idcatestado", "nomestado"), display, clave,
                  descripcion, id, {}, condicion, valores);
}

// Sorted by description while the display text starts with the key, so the visible entries don't
// look alphabetical by their first characters.
void Tfunc::LlenaCatPais(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(sat("vista_cat_pais", "cvepais", "descripcion", "idcatpais", "descripcion"), display, clave,
                  descripcion, id);
}

void Tfunc::LlenaCatMotivoCancelacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        sat("vista_cat_motivo_cancelacion", "cvemotivocancel", "descripcion", "idcatmotivocancel", "nummotivocancel"),
        display, clave, descripcion, id);
}

// This member takes description before key, unlike its neighbours, and the call below puts them
// back in llenaCatalogo's order. All the lists have the same type, so the compiler would not
// notice a swap.
void Tfunc::LlenaCatCveTransporte(Lst &display, Lst &descripcion, Lst &clave, Lst &id) {
    llenaCatalogo(
        sat("vista_catcp_cvetransporte", "cvetransporte", "descripcion", "idcvetransporte", "numcvetransporte"),
        display, clave, descripcion, id);
}

// Built with sat() but read by company because of the view's ending. A lone row is not chosen by
// itself here.
void Tfunc::LlenaCatClaveUnidadPeso(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        sat("vista_catcp_claveunidadpeso_empresa", "claveunidad", "nomunidad", "idcatcpclaveunidadpeso", "claveunidad"),
        display, clave, descripcion, id);
}

void Tfunc::LlenaCatProdServCP(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &matPeligroso) {
    Catalogo c =
        sat("vista_catcp_catprodserv_empresa", "claveprodserv", "descripcion", "idcatcpcatprodserv", "claveprodserv");
    // Goes into matPeligroso at the same index as the product, so the mark of the chosen row can
    // be read without another query. The first entry holds a blank.
    c.extras = {{"matpeligroso", ""}};
    llenaCatalogo(c, display, clave, descripcion, id, {&matPeligroso});
}

void Tfunc::LlenaCatConfigAutotransporte(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &placa,
                                         Lst &anioModelo) {
    Catalogo c = sat("vista_catcp_configautotransporte_empresa", "cveconfigauto", "descripcion", "idcatcpconfigauto",
                     "cveconfigauto");
    // The order must match {&placa, &anioModelo} in the call. The plate setting is read as a
    // value, so a NULL there stops the filling, while the model year goes through texto and has
    // "0" in the first entry.
    c.extras = {{"placavm", "", true}, {"aniomodelovm", "0"}};
    llenaCatalogo(c, display, clave, descripcion, id, {&placa, &anioModelo});
}

// Uses the carta porte view and sorts by key. LlenaCatClaveUnidad reads another view, sorts by
// name and chooses a lone row, so the two are not interchangeable.
void Tfunc::LlenaCatClaveUnidadCP(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(sat("vista_catcp_claveunidad_empresa", "claveunidad", "nomunidad", "idcatclaveunidad", "claveunidad"),
                  display, clave, descripcion, id);
}

void Tfunc::LlenaCatTipoPermiso(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &numPermiso) {
    Catalogo c = sat("vista_catcp_tipopermiso_empresa", "clavetipopermiso", "descripcion", "idcatcptipopermiso",
                     "clavetipopermiso");
    // The permit number runs parallel to the permit type; the first entry has none.
    c.extras = {{"numpermiso", ""}};
    llenaCatalogo(c, display, clave, descripcion, id, {&numPermiso});
}

void Tfunc::LlenaCatSubTipoRem(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &placaRemolque) {
    Catalogo c =
        sat("vista_catcp_subtiporem_empresa", "cvesubtiporem", "nomremolque", "idcatcpsubtiporem", "cvesubtiporem");
    // Each trailer's plate stays at the index of its subtype, so sorting one list alone would
    // break the link.
    c.extras = {{"placarem", ""}};
    llenaCatalogo(c, display, clave, descripcion, id, {&placaRemolque});
}

// With `sinPorDefinir`, key '99' is dropped in the query, before a lone row is looked for. A
// company holding only '03' and '99' then gets '03' chosen by itself; with the flag off both rows
// are listed and neither is chosen.
void Tfunc::LlenaCatFormaPago(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &bancarizado,
                              bool sinPorDefinir) {
    Catalogo c = satEmpresa("vista_cat_formapago_empresa", "cveformapago", "descripcion", "idcatformapago",
                            "numformapago", true);
    c.extras = {{"bancarizado", "0"}};
    llenaCatalogo(c, display, clave, descripcion, id, {&bancarizado},
                  sinPorDefinir ? QStringLiteral(" AND cveformapago <> '99'") : QString());
}

// The flags add up: with both set, a method must have encfdi = 1 and encomppago = 1, and with
// neither, all the company's methods are listed. If just one row passes, it is chosen.
void Tfunc::LlenaCatMetodoPago(Lst &display, Lst &clave, Lst &descripcion, Lst &id, bool soloCFDI, bool soloComplPago) {
    QString condicion;
    if (soloCFDI) condicion += QStringLiteral(" AND encfdi = 1");
    if (soloComplPago) condicion += QStringLiteral(" AND encomppago = 1");
    llenaCatalogo(satEmpresa("vista_cat_metodopago_empresa", "cvemetodopago", "descripcion", "idcatmetodopago",
                             "nummetodopago", true),
                  display, clave, descripcion, id, {}, condicion);
}

// Reads the general catalogue, not the company's copy as LlenaCatUsoCFDI does, so it also finds a
// use the company has not taken up. A blank key lists all uses. A lone match is not chosen by
// itself; it follows the first entry.
void Tfunc::LlenaCatUsoCFDIPorClave(Lst &display, Lst &clave, Lst &descripcion, Lst &id, const QString &cveUsoCFDI) {
    QString condicion;
    Valores valores;
    if (!cveUsoCFDI.trimmed().isEmpty()) {
        condicion = QStringLiteral(" AND cveusocfdi = :cveusocfdi");
        valores.emplace_back(QStringLiteral("cveusocfdi"), cveUsoCFDI);
    }
    llenaCatalogo(sat("vista_cat_usocfdi", "cveusocfdi", "descripcion", "idcatusocfdi", "numusocfdi"), display, clave,
                  descripcion, id, {}, condicion, valores);
}

// Offers only the uses in the login company's copy, and chooses the row when there is just one.
void Tfunc::LlenaCatUsoCFDI(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        satEmpresa("vista_cat_usocfdi_empresa", "cveusocfdi", "descripcion", "idcatusocfdi", "numusocfdi", true),
        display, clave, descripcion, id);
}

// Sorted by unit name, which is the second part of the display text, so that units can be looked
// up by name.
void Tfunc::LlenaCatClaveUnidad(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        satEmpresa("vista_cat_claveunidad_empresa", "claveunidad", "nomunidad", "idcatclaveunidad", "nomunidad", true),
        display, clave, descripcion, id);
}

void Tfunc::LlenaCatClaveProdServ(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(satEmpresa("vista_cat_claveprodserv_empresa", "claveprodserv", "descripcion", "idcatalogoprodserv",
                             "claveprodserv", true),
                  display, clave, descripcion, id);
}

// The schema is part of the source name because this view is read from conta_general. The name
// lacks the "_empresa" ending, so every company sees the same rows.
void Tfunc::LlenaCatMaterialPeligroso(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(satUnica("conta_general.vista_catcp_materialpeligroso", "clavematpeligroso", "descripcion",
                           "idcacpmatpeligroso", "clavematpeligroso"),
                  display, clave, descripcion, id);
}

void Tfunc::LlenaCatTipoEmbalaje(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        satUnica("vista_catcp_tipoembalaje", "clavetipoemb", "descripcion", "idcacptipoembalaje", "clavetipoemb"),
        display, clave, descripcion, id);
}

void Tfunc::LlenaCatTipoMateria(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        satUnica("vista_catcp_tipomateria", "clavetipomateria", "descripcion", "idcacptipomateria", "clavetipomateria"),
        display, clave, descripcion, id);
}

// No condition applies, so the list depends on the catalogue alone and is the same for every
// company and branch.
void Tfunc::LlenaCatFiguraTransporte(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(satUnica("vista_catcp_figuratransporte", "clavefiguratrans", "descripcion", "idcacpfiguratransporte",
                           "clavefiguratrans"),
                  display, clave, descripcion, id);
}

// Read by company, but a lone relation type is left for the user to pick: the last argument turns
// the automatic choice off.
void Tfunc::LlenaCatTipoRelacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(satEmpresa("vista_cat_tiporelacion_empresa", "cvetiporelacion", "descripcion", "idcattiporelacion",
                             "numtiporelacion", false),
                  display, clave, descripcion, id);
}

// The table name contains a blank, so the double quotes belong to the SQL name and must stay in
// the literal.
void Tfunc::LlenaCatPeriodicidad(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(sat("conta_general.\"cat periodicidad\"", "cveperiodicidad", "nomperiodicidad", "idcatperiodicidad",
                      "numperiodicidad"),
                  display, clave, descripcion, id);
}

// Lists the whole table, single months and two-month periods together. LlenaCatMesesPeriodicidad
// is the one that separates them.
void Tfunc::LlenaCatMeses(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(sat("conta_general.\"cat meses\"", "cvemeses", "nommeses", "idcatmeses", "nummeses"), display, clave,
                  descripcion, id);
}

void Tfunc::LlenaCatMesesPeriodicidad(const QString &cvePeriodicidad, Lst &display, Lst &clave, Lst &descripcion,
                                      Lst &id) {
    // "05" (bimestral) offers the two-month periods, numbered above 12.
    const QString condicion = cvePeriodicidad == QLatin1String("05") ? QStringLiteral(" AND nummeses > 12")
                                                                     : QStringLiteral(" AND nummeses BETWEEN 1 AND 12");
    // The comparison with "05" is exact, so "5" or an empty key falls into the 1 to 12 branch. The
    // two ranges don't overlap: 12 belongs to the single months and 13 to the two-month periods.
    llenaCatalogo(sat("conta_general.\"cat meses\"", "cvemeses", "nommeses", "idcatmeses", "nummeses"), display, clave,
                  descripcion, id, {}, condicion);
}

void Tfunc::LlenaCatObjetoImp(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        sat("conta_general.\"cat objetoimp\"", "cveobjetoimp", "nomobjetoimp", "idcatobjetoimp", "numobjetoimp"),
        display, clave, descripcion, id);
}

void Tfunc::LlenaCatExportacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(
        sat("conta_general.\"cat exportacion\"", "cveexportacion", "descripcion", "idcatexportacion", "numexportacion"),
        display, clave, descripcion, id);
}

// Each currency brings its tipomoneda along as an extra, blank in the first entry. A lone currency
// is not chosen by itself.
void Tfunc::LlenaCatMoneda(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &tipoMoneda) {
    Catalogo c = satEmpresa("vista_cat_moneda_empresa", "cvemoneda", "descripcion", "idcatmoneda", "nummoneda", false);
    c.extras = {{"tipomoneda", ""}};
    llenaCatalogo(c, display, clave, descripcion, id, {&tipoMoneda});
}

// The extra is the key of the customs unit for each fraction, the same column name that
// LlenaCatUnidadAduana uses as its key. It lets a caller go from the chosen fraction to its unit
// by index and then by key.
void Tfunc::LlenaCatFraccionArancelaria(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &cveUnidadAduana) {
    Catalogo c = satEmpresa("vista_cat_fraccionarancelaria_empresa", "cvefraccion", "descripcion", "idcatfraccion",
                            "cvefraccion", false);
    c.extras = {{"cveunidadad", ""}};
    llenaCatalogo(c, display, clave, descripcion, id, {&cveUnidadAduana});
}

void Tfunc::LlenaCatUnidadAduana(Lst &display, Lst &clave, Lst &descripcion, Lst &id) {
    llenaCatalogo(satEmpresa("vista_cat_unidadaduana_empresa", "cveunidadad", "descripcion", "idcatunidadad",
                             "numunidadad", false),
                  display, clave, descripcion, id);
}

// Lists the colonias of one postal code. Here the third list is a number of its own, whereas
// localities and municipalities repeat the name there.
void Tfunc::LlenaCatColonias(const QString &codigoPostal, Lst &nombre, Lst &clave, Lst &numero, Lst &id) {
    llenaLugar("conta_general.vista_catcp_colonias", "clavecodpostal", codigoPostal, "nomcolonia", "clavecolonia",
               "numcolonia", "idcatcpcolonia", "nomcolonia", nombre, clave, numero, id);
}

// "descripcion" is passed as both the displayed name and the third column, so `nombre` and
// `descripcion` receive equal text in each row. An empty state key doesn't list all localities,
// unlike a blank country in LlenaCatEstado.
void Tfunc::LlenaCatLocalidades(const QString &cveEstado, Lst &nombre, Lst &clave, Lst &descripcion, Lst &id) {
    llenaLugar("conta_general.vista_catcp_localidad", "cveestado", cveEstado, "descripcion", "cvelocalidad",
               "descripcion", "idcatcplocalidad", "descripcion", nombre, clave, descripcion, id);
}

// Works as LlenaCatLocalidades does, on the municipality view. The state key is the only filter,
// so a caller should refill the lists whenever the state changes.
void Tfunc::LlenaCatMunicipios(const QString &cveEstado, Lst &nombre, Lst &clave, Lst &descripcion, Lst &id) {
    llenaLugar("conta_general.vista_catcp_municipio", "cveestado", cveEstado, "descripcion", "cvemunicipio",
               "descripcion", "idcatcpmunicipio", "descripcion", nombre, clave, descripcion, id);
}
