#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmSupervisionDepositos;
}

// "SUPERVISIÓN DE DEPÓSITOS": the deposits (collection reports) made into a
// bank account during a year, and the income entry the vouchers of the
// selected one posted, summed per account.
class TfrmSupervisionDepositos : public MarcoReporte {
public:
    explicit TfrmSupervisionDepositos(QWidget *parent = nullptr);
    ~TfrmSupervisionDepositos() override;

    std::unique_ptr<Ui::TfrmSupervisionDepositos> ui;

    int IDBancoCuenta = 0;
    QString NomBancoCuenta;  // "bank account-number", empty for none
    qint64 IDDeposito = 0;

    void cbxNomBancoChange();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void grdDepositosSelectCell(int fila);

protected:
    void FormShow() override;

private:
    enum { NUMERO = 1, TOTAL, ID, MES, NOMMES };
    QStringList titulos() const;
};

extern TfrmSupervisionDepositos *frmSupervisionDepositos;
