// One CFDI 4.0 invoice of the demo firm from capture to cancellation with
// the window's own stamping road: stamped at the local provider server, its
// PDF read back (text and QR), mailed with both files to the local SMTP
// server, then cancelled at the same provider and in the books.
#include "tests/sales/factura/ImpresionFixture.h"
#include "tests/support/LocalSmtpServer.h"
#include "tests/support/ServidorPrueba.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace qv;
using namespace qv::test;

namespace {

// Runs the window's real stamping code against servers inside the test, where the base fixture
// would put a sample in place. SetUp points the firm's folio row and mail account at those
// servers, and prepares a taxed sales account and a product for the capture. The provider's
// handler leaves the UUID it issued in a member, and the test then looks for that value in the
// PDF, the QR code, the mailed XML and the cancellation request. The mail steps run only if the
// SMTP server started, and the PDF text and QR steps only if their tools are installed.
class ImpresionTimbrada : public FacturaImpresa {
protected:
    void SetUp() override {
        FacturaImpresa::SetUp();
        // A return inside the base SetUp ends only that function, so its skip or fatal failure has
        // to be checked again here.
        if (IsSkipped() || HasFatalFailure()) return;
        // Has to follow the base SetUp, which installs timbra in this same hook; the base TearDown
        // sets it back to null.
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        qputenv("QUORVANTA_PAC_TIMEOUT", "5");
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const prueba::PeticionHttp &p) {
            if (p.cuerpo.contains("CancelarCFDI"))
                return prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."));
            // A request that is not a cancellation counts as a stamping. The counter is padded to
            // twelve decimal digits, so the first UUID ends in 000000000001 and each later one
            // differs.
            uuid = QStringLiteral("6F0B2C1A-4D3E-4F5A-9B8C-%1").arg(++timbres, 12, 10, QLatin1Char('0'));
            return prueba::respuestaTimbrado(p, uuid);
        });
        db::Query f(firm(), QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                           "urltimbrado = :u, urltimbradoresp = :u WHERE nomcomprobante = 'Factura CFD'"));
        f.bind(QStringLiteral("u"), servidor->url());
        f.exec();
        // Without the SMTP server no mail account is stored, and the rest of the test still runs.
        if (smtp.started()) {
            qputenv("QUORVANTA_SMTP_CA_FILE", smtp.caFile().toUtf8());
            db::Query q(firm(), QStringLiteral("INSERT INTO \"empresas correo\" (idempresa, nombre, direccioncorreo, "
                                               "usuariocorreo, passwordcorreo, hostsmtp, puertosmtp, ssloptions, "
                                               "usuario) VALUES (1, 'Escuela Kemper', :d, :d, :p, '127.0.0.1', :pt, "
                                               "1, 'ADMIN')"));
            // One value fills both the address and the user columns, while the password is stored
            // as EncriptaTexto returns it.
            q.bind(QStringLiteral("d"), LocalSmtpServer::user());
            q.bind(QStringLiteral("p"), func->EncriptaTexto(LocalSmtpServer::password()));
            q.bind(QStringLiteral("pt"), smtp.implicitTlsPort());
            q.exec();
        }
        idSubcuenta = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
            "AND s.posicion = 1")));
        // With both flags at zero the account is neither exempt nor zero-rated, which the 16 % IVA
        // in the expected total depends on.
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0, "
                               "nomcuentafijo = 'Asesorias' WHERE idcuentacontable = ") +
                QString::number(idSubcuenta));
        idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
    }
    void TearDown() override {
        // The handler writes uuid and timbres, which are destroyed before servidor because they
        // are declared after it. Ending the server here keeps it from outliving them.
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        qunsetenv("QUORVANTA_SMTP_CA_FILE");
        FacturaImpresa::TearDown();
    }

    std::unique_ptr<prueba::ServidorPrueba> servidor;
    LocalSmtpServer smtp;
    QString uuid;
    std::atomic<int> timbres{0};
    int idSubcuenta = 0, idProducto = 0;
};

