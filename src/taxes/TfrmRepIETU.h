#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "database/procedures/CalculoIETU.h"
#include "platform/money/Currency.h"
#include "taxes/SoporteCalculo.h"

#include <memory>

namespace Ui {
class TfrmRepIETU;
}

// "CALCULO DEL (I.E.T.U.)": the monthly provisional IETU of one year on the
// cash basis, by bank statement and by cheque issued: income collected less
// deductions paid, accumulated from January, at the year's rate, less the
// credits and the provisional payments made.  The credit for excess
// deductions typed for the year before is carried through the months and
// stored as that year's balance.
class TfrmRepIETU : public MarcoReporte, public qv::taxes::RegresoSoporte {
public:
    explicit TfrmRepIETU(QWidget *parent = nullptr);
    ~TfrmRepIETU() override;

    std::unique_ptr<Ui::TfrmRepIETU> ui;

    static constexpr const char *kSaldoCredito = "Crédito Fiscal por Exc. Deduc.";

    int MesesCalculo = 0;
    qv::Currency TasaIETU;
    qv::Currency CreditoExcesoDeducciones;
    int IDCuentaBancos = 0;
    int IDCuentaVentas = 0;
    QString NombreEmpresa;
    // "IETU" while the cheque grid is computed, "Edo Cta" for the statement grid.
    QString TipoCalculo;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnRecalcularClick();
    void btnCancelarClick();
    void btnRepDedActivoClick();
    void btnRepCreditosClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // "Soporte del cálculo": the support of the active tab's basis.
    void btnSoporteClick();
    void regresaDeSoporte(const QString &origen) override;

    void CalculaIETU(QTableView *grid, const qv::ietu::Datos &datos);
    // Rows 22, 23, 24, 31 and 34 from the grid's cells and the credit typed;
    // false (after the notice) when the credit is not a number.
    bool Recalcula(QTableView *grid);
    void GuardaCredito();
    bool AnioConIETU();

protected:
    void FormShow() override;

private:
    void PreparaGrids();
    void PonTitulos();
    QString TituloDe(const QTableView *grid, bool conEjercicio) const;
    QTableView *GridActivo() const;
    QList<QTableView *> Grids() const;
    qv::ietu::Hoja LeeHoja(QTableView *grid) const;
    void EscribeHoja(QTableView *grid, const qv::ietu::Hoja &h, const QList<int> &filas);
};

extern TfrmRepIETU *frmRepIETU;
