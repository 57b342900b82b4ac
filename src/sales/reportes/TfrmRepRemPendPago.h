#pragma once

#include "sales/reportes/RegistroConsecutivo.h"

#include <memory>

namespace Ui {
class TfrmRepRemPendPago;
}

// "REMISIONES PENDIENTES DE PAGO": the customer remissions of the company and
// branch with a balance above 0 left to pay, by months of one fiscal year;
// the three report types list alike.
class TfrmRepRemPendPago : public RegistroConsecutivo {
public:
    explicit TfrmRepRemPendPago(QWidget *parent = nullptr);
    ~TfrmRepRemPendPago() override;

    std::unique_ptr<Ui::TfrmRepRemPendPago> ui;
};

extern TfrmRepRemPendPago *frmRepRemPendPago;
