// The apply-advances dialog over the demo firm: a driver's advance under
// "DEUDORES VARIOS" and his waybills handed for collection under
// "DOCUMENTOS POR COBRAR", proposed up to what the settlement still charges,
// handed to the opener's balances grid (a subaccount already there takes the
// new amount); the debtor mode lists every open balance at once; a ticked
// row without subaccount is refused.
#include "payments/cajachica/ReceptorAnticipos.h"
#include "payments/cajachica/TfrmAplicarAnticiposLiq.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAplicarAnticiposLiq.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using qv::Currency;

// An opener with the balances grid the settlement and the debtor petty cash hold.
class Abridora : public QWidget, public ReceptorAnticipos {
public:
    // Shapes the grid as one header row and one blank data row, whose checkbox at column 0, row 1
    // starts unticked. Grid calls take the column first and the row second, here and throughout
    // the tests.
    Abridora() : grid(new qv::ui::Grid(this)) {
        grid->setColCount(8);
        grid->setRowCount(2);
        grid->setFixedRows(1);
        grid->addCheckBox(0, 1, false);
    }
    // Notes the origin before the balances reach the grid, so an empty origenes proves that no
    // hand-over took place, whatever the grid holds.
    void RecibeAnticipos(const QString &origen, const QList<SaldoPorAplicar> &saldos) override {
        origenes << origen;
        qv::cajachica::aplicaSaldos(grid, saldos);
    }
    // Joins four columns of each data row: 1 the subaccount's name, 4 the open balance, 5 the
    // amount applied and 7 the major account. The loop starts at 1 to leave the header out; a row
    // still blank would read "|||".
    QStringList filas() const {
        QStringList r;
        for (int f = 1; f < grid->rowCount(); ++f)
            r << QStringList{grid->cell(1, f), grid->cell(4, f), grid->cell(5, f), grid->cell(7, f)}.join(u'|');
        return r;
    }
    qv::ui::Grid *grid;
    QStringList origenes;
};

