// The annual IVA determination on the cash-basis year: the values of the
// acts by rate (8 % and 0 % apart from exempt) with the captured adjustment,
// the creditable IVA prorated in a month with exempt acts, the tax caused
// and the previous year's credit carried through the months.
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepDecAnualIVA.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepDecAnualIVA.h"

#include <QPointer>

namespace {

class DecAnualIVAVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA();
        // A border sale at 8 % collected in March.
        const int frontera = facturaIVA("Cliente", 0, QDate(2025, 3, 4), {{1000, 8}});
        cobro(frontera, 1080, QDate(2025, 3, 10), QDate(2025, 3, 12));
        // IVA paid by cheque in January, posted to "IVA RECUPERADO".
        subcuenta("113", 9, QStringLiteral("IVA pagado"));
        const int mov = f().SiguienteNumMovimiento();
        linea(mov, QDate(2025, 1, 25), "113.9", "Cargo", "800", QStringLiteral("Diario"), mov, QStringLiteral("Pol"), 1,
              QStringLiteral("CH"));
        linea(mov, QDate(2025, 1, 25), "102.1", "Abono", "800", QStringLiteral("Diario"), mov, QStringLiteral("Pol"), 1,
              QStringLiteral("CH"));
        exec(QStringLiteral("INSERT INTO \"ingresos capturables\" (idempresa, idsucursal, ejercicio, mes, tipoingreso, "
                            "importe) VALUES (1, 1, 2025, 1, 'Mas Ing', :i)"),
             {{"i", QVariant::fromValue(r(1000))}});
        func->AltaSaldosEjercicio(QStringLiteral("IVA"), 2024, qv::Currency(2000));
        w = new TfrmRepDecAnualIVA;
        w->show();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    QString celda(int col, int fila) const {
        return TfrmRepDecAnualIVA::Modelo(w->ui->grdDecAnualIVA)->celda(col, fila);
    }
    QPointer<TfrmRepDecAnualIVA> w;
};

TEST_F(DecAnualIVAVentana, ValorDeActosImpuestoYSaldoAnteriorArrastrado) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepDecAnualIVA")));
    w->ui->edtEjercicio->setText(QStringLiteral("2025"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(w->ui->edtSaldoEjAnt->text(), QStringLiteral("2,000.00"));
    EXPECT_EQ(celda(0, 0), QStringLiteral("Anexo 8 - Determinación del IVA"));
    EXPECT_EQ(celda(1, 2), QStringLiteral("enero"));
    // By hand from the law, registration basis.  January: 10,000 at 16 % plus
    // the captured 1,000, 5,000 at 0 % and 2,000 exempt.  The ledger's IVA
    // paid is 800, of which the company withheld 500 from the supplier: it
    // pays them over with January's return (LIVA art. 1-A), and they are
    // creditable in the return after that one (art. 5 fr. IV), so January's
    // IVA effectively paid is 800 - 500 = 300 and February's 500.  The acts
    // at 0 % are taxable (art. 2-A): 16,000 taxable of 18,000, proportion
    // 0.8889; the IVA paid, used for both, is creditable in that proportion
    // (art. 5 fr. V d)): 300 x 16,000 / 18,000 = 266.666... = 266.67.
    // Caused 16 % of 11,000 = 1,760; the 500 withheld are other amounts
    // payable: 1,760 + 500 - 266.67 = 1,993.33, covered by the previous
    // year's 2,000 (art. 6), which leaves 6.67.
    // February: 3,000 at 16 %, 480 caused, of which the customer withheld
    // 320 (paid over by the customer, art. 1-A): 480 - 320 = 160 before the
    // creditable IVA; January's 500 are creditable whole (no exempt acts):
    // 160 - 500 = a credit of 340, carried: 6.67 + 340 = 346.67.
    // March: the border sale of 1,000 at 8 % (the border incentives decree
    // credits half the 16 % rate) causes 80, covered (266.67 left).
    const struct {
        int fila;
        const char *ene, *feb, *mar;
    } casos[] = {
        {16, "300.00", "500.00", ""},
        {18, "300.00", "500.00", "0.00"},
        {19, "0.00", "500.00", "0.00"},  // February's IVA is identified with taxable acts alone
        {26, "300.00", "0.00", "0.00"},
        {27, "0.8889", "1.0000", "1.0000"},
        {29, "266.67", "0.00", "0.00"},
        {30, "266.67", "500.00", "0.00"},
        {33, "11,000.00", "3,000.00", "0.00"},  // the adjustment goes to the 16 % base from 2010
        {35, "0.00", "0.00", "1,000.00"},
        {37, "5,000.00", "0.00", "0.00"},
        {38, "16,000.00", "3,000.00", "1,000.00"},
        {39, "2,000.00", "0.00", "0.00"},
        {41, "1,760.00", "480.00", "80.00"},
        {43, "0.00", "320.00", "0.00"},
        {44, "266.67", "500.00", "0.00"},
        {45, "500.00", "0.00", "0.00"},
        {47, "1,993.33", "0.00", "80.00"},
        {48, "0.00", "340.00", "0.00"},
        {50, "0.00", "340.00", "0.00"},
        {51, "1,993.33", "0.00", "80.00"},
        {52, "0.00", "0.00", "0.00"},
        {53, "", "Acredit.", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(celda(1, c.fila), QString::fromUtf8(c.ene)) << c.fila;
        EXPECT_EQ(celda(2, c.fila), QString::fromUtf8(c.feb)) << c.fila;
        EXPECT_EQ(celda(3, c.fila), QString::fromUtf8(c.mar)) << c.fila;
    }
}

TEST_F(DecAnualIVAVentana, SinEjercicioValidoNoCalcula) {
    w->ui->edtEjercicio->setText(QStringLiteral("1900"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe capturar un ejercicio válido"));
    EXPECT_TRUE(celda(1, 41).isEmpty());
}

}  // namespace
