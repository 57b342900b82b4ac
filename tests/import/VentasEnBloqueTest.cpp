// The sales invoices of a workbook written in blocks write what each
// invoice's own save writes: each workbook runs both ways on the demo firm,
// each run inside a transaction undone after it (on PostgreSQL its
// sequences set back as they were), and every row either run added to any
// table is compared column by column, with the error grid and the count of
// invoices written.
#include "import/ImportacionArchivos.h"
#include "tests/import/AltaArchivosDocumentos.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Transaction.h"

#include <map>

namespace {

namespace db = qv::db;

// A row of the general sales layout with a purchase order, the "VENTAS"
// subaccount's position, the description and the local withholding given.
QStringList venta(const char *serie, const char *clave, const char *cliente, const char *fecha, const char *subtotal,
                  const char *iva, const char *total, const char *uuid = "", const char *moneda = "",
                  const char *tipoCambio = "", const char *estatus = "", const char *posicion = "1",
                  const char *descripcion = "Colegiatura", const char *retencionLocal = "") {
    QStringList f =
        qv::test::filaVenta(serie, clave, cliente, "", fecha, subtotal, iva, total, uuid, moneda, tipoCambio, estatus);
    f[16] = QString::fromUtf8(posicion);
    f[18] = QString::fromUtf8(descripcion);
    f[19] = QString::fromUtf8(retencionLocal);
    f[21] = QStringLiteral("OC-7");
    return f;
}

// A demo customer billed in dollars (the legal entity unless told), found
// by its RFC.
QStringList enDolares(QStringList fila, const char *rfc = "MCI7306249Y1") {
    fila[4] = QString::fromLatin1(rfc);
    return fila;
}

// What a run left: the invoices written, the error grid, and every row it
// added to each table ("table: values" in the table's id order).
struct Corrida {
    int registradas = 0;
    QStringList errores, filas;
};

// The rows a run left, counted by table.
std::map<QString, int> porTabla(const Corrida &c) {
    std::map<QString, int> n;
    for (const QString &f : c.filas) ++n[f.section(QStringLiteral(": "), 0, 0)];
    return n;
}

class VentasEnBloque : public qv::test::AltaArchivosDocumentos {
protected:
    void SetUp() override {
        AltaArchivosDocumentos::SetUp();
        if (IsSkipped()) return;
        // The numbering's counters table made and kept before the runs that
        // are undone (a run that made it would take it away with it).
        db::Transaction tr(business());
        f().SiguienteNumMovimiento();
        tr.commit();
    }
    QStringList tablas() {
        db::Query q(business(), business().engine() == db::Engine::SQLite
                                    ? QStringLiteral("SELECT name AS t FROM main.sqlite_master WHERE type = 'table' "
                                                     "AND name NOT LIKE 'sqlite_%'")
                                    : QStringLiteral("SELECT table_name AS t FROM information_schema.tables WHERE "
                                                     "table_schema = current_schema() AND table_type = 'BASE TABLE'"));
        QStringList l;
        for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("t")).asString();
        l.sort();
        return l;
    }
    // Each table's id column and highest id.
    std::map<QString, std::pair<QString, QVariant>> ultimos() {
        std::map<QString, std::pair<QString, QVariant>> r;
        for (const QString &t : tablas()) {
            db::Query primera(business(), QStringLiteral("SELECT * FROM \"%1\" WHERE 1 = 0").arg(t));
            primera.open();
            const QString id = primera.fieldNames().value(0);
            primera.close();
            db::Query q(business(), QStringLiteral("SELECT MAX(\"%2\") AS u FROM \"%1\"").arg(t, id));
            q.open();
            r[t] = {id, q.value(0)};
        }
        return r;
    }
    // The PostgreSQL sequences' positions, to set back after a run.
    std::vector<std::pair<QString, std::pair<qint64, bool>>> secuencias() {
        std::vector<std::pair<QString, std::pair<qint64, bool>>> r;
        if (business().engine() != db::Engine::PostgreSQL) return r;
        QStringList nombres;
        {
            db::Query q(business(), QStringLiteral("SELECT sequencename AS s FROM pg_sequences WHERE schemaname = "
                                                   "current_schema()"));
            for (q.open(); !q.eof(); q.next()) nombres << q.field(QStringLiteral("s")).asString();
        }
        for (const QString &s : nombres) {
            db::Query q(business(), QStringLiteral("SELECT last_value AS v, is_called AS c FROM \"%1\"").arg(s));
            q.open();
            r.push_back({s, {q.field(QStringLiteral("v")).asInt64(), q.field(QStringLiteral("c")).asBoolean()}});
        }
        return r;
    }
    static bool reloj(const QString &tabla, const QString &columna) {
        return columna == QLatin1String("fechacreado") ||
               (tabla == QLatin1String("cuentas contables registro") && columna == QLatin1String("fecharegistro"));
    }
    // A run kept in the books: the invoices a later run finds there.
    int registra(const QList<QStringList> &libro) {
        qv::importacion::EstadoAltaArchivos estado;
        estado.TipoArchivo = QStringLiteral("Facturas (Ventas)");
        qv::importacion::Importacion imp(f(), business(), estado);
        qv::importacion::ErroresImportacion errores;
        qv::importacion::ArchivoLeido a;
        a.filas = int(libro.size());
        a.columnas = 24;
        a.celda = [&libro](int col, int fila) {
            return col >= 1 && col <= libro[fila - 1].size() ? libro[fila - 1][col - 1] : QString();
        };
        imp.Ejecuta(a, errores);
        return imp.Registradas;
    }
    Corrida corre(const QList<QStringList> &libro, bool enBloque) {
        const auto antes = ultimos();
        const auto posiciones = secuencias();
        Corrida r;
        {
            db::Transaction prueba(business());
            qv::importacion::EstadoAltaArchivos estado;
            estado.TipoArchivo = QStringLiteral("Facturas (Ventas)");
            qv::importacion::Importacion imp(f(), business(), estado);
            imp.DocumentosEnBloque = enBloque;
            qv::importacion::ErroresImportacion errores;
            qv::importacion::ArchivoLeido a;
            a.filas = int(libro.size());
            a.columnas = 24;
            a.celda = [&libro](int col, int fila) {
                return col >= 1 && col <= libro[fila - 1].size() ? libro[fila - 1][col - 1] : QString();
            };
            imp.Ejecuta(a, errores);
            r.registradas = imp.Registradas;
            for (const QStringList &e : errores.filas) r.errores << e.join(u'|');
            for (const auto &[t, u] : antes) {
                db::Query q(business(), QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" > :u OR :todas = 1 ORDER "
                                                       "BY \"%2\"")
                                            .arg(t, u.first));
                q.bind(QStringLiteral("u"), u.second.isNull() ? QVariant(qint64(0)) : u.second);
                q.bind(QStringLiteral("todas"), u.second.isNull() ? 1 : 0);
                q.open();
                const QStringList columnas = q.fieldNames();
                for (; !q.eof(); q.next()) {
                    QStringList v;
                    for (int j = 0; j < columnas.size(); ++j)
                        // The moment a row was made is the clock's, not the save's.
                        if (!reloj(t, columnas[j])) v << columnas[j] + u'=' + q.value(j).toString();
                    r.filas << t + QStringLiteral(": ") + v.join(u'|');
                }
            }
            // The rows a run may change in place: the customers (their
            // accounts made for a first invoice in dollars) and the chart of
            // accounts.
            for (const char *t : {"clientes", "catalogo cuentas contables"}) {
                db::Query q(business(), QStringLiteral("SELECT * FROM \"%1\"").arg(QString::fromLatin1(t)));
                q.open();
                const QStringList columnas = q.fieldNames();
                QStringList filas;
                for (; !q.eof(); q.next()) {
                    QStringList v;
                    for (int j = 0; j < columnas.size(); ++j)
                        if (!reloj(QString::fromLatin1(t), columnas[j]))
                            v << columnas[j] + u'=' + q.value(j).toString();
                    filas << v.join(u'|');
                }
                filas.sort();
                for (const QString &f : filas)
                    r.filas << QStringLiteral("%1 al final: ").arg(QString::fromLatin1(t)) + f;
            }
            prueba.rollback();
        }
        for (const auto &[s, p] : posiciones) {
            db::Query q(business(), QStringLiteral("SELECT setval(quote_ident(:s), :v, :c = 1)"));
            q.bind(QStringLiteral("s"), s)
                .bind(QStringLiteral("v"), p.first)
                .bind(QStringLiteral("c"), p.second ? 1 : 0);
            q.open();
        }
        return r;
    }
};

