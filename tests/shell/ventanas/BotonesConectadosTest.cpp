// Every window the menu can open, opened offscreen on the demo firm as the
// menu opens it: each push or tool button a user can see and press (on any
// tab of the window) reaches a handler.  A button placed in a form and never
// wired does nothing when pressed; this walk finds it in every window,
// present and future, without a test per window.
#include "tests/shell/ventanas/Ventanas.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace qv::test {
namespace {

// How many slots and functors a signal of an object reaches; QObject keeps
// that question to its subclasses.
class Espia : public QObject {
public:
    static int receptores(const QObject *o, const char *senal) { return (o->*(&Espia::receivers))(senal); }
};

// A button is pressed through one of these, or opens its menu or action.
bool conectado(const QAbstractButton *b) {
    for (const char *senal : {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))})
        if (Espia::receptores(b, senal) > 0) return true;
    if (const auto *p = qobject_cast<const QPushButton *>(b)) return p->menu() != nullptr;
    if (const auto *t = qobject_cast<const QToolButton *>(b)) return t->menu() || t->defaultAction();
    return false;
}

// Shown to the user once its tab is chosen: neither the button nor a
// container up to the window is hidden, pages of a stack aside, and no tab
// holding it is taken out of its tab bar.
bool aLaVista(const QWidget *b, const QWidget *ventana) {
    for (const QWidget *w = b; w && w != ventana; w = w->parentWidget()) {
        const auto *pila = qobject_cast<const QStackedWidget *>(w->parentWidget());
        if (w->isHidden() && !pila) return false;
        const auto *pestanas = pila ? qobject_cast<const QTabWidget *>(pila->parentWidget()) : nullptr;
        if (pestanas && !pestanas->isTabVisible(pestanas->indexOf(const_cast<QWidget *>(w)))) return false;
    }
    return b->isEnabled();
}

QString nombre(const QAbstractButton *b) {
    return b->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(b->text()) : b->objectName();
}

class BotonesConectados : public VentanasTest {};

TEST_F(BotonesConectados, EveryVisibleButtonOfEveryWindowReachesAHandler) {
    QStringList sinManejador;
    int botones = 0;
    QElapsedTimer reloj;
    reloj.start();
    const int vistas = recorre(
        [&](const QString &clase, QWidget *w) {
            for (const QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                if (!qobject_cast<const QPushButton *>(b) && !qobject_cast<const QToolButton *>(b)) continue;
                if (!aLaVista(b, w)) continue;
                ++botones;
                if (!conectado(b)) sinManejador << clase + QLatin1Char('.') + nombre(b);
            }
        },
        false);
    EXPECT_GE(vistas, 30) << "the window libraries are linked whole";
    EXPECT_EQ(noAbren, QStringList{});
    EXPECT_EQ(sinManejador, QStringList{});
    EXPECT_GT(botones, 100);
    EXPECT_LT(reloj.elapsed(), 30000) << "the walk stays fast";
}

}  // namespace
}  // namespace qv::test
