// The IVA provisional-payment determination over the cash year: January by
// cheque issued laid out by the format's rows, a correction giving the same
// figures the computation gave, and the month saved with its lines from the
// second concept row on.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepPagoRefIVA.h"
#include "tests/support/Teclado.h"
#include "tests/taxes/VentanaImpuestosFixture.h"
#include "ui_TfrmRepPagoRefIVA.h"

#include <QTest>

namespace {

class DeterminacionIVAVentana : public qv::test::VentanaImpuestos<TfrmRepPagoRefIVA> {
protected:
    void SetUp() override {
        VentanaImpuestos::SetUp();
        if (IsSkipped()) return;
        dbm().TipoPersona = QStringLiteral("Moral");
        anioIVA();
        abreVentana();
    }
    QTableView *grid() const { return w->ui->grdPagoRefIVA; }
    QString celda(int col, int fila) const { return w->Celda(grid(), col, fila); }
    bool teclea(int col, int fila, const QString &texto) {
        w->ui->PageControl->setCurrentIndex(1);
        return tecleaCelda(grid(), col, fila, texto);
    }
};

// January by cheque issued, by hand from the law, in whole pesos: 1,600
// caused on 10,000 at 16 % (LIVA art. 1).  The fees carry 800 of IVA, of
// which the company withheld 500: it pays them over with this return (art.
// 1-A, row 86) and credits them in the next one (art. 5 fr. IV), so the IVA
// effectively paid is 800 - 500 = 300 (rows 58 and 63).  The month has
// 2,000 of exempt acts beside 10,000 at 16 % and 5,000 at 0 %: taxable
// 15,000 (row 80, the 0 % ones in row 79, the exempt in row 81), proportion
// 15,000 / 17,000 = 0.8824 (art. 5 fr. V d)); creditable 300 x 15,000 /
// 17,000 = 264.71, 265 in whole pesos.  Payable 1,600 + 500 - 264.71 =
// 1,835.29: 1,835.
TEST_F(DeterminacionIVAVentana, EneroPorChequeYSuCorreccion) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepPagoRefIVA")));
    w->ui->chkCHReg->setFocus();
    QTest::keyClick(w->ui->chkCHReg, Qt::Key_Space);
    ASSERT_TRUE(w->ui->chkCHReg->isChecked());
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->DisposicionDe(w->ui->grdPagoRefIVAEdoCta), nullptr);
    EXPECT_EQ(celda(0, 1), QStringLiteral("DETERMINACIÓN DE PAGOS REFERENCIADOS (I V A) (CH GIRADO)  EJERCICIO 2025"));
    const struct {
        int fila;
        const char *texto;
    } enero[] = {
        {3, "ENERO"},   {7, "ENERO"}, {8, "5,000"},   {20, "5,000"}, {58, "300"},    {63, "300"},
        {68, "0.8824"}, {70, "265"},  {74, "10,000"}, {79, "5,000"}, {80, "15,000"}, {81, "2,000"},
        {82, "1,600"},  {86, "500"},  {88, "1,835"},  {95, "1,835"}, {126, "1,835"}, {149, "1,835"},
    };
    for (const auto &e : enero) EXPECT_EQ(celda(1, e.fila), QString::fromUtf8(e.texto)) << e.fila;
    // March's foreign service: its 640 of IVA are the IVA paid on imports.
    int marzo = 0;
    for (int c = 1; c < MarcoReporte::Modelo(grid())->columnCount() && !marzo; ++c)
        if (celda(c, 3) == QLatin1String("MARZO")) marzo = c;
    ASSERT_GT(marzo, 0);
    EXPECT_EQ(celda(marzo, 60), QStringLiteral("640"));
    EXPECT_EQ(celda(1, 60), QString());

    // The same figures typed again recompute to the same amount.
    ASSERT_TRUE(teclea(1, 8, QStringLiteral("5,000")));
    for (int fila : {58, 70, 82, 88, 149}) EXPECT_EQ(celda(1, fila), w->Celda(grid(), 1, fila)) << fila;
    // 5,000 x 16 % = 800, less the 500 withheld: 300; 0.8824 x 300 =
    // 264.72, 265; 1,600 - 265 + 500 = 1,835.
    EXPECT_EQ(celda(1, 58), QStringLiteral("300"));
    EXPECT_EQ(celda(1, 70), QStringLiteral("265"));
    EXPECT_EQ(celda(1, 88), QStringLiteral("1,835"));
    EXPECT_EQ(celda(1, 149), QStringLiteral("1,835"));
    // A balance of earlier periods above the amount payable: a negative
    // difference (1,835 - 2,000), never a negative amount to pay.
    ASSERT_TRUE(teclea(1, 92, QStringLiteral("2000")));
    EXPECT_EQ(celda(1, 93), QStringLiteral("-165"));
    EXPECT_EQ(celda(1, 149), QString());
    ASSERT_TRUE(teclea(1, 92, QStringLiteral("0")));

    ASSERT_TRUE(teclea(1, 5, QStringLiteral("17/02/2025")));
    ASSERT_TRUE(teclea(1, 6, QStringLiteral("OP1")));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registró correctamente la declaración"));
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadapagar FROM declaraciones")), r(1835));
    EXPECT_EQ(uno(QStringLiteral("SELECT MIN(orden) FROM \"declaraciones detalles\"")), 8);
    EXPECT_EQ(uno(QStringLiteral("SELECT importe FROM \"declaraciones detalles\" WHERE orden = 82")), r(1600));
}