TEST_F(ImpresionTimbrada, IssuedPrintedMailedAndCancelled) {
    ASSERT_GT(idSubcuenta, 0);
    ASSERT_GT(idProducto, 0);
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    eligeCliente2(w, true);
    auto *u = w->ui.get();
    qv::test::eligeProducto(w, idProducto);
    qv::test::tecleaYEnter(u->edtCuentaVenta, "1");
    // 2 × 1,500 = 3,000; IVA 16 % = 480; total 3,480, the figure expected in the PDF and the QR
    // code.
    qv::test::teclea(u->edtCantidad, QStringLiteral("2"));
    qv::test::teclea(u->edtPrecio, QStringLiteral("1500"));
    u->mmoConcepto->setPlainText(QStringLiteral("Asesoría fiscal de junio"));
    u->cbxClaveProdServ->setCurrentIndex(1);
    u->cbxUniMedS->setCurrentIndex(1);
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    // Row 0 holds the captions, so an invoice of one line has two rows.
    ASSERT_EQ(u->grdDetalleFactura->rowCount(), 2) << dlg->texts().join(u'|').toStdString();
    u->edtPara->setText(QStringLiteral("cobranza@cliente.mx"));

    dlg->clear();
    if (smtp.started()) dlg->answer(ui::Answer::Yes);  // "¿Desea enviar por correo la factura?"
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << dlg->texts().join(u'|').toStdString();
    // Only the stamping branch of the handler sets uuid, so a value here shows that the save
    // reached the provider.
    ASSERT_FALSE(uuid.isEmpty());
    const int id = ultimaFactura();
    const QString nombre = texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = %1").arg(id));
    ASSERT_FALSE(nombre.isEmpty());
    const QString pdf = QDir(salida()).filePath(nombre + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(vistas.size(), 1);
    if (instalado(QStringLiteral("pdftotext"))) {
        const QString t = textoPdf(pdf);
        EXPECT_TRUE(t.contains(uuid)) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("EKU9003173C9"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("3,480.00"))) << t.toStdString();
    }
    if (instalado(QStringLiteral("zbarimg")) && instalado(QStringLiteral("pdftoppm"))) {
        const QStringList qr = qrDePdf(pdf, carpeta.path());
        ASSERT_FALSE(qr.isEmpty());
        EXPECT_TRUE(qr.first().contains(QStringLiteral("id=") + uuid)) << qr.first().toStdString();
        EXPECT_TRUE(qr.first().contains(QStringLiteral("re=EKU9003173C9"))) << qr.first().toStdString();
        // The QR code states the total with ten integer digits and six decimals, so 3,480 is
        // padded with zeros on both sides.
        EXPECT_TRUE(qr.first().contains(QStringLiteral("tt=0000003480.000000"))) << qr.first().toStdString();
    }
    if (smtp.started()) {
        const auto recibidos = smtp.received();
        ASSERT_EQ(recibidos.size(), 1) << dlg->texts().join(u'|').toStdString();
        EXPECT_TRUE(LocalSmtpServer::attachment(recibidos.first().raw, nombre + QStringLiteral(".xml")).contains(uuid.toUtf8()));
        EXPECT_TRUE(LocalSmtpServer::attachment(recibidos.first().raw, nombre + QStringLiteral(".pdf")).startsWith("%PDF"));
    }

    // Cancelled from the consult window.
    const QString serie = texto(QStringLiteral("SELECT serie FROM facturas WHERE idfactura = %1").arg(id)).trimmed();
    const int numero = int(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = %1").arg(id)));
    TfrmAltaFacElecV33 *c = consulta(serie, numero);
    ASSERT_NE(c, nullptr);
    // Makes sure the consult window loaded this very invoice before anything is cancelled.
    ASSERT_EQ(GuardadoVentanaFactura(*c).FacturaGuardada(), id);
    // SAT reason 02 needs no substitute invoice, so no related UUID is given.
    ASSERT_TRUE(qv::test::eligeClave(c->ui->cbxMotivoCancel, QStringLiteral("02")));
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(c->ui->btnCancelarFactura, Qt::LeftButton);
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = %1").arg(id)).trimmed(),
              QStringLiteral("Cancelado"))
        << dlg->texts().join(u'|').toStdString();
    // The cancellation must be the last request the provider received, and must name the UUID
    // issued at stamping.
    const auto ultima = servidor->peticiones().last();
    EXPECT_EQ(prueba::valorDePeticion(ultima, QStringLiteral("uuid")), uuid);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas cancelacion\" WHERE idfactura = %1").arg(id)), 1);
}

}  // namespace
