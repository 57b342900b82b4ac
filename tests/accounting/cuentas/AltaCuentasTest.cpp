// The chart of accounts window: a major account under a title and a
// subaccount under it, each linked to its SAT grouping account; the checks
// that refuse a save leave nothing written; the modification window it opens
// changes an account, deactivates it and updates the tree when it closes.
#include "accounting/cuentas/ArbolCuentas.h"
#include "accounting/cuentas/TfrmAltaCuentasContables.h"
#include "accounting/cuentas/TfrmModCtaContables.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaCuentasContables.h"
#include "ui_TfrmModCtaContables.h"

#include <QStandardItemModel>
#include <QTest>

namespace {

using qv::test::CuentasDb;

// Tests of the chart of accounts window, run through its real widgets and checked in the tree, in
// the dialogs shown and in the database. A test first calls abreCatalogo, because w is null until
// then and both selecciona and llenaMayor use it. It then fills a form or picks a node, clicks a
// button, and compares the last dialog text with what the tables hold. Modification windows are
// reached through w->frmMod after a double click on the selected node.
class AltaCuentas : public CuentasDb {
protected:
    TfrmAltaCuentasContables *abreCatalogo() {
        w = abre<TfrmAltaCuentasContables>("TfrmAltaCuentasContables", "  -  ACTUALIZACIÓN DEL CATÁLOGO DE CUENTAS");
        return w;
    }
    // Selects the node of an account as a click does.
    void selecciona(int idCuenta) {
        QStandardItem *n = ArbolCuentas::Busca(*w->Arbol, idCuenta);
        ASSERT_NE(n, nullptr) << idCuenta;
        // The user opens the node's parents to reach it.
        for (QStandardItem *p = n->parent(); p; p = p->parent()) w->ui->trvCuentas->expand(p->index());
        // Making the node current drives the window's own selection handling; the check after it
        // confirms that the window sees the same node the model search found.
        w->ui->trvCuentas->setCurrentIndex(n->index());
        ASSERT_EQ(w->NodoSeleccionado(), n);
    }
    // Fills every field of the major account form with choices that pass, so a test can spoil one
    // field afterwards. The SAT major account is chosen before the SAT account whose code starts
    // with it: 101, then 101.01.
    void llenaMayor(const QString &nombre, const QString &numero) {
        w->ui->edtNomCta->setText(nombre);
        w->ui->edtNumCta->setText(numero);
        elige(w->ui->cbxNaturaleza, QStringLiteral("Deudora"));
        elige(w->ui->cbxTipoCuenta, QStringLiteral("Balance"));
        elige(w->ui->cbxTitulo, QStringLiteral("ACTIVO CIRCULANTE"));
        elige(w->ui->cbxCtaMayorSAT, QStringLiteral("101 - "));
        elige(w->ui->cbxCuentasSAT, QStringLiteral("101.01 - "));
    }
    TfrmAltaCuentasContables *w = nullptr;
};

// Follows one major account and its first subaccount from the form to the stored row and the tree
// node.
TEST_F(AltaCuentas, CreatesAMajorAccountAndASubaccountLinkedToTheirSatAccounts) {
    abreCatalogo();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA DEMO  -  ACTUALIZACIÓN DEL CATÁLOGO DE CUENTAS"));
    EXPECT_GT(w->Arbol->rowCount(), 3);
    // Typing is upper-cased; a number typed 007 is stored as 7.
    QTest::keyClicks(w->ui->edtNomCta, QStringLiteral("Papeleria"));
    EXPECT_EQ(w->ui->edtNomCta->text(), QStringLiteral("PAPELERIA"));
    // The name is passed back as the field now shows it, because llenaMayor sets the text again
    // and would otherwise replace the typed result.
    llenaMayor(w->ui->edtNomCta->text(), QStringLiteral("007"));
    QTest::mouseClick(w->ui->btnRegistarCuenta, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso de la cuenta contable"));
    // The lookup uses 7, not 007: it finds the account only if the leading zeros were dropped
    // before saving.
    const int mayor = idPorNumero(QStringLiteral("7"));
    ASSERT_GT(mayor, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT posicion FROM vista_cuentas_contables WHERE idcuentacontable = :v"), mayor),
              7);
    // A positive id shows that the SAT grouping was stored along with the account; the form alone
    // would not prove it.
    EXPECT_GT(uno(QStringLiteral("SELECT idcuentasat FROM vista_cuentas_contables WHERE idcuentacontable = :v"), mayor),
              0);
    // The window is not reopened, so the new node must have been added to the open tree. Its text
    // joins number and name with a hyphen, and its parent is the title picked in the form.
    QStandardItem *nodo = ArbolCuentas::Busca(*w->Arbol, mayor);
    ASSERT_NE(nodo, nullptr);
    EXPECT_EQ(nodo->text(), QStringLiteral("7 - PAPELERIA"));
    EXPECT_EQ(nodo->parent()->text(), QStringLiteral("ACTIVO CIRCULANTE"));

    // Clicking the major account goes to the subaccount page with its next position.
    selecciona(mayor);
    EXPECT_EQ(w->ui->pgcTitulo->currentWidget(), w->ui->tbsSubcuentas);
    // The new major account has no subaccounts yet, so the position offered is 1; after the save
    // below it moves on to 2.
    EXPECT_EQ(w->ui->edtNumSubcuenta->text(), QStringLiteral("1"));
    w->ui->edtSubNombre->setText(QStringLiteral("Hojas y sobres"));
    w->ui->chkEsExenta->setChecked(true);
    elige(w->ui->cbxCtaMayorSATSub, QStringLiteral("101 - "));
    elige(w->ui->cbxCuentasSATSub, QStringLiteral("101.01 - "));
    EXPECT_TRUE(w->ui->lblCuentaSATSel->text().startsWith(QStringLiteral("101.01 - ")));
    QTest::mouseClick(w->ui->btnAgregarSub, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso de la subcuenta"));
    // A subaccount is found by its major account's number, a dot and its own position: 7 and 1
    // give 7.1.
    const int sub = idPorNumero(QStringLiteral("7.1"));
    ASSERT_GT(sub, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idctamayor FROM vista_cuentas_contables WHERE idcuentacontable = :v"), sub),
              mayor);
    EXPECT_EQ(uno(QStringLiteral("SELECT esexenta FROM vista_cuentas_contables WHERE idcuentacontable = :v"), sub), 1);
    EXPECT_GT(uno(QStringLiteral("SELECT idcuentasat FROM vista_cuentas_contables WHERE idcuentacontable = :v"), sub),
              0);
    // nodo was fetched before the subaccount was saved and is still used here, so the save has to
    // add the child to the existing item. Rebuilding the model would delete that item and leave
    // the pointer dangling.
    ASSERT_EQ(nodo->rowCount(), 1);
    EXPECT_EQ(nodo->child(0)->text(), QStringLiteral("7.1 - Hojas y sobres"));
    EXPECT_EQ(w->ui->edtNumSubcuenta->text(), QStringLiteral("2"));
    EXPECT_EQ(dlg->unscripted(), 0);
}

// Runs the save button against one faulty form after another and expects the matching message each
// time.
TEST_F(AltaCuentas, MajorAccountChecksRefuseAndWriteNothing) {
    // Each row departs from a form that would pass (PAPELERIA, number 7, title and SAT account
    // chosen) in one respect, so the message can come only from the check meant. Bancos and 102
    // collide with accounts already in the demo chart.
    struct Caso {
        const char *nombre;
        const char *numero;
        bool sinTitulo, sinSAT;
        const char *mensaje;
    } casos[] = {
        {"PAPELERIA", "7", true, false, "Seleccione un título para la cuenta"},
        {"Bancos", "7", false, false, "Ya se encuentra este nombre de cuenta en ese mismo nivel, verifique"},
        {"PAPELERIA", "", false, false, "Indique el numero de la cuenta para agregar"},
        {"", "7", false, false, "Indique el nombre de la cuenta para agregar"},
        {"PAPEL-ERIA", "7", false, false, "El nombre de la cuenta no puede incluir el siguiente caracter /n -"},
        {"PAPELERIA", "102", false, false, "Ya se encuentra este número de cuenta en ese mismo nivel, verifique"},
        {"PAPELERIA", "7", false, true, "Debe seleccionar la cuenta SAT que le corresponde"},
    };
    abreCatalogo();
    // Counted once, before the loop: an account written by any row would fail that row and the
    // ones after it, and a stored number 7 would also make later rows collide.
    const qint64 antes = cuentas();
    for (const Caso &k : casos) {
        llenaMayor(QString::fromUtf8(k.nombre), QString::fromUtf8(k.numero));
        // The choices are cleared after llenaMayor, which selects them again on every pass. Index
        // 0 counts as nothing chosen, as the expected messages show.
        if (k.sinTitulo) w->ui->cbxTitulo->setCurrentIndex(0);
        if (k.sinSAT) w->ui->cbxCuentasSAT->setCurrentIndex(0);
        QTest::mouseClick(w->ui->btnRegistarCuenta, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(k.mensaje)) << k.nombre << " " << k.numero;
        EXPECT_EQ(cuentas(), antes);
    }
}

// The account and its SAT grouping code are one unit of work: a grouping the
// database refuses (a current asset grouped as a liability) leaves no
// account, in the chart or in the modification window.
TEST_F(AltaCuentas, AnAccountWhoseSATGroupingIsRefusedIsNotWritten) {
    const QString refusal = QStringLiteral(
        "Las cuentas de Activo Circulante debe tener el titulo de Activos Circulantes en las cuentas sat. ");
    abreCatalogo();
    const qint64 antes = cuentas();
    llenaMayor(QStringLiteral("PAPELERIA"), QStringLiteral("7"));
    // Replaces the matching 101 grouping that llenaMayor chose, leaving name, number and title
    // valid, so the grouping is the only ground for refusal.
    elige(w->ui->cbxCtaMayorSAT, QStringLiteral("201 - "));
    elige(w->ui->cbxCuentasSAT, QStringLiteral("201.01 - "));
    QTest::mouseClick(w->ui->btnRegistarCuenta, Qt::LeftButton);
    // Two messages are expected in this order: the database's own reason, then the window's
    // general failure text. Checking lastText alone would miss the first.
    EXPECT_EQ(dlg->texts().mid(dlg->texts().size() - 2),
              (QStringList{refusal, QStringLiteral("Hubo errores en el registro de la cuenta, favor de consultar a su "
                                                   "administrador de sistemas")}));
    EXPECT_EQ(cuentas(), antes);
    // idPorNumero gives 0 when no account has the number, so this confirms that number 7 was not
    // left behind, beside the unchanged count.
    EXPECT_EQ(idPorNumero(QStringLiteral("7")), 0);

    // A rename with a refused grouping keeps the old name.
    const int sub = idPorNumero(QStringLiteral("101.1"));
    selecciona(sub);
    w->trvCuentasDblClick();
    // Stops the test if the double click opened nothing, since the next lines use the window
    // through this pointer.
    ASSERT_FALSE(w->frmMod.isNull());
    TfrmModCtaContables *m = w->frmMod;
    m->ui->edtNomCuenta->setText(QStringLiteral("Caja Matriz"));
    elige(m->ui->cbxCtaMayorSAT, QStringLiteral("201 - "));
    elige(m->ui->cbxCuentasSAT, QStringLiteral("201.01 - "));
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    // After a refused save the modification window stays open, unlike after a successful one,
    // where frmMod becomes null.
    EXPECT_FALSE(w->frmMod.isNull());
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("Las cuentas de Activo Circulante")))
        << dlg->lastText().toStdString();
    // Read from the table rather than from the window, whose field still shows the new name. One
    // row with the old name means the rename was undone together with the grouping.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :v "
                                 "AND nomcuentacontable = 'Caja General'"),
                  sub),
              1);
}

