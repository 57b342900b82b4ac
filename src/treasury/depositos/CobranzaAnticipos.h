#pragma once

// Customer advances taken on a deposit voucher, without widgets: the groups
// of the advance grid (one advance row per customer, then the customer's
// invoices it pays at once), "Aplicar" that builds a group spreading the
// advance over the picked invoices, and the saver that writes per customer
// the advance, its voucher line and ledger lines, and per invoice the
// payment register row, the application and the application's own movement
// (journal "Fac").
#include "treasury/depositos/EstadoDeposito.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv::depositos {

class ContabilidadCobro;

struct FilaAnticipo {
    bool esAnticipo = false;  // the advance row of a group, else an invoice row
    QString nomCliente;       // advance row: the customer as listed
    qv::Currency importeAnticipo;
    QString numFactura;  // invoice row: numfaccomp
    QDate fecha;
    qv::Currency importe, saldo, aplicar;  // total, balance, part of the advance applied
    int idFactura = 0, idCliente = 0;
    qv::Currency iva;
    std::optional<bool> enDolares, sePagaEnPesos;
    qv::Rate tipoCambio;  // the invoice's
    int idRFC = 0, idCuentaCliente = 0;
};

// "Total Anticipos" (the advance rows' amounts) into the voucher state, then
// the voucher balance.
void totalesAnticipos(EstadoDeposito &e, const std::vector<FilaAnticipo> &filas);

// The customer's open invoices of the current company dated after the
// voucher, in serie and number order.
QStringList facturasPosterioresCliente(int idCliente, const QDate &fechaFicha);

// "Aplicar": the customer's earlier group is replaced by his advance row and
// the picked invoices (those not already listed), the advance spread over
// them in order.  Messages to show one by one; `faltaTipoCambio` when a
// dollar invoice needs the day's rate (the rows stop there).
struct AvisosAnticipo {
    QStringList mensajes;
    bool faltaTipoCambio = false;
};
AvisosAnticipo aplicaAnticipo(EstadoDeposito &e, std::vector<FilaAnticipo> &filas, int idCliente,
                              const QString &nomCliente, int idCuentaCliente, qv::Currency importe,
                              const QStringList &facturas);

// The saver: stops at the first failing row with only that row's sentences
// in e.MensajeErrores.
void GuardaCobranzaAnticipos(EstadoDeposito &e, const std::vector<FilaAnticipo> &filas, ContabilidadCobro &conta);

}  // namespace qv::depositos
