/*
 * Gives a window that is not a dialog an Escape shortcut that clicks its "Salir" button.
 * escapeSale installs a one-time filter that waits for the window to show; the check for other
 * uses of Escape and the creation of the shortcut follow from a zero timer. The shortcut's object
 * name lets escapeTieneOtroUso tell it from the window's own.
 */
#include "platform/ui/TeclaEscape.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QEvent>
#include <QShortcut>
#include <QTimer>

namespace qv::ui {
namespace {

// "&Salir" and " SALIR " match; "Salir ahora" does not.
bool esSalir(const QString &texto) {
    QString t = texto;
    t.remove(QLatin1Char('&'));
    return t.trimmed().compare(QLatin1String("Salir"), Qt::CaseInsensitive) == 0;
}

// Escape already means something in the window.
bool escapeOcupado(QWidget *ventana) {
    const QKeySequence esc(Qt::Key_Escape);
    // Two shortcuts on one key in the same window are ambiguous to Qt and neither fires normally,
    // so any existing use rules out a new one.
    for (QShortcut *s : ventana->findChildren<QShortcut *>())
        if (s->key() == esc) return true;
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>())
        if (b->shortcut() == esc) return true;
    for (QAction *a : ventana->findChildren<QAction *>())
        if (a->shortcuts().contains(esc)) return true;
    return false;
}

}  // namespace

QAbstractButton *botonSalir(QWidget *ventana) {
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>())
        if (esSalir(b->text())) return b;
    return nullptr;
}

namespace {

// Once the window has shown (a window may give Escape a use of its own as
// it opens), Escape gets the "Salir" button if nothing else has it.
class EscapeAlMostrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && o == parent()) {
            auto *ventana = static_cast<QWidget *>(o);
            // Runs once control is back in the event loop, after the window's own show handling.
            // With the window as context, the call is dropped if the window is destroyed first.
            QTimer::singleShot(0, ventana, [ventana] { ponEscape(ventana); });
            o->removeEventFilter(this);
        }
        return false;
    }
    static void ponEscape(QWidget *ventana) {
        if (escapeOcupado(ventana)) return;
        QAbstractButton *salir = botonSalir(ventana);
        if (!salir) return;
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), ventana);
        esc->setObjectName(QStringLiteral("qvEscapeSale"));
        esc->setContext(Qt::WindowShortcut);
        // With the button as context, the connection ends when the button does, so the captured
        // pointer is not used after that. Visibility and enabled state are read at each press.
        QObject::connect(esc, &QShortcut::activated, salir, [salir] {
            if (salir->isVisible() && salir->isEnabled()) salir->click();
        });
    }
};

}  // namespace

void escapeSale(QWidget *ventana) {
    // Dialogs are left out because QDialog already handles Escape. The button must exist by the
    // time of this call, or no filter is installed.
    if (!ventana || qobject_cast<QDialog *>(ventana) || !botonSalir(ventana)) return;
    ventana->installEventFilter(new EscapeAlMostrar(ventana));
}

bool escapeTieneOtroUso(QWidget *ventana) {
    const QKeySequence esc(Qt::Key_Escape);
    QAbstractButton *salir = botonSalir(ventana);
    for (QShortcut *s : ventana->findChildren<QShortcut *>())
        if (s->key() == esc && s->objectName() != QLatin1String("qvEscapeSale")) return true;
    // Escape set on the "Salir" button itself does not count as another use.
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>())
        if (b != salir && b->shortcut() == esc) return true;
    for (QAction *a : ventana->findChildren<QAction *>())
        if (a->shortcuts().contains(esc)) return true;
    return false;
}

}  // namespace qv::ui
