#pragma once

#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepConsecutivoCompras;
}

// "CONSECUTIVO DE COMPRAS": the supplier invoices of a range of months of a
// year for the suppliers of goods or of services, grouped by supplier with
// a total per supplier of more than one invoice and the grand total; pesos
// in one grid, dollars with their pesos at the invoice's rate in the other.
// It only reads.
class TfrmRepConsecutivoCompras : public MarcoEstados, public ReceptorProveedor {
public:
    explicit TfrmRepConsecutivoCompras(QWidget *parent = nullptr);
    ~TfrmRepConsecutivoCompras() override;

    std::unique_ptr<Ui::TfrmRepConsecutivoCompras> ui;

    // "Servicios" or "Bienes".
    QString TipoProducto;
    int MesInicial = 0, MesFinal = 0;
    QDate FechaInicial, FechaFinal;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    int IDProveedor = 0;
    QList<int> FilasFinProveedor, FilasFinProveedorDlls;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    void cbxTipoProductoChange();
    void edtMesInicialExit();
    void edtMesFinalExit();
    void edtEjercicioExit();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void LlenarComprasPesos();
    void LlenarComprasDolares();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    QString LineaPeriodoCompras() const;

    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void FormShow() override;
    void FilaElegida(QTableView *grid, int fila) override;

private:
    void Llena(bool dolares);
    QList<int> FinesDeProveedor(QTableView *grid, int columna) const;
    QStringList Titulos(bool impresion) const;
    bool Dolares() const;
};

extern TfrmRepConsecutivoCompras *frmRepConsecutivoCompras;
