// A unit of work whose last writes are still queued when it commits (a body
// left them to its caller's pipeline, Pipeline::leave): on PostgreSQL its
// COMMIT goes in their batch, one wait for all.  It ends in every case as a
// unit whose writes were waited for before its commit: what stays, whether
// the commit throws and with what text, the commits counted, and what the
// session runs after it.
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <functional>
#include <ostream>

using namespace qv;
using namespace qv::db;

namespace {

struct AlTerminar {
    int filas = 0;
    bool lanzo = false;
    QString texto;
    int despues = 0;
    quint64 confirmadas = 0;
    bool operator==(const AlTerminar &) const = default;
};

std::ostream &operator<<(std::ostream &o, const AlTerminar &r) {
    return o << "filas " << r.filas << ", lanzó " << r.lanzo << " '" << r.texto.toStdString() << "', después "
             << r.despues << ", confirmadas " << r.confirmadas;
}

class CommitEnCola : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(),
                                QStringLiteral("CREATE TABLE envios (numero INTEGER NOT NULL UNIQUE, nota TEXT)"));
    }
    int filas() {
        Query q(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM envios"));
        q.open();
        return q[QStringLiteral("n")].asInteger();
    }
};

// The unit's body: `escribe` writes rows as a procedure's body would, its
// statements in a pipeline of their own.
struct UnidadConCola {
    const char *nombre;
    std::function<void(Transaction &, const std::function<void(std::initializer_list<int>)> &escribe, Connection &)>
        cuerpo;
};

TEST_F(CommitEnCola, AUnitEndingWithQueuedWritesEndsAsOneThatWaitedForThem) {
    // Row 1 is there before every run, so a write of 1 is refused.
    const UnidadConCola casos[] = {
        {"confirmada",
         [](Transaction &t, auto &escribe, Connection &) {
             escribe({2, 3});
             t.commit();
         }},
        {"una rechazada",
         [](Transaction &t, auto &escribe, Connection &) {
             escribe({2, 1, 3});
             t.commit();
         }},
        {"rechazo marcado antes",
         [](Transaction &t, auto &escribe, Connection &c) {
             c.markRefused(QStringLiteral("marcado antes"));
             escribe({2});
             t.commit();
         }},
        {"deshecha",
         [](Transaction &t, auto &escribe, Connection &) {
             escribe({2});
             t.rollback();
         }},
        {"leída en medio",
         [](Transaction &t, auto &escribe, Connection &c) {
             escribe({2});
             Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM envios"));
             q.open();
             EXPECT_EQ(q[QStringLiteral("n")].asInteger(), 2);
             q.close();
             escribe({3, 4});
             t.commit();
         }},
        {"dentro de un punto de guardado",
         [](Transaction &t, auto &escribe, Connection &c) {
             {
                 Transaction interior(c);
                 escribe({2});
                 interior.commit();
             }
             escribe({3});
             t.commit();
         }},
    };
    const auto corre = [&](const UnidadConCola &caso, bool enCola) {
        SchemaRunner::runScript(firm(), QStringLiteral("DELETE FROM envios"));
        Query(firm(), QStringLiteral("INSERT INTO envios (numero) VALUES (1)")).exec();
        AlTerminar r;
        const quint64 antes = firm().commitCount();
        try {
            Transaction t(firm());
            // The caller's pipeline, open to the unit's end.
            Pipeline delLlamador(firm());
            caso.cuerpo(
                t,
                [&](std::initializer_list<int> numeros) {
                    Query q(firm(), QStringLiteral("INSERT INTO envios (numero, nota) VALUES (:n, 'unidad')"));
                    try {
                        Pipeline envio(firm());
                        for (const int n : numeros) {
                            q.bind(QStringLiteral("n"), n);
                            queue(q);
                        }
                        if (enCola)
                            envio.leave();
                        else
                            envio.finish();
                    } catch (const DbError &e) {
                        // As a procedure's body refuses: the unit is marked.
                        firm().markRefused(e.text());
                    }
                },
                firm());
        } catch (const DbError &e) {
            r.lanzo = true;
            r.texto = e.text().contains(QStringLiteral("marcado")) ? e.text() : QStringLiteral("(del servidor)");
        }
        r.confirmadas = firm().commitCount() - antes;
        r.filas = filas();
        EXPECT_EQ(firm().transactionDepth(), 0);
        EXPECT_EQ(queuedStatements(firm()), 0);
        // The session is out of the unit: a write now stands on its own.
        Query(firm(), QStringLiteral("INSERT INTO envios (numero) VALUES (99)")).exec();
        r.despues = filas() - r.filas;
        return r;
    };
    const AlTerminar esperados[] = {
        {3, false, {}, 1, 1},
        {1, true, QStringLiteral("(del servidor)"), 1, 0},
        {1, true, QStringLiteral("marcado antes"), 1, 0},
        {1, false, {}, 1, 0},
        {4, false, {}, 1, 1},
        {3, false, {}, 1, 1},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nombre);
        const AlTerminar esperadas = corre(casos[i], false), enCola = corre(casos[i], true);
        EXPECT_EQ(enCola, esperadas);
        EXPECT_EQ(enCola, esperados[i]);
    }
}

// Left without an enclosing pipeline, a stretch finishes: its answers are in
// and a refusal throws there, as finish() would.
TEST_F(CommitEnCola, ALeftStretchWithNoCallersPipelineFinishes) {
    for (const int numero : {2, 1}) {
        SCOPED_TRACE(numero);
        SchemaRunner::runScript(firm(), QStringLiteral("DELETE FROM envios"));
        Query(firm(), QStringLiteral("INSERT INTO envios (numero) VALUES (1)")).exec();
        bool lanzo = false;
        Answer a;
        try {
            Transaction t(firm());
            Query q(firm(), QStringLiteral("INSERT INTO envios (numero) VALUES (:n) RETURNING numero"));
            q.bind(QStringLiteral("n"), numero);
            Pipeline envio(firm());
            a = queueAnswer(q);
            envio.leave();
            EXPECT_TRUE(a.answered());
            t.commit();
        } catch (const DbError &) {
            lanzo = true;
        }
        EXPECT_EQ(lanzo, numero == 1);
        EXPECT_EQ(a.answered(), numero == 2);
        EXPECT_EQ(filas(), numero == 2 ? 2 : 1);
    }
}

}  // namespace
