// Pending cancellation requests addressed to the company: the certificate
// shown, the key opened with its password (asked hidden) at every refresh,
// the request signed with both, and the provider's answer in the pane;
// every failure leaves the pane as it was or shows the client's substitutes.
#include "ServiciosFixture.h"
#include "sat/TfrmConsultaPeticionesBuzonSAT.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/TCertificadoSellos.h"
#include "ui_TfrmConsultaPeticionesBuzonSAT.h"

#include <QDir>
#include <QTemporaryDir>

namespace qv::test {
namespace {

using P = TfrmConsultaPeticionesBuzonSAT;

// Builds a status-200 reply whose SOAP body wraps contenido in the return element. The text goes
// in as it is, without escaping, so callers pass ready-made XML elements and must keep them well
// formed.
prueba::RespuestaHttp pendientes(const QByteArray &contenido) {
    return {200,
            R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope )"
            R"(xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>)"
            R"(<ns1:receptorPeticionesPendientesResponse xmlns:ns1="urn:x"><return>)" +
                contenido + "</return></ns1:receptorPeticionesPendientesResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
            false};
}

// Gives each test a temporary program folder whose Cert subfolder holds a certificate and its key,
// a company row naming CSD.cer, and a provider reply with three pending UUIDs. A test alters one
// of these, opens the window, queues an answer for the password box where one is expected, and
// clicks btnActualizar. It then compares the boxes shown, the requests the server received and the
// text left in the pane.
class ConsultaPeticiones : public ServiciosSat {
protected:
    void SetUp() override {
        ServiciosSat::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the lines below would still run against an environment that was not prepared.
        if (IsSkipped()) return;
        // The hook is static, so every window opened by the test sees this folder. The slash is
        // added because QTemporaryDir::path() returns the path without one. The lambda captures
        // this, which is why TearDown has to replace it before the fixture is destroyed.
        P::CarpetaPrograma = [this] { return programa.path() + QLatin1Char('/'); };
        csd = satCsd();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test starts
        // with half of the files in place.
        ASSERT_TRUE(QDir(programa.path()).mkpath(QStringLiteral("Cert")));
        ASSERT_TRUE(writeFile(programa.filePath(QStringLiteral("Cert/CSD.cer")), readFile(csd.cer)));
        ASSERT_TRUE(writeFile(programa.filePath(QStringLiteral("Cert/CSD.key")), readFile(csd.key)));
        exec(QStringLiteral("UPDATE empresas SET nomarchivocsd = 'CSD.cer' WHERE idempresa = 1"));
        // Read from the same database the window uses and trimmed, so padding in the column cannot
        // spoil the comparison with the receptorRFC that was sent.
        rfcEmpresa =
            texto(QStringLiteral("SELECT rfcempresa FROM vista_empresas_datos_completos WHERE idempresa = 1")).trimmed();
        // The request carries no UUID: its answer is the one kept under the empty key.
        respuestas[QString()] = pendientes(
            "<CodEstatus>1100</CodEstatus><Number>3</Number><uuids><UUID>U-1</UUID><UUID>U-2</UUID>"
            "<UUID>U-3</UUID></uuids>");
    }
    void TearDown() override {
        // Puts back a lambda without captures. The one from SetUp would keep pointing at a
        // destroyed fixture, and the static hook outlives the test.
        P::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        ServiciosSat::TearDown();
    }
    // ASSERT_NE needs a void function, so the null check here is an EXPECT and the pointer is
    // returned even when it is null. Callers that go on to use it assert on it themselves.
    P *abreVentana() {
        auto *w = abre<P>("TfrmConsultaPeticionesBuzonSAT", "  -  CONSULTA PETICIONES PENDICENTES SAT");
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Removed from disk with the fixture. Since googletest builds a new fixture for each test,
    // files deleted or added by one test do not reach the next.
    QTemporaryDir programa;
    SatCsd csd;
    QString rfcEmpresa;
};

TEST_F(ConsultaPeticiones, ShowsTheCertificateAndTheProvidersAnswer) {
    P *w = abreVentana();
    ASSERT_NE(w, nullptr);
    // The expected serial number, dates and body come from the very file copied into Cert, so the
    // checks hold for whatever certificate satCsd() supplies.
    const qv::crypto::Certificate cer = qv::crypto::Certificate::fromDer(readFile(csd.cer));
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(w->ui->edtURL->text(), programa.path() + QLatin1Char('/'));
    EXPECT_EQ(w->ui->edtCertificado->text(), QStringLiteral("CSD.cer"));
    EXPECT_EQ(w->ui->edtLlave->text(), QStringLiteral("CSD.key"));
    EXPECT_EQ(w->CarpetaCertificado(), programa.path() + QStringLiteral("/Cert/"));
    EXPECT_EQ(w->ui->edtNumCertificado->text(), cer.serialText());
    EXPECT_EQ(w->ui->edtIniciaVigencia->text(),
              cer.notBefore().toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    const QString tipos[] = {QStringLiteral("Certificado Desconocido o de Pruebas"), QStringLiteral("Certificado FIEL"),
                             QStringLiteral("Certificado de Sello Digital")};
    const int tipo = TipoCertificado(QString::fromLatin1(cer.base64Body()));
    // Types 1 and 2 select their own text and any other value falls back to index 0: a type of 2
    // gives "Certificado de Sello Digital", while 3 would give the unknown or test text.
    EXPECT_EQ(w->ui->stxTipoCertificado->text(), tipos[tipo == 1 || tipo == 2 ? tipo : 0]);
    EXPECT_EQ(w->TextoCertificado(), QString::fromLatin1(cer.base64Body()));
    // Opening the window reads the certificate but contacts nobody; the first request has to come
    // from the button.
    EXPECT_TRUE(servidor->peticiones().isEmpty());

    // The answer is queued before the click because the password box opens and is answered while
    // the click is being handled.
    dlg->answerInput(csd.password);
    QTest::mouseClick(w->ui->btnActualizar, Qt::LeftButton);
    // Fatal, because the next lines index the first box.
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_EQ(dlg->shown()[0].kind, qv::ui::ScriptedDialogs::Kind::Input);
    EXPECT_EQ(dlg->shown()[0].caption, QStringLiteral("SE REQUIERE LA CLAVE"));
    EXPECT_EQ(dlg->shown()[0].text, QStringLiteral("Introduzca su Clave Privada del Certificado"));
    EXPECT_TRUE(dlg->shown()[0].password);
    ASSERT_EQ(servidor->peticiones().size(), 1);
    const prueba::PeticionHttp p = servidor->peticiones()[0];
    EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("receptorRFC")), rfcEmpresa);
    EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("UserID")), QStringLiteral("usuario"));
    EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("cerPem")), QString::fromLatin1(cer.base64Body()));
    // Checked before the comparison below, which would also hold if both the sent key and the
    // window's key were empty.
    EXPECT_FALSE(w->TextoLlave().isEmpty());
    EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("keyPem")), w->TextoLlave());
    // The pane has room for two numbered UUIDs and repeats the first one under the plain label, so
    // U-3 is missing from it although Number says 3. The grid is where the third is found.
    EXPECT_EQ(w->ui->mmoResultadoSAT->toPlainText(),
              QStringLiteral("CodEstatus: 1100\nNumber: 3\nUUID: U-1\nUUID1: U-1\nUUID2: U-2"));
    qv::ui::Grid *g = w->ui->grdFacturas;
    // One row comes before the three UUIDs, which makes four rows and puts U-3 in row 3.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(P::colUUID, 3), QStringLiteral("U-3"));
    EXPECT_TRUE(g->hasCheckBox(P::colSel, 3));
}