TEST_F(VentasEnBloque, TheBlocksWriteWhatEachInvoicesOwnSaveWrites) {
    struct Caso {
        const char *nombre;
        QList<QStringList> libro;
        int registradas;
        qsizetype errores;
    };
    const QList<Caso> casos{
        {"tres facturas en pesos",
         {venta("ZA", "ZA1", "2", "10/06/2024", "1000", "160", "1160", "6F1B2C3D-0000-4000-8000-00000000A001"),
          venta("ZA", "ZA1", "2", "10/06/2024", "500", "80", "580"),
          venta("ZA", "ZA1", "2", "10/06/2024", "0", "0", "0", "", "", "", "", "1", "y su inscripción"),
          venta("ZA", "ZA2", "MOSTR", "11/06/2024", "300", "0", "300"),
          venta("ZA", "ZA3", "2", "12/06/2024", "200", "32", "232", "", "", "", "", "2", "Uniforme")},
         3,
         0},
        {"cancelada, en dólares y en pesos",
         {venta("ZB", "ZB1", "2", "10/06/2024", "0", "0", "0", "", "", "", "CANCELADA"),
          enDolares(venta("ZB", "ZB2", "", "10/06/2024", "100", "16", "116", "", "USD", "17.5")),
          venta("ZB", "ZB3", "2", "10/06/2024", "400", "64", "464")},
         3,
         0},
        {"rechazadas entre las buenas",
         {venta("ZC", "ZC1", "2", "10/06/2024", "100", "16", "116", "6F1B2C3D-0000-4000-8000-00000000C001"),
          venta("ZC", "ZC2", "2", "31/02/2024", "100", "16", "116"),
          venta("ZC", "ZC3", "2", "10/06/2024", "100", "16", "117"),
          venta("ZC", "ZC4", "2", "10/06/2024", "1OO", "16", "116"),
          venta("ZC", "ZC5", "2", "10/06/2024", "100", "16", "116", "6F1B2C3D-0000-4000-8000-00000000C001"),
          venta("ZC", "ZC6", "2", "10/06/2024", "100", "16", "116", "", "", "", "", "99"),
          venta("ZC", "ZC7", "2", "10/06/2024", "100", "16", "116", "", "", "", "", "1", "Colegiatura", "5"),
          enDolares(venta("ZC", "ZC8", "", "10/06/2024", "100", "16", "116", "", "USD", "")),
          venta("ZC", "ZC9", "2", "10/06/2024", "0", "0", "0"),
          venta("ZC", "ZC10", "2", "10/06/2024", "250", "40", "290")},
         3,
         7},
        // Two customers' first invoices in dollars, neither with its
        // accounts made: the individual's first one cancelled (its
        // fluctuation account only), its subaccount made by its next one.
        {"las primeras en dólares de dos clientes",
         {enDolares(venta("ZF", "ZF1", "", "10/06/2024", "0", "0", "0", "", "USD", "17.2", "CANCELADA"),
                    "COSC8001137NA"),
          enDolares(venta("ZF", "ZF2", "", "10/06/2024", "100", "16", "116", "", "USD", "17.5")),
          venta("ZF", "ZF3", "2", "10/06/2024", "400", "64", "464"),
          enDolares(venta("ZF", "ZF4", "", "11/06/2024", "250", "40", "290", "", "USD", "18.1"), "COSC8001137NA"),
          enDolares(venta("ZF", "ZF5", "", "11/06/2024", "50", "8", "58", "", "USD", "18.1"))},
         5,
         0},
        {"una clave repetida más abajo",
         {venta("ZD", "ZD1", "2", "10/06/2024", "100", "16", "116"),
          venta("ZD", "ZD2", "2", "10/06/2024", "150", "24", "174"),
          venta("ZD", "ZD1", "2", "10/06/2024", "900", "144", "1044"),
          venta("ZD", "ZD3", "2", "10/06/2024", "50", "8", "58")},
         3,
         0},
    };
    for (const Caso &c : casos) {
        const Corrida sola = corre(c.libro, false), bloque = corre(c.libro, true);
        EXPECT_EQ(sola.registradas, c.registradas) << c.nombre << "\n" << sola.errores.join(u'\n').toStdString();
        EXPECT_EQ(sola.errores.size(), c.errores) << c.nombre;
        EXPECT_EQ(bloque.registradas, sola.registradas) << c.nombre;
        EXPECT_EQ(bloque.errores, sola.errores) << c.nombre << "\n" << bloque.errores.join(u'\n').toStdString();
        EXPECT_FALSE(sola.filas.isEmpty()) << c.nombre;
        ASSERT_EQ(bloque.filas.size(), sola.filas.size()) << c.nombre;
        for (qsizetype i = 0; i < sola.filas.size(); ++i)
            EXPECT_EQ(bloque.filas[i], sola.filas[i]) << c.nombre << " fila " << i;
    }
}

