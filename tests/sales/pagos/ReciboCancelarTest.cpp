// Cancelling a payment receipt from the window that shows it: the provider
// is asked at the local stand-in server, and the books give every paid
// invoice its balance back, reverse the receipt's movement and take its
// voucher out of the deposit and the bank statement; a SAT refusal changes
// nothing in the books; the window's own refusals; the window then captures
// the receipt that substitutes the cancelled one.
#include "documents/CancelacionCFDI.h"
#include "tests/sales/pagos/ReciboFixture.h"
#include "tests/support/ServidorPrueba.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <mutex>

using namespace qv::documents;

using namespace qv;

namespace {

class ReciboCancelar : public test::ReciboTest {
protected:
    void SetUp() override {
        test::ReciboTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The receipt's stamp stands in: its folio fiscal, recorded by the save.
        // A substitute is a new CFDI with a folio fiscal of its own (the
        // record refuses a UUID another document holds).
        TfrmAltaFacPagosV33::GenerarCFDI = [this](TfrmAltaFacPagosV33 &w) {
            w.UUID = w.EsSustitucion ? QString(uuid).replace(0, 8, QStringLiteral("BBBBBBBB")) : uuid;
            return true;
        };
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', urltimbrado = '%1', "
                               "userid = 'UsuarioPruebasWS', userpass = 'clave' WHERE nomcomprobante = "
                               "'Complemento Pago'")
                    .arg(servidor.url()));
    }
    void TearDown() override {
        CancelacionCFDI::FallaLibros = nullptr;
        TfrmAltaFacPagosV33::GenerarCFDI = nullptr;
        test::ReciboTest::TearDown();
    }
    // The receipt of the saving test (10,000.00 pesos over R1, R2 in
    // dollars and R3), saved through the window and given its folio fiscal
    // as the stamp does, then shown in consultation mode.
    TfrmAltaFacPagosV33 *reciboMostrado() {
        TfrmAltaFacPagosV33 *w = capturaTresFacturas();
        if (!w) return nullptr;
        numero = w->ui->edtNumFactura->text();
        dlg->clear();
        dlg->answer(ui::Answer::No);
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        idRecibo = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = 'pago' AND "
                                          "numfactura = :v"),
                           numero.toInt()));
        ficha = uno(QStringLiteral("SELECT idficha FROM \"facturas complpago\" WHERE idfactura = :v"), idRecibo);
        sqlFirm(QStringLiteral("UPDATE facturas SET uuid = '%1' WHERE idfactura = %2").arg(uuid).arg(idRecibo));
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas timbrado\" WHERE idfactura = :v"), idRecibo), 1);
        return consultado();
    }
    // The saved receipt shown in a new consultation window.
    TfrmAltaFacPagosV33 *consultado() {
        delete frmAltaFacPagosV33;
        TfrmAltaFacPagosV33 *w = abre("mniConsComplPagoV40");
        if (!w) return nullptr;
        escribe(w->ui->edtSerie, QStringLiteral("A"));
        escribe(w->ui->edtNumFactura, numero);
        enter(w->ui->edtNumFactura);
        EXPECT_EQ(w->IDFactura, idRecibo);
        EXPECT_EQ(w->UUID, uuid);
        dlg->clear();
        return w;
    }
    Currency saldo(int idFactura) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), idFactura));
    }
    // Per account, cargos minus abonos of every line of the receipt's voucher.
    qint64 cuentasNoSaldadas() {
        return uno(QStringLiteral("SELECT COUNT(*) FROM (SELECT idcuentacontable FROM contabilidad WHERE "
                                  "documentoref = 'Ficha' AND iddocumentoref = :v GROUP BY idcuentacontable HAVING "
                                  "SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0) t"),
                   ficha);
    }
    void cancela(TfrmAltaFacPagosV33 *w, const char *motivo) {
        elige(w->ui->cbxMotivoCancel, w->cbxCveMotivoCancel, QString::fromLatin1(motivo));
        dlg->answer(ui::Answer::Yes);
        QTest::mouseClick(w->ui->btnCancelarComplemento, Qt::LeftButton);
    }

    QString mensajeSAT = QStringLiteral("CFDI CANCELADO.");
    std::mutex m;
    prueba::ServidorPrueba servidor{[this](const prueba::PeticionHttp &) {
        std::lock_guard<std::mutex> l(m);
        return prueba::respuestaCancelacion(mensajeSAT);
    }};
    const QString uuid = QStringLiteral("11111111-2222-4333-8444-555555555555");
    QString numero;
    int idRecibo = 0;
    qint64 ficha = 0;
};

