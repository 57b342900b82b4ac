#include "platform/db/LecturaPorFilas.h"
#include "platform/db/MemTable.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "platform/db/TextoBusqueda.h"
#include "platform/db/Transaction.h"
#include "tests/platform/db/TablaColumnas.h"
#include "tests/support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <limits>
#include <tuple>
#include <vector>

using namespace qv;
using namespace qv::db;

namespace {

class Storage : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(
            firm(),
            QStringLiteral("CREATE TABLE prueba (id INTEGER PRIMARY KEY AUTOINCREMENT, clave TEXT NOT NULL UNIQUE, "
                           "nombre TEXT, importe BIGINT, fecha DATE, activo INTEGER, creado TIMESTAMP);"
                           "CREATE TABLE \"prueba detalles\" (id INTEGER PRIMARY KEY AUTOINCREMENT, idprueba INTEGER, "
                           "texto TEXT)"));
    }
    void insert(const QString &clave, const QString &nombre, const char *importe, QDate fecha, bool activo) {
        Query q(firm(), QStringLiteral("INSERT INTO prueba (clave, nombre, importe, fecha, activo, creado) "
                                       "VALUES (:clave, :nombre, :importe, :fecha, :activo, :creado)"));
        q.bind(QStringLiteral("clave"), clave).bind(QStringLiteral("nombre"), nombre);
        q.bind(QStringLiteral("importe"), Currency::fromString(QString::fromLatin1(importe)));
        q.bind(QStringLiteral("fecha"), fecha).bind(QStringLiteral("activo"), activo);
        q.bind(QStringLiteral("creado"), QVariant(QDateTime(fecha, QTime(10, 30, 5))));
        q.exec();
    }
};

TEST_F(Storage, QueryBindsReadsAndKeepsMoneyExact) {
    insert(QStringLiteral("A1"), QStringLiteral("Ñandú O'Hara"), "0.1", QDate(2024, 2, 29), true);
    for (int i = 0; i < 99; ++i) insert(QStringLiteral("B%1").arg(i), {}, "0.1", QDate(2024, 3, 1), false);

    Query q(firm(), QStringLiteral("SELECT SUM(importe) AS total, COUNT(*) AS n FROM prueba WHERE fecha >= :desde "
                                   "AND year(fecha) = :anio AND fecha >= :desde"));
    q.bind(QStringLiteral("desde"), QDate(2024, 1, 1)).bind(QStringLiteral("anio"), 2024);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("total")).asCurrency(), Currency(10));
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 100);

    Query one(firm(), QStringLiteral("SELECT nombre, fecha, activo, creado, month(fecha) AS m, day(fecha) AS d "
                                     "FROM prueba WHERE upper(clave) = upper(:c)"));
    one.bind(QStringLiteral("c"), QStringLiteral("a1"));
    one.open();
    ASSERT_FALSE(one.eof());
    EXPECT_EQ(one[QStringLiteral("nombre")].asString(), QStringLiteral("Ñandú O'Hara"));
    EXPECT_EQ(one[QStringLiteral("fecha")].asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(one[QStringLiteral("activo")].asBoolean());
    EXPECT_EQ(one[QStringLiteral("creado")].asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 30, 5)));
    EXPECT_EQ(one[QStringLiteral("m")].asInteger(), 2);
    EXPECT_EQ(one[QStringLiteral("d")].asInteger(), 29);
    EXPECT_THROW(one.bind(QStringLiteral("otro"), 1), DbError);
    EXPECT_THROW(one.field(QStringLiteral("noexiste")), DbError);
}

// An amount or rate bound to a parameter compares as the integer it is
// stored as, also with an expression of no column type (a view's computed
// column): bound as text it would never be equal.
TEST_F(Storage, BoundMoneyEqualsComputedIntegers) {
    insert(QStringLiteral("A1"), {}, "16", QDate(2024, 1, 1), true);
    Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT importe + 0 AS x FROM prueba) t "
                                   "WHERE x = :m AND x = :r"));
    q.bind(QStringLiteral("m"), Currency(16)).bind(QStringLiteral("r"), Rate::fromRaw(160000));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 1);
}

// A listing read by position and fetched whole gives the rows a by-name,
// row-by-row read gives; the statement, handed back to the connection,
// serves a row-by-row reader afterwards.
TEST_F(Storage, ListingFetchedWholeAndReadByPosition) {
    for (int i = 0; i < 300; ++i)
        insert(QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("N%1").arg(i), "1.5",
               QDate(2024, 1, 1).addDays(i), i % 2 == 0);
    const QString sql = QStringLiteral("SELECT clave, nombre, importe FROM prueba WHERE importe > :m ORDER BY clave");
    auto lee = [&](bool entero, bool porPosicion) {
        QStringList filas;
        Query q(firm(), sql);
        q.setFetchWhole(entero);
        q.bind(QStringLiteral("m"), Currency());
        q.open();
        const int clave = q.fieldIndex(QStringLiteral("clave")), importe = q.fieldIndex(QStringLiteral("IMPORTE"));
        EXPECT_EQ(q.fieldIndex(QStringLiteral("noexiste")), -1);
        for (; !q.eof(); q.next())
            filas << (porPosicion ? q.value(clave).toString() + Field::toCurrency(q.value(importe)).toString(2)
                                  : q[QStringLiteral("clave")].asString() +
                                        q[QStringLiteral("importe")].asCurrency().toString(2));
        EXPECT_FALSE(q.value(clave).isValid());  // at eof
        EXPECT_THROW(q.value(7), DbError);
        return filas;
    };
    const QStringList esperado = lee(false, false);
    ASSERT_EQ(esperado.size(), 300);
    EXPECT_EQ(esperado.first(), QStringLiteral("K0001.50"));
    EXPECT_EQ(lee(true, true), esperado);
    EXPECT_EQ(lee(false, true), esperado);
    EXPECT_EQ(lee(true, false), esperado);
}

