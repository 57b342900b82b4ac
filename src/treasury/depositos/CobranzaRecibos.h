#pragma once

// Customer receipts collected on a deposit voucher, without widgets: the load
// of a receipt by number, the spread that may forgive a small remainder of a
// receipt within the company's per-customer tolerance, and the saver that
// writes per receipt its register row, its voucher line and its posting.
#include "treasury/depositos/EstadoDeposito.h"

#include <QDate>
#include <vector>

namespace qv::depositos {

class ContabilidadCobro;

struct FilaRecibo {
    int numRecibo = 0;
    QString cliente;
    QDate fecha;
    qv::Currency importe, saldo, cobrado;
    int idRecibo = 0, idCliente = 0;
};

// One forgiven remainder: the customer, the amount forgiven, the receipt and
// what the voucher itself collects on it.  The list is kept from spread to
// spread and emptied only after a save, so a second spread counts what the
// first forgave.
struct ToleranciaRecibo {
    int idCliente = 0;
    qv::Currency cantidad;
    int idRecibo = 0;
    qv::Currency total;
};

void totalesRecibos(EstadoDeposito &e, const std::vector<FilaRecibo> &filas);

// Adds the customer receipt of that number; the message to show when it is
// refused ("No se encontró el recibo", cancelled, paid), else empty.  A
// receipt already listed is not read again.
QString agregaRecibo(std::vector<FilaRecibo> &filas, const QString &numero);

// The spread in grid order, then the tolerance pass appending to `tolerancias`.
void reparteRecibos(EstadoDeposito &e, std::vector<FilaRecibo> &filas, std::vector<ToleranciaRecibo> &tolerancias,
                    qv::Currency tolerancia);

// The save's check of the forgiven remainders after the user's edits: a
// row edited since the spread forgives what it now collects above what the
// spread applied; false as soon as one customer's remainders pass the
// tolerance.  True without receipts.
bool validaToleranciaClientes(const EstadoDeposito &e, const std::vector<FilaRecibo> &filas,
                              std::vector<ToleranciaRecibo> &tolerancias, qv::Currency tolerancia);

// The saver.  Every receipt posts its abono to the customer's sundry-debtor
// subaccount under the voucher's movement, so the voucher's bank cargo is
// balanced whatever the company.
void GuardaCobranzaRecibos(EstadoDeposito &e, const std::vector<FilaRecibo> &filas, ContabilidadCobro &conta);

}  // namespace qv::depositos
