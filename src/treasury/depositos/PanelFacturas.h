/*
 * Declares the collection panel that keeps the loaded invoices as rows in filas and shows them in
 * a grid whose columns are numbered by Col. The base class drives it through the overrides, and
 * the click and edit handlers change filas.
 */
#pragma once

// The invoice panel of the deposit window ("FACTURAS"): invoices found by
// number or by customer, their balance, the spread of the voucher's value
// and the amount collected of each, saved by the invoice saver.
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/PanelCobranza.h"

#include <functional>
#include <memory>

namespace Ui {
class PanelFacturas;
}

class PanelFacturas : public qv::depositos::PanelCobranza {
public:
    PanelFacturas(qv::depositos::EstadoDeposito &estado, QWidget *parent);
    // Defined out of line because Ui::PanelFacturas is just a forward declaration here, and
    // unique_ptr needs the complete type to delete it.
    ~PanelFacturas() override;

    std::unique_ptr<Ui::PanelFacturas> ui;
    std::vector<qv::depositos::FilaFactura> filas;

    // Values are grid positions, so an entry inserted in the middle shifts those after it. numCols
    // must stay last to equal the count, 22 here.
    enum Col {
        colMarca = 0,
        colNumero,
        colCliente,
        colFecha,
        colImporte,
        colSaldo,
        colCobrado,
        colFluct,
        colPerdUt,
        colIDFactura,
        colNomCtaIVA,
        colIVA,
        colEnDolares,
        colEnPesos,
        colTipoCambio,
        colIDCliente,
        colIDCtaCliente,
        colIDRFC,
        colSaldoDlls,
        colPagarDlls,
        colRetIVA,
        colNomCtaRetIVA,
        numCols
    };

    void muestra() override;
    void limpia() override;
    void totales() override;
    bool valida() override;
    // Hands out a pointer into the shared state, so writes through it land in e.
    qv::depositos::DatosCobro *datosCobro() override { return &e.CobroFacturas; }
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;
    QWidget *grid() override;

    void btnEnviarClick();
    void btnSeleccionarFacturasClick();
    void btnRepartirClick();
    void btnQuitarLineasFacClick();
    void rgpFacturasporClick();
    void cbxClienteFacChange();
    void BuscaClienteFactura(const QString &texto);
    void LlenaClientesFacturas();
    void grdFacturasEditCellDone(int fila);

private:
    void ConfiguraGrid();
    void muestraFilas();
    void agrega(const QString &texto, int idFactura, qv::depositos::CargaFactura &carga);
    QList<int> idsClientes_;
    QList<int> idsFacturasCte_;
    bool pintando_ = false;
};
