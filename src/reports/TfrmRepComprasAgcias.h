#pragma once

#include "parties/ReceptorProveedor.h"
#include "platform/money/Currency.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepComprasAgcias;
}

// "REPORTE DE COMPRAS" of a travel agency: the supplier-invoice lines of its
// purchase folios for a period, up to a date or for a range of folios,
// grouped by supplier ("POR PROVEEDOR") or by folio ("POR COMPRAS"), with
// totals; the rows come from stpRepComprasFecha.  It only reads.
class TfrmRepComprasAgcias : public MarcoEstados, public ReceptorProveedor {
public:
    explicit TfrmRepComprasAgcias(QWidget *parent = nullptr);
    ~TfrmRepComprasAgcias() override;

    std::unique_ptr<Ui::TfrmRepComprasAgcias> ui;

    // Set by the menu: "POR PROVEEDOR" or "POR COMPRAS".
    QString TipoReporte;
    int IDProveedor = 0, IDMonedaPesos = 0;
    int EjercicioRep = 0, MesInicial = 0, MesFin = 0;
    qint64 FolioIni = 0, FolioFin = 0;
    QDate FechaRep;
    QString TipoPeriodo;
    qv::Currency GranTotal;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    bool PorProveedor() const;
    void rgpTipoPeriodoClick();
    void rgpTipoBusquedaClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // The workbook's title from the values of the last run.
    QString TituloExcel() const;
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;
    // The printout's own title line, under the print date and the company.
    QStringList Titulos() const;

protected:
    void FormShow() override;

private:
    bool Revisa();
    void Llena();
};

extern TfrmRepComprasAgcias *frmRepComprasAgcias;
