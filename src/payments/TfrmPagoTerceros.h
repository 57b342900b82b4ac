#pragma once

#include "payments/PanelPago.h"
#include "payments/Prestamos.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmPagoTerceros;
}

// The panel paying sundry creditors: choosing a creditor lists its open
// documents in the bank account's currency and spreads the balance still to
// apply over them, oldest number first.  The save checks the rows
// (RevisaPagoTerceros) and pays each (ContabilizarPagoTerceros).
class TfrmPagoTerceros : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmPagoTerceros(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmPagoTerceros() override;

    enum Columna {
        cFecha = 1,
        cAcreedor,
        cDocumento,
        cImporte,
        cSaldo,
        cPagar,
        cMoneda,
        cTipoCambio,
        cIDAcreedor,
        cColumnas
    };
    std::unique_ptr<Ui::TfrmPagoTerceros> ui;
    int IDCtaPagoTerceros = 0, IDSubCtaPagoTerceros = 0, IDSubCtaFluctPagoTerceros = 0;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void cbxPrestamosTerChange();
    void EditingDone();
    void btnEliminarPagoTerClick();
    qv::payments::PagoTerceros Datos() const;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
    void LlenaAcreedores();
};
