#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepEdoResultadosCobPag;
}

// "ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO": income collected and costs
// and expenses paid in one year, month by month, on the bank statement's
// dates and on those of the cheques issued, after the year's depreciation
// entries; total and profit lines coloured by their captions.
class TfrmRepEdoResultadosCobPag : public MarcoReporte {
public:
    explicit TfrmRepEdoResultadosCobPag(QWidget *parent = nullptr);
    ~TfrmRepEdoResultadosCobPag() override;

    std::unique_ptr<Ui::TfrmRepEdoResultadosCobPag> ui;

    static constexpr int kFijas = 3;
    static constexpr int kColAcumulado = 13;
    static constexpr int kColTitulo = 14;

    int UltimoMes = 0;
    int IDCtaBancos = 0;
    QString NombreEmpresa;
    QList<int> FilasTotalesEdoCta;
    QList<int> FilasTotalesCHGirado;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void chkPorBancoClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void LlenaEstadoResultados(QTableView *grid, bool esEdoCta);
    void PintaFilasTotales(QTableView *grid);

protected:
    void FormShow() override;

private:
    void PreparaGrids();
    void OcultaMeses(QTableView *grid);
    QTableView *GridActivo() const;
};

extern TfrmRepEdoResultadosCobPag *frmRepEdoResultadosCobPag;
