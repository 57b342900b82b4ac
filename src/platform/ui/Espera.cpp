#include "platform/ui/Espera.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

namespace qv::ui {

int Espera::UmbralMs = 2000;
std::function<void(QProgressDialog &)> Espera::AlMostrar;

Espera::Espera(const QString &texto, QWidget *ventana)
    : texto_(texto),
      ventana_(ventana ? ventana->window() : QApplication::activeWindow()),
      alcance_([this] { return paso(); }) {
    reloj_.start();
    if (ventana_ && ventana_->isEnabled()) {
        ventana_->setEnabled(false);
        deshabilitada_ = true;
    }
}

Espera::~Espera() {
    progreso_.reset();
    if (deshabilitada_ && ventana_) ventana_->setEnabled(true);
}

bool Espera::paso() {
    if (!cancelada_ && !progreso_ && reloj_.elapsed() >= UmbralMs && QApplication::instance()) {
        progreso_ = std::make_unique<QProgressDialog>(texto_, QStringLiteral("Cancelar"), 0, 0);
        progreso_->setWindowTitle(QStringLiteral("Espere por favor"));
        // Without a parent (a child of the disabled window would be disabled
        // too); only the dialog takes input while it shows: its cancel is the
        // one thing the user can do.
        progreso_->setWindowModality(Qt::ApplicationModal);
        progreso_->setMinimumDuration(0);
        QObject::connect(progreso_.get(), &QProgressDialog::canceled, [this] { cancelada_ = true; });
        progreso_->show();
        if (AlMostrar) AlMostrar(*progreso_);
    }
    if (QApplication::instance())
        QApplication::processEvents(progreso_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (progreso_ && progreso_->wasCanceled()) cancelada_ = true;
    return !cancelada_;
}

bool Espera::pausa(int milisegundos) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milisegundos) {
        if (!paso()) return false;
        QThread::msleep(10);
    }
    return !cancelada_;
}

}  // namespace qv::ui
