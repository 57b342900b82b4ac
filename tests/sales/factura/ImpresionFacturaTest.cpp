// The printed representation of invoices from the window: the PDF of a
// stamped invoice after its save and with "&Ver Formato (PDF)" (its text and
// QR as a reader finds them), the template and copies chosen, the preview's
// line checks, and the files a print refuses to write.
#include "sales/factura/ImpresionVentanaFactura.h"
#include "tests/sales/factura/ImpresionFixture.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <gtest/gtest.h>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;
using namespace qv::test;

namespace {

class ImpresionFactura : public FacturaImpresa {};

TEST_F(ImpresionFactura, SavedInvoiceIsPrintedFromItsStampedXmlWithItsQr) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero)) << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(uuids.size(), 1);
    const QString nombre = QStringLiteral("EKU9003173C9_") + serie + QString::number(numero);
    const QString pdf = QDir(salida()).filePath(nombre + QStringLiteral(".pdf"));
    // The save wrote the PDF, showed it once, and dropped the unstamped draft.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(salida()).filePath(nombre + QStringLiteral(" (Sin Timbrar).xml"))));
    EXPECT_TRUE(leeArchivo(pdf).startsWith("%PDF"));
    if (!instalado(QStringLiteral("pdftotext"))) GTEST_SKIP() << "pdftotext no está instalado";
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(uuids.first())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ISD950921HE5"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("862.07"))) << texto.toStdString();
    if (instalado(QStringLiteral("zbarimg")) && instalado(QStringLiteral("pdftoppm"))) {
        const QStringList qr = qrDePdf(pdf, carpeta.path());
        ASSERT_FALSE(qr.isEmpty());
        EXPECT_TRUE(qr.first().contains(QStringLiteral("id=") + uuids.first())) << qr.first().toStdString();
        EXPECT_TRUE(qr.first().contains(QStringLiteral("re=ISD950921HE5"))) << qr.first().toStdString();
    }
}

TEST_F(ImpresionFactura, VerFormatoRemakesThePdfOnceAndClearsTheWindow) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero));
    const QString pdf = QDir(salida()).filePath(QStringLiteral("EKU9003173C9_%1%2.pdf").arg(serie).arg(numero));
    ASSERT_TRUE(QFile::remove(pdf));
    vistas.clear();
    TfrmAltaFacElecV33 *w = consulta(serie, numero);
    ASSERT_NE(w, nullptr);
    // The stored invoice is shown: its customer and the button to see its PDF.
    ASSERT_FALSE(w->ui->edtNomCliente->text().trimmed().isEmpty());
    ASSERT_TRUE(w->ui->btnVerPDF->isVisibleTo(w));
    // A second press while the report is on screen starts nothing.
    enVista = [w](QDialog &) { QTest::mouseClick(w->ui->btnVerPDF, Qt::LeftButton); };
    QTest::mouseClick(w->ui->btnVerPDF, Qt::LeftButton);
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(w->ui->edtNomCliente->text().isEmpty());
    EXPECT_TRUE(w->ui->edtNumFactura->text().isEmpty());
    // Once the report is closed the button prints again: the same invoice
    // typed anew in the same window shows its report a second time.
    enVista = nullptr;
    w->ui->edtSerie->setText(serie);
    w->ui->edtNumFactura->setText(QString::number(numero));
    QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
    ASSERT_FALSE(w->ui->edtNomCliente->text().trimmed().isEmpty());
    QTest::mouseClick(w->ui->btnVerPDF, Qt::LeftButton);
    EXPECT_EQ(vistas.size(), 2);
}

