// Company entry and the main menu, driven from the login window as a user
// would: log in, choose the firm, look at the login state, the items of the
// profile and the way back.
#include "ShellFixture.h"
#include "ui_TfrmEntradaDirecta.h"
#include "ui_TfrmEntradaEmpresas.h"
#include "ui_TfrmMenuPublico.h"

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>

using namespace qv;
using database::DemoData;

namespace {

const QString ClaveIncorrecta = QStringLiteral("La clave no es correcta");

class EntradaMenu : public test::ShellTest {
protected:
    TfrmMenuPublico &menu() {
        EXPECT_NE(frmMenuPublico, nullptr);
        return *frmMenuPublico;
    }
    bool visible(const char *item) { return menu().ItemVisible(QString::fromLatin1(item)); }

    // The administrator chooses the demo firm in the firm grid.
    void entraComoAdministrador() {
        login(DemoData::Admin);
        ASSERT_NE(frmEntradaEmpresas, nullptr);
        ASSERT_GE(frmEntradaEmpresas->FilasVisibles(), 1);
        frmEntradaEmpresas->grdEmpresasDblClickCell(0);
        ASSERT_NE(frmMenuPublico, nullptr);
    }
};

TEST_F(EntradaMenu, AdministratorChoosesTheFirmAndTakesOverItsAccountant) {
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    TfrmEntradaEmpresas &e = *frmEntradaEmpresas;
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(onCentral());
    EXPECT_TRUE(e.windowTitle().startsWith(QStringLiteral("ENTRADA EMPRESAS   Ver ")));
    const int idContadorAdmin = dbm->IDContador;
    EXPECT_GT(idContadorAdmin, 0);

    // The search keeps the names that begin with the text in capitals.
    ASSERT_EQ(e.FilasVisibles(), 3);
    EXPECT_EQ(e.NombreEnFila(0), QStringLiteral("Empresa Demo"));
    EXPECT_EQ(e.NombreEnFila(1), QString::fromLatin1(DemoData::FreightFirmName));
    EXPECT_EQ(e.NombreEnFila(2), QString::fromLatin1(DemoData::AgencyFirmName));
    QTest::keyClicks(e.ui->edtBuscar, QStringLiteral("em"));  // "EM*" does not match "Empresa Demo"
    EXPECT_EQ(e.FilasVisibles(), 0);
    e.ui->edtBuscar->setText(QStringLiteral("E"));
    EXPECT_EQ(e.FilasVisibles(), 1);
    e.ui->edtBuscar->clear();
    EXPECT_EQ(e.FilasVisibles(), 3);

    // Double click on the firm: the identity of its accountant user.
    const QModelIndex celda = e.ui->grdEmpresas->model()->index(0, 0);
    QTest::mouseClick(e.ui->grdEmpresas->viewport(), Qt::LeftButton, {}, e.ui->grdEmpresas->visualRect(celda).center());
    QTest::mouseDClick(e.ui->grdEmpresas->viewport(), Qt::LeftButton, {},
                       e.ui->grdEmpresas->visualRect(celda).center());
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join("|").toStdString();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(menu().isVisible());
    EXPECT_TRUE(onFirm());
    EXPECT_EQ(menu().Origen, QStringLiteral("EntradaEmpresas"));
    EXPECT_TRUE(menu().EntradaAdmon);
    EXPECT_TRUE(menu().windowTitle().startsWith(QStringLiteral("EMPRESA DEMO  -  MENU PRINCIPAL   Ver ")));

    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("contador"));
    EXPECT_EQ(dbm->Responsable, QStringLiteral("Contador de la empresa"));
    EXPECT_TRUE(dbm->EsContador);
    EXPECT_TRUE(dbm->EsDirector);
    EXPECT_TRUE(dbm->EsUsuario);
    EXPECT_EQ(dbm->IDUsuarioCliente, 2);
    EXPECT_EQ(dbm->NomCliente, QStringLiteral("Empresa Demo"));
    // The administrator's own type, flags and office stay.
    EXPECT_EQ(dbm->TipoUsuario, QStringLiteral("ADMINISTRADOR"));
    EXPECT_TRUE(dbm->EsAdmon);
    EXPECT_TRUE(dbm->EsAdmonSis);
    EXPECT_EQ(dbm->IDContador, idContadorAdmin);
    EXPECT_EQ(e.IDContador, idContadorAdmin);

