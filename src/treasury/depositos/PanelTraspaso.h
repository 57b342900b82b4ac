#pragma once

// The transfer panel of the deposit window ("TRASPASO A CTA."): money that
// comes from another of the company's own bank accounts, credited to that
// account's ledger account.
#include "platform/ui/Lista.h"
#include "treasury/depositos/PanelCobranza.h"

#include <memory>

namespace Ui {
class PanelTraspaso;
}

class PanelTraspaso : public qv::depositos::PanelCobranza {
public:
    PanelTraspaso(qv::depositos::EstadoDeposito &estado, QWidget *parent);
    ~PanelTraspaso() override;

    std::unique_ptr<Ui::PanelTraspaso> ui;

    void limpia() override;
    void totales() override;
    bool valida() override;
    qv::depositos::DatosCobro *datosCobro() override { return &e.CobroTraspaso; }
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;

private:
    qv::ui::Lista idsCuentas_;
};
