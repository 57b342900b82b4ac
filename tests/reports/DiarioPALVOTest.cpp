// The daily sales report and its comparison with a folder of CFDI.  The
// folder holds the SAT's own samples (a 3.3 invoice of 12/01/2018 and a 4.0
// one of 24/01/2025) and documents sealed here with the SAT's test seal
// certificate: a 4.0 invoice found by series and folio, a 4.0 one without a
// stamp, a 3.3 one with no invoice in the books, a 4.0 credit note, a file
// that is no CFDI, one in a subfolder and one that is no XML.
#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "platform/net/Soap.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Espera.h"
#include "platform/ui/Modal.h"
#include "reports/ComparacionCFDI.h"
#include "reports/TfrmRepDiarioPALVO.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepDiarioPALVO.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using qv::test::money;

namespace {

const QString kUUID33 = QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC");
const QString kUUID40 = QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007");

// A document of the version sealed with the SAT's test certificate and,
// with a UUID, stamped: a TimbreFiscalDigital under its Complemento.
QByteArray sellado(TVersionCFD version, const char *serie, const char *folio, const char *fecha, const char *tipo,
                   const QString &uuid) {
    TCFD cfd(version);
    cfdv3340::TXMLComprobante *c = cfd.Comprobante;
    c->Set_Serie(QString::fromLatin1(serie));
    c->Set_Folio(QString::fromLatin1(folio));
    c->Set_Fecha(QString::fromLatin1(fecha));
    c->Set_FormaPago(QStringLiteral("01"));
    c->Set_SubTotal(QStringLiteral("100.00"));
    c->Set_Moneda(QStringLiteral("MXN"));
    c->Set_Total(QStringLiteral("116.00"));
    c->Set_TipoDeComprobante(QString::fromLatin1(tipo));
    if (version == cfdi40) c->Set_Exportacion(QStringLiteral("01"));
    c->Set_MetodoPago(QStringLiteral("PUE"));
    c->Set_LugarExpedicion(QStringLiteral("64000"));
    c->Get_Emisor()->Set_Rfc(QStringLiteral("EKU9003173C9"));
    c->Get_Emisor()->Set_Nombre(QStringLiteral("ESCUELA KEMPER URGATE"));
    c->Get_Emisor()->Set_RegimenFiscal(QStringLiteral("601"));
    c->Get_Receptor()->Set_Rfc(QStringLiteral("XAXX010101000"));
    c->Get_Receptor()->Set_Nombre(QStringLiteral("PUBLICO EN GENERAL"));
    c->Get_Receptor()->Set_UsoCFDI(QStringLiteral("S01"));
    cfdv3340::TXMLConcepto *concepto = c->Get_Conceptos()->Add();
    concepto->Set_ClaveProdServ(QStringLiteral("01010101"));
    concepto->Set_Cantidad(QStringLiteral("1"));
    concepto->Set_ClaveUnidad(QStringLiteral("ACT"));
    concepto->Set_Descripcion(QStringLiteral("Venta"));
    concepto->Set_ValorUnitario(QStringLiteral("100.00"));
    concepto->Set_Importe(QStringLiteral("100.00"));
    const qv::test::SatCsd csd = qv::test::satCsd();
    QString resultado;
    cfd.SellarOpenSSL(csd.cer, csd.key, csd.password, resultado);
    EXPECT_EQ(resultado, QStringLiteral("OK")) << serie << folio;
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("doc.xml"));
    cfd.GuardarArchivo(ruta);
    QByteArray xml = qv::test::readFile(ruta);
    if (uuid.isEmpty()) return xml;
    const QString timbre =
        QStringLiteral(
            "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
            "Version=\"1.1\" UUID=\"%1\" FechaTimbrado=\"%2\" RfcProvCertif=\"SPR190613I52\" "
            "SelloCFD=\"U2VsbG8=\" NoCertificadoSAT=\"30001000000500003456\" SelloSAT=\"U2VsbG8=\"/>")
            .arg(uuid, QString::fromLatin1(fecha));
    return qv::net::conComplemento(xml, timbre.toUtf8());
}

