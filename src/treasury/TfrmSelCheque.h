#pragma once

#include "platform/money/Currency.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmSelCheque;
}

// "Seleccione dando doble click al cheque": the customer cheques deposited
// into a bank account for exactly one amount and on no statement line yet;
// a double click hands the chosen one back to the opener (ReceptorCheque).
class TfrmSelCheque : public QWidget {
public:
    explicit TfrmSelCheque(QWidget *parent = nullptr);
    ~TfrmSelCheque() override;

    std::unique_ptr<Ui::TfrmSelCheque> ui;

    QString Origen;
    int IDCuentaBanco = 0;
    qv::Currency Importe;
    // The choice.
    int IDFicha = 0, IDBanco = 0, NumCobro = 0;
    QString NomBanco;

    void FormShow();
    void grdChequesDblClickCell(int fila);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

extern TfrmSelCheque *frmSelCheque;
