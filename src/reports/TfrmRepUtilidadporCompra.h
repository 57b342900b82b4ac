#pragma once

#include "platform/money/Currency.h"
#include "reports/MarcoEstados.h"

#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepUtilidadporCompra;
}

// "MARGEN DE UTILIDAD POR COMPRAS" of a travel agency: for each purchase
// folio, the sale invoices and receipts linked to it beside its supplier
// purchases, and its margin (invoices + receipts - purchases); one folio, or
// every folio of a range of months with the totals and margin of each month.
// The rows come from stpRepComprasUtilidad.  It only reads.
class TfrmRepUtilidadporCompra : public MarcoEstados {
public:
    explicit TfrmRepUtilidadporCompra(QWidget *parent = nullptr);
    ~TfrmRepUtilidadporCompra() override;

    std::unique_ptr<Ui::TfrmRepUtilidadporCompra> ui;

    // The values of the last run.
    int Folio = 0, EjercicioRep = 0, MesInicial = 0, MesFin = 0;
    QString Titulo;
    // The rows that hold a margin (their borders), top to bottom.
    QList<int> FilasMargen;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    void rgpTipoBusquedaClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void LlenaUtilidad();
    // The printout's own title line, under the print date and the company.
    QStringList Titulos() const;

protected:
    void FormShow() override;

private:
    QString TipoBusqueda() const;
    bool EsMargen(int fila) const;
};

extern TfrmRepUtilidadporCompra *frmRepUtilidadporCompra;
