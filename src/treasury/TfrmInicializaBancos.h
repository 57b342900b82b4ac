#pragma once

#include "platform/money/Currency.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmInicializaBancos;
}

// "INICIALIZA BANCOS": a bank account's opening balance (kept on the account
// and posted once as its "Saldo inicial" movement), the number its cheques
// start at and its debit cards.
class TfrmInicializaBancos : public QWidget {
public:
    explicit TfrmInicializaBancos(QWidget *parent = nullptr);
    ~TfrmInicializaBancos() override;

    std::unique_ptr<Ui::TfrmInicializaBancos> ui;

    // The chosen account's ledger subaccount (0: none) and the counter
    // subaccount "Saldo Inicial Bancos" found at creation.
    int IDBancoCuenta = 0;
    int IDCuentaSaldoInicial = 0;

    void FormCreate();
    void cbxNomBancoChange();
    void btnGuardarClick();
    void btnAgregarTarjetaClick();
    void btnLimpiarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void muestraActuales();
    void cargaTarjetas();
    // Writes balance, first cheque and the movement in one unit of work; false
    // (with the reason in Tfunc.MensajeError) when a write was refused.
    bool guardaSaldo(qv::Currency saldo, int inicioCheques);
};

extern TfrmInicializaBancos *frmInicializaBancos;
