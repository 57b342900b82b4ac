// The import's fichas of other income, of peso invoice collections and of
// cancelled invoices' collections (a loan owed back), written in blocks:
// the same rows, movement numbers, creditor documents, invoice balances,
// deposit totals and counters as the same fichas saved one by one through
// the deposit window's save, on both engines; and a ficha refused in the
// middle of a run stops it where the single saves stop, keeping the fichas
// before it and nothing of it or after it.
#include "import/ImportacionArchivos.h"
#include "tests/import/AltaArchivosDocumentos.h"
#include "tests/support/Rechazos.h"
#include "tests/support/TestDatabase.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Transaction.h"

#include <map>

namespace {

// A row of the deposit layout collecting other income; `factura` is the
// NUM FACTURA cell ("0" names no invoice either).
QStringList otros(const QString &banco, const char *fecha, const char *importe, int ficha, const char *mes = "",
                  const char *factura = "") {
    return {banco,
            QString::fromUtf8(fecha),
            QString::fromUtf8(importe),
            QString::number(ficha),
            QStringLiteral("EFECTIVO"),
            QString(),
            QString(),
            QString(),
            QString::fromUtf8(factura),
            QString::fromUtf8(mes),
            QString()};
}

// A row of the deposit layout collecting `importe` of the invoice D<factura>.
QStringList cobro(const QString &banco, const char *fecha, const char *importe, int ficha, int factura,
                  const char *mes = "") {
    QStringList r = otros(banco, fecha, importe, ficha, mes);
    r[7] = QStringLiteral("D");
    r[8] = QString::number(factura);
    return r;
}

// The tables a voucher writes, with their ids.
struct Tabla {
    const char *nombre, *id;
};
const Tabla kTablas[] = {{"depositos", "iddeposito"},
                         {"fichas deposito", "idficha"},
                         {"fichas deposito detalles", "idfichadetalle"},
                         {"depositos detalles", "iddepositodetalle"},
                         {"acreedores diversos", "idacreedordiverso"},
                         {"facturas registro", "idfacturaregistro"},
                         {"contabilidad", "idcontabilidad"}};

class DepositosEnBloque : public qv::test::AltaArchivosBanco {
protected:
    void deposita(const QList<QStringList> &filas) { importa(filas, false, QStringLiteral("Depósitos")); }
    // A run without the window, each ficha through its own save or in
    // blocks: the error grid's rows.
    QStringList corre(const QList<QStringList> &libro, bool enBloque) {
        qv::importacion::EstadoAltaArchivos estado;
        estado.TipoArchivo = QStringLiteral("Depósitos");
        qv::importacion::Importacion imp(f(), business(), estado);
        imp.DocumentosEnBloque = enBloque;
        qv::importacion::ErroresImportacion errores;
        qv::importacion::ArchivoLeido a;
        a.filas = int(libro.size());
        a.columnas = 11;
        a.celda = [&libro](int col, int fila) {
            return col >= 1 && col <= libro[fila - 1].size() ? libro[fila - 1][col - 1] : QString();
        };
        imp.Ejecuta(a, errores);
        QStringList r;
        for (const QStringList &e : errores.filas) r << e.join(u'|');
        return r;
    }

    std::map<QString, qint64> ultimos() {
        std::map<QString, qint64> m;
        for (const Tabla &t : kTablas)
            m[QString::fromLatin1(t.nombre)] = uno(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM \"%2\"")
                                                       .arg(QString::fromLatin1(t.id), QString::fromLatin1(t.nombre)));
        return m;
    }

