// The monthly wage-tax entries met from the payment window: the 3% state
// wage tax and the social-security liquidation captured by keys in their
// windows, paid in part from the payment window's kinds ("Pago 2% S/Nóminas",
// "Seg. Social e Infonavit"), each payment leaving its register row and the
// entry's balance; the paid month then refused by its capture window, for a
// change and for a deletion, with nothing written.
#include "payments/TfrmDosPorCientoNominas.h"
#include "payments/TfrmSeguroSocial.h"
#include "taxes/TfrmAltaLiquidacionesSSInfo.h"
#include "taxes/TfrmAltaPoliza2porc.h"
#include "tests/payments/VentanaChequesFixture.h"
#include "tests/taxes/PolizasMensualesFixture.h"

// The payment window's forms, which its fixture reaches too.
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmAltaLiquidacionesSSInfo.h"
#include "ui_TfrmAltaPoliza2porc.h"
#include "ui_TfrmDosPorCientoNominas.h"
#include "ui_TfrmPagoFacturas.h"
#include "ui_TfrmSeguroSocial.h"

using qv::Currency;

namespace qv::test {
namespace {

// Both tests take the same road: capture the May 2024 entry by keys, close that window, pay
// through the payment window `w`, close it too, then reopen the capture window and expect a
// refusal. Nothing passes between the windows but the books, so the checks between the steps read
// the database rather than the widgets.
class PagoPolizasMensuales : public VentanaCheques {
protected:
    void SetUp() override {
        VentanaCheques::SetUp();
        // A skip in the base's SetUp only returns from that function, so it is asked again before
        // the books are touched.
        if (IsSkipped()) return;
        // The one account whose id is kept, since the first test follows its ledger balance. The
        // others only have to exist for the entries and their payments.
        porPagar3 = agregaSubcuenta(business(), "IMPUESTOS POR PAGAR", "2% S/Nominas", ".91");
        agregaSubcuenta(business(), "GASTOS ADMINISTRATIVOS", "2% S/Nominas", ".92");
        agregaSubcuenta(business(), "GASTOS ADMINISTRATIVOS", "Actualizaciones de impuestos", ".93");
        agregaSubcuenta(business(), "APORTACION DE IMSS E INFONAVIT", "IMSS patronal", ".91");
        agregaSubcuenta(business(), "APORTACION DE IMSS E INFONAVIT", "Infonavit y RCV", ".92");
        ASSERT_GT(porPagar3, 0);
    }
    void TearDown() override {
        // Goes before the base takes its environment down. The pointer is null when the test has
        // already deleted the window, so it is not deleted twice.
        if (captura) delete captura.data();
        VentanaCheques::TearDown();
    }
    // A capture window opened as the menu opens it.
    template <class W>
    W *abreCaptura(const char *clase, const char *titulo) {
        // A window left from an earlier call goes first, so one capture window at most is alive.
        if (captura) delete captura.data();
        menu->show();
        captura = qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QString::fromUtf8(titulo));
        EXPECT_NE(captura.data(), nullptr);
        QApplication::setActiveWindow(captura);
        // The cast is unchecked: `clase` and `W` must name the same class. The expectation above
        // does not stop the run, so callers assert on the pointer they receive.
        return static_cast<W *>(captura.data());
    }
    TfrmAltaPoliza2porc *abre3Porc() {
        return abreCaptura<TfrmAltaPoliza2porc>("TfrmAltaPoliza2porc", "  -  PÓLIZA 3% S/NÓMINAS");
    }
    TfrmAltaLiquidacionesSSInfo *abreSSInfo() {
        return abreCaptura<TfrmAltaLiquidacionesSSInfo>("TfrmAltaLiquidacionesSSInfo",
                                                        "  -  CAPTURA DE LIQ. SEG. SOCIAL E INFONAVIT");
    }
    // Company, year and month are fixed to what the tests type (1, 2024, 5), so only the type
    // tells the entries apart.
    int poliza(const char *tipo) {
        return int(uno(QStringLiteral("SELECT p.idpoliza FROM polizas p JOIN \"tipos polizas\" t ON t.idtipopoliza = "
                                      "p.idtipopoliza WHERE p.idempresa = 1 AND p.ejercicio = 2024 AND p.mes = 5 AND "
                                      "t.tipopoliza = :t"),
                       {{"t", QString::fromUtf8(tipo)}}));
    }
    Currency saldoPoliza(int id) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM polizas WHERE idpoliza = :p"), {{"p", id}}));
    }
    // The entry's payment rows of a cheque: "tipo importe".
    QStringList registros(int idPoliza, int idCheque) {
        // The rows come in no set order, so a test paying with more than one row should not
        // compare the list by position.
        db::Query q(business(), QStringLiteral("SELECT tiporegistro, cantidadpagada FROM \"polizas registro\" WHERE "
                                               "idpoliza = :p AND idcheque = :c"));
        q.bind(QStringLiteral("p"), idPoliza).bind(QStringLiteral("c"), idCheque);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << q.field(QStringLiteral("tiporegistro")).asString() + u' ' +
                     q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(2);
        return l;
    }
    // What the ledger still owes on an account: its abonos less its cargos.
    Currency debe(int cuenta) {
        // Sums every period of company 1. An account without movements gives 0 through COALESCE;
        // 1,015.00 credited and 600.00 charged give 415.00.
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE -importe "
                               "END), 0) FROM contabilidad WHERE idempresa = 1 AND idcuentacontable = :c"),
                {{"c", cuenta}}));
    }
    // The last payment saved: its id and number.
    std::pair<int, int> ultimoCheque() {
        // The highest id is the payment just saved, so this has to be asked right after `paga`.
        // The id finds the register rows; the number is what the refusal messages print.
        const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
        return {id, int(uno(QStringLiteral("SELECT numcheque FROM cheques WHERE idcheque = :c"), {{"c", id}}))};
    }
    void paga() {
        // The answers are queued before the click, because the dialogs are answered while the
        // click is still being handled.
        dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
        // Guards `last()` against an empty list. A failure here leaves only `paga`, and the test
        // goes on with its own checks.
        ASSERT_FALSE(dlg->texts().isEmpty());
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    }
    // Turns null by itself when the window is destroyed, which lets tests, `abreCaptura` and
    // TearDown each delete it without knowing who did so before.
    QPointer<QWidget> captura;
    int porPagar3 = 0;
};

