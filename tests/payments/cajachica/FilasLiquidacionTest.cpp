// Every row a settlement save writes, column by column, against the rows the
// save is known to write (tests/fixtures/cajachica/): receipts of every kind
// the grid makes, the advances it applies and the balance owed to the
// driver.  And a receipt line the server refuses, wherever it stands among
// the lines, leaves no table touched and names its row.
#include "tests/payments/cajachica/LiquidacionFixture.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/FilasContables.h"
#include "tests/support/RechazoPorPaso.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>

using qv::Currency;
using qv::cajachica::CajaChica;
using qv::cajachica::GuardaCajaChica;
using qv::cajachica::ReciboCaja;
using qv::test::mx;

namespace {

class FilasLiquidacion : public qv::test::LiquidacionDb {
protected:
    QStringList tablas() {
        qv::db::Query q(business(), business().engine() == qv::db::Engine::SQLite
                                        ? QStringLiteral("SELECT name AS t FROM main.sqlite_master WHERE type = "
                                                         "'table' AND name NOT LIKE 'sqlite_%'")
                                        : QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                                         "WHERE table_schema = current_schema() AND table_type = "
                                                         "'BASE TABLE'"));
        QStringList l;
        for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("t")).asString();
        l.sort();
        return l;
    }
    // Each table's largest id (its first column) and the fingerprint of its
    // rows up to it.
    struct Tabla {
        qint64 ultimo = 0;
        quint64 huella = 0;
    };
    std::map<QString, Tabla> leeTablas(const std::map<QString, Tabla> &hasta = {}) {
        std::map<QString, Tabla> r;
        for (const QString &t : tablas()) {
            qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"%1\"").arg(t));
            Tabla &d = r[t];
            const auto h = hasta.find(t);
            for (q.open(); !q.eof(); q.next()) {
                const qint64 id = q.value(0).toLongLong();
                d.ultimo = std::max(d.ultimo, id);
                if (h != hasta.end() && id > h->second.ultimo) continue;
                QString fila;
                for (int i = 0; i < int(q.fieldNames().size()); ++i) fila += q.value(i).toString() + QChar(0x1f);
                d.huella += qHash(fila, 7u);
            }
        }
        return r;
    }
    // The rows written past `antes`, table by table in name order and each
    // table's in id order: "tabla|columna=valor|..." but the moment each was
    // written.  The rows already there must be as they were.
    QStringList escritas(const std::map<QString, Tabla> &antes) {
        QStringList l;
        for (const auto &[t, d] : leeTablas(antes)) {
            const auto a = antes.find(t);
            const qint64 ultimo = a == antes.end() ? 0 : a->second.ultimo;
            if (a != antes.end()) {
                EXPECT_EQ(d.huella, a->second.huella) << "cambió una fila de " << t.toStdString();
            }
            if (d.ultimo <= ultimo) continue;
            qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t));
            // A new account's register row says when it was made.
            const bool registroCuenta = t == u"cuentas contables registro";
            // A session hands out ledger ids in blocks on PostgreSQL: their
            // order is the save's, their values carry no meaning.
            const bool libro = t == u"contabilidad";
            int orden = 0;
            for (QString f : qv::test::filasComoTexto(q, {"fechacreado", registroCuenta ? "fecharegistro" : ""})) {
                const QString id = f.section(u'=', 1).section(u'|', 0, 0);
                if (id.toLongLong() <= ultimo) continue;
                if (libro) f.replace(0, f.indexOf(u'|'), QStringLiteral("idcontabilidad=#%1").arg(++orden));
                // A moment as SQLite's text gives it, whatever the engine.
                static const QRegularExpression iso(
                    QStringLiteral("(\\d{4}-\\d\\d-\\d\\d)T(\\d\\d:\\d\\d:\\d\\d)\\.000"));
                l << t + u'|' + f.replace(iso, QStringLiteral("\\1 \\2"));
            }
        }
        return l;
    }
    // A settlement with a receipt of each kind: with IVA and a series, with
    // no IVA, with both retentions, with an exempt part, with IEPS, freight
    // (its freight, IVA and other charges), a UUID and texts outside Latin-1;
    // the fixture's two advances and the balance owed to the driver.
    CajaChica variada() {
        CajaChica c = liquidacion();
        ReciboCaja sinIVA =
            recibo("7", "300", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"), false);
        sinIVA.tipoGasto = QStringLiteral("Café «ñandú» 🧾");
        sinIVA.uuid = QStringLiteral("  6F9619FF-8B86-D011-B42D-00C04FC964FF ");
        ReciboCaja renta = recibo("R-9", "1000", arrendamiento, QStringLiteral("Arrendamiento de local"), fisica,
                                  QStringLiteral("Física"));
        ReciboCaja exenta =
            recibo("E-1", "1660", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
        exenta.parteExenta = true;
        exenta.subtotal = mx("1500");
        exenta.iva = mx("160");
        exenta.total = mx("1660");
        ReciboCaja ieps = recibo("IE-4", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
        ieps.ieps = mx("12.34");
        ieps.porcIEPS = mx("8");
        ieps.tieneIEPS = true;
        ieps.total += ieps.ieps;
        qv::cajachica::CapturaRecibo e;
        e.flete = true;
        e.subtotal = mx("1000");
        e.iva = mx("160");
        e.total = mx("1200");
        e.totalVacio = false;
        ReciboCaja flete;
        flete.numFactura = QStringLiteral("FL-5");
        flete.flete = true;
        flete.idCuenta = cuenta("Fletes y acarreos");
        flete.idRFC = moral;
        flete.tieneIVA = QStringLiteral("Sí");
        flete.idCuentaIVA = iva16;
        qv::cajachica::AplicaCalculo(flete, qv::cajachica::CalculaRecibo(e));
        flete.idCtaIVAFlete = iva16;
        flete.idCtaOtrosFlete = cuenta("Envios Monterrey");
        flete.nomFijo = QStringLiteral("Flete");
        for (const ReciboCaja &r : {sinIVA, renta, exenta, ieps, flete}) {
            c.Recibos << r;
            c.ImporteReembolso += r.total;
        }
        return c;
    }
    int cuenta(const char *nomFijo) {
        const int id = int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                              "idempresa = 1 AND nomcuentafijo = :n"),
                               {{"n", QString::fromLatin1(nomFijo)}}));
        EXPECT_GT(id, 0) << nomFijo;
        return id;
    }
};