    // The company row and the settings read when the menu was created.
    EXPECT_EQ(dbm->IDEmpresa, 1);
    EXPECT_EQ(dbm->IDSucursal, 1);
    EXPECT_EQ(dbm->RazonSocial, QStringLiteral("ESCUELA KEMPER URGATE"));
    EXPECT_EQ(dbm->NombreCorto, QStringLiteral("KEMPER URGATE"));
    EXPECT_EQ(dbm->RFCEmpresa, QStringLiteral("EKU9003173C9"));
    EXPECT_EQ(dbm->ClaveEmpresa, QStringLiteral("GENERAL"));
    EXPECT_EQ(dbm->CveEmpresa, QStringLiteral("EKU"));
    EXPECT_EQ(dbm->TipoPersona, QStringLiteral("Moral"));
    EXPECT_EQ(dbm->LocalidadEmpresa, QStringLiteral("PACHUCA DE SOTO"));
    EXPECT_EQ(dbm->EstadoEmpresa, QStringLiteral("HIDALGO"));
    EXPECT_EQ(dbm->NomGiro, QStringLiteral("Servicios educativos"));
    EXPECT_EQ(dbm->DiasPago, Currency::fromRaw(300000));
    EXPECT_EQ(dbm->OrientacionCtes, QStringLiteral("NPM"));
    EXPECT_EQ(dbm->NumCopias, 1);
    EXPECT_EQ(dbm->DecimalesPrecio, 2);
    EXPECT_EQ(dbm->EjercicioMin, 2010);
    EXPECT_EQ(dbm->EjercicioMax, 2030);
    EXPECT_EQ(dbm->NumRepEdoCtaCtes, 1);
    EXPECT_TRUE(dbm->NomArchivoRFC);  // invoices named with the RFC, like the receipts
    // Document kinds of the active series "A": invoice, payment and credit note, CFDI 4.0.
    EXPECT_TRUE(dbm->TieneFacturaCFD);
    EXPECT_TRUE(dbm->TieneComplementoPago);
    EXPECT_TRUE(dbm->TieneNotaCFD);
    EXPECT_TRUE(dbm->TieneCancelacion);
    // The printed invoices and receipts of the demo's CBB folio ranges.
    EXPECT_TRUE(dbm->TieneFacturaCBB);
    EXPECT_TRUE(dbm->TieneReciboCBB);
    // The paper waybill's "Remision" folio range.
    EXPECT_TRUE(dbm->TieneRemision);
    EXPECT_EQ(dbm->VersionesFacturaCFD, QStringList{QStringLiteral("4.0")});
    EXPECT_EQ(menu().VersionesComplementoPago, QStringList{QStringLiteral("4.0")});
    EXPECT_EQ(menu().VersionesNotaCFD, QStringList{QStringLiteral("4.0")});
    EXPECT_TRUE(dbm->SeriesUsuario.isEmpty());
    // The first branch's nómina link names the demo nómina database and its
    // first company and branch; the server is left blank (the firm's own),
    // and the password is given in the link window.
    EXPECT_TRUE(dbm->ServidorNomina.isEmpty());
    EXPECT_EQ(dbm->BDNomina, QString::fromLatin1(database::DemoNominaDatabase));
    EXPECT_EQ(dbm->IDEmpresaNomina, 1);
    EXPECT_EQ(dbm->IDSucursalNomina, 1);
    EXPECT_TRUE(dbm->PasswordNomina.isEmpty());
    EXPECT_TRUE(dbm->DataSourceADO.isEmpty());

