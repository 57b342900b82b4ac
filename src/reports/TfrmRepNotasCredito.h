#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <memory>

namespace Ui {
class TfrmRepNotasCredito;
}

// "REPORTE DE NOTAS DE CRÉDITO" (the sequence): the credit notes of customers
// (of suppliers of one type) of a period, grouped by party, with subtotal,
// IVA and total: the notes in pesos in one grid, the lines of the notes in
// dollars in the other with their rate and pesos, that page shown only when
// the run found any.  It only reads.
class TfrmRepNotasCredito : public MarcoEstados, public ReceptorCliente, public ReceptorProveedor {
public:
    explicit TfrmRepNotasCredito(QWidget *parent = nullptr);
    ~TfrmRepNotasCredito() override;

    std::unique_ptr<Ui::TfrmRepNotasCredito> ui;

    // Mode fields: "Cliente" or "Proveedor", and for suppliers "Bienes" or
    // "Servicios".
    QString TipoPersona, TipoProveedor;
    QString TipoCliente;
    QString TipoNota = QStringLiteral("Crédito");

    int IDProveedor = 0, IDCliente = 0;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    int MesInicial = 1, MesFinal = 12;
    QString TextoPeriodo;

    Periodo PeriodoElegido() const override;
    bool EsProveedor() const;
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void MostrarNotasCredito();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void FormShow() override;

private:
    // Fills one grid; gives the notes read.
    int Llena(bool dolares);
    bool Dolares() const;
    QStringList TitulosImpresion(const QString &prefijoFecha);
};

extern TfrmRepNotasCredito *frmRepNotasCredito;
