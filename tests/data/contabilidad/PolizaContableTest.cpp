// Ledger posting through the wrapper and its procedure: codes, movement
// numbers, exact sums, the balancing line and the unit of work.
#include "data/CatalogoAdelantado.h"
#include "data/MovimientosContables.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValuePack.h"
#include "tests/data/contabilidad/AsientoFixture.h"
#include "tests/support/FilasContables.h"
#include "tests/support/LibrosCuadran.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

using qv::Currency;
using qv::Rate;

namespace {

Currency moneyPolizaContable(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

using Linea = qv::test::LineaAsiento;
class Posting : public qv::test::AsientoDb {};

// The code table of the procedure, one row per refusal, and the wrapper's
// texts for each.
TEST_F(Posting, CodeTable) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, importes de cuatro decimales, "
        "para lo que prueba");
    struct Caso {
        const char *nombre;
        std::function<void(Linea &)> cambia;
        int codigo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"cuenta 0", [](Linea &l) { l.idCuenta = 0; }, -400,
         "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
        {"importe 0", [](Linea &l) { l.importe = Currency(); }, -401,
         "El parámetro pImporte debe ser mayor a 0 (cero). "},
        {"importe negativo", [](Linea &l) { l.importe = moneyPolizaContable("-0.0001"); }, -401,
         "El parámetro pImporte debe ser mayor a 0 (cero). "},
        {"tipo vacío", [](Linea &l) { l.tipo.clear(); }, -402, "El parámetro pTipoMovimiento no debe estar vacío. "},
        {"movimiento 0", [](Linea &l) { l.numMovimiento = 0; }, -403,
         "El parámetro pNumMovimiento debe ser mayor a 0 (cero). "},
        {"cuenta que no existe", [](Linea &l) { l.idCuenta = 987654; }, -406,
         "La cuenta contable no existe en el catálogo de cuentas. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Linea l;
        l.numMovimiento = 50;
        c.cambia(l);
        EXPECT_EQ(alta(l), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
    EXPECT_EQ(lineas(50), 0);

    // Stored: the new id, and the default text (no caller reads it after a success).
    Linea l;
    l.numMovimiento = 50;
    l.importe = moneyPolizaContable("1234.5678");
    const int id = alta(l);
    EXPECT_GT(id, 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró correctamente el movimiento. "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT importe FROM contabilidad WHERE idcontabilidad = :i"), {{"i", id}}),
              moneyPolizaContable("1234.5678").raw());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM vista_contabilidad WHERE idcontabilidad = :i "
                                    "AND usuario = 'prueba' AND tipomovimiento = 'Cargo' AND mes = 6"),
                     {{"i", id}}),
              1);
}

// A whole movement posted at once: a line on an account missing from the
// chart refuses the movement with that line's number, and nothing is written.
TEST_F(Posting, ManyLinesRefuseAnAccountNotInTheChart) {
    using P = Tfunc::PartidaContable;
    const QDateTime fecha(QDate(2024, 6, 3), QTime(10, 30));
    auto postea = [&](int mov, std::vector<P> partidas, int *rechazada) {
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta82(f().Conexion());
        return f().AltaContabilidadPartidas(1, mov, 5, QStringLiteral("Fac"), QStringLiteral("Diario"), 1, fecha, 2024,
                                            6, 0, QStringLiteral("Prueba"), partidas, rechazada);
    };
    const P cargo{QStringLiteral("Cargo"), 10, Currency(100), Currency(), qv::Rate()};
    P huerfana = cargo;
    huerfana.idCuentaContable = 987654;
    P abono = cargo;
    abono.tipoMovimiento = QStringLiteral("Abono");
    abono.importe = Currency(200);
    int rechazada = 0;
    EXPECT_EQ(postea(70, {cargo, huerfana, abono}, &rechazada), -406);
    EXPECT_EQ(rechazada, 2);
    EXPECT_EQ(lineas(70), 0);
    EXPECT_EQ(postea(71, {cargo, cargo, abono}, &rechazada), 3);
    EXPECT_EQ(lineas(71), 3);
}

