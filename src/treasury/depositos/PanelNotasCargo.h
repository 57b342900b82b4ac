#pragma once

// The charge-note panel of the deposit window ("NOTAS DE CARGO"): up to five
// note numbers typed and loaded at once, the spread of the voucher over them
// and the amount collected of each, saved by the note saver.
#include "treasury/depositos/CobranzaNotas.h"
#include "treasury/depositos/PanelCobranza.h"

#include <memory>

namespace Ui {
class PanelNotasCargo;
}

class PanelNotasCargo : public qv::depositos::PanelCobranza {
public:
    PanelNotasCargo(qv::depositos::EstadoDeposito &estado, QWidget *parent);
    ~PanelNotasCargo() override;

    std::unique_ptr<Ui::PanelNotasCargo> ui;
    std::vector<qv::depositos::FilaNota> filas;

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
        colIDNota,
        colNomCtaIVA,
        colIVA,
        colEnDolares,
        colEnPesos,
        colTipoCambio,
        colIDCliente,
        colIDCtaCliente,
        colIDRFC,
        colSaldoNota,
        colPesosDia,
        numCols
    };

    void limpia() override;
    void totales() override;
    bool valida() override;
    qv::depositos::DatosCobro *datosCobro() override { return &e.CobroNotasCargo; }
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;
    QWidget *grid() override;

    void btnEnivarNotasClick();
    void btnRepartirNotasClick();
    void btnQuitarNotasClick();
    void grdNotasCargoEditCellDone(int fila);

private:
    void ConfiguraGrid();
    void muestraFilas();
    bool pintando_ = false;
};
