// The nómina panels of the payment window on the demo firm: a weekly and a
// fortnightly period paid by one payment each, their balances back to 0 and
// the cargo to each kind's wages subaccount; a period paid already is
// refused with its message; the checks of a row as a table.  A social-security
// settlement's IMSS and Infonavit parts proposed against the payment (the
// hand-worked budgets as a table) and paid, each part's balance reduced.
#include "payments/Nominas.h"
#include "payments/TfrmImpuestosFederales.h"
#include "payments/TfrmNominas.h"
#include "payments/TfrmSeguroSocial.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmImpuestosFederales.h"
#include "ui_TfrmNominas.h"
#include "ui_TfrmSeguroSocial.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

// Each case starts from a copy of one valid row and spoils one thing in it. An empty sentence
// means the row is accepted.
TEST(RevisaNominas, EachFaultWithItsSentence) {
    const FilaNomina buena{QStringLiteral("Semana 24"), pesos("5000"), pesos("5000"), pesos("5000"), 7};
    struct Caso {
        const ClaseNomina &clase;
        // Receives the row and the subaccount id by reference, so a case can alter either.
        std::function<void(FilaNomina &, int &)> cambia;
        const char *mensaje;
    };
    // The overpayment sentence is worded differently for weekly and fortnightly periods, so both
    // kinds are listed and compared to the letter. The limit is exact: 5,000.00 against a balance
    // of 5,000.00 passes, 5,000.01 does not.
    const Caso casos[] = {
        {ClaseNomina::Semanal(), [](FilaNomina &, int &) {}, ""},
        {ClaseNomina::Semanal(), [](FilaNomina &, int &c) { c = 0; },
         "No está la subcuenta de Sueldos semanales (Incentivos por pagar)"},
        {ClaseNomina::Quincenal(), [](FilaNomina &, int &c) { c = 0; },
         "No está la subcuenta de Sueldos quincenales (Incentivos por pagar)"},
        {ClaseNomina::Semanal(), [](FilaNomina &f, int &) { f.idNomina = 0; },
         "No se encontró el periodo de nómina: Semana 24"},
        {ClaseNomina::Semanal(), [](FilaNomina &f, int &) { f.importe = pesos("5000.01"); },
         "El importe a pagar a la nómina no debe ser mayor al saldo: Semana 24"},
        {ClaseNomina::Quincenal(), [](FilaNomina &f, int &) { f.importe = pesos("5000.01"); },
         "El importe a pagar de la nómina, no debe ser mayor al saldo: Semana 24"},
        {ClaseNomina::Semanal(),
         [](FilaNomina &f, int &) {
             // A row that pays nothing is not checked: the id of 0 that was refused above brings
             // no message here.
             f.importe = Currency();
             f.idNomina = 0;
         },
         ""},
    };
    for (const Caso &k : casos) {
        FilaNomina f = buena;
        // Any id other than 0 serves as an existing subaccount; 0 is how a missing one is
        // reported.
        int cuenta = 9;
        k.cambia(f, cuenta);
        EXPECT_EQ(RevisaNominas(k.clase, {f}, cuenta), QString::fromUtf8(k.mensaje)) << k.mensaje;
    }
}

// proponeSeguroSocial() takes the budget by reference and leaves in it what was not used. IMSS is
// served first and Infonavit gets what remains, each up to its own balance and only if its flag is
// set.
TEST(ProponeSeguroSocial, ThePartsTheBudgetCovers) {
    struct Caso {
        bool imss, info;
        const char *presupuesto, *pagaIMSS, *pagaInfo, *queda;
    };
    // With balances of 800.00 and 500.00, a budget of 1,000.00 gives 800.00 to IMSS and the
    // remaining 200.00 to Infonavit. A budget of 2,000.00 covers both and returns 700.00. With
    // IMSS alone, 200.00 is left over even though Infonavit is owed, and an empty budget proposes
    // nothing.
    const Caso casos[] = {{true, true, "1000", "800", "200", "0"},
                          {true, true, "2000", "800", "500", "700"},
                          {true, false, "1000", "800", "0", "200"},
                          {false, true, "1000", "0", "500", "500"},
                          {true, true, "0", "0", "0", "0"}};
    for (const Caso &k : casos) {
        FilaSeguroSocial f;
        f.conIMSS = k.imss;
        f.conInfo = k.info;
        f.saldoIMSS = pesos("800");
        f.saldoInfo = pesos("500");
        Currency presupuesto = pesos(k.presupuesto);
        proponeSeguroSocial(f, presupuesto);
        EXPECT_EQ(f.importeIMSS, pesos(k.pagaIMSS)) << k.presupuesto;
        EXPECT_EQ(f.importeInfo, pesos(k.pagaInfo)) << k.presupuesto;
        EXPECT_EQ(presupuesto, pesos(k.queda)) << k.presupuesto;
    }
}

