// The IETU provisional-payment determination over the cash year: the months
// laid out by the format's rows on both bases, the credits applied in their
// order on a correction, compensations, and a month saved with its lines at
// their positions.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepPagoRefIETU.h"
#include "tests/support/Teclado.h"
#include "tests/taxes/VentanaImpuestosFixture.h"
#include "ui_TfrmRepPagoRefIETU.h"

#include <QTest>

namespace {

class DeterminacionIETUVentana : public qv::test::VentanaImpuestos<TfrmRepPagoRefIETU> {
protected:
    void SetUp() override {
        VentanaImpuestos::SetUp();
        if (IsSkipped()) return;
        // 2013: the last year of the IETU law.
        anioIVA(2013);
        abreVentana();
    }
    QTableView *grid() const { return w->ui->grdIETU; }
    QString celda(int col, int fila) const { return w->Celda(grid(), col, fila); }
    bool teclea(int col, int fila, const QString &texto) {
        w->ui->PageControl->setCurrentIndex(1);
        return tecleaCelda(grid(), col, fila, texto);
    }
    // The year typed and Enter: a valid year runs.
    void ejecuta(const QString &anio = QStringLiteral("2013")) {
        qv::test::escribeComoUsuario(w->ui->edtEjercicio, anio);
        QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

// LIETU arts. 1, 5 and 9: income collected less deductions paid, from
// January, at 17.5 %: 17,000 - 5,000 in January (2,100), 20,000 - 5,000 by
// February (2,625), 20,000 - 10,500 by March (1,662.50, 1,663); the goods'
// 1,500 paid by a cheque of February post-dated to March 1 are paid in
// March (art. 3 fr. IV, LISR art. 27 fr. VIII).  February's credits, typed:
// 1,000 leaves 2,625 - 1,000 = 1,625, and the next credit is capped there.
TEST_F(DeterminacionIETUVentana, MesesCreditosYCompensaciones) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepPagoRefIETU")));
    ejecuta();
    EXPECT_EQ(celda(0, 1), QStringLiteral("PAGOS REFERENCIADOS (IETU) EJERCICIO 2013"));
    EXPECT_EQ(celda(0, 2), QStringLiteral("TIPO DE PERIODICIDAD"));
    EXPECT_EQ(celda(0, 52), QStringLiteral("CANTIDAD A PAGAR"));
    const struct {
        int fila;
        const char *enero, *febrero, *marzo;
    } filas[] = {
        {2, "ENERO", "FEBRERO", "MARZO"},  {6, "0", "17,000", "20,000"},      {7, "17,000", "3,000", ""},
        {8, "17,000", "20,000", "20,000"}, {10, "0", "5,000", "5,000"},       {11, "5,000", "", "5,500"},
        {12, "5,000", "5,000", "10,500"},  {13, "12,000", "15,000", "9,500"}, {14, "2,100", "2,625", "1,663"},
        {26, "2,100", "2,625", "1,663"},   {31, "2,100", "2,625", "1,663"},   {52, "2,100", "2,625", "1,663"},
    };
    for (const auto &f : filas) {
        EXPECT_EQ(celda(1, f.fila), QString::fromUtf8(f.enero)) << f.fila;
        EXPECT_EQ(celda(2, f.fila), QString::fromUtf8(f.febrero)) << f.fila;
        EXPECT_EQ(celda(3, f.fila), QString::fromUtf8(f.marzo)) << f.fila;
    }
    // January's collection is on February's statement.
    EXPECT_EQ(w->Celda(w->ui->grdIETUEdoCta, 1, 7), QString());

    // Credits in their order, each up to what is left of the tax.
    ASSERT_TRUE(teclea(2, 16, QStringLiteral("1000")));
    EXPECT_EQ(celda(2, 26), QStringLiteral("1,625"));
    ASSERT_TRUE(teclea(2, 17, QStringLiteral("5000")));
    EXPECT_EQ(celda(2, 16), QStringLiteral("1,000"));
    EXPECT_EQ(celda(2, 17), QStringLiteral("1,625"));
    EXPECT_EQ(celda(2, 26), QString());
    EXPECT_EQ(celda(2, 31), QStringLiteral("0"));
    EXPECT_EQ(celda(2, 18), QString());  // "N A" read and written back as 0
    ASSERT_TRUE(teclea(2, 17, QStringLiteral("0")));
    EXPECT_EQ(celda(2, 49), QStringLiteral("1,625"));
    ASSERT_TRUE(teclea(2, 50, QStringLiteral("300")));
    EXPECT_EQ(celda(2, 51), QStringLiteral("300"));
    EXPECT_EQ(celda(2, 52), QStringLiteral("1,325"));  // 1,625 - 300
    ASSERT_TRUE(teclea(2, 50, QStringLiteral("2000")));
    EXPECT_EQ(celda(2, 51), QStringLiteral("1,625"));
    EXPECT_EQ(celda(2, 52), QString());

    // January saved: its 48 lines at positions 7 to 54.
    ASSERT_TRUE(teclea(1, 4, QStringLiteral("17/02/2013")));
    ASSERT_TRUE(teclea(1, 5, QStringLiteral("OP1")));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registró correctamente la declaración"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"declaraciones detalles\"")), 48);
    EXPECT_EQ(uno(QStringLiteral("SELECT MIN(orden) FROM \"declaraciones detalles\"")), 7);
    EXPECT_EQ(uno(QStringLiteral("SELECT importe FROM \"declaraciones detalles\" WHERE orden = 15")), r(2100));
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadapagar FROM declaraciones")), r(2100));
    ejecuta();
    EXPECT_EQ(celda(1, 2), QStringLiteral("ENERO"));
    EXPECT_EQ(celda(1, 14), QStringLiteral("2,100"));
    EXPECT_EQ(celda(1, 6), QStringLiteral("0"));
    EXPECT_EQ(celda(2, 2), QStringLiteral("FEBRERO"));
    EXPECT_FALSE(teclea(1, 14, QStringLiteral("1")));
}

// IETU only for the years of its law (2008 to 2013): a later or earlier
// year says why, computes nothing, and the months of the year shown before
// are gone, so a save files nothing under it.
TEST_F(DeterminacionIETUVentana, UnAnioSinIETUNoSeCalculaNiSeGuarda) {
    const struct {
        const char *anio, *aviso;
    } casos[] = {
        {"2025", "El IETU se abrogó a partir de 2014"},
        {"2014", "El IETU se abrogó a partir de 2014"},
        {"2007", "El IETU se causa a partir de 2008"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.anio);
        ejecuta();
        ASSERT_EQ(celda(1, 14), QStringLiteral("2,100"));
        ASSERT_TRUE(teclea(1, 4, QStringLiteral("17/02/2013")));
        ASSERT_TRUE(teclea(1, 5, QStringLiteral("OP1")));
        ejecuta(QString::fromLatin1(caso.anio));
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(caso.aviso));
        EXPECT_EQ(celda(1, 2), QString());
        EXPECT_EQ(celda(1, 14), QString());
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM declaraciones")), 0);
    }
}

}  // namespace
