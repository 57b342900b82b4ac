#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <memory>

namespace Ui {
class TfrmRepAntigSaldos;
}
class QTableView;

// "REPORTE DE ANTIGÜEDAD DE SALDOS": the open invoices of customers, or of
// the suppliers of one type, party by party with each invoice's balance; in
// the ageing mode each balance also under the column of its age (1 to 30
// days, 31 to 60 ... 211 to 240, more than 240); a total row; one grid for
// pesos and one for dollars.  It only reads.
class TfrmRepAntigSaldos : public MarcoEstados, public ReceptorCliente, public ReceptorProveedor {
public:
    explicit TfrmRepAntigSaldos(QWidget *parent = nullptr);
    ~TfrmRepAntigSaldos() override;

    std::unique_ptr<Ui::TfrmRepAntigSaldos> ui;

    // Mode fields.
    QString TipoPersona = QStringLiteral("Cliente");  // or "Proveedor"
    QString TipoProducto;                             // "Servicios" or "Bienes" (suppliers)
    QString TipoMoneda = QStringLiteral("Pesos");     // the tab shown first, the search's currency

    int IDMonedaPesos = 0, IDMonedaDolares = 0, IDMonedaBusqueda = 0;
    int IDClienteSel = 0, IDProveedorSel = 0;
    QString TituloReporte;

    Periodo PeriodoElegido() const override;
    void cbxTipoFacturaChange();
    void cbxTipoDocumentoChange();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void LlenaGridAntiguedad(QTableView *grid, int idMoneda);

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void FormShow() override;

private:
    bool EsCliente() const { return TipoPersona == QStringLiteral("Cliente"); }
    void PonTitulos();
    QStringList TitulosImpresion() const;
};

extern TfrmRepAntigSaldos *frmRepAntigSaldos;
