/*
 * Lets the user cancel long work through a dialog that appears only once the work has lasted past
 * a threshold. Espera is polled through paso and Progreso is given counts through avanza; both
 * process pending events on each call when there is an application. A cancel sets cancelada_,
 * which paso reports as false and avanza as a Cancelada exception. VentanaOcupada disables a
 * window for its lifetime, then restores its activation and focus.
 */
#include "platform/ui/Espera.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace qv::ui {

int Espera::UmbralMs = 2000;
std::function<void(QProgressDialog &)> Espera::AlMostrar;
int Progreso::UmbralMs = 500;
std::function<void(QProgressDialog &)> Progreso::AlMostrar;

namespace {

// The dialog both show: without a parent (a child of the disabled window
// would be disabled too); only the dialog takes input while it shows: its
// cancel is the one thing the user can do.  maximo 0: a busy bar.
std::unique_ptr<QProgressDialog> dialogo(const QString &texto, int maximo, bool &cancelada) {
    auto d = std::make_unique<QProgressDialog>(texto, QStringLiteral("Cancelar"), 0, maximo);
    d->setWindowTitle(QStringLiteral("Espere por favor"));
    d->setWindowModality(Qt::ApplicationModal);
    d->setMinimumDuration(0);
    // With these on, the dialog would reset and hide itself on reaching its maximum, even if the
    // work went on.
    d->setAutoClose(false);
    d->setAutoReset(false);
    // The flag is held by reference, so it must live as long as the dialog.
    QObject::connect(d.get(), &QProgressDialog::canceled, [&cancelada] { cancelada = true; });
    return d;
}

}  // namespace

VentanaOcupada::VentanaOcupada(QWidget *ventana)
    : ventana_(ventana ? ventana->window() : QApplication::activeWindow()) {
    // A window already disabled is left alone, so a nested object doesn't enable it while the
    // outer one still needs it disabled. Focus and activation are read first, because disabling
    // the window can take the focus away.
    if (ventana_ && ventana_->isEnabled()) {
        foco_ = ventana_->focusWidget();
        activa_ = ventana_->isActiveWindow();
        ventana_->setEnabled(false);
        deshabilitada_ = true;
    }
}

VentanaOcupada::~VentanaOcupada() {
    if (!deshabilitada_ || !ventana_) return;
    ventana_->setEnabled(true);
    // Only when none of the program's windows took the activation since.
    if (activa_ && ventana_->isVisible() && !QApplication::activeWindow()) ventana_->activateWindow();
    if (foco_ && !ventana_->focusWidget() && foco_->isVisible() && foco_->isEnabled())
        foco_->setFocus(Qt::OtherFocusReason);
}

Espera::Espera(const QString &texto, QWidget *ventana)
    : texto_(texto), ventana_(ventana), alcance_([this] { return paso(); }) {
    reloj_.start();
}

Espera::~Espera() = default;

bool Espera::paso() {
    if (!cancelada_ && !progreso_ && reloj_.elapsed() >= UmbralMs && QApplication::instance()) {
        progreso_ = dialogo(texto_, 0, cancelada_);
        progreso_->show();
        if (AlMostrar) AlMostrar(*progreso_);
    }
    // Until the dialog shows, user input stays queued while other events run. Afterwards all
    // events are processed so that Cancel can work, and the dialog's modality keeps input from the
    // other windows.
    if (QApplication::instance())
        QApplication::processEvents(progreso_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (progreso_ && progreso_->wasCanceled()) cancelada_ = true;
    return !cancelada_;
}

// Polls about every 10 ms, so a cancel ends the pause early. With 0 or less the loop is skipped
// and only an earlier cancel gives false.
bool Espera::pausa(int milisegundos) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milisegundos) {
        if (!paso()) return false;
        QThread::msleep(10);
    }
    return !cancelada_;
}

Cancelada::Cancelada() : std::runtime_error("Operación cancelada por el usuario.") {}

// A total below 1 becomes 1, which keeps the division in avanza from dividing by zero.
Progreso::Progreso(const QString &texto, qint64 total, QWidget *ventana)
    : texto_(texto), total_(std::max<qint64>(total, 1)), ventana_(ventana) {
    reloj_.start();
}

Progreso::~Progreso() = default;

void Progreso::avanza(qint64 hecho, qint64 total) {
    // A total of 0 or less keeps the one already known.
    if (total > 0) total_ = total;
    const bool app = QApplication::instance() != nullptr;
    if (!cancelada_ && !dialogo_ && app && reloj_.elapsed() >= UmbralMs) {
        // The bar counts in thousandths: a count of rows may pass an int.
        dialogo_ = dialogo(texto_, 1000, cancelada_);
        dialogo_->show();
        if (AlMostrar) AlMostrar(*dialogo_);
    }
    // 250 of 2000 gives 250 * 1000 / 2000 = 125 thousandths; 3000 of 2000 gives 1500, held to
    // 1000.
    if (dialogo_) dialogo_->setValue(int(std::clamp<qint64>(hecho * 1000 / total_, 0, 1000)));
    if (app) QApplication::processEvents(dialogo_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (dialogo_ && dialogo_->wasCanceled()) cancelada_ = true;
    // The flag is not cleared here, so a further call after a cancel throws again.
    if (cancelada_) throw Cancelada();
}

// The function holds a pointer to this object and must not be called after it is destroyed.
std::function<void(qint64, qint64)> Progreso::funcion() {
    return [this](qint64 hecho, qint64 total) { avanza(hecho, total); };
}

}  // namespace qv::ui
