// Single ledger postings inside a unit of work, which on PostgreSQL go with
// the unit's next wait instead of waiting each for its answer: a refusal
// among them fails the unit with the posting's message, whatever reads in
// between sees them, and the ids answered follow the calls and are the ones
// stored, across reservations, other sessions, a reconnect and any other
// writer of the ledger in between.
#include "data/MovimientosContables.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"
#include "tests/data/contabilidad/AsientoFixture.h"
#include "tests/support/LibrosCuadran.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using qv::Currency;

namespace {

using Linea = qv::test::LineaAsiento;

class QueuedPosting : public qv::test::AsientoDb {
protected:
    // Another session on the same firm.
    void abreOtra(qv::db::Connection &otra) {
        qv::database::DatabaseBuilder::connect(otra, endpoint(), QString::fromLatin1(qv::database::DemoFirmDatabase));
    }
    // An account of the chart, added by another session.
    int cuentaDeOtra(const QString &clave) {
        qv::db::Connection otra;
        abreOtra(otra);
        qv::db::Query q(otra, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, "
                                             "nomcuentacontable, numcuentacontable, naturaleza, esctamayor, "
                                             "posicion) VALUES (1, :n, :n, 'Deudora', 0, 9999) RETURNING "
                                             "idcuentacontable"));
        q.bind(QStringLiteral("n"), clave);
        q.open();
        return int(q.field(QStringLiteral("idcuentacontable")).asInt64());
    }
    // The account taken out of the chart by another session, with its lines.
    void quitaDeOtra(qint64 cuenta) {
        qv::db::Connection otra;
        abreOtra(otra);
        otra.execute(QStringLiteral("DELETE FROM contabilidad WHERE idcuentacontable = %1").arg(cuenta));
        otra.execute(
            QStringLiteral("DELETE FROM \"catalogo cuentas contables\" WHERE idcuentacontable = %1").arg(cuenta));
    }
    // `n` lines of movement `mov` written by plain INSERTs of `c` (their ids
    // from the table's own numbering).
    static void escribeSinId(qv::db::Connection &c, int mov, int n) {
        qv::db::Query q(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                          "idcuentacontable, importe, fecha, ejercicio, mes, descripcion) VALUES "
                                          "(1, :m, 'Cargo', 10, 1, '2024-06-01 00:00:00', 2024, 6, 'otra')"));
        for (int i = 0; i < n; ++i) {
            q.bind(QStringLiteral("m"), mov);
            q.exec();
        }
    }
    // The id numbering of the ledger set to go on after `ultimo` (an import
    // or a rebuild setting it to what the table holds).
    static void numeraDesde(qv::db::Connection &c, qint64 ultimo) {
        qv::db::Query q(c, qv::test::onPostgres()
                               ? QStringLiteral("SELECT setval(pg_get_serial_sequence('contabilidad', "
                                                "'idcontabilidad'), :u) AS v")
                               : QStringLiteral("UPDATE sqlite_sequence SET seq = :u WHERE name = 'contabilidad'"));
        q.bind(QStringLiteral("u"), ultimo);
        if (qv::test::onPostgres())
            q.open();
        else
            q.exec();
    }
    // A unit of `n` lines of movement `mov` on accounts 10 and 20: the ids
    // answered, each checked against the stored line it names.
    std::vector<qint64> unidad(int mov, int n) {
        std::vector<qint64> ids;
        {
            qv::db::Transaction op(business());
            for (int i = 0; i < n; ++i) {
                Linea l;
                l.numMovimiento = mov;
                l.idCuenta = i % 2 ? 20 : 10;
                l.descripcion = QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
                const int id = alta(l);
                EXPECT_GT(id, 0) << f().MensajeError.toStdString();
                ids.push_back(id);
            }
            op.commit();
        }
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idcontabilidad = :i AND "
                                            "nummovimiento = :m AND descripcion = :d"),
                             {{"i", ids[i]}, {"m", mov}, {"d", QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'))}}),
                      1)
                << "línea " << i;
        for (std::size_t i = 1; i < ids.size(); ++i) {
            EXPECT_LT(ids[i - 1], ids[i]) << "línea " << i;
        }
        return ids;
    }
    // The unit's commit throws the refused posting's message.
    static void commitRechazado(qv::db::Transaction &op, const char *mensaje) {
        try {
            op.commit();
            ADD_FAILURE() << "the unit committed after a refusal";
        } catch (const qv::db::DbError &e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(mensaje));
        }
    }
    // After a refused unit: no unit open, nothing of movement `mov` kept, the
    // ledger as `antes`, and the next unit (movement `siguiente`) writes all
    // of its lines.
    void nadaQueda(int mov, qint64 antes, int siguiente) {
        EXPECT_EQ(business().transactionDepth(), 0);
        EXPECT_EQ(lineas(mov), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad")), antes);
        unidad(siguiente, 3);
    }
    qint64 distintos() {
        return scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT idcontabilidad) AS n FROM contabilidad"));
    }
    // The movement's descriptions in the order of the lines' ids.
    QStringList porId(int mov) {
        qv::db::Query q(business(), QStringLiteral("SELECT descripcion FROM contabilidad WHERE nummovimiento = :m "
                                                   "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("m"), mov);
        QStringList l;
        for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("descripcion")).asString();
        return l;
    }
};

