// The express purchase windows on the demo firm, for a natural-person and a
// legal-person company: a folder of supplier CFDI read into the grid with the
// amounts worked out by hand, the refusals, a save whose fifth row fails
// (four invoices, nothing of the fifth, every invoice balanced, a second save
// adds nothing), the deletion of a saved row and the workbook read back.
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/LectorLibro.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "purchases/TfrmAltaFacProvExpressCFDI.h"
#include "purchases/TfrmAltaFacProvExpressM.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaFacProvExpressCFDI.h"
#include "ui_TfrmAltaFacProvExpressM.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qv::Currency;

QString carpetaExpress() {
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT)) +
           QStringLiteral("/tests/fixtures/compras/express");
}
QStringList archivosExpress(const QStringList &nombres) {
    QStringList r;
    for (const QString &n : nombres) r << carpetaExpress() + QLatin1Char('/') + n;
    return r;
}
const QStringList kCinco = {QStringLiteral("a-iva16.xml"), QStringLiteral("b-tasa0.xml"), QStringLiteral("c-ieps.xml"),
                            QStringLiteral("d-gasolina.xml"), QStringLiteral("e-dolares.xml")};

class ComprasExpress : public qv::test::TfuncDb, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().NombreCorto = QStringLiteral("Norte");
        dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
        dbm().TipoPersona = moral() ? QStringLiteral("Moral") : QStringLiteral("Física");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        abreVentana();
    }
    void abreVentana() {
        if (w) delete w.data();
        if (moral())
            w = new TfrmAltaFacProvExpressM;
        else
            w = new TfrmAltaFacProvExpressCFDI;
        w->show();
        // Goods: the first expense group and its first expense.
        grupo()->setCurrentIndex(1);
        emit grupo()->activated(1);
        gasto()->setCurrentIndex(1);
        emit gasto()->activated(1);
        dlg->clear();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    bool moral() const { return QString::fromLatin1(GetParam()) == QStringLiteral("Moral"); }
    QComboBox *grupo() { return w->findChild<QComboBox *>(QStringLiteral("cbxTipoCtasGastos")); }
    QComboBox *gasto() { return w->findChild<QComboBox *>(QStringLiteral("cbxTipoGasto")); }
    QPushButton *boton(const char *nombre) { return w->findChild<QPushButton *>(QString::fromLatin1(nombre)); }
    QPushButton *guardar() { return boton(moral() ? "btnCargarBD" : "btnGuardar"); }
    void importa(const QStringList &nombres) {
        w->ElegirXML = [nombres] { return archivosExpress(nombres); };
        QTest::mouseClick(boton("btnSelCFDI"), Qt::LeftButton);
    }
    qint64 facturas() {
        return uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipofactura = 'Proveedor' AND idempresa = 1"));
    }
    qint64 movimientos() { return uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac'")); }

    // The save the window's button runs, set up from the window's fields.
    GuardaCompraExpress guardador() {
        GuardaCompraExpress g;
        for (const auto &[campo, valor] : {std::pair{"edtEjercicio", &g.Ejercicio}, std::pair{"edtMes", &g.Mes},
                                           std::pair{"edtNumPoliza", &g.NumPoliza}})
            *valor = w->findChild<QLineEdit *>(QString::fromLatin1(campo))->text().toInt();
        g.IDPoliza = w->IDPoliza;
        g.IDTipoPoliza = w->IDTipoPoliza;
        g.FechaPoliza = w->FechaPoliza;
        g.TipoProveedor = w->TipoProveedor;
        g.Moral = moral();
        g.TipoPersonaEmpresa = dbm().TipoPersona;
        return g;
    }
    // The highest id of each table a save writes.
    struct Ids {
        qint64 factura = 0, registro = 0, detalle = 0, contabilidad = 0, poliza = 0;
    };
    Ids ids() {
        return {uno(QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas")),
                uno(QStringLiteral("SELECT COALESCE(MAX(idfacturaregistro), 0) FROM \"facturas registro\"")),
                uno(QStringLiteral("SELECT COALESCE(MAX(idfacturadetalle), 0) FROM \"facturas detalles\"")),
                uno(QStringLiteral("SELECT COALESCE(MAX(idcontabilidad), 0) FROM contabilidad")),
                uno(QStringLiteral("SELECT COALESCE(MAX(idpoliza), 0) FROM polizas"))};
    }
    // Every row a save wrote after `antes` (invoices, register rows, lines,
    // ledger lines, entries) column by column, each id written as its row's
    // place among the new ones (F1, R1, ...), and the number counters: two
    // saves of the same rows read alike whatever ids the engine gave them.
    QStringList contenido(const Ids &antes) {
        struct Tabla {
            const char *tabla, *id, *etiqueta;
            qint64 desde;
        };
        const Tabla tablas[] = {{"facturas", "idfactura", "F", antes.factura},
                                {"facturas registro", "idfacturaregistro", "R", antes.registro},
                                {"facturas detalles", "idfacturadetalle", "D", antes.detalle},
                                {"contabilidad", "idcontabilidad", "C", antes.contabilidad},
                                {"polizas", "idpoliza", "P", antes.poliza}};
        QHash<QString, QHash<qint64, QString>> nuevos;
        for (const Tabla &t : tablas) {
            qv::db::Query q(business(), QStringLiteral("SELECT %1 AS id FROM \"%2\" WHERE %1 > :d ORDER BY %1")
                                            .arg(QString::fromLatin1(t.id), QString::fromLatin1(t.tabla)));
            q.bind(QStringLiteral("d"), t.desde);
            QHash<qint64, QString> &n = nuevos[QString::fromLatin1(t.id)];
            for (q.open(); !q.eof(); q.next())
                n.insert(q.field(QStringLiteral("id")).asInt64(),
                         QString::fromLatin1(t.etiqueta) + QString::number(n.size() + 1));
        }
        nuevos[QStringLiteral("iddocumento")] = nuevos[QStringLiteral("idfactura")];
        QStringList r;
        for (const Tabla &t : tablas) {
            qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"%2\" WHERE %1 > :d ORDER BY %1")
                                            .arg(QString::fromLatin1(t.id), QString::fromLatin1(t.tabla)));
            q.bind(QStringLiteral("d"), t.desde);
            for (q.open(); !q.eof(); q.next()) {
                QStringList columnas = q.fieldNames();
                columnas.sort();
                QStringList fila{QString::fromLatin1(t.tabla)};
                for (const QString &c : columnas) {
                    if (c == QStringLiteral("fechacreado")) continue;
                    QString v = q.field(c).asString();
                    const auto n = nuevos.constFind(c);
                    if (n != nuevos.constEnd() && n->contains(v.toLongLong())) v = n->value(v.toLongLong());
                    fila << c + u'=' + v;
                }
                r << fila.join(u'|');
            }
        }
        qv::db::Query q(business(),
                        QStringLiteral("SELECT tabla, columna, ambito, ultimo FROM qv_numeradores ORDER BY tabla, "
                                       "columna, ambito"));
        for (q.open(); !q.eof(); q.next())
            r << QStringLiteral("contador|%1|%2|%3|%4")
                     .arg(q.field(QStringLiteral("tabla")).asString(), q.field(QStringLiteral("columna")).asString(),
                          q.field(QStringLiteral("ambito")).asString())
                     .arg(q.field(QStringLiteral("ultimo")).asInt64());
        return r;
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<VentanaCompraExpress> w;
};

TEST_P(ComprasExpress, EveryFileOfTheFolderIsARowWithTheAmountsWorkedOutByHand) {
    importa(kCinco);
    ASSERT_EQ(dlg->texts(), QStringList());
    struct Esperado {
        const char *numero, *subtotal, *iva, *ieps, *total, *porcIVA, *tieneIVA;
    };
    const Esperado esperados[] = {
        {"A123", "1000", "160", "0", "1160", "16", "Sí"},
        {"B77", "500", "0", "0", "500", "0", "No"},
        {"C301", "1000", "172.80", "80", "1252.80", "16", "Sí"},
        // The IEPS inside the fuel's price leaves the subtotal.
        {"D9001", "1000", "160", "500", "1660", "16", "Sí"},
        // Dollars taken in pesos at the document's 18.50.
        {"E55", "1850", "296", "0", "2146", "16", "Sí"},
    };
    ASSERT_EQ(w->Filas.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const Esperado &e = esperados[i];
        const FilaCompraExpress &f = w->Filas[i];
        SCOPED_TRACE(e.numero);
        EXPECT_EQ(f.numFacturaTexto, QString::fromLatin1(e.numero));
        EXPECT_EQ(f.subtotal, Currency::fromString(QString::fromLatin1(e.subtotal)));
        EXPECT_EQ(f.iva, Currency::fromString(QString::fromLatin1(e.iva)));
        EXPECT_EQ(f.ieps, Currency::fromString(QString::fromLatin1(e.ieps)));
        EXPECT_EQ(f.total, Currency::fromString(QString::fromLatin1(e.total)));
        EXPECT_EQ(f.porcIVA, Currency::fromString(QString::fromLatin1(e.porcIVA)));
        EXPECT_EQ(f.tieneIVA, QString::fromUtf8(e.tieneIVA));
        EXPECT_GT(f.idProveedor, 0);
        EXPECT_GT(f.idCuentaGasto, 0);
        EXPECT_EQ(f.tipoMoneda, QStringLiteral("Pesos"));
    }
    // The strip shows the last document read.
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("edtNumFactura"))->text(), QStringLiteral("E55"));
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("edtTotal"))->text(), QStringLiteral("2,146.00"));
    EXPECT_EQ(w->Rejilla()->rowCount(), 5);
}