// A listing stepped straight through the engine (setReadDirect) reads what
// the driver's own reading gives: every kind of column, NULLs and empty
// texts, by position and by name, with values of each kind bound; a
// refused statement throws the engine's message.
TEST_F(Storage, AListingReadDirectGivesWhatTheDriversReadingGives) {
    creaTablaColumnas(firm(), "(4, 0, 7, '  42 ', 'x y', 2.5, '2030-01-01', '2030-01-01 00:00:00')");
    const QString sql = QStringLiteral(
        "SELECT id, grande, corto, variable, fijo, doble, dia, momento, NULL AS nada, CAST(id AS TEXT) AS cifra, "
        "COALESCE(variable, :relleno) AS relleno, id * :factor AS veces, doble * :medio AS mitad "
        "FROM columnas WHERE id <> :fuera AND (variable IS NULL OR variable <> COALESCE(:nulo, 'zz')) ORDER BY id");
    const auto lee = [&](bool directo) {
        Query q(firm(), sql);
        q.setFetchWhole(true);
        q.setReadDirect(directo);
        q.bind(QStringLiteral("relleno"), QStringLiteral("sin")).bind(QStringLiteral("factor"), qint64(3));
        q.bind(QStringLiteral("medio"), 0.5).bind(QStringLiteral("fuera"), 99);
        q.bind(QStringLiteral("nulo"), QVariant());
        q.open();
        std::vector<std::vector<std::tuple<QString, bool, bool, QVariant, QString>>> filas;
        const QStringList nombres = q.fieldNames();
        for (; !q.eof(); q.next()) {
            auto &f = filas.emplace_back();
            for (int i = 0; i < int(nombres.size()); ++i) {
                f.emplace_back(q.text(i), q.text(i).isNull(), q.isNull(i), q.value(i), q.field(nombres[i]).asString());
                // Its stored UTF-8, where it is given, is its text.
                const char *v = nullptr;
                int n = 0;
                if (q.storedText(i, v, n)) {
                    EXPECT_EQ(QString::fromUtf8(v, n), q.text(i)) << i;
                }
            }
        }
        EXPECT_FALSE(q.value(0).isValid());  // at eof
        EXPECT_THROW(q.value(int(nombres.size())), DbError);
        return std::pair{nombres, filas};
    };
    const auto [nombres, esperadas] = lee(false);
    ASSERT_EQ(esperadas.size(), 4u);
    const auto [nombresDirectos, leidas] = lee(true);
    EXPECT_EQ(nombresDirectos, nombres);
    ASSERT_EQ(leidas.size(), esperadas.size());
    for (size_t f = 0; f < esperadas.size(); ++f) {
        for (size_t i = 0; i < esperadas[f].size(); ++i) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(f).arg(nombres[qsizetype(i)]).toStdString());
            const auto &[texto, nulo, esNulo, valor, campo] = esperadas[f][i];
            const auto &[textoD, nuloD, esNuloD, valorD, campoD] = leidas[f][i];
            EXPECT_EQ(textoD, texto);
            EXPECT_EQ(nuloD, nulo);
            EXPECT_EQ(esNuloD, esNulo);
            EXPECT_EQ(valorD, valor);
            EXPECT_EQ(valorD.typeId(), valor.typeId());
            EXPECT_EQ(campoD, campo);
        }
    }
    Query mala(firm(), QStringLiteral("SELECT noexiste FROM columnas"));
    mala.setReadDirect(true);
    EXPECT_THROW(mala.open(), DbError);
}

// A whole answer read by position gives, column by column, the value of
// the same type that the driver's row-by-row reading gives: integers at
// both ends of their widths, zero, texts with and without accents, empty
// texts and NULLs of every kind, and the computed columns of a view.
TEST_F(Storage, AWholeAnswerGivesTheDriversValues) {
    creaTablaColumnas(firm(), "(4, 0, 32767, ' 42 ', 'x y', 2.5, '2030-01-01', '2030-01-01 00:00:00')");
    const QString sql = QStringLiteral(
        "SELECT id, grande, corto, variable, fijo, doble, dia, momento, NULL AS nada, CAST(id AS TEXT) AS cifra, "
        "-id AS negativo, grande - 1 AS menos, CAST(corto AS INTEGER) * 65536 AS ancho FROM columnas ORDER BY id");
    const auto lee = [&](bool entero) {
        Query q(firm(), sql);
        q.setFetchWhole(entero);
        q.open();
        std::vector<std::vector<std::tuple<QVariant, QString, bool>>> filas;
        for (; !q.eof(); q.next()) {
            auto &f = filas.emplace_back();
            for (int i = 0; i < 13; ++i) {
                f.emplace_back(q.value(i), q.text(i), q.isNull(i));
                // Its stored UTF-8, where it is given, is its text; a whole
                // answer on PostgreSQL gives it for its integers and texts.
                const char *v = nullptr;
                int n = 0;
                const bool dado = q.storedText(i, v, n);
                if (dado) {
                    EXPECT_EQ(QString::fromUtf8(v, n), q.text(i)) << i;
                }
                if (entero && firm().engine() == Engine::PostgreSQL && (i <= 4 || i >= 9) && !q.isNull(i)) {
                    EXPECT_TRUE(dado) << i;
                }
            }
        }
        return filas;
    };
    const auto porFilas = lee(false);
    const auto enteras = lee(true);
    ASSERT_EQ(porFilas.size(), 4u);
    ASSERT_EQ(enteras.size(), porFilas.size());
    for (size_t f = 0; f < porFilas.size(); ++f)
        for (size_t i = 0; i < porFilas[f].size(); ++i) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(f).arg(i).toStdString());
            const auto &[valor, texto, nulo] = porFilas[f][i];
            const auto &[valorE, textoE, nuloE] = enteras[f][i];
            EXPECT_EQ(valorE, valor);
            EXPECT_EQ(valorE.typeId(), valor.typeId());
            EXPECT_EQ(valorE.isNull(), valor.isNull());
            EXPECT_EQ(textoE, texto);
            EXPECT_EQ(nuloE, nulo);
        }
    // The ends of a BIGINT read exactly: 9223372036854775807 and its
    // negative, and one less than the largest.
    EXPECT_EQ(Field(QString(), std::get<0>(enteras[0][1])).asInt64(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Field(QString(), std::get<0>(enteras[1][1])).asInt64(), -std::numeric_limits<qint64>::max());
    EXPECT_EQ(Field(QString(), std::get<0>(enteras[0][11])).asInt64(), std::numeric_limits<qint64>::max() - 1);
    // -32768 * 65536 = -2147483648, the least INTEGER; 32767 * 65536 = 2147418112.
    EXPECT_EQ(Field(QString(), std::get<0>(enteras[0][12])).asInt64(), -2147483648LL);
    EXPECT_EQ(Field(QString(), std::get<0>(enteras[3][12])).asInt64(), 2147418112LL);
    EXPECT_EQ(std::get<1>(enteras[0][3]), QStringLiteral("Ñandú"));
}