class DiarioPALVO : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        // 12/01/2018: the SAT's 3.3 sample is H-11541; H-11542 has no XML.
        factura("H", 11541, QDate(2018, 1, 12), kUUID33);
        factura("H", 11542, QDate(2018, 1, 12), QStringLiteral("DDDDDDDD-0000-4000-8000-000000000001"));
        // 24/01/2025: the SAT's 4.0 sample is O-52375239; Q-7 is found by
        // series and folio; Q-8's XML has no stamp; R-1 has no XML.
        factura("O", 52375239, QDate(2025, 1, 24), kUUID40.toLower());
        factura("Q", 7, QDate(2025, 1, 24), QStringLiteral("EEEEEEEE-0000-4000-8000-000000000007"));
        factura("Q", 8, QDate(2025, 1, 24), {});
        factura("R", 1, QDate(2025, 1, 24), {});
        factura("R", 2, QDate(2025, 1, 25), {});

        carpeta = dir.filePath(QStringLiteral("xml"));
        ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("/sub")));
        for (const char *muestra : {"cfdiutils_cfdi33-real.xml", "cfdiutils_cfdi40-real.xml"})
            ASSERT_TRUE(QFile::copy(qv::test::satPath(QStringLiteral("samples/") + QString::fromLatin1(muestra)),
                                    carpeta + u'/' + QString::fromLatin1(muestra)));
        escribe("q7.xml", sellado(cfdi40, "Q", "0007", "2025-01-24T10:00:00", "I",
                                  QStringLiteral("AAAAAAAA-1111-4111-8111-111111111111")));
        escribe("q8.xml", sellado(cfdi40, "Q", "8", "2025-01-24T11:00:00", "I", {}));
        escribe("z99.xml", sellado(cfdi33, "Z", "99", "2025-01-24T12:00:00", "I",
                                   QStringLiteral("BBBBBBBB-2222-4222-8222-222222222222")));
        escribe("nota.xml", sellado(cfdi40, "NC", "3", "2025-01-24T13:00:00", "E",
                                    QStringLiteral("CCCCCCCC-3333-4333-8333-333333333333")));
        escribe("roto.xml", QByteArray("<?xml version=\"1.0\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob"));
        escribe("sub/r1.xml", sellado(cfdi40, "R", "1", "2025-01-24T14:00:00", "I",
                                      QStringLiteral("FFFFFFFF-4444-4444-8444-444444444444")));
        escribe("leeme.txt", QByteArray("no es un CFDI"));
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    void factura(const char *serie, qint64 numero, const QDate &dia, const QString &uuid) {
        Tfunc::FacturaMaestro m = maestro(numero, serie);
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        m.condPago = QStringLiteral("CONTADO");
        m.metodoPago = QStringLiteral("PUE");
        m.observaciones = QStringLiteral("Obs ") + QString::fromLatin1(serie);
        const int id = f().AltaFacturaMaestro(m);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        ASSERT_GT(f().AltaFacturaDetalle(linea(id, "100")), 0) << f().MensajeError.toStdString();
        if (!uuid.isEmpty()) {
            ASSERT_GT(f().ActualizaUUIDFactura(id, uuid), 0) << f().MensajeError.toStdString();
        }
    }
    void escribe(const char *nombre, const QByteArray &bytes) {
        ASSERT_TRUE(qv::test::writeFile(carpeta + u'/' + QString::fromLatin1(nombre), bytes)) << nombre;
    }
    TfrmRepDiarioPALVO *abre() {
        w = new TfrmRepDiarioPALVO;
        w->show();
        return w;
    }
    void fecha(const char *texto) {
        qv::test::estados::escribe(w->ui->edtFecha, QString::fromLatin1(texto));
        QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
    }
    // The folder chosen with "Examinar..." and compared.
    void compara(const QString &directorio) {
        dlg->answerFile(directorio);
        QTest::mouseClick(w->ui->btnExaminar, Qt::LeftButton);
        EXPECT_EQ(w->ui->edtDirectorio->text(), QDir::toNativeSeparators(directorio));
        dlg->clear();
        QTest::mouseClick(w->ui->btnComparar, Qt::LeftButton);
    }

    QTemporaryDir dir;
    QString carpeta;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepDiarioPALVO> w;
};