// Lines that each name their own document, RFC, text and number, posted at once
// under one reference document, are stored column for column as their
// single postings are; a line on an account missing from the chart refuses
// the whole call with its number, and nothing is written.
TEST_F(Posting, LinesOfManyDocumentsAsTheirSinglePostings) {
    qv::test::librosRotosAProposito("escribe a mano importes de cuatro decimales para lo que prueba");
    using L = Tfunc::LineaContable;
    const QDateTime fecha(QDate(2024, 6, 3), QTime(10, 30));
    const std::vector<L> documentos = {
        {QStringLiteral("Cargo"), 10, moneyPolizaContable("350.1234"), Rate(), 7, QStringLiteral("Fac"), 3,
         QStringLiteral("Fac A7"), QStringLiteral("A7")},
        {QStringLiteral("Abono"), 10, Currency(100), Rate::fromString(QStringLiteral("17.25")), 8,
         QStringLiteral("Fac"), 0, QString(), QString()},
        {QStringLiteral("Abono"), 10, moneyPolizaContable("250.1234"), Rate(), 9, QStringLiteral("Nota"), 4,
         QStringLiteral("Nota 9"), QString()},
    };
    const auto sola = [&](int mov, const L &l) {
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta115(f().Conexion());
        return f().AltaContabilidad(1, mov, l.tipoMovimiento, l.idCuentaContable, l.importe, l.idDocumento, l.documento,
                                    44, QStringLiteral("Ficha"), QStringLiteral("RC"), 6, fecha, 2024, 6, l.idRFC,
                                    l.descripcion, Currency(), false, l.numDocumento, QString(), 0, 0, 0, QString(),
                                    l.tipoCambio, QString(), 0, QString(), 0);
    };
    const auto juntas = [&](int mov, const std::vector<L> &ls, int *rechazada) {
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta121(f().Conexion());
        return f().AltaContabilidadLineas(1, mov, 44, QStringLiteral("Ficha"), QStringLiteral("RC"), 6, fecha, 2024, 6,
                                          ls, rechazada);
    };
    for (const L &l : documentos) ASSERT_GT(sola(80, l), 0);
    int rechazada = -1;
    EXPECT_EQ(juntas(81, documentos, &rechazada), 3);
    EXPECT_EQ(rechazada, 0);
    EXPECT_EQ(filas(80).size(), 3);
    EXPECT_EQ(filas(81), filas(80));

    // A posting of hundreds of lines is a bulk load: stored as the short one,
    // line for line.
    std::vector<L> muchas;
    QStringList esperadas;
    for (int i = 0; i < 200; ++i) {
        muchas.insert(muchas.end(), documentos.begin(), documentos.end());
        esperadas << filas(80);
    }
    EXPECT_EQ(juntas(83, muchas, &rechazada), 600);
    EXPECT_EQ(filas(83), esperadas);

    // One larger than the whole ledger (a new firm's first year) builds the
    // ledger's indexes after its lines: the same lines, the same indexes.
    const auto indices = [&] {
        qv::db::Query q(business(), business().engine() == qv::db::Engine::PostgreSQL
                                        ? QStringLiteral("SELECT indexdef AS d FROM pg_indexes WHERE schemaname = "
                                                         "current_schema() AND tablename = 'contabilidad' ORDER BY 1")
                                        : QStringLiteral("SELECT COALESCE(sql, name) AS d FROM sqlite_master WHERE "
                                                         "type = 'index' AND tbl_name = 'contabilidad' ORDER BY 1"));
        QStringList r;
        for (q.open(); !q.eof(); q.next()) r << q.field(QStringLiteral("d")).asString();
        return r;
    };
    const QStringList indicesAntes = indices();
    qint64 enLibro = 0;
    {
        qv::db::Query n(business(), QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad"));
        n.open();
        enLibro = n.field(QStringLiteral("n")).asInt64();
    }
    std::vector<L> enorme;
    QStringList esperadasEnorme;
    while (qint64(enorme.size()) <= std::max<qint64>(enLibro, 10000)) {
        enorme.insert(enorme.end(), documentos.begin(), documentos.end());
        esperadasEnorme << filas(80);
    }
    {
        // Refused by an orphan line: neither lines nor a change of index.
        std::vector<L> huerfana = enorme;
        huerfana[9000].idCuentaContable = 987654;
        EXPECT_EQ(juntas(86, huerfana, &rechazada), -406);
        EXPECT_EQ(rechazada, 9001);
        EXPECT_EQ(lineas(86), 0);
        EXPECT_EQ(indices(), indicesAntes);
    }
    EXPECT_EQ(juntas(85, enorme, &rechazada), int(enorme.size()));
    EXPECT_EQ(filas(85), esperadasEnorme);
    EXPECT_EQ(indices(), indicesAntes);

    // The orphan line refuses the short and the bulk posting alike.
    struct Caso {
        std::vector<L> lineas;
        int mov;
        std::size_t huerfana;
    };
    for (Caso c : {Caso{documentos, 82, 1}, Caso{muchas, 84, 400}}) {
        SCOPED_TRACE(c.lineas.size());
        c.lineas[c.huerfana].idCuentaContable = 987654;
        EXPECT_EQ(juntas(c.mov, c.lineas, &rechazada), -406);
        EXPECT_EQ(rechazada, int(c.huerfana + 1));
        EXPECT_EQ(f().MensajeError, QStringLiteral("La cuenta contable no existe en el catálogo de cuentas. "));
        EXPECT_EQ(lineas(c.mov), 0);
    }
}

// An account of another company's chart is not in the posting's chart: every
// road of a posting refuses it with the posting's code, line and message,
// called on its own and inside a unit of work (whose commit then throws that
// message), and nothing of the movement stays.
TEST_F(Posting, AnAccountOfAnotherCompanyIsRefusedOnEveryRoad) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    qint64 ajena = 0;
    {
        qv::db::Query alta(business(), QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, "
                                                      "numcuentacontable, nomcuentacontable) VALUES (2, '9999', "
                                                      "'De otra empresa')"));
        alta.exec();
        ajena =
            scalar(QStringLiteral("SELECT MAX(idcuentacontable) AS n FROM \"catalogo cuentas contables\" "
                                  "WHERE idempresa = 2"));
    }
    ASSERT_GT(ajena, 10);
    const QDateTime fecha(QDate(2024, 6, 3), QTime(10, 30));
    using P = Tfunc::PartidaContable;
    using L = Tfunc::LineaContable;
    using M = qv::data::MovimientoContable;
    const auto partidas = [&](int mov, int *partida) {
        const P cargo{QStringLiteral("Cargo"), 10, Currency(100), Currency(), Rate()};
        P otra = cargo;
        otra.idCuentaContable = int(ajena);
        P abono = cargo;
        abono.tipoMovimiento = QStringLiteral("Abono");
        abono.importe = Currency(200);
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta223(f().Conexion());
        return f().AltaContabilidadPartidas(1, mov, 5, QStringLiteral("Fac"), QStringLiteral("Diario"), 1, fecha, 2024,
                                            6, 0, QStringLiteral("Prueba"), {cargo, otra, abono}, partida);
    };
    // The other company's account on line `ajenaEn` (from 0; the middle one when none is given).
    const auto lineasDe = [&](int mov, std::size_t n, int *partida, std::size_t ajenaEn = 0) {
        std::vector<L> ls(n, L{QStringLiteral("Cargo"), 10, Currency(100), Rate(), 5, QStringLiteral("Fac"), 0,
                               QStringLiteral("Prueba"), QString()});
        ls[ajenaEn > 0 ? ajenaEn : n / 2].idCuentaContable = int(ajena);
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta231(f().Conexion());
        return f().AltaContabilidadLineas(1, mov, 44, QStringLiteral("Ficha"), QStringLiteral("RC"), 6, fecha, 2024, 6,
                                          ls, partida);
    };
    struct Camino {
        const char *nombre;
        std::function<int(int, int *)> postea;
        int partida;  // the refused line's number (0: a single posting)
    };
    const Camino caminos[] = {
        {"una línea",
         [&](int mov, int *) {
             Linea l;
             l.numMovimiento = mov;
             l.idCuenta = int(ajena);
             return alta(l);
         },
         0},
        {"partidas de un documento", partidas, 2},
        {"líneas de varios documentos", [&](int mov, int *p) { return lineasDe(mov, 3, p); }, 2},
        // More lines than one statement of lines holds, the refused one in the second statement.
        {"líneas en dos sentencias", [&](int mov, int *p) { return lineasDe(mov, 40, p, 36); }, 37},
        {"carga de muchas líneas", [&](int mov, int *p) { return lineasDe(mov, 600, p); }, 301},
        {"movimientos completos",
         [&](int mov, int *p) {
             std::vector<M> ms(2);
             for (M &m : ms) {
                 m.idEmpresa = 1;
                 m.numMovimiento = mov;
                 m.tipoMovimiento = QStringLiteral("Cargo");
                 m.idCuentaContable = 10;
                 m.importe = Currency(100);
                 m.tipoPoliza = QStringLiteral("Diario");
                 m.fecha = fecha;
                 m.ejercicio = 2024;
                 m.mes = 6;
             }
             ms[1].idCuentaContable = int(ajena);
             return qv::data::altaContabilidadMovimientos(1, ms, p);
         },
         2},
        {"partidas con el catálogo leído antes",
         [&](int mov, int *p) {
             qv::db::Pipeline envio(business());
             const qv::data::CatalogoAdelantado catalogo(business(), 1, {10, ajena});
             const int r = partidas(mov, p);
             envio.finish();
             return r;
         },
         2},
    };
    const QString mensaje = QStringLiteral("La cuenta contable no existe en el catálogo de cuentas. ");
    int mov = 200;
    for (const Camino &c : caminos) {
        // Alone, inside a unit, inside a block of a unit (a savepoint).
        for (const int donde : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.nombre) + (donde == 0   ? " sola"
                                                  : donde == 1 ? " en una unidad"
                                                               : " en un bloque"));
            ++mov;
            int partida = -1;
            if (donde == 0) {
                EXPECT_EQ(c.postea(mov, &partida), -406);
            } else {
                qv::db::Transaction op(business());
                std::optional<qv::db::Transaction> bloque;
                if (donde == 2) bloque.emplace(business());
                EXPECT_EQ(business().insideSavepoint(), donde == 2);
                Linea antes;
                antes.numMovimiento = mov;
                ASSERT_GT(alta(antes), 0);
                EXPECT_EQ(c.postea(mov, &partida), -406);
                try {
                    if (bloque) bloque->commit();
                    op.commit();
                    ADD_FAILURE() << "the unit committed after a refusal";
                } catch (const qv::db::DbError &e) {
                    EXPECT_EQ(e.text(), mensaje.trimmed());
                }
            }
            EXPECT_EQ(f().MensajeError, mensaje);
            if (c.partida > 0) {
                EXPECT_EQ(partida, c.partida);
            }
            EXPECT_EQ(lineas(mov), 0);
            EXPECT_EQ(business().transactionDepth(), 0);
        }
    }
    // The same lines on the company's own account are posted.
    Linea propia;
    propia.numMovimiento = ++mov;
    EXPECT_GT(alta(propia), 0);
    EXPECT_EQ(lineas(mov), 1);
}

