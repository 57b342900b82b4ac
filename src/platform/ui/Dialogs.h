#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// One message box: caption (empty: the application's title), text, icon and
// buttons.
struct MessageRequest {
    QString caption;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// One input box; with password set, the edit shows "*" for every character.
struct InputRequest {
    QString caption;
    QString prompt;
    QString value;
    bool password = false;
};

// A message box whose buttons the caller names: the answer is the index of
// the button pressed.  icon: the box's icon and sound; focused: the index of
// the button that starts with the focus.
struct ChoiceRequest {
    QString caption;
    QString text;
    Icon icon = Icon::None;
    QStringList buttons;
    int focused = 0;
};

// One file question: which kind of choice, the caption, the folder or file
// proposed and the name filter ("XML files (*.xml)"; empty: every file).
enum class FileQuestion { Open, OpenMany, Save, Folder };
struct FileRequest {
    FileQuestion kind = FileQuestion::Open;
    QString caption;
    QString start;
    QString filter;
};

// Every message, confirmation and input box of the program goes through the
// one installed Dialogs service, so that tests can answer them from a script
// (ScriptedDialogs) and no test ever blocks on a window.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the box and gives the button pressed (Cancel, or No without a
    // Cancel button, when the box is closed otherwise).
    virtual Answer show(const MessageRequest &request) = 0;
    // Gives the text typed, or nothing when the box was cancelled.
    virtual std::optional<QString> input(const InputRequest &request) = 0;
    // Shows a box with the caller's buttons and gives the index of the one
    // pressed; the box does not close any other way.  The list is never empty.
    virtual int choose(const ChoiceRequest &request) = 0;
    // Gives the files (or the one folder) chosen; empty when the choice was
    // cancelled.  Open, Save and Folder give at most one path.
    virtual QStringList chooseFiles(const FileRequest &request) = 0;

    // The service in use: the one installed last, else real message boxes.
    static Dialogs &current();
    // Installs a service (nullptr: the real message boxes again) and gives
    // back the one it replaces.  The caller keeps ownership.
    static Dialogs *install(Dialogs *dialogs);
};

// Shorthands over Dialogs::current().

// A plain message box titled with the application's title.
void message(const QString &text, Icon icon = Icon::None);
// The application's default error box: an error that no window handled.
void errorBox(const QString &text);
// "Confirmación" with Yes and No; true for Yes.
bool confirm(const QString &text);
// "Confirmación" with Yes, No and Cancel.
Answer confirmYesNoCancel(const QString &text);
// An input box; password: the edit shows "*".  Nothing when cancelled.
std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value = {},
                                bool password = false);
// File questions; an empty text when cancelled.
QString openFileName(const QString &caption, const QString &start = {}, const QString &filter = {});
QStringList openFileNames(const QString &caption, const QString &start = {}, const QString &filter = {});
QString saveFileName(const QString &caption, const QString &start = {}, const QString &filter = {});
QString existingDirectory(const QString &caption, const QString &start = {});

// The caption of every confirmation box.
QString confirmationCaption();

}  // namespace qv::ui
