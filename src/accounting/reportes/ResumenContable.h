#pragma once

// The "CONTABILIDAD" part that report grids close with: the ledger movements
// filed under a document code and ids, grouped by major account and
// subaccount (cargos first), each major account with its cargo and abono
// sums, each subaccount with its amount under "Parcial", and "SUMAS
// IGUALES".  Four columns from `columna`: name, "Parcial", "CARGOS",
// "ABONOS".

#include <QList>
#include <QString>

class ModeloRejilla;

namespace qv::reportes {

// Appends the rows to the model (between its inicia and termina) and gives
// the row of the "CONTABILIDAD" heading, for the caller to merge over
// "Parcial" to "ABONOS" once the rows are shown.
int ResumenContable(ModeloRejilla *m, int columna, const QString &documento, const QList<qint64> &ids);

}  // namespace qv::reportes
