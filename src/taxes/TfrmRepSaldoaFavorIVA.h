#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <QList>
#include <memory>

namespace Ui {
class TfrmRepSaldoaFavorIVA;
}

// Two reports of the monthly IVA, chosen by the opener in `TipoReporte`:
// "Saldo a Favor IVA", for one year month by month, the IVA charge and credit
// balance of the monthly calculation with the earlier balances applied
// against each charge, what the month's referenced IVA payment declared and
// the provisional payments registered; any other value, for one month, the
// totals of the return of operations with third parties beside the monthly
// IVA calculation ("Confronta DecOpTer").
class TfrmRepSaldoaFavorIVA : public MarcoReporte {
public:
    explicit TfrmRepSaldoaFavorIVA(QWidget *parent = nullptr);
    ~TfrmRepSaldoaFavorIVA() override;

    std::unique_ptr<Ui::TfrmRepSaldoaFavorIVA> ui;

    QString TipoReporte = QStringLiteral("Saldo a Favor IVA");
    QString NombreEmpresa;
    bool EsEdoCta = true;
    // Report rows whose column 5 holds a month's subtotal (boxed in the
    // workbook).
    QList<int> RenglonesSubtotal;

    bool EsSaldoAFavor() const { return TipoReporte == QLatin1String("Saldo a Favor IVA"); }

    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtMesKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

    void GenerarReporteSaldoIVA();
    void GenerarConfrontaDecOpTer();

    // The concept rows of the confrontation.
    static constexpr int kFilasConfronta = 18;

protected:
    void FormShow() override;

private:
    void FormCreate();
    void PreparaReporte();
    void PreparaConfronta();
    void PonTitulos();
    void LimpiaConfronta();
    QString TituloConfronta() const;
    QStringList TitulosImpresos() const;
    QTableView *GridActivo() const;
};

extern TfrmRepSaldoaFavorIVA *frmRepSaldoaFavorIVA;
