#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepRetCobradasEnt;
}

// "RET. COBRADAS Y ENTERADAS": the peso customer invoices of a range of
// months that retain IVA at 4 %, by month of registration and customer,
// each with its collections, and totals per customer, month and report.
class TfrmRepRetCobradasEnt : public MarcoReporte {
public:
    explicit TfrmRepRetCobradasEnt(QWidget *parent = nullptr);
    ~TfrmRepRetCobradasEnt() override;

    std::unique_ptr<Ui::TfrmRepRetCobradasEnt> ui;

    int MesIni = 1, MesFin = 1;
    int IDMonedaPesos = 0;
    QString TituloReporte;

    void btnEjecutarClick();
    void GeneraReporte();
    void ArmaTitulo();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

protected:
    void FormShow() override;
};

extern TfrmRepRetCobradasEnt *frmRepRetCobradasEnt;