// The rows of the varied settlement, saved twice in one session (the second
// one on the driver's creditor subaccount the first one made), as the save
// writes them; each receipt keeps the id of its own detail row.
TEST_F(FilasLiquidacion, CadaFilaEscritaComoSeEscribe) {
    const auto antes = leeTablas();
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        CajaChica c = variada();
        // The second one without advances: the first one paid their documents.
        if (n == 2) c.Anticipos.clear();
        GuardaCajaChica g;
        ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
        for (const ReciboCaja &r : c.Recibos) {
            SCOPED_TRACE(r.numFactura.toStdString());
            ASSERT_GT(r.idDetalle, 0);
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE idcajachicadetalle = :d "
                                         "AND idcajachica = :c AND idcuentacontable = :g"),
                          {{"d", r.idDetalle}, {"c", c.IDCajaChica}, {"g", r.idCuenta}}),
                      1);
        }
    }
    const QStringList filas = escritas(antes);
    // QV_ESCRIBE_ESPERADOS names a folder outside the sources where the rows
    // as written now go for review (demo data that moves the ids moves them
    // too); the comparison is always with the committed file, which only a
    // reviewer replaces.
    if (const QString carpeta = qEnvironmentVariable("QV_ESCRIBE_ESPERADOS"); !carpeta.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(carpeta));
        QFile nuevo(QDir(carpeta).filePath(QStringLiteral("liquidacion_filas.txt")));
        ASSERT_TRUE(nuevo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        nuevo.write((filas.join(u'\n') + u'\n').toUtf8());
    }
    QFile f(qv::test::fixturePath(QStringLiteral("cajachica/liquidacion_filas.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QStringList esperadas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(filas.size(), esperadas.size()) << filas.join(u'\n').toStdString();
    for (qsizetype i = 0; i < filas.size(); ++i) EXPECT_EQ(filas[i], esperadas[i]) << "fila " << i + 1;
}

// A detail row the server refuses (a trigger on its invoice number): the
// first, one in the middle, the last, one of the freight's parts.  The save
// says which row of the grid, and no table keeps anything of it.
TEST_F(FilasLiquidacion, UnDetalleRechazadoNombraSuFilaYNoDejaNada) {
    const QString otros = QString::number(cuenta("Envios Monterrey"));
    const struct {
        const char *caso;
        QString cuando;
        int fila;
        const char *mensaje;
    } casos[] = {
        {"el primero", QStringLiteral("NEW.numfacturacaja = 1"), 1, "No se guardó el detalle de la caja. "},
        {"uno de en medio", QStringLiteral("NEW.numfacturacaja = 9"), 4, "No se guardó el detalle de la caja. "},
        {"la parte exenta", QStringLiteral("NEW.numfacturacaja = 1 AND NEW.iva = 0"), 5, ""},
        {"el último", QStringLiteral("NEW.idcuentacontable = ") + otros, 7,
         "No se guardó el detalle de otros en flete. "},
    };
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    if (pg)
        business().execute(
            QStringLiteral("CREATE FUNCTION rechaza_detalle() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                           "EXCEPTION 'detalle rechazado'; END $$"));
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        const QString &cuando = k.cuando;
        business().execute(
            pg ? QStringLiteral("CREATE TRIGGER rechaza_detalle BEFORE INSERT ON \"caja chica detalles\" FOR EACH ROW "
                                "WHEN (%1) EXECUTE FUNCTION rechaza_detalle()")
                     .arg(cuando)
               : QStringLiteral("CREATE TRIGGER rechaza_detalle BEFORE INSERT ON \"caja chica detalles\" WHEN %1 "
                                "BEGIN SELECT RAISE(ABORT, 'detalle rechazado'); END")
                     .arg(cuando));
        CajaChica c = variada();
        const QStringList antes = qv::test::huellaTablas(business());
        GuardaCajaChica g;
        const bool guardada = g.Guarda(c, cuentas);
        business().execute(pg ? QStringLiteral("DROP TRIGGER rechaza_detalle ON \"caja chica detalles\"")
                              : QStringLiteral("DROP TRIGGER rechaza_detalle"));
        EXPECT_FALSE(guardada);
        EXPECT_EQ(g.Errores, QStringLiteral("Error al guardar: No se pudo registrar el detalle de la caja chica.%1"
                                            "Fila: %2")
                                 .arg(QString::fromUtf8(k.mensaje))
                                 .arg(k.fila));
        EXPECT_EQ(c.IDCajaChica, 0);
        EXPECT_EQ(business().transactionDepth(), 0);
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    }
    if (pg) business().execute(QStringLiteral("DROP FUNCTION rechaza_detalle()"));
}

}  // namespace
