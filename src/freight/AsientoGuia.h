#pragma once

#include "freight/CalculoGuia.h"
#include "freight/EstadoGuia.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QList>
#include <QString>

// The journal entry of a waybill's save, without any widget: one charge to
// the paying customer for the total, and per charge with an amount its
// credit, its IVA and its retained IVA, in the order the charges are posted.
// The books are kept in pesos: the figures are those of the sales invoices'
// entry (documents/AsientoVenta) for a document whose lines are the
// charges, so a waybill in another currency posts its pieces at its rate
// with the customer's fluctuation making up the total in pesos.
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
    // What the header stores as its fluctuation (0 in pesos): what the
    // entry charges besides the total in the document's currency.
    Currency fluctuacion;
    // Charges equal credits (what a sound entry keeps).
    bool cuadra() const;
};

// The IVA and retained IVA of the charges must add up to the waybill's.
QString validaIVADetalle(const TotalesGuia &t);

// The waybill's currency: its name as the firm has it ("Pesos", "Dólares"),
// its rate and the account its fluctuation is charged to.
struct MonedaGuia {
    QString tipoMoneda = QStringLiteral("Pesos");
    Rate tipoCambio = Rate::fromRaw(Rate::Scale);
    int idCuentaFluctuacion = 0;
};

// The entry of a waybill charged to the customer's subaccount
// `idCuentaCliente`; a waybill of the cancelled customer posts none.
AsientoGuia asientoGuia(const TotalesGuia &t, const CuentasGuia &c, int idCuentaCliente, bool guiaCancelada,
                        const MonedaGuia &moneda = {});

}  // namespace qv::freight
