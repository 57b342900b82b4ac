#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QString>

namespace qv::payments {

// The amounts of a transfer of A (in the source account's currency) at the
// rate T: what the destination receives in its currency (D), the exchange
// fluctuation (F), the rounding remainder (O), the voucher's amount and the
// cargo to the destination account.
struct ImportesTraspaso {
    qv::Currency destino, fluctuacion, diferencia, ficha, cargo;
};
ImportesTraspaso importesTraspaso(bool origenEnPesos, bool destinoEnPesos, bool mismaMoneda, qv::Currency importe,
                                  qv::Currency tipoCambio);

// The transfer as the panel holds it.
struct Traspaso {
    int idCuentaDestino = 0, idMonedaDestino = 0;
    QString nomCuentaDestino, tipoMonedaDestino;
    // The typed amount, rate and amount in the destination's currency;
    // `conTipoCambio` / `conImporteDestino`: their edits are not blank.
    qv::Currency importe, tipoCambio, importeDestino;
    bool conImporte = false, conTipoCambio = false;
};
// The block of the save: the message, empty when it passes.
QString RevisaTraspaso(const Pago &p, const Traspaso &t);
// The kind routine: the payment line, the deposit voucher in the
// destination's deposit of the month (RegistrarDepositoTraspaso) and the
// cargo to the destination with the fluctuation lines.
void ContabilizarTraspasoCuenta(Pago &p, const Traspaso &t);
// Creates the voucher of `importe` in the account's deposit of the payment's
// month (the deposit, numbered with the month, when missing) and links the
// payment's bank line to it.  Sets p.IDFicha (0 when it failed).
void RegistrarDepositoTraspaso(Pago &p, int idCuenta, qv::Currency importe);

}  // namespace qv::payments
