/*
 * Ties a line edit's two ways of being left, losing focus and Enter, to one lookup.
 */
#include "treasury/SalidaDeCampo.h"

#include "platform/ui/EnterKey.h"

#include <QLineEdit>

namespace qv::treasury {

void consultaAlSalir(QLineEdit *campo, QObject *ventana, const std::function<void()> &consulta,
                     const std::function<void()> &siguiente) {
    QObject::connect(campo, &QLineEdit::editingFinished, ventana, [campo, consulta] {
        if (campo->isModified()) consulta();
        campo->setModified(false);
    });
    qv::ui::onEnter(campo, [campo, consulta, siguiente] {
        // Cleared before the lookup, so focus moving away does not run it twice.
        campo->setModified(false);
        consulta();
        if (siguiente) siguiente();
    });
}

}  // namespace qv::treasury
