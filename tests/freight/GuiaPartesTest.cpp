// The waybill's parties and route beyond the prices: the same-as boxes, the
// customer master opened over a party, permit holder, truck and driver, the
// payment-term hint, the derived volume, and the carta porte tab's set-up.
#include "freight/TfrmAltaClienteUbicacion.h"
#include "parties/TfrmAltaClientes.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QLabel>
#include <QTemporaryDir>

namespace qv::test {
// From the CFDI test support (its header defines the same text printer as the
// window fixture): the source tree.
QString sourceDir();
}  // namespace qv::test

namespace {

class GuiaPartes : public qv::test::VentanaGuiaFixture {
protected:
    void remitente301() {
        escribe(w->ui->edtNumRemitente, QStringLiteral("301"));
        QTest::keyClick(w->ui->edtNumRemitente, Qt::Key_Return);
        ASSERT_GT(w->IDRemitente, 0);
    }
    template <class T>
    T *dialogo() {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *d = dynamic_cast<T *>(v); d && d->isVisible()) return d;
        return nullptr;
    }
};

// A sender typed by number ticks "Mismo Origen": the origin is the sender's
// own address; unticking empties it and opens the location dialog.
TEST_F(GuiaPartes, SameAsBoxCopiesThePartyAddressAndUntickedAsksForAnother) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    remitente301();
    EXPECT_GT(w->IDCuentaRemitente, 0) << "the demo sender has its ledger account";
    EXPECT_EQ(u->mmoDomRemitente->toPlainText(),
              QStringLiteral("AV. INDUSTRIAL # 500, COL. MONTERREY CENTRO MONTERREY, NUEVO LEÓN C.P. 64000"));
    EXPECT_TRUE(u->chkMismoOrig->isChecked());
    EXPECT_TRUE(u->mmoDomOrigen->toPlainText().startsWith(
        QStringLiteral("AV. INDUSTRIAL # 500 , COL. MONTERREY CENTRO MONTERREY, NUEVO LEÓN C.P. 64000, ")))
        << u->mmoDomOrigen->toPlainText().toStdString();
    EXPECT_EQ(w->UbicacionOrigen.codigoPostal, QStringLiteral("64000"));
    EXPECT_EQ(w->UbicacionOrigen.calle, QStringLiteral("AV. INDUSTRIAL"));
    EXPECT_EQ(w->UbicacionOrigen.tipoUbicacion, QStringLiteral("Origen"));

    QTest::mouseClick(u->chkMismoOrig, Qt::LeftButton);
    EXPECT_FALSE(u->chkMismoOrig->isChecked());
    EXPECT_EQ(u->mmoDomOrigen->toPlainText(), QString());
    EXPECT_EQ(w->UbicacionOrigen.calle, QString());
    auto *ubicacion = dialogo<TfrmAltaClienteUbicacion>();
    ASSERT_TRUE(ubicacion);
    EXPECT_EQ(ubicacion->TipoUbicacion, QStringLiteral("Origen"));
    EXPECT_EQ(ubicacion->IDCliente, w->IDRemitente);
    delete ubicacion;
    EXPECT_EQ(dlg->texts(), QStringList());
}

// "Modificar Datos Remitente" opens the customer master over the sender;
// what it hands back as it closes is the sender again, and the same-as box
// is left as the clerk set it.
TEST_F(GuiaPartes, CustomerMasterOpensOverThePartyAndHandsItBack) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    remitente301();
    const int id = w->IDRemitente;
    u->chkMismoOrig->setChecked(false);
    EXPECT_TRUE(u->btnModRem->isEnabled());
    QTest::mouseClick(u->btnModRem, Qt::LeftButton);
    auto *a = dialogo<TfrmAltaClientes>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Origen, QStringLiteral("Alta Guia V33"));
    EXPECT_EQ(a->TipoCliente, QStringLiteral("Remitente"));
    EXPECT_EQ(a->IDCliente, id);
    EXPECT_EQ(a->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("ALTA DE REMITENTES"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("EMPRESA DEMO  -  ALTA DE CLIENTES"));
    // The sender was cleared meanwhile: the hand-back fills it again.
    w->IDRemitente = 0;
    u->edtRemitente->clear();
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->IDRemitente, id);
    EXPECT_EQ(u->edtRemitente->text(), QStringLiteral("ACEROS DEL NORTE, R.F.C. ANO0501019A1"));
    EXPECT_FALSE(u->chkMismoOrig->isChecked());

    // "Alta" opens it empty, for a receiver.
    QTest::mouseClick(u->btnAltaCteDes, Qt::LeftButton);
    a = dialogo<TfrmAltaClientes>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->IDCliente, 0);
    EXPECT_EQ(a->TipoCliente, QStringLiteral("Destinatario"));
    EXPECT_EQ(a->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("ALTA DE DESTINATARIO"));
    delete a;
}

