/*
 * Passes messages, questions and file choices to one replaceable service. The free functions build
 * a request and hand it to Dialogs::current(), which is the installed service or else the shared
 * WidgetDialogs. WidgetDialogs calls checkNoWriteOpen before it opens a box, so the write guard
 * can object to waiting on the user in the middle of a write. DeferredMessages installs itself for
 * its lifetime, holds back the Ok-only messages raised during an open write, and shows them later
 * through the service it replaced.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/TFormaDialogo.h"
#include "platform/ui/WriteGuard.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace qv::ui {
namespace {

// Null when no window of the program is active; the box then opens without a parent.
QWidget *parentWindow() {
    return QApplication::activeWindow();
}

QString captionOr(const QString &caption) {
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

// Real message boxes, with Spanish buttons whatever translation is loaded.
class WidgetDialogs : public Dialogs {
public:
    Answer show(const MessageRequest &r) override {
        // Comes before the box is built: when the guard throws, nothing is shown, and when it
        // returns, the box opens as usual.
        checkNoWriteOpen(r.text);
        QMessageBox box(parentWindow());
        box.setWindowTitle(captionOr(r.caption));
        box.setText(r.text);
        switch (r.icon) {
            case Icon::None:
                box.setIcon(QMessageBox::NoIcon);
                break;
            case Icon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case Icon::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case Icon::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case Icon::Question:
                box.setIcon(QMessageBox::Question);
                break;
        }
        // A button that isn't added stays null, and the code below tells from that which set was
        // asked for.
        QAbstractButton *ok = nullptr, *yes = nullptr, *no = nullptr, *cancel = nullptr;
        switch (r.buttons) {
            case Buttons::Ok:
                ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
                break;
            case Buttons::OkCancel:
                ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
                cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
                break;
            case Buttons::YesNo:
                yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
                no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
                break;
            case Buttons::YesNoCancel:
                yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
                no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
                cancel = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
                break;
        }
        // Enter takes the affirmative answer: Ok where the box has one, otherwise Yes.
        box.setDefaultButton(qobject_cast<QPushButton *>(ok ? ok : yes));
        // Esc and the title bar's close button take the mildest answer there is: Cancel, then No,
        // then Ok. A Yes/No box closed with Esc therefore gives No.
        if (cancel)
            box.setEscapeButton(cancel);
        else if (no)
            box.setEscapeButton(no);
        else
            box.setEscapeButton(ok);
        box.setAttribute(Qt::WA_QuitOnClose, false);  // a box never ends the program
        box.exec();
        QAbstractButton *pressed = box.clickedButton();
        // The null test is needed: with no button clicked, pressed would equal each button that
        // was not added, and an Ok box would answer Yes.
        if (pressed && pressed == yes) return Answer::Yes;
        if (pressed && pressed == ok) return Answer::Ok;
        if (pressed && pressed == no) return Answer::No;
        // Reached through Cancel or when no button was clicked. An Ok box still answers Ok, a box
        // with Cancel answers Cancel, and a Yes/No box answers No.
        if (r.buttons == Buttons::Ok) return Answer::Ok;
        return cancel ? Answer::Cancel : Answer::No;
    }

    std::optional<QString> input(const InputRequest &r) override {
        checkNoWriteOpen(r.prompt);
        QInputDialog dlg(parentWindow());
        dlg.setWindowTitle(captionOr(r.caption));
        dlg.setLabelText(r.prompt);
        dlg.setTextValue(r.value);
        dlg.setTextEchoMode(r.password ? QLineEdit::Password : QLineEdit::Normal);
        dlg.setOkButtonText(QStringLiteral("Aceptar"));
        dlg.setCancelButtonText(QStringLiteral("Cancelar"));
        dlg.setAttribute(Qt::WA_QuitOnClose, false);
        // Cancelling gives nullopt, while accepting an empty edit gives an empty text, so a caller
        // can tell the two apart.
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        return dlg.textValue();
    }

    int choose(const ChoiceRequest &r) override {
        checkNoWriteOpen(r.text);
        TFormaDialogo dlg(captionOr(r.caption), r.text, r.icon, r.buttons, nullptr, r.focused, parentWindow());
        return dlg.ShowModal();
    }

    QStringList chooseFiles(const FileRequest &r) override {
        // A file request has no message text, so the caption tells the guard which question was
        // asked.
        checkNoWriteOpen(r.caption);
        QWidget *parent = parentWindow();
        QString uno;
        switch (r.kind) {
            case FileQuestion::Open:
                uno = QFileDialog::getOpenFileName(parent, r.caption, r.start, r.filter);
                break;
            case FileQuestion::OpenMany:
                return QFileDialog::getOpenFileNames(parent, r.caption, r.start, r.filter);
            case FileQuestion::Save:
                uno = QFileDialog::getSaveFileName(parent, r.caption, r.start, r.filter);
                break;
            case FileQuestion::Folder:
                uno = QFileDialog::getExistingDirectory(parent, r.caption, r.start);
                break;
        }
        // The Qt functions give an empty path on cancel; it becomes an empty list here, not a list
        // holding one empty path.
        return uno.isEmpty() ? QStringList() : QStringList{uno};
    }
};

// Not owned. Null means that the real message boxes are in use.
Dialogs *installed = nullptr;
WriteGuard guardia;

Dialogs &realDialogs() {
    static WidgetDialogs real;
    return real;
}

}  // namespace

Dialogs &Dialogs::current() {
    return installed ? *installed : realDialogs();
}

// The service given back lets callers nest: each one reinstalls what it replaced, in the reverse
// order of installing.
Dialogs *Dialogs::install(Dialogs *dialogs) {
    Dialogs *previous = installed;
    installed = dialogs;
    return previous;
}

// Gives back the guard it replaces, so the caller can restore it afterwards.
WriteGuard setWriteGuard(WriteGuard guard) {
    return std::exchange(guardia, std::move(guard));
}

DialogInsideWrite::DialogInsideWrite(const QString &text)
    : std::logic_error(
          QStringLiteral("Se pidió un mensaje con una escritura abierta: %1").arg(text).toUtf8().toStdString()) {}

// With no writeOpen function set, no write counts as open and the checks let every box through.
bool writeOpen() {
    return guardia.writeOpen && guardia.writeOpen();
}

// With a write open, a refuse function decides first: if it returns, the caller goes on and shows
// its box. Without one, a debug build throws DialogInsideWrite, and a build with NDEBUG logs a
// warning and lets the box show.
void checkNoWriteOpen(const QString &text) {
    if (!writeOpen()) return;
    if (guardia.refuse) {
        guardia.refuse(text);
        return;
    }
#ifndef NDEBUG
    throw DialogInsideWrite(text);
#else
    qWarning("Mensaje mostrado con una escritura abierta: %s", qPrintable(text));
#endif
}

// The destructor reinstalls previous_ whatever is installed by then, so nested objects must end in
// the reverse order of their creation.
DeferredMessages::DeferredMessages() : previous_(Dialogs::install(this)) {}

DeferredMessages::~DeferredMessages() {
    // Ends after the unit of work it was declared before: what waits shows
    // now, even on the way out of an error (a failing box must not end the
    // program).
    try {
        flush();
    } catch (const std::exception &e) {
        qWarning("Mensajes pendientes no mostrados: %s", e.what());
    } catch (...) {
    }
    Dialogs::install(previous_);
}

// Each message leaves the list before its box opens, so a box that throws is not shown again by a
// later flush, nor is one still open shown twice by a nested call. Messages behind one that throws
// stay in the list.
void DeferredMessages::flush() {
    // Shown through the service below, whose own guard speaks when the
    // write is still open.
    while (!waiting_.isEmpty()) below().show(waiting_.takeFirst());
}

Dialogs &DeferredMessages::below() const {
    return previous_ ? *previous_ : realDialogs();
}

QStringList DeferredMessages::waiting() const {
    QStringList t;
    for (const MessageRequest &r : waiting_) t << r.text;
    return t;
}

Answer DeferredMessages::show(const MessageRequest &request) {
    // An Ok box has a single possible answer, so that answer can be given before the box is seen.
    // The other sets need the user's real choice and go on to the service below even during a
    // write.
    if (request.buttons == Buttons::Ok && writeOpen()) {
        waiting_ << request;
        return Answer::Ok;
    }
    // Keeps the order in which messages were raised: with A and B waiting, a C shown after the
    // write ends appears third. The input, choose and chooseFiles methods do the same.
    if (!writeOpen()) flush();
    return below().show(request);
}

std::optional<QString> DeferredMessages::input(const InputRequest &request) {
    if (!writeOpen()) flush();
    return below().input(request);
}

int DeferredMessages::choose(const ChoiceRequest &request) {
    if (!writeOpen()) flush();
    return below().choose(request);
}

QStringList DeferredMessages::chooseFiles(const FileRequest &request) {
    if (!writeOpen()) flush();
    return below().chooseFiles(request);
}

QString confirmationCaption() {
    return QStringLiteral("Confirmación");
}

void message(const QString &text, Icon icon) {
    Dialogs::current().show({{}, text, icon, Buttons::Ok});
}

void errorBox(const QString &text) {
    Dialogs::current().show({{}, text, Icon::Error, Buttons::Ok});
}

bool confirm(const QString &text) {
    // Closing the box without choosing gives No, so it counts as a refusal.
    return Dialogs::current().show({confirmationCaption(), text, Icon::Question, Buttons::YesNo}) == Answer::Yes;
}

Answer confirmYesNoCancel(const QString &text) {
    return Dialogs::current().show({confirmationCaption(), text, Icon::Question, Buttons::YesNoCancel});
}

std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value, bool password) {
    return Dialogs::current().input({caption, prompt, value, password});
}

namespace {
// Brings the list down to the single path its callers return; a cancelled choice becomes an empty
// string.
QString unArchivo(const FileRequest &request) {
    const QStringList elegidos = Dialogs::current().chooseFiles(request);
    return elegidos.isEmpty() ? QString() : elegidos.first();
}
}  // namespace

QString openFileName(const QString &caption, const QString &start, const QString &filter) {
    return unArchivo({FileQuestion::Open, caption, start, filter});
}

QStringList openFileNames(const QString &caption, const QString &start, const QString &filter) {
    return Dialogs::current().chooseFiles({FileQuestion::OpenMany, caption, start, filter});
}

QString saveFileName(const QString &caption, const QString &start, const QString &filter) {
    return unArchivo({FileQuestion::Save, caption, start, filter});
}

QString existingDirectory(const QString &caption, const QString &start) {
    return unArchivo({FileQuestion::Folder, caption, start, {}});
}

}  // namespace qv::ui
