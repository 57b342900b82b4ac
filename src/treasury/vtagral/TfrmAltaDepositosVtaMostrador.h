#pragma once

#include "treasury/depositos/EstadoDeposito.h"
#include "treasury/vtagral/CobranzaMostrador.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaDepositosVtaMostrador;
}

// "COBRANZA DE CONTADO": the bank vouchers with which one counter-sale
// invoice was collected.  "Aplicar" shows the invoice with its balance and
// its earlier vouchers; the new vouchers typed in the grid are saved one by
// one (GuardadoMostrador), each with its register row, voucher line,
// movements and commission.
class TfrmAltaDepositosVtaMostrador : public QWidget {
public:
    explicit TfrmAltaDepositosVtaMostrador(QWidget *parent = nullptr);
    ~TfrmAltaDepositosVtaMostrador() override;

    std::unique_ptr<Ui::TfrmAltaDepositosVtaMostrador> ui;

    enum ColFicha { colMarca = 0, colDia, colNumFichaComp, colImporte, colIDFicha, colNumFicha, numColsFichas };
    enum ColFactura {
        colFactura = 1,
        colFecha,
        colTotal,
        colSaldo,
        colAplicado,
        colPorAplicar,
        colIDFactura,
        numColsFactura = 20
    };

    qv::depositos::EstadoDeposito Estado;
    qv::depositos::FilaFactura Factura;  // the invoice shown
    int UltimaFicha = 0;                 // highest voucher number of the deposit
    qv::Currency TotalNuevas;

    void cbxNomBancoChange();
    // The year and month typed, read strictly into Estado: false, Estado
    // untouched, when one is not a whole number (its message shown when
    // `avisa`; a field being left shows none).
    bool periodoLegible(bool avisa);
    void edtEjercicioExit();
    bool PreparaMes();
    // False when the entry number typed is not a whole number (its message shown).
    bool PreparaDeposito();
    void btnSeleccionarFacturasClick();
    void CargaFichasFactura();
    void CalculaSaldoPorAplicar();
    bool AgregaFila();
    void btnEliminarDepClick();
    void btnGuardarClick();
    void LimpiaPantalla();

    std::function<bool(int, qv::depositos::GuardadoFicha::Paso)> fallaEn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PreparaGrids();
    void FilaNueva(int dia, int numFicha);
    void MuestraFactura();
    QList<int> idsCuentas_;
    bool mostrado_ = false;
    bool llenando_ = false;
};

extern TfrmAltaDepositosVtaMostrador *frmAltaDepositosVtaMostrador;