    // What a run wrote: every row added to those tables (and every deposit,
    // with its total), each id written by the run given as its place in
    // the run ("#n": the engines' sequences are not rolled back), the rows'
    // creation time left out; then the numbering's counters.
    QStringList escrito(const std::map<QString, qint64> &antes) {
        std::map<QString, std::map<qint64, int>> orden;
        for (const Tabla &t : kTablas) {
            const QString tabla = QString::fromLatin1(t.nombre);
            qv::db::Query q(business(), QStringLiteral("SELECT %1 FROM \"%2\" WHERE %1 > :a ORDER BY %1")
                                            .arg(QString::fromLatin1(t.id), tabla));
            q.bind(QStringLiteral("a"), antes.at(tabla));
            for (q.open(); !q.eof(); q.next())
                orden[tabla].emplace(q.value(0).toLongLong(), int(orden[tabla].size()) + 1);
        }
        const std::map<QString, QString> referencias{
            {QStringLiteral("iddeposito"), QStringLiteral("depositos")},
            {QStringLiteral("idficha"), QStringLiteral("fichas deposito")},
            {QStringLiteral("idfichadetalle"), QStringLiteral("fichas deposito detalles")},
            {QStringLiteral("idfacturaregistro"), QStringLiteral("facturas registro")},
            {QStringLiteral("idacreedordiverso"), QStringLiteral("acreedores diversos")},
            {QStringLiteral("idfichadeposito"), QStringLiteral("fichas deposito")}};
        QStringList r;
        for (const Tabla &t : kTablas) {
            const QString tabla = QString::fromLatin1(t.nombre), id = QString::fromLatin1(t.id);
            const bool todas = tabla == u"depositos";
            qv::db::Query q(
                business(),
                QStringLiteral("SELECT * FROM \"%1\" WHERE %2 > :a OR :todas = 1 ORDER BY %2").arg(tabla, id));
            q.bind(QStringLiteral("a"), antes.at(tabla)).bind(QStringLiteral("todas"), todas ? 1 : 0);
            for (q.open(); !q.eof(); q.next()) {
                QStringList fila{tabla};
                for (const QString &c : q.fieldNames()) {
                    if (c == u"fechacreado") continue;
                    QString destino = c == id ? tabla : referencias.count(c) ? referencias.at(c) : QString();
                    if (c == u"iddocumentoref" && q.field(QStringLiteral("documentoref")).asString() == u"Ficha")
                        destino = QStringLiteral("fichas deposito");
                    if (c == u"iddocumento" && q.field(QStringLiteral("documento")).asString() == u"RC")
                        destino = QStringLiteral("depositos");
                    if (c == u"iddocumento" && q.field(QStringLiteral("documento")).asString() == u"Pres ext")
                        destino = QStringLiteral("acreedores diversos");
                    const QString valor = q.field(c).asString();
                    const auto o = destino.isEmpty() ? orden.end() : orden.find(destino);
                    const auto n = o == orden.end() ? std::map<qint64, int>::const_iterator()
                                                    : o->second.find(q.field(c).asInt64());
                    fila << c + u'=' +
                                (o != orden.end() && n != o->second.end() ? u'#' + QString::number(n->second) : valor);
                }
                r << fila.join(u'|');
            }
        }
        // The collected invoices' balances and latest register rows.
        qv::db::Query b(business(), QStringLiteral("SELECT numfactura, cantidadpagada, saldoapagar, estadoregistro, "
                                                   "idfacturaregistro FROM facturas WHERE serie = 'D' AND numfactura "
                                                   "> 500 ORDER BY numfactura"));
        for (b.open(); !b.eof(); b.next()) {
            const auto &o = orden[QStringLiteral("facturas registro")];
            const auto reg = o.find(b.field(QStringLiteral("idfacturaregistro")).asInt64());
            r << QStringList{QStringLiteral("facturas"),
                             b.field(QStringLiteral("numfactura")).asString(),
                             b.field(QStringLiteral("cantidadpagada")).asString(),
                             b.field(QStringLiteral("saldoapagar")).asString(),
                             b.field(QStringLiteral("estadoregistro")).asString(),
                             reg == o.end() ? b.field(QStringLiteral("idfacturaregistro")).asString()
                                            : u'#' + QString::number(reg->second)}
                     .join(u'|');
        }
        qv::db::Query n(business(), QStringLiteral("SELECT * FROM qv_numeradores ORDER BY 1, 2, 3"));
        for (n.open(); !n.eof(); n.next()) {
            QStringList fila{QStringLiteral("qv_numeradores")};
            for (const QString &c : n.fieldNames()) fila << c + u'=' + n.field(c).asString();
            r << fila.join(u'|');
        }
        return r;
    }

