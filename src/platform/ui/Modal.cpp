#include "platform/ui/Modal.h"

#include "platform/ui/WriteGuard.h"

#include <QDialog>

namespace qv::ui {
namespace {
ScopedModalDriver *activeDriver = nullptr;
}

ScopedModalDriver::ScopedModalDriver(ModalDriver driver) : driver_(std::move(driver)), previous_(activeDriver) {
    activeDriver = this;
}

ScopedModalDriver::~ScopedModalDriver() {
    activeDriver = previous_;
}

int showModal(QDialog &dialog) {
    // A modal window holds the user like a box does: never inside a write.
    checkNoWriteOpen(dialog.windowTitle());
    // Closing a modal window never ends the program, even when it was opened
    // without a visible owner (the menu is hidden while a module window is
    // open, and Qt quits when a window without a visible parent closes and no
    // other top-level window is left).
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    ScopedModalDriver *d = activeDriver;
    if (!d) return dialog.exec();
    ++d->opened_;
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // The driver may open further modal windows; they use the same driver.
    if (d->driver_) d->driver_(dialog);
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

}  // namespace qv::ui