TEST_P(ComprasExpress, RefusedDocumentsAreToldAndLeaveNoRow) {
    QTemporaryDir dir;
    auto variante = [&](const char *nombre, const QString &de, const QString &a) {
        QFile f(carpetaExpress() + QLatin1Char('/') + QString::fromLatin1(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString ruta = dir.filePath(QStringLiteral("v-") + QString::fromLatin1(nombre));
        QFile o(ruta);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(QString::fromUtf8(f.readAll()).replace(de, a).toUtf8());
        return ruta;
    };
    // A document saved before is registered.
    importa({QStringLiteral("d-gasolina.xml")});
    QTest::mouseClick(guardar(), Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente las facturas")});
    dlg->clear();
    const QStringList archivos = {
        variante("a-iva16.xml", QStringLiteral("Rfc=\"EKU9003173C9\" Nombre=\"ESCUELA KEMPER URGATE\""),
                 QStringLiteral("Rfc=\"XAXX010101000\" Nombre=\"OTRA EMPRESA\"")),
        variante("b-tasa0.xml", QStringLiteral("Rfc=\"IIA040805DZ4\""), QStringLiteral("Rfc=\"EKU9003173C9\"")),
        carpetaExpress() + QStringLiteral("/d-gasolina.xml"),
        dir.filePath(QStringLiteral("no-existe.xml")),
    };
    w->ElegirXML = [archivos] { return archivos; };
    QTest::mouseClick(boton("btnSelCFDI"), Qt::LeftButton);
    EXPECT_EQ(w->Filas.size(), 1);
    ASSERT_EQ(dlg->texts().size(), 1);
    const QStringList avisos = dlg->texts().first().split(QLatin1Char('\n'));
    EXPECT_EQ(avisos,
              (QStringList{QStringLiteral("v-a-iva16.xml: Este documento no pertenece a esta empresa, es de OTRA "
                                          "EMPRESA. Seleccione otro documento. "),
                           QStringLiteral("v-b-tasa0.xml: El emisor de esta factura, es usted mismo RFC: "
                                          "EKU9003173C9. Seleccione otro documento. "),
                           QStringLiteral("d-gasolina.xml: Ya se encuenta registrado el documento con ese UUID"),
                           QStringLiteral("El archivo no-existe.xml no es un CFDI que se pueda leer: no existe.")}));
}

// A row of an exempt expense is stored exempt, apart from the purchase at
// 0 % it came from, so the IVA reports tell the two apart.
// A supplier invoice number the counter handed out is not handed out again,
// even when no invoice holds it any more (its save was undone, or the
// invoice deleted): a document without folio is shown the one after it and
// saved with it, and two such documents get two numbers.
TEST_P(ComprasExpress, ADocumentWithoutFolioNeverGetsANumberTheCounterGaveBefore) {
    QTemporaryDir dir;
    QStringList archivos;
    for (const char *nombre : {"a-iva16.xml", "b-tasa0.xml"}) {
        QFile f(carpetaExpress() + QLatin1Char('/') + QString::fromLatin1(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString texto = QString::fromUtf8(f.readAll());
        texto.remove(QRegularExpression(QStringLiteral(" Folio=\"[^\"]*\"")));
        ASSERT_FALSE(texto.contains(QStringLiteral("Folio=")));
        archivos << dir.filePath(QStringLiteral("sin-folio-") + QString::fromLatin1(nombre));
        QFile o(archivos.last());
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(texto.toUtf8());
    }
    const qint64 mayor =
        uno(QStringLiteral("SELECT COALESCE(MAX(numfactura), 0) FROM facturas WHERE tipofactura = 'Proveedor'"));
    // Another save took the next number and was rolled back into nothing
    // but the counter: no invoice holds it.
    const qint64 dado =
        qv::db::Numbering::reserve(func->Conexion(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                   {{QStringLiteral("tipofactura"), QStringLiteral("Proveedor")}});
    ASSERT_EQ(dado, mayor + 1);
    w->ElegirXML = [archivos] { return archivos; };
    QTest::mouseClick(boton("btnSelCFDI"), Qt::LeftButton);
    ASSERT_EQ(w->Filas.size(), 2) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(w->Filas[0].numFactura, dado + 1);
    EXPECT_EQ(w->Filas[1].numFactura, dado + 2);
    dlg->clear();
    QTest::mouseClick(guardar(), Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente las facturas")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE tipofactura = 'Proveedor' AND numfactura = :n"),
                  {{"n", dado}}),
              0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(w->Filas[i].guardada());
        EXPECT_EQ(
            uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", w->Filas[i].idFactura}}),
            dado + 1 + i);
    }
}

TEST_P(ComprasExpress, AnExemptRowIsStoredExempt) {
    importa({QStringLiteral("a-iva16.xml"), QStringLiteral("b-tasa0.xml")});
    ASSERT_EQ(w->Filas.size(), 2);
    w->Filas[1].exenta = true;
    dlg->clear();
    QTest::mouseClick(guardar(), Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(w->Filas[i].guardada()) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(uno(QStringLiteral("SELECT MIN(esexenta) * 10 + MAX(esexenta) FROM \"facturas detalles\" "
                                     "WHERE idfactura = :f"),
                      {{"f", w->Filas[i].idFactura}}),
                  i == 1 ? 11 : 0);
    }
}

TEST_P(ComprasExpress, AFailingFifthRowLeavesFourBalancedInvoicesAndASecondSaveAddsNothing) {
    importa(kCinco);
    ASSERT_EQ(w->Filas.size(), 5);
    // The fifth row fails inside its write: for the natural person its IVA
    // has no account to go to (the invoice, its line and two movements were
    // written by then); for the legal person it repeats the first row's
    // number, which the invoice register refuses.
    const FilaCompraExpress quinta = w->Filas[4];
    if (moral()) {
        w->Filas[4].serie = w->Filas[0].serie;
        w->Filas[4].numFactura = w->Filas[0].numFactura;
    } else {
        w->Filas[4].exenta = true;
        w->Filas[4].idCtaIVA = 0;
    }
    const qint64 antes = facturas(), movAntes = movimientos();
    QTest::mouseClick(guardar(), Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().startsWith(QStringLiteral("Hubo un error al registrar la factura: E55. ")))
        << dlg->texts().first().toStdString();
    EXPECT_TRUE(dlg->texts().first().endsWith(QStringLiteral("No se registró la factura")));
    EXPECT_EQ(facturas(), antes + 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE uuid = :u"),
                  {{"u", QStringLiteral("55555555-5555-4555-8555-555555555555")}}),
              0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(w->Filas[i].guardada()) << i;
    EXPECT_FALSE(w->Filas[4].guardada());
    // Every invoice's movements balance, under one movement number each.
    EXPECT_EQ(uno(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT iddocumento FROM contabilidad WHERE documento = 'Fac' GROUP BY "
                  "iddocumento HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0 "
                  "OR COUNT(DISTINCT nummovimiento) <> 1) x")),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documento = 'Fac' AND tipomovimiento = "
                                 "'Abono' AND iddocumento = :f"),
                  {{"f", w->Filas[3].idFactura}}),
              Currency(1660).raw());
    // The invoices hang from the month's purchases entry.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idpoliza = :p AND idpoliza > 0"), {{"p", w->IDPoliza}}),
        4);

    // Mended, the fifth row saves alone; a second save adds nothing.
    const int id = w->Filas[4].idFactura;
    w->Filas[4] = quinta;
    w->Filas[4].idFactura = id;
    dlg->clear();
    QTest::mouseClick(guardar(), Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente las facturas")});
    EXPECT_EQ(facturas(), antes + 5);
    const qint64 mov = movimientos();
    EXPECT_GT(mov, movAntes);
    dlg->clear();
    QTest::mouseClick(guardar(), Qt::LeftButton);
    EXPECT_EQ(facturas(), antes + 5);
    EXPECT_EQ(movimientos(), mov);

    // Reopening the month lists the saved invoices; a checked one is deleted.
    w->edtMesExit();
    ASSERT_EQ(w->Filas.size(), 5);
    for (const FilaCompraExpress &f : w->Filas) EXPECT_TRUE(f.guardada());
    w->Rejilla()->item(0, 0)->setCheckState(Qt::Checked);
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(boton("btnEliminarSel"), Qt::LeftButton);
    EXPECT_EQ(w->Filas.size(), 4);
    EXPECT_EQ(facturas(), antes + 4);
}

// The rows of one press are written set by set in one unit of work; the
// tables read exactly as when each row was saved alone, a call per record
// (header, entry link, each line and its step, the movements, the last
// step), one unit of work per invoice: the same invoices, register rows,
// lines, ledger lines, entry and counters.
TEST_P(ComprasExpress, TheSetBasedSaveWritesWhatTheSaveOfOneInvoiceAtATimeWrote) {
    importa(kCinco);
    ASSERT_EQ(w->Filas.size(), 5);
    const QVector<FilaCompraExpress> filas = w->Filas;
    const Ids antes = ids();
    qv::db::Connection &c = business();
    QStringList juntas, unaPorUna;
    {
        qv::db::Transaction prueba(c);
        GuardaCompraExpress g = guardador();
        ASSERT_EQ(g.Revisa(filas), QString());
        QVector<FilaCompraExpress> guardadas = filas;
        ASSERT_EQ(g.Guarda(guardadas), 5) << g.Mensaje.toStdString();
        juntas = contenido(antes);
        prueba.rollback();
    }
    {
        qv::db::Transaction prueba(c);
        GuardaCompraExpress g = guardador();
        for (const FilaCompraExpress &f : filas) {
            FacturaProveedorPorGuardar p = g.PorGuardar(f);
            GuardaFacturaProveedor una;
            una.IDRFC = p.idRFC;
            una.PorcIVA = p.porcIVA;
            ASSERT_TRUE(una.Guarda(p.factura)) << una.Mensaje.toStdString();
            g.IDPoliza = una.IDPoliza;
        }
        unaPorUna = contenido(antes);
        prueba.rollback();
    }
    // Five invoices, each with its register row, its line and its movements.
    EXPECT_EQ(juntas.filter(QRegularExpression(QStringLiteral("^facturas\\|"))).size(), 5);
    EXPECT_GE(juntas.filter(QRegularExpression(QStringLiteral("^contabilidad\\|"))).size(), 15);
    EXPECT_EQ(juntas, unaPorUna);
}

// A row the database refuses in the middle of the press stops the save
// there: the rows before it are saved, it and those after it are not, and
// the clerk is told its number and the reason.
TEST_P(ComprasExpress, ARowTheDatabaseRefusesInTheMiddleStopsTheSaveThere) {
    importa(kCinco);
    ASSERT_EQ(w->Filas.size(), 5);
    // The legal person's third row repeats the first one's number; the
    // natural person's has its IVA without an account.
    if (moral()) {
        w->Filas[2].serie = w->Filas[0].serie;
        w->Filas[2].numFactura = w->Filas[0].numFactura;
    } else {
        w->Filas[2].exenta = true;
        w->Filas[2].idCtaIVA = 0;
    }
    const qint64 antes = facturas();
    QTest::mouseClick(guardar(), Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1);
    const QString esperado = moral() ? QStringLiteral("Ya existe ese número de factura para ese proveedor. ")
                                     : QStringLiteral(
                                           "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "
                                           "No se guardó el movimiento de cargo al iva. ");
    EXPECT_EQ(dlg->texts().first(), QStringLiteral("Hubo un error al registrar la factura: C301. ") + esperado +
                                        (moral() ? QStringLiteral("Error al guardar la factura. ") : QString()) +
                                        QStringLiteral("\nNo se registró la factura"));
    EXPECT_EQ(facturas(), antes + 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->Filas[i].guardada(), i < 2) << i;
}

// A number its supplier already holds in the same series is refused whether
// it is the press's only, highest or lowest number (the press's numbers are
// read by range), the rows before it saved; in another series it is free.
TEST_P(ComprasExpress, ANumberTheSupplierAlreadyHoldsIsRefusedAnywhereInThePress) {
    importa(kCinco);
    QTest::mouseClick(guardar(), Qt::LeftButton);
    ASSERT_TRUE(w->Filas[0].guardada());
    const FilaCompraExpress guardada = w->Filas[0];
    const qint64 n = guardada.numFactura;
    const QString s = guardada.serie;
    int uuids = 0;
    const auto nueva = [&](qint64 numero, const QString &serie) {
        FilaCompraExpress f = guardada;
        f.idFactura = 0;
        f.numFactura = numero;
        f.serie = serie;
        f.numFacturaTexto = serie + QString::number(numero);
        f.uuid = QStringLiteral("%1-0000-4000-8000-000000000000").arg(90000000 + ++uuids);
        return f;
    };
    struct Caso {
        const char *nombre;
        QVector<FilaCompraExpress> filas;
        int guardadas;  // rows saved before the refused one; -1: all saved
    };
    const Caso casos[] = {
        {"solo", {nueva(n, s)}, 0},
        {"el mayor", {nueva(n - 100, s), nueva(n, s)}, 1},
        {"el menor", {nueva(n, s), nueva(n + 100, s)}, 0},
        {"otra serie", {nueva(n, s + QStringLiteral("Z"))}, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        w->Filas = c.filas;
        const qint64 antes = facturas();
        QTest::mouseClick(guardar(), Qt::LeftButton);
        ASSERT_EQ(dlg->texts().size(), 1);
        const int guardadas = c.guardadas < 0 ? int(c.filas.size()) : c.guardadas;
        EXPECT_EQ(facturas(), antes + guardadas);
        for (int i = 0; i < c.filas.size(); ++i) EXPECT_EQ(w->Filas[i].guardada(), i < guardadas) << i;
        if (c.guardadas < 0)
            EXPECT_EQ(dlg->texts().first(), QStringLiteral("Se registraron correctamente las facturas"));
        else
            EXPECT_TRUE(
                dlg->texts().first().contains(QStringLiteral("Ya existe ese número de factura para ese proveedor. ")))
                << dlg->texts().first().toStdString();
    }
}

// Each procedure call of a row's save refused in turn: the window says the
// invoice was not registered, the row stays unsaved and no table keeps
// anything of it; with no step refused the invoice is stored.  The save is
// a few calls whatever the number of rows: the entry, the invoices'
// records, their movements.
TEST_P(ComprasExpress, ARefusalAtAnyProcedureCallLeavesNothing) {
    const qint64 antes = facturas();
    QStringList rechazados;
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(),
        [&] {
            abreVentana();
            importa({QStringLiteral("a-iva16.xml")});
            ASSERT_EQ(w->Filas.size(), 1);
            dlg->clear();
        },
        [&] { QTest::mouseClick(guardar(), Qt::LeftButton); },
        [&](const qv::test::PasoRechazado &paso) {
            rechazados << paso.procedimiento;
            ASSERT_EQ(dlg->texts().size(), 1) << dlg->texts().join(u'|').toStdString();
            EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral("No se registró la factura")))
                << dlg->lastText().toStdString();
            EXPECT_FALSE(w->Filas[0].guardada());
        });
    EXPECT_GE(pasos, 3);
    for (const char *p : {"stpaltafacturasproveedor", "stpaltacontabilidadmovimientos"})
        EXPECT_TRUE(rechazados.contains(QString::fromLatin1(p))) << p << " in " << rechazados.join(u',').toStdString();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente las facturas")});
    EXPECT_TRUE(w->Filas[0].guardada());
    EXPECT_EQ(facturas(), antes + 1);
}

