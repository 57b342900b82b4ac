// Cancelling invoices from the consult window against the local stamping
// provider server: what is sent (UUID, reason, replacement, which address),
// what the provider's answers leave behind (the invoice cancelled with its
// ledger lines reversed, the request recorded, or nothing), and the checks
// that stop before any question.
#include "cfdi/ClientePAC.h"
#include "documents/CancelacionCFDI.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/sales/factura/ImpresionFixture.h"
#include "tests/support/ServidorPrueba.h"
#include "tests/support/ClaveCatalogo.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <stdexcept>

using namespace qv::documents;

using namespace qv;
using namespace qv::test;

namespace {

class CancelacionFactura : public FacturaImpresa {
protected:
    void SetUp() override {
        FacturaImpresa::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qputenv("QUORVANTA_PAC_TIMEOUT", "2");
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const prueba::PeticionHttp &) {
            std::lock_guard<std::mutex> l(mutex);
            if (respuestas.empty()) return prueba::respuestaFalla(QStringLiteral("999"), QStringLiteral("Sin guion"));
            const prueba::RespuestaHttp r = respuestas.front();
            respuestas.pop_front();
            return r;
        });
        pac(QStringLiteral("Facturación Moderna"));
    }
    void TearDown() override {
        CancelacionCFDI::FallaLibros = nullptr;
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        FacturaImpresa::TearDown();
    }
    void pac(const QString &nombre) {
        db::Query q(firm(), QStringLiteral("UPDATE \"empresas folios\" SET nompac = :p, urltimbrado = :u, "
                                           "urltimbradoresp = :r, userid = 'USUARIO-PAC', userpass = 'clave-pac' "
                                           "WHERE nomcomprobante = 'Factura CFD'"));
        q.bind(QStringLiteral("p"), nombre);
        q.bind(QStringLiteral("u"), servidor->url(QStringLiteral("/cancelacion")));
        q.bind(QStringLiteral("r"), servidor->url(QStringLiteral("/respaldo")));
        q.exec();
    }
    void responde(std::initializer_list<prueba::RespuestaHttp> lista) {
        std::lock_guard<std::mutex> l(mutex);
        respuestas.assign(lista.begin(), lista.end());
    }
    QString estado(int id) {
        return texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = %1").arg(id)).trimmed();
    }
    qint64 solicitudes(int id) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas cancelacion\" WHERE idfactura = %1").arg(id));
    }
    // Accounts whose movements for the invoice do not net to zero.
    qint64 cuentasConSaldo(int id) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM (SELECT idcuentacontable FROM contabilidad WHERE documento = "
                                  "'Fac' AND iddocumento = %1 GROUP BY idcuentacontable HAVING SUM(CASE WHEN "
                                  "tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0) x")
                       .arg(id));
    }
    // The consult window with the saved invoice and the reason chosen.
    TfrmAltaFacElecV33 *muestra(const QString &serie, int numero, const char *motivo) {
        TfrmAltaFacElecV33 *w = consulta(serie, numero);
        if (!w) return nullptr;
        qv::test::eligeClave(w->ui->cbxMotivoCancel, QString::fromLatin1(motivo));
        return w;
    }

    // The invoice that replaces the one shown, looked up by its series and
    // number in the cancellation's tab as the clerk types them.
    static void eligeReemplazo(TfrmAltaFacElecV33 *w, const QString &serie, int numero) {
        auto *u = w->ui.get();
        u->edtSerieSust->setText(serie);
        u->edtNumFacturaSust->setText(QString::number(numero));
        QTest::keyClick(u->edtNumFacturaSust, Qt::Key_Return);
    }

    std::unique_ptr<prueba::ServidorPrueba> servidor;
    std::mutex mutex;
    std::deque<prueba::RespuestaHttp> respuestas;
};

