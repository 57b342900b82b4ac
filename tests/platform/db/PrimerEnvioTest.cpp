// A unit of work whose first statement goes queued (on PostgreSQL its BEGIN
// then travels in the same batch) behaves in every case as one whose first
// statement runs at once after a BEGIN of its own: what stays, what another
// session sees meanwhile, whether the commit throws and with what text, and
// what the session runs after the unit.
#include "platform/db/BulkInsert.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <functional>

using namespace qv;
using namespace qv::db;

namespace {

// What a unit left, as each run of a case sees it.
struct Resultado {
    int filas = 0;       // rows kept once the unit is over
    int vistas = -1;     // rows another session saw after the first statement
    bool lanzo = false;  // the unit's end threw
    QString texto;       // ... with this text
    int despues = 0;     // rows another session sees after a write outside any unit
    quint64 confirmadas = 0;
    bool operator==(const Resultado &) const = default;
};

class PrimerEnvio : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(),
                                QStringLiteral("CREATE TABLE envios (numero INTEGER NOT NULL UNIQUE, nota TEXT)"));
        otra_ = install_->connect(firm().database());
    }

    // Rows of envios as another session sees them.
    int vistas() {
        Query q(*otra_, QStringLiteral("SELECT COUNT(*) AS n FROM envios"));
        q.open();
        return q[QStringLiteral("n")].asInteger();
    }

    // Writes row `numero`: queued in a pipeline of its own and answered, or
    // run at once.
    void escribe(int numero, bool enCola) {
        Query q(firm(), QStringLiteral("INSERT INTO envios (numero, nota) VALUES (:n, 'unidad')"));
        q.bind(QStringLiteral("n"), numero);
        if (!enCola) {
            q.exec();
            return;
        }
        Pipeline envio(firm());
        queue(q);
        envio.finish();
    }

    std::unique_ptr<Connection> otra_;
};

struct Caso {
    const char *nombre;
    // The unit's body: `primera` writes its first statement the way the
    // run asks; `vistas` reads what another session sees.
    std::function<void(Transaction &, const std::function<void(int)> &primera, const std::function<int()> &vistas,
                       int &visto, Connection &)>
        cuerpo;
};

std::ostream &operator<<(std::ostream &o, const Resultado &r) {
    return o << "filas " << r.filas << ", vistas " << r.vistas << ", lanzó " << r.lanzo << " '" << r.texto.toStdString()
             << "', después " << r.despues << ", confirmadas " << r.confirmadas;
}

