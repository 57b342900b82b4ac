#include "database/BusquedaClaves.h"
#include "database/CatalogosSat.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/TextoBusqueda.h"
#include "platform/ui/Espera.h"
#include "tests/support/TestDatabase.h"

#include <QProgressDialog>

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::db;

namespace {

QString fixtureFolder() {
    return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/fixtures/catalogos_sat");
}

class CatalogosSat : public qv::test::DatabaseTest {
protected:
    void TearDown() override {
        ui::Progreso::UmbralMs = 500;
        ui::Progreso::AlMostrar = nullptr;
        DatabaseTest::TearDown();
    }
    bool conCatalogoCompleto() {
        return QFile::exists(database::satCatalogsFolder() + QStringLiteral("/full/c_ClaveProdServ.csv"));
    }
    int claves() { return count(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\"")); }
    int count(const QString &sql) {
        Query q(firm(), sql);
        q.open();
        return q[QStringLiteral("n")].asInteger();
    }
};

// The CSV files reach their tables and views: quoted commas, doubled quotes and
// line breaks inside a field, empty validity dates, the person type of a regime
// and the catalogues of the central database read from the firm connection.
TEST_F(CatalogosSat, LoadsCsvFilesIntoFirmAndCentralCatalogues) {
    database::loadSatCatalogs(central(), firm(), fixtureFolder());
    {
        Query d(firm(), QStringLiteral("SELECT cveusocfdi, descripcion FROM \"cat usocfdi\""));
        for (d.open(); !d.eof(); d.next())
            qWarning() << d[QStringLiteral("cveusocfdi")].asString() << d[QStringLiteral("descripcion")].asString();
    }

    Query uso(firm(), QStringLiteral("SELECT cveusocfdi, descripcion, aplicafisica, aplicamoral, regimenesreceptor "
                                     "FROM vista_cat_usocfdi WHERE cveusocfdi IN ('Z01', 'Z02') ORDER BY cveusocfdi"));
    uso.open();
    ASSERT_FALSE(uso.eof());
    EXPECT_EQ(uso[QStringLiteral("descripcion")].asString(), QStringLiteral("Uso de prueba, con coma"));
    EXPECT_EQ(uso[QStringLiteral("aplicafisica")].asInteger(), 1);
    EXPECT_EQ(uso[QStringLiteral("aplicamoral")].asInteger(), 0);
    EXPECT_EQ(uso[QStringLiteral("regimenesreceptor")].asString(), QStringLiteral("601, 603"));
    uso.next();
    ASSERT_FALSE(uso.eof());
    EXPECT_EQ(uso[QStringLiteral("descripcion")].asString(),
              QStringLiteral("Uso con \"comillas\"\r\ny salto de línea"));
    uso.next();
    EXPECT_TRUE(uso.eof());

    Query reg(firm(), QStringLiteral("SELECT cveregimen, tipopersona FROM vista_cat_regimenfiscal "
                                     "WHERE cveregimen IN ('991', '992', '993') ORDER BY cveregimen"));
    QStringList types;
    for (reg.open(); !reg.eof(); reg.next()) types << reg[QStringLiteral("tipopersona")].asString();
    EXPECT_EQ(types, (QStringList{QStringLiteral("Física"), QStringLiteral("Moral"), QString()}));

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_estado WHERE cvepais = 'ZZZ'")), 2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_catcp_tipopermiso WHERE clavetipopermiso = 'TPZZ01' "
                             "AND clavetransporte = '01'")),
        1);
    // Central catalogues, reached by their plain names as the windows do.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_catcp_municipio WHERE cveestado = 'ZZA' "
                                   "AND cvemunicipio = '901'")),
              1);
    // A hazardous material repeated with another class is kept twice.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) AS n FROM vista_catcp_materialpeligroso WHERE clavematpeligroso = 'Z999'")),
              2);
}

