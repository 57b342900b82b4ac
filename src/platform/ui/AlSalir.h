#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace qv::ui {

// Runs a handler whenever the widget loses the focus (the "Exit" of a
// field: a list box or combo that acts when the user leaves it).
class AlSalir : public QObject {
public:
    AlSalir(QWidget *w, std::function<void()> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::FocusOut) f_();
        return false;
    }

private:
    std::function<void()> f_;
};

inline void alSalir(QWidget *w, std::function<void()> f) {
    new AlSalir(w, std::move(f));
}

// Ends every exit handler set on the fields of `ventana`: its destructor
// calls it first, since the field with the focus reports losing it as the
// window hides, and no handler may run on a window half destroyed.
inline void quitaSalidas(QWidget *ventana) {
    for (QObject *o : ventana->findChildren<QObject *>())
        if (auto *a = dynamic_cast<AlSalir *>(o)) delete a;
}

}  // namespace qv::ui