// Invoices in dollars go in the blocks beside those in pesos: header with
// its rate and fluctuation, lines, register row, purchase order, the entry
// with the customer's cargo on its dollar subaccount and the amounts in
// pesos, each as its own save writes them, all in one block: the
// customer's first one in dollars too, its fluctuation account and dollar
// subaccount made by the block as its own save makes them, and the rest,
// cancelled or not, at any rate.
TEST_F(VentasEnBloque, DollarInvoicesGoInTheBlockAndWriteWhatTheirOwnSaveWrites) {
    const QList<QStringList> libro{
        venta("ZU", "ZU1", "2", "10/06/2024", "1000", "160", "1160"),
        enDolares(venta("ZU", "ZU2", "", "10/06/2024", "100", "16", "116", "", "USD", "17.5")),
        venta("ZU", "ZU3", "MOSTR", "11/06/2024", "300", "0", "300"),
        enDolares(venta("ZU", "ZU4", "", "11/06/2024", "250", "40", "290", "", "USD", "18.2575")),
        enDolares(venta("ZU", "ZU4", "", "11/06/2024", "80", "0", "80", "", "USD", "18.2575", "", "2", "Uniforme")),
        enDolares(venta("ZU", "ZU5", "", "11/06/2024", "0", "0", "0", "", "usd", "18", "CANCELADA")),
        venta("ZU", "ZU6", "2", "12/06/2024", "400", "64", "464"),
        enDolares(venta("ZU", "ZU7", "", "12/06/2024", "33.33", "5.33", "38.66", "6F1B2C3D-0000-4000-8000-00000000D007",
                        "USD", "16.9")),
        enDolares(venta("ZU", "ZU8", "", "12/06/2024", "1234.56", "197.53", "1432.09", "", "USD", "19.0101")),
    };
    // The header calls each run makes alone and the blocks' calls.
    const auto cuentaLlamadas = [this](const QList<QStringList> &l, bool enBloque, int &solas, int &bloques) {
        solas = bloques = 0;
        db::ScopedProcedureHook gancho([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            const QString nombre = db::normaliseProcedureName(info.name);
            if (nombre == QLatin1String("stpaltafacturamaestro")) ++solas;
            if (nombre == QLatin1String("stpaltafacturasproveedor")) ++bloques;
            return std::nullopt;
        });
        return corre(l, enBloque);
    };
    int solasSola = 0, bloquesSola = 0, solasBloque = 0, bloquesBloque = 0;
    const Corrida sola = cuentaLlamadas(libro, false, solasSola, bloquesSola);
    const Corrida bloque = cuentaLlamadas(libro, true, solasBloque, bloquesBloque);
    EXPECT_EQ(sola.registradas, 8) << sola.errores.join(u'\n').toStdString();
    EXPECT_EQ(sola.errores, QStringList());
    EXPECT_EQ(solasSola, 8);
    EXPECT_EQ(bloquesSola, 0);
    EXPECT_EQ(solasBloque, 0);
    EXPECT_EQ(bloquesBloque, 1);
    EXPECT_EQ(bloque.registradas, sola.registradas);
    EXPECT_EQ(bloque.errores, sola.errores) << bloque.errores.join(u'\n').toStdString();
    // The entries in pesos at each rate, the invoices' balances in dollars.
    EXPECT_EQ(sola.filas.filter(QStringLiteral("contabilidad: ")).size(),
              bloque.filas.filter(QStringLiteral("contabilidad: ")).size());
    ASSERT_EQ(bloque.filas.size(), sola.filas.size());
    for (qsizetype i = 0; i < sola.filas.size(); ++i) EXPECT_EQ(bloque.filas[i], sola.filas[i]) << "fila " << i;
}

