// The import window on the demo firm: product keys with and without a
// logged user, the classification and carta porte catalogues as families,
// the bad inputs as one table, a failure inside a customer's unit, a
// cancelled run, the error grid sent to Excel and read back, preview and
// print, rows removed and the type changed over a loaded workbook.
#include "tests/import/AltaArchivosSoporte.h"

#include "import/TiposArchivo.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "pickers/TfrmBusquedaClaveProdServ.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Espera.h"
#include "platform/ui/Modal.h"
#include "ui_TfrmBusquedaClaveProdServ.h"
#include "tests/support/Bytes.h"

#include <QHash>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>

namespace {

using qv::test::AltaArchivos;
using qv::test::cliente;
using qv::test::kClientes;
using qv::test::onPostgres;
namespace db = qv::db;

// The run's progress dialog shown at once while it lives: `alLlegar` called
// (once) when its bar reaches `milesimas` thousandths (the bar of a run of N
// rows shows (k - 1) * 1000 / N before row k), the dialog given to
// `alMostrar` first.
class BarraDeLaCorrida {
public:
    BarraDeLaCorrida(int milesimas, std::function<void(QProgressDialog &)> alLlegar,
                     std::function<void(QProgressDialog &)> alMostrar = {})
        : umbral_(qv::ui::Progreso::UmbralMs) {
        qv::ui::Progreso::UmbralMs = 0;
        qv::ui::Progreso::AlMostrar = [=, hecho = std::make_shared<bool>(false)](QProgressDialog &d) {
            if (alMostrar) alMostrar(d);
            if (auto *barra = d.findChild<QProgressBar *>(); barra && alLlegar)
                QObject::connect(barra, &QProgressBar::valueChanged, &d, [=, &d](int v) {
                    if (v < milesimas || *hecho) return;
                    *hecho = true;
                    alLlegar(d);
                });
        };
    }
    ~BarraDeLaCorrida() {
        qv::ui::Progreso::UmbralMs = umbral_;
        qv::ui::Progreso::AlMostrar = nullptr;
    }
    BarraDeLaCorrida(const BarraDeLaCorrida &) = delete;
    BarraDeLaCorrida &operator=(const BarraDeLaCorrida &) = delete;

private:
    int umbral_;
};

// The concepts workbook whose third row repeats the first key: rows 1 and 2
// written, one error row with the procedure's words, row 4 not read, no box
// and "&Salir" still enabled.
TEST_F(AltaArchivos, ProductKeysLandUntilARepeatedKey) {
    abre();
    eligeTipo(QStringLiteral("Catálogo de Productos y Servicios"));
    EXPECT_EQ(w->Archivo()->celda(1, 0), QStringLiteral("CLAVE"));
    EXPECT_EQ(w->Archivo()->celda(2, 0), QStringLiteral("DESCRIPCION"));
    carga(archivo(QStringLiteral("conceptos.csv"),
                  "CLAVE,DESCRIPCION\n99999901,Servicio uno\n99999902,Servicio dos\n"
                  "99999901,Servicio tres\n99999904,Servicio cuatro\n"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
    ASSERT_EQ(w->Archivo()->rowCount(), 5);
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
    EXPECT_EQ(claves("99999901"), 1);
    EXPECT_EQ(claves("99999902"), 1);
    EXPECT_EQ(claves("99999904"), 0);
    EXPECT_EQ(errores(),
              QStringList{QStringLiteral("|99999901|Servicio tres|Ya se encuentra registrada esa descripcion "
                                         "o clave del producto o servicio. ")});
    EXPECT_EQ(w->Errores()->celda(3, 0), QStringLiteral("ERROR"));
    EXPECT_TRUE(w->ui->btnSalir->isEnabled());
    EXPECT_TRUE(w->Estado.HayErrores);
}

// A run without a logged user writes the keys with the empty user the
// catalogue's column takes (it refuses NULL), in their block: every row
// lands, none in the error grid, and none went alone through the entry.
TEST_F(AltaArchivos, ProductKeysWithoutALoggedUserStoreTheEmptyUserInTheirBlock) {
    auto &registro = db::ProcedureRegistry::instance();
    const QString entrada = QStringLiteral("stpAltaCatalogoProdServ;1");
    const std::shared_ptr<const db::ProcedureInfo> propia = registro.find(entrada);
    ASSERT_TRUE(propia);
    int solas = 0;
    registro.add(entrada, propia->params, [&](db::ProcContext &ctx) {
        ++solas;
        return propia->body(ctx);
    });
    const std::shared_ptr<void> restaura(nullptr, [&](void *) { registro.add(entrada, propia->params, propia->body); });

    dbm().NomUsuario = QString();
    abre();
    eligeTipo(QStringLiteral("Catálogo de Productos y Servicios"));
    carga(archivo(QStringLiteral("conceptos.csv"),
                  "CLAVE,DESCRIPCION\n99999961,Servicio sin usuario uno\n99999962,Servicio sin usuario dos\n"));
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
    EXPECT_EQ(errores(), QStringList());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\" WHERE claveprodserv IN "
                                 "('99999961', '99999962') AND usuario = ''")),
              2);
    EXPECT_EQ(solas, 0);
}

