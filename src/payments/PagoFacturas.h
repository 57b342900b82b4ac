#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace qv::db {
class Query;
}

namespace qv::payments {

// The currency case of one supplier invoice paid from one bank account:
// invoice in pesos or dollars, account in pesos or dollars.
enum class CasoMoneda { PP, DP, DD, PD };
CasoMoneda casoMoneda(bool facturaEnDolares, bool pagaEnPesos);

// The proposal of a row when an invoice is added: the amount to pay W, the
// exchange fluctuation and the gain (negative) or loss, all from the amount
// still to apply R (RD: the same in dollars), the invoice's balance S, the
// payment-day rate T, the invoice's rate F and its fluctuation and total.
struct PropuestaFila {
    qv::Currency W, fluctuacion, perdidaUtilidad, importePesosDia;
};
PropuestaFila proponeFila(CasoMoneda caso, qv::Currency R, qv::Currency RD, qv::Currency S, qv::Currency T,
                          qv::Currency F, qv::Currency fluctuacionFactura, qv::Currency totalFactura);
// What remains to apply after a row was proposed: R in the account's currency
// and RD in dollars.
void restaPropuesta(CasoMoneda caso, const PropuestaFila &p, qv::Currency T, qv::Currency &R, qv::Currency &RD);
// A dollar row paid from pesos, W dollars of the balance S, revalued (after
// its amount was edited): the part of the invoice's fluctuation it takes
// back, the pesos the bank pays at the day's rate T and the gain or loss that
// balances them.  An invoice without its fluctuation (0) takes W's pesos at
// its rate F less W.
PropuestaFila revaluaDP(qv::Currency W, qv::Currency T, qv::Currency F, qv::Currency fluctuacionFactura,
                        qv::Currency S, qv::Currency totalFactura);

// One row of the invoice grid, as the posting reads it.
struct FilaFactura {
    QDate fecha;
    QString numero;
    qv::Currency total, saldo, pagado, fluctuacion, perdidaUtilidad;
    int idFactura = 0;
    QString subCtaIVA;
    qv::Currency ivaFactura;
    // A dollar invoice's IVA in pesos as its entry charged it (the sum of its
    // lines' converted IVA); 0 when unknown, then ivaFactura at its rate.
    qv::Currency ivaPesosFactura;
    bool enDolares = false, pagaEnPesos = true;
    bool monedaFactura = true, monedaPago = true;  // the grid holds the two flags
    qv::Currency tipoCambioFactura;
    int idProveedor = 0, idCtaProveedor = 0, idCtaProveedorDlls = 0, idRFC = 0;
    // What the invoice's earlier payments moved of its IVA (the routine reads
    // it before it posts the row).
    qv::Currency ivaMovido;
};

// The account a ledger line of an invoice row goes to.
enum class CuentaLinea {
    IVAPorRecuperar,
    IVARecuperado,
    Proveedor,  // the supplier's account, or its dollar account for a dollar invoice
    FluctuacionBanco,
    FluctuacionProveedor,
    PerdidaCambiaria,
    GananciaCambiaria
};
struct LineaFactura {
    QString tipo;  // "Cargo" or "Abono"
    CuentaLinea cuenta;
    qv::Currency importe;
    QString falla;  // the message when the line is refused
};
// The ledger lines of one row besides the IEPS share (worked out for the
// whole payment, or posted by its own call) and the bank line of the
// payment, in posting order.  `T` is the
// payment-day rate; `tipoProducto` names the supplier type in messages.
QVector<LineaFactura> lineasDeFila(const FilaFactura &f, qv::Currency T, const QString &tipoProducto);
// The amount of the payment line of the row (W plus fluctuation and gain or
// loss; W alone when the account is in dollars).
qv::Currency importeAplicado(const FilaFactura &f);

// A paid document dated after the payment is refused only when both its year
// and its month differ from the payment's.
bool fechaPosterior(const QDate &documento, const QDate &pago);

// The invoice block of the save, before anything is written: appends one
// message per problem to p.Errores and stops at the first faulty row;
// rebuilds p.Beneficiario from the rows' supplier names.  True when it passes.
bool ValidaFacturas(Pago &p, const QVector<FilaFactura> &filas, const std::function<QString(int)> &nomProveedor);
// The posting routine of the kind: for each row with an amount, its payment
// register, its payment line and its ledger lines.  Sets p.HayError at the
// first failure.
void ContabilizarFacturas(Pago &p, const QVector<FilaFactura> &filas);

// A supplier's invoices pending payment, as the panels' lists show them
// (numbers, a debit note prefixed "NotaCargo-") with their ids; the query is
// prepared on first use and kept in `consulta`.
void FacturasPendientesProveedor(std::unique_ptr<qv::db::Query> &consulta, int idProveedor, QStringList &numeros,
                                 QStringList &ids);

}  // namespace qv::payments
