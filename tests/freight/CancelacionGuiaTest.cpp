// The waybill stamped and cancelled through the provider with the account
// its folio settings keep, the password enciphered as a real installation
// stores it (the local provider refuses any other password), and the
// cancellation that cannot finish in the books at once: the SAT's answer is
// recorded, the waybill stays "cancelled at the SAT, pending in the books",
// and the next attempt finishes it without asking the provider again.
#include "platform/os/StoredPassword.h"
#include "documents/CancelacionCFDI.h"
#include "tests/freight/GuardarGuiaFixture.h"

using namespace qv::documents;

using qv::test::GuardarGuiaVentana;
using qv::test::PACGuia;

namespace {

class CancelacionGuia : public GuardarGuiaVentana {
protected:
    void SetUp() override {
        GuardarGuiaVentana::SetUp();
        if (IsSkipped()) return;
        // The window reads the account from the folio settings, as it does
        // on a real installation.
        TfrmAltaGuiaV33::AjustarTimbradoGuia = nullptr;
        qv::test::cuentaPACGuardada(business(), *servidor);
    }
    void TearDown() override {
        CancelacionCFDI::FallaLibros = nullptr;
        GuardarGuiaVentana::TearDown();
    }
    // A waybill saved and stamped from the window, then shown in consult
    // mode with the cancellation motive "02".
    void timbradaEnConsulta() {
        capturaCompleta(true);
        if (HasFatalFailure()) return;
        pac = PACGuia::Timbra;
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
        ASSERT_EQ(textoGuia(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :f"), id), kUUID)
            << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        serie = textoGuia(QStringLiteral("SELECT serie AS v FROM facturas WHERE idfactura = :f"), id);
        numero =
            QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", id}}));
        muestra();
    }
    void muestra() {
        abreEnConsulta(serie, numero);
        ASSERT_EQ(w->IDFactura, id);
        const int i = w->cbxCveMotivoCancel.indexOf(QStringLiteral("02"));
        ASSERT_GE(i, 0);
        w->ui->cbxMotivoCancel->setCurrentIndex(i);
    }
    void cancela() {
        dlg->clear();
        dlg->answer(qv::ui::Answer::Yes);
        QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    }
    QString estado() {
        return textoGuia(QStringLiteral("SELECT estadofactura AS v FROM facturas WHERE idfactura = :f"), id).trimmed();
    }
    qint64 solicitudes() {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas cancelacion\" WHERE idfactura = :f"), {{"f", id}});
    }
    void cancelacionPendiente(const char *respuesta, bool enSAT) {
        timbradaEnConsulta();
        if (HasFatalFailure()) return;
        mensajeCancelacion = QString::fromUtf8(respuesta);
        CancelacionCFDI::FallaLibros = [](const QString &) { return true; };
        cancela();
        CancelacionCFDI::FallaLibros = nullptr;
        EXPECT_EQ(cancelaciones.load(), 1);
        EXPECT_EQ(estado(), QStringLiteral("Activo"));
        EXPECT_EQ(solicitudes(), 1);
        if (!enSAT) {
            EXPECT_EQ(dlg->lastText(), QString::fromUtf8(respuesta));
            return;
        }
        EXPECT_EQ(dlg->lastText(),
                  CancelacionCFDI::AvisoPendiente(QStringLiteral("Falla provocada en la cancelación.")));
        // The next attempt: the books only.
        muestra();
        if (HasFatalFailure()) return;
        cancela();
        EXPECT_EQ(cancelaciones.load(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(estado().startsWith(QStringLiteral("Cancelad")))
            << estado().toStdString() << " " << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(solicitudes(), 1);
    }
    const QString kUUID = QStringLiteral("5A1C0E2B-7D4F-4E6A-8B9C-000000000001");
    int id = 0;
    QString serie, numero;
};

// The stored password is enciphered; the provider gets it in clear, stamps
// the waybill, and cancels it when asked; the books follow.
TEST_F(CancelacionGuia, StampedAndCancelledWithTheStoredEncipheredPassword) {
    const QString guardada =
        textoGuia(QStringLiteral("SELECT userpass AS v FROM \"empresas folios\" WHERE idempresafolio = "
                                 "(SELECT MIN(idempresafolio) FROM \"empresas folios\" WHERE nomcomprobante = "
                                 "'Factura CFD' AND idempresa = :f)"),
                  1);
    ASSERT_TRUE(qv::os::StoredPassword::isEnciphered(guardada)) << guardada.toStdString();
    ASSERT_NE(guardada, qv::test::kClavePACPrueba);
    timbradaEnConsulta();
    if (HasFatalFailure()) return;
    const QList<prueba::PeticionHttp> enviadas = servidor->peticiones();
    ASSERT_FALSE(enviadas.isEmpty());
    EXPECT_EQ(prueba::valorDePeticion(enviadas.first(), QStringLiteral("UserPass")), qv::test::kClavePACPrueba);
    cancela();
    EXPECT_EQ(cancelaciones.load(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("UserPass")),
              qv::test::kClavePACPrueba);
    EXPECT_TRUE(estado().startsWith(QStringLiteral("Cancelad")))
        << estado().toStdString() << " " << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(solicitudes(), 1);
}

// The provider answers, the book step fails: an answer that the SAT holds
// the waybill cancelled (now or before) is recorded and the waybill is told
// pending in the books; the next attempt finishes it with no second
// request.  An answer that it is not cancelled changes nothing.
TEST_F(CancelacionGuia, ACancellationWhoseBookStepFailsIsFinishedWithoutAskingAgain) {
    cancelacionPendiente("CFDI CANCELADO.", true);
}
TEST_F(CancelacionGuia, AWaybillCancelledBeforeIsFinishedInTheBooks) {
    cancelacionPendiente("UUID Previamente cancelado", true);
}
TEST_F(CancelacionGuia, AWaybillNotCancelledAtTheSatStaysAsItWas) {
    cancelacionPendiente("Solicitud en proceso", false);
}

}  // namespace
