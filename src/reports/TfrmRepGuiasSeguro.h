#pragma once

#include "platform/money/Currency.h"
#include "platform/sheet/ReporteRejilla.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmRepGuiasSeguro;
}

// "RELACIÓN DE SEGURO DE GUÍAS": the waybills of one day or one month that
// carry a declared value, with their insurance and a description, and the
// totals of both; printed, the list the carrier hands to its insurer under
// its address.  Only this company's and branch's waybills are listed.  It
// only reads.  The list lies on the statement frame's grid, which rules it on
// screen and on paper.
class TfrmRepGuiasSeguro : public MarcoEstados {
public:
    explicit TfrmRepGuiasSeguro(QWidget *parent = nullptr);
    ~TfrmRepGuiasSeguro() override;

    std::unique_ptr<Ui::TfrmRepGuiasSeguro> ui;

    // The day of the last run (Mes and Ejercicio are the frame's).
    int Dia = 0;
    qv::Currency TotalValorDeclarado, TotalSeguro;
    // The company's address, four lines, read once.
    QStringList Domicilio;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    bool EsDiario() const;
    void rgpTipoDocumentoClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    QString NombreArchivo() const;
    QStringList TitulosImpresion() const;
    std::unique_ptr<ReporteRejilla> ReporteSeguro();
    // The sides ruled on a cell (MarcoReporte::Lado), on screen or on paper.
    static int BordesSeguro(int columna, int fila, bool papel);

private:
    void PreparaGrid();
};

extern TfrmRepGuiasSeguro *frmRepGuiasSeguro;
