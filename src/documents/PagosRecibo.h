#pragma once

#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace qv::db {
class Connection;
}

// The payments of a payment receipt as its save stored them, without any
// widget: each payment (date, form, currency, amount, the accounts it went
// through) with the invoices it pays (their folio fiscal, series and number,
// currency, equivalence, method, instalment and balances).  The payments
// complement is built from them; a receipt not saved yet fills them from the
// window's capture for its preview.
namespace qv::sales {

// One invoice a payment pays.
struct DocumentoPagado {
    int idFactura = 0;
    QString idDocumento;  // its folio fiscal
    QString serie, folio;
    QString monedaDR;  // c_Moneda of the invoice ("MXN", "USD"; empty for any other)
    // The equivalence of the invoice's currency to the payment's, kept when
    // the two differ (0 when they do not).
    Rate tipoCambioDR;
    QString metodoPagoDR;
    int numParcialidad = 0;
    Currency saldoAnterior, pagado, saldoInsoluto;
};

struct PagoRecibo {
    QDateTime fecha;
    QString formaPago;  // c_FormaPago
    bool bancarizado = false;
    QString tipoMoneda;   // the firm's name of the currency ("Pesos", "Dólares")
    QString claveMoneda;  // c_Moneda
    Rate tipoCambio;
    Currency monto;
    QString numOperacion;
    QString rfcCtaOrdenante, ctaOrdenante, rfcCtaBeneficiario, ctaBeneficiario, clabeBeneficiario;
    std::vector<DocumentoPagado> documentos;
};

// The payments of the receipt in the order they were saved, each with the
// invoices it pays in the order they were saved; empty when it has none.
std::vector<PagoRecibo> leePagosGuardados(db::Connection &c, int idRecibo);

// The SAT key of an invoice's currency by the firm's name of it: "MXN" for
// pesos, "USD" for dollars, empty for any other.
QString claveMonedaDocumento(const QString &tipoMoneda);

}  // namespace qv::sales
