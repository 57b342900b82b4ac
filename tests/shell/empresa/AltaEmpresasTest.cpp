// The company master: the demo company edited, a new company registered,
// its seal certificate, folio and stamping settings and the users' series
// and branches, with the checks of each page.
#include "EmpresaFixture.h"

#include "shell/empresa/TfrmAltaEmpresas.h"
#include "ui_TfrmAltaEmpresas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

using namespace qv;

namespace {

// Opens the company window on the logged-in demo company before each test. The tests drive it
// through its widgets and then compare three things: the dialogs shown, the stored rows and the
// login state in dbm, which the window both reads and updates.
class AltaEmpresas : public test::EmpresaTest {
protected:
    void SetUp() override {
        EmpresaTest::SetUp();
        // The base class may have skipped the test, and then there is no login state from which to
        // open a window.
        if (IsSkipped()) return;
        w = abre<TfrmAltaEmpresas>("TfrmAltaEmpresas", "  -  ALTA DE EMPRESAS");
        ASSERT_EQ(w, frmAltaEmpresas);
    }
    // Goes through w on each call, so after a test has reopened the window it reaches the new
    // widgets. It must not be used between the deletion of one window and the opening of the next.
    Ui::TfrmAltaEmpresas &u() { return *w->ui; }
    // Not owned here: the window is deleted after it closes.
    TfrmAltaEmpresas *w = nullptr;
};

}  // namespace

TEST_F(AltaEmpresas, EditsTheDemoCompany) {
    EXPECT_EQ(w->IDEmpresa, 1);
    EXPECT_FALSE(w->EsNueva);
    EXPECT_EQ(u().edtRazonSocial->text(), QStringLiteral("ESCUELA KEMPER URGATE"));
    EXPECT_EQ(u().edtRFC->text(), QStringLiteral("EKU9003173C9"));
    EXPECT_EQ(u().edtArchivoCSD->text(), QStringLiteral("EKU9003173C9.cer"));
    // The key password is deciphered into its masked field only.
    EXPECT_EQ(u().edtClaveCSD->text(), QStringLiteral("12345678a"));
    EXPECT_EQ(u().edtClaveCSD->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->focusWidget(), u().edtNumEmpresa);
    EXPECT_TRUE(u().btnConfigCorreo->isEnabled());

    u().edtCalle->setText(QStringLiteral("AV. REVOLUCIÓN"));
    u().edtDiasPago->setText(QStringLiteral("45"));
    // Chosen before the representative is filled in, because with "Física" that field is disabled
    // and the company itself is stored as its representative.
    u().cbxTipoPersona->setCurrentText(QStringLiteral("Moral"));
    u().edtRepLegal->setText(QStringLiteral("JUAN PÉREZ"));
    // In the units grid column 0 holds the check box and column 1 the name that is stored.
    u().grdUnidadMed->item(0, 0)->setCheckState(Qt::Checked);
    const QString unidad = u().grdUnidadMed->item(0, 1)->text();
    QTest::mouseClick(u().btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se actualizaron los datos correctamente")});
    // diaspago is stored as a whole number scaled by 10,000, so the 45 typed above reads back as
    // 450000, while dbm holds it as the Currency value 45.
    EXPECT_EQ(texto(QStringLiteral("SELECT calle || '|' || representantelegal || '|' || diaspago FROM empresas "
                                   "WHERE idempresa = 1")),
              QStringLiteral("AV. REVOLUCIÓN|JUAN PÉREZ|450000"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomunidadmed FROM \"unidades medida empresas\" WHERE idempresa = 1")),
              unidad);
    // The login state follows the company; the branch is cleared.
    EXPECT_EQ(dbm->DiasPago, Currency::fromString(QStringLiteral("45")));
    EXPECT_EQ(dbm->IDSucursal, 0);
    EXPECT_EQ(dbm->OrientacionCtes, QStringLiteral("NPM"));
    EXPECT_EQ(u().grdUnidadMed->item(0, 0)->checkState(), Qt::Checked);
}

