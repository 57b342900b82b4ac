#pragma once

#include <functional>

class QLineEdit;
class QObject;

namespace qv::treasury {

// A field whose value is looked up when it is left: `consulta` runs when the
// user leaves it after changing it, and on Enter, after which `siguiente`
// moves on.  The window disconnects the field from itself as it is torn down
// (hiding the field then would leave it once more).
void consultaAlSalir(QLineEdit *campo, QObject *ventana, const std::function<void()> &consulta,
                     const std::function<void()> &siguiente);

}  // namespace qv::treasury
