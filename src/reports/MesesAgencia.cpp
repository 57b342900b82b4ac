/*
 * Reads the month and year fields of a report into numbers, or refuses them at the field at fault,
 * and chains Enter through those same fields.
 */
#include "reports/MesesAgencia.h"

#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"

#include <QLineEdit>

namespace qv::reports {

void EnterSiNoVacio(QLineEdit *campo, QWidget *siguiente) {
    qv::ui::onEnter(campo, [campo, siguiente] {
        if (!campo->text().trimmed().isEmpty()) siguiente->setFocus();
    });
}

void EnterDeMeses(QLineEdit *edtInicial, QLineEdit *edtFinal, QLineEdit *edtEjercicio, QWidget *ejecutar) {
    EnterSiNoVacio(edtInicial, edtFinal);
    EnterSiNoVacio(edtFinal, edtEjercicio);
    EnterSiNoVacio(edtEjercicio, ejecutar);
}

bool RechazaEn(const char *mensaje, QWidget *foco) {
    qv::ui::message(QString::fromUtf8(mensaje));
    if (foco) foco->setFocus();
    return false;
}

int EnteroOCero(const QLineEdit *campo) {
    int v = 0;
    qv::ui::esEnteroEn(campo, v);
    return v;
}

bool LeeMeses(QLineEdit *edtInicial, QLineEdit *edtFinal, QLineEdit *edtEjercicio, int &inicial, int &final,
              int &ejercicio) {
    const int e = EnteroOCero(edtEjercicio), i = EnteroOCero(edtInicial), f = EnteroOCero(edtFinal);
    // The year is tested before the months and the first failure returns, so one message shows at
    // a time: with year 1900 and months 0 and 13, just the year is refused.
    if (e <= 1900) return RechazaEn("Seleccione un ejercicio válido", edtEjercicio);
    if (i < 1 || i > 12) return RechazaEn("Seleccione un mes incial válido", edtInicial);
    if (f < 1 || f > 12) return RechazaEn("Seleccione un mes final válido", edtFinal);
    // Equal months pass, so 3 to 3 reads March alone, while 5 to 3 is refused at the first month.
    if (f < i) return RechazaEn("El mes inicial debe ser menor o igual al mes final, verifique", edtInicial);
    inicial = i, final = f, ejercicio = e;
    return true;
}

}  // namespace qv::reports