// A line the server refuses among lines that did not wait fails the unit:
// the commit rolls it all back and throws with the message the refused
// posting gives (the chart's when its account left the chart after the
// session last read it, the write's otherwise); the next unit works.
TEST_F(QueuedPosting, RefusedLineAmongOthersFailsTheUnit) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    // An account of the chart the session has posted on, taken out by
    // another session before the unit's line on it.
    const qint64 quitada = cuentaDeOtra(QStringLiteral("QUITADA"));
    ASSERT_GT(quitada, 0);
    rechazaDescripcion(QStringLiteral("rechazada"));
    const struct Caso {
        const char *nombre;
        int mov;
        std::function<void(Linea &)> cambia;  // the second of three lines
        std::function<void()> antes;
        const char *mensaje;
    } casos[] = {
        {"cuenta quitada del catálogo", 301, [&](Linea &l) { l.idCuenta = int(quitada); },
         [&] {
             {
                 qv::db::Transaction op(business());
                 Linea l;
                 l.numMovimiento = 300;
                 l.idCuenta = int(quitada);
                 ASSERT_GT(alta(l), 0) << f().MensajeError.toStdString();
                 op.commit();
             }
             quitaDeOtra(quitada);
         },
         "La cuenta contable no existe en el catálogo de cuentas."},
        {"escritura rechazada", 302, [](Linea &l) { l.descripcion = QStringLiteral("rechazada"); }, [] {},
         "No se pudo registrar el movimiento de contabilidad en la BD."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.antes();
        const qint64 antes = scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad"));
        {
            qv::db::Transaction op(business());
            for (int i = 0; i < 3; ++i) {
                Linea l;
                l.numMovimiento = c.mov;
                l.idCuenta = i == 2 ? 20 : 10;
                if (i == 1) c.cambia(l);
                // SQLite answers the refusal at once; PostgreSQL meets it in
                // the commit's wait.  Either way the unit is refused.
                alta(l);
            }
            commitRechazado(op, c.mensaje);
        }
        nadaQueda(c.mov, antes, c.mov + 10);
        EXPECT_EQ(lineas(c.mov + 10), 3);
    }
}

