#pragma once

#include "payments/Impuestos.h"
#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmImpuestosFederales;
}

// The federal-tax panel of the payment window ("Pago de Impuestos ISR, IETU
// e IVA"): the declarations pending in a year and month; choosing one puts
// each federal tax's balance in the grid as the amount to pay, which may be
// lowered.  The save checks the rows (RevisaImpuestosFederales) and pays
// each through its register row and stpAltaImpuestoConta.
class TfrmImpuestosFederales : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmImpuestosFederales(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmImpuestosFederales() override;

    std::unique_ptr<Ui::TfrmImpuestosFederales> ui;
    int EjercicioImpuesto = 0, MesImpuesto = 0;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void refrescaPendientes() override { cbxMesImpChange(); }
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    bool edtEjercicioImpExit();
    void cbxMesImpChange();
    void lbxTiposDeclaracionClick();
    void CalculaTotalImpuestosFederales();
    QVector<qv::payments::FilaImpuesto> Filas() const;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
};
