#pragma once

#include "platform/money/Currency.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaAsignaDepositos;
}

// "CONVERSIÓN DE DEPÓSITOS A FICHAS COBRANZA": one collection report of a
// bank account and the bank vouchers into which its money was really paid
// in.  "Guardar" replaces the stored lines of the report in one unit of work
// (GuardaFichasCambios); "Realizar Transpaso" restates the report as those
// vouchers (RealizaTraspaso).
class TfrmAltaAsignaDepositos : public QWidget {
public:
    explicit TfrmAltaAsignaDepositos(QWidget *parent = nullptr);
    ~TfrmAltaAsignaDepositos() override;

    std::unique_ptr<Ui::TfrmAltaAsignaDepositos> ui;

    enum Col { colMarca = 0, colNumFicha, colMes, colDia, colImporte, colIDFicha, numCols };

    int IDCuentaBanco = 0;
    bool EsBancoFiscal = true;
    int Ejercicio = 0, Mes = 0, NumDeposito = 0, IDDeposito = 0;
    qv::Currency TotalDeposito, TotalFichas, Saldo;

    void cbxNomBancoChange();
    void CargarDeposito();
    void AgregaFila();
    void btnQuitarLineasFacClick();
    void Totales();
    void btnGuardarClick();
    void btnRealizarTraspasoClick();
    void LimpiarPantalla();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool RevisaDeposito();
    void FilaVacia(int fila);
    QList<int> idsCuentas_;
    bool mostrado_ = false;
    bool llenando_ = false;
};

extern TfrmAltaAsignaDepositos *frmAltaAsignaDepositos;
