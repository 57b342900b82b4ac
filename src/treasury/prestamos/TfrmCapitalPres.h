#pragma once

#include "platform/money/Currency.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmCapitalPres;
}

// "CAPITAL": the month's capital payment split into up to nine portions,
// one per credit drawn, kept in the split the payment window reads.
class TfrmCapitalPres : public QDialog {
public:
    explicit TfrmCapitalPres(QWidget *parent = nullptr);
    ~TfrmCapitalPres() override;

    std::unique_ptr<Ui::TfrmCapitalPres> ui;
    QString Origen;
    qv::Currency CapitalCapturado, TotalCapital;

    void FormCreate();
    void FormShow();
    void grdCapitalEditingDone();
    void btnTeminarDetClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool mostrado_ = false;
};
