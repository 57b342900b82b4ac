// Fiscal and non-fiscal bank accounts: the checks in their order, the
// account with its ledger subaccount under "BANCOS", the duplicate refused
// whole, the RFC handed back by its dialog and attached once.
#include "accounting/polizas/TfrmAltaRFC.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Lista.h"
#include "tests/treasury/VentanaTesoreriaFixture.h"
#include "treasury/TfrmAltaBancos.h"
#include "treasury/TfrmAltaBancosNF.h"
#include "ui_TfrmAltaBancos.h"
#include "ui_TfrmAltaBancosNF.h"

#include <functional>

namespace {

using qv::test::VentanaTesoreria;

// Drives the two bank account windows the way a clerk would, then reads the tables to see what was
// really stored. Tests of the fiscal window register the bank's RFC with rfcBanco first and then
// call capturaCompleta, which returns a form that would save as it stands. Each test spoils,
// repeats or saves that form and compares the whole list of dialog texts, so an extra message
// fails as surely as a missing one.
class AltaBancos : public VentanaTesoreria {
protected:
    // An RFC of a bank, registered as the RFC dialog would.
    int rfcBanco() {
        // The leading blank is part of the stored RFC: a company's has 12 characters, and the
        // blank brings it to 13. The text handed back in capturaCompleta must match it, blank
        // included.
        qv::db::Query q(business(), QStringLiteral("INSERT INTO rfc (rfc, nombre, tipopersona) VALUES "
                                                   "(' BBA830831LJ2', 'BBVA MEXICO', 'Moral') RETURNING idrfc"));
        // RETURNING makes the insert yield a row, so it is opened like a SELECT and the new id is
        // read from it.
        q.open();
        return q.field(QStringLiteral("idrfc")).asInteger();
    }
    // A complete new account typed into the window (RFC given by the dialog).
    TfrmAltaBancos *capturaCompleta() {
        auto *w = abre<TfrmAltaBancos>("TfrmAltaBancos");
        auto *u = w->ui.get();
        elige(u->cbxBancos, QStringLiteral("BBVA BANCOMER"));
        escribe(u->edtNumCuenta, QStringLiteral("0198765432"));
        elige(u->cbxTipoCtaBanco, QStringLiteral("Cheques"));
        elige(u->cbxMoneda, QStringLiteral("Pesos"));
        escribe(u->edtClabe, QStringLiteral("012180001987654321"));
        // The RFC comes back through the dialog's hand-back.
        clic(u->btnAltaRFC);
        TfrmAltaRFC *d = nullptr;
        // The dialog is found among the window's direct children, so it must be parented to the
        // window and still open after the click.
        for (QObject *o : w->children())
            if (auto *x = dynamic_cast<TfrmAltaRFC *>(o)) d = x;
        // A fatal ASSERT cannot be used in a function that returns a value. The failure is
        // recorded here and the block below is skipped when no dialog was found.
        EXPECT_TRUE(d);
        if (d) {
            EXPECT_EQ(d->Origen, QStringLiteral("Alta Bancos"));
            EXPECT_EQ(d->TipoPersona, QStringLiteral("Moral"));
            EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("btnGuardar"))->text(), QStringLiteral("&Aplicar"));
            // The RFC is set on the dialog and handed over by closing it; its Aplicar button is
            // never clicked.
            d->RFCPropuesto = QStringLiteral(" BBA830831LJ2");
            d->close();
            // Deferred deletions are not run by plain event processing outside an event loop.
            // Flushing them here means a dialog that deletes itself on close is gone before the
            // caller goes on.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return w;
    }
};