// Each other member of the family: its columns, the rows it passes over and
// what a refused row does.
TEST_F(AltaArchivos, ClassificationFamilyMembers) {
    // Two products of the demo to key.
    db::Query q(business(), QStringLiteral("SELECT descripcion FROM productos WHERE idempresa = 1 AND "
                                           "trim(descripcion) <> '' ORDER BY idproducto LIMIT 2"));
    QStringList productos;
    for (q.open(); !q.eof(); q.next()) productos << q.field(QStringLiteral("descripcion")).asString().trimmed();
    q.close();
    ASSERT_EQ(productos.size(), 2);
    ASSERT_GT(f().AltaCatalogoProdServ(QStringLiteral("99999911"), QStringLiteral("Clave de prueba")), 0);

    abre();
    eligeTipo(QStringLiteral("División"));
    carga(libro(QStringLiteral("division.xlsx"), {"CLAVE", "DESCRIPCION", "TIPO"},
                {{"Z1", "División uno", "Producto"}, {"Z2", "Sin tipo", ""}, {"Z3", "División tres", "Servicio"}}));
    guarda();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat division\" WHERE clavedivision IN ('Z1', 'Z3')")), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat division\" WHERE clavedivision = 'Z2'")), 0);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();

    dlg->answer(qv::ui::Answer::Yes);  // the loaded workbook goes
    eligeTipo(QStringLiteral("Grupo"));
    carga(libro(QStringLiteral("grupo.xlsx"), {"CLAVE", "NOMGRUPO"}, {{"G1", "Grupo uno"}, {"G1", "Grupo otra vez"}}));
    guarda();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat grupo\" WHERE clavegrupo = 'G1'")), 1);
    EXPECT_EQ(errores(), QStringList{QStringLiteral(
                             "|G1|Grupo otra vez|Ya se encuentra registrada esa descripcion o clave del grupo. ")});

    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Fracción Arancelaria"));
    carga(libro(QStringLiteral("fraccion.xlsx"), {"CLAVE FRACCION", "DESCRIPCION", "CLAVE UNIDAD ADUANA"},
                {{"99999991", "Fracción uno", ""}, {"99999992", "", "01"}, {"99999993", "Fracción tres", "01"}}));
    guarda();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat fraccionarancelaria\" WHERE cvefraccion IN "
                                 "('99999991', '99999993')")),
              2);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat fraccionarancelaria\" WHERE cvefraccion = '99999992'")), 0);
    EXPECT_EQ(w->Errores()->celda(0, 0), QStringLiteral("CLAVE FRACCON"));
    EXPECT_TRUE(dlg->texts().filter(QStringLiteral("Verifique")).isEmpty()) << dialogos().toStdString();

    // The keys of products: the refused second row does not stop the third,
    // and the closing step asks for the errors to be exported.
    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Alta Producto Clave"));
    carga(libro(QStringLiteral("claves.xlsx"), {"NOMPRODUCTO", "CLAVE"},
                {{productos[0], "99999911"}, {"PRODUCTO QUE NO EXISTE", "99999911"}, {productos[1], "99999911"}}));
    dlg->clear();
    guarda();
    const qint64 idClave =
        uno(QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE claveprodserv = '99999911'"));
    for (const QString &p : productos)
        EXPECT_EQ(
            uno(QStringLiteral("SELECT MIN(idcatalogoprodserv) AS id FROM productos WHERE trim(descripcion) = :d"),
                {{"d", p}}),
            idClave)
            << p.toStdString();
    ASSERT_EQ(errores().size(), 1);
    EXPECT_TRUE(errores()[0].startsWith(QStringLiteral("|PRODUCTO QUE NO EXISTE|99999911|")))
        << errores()[0].toStdString();
    EXPECT_FALSE(w->ui->btnSalir->isEnabled());
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("Verifique el archivo de los errores. De clic al botón \"Enviar a Excel\" "));
}

// The SAT's product and service catalogue the project ships, and rows of it
// taken out of the firm's catalogue, imported again from a workbook.
class ConceptosSat : public AltaArchivos {
protected:
    void SetUp() override {
        AltaArchivos::SetUp();
        if (IsSkipped()) return;
        QString error;
        ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(
            QStringLiteral(QV_SOURCE_DIR_DEFAULT) + QStringLiteral("/data/sat/catalogs/full/c_ClaveProdServ.csv"),
            sat, error))
            << error.toStdString();
    }
    // Row r of the catalogue (key, description), taken out of the firm's.
    QStringList saca(int r) {
        exec(QStringLiteral("DELETE FROM \"cat claveprodserv\" WHERE claveprodserv = :c"), {{"c", sat.celda(r, 0)}});
        return QStringList{sat.celda(r, 0), sat.celda(r, 1)};
    }
    // The rows imported as a workbook; how many are then in the catalogue
    // under their key with their description.  No row may be refused.
    int importa(const QString &nombre, const QList<QStringList> &filas) {
        abre();
        eligeTipo(QStringLiteral("Catálogo de Productos y Servicios"));
        carga(libro(nombre, {"CLAVE", "DESCRIPCION"}, filas));
        guarda();
        EXPECT_TRUE(errores().isEmpty()) << errores().mid(0, 5).join(u'\n').toStdString();
        int encontradas = 0;
        for (const QStringList &c : filas)
            encontradas += int(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\" WHERE "
                                                  "claveprodserv = :c AND descripcion = :d"),
                                   {{"c", c[0]}, {"d", c[1]}}));
        return encontradas;
    }
    qv::sheet::HojaLeida sat;
};

