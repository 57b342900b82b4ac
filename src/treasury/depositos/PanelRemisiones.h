#pragma once

// The remission panel of the deposit window ("REMISIONES"): the customer
// remissions of a chosen day that still owe, the voucher spread over them and
// each row's own payment data (form, number and paying bank of a credit
// remission), saved by the remission saver.
#include "treasury/depositos/CobranzaRemisiones.h"
#include "treasury/depositos/PanelCobranza.h"

#include <memory>

namespace Ui {
class PanelRemisiones;
}

class PanelRemisiones : public qv::depositos::PanelCobranza {
public:
    PanelRemisiones(qv::depositos::EstadoDeposito &estado, QWidget *parent);
    ~PanelRemisiones() override;

    std::unique_ptr<Ui::PanelRemisiones> ui;
    std::vector<qv::depositos::FilaRemision> filas;

    enum Col {
        colMarca = 0,
        colCliente,
        colNumero,
        colImporte,
        colSaldo,
        colCobrado,
        colFormaPago,
        colNumCobro,
        colBanco,
        colIDRemision,
        colIDCliente,
        colNomCtaIVA,
        colIVA,
        colFecha,
        colTipoPago,
        numCols
    };

    void muestra() override;
    void limpia() override;
    void totales() override;
    bool valida() override { return true; }
    qv::depositos::DatosCobro *datosCobro() override { return &e.CobroRemisiones; }
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;
    QWidget *grid() override;

    void dtpFechaRemChange();
    // "Por fecha" lists a day's remissions; "Por número" adds them one by one.
    void rgpTipoBusqRemClick();
    void btnEnviaraGridRemClick();
    void btnRepartirRemClick();
    void btnQuitarLineasRemClick();
    void grdRemisionesEditCellDone(int fila, int col);

private:
    void ConfiguraGrid();
    void muestraFilas();
    bool pintando_ = false;
};