// Loading again adds nothing, and rows written before with a key of the file
// stay as they were.
TEST_F(CatalogosSat, SecondLoadAddsNothingAndKeepsExistingRows) {
    firm().execute(QStringLiteral(
        "INSERT INTO \"cat usocfdi\" (numusocfdi, cveusocfdi, descripcion) VALUES (1, 'Z01', 'Propio')"));
    database::loadSatCatalogs(central(), firm(), fixtureFolder());
    const int uses = count(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat usocfdi\""));
    const int towns = count(QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catcp municipio\""));
    database::loadSatCatalogs(central(), firm(), fixtureFolder());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat usocfdi\"")), uses);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catcp municipio\"")), towns);
    Query q(firm(), QStringLiteral("SELECT descripcion FROM \"cat usocfdi\" WHERE cveusocfdi = 'Z01'"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("descripcion")].asString(), QStringLiteral("Propio"));
}

// Without the folder nothing is loaded and nothing fails.
TEST_F(CatalogosSat, MissingFolderLoadsNothing) {
    const int before = count(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat usocfdi\""));
    QTemporaryDir empty;
    EXPECT_NO_THROW(database::loadSatCatalogs(central(), firm(), empty.path() + QStringLiteral("/no-existe")));
    EXPECT_NO_THROW(database::loadSatCatalogs(central(), firm(), empty.path()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat usocfdi\"")), before);
}

// A file that cannot be stored leaves both databases as they were.
TEST_F(CatalogosSat, RefusedRowLeavesBothDatabasesUnchanged) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("csv/cfdi40"));
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.path() + QStringLiteral("/csv/cfdi40/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("c_Municipio.csv"), "municipio,estado,texto\n902,ZZA,Bien\n");
    // A key longer than its column is refused by PostgreSQL; on SQLite a
    // tax-object key is refused by feeding a text where a number belongs.
    write(QStringLiteral("c_Exportacion.csv"), "id,texto\n" + QByteArray(300, 'X') + ",Larga\n");
    const int towns = count(QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catcp municipio\""));
    bool failed = false;
    try {
        database::loadSatCatalogs(central(), firm(), dir.path());
    } catch (const DbError &) {
        failed = true;
    }
    if (!failed) GTEST_SKIP() << "este motor guarda claves largas";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catcp municipio\"")), towns);
}

// The catalogues shipped with the sources load in seconds and fill the lists
// the windows use.
TEST_F(CatalogosSat, ShippedCataloguesLoad) {
    const QString folder = database::satCatalogsFolder();
    ASSERT_TRUE(QDir(folder).exists()) << "sin catálogos del SAT en " << folder.toStdString();
    QElapsedTimer t;
    t.start();
    database::loadSatCatalogs(central(), firm(), folder);
    RecordProperty("load_ms", int(t.elapsed()));
    EXPECT_GE(
        count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_usocfdi WHERE cveusocfdi IN ('G01', 'G03', 'CP01')")),
        3);
    EXPECT_GE(
        count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_claveunidad WHERE claveunidad IN ('H87', 'E48')")),
        2);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) AS n FROM vista_cat_moneda WHERE cvemoneda = 'MXN' AND tipomoneda = 'Pesos'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_regimenfiscal WHERE cveregimen = '601' "
                                   "AND tipopersona = 'Moral'")),
              1);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_objetoimp")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_metodopago WHERE encomppago = 1")), 1);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_catcp_municipio WHERE cveestado = 'HID'")), 80);
    // Foreign trade: the whole tariff list, a fraction whose text holds a
    // comma with its customs unit, and the incoterms.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_fraccionarancelaria")), 11519);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_fraccionarancelaria WHERE cvefraccion = "
                                   "'0101290200' AND descripcion = 'Sin pedigree, para reproducción' "
                                   "AND cveunidadad = '06'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cat_incoterm WHERE cveincoterm = 'CIF'")), 1);
    EXPECT_LT(t.elapsed(), 60000);
}