// The first hundred keys of the SAT's product and service catalogue,
// imported from a workbook and then found by the key search of the invoice
// windows.
TEST_F(ConceptosSat, FirstHundredSatProductKeysFoundByTheKeySearch) {
    ASSERT_GT(sat.rowCount(), 100);
    QList<QStringList> cien;
    for (int r = 1; r <= 100; ++r) cien << saca(r);
    EXPECT_EQ(importa(QStringLiteral("cien.xlsx"), cien), 100);

    auto *busqueda = new TfrmBusquedaClaveProdServ;
    QPointer<TfrmBusquedaClaveProdServ> b = busqueda;
    busqueda->show();
    QTest::keyClicks(busqueda->ui->edtClaveProdServ, cien.last()[0]);
    QTest::mouseClick(busqueda->ui->btnBuscaClave, Qt::LeftButton);
    QTreeWidgetItem *hallada = nullptr;
    for (QTreeWidgetItemIterator it(busqueda->ui->trvCatalogoFiltro); *it; ++it)
        if ((*it)->text(0).startsWith(cien.last()[0])) hallada = *it;
    ASSERT_NE(hallada, nullptr) << dialogos().toStdString();
    EXPECT_TRUE(hallada->text(0).contains(cien.last()[1])) << hallada->text(0).toStdString();
    delete b.data();
}

// The SAT gives one text to several keys: every row of its catalogue whose
// description another row also has (upper and lower case alike), imported
// from a workbook, lands under its own key with no error row.
TEST_F(ConceptosSat, SatProductKeysThatShareADescriptionAllImport) {
    QHash<QString, int> veces;
    for (int r = 1; r < sat.rowCount(); ++r) ++veces[sat.celda(r, 1).trimmed().toUpper()];
    QList<QStringList> repetidas;
    for (int r = 1; r < sat.rowCount(); ++r)
        if (veces.value(sat.celda(r, 1).trimmed().toUpper()) > 1) repetidas << saca(r);
    // The catalogue of 2019 onward has 207 rows whose text an earlier row
    // has, in 190 texts.
    ASSERT_GE(repetidas.size(), 207 + 190);
    EXPECT_EQ(importa(QStringLiteral("repetidas.xlsx"), repetidas), repetidas.size());
}

// The shared carta porte catalogues: the SAT's municipality catalogue read
// as a CSV workbook, a blank key passing its row over and keeping its
// number free, postal codes whose fifth column is rounded or refused, and
// stations without a station key passed over; no run asks for an export.
TEST_F(AltaArchivos, CartaPorteCataloguesLand) {
    exec(QStringLiteral("DELETE FROM conta_general.\"catcp municipio\""));
    exec(QStringLiteral("DELETE FROM conta_general.\"catcp codigospostales\""));
    exec(QStringLiteral("DELETE FROM conta_general.\"catcp estaciones\""));
    const auto cuentaCentral = [&](const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"%1\"").arg(QLatin1String(tabla)));
    };
    abre();
    eligeTipo(QStringLiteral("CATCP Municipio"));
    carga(QStringLiteral(QV_SOURCE_DIR_DEFAULT) + QStringLiteral("/data/sat/catalogs/csv/ccp31/ccp_31_municipios.csv"));
    const int leidas = w->Archivo()->rowCount() - 1;
    ASSERT_GT(leidas, 2400);
    EXPECT_EQ(w->Archivo()->celda(1, 0), QStringLiteral("municipio"));
    guarda();
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(cuentaCentral("catcp municipio"), leidas);
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM conta_general.\"catcp municipio\" WHERE cveestado = 'BCS' "
                                   "AND cvemunicipio = '001'")),
              QStringLiteral("Comondú"));

    exec(QStringLiteral("DELETE FROM conta_general.\"catcp municipio\""));
    carga(
        archivo(QStringLiteral("municipios.csv"), "CLAVE,ESTADO,NOMBRE\n901,AGU,Uno\n,AGU,Sin clave\n903,AGU,Tres\n"));
    guarda();
    EXPECT_EQ(filas(QStringLiteral("SELECT nummunicipio, cvemunicipio FROM conta_general.\"catcp municipio\" ORDER BY "
                                   "nummunicipio")),
              QStringLiteral("1:901,3:903"));

    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("CATCP CodigosPostales"));
    carga(archivo(QStringLiteral("cp.csv"),
                  "CP,ESTADO,MUNICIPIO,LOCALIDAD,ESTIMULO\n20000,AGU,001,01,1.0\n"
                  "20010,AGU,001,01,-\n20020,AGU,001,01,si\n20030,AGU,001,01,1\n"));
    guarda();
    EXPECT_EQ(uno(QStringLiteral("SELECT estimulofiscal FROM conta_general.\"catcp codigospostales\" WHERE "
                                 "cvecodpostal = '20000'")),
              1);
    EXPECT_EQ(cuentaCentral("catcp codigospostales"), 2);
    ASSERT_EQ(errores().size(), 1);
    EXPECT_EQ(errores()[0], QStringLiteral("20020|AGU|001|01||La celda de la fila 3, columna E ('si') no es un número "
                                           "entero válido."));

    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Clase"));
    carga(archivo(QStringLiteral("estaciones.csv"),
                  "CLAVE,NOMCLASE,DESC,NAC,IATA,LINEA\n01,E1,Estación uno,MX,,L1\n"
                  "01,,Sin clave,MX,,L1\n02,E3,Estación tres,MX,MEX,\n"));
    guarda();
    EXPECT_EQ(filas(QStringLiteral("SELECT numestacion, cveestacion FROM conta_general.\"catcp estaciones\" ORDER BY "
                                   "numestacion")),
              QStringLiteral("1:E1,3:E3"));
    EXPECT_TRUE(w->ui->btnSalir->isEnabled());
    EXPECT_TRUE(dlg->texts().filter(QStringLiteral("Verifique")).isEmpty()) << dialogos().toStdString();
}

