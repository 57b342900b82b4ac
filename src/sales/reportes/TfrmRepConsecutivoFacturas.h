#pragma once

#include "platform/money/Currency.h"
#include "parties/ReceptorCliente.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepConsecutivoFacturas;
}
namespace qv::ui {
class Grid;
}
class ReporteRejilla;

// "CONSECUTIVO DE FACTURAS": the customer invoices (in pesos and in dollars),
// receipts or remissions of the company and branch in the order of their
// numbers, by months of a year or by a range of numbers, with their amounts
// and a totals row; cancelled documents keep their place with zero amounts,
// and missing numbers are simply not there.
class TfrmRepConsecutivoFacturas : public QWidget, public ReceptorCliente {
public:
    explicit TfrmRepConsecutivoFacturas(QWidget *parent = nullptr);
    ~TfrmRepConsecutivoFacturas() override;

    std::unique_ptr<Ui::TfrmRepConsecutivoFacturas> ui;

    QString TipoProducto;
    int IDClienteSel = 0;
    int IDMonedaSel = 0;
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    QString TipoDocumento;
    int ValorInicial = 0, ValorFinal = 0, Ejercicio = 0;
    QDate FechaInicial, FechaFinal;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    QString NombreEmpresa;
    bool HayFilas = false;
    // Totals of IEPS, RET. IVA, RET. ISR and local taxes of the last run, per
    // currency: a column whose total is not above zero stays hidden.
    qv::Currency TotIEPS[2], TotRetIVA[2], TotRetISR[2], TotImpLocal[2];

    void FormCreate();
    void FormShow();
    void rgpTipoDocumentoClick();
    void cbxTipoProductoChange();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void LimpiarListas();
    void LlenarFacturas(qv::ui::Grid *grid, const QString &moneda);
    void GenerarFacturas();
    void GenerarRecibos();
    void GenerarRemisiones();

    qv::ui::Grid *GridActivo() const;
    std::unique_ptr<ReporteRejilla> Reporte();
    void RecibeCliente(const ClienteDevuelto &cliente) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PreparaGridFacturas(qv::ui::Grid *grid, bool dolares);
    void OcultaVacias(qv::ui::Grid *grid, int moneda, bool ensanchaNombre);
    bool PorMes() const;
    bool mostrado_ = false;
};

extern TfrmRepConsecutivoFacturas *frmRepConsecutivoFacturas;