// A dollar invoice refused inside a block (its header or a line of its
// entry refused by the database) undoes the block; its invoices then go one
// by one, so the refused one stops where its own save stops, with its
// message, and the run goes on after it; one at a rate of 1, whose
// fluctuation of nothing the posting refuses, goes to its own save without
// a block.  Both runs list and write the same.
TEST_F(VentasEnBloque, ARefusedDollarInvoiceInABlockStopsWhereItsOwnSaveStops) {
    const struct {
        const char *tabla, *condicion, *tipoCambio, *mensaje;
        int bloques;
    } casos[] = {
        {"facturas", "NEW.serie = 'ZR' AND NEW.numfactura = 7303", "18.5", "", 1},
        {"contabilidad", "NEW.documento = 'Fac' AND NEW.numpoliza = 7303", "18.5", "", 1},
        {"", "", "1", "No se guardó el movimiento de la Fluctuacion. ", 1},
    };
    const bool pg = business().engine() == db::Engine::PostgreSQL;
    const auto ejecuta = [this](const QString &sql) { business().execute(sql); };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tabla);
        SCOPED_TRACE(k.tipoCambio);
        const QList<QStringList> libro{
            venta("ZR", "ZR7300", "2", "10/06/2024", "100", "16", "116"),
            enDolares(venta("ZR", "ZR7301", "", "10/06/2024", "100", "16", "116", "", "USD", "17.5")),
            venta("ZR", "ZR7302", "2", "10/06/2024", "200", "32", "232"),
            enDolares(venta("ZR", "ZR7303", "", "10/06/2024", "300", "48", "348", "", "USD", k.tipoCambio)),
            venta("ZR", "ZR7304", "2", "10/06/2024", "400", "64", "464"),
        };
        const QString tabla = QString::fromLatin1(k.tabla), condicion = QString::fromLatin1(k.condicion);
        if (!tabla.isEmpty() && pg) {
            ejecuta(
                QStringLiteral("CREATE FUNCTION rechaza_dolares() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'factura rechazada'; END $$"));
            ejecuta(QStringLiteral("CREATE TRIGGER rechaza_dolares BEFORE INSERT ON \"%1\" FOR EACH ROW WHEN (%2) "
                                   "EXECUTE FUNCTION rechaza_dolares()")
                        .arg(tabla, condicion));
        } else if (!tabla.isEmpty()) {
            ejecuta(QStringLiteral("CREATE TRIGGER rechaza_dolares BEFORE INSERT ON \"%1\" WHEN %2 BEGIN SELECT "
                                   "RAISE(ABORT, 'factura rechazada'); END")
                        .arg(tabla, condicion));
        }
        const Corrida sola = corre(libro, false);
        // The blocks the run tried: the one from ZR7300 on, to ZR7302 when
        // ZR7303 goes alone.
        int bloques = 0;
        Corrida bloque;
        {
            db::ScopedProcedureHook gancho([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
                if (db::normaliseProcedureName(info.name) == QLatin1String("stpaltafacturasproveedor")) ++bloques;
                return std::nullopt;
            });
            bloque = corre(libro, true);
        }
        if (!tabla.isEmpty() && pg) {
            ejecuta(QStringLiteral("DROP TRIGGER rechaza_dolares ON \"%1\"").arg(tabla));
            ejecuta(QStringLiteral("DROP FUNCTION rechaza_dolares()"));
        } else if (!tabla.isEmpty()) {
            ejecuta(QStringLiteral("DROP TRIGGER rechaza_dolares"));
        }
        EXPECT_EQ(bloques, k.bloques);
        EXPECT_EQ(sola.registradas, 4) << sola.errores.join(u'\n').toStdString();
        ASSERT_EQ(sola.errores.size(), 1);
        EXPECT_TRUE(sola.errores.front().startsWith(QStringLiteral("ZR|ZR7303|")))
            << sola.errores.front().toStdString();
        const QString mensaje = sola.errores.front().section(u'|', 5);
        EXPECT_FALSE(mensaje.trimmed().isEmpty());
        EXPECT_TRUE(mensaje.endsWith(QString::fromUtf8(k.mensaje))) << mensaje.toStdString();
        EXPECT_EQ(bloque.registradas, sola.registradas);
        EXPECT_EQ(bloque.errores, sola.errores);
        EXPECT_EQ(business().transactionDepth(), 0);
        EXPECT_TRUE(bloque.filas.filter(QStringLiteral("7303")).filter(QStringLiteral("facturas: ")).isEmpty());
        EXPECT_EQ(porTabla(bloque), porTabla(sola));
        // PostgreSQL's sequences keep the ids the undone block took: there
        // the later rows' ids differ, not what they hold.
        if (pg) continue;
        ASSERT_EQ(bloque.filas.size(), sola.filas.size());
        for (qsizetype i = 0; i < sola.filas.size(); ++i) EXPECT_EQ(bloque.filas[i], sola.filas[i]) << "fila " << i;
    }
}