// The catalogues written in blocks: a block the database refuses (a postal
// code repeated in the file, a SAT key taken after the run read the
// catalogue) is written again row by row, so the rows before the refused one
// land, the refused one is listed with the database's reason and the run
// ends there, as a record-by-record run does.
TEST_F(AltaArchivos, ARefusedBlockGoesRowByRowToTheRefusedRow) {
    exec(QStringLiteral("DELETE FROM conta_general.\"catcp codigospostales\""));
    abre();
    eligeTipo(QStringLiteral("CATCP CodigosPostales"));
    carga(archivo(QStringLiteral("cp.csv"),
                  "CP,ESTADO,MUNICIPIO,LOCALIDAD,ESTIMULO\n30000,AGU,001,01,1\n"
                  "30010,AGU,001,01,0\n30000,AGU,002,02,0\n30030,AGU,001,01,0\n"));
    guarda();
    EXPECT_EQ(filas(QStringLiteral("SELECT numcodpostal, cvecodpostal, cvemunicipio FROM conta_general.\"catcp "
                                   "codigospostales\" ORDER BY numcodpostal")),
              QStringLiteral("1:30000:001,2:30010:001"));
    ASSERT_EQ(errores().size(), 1);
    EXPECT_TRUE(errores()[0].startsWith(QStringLiteral("30000|AGU|002|02||"))) << errores()[0].toStdString();
    EXPECT_GT(errores()[0].size(), QStringLiteral("30000|AGU|002|02||").size());

    // A key written after the run read the catalogue (on the run's own
    // connection, as another save of the same session would): the entry
    // itself refuses it when its block comes back row by row.
    exec(QStringLiteral("DELETE FROM \"cat claveprodserv\" WHERE claveprodserv LIKE 'Y9%'"));
    bool escrita = false;
    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Catálogo de Productos y Servicios"));
    carga(archivo(QStringLiteral("claves.csv"),
                  "CLAVE,DESCRIPCION\nY901,Uno bloque\nY902,Dos bloque\nY903,Tres bloque\n"));
    {
        // Before the last row.
        BarraDeLaCorrida barra(666, [&](QProgressDialog &) {
            escrita = true;
            exec(
                QStringLiteral("INSERT INTO \"cat claveprodserv\" (claveprodserv, descripcion) "
                               "VALUES ('Y902', 'De otro usuario')"));
        });
        guarda();
    }
    ASSERT_TRUE(escrita);
    EXPECT_EQ(filas(QStringLiteral("SELECT claveprodserv, descripcion FROM \"cat claveprodserv\" WHERE claveprodserv "
                                   "LIKE 'Y9%' ORDER BY claveprodserv")),
              QStringLiteral("Y901:Uno bloque,Y902:De otro usuario"));
    EXPECT_EQ(errores(), QStringList{QStringLiteral("|Y902|Dos bloque|Ya se encuentra registrada esa descripcion o "
                                                    "clave del producto o servicio. ")});
}