TEST_F(PrimerEnvio, AUnitsFirstQueuedStatementActsAsOneRunAfterItsOwnBegin) {
    // Row 1 is there before every run, so a first statement writing 1 is refused.
    const Caso casos[] = {
        {"confirmada",
         [](Transaction &t, auto &primera, auto &vistas, int &visto, Connection &c) {
             primera(2);
             visto = vistas();
             Query(c, QStringLiteral("INSERT INTO envios (numero) VALUES (3)")).exec();
             t.commit();
         }},
        {"deshecha",
         [](Transaction &t, auto &primera, auto &vistas, int &visto, Connection &c) {
             primera(2);
             visto = vistas();
             Query(c, QStringLiteral("INSERT INTO envios (numero) VALUES (3)")).exec();
             t.rollback();
         }},
        {"primera rechazada y otra después",
         [](Transaction &t, auto &primera, auto &vistas, int &visto, Connection &c) {
             try {
                 primera(1);
             } catch (const DbError &) {
             }
             visto = vistas();
             // On PostgreSQL the unit is spoilt and this is refused too: it
             // must not land outside the unit.
             try {
                 Query(c, QStringLiteral("INSERT INTO envios (numero) VALUES (3)")).exec();
             } catch (const DbError &) {
             }
             t.commit();
         }},
        {"primera rechazada y marcada",
         [](Transaction &t, auto &primera, auto &vistas, int &visto, Connection &c) {
             try {
                 primera(1);
             } catch (const DbError &e) {
                 c.markRefused(QStringLiteral("rechazada: ") + QString::number(e.text().isEmpty()));
             }
             visto = vistas();
             t.commit();
         }},
        {"dentro de un punto de guardado deshecho",
         [](Transaction &t, auto &primera, auto &vistas, int &visto, Connection &c) {
             {
                 Transaction interior(c);
                 primera(2);
                 visto = vistas();
             }
             Query(c, QStringLiteral("INSERT INTO envios (numero) VALUES (3)")).exec();
             t.commit();
         }},
        {"dentro de un nivel unido",
         [](Transaction &t, auto &primera, auto &vistas, int &visto, Connection &c) {
             {
                 Transaction unido(c, true);
                 primera(2);
                 visto = vistas();
                 unido.commit();
             }
             t.commit();
         }},
        {"sin sentencias, confirmada", [](Transaction &t, auto &, auto &, int &, Connection &) { t.commit(); }},
        {"sin sentencias, deshecha", [](Transaction &t, auto &, auto &, int &, Connection &) { t.rollback(); }},
        {"sin sentencias, rechazada",
         [](Transaction &t, auto &, auto &, int &, Connection &c) {
             c.markRefused(QStringLiteral("sin escribir"));
             t.commit();
         }},
        {"después de una carga en bloque",
         [](Transaction &t, auto &primera, auto &vistas, int &visto, Connection &c) {
             {
                 BulkInsert carga(c, QStringLiteral("envios"), {QStringLiteral("numero"), QStringLiteral("nota")});
                 for (int n = 10; n < 15; ++n) carga.add({n, QStringLiteral("carga")});
                 carga.finish();
             }
             visto = vistas();
             primera(2);
             t.rollback();
         }},
    };
    const auto corre = [&](const Caso &caso, bool enCola) {
        SchemaRunner::runScript(firm(), QStringLiteral("DELETE FROM envios"));
        Query(firm(), QStringLiteral("INSERT INTO envios (numero) VALUES (1)")).exec();
        Resultado r;
        const quint64 antes = firm().commitCount();
        try {
            Transaction t(firm());
            caso.cuerpo(
                t, [&](int n) { escribe(n, enCola); }, [&] { return vistas(); }, r.vistas, firm());
        } catch (const DbError &e) {
            r.lanzo = true;
            r.texto =
                e.text().contains(QStringLiteral("rechazada")) || e.text().contains(QStringLiteral("sin escribir"))
                    ? e.text()
                    : QStringLiteral("(del servidor)");
        }
        r.confirmadas = firm().commitCount() - antes;
        r.filas = vistas();
        // The session is out of the unit: a write now stands on its own.
        Query(firm(), QStringLiteral("INSERT INTO envios (numero) VALUES (99)")).exec();
        r.despues = vistas() - r.filas;
        EXPECT_EQ(firm().transactionDepth(), 0);
        return r;
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Resultado aparte = corre(caso, false), enCola = corre(caso, true);
        EXPECT_EQ(enCola, aparte);
        EXPECT_EQ(enCola.despues, 1);
        // Nothing of a unit shows to another session before its end.
        EXPECT_LE(enCola.vistas, 1);
    }
    // What the plain cases keep, on either engine.
    const Resultado confirmada = corre(casos[0], true), deshecha = corre(casos[1], true);
    EXPECT_EQ(confirmada.filas, 3);
    EXPECT_EQ(confirmada.confirmadas, 1u);
    EXPECT_EQ(deshecha.filas, 1);
    EXPECT_EQ(deshecha.confirmadas, 0u);
    const Resultado rechazada = corre(casos[3], true);
    EXPECT_TRUE(rechazada.lanzo);
    EXPECT_EQ(rechazada.filas, 1);
    EXPECT_EQ(rechazada.texto, QStringLiteral("rechazada: 0"));
    const Resultado vacia = corre(casos[6], true);
    EXPECT_FALSE(vacia.lanzo);
    EXPECT_EQ(vacia.confirmadas, 1u);
    if (firm().engine() == Engine::PostgreSQL) {
        // A refused statement spoils the unit: the write after it is refused
        // as well, and the commit throws.
        const Resultado seguida = corre(casos[2], true);
        EXPECT_TRUE(seguida.lanzo);
        EXPECT_EQ(seguida.filas, 1);
    }
}

}  // namespace
