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
namespace qv::documents {

// One tax of an invoice at one rate: what its lines at that rate add up to
// and the base they add up to.  An IVA group at rate 0 is zero-rated or
// exempt (`tasaCero` tells them apart).
struct GrupoImpuesto {
    Currency porcentaje, importe, base;
    bool tasaCero = false;
};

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
    // The invoice's customer's RFC, its total and its whole taxes as the save
    // stored them with the payment: the payments 2.0 take the paid part of
    // each.
    QString rfcReceptor;
    Currency total, iva, retIVA, retISR, ieps;
    // The invoice's taxes by rate, from its stored lines.
    std::vector<GrupoImpuesto> retencionesIVA, retencionesISR, trasladosIVA, trasladosIEPS;
};

// The taxes of the parts of invoices one payment pays, as the capture of
// several payments adds them up when the payment is added: the payments
// 2.0 state them as the payment's taxes and add them to the totals.
struct ImpuestosPago {
    Currency retIVA, retISR, ieps, base16, iva16, base8, iva8, base0, iva0, baseExenta;
};

struct PagoRecibo {
    QDateTime fecha;
    QString formaPago;  // c_FormaPago
    bool bancarizado = false;
    QString tipoMoneda;   // the firm's name of the currency ("Pesos", "Dólares")
    QString claveMoneda;  // c_Moneda
    Rate tipoCambio;
    // The day's rate the invoices in another currency were paid at, also
    // when the payment itself is in pesos (0 when the save kept none).
    Rate tipoCambioDia;
    Currency monto;
    QString numOperacion;
    QString rfcCtaOrdenante, ctaOrdenante, rfcCtaBeneficiario, ctaBeneficiario, clabeBeneficiario;
    std::vector<DocumentoPagado> documentos;
    ImpuestosPago impuestos;
};

// The payments of the receipt in the order they were saved, each with the
// invoices it pays in the order they were saved; empty when it has none.
std::vector<PagoRecibo> leePagosGuardados(db::Connection &c, int idRecibo);

// Fills the taxes by rate of every invoice the payments pay from the
// invoices' stored lines (one query per tax for all of them), the firm's
// invoices only.
void leeImpuestosDocumentos(db::Connection &c, int idEmpresa, std::vector<PagoRecibo> &pagos);

// The SAT key of an invoice's currency by the firm's name of it: "MXN" for
// pesos, "USD" for dollars, empty for any other.
QString claveMonedaDocumento(const QString &tipoMoneda);

}  // namespace qv::documents
