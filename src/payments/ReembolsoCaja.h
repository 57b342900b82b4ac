#pragma once

// The petty-cash kind of the payment window ("Reembolso caja chica"): the
// reimbursements the petty-cash window left pending, applied to the payment,
// checked, and paid with a register row, a payment line, the cargo to
// "CAJAS CHICAS" and the transfer of their IVA from "IVA POR RECUPERAR" to
// "IVA RECUPERADO" in proportion to what is paid.

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv::payments {

// One reimbursement applied to the payment (a row of grdCaja).
struct FilaCajaPago {
    QString etiqueta;  // "mes - número"
    QDate fecha;
    qv::Currency saldo;    // its balance to pay
    qv::Currency importe;  // what this payment applies
    qv::Currency total;    // its total
    int idCajaChica = 0;
};

// The pending reimbursements of a year: "mes - número" in month and number order.
QStringList CajasPendientes(int ejercicio);

// Reads the chosen items and applies up to `restante` over them in order
// (the first ones take what they owe, the rest 0).  Items already in `filas`
// are skipped; an item not found or already paid stops the reading with its
// message in `mensaje`.
void AplicaCajas(const QStringList &elegidas, int ejercicio, qv::Currency restante, QVector<FilaCajaPago> &filas,
                 QString &mensaje);

// A document dated in a later month of another year than the payment.
bool CajaPosteriorAlPago(const QDate &documento, const QDate &pago);

// The block of the save, before anything is written: the message of the
// first faulty row (empty when the rows may be paid).
QString RevisaCajasPago(const QVector<FilaCajaPago> &filas, const QDate &fechaPago, int idSubCtaCajasChicas);

// The kind routine inside the save's unit of work; sets p.HayError at the
// first failure.
void ContabilizarCajaChica(Pago &p, const QVector<FilaCajaPago> &filas);

qv::Currency TotalCajasPago(const QVector<FilaCajaPago> &filas);

}  // namespace qv::payments
