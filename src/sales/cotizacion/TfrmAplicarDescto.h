#pragma once

#include "platform/money/Currency.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TfrmAplicarDescto;
}

// "APLICAR DESCTO. GLOBAL": turns a global discount given as an amount or as
// a percentage of `ImporteBase` into both figures.
class TfrmAplicarDescto : public QDialog {
public:
    explicit TfrmAplicarDescto(QWidget *parent = nullptr);
    ~TfrmAplicarDescto() override;

    std::unique_ptr<Ui::TfrmAplicarDescto> ui;

    // Set by the opener before the dialog is shown.
    qv::Currency ImporteBase;
    // The results.
    qv::Currency ImporteDescto;
    qv::Currency PorcentajeDescto;  // 0-100
    QString TipoDescto;             // "POR CANTIDAD" or "POR PORCENTAJE"

    void FormShow();
    void rgpTipoDesctoClick();
    // Reads the edit strictly; a text that is not a number throws
    // (the caller's capture handler shows it and keeps the focus there).
    void edtDesctoExit();
    void btnAplicarClick();

protected:
    void showEvent(QShowEvent *event) override;
};
