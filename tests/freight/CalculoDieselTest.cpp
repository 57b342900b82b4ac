// The diesel sheet of a trip: its arithmetic as a table worked by hand, and
// the window driven as the settlement opens it (values typed into the grid
// with Enter from one to the next, the results shown at once, the cells that
// take no typing refused, the sheet sent to a workbook).
#include "freight/CalculoDiesel.h"
#include "freight/TfrmCalculoDiesel.h"
#include "platform/money/AmountText.h"
#include "tests/freight/CatalogosFletesFixture.h"
#include "ui_TfrmCalculoDiesel.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using qv::Currency;
using qv::importeDeTexto;

Currency dm(const char *t) {
    return importeDeTexto(QString::fromLatin1(t));
}

TEST(CalculoDiesel, Casos) {
    const struct {
        const char *costo, *rendimiento, *kmLlegada, *kmSalida, *litSalida, *litRellenados, *litLlegada;
        const char *km, *promedio, *gastados, *real, *diferencia, *pago;
    } casos[] = {
        {"22.50", "2.5", "13100", "12500", "300", "100", "150", "600", "240", "250", "2.4", "-10", "-225"},
        // No average yield: the difference is minus the litres used.
        {"22.50", "0", "13100", "12500", "300", "100", "150", "600", "0", "250", "2.4", "-250", "-5625"},
        // Nothing used (or the tank fuller at arrival): no real yield.
        {"20", "3", "1300", "1000", "100", "0", "100", "300", "100", "0", "0", "100", "2000"},
        {"20", "3", "1300", "1000", "100", "0", "120", "300", "100", "-20", "0", "120", "2400"},
        // A quotient kept to four decimals before it is used further.
        {"21.37", "2.7", "1000", "0", "400", "0", "0", "1000", "370.3704", "400", "2.5", "-29.6296", "-633.1846"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.km) + " " + k.gastados);
        const qv::freight::ResultadoDiesel r =
            qv::freight::calculaDiesel({dm(k.costo), dm(k.rendimiento), dm(k.kmLlegada), dm(k.kmSalida),
                                        dm(k.litSalida), dm(k.litRellenados), dm(k.litLlegada)});
        EXPECT_EQ(r.KmRecorridos, dm(k.km));
        EXPECT_EQ(r.LitrosPromedio, dm(k.promedio));
        EXPECT_EQ(r.LitrosGastados, dm(k.gastados));
        EXPECT_EQ(r.RendimientoReal, dm(k.real));
        EXPECT_EQ(r.Diferencia, dm(k.diferencia));
        EXPECT_EQ(r.Pago, dm(k.pago));
    }
    for (const auto &[valor, texto] : {std::pair{"1234.5", "1,234.5"}, std::pair{"600", "600"},
                                       std::pair{"-225", "-225"}, std::pair{"0", ""}, std::pair{"2.4567", "2.46"}})
        EXPECT_EQ(qv::freight::textoDiesel(dm(valor)), QString::fromLatin1(texto)) << valor;
}

class VentanaDiesel : public qv::test::CatalogosFletesFixture {};

TEST_F(VentanaDiesel, ValuesTypedWithEnterAreComputedAtOnce) {
    QWidget liquidacion;
    liquidacion.show();
    QWidget *v = qv::shell::VentanasRegistro::abreDialogo(&liquidacion, QStringLiteral("TfrmCalculoDiesel"),
                                                          {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}});
    ASSERT_TRUE(v);
    auto *w = static_cast<TfrmCalculoDiesel *>(v);
    QApplication::setActiveWindow(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Calculo de Diesel"));
    qv::ui::Grid *g = w->ui->grdDiesel;
    EXPECT_EQ(g->cell(1, 19), QStringLiteral("Pago o Descuento en la Nomina"));
    EXPECT_TRUE(g->cell(0, 0).endsWith(QString(73, u' ') + QStringLiteral("Datos")));
    const char *valores[] = {"22.50", "2.5", "13100", "12500", "300", "100", "150"};
    g->setFocus();
    g->setCurrentCell(1, 2);
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(g->currentRow(), TfrmCalculoDiesel::FilasCaptura[i]);
        const QString t = QString::fromLatin1(valores[i]);
        QTest::keyClick(g, t.at(0).toLatin1());
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != g);
        QTest::keyClicks(editor, t.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter commits the value and moves on.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(g->cell(2, 6), QStringLiteral("600"));
    EXPECT_EQ(g->cell(2, 8), QStringLiteral("240"));
    EXPECT_EQ(g->cell(2, 13), QStringLiteral("250"));
    EXPECT_EQ(g->cell(2, 15), QStringLiteral("2.4"));
    EXPECT_EQ(g->cell(2, 17), QStringLiteral("-10"));
    EXPECT_EQ(g->cell(2, 19), QStringLiteral("-225"));
    if (!qEnvironmentVariableIsEmpty("QV_CAPTURAS"))
        w->grab().save(qEnvironmentVariable("QV_CAPTURAS") + QStringLiteral("/diesel.png"));
    // A computed value and a label take no typing.
    for (const auto &[col, fila] : {std::pair{2, 6}, std::pair{1, 1}, std::pair{3, 1}}) {
        const QString antes = g->cell(col, fila);
        g->setCurrentCell(fila, col);
        QTest::keyClick(g, '9');
        if (QWidget *e = QApplication::focusWidget(); e && e != g) QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(g->cell(col, fila), antes) << col << "," << fila;
    }
    // Letters in litres: refused at the cell with the reason, the results kept.
    g->setCurrentCell(11, 2);
    QTest::keyClick(g, '1');
    if (QWidget *e = QApplication::focusWidget(); e && e != g) {
        QTest::keyClicks(e, QStringLiteral("O0"));
        QTest::keyClick(e, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'1O0' no es un valor numérico válido.")});
    EXPECT_EQ(g->cell(2, 13), QStringLiteral("250"));
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(g->currentRow(), 11);
    dlg->clear();
    QTemporaryDir dir;
    QString propuesto;
    w->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return dir.filePath(QStringLiteral("diesel.xlsx"));
    };
    QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    EXPECT_TRUE(propuesto.startsWith(QStringLiteral("Calculo de Diesel ")));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("diesel.xlsx"))).size(), 0);
    EXPECT_EQ(dlg->texts(), QStringList());
    liquidacion.hide();
    w->close();
    EXPECT_TRUE(liquidacion.isVisible());
}

}  // namespace