TEST_F(AltaBancos, NewAccountGetsItsSubaccountUnderBancosAndIsListed) {
    const int idRFC = rfcBanco();
    auto *w = capturaCompleta();
    auto *u = w->ui.get();
    // The window holds the id of the row made by rfcBanco, although only the RFC text was handed
    // over. The edit shows the same RFC with hyphens, its leading blank kept.
    EXPECT_EQ(w->IDRFC, idRFC);
    EXPECT_EQ(u->edtRFC->text(), QStringLiteral(" BBA-830831-LJ2"));
    // The demo has accounts 1 (pesos) and 9 (dollars): the next is 10.
    EXPECT_EQ(u->edtNumBanco->text(), QStringLiteral("10"));
    clic(u->btnRegistrar);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Registro de banco exitosamente en la base de datos")});
    // After a save the window already offers the following number: 10 was taken, so 11 is shown.
    EXPECT_EQ(u->edtNumBanco->text(), QStringLiteral("11"));

    // The account hangs from "BANCOS" under the bank's name and carries what was typed.
    qv::db::Query q(business(),
                    QStringLiteral("SELECT * FROM vista_bancos_cuentas WHERE idempresa = 1 AND numbanco = 10"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("nomctamayor")).asString(), QStringLiteral("BANCOS"));
    EXPECT_EQ(q.field(QStringLiteral("nomcuentacontable")).asString(), QStringLiteral("BBVA BANCOMER"));
    EXPECT_EQ(q.field(QStringLiteral("clabe")).asString(), QStringLiteral("012180001987654321"));
    EXPECT_EQ(q.field(QStringLiteral("idrfc")).asInteger(), idRFC);
    EXPECT_EQ(q.field(QStringLiteral("estadoregistro")).asString(), QStringLiteral("Activo"));
    EXPECT_EQ(q.field(QStringLiteral("esfiscal")).asInteger(), 1);
    EXPECT_GT(q.field(QStringLiteral("idbancosat")).asInteger(), 0);
    EXPECT_GT(q.field(QStringLiteral("idtipocuentabanco")).asInteger(), 0);
    q.close();
    qv::ui::Lista cuentas;
    f().LlenaCuentasBancarias(cuentas, true);
    // indexOf gives -1 when the text is missing, and 0 fails too: the account must be listed after
    // the first entry.
    EXPECT_GE(cuentas.indexOf(QStringLiteral("BBVA BANCOMER - 0198765432")), 1)
        << cuentas.items().join(u'|').toStdString();

    // Shown again by its number: read-only, RFC in its display form.
    escribe(u->edtNumBanco, QStringLiteral("10"));
    // Enter on the number loads the stored account. This one already has its RFC, so there is
    // nothing left to change and the register button is off.
    enter(u->edtNumBanco);
    EXPECT_EQ(u->cbxBancos->currentText(), QStringLiteral("BBVA BANCOMER"));
    EXPECT_FALSE(u->btnRegistrar->isEnabled());
    EXPECT_FALSE(u->cbxBancos->isEnabled());
    EXPECT_EQ(u->edtRFC->text(), QStringLiteral(" BBA-830831-LJ2"));
}

TEST_F(AltaBancos, SameBankAndCurrencyAgainIsRefusedLeavingNothing) {
    rfcBanco();
    auto *w = capturaCompleta();
    clic(w->ui->btnRegistrar);
    // Both counts are taken after the first save, so they include its rows. The second attempt
    // must leave them as they are, which shows that no subaccount stays behind for a refused
    // account.
    const qint64 subcuentas = cuenta(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\""));
    const qint64 registros = cuenta(QStringLiteral("SELECT COUNT(*) FROM \"bancos cuentas registro\""));
    delete w;
    dlg->clear();
    // The number is not what collides: the new window offers the next free one by itself. The bank
    // and currency are the same as before.
    w = capturaCompleta();
    clic(w->ui->btnRegistrar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya existe el banco con esa sucursal y ese tipo de moneda")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\"")), subcuentas);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"bancos cuentas registro\"")), registros);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"bancos cuentas\" WHERE nombanco = 'BBVA BANCOMER'")), 1);
}

