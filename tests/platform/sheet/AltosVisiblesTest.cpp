// Rows fitted to their texts as they come into view: the heights a whole
// fit gives, the rows out of view left unmeasured, scrolling with the keys
// and a taller grid fitting the rows they bring, a rebuilt model left alone.
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/ModeloRejilla.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

constexpr int kFilas = 3000;

// A grid of `kFilas` rows whose second column wraps a long text every
// seventh row, shown at a fixed size.
std::unique_ptr<QTableView> rejilla() {
    auto g = std::make_unique<QTableView>();
    auto *m = new ModeloRejilla(3, g.get());
    for (int f = 0; f < kFilas; ++f) {
        m->agregaFila();
        m->ponCelda(0, f, QString::number(f));
        m->ponCelda(1, f,
                    f % 7 == 3
                        ? QStringLiteral("UNA DESCRIPCIÓN LARGA QUE NO CABE EN UNA LÍNEA DE ESTA COLUMNA %1").arg(f)
                        : QStringLiteral("corta"));
        m->ponCelda(2, f, QStringLiteral("1,234.56"));
    }
    g->setModel(m);
    g->setWordWrap(true);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(21);
    g->setColumnWidth(1, 120);
    g->resize(400, 300);
    g->show();
    return g;
}

// The heights a whole fit gives each row.
QList<int> alturasCompletas() {
    auto g = rejilla();
    g->resizeRowsToContents();
    QList<int> h;
    for (int f = 0; f < kFilas; ++f) h << g->rowHeight(f);
    return h;
}

// The rows whose top is inside the viewport.
QList<int> filasEnVista(const QTableView &g) {
    QList<int> r;
    for (int f = g.rowAt(0); f >= 0 && f < kFilas && g.rowViewportPosition(f) < g.viewport()->height(); ++f) r << f;
    return r;
}

void comoCompletas(const QTableView &g, const QList<int> &completas) {
    const QList<int> vistas = filasEnVista(g);
    ASSERT_FALSE(vistas.isEmpty());
    for (int f : vistas) EXPECT_EQ(g.rowHeight(f), completas[f]) << f;
}

TEST(AltosVisibles, RowsInViewGetTheHeightsOfAWholeFitAndOnlyThey) {
    const QList<int> completas = alturasCompletas();
    ASSERT_GT(completas[3], completas[2]);  // the long text wraps

    auto g = rejilla();
    qv::sheet::ajustaAltosVisibles(g.get());
    comoCompletas(*g, completas);
    EXPECT_EQ(g->rowHeight(kFilas / 2 + 3), 21);  // nobody has looked at it

    // Down with the keys, as a person pages through it.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 0));
    for (int i = 0; i < 5; ++i) QTest::keyClick(g.get(), Qt::Key_PageDown);
    SCOPED_TRACE("paged down");
    comoCompletas(*g, completas);
    QTest::keyClick(g.get(), Qt::Key_End, Qt::ControlModifier);
    comoCompletas(*g, completas);
    EXPECT_EQ(g->rowHeight(kFilas / 2 + 3), 21);

    // A taller grid fits the rows it brings into view.
    g->verticalScrollBar()->setValue(kFilas / 3);
    g->resize(400, 700);
    QCoreApplication::processEvents();
    comoCompletas(*g, completas);

    // A rebuilt model keeps the heights it starts with until fitted again.
    auto *m = static_cast<ModeloRejilla *>(g->model());
    m->inicia();
    m->termina();
    g->verticalScrollBar()->setValue(kFilas / 4);
    for (int f : filasEnVista(*g)) EXPECT_EQ(g->rowHeight(f), 21) << f;
    qv::sheet::ajustaAltosVisibles(g.get());
    comoCompletas(*g, completas);
}

}  // namespace
