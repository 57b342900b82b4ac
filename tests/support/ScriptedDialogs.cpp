/*
 * Answers the application's dialogs from queues filled beforehand by the test. Each kind of
 * question has its own queue, so answers keep their order within a kind but not between kinds.
 * Every box is first checked with checkNoWriteOpen, then copied into a Shown record, and then
 * answered through registra or responde.
 */
#include "tests/support/ScriptedDialogs.h"

#include "platform/ui/WriteGuard.h"

namespace qv::ui {

ScriptedDialogs::ScriptedDialogs() {
    previous_ = Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // Puts back whatever was installed before, so nested instances must end in the reverse order
    // of their creation.
    Dialogs::install(previous_);
}

ScriptedDialogs &ScriptedDialogs::answer(Answer a) {
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerInput(std::optional<QString> text) {
    inputs_.push_back(std::move(text));
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerChoice(int index) {
    choices_.push_back(index);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFiles(QStringList paths) {
    files_.push_back(std::move(paths));
    return *this;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Shown &s : shown_) out << s.text;
    return out;
}

int ScriptedDialogs::unscripted() const {
    int n = 0;
    for (const Shown &s : shown_) n += s.unscripted ? 1 : 0;
    return n;
}

// Drops unused answers along with the record, so pending() and unscripted() both return to 0;
// onShow stays set.
void ScriptedDialogs::clear() {
    shown_.clear();
    answers_.clear();
    inputs_.clear();
    choices_.clear();
    files_.clear();
}

Answer ScriptedDialogs::show(const MessageRequest &request) {
    checkNoWriteOpen(request.text);
    Shown s;
    s.kind = Kind::Message;
    s.caption = request.caption;
    s.text = request.text;
    s.icon = request.icon;
    s.buttons = request.buttons;
    // A box with only "Aceptar" takes no scripted answer.
    if (request.buttons == Buttons::Ok) return registra(s, Answer::Ok);
    // The fallback must be a button the box has: No for a YesNo box, Cancel for the others that
    // reach this line.
    return responde(answers_, s, request.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
}

std::optional<QString> ScriptedDialogs::input(const InputRequest &request) {
    checkNoWriteOpen(request.prompt);
    Shown s;
    s.kind = Kind::Input;
    s.caption = request.caption;
    s.text = request.prompt;
    s.password = request.password;
    // An empty optional means cancelled, which differs from an empty text that was accepted.
    return responde(inputs_, s, std::optional<QString>());
}

int ScriptedDialogs::choose(const ChoiceRequest &request) {
    checkNoWriteOpen(request.text);
    Shown s;
    s.kind = Kind::Choice;
    s.caption = request.caption;
    s.text = request.text;
    s.icon = request.icon;
    s.choices = request.buttons;
    s.focused = request.focused;
    // Without a scripted index the focused button is pressed: a box with focused = 1 gives 1 and
    // counts as unscripted.
    return responde(choices_, s, request.focused);
}

// An unscripted file question is cancelled.
QStringList ScriptedDialogs::chooseFiles(const FileRequest &request) {
    checkNoWriteOpen(request.caption);
    Shown s;
    s.kind = Kind::File;
    s.caption = request.caption;
    // A file request is recorded with its caption as text too, so texts() and lastText() show it
    // like any other box.
    s.text = request.caption;
    s.file = request.kind;
    s.start = request.start;
    s.filter = request.filter;
    return responde(files_, s, QStringList());
}

}  // namespace qv::ui
