/*
 * Holds a single gate that keeps no state: each call asks again, and the key is read from
 * dbmAdministrativo when comparing, after the box has closed.
 */
#include "taxes/ClaveContador.h"

#include "data/TdbmAdministrativo.h"
#include "platform/ui/Dialogs.h"

namespace qv::taxes {

bool claveContadorCorrecta() {
    const std::optional<QString> clave = qv::ui::inputBox(
        QStringLiteral("SE REQUIERE CONTRASEÑA"), QStringLiteral("Introduzca la contraseña para modificar:"), {}, true);
    if (clave && !dbmAdministrativo->ClaveModificar.isEmpty() && *clave == dbmAdministrativo->ClaveModificar)
        return true;
    qv::ui::message(QStringLiteral("La clave no es correcta"));
    return false;
}

}  // namespace qv::taxes