// A line that waits for something of its own (the chart, read again for an
// account the session has not seen; a new block of ids, the last one dropped
// by a write of the ledger by its own numbering) after an earlier line of the
// unit was refused meets that refusal in its wait: it answers the earlier
// line's code and message (the chart's when the earlier line's account had
// left the chart, the write's otherwise), and the unit fails at its commit
// with them.  SQLite answers the earlier line itself.
TEST_F(QueuedPosting, ALaterLinesOwnWaitAnswersTheEarlierLinesRefusal) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    rechazaDescripcion(QStringLiteral("rechazada"));
    const char *const SinCuenta = "La cuenta contable no existe en el catálogo de cuentas.";
    const char *const SinEscritura = "No se pudo registrar el movimiento de contabilidad en la BD.";
    const struct Caso {
        const char *nombre;
        bool cuentaQuitada;  // the earlier line's account left the chart; else the write refuses it
        bool bloqueNuevo;    // the later line waits for a new block of ids; else for the chart
        int codigo;
        const char *mensaje;
    } casos[] = {
        {"cuenta quitada, lectura del catálogo", true, false, -406, SinCuenta},
        {"cuenta quitada, bloque nuevo de ids", true, true, -406, SinCuenta},
        {"escritura rechazada, lectura del catálogo", false, false, -404, SinEscritura},
        {"escritura rechazada, bloque nuevo de ids", false, true, -404, SinEscritura},
    };
    int mov = 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        mov += 10;
        Linea segunda;
        segunda.numMovimiento = mov;
        if (c.cuentaQuitada) {
            // Posted on once, so the session knows it; then taken out.
            segunda.idCuenta = cuentaDeOtra(QStringLiteral("QUITADA %1").arg(mov));
            {
                qv::db::Transaction op(business());
                Linea l = segunda;
                l.numMovimiento = mov - 1;
                ASSERT_GT(alta(l), 0) << f().MensajeError.toStdString();
                op.commit();
            }
            quitaDeOtra(segunda.idCuenta);
        } else {
            segunda.descripcion = QStringLiteral("rechazada");
        }
        Linea tercera;
        tercera.numMovimiento = mov;
        // Known to the session, or new to it.
        tercera.idCuenta = c.bloqueNuevo ? 20 : cuentaDeOtra(QStringLiteral("NUEVA %1").arg(mov));
        const qint64 antes = scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad"));
        {
            qv::db::Transaction op(business());
            // The caller's stretch keeps the ledger write below from waiting.
            std::optional<qv::db::Pipeline> tramo;
            if (c.bloqueNuevo) tramo.emplace(business());
            Linea primera;
            primera.numMovimiento = mov;
            std::vector<std::pair<int, QString>> respuestas;
            const auto responde = [&](const Linea &l) {
                const int r = alta(l);
                respuestas.emplace_back(r, f().MensajeError.trimmed());
            };
            for (const Linea *l : {&primera, &segunda}) {
                responde(*l);
                if (c.bloqueNuevo && l == &segunda) {
                    // The id numbering's own write drops the session's reserved ids.
                    qv::db::Query q(business(), QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, "
                                                               "tipomovimiento, idcuentacontable, importe, fecha, "
                                                               "ejercicio, mes, descripcion) VALUES (1, :m, 'Cargo', "
                                                               "10, 1, '2024-06-01 00:00:00', 2024, 6, 'otra')"));
                    q.bind(QStringLiteral("m"), mov);
                    qv::db::queue(q);
                }
            }
            responde(tercera);
            tramo.reset();
            // The first call that answers a refusal (the earlier line on
            // SQLite, the later one's wait on PostgreSQL) answers the
            // earlier line's.
            const auto rechazo = std::find_if(respuestas.begin(), respuestas.end(),
                                              [](const auto &r) { return r.first < 1; });
            ASSERT_NE(rechazo, respuestas.end()) << "no call answered the refusal";
            EXPECT_EQ(rechazo->first, c.codigo);
            EXPECT_EQ(rechazo->second, QString::fromUtf8(c.mensaje));
            EXPECT_GT(respuestas.front().first, 0) << respuestas.front().second.toStdString();
            commitRechazado(op, c.mensaje);
        }
        nadaQueda(mov, antes, mov + 5);
        EXPECT_EQ(lineas(mov + 5), 3);
    }
}

