#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepBalCompDet;
}

// "BALANZA DE COMPROBACIÓN DETALLADA": the month's reconciliation sheet,
// every journal line by document with its subtotals and differences
// (CuadreBalanza), and a page of the month's debits and credits per major
// account.
class TfrmRepBalCompDet : public MarcoReporte {
public:
    explicit TfrmRepBalCompDet(QWidget *parent = nullptr);
    ~TfrmRepBalCompDet() override;

    std::unique_ptr<Ui::TfrmRepBalCompDet> ui;

    QString NombreEmpresa;
    qint64 TotalCargos = 0, TotalAbonos = 0;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtMesKeyPress();
    void edtNomMesKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    QTableView *GridActivo() const;

protected:
    void FormShow() override;
};

extern TfrmRepBalCompDet *frmRepBalCompDet;