// Tries to add a subaccount under a title, under another subaccount and under a major account
// managed by another module, then checks the form under an ordinary major account.
TEST_F(AltaCuentas, SubaccountsGoOnlyUnderOrdinaryMajorAccounts) {
    abreCatalogo();
    // The title is looked up by name and its title flag, while the other accounts are found by
    // number.
    const int titulo = int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                              "idempresa = 1 AND esctatitulo = 1 AND nomcuentacontable = :v"),
                               QStringLiteral("ACTIVO CIRCULANTE")));
    struct Caso {
        int cuenta;
        const char *mensaje;
    } casos[] = {
        {titulo, "La cuenta a donde desea agregar la subcuenta, es cuenta de título, verifique"},
        {idPorNumero(QStringLiteral("101.1")), "No se puede agregar subcuentas a ese nivel"},
        {idPorNumero(QStringLiteral("102")),
         "No puede modificar una cuenta de ese rubro por este medio, vaya al módulo correspondiente"},
    };
    const qint64 antes = cuentas();
    for (const Caso &k : casos) {
        selecciona(k.cuenta);
        // The form is filled again after every selection with a good name and SAT account, so the
        // refusal can depend only on the account selected.
        w->ui->edtSubNombre->setText(QStringLiteral("Nueva"));
        elige(w->ui->cbxCtaMayorSATSub, QStringLiteral("101 - "));
        elige(w->ui->cbxCuentasSATSub, QStringLiteral("101.01 - "));
        QTest::mouseClick(w->ui->btnAgregarSub, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(k.mensaje)) << k.cuenta;
    }
    // The name checks come first.
    selecciona(idPorNumero(QStringLiteral("101")));
    w->ui->edtSubNombre->setText(QStringLiteral("Caja-2"));
    QTest::mouseClick(w->ui->btnAgregarSub, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("El nombre de la subcuenta no puede incluir el siguiente caracter \" - \" "));
    // With the hyphen gone the name passes, and the save gets as far as the missing SAT account.
    // The two clicks together show the order of the checks.
    w->ui->edtSubNombre->setText(QStringLiteral("Caja 2"));
    w->ui->cbxCuentasSATSub->setCurrentIndex(0);
    QTest::mouseClick(w->ui->btnAgregarSub, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe seleccionar una cuenta del catálogo del SAT "));
    // Compared with the count taken before the loop, so it covers the three refused parents and
    // both form errors at once.
    EXPECT_EQ(cuentas(), antes);
}

