#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <memory>

namespace Ui {
class TfrmRepCedulaAjuste;
}

// "CEDULA DE AJUSTE POR TIPO DE CAMBIO": the month-end revaluation of the
// suppliers' dollar balances at the two month-end rates, each supplier's gain
// or loss, and the month's adjustment entry the run registers.
class TfrmRepCedulaAjuste : public MarcoReporte {
public:
    explicit TfrmRepCedulaAjuste(QWidget *parent = nullptr);
    ~TfrmRepCedulaAjuste() override;

    std::unique_ptr<Ui::TfrmRepCedulaAjuste> ui;

    static constexpr int kFijas = 2;
    static constexpr int kColumnas = 8;

    QString NombreMes;
    QString TipoPolizaAjuste;
    int IDTipoPolizaAjuste = 0;
    int IDPolizaAjuste = 0;
    qv::Rate TipoCambioAnt;
    qv::Rate TipoCambioAct;
    qv::Currency SumaSaldo, SumaFluctAnt, SumaFluctAct, SumaGanancia, SumaPerdida;
    QString NombreEmpresa;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtMesKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    // A rate as "###,###,##0.00##".
    static QString TextoTasa(qv::Rate tasa);

protected:
    void FormShow() override;

private:
    void GeneraCedula();
    void AgregaPoliza(ModeloRejilla *m);
};

extern TfrmRepCedulaAjuste *frmRepCedulaAjuste;
