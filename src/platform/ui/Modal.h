#pragma once

#include <functional>

class QDialog;

namespace qv::ui {

// Plays the user's part while a modal window is open, in tests.  It gets the
// window already shown; it ends the window the way a user would (a click on
// a button, accept(), reject(), done(code)).
using ModalDriver = std::function<void(QDialog &)>;

// Shows a window modally and gives its result code.  Every modal window of
// the program opens through here, so that a test can drive it without an
// event loop: with a driver installed, the window is shown, handed to the
// driver, and closed (rejected) if the driver left it open.
int showModal(QDialog &dialog);

// Installs a driver for the modal windows opened while it lives; nested
// drivers stack.
class ScopedModalDriver {
public:
    explicit ScopedModalDriver(ModalDriver driver);
    ~ScopedModalDriver();
    ScopedModalDriver(const ScopedModalDriver &) = delete;
    ScopedModalDriver &operator=(const ScopedModalDriver &) = delete;
    // Modal windows opened through this driver.
    int opened() const { return opened_; }

private:
    friend int showModal(QDialog &);
    ModalDriver driver_;
    ScopedModalDriver *previous_ = nullptr;
    int opened_ = 0;
};

}  // namespace qv::ui