    // All three profiles offered; a new menu starts with the operative set.
    EXPECT_TRUE(menu().PopMenuActivo());
    EXPECT_TRUE(menu().ui->mnuOperativo->isVisible());
    EXPECT_TRUE(menu().ui->mnuContador->isVisible());
    EXPECT_TRUE(menu().ui->mnuDirector->isVisible());
    EXPECT_EQ(menu().statusBar()->currentMessage(), QStringLiteral("Usuario: contador"));
}

TEST_F(EntradaMenu, OperativeSetFollowsTheCompanysSeries) {
    entraComoAdministrador();
    struct Caso {
        const char *item;
        bool visible;
    } casos[] = {
        {"mnuVentas", true},
        {"mniFacturacion", true},
        {"mniFacElecCFDIVer40", true},  // active "Factura CFD" 4.0
        {"mniConsultaCFDV40", true},
        {"mniFacElecCFDIVer33", false},
        {"mniComplPagoV40", true},
        {"mniComplPagoV33", false},
        {"mniAltaNotaCredCFDI", true},
        {"mniNotaCredCFDIV40", true},
        {"mniConsultaCFDISAT", true},  // cancellation on
        {"mniFacCBB", true},           // active "Factura CBB"
        {"mniRemisiones", true},       // active "Remision"
        {"mniEliminarCFDI", false},    // not one of the two user names
        {"mnuCuentasporPagar", true},
        {"mnuDepositos", true},
        {"mnuPagos", true},
        {"mnuOtros", true},
        {"mnuUtilerias", true},
        {"mnuReportesAdmvos", true},
        {"mniRepDiarioPALVO", true},
        {"mnuAdminTrans", false},  // company key "GENERAL"
        {"mniFacGuia", false},
        {"mnuSupervisionConta", false},
        {"mnuConfiguracion", false},
        {"mnuAdminRezeve", false},
        {"mniConvDepFichas", false},
    };
    for (const Caso &c : casos) EXPECT_EQ(visible(c.item), c.visible) << c.item;
    EXPECT_FALSE(menu().ui->imgBrivand->isVisibleTo(&menu()));
    EXPECT_TRUE(menu().ui->imgBrivand2->isVisibleTo(&menu()));
}

// Company key and version rules of the operative set, run again on the
// menu of an ordinary user after changing the login state.
TEST_F(EntradaMenu, CompanyKeysAndVersionsChooseItems) {
    login(DemoData::Usuario);
    ASSERT_NE(frmMenuPublico, nullptr);
    struct Caso {
        const char *clave;
        bool facturaCBB33;  // a second "Factura CFD" series of version 3.3
        bool reciboCBB;
        const char *item;
        bool visible;
    } casos[] = {
        {"fletera", false, false, "mnuAdminTrans", true},    // upper-cased
        {" fletera", false, false, "mnuAdminTrans", false},  // not trimmed
        {"TRANSPORTES", false, false, "mniFacGuiaElecV40", true},
        {"TRANSPORTES", true, false, "mniFacGuiaElecV33", true},
        {"GENERAL", true, false, "mniFacElecCFDIVer33", true},
        {"GENERAL", true, false, "mniFacElecCFDIVer40", true},
        {"varena", false, false, "mniPreciosVenta", true},
        {"agencia viajes", false, false, "mniRegComprasAgViajes", true},
        {"QUILMER", false, false, "mniAltaArchivosCte", true},
        {"ARRENDAMIENTO", false, true, "mniRecArrendamiento", true},
        {"ARRENDAMIENTO", false, true, "mniRecHono", false},
        {"arrendamiento", false, true, "mniRecHono", true},  // this one is compared as stored
        {"arrendamiento", false, true, "mniRecArrendamiento", false},
    };
    for (const Caso &c : casos) {
        dbm->ClaveEmpresa = QString::fromUtf8(c.clave);
        dbm->TieneReciboCBB = c.reciboCBB;
        menu().VersionesFacturaCFD = c.facturaCBB33 ? QStringList{QStringLiteral("3.3"), QStringLiteral("4.0")}
                                                    : QStringList{QStringLiteral("4.0")};
        menu().OcultaMenus();
        menu().MenuOperativo();
        EXPECT_EQ(visible(c.item), c.visible) << c.clave << " " << c.item;
    }
}

