// The annual IVA determination on the cash-basis year: the values of the
// acts by rate with the captured adjustment, the tax caused and the previous
// year's credit carried through the months.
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
    const struct {
        int fila;
        const char *ene, *feb, *mar;
    } casos[] = {
        {16, "", "", ""},
        {18, "0.00", "0.00", "0.00"},
        {27, "1.0000", "1.0000", "1.0000"},
        {33, "11,000.00", "3,000.00", "0.00"},  // the adjustment goes to the 16 % base from 2010
        {36, "7,000.00", "0.00", "0.00"},
        {38, "7,000.00", "0.00", "0.00"},
        {40, "1,760.00", "480.00", "0.00"},
        {46, "1,760.00", "480.00", "0.00"},
        {47, "0.00", "0.00", "0.00"},
        {50, "1,760.00", "240.00", "0.00"},
        {51, "0.00", "240.00", "0.00"},
        {52, "", "", ""},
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
    EXPECT_TRUE(celda(1, 40).isEmpty());
}

}  // namespace
