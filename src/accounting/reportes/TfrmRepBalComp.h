#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepBalComp;
}

// "BALANZA DE COMPROBACIÓN": per account of the company, the opening balance
// split by nature, the month's debits and credits and the closing balance,
// with and without the year-closing entries (two grids, one shown); the
// analytic window lists the subaccounts under their major account, the
// majors-only one (SoloMayores) the major accounts alone.  The month's IVA
// closing and the year's closing of results run first.
class TfrmRepBalComp : public MarcoReporte {
public:
    explicit TfrmRepBalComp(QWidget *parent = nullptr);
    ~TfrmRepBalComp() override;

    std::unique_ptr<Ui::TfrmRepBalComp> ui;

    bool SoloMayores = false;
    QDate FechaIni, FechaFin;
    QString TituloBalanza;
    QString NombreEmpresa;
    qint64 SaldoIniDeudor = 0, SaldoIniAcreedor = 0, SaldoActDeudor = 0, SaldoActAcreedor = 0;
    qint64 TotSaldoIniDeudor = 0, TotSaldoIniAcreedor = 0, TotCargos = 0, TotAbonos = 0, TotSaldoActDeudor = 0,
           TotSaldoActAcreedor = 0;

    void FormCreate();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtMesKeyPress();
    void edtNomMesKeyPress();
    void rgpTipoPolizaClick();
    void btnEjecutarClick();
    void BitBtn1Click();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    QTableView *GridActivo() const;

protected:
    void FormShow() override;

private:
    // The period of a run (both buttons); false after the message.
    bool PreparaCorrida();
    void LlenaBalanza(QTableView *grid, bool ConCierreAnual, bool ConSaldoInicial);
    void LlenaBalanzaAnteriorConCierre();
    void LlenaBalanzaAnteriorSinCierre();
    void LlenaBalanzaAnterior(QTableView *grid, bool conCierre);
    // One account row: balances by nature split into the two sides.
    void EscribeRenglon(QTableView *grid, bool esMayor, const QString &cuenta, const QString &nombre,
                        const QString &naturaleza, qint64 saldoAnt, qint64 cargos, qint64 abonos, qint64 saldoAct);
    // Totals row, empty rows dropped, the title (steps 5 to 8 of a fill).
    void TerminaBalanza(QTableView *grid);
};

extern TfrmRepBalComp *frmRepBalComp;
