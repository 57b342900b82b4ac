#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepConciliaRepCobEdoCta;
}

// "CONCILIACIÓN REP. COBRANZA VS EDO. CTA.": for one bank account and year,
// month by month and per kind of income, what the collection reports
// recorded against what the captured bank statements show, with the
// difference of each month and the year's totals, in a fixed layout of two
// blocks of five kinds.
class TfrmRepConciliaRepCobEdoCta : public MarcoReporte {
public:
    explicit TfrmRepConciliaRepCobEdoCta(QWidget *parent = nullptr);
    ~TfrmRepConciliaRepCobEdoCta() override;

    std::unique_ptr<Ui::TfrmRepConciliaRepCobEdoCta> ui;

    int IDBancoCuenta = 0;
    QString NomCuentaBanco;

    void cbxNomBancoChange();
    void edtEjercicioExit();
    void btnEjecutarClick();
    void LlenaConciliacion();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

    // The first grid column of a kind and its block's first month row (5 or
    // 21); -1 for a kind the report does not show.
    static int ColumnaDeTipo(const QString &tipo, int *filaEnero = nullptr);

protected:
    void FormShow() override;

private:
    void limpiaImportes();
    QString empresa_;
};

extern TfrmRepConciliaRepCobEdoCta *frmRepConciliaRepCobEdoCta;