TEST_F(EntradaMenu, ModuleKeyIsAskedMaskedAndComparedWithItsHash) {
    setModuleKey(QStringLiteral("Clave#1"));
    entraComoAdministrador();
    EXPECT_TRUE(os::PasswordHash::isHash(dbm->ClaveModulo));

    // A wrong key, and a cancelled box, change nothing.
    dlg->answerInput(QStringLiteral("clave#1"));
    menu().ui->mnuContador->trigger();
    dlg->answerInput(std::nullopt);
    menu().ui->mnuContador->trigger();
    ASSERT_EQ(dlg->shown().size(), 4);
    const auto &caja = dlg->shown()[0];
    EXPECT_EQ(caja.kind, ui::ScriptedDialogs::Kind::Input);
    EXPECT_TRUE(caja.password);
    EXPECT_EQ(caja.caption, QStringLiteral("SE REQUIERE LA CONTRASEÑA"));
    EXPECT_EQ(caja.text, QStringLiteral("Introduzca la contraseña para accesar al Módulo del Contador"));
    EXPECT_EQ(dlg->shown()[1].text, ClaveIncorrecta);
    EXPECT_EQ(dlg->shown()[3].text, ClaveIncorrecta);
    EXPECT_TRUE(menu().Perfil.isEmpty());
    EXPECT_TRUE(visible("mnuVentas"));
    // The key never reaches the screen.
    for (const auto &s : dlg->shown()) EXPECT_FALSE(s.text.contains(dbm->ClaveModulo));

    // The right key: the accountant set (office 1 adds statistics and annual returns).
    dlg->clear();
    dlg->answerInput(QStringLiteral("Clave#1"));
    menu().ui->mnuContador->trigger();
    EXPECT_EQ(dlg->texts().size(), 1);
    EXPECT_EQ(menu().Perfil, QStringLiteral("Contador"));
    for (const char *n :
         {"mnuSupervisionConta", "mnuReportesAdmvos", "mniRepRetCobEnt", "mnuInformacionFinanciera",
          "mnuImpuestosporPagar", "mnuConfiguracion", "mnuRepFiscales", "mnuEstadisticas", "mnuDecAnuales"})
        EXPECT_TRUE(visible(n)) << n;
    for (const char *n : {"mnuVentas", "mnuCuentasporPagar", "mniRepDiarioPALVO"}) EXPECT_FALSE(visible(n)) << n;
    EXPECT_TRUE(menu().ui->imgBrivand->isVisibleTo(&menu()));
    // Choosing the same profile again asks nothing.
    dlg->clear();
    menu().ui->mnuContador->trigger();
    EXPECT_TRUE(dlg->shown().isEmpty());

    // Director, with the same key; the retention reports go and come back.
    dlg->answerInput(QStringLiteral("Clave#1"));
    menu().ui->mnuDirector->trigger();
    EXPECT_EQ(dlg->shown()[0].text, QStringLiteral("Introduzca la contraseña para accesar al Módulo del Director"));
    EXPECT_EQ(menu().Perfil, QStringLiteral("Director"));
    EXPECT_FALSE(visible("mniRepRetCobEnt"));
    EXPECT_FALSE(visible("mnuConfiguracion"));
    EXPECT_TRUE(visible("mniAuxCuentas"));
    dlg->answerInput(QStringLiteral("Clave#1"));
    menu().ui->mnuContador->trigger();
    EXPECT_TRUE(visible("mniRepRetCobEnt"));

    // Operative asks no key; a show keeps the profile.
    dlg->clear();
    menu().ui->mnuOperativo->trigger();
    EXPECT_TRUE(dlg->shown().isEmpty());
    EXPECT_TRUE(visible("mnuVentas"));
}

