#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace qv::payments {

// One federal tax of the declaration being paid: its balance and the amount
// paid now.
struct FilaImpuesto {
    QString tipoImpuesto;
    qv::Currency saldo, importe;
    int idImpuesto = 0;
    // The date of its register row and ledger lines, and the reference of
    // its payment line; unset: the payment's date and the tax type with the
    // payment's year and month.
    QDateTime fecha;
    QString referencia;
};

// The federal-tax block of the save: the message, empty when every row
// with an amount names its tax.
QString RevisaImpuestosFederales(const QVector<FilaImpuesto> &filas);
// The kind routine: per row with an amount, its register row ("Pagado" when
// it settles the balance), its payment line and the tax's ledger lines under
// the payment's movement (stpAltaImpuestoConta).  A row paying more than
// its balance is skipped.
void ContabilizarImpuestosFederales(Pago &p, const QVector<FilaImpuesto> &filas);

// The state-tax block of the save: the message, empty when it passes.
QString RevisaImpuestosEstatales(const QString &concepto, int idSubCuenta);
// The kind routine: the payment line and the cargo to the state-tax subaccount.
void ContabilizarImpuestosEstatales(Pago &p, qv::Currency importe, const QString &concepto, int idSubCuenta);

// One "2% S/Nominas" journal entry being paid.
struct FilaPolizaNomina {
    QString descripcion;
    qv::Currency total, saldo, importe;
    int idPoliza = 0;
};
// The 2 % block of the save: the message, empty when it passes.
QString RevisaDosPorCiento(const QVector<FilaPolizaNomina> &filas, int idSubCuenta);
// The kind routine: per entry with an amount, its register row, its payment
// line and the cargo to the subaccount "2% S/Nominas".
void ContabilizarDosPorCientoNominas(Pago &p, const QVector<FilaPolizaNomina> &filas);

}  // namespace qv::payments