TEST_F(AltaEmpresas, ChecksStopTheSaveWithNothingWritten) {
    struct Caso {
        const char *numero, *nombre;
        int tipo;
        const char *mensaje, *foco;
    } casos[] = {
        {" ", "X", 2, "Debe capturar el número de la nueva empresa", "edtNumEmpresa"},
        {"1", " ", 2, "Debe capturar el nombre o razon social de la nueva empresa", "edtRazonSocial"},
        {"1", "X", 0, "Debe seleccionar un tipo de persona para la nueva empresa", "cbxTipoPersona"},
        {"uno", "X", 2, "'uno' no es un número entero válido", nullptr},
    };
    // Each case spoils one field and leaves the others valid, so only one check can answer. Type 0
    // means that nothing is chosen. "uno" passes the test for blanks and fails only when it is
    // converted to a number; no focus is expected for it.
    for (const Caso &c : casos) {
        // The script keeps adding to its list of texts, so it is emptied before each save that is
        // compared with an exact list.
        dlg->clear();
        u().edtNumEmpresa->setText(QString::fromUtf8(c.numero));
        u().edtRazonSocial->setText(QString::fromUtf8(c.nombre));
        u().cbxTipoPersona->setCurrentIndex(c.tipo);
        QTest::mouseClick(u().btnGuardar, Qt::LeftButton);
        // A list of exactly one text also shows that the checks stop at the first failure.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        if (c.foco) {
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.mensaje;
        }
    }
    // The cases typed "X" as the name, so the old name proves that none of the saves reached the
    // table.
    EXPECT_EQ(texto(QStringLiteral("SELECT razonsocial FROM empresas WHERE idempresa = 1")),
              QStringLiteral("ESCUELA KEMPER URGATE"));
}

TEST_F(AltaEmpresas, SealCertificateIsCheckedAndItsPasswordStoredEnciphered) {
    const test::SatCsd csd = test::satCsd();
    u().edtArchivoCSD->setText(csd.cer);
    // The right file with a wrong password must be refused before anything is stored, so the file
    // name in the table stays as it was.
    u().edtClaveCSD->setText(QStringLiteral("equivocada"));
    QTest::mouseClick(u().btnGuardarCSD, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave del certificado no es correcta o el archivo no es válido"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivocsd FROM empresas WHERE idempresa = 1")),
              QStringLiteral("EKU9003173C9.cer"));

    dlg->clear();
    u().edtClaveCSD->setText(csd.password);
    QTest::mouseClick(u().btnGuardarCSD, Qt::LeftButton);
    // A successful save of the certificate shows no dialog at all, unlike the other save buttons
    // of this window.
    EXPECT_TRUE(dlg->shown().isEmpty());
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivocsd FROM empresas WHERE idempresa = 1")), csd.cer);
    const QString guardada = texto(QStringLiteral("SELECT clavecsd FROM empresas WHERE idempresa = 1"));
    EXPECT_FALSE(guardada.contains(csd.password));
    // The password has to be recoverable, so it is enciphered and not hashed: the stored text must
    // not contain it, yet must decipher back to it.
    EXPECT_EQ(f->DesencriptaTexto(guardada), csd.password);
}

// The company's units are replaced in one unit of work, and the certificate's
// store is checked: a refusal keeps what was stored and shows its message,
// never the "correctamente" one.
TEST_F(AltaEmpresas, RefusedUnitsAndCertificateKeepWhatWasStored) {
    // Puts the number of units and the first name into one text, such as "1|" followed by the
    // name, so that one comparison covers both. COALESCE is needed because MIN over no rows is
    // null, and joining null to the count would make the whole text null.
    const auto guardadas = [this] {
        return texto(
            QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(MIN(nomunidadmed), '') FROM "
                           "\"unidades medida empresas\" WHERE idempresa = 1"));
    };
    // The units checked now stored first.
    u().grdUnidadMed->item(0, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(u().btnGuardarUnidades, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Las unidades de medida se han registrado correctamente")});
    const QString antes = guardadas();
    // Without a stored unit the later comparison would prove nothing, since an emptied table would
    // look the same as an untouched one.
    ASSERT_FALSE(antes.startsWith(QStringLiteral("0|")));

    // A second checked row whose name the procedure refuses (blank).
    ASSERT_GT(u().grdUnidadMed->rowCount(), 1);
    // Row 0 stays checked, so the save has one acceptable unit and one that is refused. The stored
    // list must come out unchanged, neither emptied nor partly replaced.
    u().grdUnidadMed->item(1, 0)->setCheckState(Qt::Checked);
    u().grdUnidadMed->item(1, 1)->setText(QStringLiteral("  "));
    dlg->clear();
    QTest::mouseClick(u().btnGuardarUnidades, Qt::LeftButton);
    // The wording of the refusal is left open; what matters is that there is exactly one message
    // and that it is not the one for success.
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_NE(dlg->lastText(), QStringLiteral("Las unidades de medida se han registrado correctamente"));
    EXPECT_EQ(guardadas(), antes);

    // The certificate of a company the procedure does not find.
    dlg->clear();
    const int empresa = dbm->IDEmpresa;
    // The save takes the company from dbm and not from the window, so changing it here is enough
    // to make the procedure miss. It is put back straight after the click.
    dbm->IDEmpresa = 999;
    u().edtArchivoCSD->setText(QStringLiteral("otro.cer"));
    QTest::mouseClick(u().btnGuardarCSD, Qt::LeftButton);
    dbm->IDEmpresa = empresa;
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se guardó el certificado de la empresa")});
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivocsd FROM empresas WHERE idempresa = 1")),
              QStringLiteral("EKU9003173C9.cer"));
}