TEST_F(AltaBancos, ChecksRunInOrderAndPutTheFocusOnTheirField) {
    rfcBanco();
    struct Caso {
        const char *nombre;
        // Takes the window as well as its form, because the RFC id lives in the window and not in
        // a field.
        std::function<void(Ui::TfrmAltaBancos *, TfrmAltaBancos *)> estropea;
        const char *mensaje;
        const char *foco;  // nullptr: focus not moved by the check
    };
    // Every case spoils one thing in a complete form, so the message can only come from that
    // check. Index 0 of the combos counts as nothing chosen. The CLABE is tried at 17 and 19
    // characters, either side of the 18 required; the last case types 20, which pass because the
    // outer blanks are not counted. That case must stay the only one that saves, since a second
    // would be refused as a duplicate.
    const Caso casos[] = {
        {"sin numero", [](auto *u, auto *) { u->edtNumBanco->clear(); },
         "Indique el consecutivo de la cuenta de banco a registrar", "edtNumBanco"},
        {"sin banco", [](auto *u, auto *) { u->cbxBancos->setCurrentIndex(0); },
         "Seleccione el banco a dar de alta en la base de datos", "cbxBancos"},
        {"cuenta en blanco", [](auto *u, auto *) { u->edtNumCuenta->setText(QStringLiteral("   ")); },
         "Indique la cuenta bancaria del banco a registrar", "edtNumCuenta"},
        {"sin tipo", [](auto *u, auto *) { u->cbxTipoCtaBanco->setCurrentIndex(0); },
         "Seleccion el tipo de cuenta a registrar", "cbxTipoCtaBanco"},
        {"CLABE de 17", [](auto *u, auto *) { u->edtClabe->setText(QStringLiteral("01218000198765432")); },
         "La CLABE debe tener 18 caracteres", "edtClabe"},
        {"CLABE de 19", [](auto *u, auto *) { u->edtClabe->setText(QStringLiteral("0121800019876543210")); },
         "La CLABE debe tener 18 caracteres", "edtClabe"},
        {"sin moneda", [](auto *u, auto *) { u->cbxMoneda->setCurrentIndex(0); },
         "Seleccion la moneda del banco a registrar", "cbxMoneda"},
        {"sin RFC",
         [](auto *u, auto *w) {
             w->IDRFC = 0;
             u->edtRFC->clear();
         },
         "Debe capturar el RFC del banco, verifique", nullptr},
        {"CLABE de 18 entre blancos pasa",
         [](auto *u, auto *) { u->edtClabe->setText(QStringLiteral(" 012180001987654321 ")); },
         "Registro de banco exitosamente en la base de datos", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        auto *w = capturaCompleta();
        c.estropea(w->ui.get(), w);
        clic(w->ui->btnRegistrar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        if (c.foco) {
            // Asks the window for its own focus child, which is known even when the window is not
            // the active one, as can happen offscreen.
            QWidget *foco = w->focusWidget();
            EXPECT_EQ(foco ? foco->objectName() : QString(), QString::fromLatin1(c.foco));
        }
        delete w;
    }
    // Only the last case wrote, and it kept the CLABE as typed.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"bancos cuentas\" WHERE clabe = ' 012180001987654321 '")),
              1);
    // Two demo accounts plus the one saved make 3, so none of the refused cases left a row.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"bancos cuentas\"")), 3);  // the demo has two
}

TEST_F(AltaBancos, StoredAccountWithoutRFCTakesOneOnce) {
    // The demo account carries its bank's RFC: here it is an account stored without one.
    business().execute(QStringLiteral("UPDATE \"bancos cuentas\" SET idrfc = 0 WHERE numbanco = 1"));
    const int idRFC = rfcBanco();
    auto *w = abre<TfrmAltaBancos>("TfrmAltaBancos");
    auto *u = w->ui.get();
    escribe(u->edtNumBanco, QStringLiteral("1"));
    enter(u->edtNumBanco);
    // The same button now modifies. Only the RFC can be added; the account number stays locked.
    EXPECT_EQ(u->btnRegistrar->text(), QStringLiteral("&Modificar"));
    EXPECT_TRUE(u->btnAltaRFC->isEnabled());
    EXPECT_FALSE(u->edtNumCuenta->isEnabled());
    // The hand-back is delivered straight to RecibeRFC, without opening the dialog. Its origin is
    // the same text the dialog carries in capturaCompleta.
    RFCDevuelto r;
    r.origen = QStringLiteral("Alta Bancos");
    r.idRFC = idRFC;
    r.rfc = QStringLiteral(" BBA830831LJ2");
    w->RecibeRFC(r);
    clic(u->btnRegistrar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se actualizó correctamente la información del banco")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT idrfc FROM \"bancos cuentas\" WHERE numbanco = 1")), idRFC);

    // Shown again it keeps its RFC; a change that arrives anyway is refused.
    escribe(u->edtNumBanco, QStringLiteral("1"));
    enter(u->edtNumBanco);
    EXPECT_FALSE(u->btnRegistrar->isEnabled());
    EXPECT_EQ(u->edtRFC->text(), QStringLiteral(" BBA-830831-LJ2"));
    dlg->clear();
    // The button is disabled and would ignore a click, so the account id is set by hand and the
    // handler called directly. This reaches the refusal inside the handler itself.
    w->IDBancoCuenta = int(cuenta(QStringLiteral("SELECT idbancocuenta FROM \"bancos cuentas\" WHERE numbanco = 1")));
    w->btnRegistrarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se puede modificar el RFC, consulte a su Administrador")});
}

