#pragma once

#include "payments/DepositosComisiones.h"
#include "payments/PanelPago.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmDepositosGarantia;
}

// The guarantee-deposit panel: the supplier type and currency, the supplier
// (whose subaccount under "DEPOSITOS EN GARANTIA ACTIVO" is found or added)
// and the amount in the bank account's currency, shown in the other
// currency too.  The save pays it as a supplier advance "Dep Gar"
// (ContabilizarDepositosGarantia).
class TfrmDepositosGarantia : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmDepositosGarantia(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmDepositosGarantia() override;

    std::unique_ptr<Ui::TfrmDepositosGarantia> ui;
    int IDCtaDepositosGarantia = 0;
    qv::payments::DepositoGarantia Deposito;
    QString TipoProveedorDeposito;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void rgpTipoProvClick();
    void cbxDepositosGarChange();
    void edtImporteDepGarExit();

private:
    qv::payments::MarcoPago &marco_;
};
