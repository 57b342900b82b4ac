// The IVA computation window on the cash-basis year: the months read, the
// credit carried by "Recalcular" and the year balance stored only once it
// was computed.
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepIVACobPag.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepIVACobPag.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

class CalculoIVAVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        // A day within the demo's books (2025 and 2026), so the year computed
        // is not later than today.
        func->Reloj = [] { return QDate(2025, 12, 31); };
        anioIVAHastaMarzo();
        w = new TfrmRepIVACobPag;
        w->show();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    QString celda(int col, int fila) const {
        return TfrmRepIVACobPag::Modelo(w->ui->grdRepIVACobPag)->celda(col, fila);
    }
    void ejecuta() {
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->chkIVASinPos->setChecked(true);
        w->ui->btnEjecutar->click();
    }
    QPointer<TfrmRepIVACobPag> w;
};

TEST_F(CalculoIVAVentana, LosMesesHastaElUltimoContableConSuAcumulado) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepIVACobPag")));
    ejecuta();
    EXPECT_EQ(w->UltimoMes, 3);
    EXPECT_EQ(celda(0, 1), QStringLiteral("CALCULO DEL (I.V.A.) SIN CHEQUES POSFECHADOS EJERCICIO 2025"));
    EXPECT_EQ(celda(1, 4), QStringLiteral("10,000.00"));
    EXPECT_EQ(celda(2, 4), QStringLiteral("3,000.00"));
    EXPECT_EQ(celda(13, 4), QStringLiteral("13,000.00"));
    // January's 0 % and exempt income each in its own row.
    EXPECT_EQ(celda(0, TfrmRepIVACobPag::kFilaIngresos0), QStringLiteral("Ingresos gravados cobrados al 0 %"));
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaIngresos0), QStringLiteral("5,000.00"));
    EXPECT_EQ(celda(0, TfrmRepIVACobPag::kFilaIngresosExentos), QStringLiteral("Ingresos exentos cobrados"));
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaIngresosExentos), QStringLiteral("2,000.00"));
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaTotalIngresos), QStringLiteral("17,000.00"));
    EXPECT_EQ(celda(0, TfrmRepIVACobPag::kFilaPagadosExentos), QStringLiteral("Actos o Activ. Pag. exentos"));
    // 1,600 caused + 500 withheld from the supplier - the IVA effectively
    // paid, 800 less the 500 withheld (creditable the next month, LIVA art.
    // 5 fr. IV), prorated: 300 x 15,000 / 17,000 = 264.71; 1,835.29.
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaRecuperado), QStringLiteral("264.71"));
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaACargo), QStringLiteral("1,835.29"));
    // February credits those 500: 480 - 320 - 500 = a credit of 340.
    EXPECT_EQ(celda(2, TfrmRepIVACobPag::kFilaRecuperado), QStringLiteral("500.00"));
    EXPECT_EQ(celda(2, TfrmRepIVACobPag::kFilaAFavor), QStringLiteral("340.00"));
    EXPECT_EQ(celda(3, TfrmRepIVACobPag::kFilaAFavor), QStringLiteral("680.00"));
    // The month's proportion of taxable to all acts, and the year's (18,000
    // of 20,000 collected) in the accumulated column.
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaPropor5B), QStringLiteral("0.8824"));
    EXPECT_EQ(celda(2, TfrmRepIVACobPag::kFilaPropor5B), QStringLiteral("1.0000"));
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaPropor5), QString());
    EXPECT_EQ(celda(13, TfrmRepIVACobPag::kFilaPropor5B), QStringLiteral("0.9000"));
    EXPECT_TRUE(celda(1, TfrmRepIVACobPag::kFilaPrestamos).isEmpty());  // a zero leaves the cell empty
    for (int c = 4; c <= 12; ++c) EXPECT_TRUE(w->ui->grdRepIVACobPag->isColumnHidden(c)) << c;
    EXPECT_FALSE(w->ui->grdRepIVACobPag->isColumnHidden(13));
    // The other grids were not asked for.
    EXPECT_TRUE(TfrmRepIVACobPag::Modelo(w->ui->grdRepIVAEdoCta)->celda(1, 4).isEmpty());
}

