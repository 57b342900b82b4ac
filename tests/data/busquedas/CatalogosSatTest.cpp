// SAT catalogue keys, default keys per document kind, the keys of an
// invoice's first line, related CFDI, currencies and exchange rates.
#include "tests/data/busquedas/BusquedasFixture.h"

#include <functional>
#include <string>

using qv::Currency;
using qv::Rate;

namespace {

using qv::test::Busquedas;

// One row per key-to-row routine: the row the test adds (with key "Z9" or
// similar), the key that finds it and the text the routine gives back.
struct CasoCatalogo {
    // Label for SCOPED_TRACE, so that a failure inside the shared loop says which routine it
    // belongs to.
    const char *nombre;
    // Complete SQL with its values written in and nothing bound; a quote inside a text is
    // therefore doubled, as in 'Prueba ''Z''', which is stored as Prueba 'Z'.
    const char *insercion;
    const char *tabla;
    // Id column of tabla; inserta() takes its maximum to learn the id the routine has to return.
    const char *columnaID;
    // The text sent to the routine. In the two PorDesc cases this is the description and texto is
    // the key, the other way round from the rest.
    QString clave;
    QString texto;
    // Returns the row's id, or 0 when nothing matches, and writes the found text through the last
    // argument. The lambdas give routines of different names one signature, so a single loop can
    // run them.
    std::function<int(Tfunc &, const QString &, QString &)> rutina;
};

// Each routine gets the same five checks: the exact key finds the row and its text, while the key
// in lower case, with a leading blank or empty finds nothing.
TEST_F(Busquedas, SatKeysGiveTheCatalogueRow) {
    // A new case needs a clave with at least one capital letter. The loop expects its lower-case
    // form to find nothing, and a key of digits alone would stay the same under toLower() and
    // still be found.
    const CasoCatalogo casos[] = {
        {"TipoComprobante",
         "INSERT INTO conta_general.\"cat tipo comprobante\" (numtipocomprobante, cvetipocomprobante, descripcion) "
         "VALUES (99, 'Z', 'Prueba ''Z''')",
         "conta_general.\"cat tipo comprobante\"", "idcattipocomprobante", QStringLiteral("Z"),
         QStringLiteral("Prueba 'Z'"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatTipoComprobante(k, t); }},
        {"TipoRelacion", "INSERT INTO \"cat tiporelacion\" (cvetiporelacion, descripcion) VALUES ('Z9', 'Relación Z')",
         "\"cat tiporelacion\"", "idcattiporelacion", QStringLiteral("Z9"), QStringLiteral("Relación Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatTipoRelacion(k, t); }},
        {"Exportacion",
         "INSERT INTO conta_general.\"cat exportacion\" (cveexportacion, descripcion) VALUES ('Z9', 'Exportación Z')",
         "conta_general.\"cat exportacion\"", "idcatexportacion", QStringLiteral("Z9"), QStringLiteral("Exportación Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatExportacion(k, t); }},
        {"FormaPagoPorClave",
         "INSERT INTO \"cat formapago\" (cveformapago, descripcion) VALUES ('Z9', 'Vale de despensa ñ')",
         "\"cat formapago\"", "idcatformapago", QStringLiteral("Z9"), QStringLiteral("Vale de despensa ñ"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatFormaPagoPorClave(k, t); }},
        {"FormaPagoPorDesc",
         "INSERT INTO \"cat formapago\" (cveformapago, descripcion) VALUES ('Z8', 'Pago en \"especie\"')",
         "\"cat formapago\"", "idcatformapago", QStringLiteral("Pago en \"especie\""), QStringLiteral("Z8"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatFormaPagoPorDesc(k, t); }},
        {"MetodoPagoPorClave", "INSERT INTO \"cat metodopago\" (cvemetodopago, descripcion) VALUES ('Z9', 'Método Z')",
         "\"cat metodopago\"", "idcatmetodopago", QStringLiteral("Z9"), QStringLiteral("Método Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatMetodoPagoPorClave(k, t); }},
        {"MetodoPagoPorDesc", "INSERT INTO \"cat metodopago\" (cvemetodopago, descripcion) VALUES ('Z8', 'Método Y')",
         "\"cat metodopago\"", "idcatmetodopago", QStringLiteral("Método Y"), QStringLiteral("Z8"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatMetodoPagoPorDesc(k, t); }},
        {"ClaveUnidad", "INSERT INTO \"cat claveunidad\" (claveunidad, nomunidad) VALUES ('ZZ9', 'Unidad Z')",
         "\"cat claveunidad\"", "idcatclaveunidad", QStringLiteral("ZZ9"), QStringLiteral("Unidad Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatClaveUnidad(k, t); }},
        {"ProdServ", "INSERT INTO \"cat claveprodserv\" (claveprodserv, descripcion) VALUES ('9999999Z', 'Bien Z')",
         "\"cat claveprodserv\"", "idcatalogoprodserv", QStringLiteral("9999999Z"), QStringLiteral("Bien Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatProdServ(k, t); }},
        {"ObjetoImp",
         "INSERT INTO conta_general.\"cat objetoimp\" (cveobjetoimp, nomobjetoimp) VALUES ('Z9', 'Objeto Z')",
         "conta_general.\"cat objetoimp\"", "idcatobjetoimp", QStringLiteral("Z9"), QStringLiteral("Objeto Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatObjetoImp(k, t); }},
        {"Estado", "INSERT INTO \"cat estado\" (cveestado, cvepais, nomestado) VALUES ('ZZ9', 'MEX', 'Estado Z')",
         "\"cat estado\"", "idcatestado", QStringLiteral("ZZ9"), QStringLiteral("Estado Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatEstado(k, t); }},
        {"Pais", "INSERT INTO \"cat pais\" (cvepais, descripcion) VALUES ('ZZ9', 'País Z')", "\"cat pais\"",
         "idcatpais", QStringLiteral("ZZ9"), QStringLiteral("País Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatPais(k, t); }},
        {"Localidad",
         "INSERT INTO conta_general.\"catcp localidad\" (cvelocalidad, cveestado, descripcion) "
         "VALUES ('Z9', 'ZZ9', 'Localidad Z')",
         "conta_general.\"catcp localidad\"", "idcatcplocalidad", QStringLiteral("Z9"), QStringLiteral("Localidad Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatLocalidad(k, t); }},
        {"RegimenFiscal", "INSERT INTO \"cat regimenfiscal\" (cveregimen, descripcion) VALUES ('Z99', 'Régimen Z')",
         "\"cat regimenfiscal\"", "idcatregimenfiscal", QStringLiteral("Z99"), QStringLiteral("Régimen Z"),
         [](Tfunc &f, const QString &k, QString &t) { return f.IDCatRegimenFiscal(k, t); }},
    };
    for (const CasoCatalogo &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The row is added just before its routine runs, so the expected id comes from the table
        // and not from a number fixed in the test. The SQL is read as UTF-8 because several
        // descriptions carry accents.
        const int id =
            inserta(QString::fromUtf8(c.insercion), {}, QString::fromUtf8(c.tabla), QString::fromUtf8(c.columnaID));
        // A starting text that no row holds: a routine that forgot to write its output would leave
        // "previo" behind and fail the comparison.
        QString texto = QStringLiteral("previo");
        EXPECT_EQ(c.rutina(f(), c.clave, texto), id);
        EXPECT_EQ(texto, c.texto);
        // Filled again so that the miss below has something to clear; after the hit above, texto
        // holds the row's own text.
        texto = QStringLiteral("previo");
        EXPECT_EQ(c.rutina(f(), c.clave.toLower(), texto), 0);  // sent as written
        // A miss has to empty the output as well as return 0, or a caller would keep the text of
        // an earlier lookup.
        EXPECT_EQ(texto, QString());
        // The key is not trimmed: " Z9" does not find the row stored as "Z9".
        EXPECT_EQ(c.rutina(f(), u' ' + c.clave, texto), 0);
        // An empty key is a plain miss with id 0, even though the catalogue now holds at least the
        // row just added.
        EXPECT_EQ(c.rutina(f(), QString(), texto), 0);
    }
}

// A colonia key repeats from one postal code to the next: the colonia of a
// key is the one of the postal code given, sent as written.
TEST_F(Busquedas, SatColoniaWithinItsPostalCode) {
    const QString tabla = QStringLiteral("conta_general.\"catcp colonia\"");
    // Both rows share the key Z998 and differ in postal code and name. This one goes in first and
    // so should get the lower id.
    const int otra = inserta(QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (clavecolonia, "
                                            "clavecodpostal, nomcolonia) VALUES ('Z998', '99998', 'Colonia Otra')"),
                             {}, tabla, QStringLiteral("idcatcpcolonia"));
    const int suya = inserta(QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (clavecolonia, "
                                            "clavecodpostal, nomcolonia) VALUES ('Z998', '99999', 'Colonia Suya')"),
                             {}, tabla, QStringLiteral("idcatcpcolonia"));
    // The order matters to the first case below: a lookup that ignored the postal code and took
    // the lowest id would return otra, and the mismatch with suya would show it. The test stops
    // here if the ids came out otherwise.
    ASSERT_GT(suya, otra);
    const struct {
        const char *clave, *codigoPostal;
        // Expected id; 0 stands for no match. The cases cover the right pair twice, an unknown
        // postal code, a key in lower case or with a leading blank, and each argument left empty.
        int id;
    } casos[] = {{"Z998", "99999", suya}, {"Z998", "99998", otra}, {"Z998", "99997", 0},
                 {"z998", "99999", 0},    {" Z998", "99999", 0},   {"Z998", "", 0}, {"", "99999", 0}};
    for (const auto &c : casos) {
        // Key and postal code together name the case in a failure, since the same key appears in
        // several of them.
        SCOPED_TRACE(std::string(c.clave) + "/" + c.codigoPostal);
        EXPECT_EQ(f().IDCatColoniaDeCP(QString::fromLatin1(c.clave), QString::fromLatin1(c.codigoPostal)), c.id);
    }
}

TEST_F(Busquedas, SatCurrencies) {
    // Key, description and type are three different texts, so a lookup that searched the wrong
    // column would not find the row.
    const int id = inserta(QStringLiteral("INSERT INTO \"cat moneda\" (cvemoneda, descripcion, tipomoneda) "
                                          "VALUES ('ZZZ', 'Moneda Z', 'Zetas')"),
                           {}, QStringLiteral("\"cat moneda\""), QStringLiteral("idcatmoneda"));
    EXPECT_EQ(f().IDCatMonedaPorClave(QStringLiteral("ZZZ")), id);
    EXPECT_EQ(f().IDCatMonedaPorTipo(QStringLiteral("Zetas")), id);
    // Neither lookup folds case: "zzz" misses ZZZ, and "ZETAS" misses Zetas, each with id 0.
    EXPECT_EQ(f().IDCatMonedaPorClave(QStringLiteral("zzz")), 0);
    EXPECT_EQ(f().IDCatMonedaPorTipo(QStringLiteral("ZETAS")), 0);
}

TEST_F(Busquedas, UnitsByNameSynonymAndTag) {
    // The name and the tag list both contain '%', and one tag contains '_'. These are the LIKE
    // wildcards, so the row shows whether a search takes them as ordinary characters.
    const int id = inserta(QStringLiteral("INSERT INTO \"cat claveunidad\" (claveunidad, nomunidad, tags) "
                                          "VALUES ('ZZ8', 'Garrafón 20%', 'garrafon,bidon_grande,20%')"),
                           {}, QStringLiteral("\"cat claveunidad\""), QStringLiteral("idcatclaveunidad"));
    // Neither starting value can be a right answer: a hit gives a positive id, and a miss has to
    // write 0 and an empty key.
    int got = -1;
    QString clave = QStringLiteral("previo");
    f().IDCatClaveUnidadPorNombre(QStringLiteral("Garrafón 20%"), got, clave);
    EXPECT_EQ(std::pair(got, clave), std::pair(id, QStringLiteral("ZZ8")));
    // Only the first letter differs from the stored name. The search by name is exact, so this is
    // a miss that also clears the values left by the hit above.
    f().IDCatClaveUnidadPorNombre(QStringLiteral("garrafón 20%"), got, clave);
    EXPECT_EQ(std::pair(got, clave), std::pair(0, QString()));

    QString nombre = QStringLiteral("previo");
    // The synonym is trimmed before it is looked up: "  pza " becomes "pza" and gives "Pieza". The
    // test adds no row for it.
    f().NomUnidadPorSinonimo(QStringLiteral("  pza "), nombre);
    EXPECT_EQ(nombre, QStringLiteral("Pieza"));
    // An unknown synonym leaves an empty name, not the "Pieza" of the call before.
    f().NomUnidadPorSinonimo(QStringLiteral("xyz"), nombre);
    EXPECT_EQ(nombre, QString());

    // Each text is searched among the tags; encontrado says whether the unit added above may be
    // the answer. With '%' as a wildcard, "bidon_g%" would match the tag bidon_grande, which is
    // why it is listed as a miss.
    struct Caso {
        QString texto;
        bool encontrado;
    } casos[] = {
        {QStringLiteral("GARRAFON"), true},                                            // any case
        {QStringLiteral("bidon_grande"), true},                                        // '_' as a letter
        {QStringLiteral("20%"), true},           {QStringLiteral("bidon_g%"), false},  // '%' is not a wildcard
        {QStringLiteral("bidonXgrande"), false},
    };
    for (const Caso &c : casos) {
        QString n, k;
        // Starts at -1, which is never the id of the added unit, so the checks below cannot pass
        // or fail on a leftover value.
        int i = -1;
        const bool r = f().BuscaClaveUnidadPorTag(c.texto, n, k, i);
        // Other units of the catalogue may carry the same words; ours must
        // be found where expected and nothing wildcard-like otherwise.
        if (c.encontrado) {
            EXPECT_TRUE(r) << c.texto.toStdString();
            // Name and key are compared only when the hit is the unit added here, because a
            // different unit with the same tag would rightly bring its own texts.
            if (r && i == id) {
                EXPECT_EQ(std::pair(n, k), std::pair(QStringLiteral("Garrafón 20%"), QStringLiteral("ZZ8")));
            }
        } else {
            // A miss is judged by the id alone: the search may end on some other unit, as long as
            // it is not this one.
            EXPECT_NE(i, id) << c.texto.toStdString();
        }
    }
    // No tag is expected to hold this text. The outputs start as "x", "x" and -1, so the final
    // comparison proves that a failed search resets the three of them to empty, empty and 0.
    QString n = QStringLiteral("x"), k = QStringLiteral("x");
    int i = -1;
    EXPECT_FALSE(f().BuscaClaveUnidadPorTag(QStringLiteral("qqqq%zzzz"), n, k, i));
    EXPECT_EQ(std::tuple(n, k, i), std::tuple(QString(), QString(), 0));
}

TEST_F(Busquedas, DefaultKeysAndFirstLineKeys) {
    // The five outputs start with a text so that a value left unwritten shows up in the checks
    // that follow.
    QString ps = QStringLiteral("x"), un = QStringLiteral("x"), fp = QStringLiteral("x"), mp = QStringLiteral("x"),
            mon = QStringLiteral("x");
    ASSERT_TRUE(f().DatosSATComprobante(QStringLiteral("Pago"), ps, un, fp, mp, mon));
    EXPECT_EQ(std::pair(ps, un), std::pair(QStringLiteral("84111506"), QStringLiteral("ACT")));
    // An unknown document kind returns false and clears what the "Pago" call wrote; the five texts
    // joined are empty only if each one is.
    EXPECT_FALSE(f().DatosSATComprobante(QStringLiteral("Recibo"), ps, un, fp, mp, mon));
    EXPECT_EQ(ps + un + fp + mp + mon, QString());

    // A plain table under the name the routine reads, with just the columns needed here, lets the
    // test set invoice lines directly, NULL keys included.
    replaceRelation(QStringLiteral("vista_facturas_detalles"),
                    QStringLiteral("CREATE TABLE vista_facturas_detalles (idfacturadetalle INTEGER, idfactura INTEGER, "
                                   "claveprodserv VARCHAR(8), claveunidad VARCHAR(5), nomunidad VARCHAR(50))"));
    exec(
        QStringLiteral("INSERT INTO vista_facturas_detalles VALUES (8, 3, '43211500', 'H87', 'Pieza'), "
                       "(5, 3, '81111500', 'E48', 'Unidad de servicio'), (9, 4, NULL, NULL, NULL)"));
    QString nom;
    ASSERT_TRUE(f().ClavesSATPrimerDetalle(3, ps, un, nom));
    EXPECT_EQ(std::tuple(ps, un, nom),
              std::tuple(QStringLiteral("81111500"), QStringLiteral("E48"), QStringLiteral("Unidad de servicio")));
    // A line that exists with NULL keys still counts as found: the result is true and the texts
    // are empty. Invoice 5 has no line at all, and only that gives false.
    ASSERT_TRUE(f().ClavesSATPrimerDetalle(4, ps, un, nom));
    EXPECT_EQ(ps + un + nom, QString());
    EXPECT_FALSE(f().ClavesSATPrimerDetalle(5, ps, un, nom));
}

TEST_F(Busquedas, ProductKeyByDescriptionAndRelatedFolio) {
    // MIN over an empty catalogue is NULL and becomes 0 here, in which case the product half of
    // the test is left out and the related folios are still checked.
    const int ps = valor(QStringLiteral("SELECT MIN(idcatalogoprodserv) FROM \"cat claveprodserv\"")).toInt();
    if (ps > 0) {
        // The doubled quotes store the description as Consultoría 'express'. Searching for it
        // shows that quotes in the searched text reach the query as data.
        exec(QStringLiteral("INSERT INTO productos (idempresa, numproducto, claveproducto, descripcion, "
                            "idcatalogoprodserv) VALUES (1, 71, 'X71', 'Consultoría ''express''', :ps)"),
             {{"ps", ps}});
        int id = -1;
        QString clave;
        f().ProdServPorDescProducto(QStringLiteral("Consultoría 'express'"), id, clave);
        EXPECT_EQ(id, ps);
        // The product points at whatever key comes first in the catalogue, so the test can ask
        // only that the key is not empty.
        EXPECT_FALSE(clave.isEmpty());
        // One letter in another case is enough to miss, and both outputs go back to 0 and empty.
        f().ProdServPorDescProducto(QStringLiteral("consultoría 'express'"), id, clave);
        EXPECT_EQ(std::pair(id, clave), std::pair(0, QString()));
    }

    replaceRelation(QStringLiteral("vista_facturas_cfdi_relacionados"),
                    QStringLiteral("CREATE TABLE vista_facturas_cfdi_relacionados (idfacturacfdirel INTEGER, "
                                   "idfactura INTEGER, idfacturarel INTEGER, idcattiporelacion INTEGER, "
                                   "cvetiporelacion VARCHAR(3), serie VARCHAR(25), numfactura INTEGER)"));
    // Invoice 20 has two related documents. The blanks around the series, 'A ' and ' NC', are
    // there to be trimmed when the folio is put together.
    exec(
        QStringLiteral("INSERT INTO vista_facturas_cfdi_relacionados VALUES (1, 20, 11, 4, '04', 'A ', 125), "
                       "(2, 20, 12, 1, '01', ' NC', 7)"));
    // Relation id 0 and a blank key mean no filter, so the first row answers: 'A ' trimmed plus
    // 125 gives A125.
    EXPECT_EQ(f().FolioFacturaRelacionada(20, 0, QStringLiteral("  ")), QStringLiteral("A125"));
    // The relation id alone picks the second row: ' NC' trimmed plus 7 gives NC7.
    EXPECT_EQ(f().FolioFacturaRelacionada(20, 1, QString()), QStringLiteral("NC7"));
    // With id 0 the key does the filtering, and '01' leads to the same second row.
    EXPECT_EQ(f().FolioFacturaRelacionada(20, 0, QStringLiteral("01")), QStringLiteral("NC7"));
    // When both are given, both must hold. The first row has id 4 but key '04', the second has key
    // '01' but id 1, so neither matches and the folio is empty.
    EXPECT_EQ(f().FolioFacturaRelacionada(20, 4, QStringLiteral("01")), QString());
    EXPECT_EQ(f().FolioFacturaRelacionada(21, 0, QString()), QString());
}

TEST_F(Busquedas, CurrenciesAndExchangeRates) {
    const int dolares = valor(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")).toInt();
    // Later checks depend on a real currency id, so the test stops here if the firm has no
    // dollars.
    ASSERT_GT(dolares, 0);
    EXPECT_EQ(f().TipoMonedaPorID(dolares), QStringLiteral("Dólares"));
    EXPECT_EQ(f().TipoMonedaPorID(0), QString());
    // The symbol is read from the table and not written in the test, which keeps the check valid
    // whatever symbol the firm uses.
    const QString simbolo =
        valor(QStringLiteral("SELECT simbolo FROM monedas WHERE idmoneda = :m"), {{"m", dolares}}).toString();
    EXPECT_EQ(f().SimboloMoneda(QStringLiteral("Dólares")), simbolo);
    // The currency name must match in case and in accents: neither DÓLARES nor Dolares finds the
    // row.
    EXPECT_EQ(f().SimboloMoneda(QStringLiteral("DÓLARES")), QString());
    EXPECT_EQ(f().SimboloMoneda(QStringLiteral("Dolares")), QString());

    // The demo rates: 18.1250 on 02/01/2026, several in December 2026.
    EXPECT_EQ(f().TipoCambioDia(dolares, QDate(2026, 1, 2)), Rate::fromString(QStringLiteral("18.125")));
    // A day without a rate gives zero; the rate of the day before is not carried forward.
    EXPECT_EQ(f().TipoCambioDia(dolares, QDate(2026, 1, 3)), Rate());
    // The same day has a dollar rate, so a zero for pesos shows that the rate is looked up by
    // currency as well as by date.
    EXPECT_EQ(f().TipoCambioDia(pesos(), QDate(2026, 1, 2)), Rate());
    // The rate is stored at 13:45, while the lookup is given only the day, so it has to find a
    // rate recorded at any hour. The column holds a count of 10^-10: 175,123,456,000 ÷ 10^10 =
    // 17.5123456.
    exec(QStringLiteral("INSERT INTO \"tipos cambio\" (idmoneda, fecha, tipocambio) VALUES (:m, '2025-07-04 13:45:00', "
                        "175123456000)"),
         {{"m", dolares}});
    // Six decimals kept exactly.
    EXPECT_EQ(f().TipoCambioDia(dolares, QDate(2025, 7, 4)), Rate::fromString(QStringLiteral("17.5123456")));
    // The newest rate of December: the range takes in 1 December and stops before 1 January, so a
    // rate late on the 31st counts. The descending order puts the newest first, and valor() reads
    // only that row.
    const QVariant ultimo = valor(QStringLiteral("SELECT tipocambio FROM \"tipos cambio\" WHERE idmoneda = :m AND "
                                                 "fecha >= '2026-12-01' AND fecha < '2027-01-01' ORDER BY fecha DESC"),
                                  {{"m", dolares}});
    // The month's rate is its last one. The column value is already the raw count, so fromRaw()
    // takes it without scaling.
    EXPECT_EQ(f().TipoCambioMes(dolares, 2026, 12), Rate::fromRaw(ultimo.toLongLong()));
    EXPECT_EQ(f().TipoCambioMes(dolares, 2026, 6), Rate::fromString(QStringLiteral("17.893")));
    EXPECT_EQ(f().TipoCambioMes(dolares, 2026, 7), Rate());  // the month before has rates: still 0
}

}  // namespace
