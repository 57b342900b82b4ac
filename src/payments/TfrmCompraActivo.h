#pragma once

#include "payments/ActivoFijo.h"
#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmCompraActivo;
}

// The fixed-asset panel of the payment window ("COMPRA DE ACTIVO FIJO"): the
// chosen creditor's pending asset invoices with the amount each takes
// (editable); the save checks them (RevisaActivosPago) and pays them
// (ContabilizarActivoFijo).
class TfrmCompraActivo : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmCompraActivo(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmCompraActivo() override;

    std::unique_ptr<Ui::TfrmCompraActivo> ui;
    qv::ui::Lista cbxIDAcreedor;
    int IDCtaAcreedor = 0;
    QVector<qv::payments::FilaActivo> Filas;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void cbxNomAcreedorChange();
    void btnEliminarActivosClick();

private:
    qv::payments::MarcoPago &marco_;
    int idCtaAcreedoresDiversos_ = 0;
    void muestra();
};
