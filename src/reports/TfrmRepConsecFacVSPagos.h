#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <memory>

namespace Ui {
class TfrmRepConsecFacVSPagos;
}
class QTableView;
namespace qv::db {
class Query;
}

// "CONSECUTIVO DE CUENTAS POR COBRAR" / "CONSECUTIVO DE COMPRAS VS PAGOS":
// the documents of a period or up to a date in their order, each followed by
// the collections or payments applied to it and the balance left; customer
// invoices, remissions or receipts, or the invoices of the suppliers of one
// type, in one grid for pesos and one for dollars.  It only reads.
class TfrmRepConsecFacVSPagos : public MarcoEstados, public ReceptorCliente, public ReceptorProveedor {
public:
    explicit TfrmRepConsecFacVSPagos(QWidget *parent = nullptr);
    ~TfrmRepConsecFacVSPagos() override;

    std::unique_ptr<Ui::TfrmRepConsecFacVSPagos> ui;

    // Mode fields.
    QString TipoPersona = QStringLiteral("Cliente");  // or "Proveedor"
    QString TipoProducto;                             // "Bienes" or "Servicios" (suppliers)

    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    int IDCliente = 0, IDProveedor = 0;
    QString Titulo;
    QString PrefijoDocumento;
    bool IncluyeRemisiones = false;  // the company-key switch

    Periodo PeriodoElegido() const override;
    void rgpTipoDocumentoClick();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void GenerarTitulo();
    void LlenarConsecutivoClientes(int idMoneda, QTableView *grid);
    void LlenarConsecutivoProveedores(int idMoneda, QTableView *grid);

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void FormShow() override;

private:
    bool EsCliente() const { return TipoPersona == QStringLiteral("Cliente"); }
    void PreparaGrids();
    QString Documento() const;
    QStringList TitulosImpresion() const;
    // The grid's query opened on `q`, its data rows removed; a failure is
    // told and leaves the grid empty.
    bool AbreConsulta(qv::db::Query &q, bool cliente, int idMoneda, QTableView *grid);
};

extern TfrmRepConsecFacVSPagos *frmRepConsecFacVSPagos;
