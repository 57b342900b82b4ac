#pragma once

class QLineEdit;
class QWidget;

namespace qv::reports {

// The months of a year typed in the agency reports ("Del", "al",
// "Ejercicio"), each checked alone with its message and the focus on its
// field: a year above 1900, months 1 to 12, the first not after the last.  A
// text that is not a number counts as 0 and is refused as such.  The values
// are written only when all pass.
bool LeeMeses(QLineEdit *edtInicial, QLineEdit *edtFinal, QLineEdit *edtEjercicio, int &inicial, int &final,
              int &ejercicio);

// Enter in `campo`, when it is not blank, moves the focus to `siguiente`.
void EnterSiNoVacio(QLineEdit *campo, QWidget *siguiente);
// The months' Enter order: "Del" to "al", "al" to "Ejercicio", "Ejercicio" to
// `ejecutar`, each only when not blank.
void EnterDeMeses(QLineEdit *edtInicial, QLineEdit *edtFinal, QLineEdit *edtEjercicio, QWidget *ejecutar);

// The message, the focus on `foco`; false, for a check's early return.
bool RechazaEn(const char *mensaje, QWidget *foco);

// A whole number typed, 0 when blank or not a number.
int EnteroOCero(const QLineEdit *campo);

}  // namespace qv::reports
