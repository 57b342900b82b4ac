#pragma once

#include "platform/report/Report.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepAuxiliares;
}
class ModeloAuxiliar;

// "AUXILIARES DE CUENTAS": the subsidiary ledger of the chosen major
// accounts over a range of months of one fiscal year.  The screen grid and
// the hidden print grid hold the same rows; the print grid is the one
// previewed, printed and sent to Excel.
class TfrmRepAuxiliares : public QWidget {
public:
    explicit TfrmRepAuxiliares(QWidget *parent = nullptr);
    ~TfrmRepAuxiliares() override;

    std::unique_ptr<Ui::TfrmRepAuxiliares> ui;

    // Set by an opener before showing (0: not given).
    QString Origen;
    int Ejercicio = 0;
    int MesInicial = 0;
    int MesFinal = 0;

    // The file name the Excel export writes to: the save dialog by default,
    // replaceable by tests.  An empty answer writes nothing.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    ModeloAuxiliar *modeloPantalla() const { return pantalla_; }
    ModeloAuxiliar *modeloImpresion() const { return impresion_; }
    // The printed ledger: page set-up, titles and the rows of the print grid.
    qv::report::Report Reporte();
    // The printed ledger as a PDF file (what the preview shows).
    void ImprimePdf(const QString &archivo);

    void FormCreate();
    void FormShow();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void rgpTipoReporteClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cargaCuentas();
    void aplicaSpans();
    void limpiaGrids();
    void celdaSeleccionada();

    ModeloAuxiliar *pantalla_ = nullptr;
    ModeloAuxiliar *impresion_ = nullptr;
    QString periodo_;
};

extern TfrmRepAuxiliares *frmRepAuxiliares;
