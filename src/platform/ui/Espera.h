#pragma once

// A wait the user sees, around a call that waits for a peer (the stamping
// provider, a mail server, an external program).  While it lives the window
// that was active is disabled (no press can start a second operation), the
// windows keep painting, and the network calls of this thread step it
// (qv::net::WaitScope).  A wait longer than UmbralMs shows a progress dialog
// whose "Cancelar" abandons the wait: the caller gets the call's failure and
// nothing already recorded is undone.
//
// Progreso is its sibling for long work of our own done in steps (creating
// the demo, loading catalogues, a report over a large ledger, a mass
// operation): a determinate bar and "Cancelar".  The work runs inside one
// unit of work (qv::db::Transaction) and calls avanza() at each step; once
// the user cancels, avanza() throws Cancelada, which leaves the unit of work
// before its commit, so nothing is half-written.  The caller catches
// Cancelada after the unit of work has ended (and may say so then).
//
// Neither dialog counts as a box under the write guard (WriteGuard.h): they
// ask nothing and their one button ends the work, so they show inside a
// write.  A question, or any message, still may not.

#include "platform/net/WaitScope.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QProgressDialog;
class QWidget;

namespace qv::ui {

// The window a wait or a long work takes input from while it lasts (null:
// the active one), given back when it ends; one already disabled stays so.
// Given back as the user left it: active again when it was (the progress
// dialog, a window of its own, took the activation) and the field that had
// the keyboard has it again (disabling the window took its focus away).
class VentanaOcupada {
public:
    explicit VentanaOcupada(QWidget *ventana);
    ~VentanaOcupada();
    VentanaOcupada(const VentanaOcupada &) = delete;
    VentanaOcupada &operator=(const VentanaOcupada &) = delete;

private:
    QPointer<QWidget> ventana_;
    QPointer<QWidget> foco_;
    bool deshabilitada_ = false;
    bool activa_ = false;
};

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
    VentanaOcupada ventana_;
    bool cancelada_ = false;
    QElapsedTimer reloj_;
    std::unique_ptr<QProgressDialog> progreso_;
    qv::net::WaitScope alcance_;
};

// Long work stopped by the user's "Cancelar".
class Cancelada : public std::runtime_error {
public:
    Cancelada();
};

class Progreso {
public:
    // total: the steps of the whole work (it may be changed by avanza).
    // ventana: the window to disable; null takes the active window.
    Progreso(const QString &texto, qint64 total, QWidget *ventana = nullptr);
    ~Progreso();
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;

    // Step hecho of total (a total of 0 keeps the one given before): moves
    // the bar, shows the dialog once UmbralMs have passed, keeps the windows
    // painting; throws Cancelada once the user cancelled.
    void avanza(qint64 hecho, qint64 total = 0);
    // avanza as the function the loaders take (hecho, total).
    std::function<void(qint64, qint64)> funcion();
    bool cancelada() const { return cancelada_; }

    // The time before the dialog shows, in milliseconds (500).
    static int UmbralMs;
    // Called with the dialog when it shows (tests drive it: read its value,
    // press its cancel).
    static std::function<void(QProgressDialog &)> AlMostrar;

private:
    QString texto_;
    qint64 total_;
    VentanaOcupada ventana_;
    bool cancelada_ = false;
    QElapsedTimer reloj_;
    std::unique_ptr<QProgressDialog> dialogo_;
};

}  // namespace qv::ui
