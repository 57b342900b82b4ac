#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorProveedor.h"
#include "platform/money/Currency.h"
#include "reports/DepuracionSaldos.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TfrmAltaDepuracionSaldos;
}

// "DEPURACIÓN DE SALDOS": the customer (supplier) invoices whose open balance
// in pesos lies below a maximum, every one ticked; "Aplicar depuración" writes
// off the ticked ones, each with its write-off record, its register row and
// its balanced movements in a unit of work of its own (DepuracionSaldos).
// The "CONTABILIDAD" tab shows, per day of write-offs, the entry they posted.
class TfrmAltaDepuracionSaldos : public MarcoEstados, public ReceptorCliente, public ReceptorProveedor {
public:
    explicit TfrmAltaDepuracionSaldos(QWidget *parent = nullptr);
    ~TfrmAltaDepuracionSaldos() override;

    std::unique_ptr<Ui::TfrmAltaDepuracionSaldos> ui;

    // Mode field: "Cliente" or "Proveedor".
    QString TipoPersona;

    // Columns of grdFac: the visible ones, then the hidden ones.
    enum Columna {
        ColMarca,
        ColFecha,
        ColReferencia,
        ColTotal,
        ColCobrado,
        ColTipoMoneda,
        ColTipoCambio,
        ColSaldo,
        ColImporte,
        ColIDFactura,
        ColIDCliente,
        ColIDProveedor,
        ColIDMoneda,
        ColIDCtaCliente,
        ColIDCtaProveedor,
        ColEsTitulo,
        ColSaldoMoneda,
        ColImporteMoneda,
        Columnas
    };

    qv::Currency SaldoMaximo;
    int IDClienteSel = 0, IDProveedorSel = 0;
    int IDMoneda = 0, IDMonedaPesos = 0;
    int IDCuentaGastosND = 0, IDCuentaDiferencias = 0;
    QDate FechaDepuracion;
    QString MensajeDepuracion;
    bool HuboError = false;
    // The currency type of the invoice last written off (the supplier
    // search's caption).
    QString TipoMonedaDepurada;
    // The póliza consulted on the "CONTABILIDAD" tab.
    int EjercicioPoliza = 0, MesPoliza = 0, NumPoliza = 0, DiaPolizaSel = 0;

    Periodo PeriodoElegido() const override;
    bool EsCliente() const;
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void btnDepurarSelClick();
    void edtEjercicioConKeyPress();
    void btnEjecutarPolClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnCancelarClick();
    void btnSalirClick();
    void LlenarFacturas();
    void LimpiarPoliza();
    void LlenarPolizas();
    int DiaPoliza();

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

    // Whether a data row of grdFac is ticked.
    bool Marcada(int fila) const;

protected:
    void FormShow() override;
    // The rows of these grids name no party.
    void FilaElegida(QTableView *, int) override {}

private:
    bool BuscaCuentaDiferencias();
    DepuracionSaldos::Factura FacturaDeFila(int fila) const;
    QString Titulo() const;
};

extern TfrmAltaDepuracionSaldos *frmAltaDepuracionSaldos;
