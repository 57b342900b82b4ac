#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepActivoPagado;
}

// "REPORTE DE DEDUCCION DE ACTIVO FIJO PAGADO": the fixed assets bought from
// suppliers in pesos and the payments made on them, by month and asset class,
// over a range of months of a year or up to a cut-off date; the support of the
// fixed-asset deduction of the IETU computation.
class TfrmRepActivoPagado : public MarcoReporte {
public:
    explicit TfrmRepActivoPagado(QWidget *parent = nullptr);
    ~TfrmRepActivoPagado() override;

    std::unique_ptr<Ui::TfrmRepActivoPagado> ui;

    // Caller key: "REPORTE IETU" from the IETU window, empty from the menu.
    QString Origen;
    int MesInicial = 1;
    int MesFinal = 12;
    QDate FechaCorte;
    QString TipoFactura;
    QString TipoMoneda;
    int IDMoneda = 0;
    int IDTipoFacActivo = 0;
    QString NombreEmpresa;
    QString Titulo;
    // Rows whose column 1 says "Total" in any case; their amounts are boxed.
    QList<int> RenglonesTotal;

    void FormCreate();
    void rgpTipoPeriodoClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void LlenaActivoPagado();
    void ArmaTitulo();

protected:
    void FormShow() override;

private:
    bool PorPeriodo() const;
    int Bordes(int columna, int fila) const;
};

extern TfrmRepActivoPagado *frmRepActivoPagado;
