#include "platform/ui/Application.h"

#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace qv::ui {

std::function<void(const QString &)> Application::alEscaparError;

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    // Qt's own windows and buttons (the file dialog, a message box's
    // standard buttons, a line edit's context menu) speak Spanish as ours
    // do: the Spanish translation of Qt's texts, where the system has it.
    auto *qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Spanish, QLocale::Mexico), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
    else
        delete qt;
}

namespace {

// The combo box or spin box (a date edit is one) that the widget is or sits
// in (an editable combo's line edit, a spin box's own edit).
QWidget *valorConRueda(QObject *o) {
    for (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) return w;
    return nullptr;
}

bool tieneFoco(const QWidget *w) {
    const QWidget *f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// A wheel turned over a value the user is not editing scrolls what holds it,
// as the wheel would over a label: the event goes up from the value's parent
// until a widget takes it (the scroll area's viewport).
void subeRueda(QWidget *valor, const QWheelEvent *e) {
    const QPointF global = e->globalPosition();
    for (QWidget *w = valor->parentWidget(); w; w = w->parentWidget()) {
        QWheelEvent copia(w->mapFromGlobal(global), global, e->pixelDelta(), e->angleDelta(), e->buttons(),
                          e->modifiers(), e->phase(), e->inverted(), e->source(), e->pointingDevice());
        copia.ignore();
        QApplication::sendEvent(w, &copia);
        if (copia.isAccepted() || w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation)) return;
    }
}

// A window is known by the class it was shown as.  Once that class's
// destructor has run, what is left of the window (Qt's own destructors
// closing it and deleting its fields) is no longer that class: the field
// that had the focus reports losing it, and a date field being hidden
// commits what was typed in it and reports a new date, so a handler would
// run on a window whose members are gone.  The focus, visibility and
// activation events that make fields report are dropped there, for every
// window at once: nothing of a window runs after its own class has ended.
const char *const ClaseMostrada = "qvClaseMostrada";

void recuerdaClase(QWidget *ventana) {
    if (!ventana->property(ClaseMostrada).isValid())
        ventana->setProperty(ClaseMostrada, QByteArray(typeid(*ventana).name()));
}

bool ventanaTerminada(QObject *receptor) {
    auto *w = qobject_cast<QWidget *>(receptor);
    if (!w) return false;
    QWidget *ventana = w->window();
    const QVariant clase = ventana->property(ClaseMostrada);
    return clase.isValid() && clase.toByteArray() != QByteArray(typeid(*ventana).name());
}

}  // namespace

bool Application::notify(QObject *receiver, QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
        if (auto *w = qobject_cast<QWidget *>(receiver); w && w->isWindow()) recuerdaClase(w);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Hide:
    case QEvent::HideToParent:
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (ventanaTerminada(receiver)) return true;
        break;
    default:
        break;
    }
    // A combo box or spin box changes with the wheel only while it has the
    // keyboard: one the pointer passes over while the user scrolls a page is
    // left as it was (an invoice's Uso de CFDI once changed unseen).  Their
    // wheel focus goes too, or the wheel would give them the keyboard first.
    if (event->type() == QEvent::Polish) {
        if (auto *w = valorConRueda(receiver); w == receiver && w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    } else if (event->type() == QEvent::Wheel) {
        if (QWidget *valor = valorConRueda(receiver); valor && !tieneFoco(valor)) {
            subeRueda(valor, static_cast<QWheelEvent *>(event));
            return true;
        }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const TextConversionError &error) {
        // A typed value that is not a number: its message, and the focus back
        // on the field that holds it.
        auto *w = qobject_cast<QWidget *>(receiver);
        try {
            avisaNoNumerico(error, w ? w->window() : QApplication::activeWindow());
        } catch (...) {
        }
        return false;
    } catch (...) {
        if (alEscaparError) alEscaparError(errorText(std::current_exception()));
        showError(std::current_exception());
        return false;
    }
}

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // Our errors (database, conversion, crypto) carry UTF-8 texts.
        const QString t = QString::fromUtf8(e.what()).trimmed();
        return t.isEmpty() ? QStringLiteral("Ocurrió un error inesperado.") : t;
    } catch (...) {
        return QStringLiteral("Ocurrió un error inesperado.");
    }
}

namespace {

QStringList &registeredSecrets() {
    static QStringList secrets;
    return secrets;
}

}  // namespace

void addSecret(const QString &secret) {
    if (!secret.isEmpty() && !registeredSecrets().contains(secret)) registeredSecrets() << secret;
}

QString hideSecrets(const QString &text) {
    return hideSecrets(text, registeredSecrets());
}

QString hideSecrets(QString text, QStringList secrets) {
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : secrets)
        if (!secret.isEmpty()) text.replace(secret, QStringLiteral("****"));
    return text;
}

void showError(std::exception_ptr error) {
    const QString text = hideSecrets(errorText(error));
    try {
        errorBox(text);
    } catch (...) {
        // The error box itself failed: nothing more can be shown.
    }
}

void activateApplication() {
    QList<QWidget *> visible;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) visible << w;  // hidden windows stay hidden
    bool restored = false;
    for (QWidget *w : visible) {
        if (w->isMinimized()) {
            w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            w->show();
            restored = true;
        }
    }
    if (restored) return;
    QWidget *front = QApplication::activeWindow();
    if (!front) {
        for (QWidget *w : visible) front = w;
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

}  // namespace qv::ui