TEST_F(ImpresionFactura, TemplateAndCopiesOfThePrint) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    const QString rave = rutaPrograma() + QStringLiteral("Rave/");
    // The window of the series' version; the folio settings' template read
    // by the window opened anew.
    const auto ventana = [&](const QString &version, const char *plantilla) {
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET version = '%1', nomarchivorave = '%2' "
                               "WHERE nomcomprobante = 'Factura CFD'")
                    .arg(version, QString::fromLatin1(plantilla)));
        delete frmAltaFacElecV33;
        return abre(version == QLatin1String("3.3") ? "mniFacElecCFDIVer33" : "mniFacElecCFDIVer40");
    };
    const QString plantillaFolio = texto(QStringLiteral("SELECT nomarchivorave FROM \"empresas folios\" WHERE "
                                                        "nomcomprobante = 'Factura CFD'"));
    const struct {
        const char *edit, *version;
        bool notarios;
        QString esperado;
    } plantillas[] = {
        {"FacturaV32_2.rav", "4.0", false, rave + QStringLiteral("FacturaV33_3.rav")},
        {"FacturaV32_2.rav", "4.0", true, rave + QStringLiteral("FacturaV33_3_ComplNotarios.rav")},
        {"", "4.0", false, rave + QStringLiteral("Factura40.rav")},
        {"", "3.3", false, rave + QStringLiteral("Factura33.rav")},
        {"", "3.3", true, rave + QStringLiteral("Factura33_ComplNotarios.rav")},
    };
    for (const auto &p : plantillas) {
        w = ventana(QString::fromLatin1(p.version), qPrintable(plantillaFolio));
        ASSERT_NE(w, nullptr);
        w->ui->edtPlantilla->setText(rave + QString::fromLatin1(p.edit));
        EXPECT_EQ(ImpresionVentanaFactura(*w).PlantillaFactura(p.notarios), p.esperado) << p.edit << " " << p.version;
    }
    // A blank edit takes the folio settings' template.
    w = ventana(QStringLiteral("4.0"), "MiFacturaV32.rav");
    ASSERT_NE(w, nullptr);
    w->ui->edtPlantilla->clear();
    EXPECT_EQ(ImpresionVentanaFactura(*w).PlantillaFactura(false), rave + QStringLiteral("MiFacturaV33.rav"));
    w = ventana(QStringLiteral("4.0"), qPrintable(plantillaFolio));
    ASSERT_NE(w, nullptr);
    w->ui->edtPlantilla->setText(rave);

    // Copies: blank and 0 print one.
    QString serie;
    int numero = 0;
    delete w;
    ASSERT_TRUE(guardaUna(serie, numero));
    const struct {
        const char *copias;
        int esperado;
    } copias[] = {{"", 1}, {"0", 1}, {"-2", 1}, {"3", 3}};
    for (const auto &c : copias) {
        TfrmAltaFacElecV33 *v = consulta(serie, numero);
        ASSERT_NE(v, nullptr);
        v->ui->edtNumCopias->setText(QString::fromLatin1(c.copias));
        EXPECT_TRUE(ImpresionVentanaFactura(*v).GenerarPDFFactura()) << c.copias;
        EXPECT_EQ(ImpresionVentanaFactura(*v).Copias(), c.esperado) << c.copias;
        delete v;
    }
}

TEST_F(ImpresionFactura, PrintsThatCannotBeMadeSaySoOrStaySilent) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero));
    vistas.clear();
    const QString fuera = QDir(carpeta.path()).filePath(QStringLiteral("fuera.pdf"));
    // The name the invoice's stamped XML is stored under.
    const int id = ultimaFactura();
    const QString nombre = texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = %1").arg(id));
    ASSERT_FALSE(nombre.isEmpty());
    const auto ponNombre = [&](const QString &n) {
        db::Query q(firm(), QStringLiteral("UPDATE \"facturas xml\" SET nomarchivoxml = :n WHERE idfactura = :f"));
        q.bind(QStringLiteral("n"), n).bind(QStringLiteral("f"), id);
        q.exec();
    };
    struct Caso {
        const char *nombre;
        std::function<void(TfrmAltaFacElecV33 *)> prepara;
        QString mensaje;  // empty: nothing said
    };
    const Caso casos[] = {
        // A window with no invoice and no file name.
        {"sin archivo",
         [this](TfrmAltaFacElecV33 *) {
             delete frmAltaFacElecV33;
             abre();
         },
         QStringLiteral("No está seleccionado ningún Archivo XML")},
        // A stored name that would leave the output folder.
        {"nombre fuera de la carpeta",
         [&](TfrmAltaFacElecV33 *) {
             ponNombre(QStringLiteral("../fuera"));
             delete frmAltaFacElecV33;
             consulta(serie, numero);
         },
         QStringLiteral("El nombre del archivo XML no es válido: ../fuera")},
        // The stamped XML is gone: no PDF and nothing to say.
        {"xml borrado",
         [&](TfrmAltaFacElecV33 *) { QFile::remove(QDir(salida()).filePath(nombre + QStringLiteral(".xml"))); },
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacElecV33 *w = consulta(serie, numero);
        ASSERT_NE(w, nullptr);
        c.prepara(w);
        w = frmAltaFacElecV33;  // another window when the case opened one
        ASSERT_NE(w, nullptr);
        dlg->clear();
        EXPECT_FALSE(ImpresionVentanaFactura(*w).GenerarPDFFactura());
        EXPECT_EQ(dlg->lastText(), c.mensaje);
        EXPECT_TRUE(vistas.isEmpty());
        ponNombre(nombre);
        delete w;
    }
    EXPECT_FALSE(QFileInfo::exists(fuera));
}