// Invoices in the books before the run (looked up a block's worth at once
// in blocks, one by one alone): a series and number there is passed over,
// a blank series's number there under one series only too, under two it is
// saved; a UUID there, in any case, is refused with its message; a number
// the run itself took, further down, is passed over, and a UUID it took,
// in other letters, refused.  Both runs write and list the same.
TEST_F(VentasEnBloque, InvoicesAlreadyInTheBooksAreJudgedAsTheirOwnSaveJudgesThem) {
    const char *uuid = "6F1B2C3D-0000-4000-8000-00000000F001";
    ASSERT_EQ(registra({venta("ZK", "ZK1", "2", "10/06/2024", "100", "16", "116", uuid),
                        venta("ZM", "ZM9", "2", "10/06/2024", "100", "16", "116"),
                        venta("ZL", "ZL8", "2", "10/06/2024", "100", "16", "116"),
                        venta("ZN", "ZN8", "2", "10/06/2024", "100", "16", "116")}),
              4);
    const QByteArray minusculas = QByteArray(uuid).toLower();
    const QList<QStringList> libro{
        venta("ZK", "ZK1", "2", "11/06/2024", "200", "32", "232"),
        venta("ZK", "ZK2", "2", "11/06/2024", "200", "32", "232", uuid),
        venta("ZK", "ZK3", "2", "11/06/2024", "200", "32", "232", minusculas.constData()),
        venta("", "9", "2", "11/06/2024", "200", "32", "232"),
        venta("", "8", "2", "11/06/2024", "300", "48", "348"),
        venta("ZK", "ZK4", "2", "11/06/2024", "400", "64", "464"),
        venta("", "8", "2", "12/06/2024", "500", "80", "580"),
        venta("ZP", "ZP8", "2", "12/06/2024", "600", "96", "696"),
        // A UUID of the run given again in small letters.
        venta("ZQ", "ZQ1", "2", "12/06/2024", "700", "112", "812", "6F1B2C3D-0000-4000-8000-00000000F002"),
        venta("ZQ", "ZQ2", "2", "12/06/2024", "700", "112", "812", "6f1b2c3d-0000-4000-8000-00000000f002"),
    };
    const Corrida sola = corre(libro, false), bloque = corre(libro, true);
    EXPECT_EQ(sola.registradas, 4) << sola.errores.join(u'\n').toStdString();
    ASSERT_EQ(sola.errores.size(), 3) << sola.errores.join(u'\n').toStdString();
    for (const QString &e : sola.errores)
        EXPECT_TRUE(e.contains(QStringLiteral("Ya se encuentra registrado el documento con el UUID")))
            << e.toStdString();
    EXPECT_EQ(bloque.registradas, sola.registradas);
    EXPECT_EQ(bloque.errores, sola.errores) << bloque.errores.join(u'\n').toStdString();
    ASSERT_EQ(bloque.filas.size(), sola.filas.size());
    for (qsizetype i = 0; i < sola.filas.size(); ++i) EXPECT_EQ(bloque.filas[i], sola.filas[i]) << "fila " << i;
}

