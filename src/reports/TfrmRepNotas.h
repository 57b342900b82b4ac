#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorProveedor.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <memory>

namespace Ui {
class TfrmRepNotas;
}

// "REPORTE DE NOTAS DE CRÉDITO": every application of a credit note to a
// customer (supplier) invoice of one currency in a period, a row each, with
// a total per party and the grand total.  It only reads.
class TfrmRepNotas : public MarcoEstados, public ReceptorCliente, public ReceptorProveedor {
public:
    explicit TfrmRepNotas(QWidget *parent = nullptr);
    ~TfrmRepNotas() override;

    std::unique_ptr<Ui::TfrmRepNotas> ui;

    // Mode field: "Cliente" or "Proveedor".
    QString TipoPersona;
    // Handed to the searches (no opener sets them).
    QString TipoProveedor, TipoCliente;

    int IDProveedor = 0, IDCliente = 0;
    int IDMoneda = 0, IDMonedaPesos = 0, IDMonedaDolares = 0;
    int MesInicial = 1, MesFinal = 12;
    QString TextoPeriodo;

    Periodo PeriodoElegido() const override;
    bool EsProveedor() const;
    void rgpTipoMonedaClick();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void MostrarNotas();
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
    QString Simbolo() const;
    QStringList TitulosImpresion(const QString &prefijoFecha);
};

extern TfrmRepNotas *frmRepNotas;
