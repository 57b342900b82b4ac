// Source documents of an invoice on the demo firm: a remission copied into
// the capture (customer, header and lines with their IVA) and saved with its
// movements; a pre-invoice picked in the document dialog and linked to the
// saved invoice.
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Modal.h"
#include "sales/RetencionesVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "pickers/TfrmSelDocumento.h"
#include "shell/VentanasRegistro.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "documents/ModeloLineasVenta.h"
#include "ui_TfrmSelDocumento.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "tests/support/ClaveCatalogo.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/FacturaAGuardar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace {

class FacturaOrigen : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_TRUE(onFirm());
        dlg->clear();
        dbm->RazonSocial = QStringLiteral("Escuela Kemper Urgate");
        ASSERT_TRUE(carpeta.isValid());
        for (const char *ext : {".cer", ".key"})
            ASSERT_TRUE(QFile::copy(test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9") + QLatin1String(ext)),
                                    carpeta.path() + QStringLiteral("/EKU9003173C9") + QLatin1String(ext)));
        const QString ruta = carpeta.path() + QLatin1Char('/');
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        // The records are looked at here, not the electronic document.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 2 AND idempresa = 1")));
        idProducto = int(uno(QStringLiteral("SELECT MIN(idproducto) FROM productos")));
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    qint64 uno(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    void sql(const QString &texto, const QVariantMap &valores) {
        db::Query q(firm(), texto);
        for (auto it = valores.begin(); it != valores.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
    }
    // The document picker of the window answering with remission `id`, as
    // it hands a source document back.
    static void cargaRemision(TfrmAltaFacElecV33 *w, int id) {
        ui::ScopedModalDriver driver([id](QDialog &d) {
            auto *s = dynamic_cast<TfrmSelDocumento *>(&d);
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(s->Receptor);
            s->Receptor(QStringLiteral("Remision"), id);
        });
        QTest::mouseClick(w->ui->imgFacturas, Qt::LeftButton);
        EXPECT_EQ(driver.opened(), 1);
    }
    TfrmAltaFacElecV33 *abre() {
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (w)
            idVentas = int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                              "WHERE idantecesor = %1 AND esexenta = 0 AND estasacero = 0")
                                   .arg(test::cuentaFija("VENTAS"))));
        return w;
    }
    // A remission of customer 2 with lines of the given subtotals (500.00
    // and 250.00 unless told) at 16 %.
    int remision(std::initializer_list<int> subtotales = {500, 250}) {
        QList<qint64> centavos;
        for (int sub : subtotales) centavos << qint64(sub) * 100;
        return remisionEnCentavos(centavos, 16);
    }
    // The same with subtotals in cents at `porcIVA` percent.
    int remisionEnCentavos(const QList<qint64> &subtotales, int porcIVA) {
        // The product carries its SAT keys, which the lines take.
        sql(QStringLiteral("UPDATE productos SET idcatalogoprodserv = (SELECT MIN(idcatalogoprodserv) FROM "
                           "\"cat claveprodserv\"), idcatclaveunidad = (SELECT MIN(idcatclaveunidad) FROM "
                           "\"cat claveunidad\") WHERE idproducto = :p"),
            {{QStringLiteral("p"), idProducto}});
        sql(QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, idcliente, numremision, idmoneda, "
                           "fecharemision, diascondpago, subtotal, iva, totalpagar, condpago, ordencompra, "
                           "observaciones) VALUES (1, 1, :c, (SELECT COALESCE(MAX(numremision), 76) + 1 FROM remisiones WHERE idempresa = 1), 1, '2026-06-10 09:00:00', 300000, 7500000, "
                           "1200000, 8700000, 'Contado', 'OC-9', 'Entrega en obra')"),
            {{QStringLiteral("c"), idCliente}});
        const int id = int(uno(QStringLiteral("SELECT MAX(idremision) FROM remisiones")));
        // Amounts in ten-thousandths: a cent is 100, the IVA of a cent at
        // porcIVA percent is porcIVA.
        for (qint64 sub : subtotales)
            sql(QStringLiteral("INSERT INTO \"remisiones detalles\" (idremision, idproducto, descripcion, "
                               "unimedproducto, preciounitario, cantidad, importe, subtotal, porcentajeiva, iva, "
                               "totalpagar, idcuentacontable) VALUES (:r, :p, :d, 'Pieza', :s, 10000, :s, :s, "
                               ":pi, :i, :t, :cta)"),
                {{QStringLiteral("r"), id},
                 {QStringLiteral("p"), idProducto},
                 {QStringLiteral("d"), QStringLiteral("Material %1").arg(sub % 100 ? sub : sub / 100)},
                 {QStringLiteral("s"), sub * 100},
                 {QStringLiteral("pi"), qint64(porcIVA) * 10000},
                 {QStringLiteral("i"), sub * porcIVA},
                 {QStringLiteral("t"), sub * 100 + sub * porcIVA},
                 {QStringLiteral("cta"), idVentas}});
        return id;
    }

    QTemporaryDir carpeta;
    int idCliente = 0, idProducto = 0, idVentas = 0;
};

