#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmBusquedaCuentasDet;
}
class QComboBox;
class ReceptorCuentaDet;

// The search of the subaccounts of one major account (the sundry debtors a
// receipt goes to) by full name or by RFC; the choice goes back to the
// receiver on close, an empty one too.
class TfrmBusquedaCuentasDet : public QDialog {
public:
    explicit TfrmBusquedaCuentasDet(QWidget *parent = nullptr);
    ~TfrmBusquedaCuentasDet() override;

    std::unique_ptr<Ui::TfrmBusquedaCuentasDet> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    QString NomCtaMayor;
    ReceptorCuentaDet *Receptor = nullptr;

    int IDCtaMayor = 0;
    int IDCuentaContable = 0;  // the choice; 0 when none

    void FormShow();
    void FormClose();
    void rgpBusquedaRFCClick();
    void Elige(QComboBox *lista, bool porRFC);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void VaciaCampos();
    bool entregado_ = false;
};

extern TfrmBusquedaCuentasDet *frmBusquedaCuentasDet;