// Creates the documents to be paid, nómina periods and social-security settlements, and reads
// their balances back. The documents have to exist before the window's panels are opened, since
// the tests pick them from the panels' lists.
class VentanaNominas : public VentanaCheques {
public:
    // Registers a period of June 2024 and returns its id. The number and the text of the period
    // are independent arguments; the panel's list is searched by the text.
    int nomina(const char *tipo, int numero, const char *periodo, const char *total) {
        const int id =
            f().AltaNominas(1, 1, 2024, 6, QString::fromUtf8(tipo), numero, QString::fromUtf8(periodo), pesos(total),
                            QDate(2024, 6, 15).startOfDay(), 0, 0, Currency(), QStringLiteral("ADMIN"));
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    TfrmNominas *abreNominas(const char *importe, const char *tipo) {
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Nóminas"));
        elige(u()->cbxTipoOperacion, QString::fromUtf8(tipo));
        // The same class serves the weekly and the fortnightly kinds. The dynamic_cast gives null
        // if another class of panel comes back, which the callers assert on.
        auto *p = dynamic_cast<TfrmNominas *>(w->PanelDe(QString::fromUtf8(tipo)));
        EXPECT_TRUE(p && p->isVisibleTo(w));
        return p;
    }
    // The account is found by fixed names in two steps, first the parent and then the subaccount
    // under it, so the test does not depend on ids.
    int cuentaIMSS() {
        return f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                         QStringLiteral("Seguro Social Patron"));
    }
    int cuentaInfonavit() {
        return f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                         QStringLiteral("Infonavit, RCV y Amortizacion"));
    }
    // An IMSS and Infonavit settlement of May 2024: IMSS 800.00, Infonavit 500.00.
    int liquidacion() {
        const int tipo =
            int(uno(QStringLiteral("SELECT idtipopoliza FROM \"tipos polizas\" WHERE tipopoliza = 'SS Info'")));
        const QDateTime fecha = QDate(2024, 5, 31).startOfDay();
        // The ledger entry is balanced: 1,300.00 charged to the expense account against credits of
        // 800.00 for IMSS and 500.00 for Infonavit. The later payment charges those two
        // subaccounts and so reduces what is owed.
        const int poliza = f().AltaPoliza(903, 2024, 5, tipo, QStringLiteral("IMSS e Infonavit mayo 2024"),
                                          pesos("1300"), Currency(), pesos("1300"), fecha, 0, QString());
        EXPECT_GT(poliza, 0) << f().MensajeError.toStdString();
        EXPECT_GT(f().AltaPolizaDetalle(poliza, gasto, pesos("1300"), Currency(), 0, QStringLiteral("Cuotas"), fecha),
                  0);
        EXPECT_GT(
            f().AltaPolizaDetalle(poliza, cuentaIMSS(), Currency(), pesos("800"), 0, QStringLiteral("IMSS"), fecha), 0);
        EXPECT_GT(f().AltaPolizaDetalle(poliza, cuentaInfonavit(), Currency(), pesos("500"), 0,
                                        QStringLiteral("Infonavit"), fecha),
                  0);
        // The braces set all 17 amounts to zero, so only the two assigned below count. Position 6
        // enters the IMSS balance and position 16 the Infonavit balance, and they have to match
        // the credits posted above.
        std::array<Currency, 17> importes{};
        importes[6] = pesos("800");
        importes[16] = pesos("500");
        EXPECT_GT(f().AltaPolizaDetalleImssInfo(poliza, QStringLiteral("ADMIN"), importes), 0);
        return poliza;
    }
    // Ticks the list entry with that text and presses "Aplicar".
    void aplicaLista(QListWidget *l, QPushButton *aplicar, const QString &texto) {
        const auto items = l->findItems(texto, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on with nothing applied and fails at its next balance check.
        ASSERT_EQ(items.size(), 1) << texto.toStdString();
        items.first()->setSelected(true);
        aplicar->click();
    }
    // Reads the balance from the view and not from the window, so it shows what the save or the
    // deletion really stored.
    Currency saldoNomina(int id) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM vista_nominas_datos_principales WHERE idnomina = :n"),
                {{"n", id}}));
    }
};

