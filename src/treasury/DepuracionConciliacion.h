#pragma once

// The clean-up of a reconciliation difference on one payment or deposit
// voucher: a detail line of the difference against the clean-up account, the
// clean-up record, the two ledger lines in the movement of the document's
// entry, the document's new total and the stored reconciliation brought up to
// date, all in one unit of work, so that a refused step leaves nothing.
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>

namespace qv::treasury {

struct LineaDepuracion {
    int idCheque = 0;  // a payment, or
    int idFicha = 0;   // a deposit voucher
    int idEstadoCuenta = 0;
    qv::Currency cantConta, cantEdoCta;  // booked and statement amounts
    QString referencia;                  // the document's number, for the messages
};

class DepuracionConciliacion {
public:
    // The clean-up account (subaccount "Diferencias", else "Depuración
    // Conciliación", of "GASTOS NO DEDUCIBLES") and the operation and
    // collection types of the detail lines, looked up once.
    DepuracionConciliacion();

    int IDCuentaDepuracion = 0;
    int IDTipoOperacion = 0;  // "Gastos directos"
    int IDCobranza = 0;       // "Otros ingresos"

    // The messages of a missing clean-up account; empty when it is there.
    QString revisaCuenta();

    // Applies the line's clean-up dated `fecha`; the empty text, or what
    // refused it (nothing of the line is then stored).
    QString aplica(const LineaDepuracion &linea, const QDate &fecha);
};

}  // namespace qv::treasury