TEST_F(AltaEmpresas, RegistersANewCompanyWithItsChart) {
    // An id of 0 in the login state makes CargaEmpresa start a new company instead of loading one.
    // Setting it without calling CargaEmpresa would leave the old company's data on the form.
    dbm->IDEmpresa = 0;
    w->CargaEmpresa();
    EXPECT_TRUE(w->EsNueva);
    EXPECT_EQ(u().edtNumEmpresa->text(), QStringLiteral("2"));
    EXPECT_FALSE(u().btnConfigCorreo->isEnabled());
    // A disabled button ignores mouse clicks, so the handler is called directly to show that it
    // also refuses by itself while the company is unsaved.
    w->btnConfigCorreoClick();
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("Debe estar guardada la información de la empresa, para configurar el correo"));

    dlg->clear();
    u().edtRazonSocial->setText(QStringLiteral("NUEVA EMPRESA"));
    u().cbxTipoPersona->setCurrentText(QStringLiteral("Física"));
    EXPECT_FALSE(u().edtRepLegal->isEnabled());
    u().edtRFC->setText(QStringLiteral("PEGJ800101AB1"));
    u().cbxTipoRegimen->setCurrentIndex(1);
    QTest::mouseClick(u().btnGuardar, Qt::LeftButton);
    // The order is part of the expectation: the chart of accounts is copied first and the
    // registration is announced last.
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Traspaso completado"),
                                         QStringLiteral("La empresa se registró correctamente")}));
    // The save moves the login state to the new company, which is how its id is learned here.
    const int nueva = dbm->IDEmpresa;
    ASSERT_GT(nueva, 1);
    EXPECT_EQ(w->IDEmpresa, nueva);
    EXPECT_FALSE(w->EsNueva);
    // A person's company is its own legal representative.
    EXPECT_EQ(texto(QStringLiteral("SELECT representantelegal || '|' || rfcrepresentante || '|' || zonaeconomica "
                                   "FROM empresas WHERE idempresa = :e"),
                    {{"e", nueva}}),
              QStringLiteral("NUEVA EMPRESA|PEGJ800101AB1|B"));
    // The id depends on the catalogue, so it is only required that the regime chosen by position
    // was stored.
    EXPECT_GT(valor(QStringLiteral("SELECT idregimen FROM empresas WHERE idempresa = :e"), {{"e", nueva}}), 0);
    EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idempresa = :e"),
                    {{"e", nueva}}),
              0);
    EXPECT_EQ(dbm->RazonSocial, QStringLiteral("NUEVA EMPRESA"));

    // The same name again is refused with the procedure's text.
    dbm->IDEmpresa = 0;
    w->CargaEmpresa();
    dlg->clear();
    u().edtRazonSocial->setText(QStringLiteral("NUEVA EMPRESA"));
    u().cbxTipoPersona->setCurrentText(QStringLiteral("Moral"));
    QTest::mouseClick(u().btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya se encuentra una empresa con la misma razon social. ")});
    // The id stays 0 after a refusal, so the form still stands for an unsaved company and can be
    // corrected and saved again.
    EXPECT_EQ(dbm->IDEmpresa, 0);
}

