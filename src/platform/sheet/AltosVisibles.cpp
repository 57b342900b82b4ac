/*
 * Sets row heights lazily: a row is measured when it falls inside the viewport, and a flag per row
 * stops it being measured again. ajustaAltosVisibles finds or creates one helper object for the
 * grid and arms it, which clears the flags and fits what is in view. From then on scrolling and
 * viewport resizes run the same fitting pass. A model reset, a layout change, or rows inserted,
 * removed or moved disarm the helper, and nothing more is fitted until the function is called
 * again.
 */
#include "platform/sheet/AltosVisibles.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace qv::sheet {
namespace {

// The rows of one grid already fitted since the last call, and the hooks
// that fit the rest as they show.
class AltosVisibles : public QObject {
public:
    explicit AltosVisibles(QTableView *g) : QObject(g), g_(g) {
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, &AltosVisibles::ajusta);
        g->viewport()->installEventFilter(this);
    }

    // Signals are connected only when the model differs from the last one, so repeated calls do
    // not stack connections; the flags start afresh on every call.
    void arma() {
        QAbstractItemModel *m = g_->model();
        if (m != modelo_) {
            if (modelo_) disconnect(modelo_, nullptr, this, nullptr);
            modelo_ = m;
            if (m) {
                connect(m, &QAbstractItemModel::modelReset, this, &AltosVisibles::desarma);
                connect(m, &QAbstractItemModel::layoutChanged, this, &AltosVisibles::desarma);
                connect(m, &QAbstractItemModel::rowsInserted, this, &AltosVisibles::desarma);
                connect(m, &QAbstractItemModel::rowsRemoved, this, &AltosVisibles::desarma);
                connect(m, &QAbstractItemModel::rowsMoved, this, &AltosVisibles::desarma);
            }
        }
        hechas_.assign(m ? size_t(m->rowCount()) : 0, false);
        armado_ = m != nullptr;
        ajusta();
    }

    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Resize && o == g_->viewport()) ajusta();
        return false;
    }

private:
    // The flags go by row number, which may mean a different row after such a change, so they are
    // dropped rather than adjusted.
    void desarma() {
        armado_ = false;
        hechas_.clear();
    }

    // Fits the rows from the first in view down to the viewport's bottom,
    // counting the heights as they change.
    void ajusta() {
        if (!armado_ || !modelo_ || modelo_ != g_->model()) return;
        QHeaderView *h = g_->verticalHeader();
        const int filas = int(hechas_.size());
        const int alto = g_->viewport()->height();
        int visual = h->visualIndexAt(0);
        if (visual < 0) return;
        int y = h->sectionViewportPosition(h->logicalIndex(visual));
        // y follows the heights just set. In a viewport 100 high whose 30-high rows each grow to
        // 50, y goes 0, 50, 100 and two rows are fitted, not the four that fit by the old heights.
        for (; visual < filas && y < alto; ++visual) {
            const int fila = h->logicalIndex(visual);
            if (fila < 0 || fila >= filas || h->isSectionHidden(fila)) continue;
            if (!hechas_[size_t(fila)]) {
                hechas_[size_t(fila)] = true;
                // As resizeRowsToContents measures a row (the table's own
                // measure, reached through its public base).
                const QAbstractItemView *vista = g_;
                const int medida = std::max(vista->sizeHintForRow(fila), h->sectionSizeHint(fila));
                h->resizeSection(fila, std::clamp(medida, h->minimumSectionSize(), h->maximumSectionSize()));
            }
            y += h->sectionSize(fila);
        }
    }

    QTableView *g_;
    QPointer<QAbstractItemModel> modelo_;
    std::vector<bool> hechas_;
    bool armado_ = false;
};

}  // namespace

void ajustaAltosVisibles(QTableView *g) {
    if (!g) return;
    AltosVisibles *a = nullptr;
    // The class has no Q_OBJECT macro, so dynamic_cast tells the helper from the grid's other
    // children.
    for (QObject *hijo : g->children())
        if ((a = dynamic_cast<AltosVisibles *>(hijo))) break;
    if (!a) a = new AltosVisibles(g);
    a->arma();
}

}  // namespace qv::sheet