TEST_P(ComprasExpress, TheWorkbookIsReadBack) {
    importa({QStringLiteral("a-iva16.xml"), QStringLiteral("d-gasolina.xml")});
    QTemporaryDir dir;
    QString propuesto;
    w->ElegirLibro = [&](const QString &p) {
        propuesto = p;
        return dir.filePath(p);
    };
    QTest::mouseClick(boton("btnEnviarXLS"), Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(propuesto, QStringLiteral("REGISTRO COMP. EXPRESS JUNIO 2024 NORTE.xlsx"));
    qv::sheet::HojaLeida h;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(dir.filePath(propuesto), h, error)) << error.toStdString();
    ASSERT_EQ(h.rowCount(), 6);
    EXPECT_TRUE(h.celda(0, 0).startsWith(QStringLiteral("NORTE      Fecha Imp. ")));
    EXPECT_EQ(h.celda(1, 0), QStringLiteral("REGISTRO COMPRAS EXPRESS JUNIO 2024"));
    const int total = moral() ? 12 : 11;
    EXPECT_EQ(h.celda(2, total), QStringLiteral("Total"));
    EXPECT_EQ(h.celda(3, total), QStringLiteral("1160"));
    EXPECT_EQ(h.celda(4, total), QStringLiteral("1660"));
    EXPECT_EQ(h.celda(5, moral() ? 5 : 7), QStringLiteral("TOTALES"));
    EXPECT_EQ(h.celda(5, total), QStringLiteral("2820"));
}

