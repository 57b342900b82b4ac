#pragma once

#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepRelComprasVtas;
}

// "RELACIÓN DE FOLIOS DE COMPRA Y RECIBOS-FACTURAS" of a travel agency: the
// sale receipts and invoices of a period with the purchase folio each is
// linked to, all of them or only those without a purchase, one block per
// kind of document; the rows come from stpRepRelComprasRecFac.  It only
// reads.
class TfrmRepRelComprasVtas : public MarcoEstados {
public:
    explicit TfrmRepRelComprasVtas(QWidget *parent = nullptr);
    ~TfrmRepRelComprasVtas() override;

    std::unique_ptr<Ui::TfrmRepRelComprasVtas> ui;

    // The values of the last run.
    int EjercicioRep = 0, MesInicial = 0, MesFin = 0;
    QDate FechaRep;
    QString Titulo;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    void rgpTipoPeriodoClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void LlenaRelacion();
    // The printout's own title line, under the print date and the company.
    QStringList Titulos() const;

protected:
    void FormShow() override;

private:
    void PreparaRelacion();
};

extern TfrmRepRelComprasVtas *frmRepRelComprasVtas;