TEST_F(EntradaMenu, FreightCompanySeesWaybillReportsInTheAccountantAndDirectorSets) {
    entraComoAdministrador();
    dbm->ClaveEmpresa = QStringLiteral("Transportes");
    for (auto set : {&TfrmMenuPublico::MenuContador, &TfrmMenuPublico::MenuDirector}) {
        menu().OcultaMenus();
        (menu().*set)();
        EXPECT_TRUE(visible("mniConsecGuias"));
        EXPECT_TRUE(visible("mniConsecGuiasVSCobros"));
        EXPECT_FALSE(visible("mniConsecFacturas"));
        EXPECT_FALSE(visible("mniRemisionesPendPago"));
    }
    dbm->IDContador = 2;
    menu().OcultaMenus();
    menu().MenuContador();
    EXPECT_FALSE(visible("mnuEstadisticas"));
}

TEST_F(EntradaMenu, ClosingTheMenuGoesBackToTheGridOnTheCentralDatabase) {
    entraComoAdministrador();
    QPointer<TfrmMenuPublico> m = frmMenuPublico;
    QTest::mouseClick(m->ui->btnSalir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.isNull());
    EXPECT_EQ(frmMenuPublico, nullptr);
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    EXPECT_TRUE(frmEntradaEmpresas->isVisible());
    EXPECT_TRUE(onCentral());
    EXPECT_EQ(frmEntradaEmpresas->FilasVisibles(), 3);
    // And in again: a new menu without profile, the login state reloaded.
    dbm->RazonSocial.clear();
    frmEntradaEmpresas->grdEmpresasDblClickCell(0);
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_TRUE(frmMenuPublico->Perfil.isEmpty());
    EXPECT_EQ(dbm->RazonSocial, QStringLiteral("ESCUELA KEMPER URGATE"));
    EXPECT_TRUE(onFirm());
}

// While a company-entry window exists a second start hands over to it.
TEST_F(EntradaMenu, EntryWindowRegistersTheSingleInstanceListener) {
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    ASSERT_NE(frmEntradaEmpresas->Instancia(), nullptr);
    // Another copy of these tests may hold the name: then this one does not listen.
    if (frmEntradaEmpresas->Instancia()->escuchando()) {
        EXPECT_TRUE(shell::avisaInstanciaActiva());
    }
    frmEntradaEmpresas->close();
    EXPECT_EQ(frmEntradaEmpresas->Instancia(), nullptr);
    EXPECT_FALSE(dbm->cnnAdministrativo.connected());
}

