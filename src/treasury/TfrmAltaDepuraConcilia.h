#pragma once

#include "treasury/DepuracionConciliacion.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>

class ReporteRejilla;

namespace Ui {
class TfrmAltaDepuraConcilia;
}

// "DEPURACIÓN DE DIFERENCIAS DE LA CONCILIACIÓN BANCARIA": after the month's
// reconciliation is rebuilt, the payments (or deposit vouchers) whose booked
// amount differs from their statement line by less than a maximum; each
// ticked line is cleaned up on its own (DepuracionConciliacion), a refused one
// leaving nothing.
class TfrmAltaDepuraConcilia : public QWidget {
public:
    explicit TfrmAltaDepuraConcilia(QWidget *parent = nullptr);
    ~TfrmAltaDepuraConcilia() override;

    std::unique_ptr<Ui::TfrmAltaDepuraConcilia> ui;

    // Grid columns.
    enum Col {
        colMarca = 0,
        colFechaConta,
        colRefConta,
        colConta,
        colFechaEdo,
        colRefEdo,
        colEdo,
        colDif,
        colIDCheque,
        colIDFicha,
        colIDEdoCta,
        numCols
    };

    int IDCuentaBanco = 0;
    QString NomCuentaContable;
    QDate FechaDep;
    int Ejercicio = 0, Mes = 0, DiasMes = 0;
    int DifMax = 0;
    int IDConciliacion = 0;

    void Inicializa();
    void cbxNomBancoChange();
    void gbxDiferenciasClick();
    void btnEjecutarClick();
    void LlenaDiferencias();
    void btnDepurarSelClick();
    void btnCancelarClick();

    // Page "CONTABILIDAD": the days with clean-ups of a year (of the current
    // company and branch, through the clean-ups' bank accounts), each one
    // entry numbered within its month; the entry of a day shown by account,
    // and its deletion, which takes back every clean-up of that day at once.
    int EjercicioCon = 0;
    QDate DiaPoliza;  // the entry on display
    void LlenaPolizas(int ejercicio);
    void btnEjecutarPolClick();
    void LimpiaPoliza();
    void btnEliminarSelClick();
    // The entry grid in Excel, in preview and on paper.
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    // The entry grid as a printed report (print date, company, title).
    std::unique_ptr<ReporteRejilla> ReportePoliza() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool Depositos() const;
    void PreparaGrid();
    void DejaUnRenglon();
    std::unique_ptr<qv::treasury::DepuracionConciliacion> depuracion_;
    QList<QDate> diasPolizas_;  // the day of each item of the entry list
    bool mostrado_ = false;
};

extern TfrmAltaDepuraConcilia *frmAltaDepuraConcilia;