TEST_P(ComprasExpress, ALineTypedFromTheKeyboardIsSplitFromItsTotalAndAdded) {
    struct Caso {
        const char *total, *subtotal, *iva;
    };
    const Caso casos[] = {{"116", "100.00", "16.00"}, {"100.01", "86.22", "13.79"}};
    auto *numero = w->findChild<QLineEdit *>(QStringLiteral("edtNumFactura"));
    auto *fecha = w->findChild<QLineEdit *>(QStringLiteral("edtFechaFac"));
    auto *codigo = w->findChild<QComboBox *>(QStringLiteral("cbxNumProveedor"));
    auto *total = w->findChild<QLineEdit *>(QStringLiteral("edtTotal"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        numero->setFocus();
        QTest::keyClicks(numero, QStringLiteral("F-0012"));
        QTest::keyClick(numero, Qt::Key_Return);
        ASSERT_EQ(w->focusWidget(), fecha);
        QTest::keyClicks(fecha, QStringLiteral("10/06/2024"));
        QTest::keyClick(fecha, Qt::Key_Return);
        ASSERT_EQ(w->focusWidget(), codigo);
        codigo->setEditText(QStringLiteral("2"));
        QTest::keyClick(codigo, Qt::Key_Return);
        ASSERT_EQ(w->focusWidget(), gasto());
        QTest::keyClick(gasto(), Qt::Key_Return);
        ASSERT_EQ(w->focusWidget(), total);
        QTest::keyClicks(total, QString::fromLatin1(c.total));
        QTest::keyClick(total, Qt::Key_Return);
        ASSERT_EQ(w->focusWidget(), boton("btnAgregar"));
        QTest::keyClick(boton("btnAgregar"), Qt::Key_Return);
        ASSERT_EQ(dlg->texts(), QStringList());
        const FilaCompraExpress &f = w->Filas.last();
        EXPECT_EQ(f.serie, QStringLiteral("F-"));
        EXPECT_EQ(f.numFactura, 12);
        EXPECT_EQ(f.nomProveedor.startsWith(QStringLiteral("INDISTRIA")), true);
        EXPECT_EQ(f.subtotal, Currency::fromString(QString::fromLatin1(c.subtotal)));
        EXPECT_EQ(f.iva, Currency::fromString(QString::fromLatin1(c.iva)));
        EXPECT_GT(f.idCtaIVA, 0);
        // The strip is cleared for the next invoice, the expense kept.
        EXPECT_EQ(w->focusWidget(), numero);
        EXPECT_EQ(total->text(), QString());
        EXPECT_EQ(gasto()->currentIndex(), 1);
    }
    EXPECT_EQ(w->Filas.size(), 2);
}

// A year or entry number typed with a letter is named with the focus back on
// it; the save stops before anything is written.
TEST_P(ComprasExpress, HostileYearOrEntryNumberIsNamed) {
    // Each text fits its field (the month takes two characters).
    const struct {
        const char *campo, *texto;
    } casos[] = {{"edtEjercicio", "2O24"}, {"edtMes", "1a"}, {"edtNumPoliza", "15a"}};
    for (const auto &c : casos) {
        auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr) << c.campo;
        const QString antes = e->text();
        SCOPED_TRACE(c.campo);
        dlg->clear();
        e->setText(QString::fromLatin1(c.texto));
        ASSERT_EQ(e->text(), QString::fromLatin1(c.texto));
        QTest::mouseClick(guardar(), Qt::LeftButton);
        EXPECT_EQ(dlg->texts().value(0), QStringLiteral("'%1' no es un valor entero válido").arg(e->text()));
        EXPECT_EQ(w->focusWidget(), e);
        e->setText(antes);
    }
}