// Every road of a posting stores the same lines inside a block of a unit (a
// savepoint, as an import's block posts them) as in the unit itself: short
// postings, one of more lines than a statement of lines holds, and a single
// line.
TEST_F(Posting, EveryRoadStoresTheSameLinesInABlockAsInItsUnit) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, importes de cuatro decimales, "
        "para lo que prueba");
    const QDateTime fecha(QDate(2024, 6, 3), QTime(10, 30));
    using P = Tfunc::PartidaContable;
    using L = Tfunc::LineaContable;
    using M = qv::data::MovimientoContable;
    const auto partidas = [&](int mov, int n) {
        std::vector<P> ps;
        for (int i = 0; i < n; ++i)
            ps.push_back({i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo"), 10,
                          Currency::fromString(QStringLiteral("%1.2345").arg(100 + i)), Currency(16),
                          Rate::fromString(QStringLiteral("18.25"))});
        int partida = 0;
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta341(f().Conexion());
        return f().AltaContabilidadPartidas(1, mov, 5, QStringLiteral("Fac"), QStringLiteral("Diario"), 1, fecha, 2024,
                                            6, 3, QStringLiteral("Prueba ñ"), ps, &partida);
    };
    struct Camino {
        const char *nombre;
        std::function<int(int)> postea;
        int lineas;
    };
    const Camino caminos[] = {
        {"una línea",
         [&](int mov) {
             Linea l;
             l.numMovimiento = mov;
             l.descripcion = QStringLiteral("Única ü");
             return alta(l);
         },
         1},
        {"partidas de un documento", [&](int mov) { return partidas(mov, 3); }, 3},
        {"más partidas que una sentencia", [&](int mov) { return partidas(mov, 70); }, 70},
        {"líneas de varios documentos",
         [&](int mov) {
             std::vector<L> ls;
             for (int i = 0; i < 5; ++i)
                 ls.push_back(L{QStringLiteral("Cargo"), 10, Currency(100 + i), Rate(), 5 + i, QStringLiteral("Fac"), i,
                                QStringLiteral("Línea %1").arg(i), QString::number(700 + i)});
             int partida = 0;
             // Test data written line by line: each line alone is an entry that does not balance, on purpose.
             qv::procedures::DescuadreDeliberado lineaSuelta367(f().Conexion());
             return f().AltaContabilidadLineas(1, mov, 44, QStringLiteral("Ficha"), QStringLiteral("RC"), 6, fecha,
                                               2024, 6, ls, &partida);
         },
         5},
        {"movimientos completos",
         [&](int mov) {
             std::vector<M> ms(2);
             for (std::size_t i = 0; i < ms.size(); ++i) {
                 M &m = ms[i];
                 m.idEmpresa = 1;
                 m.numMovimiento = mov;
                 m.tipoMovimiento = i ? QStringLiteral("Abono") : QStringLiteral("Cargo");
                 m.idCuentaContable = 10;
                 m.importe = Currency(250);
                 m.tipoPoliza = QStringLiteral("Diario");
                 m.fecha = fecha;
                 m.ejercicio = 2024;
                 m.mes = 6;
                 m.referencia = QStringLiteral("Ref %1").arg(i);
             }
             int partida = 0;
             return qv::data::altaContabilidadMovimientos(1, ms, &partida);
         },
         2},
    };
    int mov = 300;
    for (const Camino &c : caminos) {
        SCOPED_TRACE(c.nombre);
        QStringList escritas[2];
        for (const bool enBloque : {false, true}) {
            ++mov;
            qv::db::Transaction op(business());
            std::optional<qv::db::Transaction> bloque;
            if (enBloque) bloque.emplace(business());
            EXPECT_GT(c.postea(mov), 0) << f().MensajeError.toStdString();
            if (bloque) bloque->commit();
            op.commit();
            escritas[enBloque] = filas(mov);
        }
        EXPECT_EQ(escritas[0].size(), c.lineas);
        EXPECT_EQ(escritas[1], escritas[0]);
    }
}

