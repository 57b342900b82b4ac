#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmConciliacionBan;
}

// "CONCILIACIÓN BANCARIA": the books of one bank account against its captured
// statement for a month.  A run rebuilds the reconciliations of January to
// that month in order (Tfunc::GenerarConciliacion) and shows the month's as
// the analytic report (every detail row, cheques and deposits, with their
// totals) and as the summary (the pending items by kind); both end with the
// book balance computed from the statement balance and the pending totals.
class TfrmConciliacionBan : public MarcoReporte {
public:
    explicit TfrmConciliacionBan(QWidget *parent = nullptr);
    ~TfrmConciliacionBan() override;

    std::unique_ptr<Ui::TfrmConciliacionBan> ui;

    // The chosen account: its ledger subaccount and that subaccount's name.
    int IDCuentaBanco = 0;
    QString NomCuentaContable;
    int DiasMes = 0;
    int IDEstadoCuenta = 0;
    int IDConciliacion = 0;
    qint64 SaldoEstadoCuenta = 0;
    // The seven pending totals, in the detail's column order.
    qint64 TotChTransito = 0, TotRetirosCheques = 0, TotRetirosOtros = 0, TotRetirosDifCh = 0, TotAbonosNoRetirados = 0,
           TotDepTransito = 0, TotOtrosDep = 0;
    qint64 SaldoContable = 0;
    QString TituloReporte;
    QString NombreEmpresa;
    // Summary rows whose column 6 holds a subtotal (boxed).
    QList<int> FilasSubtotal;

    void FormCreate();
    void LimpiarPantalla();
    void cbxNomBancoChange();
    void btnEjecutarClick();
    void LlenarReporteAnalitico();
    void LlenarResumen();
    void ArmarTituloReporte();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnVerAuxiliarClick();
    void btnCancelarClick();

    QTableView *GridActivo() const;

protected:
    void FormShow() override;

private:
    void CalculaSaldoContable();
    // One section of the analytic report: the cheques or the deposits.
    void SeccionAnalitica(bool depositos);
};

extern TfrmConciliacionBan *frmConciliacionBan;