TEST_F(AltaBancos, NonFiscalAccountKeepsNumberOneAndSavesUnderBancoNF) {
    auto *w = abre<TfrmAltaBancosNF>("TfrmAltaBancosNF");
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtNomBanco->text(), QStringLiteral("Banco NF"));
    escribe(u->edtNumBanco, QStringLiteral("1"));
    enter(u->edtNumBanco);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Número reservado para la Fluctuación de Bancos")});
    EXPECT_EQ(u->edtNomBanco->text(), QStringLiteral("Fluctuación"));
    EXPECT_FALSE(u->btnRegistrar->isEnabled());

    dlg->clear();
    // A free number below the next one offered is accepted, and leaving number 1 restores both the
    // name and the button.
    escribe(u->edtNumBanco, QStringLiteral("7"));
    enter(u->edtNumBanco);
    EXPECT_TRUE(u->btnRegistrar->isEnabled());
    EXPECT_EQ(u->edtNomBanco->text(), QStringLiteral("Banco NF"));
    clic(u->btnRegistrar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccion la moneda del banco a registrar")});
    dlg->clear();
    escribe(u->edtNumCuenta, QStringLiteral("CAJA 1"));
    elige(u->cbxMoneda, QStringLiteral("Pesos"));
    clic(u->btnRegistrar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Registro de banco exitosamente en la base de datos")});
    // One count checks the whole row: number, non-fiscal mark, ledger account and the subaccount
    // named after the bank.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM vista_bancos_cuentas WHERE numbanco = 7 AND esfiscal = 0 "
                                    "AND nomctamayor = 'BANCOS' AND nomcuentacontable = 'Banco NF' AND clabe = ''")),
              1);
}