TEST_P(ComprasExpress, AnEmptyStripIsRefusedWithAllItsMessagesAtOnce) {
    QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1);
    const QString m = dlg->texts().first();
    for (const char *t : {"Capture correctamente el total de la factura. ", "Capture el número de factura. ",
                          "Capture una fecha válida. ", "Seleccione correctamente al proveedor. "})
        EXPECT_TRUE(m.contains(QString::fromUtf8(t))) << t << " in " << m.toStdString();
    // The empty date is named once, not as a year out of range.
    EXPECT_FALSE(m.contains(QStringLiteral("ejercicio"))) << m.toStdString();
    EXPECT_TRUE(w->Filas.isEmpty());
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("edtFechaFac")));
}

// A goods supplier's typed subtotal keeps the amounts' rules for the
// companies keyed "VARENA" and "RUZUVAZIVI" (in any letter case); any other
// key switches to the typed-amounts rules.
TEST_P(ComprasExpress, ATypedSubtotalUnderVarenaKeepsTheAmountsRules) {
    struct Caso {
        const char *clave;
        bool manual;
    };
    for (const Caso c : {Caso{"VARENA", false}, Caso{"ruzuvazivi", false}, Caso{"FLETERA", true}}) {
        SCOPED_TRACE(c.clave);
        dbm().ClaveEmpresa = QString::fromLatin1(c.clave);
        abreVentana();
        ASSERT_EQ(w->TipoProveedor, QStringLiteral("Bienes"));
        auto *subtotal = w->findChild<QLineEdit *>(QStringLiteral("edtSubtotal"));
        subtotal->setFocus();
        QTest::keyClicks(subtotal, QStringLiteral("100"));
        EXPECT_EQ(w->CapturaManual, c.manual);
        // The IVA typed is a typed amount under every key.
        auto *iva = w->findChild<QLineEdit *>(QStringLiteral("edtIVA"));
        iva->setFocus();
        QTest::keyClicks(iva, QStringLiteral("16"));
        EXPECT_TRUE(w->CapturaManual);
    }
}

