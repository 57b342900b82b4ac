// Every window the menu can open, opened offscreen on the demo firm as the
// menu opens it: each push or tool button a user can see and press (on any
// tab of the window) reaches a handler.  A button placed in a form and never
// wired does nothing when pressed; this walk finds it in every window,
// present and future, without a test per window.
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/shell/ShellFixture.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <exception>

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

class BotonesConectados : public ShellTest {};

TEST_F(BotonesConectados, EveryVisibleButtonOfEveryWindowReachesAHandler) {
    login(database::DemoData::Usuario);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(onFirm());
    // A window that opens a modal window as it shows meets a user who closes it.
    ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });

    const QStringList clases = shell::VentanasRegistro::clases();
    ASSERT_GE(clases.size(), 30) << "the window libraries are linked whole";
    QStringList sinManejador, noAbren;
    int botones = 0;
    QElapsedTimer reloj;
    reloj.start();
    for (const QString &clase : clases) {
        SCOPED_TRACE(clase.toStdString());
        QPointer<QWidget> w;
        try {
            w = shell::VentanasRegistro::abre(clase, frmMenuPublico, QStringLiteral("  -  ") + clase);
        } catch (const std::exception &e) {
            noAbren << clase + QStringLiteral(": ") + QString::fromUtf8(e.what());
            continue;
        }
        if (!w) {
            noAbren << clase;
            continue;
        }
        QCoreApplication::processEvents();
        if (!w) continue;  // closed itself as it opened (a refusal already told)
        for (const QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (!qobject_cast<const QPushButton *>(b) && !qobject_cast<const QToolButton *>(b)) continue;
            if (!aLaVista(b, w)) continue;
            ++botones;
            if (!conectado(b)) sinManejador << clase + QLatin1Char('.') + nombre(b);
        }
        delete w;
        dlg->clear();
    }
    EXPECT_EQ(noAbren, QStringList{});
    EXPECT_EQ(sinManejador, QStringList{});
    EXPECT_GT(botones, 100);
    EXPECT_LT(reloj.elapsed(), 30000) << "the walk stays fast";
}

}  // namespace
}  // namespace qv::test
