#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "treasury/registros/CuentaRegistro.h"

#include <memory>

namespace Ui {
class TfrmRepChequesFaltantes;
}

// "CHEQUES FALTANTES": the holes in one bank account's cheque numbering,
// month by month inside the span of each month's cheques (numbers not
// registered, or registered in another year or month), or over a range of
// numbers (numbers with no cheque).  Only payments of type 'Cheque' count.
// The cheques of the whole span come in one ordered read.
class TfrmRepChequesFaltantes : public MarcoReporte {
public:
    explicit TfrmRepChequesFaltantes(QWidget *parent = nullptr);
    ~TfrmRepChequesFaltantes() override;

    std::unique_ptr<Ui::TfrmRepChequesFaltantes> ui;

    qv::registros::CuentaRegistro Cuenta;
    int MesIni = 0, MesFin = 0, Inicial = 0, Final = 0;

    void cbxNomBancoChange();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    bool PorMes() const;

protected:
    void FormShow() override;

private:
    void BuscaPorMes();
    void BuscaPorNumero();
    void Termina();
};

extern TfrmRepChequesFaltantes *frmRepChequesFaltantes;
