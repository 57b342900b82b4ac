#pragma once

// The fixed-asset kind of the payment window ("Compra de activo fijo"): the
// pending invoices of fixed assets owed to a sundry creditor, the amount each
// takes, and their payment with an invoice register row, a payment line, the
// IVA transfer in proportion to the amount paid and the cargo to the
// creditor's subaccount.

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace qv::payments {

// One invoice of grdFacturasActivos.
struct FilaActivo {
    QDate fecha;
    int numero = 0;
    qv::Currency total, saldo, importe, iva;
    int idFactura = 0;
    QString nomSubCtaIVA;  // fixed name of its "IVA POR RECUPERAR" subaccount
    int idRFC = 0;
};

// The creditor's invoices with a balance, the amount to apply spread over
// them in order.
QVector<FilaActivo> FacturasActivo(int idCtaAcreedor, qv::Currency restante);

// The block of the save: the message to show, empty when the rows pass.
QString RevisaActivosPago(const QVector<FilaActivo> &filas, int idCtaAcreedor);

// The kind routine inside the save's unit of work.
void ContabilizarActivoFijo(Pago &p, const QVector<FilaActivo> &filas, int idCtaAcreedor);

qv::Currency TotalActivosPago(const QVector<FilaActivo> &filas);

}  // namespace qv::payments
