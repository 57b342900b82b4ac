/*
 * Gives Enter a new meaning on chosen widgets. onEnter puts an event filter on the widget, and
 * enterMovesFocus and enterClicks use it with a handler that moves the focus or clicks the button.
 */
#include "platform/ui/EnterKey.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace qv::ui {
namespace {

class EnterFilter : public QObject {
public:
    EnterFilter(QWidget *owner, std::function<void()> handler) : QObject(owner), handler_(std::move(handler)) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning false leaves the key to the widget, as it does for Enter with a modifier
        // below.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier))
            return false;
        if (handler_) handler_();
        // The key is consumed even when the handler is empty.
        return true;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void onEnter(QWidget *widget, std::function<void()> handler) {
    if (!widget) return;
    widget->installEventFilter(new EnterFilter(widget, std::move(handler)));
}

bool focusNextField(QWidget *widget) {
    if (!widget) return false;
    QWidget *next = widget->nextInFocusChain();
    // The focus chain is a ring, so coming back to the widget means that every candidate was
    // tried.
    while (next && next != widget) {
        // Inner parts of the widget itself (the edit of a spin box) are not
        // a next field.
        const bool inner = widget->isAncestorOf(next) || next->focusProxy() == widget;
        // isVisibleTo the window, unlike isVisible, also accepts a field whose window is not on
        // screen yet.
        if (!inner && next->isEnabled() && next->isVisibleTo(widget->window()) &&
            (next->focusPolicy() & Qt::TabFocus) && next->window() == widget->window()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        next = next->nextInFocusChain();
    }
    return false;
}

void enterMovesFocus(QWidget *widget) {
    onEnter(widget, [widget] { focusNextField(widget); });
}

void enterMovesFocus(std::initializer_list<QWidget *> widgets) {
    for (QWidget *w : widgets) enterMovesFocus(w);
}

void enterClicks(QWidget *button) {
    // A null pointer or a widget that is not a button gives null here and is ignored.
    auto *b = qobject_cast<QAbstractButton *>(button);
    if (!b) return;
    onEnter(b, [b] { b->click(); });
}

}  // namespace qv::ui