// A day read by position straight from its stored text is the day the
// column's value gives as a field, on every road a listing is read (row by
// row, whole, stepped straight): days and moments, a moment with a
// fraction of a second, a year of three digits, a day kept as text, a
// NULL (the empty date), and the value beside it the driver's own.
TEST_F(Storage, ADayReadFromItsTextIsTheFieldsDay) {
    creaTablaColumnas(firm(), "(4, 0, 1, '2024-01-15 08:00:00', 'y', 0, '0999-03-01', '2024-03-01 00:00:00.25')");
    firm().execute(QStringLiteral(
        "INSERT INTO columnas (id, variable, dia, momento) VALUES (5, '2024-01-15', '2024-12-31', "
        "'2024-12-31 23:59:59')"));
    const QString sql = QStringLiteral(
        "SELECT id, dia, momento, CASE WHEN id >= 4 THEN variable END AS variable, CAST(momento AS VARCHAR(30)) AS "
        "texto FROM columnas ORDER BY id");
    const auto lee = [&](bool entera, bool directa) {
        Query q(firm(), sql);
        q.setFetchWhole(entera);
        q.setReadDirect(directa);
        q.open();
        std::vector<std::vector<std::pair<QDate, QVariant>>> filas;
        for (; !q.eof(); q.next()) {
            auto &f = filas.emplace_back();
            for (int i = 1; i < 5; ++i) {
                const QVariant v = q.value(i);
                EXPECT_EQ(q.date(i), Field::toDate(v)) << "row " << filas.size() << ", column " << i;
                f.emplace_back(q.date(i), v);
            }
        }
        return filas;
    };
    const auto porFilas = lee(false, false);
    ASSERT_EQ(porFilas.size(), 5u);
    // The days by hand: row 1 2024-02-29 (day and moment), row 3 all NULL,
    // row 4 the year 999 and 2024-03-01 under its fraction, row 5 the text
    // "2024-01-15" and the last second of 2024.
    EXPECT_EQ(porFilas[0][0].first, QDate(2024, 2, 29));
    EXPECT_EQ(porFilas[0][1].first, QDate(2024, 2, 29));
    EXPECT_EQ(porFilas[2][0].first, emptyDate());
    EXPECT_EQ(porFilas[2][1].first, emptyDate());
    EXPECT_EQ(porFilas[3][0].first, QDate(999, 3, 1));
    EXPECT_EQ(porFilas[3][1].first, QDate(2024, 3, 1));
    EXPECT_EQ(porFilas[3][2].first, QDate(2024, 1, 15));
    EXPECT_EQ(porFilas[4][1].first, QDate(2024, 12, 31));
    EXPECT_EQ(porFilas[4][2].first, QDate(2024, 1, 15));
    EXPECT_EQ(porFilas[4][3].first, QDate(2024, 12, 31));
    for (const auto &[entera, directa] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        const auto otras = lee(entera, directa);
        ASSERT_EQ(otras.size(), porFilas.size());
        for (size_t f = 0; f < porFilas.size(); ++f)
            for (size_t i = 0; i < porFilas[f].size(); ++i) {
                SCOPED_TRACE(QStringLiteral("whole %1, direct %2, row %3, column %4")
                                 .arg(entera)
                                 .arg(directa)
                                 .arg(f)
                                 .arg(i + 1)
                                 .toStdString());
                EXPECT_EQ(otras[f][i].first, porFilas[f][i].first);
                EXPECT_EQ(otras[f][i].second, porFilas[f][i].second);
                EXPECT_EQ(otras[f][i].second.typeId(), porFilas[f][i].second.typeId());
                if (otras[f][i].second.typeId() == QMetaType::QDateTime) {
                    EXPECT_EQ(otras[f][i].second.toDateTime().timeSpec(),
                              porFilas[f][i].second.toDateTime().timeSpec());
                }
            }
    }
}

TEST_F(Storage, NullRules) {
    Query q(firm(), QStringLiteral("SELECT NULL AS n, NULL AS t, MAX(importe) AS m FROM prueba"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 0);
    EXPECT_EQ(q[QStringLiteral("t")].asString(), QString());
    EXPECT_EQ(q[QStringLiteral("m")].asCurrency(), Currency());
    EXPECT_EQ(q[QStringLiteral("n")].asDate(), emptyDate());
    EXPECT_THROW(q[QStringLiteral("n")].valueInteger(), ConversionError);
    // An empty result reads as NULL, the "not found" of every lookup.
    Query none(firm(), QStringLiteral("SELECT id FROM prueba WHERE id = :id"));
    none.bind(QStringLiteral("id"), 99);
    none.open();
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none[QStringLiteral("id")].isNull());
}

// A statement run again hands the driver only the values that changed: every
// row still holds its own run's values, a null text apart from an empty
// one, and a statement handed back and taken by another Query of the same
// text keeps nothing of its last user's values.
TEST_F(Storage, ReusedStatementStoresEachRunsOwnValues) {
    const QString texto = QStringLiteral(
        "INSERT INTO prueba (clave, nombre, importe, fecha, activo) VALUES (:clave, :nombre, :importe, :fecha, "
        ":activo)");
    struct Fila {
        const char *clave;
        QVariant nombre;
        const char *importe;
        int activo;
    };
    const Fila filas[] = {
        {"R1", QStringLiteral("Uno"), "1.50", 1}, {"R2", QStringLiteral("Uno"), "1.50", 1},
        {"R3", QVariant(QString()), "1.50", 0},   {"R4", QStringLiteral(""), "2", 0},
        {"R5", QVariant(QString()), "-0.01", 0},  {"R6", QStringLiteral("Seis"), "-0.01", 1},
        {"R7", QVariant(QString()), "0", 1},
    };
    {
        Query q(firm(), texto);
        for (const Fila &f : filas) {
            q.bind(QStringLiteral("clave"), QString::fromLatin1(f.clave));
            q.bind(QStringLiteral("nombre"), f.nombre);
            q.bind(QStringLiteral("importe"), Currency::fromString(QString::fromLatin1(f.importe)));
            q.bind(QStringLiteral("fecha"), QDate(2024, 5, f.activo + 1)).bind(QStringLiteral("activo"), f.activo);
            q.exec();
        }
    }
    // The same text again: its statement comes back from the connection
    // with the last row's values, and this Query sets only two of them.
    {
        Query otra(firm(), texto);
        otra.bind(QStringLiteral("clave"), QStringLiteral("R8")).bind(QStringLiteral("activo"), 1);
        otra.exec();
    }
    // Taken back once more with what R8 bound: the values equal to them are
    // not bound again, and the row still gets every one of its own.
    {
        Query tercera(firm(), texto);
        tercera.bind(QStringLiteral("clave"), QStringLiteral("R9")).bind(QStringLiteral("nombre"), QString());
        tercera.bind(QStringLiteral("importe"), Currency::fromString(QStringLiteral("3")));
        tercera.bind(QStringLiteral("fecha"), QDate(2024, 5, 9)).bind(QStringLiteral("activo"), 1);
        tercera.exec();
    }
    Query leida(firm(), QStringLiteral("SELECT clave, nombre, CASE WHEN nombre IS NULL THEN 1 ELSE 0 END AS nulo, "
                                       "importe, fecha, activo FROM prueba ORDER BY clave"));
    QStringList vistas;
    for (leida.open(); !leida.eof(); leida.next())
        vistas << QStringLiteral("%1 %2%3 %4 %5 %6")
                      .arg(leida.field(QStringLiteral("clave")).asString(),
                           leida.field(QStringLiteral("nulo")).asInteger()
                               ? QStringLiteral("NULL")
                               : QStringLiteral("'") + leida.field(QStringLiteral("nombre")).asString() + u'\'',
                           QString(), leida.field(QStringLiteral("importe")).asCurrency().toString(2),
                           leida.field(QStringLiteral("fecha")).isNull()
                               ? QStringLiteral("sin fecha")
                               : leida.field(QStringLiteral("fecha")).asDate().toString(Qt::ISODate))
                      .arg(leida.field(QStringLiteral("activo")).asInteger());
    EXPECT_EQ(vistas,
              (QStringList{QStringLiteral("R1 'Uno' 1.50 2024-05-02 1"), QStringLiteral("R2 'Uno' 1.50 2024-05-02 1"),
                           QStringLiteral("R3 NULL 1.50 2024-05-01 0"), QStringLiteral("R4 '' 2.00 2024-05-01 0"),
                           QStringLiteral("R5 NULL -0.01 2024-05-01 0"), QStringLiteral("R6 'Seis' -0.01 2024-05-02 1"),
                           QStringLiteral("R7 NULL 0.00 2024-05-02 1"), QStringLiteral("R8 NULL 0.00 sin fecha 1"),
                           QStringLiteral("R9 NULL 3.00 2024-05-09 1")}))
        << vistas.join(u'|').toStdString();
}

