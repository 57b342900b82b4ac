#pragma once

#include "sales/reportes/RegistroConsecutivo.h"

#include <memory>

namespace Ui {
class TfrmRepConsecutivoDev;
}

// "CONSECUTIVO DEVOLUCIONES": the customer credit notes of the company and
// branch, by months of one fiscal year or by a range of note numbers.
class TfrmRepConsecutivoDev : public RegistroConsecutivo {
public:
    explicit TfrmRepConsecutivoDev(QWidget *parent = nullptr);
    ~TfrmRepConsecutivoDev() override;

    std::unique_ptr<Ui::TfrmRepConsecutivoDev> ui;
};

extern TfrmRepConsecutivoDev *frmRepConsecutivoDev;