TEST_F(FacturaOrigen, ARemissionLoadedAsSourceIsCapturedAndSaved) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_GT(idCliente, 0);
    ASSERT_GT(idVentas, 0);
    const int id = remision();
    cargaRemision(w, id);
    EXPECT_EQ(qv::test::facturaAGuardar(w).idCliente, idCliente);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(u->edtRFCCliente->text().trimmed(), QStringLiteral("MCI7306249Y1"));
    EXPECT_EQ(u->edtOrdenCompra->text(), QStringLiteral("OC-9"));
    EXPECT_EQ(u->mmoObservaciones->toPlainText(), QStringLiteral("Entrega en obra"));
    EXPECT_EQ(u->cbxCondPago->currentText(), QStringLiteral("Contado"));
    EXPECT_EQ(qv::test::facturaAGuardar(w).idPrefactura, 0);  // a remission does not link the invoice
    qv::ui::Grid *g = u->grdDetalleFactura;
    ASSERT_EQ(g->rowCount(), 3);  // the blank row reused, one appended
    EXPECT_EQ(campoLinea(g, 1, CV::Redaccion), QStringLiteral("Material 500"));
    EXPECT_FALSE(campoLinea(g, 1, CV::ClaveProdServ).isEmpty());  // the product's SAT key
    EXPECT_EQ(campoLinea(g, 1, CV::Subtotal), QStringLiteral("500.00"));
    EXPECT_EQ(campoLinea(g, 1, CV::IVA), QStringLiteral("80.00"));
    EXPECT_EQ(campoLinea(g, 2, CV::Total), QStringLiteral("290.00"));
    EXPECT_EQ(campoLinea(g, 2, CV::IDCuentaContable), QString::number(idVentas));
    EXPECT_EQ(campoLinea(g, 1, CV::IDCtaIVA).toInt(), test::subcuentaFija("IVA POR COBRAR", "16"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("870.00"));

    // Loaded again, its lines follow the ones already there.
    cargaRemision(w, id);
    EXPECT_EQ(g->rowCount(), 5);
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,740.00"));

    // Saved as any captured invoice, with its balanced entry.
    ASSERT_TRUE(qv::test::eligeClave(u->cbxMetodoPago, QStringLiteral("PUE")));
    ASSERT_TRUE(qv::test::eligeClave(u->cbxFormaPago, QStringLiteral("03")));
    ASSERT_TRUE(qv::test::eligeClave(u->cbxUsoCFDI, QStringLiteral("G03")));
    ASSERT_TRUE(qv::test::eligeClave(u->cbxNomExportacion, QStringLiteral("01")));
    if (u->edtRFCCliente->text().size() == 12) u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 factura = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM facturas WHERE idfactura = %1").arg(factura)), 1740 * 10000);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = %1").arg(factura)), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                 "FROM contabilidad WHERE documento = 'Fac' AND iddocumento = %1")
                      .arg(factura)),
              0);
}

