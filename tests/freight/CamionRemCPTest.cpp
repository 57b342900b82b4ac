// Trucks and trailers of the carta porte: chosen on the waybill's permit
// page, registered and shown through their dialog, which hands the record
// back to the waybill; the values the company keeps per catalogue entry.
#include "freight/TfrmAltaCamionRemCP.h"
#include "pickers/TfrmFiltrosCatalogos.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaCamionRemCP.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {

class CamionCP : public qv::test::VentanaGuiaFixture {
protected:
    void SetUp() override {
        VentanaGuiaFixture::SetUp();
        if (IsSkipped()) return;
        datosCartaPorte();
        if (HasFatalFailure()) return;
        abre(false, "4.0", true);
        w->ui->pgcGuia->setCurrentWidget(w->ui->tbsCartaPorte);
        w->ui->PageCP->setCurrentWidget(w->ui->tbsPermLic);
    }
    QString cveEn(QComboBox *c, const qv::ui::Lista &claves) { return claves.item(c->currentIndex()); }
};

// The truck brings its own permit, configuration, plate, year and insurer,
// not the values kept per permit type or configuration; choosing a
// configuration then shows the plate kept for it.
TEST_F(CamionCP, TruckAndTrailerFillThePermitPage) {
    auto *u = w->ui.get();
    auto &l = w->ListasCP;
    elige(u->cbxNumCamion, QStringLiteral("1"));
    EXPECT_GT(w->IDCamionCP, 0);
    EXPECT_EQ(cveEn(u->cbxTipoPermSCT, l.cbxCvePermiso), QStringLiteral("TPAF01"));
    EXPECT_EQ(cveEn(u->cbxConfigAuto, l.cbxCveConfigAuto), QStringLiteral("C3"));
    EXPECT_EQ(u->edtNumPermSCT->text(), QStringLiteral("SCT-0001-2024"));
    EXPECT_EQ(u->edtPlacaVM->text(), QStringLiteral("12AB3C"));
    EXPECT_EQ(u->edtAnioVM->text(), QStringLiteral("2021"));
    EXPECT_EQ(u->edtNomAsegRespCiv->text(), QStringLiteral("Seguros Camión"));
    EXPECT_EQ(u->edtNumPolizaRespCiv->text(), QStringLiteral("POL-CAM-1"));
    elige(u->cbxConfigAuto, u->cbxConfigAuto->itemText(l.cbxCveConfigAuto.indexOf(QStringLiteral("C2"))));
    EXPECT_EQ(u->edtPlacaVM->text(), QStringLiteral("OTRA123"));
    EXPECT_EQ(u->edtAnioVM->text(), QStringLiteral("2019"));
    elige(u->cbxTipoPermSCT, u->cbxTipoPermSCT->itemText(l.cbxCvePermiso.indexOf(QStringLiteral("TPAF02"))));
    EXPECT_EQ(u->edtNumPermSCT->text(), QStringLiteral("SCT-0002-2024"));

    elige(u->cbxNumRemolque, QStringLiteral("1"));
    EXPECT_GT(w->IDRemolqueCP, 0);
    EXPECT_EQ(cveEn(u->cbxRemolque, l.cbxCveRemolque), QStringLiteral("CTR004"));
    EXPECT_EQ(u->edtPlacaRemolque->text(), QStringLiteral("45RM7Z"));
    EXPECT_EQ(dlg->texts(), QStringList());
}

// "Registrar" keeps a value per catalogue entry only when entry and value are given.
TEST_F(CamionCP, ValuesKeptPerCatalogueEntry) {
    auto *u = w->ui.get();
    auto &l = w->ListasCP;
    const int c3 = l.cbxCveConfigAuto.indexOf(QStringLiteral("C3"));
    const struct {
        int indice;
        const char *placa, *anio;
        bool guarda;
    } casos[] = {{0, "ABC123", "2020", false}, {c3, "", "", false}, {c3, "NUE123", "", true}, {c3, "", "2018", true}};
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.placa) + "|" + k.anio);
        u->cbxConfigAuto->setCurrentIndex(k.indice);
        u->edtPlacaVM->setText(QString::fromLatin1(k.placa));
        u->edtAnioVM->setText(QString::fromLatin1(k.anio));
        dlg->clear();
        QTest::mouseClick(u->btnRegPlacaVM, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), k.guarda ? QStringList{QStringLiteral("Registro exitoso")} : QStringList());
        if (k.guarda) {
            EXPECT_EQ(l.cbxPlacaVM.item(c3), QString::fromLatin1(k.placa));
        }
    }
    u->edtAnioVM->setText(QStringLiteral("20x1"));
    dlg->clear();
    QTest::mouseClick(u->btnRegPlacaVM, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'20x1' no es un valor entero válido")});

    // Insurers: only the pairs given, one unit of work.
    for (QLineEdit *e : {u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente, u->edtPolMedAmbiente,
                         u->edtAsegCarga, u->edtPolCarga})
        e->clear();
    u->edtAsegMedAmbiente->setText(QStringLiteral("Verde Seguros"));
    u->edtPolMedAmbiente->setText(QStringLiteral("MA-77"));
    dlg->clear();
    QTest::mouseClick(u->btnRegSeguros, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Registro exitoso")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"catcp aseguradoras\" WHERE idempresa = 1")), 3);
}

