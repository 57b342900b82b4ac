#pragma once

#include "payments/PanelPago.h"
#include "payments/Traspasos.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmTraspasoCta;
}

// The panel moving money to another bank account of the company: the
// destination, the amount in the source's currency and, when a dollar
// account takes part, the rate and the amount in the destination's
// currency.  The save checks it (RevisaTraspaso) and posts it with the
// deposit voucher in the destination (ContabilizarTraspasoCuenta).
class TfrmTraspasoCta : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmTraspasoCta(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmTraspasoCta() override;

    std::unique_ptr<Ui::TfrmTraspasoCta> ui;
    // Hidden lists at the combo's indexes.
    qv::ui::Lista cbxTrasCtaCHID, cbxIDMonedaTrasCta, cbxSimbMonTrasCta, cbxBanTrasCH, cbxNumCtaBanTras;
    qv::payments::Traspaso Destino;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void cbxTrasCtaCHExit();
    void edtTrasCtaCHExit();
    void edtTipoCambioTrasExit();
    // The panel's fields as the routine takes them.
    qv::payments::Traspaso Datos() const;

private:
    qv::payments::MarcoPago &marco_;
    void TomaDestino();
};
