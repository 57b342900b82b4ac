// Placeholder until the IVA support window lands: opens nothing.
#include "SoporteCalculo.h"

namespace qv::taxes {
QWidget* abreSoporteIVA(QWidget*, const QString&, RegresoSoporte*) { return nullptr; }
}  // namespace qv::taxes