// The database refusing a step of a block undoes the whole block; its
// invoices then go one by one through their own save: each written once,
// nothing of the block left over, nothing listed.
TEST_F(VentasEnBloque, ARefusedStepOfABlockLeavesItsInvoicesToTheirOwnSaves) {
    const QList<QStringList> libro{venta("ZE", "ZE1", "2", "10/06/2024", "100", "16", "116"),
                                   venta("ZE", "ZE1", "2", "10/06/2024", "50", "8", "58"),
                                   venta("ZE", "ZE2", "2", "10/06/2024", "0", "0", "0", "", "", "", "CANCELADA"),
                                   venta("ZE", "ZE3", "MOSTR", "11/06/2024", "300", "0", "300")};
    const Corrida limpia = corre(libro, true);
    ASSERT_EQ(limpia.registradas, 3) << limpia.errores.join(u'\n').toStdString();
    QStringList pasos;
    for (int k = 1; k < 50; ++k) {
        int llamadas = 0;
        QString rechazado;
        Corrida r;
        {
            // The k-th call from the block's first one on is refused, once.
            db::ScopedProcedureHook gancho(
                [&](const db::ProcedureInfo &info, db::Connection &cnn) -> std::optional<int> {
                    if (&cnn != &business() || cnn.transactionDepth() == 0 || !rechazado.isEmpty()) return std::nullopt;
                    const QString nombre = db::normaliseProcedureName(info.name);
                    if (llamadas == 0 && nombre != QLatin1String("stpaltafacturasproveedor")) return std::nullopt;
                    if (++llamadas != k) return std::nullopt;
                    rechazado = nombre;
                    return -1;
                });
            r = corre(libro, true);
        }
        if (rechazado.isEmpty()) break;
        pasos << rechazado;
        EXPECT_EQ(business().transactionDepth(), 0) << k;
        EXPECT_EQ(r.registradas, 3) << rechazado.toStdString();
        EXPECT_EQ(r.errores, QStringList()) << rechazado.toStdString();
        EXPECT_EQ(porTabla(r), porTabla(limpia)) << rechazado.toStdString();
        if (business().engine() == db::Engine::SQLite) {
            EXPECT_EQ(r.filas, limpia.filas) << rechazado.toStdString();
        }
    }
    // The invoices' call (headers, register rows, lines, purchase orders)
    // and the posting of every entry.
    EXPECT_EQ(pasos, (QStringList{QStringLiteral("stpaltafacturasproveedor"),
                                  QStringLiteral("stpaltacontabilidadmovimientos")}));
}

}  // namespace