    // The rows two runs left (one reading each), the same row for row, at
    // least `minimo` of them.
    static void mismasFilas(const std::vector<QStringList> &lecturas, qsizetype minimo = 0) {
        ASSERT_EQ(lecturas.size(), 2u);
        EXPECT_GE(lecturas[0].size(), minimo);
        ASSERT_EQ(lecturas[1].size(), lecturas[0].size());
        for (qsizetype i = 0; i < lecturas[0].size(); ++i) EXPECT_EQ(lecturas[1][i], lecturas[0][i]);
    }
    // `libro` run ficha by ficha and then in blocks, each inside a unit
    // rolled back afterwards: no errors, the ficha saves counted, `comprueba`
    // after each run, and both runs leave the same rows.
    void ambasViasIguales(const QList<QStringList> &libro, int altasUnaAUna, int altasEnBloque, qsizetype minimo,
                          const std::function<void()> &comprueba) {
        std::vector<QStringList> lecturas;
        for (const bool enBloque : {false, true}) {
            SCOPED_TRACE(enBloque ? "en bloque" : "ficha por ficha");
            qv::db::Transaction t(business());
            const auto antes = ultimos();
            QStringList e;
            const int altas = altasDeFicha([&] { e = corre(libro, enBloque); });
            EXPECT_TRUE(e.isEmpty()) << e.join(u'\n').toStdString();
            EXPECT_EQ(altas, enBloque ? altasEnBloque : altasUnaAUna);
            comprueba();
            lecturas.push_back(escrito(antes));
            t.rollback();
        }
        mismasFilas(lecturas, minimo);
    }
    // The stpAltaFichas calls a run makes (a ficha saved alone makes one).
    int altasDeFicha(const std::function<void()> &corre) {
        int llamadas = 0;
        qv::db::ScopedProcedureHook gancho([&](const qv::db::ProcedureInfo &info, qv::db::Connection &) {
            if (qv::db::normaliseProcedureName(info.name) == u"stpaltafichas") ++llamadas;
            return std::optional<int>();
        });
        corre();
        return llamadas;
    }
    qint64 ficha(int numero) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE numficha = :n"), {{"n", numero}});
    }
    // Each deposit's total against its vouchers' ("mes:total:suma").
    QString totales() {
        return filas(QStringLiteral(
            "SELECT d.mes AS m, d.totaldeposito / 100 AS t, (SELECT CAST(COALESCE(SUM(f.totalficha), 0) AS BIGINT) / "
            "100 FROM "
            "\"depositos detalles\" x JOIN \"fichas deposito\" f ON f.idficha = x.idficha WHERE x.iddeposito = "
            "d.iddeposito) AS s FROM depositos d ORDER BY d.ejercicio, d.mes"));
    }
};

// Fichas of two months (June's deposit there before the run, May's made by
// it), one of two rows, one in June again after May's: blank NUM FACTURA
// cells go in one block, "0" cells (no invoice either) each through its own
// save.  Both leave the same rows, numbers, totals and counters.
TEST_F(DepositosEnBloque, ABlockWritesWhatEachFichasOwnSaveWrites) {
    deposita({otros(banco, "03/06/2024", "10", 60)});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    std::vector<QStringList> lecturas;
    for (const char *factura : {"0", ""}) {
        SCOPED_TRACE(*factura ? "ficha por ficha" : "en bloque");
        qv::db::Transaction t(business());
        const auto antes = ultimos();
        const int altas = altasDeFicha([&] {
            deposita({otros(banco, "10/06/2024", "100", 61, "", factura),
                      otros(banco, "10/06/2024", "50.55", 61, "", factura),
                      otros(banco, "11/06/2024", "7.5", 62, "", factura),
                      otros(banco, "02/05/2024", "300", 63, "5", factura),
                      otros(banco, "12/06/2024", "20", 64, "", factura)});
        });
        EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
        EXPECT_EQ(altas, *factura ? 4 : 0);
        EXPECT_EQ(totales(), QStringLiteral("5:30000:30000,6:18805:18805"));
        lecturas.push_back(escrito(antes));
        t.rollback();
    }
    mismasFilas(lecturas, 2 + 4 * 5 + 1);
}