// Whole lines collected by a save and posted in one call are stored column for
// column as their single postings are, texts with accents, empty and null
// ones, amounts and rates to the last digit; a package cut anywhere is
// refused (-405) and writes nothing.
TEST_F(Posting, WholeLinesPostedTogetherAsTheirSinglePostings) {
    // Lines of four decimals stored as given: their entries do not balance to the cent, on purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito("escribe a mano importes de cuatro decimales para lo que prueba");
    using M = qv::data::MovimientoContable;
    const QDateTime fecha(QDate(2024, 6, 3), QTime(10, 30, 15));
    std::vector<M> lineasJuntas(3);
    for (std::size_t i = 0; i < lineasJuntas.size(); ++i) {
        M &m = lineasJuntas[i];
        m.idEmpresa = 1;
        m.numMovimiento = 91;
        m.tipoMovimiento = i == 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo");
        m.idCuentaContable = 10;
        m.importe = i == 2 ? moneyPolizaContable("1450.2468") : moneyPolizaContable("725.1234");
        m.idDocumento = int(7 + i);
        m.documento = QStringLiteral("Fac");
        m.idDocumentoRef = 44;
        m.documentoRef = i == 1 ? QString() : QStringLiteral("Ficha");
        m.tipoPoliza = QStringLiteral("Diario");
        m.numPoliza = 3;
        m.fecha = fecha;
        m.ejercicio = 2024;
        m.mes = 6;
        m.idRFC = int(i);
        m.descripcion = i == 0 ? QStringLiteral("Factura: Lámparas ñandú €") : QStringLiteral("");
        m.porcIVA = Currency(16);
        m.esExenta = i == 1;
        m.numDocumento = QStringLiteral("A%1").arg(i);
        m.tipoCambio = Rate::fromString(QStringLiteral("17.1234567891"));
        m.referencia = QStringLiteral("Ref ü");
    }
    std::vector<M> solas = lineasJuntas;
    for (M &m : solas) {
        m.numMovimiento = 90;
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta446(f().Conexion());
        ASSERT_GT(f().AltaContabilidad(m), 0);
    }
    int rechazada = -1;
    EXPECT_EQ(qv::data::altaContabilidadMovimientos(1, lineasJuntas, &rechazada), 3);
    EXPECT_EQ(rechazada, 0);
    ASSERT_EQ(filas(90).size(), 3);
    EXPECT_EQ(filas(91), filas(90));
    EXPECT_TRUE(filas(91).first().contains(QStringLiteral("Lámparas ñandú €")));

    // The package as the save sends it, cut short at a few places.
    qv::db::PackWriter out;
    out.count(1);
    for (const QVariant &v :
         {QVariant(qint64(92)), QVariant(QStringLiteral("Cargo")), QVariant(qint64(10)), QVariant(qint64(1000000))})
        out.value(v);
    const QByteArray paquete = out.bytes();
    for (const qsizetype corte : {qsizetype(0), qsizetype(3), qsizetype(4), paquete.size() - 1, paquete.size()}) {
        SCOPED_TRACE(corte);
        qv::db::StoredProc sp(business(), QStringLiteral("stpAltaContabilidadMovimientos;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1)
            .setParam(QStringLiteral("pMovimientos"), QVariant(paquete.left(corte)))
            .setParam(QStringLiteral("pUsuario"), QStringLiteral("prueba"))
            .setParam(QStringLiteral("pPartida"), 0);
        sp.execute();
        EXPECT_EQ(sp.returnValue(), -405);
    }
    EXPECT_EQ(lineas(92), 0);
}

// A line the database refuses (here a rule of the table) answers -404.
// Inside a unit of work the refusal fails the whole unit: the unit's commit
// rolls back the lines written before it and throws with the procedure's
// message.  On PostgreSQL the line goes with the unit's next wait (here its
// commit), where the server refuses it; SQLite answers -404 at once, and the
// caller stops.  Called on its own the refused line is its own transaction,
// and the next call goes on.
TEST_F(Posting, RefusedByTheDatabase) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    rechazaDescripcion(QStringLiteral("rechazada"));
    const QString mensaje = QStringLiteral("No se pudo registrar el movimiento de contabilidad en la BD. ");
    Linea aceptada;
    aceptada.numMovimiento = 60;
    aceptada.descripcion = QStringLiteral("aceptada");
    Linea rechazada = aceptada;
    rechazada.descripcion = QStringLiteral("rechazada");
    {
        qv::db::Transaction op(business());
        ASSERT_GT(alta(aceptada), 0);
        const int respuesta = alta(rechazada);
        if (qv::test::onPostgres()) {
            EXPECT_GT(respuesta, 0);
        } else {
            EXPECT_EQ(respuesta, -404);
            EXPECT_EQ(f().MensajeError, mensaje);
        }
        try {
            op.commit();
            ADD_FAILURE() << "the unit committed after a refusal";
        } catch (const qv::db::DbError &e) {
            EXPECT_EQ(e.text(), mensaje.trimmed());
        }
    }
    EXPECT_EQ(business().transactionDepth(), 0);
    EXPECT_EQ(lineas(60), 0);

    EXPECT_EQ(alta(rechazada), -404);
    EXPECT_EQ(f().MensajeError, mensaje);
    EXPECT_GT(alta(aceptada), 0);
    EXPECT_EQ(lineas(60), 1);

    // A bulk posting with one refused line is refused whole.
    using L = Tfunc::LineaContable;
    std::vector<L> muchas(600, L{QStringLiteral("Cargo"), 10, Currency(100), Rate(), 5, QStringLiteral("Fac"), 0,
                                 QStringLiteral("aceptada"), QString()});
    muchas[300].descripcion = QStringLiteral("rechazada");
    int partida = 0;
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta521(f().Conexion());
    EXPECT_EQ(f().AltaContabilidadLineas(1, 61, 44, QStringLiteral("Ficha"), QStringLiteral("RC"), 6, aceptada.fecha,
                                         2024, 6, muchas, &partida),
              -404);
    EXPECT_EQ(f().MensajeError, mensaje);
    EXPECT_EQ(lineas(61), 0);
}

// A posting answers the id of the line it wrote, whichever way it is called:
// on its own, inside a unit, inside a block of a unit; a line refused for its
// account in between answers its code and leaves no id of an earlier line
// behind for the next.
TEST_F(Posting, AnswersTheIdOfTheLineItWrote) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    enum class Forma { Sola, EnUnidad, EnBloque };
    const struct {
        Forma forma;
        int mov;
    } casos[] = {{Forma::Sola, 71}, {Forma::EnUnidad, 72}, {Forma::EnBloque, 73}, {Forma::Sola, 74}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mov);
        Linea l;
        l.numMovimiento = c.mov;
        l.idCuenta = c.mov % 2 ? 10 : 20;
        int id = 0;
        if (c.forma == Forma::Sola) {
            id = alta(l);
        } else {
            qv::db::Transaction op(f().Conexion());
            if (c.forma == Forma::EnBloque) {
                qv::db::Transaction bloque(f().Conexion());
                EXPECT_TRUE(business().insideSavepoint());
                id = alta(l);
                bloque.commit();
            } else {
                id = alta(l);
            }
            op.commit();
        }
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        EXPECT_EQ(id, scalar(QStringLiteral("SELECT idcontabilidad AS id FROM contabilidad WHERE nummovimiento = :m"),
                             {{"m", c.mov}}));
        Linea sinCuenta = l;
        sinCuenta.numMovimiento = c.mov + 100;
        sinCuenta.idCuenta = 987654;
        EXPECT_EQ(alta(sinCuenta), -406);
        EXPECT_EQ(lineas(c.mov + 100), 0);
    }
}

