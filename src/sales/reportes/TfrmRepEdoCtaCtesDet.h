#pragma once

#include "documents/ConsultaEdoCtaCtes.h"
#include "parties/ReceptorCliente.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepEdoCtaCtesDet;
}
class ModeloRejilla;
class QTableView;
class ReporteRejilla;

// "ESTADOS DE CUENTA DE CLIENTES DETALLADO": per customer, its invoices,
// receipts or remissions with the payments registered against each, the
// balance each still owes, a subtotal per customer and a grand total; in
// pesos, in dollars, per invoice in dollars and by the customer's currency.
class TfrmRepEdoCtaCtesDet : public QWidget, public ReceptorCliente {
public:
    explicit TfrmRepEdoCtaCtesDet(QWidget *parent = nullptr);
    ~TfrmRepEdoCtaCtesDet() override;

    std::unique_ptr<Ui::TfrmRepEdoCtaCtesDet> ui;

    // Mode fields.
    int NumReporte = 0;
    int IDClienteSel = 0;
    int IDMonedaSel = 0;
    // Today, replaceable by tests.
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    // State the layouts read and write.
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    QString NombreEmpresa;
    bool EsEmpresaRezeve = false;
    QDate FechaCorte;
    int ValorInicial = 1, ValorFinal = 1, Ejercicio = 0;
    QDate FechaCorteSaldo;
    QString EstadoPago;
    QString TituloPeriodo;
    QString PrefijoDocumento;
    // Per grid: the rows whose first cell says "Total".
    QHash<const QTableView *, QList<int>> FilasTotales;

    void FormCreate();
    void FormShow();
    void cbxTipoDocumentoChange();
    void cbxTipoReporteChange();
    void rgpTipoPeriodoClick();
    void rgpTipoReporteClick();
    void edtFechaExit();
    void btnEjecutarClick();
    void btnEjecutarNuevoClick();
    void btnEjecutarPorFacturaClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void ArmaTituloPeriodo();

    // The layouts: each fills its grid for one currency.
    void GenerarEdoCtaPesos(QTableView *grid, int idMoneda);
    void GenerarEdoCtaDolares(QTableView *grid, int idMoneda);
    void GenerarEdoCtaClientesMN(QTableView *grid, int idMoneda);
    void GenerarEdoCtaClientesDlls(QTableView *grid, int idMoneda);
    void GenerarEdoCtaDolaresPorFactura(QTableView *grid, int idMoneda);

    // The model behind a statement grid.
    ModeloRejilla *Modelo(QTableView *grid) const;
    QTableView *GridActivo() const;
    // The active grid as printed (titles, page set-up).
    std::unique_ptr<ReporteRejilla> Reporte();

    void RecibeCliente(const ClienteDevuelto &cliente) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The checks of a run; false (after its message) stops it.
    bool ValidaEjecucion();
    void Generar(qv::documents::ParametrosEdoCta::Miembro miembro, QTableView *grid, int idMoneda);
    void PreparaGrid(QTableView *grid, int columnas, const QString &titulo, const QStringList &encabezados,
                     const QList<int> &anchos);
    qv::documents::ParametrosEdoCta::Documento Documento() const;
    qv::documents::ParametrosEdoCta::Periodo Periodo() const;
    bool mostrado_ = false;
};

extern TfrmRepEdoCtaCtesDet *frmRepEdoCtaCtesDet;