// The figures: 1,000.00 and 15.00 make an entry of 1,015.00; 600.00 paid leaves 415.00, both in
// the entry's balance and in the ledger account.
TEST_F(PagoPolizasMensuales, UnaPoliza3PorcCapturadaSePagaEnParteYYaNoSeModifica) {
    TfrmAltaPoliza2porc *c = abre3Porc();
    ASSERT_NE(c, nullptr);
    teclea(c->ui->edtEjercicio, "2024");
    teclea(c->ui->edtMes, "5");
    tecleaCelda(c->ui->grdPoliza2Porc, 1, "1000");
    tecleaCelda(c->ui->grdPoliza2Porc, 2, "15");
    pulsa(c->ui->btnGuardar);
    // A quiet save is the sign of success here, so any message fails the test and is printed.
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const int id = poliza("2% S/Nominas");
    ASSERT_GT(id, 0);
    EXPECT_EQ(saldoPoliza(id), pesos("1015"));
    EXPECT_EQ(debe(porPagar3), pesos("1015"));
    // From here `c` points to a destroyed window, until it is assigned again below.
    delete captura.data();

    // Paid 600.00 of it: the entry is proposed up to the payment.
    abre();
    encabezado("600");
    elige(u()->cbxTituloOperacion, QStringLiteral("Impuestos"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Pago 2% S/Nóminas"));
    auto *dos = static_cast<TfrmDosPorCientoNominas *>(w->PanelDe(QStringLiteral("Pago 2% S/Nóminas")));
    ASSERT_NE(dos, nullptr);
    const auto periodos = dos->ui->lbxPoliza2Porc->findItems(QStringLiteral("2024 - 5"), Qt::MatchExactly);
    ASSERT_EQ(periodos.size(), 1);
    periodos.first()->setSelected(true);
    pulsa(dos->ui->btnAplicar2por);
    qv::ui::Grid *g = dos->ui->grd2por;
    // The heading row and the single entry. Column 3 is what was owed and column 4 what this
    // payment takes, so 600.00 less 600.00 leaves the cheque nothing to assign.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("2% S/Nominas Mayo-2024"));
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("1,015.00"));
    EXPECT_EQ(g->cell(4, 1), QStringLiteral("600.00"));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    paga();
    const auto [cheque, numero] = ultimoCheque();
    // The register calls the payment an "Abono", while in the ledger the same 600.00 is a "Cargo"
    // on the account payable.
    EXPECT_EQ(registros(id, cheque), QStringList{QStringLiteral("Abono 600.00")});
    EXPECT_EQ(saldoPoliza(id), pesos("415"));
    EXPECT_EQ(movido(cheque, "Cargo", porPagar3), pesos("600"));
    EXPECT_EQ(debe(porPagar3), pesos("415"));
    delete w.data();

    // The paid month shows as saved and is neither changed nor deleted.
    const QStringList antes = huellaPolizas(business());
    // Messages pile up over the test; without this the count of one below would include those of
    // the payment.
    dlg->clear();
    c = abre3Porc();
    ASSERT_NE(c, nullptr);
    teclea(c->ui->edtEjercicio, "2024");
    teclea(c->ui->edtMes, "5");
    // The button's text shows that typing the period loaded the saved entry instead of starting a
    // new one.
    EXPECT_EQ(c->ui->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(c->ui->grdPoliza2Porc->cell(1, 1), QStringLiteral("1,000.00"));
    // `cell` takes the column, then the row: the 1,000.00 typed in row 1 is read at (1, 1), and
    // the total stands in row 4.
    EXPECT_EQ(c->ui->grdPoliza2Porc->cell(1, 4), QStringLiteral("1,015.00"));
    // A real change of figure, so that a save wrongly let through would alter the books.
    tecleaCelda(c->ui->grdPoliza2Porc, 1, "900");
    pulsa(c->ui->btnGuardar);
    // One message in all, so loading the paid month says nothing in this window; the refusal comes
    // on saving.
    ASSERT_EQ(dlg->texts().size(), 1) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No se puede modificar la póliza de 3%, debido a que tiene los siguientes "
                             "pagos registrados: CH No. %1. ")
                  .arg(numero));
    // With a Yes ready, the deletion cannot fail merely because a confirmation was declined.
    dlg->answer(qv::ui::Answer::Yes);
    pulsa(c->ui->btnEliminar);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La póliza tiene cheques relacionados. "));
    // The snapshot dates from after the payment, so it covers both attempts, the change and the
    // deletion.
    EXPECT_EQ(huellaPolizas(business()), antes);
    EXPECT_EQ(saldoPoliza(id), pesos("415"));
}

