#include "platform/ui/AnchoDeTexto.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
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

int anchoMaximoDeLista(const QComboBox *c) {
    // Thirty average characters and the arrow: a key with the start of its
    // description ("G03 - Gastos en general", a bank and its account).
    return c->fontMetrics().averageCharWidth() * 30 + 40;
}

namespace {

// Gives the combo the width of its longest item (never less than the form
// gives it), the style's frame and arrow counted, as the width it asks for;
// the least a layout may give it is that width up to anchoMaximoDeLista.  A
// catalogue whose descriptions run long (SAT permits, products and
// services, tax regimes) thus never pushes the window past the screen: the
// combo shows the start of a long choice and its list opens as wide as the
// longest one.  The width the form gives is kept as it was: a list filled
// again as values arrive measures from it, never from the width it grew to.
void ajustaLista(QComboBox *c) {
    c->setProperty("anchoPendiente", false);
    if (!c->property("anchoDelFormulario").isValid()) c->setProperty("anchoDelFormulario", c->minimumWidth());
    const int formulario = c->property("anchoDelFormulario").toInt();
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int largo = c->sizeHint().width();
    c->setMinimumWidth(qMax(formulario, qMin(largo, anchoMaximoDeLista(c))));
    if (c->maximumWidth() < largo && c->maximumWidth() < QWIDGETSIZE_MAX)
        c->setMaximumWidth(qMax(c->maximumWidth(), qMin(largo, anchoMaximoDeLista(c))));
    if (c->view()) c->view()->setMinimumWidth(largo);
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

void anchoDeEtiquetas(QWidget *ventana) {
    for (QLabel *l : ventana->findChildren<QLabel *>()) {
        // A caption of the form has its text; an empty label is filled with
        // data (a customer's name, an address, a subaccount's name).
        if (!l->text().isEmpty() || l->buddy() || l->wordWrap() || !l->pixmap().isNull()) continue;
        l->setWordWrap(true);
        l->setProperty("etiquetaDeDatos", true);
    }
}

void anchoDeListas(QWidget *ventana) {
    for (QComboBox *c : ventana->findChildren<QComboBox *>()) {
        ajustaLista(c);
        sigueAnchoDeLista(c);
    }
}

}  // namespace qv::ui