// A save's lines posted together in one call (the payment windows'
// grouped cargos), inside the unit, on accounts the session has posted on:
// on PostgreSQL they wait for nothing until the commit, and are stored in
// their order with ids after those of the single line before them.  A
// package the server refuses there fails the unit with the package's
// message (the chart's when an account left the chart since the session
// read it, the write's otherwise), and the next unit works.
TEST_F(QueuedPosting, APackageOfLinesWaitsForTheCommitAndARefusalFailsTheUnit) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    rechazaDescripcion(QStringLiteral("rechazada"));
    const auto paquete = [&](int mov, const std::vector<std::pair<int, QString>> &lineas) {
        std::vector<qv::data::MovimientoContable> v;
        for (const auto &[cuenta, descripcion] : lineas) {
            qv::data::MovimientoContable m;
            m.numMovimiento = mov;
            m.tipoMovimiento = QStringLiteral("Cargo");
            m.idCuentaContable = cuenta;
            m.importe = Currency::fromString(QStringLiteral("1234.5678"));
            m.fecha = QDateTime(QDate(2024, 6, 3), QTime(10, 30));
            m.ejercicio = 2024;
            m.mes = 6;
            m.descripcion = descripcion;
            v.push_back(m);
        }
        qv::procedures::DescuadreDeliberado suelto(f().Conexion());
        return qv::data::altaContabilidadMovimientos(1, v);
    };
    // An account the session posts on, taken out of the chart afterwards
    // by another session.
    const qint64 quitada = cuentaDeOtra(QStringLiteral("QUITADA P"));
    ASSERT_GT(quitada, 0);
    const struct Caso {
        const char *nombre;
        int mov;
        std::vector<std::pair<int, QString>> lineas;
        std::function<void()> antes;
        const char *mensaje;  // null: the package is stored
    } casos[] = {
        {"paquete guardado",
         701,
         {{10, QStringLiteral("P1")}, {20, QStringLiteral("P2")}, {10, QStringLiteral("P3")}},
         [] {},
         nullptr},
        {"cuenta quitada del catálogo",
         711,
         {{10, QStringLiteral("P1")}, {int(quitada), QStringLiteral("P2")}, {20, QStringLiteral("P3")}},
         [&] { quitaDeOtra(quitada); },
         "La cuenta contable no existe en el catálogo de cuentas."},
        {"escritura rechazada",
         721,
         {{10, QStringLiteral("P1")}, {20, QStringLiteral("rechazada")}, {10, QStringLiteral("P3")}},
         [] {},
         "No se pudo registrar el movimiento de contabilidad en la BD."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The session posts on each account once (it reads the chart then).
        {
            qv::db::Transaction op(business());
            for (const auto &[cuenta, descripcion] : c.lineas) {
                Linea l;
                l.numMovimiento = c.mov - 1;
                l.idCuenta = cuenta;
                ASSERT_GT(alta(l), 0) << f().MensajeError.toStdString();
            }
            op.commit();
        }
        c.antes();
        const qint64 antes = scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad"));
        qv::db::Transaction op(business());
        Linea primera;
        primera.numMovimiento = c.mov;
        primera.descripcion = QStringLiteral("P0");
        ASSERT_GT(alta(primera), 0) << f().MensajeError.toStdString();
        const quint64 esperas = business().waitCount();
        const int r = paquete(c.mov, c.lineas);
        if (qv::test::onPostgres()) {
            EXPECT_EQ(business().waitCount(), esperas);
        }
        if (!c.mensaje) {
            EXPECT_EQ(r, 3) << f().MensajeError.toStdString();
            op.commit();
            EXPECT_EQ(porId(c.mov), (QStringList{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"),
                                                 QStringLiteral("P3")}));
            continue;
        }
        if (r < 1) {
            // SQLite answers the refusal at once.
            EXPECT_EQ(f().MensajeError.trimmed(), QString::fromUtf8(c.mensaje));
            op.rollback();
        } else {
            commitRechazado(op, c.mensaje);
        }
        nadaQueda(c.mov, antes, c.mov + 5);
    }
}

