#pragma once

#include "sales/reportes/RegistroConsecutivo.h"

#include <memory>

namespace Ui {
class TfrmRepConsecutivoRem;
}

// "CONSECUTIVO DE REMISIONES": the customer remissions of the company and
// branch, by months of one fiscal year or by a range of remission numbers.
class TfrmRepConsecutivoRem : public RegistroConsecutivo {
public:
    explicit TfrmRepConsecutivoRem(QWidget *parent = nullptr);
    ~TfrmRepConsecutivoRem() override;

    std::unique_ptr<Ui::TfrmRepConsecutivoRem> ui;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmRepConsecutivoRem *frmRepConsecutivoRem;
