#pragma once

#include "parties/ReceptorCliente.h"
#include "treasury/depositos/EstadoDeposito.h"
#include "treasury/vtagral/DepositosDirectos.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaDepositosVtaPubGral;
}

// "DEPÓSITOS DIRECTOS A FACTURAS": deposit vouchers of counter sales to the
// public in general captured in a grid and, on "Guardar", each one applied
// to the open customer invoices of a month range, oldest first, except those
// of the customers listed as excluded (GuardadoDirecto).
class TfrmAltaDepositosVtaPubGral : public QWidget, public ReceptorCliente {
public:
    explicit TfrmAltaDepositosVtaPubGral(QWidget *parent = nullptr);
    ~TfrmAltaDepositosVtaPubGral() override;

    std::unique_ptr<Ui::TfrmAltaDepositosVtaPubGral> ui;

    enum ColDeposito { colMarca = 0, colNumFicha, colFecha, colImporte, colIDFicha, numColsDepositos };

    qv::depositos::EstadoDeposito Estado;
    qv::vtagral::RangoFacturas Rango;
    QString TipoVenta;
    qv::Currency TotalDepositos, Saldo, SaldoFacturas;
    int IDClienteSeleccionado = 0;
    QString NomClienteSeleccionado;

    void cbxNomBancoChange();
    void edtEjercicioExit();
    // False when the month typed is not a whole number (its message shown
    // when `avisa`; a field being left shows none).
    bool edtMesExit(bool avisa);
    void PreparaFicha();
    void btnAgregarClick();
    void btnEliminarDepClick();
    void CalculaTotales(bool avisa = true);
    // False when a year or month of the range is not a whole number (its
    // message shown when `avisa`).
    bool edtMesIniFinExit(bool avisa);
    void btnSelFacturasClick();
    void btnBuscarClientesClick();
    void btnAgregarCteClick();
    void btnGuardarClick();
    void LimpiaPantalla();
    void RecibeCliente(const ClienteDevuelto &cliente) override;

    // Test hook handed to the save (voucher index, step).
    std::function<bool(int, qv::depositos::GuardadoFicha::Paso)> fallaEn;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaGrids();
    void FilaVacia();
    QList<int> ClientesExcluidos() const;
    QList<int> idsCuentas_;
    bool mostrado_ = false;
};

extern TfrmAltaDepositosVtaPubGral *frmAltaDepositosVtaPubGral;
