#pragma once

// The period of the freight reports that run on a day or on a month: the
// day's date, or the month and year typed, checked and turned into the
// half-open range [desde, hasta) their queries read.
#include "platform/ui/Dialogs.h"
#include "platform/ui/CapturaNumerica.h"

#include <QDate>
#include <QLineEdit>

namespace qv::reports {

struct PeriodoDiaMes {
    int dia = 0;  // 0 on a monthly run
    int mes = 0;
    int ejercicio = 0;
    QDate desde;
    QDate hasta;
};

// False, with its message shown, when the day is not a date, the month or
// year hold letters (refused at their field) or fall outside their range.
inline bool leePeriodoDiaMes(bool diario, const QDate &fecha, QLineEdit *edtMes, QLineEdit *edtEjercicio,
                             PeriodoDiaMes &p) {
    if (diario) {
        if (!fecha.isValid() || fecha <= QDate(1900, 1, 1)) {
            qv::ui::message(QStringLiteral("Capture una fecha válida"));
            return false;
        }
        p = {fecha.day(), fecha.month(), fecha.year(), fecha, fecha.addDays(1)};
        return true;
    }
    int mes = 0;
    int ejercicio = 0;
    if (!qv::ui::enteroDe(edtMes, mes) || !qv::ui::enteroDe(edtEjercicio, ejercicio)) return false;
    if (mes < 1 || mes > 12) {
        qv::ui::message(QStringLiteral("Capture un número de mes inicial válido"));
        return false;
    }
    if (ejercicio <= 1900 || ejercicio > 9999) {
        qv::ui::message(QStringLiteral("El ejercicio debe ser mayor a 1900"));
        return false;
    }
    const QDate inicio(ejercicio, mes, 1);
    p = {0, mes, ejercicio, inicio, inicio.addMonths(1)};
    return true;
}

}  // namespace qv::reports