// What the unit reads after lines that did not wait sees them: a count of
// the movement, its balance check, and the movement numbering, which reads
// the ledger's highest number (here a line's own).
TEST_F(QueuedPosting, ReadsAfterTheLinesSeeThem) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    qv::db::Transaction op(business());
    const int mov = f().SiguienteNumMovimiento();
    ASSERT_GT(mov, 0);
    const struct {
        const char *tipo;
        int importe;
    } lineasUnidad[] = {{"Cargo", 100}, {"Cargo", 50}, {"Abono", 150}};
    for (const auto &x : lineasUnidad) {
        Linea l;
        l.numMovimiento = mov;
        l.tipo = QString::fromLatin1(x.tipo);
        l.importe = Currency(x.importe);
        ASSERT_GT(alta(l), 0) << f().MensajeError.toStdString();
    }
    EXPECT_EQ(lineas(mov), 3);
    Currency dif(9);
    EXPECT_TRUE(f().ValidaCargosAbonos(mov, dif, Currency(), Currency(), Currency()));
    EXPECT_EQ(dif, Currency());
    Linea adelante;
    adelante.numMovimiento = mov + 7;
    ASSERT_GT(alta(adelante), 0);
    EXPECT_EQ(f().SiguienteNumMovimiento(), mov + 8);
    op.commit();
    EXPECT_EQ(lineas(mov), 3);
    EXPECT_EQ(lineas(mov + 7), 1);
}

// The ids answered grow with the calls and are the stored ones, past the
// session's first reservation of ids; a package posted in the middle of the
// movement keeps its place in the ids' order.
TEST_F(QueuedPosting, IdsFollowTheCalls) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    constexpr int Lineas = 300;
    constexpr int PaqueteTras = 30;
    qv::db::Transaction op(business());
    const int mov = f().SiguienteNumMovimiento();
    std::vector<qint64> ids;
    QStringList esperadas;
    for (int i = 0; i < Lineas; ++i) {
        if (i == PaqueteTras) {
            std::vector<Tfunc::PartidaContable> ps = {
                {QStringLiteral("Cargo"), 10, Currency(7), Currency(), qv::Rate()},
                {QStringLiteral("Abono"), 20, Currency(7), Currency(), qv::Rate()}};
            int rechazada = 0;
            // Test data written line by line: each line alone is an entry that does not balance, on purpose.
            qv::procedures::DescuadreDeliberado lineaSuelta336(f().Conexion());
            ASSERT_GT(f().AltaContabilidadPartidas(1, mov, 5, QStringLiteral("Fac"), QStringLiteral("Diario"), 1,
                                                   QDateTime(QDate(2024, 6, 3), QTime(10, 30)), 2024, 6, 0,
                                                   QStringLiteral("P"), ps, &rechazada),
                      0)
                << f().MensajeError.toStdString();
            esperadas << QStringLiteral("P") << QStringLiteral("P");
        }
        Linea l;
        l.numMovimiento = mov;
        l.idCuenta = i % 3 ? 20 : 10;
        l.descripcion = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
        const int id = alta(l);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        if (!ids.empty()) {
            EXPECT_LT(ids.back(), id) << "línea " << i;
        }
        ids.push_back(id);
        esperadas << l.descripcion;
    }
    op.commit();
    EXPECT_EQ(porId(mov), esperadas);
    for (int i = 0; i < Lineas; ++i)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idcontabilidad = :i AND "
                                        "descripcion = :d"),
                         {{"i", ids[std::size_t(i)]}, {"d", QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'))}}),
                  1)
            << "línea " << i;
}

