#pragma once

#include <QApplication>
#include <QStringList>
#include <exception>
#include <functional>

namespace qv::ui {

// The application object of the program.  An exception that escapes an event
// handler or a slot is shown in the default error box (through Dialogs) and
// the event loop goes on, instead of the program ending.  A typed value that
// is not a number (qv::TextConversionError) shows its message and puts the
// focus back on its field (avisaNoNumerico).  No field's focus handler runs on
// a window whose own class has been destroyed (the field with the focus
// reports losing it while Qt deletes what is left of the window): one guard
// for every window, instead of each window's destructor blocking its fields.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Told the text of every error that escaped a handler, before its box is
    // shown (a test that presses buttons counts them as faults).
    static std::function<void(const QString &)> alEscaparError;
};

// The text of an error for the default error box: the database's or our own
// text, or a generic text for an error of unknown kind.
QString errorText(std::exception_ptr error);

// Shows the error in the default error box, its secrets hidden (hideSecrets).
void showError(std::exception_ptr error);

// Secrets that must never reach the screen, not even inside a database
// driver's error text: the user and password of a connection.  Start-up
// registers those of the central database; every text of the default error
// box goes through hideSecrets.  Empty texts are ignored.
void addSecret(const QString &secret);
// The text with every registered secret replaced by "****" (longer secrets
// first, so one that contains another is hidden whole).
QString hideSecrets(const QString &text);
// The same with the secrets given, for a text shown before any is registered.
QString hideSecrets(QString text, QStringList secrets);

// Brings the running program to the user: restores its windows when they are
// minimised, otherwise raises and activates its active (or frontmost visible)
// window.
void activateApplication();

}  // namespace qv::ui
