#pragma once

#include "purchases/RegistroDeudor.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAltaCuentasDetalles;
}
class QLineEdit;
class ReceptorCuentaDet;

// "ALTA DE DEUDORES DIVERSOS": registers a person or company as a new
// subaccount of a major account (a sundry debtor) with its details and RFC,
// or shows one that exists by its number and corrects its details.  On close the current account goes
// back to the opener's receiver.
class TfrmAltaCuentasDetalles : public QDialog {
public:
    explicit TfrmAltaCuentasDetalles(QWidget *parent = nullptr);
    ~TfrmAltaCuentasDetalles() override;

    std::unique_ptr<Ui::TfrmAltaCuentasDetalles> ui;

    // Set by the opener before the window is shown.
    QString Origen;
    QString NomCtaMayor;
    ReceptorCuentaDet *Receptor = nullptr;

    int IDCtaMayor = 0;
    int IDMoneda = 0;
    int IDCuentaContable = 0;  // the account loaded or registered last

    void FormShow();
    void FormClose();
    void LimpiarPantalla();
    void ProponeNumero();
    void edtNumCuentaEnter();
    void cbxTipoPersonaChange();
    void chkTieneSucursalesClick();
    void btnGuardarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    DatosDeudor Captura() const;
    void Corrige(const RegistroDeudor::Guardado &g, const DatosDeudor &d);
    void AvisaNombreRepetido(bool moral);
    void NormalizaRFC(QLineEdit *e, bool moral);
    RegistroDeudor registro_;
    bool entregado_ = false;
};

extern TfrmAltaCuentasDetalles *frmAltaCuentasDetalles;