// Both kinds go through the same steps; what changes is the list the period appears in and the
// subaccount that receives the charge.
TEST_F(VentanaNominas, EachKindPaysItsPeriodsAgainstItsWagesSubaccount) {
    struct Caso {
        const char *kind, *tipo, *periodo, *subcuenta;
    };
    const Caso casos[] = {{"Nóminas Semanales", "Semana", "Semana 24", "Sueldos semanales"},
                          {"Nóminas Quincenales", "Quincena", "Quincena 12", "Sueldos quincenales"}};
    // Only keeps the registered numbers distinct: the second period is stored under 25 although
    // its text says "Quincena 12".
    int numero = 24;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.kind);
        const int id = nomina(k.tipo, numero++, k.periodo, "5000");
        // There may be no window yet in the first round, hence the check. A new window also reads
        // its lists again, which brings in the period just created.
        if (w) delete w.data();
        TfrmNominas *n = abreNominas("5000", k.kind);
        ASSERT_NE(n, nullptr);
        QListWidget *l = n->ui->lbxNominas;
        const auto items = l->findItems(QString::fromUtf8(k.periodo), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setSelected(true);
        n->ui->btnSeleccionarNom->click();
        // The period's whole balance is proposed, and as it equals the payment nothing is left to
        // assign.
        EXPECT_EQ(n->ui->grdNominas->cell(4, 1), QStringLiteral("5,000.00"));
        EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
        dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
        const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
        const int cuenta = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("INCENTIVOS POR PAGAR")),
                                                     QString::fromUtf8(k.subcuenta));
        // Checking the subaccount of this kind, and not the payment's total, is what would reveal
        // a weekly period charged to the fortnightly wages.
        EXPECT_EQ(movido(cheque, "Cargo", cuenta), pesos("5000"));
        EXPECT_EQ(saldoNomina(id), Currency());

        // Listed again by hand, the settled period is refused with its message.
        n->lbxNominasID.add(QString::number(id));
        // The ids are kept in a separate list that matches the visible one by position, so an
        // entry has to be added to both. The new item is the last in each.
        n->ui->lbxNominas->addItem(QString::fromUtf8(k.periodo));
        n->ui->lbxNominas->item(n->ui->lbxNominas->count() - 1)->setSelected(true);
        n->ui->btnSeleccionarNom->click();
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("El periodo de nómina: ") + QString::fromUtf8(k.periodo) +
                                           QStringLiteral(" ya está pagado."));
    }
}