TEST_F(EntradaMenu, FirmWithoutAccountantUserDoesNothing) {
    sqlCentral(QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET escontador = 0"));
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    frmEntradaEmpresas->grdEmpresasDblClickCell(0);
    EXPECT_EQ(frmMenuPublico, nullptr);
    EXPECT_TRUE(frmEntradaEmpresas->isVisible());
    EXPECT_TRUE(onCentral());
    EXPECT_TRUE(dlg->shown().isEmpty());
}

// The demo carrier: its accountant logs in straight to it, and the
// administrator enters it from the firm grid as that accountant; the freight
// menus follow the firm's key.
class EntradaTransportes : public EntradaMenu {
protected:
    EntradaTransportes() { withCarrier_ = true; }
    // The menu opened on the carrier as its accountant, with the freight menus.
    void enTransportes() {
        ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join("|").toStdString();
        EXPECT_EQ(dbm->cnnAdministrativo.database(), QString::fromLatin1(database::FreightFirmDatabase));
        EXPECT_EQ(dbm->NomUsuario, QStringLiteral("fletes"));
        EXPECT_EQ(dbm->ClaveEmpresa, QStringLiteral("TRANSPORTES"));
        EXPECT_TRUE(menu().windowTitle().startsWith(QStringLiteral("TRANSPORTES DEMO  -  MENU PRINCIPAL")))
            << menu().windowTitle().toStdString();
        for (const char *item : {"mniFacGuiaElecV40", "mniFacGuiaElecV40CP", "mniGuiaConsultaV40", "mnuAdminTrans"})
            EXPECT_TRUE(visible(item)) << item;
    }
};

TEST_F(EntradaTransportes, TheCarrierUserLandsOnTheCarrierWithTheFreightMenus) {
    login(DemoData::Fletes);
    enTransportes();
}

TEST_F(EntradaTransportes, TheAdministratorEntersTheCarrierAsItsAccountant) {
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    ASSERT_EQ(frmEntradaEmpresas->NombreEnFila(1), QString::fromLatin1(DemoData::FreightFirmName));
    frmEntradaEmpresas->grdEmpresasDblClickCell(1);
    enTransportes();
}

// The demo travel agency: its accountant logs in straight to it, with the
// agency's purchase, payment and purchase-report items the firm's key opens;
// the administrator enters it from the firm grid as that accountant.
class EntradaAgencia : public EntradaMenu {
protected:
    EntradaAgencia() { withCarrier_ = true; }
    void enAgencia() {
        ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join("|").toStdString();
        EXPECT_EQ(dbm->cnnAdministrativo.database(), QString::fromLatin1(database::AgencyFirmDatabase));
        EXPECT_EQ(dbm->NomUsuario, QStringLiteral("agencia"));
        EXPECT_EQ(dbm->ClaveEmpresa, QStringLiteral("AGENCIA VIAJES"));
        EXPECT_TRUE(menu().windowTitle().startsWith(QStringLiteral("VIAJES DEMO  -  MENU PRINCIPAL")))
            << menu().windowTitle().toStdString();
        for (const char *item : {"mniRegComprasAgViajes", "mniAltaRelComprasRecFac", "mniDesligarFoliosFacRec",
                                 "mniRegPagosComprasAgcias", "mniRepComprasAgcias", "mniRepUtilidadxCompra",
                                 "mniRepRelComprasVtas"})
            EXPECT_TRUE(visible(item)) << item;
        for (const char *item : {"mnuAdminTrans", "mniFacGuiaElecV40"}) EXPECT_FALSE(visible(item)) << item;
    }
};

TEST_F(EntradaAgencia, TheAgencyUserLandsOnTheAgencyWithItsPurchaseMenus) {
    login(DemoData::Agencia);
    enAgencia();
}

TEST_F(EntradaAgencia, TheAdministratorEntersTheAgencyAsItsAccountant) {
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    ASSERT_EQ(frmEntradaEmpresas->NombreEnFila(2), QString::fromLatin1(DemoData::AgencyFirmName));
    frmEntradaEmpresas->grdEmpresasDblClickCell(2);
    enAgencia();
}

TEST_F(EntradaMenu, RegimeWindowChecksTheDataVersion) {
    sqlCentral(
        QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET esadmonsis = 0 WHERE nomusuario = 'admin'"));
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaDirecta, nullptr);
    TfrmEntradaDirecta &e = *frmEntradaDirecta;
    EXPECT_TRUE(onCentral());
    EXPECT_TRUE(e.windowTitle().startsWith(QStringLiteral("SISTEMA DE CONTABILIDAD   Ver ")));
    ASSERT_EQ(e.ui->lbxRegimen->count(), 2);
    EXPECT_EQ(e.ui->lbxRegimen->item(0)->text(), QStringLiteral("Persona Moral"));
    EXPECT_EQ(e.ui->lbxRegimen->currentRow(), 0);

    QTest::keyClick(e.ui->lbxRegimen, Qt::Key_Return);
    EXPECT_GT(e.IDRegimen, 0);
    ASSERT_EQ(e.ui->lbxEmpresas->count(), 3);
    EXPECT_EQ(e.ui->lbxEmpresas->item(0)->text(), QStringLiteral("Empresa Demo"));
    EXPECT_EQ(e.ui->lbxEmpresas->item(1)->text(), QString::fromLatin1(DemoData::FreightFirmName));
    EXPECT_EQ(e.ui->lbxEmpresas->item(2)->text(), QString::fromLatin1(DemoData::AgencyFirmName));
    EXPECT_EQ(e.focusWidget(), e.ui->lbxEmpresas);
    QTest::keyClicks(e.ui->lbxEmpresas, QStringLiteral("%"));
    EXPECT_EQ(e.focusWidget(), e.ui->lbxRegimen);

    struct Caso {
        const char *sql;
        const char *mensaje;
    } casos[] = {
        {"INSERT INTO conta_general.versiones (version, fecha) VALUES ('3', '2026-06-01')",
         "Hay una nueva versión del sistema, debe actualizarlo para poder continuar. "},
        {"DELETE FROM conta_general.versiones", "Verifique la versión del sistema con su proveedor. "},
    };
    for (const Caso &c : casos) {
        sqlCentral(QString::fromUtf8(c.sql));
        dlg->clear();
        QTest::keyClick(e.ui->lbxEmpresas, Qt::Key_Return);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(frmMenuPublico, nullptr);
        EXPECT_TRUE(onCentral());
    }

    sqlCentral(QStringLiteral("INSERT INTO conta_general.versiones (version, fecha) VALUES ('2', '2026-01-01')"));
    dlg->clear();
    QTest::keyClick(e.ui->lbxEmpresas, Qt::Key_Return);
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_EQ(frmMenuPublico->Origen, QStringLiteral("EntradaDirecta"));
    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("contador"));
    EXPECT_TRUE(onFirm());
    EXPECT_FALSE(e.isVisible());
    frmMenuPublico->close();
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(onCentral());
}

