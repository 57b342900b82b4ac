#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "taxes/SoporteCalculo.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmRepCredSSySegInfo;
}

// "REPORTE DE CRÉDITOS POR SUELDOS Y SAL. GRAV. Y SEG. SOCIAL E INFONAVIT":
// the taxed salaries and the IMSS, INFONAVIT and RCV contributions paid each
// month of a year, account by account, by cheque issued and by bank
// statement, and the IETU credits they give: the month's total at the year's
// IETU rate and the running sum of those credits.
class TfrmRepCredSSySegInfo : public MarcoReporte, public qv::taxes::RegresoSoporte {
public:
    explicit TfrmRepCredSSySegInfo(QWidget *parent = nullptr);
    ~TfrmRepCredSSySegInfo() override;

    std::unique_ptr<Ui::TfrmRepCredSSySegInfo> ui;

    // Caller key: "REPORTE IETU" from the IETU window, empty from the menu.
    QString Origen;
    int MesesCalculo = 0;
    qv::Currency TasaIETU;
    QString NombreEmpresa;
    int IDCuentaSueldos = 0;
    int IDCuentaSeguridadSocial = 0;
    // "CREDITO" while the cheque grid is computed, "EDO CTA" for the statement grid.
    QString TipoCalculo;

    static constexpr int kColAcumulado = 13;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // "Soporte del cálculo": the support of the active tab's basis.
    void btnSoporteClick();
    void regresaDeSoporte(const QString &origen) override;

    void CalculaCreditos(QTableView *grid);
    // One block of accounts; the row of its listing total, or -1 when the
    // block found nothing.
    int LlenaSueldos(QTableView *grid);
    int LlenaSeguridadSocial(QTableView *grid);

protected:
    void FormShow() override;

private:
    int LlenaBloque(QTableView *grid, int idCtaMayor, bool sueldos);
    void Creditos(QTableView *grid, int filaTotal, const char *mes, const char *acumulado);
    QString TituloDe(const QTableView *grid) const;
    QTableView *GridActivo() const;
    QList<QTableView *> Grids() const;
};

extern TfrmRepCredSSySegInfo *frmRepCredSSySegInfo;
