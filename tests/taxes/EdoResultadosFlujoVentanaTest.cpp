// The cash-flow income statement window on the cash-basis year, opened as
// its menu item opens it: both tabs filled, totals coloured by caption, the
// months after the last ledger month hidden, and "Limpiar pantalla".
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepEdoResultadosCobPag.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepEdoResultadosCobPag.h"

#include <QPointer>

namespace {

class EdoResultadosFlujoVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVAHastaMarzo();
        w = static_cast<TfrmRepEdoResultadosCobPag *>(
            qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmRepEdoResultadosCobPag"), &menu,
                                              QStringLiteral("  -  ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO"), {}));
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    ModeloRejilla *m(bool edoCta) const {
        return TfrmRepEdoResultadosCobPag::Modelo(edoCta ? w->ui->grdEdoResEdoCta : w->ui->grdEdoRes);
    }
    // The row whose caption (trimmed) is `texto`, -1 when none.
    int fila(bool edoCta, const char *texto) const {
        for (int f = TfrmRepEdoResultadosCobPag::kFijas; f < m(edoCta)->rowCount(); ++f)
            if (m(edoCta)->celda(0, f).trimmed() == QString::fromUtf8(texto)) return f;
        return -1;
    }
    QWidget menu;
    QPointer<TfrmRepEdoResultadosCobPag> w;
};

TEST_F(EdoResultadosFlujoVentana, AmbasPestanasConSusTotalesYLosMesesDelLibro) {
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO")));
    w->ui->edtEjercicio->setText(QStringLiteral("2025"));
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(w->UltimoMes, 3);
    EXPECT_EQ(m(true)->celda(0, 1),
              QStringLiteral("ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO (EDO CTA) EJERCICIO 2025"));
    EXPECT_EQ(m(false)->celda(0, 1),
              QStringLiteral("ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO (CH GIRADO) EJERCICIO 2025"));

    // An account line indented under its major, with its position; the
    // hidden title column keeps the bare name.
    const int honorarios = fila(true, "1 Honorarios externos personas físicas");
    ASSERT_GT(honorarios, 0);
    EXPECT_EQ(m(true)->celda(0, honorarios), QStringLiteral("    1 Honorarios externos personas físicas"));
    EXPECT_EQ(m(true)->celda(2, honorarios), QStringLiteral("5,000.00"));
    EXPECT_TRUE(m(true)->celda(1, honorarios).isEmpty());
    EXPECT_EQ(m(true)->celda(14, honorarios), QStringLiteral("Honorarios externos personas físicas"));
    EXPECT_EQ(m(true)->celda(0, honorarios - 1), QStringLiteral(" 601 GASTOS ADMINISTRATIVOS"));
    // By the cheques issued the fees fall in January.
    EXPECT_EQ(m(false)->celda(1, fila(false, "1 Honorarios externos personas físicas")), QStringLiteral("5,000.00"));

    // Colours by caption: net income sky blue (not yellow), the
    // administrative total yellow, a plain line none; a negative month keeps its sign.
    const QColor amarillo(Qt::yellow), azul(166, 202, 240);
    EXPECT_EQ(m(true)->fondo(5, fila(true, "TOTAL DE INGRESOS NETOS")), azul);
    EXPECT_EQ(m(true)->fondo(0, fila(true, "TOTAL DE GASTOS ADMINISTRATIVOS PAGADOS")), amarillo);
    EXPECT_FALSE(m(true)->fondo(0, honorarios).isValid());
    const int flujo = fila(true, "UTILIDAD FISCAL POR FLUJO");
    EXPECT_EQ(m(true)->fondo(13, flujo), azul);
    EXPECT_EQ(m(true)->celda(3, flujo), QStringLiteral("-5,500.00"));
    EXPECT_EQ(m(true)->celda(13, flujo), QStringLiteral("9,500.00"));
    EXPECT_TRUE(w->FilasTotalesEdoCta.contains(flujo));
    EXPECT_FALSE(w->FilasTotalesEdoCta.contains(honorarios));

    // April to December hidden, the year's column and the title column as they should.
    for (QTableView *g : {w->ui->grdEdoResEdoCta, w->ui->grdEdoRes}) {
        for (int c = 4; c <= 12; ++c) EXPECT_TRUE(g->isColumnHidden(c)) << c;
        EXPECT_FALSE(g->isColumnHidden(3));
        EXPECT_FALSE(g->isColumnHidden(13));
        EXPECT_TRUE(g->isColumnHidden(14));
    }

    w->ui->btnCancelar->click();
    EXPECT_EQ(m(false)->celda(0, 1), QStringLiteral("ESTADO DE RESULTADOS POR FLUJO (CH GIRADO) "));
    EXPECT_EQ(m(true)->celda(0, 1), QStringLiteral("ESTADO DE RESULTADOS POR FLUJO (EDO CTA)"));
    EXPECT_EQ(m(true)->rowCount(), TfrmRepEdoResultadosCobPag::kFijas + 1);
}

}  // namespace
