#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>

namespace qv::freight {

// Where a unit's next meter-reading settlement starts: after the previous
// settlement's final reading, except when the meter went past the unit's
// load limit and started again (a dispenser carries on from what it went
// past, a delivery truck from zero); platforms never start again, and a
// load limit of 0 means none.
Currency lecturaInicialSiguiente(const QString &tipoUnidad, Currency limiteCarga, Currency lecturaPrevia);

// A new settlement and the remissions it covers, in one unit of work: the
// unattached remissions of the unit's salesmen dated the settlement day or
// the day before, each attached once with its litres (0 when its lines sum
// to none).  Gives the settlement id, or the refusal (0 or less) with the
// wrapper's message in Tfunc.MensajeError and nothing written.
struct LiquidacionNueva {
    QString tipoUnidad;
    int idCamion = 0, idVendedor = 0, numLiquidacion = 0, idProducto = 0, idCuentaVentas = 0;
    Currency lecturaInicial, lecturaFinal;
    QDate fecha;
};
int guardaLiquidacion(const LiquidacionNueva &l, int *remisiones = nullptr);

}  // namespace qv::freight
