// A scope part written in the code (Numbering::Fixed): the same numbers and
// counter row as the same text given as a value, refused when it is not
// plain text; and on PostgreSQL the read of a scope's highest number is
// planned for its values at every run however often it runs, and written so
// that even a plan made without the values stays on the number's index.
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/PlanSinValores.h"
#include "tests/support/TestDatabase.h"

#include <functional>

using namespace qv;
using namespace qv::db;

namespace {

// Documents numbered per company, kind, electronic flag and series, the
// key limited to one kind's numbered rows as the customer documents' is,
// beside an index on the company and kind that a plan not knowing the kind
// would read instead.
QString tablaFolios(const QString &tabla) {
    return QStringLiteral(
               "CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, idempresa INTEGER NOT NULL, "
               "tipo TEXT NOT NULL, electronica INTEGER NOT NULL, serie TEXT NOT NULL, numero BIGINT NOT NULL, "
               "fecha TEXT NOT NULL DEFAULT '2024-01-01', relleno TEXT);\n"
               "CREATE UNIQUE INDEX %1_numero ON %1 (idempresa, electronica, serie, numero) "
               "WHERE tipo = 'Cliente' AND numero > 0;\n"
               "CREATE INDEX %1_periodo ON %1 (idempresa, tipo, fecha);\n")
        .arg(tabla);
}

// Movements numbered over the whole table.
QString tablaMovimientos(const QString &tabla) {
    return QStringLiteral(
               "CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, idempresa INTEGER NOT NULL, "
               "numero BIGINT NOT NULL, relleno TEXT);\n"
               "CREATE INDEX %1_numero ON %1 (numero);\n")
        .arg(tabla);
}

const Numbering::Scope FijaA = {{QStringLiteral("idempresa"), 1},
                                {QStringLiteral("tipo"), Numbering::Fixed("Cliente")},
                                {QStringLiteral("electronica"), 1},
                                {QStringLiteral("serie"), QStringLiteral("A")}};
const Numbering::Scope ValorA = {{QStringLiteral("idempresa"), 1},
                                 {QStringLiteral("tipo"), QStringLiteral("Cliente")},
                                 {QStringLiteral("electronica"), 1},
                                 {QStringLiteral("serie"), QStringLiteral("A")}};

class FixedScopes : public qv::test::DatabaseTest {
protected:
    bool pg() { return firm().engine() == Engine::PostgreSQL; }
    void crea(const QString &script) { SchemaRunner::runScript(firm(), script); }
    // A row of the company's series A (kind and number given), as a save
    // or an import writes it.
    void alta(const QString &tabla, const QString &tipo, qint64 numero) {
        Query q(firm(), QStringLiteral("INSERT INTO %1 (idempresa, tipo, electronica, serie, numero) "
                                       "VALUES (1, :t, 1, 'A', :n)")
                            .arg(tabla));
        q.bind(QStringLiteral("t"), tipo).bind(QStringLiteral("n"), QVariant::fromValue(numero));
        q.exec();
    }
};

// Every way of asking gives with a fixed part what it gives with the same
// text as a value, from one counter row keyed as before; a row of another
// kind does not count, one written by other means does.
TEST_F(FixedScopes, AFixedPartNumbersAsTheSameTextAsAValue) {
    crea(tablaFolios(QStringLiteral("folios")));
    for (qint64 n : {1, 2, 5}) alta(QStringLiteral("folios"), QStringLiteral("Cliente"), n);
    alta(QStringLiteral("folios"), QStringLiteral("Proveedor"), 90);
    const QString t = QStringLiteral("folios"), c = QStringLiteral("numero");
    using Pide = std::function<std::vector<qint64>(const Numbering::Scope &)>;
    const auto uno = [](qint64 n) { return std::vector<qint64>{n}; };
    const struct {
        const char *como;
        Pide pide;
        std::vector<qint64> esperado;
    } casos[] = {
        {"next", [&](const auto &s) { return uno(Numbering::next(firm(), t, c, s)); }, {6}},
        {"nextBlock", [&](const auto &s) { return uno(Numbering::nextBlock(firm(), t, c, 3, s)); }, {6}},
        {"proposed free", [&](const auto &s) { return uno(Numbering::proposed(firm(), t, c, s, 3)); }, {3}},
        {"proposed held", [&](const auto &s) { return uno(Numbering::proposed(firm(), t, c, s, 2)); }, {6}},
        {"proposed beyond", [&](const auto &s) { return uno(Numbering::proposed(firm(), t, c, s, 9)); }, {9}},
        {"first folio", [&](const auto &s) { return uno(Numbering::next(firm(), t, c, s, 100)); }, {100}},
        {"shown", [&](const auto &s) { return uno(Numbering::shown(firm(), t, c, s)); }, {6}},
        {"shownFor", [&](const auto &s) { return Numbering::shownFor(firm(), t, c, s, {3, 5, 0}); }, {3, 6, 7}},
        {"nextEach", [&](const auto &s) { return Numbering::nextEach(firm(), t, c, {s, s}); }, {6, 7}},
        {"queueNext",
         [&](const auto &s) {
             Pipeline envio(firm());
             const Numbering::Queued n = Numbering::queueNext(firm(), t, c, s);
             envio.finish();
             return uno(n.value());
         },
         {6}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.como);
        for (const Numbering::Scope *s : {&FijaA, &ValorA}) {
            Transaction tr(firm());  // rolled back: each case starts from the same rows
            EXPECT_EQ(caso.pide(*s), caso.esperado) << (s == &FijaA ? "fija" : "valor");
        }
    }

    // One counter row for both, keyed as it always was.
    EXPECT_EQ(Numbering::reserve(firm(), t, c, FijaA), 6);
    EXPECT_EQ(Numbering::reserve(firm(), t, c, ValorA), 7);
    alta(t, QStringLiteral("Cliente"), 40);
    EXPECT_EQ(Numbering::reserve(firm(), t, c, FijaA), 41) << "a row written by other means";
    Query fila(firm(), QStringLiteral("SELECT ambito, ultimo FROM qv_numeradores WHERE tabla = 'folios'"));
    fila.open();
    ASSERT_FALSE(fila.eof());
    EXPECT_EQ(fila.field(QStringLiteral("ambito")).asString(),
              QStringLiteral("electronica=1;idempresa=1;serie=A;tipo=Cliente"));
    EXPECT_EQ(fila.field(QStringLiteral("ultimo")).asInt64(), 41);
    fila.next();
    EXPECT_TRUE(fila.eof());
}

// Only plain text goes into the statement as it is.
TEST_F(FixedScopes, AFixedPartThatIsNotPlainTextIsRefused) {
    crea(tablaFolios(QStringLiteral("folios")));
    const struct {
        Numbering::Fixed fija;
        bool vale;
    } casos[] = {
        {Numbering::Fixed("Cliente"), true},        {Numbering::Fixed("Nota de crédito_2"), true},
        {Numbering::Fixed("Cli'ente"), false},      {Numbering::Fixed("x' OR '1' = '1"), false},
        {Numbering::Fixed("a;b"), false},           {Numbering::Fixed("a-b"), false},
        {Numbering::Fixed("a\\b"), false},          {Numbering::Fixed("a\"b"), false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fija.text().toStdString());
        const Numbering::Scope s = {{QStringLiteral("idempresa"), 1}, {QStringLiteral("tipo"), caso.fija}};
        Transaction tr(firm());
        if (caso.vale) {
            EXPECT_EQ(Numbering::next(firm(), QStringLiteral("folios"), QStringLiteral("numero"), s), 1);
            EXPECT_EQ(Numbering::shown(firm(), QStringLiteral("folios"), QStringLiteral("numero"), s), 2);
        } else {
            EXPECT_THROW(Numbering::next(firm(), QStringLiteral("folios"), QStringLiteral("numero"), s), DbError);
            EXPECT_THROW(Numbering::shown(firm(), QStringLiteral("folios"), QStringLiteral("numero"), s), DbError);
        }
    }
}

// A table numbered from empty past the runs after which PostgreSQL would
// take a generic plan, then filled with 20,000 rows: the numbers stay right
// on both engines.  On PostgreSQL the reads of the highest stay prepared and
// every run is planned for its values (no generic plan ever runs); and where
// the text holds the whole scope (a never-analysed table, or one analysed at
// more than a page, numbered whole or with a fixed part) even the plan made
// without the values walks the number's index from its end, not the
// company's rows.
TEST_F(FixedScopes, AKeptPlanStaysOnTheIndexAsTheTableFills) {
    const Numbering::Scope Todo;
    const struct {
        const char *tabla;
        bool movimientos;
        const Numbering::Scope *scope;
        int antes;      // rows stored before the first number (then analysed); -1: none, never analysed
        bool guardado;  // a plan made without the values stays on the number's index
    } casos[] = {
        {"folios_nuevos", false, &FijaA, -1, true},
        {"folios_analizados_vacios", false, &FijaA, 0, false},
        {"folios_analizados_llenos", false, &FijaA, 3000, true},
        {"folios_ligados", false, &ValorA, -1, false},
        {"movimientos_nuevos", true, &Todo, -1, true},
        {"movimientos_analizados_vacios", true, &Todo, 0, false},
        {"movimientos_analizados_llenos", true, &Todo, 3000, true},
    };
    constexpr int Lleno = 20000;
    for (const auto &caso : casos) {
        const QString t = QString::fromLatin1(caso.tabla), c = QStringLiteral("numero");
        SCOPED_TRACE(caso.tabla);
        crea(caso.movimientos ? tablaMovimientos(t) : tablaFolios(t));
        // Rows 1..n of the scope, and as many of another kind (or company)
        // with higher numbers that the scope does not count.
        const auto llena = [&](qint64 desde, qint64 hasta) {
            firm().execute(
                caso.movimientos
                    ? QStringLiteral("WITH RECURSIVE g(x) AS (SELECT %2 UNION ALL SELECT x + 1 FROM g WHERE x < %3) "
                                     "INSERT INTO %1 (idempresa, numero, relleno) "
                                     "SELECT 1, x, 'movimiento de relleno' FROM g")
                          .arg(t)
                          .arg(desde)
                          .arg(hasta)
                    : QStringLiteral("WITH RECURSIVE g(x) AS (SELECT %2 UNION ALL SELECT x + 1 FROM g WHERE x < %3) "
                                     "INSERT INTO %1 (idempresa, tipo, electronica, serie, numero, relleno) "
                                     "SELECT 1, k.tipo, 1, 'A', CASE WHEN k.tipo = 'Cliente' THEN x ELSE x + %4 END, "
                                     "'documento de relleno' FROM g, (SELECT 'Cliente' AS tipo UNION ALL "
                                     "SELECT 'Proveedor') k")
                          .arg(t)
                          .arg(desde)
                          .arg(hasta)
                          .arg(10 * Lleno));
        };
        qint64 ultimo = 0;
        if (caso.antes >= 0) {
            if (caso.antes > 0) llena(1, caso.antes);
            ultimo = caso.antes;
            firm().execute(QStringLiteral("ANALYZE %1").arg(t));
        }
        const auto guarda = [&](qint64 numero) {
            firm().execute(caso.movimientos
                               ? QStringLiteral("INSERT INTO %1 (idempresa, numero) VALUES (1, %2)").arg(t).arg(numero)
                               : QStringLiteral("INSERT INTO %1 (idempresa, tipo, electronica, serie, numero) "
                                                "VALUES (1, 'Cliente', 1, 'A', %2)")
                                     .arg(t)
                                     .arg(numero));
        };
        // A save's rounds: the number shown, the number proposed and one
        // taken next, each stored.
        const auto rondas = [&](int cuantas) {
            for (int i = 0; i < cuantas; ++i) {
                ASSERT_EQ(Numbering::shown(firm(), t, c, *caso.scope), ultimo + 1);
                Transaction tr(firm());
                const qint64 propuesto = Numbering::proposed(firm(), t, c, *caso.scope, ultimo + 1);
                ASSERT_EQ(propuesto, ultimo + 1);
                guarda(propuesto);
                const qint64 siguiente = Numbering::next(firm(), t, c, *caso.scope);
                ASSERT_EQ(siguiente, ultimo + 2);
                guarda(siguiente);
                tr.commit();
                ultimo = siguiente;
            }
        };
        rondas(8);
        llena(ultimo + 1, ultimo + Lleno);
        ultimo += Lleno;
        rondas(2);
        if (HasFatalFailure() || !pg()) continue;

        // The statements the server keeps for this table's highest.
        Query kept(firm(), QStringLiteral("SELECT name, generic_plans, cardinality(parameter_types) AS marcas "
                                          "FROM pg_prepared_statements WHERE statement LIKE :t "
                                          "AND (statement LIKE '%LIMIT 1%' OR statement LIKE '%MAX(%')"));
        kept.bind(QStringLiteral("t"), QStringLiteral("%\"") + t + QStringLiteral("\"%"));
        kept.open();
        struct Guardada {
            QString nombre;
            qint64 genericos, marcas;
        };
        std::vector<Guardada> guardadas;
        for (; !kept.eof(); kept.next())
            guardadas.push_back({kept.field(QStringLiteral("name")).asString(),
                                 kept.field(QStringLiteral("generic_plans")).asInt64(),
                                 kept.field(QStringLiteral("marcas")).asInt64()});
        // The number's next (INSERT) and the highest read alone (shown,
        // proposed) over ten rounds: not one run of a statement with values
        // on a generic plan.  A statement without values (a whole table's
        // highest) has one plan, the same for every run.
        EXPECT_EQ(guardadas.size(), 2u);
        for (const Guardada &g : guardadas) {
            if (g.marcas > 0) {
                EXPECT_EQ(g.genericos, 0) << g.nombre.toStdString();
            }
        }
        if (!caso.guardado) continue;
        for (const Guardada &g : guardadas) {
            SCOPED_TRACE(g.nombre.toStdString());
            const QString texto = qv::test::planSinValores(firm(), g.nombre, g.marcas);
            EXPECT_TRUE(texto.contains(QStringLiteral("Limit"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Backward using %1_numero on %1").arg(t))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Seq Scan"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Bitmap Heap Scan"))) << texto.toStdString();
        }
        // Back to the session's own rule.
        Query modo(firm(), QStringLiteral("SELECT current_setting('plan_cache_mode') AS m"));
        modo.open();
        EXPECT_EQ(modo.field(QStringLiteral("m")).asString(), QStringLiteral("force_custom_plan"));
    }
}

}  // namespace
