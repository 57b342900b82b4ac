#pragma once

#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;

namespace qv::ui {

class Grid;

// A typed value that is not a number, with the field (or grid cell) that
// holds it, so the window can put the focus there.
class CampoNoNumerico : public TextConversionError {
public:
    CampoNoNumerico(const TextConversionError &error, QWidget *campo, int columna = -1, int fila = -1)
        : TextConversionError(error), campo_(campo), columna_(columna), fila_(fila) {}
    QWidget *campo() const { return campo_; }
    // The grid cell, when the field is a grid (-1 otherwise).
    int columna() const { return columna_; }
    int fila() const { return fila_; }

private:
    QPointer<QWidget> campo_;
    int columna_;
    int fila_;
};

// The strict readers of one field: blank is 0, a text that is not a number
// throws CampoNoNumerico naming the field (qv::importeDeTexto, qv::tasaDeTexto).
Currency importeDe(const QLineEdit *campo);
Rate tasaDe(const QLineEdit *campo);
Currency importeDe(const Grid *grid, int columna, int fila);
// The text of a cell of any grid view (`vista`), told by its column and row.
Currency importeDeCelda(const QString &texto, QWidget *vista, int columna, int fila);
Rate tasaDeCelda(const QString &texto, QWidget *vista, int columna, int fila);
// The text of an editable list (a rate picked or typed).
Currency importeDe(const QComboBox *lista);
Rate tasaDe(const Grid *grid, int columna, int fila);
// The whole number of a period or range field (blank is 0): a text that is
// not one shows "'x' no es un valor entero válido" through Dialogs and gives
// false, `valor` untouched, so the caller runs nothing.
bool enteroDe(const QLineEdit *campo, int &valor);
// The same for a document number (a folio).
bool enteroDe(const QLineEdit *campo, qint64 &valor);
// The whole number typed in a field, read strictly (blank is 0): a text that
// is not one throws CampoNoNumerico with "'x' no es un valor entero válido"
// naming the field, so the handler stops there with the focus on it (0
// while a LecturaTolerante lives).  The 64-bit one for a document number.
int enteroDe(const QLineEdit *campo);
qint64 folioDe(const QLineEdit *campo);
// The same of a grid cell (a day, month or voucher number typed in a row),
// the error naming the cell.
int enteroDe(const Grid *grid, int columna, int fila);
// Whether the field holds a whole number (blanks around it allowed; blank
// text is none), `valor` given it; false, `valor` untouched, otherwise.  No
// message: for a caller that answers a text that is not one itself.
bool esEnteroEn(const QLineEdit *campo, int &valor);
bool esEnteroEn(const QLineEdit *campo, qint64 &valor);
// enteroDe that, refusing, also puts the cursor on the field.
bool enteroEn(QLineEdit *campo, int &valor);
bool enteroEn(QLineEdit *campo, qint64 &valor);
// Reads the given columns of every row below the fixed ones as amounts, so a
// save checks what was typed into a grid before its unit of work opens.
void compruebaNumeros(const Grid *grid, std::initializer_list<int> columnas);

// Quantity times price as an amount (unrounded).  Both may be within what a
// typed amount holds while their product is not, and an amount past a
// Currency's range wraps round to nonsense: such a product throws
// CampoNoNumerico with "El importe de la línea es mayor al máximo
// permitido." naming `campo` (the price typed), so the line handler stops
// with the focus there.  0 while a LecturaTolerante lives (live totals).
Currency importeDeProducto(double cantidad, double precio, QWidget *campo);

// Gives every amount field of `ventana` (a line edit whose form sets the
// property "importe") the width that shows "9,999,999.99" whole in its own
// font, so a layout never squeezes a price below what it holds.
void anchoDeImportes(QWidget *ventana);

// Shows "'x' no es un valor numérico válido." through Dialogs and puts the
// focus on the field that holds the text: the one the error names, else the
// first line edit of `ventana` (visible ones first) whose text is the text
// typed, else the first grid cell of `ventana` that holds it (the grid takes
// the focus with that cell current).
void avisaNoNumerico(const TextConversionError &error, QWidget *ventana);

// Runs a save or accept-line handler.  When a value it reads is not a number
// the handler stops there (its unit of work, if it opened one, has rolled
// back as the error left it), the message is shown and the focus goes to the
// field; the result is then false.  Save and accept-line handlers read their
// typed values strictly before they write, so nothing is half-written.
template <class F>
bool capturaNumerica(QWidget *ventana, F &&handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const TextConversionError &error) {
        avisaNoNumerico(error, ventana);
        return false;
    }
}

// The same as a slot for connect(): conCapturaNumerica(this, [this] { btnGuardarClick(); }).
template <class F>
auto conCapturaNumerica(QWidget *ventana, F handler) {
    return [ventana, handler = std::move(handler)]() mutable { capturaNumerica(ventana, handler); };
}

}  // namespace qv::ui
