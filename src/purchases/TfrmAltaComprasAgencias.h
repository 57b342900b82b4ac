#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorProveedor.h"
#include "purchases/GuardaCompraAgencia.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaComprasAgencias;
}

// "REGISTRO DE COMPRA" of a travel agency: a purchase folio of one customer
// with the invoices of the service suppliers bought from for him, one grid
// line each.  The grid's rules (editors, lookups, the line worked out, Enter,
// the checks before a new line) live here, their arithmetic in
// CalculoCompraAgencia; the save, as one unit of work, in
// GuardaCompraAgencia.
class TfrmAltaComprasAgencias : public QWidget, public ReceptorCliente, public ReceptorProveedor {
public:
    explicit TfrmAltaComprasAgencias(QWidget *parent = nullptr);
    ~TfrmAltaComprasAgencias() override;

    std::unique_ptr<Ui::TfrmAltaComprasAgencias> ui;

    // The folio on screen (its lines are the grid's).
    CompraAgencia Compra;
    int IDMonedaPesos = 0, IDIVAPorRecuperar = 0, IDCostosVenta = 0;

    void FormShow();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtNumClienteKeyPress();
    void btnBuscarClientesClick();
    void btnAltaClientesClick();
    void btnSeleccionarFolioClick();
    void btnGuardarClick();
    void btnEliminarSelClick();
    void btnEliminarCompraClick();
    void btnLimpiarClick();
    void btnRegistroPagoClick();
    void btnAltaProvClick();

    // The grid's handlers.
    bool grdFacturasCanEditCell(int fila, int col) const;
    void grdFacturasEditCellDone(int fila, int col);
    void grdFacturasComboChange(int fila, int col);
    // Enter on the current cell: the next cell, or a new line after the last
    // one once its checks pass.
    void grdFacturasAutoAdvance();
    bool grdFacturasCanAddRow();
    void grdFacturasAutoAddRow();
    void grdFacturasEditingDone();

    // The lists of the grid's editors.
    QStringList ListaProveedores, ListaConceptos, ListaPorcentajes;
    // The line of a grid row as it stands (amounts read strictly).
    LineaCompraAgencia LineaDeFila(int fila) const;
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PreparaRejillas();
    void FilaVacia();
    void VaciaRejilla();
    void EscribeLinea(int fila, const LineaCompraAgencia &l, bool guardada);
    void RecalculaFila(int fila);
    void ProveedorPorNumero(int fila);
    void BuscaProveedor(int fila, bool porNumero);
    bool SinIVA(int idCuenta, const QString &concepto);
    int SubcuentaIVA(const QString &tasa);
    void TomaPeriodo();
    void MuestraCliente();
    void LlenaRecientes(int idCompra = 0);
    void Limpia(bool conFolio = true);
    bool CompraDeVentana(CompraAgencia &c);
    QString TasaDelAnio() const;

    QHash<int, bool> sinIVA_;
    QHash<QString, int> subcuentasIVA_;
    bool escribiendo_ = false;
    bool mostrado_ = false;
};

extern TfrmAltaComprasAgencias *frmAltaComprasAgencias;
