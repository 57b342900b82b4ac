#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "treasury/registros/CuentaRegistro.h"

#include <memory>

namespace Ui {
class TfrmRepConsecChIVA;
}

class ReporteRejilla;

// "CONSECUTIVO DE PAGOS" with the VAT breakdown of each payment of one bank
// account over a range of months: the rows come from the report builder
// Tfunc::LlenaConsecChIVA; the window frames the grid, checks the inputs and
// gives preview, printing (landscape) and the workbook.
class TfrmRepConsecChIVA : public MarcoReporte {
public:
    explicit TfrmRepConsecChIVA(QWidget *parent = nullptr);
    ~TfrmRepConsecChIVA() override;

    std::unique_ptr<Ui::TfrmRepConsecChIVA> ui;

    qv::registros::CuentaRegistro Cuenta;
    int MesInicial = 0, MesFinal = 0;
    // "MAYO", or "ABRIL - JUNIO".
    QString Periodo;
    // The rows whose label holds "TOTALES", for the rules of the print.
    QList<int> FilasTotales;

    void cbxNomBancoChange();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    // The page as printed (landscape).
    std::unique_ptr<ReporteRejilla> ReporteIVA() const;

protected:
    void FormShow() override;

private:
    void EnmarcaGrid();
    void DejaVacio();
};

extern TfrmRepConsecChIVA *frmRepConsecChIVA;
