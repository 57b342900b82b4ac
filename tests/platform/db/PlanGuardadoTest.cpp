// A statement marked as keeping its plan (Query::setPlanKept), or a row
// written from its values alone, runs on PostgreSQL on the plan the server
// keeps for it when it goes through the pipeline, inside a unit or not; no
// other statement, before it or after it, is run on a kept plan, and the
// session's rule is back whatever became of the statement (answered,
// refused inside a savepoint, refused with the unit, refused alone).
// SQLite answers the same rows.
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

using namespace qv;
using namespace qv::db;

namespace {

const QString Marcada = QStringLiteral("SELECT nombre FROM plan_guardado WHERE id = :id");
const QString Libre = QStringLiteral("SELECT nombre AS otro FROM plan_guardado WHERE id = :id");
const QString Alta = QStringLiteral("INSERT INTO plan_guardado (id, nombre) VALUES (:id, :nombre)");

class PlanGuardado : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(
            firm(), QStringLiteral("CREATE TABLE plan_guardado (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL)"));
        for (int i = 1; i <= 20; ++i) alta(i, QStringLiteral("fila %1").arg(i), false);
    }
    bool pg() { return firm().engine() == Engine::PostgreSQL; }

    // The name of row `id`, read at once through the pipeline.
    QString lee(const QString &texto, int id, bool marcada) {
        Query q(firm(), texto);
        q.setPlanKept(marcada);
        q.bind(QStringLiteral("id"), id);
        const Answer a = answerNow(q);
        return a.text(0, 0);
    }
    void alta(int id, const QString &nombre, bool marcada) {
        Query q(firm(), Alta);
        q.setPlanKept(marcada);
        q.bind(QStringLiteral("id"), id).bind(QStringLiteral("nombre"), nombre);
        Pipeline envio(firm());
        queue(q);
        envio.finish();
    }
    QString regla() {
        Query q(firm(), QStringLiteral("SELECT current_setting('plan_cache_mode') AS m"));
        q.open();
        return q.field(QStringLiteral("m")).asString();
    }
    // Runs of the session's prepared statements of `texto` (the pipeline's
    // and the driver's, "PREPARE <name> AS <texto>") on a kept plan and
    // planned for their values.
    std::pair<qint64, qint64> planes(const QString &texto) {
        Query q(firm(), QStringLiteral("SELECT COALESCE(SUM(generic_plans), 0) AS g, COALESCE(SUM(custom_plans), 0) "
                                       "AS c FROM pg_prepared_statements WHERE right(statement, length(:t)) = :t"));
        // The server keeps the text with its marks numbered.
        q.bind(QStringLiteral("t"), QString(texto)
                                        .replace(QStringLiteral(":id"), QStringLiteral("$1"))
                                        .replace(QStringLiteral(":nombre"), QStringLiteral("$2")));
        q.open();
        return {q.field(QStringLiteral("g")).asInt64(), q.field(QStringLiteral("c")).asInt64()};
    }
};

// Ten runs of each inside a unit, then three outside: the marked read's
// thirteen are on its kept plan; the unmarked one, read between them, is
// planned for its values all thirteen times, and so is a read of the
// session's rule between them.  The rows written from their values alone
// (twenty, outside a unit) kept their plan.
TEST_F(PlanGuardado, OnlyTheMarkedStatementRunsOnAKeptPlan) {
    {
        Transaction unidad(firm());
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(lee(Marcada, i, true), QStringLiteral("fila %1").arg(i));
            EXPECT_EQ(lee(Libre, i, false), QStringLiteral("fila %1").arg(i));
            if (pg()) {
                EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
            }
        }
        unidad.commit();
    }
    for (int i = 11; i <= 13; ++i) {
        EXPECT_EQ(lee(Marcada, i, true), QStringLiteral("fila %1").arg(i));
        EXPECT_EQ(lee(Libre, i, false), QStringLiteral("fila %1").arg(i));
        if (pg()) {
            EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
        }
    }
    if (!pg()) return;
    EXPECT_EQ(planes(Marcada), std::make_pair(qint64(13), qint64(0)));
    EXPECT_EQ(planes(Libre), std::make_pair(qint64(0), qint64(13)));
    EXPECT_EQ(planes(Alta).second, 0);
    EXPECT_EQ(planes(Alta).first, 20);
}

