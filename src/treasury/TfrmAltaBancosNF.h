#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaBancosNF;
}

// "ALTA DE BANCOS (NF)": registers a non-fiscal bank account under the fixed
// bank name "Banco NF"; number 1 is kept for the bank fluctuation account.
class TfrmAltaBancosNF : public QWidget {
public:
    explicit TfrmAltaBancosNF(QWidget *parent = nullptr);
    ~TfrmAltaBancosNF() override;

    std::unique_ptr<Ui::TfrmAltaBancosNF> ui;

    void FormCreate();
    void edtNumBancoExit();
    void btnRegistrarClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void habilita(bool si);
    void reinicia();
};

extern TfrmAltaBancosNF *frmAltaBancosNF;
