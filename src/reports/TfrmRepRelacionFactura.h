#pragma once

#include "reports/MarcoEstados.h"

#include <QString>
#include <QVariantHash>
#include <memory>

namespace Ui {
class TfrmRepRelacionFactura;
}

// "RELACIÓN DE FACTURAS": the customer invoices of a period one per row
// with their IVA rate, amounts, amount collected and balance, optionally
// followed by the collections of each invoice and with the taxed, exempt,
// IEPS and withheld amounts.  One query fills the grid; it only reads.
class TfrmRepRelacionFactura : public MarcoEstados {
public:
    explicit TfrmRepRelacionFactura(QWidget *parent = nullptr);
    ~TfrmRepRelacionFactura() override;

    std::unique_ptr<Ui::TfrmRepRelacionFactura> ui;

    QString NombreEmpresa;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    void rdbOrdenClick();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // The grid's frame: titles, headings, one blank data row.
    void PreparaGrid();
    QString ArmaConsulta(bool detalle, bool retenciones, QVariantHash &valores) const;

protected:
    void FormShow() override;

private:
    void PonPeriodo();
    void Llena(bool detalle, bool retenciones);
};

extern TfrmRepRelacionFactura *frmRepRelacionFactura;