// The window shows the monthly computation's figures, in whole pesos, with
// the credit the previous year left as saved, and labels the rows of the
// border rate with the year's 8 %.  A border sale of 1,000 at 8 % is
// collected in March.  By hand:
// - January with 1,000 carried from 2024: payable 1,835.29 (the first
//   test's), the credit applied whole (LIVA art. 6): 1,835.29 - 1,000 =
//   835.29 to pay, 835; without a saved credit nothing is applied.
// - February: 480 caused, 320 withheld by the customer (art. 1-A), January's
//   500 withheld creditable now (art. 5 fr. IV), no exempt acts: 480 - 320
//   - 500 = a credit of 340.
// - March: acts paid 4,000 at 16 % (the foreign service, IVA 640), 500 at
//   8 % (the post-dated cheque's border purchase, IVA 40, its post date in
//   March) and 1,000 at 0 %; IVA effectively paid 680, creditable whole (no
//   exempt acts).  Caused: the border sale, 1,000 x 8 % = 80, its value in
//   the border row 75 and in the taxable sum; 80 - 680 = a credit of 600.
//   Typed again, the border purchase's IVA is 500 x 8 % = 40 (not 11 %) and
//   the caused 1,000 x 8 % = 80.
TEST_F(DeterminacionIVAVentana, LasCifrasSonLasDelCalculoConElSaldoGuardadoYLaTasaFronteriza) {
    const int frontera = facturaIVA("Cliente", 0, QDate(2025, 3, 4), {{1000, 8}});
    cobro(frontera, 1080, QDate(2025, 3, 10), QDate(2025, 3, 12));
    const struct {
        const char *nombre;
        int saldo2024;
        const char *aplicado, *diferencia, *aPagar;
    } casos[] = {
        {"sin saldo", 0, "", "1,835", "1,835"},
        {"con saldo de 1,000", 1000, "1,000", "835", "835"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        func->AltaSaldosEjercicio(QStringLiteral("IVA"), 2024, qv::Currency(k.saldo2024));
        w->ui->chkCHReg->setChecked(true);
        qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        auto columna = [&](const char *mes) {
            for (int c = 1; c < MarcoReporte::Modelo(grid())->columnCount(); ++c)
                if (celda(c, 3) == QLatin1String(mes)) return c;
            return 0;
        };
        const int ene = columna("ENERO"), feb = columna("FEBRERO"), mar = columna("MARZO");
        ASSERT_GT(ene, 0);
        ASSERT_GT(feb, 0);
        ASSERT_GT(mar, 0);
        EXPECT_EQ(celda(ene, 88), QStringLiteral("1,835"));
        EXPECT_EQ(celda(ene, 92), QString::fromUtf8(k.aplicado));
        EXPECT_EQ(celda(ene, 93), QString::fromUtf8(k.diferencia));
        EXPECT_EQ(celda(ene, 149), QString::fromUtf8(k.aPagar));
        const struct {
            int col, fila;
            const char *texto;
        } meses[] = {
            {feb, 58, "500"},  {feb, 70, "500"},   {feb, 84, "320"},   {feb, 88, ""},      {feb, 89, "340"},
            {mar, 8, "4,000"}, {mar, 9, "500"},    {mar, 15, "1,000"}, {mar, 52, "640"},   {mar, 53, "40"},
            {mar, 58, "680"},  {mar, 75, "1,000"}, {mar, 79, ""},      {mar, 80, "1,000"}, {mar, 81, ""},
            {mar, 82, "80"},   {mar, 89, "600"},   {mar, 149, ""},
        };
        for (const auto &e : meses)
            EXPECT_EQ(celda(e.col, e.fila), QString::fromUtf8(e.texto)) << e.col << " " << e.fila;
        EXPECT_EQ(celda(0, 9), QStringLiteral("ACT. O ACTIV. PAG. AL 8% DE IVA"));
        EXPECT_EQ(celda(0, 53), QStringLiteral("IVA DE ACT. PAG. AL 8%"));
        EXPECT_EQ(celda(0, 75), QStringLiteral("VALOR DE ACT. GRAV. AL 8%"));
        // Imports keep their 11 % row: the stimulus is not for them.
        EXPECT_EQ(celda(0, 55), QStringLiteral("IVA DE IMP. AL 11%"));
        ASSERT_TRUE(teclea(mar, 9, QStringLiteral("500")));
        EXPECT_EQ(celda(mar, 53), QStringLiteral("40"));
        EXPECT_EQ(celda(mar, 58), QStringLiteral("680"));
        EXPECT_EQ(celda(mar, 82), QStringLiteral("80"));
        EXPECT_EQ(celda(mar, 89), QStringLiteral("600"));
    }
}

}  // namespace
