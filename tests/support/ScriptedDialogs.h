#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace qv::ui {

// The test double of Dialogs: installs itself while it lives, records every
// box shown and answers from a script instead of waiting for a user.
//
// Plain message boxes (Buttons::Ok) need no script: they are answered Ok.
// Every other box takes the next scripted answer; a box with no scripted
// answer left is recorded as unscripted and answered Cancel (No without a
// Cancel button; nothing for an input box), the safe way out of any question.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Input, Choice, File };
    struct Shown {
        Kind kind = Kind::Message;
        QString caption;  // as requested (empty: the application's title)
        QString text;     // message text or input prompt
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        bool password = false;                   // input box with "*" echo
        QStringList choices;                     // the caller's buttons of a choice box
        int focused = 0;                         // the button of a choice box that had the focus
        FileQuestion file = FileQuestion::Open;  // a file question's kind
        QString start;                           // the file or folder it proposed
        QString filter;                          // its name filter
        bool unscripted = false;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Queues the answer of the next question box.
    ScriptedDialogs &answer(Answer a);
    // Queues the text typed into the next input box (nothing: cancelled).
    ScriptedDialogs &answerInput(std::optional<QString> text);
    // Queues the index of the button pressed in the next choice box.
    ScriptedDialogs &answerChoice(int index);
    // Queues the paths chosen in the next file question (empty: cancelled).
    ScriptedDialogs &answerFiles(QStringList paths);
    ScriptedDialogs &answerFile(const QString &path) { return answerFiles(QStringList{path}); }
    // Called with each box as it is shown, before it is answered (to look at
    // the windows at that moment).
    std::function<void(const Shown &)> onShow;

    const QList<Shown> &shown() const { return shown_; }
    // The texts of every box, in order.
    QStringList texts() const;
    QString lastText() const { return shown_.isEmpty() ? QString() : shown_.last().text; }
    int unscripted() const;
    // Scripted answers not yet used.
    int pending() const { return int(answers_.size() + inputs_.size() + choices_.size() + files_.size()); }
    void clear();

    Answer show(const MessageRequest &request) override;
    std::optional<QString> input(const InputRequest &request) override;
    int choose(const ChoiceRequest &request) override;
    QStringList chooseFiles(const FileRequest &request) override;

private:
    // Records `s` as shown, tells onShow, and gives `respuesta` back.
    template <class T>
    T registra(const Shown &s, T respuesta) {
        shown_.append(s);
        if (onShow) onShow(s);
        return respuesta;
    }
    // The next scripted answer of `cola`; without one the box counts as
    // unscripted and gets `porDefecto` (what closing it would give).
    template <class T>
    T responde(std::deque<T> &cola, Shown &s, T porDefecto) {
        if (cola.empty()) {
            s.unscripted = true;
            return registra(s, std::move(porDefecto));
        }
        T a = std::move(cola.front());
        cola.pop_front();
        return registra(s, std::move(a));
    }

    Dialogs *previous_ = nullptr;
    QList<Shown> shown_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<int> choices_;
    std::deque<QStringList> files_;
};

}  // namespace qv::ui