TEST_F(ConsultaPeticiones, FailuresOfARefresh) {
    const struct Caso {
        const char *nombre;
        std::optional<QString> clave;  // nothing: the box cancelled; "*": the right one
        prueba::RespuestaHttp respuesta;
        // Texts expected after the password box, so an empty list means that the box was the only
        // one shown.
        QStringList mensajes;
        // Requests added by this row alone, since the server keeps those of the earlier rows.
        int peticiones;
        const char *panel;  // "": left as it was
    } casos[] = {
        {"clave equivocada", QStringLiteral("equivocada"), pendientes("<CodEstatus>1</CodEstatus>"),
         {QStringLiteral(" Error al abrir la Llave, es posible que la clave no sea la correcta. ")}, 0, ""},
        {"cuadro cancelado", std::nullopt, pendientes("<CodEstatus>1</CodEstatus>"), {}, 0, ""},
        {"clave vacía", QString(), pendientes("<CodEstatus>1</CodEstatus>"), {}, 0, ""},
        {"falla SOAP", QStringLiteral("*"), prueba::respuestaFalla(QStringLiteral("301"), QStringLiteral("XML mal formado")),
         {}, 1, "CodEstatus: 0000\nNumber: \nUUID: \nUUID1: \nUUID2: "},
        {"respuesta ilegible", QStringLiteral("*"), prueba::respuestaBasura(), {}, 1,
         "CodEstatus: 0000\nNumber: \nUUID: \nUUID1: \nUUID2: "},
        {"sin respuesta", QStringLiteral("*"), prueba::sinRespuesta(), {}, 1,
         "CodEstatus: 0000\nNumber: \nUUID: \nUUID1: \nUUID2: "},
        {"ninguna pendiente", QStringLiteral("*"), pendientes("<CodEstatus>1101</CodEstatus><Number>0</Number>"), {}, 1,
         "CodEstatus: 1101\nNumber: 0\nUUID: \nUUID1: \nUUID2: "},
    };
    P *w = abreVentana();
    ASSERT_NE(w, nullptr);
    // One window serves all the rows, so the reply, the pane and the dialog record are set again
    // at the start of each.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        respuestas[QString()] = c.respuesta;
        // A known text tells an untouched pane from a rewritten one: after a wrong password
        // "anterior" is still there, while a SOAP fault replaces it with the lines that start at
        // "CodEstatus: 0000".
        w->ui->mmoResultadoSAT->setPlainText(QStringLiteral("anterior"));
        dlg->clear();
        // "*" becomes the certificate's real password. Any other value goes through unchanged,
        // including the empty string and the missing value that stands for a cancelled box.
        dlg->answerInput(c.clave && *c.clave == QLatin1String("*") ? std::optional<QString>(csd.password) : c.clave);
        const qsizetype antes = servidor->peticiones().size();
        QTest::mouseClick(w->ui->btnActualizar, Qt::LeftButton);
        QStringList mensajes = dlg->texts();
        // Relies on every row getting as far as the password box; calling removeFirst() on an
        // empty list is not allowed.
        mensajes.removeFirst();  // the password box
        EXPECT_EQ(mensajes, c.mensajes);
        EXPECT_EQ(servidor->peticiones().size() - antes, c.peticiones);
        // Looks at the first character of panel: an empty string selects "anterior" as the
        // expected text.
        EXPECT_EQ(w->ui->mmoResultadoSAT->toPlainText(),
                  *c.panel ? QString::fromUtf8(c.panel) : QStringLiteral("anterior"));
    }
}

