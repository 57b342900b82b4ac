#pragma once

#include "payments/Nominas.h"
#include "payments/PanelPago.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmSeguroSocial;
}

// The social-security panel of the payment window ("Seg. Social e
// Infonavit"): the settlements still owed; applying them proposes their
// IMSS and Infonavit parts up to what the payment still applies.  The save
// checks the rows (RevisaSeguroSocial) and pays each part
// (ContabilizarSeguroSocial).
class TfrmSeguroSocial : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmSeguroSocial(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmSeguroSocial() override;

    std::unique_ptr<Ui::TfrmSeguroSocial> ui;
    int IDSubCtaSeguroSocial = 0, IDSubCtaInfonavit = 0;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void refrescaPendientes() override { LlenaLiquidaciones(); }
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void btnSeleccionarSSInfoClick();
    bool grdSegSocInfoCanEditCell(int fila, int columna) const;
    void grdSegSocInfoEditingDone();
    void btnEliminarSSInfoClick();
    QVector<qv::payments::FilaSeguroSocial> Filas() const;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
    void LlenaLiquidaciones();
};
