#pragma once

#include "payments/PanelPago.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmImpuestosEstatales;
}

// The state-tax panel of the payment window: a concept and an amount posted
// to the subaccount "Impuestos municipales y federales" of the
// administrative expenses.
class TfrmImpuestosEstatales : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmImpuestosEstatales(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmImpuestosEstatales() override;

    std::unique_ptr<Ui::TfrmImpuestosEstatales> ui;
    int IDSubCtaImpuestosEstatales = 0;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void edtImporteImpEstExit();

private:
    qv::payments::MarcoPago &marco_;
};
