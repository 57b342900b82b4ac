// A 3.3 invoice with the carta porte 2.0 complement captured in the window,
// saved, sealed with the SAT's test certificate and stamped by the local
// provider server: the stamped file passes the SAT schema (complement
// included), its seal verifies over the original string the SAT's XSLT makes
// of it, and the carta porte records are stored with the invoice.
#include "CartaPorteFixture.h"
#include "sales/factura/SelladoVentanaFactura.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/bindings/cfdv3340.h"
#include "platform/crypto/TOpenSSL.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/ServidorPrueba.h"

#include <QFileInfo>

using namespace qv;

namespace {

// The stamp the local server hands back for every request in this fixture; the test later looks
// for it in the stored xml to know that the stamped document, not the one sent, was kept.
const QString kUUID = QStringLiteral("3C1E2B4A-5D6F-4A7B-8C9D-0E1F2A3B4C5D");

class CartaPorteCfdi : public test::CartaPorteTest {
protected:
    // The base SetUp switches the document off, so it is switched back on after that call, never
    // before. The server is started ahead of the UPDATE because its address goes into the series'
    // row.
    void SetUp() override {
        CartaPorteTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone, so both
        // are asked about here before the firm and func are used.
        if (IsSkipped() || HasFatalFailure()) return;
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        TfrmAltaFacElecV33::AjustarTimbrado = nullptr;
        qputenv("QUORVANTA_PAC_TIMEOUT", "5");
        ventaGravada(idSubcuenta, idProducto);
        if (HasFatalFailure()) return;
        ASSERT_GT(operador(5, QStringLiteral("B"), QString()), 0) << func->MensajeError.toStdString();
        // The SAT's colonias of the sender's, the addressee's and the
        // operator's postal codes: carta porte writes their keys.
        sqlFirm(
            QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (numcolonia, clavecolonia, clavecodpostal, "
                           "nomcolonia) VALUES (90, '0001', '44100', 'Centro'), (91, '0010', '45100', 'Centro')"));
        servidor = std::make_unique<prueba::ServidorPrueba>(
            [](const prueba::PeticionHttp &p) { return prueba::respuestaTimbrado(p, kUUID); });
        // Both address columns take the same parameter, so the request and its answer go to the
        // local server.
        db::Query q(firm(), QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                           "urltimbrado = :u, urltimbradoresp = :u, version = '3.3' "
                                           "WHERE nomcomprobante = 'Factura CFD'"));
        q.bind(QStringLiteral("u"), servidor->url(QStringLiteral("/timbrado")));
        q.exec();
    }
    // The timeout lives in the environment of the process, so it is removed here or later tests
    // would inherit it. The base TearDown, which deletes the window and restores the document
    // function, runs last.
    void TearDown() override {
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        CartaPorteTest::TearDown();
    }
    QString mensajes() const { return dlg->texts().join(QLatin1Char('|')); }

    std::unique_ptr<prueba::ServidorPrueba> servidor;
    int idSubcuenta = 0, idProducto = 0;
};

