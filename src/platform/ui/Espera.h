#pragma once

// A wait the user sees, around a call that waits for a peer (the stamping
// provider, a mail server, an external program).  While it lives the window
// that was active is disabled (no press can start a second operation), the
// windows keep painting, and the network calls of this thread step it
// (qv::net::WaitScope).  A wait longer than UmbralMs shows a progress dialog
// whose "Cancelar" abandons the wait: the caller gets the call's failure and
// nothing already recorded is undone.

#include "platform/net/WaitScope.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace qv::ui {

class Espera {
public:
    // ventana: the window to disable; null takes the active window.
    explicit Espera(const QString &texto, QWidget *ventana = nullptr);
    ~Espera();
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;

    // One step: paints, shows the progress once the threshold has passed;
    // false once the user cancelled.
    bool paso();
    // Waits that long, stepping; false when cancelled first.
    bool pausa(int milisegundos);
    bool cancelada() const { return cancelada_; }

    // The time before the progress dialog shows, in milliseconds (2000).
    static int UmbralMs;
    // Called with the progress dialog when it shows (tests drive it: press
    // its cancel, read its text).
    static std::function<void(QProgressDialog &)> AlMostrar;

private:
    QString texto_;
    QPointer<QWidget> ventana_;
    bool deshabilitada_ = false;
    bool cancelada_ = false;
    QElapsedTimer reloj_;
    std::unique_ptr<QProgressDialog> progreso_;
    qv::net::WaitScope alcance_;
};

}  // namespace qv::ui