TEST_F(EntradaMenu, RegimeWithoutFirmsLeavesTheListEmpty) {
    sqlCentral(
        QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET esadmonsis = 0 WHERE nomusuario = 'admin'"));
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaDirecta, nullptr);
    TfrmEntradaDirecta &e = *frmEntradaDirecta;
    e.ui->lbxRegimen->setCurrentRow(1);
    e.lbxRegimenClick();
    EXPECT_EQ(e.ui->lbxEmpresas->count(), 0);
    QTest::keyClick(e.ui->lbxEmpresas, Qt::Key_Return);  // nothing to choose
    EXPECT_EQ(frmMenuPublico, nullptr);
    EXPECT_TRUE(dlg->shown().isEmpty());
}

TEST_F(EntradaMenu, OrdinaryUserGetsTheOperativeSetAndItsOwnProfiles) {
    setModuleKey(QStringLiteral("Clave#1"));  // never loaded for non-administrators
    login(DemoData::Usuario);
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_FALSE(menu().EntradaAdmon);
    EXPECT_TRUE(dbm->ClaveModulo.isEmpty());
    EXPECT_TRUE(menu().ui->mnuOperativo->isVisible());
    EXPECT_FALSE(menu().ui->mnuContador->isVisible());
    EXPECT_FALSE(menu().ui->mnuDirector->isVisible());
    EXPECT_TRUE(visible("mnuVentas"));
    menu().mnuContadorClick();  // not an accountant: nothing
    EXPECT_TRUE(menu().Perfil.isEmpty());
    EXPECT_TRUE(visible("mnuVentas"));
    EXPECT_TRUE(dlg->shown().isEmpty());
}