// A new truck is numbered after the last one, saved and handed back chosen;
// a trailer is numbered apart and shows only its own fields.
TEST_F(CamionCP, NewTruckIsRegisteredAndHandedBack) {
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnRegCamion, Qt::LeftButton);
    ASSERT_TRUE(frmAltaCamionRemCP);
    QPointer<TfrmAltaCamionRemCP> d = frmAltaCamionRemCP;
    auto *c = d->ui.get();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("EMPRESA DEMO  -  REGISTRO DE CAMIONES "));
    EXPECT_EQ(c->edtNumCamion->text(), QStringLiteral("2"));
    EXPECT_FALSE(c->cbxTipoPermSCT->isHidden());
    EXPECT_TRUE(c->cbxRemolque->isHidden());
    c->cbxTipoRegistro->setCurrentIndex(1);
    emit c->cbxTipoRegistro->activated(1);
    EXPECT_EQ(c->edtNumCamion->text(), QStringLiteral("2"));
    EXPECT_TRUE(c->cbxTipoPermSCT->isHidden());
    EXPECT_TRUE(c->edtNomAsegRespCiv->isHidden());
    EXPECT_FALSE(c->cbxRemolque->isHidden());
    c->cbxTipoRegistro->setCurrentIndex(0);
    emit c->cbxTipoRegistro->activated(0);

    // An empty number, then a plate already registered: told, nothing saved.
    c->edtNumCamion->clear();
    QTest::mouseClick(c->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe estar capturado el número de camión o remolque"));
    c->edtNumCamion->setText(QStringLiteral("2"));
    c->edtPlaca->setText(QStringLiteral("12AB3C"));
    QTest::mouseClick(c->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(d);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"camiones remolques cp\" WHERE tiporegistro = 'Camión'")), 1);

    c->cbxTipoPermSCT->setCurrentIndex(d->cbxCvePermiso.indexOf(QStringLiteral("TPAF02")));
    c->cbxConfigAuto->setCurrentIndex(d->cbxCveConfigAuto.indexOf(QStringLiteral("C2")));
    c->edtNumPermSCT->setText(QStringLiteral("SCT-0002-2024"));
    c->edtPlaca->setText(QStringLiteral("99XY1Z"));
    c->edtAnio->setText(QStringLiteral("2022"));
    c->edtNomAsegRespCiv->setText(QStringLiteral("Seguros Dos"));
    dlg->clear();
    QTest::mouseClick(c->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    EXPECT_EQ(u->cbxNumCamion->currentText(), QStringLiteral("2"));
    EXPECT_EQ(u->edtPlacaVM->text(), QStringLiteral("99XY1Z"));
    EXPECT_EQ(u->edtAnioVM->text(), QStringLiteral("2022"));
    EXPECT_EQ(u->edtNumPermSCT->text(), QStringLiteral("SCT-0002-2024"));
    EXPECT_EQ(u->edtNomAsegRespCiv->text(), QStringLiteral("Seguros Dos"));
    EXPECT_EQ(w->ListasCP.cbxCvePermiso.item(u->cbxTipoPermSCT->currentIndex()), QStringLiteral("TPAF02"));
}