// The demo holds the SAT's whole product and service list (its own nine keys
// are among them): the demo's rows as the demo wrote them, the others with
// their similar words and dates; loading again adds nothing.
TEST_F(CatalogosSat, DemoHoldsTheWholeProductCatalogueAndKeepsItsOwnRows) {
    ASSERT_TRUE(conCatalogoCompleto()) << "sin el catálogo completo de productos y servicios";
    EXPECT_EQ(claves(), 52514);
    Query demo(firm(), QStringLiteral("SELECT descripcion, incluyeiva, usuario FROM \"cat claveprodserv\" "
                                      "WHERE claveprodserv = '43211507'"));
    demo.open();
    EXPECT_EQ(demo[QStringLiteral("descripcion")].asString(), QStringLiteral("Computadores de escritorio"));
    EXPECT_EQ(demo[QStringLiteral("incluyeiva")].asString(), QStringLiteral("Sí"));
    EXPECT_EQ(demo[QStringLiteral("usuario")].asString(), QStringLiteral("ADMIN"));
    Query nueva(firm(),
                QStringLiteral("SELECT descripcion, similares, incluyeiva, CAST(vigenciadesde AS TEXT) AS desde "
                               "FROM \"cat claveprodserv\" WHERE claveprodserv = '10101506'"));
    nueva.open();
    EXPECT_EQ(nueva[QStringLiteral("descripcion")].asString(), QStringLiteral("Caballos"));
    EXPECT_EQ(nueva[QStringLiteral("similares")].asString(),
              QStringLiteral("Equinos, Potrancas, Potras, Potrillos, Potros, Yeguas"));
    EXPECT_EQ(nueva[QStringLiteral("incluyeiva")].asString(), QString());
    EXPECT_TRUE(nueva[QStringLiteral("desde")].asString().startsWith(QStringLiteral("2019-01-07")));

    database::loadSatCatalogs(central(), firm(), database::satCatalogsFolder());
    EXPECT_EQ(claves(), 52514);
}

// The key search over the loaded catalogue: a key's first digits, a word with
// or without its accent, in capitals, a similar word.
TEST_F(CatalogosSat, KeySearchFindsLoadedKeysByKeyOrWord) {
    ASSERT_TRUE(conCatalogoCompleto()) << "sin el catálogo completo de productos y servicios";
    const struct {
        const char *palabra, *clave, *esperada;
    } casos[] = {
        {"", "5016", "50161813"},               // key prefix
        {"", "10101506", "10101506"},           // whole key
        {"camión plataforma", "", "25101911"},  // accent as written
        {"camion plataforma", "", "25101911"},  // accent left out
        {"CAMIÓN PLATAFORMA", "", "25101911"},  // capitals
        {"potrillos", "", "10101506"},          // a similar word
        {"Gatos Vivos", "", "10101501"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.palabra) + "|" + c.clave);
        StoredProc sp(firm(), QStringLiteral("stpBuscarClaveProdServ;1"));
        sp.setParam(QStringLiteral("pPalabra"), QString::fromUtf8(c.palabra));
        sp.setParam(QStringLiteral("pClaveProdServ"), QString::fromUtf8(c.clave));
        sp.execute();
        QStringList encontradas;
        for (; !sp.eof(); sp.next())
            if (sp.field(QStringLiteral("nivel")).asInteger() == 4)
                encontradas << sp.field(QStringLiteral("clave")).asString().trimmed();
        EXPECT_TRUE(encontradas.contains(QString::fromLatin1(c.esperada))) << encontradas.join(u' ').toStdString();
    }
}

// A long load shows its progress; "Cancelar" in the middle leaves the table
// as it was before the load.
TEST_F(CatalogosSat, CancelInTheMiddleOfALoadLeavesTheTableAsBefore) {
    ASSERT_TRUE(conCatalogoCompleto()) << "sin el catálogo completo de productos y servicios";
    firm().execute(QStringLiteral("DELETE FROM \"cat claveprodserv\" WHERE usuario <> 'ADMIN'"));
    const int antes = claves();
    ASSERT_TRUE(antes > 0 && antes < 100) << antes;  // only the demo's own keys are left

    ui::Progreso::UmbralMs = 0;
    QProgressDialog *mostrado = nullptr;
    QString texto;
    QList<int> valores;
    ui::Progreso::AlMostrar = [&](QProgressDialog &d) {
        mostrado = &d;
        texto = d.labelText();
    };
    bool cancelada = false;
    try {
        ui::Progreso progreso(QStringLiteral("Cargando los catálogos del SAT..."), 0);
        database::loadSatCatalogs(
            central(), firm(), database::satCatalogsFolder(),
            [&](qint64 hecho, qint64 total) {
                if (mostrado) {
                    valores << mostrado->value();
                    // The clerk gives up halfway.
                    if (hecho * 2 >= total) mostrado->cancel();
                }
                progreso.avanza(hecho, total);
            },
            database::SatCatalogs::ProductKeys);
    } catch (const ui::Cancelada &) {
        cancelada = true;
    }
    EXPECT_TRUE(cancelada);
    EXPECT_EQ(texto, QStringLiteral("Cargando los catálogos del SAT..."));
    ASSERT_GE(valores.size(), 3);
    EXPECT_GT(valores.last(), 300);  // moved well along before the cancel
    EXPECT_LT(valores.last(), 600);
    EXPECT_TRUE(std::is_sorted(valores.begin(), valores.end()));
    EXPECT_EQ(claves(), antes);
}

