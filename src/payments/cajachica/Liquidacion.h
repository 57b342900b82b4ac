#pragma once

// A driver settlement without its window: the totals panel worked out from
// the expenses and the balances applied, and the checks before saving, whose
// messages go together into one box.

#include "payments/cajachica/GuardaCajaChica.h"

namespace qv::cajachica {

// "Total Gastos", "(-) Ant. para Gastos", "(-) Cobro de Guías", "Total
// Aplicado" and "Saldo a Cargo/Favor" (what the company still owes the
// driver: the expenses less his advances and what he collected).
struct TotalesLiquidacion {
    qv::Currency gastos, antGastos, cobroGuias, aplicado, saldoCargo;
};
TotalesLiquidacion CalculaLiquidacion(qv::Currency totalGastos, const QVector<AnticipoCaja> &anticipos);

// The two major accounts whose balances a settlement may apply.
bool EsCuentaDeAnticipo(const QString &nomCtaMayor);

// What the checks read besides the settlement: the amount typed ("Importe a
// reembolsar"), whether the period is open (else its message) and the
// "ACREEDORES DIVERSOS" major account that takes the balance.
struct CapturaLiquidacion {
    bool hayImporte = false;
    qv::Currency importe;
    QString errorPeriodo;
    int idAcreedores = 0;
};
// The messages of every failed check, in order; empty when the settlement
// may be saved.
QString RevisaLiquidacion(const CajaChica &c, const CapturaLiquidacion &k);

}  // namespace qv::cajachica