TEST_F(CancelacionFactura, ProviderAnswersDecideWhatTheBooksDo) {
    using prueba::respuestaBasura;
    using prueba::respuestaCancelacion;
    using prueba::respuestaFalla;
    const auto falla = [] { return respuestaFalla(QStringLiteral("301"), QStringLiteral("XML mal formado")); };
    struct Caso {
        const char *nombre;
        std::vector<prueba::RespuestaHttp> respuestas;
        const char *tipoUsuario;
        bool cancelada;
        int peticiones;  // the last one at the second address when 2
        int registros;   // requests recorded
        QString mensaje;
    };
    const Caso casos[] = {
        {"cancelada",
         {respuestaCancelacion(QStringLiteral("cfdi cancelado."))},
         "",
         true,
         1,
         1,
         QStringLiteral(" cfdi cancelado.")},
        {"segunda direccion",
         {falla(), respuestaCancelacion(QStringLiteral("CFDI CANCELADO"))},
         "",
         true,
         2,
         1,
         QStringLiteral(" CFDI CANCELADO")},
        {"rechazada en ambas", {falla(), falla()}, "", false, 2, 0, QStringLiteral("301 XML mal formado")},
        {"usuario de pruebas", {falla()}, "PRUEBAS", false, 1, 0, QStringLiteral("301 XML mal formado")},
        {"en proceso",
         {respuestaCancelacion(QStringLiteral("Solicitud en proceso"))},
         "",
         false,
         1,
         1,
         QStringLiteral(" Solicitud en proceso")},
        {"respuesta ilegible",
         {respuestaBasura(), respuestaBasura()},
         "",
         false,
         2,
         0,
         QStringLiteral("0000 No se logro cargar el soapResponse. No se recibió la respuesta del SAT: la solicitud pudo "
                        "haber llegado. Vuelva a cancelarla para saber si quedó cancelada. ")},
    };
    // The invoice a cancellation may name as its replacement.
    QString serieNueva;
    int numeroNueva = 0;
    ASSERT_TRUE(guardaUna(serieNueva, numeroNueva)) << dlg->texts().join(u'|').toStdString();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString serie;
        int numero = 0;
        ASSERT_TRUE(guardaUna(serie, numero)) << dlg->texts().join(u'|').toStdString();
        const int id = ultimaFactura();
        const QString uuid = uuids.last();
        const int antes = int(servidor->peticiones().size());
        {
            std::lock_guard<std::mutex> l(mutex);
            respuestas.assign(c.respuestas.begin(), c.respuestas.end());
        }
        dbm->TipoUsuario = QString::fromLatin1(c.tipoUsuario);
        TfrmAltaFacElecV33 *w = muestra(serie, numero, "02");
        ASSERT_NE(w, nullptr);
        // The folio shown is the invoice just saved, and the window offers to cancel it.
        ASSERT_EQ(uno(QStringLiteral(
                          "SELECT idfactura FROM facturas WHERE COALESCE(TRIM(serie), '') = '%1' AND numfactura = %2")
                          .arg(serie.trimmed())
                          .arg(w->ui->edtNumFactura->text().toInt())),
                  id);
        ASSERT_TRUE(w->ui->btnCancelarFactura->isVisibleTo(w));
        // A replacement chosen earlier, not sent for reason 02.
        eligeReemplazo(w, serieNueva, numeroNueva);
        ASSERT_FALSE(w->ui->mmoMotivoCancel->toPlainText().isEmpty());
        vistas.clear();
        dlg->clear();
        dlg->answer(ui::Answer::Yes);
        QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
        EXPECT_EQ(dlg->shown().first().text, QStringLiteral("Se cancelará la factura seleccionada ¿Desea continuar?"));
        EXPECT_EQ(dlg->shown().first().buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(dlg->lastText(), c.mensaje) << dlg->texts().join(u'|').toStdString();
        for (const auto &s : dlg->shown()) EXPECT_FALSE(s.text.contains(QStringLiteral("clave-pac")));

        const auto peticiones = servidor->peticiones().mid(antes);
        ASSERT_EQ(peticiones.size(), c.peticiones);
        for (const auto &p : peticiones) {
            EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("uuid")), uuid);
            EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("Motivo")), QStringLiteral("02"));
            EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("FolioSustitucion")), QString());
            EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("emisorRFC")), QStringLiteral("EKU9003173C9"));
        }
        EXPECT_EQ(peticiones.first().ruta, QByteArray("/cancelacion"));
        if (c.peticiones == 2) {
            EXPECT_EQ(peticiones.last().ruta, QByteArray("/respaldo"));
        }

        EXPECT_EQ(estado(id), c.cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Activo"));
        EXPECT_EQ(solicitudes(id), c.registros);
        if (c.registros) {
            EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas cancelacion\" WHERE idfactura = %1").arg(id)),
                      uuid);
        }
        // Cancelled: the ledger lines are reversed and the PDF made again.
        EXPECT_EQ(cuentasConSaldo(id) == 0, c.cancelada);
        EXPECT_EQ(vistas.size(), c.cancelada ? 1 : 0);
        delete w;
    }
}