// Inside a unit of work the number comes from the write itself; a rolled
// back operation gives it back; outside one it is reserved and kept.
TEST_F(Posting, MovementNumbers) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    Linea l;
    l.numMovimiento = 41;
    ASSERT_GT(alta(l), 0);
    {
        qv::db::Transaction op(f().Conexion());
        EXPECT_EQ(f().SiguienteNumMovimiento(), 42);
    }
    {
        qv::db::Transaction op(f().Conexion());
        const int mov = f().SiguienteNumMovimiento();
        EXPECT_EQ(mov, 42);
        l.numMovimiento = mov;
        ASSERT_GT(alta(l), 0);
        op.commit();
    }
    EXPECT_EQ(f().SiguienteNumMovimiento(), 43);
    EXPECT_EQ(f().SiguienteNumMovimiento(), 44);
}

// A failure half-way through an operation leaves none of its lines: a line
// the procedure refuses, and an error raised by the database.
TEST_F(Posting, FailureLeavesNoMovement) {
    int mov = 0;
    auto operacion = [&](const std::function<void()> &enMedio) {
        qv::db::Transaction op(f().Conexion());
        mov = f().SiguienteNumMovimiento();
        Linea l;
        l.numMovimiento = mov;
        if (alta(l) <= 0) return false;
        l.tipo = QStringLiteral("Abono");
        if (alta(l) <= 0) return false;
        enMedio();
        l.idCuenta = 0;  // the third line is refused
        if (alta(l) <= 0) return false;
        op.commit();
        return true;
    };
    EXPECT_FALSE(operacion([] {}));
    EXPECT_EQ(f().MensajeError, QStringLiteral("El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "));
    EXPECT_EQ(lineas(mov), 0);
    const int primero = mov;

    EXPECT_THROW(operacion([&] { business().execute(QStringLiteral("INSERT INTO tabla_inexistente VALUES (1)")); }),
                 qv::db::DbError);
    EXPECT_EQ(lineas(mov), 0);
    EXPECT_EQ(mov, primero);  // the number was given back
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad")), 0);
}