TEST_F(Storage, UniqueKeyRefusesSecondRowAndTransactionRollsBack) {
    insert(QStringLiteral("X"), QStringLiteral("uno"), "1", QDate(2024, 1, 1), true);
    EXPECT_THROW(insert(QStringLiteral("X"), QStringLiteral("dos"), "1", QDate(2024, 1, 1), true), DbError);
    {
        Transaction outer(firm());
        insert(QStringLiteral("Y"), {}, "1", QDate(2024, 1, 1), true);
        {
            Transaction inner(firm());
            insert(QStringLiteral("Z"), {}, "1", QDate(2024, 1, 1), true);
        }  // rolled back to the savepoint
        outer.commit();
    }
    {
        Transaction dropped(firm());
        insert(QStringLiteral("W"), {}, "1", QDate(2024, 1, 1), true);
    }
    Query q(firm(), QStringLiteral("SELECT clave FROM prueba ORDER BY clave"));
    q.open();
    QStringList keys;
    for (; !q.eof(); q.next()) keys << q[QStringLiteral("clave")].asString();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
}

// A level joined to the one around it (a save inside its caller's level for
// that document alone): its commit keeps its rows in that level; its
// rollback cannot undo them alone, so it refuses that level, which its
// owner rolls back (only that document's rows go) and which can never be
// committed.  One that wrote nothing refuses nothing; at the top it is a
// transaction of its own.
TEST_F(Storage, AJoinedLevelKeepsItsRowsInItsCallersLevelOrRefusesIt) {
    const auto claves = [&] {
        Query q(firm(), QStringLiteral("SELECT clave FROM prueba ORDER BY clave"));
        QStringList r;
        for (q.open(); !q.eof(); q.next()) r << q[QStringLiteral("clave")].asString();
        return r;
    };
    {
        Transaction corrida(firm());
        {
            Transaction documento(firm());
            Transaction save(firm(), true);
            insert(QStringLiteral("A"), {}, "1", QDate(2024, 1, 1), true);
            save.commit();
            documento.commit();
        }
        {
            Transaction documento(firm());
            {
                Transaction save(firm(), true);
                insert(QStringLiteral("B"), {}, "1", QDate(2024, 1, 1), true);
            }
            EXPECT_TRUE(firm().refused());
            documento.rollback();
        }
        EXPECT_FALSE(firm().refused());
        {
            Transaction documento(firm());
            { Transaction save(firm(), true); }
            EXPECT_FALSE(firm().refused());
            insert(QStringLiteral("C"), {}, "1", QDate(2024, 1, 1), true);
            documento.commit();
        }
        corrida.commit();
    }
    EXPECT_EQ(claves(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    {
        Transaction corrida(firm());
        {
            Transaction documento(firm());
            {
                Transaction save(firm(), true);
                insert(QStringLiteral("D"), {}, "1", QDate(2024, 1, 1), true);
            }
            documento.commit();
        }
        EXPECT_THROW(corrida.commit(), DbError);
    }
    {
        Transaction sola(firm(), true);
        insert(QStringLiteral("E"), {}, "1", QDate(2024, 1, 1), true);
    }
    EXPECT_FALSE(firm().refused());
    EXPECT_EQ(firm().transactionDepth(), 0);
    EXPECT_EQ(claves(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(Storage, TableFiltersOrdersAndLocates) {
    insert(QStringLiteral("c"), QStringLiteral("Gamma"), "3", QDate(2024, 1, 3), true);
    insert(QStringLiteral("a"), QStringLiteral("Alfa"), "1", QDate(2024, 1, 1), false);
    insert(QStringLiteral("b"), QStringLiteral("Beta"), "2", QDate(2024, 1, 2), true);
    Table t(firm(), QStringLiteral("prueba"));
    t.setFilter(QStringLiteral("activo = -1 AND nombre <> 'Beta'"));
    t.setFiltered(true);
    t.open();
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.field(QStringLiteral("nombre")).asString(), QStringLiteral("Gamma"));
    // The switch off shows every row again, in the order asked.
    t.close();
    t.setFiltered(false);
    t.setOrderFields(QStringLiteral("nombre"));
    t.open();
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.field(QStringLiteral("nombre")).asString(), QStringLiteral("Alfa"));
    EXPECT_TRUE(t.locate(QStringLiteral("clave; nombre"), {QStringLiteral("B"), QStringLiteral("beta")}));
    EXPECT_EQ(t.field(QStringLiteral("importe")).asCurrency(), Currency(2));
    EXPECT_FALSE(t.locate(QStringLiteral("clave"), QStringLiteral("zz")));
    // A filter that matches nothing gives no rows and a null key.
    t.setFilter(QStringLiteral("clave = 'nada'"));
    t.setFiltered(true);
    t.open();
    EXPECT_TRUE(t.field(QStringLiteral("id")).isNull());

    Table spaced(firm(), QStringLiteral("[prueba detalles]"));
    spaced.open();
    EXPECT_TRUE(spaced.isEmpty());
}

TEST(TableFilter, RefusesWhatIsNotAComparison) {
    const QStringList cols{QStringLiteral("idempresa"), QStringLiteral("nombre")};
    const char *bad[] = {"nombre = 'x' OR 1 = 1",
                         "nombre = 'x'; DROP TABLE prueba",
                         "otro = 1",
                         "nombre = 'sin cerrar",
                         "nombre LIKE 'x'",
                         "idempresa = 1 AND"};
    for (const char *f : bad) EXPECT_THROW(translateFilter(QString::fromLatin1(f), cols), DbError) << f;
    const FilterSql ok = translateFilter(QStringLiteral("idempresa = 1 and nombre = 'O''Hara'"), cols);
    EXPECT_EQ(ok.where, QStringLiteral("idempresa = :f0 AND nombre = :f1"));
    EXPECT_EQ(ok.values.value(1).toString(), QStringLiteral("O'Hara"));
}

TEST(MemTableTest, AppendLocateEmpty) {
    MemTable t({QStringLiteral("id"), QStringLiteral("cantidad"), QStringLiteral("idfactura")});
    for (int i = 1; i <= 3; ++i) {
        t.append();
        t.setValue(QStringLiteral("id"), i);
        t.setCurrency(QStringLiteral("cantidad"), Currency(i * 10));
        t.setValue(QStringLiteral("idfactura"), 100 + i);
    }
    EXPECT_TRUE(t.locate(QStringLiteral("id; idfactura"), {2, 102}));
    EXPECT_EQ(t.field(QStringLiteral("cantidad")).asCurrency(), Currency(20));
    EXPECT_FALSE(t.locate(QStringLiteral("id; idfactura"), {2, 103}));
    t.empty();
    EXPECT_TRUE(t.eof());
    EXPECT_THROW(t.field(QStringLiteral("nada")), DbError);
}

TEST_F(Storage, StoredProcedureCallsByNameAndRollsBackFailures) {
    ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpAltaPrueba"),
              {{QStringLiteral("pClave"), ParamKind::Text},
               {QStringLiteral("pImporte"), ParamKind::Currency},
               {QStringLiteral("pXML"), ParamKind::LongText},
               {QStringLiteral("pID"), ParamKind::Integer, ParamDir::InOut}},
              [](ProcContext &ctx) {
                  Query q(ctx.conn, QStringLiteral("INSERT INTO prueba (clave, importe) VALUES (:c, :i)"));
                  q.bind(QStringLiteral("c"), ctx.text(QStringLiteral("pClave")));
                  q.bind(QStringLiteral("i"), ctx.currency(QStringLiteral("pImporte")));
                  q.exec();
                  Query id(ctx.conn, QStringLiteral("SELECT id FROM prueba WHERE clave = :c"));
                  id.bind(QStringLiteral("c"), ctx.text(QStringLiteral("pClave")));
                  id.open();
                  ctx.setOutput(QStringLiteral("pID"), id[QStringLiteral("id")].asInteger());
                  ctx.rows().setColumns({QStringLiteral("clave")});
                  ctx.rows().appendRow({ctx.text(QStringLiteral("pClave"))});
                  // A negative importe is refused after the insert: nothing must stay.
                  return ctx.currency(QStringLiteral("pImporte")) < Currency() ? -2
                                                                               : id[QStringLiteral("id")].asInteger();
              });

    StoredProc sp(firm(), QStringLiteral("dbo.stpAltaPrueba;1"));
    sp.setParam(QStringLiteral("@pClave"), QStringLiteral("K1"));
    sp.setParam(QStringLiteral("pImporte"), Currency::fromString(QStringLiteral("12.34")));
    sp.setParam(QStringLiteral("pXML"), QString());
    EXPECT_TRUE(sp.paramIsNull(QStringLiteral("pXML")));
    EXPECT_FALSE(sp.paramIsNull(QStringLiteral("pClave")));
    // Set through the parameter already found: the same stored value and
    // null test as by name.
    const ProcParam *xml = sp.declaredParam(QStringLiteral("@pxml"));
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(sp.setDeclaredParam(*xml, QStringLiteral("")));
    EXPECT_TRUE(sp.paramIsNull(QStringLiteral("pXML")));
    EXPECT_FALSE(sp.setDeclaredParam(*xml, QStringLiteral("<a/>")));
    EXPECT_EQ(sp.paramValue(QStringLiteral("pXML")).toString(), QStringLiteral("<a/>"));
    const QVariant porNombre = sp.paramValue(QStringLiteral("pImporte"));
    EXPECT_FALSE(sp.setDeclaredParam(*sp.declaredParam(QStringLiteral("pImporte")), 12.34));
    EXPECT_EQ(sp.paramValue(QStringLiteral("pImporte")), porNombre);
    sp.setParam(QStringLiteral("pXML"), QString());
    sp.execute();
    EXPECT_GT(sp.returnValue(), 0);
    EXPECT_EQ(sp.output(QStringLiteral("@pID")).asInteger(), sp.returnValue());
    EXPECT_EQ(sp.output(QStringLiteral("RETURN_VALUE")).asInteger(), sp.returnValue());
    ASSERT_FALSE(sp.eof());
    EXPECT_EQ(sp.field(QStringLiteral("clave")).asString(), QStringLiteral("K1"));

    sp.setParam(QStringLiteral("pClave"), QStringLiteral("K2"));
    sp.setParam(QStringLiteral("pImporte"), Currency(-1));
    sp.execute();
    EXPECT_EQ(sp.returnValue(), -2);
    // A database error inside the procedure reaches the caller with the driver's text.
    sp.setParam(QStringLiteral("pClave"), QStringLiteral("K1"));
    sp.setParam(QStringLiteral("pImporte"), Currency(1));
    EXPECT_THROW(sp.execute(), DbError);

    Query n(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM prueba"));
    n.open();
    EXPECT_EQ(n[QStringLiteral("n")].asInteger(), 1);

    EXPECT_THROW(sp.setParam(QStringLiteral("pOtro"), 1), DbError);
    StoredProc missing(firm(), QStringLiteral("stpNoExiste;1"));
    try {
        missing.execute();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("stpnoexiste"))) << e.text().toStdString();
    }
}

TEST_F(Storage, CentralDatabaseReachableFromFirmAndRepointing) {
    Query q(firm(), QStringLiteral("SELECT version FROM conta_general.versiones"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("version")].asString(), QStringLiteral("2"));
    // The connection is re-pointed, never duplicated.
    Connection &c = firm();
    c.disconnect();
    c.setDatabase(QString::fromLatin1(CentralDatabase));
    c.connect();
    Query v(c, QStringLiteral("SELECT ejerciciomax FROM constantes"));
    v.open();
    EXPECT_EQ(v[QStringLiteral("ejerciciomax")].asInteger(), 2030);
    c.disconnect();
    c.setDatabase(QStringLiteral("no_existe"));
    EXPECT_THROW(c.connect(), DbError);
}

TEST(SchemaScript, SplitsAndTranslates) {
    const QStringList s = SchemaRunner::splitStatements(
        QStringLiteral("-- c;\nCREATE TABLE \"a;b\" (x TEXT DEFAULT ';');\n/* ; */ INSERT INTO t VALUES ('it''s;');"));
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s[1].endsWith(QStringLiteral("('it''s;')")));
    EXPECT_EQ(
        SchemaRunner::translate(QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT, b BLOB"), Engine::PostgreSQL),
        QStringLiteral("id INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, b BYTEA"));
}

}  // namespace

