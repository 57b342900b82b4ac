#pragma once

// Customer remissions collected on a deposit voucher, without widgets: the
// remissions of one day that still owe, the spread of the voucher over them
// in listing order, and the saver that writes per remission with an amount
// its register row, its voucher line (with the row's own payment data) and
// its ledger lines.  Amounts are not converted between currencies.
#include "treasury/depositos/EstadoDeposito.h"

#include <QDate>
#include <vector>

namespace qv::depositos {

class ContabilidadCobro;

struct FilaRemision {
    QString cliente;  // customer number, two blanks, name
    int numRemision = 0;
    qv::Currency importe, saldo, cobrado;
    QString formaPago;  // "Efectivo" on a cash remission; chosen on a credit one
    QString numCobro;   // as typed; "0" on a cash remission
    QString banco;      // the paying bank's name, chosen on a credit remission
    int idRemision = 0, idCliente = 0;
    QString nomCtaIVA;
    qv::Currency iva;
    QDate fecha;
    QString tipoPago;  // "CONTADO", "CRÉDITO", ...
    bool esContado() const { return tipoPago.trimmed().toUpper() == QStringLiteral("CONTADO"); }
};

// The current company's customer remissions of that day with a balance,
// credit ones first.
std::vector<FilaRemision> remisionesDelDia(const QDate &dia);
// The search by number: the customer remission of that number with a
// balance joins the rows (once); the message to show when there is none.
QString agregaRemision(std::vector<FilaRemision> &filas, const QString &numero);

void totalesRemisiones(EstadoDeposito &e, const std::vector<FilaRemision> &filas);
// Each row, in order, up to its balance until the voucher is used up.
void reparteRemisiones(EstadoDeposito &e, std::vector<FilaRemision> &filas);

// The SAT id of a paying bank chosen by name (0 when none).
int idBancoPorNombre(const QString &nombre);

void GuardaCobranzaRemisiones(EstadoDeposito &e, const std::vector<FilaRemision> &filas, ContabilidadCobro &conta);

}  // namespace qv::depositos
