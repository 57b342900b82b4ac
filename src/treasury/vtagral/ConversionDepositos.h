#pragma once

// The conversion of a collection report into the bank's vouchers, without
// widgets: the stated voucher lines of a deposit ("fichas cambios") replaced
// in one unit of work, and the conversion itself (the procedure
// "stpAltaConvDep;1" with the two "Tasquelmo" subaccounts).
#include "platform/money/Currency.h"

#include <QString>
#include <vector>

namespace qv::vtagral {

// One line of the grid.
struct LineaCambio {
    int numFicha = 0;
    int mes = 0;
    int dia = 0;
    qv::Currency importe;
};

// Replaces the stored lines of the deposit with those of the grid whose
// amount is above 0, dated in the deposit's year with each line's month and
// day.  Every line is checked before anything is written; the first faulty
// one gives its message and nothing changes.  Empty when stored.
// @choice A faulty line leaves the stored set as it was (the checks run
// before the unit of work), instead of a half-replaced set.
QString GuardaFichasCambios(int idDeposito, int ejercicio, qv::Currency totalDeposito,
                            const std::vector<LineaCambio> &lineas);

// The two subaccounts the conversion posts its difference to: "Tasquelmo"
// under "DEUDORES VARIOS" and under "ACREEDORES DIVERSOS" (0 when missing).
struct CuentasTasquelmo {
    int deudores = 0, acreedores = 0;
};
CuentasTasquelmo BuscaCuentasTasquelmo();

// Runs the conversion of the deposit; its RETURN_VALUE (above 0 when done).
int RealizaTraspaso(int idDeposito);

}  // namespace qv::vtagral
