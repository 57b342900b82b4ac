#pragma once

// The factoring panels of the deposit window ("FACTURAS POR FACTORAJE M.N."
// and "FACTURAS POR FACTORAJE DLLS"): up to ten invoices typed and loaded,
// the commissions the factoring company keeps, and the net deposited that
// the voucher balance counts; saved by the factoring saver.
#include "treasury/depositos/CobranzaFactoraje.h"
#include "treasury/depositos/PanelCobranza.h"

#include <memory>

namespace Ui {
class PanelFactoraje;
}

class PanelFactoraje : public qv::depositos::PanelCobranza {
public:
    PanelFactoraje(qv::depositos::EstadoDeposito &estado, QWidget *parent, bool dolares);
    ~PanelFactoraje() override;

    std::unique_ptr<Ui::PanelFactoraje> ui;
    std::vector<qv::depositos::FilaFactura> filas;
    qv::depositos::ComisionesFactoraje comisiones;

    enum Col { colMarca = 0, colNumero, colCliente, colFecha, colImporte, colSaldo, colCobrado, colComision, numCols };

    void limpia() override;
    void totales() override;
    bool valida() override { return true; }
    qv::depositos::DatosCobro *datosCobro() override { return &e.CobroFactoraje; }
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;
    QWidget *grid() override;

    void btnSelFacFactClick();
    void btnQuitarLineasFacFactClick();
    void btnLimpiarFacFactClick();
    void grdFacFactEditingDone(int fila, int col);
    // Reads the typed commissions, then the totals and the voucher balance.
    void CalculaComisionesFactoraje();

private:
    void muestraFilas();
    bool pintando_ = false;
};