// A marked write the database refuses (row 5 again): inside a savepoint the
// unit goes on with the session's rule and keeps its other rows; as the
// unit's own step the unit rolls back; alone, outside a unit, its batch
// does; after each the session plans for values.
TEST_F(PlanGuardado, ARefusedMarkedStatementLeavesTheSessionsRuleBehind) {
    {
        Transaction unidad(firm());
        alta(21, QStringLiteral("fila 21"), true);
        {
            Transaction paso(firm());
            EXPECT_THROW(alta(5, QStringLiteral("repetida"), true), DbError);
        }
        if (pg()) {
            EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
        }
        EXPECT_EQ(lee(Libre, 21, false), QStringLiteral("fila 21"));
        unidad.commit();
    }
    {
        Transaction unidad(firm());
        EXPECT_THROW(alta(6, QStringLiteral("repetida"), true), DbError);
    }
    if (pg()) {
        EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
    }
    EXPECT_THROW(alta(7, QStringLiteral("repetida"), true), DbError);
    if (pg()) {
        EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
    }
    EXPECT_EQ(lee(Libre, 7, false), QStringLiteral("fila 7"));
    EXPECT_EQ(lee(Libre, 6, false), QStringLiteral("fila 6"));
    EXPECT_EQ(lee(Libre, 21, false), QStringLiteral("fila 21"));
    if (!pg()) return;
    EXPECT_EQ(planes(Libre).first, 0);
}

// One batch: three marked reads, an unmarked one, two marked again; then,
// in a batch of the same unit, a marked read, a marked write refused inside
// its own savepoint and an unmarked read after the savepoint's rollback.
// The marked statements share their settings of the rule but nothing else
// runs on a kept plan, and the session plans for values after each batch,
// after the savepoint and after the unit.
TEST_F(PlanGuardado, ARunOfMarkedStatementsInOneBatchKeepsNoOtherOnAKeptPlan) {
    const auto enCola = [this](const QString &texto, int id, bool marcada) {
        Query q(firm(), texto);
        q.setPlanKept(marcada);
        q.bind(QStringLiteral("id"), id);
        return queueAnswer(q);
    };
    std::vector<Answer> a;
    {
        Transaction unidad(firm());
        {
            Pipeline envio(firm());
            for (int i = 1; i <= 3; ++i) a.push_back(enCola(Marcada, i, true));
            a.push_back(enCola(Libre, 4, false));
            for (int i = 5; i <= 6; ++i) a.push_back(enCola(Marcada, i, true));
            envio.finish();
        }
        if (pg()) {
            EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
        }
        {
            Pipeline envio(firm());
            a.push_back(enCola(Marcada, 7, true));
            {
                Transaction paso(firm());
                EXPECT_THROW(alta(8, QStringLiteral("repetida"), true), DbError);
            }
            a.push_back(enCola(Libre, 9, false));
            envio.finish();
        }
        if (pg()) {
            EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
        }
        unidad.commit();
    }
    ASSERT_EQ(a.size(), 8u);
    const int filas[] = {1, 2, 3, 4, 5, 6, 7, 9};
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].text(0, 0), QStringLiteral("fila %1").arg(filas[i]));
    if (!pg()) return;
    EXPECT_EQ(regla(), QStringLiteral("force_custom_plan"));
    EXPECT_EQ(planes(Marcada), std::make_pair(qint64(6), qint64(0)));
    EXPECT_EQ(planes(Libre), std::make_pair(qint64(0), qint64(2)));
}

// What the pipeline takes for a row of values alone (its plan kept without
// a mark) and for a transaction's step (nothing to plan), told by the words
// of the statement and not by a name that holds one.
TEST(PlanDeSentencia, RowsOfValuesAndStepsAreToldByTheirWords) {
    const struct {
        const char *sql;
        bool valores, paso;
    } casos[] = {
        {"INSERT INTO facturas (idempresa,eselectronica,serie) VALUES (:v0,:v1,:v2) RETURNING idfactura", true, false},
        {"INSERT INTO \"facturas registro\" (idfactura) VALUES (currval('s'::regclass))", true, false},
        {"insert into t (selección, valuesx) values (1, 2)", true, false},
        {"INSERT INTO t (a) SELECT :a WHERE EXISTS (SELECT 1 FROM u)", false, false},
        {"INSERT INTO t (a, n) VALUES (:a, (SELECT MAX(n) + 1 FROM t))", false, false},
        {"INSERT INTO t (a) VALUES(:a) ON CONFLICT DO NOTHING", true, false},
        {"WITH v AS (VALUES (1)) INSERT INTO t SELECT * FROM v", false, false},
        {"UPDATE t SET a = :a WHERE id = :id", false, false},
        {"SAVEPOINT qv_cuadre", false, true},
        {"RELEASE SAVEPOINT qv_cuadre", false, true},
        {"  rollback to savepoint a", false, true},
        {"SET LOCAL plan_cache_mode = force_generic_plan", false, true},
        {"COMMIT", false, true},
        {"SELECT settings FROM t", false, false},
        {"SETTINGS", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(pipeline::valuesOnly(QString::fromUtf8(c.sql)), c.valores);
        EXPECT_EQ(pipeline::planless(QString::fromUtf8(c.sql)), c.paso);
    }
}

}  // namespace
