#pragma once

#include "payments/DepositosComisiones.h"
#include "payments/PanelPago.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmComisiones;
}

// The panel paying salesmen's commissions: the salesman chosen as
// beneficiary lists his pending commissions; "Aplicar" adds the selected
// ones with the balance still to apply spread over them.  The save checks the
// rows (RevisaComisiones) and pays each (ContabilizarComisiones).
class TfrmComisiones : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmComisiones(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmComisiones() override;

    enum Columna {
        cFecha = 1,
        cFactura,
        cTotal,
        cSaldo,
        cPagar,
        cIDComision,
        cPorcIVA,
        cIVA,
        cDolares,
        cPesos,
        cTipoCambio,
        cIDVendedor,
        cIDCtaVendedor,
        cIDRFC,
        cColumnas
    };
    std::unique_ptr<Ui::TfrmComisiones> ui;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void beneficiarioCambio() override { LlenaComisiones(); }
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void LlenaComisiones();
    void btnAplicarComisionesClick();
    void btnLimpiarComisionesClick();
    QVector<qv::payments::FilaComision> Filas() const;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
};
