#pragma once

// The customer-advance panel of the deposit window ("ANTICIPO DE CLIENTES"):
// a customer of the account's currency, the amount he advances and the later
// invoices of his that it pays at once, one group per customer in the grid.
#include "treasury/depositos/CobranzaAnticipos.h"
#include "treasury/depositos/PanelCobranza.h"

#include <memory>

namespace Ui {
class PanelAnticipos;
}

class PanelAnticipos : public qv::depositos::PanelCobranza {
public:
    PanelAnticipos(qv::depositos::EstadoDeposito &estado, QWidget *parent);
    ~PanelAnticipos() override;

    std::unique_ptr<Ui::PanelAnticipos> ui;
    std::vector<qv::depositos::FilaAnticipo> filas;

    enum Col {
        colMarca = 0,
        colAnticipo,
        colImporteAnticipo,
        colDocumento,
        colFecha,
        colImporte,
        colSaldo,
        colAplicar,
        colIDFactura,
        colIDCliente,
        colIVA,
        colEnDolares,
        colEnPesos,
        colTipoCambio,
        colEsAnticipo,
        colIDRFC,
        colIDSubCuenta,
        colIDCuentaCte,
        numCols
    };

    void muestra() override;
    void limpia() override;
    void totales() override;
    bool valida() override { return true; }
    qv::depositos::DatosCobro *datosCobro() override { return &e.CobroAnticipos; }
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;
    QWidget *grid() override;

    void LlenaClientesMoneda();
    void btnSelCteAntClick();
    void btnEnviarAntclieClick();
    void btnEliminarAntClieClick();
    void grdAntClientesEditingDone(int fila);

private:
    void ConfiguraGrid();
    void muestraFilas();
    QList<int> idsClientes_;
    int idCliente_ = 0, idCuentaCliente_ = 0;
    bool pintando_ = false;
};
