#pragma once

#include "platform/db/Query.h"
#include "platform/money/Currency.h"

// The freight tariffs of the waybill, computed in the firm database: the
// freight of a city by class, the pick-up and delivery charges, the
// insurance rate and the handling charges, each valid from a date.
//
// Each query gives one row with one column `tarifa`: NULL when no tariff
// applies (a date before the first validity date, a weight or value outside
// the catalogue), otherwise the tariff in pesos as a floating-point number
// (the insurance rate as a fraction, 0.012345).  Tarifa() reads it the way
// every caller must: NULL is 0, anything else is rounded to four decimals.
//
// Which row applies:
// - TarifaClaseCiudad (pIDCiudad, pNumClase, pFecha): the newest tariff of
//   the city and class dated on or before the date.
// - TarifaRecEntrega (pTipoRecEntrega "Recolección" or "Entrega",
//   pIDRecEntrega, pFecha, pLimInferior): the catalogue keeps the upper bound
//   of each weight range; the smallest bound not below the weight, and within
//   it the newest tariff dated on or before the date.
// - TarifaSeguro (pFecha, pLimInferior) and TarifaManiobra (pIDManiobra,
//   pFecha, pLimInferior): tariffs from a lower limit; the highest lower
//   limit not above the value, and within it the newest tariff dated on or
//   before the date.
class Tfnc {
public:
    Tfnc();
    Tfnc(const Tfnc &) = delete;
    Tfnc &operator=(const Tfnc &) = delete;

private:
    qv::db::Connection &cnn_;

public:
    qv::db::Query TarifaRecEntrega{cnn_};
    qv::db::Query TarifaClaseCiudad{cnn_};
    qv::db::Query TarifaSeguro{cnn_};
    qv::db::Query TarifaManiobra{cnn_};

    // The `tarifa` of the open query's row: 0 for NULL, else the value times
    // 10000 rounded to whole ten-thousandths (0.012345 gives 0.0123).
    static qv::Currency Tarifa(const qv::db::Query &consulta);
};

// The one instance, created at start-up after Tconta.
extern Tfnc *fnc;