// The day's invoices with their exempt and taxed amounts, one row each; a
// day without invoices says so and leaves one blank row.
TEST_F(DiarioPALVO, DailyReportOfADay) {
    abre();
    EXPECT_EQ(w->ui->PageControl->currentWidget(), w->ui->tbsRepDiario);
    fecha("24/01/2025");
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    const auto *m = static_cast<ModeloRejilla *>(w->ui->grdRepDiario->model());
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("REPORTE DIARIO DE VENTAS DEL DIA: 24/01/2025"));
    EXPECT_TRUE(m->celda(0, 0).contains(QStringLiteral("      Fecha Imp. "))) << m->celda(0, 0).toStdString();
    qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdRepDiario, 3), "palvo_diario");

    fecha("26/01/2025");
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No hay ventas en este día")});
    EXPECT_EQ(m->rowCount(), 4);

    // A date that is none is told, and the report keeps the day it had.
    dlg->clear();
    fecha("31/02/2025");
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'31/02/2025' no es una fecha válida.")});
    EXPECT_EQ(w->FechaReporte, QDate(2025, 1, 26));

    // "Limpiar pantalla" leaves the titles and one blank row.
    fecha("24/01/2025");
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(m->rowCount(), 7);
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("REPORTE DIARIO DE VENTAS DEL DIA: 24/01/2025"));
}

// The folder against each day: the SAT's samples found by UUID (whatever
// its case), a document of our own by series and folio (its folio
// "0007"), an XML without a stamp and an invoice without an XML marked
// "No se encontró en el SAT", an XML without an invoice "No se encontró en
// el Sistema", the file that is no CFDI named; credit notes, other days,
// subfolders and other files left out.
TEST_F(DiarioPALVO, FolderAgainstTheDaysInvoices) {
    abre();
    QTest::mouseClick(w->ui->PageControl->tabBar(), Qt::LeftButton, {},
                      w->ui->PageControl->tabBar()->tabRect(1).center());
    EXPECT_EQ(w->ui->PageControl->currentWidget(), w->ui->tbsConciliar);
    const std::pair<const char *, const char *> dias[] = {{"24/01/2025", "palvo_comparar_2025"},
                                                          {"12/01/2018", "palvo_comparar_2018"}};
    for (const auto &[dia, esperado] : dias) {
        SCOPED_TRACE(dia);
        fecha(dia);
        dlg->clear();
        compara(carpeta);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
        qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdComparar, 2), esperado);
    }
    // A day with no invoice in the books still lists its XML.
    fecha("25/01/2018");
    dlg->clear();
    QTest::mouseClick(w->ui->btnComparar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No hay registro de ventas en el sistema, de este día")});
}

// The comparison under the wait: its text shows, and "Cancelar" leaves no
// comparison on screen, neither half of this one nor the one before.
TEST_F(DiarioPALVO, CancelledComparisonLeavesNothingHalfDone) {
    abre();
    fecha("24/01/2025");
    compara(carpeta);
    EXPECT_NE(qv::test::estados::volcado(w->ui->grdComparar, 2), QStringLiteral("||||||||\n"));
    const int umbral = qv::ui::Espera::UmbralMs;
    qv::ui::Espera::UmbralMs = 0;
    QString texto;
    qv::ui::Espera::AlMostrar = [&texto](QProgressDialog &d) {
        texto = d.labelText();
        d.cancel();
    };
    compara(carpeta);
    qv::ui::Espera::AlMostrar = nullptr;
    qv::ui::Espera::UmbralMs = umbral;
    EXPECT_EQ(texto, QStringLiteral("Comparando los XML de la carpeta..."));
    EXPECT_EQ(qv::test::estados::volcado(w->ui->grdComparar, 2), QStringLiteral("||||||||\n"));
    EXPECT_TRUE(w->isEnabled());
}

