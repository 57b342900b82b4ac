#pragma once

#include "freight/CalculoGuia.h"
#include "freight/EstadoGuia.h"
#include "platform/money/Currency.h"

#include <QList>
#include <QString>

// The journal entry of a waybill's save, without any widget: one charge to
// the paying customer for the total, and per charge with an amount its
// credit, its IVA and its retained IVA, in the order the charges are posted.
// The save posts each movement through the ledger wrapper with the same
// movement number, journal and date.
namespace qv::freight {

struct MovimientoGuia {
    QString tipo;  // "Cargo" or "Abono"
    int cuenta = 0;
    Currency importe;
    Currency porcIVA;  // the IVA rate on a charge's credit, zero on the others
    QString fallo;     // appended after the wrapper's message when the write fails
};

struct AsientoGuia {
    QList<MovimientoGuia> movimientos;
    QString error;  // the first missing account; nothing is posted then
    // Charges equal credits (what a sound entry keeps).
    bool cuadra() const;
};

// The IVA and retained IVA of the charges must add up to the waybill's.
QString validaIVADetalle(const TotalesGuia &t);

// The entry of a waybill charged to the customer's subaccount
// `idCuentaCliente`; a waybill of the cancelled customer posts none.
AsientoGuia asientoGuia(const TotalesGuia &t, const CuentasGuia &c, int idCuentaCliente, bool guiaCancelada);

}  // namespace qv::freight