// Ten thousand cargos of 0.0001 balance one abono of 1.0000 exactly.
TEST_F(Posting, TinyAmountsSumExactly) {
    qv::test::librosRotosAProposito("escribe a mano importes de cuatro decimales para lo que prueba");
    qv::db::Transaction op(f().Conexion());
    const int mov = f().SiguienteNumMovimiento();
    Linea l;
    l.numMovimiento = mov;
    l.importe = moneyPolizaContable("0.0001");
    for (int i = 0; i < 10000; ++i) ASSERT_GT(alta(l), 0) << i;
    l.tipo = QStringLiteral("Abono");
    l.importe = moneyPolizaContable("1.0000");
    ASSERT_GT(alta(l), 0);
    op.commit();
    Currency dif = moneyPolizaContable("9");
    EXPECT_TRUE(f().ValidaCargosAbonos(mov, dif, Currency(), Currency(), Currency()));
    EXPECT_EQ(dif, Currency());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(importe) AS s FROM contabilidad WHERE tipomovimiento = 'Cargo'")),
              10000);
}

// The balancing line takes up a rounding gap under 5.00, never 5.00 or more.
TEST_F(Posting, BalancingLineTolerance) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    struct Caso {
        const char *tipo;       // of the balancing line
        const char *pendiente;  // its amount as computed
        const char *esperado;   // its amount to post
    };
    // Posted before it: cargos of 1000.00 and abonos of 300.00 → the balancing
    // abono should be 700.00; a cargo-side case posts against abonos of 1000.00.
    const Caso casos[] = {
        {"Abono", "695.01", "700.00"},  // 4.99 short: corrected
        {"Abono", "704.99", "700.00"},  // 4.99 over: corrected
        {"Abono", "695.00", "695.00"},  // 5.00: left as it is
        {"Abono", "705.00", "705.00"}, {"Abono", "700.00", "700.00"},
        {"Cargo", "295.01", "300.00"}, {"Cargo", "295.00", "295.00"},
    };
    Linea l;
    l.numMovimiento = 70;
    l.importe = moneyPolizaContable("1000.00");
    ASSERT_GT(alta(l), 0);
    l.tipo = QStringLiteral("Abono");
    l.importe = moneyPolizaContable("300.00");
    ASSERT_GT(alta(l), 0);
    l.numMovimiento = 71;
    l.importe = moneyPolizaContable("1000.00");
    ASSERT_GT(alta(l), 0);
    l.tipo = QStringLiteral("Cargo");
    l.importe = moneyPolizaContable("700.00");
    ASSERT_GT(alta(l), 0);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.pendiente);
        const int mov = QString::fromLatin1(c.tipo) == QLatin1String("Abono") ? 70 : 71;
        EXPECT_EQ(f().ImporteLineaCuadre(mov, QString::fromLatin1(c.tipo), moneyPolizaContable(c.pendiente)),
                  moneyPolizaContable(c.esperado));
    }
}

