#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace qv::payments {

// A guarantee deposit left with a supplier: typed in the bank account's
// currency (`importe`), kept in the deposit's own currency.
struct DepositoGarantia {
    int idProveedor = 0, idSubCuenta = 0, idSubCtaFluctuacion = 0, idMoneda = 0;
    QString tipoMoneda, proveedor;
    qv::Currency importe;
};
// The deposit in its own currency and its exchange fluctuation in pesos;
// `mensaje` is set when the pair of currencies or the rate refuse it.
struct ImportesDeposito {
    qv::Currency moneda, fluctuacion;
    QString mensaje;
};
ImportesDeposito importesDeposito(const QString &tipoMonedaBanco, const QString &tipoMonedaDeposito,
                                  qv::Currency importe, qv::Currency tipoCambio);
QString RevisaDepositoGarantia(const DepositoGarantia &d);
// The fluctuation subaccount of the deposits, found or added.
int CuentaFluctuacionDepositos(int idCtaDepositos);
// The kind routine: the supplier advance of document type "Dep Gar"
// (numbered with the supplier advances), its payment line and its cargos.
void ContabilizarDepositosGarantia(Pago &p, DepositoGarantia &d);

// Prepaid rents and customer refunds: one amount charged to a chosen subaccount.
struct ClaseCargoSubcuenta {
    QString tipoOperacion, documento, descripcion, sinSubcuenta, sinCuenta, falloCargo;
    static const ClaseCargoSubcuenta &RentasAnticipadas();
    static const ClaseCargoSubcuenta &DevolucionCliente();
};
QString RevisaCargoSubcuenta(const ClaseCargoSubcuenta &clase, qv::Currency importe, int idSubCuenta);
void ContabilizarCargoSubcuenta(Pago &p, const ClaseCargoSubcuenta &clase, qv::Currency importe, int idSubCuenta,
                                const QString &nombre);

// One salesman's commission being paid.
struct FilaComision {
    QDate fecha;
    QString factura, porcIVA;
    qv::Currency total, saldo, importe, iva;
    int idComision = 0, idVendedor = 0, idCtaVendedor = 0, idRFC = 0;
    // Blank when the row does not say (refused by the routine).
    QString esDolares, sePagaEnPesos;
};
// A document dated after the payment is refused only when its year and its
// month both differ from the payment's.
bool fechaPosteriorAlPago(const QDate &fecha, const QDate &pago);
QString RevisaComisiones(const QVector<FilaComision> &filas, const QDate &fechaPago);
// The kind routine: per row, its register row ("Pagado" when it settles the
// balance), its payment line, the paid share of its IVA moved from "IVA POR
// RECUPERAR" to "IVA RECUPERADO" and the cargo to the salesman's account.
void ContabilizarComisiones(Pago &p, const QVector<FilaComision> &filas);

}  // namespace qv::payments