TEST_F(ReciboCancelar, CancellingGivesEveryInvoiceItsBalanceBackAndUndoesTheDeposit) {
    TfrmAltaFacPagosV33 *w = reciboMostrado();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(ficha, 0);
    EXPECT_EQ(saldo(r3), Currency(900));
    const QString caption = w->windowTitle();
    cancela(w, "02");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("CFDI CANCELADO.")) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The provider got the folio fiscal, the motive and no substitute.
    const QList<prueba::PeticionHttp> peticiones = servidor.peticiones();
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_EQ(prueba::valorDePeticion(peticiones.last(), QStringLiteral("UUID")), uuid);

    EXPECT_EQ(saldo(r1), Currency(3000));
    EXPECT_EQ(saldo(r2), Currency(200));
    EXPECT_EQ(saldo(r3), Currency(4000));
    for (int id : {r1, r2, r3})
        EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :v"), id),
                  QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), idRecibo),
              QStringLiteral("Cancelado"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE documento = 'ComplPago' AND "
                                 "estadoregistropago = 'Activo' AND idfichadeposito = :v"),
                  ficha),
              0);
    // Every account the receipt moved is back where it was; the history stays.
    EXPECT_EQ(cuentasNoSaldadas(), 0);
    EXPECT_GT(
        uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumentoref = :v AND documentoref = 'Ficha' "
                           "AND descripcion = 'Cancelación Complemento de Pago'"),
            ficha),
        0);
    EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM \"fichas deposito\" WHERE idficha = :v"), ficha),
              QStringLiteral("Cancelado"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"depositos detalles\" WHERE idficha = :v"), ficha), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idficha = :v"), ficha), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas cancelacion\" WHERE idfactura = :v"), idRecibo), 1);

    // The window now captures the receipt that substitutes the cancelled one.
    EXPECT_FALSE(w->ModoConsulta);
    EXPECT_TRUE(w->EsSustitucion);
    EXPECT_EQ(w->IDFacturaSustituida, idRecibo);
    EXPECT_EQ(w->UUIDSustituido, uuid);
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  COMPLEMENTO DE PAGO (Ver. ") +
                                    w->VersionCFDI + QStringLiteral(") "))
        << caption.toStdString();
    EXPECT_TRUE(w->ui->btnGuardar->isEnabled());
    EXPECT_FALSE(w->ui->btnCancelarComplemento->isVisible());

    // The same payment captured again and saved is the substitute: it relates
    // to the cancelled receipt, and the invoices owe what it pays.
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("10000"), QStringLiteral("MXN"),
                QStringLiteral("19.50"), QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("El complemento de pago se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 nuevo = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas WHERE tipocomprobante = 'pago'"));
    EXPECT_GT(nuevo, idRecibo);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT idfacturarel FROM \"facturas cfdi relacionados\" WHERE idfactura = :v"), nuevo),
        idRecibo);
    EXPECT_EQ(saldo(r3), Currency(900));
    EXPECT_FALSE(w->EsSustitucion);

    // A second cancellation in the books is refused and changes nothing.
    EXPECT_LE(func->CancelarComplementoPago(idRecibo), 0);
    EXPECT_EQ(func->MensajeError, QStringLiteral("El complemento de pago ya está cancelado. "));
    EXPECT_EQ(saldo(r3), Currency(900));
    // An invoice is not a payment receipt; no id is no receipt.
    EXPECT_LE(func->CancelarComplementoPago(r1), 0);
    EXPECT_EQ(func->MensajeError, QStringLiteral("El documento no es un complemento de pago. "));
    EXPECT_LE(func->CancelarComplementoPago(0), 0);
    EXPECT_EQ(func->MensajeError, QStringLiteral("No está seleccionado el complemento de pago. "));
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), r1),
              QStringLiteral("Activo"));
}

TEST_F(ReciboCancelar, ASatRefusalLeavesTheBooksAsTheyWere) {
    TfrmAltaFacPagosV33 *w = reciboMostrado();
    ASSERT_NE(w, nullptr);
    mensajeSAT = QStringLiteral("UUID no encontrado");
    cancela(w, "02");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Error SAT: UUID no encontrado. "));
    EXPECT_EQ(saldo(r3), Currency(900));
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), idRecibo),
              QStringLiteral("Activo"));
    EXPECT_GT(cuentasNoSaldadas(), 0);
    // The request and its answer are recorded all the same.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas cancelacion\" WHERE idfactura = :v"), idRecibo), 1);
    // The receipt stays shown: nothing to substitute.
    EXPECT_TRUE(w->ModoConsulta);
    EXPECT_FALSE(w->EsSustitucion);
    EXPECT_EQ(w->IDFactura, idRecibo);
}