TEST_F(CancelacionFactura, ChecksBeforeTheQuestionAndOtherProviders) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero));
    const int id = ultimaFactura();
    const int antes = int(servidor->peticiones().size());

    // Reason 01 needs the invoice that replaces this one.
    TfrmAltaFacElecV33 *w = muestra(serie, numero, "01");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Debe seleccionar la factura nueva con la que se reemplazó esta factura")});
    // No reason chosen.
    w->ui->cbxMotivoCancel->setCurrentIndex(-1);
    dlg->clear();
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe seleccionar un motivo de cancelación")});
    // An answer other than Yes ends it.
    qv::test::eligeClave(w->ui->cbxMotivoCancel, QStringLiteral("02"));
    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().size(), 1);
    EXPECT_EQ(int(servidor->peticiones().size()), antes);
    EXPECT_EQ(estado(id), QStringLiteral("Activo"));
    delete w;

    // Reason 01 with its replacement sends it along.
    responde({prueba::respuestaCancelacion(QStringLiteral("Solicitud en proceso"))});
    QString serieNueva;
    int numeroNueva = 0;
    ASSERT_TRUE(guardaUna(serieNueva, numeroNueva)) << dlg->texts().join(u'|').toStdString();
    const QString uuidNueva = uuids.last();
    w = muestra(serie, numero, "01");
    ASSERT_NE(w, nullptr);
    eligeReemplazo(w, serieNueva, numeroNueva);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    ASSERT_EQ(int(servidor->peticiones().size()), antes + 1);
    EXPECT_EQ(prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("FolioSustitucion")), uuidNueva);
    EXPECT_EQ(prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("Motivo")), QStringLiteral("01"));
    delete w;

    // An invoice stamped by another provider is cancelled in the books only.
    pac(QStringLiteral("FEL"));
    w = muestra(serie, numero, "02");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    EXPECT_EQ(int(servidor->peticiones().size()), antes + 1);
    EXPECT_EQ(estado(id), QStringLiteral("Cancelado"));
    EXPECT_EQ(cuentasConSaldo(id), 0);
    EXPECT_EQ(dlg->texts().size(), 1) << dlg->texts().join(u'|').toStdString();
    delete w;

    // Once cancelled, the books refuse it again with their own words.
    w = muestra(serie, numero, "02");
    ASSERT_NE(w, nullptr);
    const int peticiones = int(servidor->peticiones().size());
    const qint64 pedidas = solicitudes(id);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    // Nothing sent and nothing stored again: the invoice stays as it was.
    EXPECT_EQ(int(servidor->peticiones().size()), peticiones);
    EXPECT_EQ(solicitudes(id), pedidas);
    EXPECT_EQ(estado(id), QStringLiteral("Cancelado"));
    EXPECT_EQ(cuentasConSaldo(id), 0);
    EXPECT_EQ(dlg->texts().size(), 2);
    EXPECT_FALSE(dlg->lastText().isEmpty());
    delete w;
}

TEST_F(CancelacionFactura, AnInvoiceWithoutItsUuidTakesItFromTheStampedFile) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero));
    responde({prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."))});
    sqlFirm(QStringLiteral("UPDATE facturas SET uuid = '' WHERE idfactura = %1").arg(ultimaFactura()));
    TfrmAltaFacElecV33 *w = muestra(serie, numero, "03");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    ASSERT_FALSE(servidor->peticiones().isEmpty());
    EXPECT_EQ(prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("uuid")), uuids.last());
    EXPECT_EQ(estado(ultimaFactura()), QStringLiteral("Cancelado"));
    delete w;
}