// The stored search texts of the product keys that differ from what the
// database's own function gives for their row.
int busquedasDistintas(Connection &c) {
    Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\" "
                              "WHERE busqueda IS DISTINCT FROM sinacentos(descripcion || ' ' || similares)"));
    q.open();
    return q[QStringLiteral("n")].asInteger();
}

// Every line of every SAT catalogue file the program ships: the search text
// the program works out (which the load writes on PostgreSQL) is the one the
// database's sinacentos() gives, for texts of ASCII alone and with accents;
// and every product key a load of the whole list stores carries its row's
// text.
TEST_F(CatalogosSat, TheProgramsSearchTextIsTheDatabasesForEveryCatalogueText) {
    ASSERT_TRUE(conCatalogoCompleto()) << "sin el catálogo completo de productos y servicios";
    EXPECT_EQ(database::busquedaClavesEscrita(firm()), firm().engine() == Engine::PostgreSQL);
    QSet<QString> vistas;
    QStringList lineas;
    int archivos = 0;
    for (QDirIterator it(database::satCatalogsFolder(), {QStringLiteral("*.csv")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        ++archivos;
        for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (!vistas.contains(l)) {
                vistas.insert(l);
                lineas << l;
            }
    }
    ASSERT_GE(archivos, 30);
    ASSERT_GT(lineas.size(), 70000);
    // One row of many texts a query, each through the function on its own.
    constexpr int kPorConsulta = 400;
    int distintas = 0, conAcentos = 0;
    for (qsizetype desde = 0; desde < lineas.size(); desde += kPorConsulta) {
        const qsizetype n = std::min<qsizetype>(kPorConsulta, lineas.size() - desde);
        QStringList columnas;
        for (qsizetype i = 0; i < n; ++i) columnas << QStringLiteral("sinacentos(:t%1) AS s%1").arg(i);
        Query q(firm(), QStringLiteral("SELECT %1").arg(columnas.join(QStringLiteral(", "))));
        for (qsizetype i = 0; i < n; ++i) q.bind(QStringLiteral("t%1").arg(i), lineas[desde + i]);
        q.open();
        ASSERT_FALSE(q.eof());
        for (qsizetype i = 0; i < n; ++i) {
            const QString &linea = lineas[desde + i];
            const QString nuestra = textoBusqueda(linea);
            const QString base = q[QStringLiteral("s%1").arg(i)].asString();
            if (nuestra != linea.toLower()) ++conAcentos;
            if (base != nuestra && ++distintas <= 5) ADD_FAILURE() << linea.toStdString() << " | " << base.toStdString();
        }
    }
    EXPECT_EQ(distintas, 0);
    EXPECT_GT(conAcentos, 1000);  // the accented letters were there to compare
    // The whole list loaded again into the demo's own keys alone.
    firm().execute(QStringLiteral("DELETE FROM \"cat claveprodserv\" WHERE usuario <> 'ADMIN'"));
    ASSERT_LT(claves(), 100);
    database::loadSatCatalogs(central(), firm(), database::satCatalogsFolder(), {},
                              database::SatCatalogs::ProductKeys);
    EXPECT_EQ(claves(), 52514);
    EXPECT_EQ(busquedasDistintas(firm()), 0);
}

// Writes other than the load get their row's search text from the database:
// a key entered by its procedure, a changed description, changed similar
// words and a text written over by hand.
TEST_F(CatalogosSat, EveryOtherWriteOfAKeyKeepsItsSearchText) {
    StoredProc alta(firm(), QStringLiteral("stpAltaCatalogoProdServ;1"));
    alta.setParam(QStringLiteral("pClave"), QStringLiteral("99999901"));
    alta.setParam(QStringLiteral("pDescripcion"), QStringLiteral("Camión de PRUEBA"));
    alta.setParam(QStringLiteral("pUsuario"), QStringLiteral("ADMIN"));
    alta.execute();
    ASSERT_GT(alta.returnValue(), 0);
    const struct {
        const char *cambio, *busqueda;
    } casos[] = {
        {"", "camion de prueba "},
        {"descripcion = 'ÁRBOL Ñandú'", "arbol nandu "},
        {"similares = 'Pingüino, Çedilla'", "arbol nandu pinguino, cedilla"},
        {"busqueda = 'otra cosa'", "arbol nandu pinguino, cedilla"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cambio);
        if (*c.cambio) {
            const QString sql = QStringLiteral("UPDATE \"cat claveprodserv\" SET %1 WHERE claveprodserv = '99999901'")
                                    .arg(QString::fromUtf8(c.cambio));
            if (QString::fromUtf8(c.cambio).startsWith(QLatin1String("busqueda")) &&
                firm().engine() == Engine::SQLite) {
                EXPECT_THROW(firm().execute(sql), DbError);  // computed from the row there
            } else {
                firm().execute(sql);
            }
        }
        Query q(firm(), QStringLiteral("SELECT descripcion, similares, busqueda FROM \"cat claveprodserv\" "
                                       "WHERE claveprodserv = '99999901'"));
        q.open();
        EXPECT_EQ(q[QStringLiteral("busqueda")].asString(), QString::fromUtf8(c.busqueda));
        EXPECT_EQ(q[QStringLiteral("busqueda")].asString(),
                  database::busquedaClave(q[QStringLiteral("descripcion")].asString(),
                                          q[QStringLiteral("similares")].asString()));
    }
    EXPECT_EQ(busquedasDistintas(firm()), 0);
}

// A PostgreSQL firm built while the search text was a computed column gets
// the plain one at its entry, once, its texts kept; the load then writes
// them, and the table keeps no index of them there.  SQLite's stays computed.
TEST_F(CatalogosSat, AnOlderFirmsComputedSearchTextBecomesTheLoadsOnce) {
    if (firm().engine() == Engine::PostgreSQL) {
        firm().execute(QStringLiteral("DROP TRIGGER claveprodserv_busqueda_alta ON \"cat claveprodserv\""));
        firm().execute(QStringLiteral("DROP TRIGGER claveprodserv_busqueda_cambio ON \"cat claveprodserv\""));
        firm().execute(QStringLiteral("ALTER TABLE \"cat claveprodserv\" DROP COLUMN busqueda"));
        firm().execute(QStringLiteral("ALTER TABLE \"cat claveprodserv\" ADD COLUMN busqueda TEXT GENERATED ALWAYS "
                                      "AS (sinacentos(descripcion || ' ' || similares)) STORED"));
        firm().execute(QStringLiteral(
            "CREATE INDEX cat_claveprodserv_busqueda ON \"cat claveprodserv\" (busqueda, claveprodserv)"));
        EXPECT_FALSE(database::busquedaClavesEscrita(firm()));
        EXPECT_EQ(database::preparaBusquedaClaves(firm()), 1);
    }
    EXPECT_EQ(database::preparaBusquedaClaves(firm()), 0);
    EXPECT_EQ(database::busquedaClavesEscrita(firm()), firm().engine() == Engine::PostgreSQL);
    EXPECT_EQ(count(firm().engine() == Engine::PostgreSQL
                        ? QStringLiteral("SELECT COUNT(*) AS n FROM pg_indexes WHERE schemaname = current_schema() "
                                         "AND indexname = 'cat_claveprodserv_busqueda'")
                        : QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'index' "
                                         "AND name = 'cat_claveprodserv_busqueda'")),
              firm().engine() == Engine::PostgreSQL ? 0 : 1);
    const int antes = claves();
    firm().execute(QStringLiteral("DELETE FROM \"cat claveprodserv\" WHERE claveprodserv LIKE '1010%'"));
    ASSERT_LT(claves(), antes);
    database::loadSatCatalogs(central(), firm(), database::satCatalogsFolder(), {},
                              database::SatCatalogs::ProductKeys);
    EXPECT_EQ(claves(), antes);
    EXPECT_EQ(busquedasDistintas(firm()), 0);
    // The search still finds a reloaded key by a word without its accent.
    StoredProc sp(firm(), QStringLiteral("stpBuscarClaveProdServ;1"));
    sp.setParam(QStringLiteral("pPalabra"), QStringLiteral("potrillos"));
    sp.setParam(QStringLiteral("pClaveProdServ"), QString());
    sp.execute();
    QStringList encontradas;
    for (; !sp.eof(); sp.next()) encontradas << sp.field(QStringLiteral("clave")).asString().trimmed();
    EXPECT_TRUE(encontradas.contains(QStringLiteral("10101506")));
}

// A product key file of the load's own into a table holding only the demo's
// keys, large enough that the load builds the table's indexes after its rows:
// every column of the rows it writes, from the file's quoted commas, doubled
// quotes, white space around a field (ASCII and a no-break space), a
// backslash and a tab inside a text, capitals with accents, open and closed
// validity; a key repeated in the file and a key the table has stay as they
// were.  Afterwards an insert by any other road still gets its search text
// from the database; a load the server refuses leaves the table and its
// trigger as they were (PostgreSQL, whose key column is bounded).
TEST_F(CatalogosSat, EveryColumnOfALoadedKeyIsTheFilesOnEitherEngine) {
    firm().execute(QStringLiteral("DELETE FROM \"cat claveprodserv\" WHERE usuario <> 'ADMIN'"));
    const int antes = claves();
    ASSERT_TRUE(antes > 0 && antes < 100) << antes;
    QTemporaryDir dir;
    const auto escribe = [&](const QByteArray &filas) {
        QDir(dir.path()).mkpath(QStringLiteral("full"));
        QFile f(dir.path() + QStringLiteral("/full/c_ClaveProdServ.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(
            "\xEF\xBB\xBFid,texto,iva_trasladado,ieps_trasladado,complemento,vigencia_desde,vigencia_hasta,"
            "estimulo_frontera,similares\r\n");
        f.write(filas);
    };
    const auto relleno = [](int desde, int n) {
        QByteArray r;
        for (int i = 0; i < n; ++i)
            r += QByteArray::number(desde + i) + ",Relleno " + QByteArray::number(i) + ",0,0,,2019-01-07,,1,\r\n";
        return r;
    };
    escribe(
        "99000001,\"Accesorios, equipo y tratamientos\",0,0,,2019-01-07,,1,\"Equinos, Potros\"\r\n"
        "99000002,\"Cadena \"\"jack\"\"\",0,0,,2019-01-07,,1,\r\n"
        "  99000003 ,  Gasolina con espacios  ,0,0,,2019-01-07,2020-01-15,1,\r\n"
        "99000004,\xC3\x89ter \xC3\x91"
        "AND\xC3\x9A con barra \\ y tab\tdentro,0,0,, 2019-01-07 ,,1,Ca\xC3\xB1"
        "a de az\xC3\xBA"
        "car\r\n"
        "99000005,Espacio duro\xC2\xA0,0,0,,,,1,   \r\n"
        "\r\n"
        "99000001,Repetida,0,0,,2019-01-07,,1,\r\n"
        "43211507,Otra,0,0,,2019-01-07,,1,\r\n" +
        relleno(91000000, 10000));
    database::loadSatCatalogs(central(), firm(), dir.path(), {}, database::SatCatalogs::ProductKeys);
    EXPECT_EQ(claves(), antes + 10005);

    const struct {
        const char *clave, *descripcion, *similares, *desde, *hasta, *busqueda;
    } casos[] = {
        {"99000001", "Accesorios, equipo y tratamientos", "Equinos, Potros", "2019-01-07", "",
         "accesorios, equipo y tratamientos equinos, potros"},
        {"99000002", "Cadena \"jack\"", "", "2019-01-07", "", "cadena \"jack\" "},
        {"99000003", "Gasolina con espacios", "", "2019-01-07", "2020-01-15", "gasolina con espacios "},
        {"99000004", "Éter ÑANDÚ con barra \\ y tab\tdentro", "Caña de azúcar", "2019-01-07", "",
         "eter nandu con barra \\ y tab\tdentro cana de azucar"},
        {"99000005", "Espacio duro", "", "", "", "espacio duro "},
        {"91009999", "Relleno 9999", "", "2019-01-07", "", "relleno 9999 "},
        {"43211507", "Computadores de escritorio", nullptr, nullptr, nullptr, nullptr},  // the demo's own
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        Query q(firm(), QStringLiteral("SELECT descripcion, similares, incluyeiva, incluyeieps, usuario, busqueda, "
                                       "CAST(vigenciadesde AS TEXT) AS desde, CAST(vigenciahasta AS TEXT) AS hasta, "
                                       "CASE WHEN fechacreado IS NULL THEN 0 ELSE 1 END AS creado "
                                       "FROM \"cat claveprodserv\" WHERE claveprodserv = :c"));
        q.bind(QStringLiteral("c"), QString::fromLatin1(c.clave));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q[QStringLiteral("descripcion")].asString(), QString::fromUtf8(c.descripcion));
        if (!c.similares) {
            EXPECT_EQ(q[QStringLiteral("usuario")].asString(), QStringLiteral("ADMIN"));
            continue;
        }
        EXPECT_EQ(q[QStringLiteral("similares")].asString(), QString::fromUtf8(c.similares));
        EXPECT_EQ(q[QStringLiteral("desde")].asString().left(10), QString::fromLatin1(c.desde));
        EXPECT_EQ(q[QStringLiteral("desde")].isNull(), !*c.desde);
        EXPECT_EQ(q[QStringLiteral("hasta")].asString().left(10), QString::fromLatin1(c.hasta));
        EXPECT_EQ(q[QStringLiteral("hasta")].isNull(), !*c.hasta);
        EXPECT_EQ(q[QStringLiteral("busqueda")].asString(), QString::fromUtf8(c.busqueda));
        EXPECT_EQ(q[QStringLiteral("incluyeiva")].asString(), QString());
        EXPECT_EQ(q[QStringLiteral("incluyeieps")].asString(), QString());
        EXPECT_EQ(q[QStringLiteral("usuario")].asString(), QString());
        EXPECT_EQ(q[QStringLiteral("creado")].asInteger(), 1);
        q.next();
        EXPECT_TRUE(q.eof());
    }
    EXPECT_EQ(busquedasDistintas(firm()), 0);

    // A key entered afterwards gets its text from the database.
    StoredProc alta(firm(), QStringLiteral("stpAltaCatalogoProdServ;1"));
    alta.setParam(QStringLiteral("pClave"), QStringLiteral("99999902"));
    alta.setParam(QStringLiteral("pDescripcion"), QStringLiteral("Pingüino DE PRUEBA"));
    alta.setParam(QStringLiteral("pUsuario"), QStringLiteral("ADMIN"));
    alta.execute();
    ASSERT_GT(alta.returnValue(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\" WHERE claveprodserv = '99999902' "
                                   "AND busqueda = 'pinguino de prueba '")),
              1);
    if (firm().engine() != Engine::PostgreSQL) return;

    // A refused load: every row but one fits.
    const int cargadas = claves();
    escribe(relleno(92000000, 20000) + "123456789,Clave larga,0,0,,2019-01-07,,1,\r\n");
    EXPECT_THROW(database::loadSatCatalogs(central(), firm(), dir.path(), {}, database::SatCatalogs::ProductKeys),
                 DbError);
    EXPECT_EQ(claves(), cargadas);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM pg_trigger WHERE tgrelid = "
                                   "to_regclass('\"cat claveprodserv\"') AND tgname = 'claveprodserv_busqueda_alta'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM pg_indexes WHERE schemaname = current_schema() "
                                   "AND tablename = 'cat claveprodserv'")),
              3);
    firm().execute(QStringLiteral(
        "INSERT INTO \"cat claveprodserv\" (claveprodserv, descripcion, similares) VALUES ('99999903', 'Ñu', 'Ñus')"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\" WHERE claveprodserv = '99999903' "
                                   "AND busqueda = 'nu nus'")),
              1);
}

}  // namespace