// Another session writing the ledger between the units, or moving its id
// numbering on, never makes a line take an id already written; nor does a
// reconnect, after which the numbering was set back to the ids the table
// holds and another session wrote right after them.
TEST_F(QueuedPosting, NoTakenIdAfterOtherSessionsOrAReconnect) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, importes de cuatro decimales, "
        "para lo que prueba");
    qv::db::Connection otra;
    abreOtra(otra);
    unidad(401, 3);
    escribeSinId(otra, 900, 5);
    unidad(402, 3);
    numeraDesde(otra, scalar(QStringLiteral("SELECT MAX(idcontabilidad) AS n FROM contabilidad")) + 1000);
    unidad(403, 3);
    EXPECT_EQ(distintos(), 0);

    qv::database::DatabaseBuilder::connect(business(), endpoint(), QString::fromLatin1(qv::database::DemoFirmDatabase));
    otra.execute(QStringLiteral("DELETE FROM contabilidad WHERE nummovimiento = 900"));
    numeraDesde(otra, scalar(QStringLiteral("SELECT MAX(idcontabilidad) AS n FROM contabilidad")));
    escribeSinId(otra, 901, 3);
    const qint64 deLaOtra = scalar(QStringLiteral("SELECT MAX(idcontabilidad) AS n FROM contabilidad"));
    const std::vector<qint64> ids = unidad(404, 3);
    EXPECT_EQ(lineas(404), 3);
    EXPECT_EQ(distintos(), 0);
    ASSERT_FALSE(ids.empty());
    EXPECT_GT(ids.front(), deLaOtra);
}

}  // namespace