// A voucher's number is taken only in its own deposit: a block holding the
// same number in two months, and June's number one May's deposit held
// before the run, writes every ficha, as each ficha's own save does.
TEST_F(DepositosEnBloque, ANumberTakenInAnotherDepositDoesNotRefuseTheBlock) {
    deposita({otros(banco, "03/05/2024", "10", 50, "5")});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    std::vector<QStringList> lecturas;
    for (const char *factura : {"0", ""}) {
        SCOPED_TRACE(*factura ? "ficha por ficha" : "en bloque");
        qv::db::Transaction t(business());
        const auto antes = ultimos();
        const int altas = altasDeFicha([&] {
            deposita({otros(banco, "10/06/2024", "100", 50, "", factura),
                      otros(banco, "02/05/2024", "300", 51, "5", factura),
                      otros(banco, "11/06/2024", "20", 51, "", factura),
                      otros(banco, "12/06/2024", "5", 52, "", factura)});
        });
        EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
        EXPECT_EQ(altas, *factura ? 4 : 0);
        EXPECT_EQ(ficha(50), 2);
        EXPECT_EQ(ficha(51), 2);
        EXPECT_EQ(totales(), QStringLiteral("5:31000:31000,6:12500:12500"));
        lecturas.push_back(escrito(antes));
        t.rollback();
    }
    mismasFilas(lecturas, 2 + 4 * 4);
}

// Fichas collecting invoices (one whole, one in part beside other income,
// two in one ficha, one collected again further down, one in another month)
// between fichas of other income: each ficha through its own save, and in
// blocks, leave the same rows, register rows, invoice balances, movement
// numbers, totals and counters; in blocks only the fichas collecting an
// invoice the run already collected go through their own save.
TEST_F(DepositosEnBloque, ABlockOfCollectionsWritesWhatEachFichasOwnSaveWrites) {
    deposita({otros(banco, "03/06/2024", "10", 80)});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    for (int n = 501; n <= 505; ++n) facturaCliente(n);
    // 85 and 87 collect again what 82 and 84 collected; 86 is May's.
    const QList<QStringList> libro{cobro(banco, "10/06/2024", "1160", 81, 501),
                                   cobro(banco, "10/06/2024", "500", 82, 502),
                                   otros(banco, "10/06/2024", "20", 82),
                                   otros(banco, "11/06/2024", "30", 83),
                                   cobro(banco, "12/06/2024", "400", 84, 503),
                                   cobro(banco, "12/06/2024", "1160", 84, 504),
                                   cobro(banco, "02/05/2024", "100", 86, 505, "5"),
                                   cobro(banco, "13/06/2024", "300", 85, 502),
                                   cobro(banco, "14/06/2024", "200", 87, 503)};
    ambasViasIguales(libro, 7, 2, 2 + 7 * 4 + 7 + 5, [&] {
        EXPECT_EQ(totales(), QStringLiteral("5:10000:10000,6:378000:378000"));
        EXPECT_EQ(filas(QStringLiteral("SELECT numfactura AS n, saldoapagar / 100 AS s FROM facturas WHERE serie = 'D' "
                                       "AND numfactura > 500 ORDER BY numfactura")),
                  QStringLiteral("501:0,502:36000,503:56000,504:0,505:106000"));
    });
}

// Fichas collecting cancelled invoices (a loan owed back to its sundry
// creditor), alone, beside an invoice and other income, two in one ficha,
// in another month, between fichas of other income: each ficha through its
// own save, and in blocks, leave the same vouchers, lines, creditor
// documents and their numbers, journal, totals and counters; in blocks none
// goes through its own save.
TEST_F(DepositosEnBloque, ABlockOfLoansWritesWhatEachFichasOwnSaveWrites) {
    deposita({otros(banco, "03/06/2024", "10", 40)});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    facturaCliente(531);
    for (int n = 532; n <= 534; ++n) facturaCliente(n, true);
    const QList<QStringList> libro{
        otros(banco, "10/06/2024", "15", 41),       cobro(banco, "10/06/2024", "250", 42, 532),
        cobro(banco, "11/06/2024", "580", 43, 531), cobro(banco, "11/06/2024", "120.5", 43, 533),
        otros(banco, "11/06/2024", "30", 43),       cobro(banco, "12/06/2024", "70", 44, 532),
        cobro(banco, "12/06/2024", "80", 44, 534),  cobro(banco, "02/05/2024", "90", 45, 533, "5"),
        otros(banco, "13/06/2024", "5", 46)};
    ambasViasIguales(libro, 6, 0, 2 + 6 * 4 + 4 + 4, [&] {
        EXPECT_EQ(totales(), QStringLiteral("5:9000:9000,6:116050:116050"));
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"acreedores diversos\" WHERE idficha IN (SELECT idficha "
                                     "FROM \"fichas deposito\" WHERE numficha BETWEEN 41 AND 46)")),
                  4);
    });
}

