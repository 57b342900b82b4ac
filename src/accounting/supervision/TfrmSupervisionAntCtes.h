#pragma once

#include "accounting/supervision/SupervisionAnticipos.h"

#include <memory>

namespace Ui {
class TfrmSupervisionAntCtes;
}

// "SUPERVISIÓN DE ANTICIPOS DE CLIENTES": for one currency and the month of
// the advances, every application of a customer advance to an invoice,
// remission or receipt listed by customer and document, and the entry of
// the applications to invoices.
class TfrmSupervisionAntCtes : public SupervisionAnticipos {
public:
    explicit TfrmSupervisionAntCtes(QWidget *parent = nullptr);
    ~TfrmSupervisionAntCtes() override;

    std::unique_ptr<Ui::TfrmSupervisionAntCtes> ui;

    void rgpClientesClick();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void LlenaPoliza();

protected:
    void FormShow() override;
    Parte parte() const override;

private:
    QStringList titulos(const QString &que) const;
};

extern TfrmSupervisionAntCtes *frmSupervisionAntCtes;