TEST_F(FacturaOrigen, APreInvoicePickedInTheDialogLinksTheInvoice) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    sql(QStringLiteral("INSERT INTO prefacturas (tipoprefactura, idempresa, idcliente, serie, numprefactura, fecha, "
                       "subtotal, iva, totalpagar, condicionesdepago, referencia) VALUES ('Prefactura', 1, :c, 'P', "
                       ":n, :f, 1000000, 160000, 1160000, 'Contado', :ref)"),
        {{QStringLiteral("c"), idCliente},
         {QStringLiteral("n"), 5},
         {QStringLiteral("f"), QDateTime(QDate(2026, 6, 1), QTime(10, 0))},
         {QStringLiteral("ref"), QStringLiteral("REF-5")}});
    const int id5 = int(uno(QStringLiteral("SELECT MAX(idprefactura) FROM prefacturas")));
    sql(QStringLiteral("INSERT INTO prefacturas (tipoprefactura, idempresa, idcliente, serie, numprefactura, fecha, "
                       "subtotal, iva, totalpagar, referencia) VALUES ('Prefactura', 1, :c, 'P', 6, :f, 0, 0, 0, "
                       "'REF-6')"),
        {{QStringLiteral("c"), idCliente}, {QStringLiteral("f"), QDateTime(QDate(2026, 6, 2), QTime(10, 0))}});
    sql(QStringLiteral("INSERT INTO \"prefacturas detalles\" (idprefactura, idproducto, descripcion, preciounitario, "
                       "cantidad, importe, subtotal, porcentajeiva, iva, totalpagar, idcuentacontable) VALUES (:p, "
                       ":prod, 'Asesoría', 1000000, 10000, 1000000, 1000000, 160000, 160000, 1160000, :cta)"),
        {{QStringLiteral("p"), id5}, {QStringLiteral("prod"), idProducto}, {QStringLiteral("cta"), idVentas}});

    int listados = 0;
    QString titulo, aviso;
    ui::ScopedModalDriver driver([&](QDialog &d) {
        auto *s = dynamic_cast<TfrmSelDocumento *>(&d);
        ASSERT_NE(s, nullptr);
        titulo = s->windowTitle();
        qv::ui::Grid *g = s->ui->grdDocumentos;
        listados = g->rowCount() - 1;
        // "Buscar..." without a number keeps the list.
        s->ui->edtNumFactura->clear();
        dlg->clear();
        QTest::mouseClick(s->ui->btnBuscar, Qt::LeftButton);
        aviso = dlg->lastText();
        // By number, then ticked and applied.
        s->ui->edtNumFactura->setText(QStringLiteral("5"));
        QTest::mouseClick(s->ui->btnBuscar, Qt::LeftButton);
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->cell(1, 1), QStringLiteral("P5"));
        EXPECT_EQ(g->cell(7, 1), QStringLiteral("116.00"));
        g->setChecked(0, 1, true);
        QTest::mouseClick(s->ui->btnAplicar, Qt::LeftButton);
    });
    QTest::mouseClick(w->ui->imgPrefacturas, Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("ESCUELA KEMPER URGATE  -  SELECCIONA UNA PREFACTURA"));
    EXPECT_EQ(listados, 2);  // both of this year up to the invoice date
    EXPECT_EQ(aviso, QStringLiteral("Capture el número de documento"));
    EXPECT_EQ(qv::test::facturaAGuardar(w).idPrefactura, id5);
    EXPECT_EQ(w->ui->edtReferencia->text(), QStringLiteral("REF-5"));
    EXPECT_EQ(campoLinea(w->ui->grdDetalleFactura, 1, CV::Redaccion), QStringLiteral("Asesoría"));
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("116.00"));
}

