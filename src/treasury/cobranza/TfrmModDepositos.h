#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmModDepositos;
}

// "ELIMINA LAS FICHAS DE LOS DEPÓSITOS DE LA COBRANZA": the vouchers of one
// deposit of a bank account, one row per voucher with the documents it
// collected, and the deletion of the ticked ones.  Each voucher is deleted
// by its own procedure call (its own unit of work): a refusal leaves that
// voucher listed and unticked, is reported with the others at the end, and
// does not stop the rest.
class TfrmModDepositos : public QWidget {
public:
    explicit TfrmModDepositos(QWidget *parent = nullptr);
    ~TfrmModDepositos() override;

    std::unique_ptr<Ui::TfrmModDepositos> ui;

    // Set by the opener: the caller key ("Alta Depósitos" from the deposit
    // window, empty from the menu), the account entry, year and month to
    // preselect.
    QString Origen;
    QString CuentaBanco;
    int Ejercicio = 0;
    int Mes = 0;

    int IDCuentaBanco = 0;
    int NumDeposito = 0;

    enum Columna { colMarca = 0, colNumFicha, colFecha, colConcepto, colTotal, colIDFicha };

    void cbxNomBancoChange();
    void edtMesExit();
    void MuestraFichas();
    void btnEliminarFichaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void preparaRejilla();
    void dejaRenglonVacio();
    bool mostrado_ = false;
};

extern TfrmModDepositos *frmModDepositos;
