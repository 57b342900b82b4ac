/*
 * Stores a year balance through func->AltaSaldosEjercicio, taking a result above zero as success
 * and showing func->MensajeError otherwise.
 */
#include "taxes/SaldoGuardado.h"

#include "data/Tfunc.h"
#include "platform/ui/Dialogs.h"

namespace qv::taxes {

bool guardaSaldoEjercicio(const QString &tipoSaldo, int ejercicio, qv::Currency saldo, const QString &que) {
    if (func->AltaSaldosEjercicio(tipoSaldo, ejercicio, saldo) > 0) return true;
    QString motivo = func->MensajeError.trimmed();
    // A blank reason gets a general one, so the message never stops at its colon.
    if (motivo.isEmpty()) motivo = QStringLiteral("la base de datos rechazó el registro.");
    qv::ui::message(QStringLiteral("%1 del ejercicio %2: %3").arg(que).arg(ejercicio).arg(motivo));
    return false;
}

}  // namespace qv::taxes
