#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

// One open advance and the amount the clerk applies of it (in pesos).
struct AnticipoAAplicar {
    int idAnticipo = 0;
    QDate fecha;
    QString tipoDocumento;     // "Anticipo", or "Dep Gar" for a guarantee deposit
    int idCuentaContable = 0;  // the row's own account (guarantee deposits)
    qv::Currency importe;
};

// Applying a supplier's open advances to one of its invoices, without a
// window: all the advances of one application are one unit of work (for
// each, its payment register row, the application and its balanced
// movements), on the invoice's balance read again inside it; a failure
// leaves every advance and the invoice untouched.
class AplicaAnticipos {
public:
    // Reads the invoice and the supplier; false with Mensaje when they do not fit.
    bool Carga(int idFactura, int idProveedor, const QString &tipoPersona = QStringLiteral("Proveedor"));
    // The invoice's balance in pesos (the dollar balance at the invoice's rate).
    qv::Currency SaldoFactura() const;
    // The supplier's open advances, oldest first.
    QVector<AnticipoAAplicar> Abiertos() const;
    // Applies the amounts of the rows; false with Mensaje at the first refusal.
    bool Aplica(const QVector<AnticipoAAplicar> &filas);

    QString Mensaje;
    // The last advance's movement number (tests read its lines).
    int NumMovimiento = 0;

private:
    int idFactura_ = 0, idProveedor_ = 0;
    qint64 numFactura_ = 0;
    QString tipoMoneda_, tipoProveedor_, cuentaIVA_;
    qv::Currency saldo_, tipoCambio_, iva_, total_;
    QDate fechaFactura_;
    int idCuenta_ = 0, idCuentaAnticipo_ = 0, idCuentaFluctuacion_ = 0, idRFC_ = 0;
    bool enDolares() const { return tipoMoneda_ != QStringLiteral("Pesos"); }
    bool Contabiliza(const AnticipoAAplicar &a, qv::Currency aplicado, qv::Currency aplicadoDlls);
};
