// The sequence behind a serial column as a session names it: learnt in the
// wait of its first use, the server's own name from then on (whatever it is
// called in this installation), asked again by a reopened connection.
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SerialSequence.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

using namespace qv;
using namespace qv::db;

namespace {

class Secuencias : public qv::test::DatabaseTest {};

TEST_F(Secuencias, ASessionNamesTheSequenceTheServerHasForTheColumn) {
    if (firm().engine() != Engine::PostgreSQL) {
        EXPECT_THROW(serialSequence(firm(), QStringLiteral("facturas"), QStringLiteral("idfactura")), DbError);
        return;
    }
    // A table whose serial column's sequence is not called as the server
    // would call it.
    firm().execute(QStringLiteral("CREATE TABLE \"con numeros\" (id SERIAL PRIMARY KEY, nota TEXT NOT NULL)"));
    firm().execute(QStringLiteral("ALTER SEQUENCE \"con numeros_id_seq\" RENAME TO \"otra numeración\""));
    // Each step: one row written inside a pipeline, its id from the
    // sequence as serialSequence() names it then; what the name holds, and
    // the id the row got.
    struct Paso {
        const char *nota;
        // The sequence renamed first, by another session, while the
        // connection is closed (it opens again after).
        const char *renombra;
        bool conocida;       // the session already knows the name
        const char *nombre;  // what the known name holds
        qint64 id;
    };
    const Paso pasos[] = {
        {"primera", nullptr, false, nullptr, 1},
        {"segunda", nullptr, true, "otra numeración", 2},
        {"tercera", nullptr, true, "otra numeración", 3},
        {"renombrada", "ter'cera", false, nullptr, 4},
        {"tras reabrir", nullptr, true, "ter''cera", 5},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nota);
        if (p.renombra) {
            firm().disconnect();
            Connection otra;
            otra.setServer(firm().server());
            otra.setDatabase(firm().database());
            otra.setUser(firm().user());
            otra.connect();
            otra.execute(QStringLiteral("ALTER SEQUENCE \"otra numeración\" RENAME TO \"%1\"")
                             .arg(QString::fromUtf8(p.renombra)));
            otra.disconnect();
            firm().connect();
        }
        Transaction tr(firm());
        Pipeline envio(firm());
        const QString sucesion = serialSequence(firm(), QStringLiteral("con numeros"), QStringLiteral("id"));
        EXPECT_EQ(sucesion.startsWith(u'\''), p.conocida) << qPrintable(sucesion);
        EXPECT_TRUE(sucesion.endsWith(QStringLiteral("::regclass"))) << qPrintable(sucesion);
        if (p.nombre) {
            EXPECT_TRUE(sucesion.contains(QString::fromUtf8(p.nombre))) << qPrintable(sucesion);
        }
        Query q(firm(), QStringLiteral("INSERT INTO \"con numeros\" (id, nota) VALUES (nextval(%1), :n) RETURNING id")
                            .arg(sucesion));
        q.bind(QStringLiteral("n"), QString::fromLatin1(p.nota));
        const Answer nuevo = queueAnswer(q);
        envio.finish();
        tr.commit();
        EXPECT_EQ(nuevo.field(QStringLiteral("id")).asInt64(), p.id);
    }
    // Asked outside a pipeline, the lookup runs at once and its answer is
    // the name.
    firm().disconnect();
    firm().connect();
    const QString enSeguida = serialSequence(firm(), QStringLiteral("con numeros"), QStringLiteral("id"));
    EXPECT_TRUE(enSeguida.startsWith(u'\'') && enSeguida.contains(QStringLiteral("ter''cera"))) << qPrintable(enSeguida);
    // A name that is not a plain one is never pasted.
    EXPECT_THROW(serialSequence(firm(), QStringLiteral("con numeros\"; DROP"), QStringLiteral("id")), DbError);
    EXPECT_THROW(serialSequence(firm(), QStringLiteral("con numeros"), QStringLiteral("id'")), DbError);
}

}  // namespace
