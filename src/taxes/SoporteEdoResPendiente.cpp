// Placeholder until the income-statement support window lands: opens nothing.
#include "SoporteCalculo.h"

namespace qv::taxes {
QWidget* abreSoporteEdoResultados(QWidget*, const QString&, RegresoSoporte*) { return nullptr; }
}  // namespace qv::taxes
