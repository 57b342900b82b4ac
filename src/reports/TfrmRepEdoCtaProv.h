#pragma once

#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepEdoCtaProv;
}
class QTableView;

// "ESTADO DE CUENTA PROVEEDORES": the invoices of the suppliers of one type,
// each with the payments applied to it and the balance left, a total per
// supplier and a grand total; pending, settled or all invoices, by months
// or up to a date, every supplier or one; in pesos and in dollars (each
// payment with its rate, its pesos and the exchange difference).  It only
// reads.
class TfrmRepEdoCtaProv : public MarcoEstados, public ReceptorProveedor {
public:
    explicit TfrmRepEdoCtaProv(QWidget *parent = nullptr);
    ~TfrmRepEdoCtaProv() override;

    std::unique_ptr<Ui::TfrmRepEdoCtaProv> ui;

    // Mode field: 1 pending, 2 settled, 3 all; any other value is 1.
    int NumReporte = 0;

    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    int IDProveedorSel = 0;
    QString TipoProveedor;
    QString TituloReporte;
    QString EstadoFiltro;
    QDate FechaSaldo;
    bool EsRezeve = false;

    Periodo PeriodoElegido() const override;
    void cbxTipoProveedorChange();
    void cbxTipoReporteChange();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void ArmaTitulo();
    void LlenaGridPesos(int idMoneda);
    void LlenaGridDolares(int idMoneda);

    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void FormShow() override;

private:
    void Llena(bool pesos, QTableView *grid, int idMoneda);
    void PonTitulos();
    QStringList TitulosImpresion(const QString &prefijoFecha);
};

extern TfrmRepEdoCtaProv *frmRepEdoCtaProv;
