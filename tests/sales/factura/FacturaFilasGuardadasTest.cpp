// Every row an invoice's save writes, read back whole: the save's rows of
// each table (new or changed, every column but the moments rows are made)
// are compared with the rows this save has always written, and a save
// refused at its lines, its keys or its entry leaves every table as it was.
#include "platform/db/Query.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/VentanaFacturaFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <QCryptographicHash>
#include <QMap>
#include <QTest>

#include <functional>
#include <vector>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace {

// A line as the capture writes it: a catalogue product (its SAT keys picked
// in the line's boxes) or a wording typed anew, 1,000.00 times `cantidad`
// at `porcIVA` with or without the 4 % IVA retention.
struct Renglon {
    int producto = 0;      // 0: the first product, 1: the second
    bool redaccion = false;
    int cantidad = 1;
    int porcIVA = 16;
    bool retencion = true;
    const char *descripcion = "Flete";
};

class FacturaFilasGuardadas : public test::VentanaFacturaTest {
protected:
    TfrmAltaFacElecV33 *abre() {
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return nullptr;
        eligeCliente2(w, true);
        return w;
    }

    // The lines written into the grid as the capture writes them.
    void captura(TfrmAltaFacElecV33 *w, const std::vector<Renglon> &renglones) {
        const qint64 idVentas = uno(
            QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE idantecesor = %1 "
                           "AND esexenta = 0 AND estasacero = 0")
                .arg(test::cuentaFija("VENTAS")));
        const qint64 idIVA = test::subcuentaFija("IVA POR COBRAR", "16");
        const qint64 productos[] = {uno(QStringLiteral("SELECT MIN(idproducto) FROM productos")),
                                    uno(QStringLiteral("SELECT MAX(idproducto) FROM productos"))};
        const auto id = [this](const char *sql, const char *clave) {
            return uno(QString::fromLatin1(sql), QString::fromLatin1(clave));
        };
        const char *const prodServ[] = {"78101800", "86121500"}, *const unidad[] = {"E48", "H87"};
        const qint64 objeto = id("SELECT MIN(idcatobjetoimp) FROM \"cat objetoimp\" WHERE cveobjetoimp = :v", "02");
        qv::ui::Grid *g = w->ui->grdDetalleFactura;
        g->setRowCount(int(renglones.size()) + 1);
        int r = 1;
        for (const Renglon &l : renglones) {
            const int p = l.producto;
            const Currency importe(1000 * l.cantidad), iva(10 * l.porcIVA * l.cantidad),
                ret(l.retencion ? 40 * l.cantidad : 0);
            const Currency total = importe + iva - ret;
            const QStringList celdas = {QString::fromLatin1(prodServ[p]),
                                        QString::fromUtf8(l.descripcion) + QStringLiteral(" %1").arg(r),
                                        QString::number(l.cantidad),
                                        QStringLiteral("1000"),
                                        importe.toString(),
                                        QStringLiteral("0"),
                                        iva.toString(),
                                        ret.toString(),
                                        QStringLiteral("0"),
                                        QStringLiteral("0"),
                                        total.toString(),
                                        QString::number(productos[p]),
                                        QString::number(idVentas),
                                        l.porcIVA > 0 ? QString::number(idIVA) : QString(),
                                        QString::fromLatin1(l.retencion ? "-1" : "0"),
                                        QString::fromLatin1(l.porcIVA > 0 ? "0" : "-1"),
                                        QString::number(l.porcIVA),
                                        QString::fromLatin1(l.retencion ? "4" : "0"),
                                        QStringLiteral("0")};
            qv::test::ponCamposLinea(g, r, celdas, 1);
            if (l.redaccion) qv::documents::ModeloLineasVenta::de(g)->ponPropia(r, TfrmAltaFacElecV33::PropiaRedaccionNueva, QStringLiteral("-1"));
            ponCampoLinea(g, r, CV::Descuento, QStringLiteral("0"));
            ponCampoLinea(g, r, CV::Importe, importe.toString());
            ponCampoLinea(g, r, CV::UnidadMedida, QStringLiteral("Servicio"));
            ponCampoLinea(g, r, CV::ClaveUnidad, QString::fromLatin1(unidad[p]));
            ponCampoLinea(g, r, CV::IDCatProdServ,
                       QString::number(id("SELECT MIN(idcatalogoprodserv) FROM \"cat claveprodserv\" WHERE "
                                          "claveprodserv = :v",
                                          prodServ[p])));
            ponCampoLinea(g, r, CV::IDCatClaveUnidad,
                       QString::number(id("SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\" WHERE "
                                          "claveunidad = :v",
                                          unidad[p])));
            ponCampoLinea(g, r, CV::EsTasaCero, QStringLiteral("0"));
            ponCampoLinea(g, r, CV::IDObjImpuesto, QString::number(objeto));
            ponCampoLinea(g, r, CV::CveObjImpuesto, QStringLiteral("02"));
            ++r;
        }
        test::totalesSiguenLineas(w);
    }

    // Every row of the firm's own tables as text, by table: every column
    // but the moments the server stamps when a row is made.
    QMap<QString, QStringList> filas() {
        db::Connection &c = firm();
        QStringList tablas;
        {
            db::Query q(c, c.engine() == db::Engine::SQLite
                               ? QStringLiteral("SELECT name AS t FROM main.sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite_%'")
                               : QStringLiteral("SELECT table_name AS t FROM information_schema.tables WHERE "
                                                "table_schema = current_schema() AND table_type = 'BASE TABLE'"));
            for (q.open(); !q.eof(); q.next()) tablas << q.field(QStringLiteral("t")).asString();
        }
        QMap<QString, QStringList> r;
        for (const QString &t : tablas) {
            db::Query q(c, QStringLiteral("SELECT * FROM \"%1\"").arg(t));
            QStringList &lista = r[t];
            for (q.open(); !q.eof(); q.next()) {
                QStringList columnas;
                for (const QString &n : q.fieldNames()) {
                    if (n == QLatin1String("fechacreado") || n == QLatin1String("fechamodificado")) continue;
                    const db::Field v = q.field(n);
                    columnas << n + u'=' + (v.isNull() ? QStringLiteral("<NULL>") : v.asString());
                }
                lista << columnas.join(u'|');
            }
            lista.sort();
        }
        return r;
    }

    // The rows of `despues` that `antes` does not hold (written or changed),
    // table by table, in a stable order.
    static QStringList escritas(const QMap<QString, QStringList> &antes, const QMap<QString, QStringList> &despues) {
        QStringList r;
        for (auto it = despues.cbegin(); it != despues.cend(); ++it) {
            QMap<QString, int> habia;
            for (const QString &f : antes.value(it.key())) ++habia[f];
            for (const QString &f : it.value()) {
                if (habia.value(f) > 0) {
                    --habia[f];
                    continue;
                }
                r << it.key() + QStringLiteral(": ") + f;
            }
        }
        return r;
    }
    static QString huella(const QStringList &filas) {
        return QString::fromLatin1(
            QCryptographicHash::hash(filas.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    }
    void guarda(TfrmAltaFacElecV33 *w) { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }
};

std::vector<Renglon> veinteDelCatalogo() {
    std::vector<Renglon> r;
    for (int i = 0; i < 20; ++i)
        r.push_back({.producto = i == 19 ? 1 : 0, .cantidad = 1 + i % 3, .porcIVA = i == 7 ? 0 : 16,
                     .retencion = i % 2 == 0});
    return r;
}

// The same captures saved as the save has always saved them: every row of
// every table it writes (the header, its register row, the lines with their
// numbers and keys, the products' keys and wordings, the new concepts, the
// customer's payment data, the purchase order, the entry, the counters and
// the save log) holds what it held, on both engines.
TEST_F(FacturaFilasGuardadas, EveryRowASaveWritesIsTheSameAsBefore) {
    struct Caso {
        const char *nombre;
        std::vector<Renglon> renglones;
        // Of the rows written, as the save wrote them on SQLite and on
        // PostgreSQL (whose dates read with a "T" and milliseconds).  The
        // header keeps customer 2's RFC as "MCI7306249Y1", without the blank
        // the window writes before a company's RFC: with that blank put back
        // the rows are those the earlier fingerprints were taken from.
        const char *huellaSQLite, *huellaPostgreSQL;
    };
    const Caso casos[] = {
        {"twenty catalogue lines, two products, one exempt", veinteDelCatalogo(), "64e0fe38ca9673b2",
         "e072de5dd58428f2"},
        {"typed wordings between catalogue lines",
         {{.cantidad = 2},
          {.redaccion = true, .descripcion = "Maniobra"},
          {.producto = 1, .retencion = false},
          {.redaccion = true, .cantidad = 3, .descripcion = "Estadía"},
          {.redaccion = true, .retencion = false, .descripcion = "Seguro"}},
         "0d82d3cbdfcbe595", "3349089ef6652c27"},
        {"one line", {{.retencion = false}}, "5d9365405e46b854", "0e2e4af5ac767953"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        captura(w, c.renglones);
        const auto antes = filas();
        dlg->clear();
        guarda(w);
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const QStringList escritasAhora = escritas(antes, filas());
        // The header has gained since one column, whether its CFDI 3.3
        // carries the retail complement: 0, none of these 4.0 invoices
        // does.  Without it the rows are those the fingerprints were taken
        // from.
        QStringList nuevas;
        for (QString f : escritasAhora) {
            if (f.startsWith(QLatin1String("facturas: "))) {
                EXPECT_TRUE(f.contains(QLatin1String("|detallista=0|"))) << f.toStdString();
                f.replace(QLatin1String("|detallista=0|"), QLatin1String("|"));
            }
            nuevas << f;
        }
        const bool pg = firm().engine() == db::Engine::PostgreSQL;
        EXPECT_EQ(huella(nuevas), QString::fromLatin1(pg ? c.huellaPostgreSQL : c.huellaSQLite))
            << nuevas.join(u'\n').toStdString();
    }
}

// A save refused at its lines' keys or at its entry tells why and leaves
// every table as it was; the same capture mended then saves.
TEST_F(FacturaFilasGuardadas, ARefusedKeyOrAccountLeavesEveryTableAsItWas) {
    struct Caso {
        const char *nombre;
        int fila;
        CV columna;  // the field made wrong
        const char *valor;
        const char *mensaje;  // among the texts shown
    };
    const Caso casos[] = {
        {"a SAT key not in its catalogue", 2, CV::IDCatProdServ, "999999999", "Debe seleccionar una clave válida."},
        {"a unit not in its catalogue", 3, CV::IDCatClaveUnidad, "999999999", "Debe seleccionar una clave válida."},
        {"an IVA account not in the chart", 2, CV::IDCtaIVA, "999999", "No se guardó el movimiento de abono al iva."},
        {"a sales account not in the chart", 3, CV::IDCuentaContable, "999999",
         "No se guardó el movimiento de abono a la subcuenta de ventas."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        captura(w, veinteDelCatalogo());
        const QString bueno = campoLinea(w->ui->grdDetalleFactura, c.fila, c.columna);
        ponCampoLinea(w->ui->grdDetalleFactura, c.fila, c.columna, QString::fromLatin1(c.valor));
        const QStringList antes = test::huellaTablas(firm());
        dlg->clear();
        guarda(w);
        EXPECT_TRUE(dlg->lastText().contains(QString::fromUtf8(c.mensaje)))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(test::huellaTablas(firm()), antes);
        // The folio on screen was not taken: the window still holds a new invoice.
        EXPECT_EQ(uno(QStringLiteral(
                          "SELECT COUNT(*) FROM facturas WHERE COALESCE(TRIM(serie), '') = '%1' AND numfactura = %2")
                          .arg(w->ui->edtSerie->text().trimmed())
                          .arg(w->ui->edtNumFactura->text().toLongLong())),
                  0);
        EXPECT_EQ(firm().transactionDepth(), 0);
        ponCampoLinea(w->ui->grdDetalleFactura, c.fila, c.columna, bueno);
        dlg->clear();
        guarda(w);
        EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
    }
}

}  // namespace
