#pragma once

#include <QApplication>
#include <exception>

namespace qv::ui {

// The application object of the program.  An exception that escapes an event
// handler or a slot is shown in the default error box (through Dialogs) and
// the event loop goes on, instead of the program ending.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The text of an error for the default error box: the database's or our own
// text, or a generic text for an error of unknown kind.
QString errorText(std::exception_ptr error);

// Shows the error in the default error box.
void showError(std::exception_ptr error);

// Brings the running program to the user: restores its windows when they are
// minimised, otherwise raises and activates its active (or frontmost visible)
// window.
void activateApplication();

}  // namespace qv::ui