TEST_F(CalculoIVAVentana, RecalcularArrastraElSaldoYGuardaElDelEjercicioSoloCuandoLoCalculo) {
    // The balances left are those of the last grid recalculated, the one by
    // cheque registration.
    w->ui->chkIVACHReg->setChecked(true);
    ejecuta();
    // "Ejecutar" alone stores no balance of the year it did not compute.
    EXPECT_EQ(func->SaldoEjercicio(QStringLiteral("IVA"), 2025), qv::Currency());
    w->ui->edtSaldoEjAnt->setText(QStringLiteral("1,000.00"));
    w->ui->btnRecalcular->click();
    // The credit of 1,000 goes to January's 1,835.29 whole: the amount
    // payable is what the credit did not cover, 835.29; February has a
    // credit of its own (480 - 320 - 500), nothing to apply or pay.
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaAplicado), QStringLiteral("1,000.00"));
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaCantidad), QStringLiteral("835.29"));
    EXPECT_EQ(celda(2, TfrmRepIVACobPag::kFilaAplicado), QString());
    EXPECT_EQ(celda(2, TfrmRepIVACobPag::kFilaCantidad), QString());
    EXPECT_EQ(celda(3, TfrmRepIVACobPag::kFilaAplicado), QString());
    EXPECT_EQ(celda(13, TfrmRepIVACobPag::kFilaAplicado), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->SaldoAplicado, qv::Currency::fromString(QStringLiteral("1000")));
    EXPECT_EQ(w->SaldoPorAplicar, qv::Currency());
    EXPECT_EQ(func->SaldoEjercicio(QStringLiteral("IVA"), 2024), qv::Currency::fromString(QStringLiteral("1000")));
    // The cheque-registration grid's credits of February (480 - 320 - 40 -
    // 500 = -380) and March (640) are what the year leaves: 1,020.
    EXPECT_EQ(func->SaldoEjercicio(QStringLiteral("IVA"), 2025), qv::Currency::fromString(QStringLiteral("1020")));
    // A new run reads the stored balance of the previous year back.
    w->ui->edtSaldoEjAnt->setText(QStringLiteral("5.00"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(w->ui->edtSaldoEjAnt->text(), QStringLiteral("1,000.00"));
}

// Types into a cell through the grid's own editor, as a double click and
// leaving the cell do.
void teclea(QTableView *g, int col, int fila, const QString &texto) {
    const QModelIndex i = g->model()->index(fila, col);
    g->setCurrentIndex(i);
    g->edit(i);
    auto *editor = g->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr) << col << ' ' << fila;
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, texto);
    emit g->itemDelegate()->commitData(editor);
    emit g->itemDelegate()->closeEditor(editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The caused tax by rate is typed on every grid: an amount is kept as
// typed (shown as an amount), blank empties it, letters are told and
// refused; "Recalcular" keeps what was typed and reads the total caused.
TEST_F(CalculoIVAVentana, ElImpuestoCausadoTecleadoSeQuedaYLasLetrasSeRechazan) {
    w->ui->chkIVAEdoCta->setChecked(true);
    w->ui->chkIVACHReg->setChecked(true);
    ejecuta();
    for (QTableView *g : {w->ui->grdRepIVACobPag, w->ui->grdRepIVAEdoCta, w->ui->grdIVACHReg}) {
        ModeloRejilla *m = TfrmRepIVACobPag::Modelo(g);
        EXPECT_FALSE(m->flags(m->index(TfrmRepIVACobPag::kFilaCausado, 1)) & Qt::ItemIsEditable);
        constexpr int c16 = TfrmRepIVACobPag::kFilaCausado16, c10 = TfrmRepIVACobPag::kFilaCausado10;
        const QString causado = m->celda(1, c16), total = m->celda(2, TfrmRepIVACobPag::kFilaCausado);
        teclea(g, 1, c16, QStringLiteral("1,234.5"));
        EXPECT_EQ(m->celda(1, c16), QStringLiteral("1,234.50")) << causado.toStdString();
        teclea(g, 13, c10, QStringLiteral("77"));
        EXPECT_EQ(m->celda(13, c10), QStringLiteral("77.00"));
        teclea(g, 13, c10, QString());
        EXPECT_EQ(m->celda(13, c10), QString());
        const QString antes = m->celda(2, c16);
        teclea(g, 2, c16, QStringLiteral("12abc"));
        EXPECT_EQ(dlg->lastText(), QStringLiteral("'12abc' no es un valor numérico válido."));
        EXPECT_EQ(m->celda(2, c16), antes);
        EXPECT_EQ(m->celda(2, TfrmRepIVACobPag::kFilaCausado), total);
    }
    w->ui->btnRecalcular->click();
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaCausado16), QStringLiteral("1,234.50"));
    // January's payable comes from the total caused, not the typed cell.
    EXPECT_EQ(celda(1, TfrmRepIVACobPag::kFilaACargo), QStringLiteral("1,835.29"));
}

