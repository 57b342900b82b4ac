#include "platform/ui/BordesCelda.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qv::ui {

namespace {

// Paints the cell as the delegate it replaces would, then the sides; edits
// as Qt's default delegate does.
class DelegadoBordes : public QStyledItemDelegate {
public:
    DelegadoBordes(QAbstractItemView *vista, QAbstractItemDelegate *previo, std::function<int(int, int)> bordes)
        : QStyledItemDelegate(vista), previo_(previo), bordes_(std::move(bordes)) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        if (previo_)
            previo_->paint(p, option, index);
        else
            QStyledItemDelegate::paint(p, option, index);
        const int lados = bordes_ ? bordes_(index.column(), index.row()) : 0;
        if (!lados) return;
        p->save();
        p->setPen(QPen(Qt::black, 1));
        const QRect r = option.rect.adjusted(0, 0, -1, -1);
        if (lados & BordeArriba) p->drawLine(r.topLeft(), r.topRight());
        if (lados & BordeAbajo) p->drawLine(r.bottomLeft(), r.bottomRight());
        if (lados & BordeIzquierda) p->drawLine(r.topLeft(), r.bottomLeft());
        if (lados & BordeDerecha) p->drawLine(r.topRight(), r.bottomRight());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        return previo_ ? previo_->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    }

    void cambia(std::function<int(int, int)> bordes) { bordes_ = std::move(bordes); }

private:
    QAbstractItemDelegate *previo_;
    std::function<int(int, int)> bordes_;
};

}  // namespace

void ponBordes(QAbstractItemView *vista, std::function<int(int, int)> bordes) {
    // The cells keep the painting of the delegate they had (a default one
    // edits as this one does).
    QAbstractItemDelegate *previo = vista->itemDelegate();
    // Asked again, the view's sides change; no second delegate goes over
    // the first.
    if (auto *d = dynamic_cast<DelegadoBordes *>(previo)) {
        d->cambia(std::move(bordes));
    } else {
        vista->setItemDelegate(new DelegadoBordes(vista, previo, std::move(bordes)));
    }
    vista->viewport()->update();
}

}  // namespace qv::ui
