#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmBusquedaProductosCon;
}
class ReceptorConceptos;

// The catalogue of fixed concepts: wordings of the company and branch (not of
// one customer) listed with an amount column; the concepts given an amount
// are applied to the receipt as lines, and new concepts typed on the grid are
// stored in the catalogue.
class TfrmBusquedaProductosCon : public QDialog {
public:
    explicit TfrmBusquedaProductosCon(QWidget *parent = nullptr);
    ~TfrmBusquedaProductosCon() override;

    std::unique_ptr<Ui::TfrmBusquedaProductosCon> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    QString TipoProducto = QStringLiteral("Servicios");
    QString TipoFactura = QStringLiteral("Cliente");
    ReceptorConceptos *Receptor = nullptr;

    void FormShow();
    void CargarConceptos();
    void btnGuardarClick();
    void btnEliminarConceptoClick();
    void btnAplicarClick();
    // A row after the last one, when the last one has its concept.
    void grdProdAutoAddRow();
    void grdProdEditCellDone(int col, int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PreparaGrid();
    void FilaNueva(int numero);
    void MarcaGuardada(int row);
};

extern TfrmBusquedaProductosCon *frmBusquedaProductosCon;