// Border-rate income shows in its own rows.  March adds a collection of
// 10,000 at 8 % (IVA 800, northern border decree art. 11) and 5,000 at 16 %
// (IVA 800, LIVA art. 1); the month's IVA paid on this basis is 640 of the
// foreign service and 40 of the post-dated border purchase (680), with no
// exempt acts: payable 1,600 - 680 = 920 (LIVA art. 5-D).
TEST_F(CalculoIVAVentana, LosIngresosAl8PorCientoTienenSusRenglones) {
    const int venta = facturaIVA("Cliente", 0, QDate(2025, 3, 2), {{10000, 8}, {5000, 16}});
    cobro(venta, 16600, QDate(2025, 3, 10), QDate(2025, 3, 11));
    ejecuta();
    struct Caso {
        int fila;
        const char *concepto, *marzo;
    };
    const Caso casos[] = {
        {TfrmRepIVACobPag::kFilaIngresos16, "Ingresos gravados cobrados al 16 %", "5,000.00"},
        {TfrmRepIVACobPag::kFilaIngresos8, "Ingresos gravados cobrados al 8 %", "10,000.00"},
        {TfrmRepIVACobPag::kFilaTotalIngresos, "Total ingresos gravados y exentos", "15,000.00"},
        {TfrmRepIVACobPag::kFilaCausado16, "Impuesto Causado 16%", "800.00"},
        {TfrmRepIVACobPag::kFilaCausado8, "Impuesto Causado 8%", "800.00"},
        {TfrmRepIVACobPag::kFilaCausado, "Total Impuesto Causado", "1,600.00"},
        {TfrmRepIVACobPag::kFilaRecuperado, "IVA Recuperado", "680.00"},
        {TfrmRepIVACobPag::kFilaACargo, "IVA a cargo", "920.00"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(celda(0, c.fila), QString::fromUtf8(c.concepto));
        EXPECT_EQ(celda(3, c.fila), QString::fromLatin1(c.marzo)) << c.concepto;
    }
    EXPECT_EQ(celda(13, TfrmRepIVACobPag::kFilaIngresos8), QStringLiteral("10,000.00"));
}

TEST_F(CalculoIVAVentana, SinVarianteElegidaNoCalculaNada) {
    w->ui->edtEjercicio->setText(QStringLiteral("2025"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Seleccione un tipo de reporte a mostrar"));
    EXPECT_TRUE(celda(1, 4).isEmpty());
}

TEST_F(CalculoIVAVentana, SinEjercicioNoTitulaNiEscribeNada) {
    const auto saldos = [this] {
        qv::db::Query q(business(), QStringLiteral("SELECT COUNT(*) AS n FROM \"saldos ejercicio\""));
        q.open();
        return q.field(QStringLiteral("n")).asInteger();
    };
    const int antes = saldos();
    for (const char *anio : {"", "0"}) {
        SCOPED_TRACE(anio);
        dlg->clear();
        w->ui->edtEjercicio->setText(QString::fromLatin1(anio));
        w->ui->chkIVASinPos->setChecked(true);
        w->ui->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No está seleccionado el ejercicio. ")});
        EXPECT_EQ(TfrmRepIVACobPag::Modelo(w->ui->grdRepIVACobPag)->celda(0, 1),
                  QStringLiteral("CALCULO DEL (I.V.A.) SIN CHEQUES POSFECHADOS"));
        EXPECT_TRUE(celda(1, 4).isEmpty());
        EXPECT_EQ(saldos(), antes);
    }
}

// The demo school's 2026: tuition exempt (LIVA art. 15 fr. XII) beside
// uniforms at 16 %, and classroom lighting bought at 16 % that serves both.
// The IVA paid is creditable in the proportion of taxable to all acts (art.
// 5 fr. V d)), the proportion shown with four decimals:
//   Jan: 8,000 / (8,000 + 40,000) = 0.1667; 1,920 x 8,000 / 48,000 = 320.00;
//        caused 1,280: payable 1,280 - 320 = 960.00
//   Feb: 2,000 / (2,000 + 40,000) = 0.0476; 800 x 2,000 / 42,000 = 38.10;
//        caused 320: payable 320 - 38.10 = 281.90
//   Year to February: 10,000 / 90,000 = 0.1111
class IVADemoEscuela : public qv::test::PolizasDb {
protected:
    void TearDown() override {
        delete w.data();
        PolizasDb::TearDown();
    }
    QPointer<TfrmRepIVACobPag> w;
};

TEST_F(IVADemoEscuela, LaColegiaturaExentaProrrateaElIVAAcreditable) {
    // A day after the school's two months: a later year than today is refused.
    func->Reloj = [] { return QDate(2026, 3, 31); };
    w = new TfrmRepIVACobPag;
    w->show();
    w->ui->edtEjercicio->setText(QStringLiteral("2026"));
    w->ui->chkIVASinPos->setChecked(true);
    w->ui->btnEjecutar->click();
    EXPECT_EQ(w->UltimoMes, 2);
    auto celda = [this](int col, int fila) {
        return TfrmRepIVACobPag::Modelo(w->ui->grdRepIVACobPag)->celda(col, fila);
    };
    struct Caso {
        int fila;
        const char *enero, *febrero, *acumulado;
    };
    const Caso casos[] = {
        {TfrmRepIVACobPag::kFilaIngresos16, "8,000.00", "2,000.00", "10,000.00"},
        {TfrmRepIVACobPag::kFilaIngresosExentos, "40,000.00", "40,000.00", "80,000.00"},
        {TfrmRepIVACobPag::kFilaIngresos0, "", "", ""},
        {TfrmRepIVACobPag::kFilaTotalIngresos, "48,000.00", "42,000.00", "90,000.00"},
        {TfrmRepIVACobPag::kFilaCausado, "1,280.00", "320.00", "1,600.00"},
        {TfrmRepIVACobPag::kFilaIVAPagado, "1,920.00", "800.00", "2,720.00"},
        {TfrmRepIVACobPag::kFilaPropor5B, "0.1667", "0.0476", "0.1111"},
        {TfrmRepIVACobPag::kFilaRecuperado, "320.00", "38.10", "358.10"},
        {TfrmRepIVACobPag::kFilaACargo, "960.00", "281.90", "1,241.90"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(celda(0, c.fila).toStdString());
        EXPECT_EQ(celda(1, c.fila), QString::fromLatin1(c.enero));
        EXPECT_EQ(celda(2, c.fila), QString::fromLatin1(c.febrero));
        EXPECT_EQ(celda(13, c.fila), QString::fromLatin1(c.acumulado));
    }
}

}  // namespace
