#pragma once

#include "platform/money/Currency.h"

#include <QString>

namespace qv::db {
class Query;
}

// A gas unit as the unit window and the unit search hand it back to the
// meter-reading settlement: the unit, its load limit (where the meter starts
// again from zero), its dispatcher and the reading its first settlement
// starts from.
struct UnidadDevuelta {
    QString origen;
    int idCamion = 0, numCamion = 0;
    qv::Currency limiteCarga, lecturaInicial;
    int idChofer = 0, numChofer = 0;
    QString nomChofer;
};

// The unit of the query's current row of vista_camiones_datos_completos
// (none past its last row); the origin is the caller's.
UnidadDevuelta unidadDeFila(qv::db::Query &q);

// Implemented by the windows that open the unit window or the unit search
// ("Liquidacion"): called once as they close.
class ReceptorUnidad {
public:
    virtual ~ReceptorUnidad() = default;
    virtual void RecibeUnidad(const UnidadDevuelta &unidad) = 0;
};
