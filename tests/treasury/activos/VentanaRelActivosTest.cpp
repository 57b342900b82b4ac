// The asset relation report: two classes with two assets each, grouped with
// their totals, by date and by months, and opened from the purchase window.
#include "platform/sheet/ModeloRejilla.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/activos/ActivosFixture.h"
#include "treasury/activos/TfrmAltaActivos.h"
#include "treasury/activos/TfrmRepRelActivos.h"
#include "ui_TfrmAltaActivos.h"
#include "ui_TfrmRepRelActivos.h"

#include <QTest>

namespace qv::test {
namespace {

// Checks the asset relation report by flattening its grid into a short list of texts and comparing
// that with the groups expected. SetUp saves two computers and two cars, whose totals the report
// has to add by class. One test changes the dates and months in the same window; the other opens
// the report from the purchase window and follows the way back.
class VentanaRelActivos : public VentanasActivosDb {
protected:
    void SetUp() override {
        VentanasActivosDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        struct {
            int numero;
            const char *total;
            bool auto_;
        } compras[] = {{9901, "1160", false}, {9902, "2320", false}, {9903, "116000", true}, {9904, "58000", true}};
        // The numbers fix the class totals: 1,160 + 2,320 = 3,480 for the computers and 116,000 +
        // 58,000 = 174,000 for the cars.
        for (const auto &x : compras) {
            CompraActivo c = compra(x.numero, x.total);
            if (x.auto_) automovil(c, x.total);
            GuardadoActivo g;
            ASSERT_EQ(guarda(c, g), QString());
        }
    }
    // The first cells of every data row, joined.
    static QStringList renglones(const ModeloRejilla *m) {
        // Skips the first three rows of the grid. A row with text in column 0 is a class title, a
        // heading or an asset; an empty column 0 marks a total, whose label and amount are in
        // columns 5 and 7.
        QStringList r;
        for (int f = 3; f < m->rowCount(); ++f) {
            QString fila = m->celda(0, f);
            if (fila.isEmpty()) fila = m->celda(5, f) + u' ' + m->celda(7, f);
            r << fila;
        }
        return r;
    }
};

TEST_F(VentanaRelActivos, PorClaseConTotales) {
    auto *w = abre<TfrmRepRelActivos>("TfrmRepRelActivos");
    auto *u = w->ui.get();
    EXPECT_TRUE(u->rbtALaFecha->isChecked());
    escribeComoUsuario(u->edtFecha, QStringLiteral("31/12/2024"));
    // Enter on the date runs the report; there is no click on the button here.
    QTest::keyClick(u->edtFecha, Qt::Key_Return);
    const QStringList esperados{QStringLiteral("RELACIÓN DE EQUIPO DE TRANSPORTE"),
                                QStringLiteral("Fecha"),
                                QStringLiteral("20/05/2024"),
                                QStringLiteral("20/05/2024"),
                                QStringLiteral("TOTAL 174,000.00"),
                                QStringLiteral("RELACIÓN DE EQUIPO DE COMPUTO"),
                                QStringLiteral("Fecha"),
                                QStringLiteral("20/05/2024"),
                                QStringLiteral("20/05/2024"),
                                QStringLiteral("TOTAL 3,480.00")};
    EXPECT_EQ(renglones(MarcoReporte::Modelo(u->grdActivos)), esperados);
    EXPECT_EQ(w->Titulo, QStringLiteral("REPORTE DE RELACIÓN ACTIVOS AL 2024-12-31"));

    // By months: none bought in March.
    QTest::mouseClick(u->rbtPorPeriodo, Qt::LeftButton);
    escribeComoUsuario(u->edtInicial, QStringLiteral("3"));
    escribeComoUsuario(u->edtFinal, QStringLiteral("3"));
    escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    // A class with no assets in the period gets no title or headings, so a single total of zero is
    // left.
    EXPECT_EQ(renglones(MarcoReporte::Modelo(u->grdActivos)), QStringList{QStringLiteral("TOTAL 0.00")});
    EXPECT_EQ(w->Titulo, QStringLiteral("REPORTE DE RELACIÓN ACTIVOS MAR DE 2024"));
    // The first month is still 3, so an end of 2 turns the range backwards.
    escribeComoUsuario(u->edtFinal, QStringLiteral("2"));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El mes final debe ser igual o mayor al mes inicial"));
}

TEST_F(VentanaRelActivos, DesdeLaCompra) {
    auto *alta = abre<TfrmAltaActivos>("TfrmAltaActivos");
    QTest::mouseClick(alta->ui->btnGenRepCob, Qt::LeftButton);
    ASSERT_NE(frmRepRelActivos, nullptr);
    // The purchase window opened this report, not abre, so it is added to the fixture's list by
    // hand.
    ventanas << frmRepRelActivos;
    EXPECT_EQ(frmRepRelActivos->Origen, QStringLiteral("Alta Activos"));
    QTest::mouseClick(frmRepRelActivos->ui->btnSalir, Qt::LeftButton);
    // Lets pending events run before visibility is read. Leaving must bring back the purchase
    // window, where the report was opened, and not the menu.
    QApplication::processEvents();
    EXPECT_TRUE(alta->isVisible());
    EXPECT_FALSE(menu->isVisible());
}

}  // namespace
}  // namespace qv::test
