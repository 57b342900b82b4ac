#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "taxes/RejillaImpRef.h"

#include <QHash>
#include <QPointer>
#include <memory>

class ModeloRejilla;
class QTableView;

namespace Ui {
class TfrmAltaPagosImpRef;
}

// "REGISTRO DEL PAGO DE IMPUESTOS REFERENCIADOS": one fiscal year of the
// federal taxes declared with a capture line, months as columns, in two
// grids (normal and complementary declarations).  Each month typed is
// registered as its tax rows and paid by cheque or transfer to the tax
// authority, one unit of work per month; a saved month is locked until the
// accountant's key.
class TfrmAltaPagosImpRef : public MarcoReporte {
public:
    explicit TfrmAltaPagosImpRef(QWidget *parent = nullptr);
    ~TfrmAltaPagosImpRef() override;

    std::unique_ptr<Ui::TfrmAltaPagosImpRef> ui;

    // Month (1-12) last chosen in the month chooser or being processed.
    int Mes = 0;
    bool ModoModificar = false;
    QString NombreEmpresa;
    QString MesSeleccionado;
    // Statement movement type of the transfers ("PAGO IMPUESTOS").
    int IDTipoMovimiento = 0;
    // Tests make the n-th write of a month's payment fail (0: none).
    int FallaEnEscritura = 0;

    void FormCreate();
    bool edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void CargarComplementarias();
    void btnGuardarClick();
    void btnCancelarClick();
    void btnAgregarNuevaClick();
    void btnEliminarImpClick();
    void btnModificarClick();
    void btnVerContabilidadClick();
    void btnVerReporteClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // Empties one month (1-13) of the grid of the active page.
    void LimpiarMes(int mes);

    QTableView *GridActivo() const;
    bool EsComplementaria(const QTableView *grid) const;
    const qv::taxes::RejillaImpRef &Rejilla(const QTableView *grid) const;
    bool CanEditCell(const QTableView *grid, int fila, int col) const;
    // A typed cell: false (the cell unchanged, the message shown) for a text
    // that is not what the row takes.
    bool EditCellDone(QTableView *grid, int fila, int col, const QString &texto);
    void SelectCell(const QTableView *grid, int col);
    // The bank accounts the "BANCO" row offers.
    QStringList CuentasBanco() const;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaGrid(QTableView *grid);
    void Carga(QTableView *grid, const QString &tipoDeclaracion);
    void Guarda(QTableView *grid);
    void PonModificable(bool si);
    bool PideClave();
    int ColumnaSeleccionada(const QTableView *grid) const;
    qv::taxes::RejillaImpRef normal_{false}, complementaria_{true};
    // The number shown for a month's payment, by grid and column.
    QHash<const QTableView *, QHash<int, int>> mostrados_;
    QPointer<QWidget> verContabilidad_;
};

extern TfrmAltaPagosImpRef *frmAltaPagosImpRef;
