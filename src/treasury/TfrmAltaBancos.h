#pragma once

#include "accounting/polizas/ReceptorRFC.h"
#include "platform/ui/Lista.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaBancos;
}

// "ALTA DE BANCOS": registers a fiscal bank account of the company (SAT bank,
// account number, CLABE, type, currency and the bank's RFC) with its ledger
// subaccount under "BANCOS"; a stored account without RFC can take one.
class TfrmAltaBancos : public QWidget, public ReceptorRFC {
public:
    explicit TfrmAltaBancos(QWidget *parent = nullptr);
    ~TfrmAltaBancos() override;

    std::unique_ptr<Ui::TfrmAltaBancos> ui;

    // Filled by the RFC dialog as it closes.
    int IDRFC = 0;
    QString RFC;

    // The account loaded by its number (0 while a new one is captured).
    int IDBancoCuenta = 0;
    int IDCuentaContable = 0;
    int IDMoneda = 0;

    void FormCreate();
    void edtNumBancoExit();
    void btnRegistrarClick();
    void btnCancelarClick();
    void btnAltaRFCClick();
    void btnHelpClick();
    void RecibeRFC(const RFCDevuelto &rfc) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reinicia();
    void guardaNueva();
    void modificaRFC();
    void muestraRFC();

    qv::ui::Lista cbxIDBanco, cbxCveBanco, cbxRazBanco, cbxIDTipoCtaBanco;
};

extern TfrmAltaBancos *frmAltaBancos;