TEST_P(ComprasExpress, FeesWithRetentionsSaveForALegalPersonOnly) {
    business().execute(QStringLiteral(
        "UPDATE \"cuentas contables filtro\" SET filtroprovservicios = 1 WHERE idcuentacontable IN (SELECT "
        "idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND numcuentacontable IN ('601', "
        "'601.1'))"));
    auto *operacion =
        w->findChild<QComboBox *>(moral() ? QStringLiteral("cbxTipoProveedor") : QStringLiteral("cbxTipoOperacion"));
    operacion->setCurrentIndex(2);
    emit operacion->activated(2);
    const int g = grupo()->findText(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    ASSERT_GT(g, 0);
    grupo()->setCurrentIndex(g);
    emit grupo()->activated(g);
    const int h = gasto()->findText(QStringLiteral("Honorarios externos personas físicas"));
    ASSERT_GT(h, 0);
    gasto()->setCurrentIndex(h);
    emit gasto()->activated(h);
    dlg->clear();
    importa({QStringLiteral("f-honorarios.xml")});
    ASSERT_EQ(w->Filas.size(), 1);
    const FilaCompraExpress &f = w->Filas[0];
    EXPECT_EQ(f.retIVA, Currency::fromString(QStringLiteral("106.67")));
    EXPECT_EQ(f.retISR, Currency(100));
    EXPECT_EQ(f.total, Currency::fromString(QStringLiteral("953.33")));
    const qint64 antes = facturas();
    QTest::mouseClick(guardar(), Qt::LeftButton);
    if (!moral()) {
        // A natural person withholds nothing: the row does not add up.
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Algunas operaciones no concuerdan: Fila = 1. ")});
        EXPECT_EQ(facturas(), antes);
        return;
    }
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente las facturas")});
    ASSERT_TRUE(w->Filas[0].guardada());
    auto abono = [&](const char *cuenta) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(c.importe), 0) FROM contabilidad c JOIN \"catalogo cuentas "
                                  "contables\" k ON k.idcuentacontable = c.idcuentacontable WHERE c.iddocumento = :f "
                                  "AND c.documento = 'Fac' AND c.tipomovimiento = 'Abono' AND k.nomcuentafijo = :n"),
                   {{"f", w->Filas[0].idFactura}, {"n", QString::fromLatin1(cuenta)}});
    };
    EXPECT_EQ(abono("Retenciones IVA 10% Honorarios"), Currency::fromString(QStringLiteral("106.67")).raw());
    EXPECT_EQ(abono("Retenciones ISR 10% Honorarios"), Currency(100).raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                 "FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :f"),
                  {{"f", w->Filas[0].idFactura}}),
              0);
}

