#include "platform/ui/AnchoDeTexto.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace qv::ui {

int anchoParaMostrar(const QLineEdit *campo, const QString &texto) {
    QStyleOptionFrame o;
    o.initFrom(campo);
    o.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, campo) : 0;
    // The line edit's own side margin (2 pixels each side) around the text.
    const QMargins m = campo->textMargins();
    const QSize contenido(campo->fontMetrics().horizontalAdvance(texto) + 2 * 2 + m.left() + m.right(),
                          campo->fontMetrics().height());
    return campo->style()->sizeFromContents(QStyle::CT_LineEdit, &o, contenido, campo).width();
}

void anchoDeTextos(QWidget *ventana) {
    for (QLineEdit *e : ventana->findChildren<QLineEdit *>()) {
        const QString muestra = e->property("muestra").toString();
        if (muestra.isEmpty()) continue;
        const int ancho = anchoParaMostrar(e, muestra);
        e->setMinimumWidth(qMax(e->minimumWidth(), ancho));
        e->setMaximumWidth(qMax(e->maximumWidth(), ancho));
    }
}

namespace {

// Gives the combo the width of its longest item (never less than the form
// gives it), the style's frame and arrow counted.
void ajustaLista(QComboBox *c) {
    c->setProperty("anchoPendiente", false);
    const int ancho = c->sizeHint().width();
    c->setMinimumWidth(qMax(c->minimumWidth(), ancho));
    c->setMaximumWidth(qMax(c->maximumWidth(), ancho));
}

// A change of items measures again once the filling is over.
void ajustaLuego(QComboBox *c) {
    if (c->property("anchoPendiente").toBool()) return;
    c->setProperty("anchoPendiente", true);
    QTimer::singleShot(0, c, [c] { ajustaLista(c); });
}

}  // namespace

void sigueAnchoDeLista(QComboBox *c) {
    c->setProperty("anchoSeguido", true);
    QAbstractItemModel *m = c->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, c, [c] { ajustaLuego(c); });
    QObject::connect(m, &QAbstractItemModel::modelReset, c, [c] { ajustaLuego(c); });
    QObject::connect(m, &QAbstractItemModel::dataChanged, c, [c] { ajustaLuego(c); });
}

bool anchoDeListaSeguido(const QComboBox *c) {
    return c->property("anchoSeguido").toBool();
}

void anchoDeListas(QWidget *ventana) {
    for (QComboBox *c : ventana->findChildren<QComboBox *>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        ajustaLista(c);
        sigueAnchoDeLista(c);
    }
}

}  // namespace qv::ui
