/*
 * Widens grid columns until their headings fit, and never narrows one. For each grid under a
 * window it first compares the header's size hints with the current widths, then measures the
 * texts of the fixed rows cell by cell. anchoDeEncabezados runs this at once and arranges for it
 * to run again after the window shows and after a model reset. Both later runs go through a zero
 * timer, so they start only when control is back in the event loop.
 */
#include "platform/sheet/AnchoDeEncabezados.h"

#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace qv::sheet {
namespace {

int filasFijasDe(const QTableView *g) {
    if (auto *c = dynamic_cast<const qv::ui::Grid *>(g)) return c->fixedRows();
    if (auto *m = dynamic_cast<const ModeloRejilla *>(g->model())) return m->filasFijas;
    return 0;
}

void ajusta(QTableView *g) {
    const QAbstractItemModel *m = g->model();
    if (!m) return;
    // Hidden and zero-width columns are left alone, so a column a window has put away does not
    // reappear.
    if (QHeaderView *h = g->horizontalHeader(); !h->isHidden())
        for (int col = 0; col < m->columnCount(); ++col)
            if (!g->isColumnHidden(col) && h->sectionSize(col) > 0 && h->sectionSizeHint(col) > h->sectionSize(col))
                h->resizeSection(col, h->sectionSizeHint(col));
    anchoDeFilas(g, 0, filasFijasDe(g));
}

void ajustaTodas(QWidget *ventana) {
    for (QTableView *g : ventana->findChildren<QTableView *>()) ajusta(g);
}

// Fits the headings again once the window has shown (a window may lay its
// grids out as it opens, after this filter has seen the event).
class AlMostrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && o == parent()) {
            auto *ventana = static_cast<QWidget *>(o);
            // The window is the timer's context object, so the call is dropped if the window is
            // destroyed first.
            QTimer::singleShot(0, ventana, [ventana] { ajustaTodas(ventana); });
        }
        return false;
    }
};

}  // namespace

void anchoDeFilas(QTableView *g, int desde, int hasta) {
    const QAbstractItemModel *m = g->model();
    if (!m) return;
    hasta = qMin(hasta, m->rowCount());
    for (int f = qMax(0, desde); f < hasta; ++f) {
        for (int col = 0; col < m->columnCount(); col += qMax(1, g->columnSpan(f, col))) {
            if (g->isColumnHidden(col) || g->columnWidth(col) <= 0) continue;
            const QModelIndex i = m->index(f, col);
            if (i.data().toString().trimmed().isEmpty() || g->rowSpan(f, col) < 1) continue;
            const int ultima = col + qMax(1, g->columnSpan(f, col)) - 1;
            int tiene = 0;
            // Hidden columns inside a merged cell add no width. A text over three columns of 40
            // that needs 150 has 120, so the last column grows by 30 to 70; if that last column is
            // hidden, nothing is widened.
            for (int c = col; c <= ultima; ++c) tiene += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
            const int necesita = g->sizeHintForIndex(i).width();
            if (necesita > tiene && !g->isColumnHidden(ultima))
                g->setColumnWidth(ultima, g->columnWidth(ultima) + necesita - tiene);
        }
    }
}

// The reset connection is made to the model each grid has at this moment, so call this after the
// grids have been given their models.
void anchoDeEncabezados(QWidget *ventana) {
    for (QTableView *g : ventana->findChildren<QTableView *>()) {
        ajusta(g);
        // Measured once the rebuild is over, never while the grid is being freed.
        if (QAbstractItemModel *m = g->model())
            QObject::connect(m, &QAbstractItemModel::modelReset, g,
                             [g] { QTimer::singleShot(0, g, [g] { ajusta(g); }); });
    }
    ventana->installEventFilter(new AlMostrar(ventana));
}

}  // namespace qv::sheet