TEST_F(ImpresionFactura, PreviewChecksTheLinesThenPrintsTheUnstampedDocument) {
    TfrmAltaFacElecV33 *w = captura();
    ASSERT_NE(w, nullptr);
    qv::ui::Grid *g = w->ui->grdDetalleFactura;
    const int idProducto = campoLinea(g, 1, CV::IDProducto).toInt(), idVentas = campoLinea(g, 1, CV::IDCuentaContable).toInt(), idIVA = campoLinea(g, 1, CV::IDCtaIVA).toInt();
    int construidas = 0;
    // The builder of the test names the draft as the print finds it (the
    // firm's RFC, "_", the series and folio) in the output folder.
    TfrmAltaFacElecV33::ConstruirVistaPrevia = [&](TfrmAltaFacElecV33 &v) {
        ++construidas;
        CFDIFactura cfdi(v);
        documents::TimbradoCFDI road(cfdi.OpcionesTimbrado(SelladoVentanaFactura(v).Version()));
        road.NomArchivo = QStringLiteral("EKU9003173C9_") + SelladoVentanaFactura(v).SerieFolio();
        road.ArchivoXMLSinTimbrar =
            QDir(road.opciones().rutaSalida).filePath(road.NomArchivo + QStringLiteral(" (Sin Timbrar).xml"));
        cfdi.TomarArchivos(road);
        return escribeArchivo(road.ArchivoXMLSinTimbrar, leeArchivo(satPath(QStringLiteral("samples/cfdiutils_cfdi40-valid.xml"))));
    };
    // An exempt first line carrying IVA, and a zero row that is neither checked nor printed.
    linea(w, 1, idProducto, idVentas, idIVA, "1000", "160", "1160", true);
    linea(w, 2, 0, 0, 0, "0", "0", "0");
    dlg->clear();
    QTest::mouseClick(w->ui->btnVistaPrevia, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Este producto debe estar exento de IVA, verifique. Fila: 1. "));
    EXPECT_EQ(construidas, 0);
    EXPECT_TRUE(vistas.isEmpty());

    linea(w, 1, idProducto, idVentas, idIVA, "1000", "160", "1160");
    dlg->clear();
    QTest::mouseClick(w->ui->btnVistaPrevia, Qt::LeftButton);
    EXPECT_EQ(construidas, 1);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const QString pdf = QDir(salida()).filePath(QStringLiteral("EKU9003173C9_") + facturaAGuardar(w).folio +
                                                QStringLiteral("_SinTimbrar.pdf"));
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_EQ(facturaAGuardar(w).estadoRegistro, QStringLiteral("Pendiente de pago"));
    // A preview is never stamped: the window holds no folio fiscal.
    EXPECT_TRUE(SelladoVentanaFactura(*w).UUID().isEmpty());

    // A builder that fails stops before any PDF, with its own words or the fixed sentence.
    TfrmAltaFacElecV33::ConstruirVistaPrevia = [](TfrmAltaFacElecV33 &) { return false; };
    vistas.clear();
    dlg->clear();
    QTest::mouseClick(w->ui->btnVistaPrevia, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se pudo crear la vista previa"));
    EXPECT_TRUE(vistas.isEmpty());
}

}  // namespace
