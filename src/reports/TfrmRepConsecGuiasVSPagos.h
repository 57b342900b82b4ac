#pragma once

#include "platform/money/Currency.h"
#include "platform/sheet/ReporteRejilla.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmRepConsecGuiasVSPagos;
}

// "REPORTE DE FLETES PAGADOS Y AL REGRESO": the waybills of this company and
// branch of one day or one month whose freight is paid at origin or
// collected on return, one row each in number order, with four ruled
// columns to be filled in by hand on paper and the sum of their totals.  It
// only reads.  The list lies on the statement frame's grid, which rules it
// on screen and on paper.
class TfrmRepConsecGuiasVSPagos : public MarcoEstados {
public:
    explicit TfrmRepConsecGuiasVSPagos(QWidget *parent = nullptr);
    ~TfrmRepConsecGuiasVSPagos() override;

    std::unique_ptr<Ui::TfrmRepConsecGuiasVSPagos> ui;

    // The day of the last run (Mes and Ejercicio are the frame's).
    int Dia = 0;
    QDate FechaDiaria;
    qv::Currency Total;
    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    // The sides ruled on a cell (MarcoReporte::Lado), on screen or on paper.
    static int BordesFletes(int columna, int fila, bool papel);

    bool EsDiario() const;
    void rgpTipoDocumentoClick();
    // The date field read into FechaDiaria (01/01/1900 when blank or not a
    // date).
    void edtFechaExit();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    QString NombreArchivo() const;
    QStringList TitulosImpresion() const;
    std::unique_ptr<ReporteRejilla> ReporteFletes();

private:
    void PreparaGrid();
};

extern TfrmRepConsecGuiasVSPagos *frmRepConsecGuiasVSPagos;
