#pragma once

#include "payments/PanelPago.h"
#include "payments/ReembolsoCaja.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmReembolsoCaja;
}

// The petty-cash panel of the payment window ("Reembolso de caja chica"):
// the pending reimbursements of a year, the ones applied with the amount each
// takes (editable), and their receipts; the save checks them
// (RevisaCajasPago) and pays them (ContabilizarCajaChica).
class TfrmReembolsoCaja : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmReembolsoCaja(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmReembolsoCaja() override;

    std::unique_ptr<Ui::TfrmReembolsoCaja> ui;
    // The applied reimbursements of grdCaja's data rows, in order.
    QVector<qv::payments::FilaCajaPago> Filas;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void refrescaPendientes() override { LlenaCajasPendientes(); }
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void LlenaCajasPendientes();
    void btnSelCajaClick();
    void btnCancelarCajaClick();

private:
    qv::payments::MarcoPago &marco_;
    int ejercicio_ = 0;
    void muestra();
};