namespace {
// Rows inserted with explicit ids by scripts must not make the next generated id collide.
TEST_F(Storage, GeneratedIdsFollowExplicitOnes) {
    SchemaRunner::runScript(firm(), QStringLiteral("INSERT INTO prueba (id, clave) VALUES (7, 'siete')"));
    SchemaRunner::syncIdentities(firm());
    Query q(firm(), QStringLiteral("INSERT INTO prueba (clave) VALUES ('nueva') RETURNING id"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("id")].asInteger(), 8);
}
}  // namespace

namespace {
// A statement kept across a re-point or a reconnection is prepared again on the new session.
TEST_F(Storage, KeptQuerySurvivesReconnection) {
    Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM prueba WHERE clave <> :c"));
    q.bind(QStringLiteral("c"), QStringLiteral("x"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 0);
    q.close();
    firm().disconnect();
    firm().connect();
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 0);
}
}  // namespace

namespace {
// Two connections given one name (two firms' data modules in one program)
// each keep their own session: opening the second leaves the first open.
TEST_F(Storage, ConnectionsOfOneNameKeepTheirOwnSessions) {
    SchemaRunner::runScript(firm(), QStringLiteral("INSERT INTO prueba (clave) VALUES ('uno')"));
    Connection a(QStringLiteral("misma")), b(QStringLiteral("misma"));
    database::DatabaseBuilder::connect(a, endpoint(), QString::fromLatin1(database::DemoFirmDatabase));
    database::DatabaseBuilder::connect(b, endpoint(), QString::fromLatin1(CentralDatabase));
    ASSERT_TRUE(a.connected());
    EXPECT_NE(a.connectionName(), b.connectionName());
    Query q(a, QStringLiteral("SELECT COUNT(*) AS n FROM prueba"));
    q.open();
    EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 1);
    Query v(b, QStringLiteral("SELECT ejerciciomax FROM constantes"));
    v.open();
    EXPECT_EQ(v[QStringLiteral("ejerciciomax")].asInteger(), 2030);
}
}  // namespace