// A ficha linked to its deposit by another hand as it is written: its own
// save keeps the link there (and the deposit's total as that link left
// it); a block holding it finds the link before writing its own and is
// saved ficha by ficha the same way.  Both runs leave the same rows.
TEST_F(DepositosEnBloque, AFichaLinkedByAnotherHandIsSavedAsItsOwnSaveSavesIt) {
    deposita({otros(banco, "03/06/2024", "10", 90)});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    facturaCliente(511);
    const QList<QStringList> libro{otros(banco, "10/06/2024", "100", 91), cobro(banco, "11/06/2024", "200", 92, 511),
                                   otros(banco, "12/06/2024", "30", 93)};
    std::vector<QStringList> lecturas;
    for (const bool enBloque : {false, true}) {
        SCOPED_TRACE(enBloque ? "en bloque" : "ficha por ficha");
        qv::db::Transaction t(business());
        qv::test::trasCadaAlta(business(), QStringLiteral("fichas deposito"), QStringLiteral("NEW.numficha = 92"),
                               QStringLiteral("INSERT INTO \"depositos detalles\" (iddeposito, idficha, usuario) "
                                              "VALUES (NEW.iddeposito, NEW.idficha, 'otro')"));
        const auto antes = ultimos();
        const QStringList e = corre(libro, enBloque);
        EXPECT_TRUE(e.isEmpty()) << e.join(u'\n').toStdString();
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"depositos detalles\" WHERE usuario = 'otro'")), 1);
        lecturas.push_back(escrito(antes));
        t.rollback();
    }
    mismasFilas(lecturas);
}

