#pragma once

#include "payments/DepositosComisiones.h"
#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmCargoSubcuenta;
}

// The panels paying one amount charged to a chosen subaccount, twins:
// prepaid rents (subaccounts of "RENTAS ANTICIPADAS") and refunds of a
// collection taken twice (customers' subaccounts of "OTROS INGRESOS").
// The save checks the choice (RevisaCargoSubcuenta) and posts the cargo
// (ContabilizarCargoSubcuenta).
class TfrmCargoSubcuenta : public QGroupBox, public qv::payments::PanelPago {
public:
    ~TfrmCargoSubcuenta() override;

    std::unique_ptr<Ui::TfrmCargoSubcuenta> ui;
    int IDCtaMayor = 0, IDSubCuenta = 0;
    // The subaccounts' ids at the combo's indexes (refunds).
    qv::ui::Lista ids;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void cbxSubcuentaChange();
    void edtImporteExit();

protected:
    TfrmCargoSubcuenta(QWidget *parent, qv::payments::MarcoPago &marco, const qv::payments::ClaseCargoSubcuenta &clase,
                       const QString &ctaMayor);
    void LlenaSubcuentas();
    virtual void llena() = 0;

    qv::payments::MarcoPago &marco_;
    const qv::payments::ClaseCargoSubcuenta &clase_;
};

class TfrmRentasAnticipadas : public TfrmCargoSubcuenta {
public:
    TfrmRentasAnticipadas(QWidget *parent, qv::payments::MarcoPago &marco);

protected:
    void llena() override;
};

class TfrmDevolucionCliente : public TfrmCargoSubcuenta {
public:
    TfrmDevolucionCliente(QWidget *parent, qv::payments::MarcoPago &marco);
    // The hidden lists at the combo's indexes.
    qv::ui::Lista numeros, nomFijos, exentas, sinRFC;

protected:
    void llena() override;
};