TEST_F(ConsultaPeticiones, MissingFilesAndOtherProviders) {
    // The key missing: said, and the provider is still asked, without a key.
    QFile::remove(programa.filePath(QStringLiteral("Cert/CSD.key")));
    P *w = abreVentana();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->ui->btnActualizar, Qt::LeftButton);
    // The missing key is the only text, so no password was asked for: there was nothing to open
    // with it.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó el archivo de la llave(.key), verifique")});
    ASSERT_EQ(servidor->peticiones().size(), 1);
    EXPECT_TRUE(prueba::valorDePeticion(servidor->peticiones()[0], QStringLiteral("keyPem")).isEmpty());
    EXPECT_TRUE(w->ui->mmoResultadoSAT->toPlainText().startsWith(QStringLiteral("CodEstatus: 1100")));
    // Destroys the window so that the next stage opens a new one after the files and the company
    // have changed. The pointer w dangles from here until abreVentana() assigns it again.
    delete ventana.data();

    // Certificate and key in the program folder itself: looked for there.
    writeFile(programa.filePath(QStringLiteral("CSD.cer")), readFile(csd.cer));
    writeFile(programa.filePath(QStringLiteral("CSD.key")), readFile(csd.key));
    // A company of another provider: the password is asked, nothing is sent.
    exec(QStringLiteral("UPDATE \"empresas folios\" SET nompac = ''"));
    dlg->clear();
    w = abreVentana();
    // Cert still holds its copy of the certificate at this point, so the expected path shows that
    // the program folder wins when both have one.
    EXPECT_EQ(w->CarpetaCertificado(), programa.path() + QLatin1Char('/'));
    dlg->answerInput(csd.password);
    QTest::mouseClick(w->ui->btnActualizar, Qt::LeftButton);
    EXPECT_EQ(dlg->shown().size(), 1);
    // Still the single request of the first stage, because the count runs through the whole test.
    EXPECT_EQ(servidor->peticiones().size(), 1);
    EXPECT_TRUE(w->ui->mmoResultadoSAT->toPlainText().isEmpty());
    delete ventana.data();

    // No certificate anywhere.
    QFile::remove(programa.filePath(QStringLiteral("CSD.cer")));
    // Both copies have to go, as either folder would otherwise supply the certificate.
    QFile::remove(programa.filePath(QStringLiteral("Cert/CSD.cer")));
    dlg->clear();
    w = abreVentana();
    // Reported while the window opens, before any button is pressed.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó el certificado(.cer), verifique")});
    EXPECT_TRUE(w->ui->edtNumCertificado->text().isEmpty());
}

}  // namespace
}  // namespace qv::test