namespace {
// Day counts in views are differences of numdia(), the same on both engines.
TEST_F(Storage, DayNumbersGiveDaysBetweenDates) {
    insert(QStringLiteral("A"), {}, "1", QDate(2024, 2, 28), true);
    Query q(firm(),
            QStringLiteral("SELECT numdia(fecha) - numdia(:otra) AS dias, numdia(creado) - numdia(fecha) AS cero, "
                           "numdia(CURRENT_DATE) - numdia(fecha) AS hoy, numdia(NULL) AS nulo FROM prueba"));
    q.bind(QStringLiteral("otra"), QDate(2023, 12, 31));
    q.open();
    EXPECT_EQ(q[QStringLiteral("dias")].asInteger(), 59);
    EXPECT_EQ(q[QStringLiteral("cero")].asInteger(), 0);
    EXPECT_EQ(q[QStringLiteral("hoy")].asInteger(), QDate(2024, 2, 28).daysTo(QDate::currentDate()));
    EXPECT_TRUE(q[QStringLiteral("nulo")].isNull());
}
// The dialect's functions are pure and say so: on PostgreSQL a read that
// calls them may share its scan with the server's workers (a function not
// marked parallel safe keeps every statement that calls it in one process).
TEST_F(Storage, AReadCallingTheDialectsFunctionsMayRunInParallel) {
    if (firm().engine() != Engine::PostgreSQL) return;
    for (int i = 0; i < 50; ++i)
        insert(QStringLiteral("P%1").arg(i), QStringLiteral("Camión %1").arg(i), "10.5", QDate(2024, 1 + i % 12, 1),
               true);
    Query marcadas(firm(), QStringLiteral("SELECT COUNT(*) AS n, COUNT(*) FILTER (WHERE p.proparallel = 's') AS s "
                                          "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                          "WHERE n.nspname = 'public' AND p.proname IN ('year', 'month', 'day', "
                                          "'numdia', 'muldiv', 'sinacentos')"));
    marcadas.open();
    EXPECT_EQ(marcadas[QStringLiteral("n")].asInteger(), 14);
    EXPECT_EQ(marcadas[QStringLiteral("s")].asInteger(), 14);
    marcadas.close();
    Transaction tr(firm());
    // Workers made free, so the plan shows whether the calls allow them.
    firm().execute(QStringLiteral("SET LOCAL parallel_setup_cost = 0"));
    firm().execute(QStringLiteral("SET LOCAL parallel_tuple_cost = 0"));
    firm().execute(QStringLiteral("SET LOCAL min_parallel_table_scan_size = 0"));
    // EXPLAIN cannot be prepared: sent as it stands.
    QSqlQuery plan(firm().handle());
    ASSERT_TRUE(
        plan.exec(QStringLiteral("EXPLAIN SELECT SUM(muldiv(importe, 3, 7)), MAX(month(fecha)), "
                                 "MAX(year(creado)), MAX(day(fecha)), MAX(numdia(fecha)), "
                                 "MAX(sinacentos(nombre)) FROM prueba")))
        << plan.lastError().text().toStdString();
    QString texto;
    while (plan.next()) texto += plan.value(0).toString() + u'\n';
    EXPECT_TRUE(texto.contains(QLatin1String("Gather"))) << texto.toStdString();
}
// A stored date text reads as its day whatever follows it; what is not a day
// is refused, the typed day/month/year form included.
TEST(FieldDates, StoredTextsReadAsTheirDay) {
    const struct {
        const char *texto;
        QDate dia;
    } casos[] = {
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2024-02-29 10:30:05", QDate(2024, 2, 29)},
        {"  2031-12-01T00:00:00", QDate(2031, 12, 1)},
        {"1900-01-01 00:00:00.000", QDate(1900, 1, 1)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"2023-02-29", QDate()},
        {"2024-13-01", QDate()},
        {"20x4-01-01", QDate()},
    };
    for (const auto &c : casos) {
        const QVariant v(QString::fromLatin1(c.texto));
        if (c.dia.isValid())
            EXPECT_EQ(Field::toDate(v), c.dia) << c.texto;
        else
            EXPECT_THROW(Field::toDate(v), ConversionError) << c.texto;
    }
}

// A stored date-time text reads as its moment whether the digits are read
// one by one or by the parser: what the parser refuses is refused.
TEST(FieldDates, StoredTextsReadAsTheirMoment) {
    const struct {
        const char *texto;
        QDateTime momento;
    } casos[] = {
        {"2024-02-29 10:30:05", QDateTime(QDate(2024, 2, 29), QTime(10, 30, 5))},
        {"2024-02-29T10:30:05", QDateTime(QDate(2024, 2, 29), QTime(10, 30, 5))},
        {"1900-01-01 00:00:00.000", QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {"  2031-12-01 23:59:59  ", QDateTime(QDate(2031, 12, 1), QTime(23, 59, 59))},
        {"2024-06-12", QDateTime(QDate(2024, 6, 12), QTime(0, 0))},
        {"2023-02-29 10:00:00", QDateTime()},
        {"2024-06-12 24:00:00", QDateTime()},
        {"2024-06-12 10:61:00", QDateTime()},
        {"2024-06-12 1O:15:00", QDateTime()},
    };
    for (const auto &c : casos) {
        const QVariant v(QString::fromLatin1(c.texto));
        if (c.momento.isValid())
            EXPECT_EQ(Field::toDateTime(v), c.momento) << c.texto;
        else
            EXPECT_THROW(Field::toDateTime(v), ConversionError) << c.texto;
    }
}

// Days and moments are written in their stored forms exactly as the
// formatted toString writes them, in and out of the four-digit years.
TEST(FieldDates, DaysAndMomentsWrittenAsTheFormatWritesThem) {
    const QDateTime momentos[] = {
        QDateTime(QDate(2024, 6, 12), QTime(10, 15, 30)),
        QDateTime(QDate(2024, 6, 12), QTime(10, 15, 30, 999)),
        QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(1, 1, 1), QTime(0, 0, 1)),
        QDateTime(QDate(999, 3, 4), QTime(5, 6, 7)),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(-44, 3, 15), QTime(12, 0)),
        QDateTime(QDate(2024, 6, 12), QTime(10, 15), Qt::UTC),
        QDateTime(),
        QDateTime(QDate(2024, 2, 30), QTime(0, 0)),
    };
    for (const QDateTime &m : momentos) {
        EXPECT_EQ(storedDateTimeText(m), m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            << m.toString().toStdString();
        EXPECT_EQ(storedDateText(m.date()), m.date().toString(QStringLiteral("yyyy-MM-dd")))
            << m.toString().toStdString();
        EXPECT_EQ(storedDateText(m.date()).isNull(), m.date().toString(QStringLiteral("yyyy-MM-dd")).isNull());
        // The day as shown.
        EXPECT_EQ(Field::dateText(m.date()), m.date().toString(QStringLiteral("dd/MM/yyyy")))
            << m.toString().toStdString();
        EXPECT_EQ(Field::dateText(m.date()).isNull(), m.date().toString(QStringLiteral("dd/MM/yyyy")).isNull());
    }
    for (const QDate &d : {QDate(1000, 1, 1), QDate(2024, 2, 29), QDate(2025, 10, 9), QDate(1999, 12, 31)})
        EXPECT_EQ(Field::dateText(d), d.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(storedDateTimeText(QDateTime(QDate(2024, 6, 12), QTime(7, 5, 9))), QStringLiteral("2024-06-12 07:05:09"));
}

}  // namespace

namespace {
// A listing read row by row while another statement runs on its connection:
// on PostgreSQL that statement drops the rows still to come and reading on
// must fail naming both statements, never end early as if the listing were
// shorter; SQLite keeps both and the listing reads to its end.  A listing
// fetched whole, or read to its end first, is never cut.
TEST_F(Storage, ListingCutByAnotherStatementRefusesToReadOn) {
    // Strict, as QV_LECTURA_ESTRICTA=1 makes it for a whole run.
    const bool antes = qv::db::lectura::estricta();
    qv::db::lectura::ponEstricta(true);
    struct Restaura {
        bool valor;
        ~Restaura() { qv::db::lectura::ponEstricta(valor); }
    } restaura{antes};
    for (int i = 0; i < 5; ++i) insert(QStringLiteral("C%1").arg(i), {}, "1", QDate(2024, 1, 1), true);
    const QString listado = QStringLiteral("SELECT clave FROM prueba ORDER BY clave");
    const struct {
        const char *caso;
        const char *otra;  // what runs between the first row and the rest
        bool entera;       // the listing fetched whole
        std::function<void(Connection &)> corre;
    } casos[] = {
        {"otra lectura", "SELECT COUNT(*) AS n FROM prueba", false,
         [](Connection &c) {
             Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM prueba"));
             q.open();
         }},
        {"una escritura", "UPDATE prueba SET nombre = :n", false,
         [](Connection &c) {
             Query q(c, QStringLiteral("UPDATE prueba SET nombre = :n"));
             q.bind(QStringLiteral("n"), QStringLiteral("x")).exec();
         }},
        {"una orden directa", "SELECT 2 AS directa", false,
         [](Connection &c) { c.execute(QStringLiteral("SELECT 2 AS directa")); }},
        {"una transacción", "BEGIN", false,
         [](Connection &c) {
             Transaction t(c);
             t.commit();
         }},
        {"listado entero", "", true,
         [](Connection &c) {
             Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM prueba"));
             q.open();
         }},
    };
    for (const auto &c : casos) {
        Query q(firm(), listado);
        q.setFetchWhole(c.entera);
        q.open();
        QStringList leidas{q[QStringLiteral("clave")].asString()};
        c.corre(firm());
        const bool corta = qv::test::onPostgres() && !c.entera;
        try {
            for (q.next(); !q.eof(); q.next()) leidas << q[QStringLiteral("clave")].asString();
            EXPECT_FALSE(corta) << c.caso << ": terminó con " << leidas.size() << " filas";
            EXPECT_EQ(leidas.size(), 5) << c.caso;
        } catch (const DbError &e) {
            EXPECT_TRUE(corta) << c.caso << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(listado)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.otra))) << e.text().toStdString();
        }
    }
    // Read to its end first, the listing is done before the next statement.
    Query q(firm(), listado);
    q.open();
    int n = 0;
    for (; !q.eof(); q.next()) ++n;
    Query otra(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM prueba"));
    otra.open();
    EXPECT_EQ(n, 5);
    EXPECT_NO_THROW(q.next());
}
}  // namespace

