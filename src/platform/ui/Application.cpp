#include "platform/ui/Application.h"

#include "platform/ui/Dialogs.h"

#include <QWidget>
#include <stdexcept>

namespace qv::ui {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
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

void showError(std::exception_ptr error) {
    const QString text = errorText(error);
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