// Goes through the outcomes of the modification window in turn: refused opening, save without
// changes, and a rename that closes it.
TEST_F(AltaCuentas, TheModificationWindowRenamesAnAccountAndTheTreeFollows) {
    abreCatalogo();
    const int sub = idPorNumero(QStringLiteral("101.1"));
    // A subaccount of a module-managed major account is not opened here.
    selecciona(idPorNumero(QStringLiteral("102.1")));
    w->trvCuentasDblClick();
    EXPECT_EQ(
        dlg->lastText(),
        QStringLiteral("No puede modificar una cuenta de ese rubro por este medio, vaya al módulo correspondiente"));
    EXPECT_TRUE(w->frmMod.isNull());

    selecciona(sub);
    w->trvCuentasDblClick();
    ASSERT_FALSE(w->frmMod.isNull());
    // The pointer is kept apart because the successful save below empties frmMod, while the
    // visibility check after it still needs the window.
    TfrmModCtaContables *m = w->frmMod;
    EXPECT_EQ(m->ui->edtNomCuenta->text(), QStringLiteral("Caja General"));
    // The nature cannot be edited on this subaccount; only the name is changed here.
    EXPECT_FALSE(m->ui->cbxNaturaleza->isEnabled());
    // Nothing changed: nothing saved, the window stays.
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    EXPECT_FALSE(w->frmMod.isNull());
    m->ui->edtNomCuenta->setText(QStringLiteral("Caja Matriz"));
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->frmMod.isNull());
    EXPECT_FALSE(m->isVisible());
    // The node is searched for again by id, which the rename leaves alone: the number 101.1 stays
    // and only the text after it changes.
    EXPECT_EQ(ArbolCuentas::Busca(*w->Arbol, sub)->text(), QStringLiteral("101.1 - Caja Matriz"));
}