TEST_F(EntradaMenu, AccountantSwitchesProfileWithoutKey) {
    setModuleKey(QStringLiteral("Clave#1"));
    login(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_TRUE(menu().ui->mnuContador->isVisible());
    EXPECT_TRUE(menu().ui->mnuDirector->isVisible());
    // An accountant who is an operative user too opens on both sets.
    EXPECT_TRUE(visible("mnuVentas"));
    EXPECT_TRUE(visible("mnuSupervisionConta"));
    menu().ui->mnuContador->trigger();
    EXPECT_TRUE(dlg->shown().isEmpty());
    EXPECT_EQ(menu().Perfil, QStringLiteral("Contador"));
    EXPECT_TRUE(visible("mnuSupervisionConta"));
    // A show (a module window closing) keeps the profile.
    menu().hide();
    menu().show();
    EXPECT_TRUE(visible("mnuSupervisionConta"));
    EXPECT_FALSE(visible("mnuEstadisticas"));  // the office id stays 0 for non-administrators
}

TEST_F(EntradaMenu, SalesmanNeedsAnExistingSalesman) {
    struct Caso {
        int idVendedor;
        const char *mensaje;
    } casos[] = {
        {0, "No está seleccionado ningún vendedor, verifique con su Administrador"},
        {999, "No se encuentra el vendedor en la BD, verifique con su Administrador"},
    };
    for (const Caso &c : casos) {
        db::Query u(central(), QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET idvendedor = :v "
                                              "WHERE nomusuario = 'vendedor'"));
        u.bind(QStringLiteral("v"), c.idVendedor);
        u.exec();
        dlg->clear();
        frm->show();
        login(DemoData::Vendedor);
        ASSERT_NE(frmMenuPublico, nullptr);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(menu().isVisible());
        EXPECT_FALSE(menu().PopMenuActivo());
        for (const char *n : {"mnuVentas", "mnuCuentasporPagar", "mnuReportesAdmvos", "mnuUtilerias"})
            EXPECT_FALSE(visible(n)) << n;
        EXPECT_EQ(menu().statusBar()->currentMessage(), QStringLiteral("Usuario: vendedor"));
        delete frmMenuPublico;
        // Back at the central database for the next attempt.
        qv::shell::apuntaACentral(dbm->cnnAdministrativo, dbm->EndpointCentral);
    }
}

TEST_F(EntradaMenu, SalesmanWithItsSalesmanSeesTheUsualSets) {
    login(DemoData::Vendedor);
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join("|").toStdString();
    EXPECT_EQ(dbm->TipoUsuario, QStringLiteral("VENDEDOR"));
    EXPECT_EQ(dbm->IDVendedor, 1);
    EXPECT_TRUE(
        menu().statusBar()->currentMessage().startsWith(QStringLiteral("Usuario: vendedor      VENDEDOR: 1  ")));
    EXPECT_TRUE(menu().PopMenuActivo());
    EXPECT_TRUE(visible("mnuVentas"));
    EXPECT_TRUE(visible("mnuCuentasporPagar"));
}

// The operating-system logon is kept but never replaces the user who logged
// in: the status bar names that user and the records carry that name.
TEST_F(EntradaMenu, TheLoggedInUserIsShownAndKeptNotTheLogonName) {
    TfrmMenuPublico::LeeUsuarioSistema = [] { return QStringLiteral("root"); };
    qputenv("QUORVANTA_USUARIOS_ELIMINAR_CFDI", "usuario, otro");
    login(DemoData::Usuario);
    qunsetenv("QUORVANTA_USUARIOS_ELIMINAR_CFDI");
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_EQ(dbm->UsuarioWindows, QStringLiteral("root"));
    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("usuario"));
    EXPECT_EQ(menu().statusBar()->currentMessage(), QStringLiteral("Usuario: usuario"));
    EXPECT_TRUE(visible("mniEliminarCFDI"));
    // Another show keeps the name.
    TfrmMenuPublico::LeeUsuarioSistema = [] { return QStringLiteral("  "); };
    menu().hide();
    menu().show();
    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("usuario"));
    EXPECT_FALSE(visible("mniEliminarCFDI"));  // the default names
    EXPECT_EQ(TfrmMenuPublico::UsuariosEliminarCFDI(),
              (QStringList{QStringLiteral("ADMINISTRADOR"), QStringLiteral("SISTEMAS")}));
}

TEST_F(EntradaMenu, MissingCompanyRowIsReportedAndTheMenuOpens) {
    sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET activo = 0"));
    db::Query u(central(), QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET idempresa = 77 "
                                          "WHERE nomusuario = 'usuario'"));
    u.exec();
    dbm->ReciboCon = true;
    dbm->TieneFacturaCFD = true;
    login(DemoData::Usuario);
    ASSERT_NE(frmMenuPublico, nullptr);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Falta dar de alta la información de la empresa")});
    EXPECT_FALSE(dbm->ReciboCon);
    EXPECT_FALSE(dbm->TieneFacturaCFD);  // every document kind is cleared
    EXPECT_TRUE(menu().isVisible());
    EXPECT_FALSE(visible("mniFacElecCFDIVer40"));
}

}  // namespace
