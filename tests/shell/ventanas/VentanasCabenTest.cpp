// Every window the menu can open and every dialog of the program, opened
// offscreen on the demo firm, fits a 1366x768 laptop screen and sizes its
// controls to their content.
//
// The rule: a 1366x768 screen less a title bar and a task bar leaves a
// client area of 1366x740.  Neither the smallest size the window's layout
// allows (minimumSizeHint, minimumSize) nor the size it opens at may exceed
// it; what does not fit goes into tabs or a scroll area.  Inside, an amount
// field shows "9,999,999.99" whole at the window's smallest size, and no
// control that holds text is fixed narrower than 30 pixels.
//
// With QV_CAPTURAS=<folder> in the environment the same walk also renders
// each window at its natural size to <folder>/<class>.png, and the other pages
// of its tabs to <folder>/<class>-<page>.png (scripts/screenshots).
#include "tests/shell/ventanas/Ventanas.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

namespace qv::test {
namespace {

const QSize Pantalla(1366, 740);
const QString ImporteMayor = QStringLiteral("9,999,999.99");
const int AnchoMinimoConTexto = 30;

// Amount fields by the names the windows give them (prices, amounts,
// totals, taxes, balances, rates); a field for a count or a key is not one.
bool esImporte(const QWidget *w) {
    static const QRegularExpression nombre(
        QStringLiteral("^(edt|dbe|txt|spn)?(Precio|Importe|Total|SubTotal|Subtotal|Monto|Saldo|Descuento|Abono|Cargo|"
                       "IVA|Iva|IEPS|Ieps|ISR|Isr|Ret|Tras|Pago|Anticipo|TipoCambio)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QAbstractSpinBox *>(w)) return false;
    return nombre.match(w->objectName()).hasMatch() && !w->objectName().contains(QStringLiteral("Tasa"));
}

// The width a layout may give the widget at the window's smallest size,
// shown or not (a field on a hidden panel shows with it).
int anchoMinimo(const QWidget *w) {
    const QSizePolicy::Policy p = w->sizePolicy().horizontalPolicy();
    int ancho = w->minimumWidth();
    if (ancho <= 0 && p != QSizePolicy::Ignored)
        ancho = (p & QSizePolicy::ShrinkFlag) ? w->minimumSizeHint().width() : w->sizeHint().width();
    return qMin(ancho, w->maximumWidth());
}

// The width the text of an amount takes inside a field of this widget's
// kind: the text, the frame, and a spin box's buttons.
int anchoParaImporte(const QWidget *w) {
    const int texto = w->fontMetrics().horizontalAdvance(ImporteMayor);
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w)) {
        QStyleOptionSpinBox o;
        o.initFrom(s);
        o.frame = s->hasFrame();
        o.buttonSymbols = s->buttonSymbols();
        const QRect edit = s->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxEditField, s);
        return texto + (s->width() - edit.width());
    }
    return texto + 2 * 2 + 2;  // frame and the line edit's own margin
}

bool tieneTexto(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w);
}

QString nombreDe(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The other pages of the window's outer tab widgets, each to
// <clase>-<page>.png, the page shown as it was left.
void capturaPestanas(QWidget *w, const QString &prefijo) {
    for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
        bool anidada = false;
        for (QWidget *p = t->parentWidget(); p && p != w; p = p->parentWidget())
            anidada = anidada || qobject_cast<QTabWidget *>(p);
        if (anidada || !t->isVisibleTo(w)) continue;
        const int actual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == actual || !t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            w->grab().save(prefijo + QLatin1Char('-') + t->widget(i)->objectName() + QStringLiteral(".png"));
        }
        t->setCurrentIndex(actual);
    }
}

class VentanasCaben : public VentanasTest {};

TEST_F(VentanasCaben, EveryWindowAndDialogFitsTheScreenWithControlsSizedToTheirContent) {
    const QString capturas = qEnvironmentVariable("QV_CAPTURAS");
    if (!capturas.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(capturas));
    }
    QStringList grandes, estrechos, fijos, capturadas;
    const int vistas = recorre([&](const QString &clase, QWidget *w) {
        if (w->layout()) w->layout()->activate();
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        const QSize abre = w->size();
        if (minimo.width() > Pantalla.width() || minimo.height() > Pantalla.height() ||
            abre.width() > Pantalla.width() || abre.height() > Pantalla.height())
            grandes << QStringLiteral("%1: min %2x%3, opens %4x%5")
                           .arg(clase)
                           .arg(minimo.width())
                           .arg(minimo.height())
                           .arg(abre.width())
                           .arg(abre.height());
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (esImporte(c) && anchoMinimo(c) < anchoParaImporte(c))
                estrechos << QStringLiteral("%1.%2: %3 < %4")
                                 .arg(clase, nombreDe(c))
                                 .arg(anchoMinimo(c))
                                 .arg(anchoParaImporte(c));
            if (tieneTexto(c) && c->maximumWidth() < AnchoMinimoConTexto)
                fijos << QStringLiteral("%1.%2: %3").arg(clase, nombreDe(c)).arg(c->maximumWidth());
        }
        if (!capturas.isEmpty()) {
            const QString archivo = QDir(capturas).filePath(clase + QStringLiteral(".png"));
            if (w->grab().save(archivo)) capturadas << clase;
            capturaPestanas(w, QDir(capturas).filePath(clase));
        }
    });
    EXPECT_GE(vistas, 60) << "every registered window and every dialog";
    EXPECT_EQ(noAbren, QStringList{});
    EXPECT_EQ(grandes, QStringList{});
    EXPECT_EQ(estrechos, QStringList{});
    EXPECT_EQ(fijos, QStringList{});
    if (!capturas.isEmpty()) {
        EXPECT_EQ(capturadas.size(), vistas);
    }
}

}  // namespace
}  // namespace qv::test
