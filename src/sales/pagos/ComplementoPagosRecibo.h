#pragma once

#include "documents/PagosRecibo.h"

#include <QString>
#include <vector>

// The payments complement of a payment receipt (1.0 for a 3.3 comprobante,
// 2.0 for a 4.0 one), built from the receipt's payments (PagoRecibo) as its
// save stored them, without any widget, into the complement's holder
// (ComplementoPagos_Obj / ComplementoPagos_Obj2) that the stamping road adds
// to the sealed comprobante (ComprobantePago).
namespace qv::sales {

// How the firm works out the amounts of payments 2.0 (the receipt window's
// choice).
struct OpcionesPagos20 {
    // A document's amount in the payment's terms and an IEPS amount taken to
    // cents before they are added up.
    bool dosDecimales = false;
    // The documents' total in the payment's terms rounded to cents, else cut.
    bool redondear = true;
};

struct ResultadoPagos {
    // Which tax of an invoice has an amount but no lines to state it by
    // (the last found); empty when every one has.
    QString error;
    // Payments 2.0 of one payment: what its documents add up to in the
    // payment's terms, to be compared with its amount.
    Currency montoTotalCalculado;
};

// Payments 1.0: one "Pago" per payment with the invoices it pays.
void complementoPagos10(const std::vector<qv::documents::PagoRecibo> &pagos);

// Payments 2.0 of a receipt of one payment: each document's taxes in the
// part it is paid, the payment's taxes their sum and the totals in pesos.
ResultadoPagos complementoPagos20(const qv::documents::PagoRecibo &pago, const OpcionesPagos20 &opciones);

// Payments 2.0 of a receipt of several payments: each document's taxes in
// the part it is paid, each payment's withholdings and IVA as the capture
// added them up (ImpuestosPago) and its IEPS by rate as its documents state
// it, the totals in pesos.
ResultadoPagos complementoPagos20Varios(const std::vector<qv::documents::PagoRecibo> &pagos);

// The payment's currency key and exchange rate as the complement states
// them, by the firm's name of its currency ("Pesos", "Dólares"; any other by
// its key): payments 2.0 state a rate of 1 for pesos, 1.0 none.
void monedaPago(const QString &tipoMoneda, const QString &cveMoneda, Rate tc, bool v20, QString &monedaP,
                QString &tipoCambioP);

}  // namespace qv::sales
