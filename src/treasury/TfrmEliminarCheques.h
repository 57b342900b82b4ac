#pragma once

#include "platform/money/Currency.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmEliminarCheques;
}

// "ELIMINAR PAGOS": the payments of one bank account and month (of one
// payment type, or all) and the deletion of the ticked ones, each on its own
// through Tfunc::EliminarCheque: a refused one is told and stays, unticked.
class TfrmEliminarCheques : public QWidget {
public:
    explicit TfrmEliminarCheques(QWidget *parent = nullptr);
    ~TfrmEliminarCheques() override;

    std::unique_ptr<Ui::TfrmEliminarCheques> ui;

    enum Col {
        colMarca = 0,
        colFecha,
        colNumero,
        colDescripcion,
        colBeneficiario,
        colImporte,
        colIDCheque,
        colEjercicio,
        colMes,
        colTipo,
        numCols
    };

    int IDCuentaBanco = 0;
    int Ejercicio = 0, Mes = 0;
    QString TipoCheque;
    qv::Currency Total;

    void BuscaCuentaBanco();
    void LlenaPagos();
    void btnEliminarChequeClick();
    // A click on a column title (row 0) sorts the payment rows by that
    // column, ascending, and descending when the same title is clicked
    // again; column 0 (the ticks) does not sort.  Ticks move with their rows.
    void OrdenaPorColumna(int col);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filaVacia();
    void sumaTotal();
    bool mostrado_ = false;
    int columnaOrden_ = -1;
    bool descendente_ = false;
};

extern TfrmEliminarCheques *frmEliminarCheques;