// The provider cancels the invoice (now, or it says it did before) but the
// book step fails: the answer is recorded and the invoice is told cancelled
// at the SAT and pending in the books; the next attempt finishes it in the
// books with no second request.  An answer that it is not cancelled leaves
// the next attempt to ask again.
TEST_F(CancelacionFactura, ACancellationWhoseBookStepFailsIsFinishedWithoutAskingAgain) {
    struct Caso {
        const char *respuesta;
        bool enSAT;
    };
    for (const Caso &c : {Caso{"CFDI CANCELADO.", true}, Caso{"UUID Previamente cancelado", true},
                          Caso{"Solicitud en proceso", false}}) {
        SCOPED_TRACE(c.respuesta);
        QString serie;
        int numero = 0;
        ASSERT_TRUE(guardaUna(serie, numero)) << dlg->texts().join(u'|').toStdString();
        const int id = ultimaFactura();
        const int antes = int(servidor->peticiones().size());
        responde({prueba::respuestaCancelacion(QString::fromUtf8(c.respuesta))});
        TfrmAltaFacElecV33 *w = muestra(serie, numero, "02");
        ASSERT_NE(w, nullptr);
        dlg->clear();
        dlg->answer(ui::Answer::Yes);
        CancelacionCFDI::FallaLibros = [](const QString &) { return true; };
        QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
        CancelacionCFDI::FallaLibros = nullptr;
        EXPECT_EQ(int(servidor->peticiones().size()), antes + 1);
        EXPECT_EQ(estado(id), QStringLiteral("Activo"));
        EXPECT_EQ(solicitudes(id), 1);
        if (c.enSAT) {
            EXPECT_EQ(dlg->lastText(),
                      CancelacionCFDI::AvisoPendiente(QStringLiteral("Falla provocada en la cancelación.")))
                << dlg->texts().join(u'|').toStdString();
        }
        delete w;
        // Entering the firm tells it while the SAT holds it cancelled and
        // the books do not (the program may have been closed since).
        dlg->clear();
        TfrmMenuPublico::Avisa();
        EXPECT_EQ(dlg->texts().join(u'|').contains(
                      QStringLiteral("La factura %1%2 tiene la cancelación sin terminar (cancelada ante el SAT y "
                                     "vigente en la contabilidad). Búsquela en su consulta y use \"Cancelar\" "
                                     "para terminarla.")
                          .arg(serie)
                          .arg(numero)),
                  c.enSAT)
            << dlg->texts().join(u'|').toStdString();

        responde({prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."))});
        w = muestra(serie, numero, "02");
        ASSERT_NE(w, nullptr);
        dlg->clear();
        dlg->answer(ui::Answer::Yes);
        QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
        EXPECT_EQ(int(servidor->peticiones().size()), antes + (c.enSAT ? 1 : 2));
        EXPECT_EQ(estado(id), QStringLiteral("Cancelado")) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(cuentasConSaldo(id), 0);
        EXPECT_EQ(solicitudes(id), c.enSAT ? 1 : 2);
        delete w;
        dlg->clear();
        TfrmMenuPublico::Avisa();
        EXPECT_FALSE(dlg->texts().join(u'|').contains(QStringLiteral("sin terminar")))
            << dlg->texts().join(u'|').toStdString();
    }
}

// The database goes away in the book step after the SAT cancelled (a server
// restarted, a full disk): nothing is thrown at the clerk, the invoice is
// told cancelled at the SAT and pending in the books, and the next press
// finishes it in the books without asking the provider again.
TEST_F(CancelacionFactura, ADatabaseLostAfterTheSatCancelledIsFinishedByTheNextTry) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero)) << dlg->texts().join(u'|').toStdString();
    const int id = ultimaFactura();
    const int antes = int(servidor->peticiones().size());
    responde({prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."))});
    TfrmAltaFacElecV33 *w = muestra(serie, numero, "02");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    CancelacionCFDI::FallaLibros = [](const QString &) -> bool {
        throw std::runtime_error("server closed the connection unexpectedly");
    };
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    CancelacionCFDI::FallaLibros = nullptr;
    EXPECT_EQ(int(servidor->peticiones().size()), antes + 1);
    EXPECT_EQ(estado(id), QStringLiteral("Activo"));
    EXPECT_EQ(dlg->lastText(), CancelacionCFDI::AvisoPendiente(QStringLiteral(
                                   "Error de la base de datos: server closed the connection unexpectedly.")))
        << dlg->texts().join(u'|').toStdString();
    delete w;

    w = muestra(serie, numero, "02");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    EXPECT_EQ(int(servidor->peticiones().size()), antes + 1);  // not asked again
    EXPECT_EQ(estado(id), QStringLiteral("Cancelado")) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(cuentasConSaldo(id), 0);
    delete w;
}

// Two clerks at one invoice: one cancels it while the other pays it.  The
// check of the books claims the invoice before the SAT is asked, so a payment
// registered meanwhile is refused (the SAT may cancel it at any moment), and
// a payment saved first is seen by the check; an answer that does not cancel
// it releases the invoice, which takes payments again.
TEST_F(CancelacionFactura, APaymentAndACancellationOfOneInvoiceNeverBothGoThrough) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero)) << dlg->texts().join(u'|').toStdString();
    const int id = ultimaFactura();
    const auto marcada = [&] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = %1 AND fechacancelacion IS NOT "
                                  "NULL")
                       .arg(id)) > 0;
    };
    const auto paga = [&](Currency importe) {
        Tfunc::FacturaRegistro reg;
        reg.idFactura = id;
        reg.fechaRegistro = QDateTime(QDate(2026, 6, 15), QTime(12, 0));
        reg.estadoRegistro = QStringLiteral("Pendiente de pago");
        reg.tipoRegistro = QStringLiteral("Abono");
        reg.formaPago = QStringLiteral("Ficha");
        reg.cantidadPagada = importe;
        return func->AltaFacturaRegistro(reg);
    };
    // The provider refuses at both addresses: nothing cancelled, released.
    responde({prueba::respuestaFalla(QStringLiteral("301"), QStringLiteral("XML mal formado")),
              prueba::respuestaFalla(QStringLiteral("301"), QStringLiteral("XML mal formado"))});
    TfrmAltaFacElecV33 *w = muestra(serie, numero, "02");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    delete w;
    EXPECT_EQ(estado(id), QStringLiteral("Activo"));
    EXPECT_FALSE(marcada());

    // Claimed as the check does before the SAT is asked: a payment of
    // 100.25 is refused while the SAT holds the request.
    EXPECT_EQ(CancelacionCFDI::ReservaFactura(firm(), id), QString());
    EXPECT_TRUE(marcada());
    const qint64 filas = uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idfactura = %1").arg(id));
    func->MensajeError.clear();
    EXPECT_LE(paga(Currency::fromString(QStringLiteral("100.25"))), 0);
    EXPECT_TRUE(func->MensajeError.contains(QStringLiteral("cancelación en curso ante el SAT")))
        << func->MensajeError.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idfactura = %1").arg(id)), filas);
    // Released, it takes the payment again.
    CancelacionCFDI::LiberaFactura(firm(), id);
    EXPECT_FALSE(marcada());
    EXPECT_GT(paga(Currency::fromString(QStringLiteral("100.25"))), 0) << func->MensajeError.toStdString();
}

