#pragma once

#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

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

// Every message, confirmation and input box of the program goes through the
// one installed Dialogs service, so that tests can answer them from a script
// (ScriptedDialogs) and no test ever blocks on a window.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the box and gives the button pressed (Cancel, or No without a
    // Cancel button, when the box is closed otherwise).
    Answer show(const MessageRequest &request);
    // Gives the text typed, or nothing when the box was cancelled.
    std::optional<QString> input(const InputRequest &request);
    // Shows a box with the caller's buttons and gives the index of the one
    // pressed; the box does not close any other way.  The list is never empty.
    int choose(const ChoiceRequest &request);

    // The service in use: the one installed last, else real message boxes.
    static Dialogs &current();
    // Installs a service (nullptr: the real message boxes again) and gives
    // back the one it replaces.  The caller keeps ownership.
    static Dialogs *install(Dialogs *dialogs);

    // No box may open while a write transaction is open: the user's answer
    // would keep the firm's write lock, and every other user's save would
    // wait and fail.  A save checks first, writes in one unit of work and
    // shows its messages after the commit or rollback.  writeOpen tells
    // whether a write is open now (the program and the tests install it
    // over the database connections, which this layer does not know);
    // refuse is called with the box's text when one is requested inside a
    // write.  Without refuse: a debug build throws DialogInsideWrite (the
    // transaction rolls back and the developer sees the box's text); a
    // release build logs it and shows the box all the same, so the user
    // never loses a message.  An empty writeOpen removes the guard.  Gives
    // back the guard it replaces.
    struct WriteGuard {
        std::function<bool()> writeOpen;
        std::function<void(const QString &text)> refuse;
    };
    static WriteGuard setWriteGuard(WriteGuard guard);
    // Whether the installed guard sees a write open now.
    static bool writeOpen();

protected:
    // The boxes themselves, reached through show, input and choose once the
    // guard has let them through.
    virtual Answer present(const MessageRequest &request) = 0;
    virtual std::optional<QString> ask(const InputRequest &request) = 0;
    virtual int pick(const ChoiceRequest &request) = 0;

private:
    friend class DeferredMessages;
    static void guard(const QString &text);
    // True for a service that holds plain messages back while a write is
    // open (they are not shown then, so the guard lets them through).
    virtual bool holdsPlainMessages() const { return false; }
};

// The shape of every save: checks first (their messages at once), then one
// unit of work, and its messages after it ends.  Declared before the unit
// of work's Transaction (so it outlives it), it installs itself and holds
// back, in order, every plain message (an Ok box: nothing to answer)
// requested while a write is open; they show at the first box requested
// once the write has ended, at flush(), or when this object ends.  A
// question cannot wait for its answer: inside a write it stays refused.
//
//     qv::ui::DeferredMessages avisos;
//     try {
//         qv::db::Transaction operacion(cnn);
//         if (func->AltaX(...) <= 0) { qv::ui::message(func->MensajeError); return; }
//         ...
//         operacion.commit();
//     } catch (const qv::db::DbError &e) { qv::ui::message(e.text()); return; }
//     qv::ui::message("... se guardó correctamente");   // after the commit
class DeferredMessages : public Dialogs {
public:
    DeferredMessages();
    ~DeferredMessages() override;
    DeferredMessages(const DeferredMessages &) = delete;
    DeferredMessages &operator=(const DeferredMessages &) = delete;

    // Shows what waits (when no write is open any more).
    void flush();
    // The texts still waiting.
    QStringList waiting() const;

protected:
    Answer present(const MessageRequest &request) override;
    std::optional<QString> ask(const InputRequest &request) override;
    int pick(const ChoiceRequest &request) override;

private:
    bool holdsPlainMessages() const override { return true; }
    // The service it was installed over (the real boxes when none).
    Dialogs &below() const;

    Dialogs *previous_ = nullptr;
    QList<MessageRequest> waiting_;
};

// A box requested while a write transaction was open (debug builds).
class DialogInsideWrite : public std::logic_error {
public:
    explicit DialogInsideWrite(const QString &text);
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

// The caption of every confirmation box.
QString confirmationCaption();

}  // namespace qv::ui
