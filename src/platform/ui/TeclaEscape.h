#pragma once

class QAbstractButton;
class QWidget;

namespace qv::ui {

// The button of `ventana` that closes it: the one captioned "Salir" (its
// mnemonic aside), shown or not; nullptr when it has none.
QAbstractButton *botonSalir(QWidget *ventana);

// Escape presses the window's "Salir" button (its own close, with the
// pending-data question where the window asks it), for a window that has
// one and gives Escape no other use: no shortcut of its own on Escape and
// not a dialog (a dialog rejects on Escape already).  Settled once the
// window has shown, after what the window itself binds as it opens.  A
// press while the button is hidden or disabled does nothing.
void escapeSale(QWidget *ventana);

// Whether Escape does something else in `ventana` than press its "Salir"
// (a shortcut, button or action of the window's own on Escape).
bool escapeTieneOtroUso(QWidget *ventana);

}  // namespace qv::ui
