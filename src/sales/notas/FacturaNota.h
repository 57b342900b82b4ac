#pragma once

#include "platform/money/Currency.h"
#include "sales/notas/CalculoNota.h"

#include <QDate>
#include <QString>

namespace qv::sales {

// The customer or supplier a note is registered for, as the window's
// parallel lists give it (same index in every list).
struct PersonaNota {
    int id = 0;
    QString numero, nombre, rfc;
    int idRFC = 0;
    int idCuenta = 0, idCuentaDolares = 0, idCuentaFluctuacion = 0;
    bool elegida() const { return id > 0; }
};

// The invoice a note's row is applied to, read by its complete number.
struct FacturaNota {
    int idFactura = 0;
    QDate fecha;
    Currency total, saldo;
    int idMoneda = 0;
    Currency tipoCambio;
    QString tipoMoneda, simbolo;
    // Empty when found and usable for the mode: "La factura no se encuentra
    // en el sistema", "La factura no corresponde a ese Cliente", "La factura
    // ya está saldada o cancelada".
    QString mensaje;
    bool ok() const { return idFactura > 0 && mensaje.isEmpty(); }
};

// Looks up the invoice typed in a row of a note of the current company:
// customers' invoices by complete number, then checked to belong to the
// chosen customer; suppliers' by complete number among the chosen
// supplier's.  A credit note needs a balance still owed on the invoice; a
// charge note does not.
FacturaNota buscaFacturaNota(const ModoNota &modo, const QString &numero, int idPersona);

// The amount a row takes once its invoice is found: a credit note proposes
// what is still to apply (aplicadoPropuesto); a charge note keeps what the
// clerk typed.
Currency aplicadoDeFila(const ModoNota &modo, const FacturaNota &factura, Currency saldoPorAplicar, Currency enRenglon);

// The note's total in words with the currency of its invoices (empty before
// any invoice was looked up).
QString totalLetraNota(Currency total, const QString &tipoMoneda);

}  // namespace qv::sales