// Showing the chosen trailer and closing without saving puts its stored
// subtype and plate into the waybill.
TEST_F(CamionCP, ShownTrailerIsHandedBackWithoutSaving) {
    auto *u = w->ui.get();
    elige(u->cbxNumRemolque, QStringLiteral("1"));
    u->edtPlacaRemolque->clear();
    u->cbxRemolque->setCurrentIndex(0);
    QTest::mouseClick(u->btnModRemol, Qt::LeftButton);
    ASSERT_TRUE(frmAltaCamionRemCP);
    auto *c = frmAltaCamionRemCP->ui.get();
    EXPECT_EQ(frmAltaCamionRemCP->IDCamion, w->IDRemolqueCP);
    EXPECT_EQ(c->edtPlaca->text(), QStringLiteral("45RM7Z"));
    EXPECT_EQ(c->edtNumCamion->text(), QStringLiteral("1"));
    QTest::mouseClick(c->btnSalida, Qt::LeftButton);
    EXPECT_EQ(u->edtPlacaRemolque->text(), QStringLiteral("45RM7Z"));
    EXPECT_EQ(w->ListasCP.cbxCveRemolque.item(u->cbxRemolque->currentIndex()), QStringLiteral("CTR004"));
}

}  // namespace

namespace {

// The catalogue buttons open the company's filter over their catalogue, and
// its hand-back refills that list with its first entry offered.
TEST_F(CamionCP, CatalogueFilterRefillsItsList) {
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnFSubtipoRem, Qt::LeftButton);
    ASSERT_TRUE(frmFiltrosCatalogos);
    EXPECT_EQ(frmFiltrosCatalogos->Origen, QStringLiteral("Alta Guia V33"));
    EXPECT_EQ(frmFiltrosCatalogos->CatalogoSAT, QStringLiteral("CP SubtipoRem"));
    delete frmFiltrosCatalogos;
    const int antes = u->cbxRemolque->count();
    business().execute(
        QStringLiteral("INSERT INTO \"catcp subtiporem empresa\" (idempresa, idcatcpsubtiporem, placarem) SELECT 1, "
                       "idcatcpsubtiporem, '' FROM \"catcp subtiporem\" WHERE cvesubtiporem = 'CTR001'"));
    u->cbxRemolque->setCurrentIndex(0);
    w->RecibeFiltroCatalogo({QStringLiteral("Alta Guia V33"), QStringLiteral("CP SubtipoRem")});
    EXPECT_EQ(u->cbxRemolque->count(), antes + 1);
    EXPECT_EQ(u->cbxRemolque->currentIndex(), 1);
    // Another caller's hand-back changes nothing here.
    w->RecibeFiltroCatalogo({QStringLiteral("FacturaElec3"), QStringLiteral("CP SubtipoRem")});
    EXPECT_EQ(u->cbxRemolque->currentIndex(), 1);
}

}  // namespace

// Two dialogs showing the same next number: both records are saved, the
// second with the next free number of its type, and only its clerk is told.
TEST_F(CamionCP, TwoRegistrationsShowingTheSameNumberBothSave) {
    const struct {
        int tipo;
        const char *aviso;
    } casos[] = {{0, "El número 2 ya estaba ocupado: el camión se guardó con el número 3."},
                 {1, "El número 2 ya estaba ocupado: el remolque se guardó con el número 3."}};
    int placa = 0;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.aviso);
        const auto abreAlta = [this, &k] {
            auto *d = new TfrmAltaCamionRemCP(menu.get());
            d->show();
            d->ui->cbxTipoRegistro->setCurrentIndex(k.tipo);
            emit d->ui->cbxTipoRegistro->activated(k.tipo);
            return QPointer<TfrmAltaCamionRemCP>(d);
        };
        auto primero = abreAlta(), segundo = abreAlta();
        ASSERT_EQ(primero->ui->edtNumCamion->text(), QStringLiteral("2"));
        ASSERT_EQ(segundo->ui->edtNumCamion->text(), QStringLiteral("2"));
        const auto guarda = [this, &placa](TfrmAltaCamionRemCP *d) {
            d->ui->edtPlaca->setText(QStringLiteral("PL%1").arg(++placa));
            d->ui->edtAnio->setText(QStringLiteral("2020"));
            dlg->clear();
            QTest::mouseClick(d->ui->btnGuardar, Qt::LeftButton);
            return dlg->texts();
        };
        EXPECT_EQ(guarda(primero), QStringList());
        EXPECT_EQ(guarda(segundo), QStringList{QString::fromUtf8(k.aviso)});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(primero);
        EXPECT_FALSE(segundo);
        EXPECT_EQ(uno(QStringLiteral("SELECT numcamion FROM \"camiones remolques cp\" WHERE placa = :p"),
                      {{"p", QStringLiteral("PL%1").arg(placa)}}),
                  3);
    }
}
