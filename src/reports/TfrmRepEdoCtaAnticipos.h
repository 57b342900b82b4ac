#pragma once

#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <memory>

namespace Ui {
class TfrmRepEdoCtaAnticipos;
}

// "ESTADO DE CUENTA DE ANTICIPOS": the advances paid to suppliers of goods or
// of services as the ledger of their advance accounts holds them, each with
// the invoices it was applied to and what is left to apply; pending, fully
// applied or all, by months or up to a date, every supplier or one; the
// pesos advance account in one grid, the dollars one in the other.  It only
// reads.
class TfrmRepEdoCtaAnticipos : public MarcoEstados, public ReceptorProveedor {
public:
    explicit TfrmRepEdoCtaAnticipos(QWidget *parent = nullptr);
    ~TfrmRepEdoCtaAnticipos() override;

    std::unique_ptr<Ui::TfrmRepEdoCtaAnticipos> ui;

    QString TipoProveedor;
    // 1 pending, 2 settled, 3 all.
    int TipoSaldo = 1;
    int MesInicial = 1, MesFinal = 12;
    int IDCuentaBienes = 0, IDCuentaBienesDlls = 0, IDCuentaServicios = 0, IDCuentaServiciosDlls = 0;
    int IDCuentaAnticiposPesos = 0, IDCuentaAnticiposDolares = 0;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    int IDProveedor = 0, IDCuentaAnticipoProv = 0, IDCuentaAnticipoProvDlls = 0;
    QString Titulo;

    Periodo PeriodoElegido() const override;
    void cbxTipoProveedorChange();
    void cbxTipoReporteChange();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void GenerarTitulo();
    void LlenarEdoCtaAnticipos(QTableView *grid, int idCuentaMayor);
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void FormShow() override;

private:
    bool Dolares() const;
    QString Moneda() const;
    QStringList TitulosImpresion();
};

extern TfrmRepEdoCtaAnticipos *frmRepEdoCtaAnticipos;