// The provider's answer is lost at both addresses (the request may have
// reached the SAT): the invoice stays claimed, taking no payment, and the
// next press, answered "previously cancelled", finishes it in the books.
TEST_F(CancelacionFactura, AnAnswerLostKeepsTheInvoiceClaimedUntilTheNextTryFinishesIt) {
    QString serie;
    int numero = 0;
    ASSERT_TRUE(guardaUna(serie, numero)) << dlg->texts().join(u'|').toStdString();
    const int id = ultimaFactura();
    responde({prueba::respuestaBasura(), prueba::respuestaBasura()});
    TfrmAltaFacElecV33 *w = muestra(serie, numero, "02");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    delete w;
    EXPECT_EQ(estado(id), QStringLiteral("Activo"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = %1 AND fechacancelacion IS NOT NULL")
                      .arg(id)),
              1);
    // Entering the firm: a claim as old as one request's wait may still
    // have its clerk waiting for the answer and is not told; once no
    // request can be waiting for it (two waits and a minute), it is.
    const QString documento = QStringLiteral("La factura %1%2").arg(serie).arg(numero);
    const QDateTime ahora = QDateTime::currentDateTime();
    const int espera = EsperaProveedor();
    EXPECT_TRUE(
        CancelacionCFDI::SinTerminarAlEntrar(firm(), dbmAdministrativo->IDEmpresa, ahora.addSecs(espera)).isEmpty());
    const auto tarde =
        CancelacionCFDI::SinTerminarAlEntrar(firm(), dbmAdministrativo->IDEmpresa, ahora.addSecs(2 * espera + 62));
    ASSERT_EQ(tarde.size(), 1);
    EXPECT_EQ(tarde.first().documento, documento);
    EXPECT_FALSE(tarde.first().aceptadaSAT);
    // Another company's claim is not this company's to tell.
    EXPECT_TRUE(CancelacionCFDI::SinTerminarAlEntrar(firm(), dbmAdministrativo->IDEmpresa + 1, ahora.addSecs(3600)).isEmpty());
    {
        db::Query q(firm(), QStringLiteral("UPDATE facturas SET fechacancelacion = :d WHERE idfactura = :f"));
        q.bind(QStringLiteral("d"), ahora.addSecs(-(2 * espera + 120)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.bind(QStringLiteral("f"), id);
        q.exec();
    }
    dlg->clear();
    TfrmMenuPublico::Avisa();
    EXPECT_TRUE(dlg->texts().join(u'|').contains(documento +
                                                 QStringLiteral(" tiene la cancelación sin terminar (solicitada al SAT "
                                                                "sin respuesta recibida). Búsquela en su consulta y "
                                                                "use \"Cancelar\" para terminarla.")))
        << dlg->texts().join(u'|').toStdString();

    responde({prueba::respuestaCancelacion(QStringLiteral("UUID Previamente cancelado"))});
    w = muestra(serie, numero, "02");
    ASSERT_NE(w, nullptr);
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
    delete w;
    EXPECT_EQ(estado(id), QStringLiteral("Cancelado")) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(cuentasConSaldo(id), 0);
    EXPECT_TRUE(CancelacionCFDI::SinTerminarAlEntrar(firm(), dbmAdministrativo->IDEmpresa, ahora.addSecs(3600)).isEmpty());
}

// What keeps the invoice from being cancelled in the books is found before
// the provider is asked, and named: a stamped payment receipt that pays it, a
// deposit that collects it, a stamped note that relates it, the closed month
// its cancellation would be posted in.  Nothing reaches the SAT and nothing
// changes; once it is out of the way the invoice is cancelled at the SAT and
// in the books.
TEST_F(CancelacionFactura, WhatTheBooksRefuseIsNamedBeforeTheProviderIsAsked) {
    struct Caso {
        const char *nombre;
        QString estorbo, quita;  // %1 the invoice's id
        QString mensaje;         // %1 the invoice's series and number
    };
    const QDate hoy = QDate::currentDate();
    const Caso casos[] = {
        {"complemento de pago timbrado",
         QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, tipofactura, serie, numfactura, numfaccomp, "
                        "tipocomprobante, estadofactura, eselectronica, uuid) SELECT idempresa, fechafactura, "
                        "'Cliente', 'P', 3, 'P3', 'pago', 'Activo', 1, 'C0FFEE00-0000-4000-8000-00000000000' || "
                        "CAST(%1 AS TEXT) FROM facturas WHERE idfactura = %1; INSERT INTO \"facturas complpago "
                        "doctorel\" (idfacturacomplpago, idfactura, iddocumento, idfacturadr, numparcialidad) SELECT "
                        "0, MAX(idfactura), '', %1, 1 FROM facturas"),
         QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE serie = 'P' AND numfactura = 3 AND "
                        "estadofactura = 'Activo'"),
         QStringLiteral("La factura %1 tiene el complemento de pago P3 timbrado: cancele primero el complemento.")},
        {"deposito",
         QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, tiporegistro, idfichadeposito, "
                        "estadoregistropago) VALUES (%1, 'Pago', 17, 'Activo')"),
         QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' WHERE idfactura = %1 AND "
                        "idfichadeposito = 17"),
         QStringLiteral("La factura %1 tiene depósitos relacionados a ella: cancele primero el depósito.")},
        {"nota timbrada",
         QStringLiteral("INSERT INTO notas (idempresa, fecha, tiponota, tipofactura, serie, numnota, estadonota, "
                        "uuid) SELECT idempresa, fechafactura, 'Crédito', 'Cliente', 'N', 8, 'Activo', "
                        "'C0FFEE00-0000-4000-9000-00000000000' || CAST(%1 AS TEXT) FROM facturas WHERE idfactura = "
                        "%1; INSERT INTO \"notas detalles\" (idnota, idfactura) SELECT MAX(idnota), %1 FROM notas"),
         QStringLiteral("UPDATE notas SET estadonota = 'Cancelado' WHERE serie = 'N' AND numnota = 8"),
         QStringLiteral("La factura %1 tiene la nota de Crédito N8 timbrada que la relaciona: cancele primero la "
                        "nota.")},
        {"mes cerrado",
         QStringLiteral("DELETE FROM \"mes cierres\" WHERE ejercicio = %1 AND mes = %2; INSERT INTO \"mes cierres\" "
                        "(idempresa, ejercicio, mes, cerrado) SELECT idempresa, %1, %2, 1 FROM facturas WHERE "
                        "idfactura = ")
                 .arg(hoy.year())
                 .arg(hoy.month()) +
             QStringLiteral("%1"),
         QStringLiteral("UPDATE \"mes cierres\" SET cerrado = 0 WHERE ejercicio = %1 AND mes = %2")
             .arg(hoy.year())
             .arg(hoy.month()),
         QStringLiteral("El mes ") + hoy.toString(QStringLiteral("MM/yyyy")) +
             QStringLiteral(" está cerrado: no se puede registrar la cancelación de la factura %1.")},
    };
    const auto ejecuta = [this](const QString &sql) {
        for (const QString &una : sql.split(QStringLiteral("; "))) {
            db::Query q(firm(), una);
            q.exec();
        }
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString serie;
        int numero = 0;
        ASSERT_TRUE(guardaUna(serie, numero)) << dlg->texts().join(u'|').toStdString();
        const int id = ultimaFactura();
        ejecuta(c.estorbo.arg(id));
        const int antes = int(servidor->peticiones().size());
        TfrmAltaFacElecV33 *w = muestra(serie, numero, "02");
        ASSERT_NE(w, nullptr);
        dlg->clear();
        dlg->answer(ui::Answer::Yes);
        QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), c.mensaje.arg(serie + QString::number(numero)))
            << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(int(servidor->peticiones().size()), antes);  // the SAT never asked
        EXPECT_EQ(estado(id), QStringLiteral("Activo"));
        EXPECT_EQ(solicitudes(id), 0);
        delete w;

        ejecuta(c.quita.arg(id));
        responde({prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."))});
        w = muestra(serie, numero, "02");
        ASSERT_NE(w, nullptr);
        dlg->clear();
        dlg->answer(ui::Answer::Yes);
        QTest::mouseClick(w->ui->btnCancelarFactura, Qt::LeftButton);
        EXPECT_EQ(int(servidor->peticiones().size()), antes + 1);
        EXPECT_EQ(estado(id), QStringLiteral("Cancelado")) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(cuentasConSaldo(id), 0);
        delete w;
    }
}

}  // namespace
