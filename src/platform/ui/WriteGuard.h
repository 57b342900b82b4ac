#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace qv::ui {

// No box may open while a write transaction is open: the user's answer would
// keep the firm's write lock, and every other user's save would wait and
// fail.  A save checks first, writes in one unit of work and shows its
// messages after the commit or rollback (DeferredMessages below).
//
// writeOpen tells whether a write is open now; the program and the tests
// install it over the database connections, which this layer does not know.
// refuse is called with the box's text when one is requested inside a
// write.  Without refuse: a debug build throws DialogInsideWrite (the
// transaction rolls back and the developer sees the box's text); a release
// build logs it and shows the box all the same, so the user never loses a
// message.  An empty writeOpen removes the guard.
//
// A progress dialog is not a box: qv::ui::Espera and qv::ui::Progreso show
// inside a write without asking the guard, since they take no decision (their
// one button ends the work, and its unit of work rolls back).  Anything that
// asks or tells the user something is a box and is refused.
struct WriteGuard {
    std::function<bool()> writeOpen;
    std::function<void(const QString &text)> refuse;
};
// Installs the guard and gives back the one it replaces.
WriteGuard setWriteGuard(WriteGuard guard);
// Whether the installed guard sees a write open now.
bool writeOpen();
// Called by every Dialogs service before it shows a box, with the box's text.
void checkNoWriteOpen(const QString &text);

// A box requested while a write transaction was open (debug builds).
class DialogInsideWrite : public std::logic_error {
public:
    explicit DialogInsideWrite(const QString &text);
};

// The shape of every save: checks first (their messages at once), then one
// unit of work, and its messages after it ends.  Declared before the unit of
// work's Transaction (so it outlives it), it installs itself and holds back,
// in order, every plain message (an Ok box: nothing to answer) requested
// while a write is open; they show at the first box requested once the write
// has ended, at flush(), or when this object ends.  A question cannot wait
// for its answer: inside a write it stays refused.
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

    // Shows what waits.
    void flush();
    // The texts still waiting.
    QStringList waiting() const;

    Answer show(const MessageRequest &request) override;
    std::optional<QString> input(const InputRequest &request) override;
    int choose(const ChoiceRequest &request) override;
    QStringList chooseFiles(const FileRequest &request) override;

private:
    // The service it was installed over (the real boxes when none).
    Dialogs &below() const;

    Dialogs *previous_ = nullptr;
    QList<MessageRequest> waiting_;
};

}  // namespace qv::ui
