#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepBalanzaCompSinSaldosIni;
}

// "BALANZA DE COMPROBACIÓN POR MES": the debits and credits of every account
// month by month through one year, its year sums and its balance from the
// year's movements alone (no opening balance, no year-closing entries), with
// check rows of the monthly totals and their differences.
class TfrmRepBalanzaCompSinSaldosIni : public MarcoReporte {
public:
    explicit TfrmRepBalanzaCompSinSaldosIni(QWidget *parent = nullptr);
    ~TfrmRepBalanzaCompSinSaldosIni() override;

    std::unique_ptr<Ui::TfrmRepBalanzaCompSinSaldosIni> ui;

    QString TituloBalanza;
    QString NombreEmpresa;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

protected:
    void FormShow() override;

private:
    void LlenaBalanzaPorMes();
};

extern TfrmRepBalanzaCompSinSaldosIni *frmRepBalanzaCompSinSaldosIni;
