#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <memory>

namespace Ui {
class TfrmRepAnticipos;
}

// "REPORTE DE ANTICIPOS": the advances of customers (to suppliers) of a
// period, each with the invoices it was applied to and its balance going
// down; the advances in pesos in one grid, those in dollars in the other.
// It only reads.
class TfrmRepAnticipos : public MarcoEstados, public ReceptorCliente, public ReceptorProveedor {
public:
    explicit TfrmRepAnticipos(QWidget *parent = nullptr);
    ~TfrmRepAnticipos() override;

    std::unique_ptr<Ui::TfrmRepAnticipos> ui;

    // Mode field: "Cliente" or "Proveedor" (any other text acts as supplier).
    QString TipoPersona;
    QString TipoProveedor, TipoCliente;

    int IDProveedor = 0, IDCliente = 0;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    int MesInicial = 1, MesFinal = 12;
    QString TextoPeriodo;

    Periodo PeriodoElegido() const override;
    bool EsCliente() const;
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void MostrarAnticiposMN();
    void MostrarAnticiposDlls();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void FormShow() override;
    // Selecting a row names nobody here.
    void FilaElegida(QTableView *, int) override {}

private:
    void Muestra(bool dolares);
    bool Dolares() const;
    QStringList TitulosImpresion();
};

extern TfrmRepAnticipos *frmRepAnticipos;