// A ficha refused in the middle of a block (its number taken in its
// deposit, before the run or earlier in it; its voucher, its invoice's
// register row or its posting refused by the database) stops the run
// there, listed with the import's own message for the step (not the
// deposit window's words for it): the fichas before it stay, with
// their deposits' totals, nothing of it or of the fichas after it is
// written, blocked or not.
TEST_F(DepositosEnBloque, AFichaRefusedInsideABlockStopsTheRunWhereItsOwnSaveStops) {
    deposita({otros(banco, "03/06/2024", "10", 73)});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    struct Caso {
        const char *nombre;
        int rechazada;
        const char *motivo;
        std::function<void()> prepara;
        // The refused ficha collects that invoice D<n> (0: other income).
        int factura = 0;
        // What PostgreSQL says instead, where the refusal of one line of a
        // posting sent together names no line there (null: the same).
        const char *motivoPg = nullptr;
    };
    const Caso casos[] = {
        {"número guardado antes", 73, "Ya se encuentra ese número de ficha", [] {}},
        {"número repetido en la corrida", 72, "Ya se encuentra ese número de ficha", [] {}},
        {"ficha rechazada", 74, " Ya se encuentra ese número de ficha registrado en el depósito. ",
         [&] {
             qv::test::trasCadaAlta(business(), QStringLiteral("fichas deposito"), QStringLiteral("NEW.numficha = 74"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         }},
        {"asiento rechazado", 74, "No se guardó el movimiento de cargo a la cuenta del banco. ",
         [&] {
             qv::test::trasCadaAlta(business(), QStringLiteral("contabilidad"), QStringLiteral("NEW.importe = 7770000"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         },
         0, "No se pudo registrar el movimiento de contabilidad en la BD. "},
        {"cobro de factura rechazado", 74, "Hubo errores la actualización del estado de registro de las facturas. ",
         [&] {
             facturaCliente(507);
             qv::test::trasCadaAlta(business(), QStringLiteral("facturas registro"),
                                    QStringLiteral("NEW.cantidadpagada = 7770000"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         },
         507},
        // Its deposit taken away by the time its lines are posted: the
        // closing check of its lines refuses it before any link is written.
        {"depósito quitado al asentarla", 74, "No se guardó correctamente el detalle de la ficha",
         [&] {
             qv::test::trasCadaAlta(business(), QStringLiteral("contabilidad"),
                                    QStringLiteral("NEW.importe = 7770000 AND NEW.documento = 'RC'"),
                                    QStringLiteral("DELETE FROM depositos WHERE iddeposito = NEW.iddocumento"));
         }},
        // Its link to its deposit refused by the database.
        {"enlace rechazado", 74, "Hubo errores en el registro de detalle del depósito",
         [&] {
             qv::test::trasCadaAlta(
                 business(), QStringLiteral("depositos detalles"),
                 QStringLiteral("NEW.idficha IN (SELECT idficha FROM \"fichas deposito\" WHERE numficha = 74)"),
                 QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         }},
        // Its voucher taken away as soon as it is written: its other income
        // line finds no voucher.
        {"ficha quitada antes de su detalle", 74, "Hubo errores al guardar el detalle de la ficha de otros ingresos. ",
         [&] {
             qv::test::trasCadaAlta(business(), QStringLiteral("fichas deposito"), QStringLiteral("NEW.numficha = 74"),
                                    QStringLiteral("DELETE FROM \"fichas deposito\" WHERE idficha = NEW.idficha"));
         }},
        // Its other income line refused by the database.
        {"detalle de otros ingresos rechazado", 74,
         "Hubo errores al guardar el detalle de la ficha de otros ingresos. ",
         [&] {
             qv::test::trasCadaAlta(business(), QStringLiteral("fichas deposito detalles"),
                                    QStringLiteral("NEW.cantidadpagada = 7770000"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         }},
        // A loan's creditor document, or its line, refused by the database.
        {"préstamo rechazado", 74, "Hubo un error al guardar el documento de Acreedores diversos. ",
         [&] {
             facturaCliente(508, true);
             qv::test::trasCadaAlta(business(), QStringLiteral("acreedores diversos"),
                                    QStringLiteral("NEW.totalpagar = 7770000"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         },
         508},
        {"detalle de un préstamo rechazado", 74,
         "Hubo errores al guardar el detalle de préstamo en la ficha de depósito. ",
         [&] {
             facturaCliente(508, true);
             qv::test::trasCadaAlta(business(), QStringLiteral("fichas deposito detalles"),
                                    QStringLiteral("NEW.cantidadpagada = 7770000"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         },
         508},
        // An invoice in dollars: a workbook gives no day's rate.
        {"factura en dólares", 74, "Debe capturar el tipo de cambio del día",
         [&] {
             facturaCliente(509);
             exec(
                 QStringLiteral("UPDATE facturas SET idmoneda = (SELECT idmoneda FROM monedas WHERE tipomoneda = "
                                "'Dólares'), tipocambio = 180000000000, fluctuacion = 197200000 WHERE serie = 'D' "
                                "AND numfactura = 509"));
             // Its entry in pesos at 18.0000: sales 1,000.00 x 18 = 18,000.00 and
             // IVA 160.00 x 18 = 2,880.00 credited; the customer charged his
             // 1,160.00 and the fluctuation 20,880.00 - 1,160.00 = 19,720.00.
             exec(QStringLiteral("UPDATE contabilidad SET importe = importe * 18 WHERE nummovimiento = 900509 AND "
                                 "tipomovimiento = 'Abono'"));
             exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                 "idcuentacontable, importe, iddocumento, documento, fecha, ejercicio, mes) SELECT "
                                 "idempresa, nummovimiento, 'Cargo', idcuentacontable, 197200000, iddocumento, "
                                 "documento, fecha, ejercicio, mes FROM contabilidad WHERE nummovimiento = 900509 AND "
                                 "tipomovimiento = 'Cargo'"));
         },
         509},
        {"asiento de un cobro rechazado", 74, "No se guardó el movimiento de cargo a la cuenta del banco. ",
         [&] {
             facturaCliente(507);
             qv::test::trasCadaAlta(business(), QStringLiteral("contabilidad"), QStringLiteral("NEW.importe = 7770000"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         },
         507, "Hubo un error al guardar la contabilidad de las facturas. "},
    };
    for (const Caso &k : casos) {
        for (const char *factura : {"0", ""}) {
            SCOPED_TRACE(std::string(k.nombre) + (*factura ? ", ficha por ficha" : ", en bloque"));
            qv::db::Transaction t(business());
            k.prepara();
            deposita({otros(banco, "10/06/2024", "100", 72, "", factura),
                      otros(banco, "02/05/2024", "300", 71, "5", factura),
                      k.factura > 0 ? cobro(banco, "11/06/2024", "777", k.rechazada, k.factura)
                                    : otros(banco, "11/06/2024", "777", k.rechazada, "", factura),
                      otros(banco, "12/06/2024", "20", 75, "", factura),
                      otros(banco, "12/06/2024", "5", 77, "", factura)});
            const QStringList e = errores();
            ASSERT_EQ(e.size(), 1) << e.join(u'\n').toStdString();
            const char *motivo = k.motivoPg && qv::test::onPostgres() ? k.motivoPg : k.motivo;
            EXPECT_TRUE(e[0].contains(QString::fromUtf8(motivo))) << e[0].toStdString();
            EXPECT_TRUE(e[0].contains(QStringLiteral("|777|"))) << e[0].toStdString();
            EXPECT_EQ(ficha(71), 1);
            EXPECT_EQ(ficha(72), 1);
            EXPECT_EQ(ficha(73), 1);  // stored before the run
            for (int n : {74, 75, 77}) EXPECT_EQ(ficha(n), 0) << n;
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE importe = 7770000")), 0);
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE cantidadpagada = 7770000")),
                      0);
            EXPECT_EQ(totales(), QStringLiteral("5:30000:30000,6:11000:11000"));
            t.rollback();
        }
    }
}

// A run longer than a batch of the run's commits (fichas saved one by one,
// then a block) refused near its end: the batches committed and the fichas
// after them up to the refused one stay, with their deposit's total, and no
// transaction is left open.
TEST_F(DepositosEnBloque, ARunLongerThanABatchKeepsWhatItWroteBeforeARefusal) {
    deposita({otros(banco, "03/06/2024", "10", 9000)});
    ASSERT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    QList<QStringList> libro;
    for (int n = 1; n <= 520; ++n) libro << otros(banco, "10/06/2024", "1", n, "", n <= 505 ? "0" : "");
    libro << otros(banco, "11/06/2024", "777", 9000) << otros(banco, "11/06/2024", "5", 9001);
    deposita(libro);
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e[0].contains(QStringLiteral("Ya se encuentra ese número de ficha"))) << e[0].toStdString();
    EXPECT_EQ(business().transactionDepth(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")), 521);
    EXPECT_EQ(ficha(9001), 0);
    EXPECT_EQ(totales(), QStringLiteral("6:53000:53000"));
}

// A block's vouchers keep their statements' plans on PostgreSQL: each is a
// row of values under checks of a row by its key, and planned again for
// every voucher the block ran at half its rate.  What the block plans for
// each run is the block's own (its checks, its deposit's total): no more for
// twelve vouchers than for three (the first block also reads once what the
// session keeps).
TEST_F(DepositosEnBloque, ABlocksVouchersAreNotPlannedOneByOne) {
    if (business().engine() != qv::db::Engine::PostgreSQL) GTEST_SKIP() << "los planes son del servidor";
    std::vector<quint64> planeadas;
    for (const int fichas : {3, 12}) {
        SCOPED_TRACE(fichas);
        qv::db::Transaction t(business());
        QList<QStringList> libro;
        for (int n = 1; n <= fichas; ++n) libro << otros(banco, "10/06/2024", "12.34", 700 + n, "", "");
        const quint64 antes = business().plannedEachRunCount();
        deposita(libro);
        EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE numficha > 700")), fichas);
        planeadas.push_back(business().plannedEachRunCount() - antes);
        t.rollback();
    }
    EXPECT_LE(planeadas[1], planeadas[0]);
}

}  // namespace