// Two connections posting at once, each taking its number inside its own
// write, never share a movement number.
TEST_F(Posting, ConcurrentPostingNeverSharesANumber) {
    constexpr int Hilos = 4;
    constexpr int Operaciones = 20;
    std::atomic<int> fallas{0};
    std::vector<QString> errores(Hilos);
    std::vector<std::thread> hilos;
    for (int t = 0; t < Hilos; ++t) {
        hilos.emplace_back([&, t] {
            try {
                qv::db::Connection c;
                qv::database::DatabaseBuilder::connect(c, endpoint(),
                                                       QString::fromLatin1(qv::database::DemoFirmDatabase));
                for (int i = 0; i < Operaciones; ++i) {
                    qv::db::Transaction op(c);
                    const qint64 mov =
                        qv::db::Numbering::next(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
                    for (const char *tipo : {"Cargo", "Abono"}) {
                        qv::db::StoredProc sp(c, QStringLiteral("stpAltaContabilidad;1"));
                        for (const qv::db::ProcParam &p : sp.declaredParams())
                            if (p.kind == qv::db::ParamKind::Text)
                                sp.setParam(p.name, QStringLiteral(""));
                            else if (p.kind != qv::db::ParamKind::DateTime)
                                sp.setParam(p.name, 0);
                        sp.setParam(QStringLiteral("pIDEmpresa"), 1)
                            .setParam(QStringLiteral("pNumMovimiento"), mov)
                            .setParam(QStringLiteral("pTipoMovimiento"), tipo)
                            .setParam(QStringLiteral("pIDCuentaContable"), 10)
                            .setParam(QStringLiteral("pImporte"), Currency(t + 1))
                            .setParam(QStringLiteral("pFecha"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)))
                            .setParam(QStringLiteral("pEjercicio"), 2024)
                            .setParam(QStringLiteral("pMes"), 6)
                            .setParam(QStringLiteral("pUsuario"), QStringLiteral("hilo%1").arg(t));
                        sp.execute();
                        if (sp.returnValue() <= 0)
                            throw std::runtime_error("no se registró: " + std::to_string(sp.returnValue()));
                    }
                    op.commit();
                }
            } catch (const std::exception &e) {
                ++fallas;
                errores[t] = QString::fromUtf8(e.what());
            }
        });
    }
    for (std::thread &h : hilos) h.join();
    ASSERT_EQ(fallas.load(), 0) << errores[0].toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) AS n FROM contabilidad")),
              Hilos * Operaciones);
    // Every movement holds the two lines of one connection only.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT nummovimiento FROM contabilidad "
                                    "GROUP BY nummovimiento HAVING COUNT(*) <> 2 "
                                    "OR COUNT(DISTINCT usuario) <> 1) x")),
              0);
}