// Two users shown the same number: the first save takes it, the second gets
// the next free one and is told so.
TEST_F(AltaBancos, TwoSavesOfTheSameShownNumberTakeTheNextFreeOne) {
    // Both windows are built before either saves, so both show 10. They are destroyed at the end
    // of the test body, before the fixture's menu that is their parent.
    std::unique_ptr<TfrmAltaBancosNF> ventanas[2];
    const QString nombres[2] = {QStringLiteral("Caja chica"), QStringLiteral("Caja fuerte")};
    for (int i = 0; i < 2; ++i) {
        ventanas[i] = std::make_unique<TfrmAltaBancosNF>(menu.get());
        auto *u = ventanas[i]->ui.get();
        EXPECT_EQ(u->edtNumBanco->text(), QStringLiteral("10"));  // the demo has accounts 1 and 9
        u->edtNomBanco->setText(nombres[i]);
        u->edtNumCuenta->setText(QStringLiteral("CAJA"));
        elige(u->cbxMoneda, QStringLiteral("Pesos"));
    }
    const QString exito = QStringLiteral("Registro de banco exitosamente en la base de datos");
    ventanas[0]->btnRegistrarClick();
    EXPECT_EQ(dlg->texts(), QStringList{exito});
    dlg->clear();
    ventanas[1]->btnRegistrarClick();
    // The second save succeeds as well; the notice of the changed number comes after the success
    // message.
    EXPECT_EQ(
        dlg->texts(),
        (QStringList{exito, QStringLiteral("El número 10 ya estaba ocupado: la cuenta se guardó con el número 11.")}));
    // Caja chica keeps 10 + 0 = 10 and Caja fuerte gets 10 + 1 = 11.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            cuenta(QStringLiteral("SELECT numbanco FROM \"bancos cuentas\" WHERE nombanco = :n"), {{"n", nombres[i]}}),
            10 + i);
    EXPECT_EQ(ventanas[1]->ui->edtNumBanco->text(), QStringLiteral("12"));
}

// Called on their own, the registrations refuse a number already held rather
// than share it, and write nothing.
TEST_F(AltaBancos, RegistrationsRefuseANumberAlreadyHeld) {
    struct Caso {
        const char *procedimiento;
        std::vector<std::pair<const char *, QVariant>> parametros;
        int codigo;
        // Spliced into the SQL text, since a table name cannot be a bound parameter; a name with a
        // space therefore carries its own quotes.
        const char *tabla;
    };
    // Both calls ask for number 1, which is already taken, under a bank name that is not. Each
    // procedure has its own refusal code.
    const Caso casos[] = {
        {"stpAltaBancos;1",
         {{"pIDEmpresa", 1},
          {"pIDSucursal", dbm().IDSucursal},
          {"pIDBanco", 0},
          {"pNumBanco", 1},
          {"pNomBanco", QStringLiteral("OTRO BANCO")},
          {"pNumSucursal", 0},
          {"pNomSucursal", QString()},
          {"pIDMoneda", 1},
          {"pCuentaBancaria", QStringLiteral("55")},
          {"pSaldo", 0},
          {"pFechaRegistro", QDateTime(QDate(2024, 3, 1), QTime())},
          {"pEsFiscal", true},
          {"pUsuario", QStringLiteral("u")}},
         -103,
         "\"bancos cuentas\""},
        {"stpAltaBancosCobros;1",
         {{"pNumBanco", 1},
          {"pNomBanco", QStringLiteral("OTRO BANCO")},
          {"pClave", QString()},
          {"pUsuario", QStringLiteral("u")}},
         -85,
         "bancos"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.procedimiento);
        const QString filas = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.tabla));
        const qint64 antes = cuenta(filas);
        const qint64 subcuentas = cuenta(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\""));
        qv::db::StoredProc p(business(), QString::fromLatin1(c.procedimiento));
        for (const auto &[nombre, valor] : c.parametros) p.setParam(QString::fromLatin1(nombre), valor);
        p.execute();
        // The refusal arrives as a return value and not as an exception, so a caller has to read
        // it after execute.
        EXPECT_EQ(p.returnValue(), c.codigo);
        EXPECT_EQ(cuenta(filas), antes);
        // Counted for both procedures, because registering an account also creates a ledger
        // subaccount and a refusal must not leave one.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\"")), subcuentas);
    }
}

}  // namespace
