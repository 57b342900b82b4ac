#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorVendedor.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepEdoCtaCtes;
}
class QTableView;

// "EDO. DE CUENTA DE CLIENTES" and "SALDOS DE CARTERA": the receivables of
// the company and branch, customer by customer, each invoice, receipt or
// remission with its collections, its balance, a total per customer and a
// grand total, in one grid for pesos and one for dollars; pending, settled,
// all or paid within a period, up to a date, by months, by number range or
// the whole sequence, for every customer or one, every salesman or one.
class TfrmRepEdoCtaCtes : public MarcoEstados, public ReceptorCliente, public ReceptorVendedor {
public:
    explicit TfrmRepEdoCtaCtes(QWidget *parent = nullptr);
    ~TfrmRepEdoCtaCtes() override;

    std::unique_ptr<Ui::TfrmRepEdoCtaCtes> ui;

    // Mode field: 1 pending, 2 settled, 3 all, 4 paid within the period;
    // 0 or less takes the company's setting.
    int NumReporte = 0;

    int IDCliente = 0;
    int IDVendedor = 0;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    QString Titulo;
    QDate FechaSaldo;
    QString EstadoPago;
    QString PrefijoDocumento;
    bool IncluyeFacturasRemision = false;

    Periodo PeriodoElegido() const override;
    void cbxTipoDocumentoChange();
    void cbxTipoReporteChange();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void rgpVendedorClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void GenerarTitulo();
    // The two builders: each fills its grid with the documents of a currency.
    void LlenarEdoCtaPesos(QTableView *grid, int idMoneda);
    void LlenarEdoCtaDolares(QTableView *grid, int idMoneda);

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeVendedor(const VendedorDevuelto &vendedor) override;

protected:
    void FormShow() override;

private:
    void Llenar(bool pesos, QTableView *grid, int idMoneda);
    bool Valida();
    void PreparaGrids();
};

extern TfrmRepEdoCtaCtes *frmRepEdoCtaCtes;