// Compares two subaccounts that differ in one thing: 101.1 gets an accounting line written below,
// 123.1 gets none.
TEST_F(AltaCuentas, AnAccountWithMovementsIsNotDeactivatedOneWithoutIs) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    abreCatalogo();
    const int conMov = idPorNumero(QStringLiteral("101.1"));
    const int sinMov = idPorNumero(QStringLiteral("123.1"));
    const QDate dia(2024, 6, 10);
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta222(f().Conexion());
    // A positive result means the line was written. Without it, 101.1 would have no movement and
    // the refusal tested below would have no ground.
    ASSERT_GT(
        f().AltaContabilidad(1, 900, QStringLiteral("Cargo"), conMov, qv::Currency::fromRaw(1000000), 0,
                             QStringLiteral("CH"), 0, QString(), QStringLiteral("CH"), 1, QDateTime(dia, QTime(9, 0)),
                             2024, 6, 0, QStringLiteral("prueba"), qv::Currency(), false, QString(), QString(), 0, 0, 0,
                             QString(), qv::Rate(), QString(), 0, QString(), 0),
        0);
    // Queries the view on each call, so the state compared is the one stored, not the one the
    // window displays.
    auto estado = [&](int id) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        "SELECT estadoregistro FROM vista_cuentas_contables WHERE idcuentacontable = :id");
        q.bind(QStringLiteral("id"), id);
        q.open();
        return q.field(QStringLiteral("estadoregistro")).asString();
    };
    for (int id : {conMov, sinMov}) {
        selecciona(id);
        w->trvCuentasDblClick();
        ASSERT_FALSE(w->frmMod.isNull());
        TfrmModCtaContables *m = w->frmMod;
        EXPECT_TRUE(m->ui->btnDesactivar->isEnabled());
        EXPECT_FALSE(m->ui->btnActivar->isEnabled());
        // The answer is queued before the click, because the click runs the button's handler, with
        // its dialogs, before it returns.
        dlg->answer(qv::ui::Answer::Yes);
        QTest::mouseClick(m->ui->btnDesactivar, Qt::LeftButton);
        if (id == conMov) {
            EXPECT_EQ(dlg->lastText(),
                      QStringLiteral("No se puede desactivar la cuenta, tiene movimientos contables registrados. "));
            // The confirmation was given, yet the state is still Activo: having movements
            // outweighs the user's answer.
            EXPECT_EQ(estado(id), QStringLiteral("Activo"));
        } else {
            EXPECT_EQ(dlg->lastText(), QStringLiteral("Se desactivó la cuenta seleccionada"));
            EXPECT_EQ(estado(id), QStringLiteral("Inactivo"));
            EXPECT_TRUE(m->ui->ckbDesactivada->isChecked());
            EXPECT_TRUE(m->ui->btnActivar->isEnabled());
            // And back.
            dlg->answer(qv::ui::Answer::Yes);
            QTest::mouseClick(m->ui->btnActivar, Qt::LeftButton);
            EXPECT_EQ(estado(id), QStringLiteral("Activo"));
        }
        // Closes this account's window so that the next pass opens one for the other account.
        m->close();
    }
    // A major account whose subaccount has movements is refused too.
    EXPECT_LT(f().EstadoCuentas(idPorNumero(QStringLiteral("101")), QStringLiteral("Inactivo")), 0);
}

}  // namespace