// A line of fees an individual invoices to a company, copied from a
// remission: its withholdings follow the capture's rule (two thirds of the
// IVA, RLIVA art. 3; ISR 10 % in the general regime, LISR art. 106) and are
// worked from the IVA's own rate, and the rate the line writes (the CFDI's
// TasaOCuota over a hundred) is two thirds of that same rate.  By hand:
//  - 15,000.00 at 16 % = 2,400.00; withheld 15,000.00 x 16 x 2 / 300 =
//    1,600.00 (at the rounded 10.6667 % it would be 1,600.005, the cent over:
//    1,600.01); rate 16 x 2 / 3 = 10.666667; ISR 15,000.00 x 10 % = 1,500.00;
//    total 15,000.00 + 2,400.00 - 1,600.00 - 1,500.00 = 14,300.00.
//  - 12,345.67 at the border zone's 8 % = 987.6536 (987.65); withheld
//    12,345.67 x 8 x 2 / 300 = 197,530.72 / 300 = 658.435733, at four
//    decimals 658.4357 (658.44); rate 8 x 2 / 3 = 5.333333 (TasaOCuota
//    0.053333: 12,345.67 x 0.053333 = 658.43, the amount within the cent;
//    the 16 % rate's 10.666667 would state 1,316.87); ISR 1,234.5670
//    (1,234.57); line total 12,345.67 + 987.6536 - 658.4357 - 1,234.567 =
//    11,440.3209 (11,440.32); the document's total is of its amounts in
//    cents: 12,345.67 + 987.65 - 658.44 - 1,234.57 = 11,440.31.
TEST_F(FacturaOrigen, ALineWithheldTwoThirdsOfItsIVAKeepsTheCentOfTheExactAmount) {
    const struct {
        qint64 centavos;
        int porcIVA;
        const char *subtotal, *iva, *retIVA, *porcRetIVA, *retISR, *total, *totalDocumento;
    } casos[] = {
        {1500000, 16, "15,000.00", "2,400.00", "1,600.00", "10.666667", "1,500.00", "14,300.00", "14,300.00"},
        {1234567, 8, "12,345.67", "987.65", "658.44", "5.333333", "1,234.57", "11,440.32", "11,440.31"},
    };
    // The firm an individual in the regime of business and professional
    // activities (612), as its settings hold it when the window opens.
    sqlFirm(QStringLiteral("UPDATE empresas SET tipopersona = 'Física', idregimen = (SELECT idregimenisr FROM "
                           "\"regimen isr\" WHERE cveregimen = '612') WHERE idempresa = 1"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.porcIVA);
        TfrmAltaFacElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        ASSERT_GT(idVentas, 0);
        dbm->TipoPersona = QStringLiteral("Física");
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = "
                               "'Honorarios externos personas físicas' WHERE idcuentacontable = ") +
                QString::number(idVentas));
        // The demo lists the municipality among the customers that withhold
        // nothing; here it withholds.
        sqlCentral(QStringLiteral("DELETE FROM \"rfc sin retenciones\" WHERE rfc = 'MCI7306249Y1'"));
        cargaRemision(w, remisionEnCentavos({c.centavos}, c.porcIVA));
        const qv::documents::ModeloLineasVenta *l = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
        ASSERT_EQ(l->ultima(), 1);
        using C = qv::documents::ColumnaVenta;
        EXPECT_EQ(l->texto(1, C::Subtotal), QLatin1String(c.subtotal));
        EXPECT_EQ(l->texto(1, C::IVA), QLatin1String(c.iva));
        EXPECT_EQ(l->texto(1, C::RetIVA), QLatin1String(c.retIVA));
        EXPECT_EQ(l->texto(1, C::PorcRetIVA), QLatin1String(c.porcRetIVA));
        EXPECT_EQ(l->texto(1, C::RetISR), QLatin1String(c.retISR));
        EXPECT_EQ(l->texto(1, C::Total), QLatin1String(c.total));
        EXPECT_TRUE(l->bandera(1, C::TieneRetencion));
        EXPECT_EQ(u->edtTotal->text(), QLatin1String(c.totalDocumento));
        delete frmAltaFacElecV33;
        frmAltaFacElecV33 = nullptr;
    }
}

// The rate a line writes for each withholding: two thirds of its own IVA
// rate, to the millionth of a percent, half up (16 x 2 / 3 = 10.6666667 ->
// 10.666667; 8 x 2 / 3 = 5.3333333 -> 5.333333; 11 x 2 / 3 = 7.3333333 ->
// 7.333333; 0 -> 0), any other rate as given to six decimals.
TEST(RetencionIVALinea, TheRateWrittenIsTwoThirdsOfTheLinesOwnIVA) {
    const double dosTercios = qv::documents::textoDosTerciosIVA().toDouble();
    const struct {
        double porcRetIVA;
        qv::Currency porcIVA;
        const char *texto;
    } casos[] = {
        {dosTercios, qv::Currency(16), "10.666667"}, {10.6667, qv::Currency(16), "10.666667"},
        {dosTercios, qv::Currency(8), "5.333333"},   {dosTercios, qv::Currency(11), "7.333333"},
        {dosTercios, qv::Currency(), "0.000000"},    {4.0, qv::Currency(16), "4.000000"},
        {6.0, qv::Currency(8), "6.000000"},          {0.0, qv::Currency(16), "0.000000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(qv::sales::textoTasaRetencionIVALinea(c.porcRetIVA, c.porcIVA), QLatin1String(c.texto))
            << c.porcRetIVA << " of " << c.porcIVA.toDouble();
}

}  // namespace
