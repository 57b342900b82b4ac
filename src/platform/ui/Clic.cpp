/*
 * Turns the release of a mouse button on a widget into a call, through an event filter that is the
 * widget's child and is deleted with it.
 */
#include "platform/ui/Clic.h"

#include <QEvent>

namespace {
class FiltroClic : public QObject {
public:
    FiltroClic(QObject *padre, std::function<void()> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject *obj, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            accion_();
            // Stops the event here, so the widget's own release handling doesn't run.
            return true;
        }
        return QObject::eventFilter(obj, event);
    }

private:
    std::function<void()> accion_;
};
}  // namespace

namespace qv::ui {

void alClic(QWidget *w, std::function<void()> accion) {
    w->installEventFilter(new FiltroClic(w, std::move(accion)));
}

}  // namespace qv::ui
