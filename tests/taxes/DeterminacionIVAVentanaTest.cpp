// The IVA provisional-payment determination over the cash year: January by
// cheque issued laid out by the format's rows, a correction giving the same
// figures the computation gave, and the month saved with its lines from the
// second concept row on.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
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

// January by cheque issued (LIVA arts. 1, 1-A, 5): 1,600 caused on 10,000 at
// 16 %; 800 paid on the fees, creditable in the proportion of taxable acts
// 15,000 / 17,000 = 0.8824, so 706; the 500 the company withheld from the
// fees is its own to pay over: 1,600 - 706 + 500 = 1,394.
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
        {3, "ENERO"},   {7, "ENERO"},  {8, "5,000"},   {20, "5,000"},  {63, "800"},
        {68, "0.8824"}, {70, "706"},   {74, "10,000"}, {79, "7,000"},  {82, "1,600"},
        {86, "500"},    {88, "1,394"}, {95, "1,394"},  {126, "1,394"}, {149, "1,394"},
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
    EXPECT_EQ(celda(1, 58), QStringLiteral("800"));
    EXPECT_EQ(celda(1, 70), QStringLiteral("706"));
    EXPECT_EQ(celda(1, 88), QStringLiteral("1,394"));
    EXPECT_EQ(celda(1, 149), QStringLiteral("1,394"));
    // A balance of earlier periods above the amount payable: a negative
    // difference, never a negative amount to pay.
    ASSERT_TRUE(teclea(1, 92, QStringLiteral("2000")));
    EXPECT_EQ(celda(1, 93), QStringLiteral("-606"));
    EXPECT_EQ(celda(1, 149), QString());
    ASSERT_TRUE(teclea(1, 92, QStringLiteral("0")));

    ASSERT_TRUE(teclea(1, 5, QStringLiteral("17/02/2025")));
    ASSERT_TRUE(teclea(1, 6, QStringLiteral("OP1")));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registró correctamente la declaración"));
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadapagar FROM declaraciones")), r(1394));
    EXPECT_EQ(uno(QStringLiteral("SELECT MIN(orden) FROM \"declaraciones detalles\"")), 8);
    EXPECT_EQ(uno(QStringLiteral("SELECT importe FROM \"declaraciones detalles\" WHERE orden = 82")), r(1600));
}

}  // namespace