// The linked company's twin writes through the linked connection.
TEST_F(Posting, LinkedCompanyTwin) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    qv::database::DatabaseBuilder::connect(dbm().cnnEmpresaLigada, endpoint(),
                                           QString::fromLatin1(qv::database::DemoFirmDatabase));
    // Single lines posted in the linked company: entries that do not balance, on purpose.
    qv::procedures::DescuadreDeliberado aProposito(dbm().cnnEmpresaLigada);
    Linea l;
    const auto lineasLigada = [&] {
        qv::db::Query q(dbm().cnnEmpresaLigada,
                        QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE nummovimiento = 1"));
        q.open();
        return q.field(QStringLiteral("n")).asInteger();
    };
    ASSERT_EQ(lineasLigada(), 0);
    l.numMovimiento = 1;
    EXPECT_GT(alta(l, true), 0);
    l.idCuenta = 0;
    EXPECT_EQ(alta(l, true), -400);
    EXPECT_EQ(lineasLigada(), 1);
}

// The two statements that rewrite lines in place.
TEST_F(Posting, RewritingLines) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    Linea l;
    l.numMovimiento = 80;
    ASSERT_GT(alta(l), 0);
    l.tipo = QStringLiteral("Abono");
    ASSERT_GT(alta(l), 0);
    l.numMovimiento = 81;
    ASSERT_GT(alta(l), 0);
    // Each gives the lines it rewrote: the movement's two.
    EXPECT_EQ(f().ActualizaImporteContabilidad(80, moneyPolizaContable("55.5")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(importe) AS s FROM contabilidad WHERE nummovimiento = 80")),
              moneyPolizaContable("111").raw());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(importe) AS s FROM contabilidad WHERE nummovimiento = 81")),
              moneyPolizaContable("100").raw());

    // On or before the day (any time of day), "Saldo Inicial" excepted, every company.
    exec(QStringLiteral("UPDATE contabilidad SET fecha = :f, idempresa = 2 WHERE nummovimiento = 81"),
         {{"f", QStringLiteral("2024-06-03 23:59:00")}});
    l.numMovimiento = 82;
    l.fecha = QDateTime(QDate(2024, 6, 4), QTime(0, 0));
    ASSERT_GT(alta(l), 0);
    exec(
        QStringLiteral("UPDATE contabilidad SET tipopoliza = 'Saldo Inicial' "
                       "WHERE nummovimiento = 80 AND tipomovimiento = 'Cargo'"));
    EXPECT_EQ(f().MarcaEsquemaAnteriorContabilidad(QDateTime(QDate(2024, 6, 3), QTime(8, 0))), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE esquemaant = 1")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE esquemaant = 1 "
                                    "AND tipopoliza = 'Saldo Inicial'")),
              0);
}

}  // namespace
