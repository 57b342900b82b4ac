#pragma once

#include "parties/ReceptorCliente.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepFacCanceladas;
}
class ReporteRejilla;

// "REPORTE DE FACTURAS CANCELADAS": the customer income invoices cancelled
// in the books, reported cancelled by the SAT or with a cancellation request
// sent, with the state in the books beside the state at the SAT and the
// folio that replaced each; up to a day, by months of a year or by a range
// of numbers, for every customer or one.
class TfrmRepFacCanceladas : public QWidget, public ReceptorCliente {
public:
    explicit TfrmRepFacCanceladas(QWidget *parent = nullptr);
    ~TfrmRepFacCanceladas() override;

    std::unique_ptr<Ui::TfrmRepFacCanceladas> ui;

    // The caller: empty from the menu, "ConsultaCFDISAT" from the SAT-status window.
    QString Origen;
    int IDCliente = 0;
    static std::function<QDate()> Hoy;

    enum Columna {
        colFecha = 0, colFactura, colUUID, colCliente, colRFC, colTotal, colEstatusSistema, colEstatusSAT,
        colReemplazo, colIDFactura, colClienteOculto, numColumnas
    };
    static constexpr int kFilasFijas = 3;

    void FormCreate();
    void FormShow();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    bool edtFechaExit();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    void btnSalirClick();
    void grdFacCteSelectCell(int fila);
    bool grdFacCteCanEditCell(int, int) const { return false; }
    void LlenarReporte();

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    std::unique_ptr<ReporteRejilla> Reporte();

    QDate FechaCorte() const { return FechaCorte_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Periodo { AlaFecha, PorPeriodo, PorDocumento, Ninguno };
    Periodo TipoPeriodo() const;
    bool EsIndividual() const;
    void PreparaGrid();
    void AnchosPantalla();
    void AnchosExportacion();

    int Ejercicio_ = 0, Inicial_ = 0, Final_ = 0;
    QDate FechaCorte_;
    bool mostrada_ = false;
};

extern TfrmRepFacCanceladas *frmRepFacCanceladas;