namespace {
// Every statement is kept prepared and, on PostgreSQL, planned for the values
// of each run however often it runs: a range read reused ten times (the
// server would take a generic plan after five) gives each run's rows and
// runs ten plans of its own, none generic; the session keeps that rule, and
// runs without JIT, after a RESET too.
TEST_F(Storage, EveryRunIsPlannedForItsValues) {
    for (int dia = 1; dia <= 28; ++dia)
        insert(QStringLiteral("D%1").arg(dia), {}, "1", QDate(2024, 2, dia), dia % 2 == 0);
    const QString texto = QStringLiteral("SELECT COUNT(*) AS n FROM prueba WHERE fecha >= :desde AND fecha < :hasta "
                                         "AND activo >= -7");
    Query reusada(firm(), texto);
    for (int hasta = 2; hasta <= 11; ++hasta) {
        reusada.bind(QStringLiteral("desde"), QDate(2024, 2, 1)).bind(QStringLiteral("hasta"), QDate(2024, 2, hasta));
        reusada.open();
        // Days 1 .. hasta - 1 of February.
        EXPECT_EQ(reusada.field(QStringLiteral("n")).asInteger(), hasta - 1);
        reusada.close();
    }
    if (firm().engine() != Engine::PostgreSQL) return;
    Query p(firm(), QStringLiteral("SELECT COUNT(*) AS sentencias, COALESCE(SUM(generic_plans), 0) AS genericos, "
                                   "COALESCE(SUM(custom_plans), 0) AS propios FROM pg_prepared_statements "
                                   "WHERE statement LIKE :texto"));
    // Bound, so this statement's own text does not match.
    p.bind(QStringLiteral("texto"), QStringLiteral("%activo >= -7%"));
    p.open();
    EXPECT_EQ(p.field(QStringLiteral("sentencias")).asInteger(), 1);
    EXPECT_EQ(p.field(QStringLiteral("genericos")).asInteger(), 0);
    EXPECT_EQ(p.field(QStringLiteral("propios")).asInteger(), 10);
    p.close();
    const auto regla = [this] {
        Query q(firm(), QStringLiteral("SELECT current_setting('plan_cache_mode') || '|' || current_setting('jit')"));
        q.open();
        return q.value(0).toString();
    };
    EXPECT_EQ(regla(), QStringLiteral("force_custom_plan|off"));
    firm().execute(QStringLiteral("RESET plan_cache_mode"));
    firm().execute(QStringLiteral("RESET jit"));
    EXPECT_EQ(regla(), QStringLiteral("force_custom_plan|off"));
}

// The database's sinacentos() gives the searches' text (textoBusqueda) on
// both engines, for texts of ASCII alone and with accents, capitals or
// characters outside the accented letters (Latin-1 ones among them); NULL
// stays NULL.  The text made from UTF-8 is the same.
TEST_F(Storage, SearchTextOfTheDatabaseEqualsTheProgramsOwn) {
    const QString casos[] = {QString(),
                             QStringLiteral(""),
                             QStringLiteral("Camion de CARGA 12"),
                             QStringLiteral("Camión ÁRBOL Ñandú çedilla"),
                             QStringLiteral("ÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÇáàâäãéèêëíìîïóòôöõúùûüñç"),
                             QStringLiteral("€ 😀 Straße ß ΑΒΓ"),
                             QStringLiteral("Ø ÿ ý Æ × ¿ a ÑANDU"),
                             QStringLiteral("tab\tcoma, 'comilla' \"doble\"")};
    Query q(firm(), QStringLiteral("SELECT sinacentos(:t) AS s"));
    for (const QString &t : casos) {
        SCOPED_TRACE(t.toStdString());
        q.bind(QStringLiteral("t"), t.isNull() ? QVariant() : QVariant(t));
        q.open();
        if (t.isNull())
            EXPECT_TRUE(q[QStringLiteral("s")].isNull());
        else
            EXPECT_EQ(q[QStringLiteral("s")].asString(), textoBusqueda(t));
        q.close();
        // The same text made from UTF-8, after what the buffer held.
        QByteArray utf8("antes|");
        textoBusquedaUtf8(t.toUtf8(), utf8);
        EXPECT_EQ(utf8, "antes|" + textoBusqueda(t).toUtf8());
    }
}

// A value read by position as text is the field's text, null or not, for
// every kind of column a listing reads (integers of each width and sign,
// texts fixed and variable, empty and accented, days, moments, doubles,
// expressions and NULLs), whether the result is fetched whole or row by row.
TEST_F(Storage, ATextReadByPositionIsTheFieldsText) {
    creaTablaColumnas(firm(), "(4, 0, 7, 'O''Hara  ', 'x y', 0, '2030-01-01', '2030-01-01 00:00:00')");
    const QString sql = QStringLiteral(
        "SELECT id, grande, corto, variable, fijo, doble, dia, momento, -id AS menos, id * 1000000000000 AS mucho, "
        "variable || '-' || id AS junto, NULL AS nada, COUNT(*) OVER () AS total, "
        "COALESCE(variable, 'sin') AS relleno FROM columnas ORDER BY id");
    for (const bool entero : {false, true}) {
        SCOPED_TRACE(entero ? "whole" : "row by row");
        Query q(firm(), sql);
        q.setFetchWhole(entero);
        q.open();
        // Known before the rows are read only where they came whole.
        EXPECT_EQ(q.knownRows(), entero && qv::test::onPostgres() ? 4 : -1);
        const QStringList nombres = q.fieldNames();
        int leidas = 0;
        for (; !q.eof(); q.next(), ++leidas) {
            for (int i = 0; i < int(nombres.size()); ++i) {
                SCOPED_TRACE(QStringLiteral("row %1, %2").arg(leidas).arg(nombres[i]).toStdString());
                const Field campo = q.field(nombres[i]);
                const QString t = q.text(i);
                EXPECT_EQ(t, campo.asString());
                EXPECT_EQ(t.isNull(), campo.asString().isNull());
                EXPECT_EQ(q.isNull(i), campo.isNull());
            }
        }
        EXPECT_EQ(leidas, 4);
        EXPECT_TRUE(q.text(0).isNull());  // at eof
        EXPECT_THROW(q.text(int(nombres.size())), DbError);
    }
}

}  // namespace
