#pragma once

#include "platform/sheet/ReporteRejilla.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepIngresosCob;
}

// "DETALLE DE INGRESOS COBRADOS": every payment registered on a customer
// invoice of this company and branch in a range of months of one year, one
// row per payment in month and invoice order, each month closed by the sums
// collected and of the balances.  Payments by credit note are left out.  It
// only reads.  The list lies on the statement frame's grid, which rules it
// on screen and on paper and keeps its month-sum rows (FilasTotales).
class TfrmRepIngresosCob : public MarcoEstados {
public:
    explicit TfrmRepIngresosCob(QWidget *parent = nullptr);
    ~TfrmRepIngresosCob() override;

    std::unique_ptr<Ui::TfrmRepIngresosCob> ui;

    // The range of the last run (Ejercicio is the frame's).
    int MesInicial = 0, MesFinal = 0;
    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    // The rows holding a month's sums.
    QList<int> FilasSubtotales() const;
    // The sides ruled on a cell (MarcoReporte::Lado), on screen or on paper.
    int BordesIngresos(int columna, int fila, bool papel) const;

    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    QString NombreArchivo() const;
    std::unique_ptr<ReporteRejilla> ReporteIngresos();

protected:
    void FormShow() override;

private:
    void PreparaGrid();
    QString NombreEmpresa;
};

extern TfrmRepIngresosCob *frmRepIngresosCob;