// The permit holder by key; the truck brings its driver, appended to the
// driver lists when the driver is no longer active.
TEST_F(GuiaPartes, PermitHolderTruckAndDriver) {
    for (const bool choferActivo : {true, false}) {
        SCOPED_TRACE(choferActivo);
        if (!choferActivo)
            business().execute(
                QStringLiteral("INSERT INTO \"choferes registro\" (idchofer, fecharegistro, estadoregistro, "
                               "tiporegistro) SELECT idchofer, '2024-02-01', 'Baja', 'Baja' FROM choferes "
                               "WHERE numchofer = 1"));
        abre(false, "4.0", false);
        auto *u = w->ui.get();
        const int choferes = u->cbxNomChofer->count();
        elige(u->cbxCvePermisionario, QStringLiteral("P01"));
        EXPECT_GT(w->IDPermisionario, 0);
        EXPECT_EQ(u->edtPermisionario->text(), QStringLiteral("Pérez Luna Roberto"));
        elige(u->cbxCamion, QStringLiteral("1"));
        EXPECT_GT(w->IDCamion, 0);
        EXPECT_EQ(w->IDChofer, uno(QStringLiteral("SELECT idchofer FROM choferes WHERE numchofer = 1")));
        EXPECT_EQ(u->cbxNomChofer->currentText(), QStringLiteral("Martínez López Juan"));
        EXPECT_EQ(u->edtChofer->text(), QStringLiteral("1"));
        EXPECT_EQ(u->cbxNomChofer->count(), choferActivo ? choferes : choferes + 1);
        elige(u->cbxCamion, QStringLiteral("[Seleccione]"));
        EXPECT_EQ(w->IDCamion, 0);
        EXPECT_EQ(w->IDChofer, 0);
        EXPECT_EQ(u->edtChofer->text(), QString());
        elige(u->cbxCvePermisionario, QStringLiteral("[Seleccione]"));
        EXPECT_EQ(w->IDPermisionario, 0);
        EXPECT_EQ(u->edtPermisionario->text(), QString());
        delete w.data();
    }
}

TEST_F(GuiaPartes, PaymentTermShowsItsTextAsHint) {
    abre(false, "4.0", false);
    QComboBox *c = w->ui->cbxCondPago;
    ASSERT_GT(c->count(), 0);
    c->setCurrentIndex(c->count() - 1);
    EXPECT_EQ(c->toolTip(), c->itemText(c->count() - 1));
}

// One carrier derives the volume from the estimated weight; another types it.
TEST_F(GuiaPartes, VolumeFromTheEstimatedWeight) {
    const struct {
        const char *rfc, *peso, *pesoMostrado, *volumen;
    } casos[] = {{"KLD851127RW3", "1000", "1,000.00", "2.5"},
                 {"KLD851127RW3", "333.33", "333.33", "0.8333"},
                 {"EKU9003173C9", "1000", "1,000.00", ""}};
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.rfc) + " " + k.peso);
        dbm().RFCEmpresa = QString::fromLatin1(k.rfc);
        abre(false, "4.0", false);
        auto *u = w->ui.get();
        escribe(u->edtPesoEst, QString::fromLatin1(k.peso));
        QTest::keyClick(u->edtPesoEst, Qt::Key_Tab);
        EXPECT_EQ(u->edtPesoEst->text(), QString::fromLatin1(k.pesoMostrado));
        EXPECT_EQ(u->edtVolumen->text(), QString::fromLatin1(k.volumen));
        EXPECT_EQ(dlg->texts(), QStringList());
        delete w.data();
    }
}

