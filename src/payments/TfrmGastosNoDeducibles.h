#pragma once

#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmGastosNoDeducibles;
}

// The non-deductible expense panel of the payment window ("GASTOS NO
// DEDUCIBLES"): one expense of a chosen type with its concept and total.  A
// type missing from the list is added from the list itself ("Agregar");
// the save checks the type (ValidaGastosNoDeducibles) and posts the expense
// (ContabilizarGastosNoDeducibles).
class TfrmGastosNoDeducibles : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmGastosNoDeducibles(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmGastosNoDeducibles() override;

    std::unique_ptr<Ui::TfrmGastosNoDeducibles> ui;
    qv::ui::Lista cbxIDTipoGastoND;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void cbxTipoGastoNDChange();
    void cbxTipoGastoNDKeyPress();
    void btnGuardarTipoGastoNDClick();
    void edtTotalGastosNDExit();
    // The chosen type's id (0 without a choice).
    int IDTipoGastoND() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    qv::payments::MarcoPago &marco_;
    void LlenaTipos();
};