// The provider cancels the receipt but the books cannot follow: the answer
// is recorded, the receipt is told cancelled at the SAT and pending in the
// books and stays shown; cancelling it again finishes it in the books with no
// second request, and only then does the window capture its substitute.
TEST_F(ReciboCancelar, ACancellationWhoseBookStepFailsIsFinishedWithoutAskingAgain) {
    TfrmAltaFacPagosV33 *w = reciboMostrado();
    ASSERT_NE(w, nullptr);
    CancelacionCFDI::FallaLibros = [](const QString &) { return true; };
    cancela(w, "02");
    CancelacionCFDI::FallaLibros = nullptr;
    EXPECT_EQ(dlg->lastText(), CancelacionCFDI::AvisoPendiente(QStringLiteral("Falla provocada en la cancelación.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(servidor.peticiones().size(), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), idRecibo),
              QStringLiteral("Activo"));
    EXPECT_EQ(saldo(r3), Currency(900));
    EXPECT_TRUE(w->ModoConsulta);
    EXPECT_EQ(w->IDFactura, idRecibo);

    // Again from the same window, then from the receipt shown anew: the books only.
    dlg->clear();
    CancelacionCFDI::FallaLibros = [](const QString &) { return true; };
    cancela(w, "02");
    CancelacionCFDI::FallaLibros = nullptr;
    EXPECT_EQ(servidor.peticiones().size(), 1);
    w = consultado();
    ASSERT_NE(w, nullptr);
    cancela(w, "02");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("CFDI CANCELADO.")) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(servidor.peticiones().size(), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), idRecibo),
              QStringLiteral("Cancelado"));
    EXPECT_EQ(saldo(r3), Currency(4000));
    EXPECT_EQ(cuentasNoSaldadas(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas cancelacion\" WHERE idfactura = :v"), idRecibo), 1);
    EXPECT_TRUE(w->EsSustitucion);
    EXPECT_EQ(w->IDFacturaSustituida, idRecibo);
}

TEST_F(ReciboCancelar, TheWindowRefusesBeforeAskingAnybody) {
    TfrmAltaFacPagosV33 *w = reciboMostrado();
    ASSERT_NE(w, nullptr);
    struct Caso {
        const char *nombre;
        QString motivo;
        ui::Answer respuesta;
        QString mensaje;
    };
    const Caso casos[] = {
        {"sin motivo", QString(), ui::Answer::Yes, QStringLiteral("Debe seleccionar un motivo de cancelación")},
        {"01 sin sustituto", QStringLiteral("01"), ui::Answer::Yes,
         QStringLiteral("Debe seleccionar la factura nueva con la que se reemplazó esta factura")},
        {"no confirmado", QStringLiteral("02"), ui::Answer::No, QStringLiteral("NO se canceló el complemento")},
        {"confirmación cancelada", QStringLiteral("03"), ui::Answer::Cancel,
         QStringLiteral("NO se canceló el complemento")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        w->ui->cbxMotivoCancel->setCurrentIndex(c.motivo.isEmpty() ? 0 : w->cbxCveMotivoCancel.indexOf(c.motivo));
        dlg->answer(c.respuesta);
        QTest::mouseClick(w->ui->btnCancelarComplemento, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), c.mensaje);
        EXPECT_TRUE(w->ModoConsulta);
    }
    // Motive "01" shows the substitute's group.
    w->ui->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("01")));
    EXPECT_FALSE(w->ui->gbxDatosFacCFDISus->isHidden());
    w->ui->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("02")));
    EXPECT_TRUE(w->ui->gbxDatosFacCFDISus->isHidden());
    EXPECT_TRUE(servidor.peticiones().isEmpty());
    EXPECT_EQ(saldo(r3), Currency(900));
}

// Motive "01": the receipt that replaces this one is looked up by series and
// number, shown, and its folio fiscal goes with the request.
TEST_F(ReciboCancelar, MotiveOneSendsTheSubstitutesFolioFiscal) {
    TfrmAltaFacPagosV33 *w = reciboMostrado();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    recibo(951, QStringLiteral("Activo"),
           {{QStringLiteral("2026-06-16 09:30:00"), Currency(10000), QStringLiteral("03"), QStringLiteral("MXN"),
             QStringLiteral("1")}},
           {});
    u->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("01")));
    escribe(u->edtSerieSustituto, QStringLiteral("A"));
    enter(u->edtSerieSustituto);
    escribe(u->edtNumSustituto, QStringLiteral("951"));
    enter(u->edtNumSustituto);
    const QString sustituto = QStringLiteral("ABCDEF01-0000-4000-8000-000000000951");
    EXPECT_EQ(u->mmoSustituto->toPlainText(),
              QStringLiteral("Complemento de Pago: A951\nMonto: 10,000.00\nFecha de pago: 16/06/2026\nUUID: ") +
                  sustituto + QStringLiteral("\nEstatus: Activo"));
    // A number that is not a number is refused and the choice stays.
    escribe(u->edtNumSustituto, QStringLiteral("95x"));
    enter(u->edtNumSustituto);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'95x' no es un número válido"));
    EXPECT_EQ(w->UUIDSustituto, sustituto);

    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnCancelarComplemento, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("CFDI CANCELADO.")) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(servidor.peticiones().size(), 1);
    EXPECT_EQ(prueba::valorDePeticion(servidor.peticiones().last(), QStringLiteral("FolioSustitucion")), sustituto);
    EXPECT_EQ(prueba::valorDePeticion(servidor.peticiones().last(), QStringLiteral("Motivo")), QStringLiteral("01"));
    EXPECT_EQ(saldo(r3), Currency(4000));
}

}  // namespace