TEST_F(PagoPolizasMensuales, UnaLiquidacionCapturadaSePagaPorPartesYYaNoSeModifica) {
    TfrmAltaLiquidacionesSSInfo *c = abreSSInfo();
    ASSERT_NE(c, nullptr);
    teclea(c->ui->edtEjercicio, "2024");
    teclea(c->ui->edtMes, "5");
    tecleaCelda(c->ui->grdImpuestos, 1, "1000");
    tecleaCelda(c->ui->grdImpuestos, 2, "250");
    tecleaCelda(c->ui->grdImpuestos, 10, "300");
    // Rows 1 and 2 add up in row 8 (1,000.00 + 250.00), and row 10 goes to the second total in row
    // 21. These two totals are the parts paid separately below.
    EXPECT_EQ(c->ui->grdImpuestos->cell(1, 8), QStringLiteral("1,250.00"));
    EXPECT_EQ(c->ui->grdImpuestos->cell(1, 21), QStringLiteral("300.00"));
    pulsa(c->ui->btnGuardar);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const int id = poliza("SS Info");
    ASSERT_GT(id, 0);
    delete captura.data();

    // A payment of 1,250.00 covers the IMSS part; the INFONAVIT part stays owed.
    abre();
    encabezado("1250");
    elige(u()->cbxTituloOperacion, QStringLiteral("Nóminas"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Seg. Social e Infonavit"));
    auto *ss = dynamic_cast<TfrmSeguroSocial *>(w->PanelDe(QStringLiteral("Seg. Social e Infonavit")));
    ASSERT_NE(ss, nullptr);
    const auto liquidaciones = ss->ui->lbxSegSocialInfo->findItems(QStringLiteral("IMSS Mayo-2024"), Qt::MatchExactly);
    ASSERT_EQ(liquidaciones.size(), 1);
    liquidaciones.first()->setSelected(true);
    pulsa(ss->ui->btnSeleccionarSSInfo);
    // Columns 2 to 5: owed to each part, then applied to each. The 1,250.00 is used up by the
    // first part, so the second gets 0.00.
    EXPECT_EQ(ss->ui->grdSegSocInfo->rowTexts(1).mid(2, 4),
              (QStringList{QStringLiteral("1,250.00"), QStringLiteral("300.00"), QStringLiteral("1,250.00"),
                           QStringLiteral("0.00")}));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    paga();
    const auto [cheque, numero] = ultimoCheque();
    // The part that received 0.00 leaves no register row of its own.
    EXPECT_EQ(registros(id, cheque).size(), 1) << registros(id, cheque).join(u'|').toStdString();
    // Each part keeps its own balance: 1,250.00 less 1,250.00 for one, the untouched 300.00 for
    // the other.
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(id, QStringLiteral("IMSS")), Currency());
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(id, QStringLiteral("Infonavit")), pesos("300"));
    delete w.data();

    // Loading the paid month names the payment; a change is refused.
    const QStringList antes = huellaPolizas(business());
    dlg->clear();
    c = abreSSInfo();
    ASSERT_NE(c, nullptr);
    teclea(c->ui->edtEjercicio, "2024");
    teclea(c->ui->edtMes, "5");
    // Unlike the 3% window, this one already speaks on loading. Only the presence of the message
    // is checked, not that it is alone.
    EXPECT_TRUE(
        dlg->texts().contains(QStringLiteral("Esta tiene los siguientes pagos registrados: CH No. %1").arg(numero)))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(c->ui->btnGuardar->text(), QStringLiteral("&Modificar"));
    // Drops the loading message, so that the comparison below proves the refusal is the only thing
    // said on saving.
    dlg->clear();
    tecleaCelda(c->ui->grdImpuestos, 1, "900");
    pulsa(c->ui->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se puede modificar la póliza de Seg. Soc. e Info, debido a "
                                                       "que tiene los siguientes pagos registrados: CH No. %1. ")
                                            .arg(numero)});
    EXPECT_EQ(huellaPolizas(business()), antes);
}

}  // namespace
}  // namespace qv::test