// The number shown is a proposal: another user's company took 2 meanwhile,
// so the save takes the next free one (3) and says so; a number typed over
// the proposal is saved as typed, and refused when a company holds it.
TEST_F(AltaEmpresas, NewCompanyTakesTheNextNumberWhenItsProposalWasTaken) {
    dbm->IDEmpresa = 0;
    w->CargaEmpresa();
    ASSERT_EQ(u().edtNumEmpresa->text(), QStringLiteral("2"));
    // Changes the demo company's number from 1 to 2 behind the open window, which goes on showing
    // its outdated proposal of 2.
    ejecuta(QStringLiteral("UPDATE empresas SET numempresa = 2 WHERE idempresa = 1"));
    u().edtRazonSocial->setText(QStringLiteral("OTRA EMPRESA"));
    u().cbxTipoPersona->setCurrentText(QStringLiteral("Moral"));
    dlg->clear();
    QTest::mouseClick(u().btnGuardar, Qt::LeftButton);
    // The changed number is announced before the two messages of a normal registration.
    EXPECT_EQ(
        dlg->texts(),
        (QStringList{QStringLiteral("El número 2 ya estaba ocupado: la empresa se guardó con el número 3."),
                     QStringLiteral("Traspaso completado"), QStringLiteral("La empresa se registró correctamente")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT numempresa FROM empresas WHERE razonsocial = 'OTRA EMPRESA'")), 3);

    dbm->IDEmpresa = 0;
    w->CargaEmpresa();
    // Numbers 2 and 3 are now in use and 1 is free, yet 4 is proposed: the proposal follows the
    // highest number and does not fill gaps.
    EXPECT_EQ(u().edtNumEmpresa->text(), QStringLiteral("4"));
    // Now 2 differs from the proposed 4, so it counts as the user's choice and is refused rather
    // than replaced. Earlier the same 2 was the untouched proposal and was moved on to 3.
    u().edtNumEmpresa->setText(QStringLiteral("2"));
    u().edtRazonSocial->setText(QStringLiteral("TERCERA EMPRESA"));
    u().cbxTipoPersona->setCurrentText(QStringLiteral("Moral"));
    dlg->clear();
    QTest::mouseClick(u().btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya se encuenta una empresa con ese número. ")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE razonsocial = 'TERCERA EMPRESA'")), 0);
}

TEST_F(AltaEmpresas, FolioSettingsAreRegisteredThenChanged) {
    QTableWidget *g = u().grdEmpFolios;
    const int filas = g->rowCount();
    ASSERT_GT(filas, 0);
    // Column 15 of the folio grid holds the record's id, which ties a row to its stored record.
    const QString idPrimero = g->item(0, 15)->text();
    ASSERT_GT(idPrimero.toInt(), 0);

    // The checks, in order, with the folio range refused when inverted.
    struct Caso {
        // Positions in the two combo boxes, where 0 means that nothing is chosen.
        int tipo, nombre;
        const char *inicial, *final, *mensaje;
    } casos[] = {
        {0, 1, "1", "9", "Debe seleccionar un tipo de comprobante para la empresa"},
        {1, 0, "1", "9", "Debe seleccionar un nombre de comprobante para la nueva empresa"},
        {1, 1, " ", "9", "Debe capturar el folio inicial de la Empresa"},
        {1, 1, "1", "", "Debe capturar el folio final de la Empresa"},
        {1, 1, "10", "9", "El folio inicial no puede ser mayor al folio final"},
    };
    // Each case passes the checks of those above it and fails the next one. The last shows that
    // folios are compared as numbers: 10 is greater than 9, although as text "10" sorts before
    // "9".
    for (const Caso &c : casos) {
        dlg->clear();
        u().cbxTipoComprobante->setCurrentIndex(c.tipo);
        u().cbxNombreComprobante->setCurrentIndex(c.nombre);
        u().edtFolioInicial->setText(QString::fromUtf8(c.inicial));
        u().edtFolioFinal->setText(QString::fromUtf8(c.final));
        QTest::mouseClick(u().btnGuardarFolios, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // None of the refused saves may have added a row.
    EXPECT_EQ(g->rowCount(), filas);

    dlg->clear();
    u().cbxTipoComprobante->setCurrentText(QStringLiteral("ingreso"));
    u().cbxNombreComprobante->setCurrentText(QStringLiteral("Factura CFD"));
    u().edtFolioInicial->setText(QStringLiteral("1000"));
    u().edtFolioFinal->setText(QStringLiteral("1999"));
    u().edtSerie->setText(QStringLiteral("B"));
    u().edtVersion->setText(QStringLiteral("4.0"));
    u().cbxNomPAC->setCurrentIndex(1);
    QTest::mouseClick(u().btnGuardarFolios, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardó correctamente el registro de folios")});
    // After the insert the window keeps the new record's id, and this makes the next save change
    // that record instead of adding another.
    const int id = w->IDEmpresaFolio;
    ASSERT_GT(id, 0);
    ASSERT_EQ(g->rowCount(), filas + 1);
    // Rows count from 0, so index filas is the row just added below the earlier ones.
    EXPECT_EQ(g->item(filas, 7)->text(), QStringLiteral("B"));
    EXPECT_EQ(g->item(filas, 15)->text().toInt(), id);
    // The combo box marks some providers with " PRUEBA", while the grid shows the name without it.
    // The suffix is removed from a copy, so the combo box keeps its text.
    EXPECT_EQ(g->item(filas, 14)->text(), u().cbxNomPAC->itemText(1).remove(QStringLiteral(" PRUEBA")));

    // A second save changes the same record.
    dlg->clear();
    u().edtFolioFinal->setText(QStringLiteral("2999"));
    QTest::mouseClick(u().btnGuardarFolios, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se modificó correctamente el cambio de folios")});
    EXPECT_EQ(g->rowCount(), filas + 1);
    EXPECT_EQ(g->item(filas, 6)->text(), QStringLiteral("2999"));
    // One record in the table, and not only in the grid, shows that the second save was an update.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas folios\" WHERE serie = 'B'")), 1);

    // Choosing the first row shows it; clearing chooses none.
    w->grdEmpFoliosSelectCell(0);
    EXPECT_EQ(w->IDEmpresaFolio, idPrimero.toInt());
    EXPECT_EQ(u().btnGuardarFolios->text(), QStringLiteral("Modificar"));
    EXPECT_EQ(u().edtSerie->text(), QStringLiteral("A"));
    QTest::mouseClick(u().btnLimpiarEmpFolios, Qt::LeftButton);
    EXPECT_EQ(w->IDEmpresaFolio, 0);
    EXPECT_TRUE(u().chkEsActivo->isChecked());
    EXPECT_EQ(u().btnGuardarFolios->text(), QStringLiteral("Guardar"));
}

// The window's password fields are masked, and a folio record saved through
// it holds the provider's password enciphered, shown in no field or cell.
TEST_F(AltaEmpresas, PasswordsAreMaskedAndFolioRowsHoldNoneInClear) {
    // Finds the fields by their object names, so a password field added later is covered only if
    // its name contains "Pass" or "ClaveCSD".
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (e->objectName().contains(QStringLiteral("Pass")) || e->objectName().contains(QStringLiteral("ClaveCSD"))) {
            EXPECT_EQ(e->echoMode(), QLineEdit::Password) << e->objectName().toStdString();
        }
    // Checked by name as well, because the loop would pass without a complaint if it matched no
    // field.
    EXPECT_EQ(u().edtPassCorreo->echoMode(), QLineEdit::Password);

    const QString clara = QStringLiteral("Pac-Clara#7");
    // Every provider gets the same unusual password, so it does not matter which one stands at
    // position 1 below, and a match found later cannot be a coincidence.
    db::Query p(dbm->cnnAdministrativo, QStringLiteral("UPDATE conta_general.pacs SET userpass = :p"));
    p.bind(QStringLiteral("p"), clara);
    p.exec();
    u().cbxTipoComprobante->setCurrentText(QStringLiteral("ingreso"));
    u().cbxNombreComprobante->setCurrentText(QStringLiteral("Factura CFD"));
    u().edtFolioInicial->setText(QStringLiteral("1000"));
    u().edtFolioFinal->setText(QStringLiteral("1999"));
    u().edtSerie->setText(QStringLiteral("Z"));
    u().cbxNomPAC->setCurrentIndex(1);
    QTest::mouseClick(u().btnGuardarFolios, Qt::LeftButton);
    const int id = w->IDEmpresaFolio;
    ASSERT_GT(id, 0) << dlg->texts().join(u'|').toStdString();
    const QString guardada =
        texto(QStringLiteral("SELECT userpass FROM \"empresas folios\" WHERE idempresafolio = :i"), {{"i", id}});
    // The stored text must differ from the password, and ClaveGuardada must still be able to give
    // the password back.
    EXPECT_NE(guardada, clara);
    EXPECT_EQ(Tfunc::ClaveGuardada(guardada), clara);
    // The provider's password could end up in either of two columns, so both are searched, over
    // all folio records and not only the new one.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas folios\" WHERE userpass = :p OR passfel = :q"),
                    {{"p", clara}, {"q", clara}}),
              0);
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (e->echoMode() == QLineEdit::Normal) {
            EXPECT_FALSE(e->text().contains(clara)) << e->objectName().toStdString();
            // Each text contains the empty string, so a blank stored value would fail the test for
            // no reason; the first condition rules that out.
            EXPECT_TRUE(guardada.trimmed().isEmpty() || !e->text().contains(guardada.trimmed()))
                << e->objectName().toStdString();
        }
    QTableWidget *g = u().grdEmpFolios;
    // A cell that was never filled has no item and gives a null pointer, which is why each one is
    // tested before its text is read. Inside the loop f is the row and hides the fixture's library
    // object.
    for (int f = 0; f < g->rowCount(); ++f)
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->item(f, c)) {
                EXPECT_FALSE(g->item(f, c)->text().contains(clara));
            }
}

TEST_F(AltaEmpresas, UsersAreGivenSeriesAndBranches) {
    ASSERT_GT(u().cbxNomUsuario->count(), 1);
    EXPECT_TRUE(u().pgcEmpresas->isTabVisible(u().pgcEmpresas->indexOf(u().tabUsuariosConfig)));
    // Position 0 is not a user, so saving at this point must be refused.
    QTest::mouseClick(u().btnGuardarUsConfig, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Seleccione un usuario válido"));

    u().cbxNomUsuario->setCurrentIndex(1);
    ASSERT_GT(w->IDUsuario, 0);
    ASSERT_GT(u().trvSeries->topLevelItemCount(), 0);
    QTest::mouseClick(u().btnSeleccionarCatalogo, Qt::LeftButton);
    // These pointers are used again after the catalogue button is clicked a second time, so that
    // click has to set the check marks on the existing items; rebuilding the trees would leave the
    // pointers dangling.
    QTreeWidgetItem *serie = u().trvSeries->topLevelItem(0);
    QTreeWidgetItem *sucursal = u().trvSucursales->topLevelItem(0);
    // This user has no stored series yet, so loading the settings leaves the item unchecked.
    EXPECT_EQ(serie->checkState(0), Qt::Unchecked);
    serie->setCheckState(0, Qt::Checked);
    sucursal->setCheckState(0, Qt::Checked);
    dlg->clear();
    QTest::mouseClick(u().btnGuardarUsConfig, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente la configuración del usuario")});
    EXPECT_EQ(texto(QStringLiteral("SELECT documento FROM \"usuarios configuracion\" WHERE idusuario = :u "
                                   "AND nomconfig = 'Serie'"),
                    {{"u", w->IDUsuario}}),
              serie->text(0));
    // Series and branches share one table and are told apart by nomconfig, so the single branch
    // must give exactly one "Sucursal" row.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"usuarios configuracion\" WHERE idusuario = :u "
                                   "AND nomconfig = 'Sucursal'"),
                    {{"u", w->IDUsuario}}),
              1);
    // Shown again after a new selection.
    serie->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(u().btnSeleccionarCatalogo, Qt::LeftButton);
    EXPECT_EQ(serie->checkState(0), Qt::Checked);
}

TEST_F(AltaEmpresas, UsersPageIsHiddenFromOtherUsers) {
    w->close();
    // The window opened by SetUp belongs to an administrator. Its deletion is delivered now so
    // that the next call builds a new window instead of meeting the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Must change before the window opens, since the page is hidden and the list of users left
    // empty while the window is being set up.
    dbm->EsAdmon = false;
    w = abre<TfrmAltaEmpresas>("TfrmAltaEmpresas", "  -  ALTA DE EMPRESAS");
    EXPECT_FALSE(u().pgcEmpresas->isTabVisible(u().pgcEmpresas->indexOf(u().tabUsuariosConfig)));
    EXPECT_EQ(u().cbxNomUsuario->count(), 0);
}
