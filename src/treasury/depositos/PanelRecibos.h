#pragma once

// The receipt panel of the deposit window ("RECIBOS"): receipts typed by
// number, the spread of the voucher with the per-customer tolerance, saved by
// the receipt saver.
#include "treasury/depositos/CobranzaRecibos.h"
#include "treasury/depositos/PanelCobranza.h"

#include <memory>

namespace Ui {
class PanelRecibos;
}

class PanelRecibos : public qv::depositos::PanelCobranza {
public:
    PanelRecibos(qv::depositos::EstadoDeposito &estado, QWidget *parent);
    ~PanelRecibos() override;

    std::unique_ptr<Ui::PanelRecibos> ui;
    std::vector<qv::depositos::FilaRecibo> filas;
    // The remainders forgiven since the last save.
    std::vector<qv::depositos::ToleranciaRecibo> tolerancias;

    enum Col { colMarca = 0, colCodigo, colCliente, colFecha, colDoc, colImporte, colSaldo, colCobrado, numCols };

    void limpia() override;
    void totales() override;
    bool valida() override;
    bool toleranciaValida() override;
    qv::depositos::DatosCobro *datosCobro() override { return &e.CobroRecibos; }
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;
    QWidget *grid() override;

    void btnEnviarAGridRecClick();
    void btnRepartirRecClick();
    void btnQuitarLineasRecClick();
    void grdRecibosEditingDone(int fila);

private:
    void muestraFilas();
    bool pintando_ = false;
};
