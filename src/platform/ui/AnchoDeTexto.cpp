#include "platform/ui/AnchoDeTexto.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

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

}  // namespace qv::ui