TEST_F(CartaPorteCfdi, StampedInvoicePassesTheSchemaAndTheSatOriginalString) {
    // The file looked for further down carries the RFC at the head of its name.
    dbmAdministrativo->NomArchivoRFC = true;
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(SelladoVentanaFactura(*w).Version(), QStringLiteral("3.3"));
    auto *u = w->ui.get();
    cliente(w);
    lineaFlete(w, idProducto, "Flete Guadalajara - Monterrey");

    u->edtTotalDistRec->setText(QStringLiteral("850"));
    // The origin is captured without a distance; the single destination carries the whole 850 that
    // the total states.
    ubicacion(w, "Origen",
              persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"), QStringLiteral("Remitente Uno"), 901),
              "01/07/2026", "08:00:00");
    ubicacion(w, "Destino",
              persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"),
                      QStringLiteral("Destinatario Uno"), 902),
              "02/07/2026", "", "850");
    // The weights add up to the gross total typed below: 10.5 + 20.25 = 30.75, in two goods lines.
    mercancia(w, "10101500", "2", "10.5", "12", "10.5");
    mercancia(w, "12352104", "1.5", "20.25");
    u->edtNumTotalMerc->setText(QStringLiteral("2"));
    u->edtPesoBrutoTotal->setText(QStringLiteral("30.75"));
    autotransporte(w, false);
    // Puts the operator's address in the document, which is why the operator's postal code needs
    // its colonia in SetUp.
    u->chkConDomicilio->setChecked(true);
    // Row 0 holds the headings, so two captured rows make a count of 3. A capture the window
    // refused stops the test here with its messages, not later as a failed save.
    ASSERT_EQ(u->grdUbicacionesCP->rowCount(), 3) << mensajes().toStdString();
    ASSERT_EQ(u->grdMercancias->rowCount(), 3) << mensajes().toStdString();

    // Emptied so that the last text checked below belongs to the save and not to the capture.
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), 1);
    // The carta porte invoice of the CFDI corpus: the same bytes every time.
    test::comparaConCorpus(QStringLiteral("factura-33-carta-porte"), test::documentoEnviado(*servidor),
                           SelladoVentanaFactura(*w).CadenaOriginal());

    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    // The freight concept registered for the customer is stamped under its
    // number in the customer's catalogue.
    test::comparaConCatalogo(firm(), id, test::documentoEnviado(*servidor));
    // The number comes from the stored invoice: with numfactura 12 the name ends in
    // "A12__Timbrado.xml".
    const QString archivo = carpeta.filePath(QStringLiteral("FAC")) + QStringLiteral("/EKU9003173C9 - A") +
                            QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = ") +
                                                QString::number(id))) +
                            QStringLiteral("__Timbrado.xml");
    ASSERT_TRUE(QFileInfo::exists(archivo)) << archivo.toStdString();
    // When the validator is not installed, found is false and the schema check is passed over, not
    // failed.
    const test::ToolResult esquema = test::validateFile(archivo, QStringLiteral("cfdi33-with-complements.xsd"));
    if (esquema.found) {
        EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
    }
    // The option --nonet keeps xsltproc from fetching anything over the network, so the stylesheet
    // works from local files.
    const test::ToolResult sat = test::runTool(
        QStringLiteral("xsltproc"),
        {QStringLiteral("--nonet"),
         test::satPath(QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")), archivo});
    // Read outside the block below, so that the stamp is still checked on a machine without
    // xsltproc.
    TCFD leido(cfdi33);
    ASSERT_TRUE(leido.CargarArchivo(archivo));
    if (sat.found) {
        ASSERT_EQ(sat.exitCode, 0) << sat.output().toStdString();
        // The carta porte is part of what the seal covers.
        EXPECT_TRUE(sat.out.contains("|2.0|No|850|")) << sat.out.toStdString();
        // The two strings are compared as UTF-8 bytes, since the seal is taken over bytes. The
        // seal is then verified over the XSLT's output, so that check does not lean on the
        // program's own string.
        EXPECT_EQ(leido.CadenaOriginalUtf8().toStdString(), sat.out.toStdString());
        EXPECT_TRUE(VerificarSello(sat.out, leido.Comprobante->Get_Sello(),
                                   TOpenSSL().LeerCertificado(test::satCsd().cer), tdSHA256));
    }
    EXPECT_TRUE(leido.TieneTimbre());

    const QString xml = texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id);
    EXPECT_TRUE(xml.contains(QStringLiteral("cartaporte20:CartaPorte"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(kUUID));
    // The locations, goods, truck and operator hang from this header id, and the counts below are
    // made by it.
    const qint64 idcp = uno(QStringLiteral("SELECT idfacturacartaporte FROM \"facturas carta porte\" WHERE idfactura = ") +
                            QString::number(id));
    ASSERT_GT(idcp, 0);
    for (const auto &[tabla, filas] : std::vector<std::pair<const char *, int>>{
             {"facturas carta porte ubicaciones", 2},
             {"facturas carta porte mercancias", 2},
             {"facturas carta porte autotransportes", 1},
             {"facturas carta porte figuratransporte", 1}})
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE idfacturacartaporte = %2")
                          .arg(QString::fromLatin1(tabla))
                          .arg(idcp)),
                  filas)
            << tabla;
}

}  // namespace