// The bad inputs: a workbook refused whole (a message, nothing loaded or
// nothing run) or one refused row (its error row, nothing of it written, the
// rows before it landed).
TEST_F(AltaArchivos, BadInputsAsOneTable) {
    ASSERT_GT(f().AltaCatalogoProdServ(QStringLiteral("99999931"), QStringLiteral("Ya registrada")), 0);
    struct Caso {
        const char *nombre;
        const char *tipo;
        std::function<QString()> libro;
        bool alCargar;        // the box comes at "Enviar a Grid" (else at "Guardar")
        const char *mensaje;  // a box's text, or nullptr
        const char *error;    // the start of the reason of the one error row, or nullptr
        std::function<void()> comprueba;
    };
    const Caso casos[] = {
        {"xls binario", "Catálogo de Productos y Servicios",
         [&] { return archivo(QStringLiteral("viejo.xls"), qv::test::bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 resto")); },
         true, "guarde el archivo como .xlsx", nullptr, [] {}},
        {"xls binario con otro nombre", "Catálogo de Productos y Servicios",
         [&] {
             return archivo(QStringLiteral("disfrazado.xlsx"),
                            qv::test::bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 resto"));
         },
         true, "guarde el archivo como .xlsx", nullptr, [] {}},
        {"libro vacío", "Catálogo de Productos y Servicios",
         [&] { return archivo(QStringLiteral("vacio.csv"), QByteArray()); }, true, "no tiene", nullptr, [] {}},
        {"hoja sin celdas", "Catálogo de Productos y Servicios",
         [&] { return archivo(QStringLiteral("blancos.csv"), ",\n,\n"); }, true, "no tiene información", nullptr,
         [] {}},
        {"libro ilegible", "Catálogo de Productos y Servicios",
         [&] { return archivo(QStringLiteral("roto.xlsx"), qv::test::bytes("PK\x03\x04 no es un libro")); }, true,
         "libro", nullptr, [] {}},
        {"títulos de otro tipo", "Catálogo de Productos y Servicios",
         [&] { return archivo(QStringLiteral("titulos.csv"), "CLAVE,NOMGRUPO\n99999932,Algo\n"); }, false,
         "El título de la columna B del archivo es \"NOMGRUPO\"", nullptr, [&] { EXPECT_EQ(claves("99999932"), 0); }},
        {"clave repetida", "Catálogo de Productos y Servicios",
         [&] { return archivo(QStringLiteral("repetida.csv"), "CLAVE,DESCRIPCION\n99999933,Nueva\n99999931,Otra\n"); },
         false, nullptr, "Ya se encuentra registrada esa descripcion o clave",
         [&] { EXPECT_EQ(claves("99999933"), 1); }},
        {"número que no es número", "Clientes",
         [&] {
             return libro(
                 QStringLiteral("n.xlsx"), kClientes,
                 {cliente("811", "GOMJ800101AB2", "Física", "UNO"), cliente("8l2", "GOMJ800101AB3", "Física", "DOS")});
         },
         false, nullptr, "La celda de la fila 2, columna B ('8l2') no es un número entero válido.",
         [&] {
             EXPECT_EQ(clientes(811), 1);
             EXPECT_EQ(rfcs("GOMJ800101AB3"), 0);
         }},
        {"RFC de otra forma", "Clientes",
         [&] {
             return libro(QStringLiteral("r.xlsx"), kClientes,
                          {cliente("821", "GOMJ800101AB4", "Física", "TRES"),
                           cliente("822", "GOM800101AB", "Física", "CUATRO")});
         },
         false, nullptr, "La longitud del RFC no es correcta.",
         [&] {
             EXPECT_EQ(clientes(821), 1);
             EXPECT_EQ(clientes(822), 0);
         }},
        {"número repetido", "Clientes",
         [&] {
             return libro(QStringLiteral("d.xlsx"), kClientes,
                          {cliente("831", "GOMJ800101AB5", "Física", "CINCO"),
                           cliente("831", "GOMJ800101AB6", "Física", "SEIS")});
         },
         false, nullptr, "Ya existe un cliente registrado con ese número",
         [&] {
             EXPECT_EQ(clientes(831), 1);
             EXPECT_EQ(rfcs("GOMJ800101AB6"), 0);
         }},
        {"nombre repetido: el registro RFC ya escrito se deshace", "Clientes",
         [&] {
             return libro(QStringLiteral("m.xlsx"), kClientes,
                          {cliente("841", "GOMJ800101AB7", "Física", "SIETE"),
                           cliente("842", "GOMJ800101AB8", "Física", "SIETE")});
         },
         false, nullptr, "Ya existe un cliente registrado con ese nombre",
         [&] {
             EXPECT_EQ(clientes(841), 1);
             EXPECT_EQ(clientes(842), 0);
             EXPECT_EQ(rfcs("GOMJ800101AB8"), 0);
         }},
        {"fecha que no es fecha", "Vendedores",
         [&] {
             QStringList v{"72", "", "", "", "BETO", "Física", "",        "",  "",     "",  "",
                           "",   "", "", "", "",     "1",      "Ninguna", "1", "beto", "x", "31/02/2024"};
             return libro(QStringLiteral("f.xlsx"), qv::importacion::Plantilla(QStringLiteral("Vendedores"), false),
                          {v});
         },
         false, nullptr, "La celda de la fila 1, columna V ('31/02/2024') no es una fecha válida",
         [&] { EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM vendedores WHERE numvendedor = 72")), 0); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (w) delete w.data();
        dlg->clear();
        abre();
        eligeTipo(QString::fromUtf8(c.tipo));
        carga(c.libro());
        if (c.alCargar) {
            EXPECT_TRUE(dialogos().contains(QString::fromUtf8(c.mensaje))) << dialogos().toStdString();
            EXPECT_EQ(dlg->shown().last().icon, qv::ui::Icon::Error);
            EXPECT_FALSE(w->HayDatos());
            guarda();
            c.comprueba();
            continue;
        }
        EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
        guarda();
        if (c.mensaje) {
            EXPECT_TRUE(dialogos().contains(QString::fromUtf8(c.mensaje))) << dialogos().toStdString();
            EXPECT_TRUE(errores().isEmpty());
        } else {
            ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
            EXPECT_TRUE(errores()[0].contains(QString::fromUtf8(c.error))) << errores()[0].toStdString();
        }
        c.comprueba();
    }
}

// A failure inside the customer's own unit, after its RFC register row was
// written: neither the customer nor the RFC stays, the customer before it
// does.
TEST_F(AltaArchivos, FailureInsideACustomersUnitLeavesNeither) {
    if (onPostgres()) {
        business().execute(
            QStringLiteral("CREATE FUNCTION falla_cliente() RETURNS trigger AS $$ BEGIN IF NEW.numcliente = 852 THEN "
                           "RAISE EXCEPTION 'falla inyectada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        business().execute(
            QStringLiteral("CREATE TRIGGER falla_cliente BEFORE INSERT ON clientes FOR EACH ROW EXECUTE FUNCTION "
                           "falla_cliente()"));
    } else {
        business().execute(
            QStringLiteral("CREATE TRIGGER falla_cliente BEFORE INSERT ON clientes WHEN NEW.numcliente = 852 "
                           "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    }
    abre();
    eligeTipo(QStringLiteral("Clientes"));
    carga(libro(QStringLiteral("falla.xlsx"), kClientes,
                {cliente("851", "GOMJ800101AC1", "Física", "OCHO"), cliente("852", "GOMJ800101AC2", "Física", "NUEVE"),
                 cliente("853", "GOMJ800101AC3", "Física", "DIEZ")}));
    guarda();
    EXPECT_EQ(clientes(851), 1);
    EXPECT_EQ(clientes(852), 0);
    EXPECT_EQ(rfcs("GOMJ800101AC2"), 0);
    // The customers stop at the refused one.
    EXPECT_EQ(clientes(853), 0);
    ASSERT_EQ(errores().size(), 1);
    EXPECT_TRUE(errores()[0].startsWith(QStringLiteral("Cliente|852|NUEVE|"))) << errores()[0].toStdString();
    EXPECT_TRUE(errores()[0].contains(QStringLiteral("No se pudo insertar el registro del Cliente")))
        << errores()[0].toStdString();
}

// "Cancelar" of the run's progress pressed while the second key is being
// written: that record ends whole, the next one is not begun, and the user
// is told where the run stopped.
TEST_F(AltaArchivos, CancelKeepsTheRecordsDoneAndStartsNoOther) {
    // A type written record by record (the group entry, cancelled after its
    // second call) and one written in blocks (the SAT keys, cancelled when
    // the bar reaches the third row): the rows before the cancel land, no
    // later one does.
    struct Caso {
        const char *tipo, *procedimiento, *titulos, *tabla, *columna;
        bool porLaBarra;
    };
    const Caso casos[] = {
        {"Grupo", "stpAltaCatalogoGrupo", "CLAVE,NOMGRUPO", "cat grupo", "clavegrupo", false},
        {"Catálogo de Productos y Servicios", "stpAltaCatalogoProdServ", "CLAVE,DESCRIPCION", "cat claveprodserv",
         "claveprodserv", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        QPointer<QProgressDialog> progreso;
        // The bar counts thousandths: 500 of 1,000 is the third of four rows.
        BarraDeLaCorrida barra(
            500,
            [&](QProgressDialog &d) {
                if (caso.porLaBarra) d.cancel();
            },
            [&](QProgressDialog &d) { progreso = &d; });
        int llamadas = 0;
        qv::db::ScopedProcedureHook gancho(
            [&](const qv::db::ProcedureInfo &p, qv::db::Connection &) -> std::optional<int> {
                if (p.name.startsWith(QString::fromLatin1(caso.procedimiento)) && ++llamadas == 2 && progreso &&
                    !caso.porLaBarra)
                    progreso->cancel();
                return std::nullopt;
            });
        abre();
        eligeTipo(QString::fromUtf8(caso.tipo));
        carga(archivo(QStringLiteral("cancela.csv"),
                      QByteArray(caso.titulos) + "\nX941,Uno\nX942,Dos\nX943,Tres\nX944,Cuatro\n"));
        guarda();
        const auto hay = [&](const char *clave) {
            return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE %2 = :c")
                           .arg(QString::fromLatin1(caso.tabla), QString::fromLatin1(caso.columna)),
                       {{"c", QString::fromLatin1(clave)}});
        };
        EXPECT_EQ(hay("X941"), 1);
        EXPECT_EQ(hay("X942"), 1);
        EXPECT_EQ(hay("X943"), 0);
        EXPECT_EQ(hay("X944"), 0);
        // Record by record: no third call; in blocks the entry is not called.
        EXPECT_EQ(llamadas, caso.porLaBarra ? 0 : 2);
        EXPECT_TRUE(dialogos().contains(QStringLiteral("Se canceló la importación en la fila 3")))
            << dialogos().toStdString();
        EXPECT_TRUE(w->ui->btnSalir->isEnabled());
        delete w.data();
    }
}

// A long run on PostgreSQL commits a batch of 500 records at a time and
// goes on in a new transaction (on SQLite the run is one transaction); a
// cancel in the second batch keeps the first and the records done since,
// and starts no other.
TEST_F(AltaArchivos, LongRunCommitsInBatchesAndACancelKeepsThem) {
    constexpr int lote = 500, filas = lote + 3;
    QPointer<QProgressDialog> progreso;
    BarraDeLaCorrida barra(1000, [](QProgressDialog &) {}, [&](QProgressDialog &d) { progreso = &d; });
    std::vector<quint64> commits;
    bool porLotes = false;
    qv::db::ScopedProcedureHook gancho(
        [&](const qv::db::ProcedureInfo &p, qv::db::Connection &c) -> std::optional<int> {
            if (!p.name.startsWith(QStringLiteral("stpAltaCatalogoGrupo"))) return std::nullopt;
            commits.push_back(c.commitCount());
            porLotes = c.engine() == qv::db::Engine::PostgreSQL;
            if (int(commits.size()) == lote + 2 && progreso) progreso->cancel();
            return std::nullopt;
        });
    abre();
    eligeTipo(QStringLiteral("Grupo"));
    QByteArray texto("CLAVE,NOMGRUPO\n");
    for (int k = 1; k <= filas; ++k) texto += "L" + QByteArray::number(k) + ",Lote " + QByteArray::number(k) + "\n";
    carga(archivo(QStringLiteral("lote.csv"), texto));
    guarda();
    ASSERT_EQ(int(commits.size()), lote + 2);
    // The first batch in one transaction, committed before the next record.
    EXPECT_EQ(commits[lote - 1], commits[0]);
    EXPECT_EQ(commits[lote] > commits[lote - 1], porLotes);
    EXPECT_EQ(commits[lote + 1], commits[lote]);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat grupo\" WHERE clavegrupo LIKE 'L%'")), lote + 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat grupo\" WHERE clavegrupo = :c"),
                  {{"c", QStringLiteral("L%1").arg(filas)}}),
              0);
    EXPECT_TRUE(dialogos().contains(QStringLiteral("Se canceló la importación en la fila %1").arg(lote + 3)))
        << dialogos().toStdString();
}

// The error grid sent to Excel and read back; "&Salir" comes back with it,
// and a cancelled save dialog brings it back too without writing a file.
TEST_F(AltaArchivos, ErrorGridExportedAndReadBack) {
    abre();
    eligeTipo(QStringLiteral("Clientes Vendedores"));
    carga(archivo(QStringLiteral("enlaces.csv"), "CLIENTE,VENDEDOR\n991,1\n992,1\n"));
    guarda();
    ASSERT_EQ(errores().size(), 2);
    ASSERT_FALSE(w->ui->btnSalir->isEnabled());
    QTest::mouseClick(w->ui->btnLimpiaErrores, Qt::LeftButton);
    EXPECT_FALSE(w->ui->btnSalir->isEnabled());
    EXPECT_TRUE(errores().isEmpty());
    guarda();
    const QString ruta = dir.filePath(QStringLiteral("errores.xlsx"));
    dlg->answerFile(ruta);
    QTest::mouseClick(w->ui->btnXLSErrores, Qt::LeftButton);
    EXPECT_EQ(dlg->shown().last().start, QStringLiteral("Errores Clientes Vendedores.xlsx"));
    EXPECT_TRUE(w->ui->btnSalir->isEnabled());
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(ruta, hoja, error)) << error.toStdString();
    ASSERT_EQ(hoja.rowCount(), 3);
    EXPECT_EQ(hoja.filas[0], (QStringList{"No. CLIENTE", "No. VENDEDOR", "ERROR"}));
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("991"));
    EXPECT_EQ(hoja.celda(2, 0), QStringLiteral("992"));
    EXPECT_EQ(hoja.celda(1, 2), w->Errores()->celda(2, 1));

    guarda();
    ASSERT_FALSE(w->ui->btnSalir->isEnabled());
    dlg->answerFiles({});
    QTest::mouseClick(w->ui->btnXLSErrores, Qt::LeftButton);
    EXPECT_TRUE(w->ui->btnSalir->isEnabled());

    // The empty template of a type, proposed as "Formato " and the type.
    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Grupo"));
    const QString formato = dir.filePath(QStringLiteral("formato.xlsx"));
    dlg->answerFile(formato);
    QTest::mouseClick(w->ui->btnXLSArchivo, Qt::LeftButton);
    EXPECT_EQ(dlg->shown().last().start, QStringLiteral("Formato Grupo.xlsx"));
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(formato, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.filas[0], (QStringList{"CLAVE", "NOMGRUPO"}));
}

// Preview and print of both grids: each opens its dialog (the preview, the
// printer set-up, which a cancel leaves unprinted) and no error is told.
TEST_F(AltaArchivos, PreviewAndPrintOfBothGrids) {
    abre();
    eligeTipo(QStringLiteral("Grupo"));
    carga(archivo(QStringLiteral("grupos.csv"), "CLAVE,NOMGRUPO\nG7,Siete\n"));
    QStringList titulos;
    qv::ui::ScopedModalDriver driver([&titulos](QDialog &d) {
        titulos << d.windowTitle();
        d.reject();
    });
    for (QPushButton *b :
         {w->ui->btnVistaArchivo, w->ui->btnImprimirArchivo, w->ui->btnVistaErrores, w->ui->btnImprimirErrores})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(driver.opened(), 4) << titulos.join(u'|').toStdString();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
}

// The customer buttons open the customer search, captioned after the
// company and the currency, and the customer registration, both for the
// caller key "AltaArchivos".
TEST_F(AltaArchivos, CustomerButtonsOpenTheCustomerWindows) {
    abre();
    QTest::mouseClick(w->ui->btnCatalogoClientes, Qt::LeftButton);
    QPointer<TfrmBusquedaClientes> busqueda = frmBusquedaClientes;
    ASSERT_FALSE(busqueda.isNull()) << dialogos().toStdString();
    EXPECT_TRUE(busqueda->isVisible());
    EXPECT_TRUE(busqueda->windowTitle().startsWith(QStringLiteral("EMPRESA DEMO  -  BÚSQUEDA DE CLIENTES ")))
        << busqueda->windowTitle().toStdString();
    EXPECT_EQ(busqueda->Origen, QStringLiteral("AltaArchivos"));
    delete busqueda.data();
    QTest::mouseClick(w->ui->btnAltaCliente, Qt::LeftButton);
    // The window classes have no meta-object of their own: found by their type.
    QPointer<TfrmAltaClientes> alta;
    for (QObject *o : w->children())
        if (auto *a = dynamic_cast<TfrmAltaClientes *>(o)) alta = a;
    ASSERT_FALSE(alta.isNull()) << dialogos().toStdString();
    EXPECT_TRUE(alta->isVisible());
    EXPECT_EQ(alta->Origen, QStringLiteral("AltaArchivos"));
    delete alta.data();
}

// Rows checked and removed keep the others in order; another type over a
// loaded workbook asks first, and No keeps the rows.
TEST_F(AltaArchivos, RowsRemovedAndTypeChangedOverALoadedWorkbook) {
    abre();
    eligeTipo(QStringLiteral("Grupo"));
    carga(archivo(QStringLiteral("grupos.csv"), "CLAVE,NOMGRUPO\nG1,Uno\nG2,Dos\nG3,Tres\nG4,Cuatro\n"));
    ModeloArchivo *m = w->Archivo();
    ASSERT_EQ(m->rowCount(), 5);
    QTableView *g = w->ui->grdArchivo;
    // The check boxes of rows 2 and 4 clicked, as a user does.
    for (int fila : {2, 4}) {
        const QRect r = g->visualRect(m->index(fila, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        if (!m->marcada(fila)) QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(m->marcada(fila)) << fila;
    }
    QTest::mouseClick(w->ui->btnEliminar, Qt::LeftButton);
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->celda(1, 1), QStringLiteral("G1"));
    EXPECT_EQ(m->celda(1, 2), QStringLiteral("G3"));

    dlg->answer(qv::ui::Answer::No);
    eligeTipo(QStringLiteral("División"));
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("La información del archivo seleccionado, se quitará de la pantalla, ¿Desea continuar?"));
    EXPECT_EQ(w->Archivo()->rowCount(), 3);
    EXPECT_EQ(w->Archivo()->celda(2, 0), QStringLiteral("NOMGRUPO"));
    // The new type runs over them, and its titles refuse them.
    guarda();
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("El título de la columna B")))
        << dlg->lastText().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat grupo\" WHERE clavegrupo IN ('G1', 'G3')")), 0);

    QTest::mouseClick(w->ui->btnLimpiaArchivo, Qt::LeftButton);
    EXPECT_EQ(w->Archivo()->rowCount(), 2);
    EXPECT_FALSE(w->HayDatos());
    // "[Seleccione]" runs nothing.
    w->ui->cbxTipoArchivo->setFocus();
    while (w->ui->cbxTipoArchivo->currentIndex() > 0) QTest::keyClick(w->ui->cbxTipoArchivo, Qt::Key_Up);
    dlg->clear();
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
}

}  // namespace