TEST_P(ComprasExpress, ClosingWithUnsavedRowsAsksOnlyTheNaturalPersonWindow) {
    importa({QStringLiteral("a-iva16.xml")});
    ASSERT_EQ(w->Filas.size(), 1);
    dlg->answer(qv::ui::Answer::No);
    w->close();
    if (moral()) {
        // The legal-person window drops unsaved rows without asking.
        EXPECT_EQ(dlg->texts(), QStringList());
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        return;
    }
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")});
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->focusWidget(), guardar());
}

TEST_P(ComprasExpress, ALineTypedInDollarsIsAddedInPesosAtItsRate) {
    // "Convertir de Dlls a Pesos" (natural person) and "Convertir a Pesos"
    // (legal person) both convert the line when it is added.
    // The supplier first: choosing it sets the currency list to its own.
    auto *proveedor = w->findChild<QComboBox *>(QStringLiteral("cbxNomProveedor"));
    const int i = proveedor->findText(QStringLiteral("INDISTRIA"), Qt::MatchStartsWith);
    ASSERT_GT(i, 0);
    proveedor->setCurrentIndex(i);
    emit proveedor->activated(i);
    auto *moneda = w->findChild<QComboBox *>(QStringLiteral("cbxTipoMoneda"));
    const int convertir = moral() ? 2 : 1;
    moneda->setCurrentIndex(convertir);
    emit moneda->activated(convertir);
    auto *cambio = w->findChild<QLineEdit *>(QStringLiteral("edtTipoCambio"));
    EXPECT_FALSE(cambio->isHidden());
    cambio->setText(QStringLiteral("17.5"));
    w->findChild<QLineEdit *>(QStringLiteral("edtNumFactura"))->setText(QStringLiteral("D-7"));
    w->findChild<QLineEdit *>(QStringLiteral("edtFechaFac"))->setText(QStringLiteral("10/06/2024"));
    auto *total = w->findChild<QLineEdit *>(QStringLiteral("edtTotal"));
    total->setText(QStringLiteral("116"));
    total->setModified(true);
    QTest::mouseClick(boton("btnAgregar"), Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    ASSERT_EQ(w->Filas.size(), 1);
    EXPECT_EQ(w->Filas[0].subtotal, Currency(1750));
    EXPECT_EQ(w->Filas[0].iva, Currency(280));
    EXPECT_EQ(w->Filas[0].total, Currency(2030));
    EXPECT_EQ(w->Filas[0].tipoMoneda, QStringLiteral("Pesos"));
}

// The legal-person window lists, on a change of supplier type, the period's
// invoices of that type in its currency, by supplier and number, whatever
// entry holds them; another month's invoice and the other type stay out, and
// no type chosen is told.
TEST_P(ComprasExpress, TheLegalPersonListsThePeriodsInvoicesBySupplierType) {
    if (!moral()) GTEST_SKIP() << "the natural-person window lists the entry's invoices";
    importa(kCinco);
    ASSERT_EQ(w->Filas.size(), 5);
    QTest::mouseClick(guardar(), Qt::LeftButton);
    const qint64 guardadas = uno(QStringLiteral("SELECT COUNT(*) FROM vista_facturas_datos_principales WHERE "
                                                "tipofactura = 'Proveedor' AND tipoproveedor = 'Bienes' AND "
                                                "idmonedaprov = :m AND ejercicio = :a AND mes = :s"),
                                 {{"m", w->IDMoneda}, {"a", w->Ejercicio}, {"s", w->Mes}});
    ASSERT_GT(guardadas, 1);
    // One invoice moved to the month before leaves the period.
    qv::db::Query mueve(business(), QStringLiteral("UPDATE facturas SET fechafactura = :f WHERE uuid = :u"));
    mueve.bind(QStringLiteral("f"), QDate(w->Ejercicio, w->Mes, 1).addDays(-1));
    mueve.bind(QStringLiteral("u"), w->Filas[0].uuid);
    mueve.exec();
    auto *operacion = w->findChild<QComboBox *>(QStringLiteral("cbxTipoProveedor"));
    const auto elige = [&](int i) {
        operacion->setCurrentIndex(i);
        emit operacion->activated(i);
    };
    elige(2);
    EXPECT_EQ(w->Filas.size(), 0);
    elige(1);
    ASSERT_EQ(w->Filas.size(), guardadas - 1);
    for (int i = 1; i < w->Filas.size(); ++i) {
        const FilaCompraExpress &a = w->Filas[i - 1], &b = w->Filas[i];
        EXPECT_TRUE(a.numProveedor < b.numProveedor ||
                    (a.numProveedor == b.numProveedor && a.numFactura <= b.numFactura))
            << i;
        EXPECT_EQ(b.fecha.month(), w->Mes);
    }
    dlg->clear();
    elige(0);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe seleccionar el tipo de proveedor")});
}

INSTANTIATE_TEST_SUITE_P(PorPersona, ComprasExpress, ::testing::Values("Fisica", "Moral"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