// A folder not given, not there or without XML is refused with its
// message, the comparison grid as it was.
TEST_F(DiarioPALVO, FolderRefusals) {
    abre();
    fecha("24/01/2025");
    const QString vacia = dir.filePath(QStringLiteral("vacia"));
    ASSERT_TRUE(QDir().mkpath(vacia));
    ASSERT_TRUE(qv::test::writeFile(vacia + QStringLiteral("/leeme.txt"), "nada"));
    const QString noExiste = dir.filePath(QStringLiteral("no_existe"));
    const std::pair<QString, QString> casos[] = {
        {QString(), QStringLiteral("Debe seleccionar la carpeta donde se encuentran los xml")},
        {noExiste, QStringLiteral("No existe la carpeta ") + noExiste},
        {vacia, QStringLiteral("La carpeta ") + vacia + QStringLiteral(" no tiene archivos XML (CFDI)")},
    };
    for (const auto &[carpetaCaso, mensaje] : casos) {
        SCOPED_TRACE(mensaje.toStdString());
        w->ui->edtDirectorio->setText(carpetaCaso);
        dlg->clear();
        QTest::mouseClick(w->ui->btnComparar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{mensaje});
        EXPECT_EQ(w->focusWidget(), w->ui->edtDirectorio);
        EXPECT_EQ(qv::test::estados::volcado(w->ui->grdComparar, 2), QStringLiteral("||||||||\n"));
    }
}

// The daily grid in Excel under "DIARIO DE VENTAS DEL" and the day, read
// back: its title rows, an invoice and its figures.
TEST_F(DiarioPALVO, ExcelExportReadsBack) {
    abre();
    fecha("24/01/2025");
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString libro = dir.filePath(QStringLiteral("diario.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(propuesto.contains(QStringLiteral("DIARIO DE VENTAS DEL 2025-01-24"))) << propuesto.toStdString();
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("REPORTE DIARIO DE VENTAS DEL DIA: 24/01/2025"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("|Q|7|EEEEEEEE-0000-4000-8000-000000000007|"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("|0|100|100|16|116|CONTADO|PUE|Obs Q|Timbrado"))) << filas.toStdString();
    // The titles' colour was for the workbook only.
    EXPECT_FALSE(static_cast<ModeloRejilla *>(w->ui->grdRepDiario->model())->fondo(0, 0).isValid());
}

// On paper: the print date, the report's day and the invoices' figures.
TEST_F(DiarioPALVO, PrintedReport) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    abre();
    fecha("24/01/2025");
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString pdf = dir.filePath(QStringLiteral("diario.pdf"));
    w->Reporte(w->ui->grdRepDiario, w->TitulosImpresion(), true)->exportaPdf(pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Fecha de impresión"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DIARIO DE VENTAS DEL: 24/01/2025"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("EEEEEEEE-0000-4000-8000-000000000007"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("116.00"))) << texto.toStdString();
}

// The matching alone: the later of two XML of one invoice stays, a UUID
// matches whatever its case, a folio is read as a number.
TEST(ComparacionCFDI, LaterXmlOfOneInvoiceStays) {
    const QDate dia(2025, 1, 24);
    ComparacionCFDI c({{dia, "A", "5", "abc-1"}, {dia, "A", "6", ""}}, dia);
    c.ComparaDocumento({dia, "X", "1", "ABC-1"});
    c.ComparaDocumento({dia, "A", ComparacionCFDI::FolioNumerico("006"), "U-6"});
    c.ComparaDocumento({dia, "A", "6", "U-6B"});
    c.ComparaDocumento({dia.addDays(1), "A", "5", ""});
    ASSERT_EQ(c.Filas().size(), 2);
    EXPECT_EQ(c.Filas()[0].sat.serie, QStringLiteral("X"));
    EXPECT_EQ(c.Filas()[1].sat.uuid, QStringLiteral("U-6B"));
    EXPECT_FALSE(c.Filas()[1].noEnSAT());
    EXPECT_EQ(ComparacionCFDI::FolioNumerico(" 0000123456 "), QStringLiteral("123456"));
    EXPECT_EQ(ComparacionCFDI::FolioNumerico("123ABC"), QStringLiteral("123ABC"));
}

}  // namespace