// Opens the real dialog over seeded documents and drives it through its own widgets; the helpers
// take the place of the user's hand.
class AplicarAnticipos : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the seeding would go on without a usable database.
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        chofer = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE numchofer = 1")));
        // The driver's subaccounts under both major accounts, each with an open document.
        const std::tuple<const char *, int, int> documentos[] = {{"DEUDORES VARIOS", 1000, 9001},
                                                                 {"DOCUMENTOS POR COBRAR", 800, 9002}};
        // The order matters: the subaccount's id comes first, because both the link to the driver
        // and the document are stored under it. The driver ends up with 1,000 open under one major
        // account and 800 under the other.
        for (const auto &[mayor, importe, numero] : documentos) {
            const int cuenta = f().AltaSubCtas(f().IDCuentaPorNomFijo(QString::fromLatin1(mayor)), 0,
                                               QStringLiteral("Martínez López Juan"), false, false, false, false);
            ASSERT_GT(cuenta, 0) << f().MensajeError.toStdString();
            ASSERT_GT(f().AltaCuentasEntidades(cuenta, chofer, QStringLiteral("CHOFER")), 0);
            ASSERT_GT(f().AltaDeudoresDiversos(1, 1, cuenta, 0, QStringLiteral("A"), numero, 2024, 6,
                                               QDateTime(QDate(2024, 6, 10), QTime()), Currency(importe), 0, 0,
                                               QString(), QStringLiteral("Deudor Div")),
                      0)
                << f().MensajeError.toStdString();
        }
    }
    void TearDown() override {
        // The scripted dialogs go before the base takes down its own part, the reverse of the
        // order in SetUp.
        dlg.reset();
        TfuncDb::TearDown();
    }
    // Opens the dialog by its registered name with the given fields. The cast is unchecked, so the
    // name and the type returned must stay the same class.
    TfrmAplicarAnticiposLiq *abre(Abridora &a, const QVariantMap &campos) {
        a.show();
        QWidget *v = qv::shell::VentanasRegistro::abreDialogo(&a, QStringLiteral("TfrmAplicarAnticiposLiq"), campos);
        QApplication::setActiveWindow(v);
        return static_cast<TfrmAplicarAnticiposLiq *>(v);
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand. A text not found ends only this helper: the calling test records the
    // failure and runs on.
    static void elige(QComboBox *c, const char *texto) {
        const int i = c->findText(QString::fromUtf8(texto));
        ASSERT_GE(i, 0) << texto;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void marca(TfrmAplicarAnticiposLiq *w, int fila, bool si = true) {
        w->ui->grdAnticipos->setChecked(0, fila, si);
    }
    // Clicks and then delivers the deferred deletions explicitly, since processEvents does not by
    // itself carry out a deleteLater here. Only after that can a test see its QPointer turn null.
    static void aplica(TfrmAplicarAnticiposLiq *w) {
        QTest::mouseClick(w->ui->btnAplicar, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    int chofer = 0;
};

TEST_F(AplicarAnticipos, SettlementProposesUpToWhatItStillCharges) {
    Abridora a;
    const QVariantMap liq{{QStringLiteral("Origen"), QStringLiteral("Alta Liq")},
                          {QStringLiteral("IDChofer"), chofer},
                          {QStringLiteral("SaldoCargo"), QVariant::fromValue(Currency(1500))}};
    QPointer<TfrmAplicarAnticiposLiq> w = abre(a, liq);
    // This pointer dies with the dialog. The dialogs opened later in the test are reached through
    // w->ui instead.
    auto *u = w->ui.get();
    EXPECT_EQ(u->cbxCtasAnticipos->currentText(), QStringLiteral("[Seleccione]"));
    EXPECT_EQ(u->grdAnticipos->rowCount(), 2);
    elige(u->cbxCtasAnticipos, "DOCUMENTOS POR COBRAR");
    ASSERT_EQ(u->grdAnticipos->rowCount(), 2);
    EXPECT_EQ(u->grdAnticipos->cell(4, 1), QStringLiteral("800.00"));
    // The proposal is the smaller of the document's balance and the charge: 800 against 1,500
    // gives 800.
    marca(w, 1);
    EXPECT_EQ(u->grdAnticipos->cell(5, 1), QStringLiteral("800.00"));
    // Changing the account drops the earlier tick from the sum. Were the 800 still counted, only
    // 1,500 - 800 = 700 would be left to propose; the whole 1,000 is expected, in the row and in
    // the total.
    elige(u->cbxCtasAnticipos, "DEUDORES VARIOS");
    marca(w, 1);
    EXPECT_EQ(u->grdAnticipos->cell(5, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->edtTotalAnticipos->text(), QStringLiteral("1,000.00"));
    // Unticking empties the amount cell; it does not write a zero.
    marca(w, 1, false);
    EXPECT_EQ(u->grdAnticipos->cell(5, 1), QString());
    marca(w, 1);
    aplica(w);
    // A successful hand-over closes and destroys the dialog.
    EXPECT_FALSE(w);
    EXPECT_EQ(a.origenes, QStringList{QStringLiteral("Alta Liq")});
    EXPECT_EQ(a.filas(), QStringList{QStringLiteral("Martínez López Juan|1,000.00|1,000.00|DEUDORES VARIOS")});

    // The settlement now charges 500.00: the waybills take what is left; an
    // advance applied again replaces its amount.
    QVariantMap resto = liq;
    // With 500 to charge, both documents are cut: 800 and 1,000 each propose 500.
    resto[QStringLiteral("SaldoCargo")] = QVariant::fromValue(Currency(500));
    w = abre(a, resto);
    elige(w->ui->cbxCtasAnticipos, "DOCUMENTOS POR COBRAR");
    marca(w, 1);
    EXPECT_EQ(w->ui->grdAnticipos->cell(5, 1), QStringLiteral("500.00"));
    aplica(w);
    // The same opener receives this account for the second time, so its row must go from 1,000.00
    // to 500.00 in place, still ahead of the row added in between.
    w = abre(a, resto);
    elige(w->ui->cbxCtasAnticipos, "DEUDORES VARIOS");
    marca(w, 1);
    aplica(w);
    EXPECT_EQ(a.filas(), (QStringList{QStringLiteral("Martínez López Juan|1,000.00|500.00|DEUDORES VARIOS"),
                                      QStringLiteral("Martínez López Juan|800.00|500.00|DOCUMENTOS POR COBRAR")}));
    EXPECT_EQ(dlg->texts(), QStringList());
}

// Debtor mode: every open balance of the company and branch at once, ticking
// proposes nothing; a ticked blank row (a driver without subaccount) is
// refused; "Salir" hands nothing over and shows the opener again.
TEST_F(AplicarAnticipos, DebtorModeAndTheRefusal) {
    Abridora a;
    // Neither a driver nor a charge is passed, so nothing narrows the list and there is no limit
    // from which to propose an amount.
    QPointer<TfrmAplicarAnticiposLiq> w = abre(
        a, {{QStringLiteral("Origen"), QStringLiteral("Caja Deudores")}, {QStringLiteral("SoloDeudoresVarios"), true}});
    auto *u = w->ui.get();
    EXPECT_EQ(u->cbxCtasAnticipos->count(), 2);
    EXPECT_EQ(u->cbxCtasAnticipos->currentText(), QStringLiteral("DEUDORES VARIOS"));
    // The header and both documents: the account shown in the combo does not filter the rows in
    // this mode.
    ASSERT_EQ(u->grdAnticipos->rowCount(), 3);
    EXPECT_EQ(u->grdAnticipos->cell(7, 1), QStringLiteral("DEUDORES VARIOS"));
    EXPECT_EQ(u->grdAnticipos->cell(7, 2), QStringLiteral("DOCUMENTOS POR COBRAR"));
    marca(w, 1);
    EXPECT_EQ(u->grdAnticipos->cell(5, 1), QString());
    // Hidden first, so that finding the opener visible after "Salir" proves the dialog showed it
    // again.
    a.hide();
    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.origenes.isEmpty());
    EXPECT_TRUE(a.isVisible());

    // Driver 0 has no subaccounts, so choosing an account leaves the header and one blank row,
    // which can still be ticked.
    w = abre(a, {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")},
                 {QStringLiteral("IDChofer"), 0},
                 {QStringLiteral("SaldoCargo"), QVariant::fromValue(Currency(100))}});
    elige(w->ui->cbxCtasAnticipos, "DEUDORES VARIOS");
    ASSERT_EQ(w->ui->grdAnticipos->rowCount(), 2);
    marca(w, 1);
    // Clicks directly instead of calling aplica, because the dialog is expected to stay open after
    // the refusal.
    QTest::mouseClick(w->ui->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Algunos anticipos no están correctamente seleccionados")});
    EXPECT_TRUE(w);
    EXPECT_TRUE(a.origenes.isEmpty());
    // The refused dialog is still alive, so the test destroys it itself while its opener still
    // exists.
    delete w.data();
}

}  // namespace