// Every other road that writes ledger lines by the table's own numbering,
// taken between two single postings of the same unit, keeps the ids in the
// order of the calls: the lines it wrote come after the posting before it
// and before the posting after it (a document's lines read in id order).
TEST_F(QueuedPosting, IdsFollowTheCallsPastEveryOtherWriter) {
    // The postings of this test are single lines and opening balances of one side: their entries do not balance, on
    // purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, importes de cuatro decimales, "
        "para lo que prueba");
    const QString columnas = QStringLiteral(
        "idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
        "fecha, ejercicio, mes, descripcion");
    const QString valores = QStringLiteral("1, %1, 'Cargo', 10, 1, '2024-06-01 00:00:00', 2024, 6, '%2'");
    const QStringList nombres = columnas.split(QStringLiteral(", "));
    const auto fila = [](int mov, const QString &d) {
        return QVariantList{1, mov, QStringLiteral("Cargo"), 10, 1, QStringLiteral("2024-06-01 00:00:00"), 2024, 6, d};
    };
    struct Escritor {
        const char *nombre;
        std::function<void(int mov, const QString &marca)> escribe;
    };
    const Escritor escritores[] = {
        {"INSERT por db::Query",
         [&](int mov, const QString &d) {
             qv::db::Query q(
                 business(),
                 QStringLiteral("INSERT INTO contabilidad (%1) VALUES (%2)").arg(columnas, valores.arg(mov).arg(d)));
             q.exec();
         }},
        {"INSERT con RETURNING y la tabla entre comillas",
         [&](int mov, const QString &d) {
             if (!qv::test::onPostgres()) {
                 business().execute(QStringLiteral("INSERT INTO \"contabilidad\" (%1) VALUES (%2)")
                                        .arg(columnas, valores.arg(mov).arg(d)));
                 return;
             }
             qv::db::Query q(business(), QStringLiteral("INSERT INTO \"contabilidad\" (%1) VALUES (%2) RETURNING "
                                                        "idcontabilidad")
                                             .arg(columnas, valores.arg(mov).arg(d)));
             q.open();
         }},
        {"INSERT en un db::Pipeline",
         [&](int mov, const QString &d) {
             qv::db::Pipeline envio(business());
             qv::db::Query q(business(), QStringLiteral("WITH v AS (SELECT 1 AS x) INSERT INTO Contabilidad "
                                                        "(%1) SELECT %2 FROM v")
                                             .arg(columnas, valores.arg(mov).arg(d)));
             qv::db::queue(q);
             envio.finish();
         }},
        {"Connection::execute",
         [&](int mov, const QString &d) {
             business().execute(
                 QStringLiteral("INSERT INTO contabilidad (%1) VALUES (%2)").arg(columnas, valores.arg(mov).arg(d)));
         }},
        {"BulkInsert por COPY",
         [&](int mov, const QString &d) {
             qv::db::BulkInsert carga(business(), QStringLiteral("contabilidad"), nombres);
             carga.add(fila(mov, d));
             carga.add(fila(mov, d));
             carga.finish();
         }},
        {"BulkInsert por sentencias",
         [&](int mov, const QString &d) {
             qv::db::BulkInsert carga(business(), QStringLiteral("contabilidad"), nombres, 2);
             carga.add(fila(mov, d));
             carga.finish();
         }},
        {"partidas de un paquete",
         [&](int mov, const QString &d) {
             std::vector<Tfunc::PartidaContable> ps = {
                 {QStringLiteral("Cargo"), 10, Currency(7), Currency(), qv::Rate()},
                 {QStringLiteral("Abono"), 20, Currency(7), Currency(), qv::Rate()}};
             int rechazada = 0;
             // Test data written line by line: each line alone is an entry that does not balance, on purpose.
             qv::procedures::DescuadreDeliberado lineaSuelta463(f().Conexion());
             ASSERT_GT(f().AltaContabilidadPartidas(1, mov, 5, QStringLiteral("Fac"), QStringLiteral("Diario"), 1,
                                                    QDateTime(QDate(2024, 6, 3), QTime(10, 30)), 2024, 6, 0, d, ps,
                                                    &rechazada),
                       0)
                 << f().MensajeError.toStdString();
         }},
        {"saldo inicial con su póliza",
         [&](int, const QString &d) {
             const int s = f().AltaSaldoInicial(2024, 1);
             ASSERT_GT(s, 0) << f().MensajeError.toStdString();
             ASSERT_GT(f().AltaSaldoInicialDet(s, 10, Currency(5), Currency(), Currency(5), Currency(),
                                               QDateTime(QDate(2024, 1, 1), QTime()), true),
                       0)
                 << f().MensajeError.toStdString();
             // Its lines carry the opening balance's own text.
             business().execute(QStringLiteral("UPDATE contabilidad SET descripcion = '%1' WHERE documento = "
                                               "'Saldo Inicial' AND descripcion <> '%1'")
                                    .arg(d));
         }},
    };
    qv::db::Transaction op(business());
    const int mov = f().SiguienteNumMovimiento();
    // Each step's descriptions: a single posting, then a writer's lines.
    QStringList marcas;
    const auto sola = [&](const QString &d) {
        Linea l;
        l.numMovimiento = mov;
        l.descripcion = d;
        ASSERT_GT(alta(l), 0) << f().MensajeError.toStdString();
        marcas << d;
    };
    for (std::size_t i = 0; i < std::size(escritores); ++i) {
        sola(QStringLiteral("S%1").arg(i));
        escritores[i].escribe(mov, QStringLiteral("W%1").arg(i));
        marcas << QStringLiteral("W%1").arg(i);
    }
    sola(QStringLiteral("fin"));
    op.commit();
    // The ids of each step's lines lie after all of the step before.
    qint64 hasta = 0;
    for (const QString &m : marcas) {
        const qint64 desde = scalar(
            QStringLiteral("SELECT MIN(idcontabilidad) AS n FROM contabilidad WHERE descripcion = :d"), {{"d", m}});
        EXPECT_GT(desde, hasta) << m.toStdString() << " after the step before it";
        hasta = scalar(QStringLiteral("SELECT MAX(idcontabilidad) AS n FROM contabilidad WHERE descripcion = :d"),
                       {{"d", m}});
        if (m.startsWith(u'W')) {
            EXPECT_GT(hasta, 0) << escritores[m.mid(1).toUInt()].nombre << " wrote nothing";
        }
    }
}
