#pragma once

#include "payments/Impuestos.h"
#include "payments/PanelPago.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmDosPorCientoNominas;
}

// The state wage-tax panel of the payment window ("Pago 2% S/Nóminas"): the
// periods with "2% S/Nominas" entries still owed; applying them lists each
// entry with its balance, proposed up to what the payment still has to
// apply.  The save checks the rows (RevisaDosPorCiento) and pays each entry
// (ContabilizarDosPorCientoNominas).
class TfrmDosPorCientoNominas : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmDosPorCientoNominas(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmDosPorCientoNominas() override;

    std::unique_ptr<Ui::TfrmDosPorCientoNominas> ui;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void refrescaPendientes() override { LlenaPeriodos(); }
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void btnAplicar2porClick();
    void grd2porEditingDone();
    void btnEliminar2porClick();
    QVector<qv::payments::FilaPolizaNomina> Filas() const;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
    void LlenaPeriodos();
};
