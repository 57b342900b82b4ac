#pragma once

#include "platform/money/Currency.h"

#include <QString>

// The diesel sheet of one trip, without any widget: from the cost per
// litre, the truck's average yield, the odometer and the litres in the tank
// it gives the kilometres, the litres the trip should have used and did use,
// the real yield and what is paid to the driver or discounted from his
// wages.  Every result is kept to four decimals before it is used further.
namespace qv::freight {

struct EntradasDiesel {
    Currency CostoLitro, Rendimiento;  // pesos a litre, km a litre
    Currency KmLlegada, KmSalida;      // odometer
    Currency LitrosSalida, LitrosRellenados, LitrosLlegada;
};

struct ResultadoDiesel {
    Currency KmRecorridos, LitrosPromedio, LitrosGastados, RendimientoReal, Diferencia, Pago;
};

ResultadoDiesel calculaDiesel(const EntradasDiesel &e);

// "###,###,###.##": thousands separators, at most two decimals, nothing for 0.
QString textoDiesel(Currency valor);

}  // namespace qv::freight
