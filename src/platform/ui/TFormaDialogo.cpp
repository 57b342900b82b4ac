/*
 * Builds a message box in its constructor, with a fixed geometry worked out from the font and the
 * texts, and answers with the index of the button pressed. BotonClick is where an answer is made:
 * it stores Resultado, raises BotonPresionado and accepts. closeEvent and reject look at that flag
 * and refuse to end the box before it is up. MsgBox does not build the box itself; it passes the
 * request to the current Dialogs service.
 */
#include "platform/ui/TFormaDialogo.h"

#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <stdexcept>

namespace {

QStyle::StandardPixmap pixmapDe(qv::ui::Icon icono) {
    switch (icono) {
        case qv::ui::Icon::Warning:
            return QStyle::SP_MessageBoxWarning;
        case qv::ui::Icon::Error:
            return QStyle::SP_MessageBoxCritical;
        case qv::ui::Icon::Information:
            return QStyle::SP_MessageBoxInformation;
        case qv::ui::Icon::Question:
            return QStyle::SP_MessageBoxQuestion;
        case qv::ui::Icon::None:
            break;
    }
    return QStyle::SP_CustomBase;
}

}  // namespace

qv::ui::Icon IconoDeTipo(int tipo) {
    switch (tipo) {
        case 0:
            return qv::ui::Icon::Warning;
        case 1:
            return qv::ui::Icon::Error;
        case 2:
            return qv::ui::Icon::Information;
        case 3:
            return qv::ui::Icon::Question;
        default:
            return qv::ui::Icon::None;
    }
}

TFormaDialogo::TFormaDialogo(const QString &caption, const QString &mensaje, qv::ui::Icon icono,
                             const QStringList &botones, std::function<void()> callback, int enfocado, QWidget *parent)
    : QDialog(parent), Icono(icono), callback_(std::move(callback)) {
    setWindowTitle(caption);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    const QFontMetrics fm(font());

    // Every button as wide and high as the largest caption needs.
    int anchoTexto = 0, altoTexto = 0;
    // An ampersand only marks the shortcut letter and is not drawn as such, so it is left out of
    // the measured width.
    for (const QString &b : botones) {
        anchoTexto = std::max(anchoTexto, fm.horizontalAdvance(QString(b).remove(QLatin1Char('&'))));
        altoTexto = std::max(altoTexto, fm.height());
    }
    // A widest caption of 40 pixels gives 56, raised to the minimum of 75; one of 100 gives 116.
    const int w = std::max(anchoTexto + 16, 75);
    const int h = std::max(altoTexto + 8, 25);

    imgIcono = new QLabel(this);
    imgIcono->setObjectName(QStringLiteral("imgIcono"));
    imgIcono->setGeometry(11, 11, 32, 32);
    if (icono != qv::ui::Icon::None)
        imgIcono->setPixmap(style()->standardIcon(pixmapDe(icono), nullptr, this).pixmap(32, 32));

    lblMensaje = new QLabel(mensaje, this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setTextFormat(Qt::PlainText);
    // The icon's place is kept even when there is no icon, so the message starts at x = 11 + 32 +
    // 16 = 59 in either case.
    lblMensaje->move(imgIcono->x() + imgIcono->width() + 16, 16);
    lblMensaje->adjustSize();

    const int n = int(botones.size());
    // Gaps of 8 lie between buttons, none after the last: two buttons of 75 take 2 * 83 - 8 = 158.
    // The box is then at least 178 wide, and at that width the row starts at 89 - 79 = 10.
    const int filaBotones = n * (w + 8) - 8;
    const int anchoCliente = std::max(lblMensaje->x() + lblMensaje->width() + 16, filaBotones + 20);
    const int abajo = std::max(lblMensaje->y() + lblMensaje->height(), imgIcono->y() + imgIcono->height());
    // The 28 is 16 above the buttons and 12 below them.
    setFixedSize(anchoCliente, abajo + h + 28);

    const int primero = anchoCliente / 2 - filaBotones / 2;
    for (int i = 0; i < n; ++i) {
        auto *b = new QPushButton(botones[i], this);
        b->setObjectName(QStringLiteral("btnOpcion%1").arg(i));
        b->setGeometry(primero + i * (w + 8), abajo + 16, w, h);
        b->setAutoDefault(true);
        // The index is captured by value, so each button reports its own position in the caller's
        // list.
        connect(b, &QPushButton::clicked, this, [this, i] { BotonClick(i); });
        Botones.append(b);
    }
    if (enfocado >= 0 && enfocado < n) {
        Botones[enfocado]->setDefault(true);
        Botones[enfocado]->setFocus();
    }
}

// The dialog's own result code is dropped: it is the same for every button that accepts, and only
// Resultado tells them apart.
int TFormaDialogo::ShowModal() {
    QApplication::beep();
    qv::ui::showModal(*this);
    return Resultado;
}

void TFormaDialogo::BotonClick(int indice) {
    // With a callback and three buttons, index 2 runs the callback and records nothing, while 0
    // and 1 still answer and close.
    if (callback_ && indice == Botones.size() - 1) {
        callback_();
        return;
    }
    Resultado = indice;
    // Raised before accept(), so that a close event arriving while the box ends is let through.
    BotonPresionado = true;
    accept();
}

void TFormaDialogo::keyPressEvent(QKeyEvent *event) {
    // Alt+F4 and Escape do not answer the question.
    if ((event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_Escape) {
        // Accepted here so that the key goes neither to QDialog, which rejects on Escape, nor on
        // to a parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormaDialogo::closeEvent(QCloseEvent *event) {
    if (BotonPresionado)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TFormaDialogo::reject() {
    // Only a button ends the box.
    if (BotonPresionado) QDialog::reject();
}

int MsgBox(const QString &caption, const QString &mensaje, int tipo, const QStringList &botones, int enfocado) {
    if (botones.isEmpty()) throw std::invalid_argument("MsgBox: Debe haber al menos un botón.");
    return qv::ui::Dialogs::current().choose({caption, mensaje, IconoDeTipo(tipo), botones, enfocado});
}
