#pragma once

#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;

// The message box with the caller's buttons: built in code, sized to its
// message and buttons, closed only by one of its buttons (neither the close
// box nor Alt+F4 nor Escape end it), and answering the index of the button
// pressed.  With a callback, the last button calls it and the box stays open.
class TFormaDialogo : public QDialog {
public:
    TFormaDialogo(const QString &caption, const QString &mensaje, qv::ui::Icon icono, const QStringList &botones,
                  std::function<void()> callback, int enfocado, QWidget *parent = nullptr);

    // Plays the box's sound and shows it modally; gives the index pressed.
    int ShowModal();
    void BotonClick(int indice);

    int Resultado = 0;
    bool BotonPresionado = false;
    qv::ui::Icon Icono = qv::ui::Icon::None;

    QLabel *lblMensaje = nullptr;
    QLabel *imgIcono = nullptr;
    QList<QPushButton *> Botones;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    std::function<void()> callback_;
};

// The box's icon for the kind numbers the journal-entry windows pass:
// 0 warning, 1 error, 2 information, 3 confirmation, anything else none.
qv::ui::Icon IconoDeTipo(int tipo);

// Shows the box through the Dialogs service and gives the index of the button
// pressed.  An empty list of buttons is a programming fault: it throws
// std::invalid_argument "MsgBox: Debe haber al menos un botón." before
// anything is shown.
int MsgBox(const QString &caption, const QString &mensaje, int tipo, const QStringList &botones, int enfocado = 0);