// The settlement of 1,300.00 is larger than the payment of 1,000.00, so IMSS is paid whole and
// Infonavit only in part.
TEST_F(VentanaNominas, ASettlementsPartsAreProposedAndPaid) {
    const int poliza = liquidacion();
    const int imss = cuentaIMSS(), info = cuentaInfonavit();
    abre();
    encabezado("1000");
    elige(u()->cbxTituloOperacion, QStringLiteral("Nóminas"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Seg. Social e Infonavit"));
    auto *ss = dynamic_cast<TfrmSeguroSocial *>(w->PanelDe(QStringLiteral("Seg. Social e Infonavit")));
    ASSERT_NE(ss, nullptr);
    const auto items =
        ss->ui->lbxSegSocialInfo->findItems(QStringLiteral("IMSS e Infonavit mayo 2024"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    items.first()->setSelected(true);
    ss->ui->btnSeleccionarSSInfo->click();
    qv::ui::Grid *g = ss->ui->grdSegSocInfo;
    // Columns 2 and 3 hold the balances of IMSS and Infonavit, and columns 4 and 5 the amounts
    // proposed for them: 800.00, and then 1,000.00 - 800.00 = 200.00.
    EXPECT_EQ(g->rowTexts(1).mid(2, 4), (QStringList{QStringLiteral("800.00"), QStringLiteral("500.00"),
                                                     QStringLiteral("800.00"), QStringLiteral("200.00")}));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    // Each part is charged to its own subaccount; a single charge of 1,000.00 to either would
    // balance as well but would misstate both debts.
    EXPECT_EQ(movido(cheque, "Cargo", imss), pesos("800"));
    EXPECT_EQ(movido(cheque, "Cargo", info), pesos("200"));
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(poliza, QStringLiteral("IMSS")), Currency());
    // 500.00 - 200.00 = 300.00 stays owed and can be taken up by a later payment.
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(poliza, QStringLiteral("Infonavit")), pesos("300"));
}

// One payment covers a nómina, a settlement and a declaration as one
// balanced movement; deleting it gives each its balance back.
TEST_F(VentanaNominas, OnePaymentCoversANominaASettlementAndADeclaration) {
    // The three documents add up to the payment exactly: 5,000.00 + 1,300.00 + 1,000.00 =
    // 7,300.00.
    const int nom = nomina("Semana", 30, "Semana 30", "5000");
    const int poliza = liquidacion();
    const int isr = impuestoPendiente("ISR", "1000");
    // Taken after the documents are registered and before the payment, so that the equal figure at
    // the end proves the deletion removed what the payment wrote and left the documents alone.
    const qint64 antes = escritos();
    abre();
    encabezado("7300");
    elige(u()->cbxTituloOperacion, QStringLiteral("Nóminas"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Nóminas Semanales"));
    auto *n = dynamic_cast<TfrmNominas *>(w->PanelDe(QStringLiteral("Nóminas Semanales")));
    ASSERT_NE(n, nullptr);
    aplicaLista(n->ui->lbxNominas, n->ui->btnSeleccionarNom, QStringLiteral("Semana 30"));
    // Changing the type of operation shows another panel but must keep what the previous one
    // captured, since all of them draw on the same payment.
    elige(u()->cbxTipoOperacion, QStringLiteral("Seg. Social e Infonavit"));
    auto *ss = dynamic_cast<TfrmSeguroSocial *>(w->PanelDe(QStringLiteral("Seg. Social e Infonavit")));
    ASSERT_NE(ss, nullptr);
    aplicaLista(ss->ui->lbxSegSocialInfo, ss->ui->btnSeleccionarSSInfo, QStringLiteral("IMSS e Infonavit mayo 2024"));
    // 7,300.00 - 5,000.00 - 1,300.00 = 1,000.00, exactly what the ISR needs. A panel that lost its
    // rows on the change would show a larger balance.
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("1,000.00"));
    elige(u()->cbxTituloOperacion, QStringLiteral("Impuestos"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Impuestos Federales del SAT"));
    auto *fed = dynamic_cast<TfrmImpuestosFederales *>(w->PanelDe(QStringLiteral("Impuestos Federales del SAT")));
    ASSERT_NE(fed, nullptr);
    escribe(fed->ui->edtEjercicioImp, QStringLiteral("2024"));
    elige(fed->ui->cbxMesImp, QStringLiteral("Mayo"));
    fed->ui->lbxTiposDeclaracion->setCurrentRow(0);
    fed->lbxTiposDeclaracionClick();
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));

    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    // The total over all accounts includes the three documents, so a charge left out or posted
    // twice shows up here.
    EXPECT_EQ(movido(cheque, "Cargo", 0), pesos("7300"));
    EXPECT_EQ(movido(cheque, "Abono", 0), pesos("7300"));
    EXPECT_EQ(saldoNomina(nom), Currency());
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(poliza, QStringLiteral("IMSS e Infonavit")), Currency());
    // Zero is the same in the stored integer form as in pesos, so no conversion is needed for this
    // comparison.
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM vista_impuestos_datos_principales WHERE idimpuesto = :i"),
                  {{"i", isr}}),
              0);

    // Deleting the payment gives every document its balance back.
    ASSERT_EQ(u()->grdCheques->cell(6, 1), QString::number(cheque));
    // The tick goes in column 0 of row 1. The assertion above it is fatal because the deletion
    // acts on the ticked row, and another payment there would be removed instead.
    u()->grdCheques->setChecked(0, 1, true);
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnEliminarSel->click();
    EXPECT_EQ(saldoNomina(nom), pesos("5000"));
    // The two parts are read separately, since a right total could hide an amount returned to the
    // wrong one.
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(poliza, QStringLiteral("IMSS")), pesos("800"));
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(poliza, QStringLiteral("Infonavit")), pesos("500"));
    EXPECT_EQ(Currency::fromRaw(
                  uno(QStringLiteral("SELECT saldoapagar FROM vista_impuestos_datos_principales WHERE idimpuesto = :i"),
                      {{"i", isr}})),
              pesos("1000"));
    EXPECT_EQ(escritos(), antes);
}

}  // namespace
}  // namespace qv::test