// With carta porte the tab's lists are filled, its defaults set and the
// company's insurers shown; the certificate box shows the demo certificate.
TEST_F(GuiaPartes, CartaPorteTabIsSetUpWithItsDefaultsAndInsurers) {
    datosCartaPorte();
    abre(false, "4.0", true);
    auto *u = w->ui.get();
    EXPECT_TRUE(u->rbTranspInterNo->isChecked());
    EXPECT_EQ(u->cbxEntSalMerc->count(), 2);
    EXPECT_EQ(u->cbxEntSalMerc->currentIndex(), -1);
    EXPECT_GT(u->cbxViaEntSal->count(), 1);
    EXPECT_EQ(w->ListasCP.cbxNomCveTrans.item(u->cbxViaEntSal->currentIndex()).toUpper(),
              QStringLiteral("AUTOTRANSPORTE"));
    EXPECT_EQ(u->cbxCveMoneda->currentText(), QStringLiteral("MXN"));
    EXPECT_TRUE(u->rbMatPeligNo->isChecked());
    EXPECT_EQ(u->grdMercancias->rowCount(), 1);
    EXPECT_EQ(u->edtNomAsegRespCiv->text(), QStringLiteral("Seguros del Norte"));
    EXPECT_EQ(u->edtNumPolizaRespCiv->text(), QStringLiteral("RC-2024-001"));
    EXPECT_EQ(u->edtAsegCarga->text(), QStringLiteral("Aseguradora Carga Segura"));
    EXPECT_EQ(u->edtPolCarga->text(), QStringLiteral("CG-2024-777"));
    EXPECT_EQ(u->edtAsegMedAmbiente->text(), QString());
    EXPECT_FALSE(u->chkSeguroRespCiv->isChecked());
    EXPECT_FALSE(u->PageCP->isTabVisible(u->PageCP->indexOf(u->tbsGuiasIdentificacion)));
    // The inner pages follow one another, the last one to the next tab.
    QTest::mouseClick(u->btnSigMerc, Qt::LeftButton);
    EXPECT_EQ(u->PageCP->currentWidget(), u->tbsPermLic);
    QTest::mouseClick(u->btnSigPermLic, Qt::LeftButton);
    EXPECT_EQ(u->PageCP->currentWidget(), u->tbsOperador);
    QTest::mouseClick(u->btnSigOperador, Qt::LeftButton);
    EXPECT_EQ(u->pgcGuia->currentWidget(), u->tbsCSD);
    EXPECT_EQ(dlg->texts(), QStringList());

    // Without carta porte nothing of the tab is read.
    delete w.data();
    abre(false, "4.0", false);
    EXPECT_EQ(w->ui->cbxViaEntSal->count(), 0);
    EXPECT_EQ(w->ui->edtNomAsegRespCiv->text(), QString());
}

// The certificate box reads the company's certificate from the program's
// folder; one that is not there leaves the box empty and says nothing.
TEST_F(GuiaPartes, CertificateBoxShowsTheCompanyCertificate) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    QTemporaryDir programa;
    ASSERT_TRUE(QFile::copy(qv::test::sourceDir() + QStringLiteral("/database/demo/csd/EKU9003173C9.cer"),
                            programa.filePath(QStringLiteral("EKU9003173C9.cer"))));
    w->RutaPrograma = programa.path() + QLatin1Char('/');
    for (const bool existe : {true, false}) {
        SCOPED_TRACE(existe);
        u->edtNumCertificado->clear();
        u->stxTipoCertificado->clear();
        u->edtCertificado->setText(existe ? QStringLiteral("EKU9003173C9.cer") : QStringLiteral("OTRO.cer"));
        w->CargarDatosCertificado();
        EXPECT_EQ(u->edtNumCertificado->text(), existe ? QStringLiteral("30001000000500003416") : QString());
        EXPECT_EQ(u->stxTipoCertificado->text().isEmpty(), !existe);
        if (existe) {
            EXPECT_EQ(w->RutaCertificado, w->RutaPrograma);
            EXPECT_EQ(u->dtpFinVigencia->date().year(), 2027);
        }
    }
    EXPECT_EQ(dlg->texts(), QStringList());
}

TEST(VolumenGuia, OnlyTheCarrierThatDerivesIt) {
    using qv::Currency;
    using qv::freight::CalculoGuia;
    const struct {
        const char *rfc;
        Currency peso, volumen;
    } casos[] = {{"KLD851127RW3", Currency(1000), Currency::fromRaw(25000)},
                 {" kld851127rw3 ", Currency(2), Currency::fromRaw(50)},
                 {"KLD851127RW3", Currency::fromRaw(1), Currency()},
                 {"KLD851127RW3", Currency(), Currency()},
                 {"EKU9003173C9", Currency(1000), Currency()}};
    for (const auto &k : casos)
        EXPECT_EQ(CalculoGuia::VolumenPorPesoEstimado(QString::fromLatin1(k.rfc), k.peso).raw(), k.volumen.raw())
            << k.rfc << " " << k.peso.raw();
}

}  // namespace
