#pragma once

#include "accounting/cuentas/ReceptorSubCuenta.h"
#include "platform/money/Currency.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmDetalleAmortizacion;
}
class ReceptorAmortizacion;

// "DETALLE DE AMORTIZACIÓN": the INFONAVIT credit amortization of a
// social-security liquidation split by employee, one subaccount each under
// "CREDITOS INFONAVIT EMPLEADOS".  "Terminar" leaves the employees' lines
// pending for the entry and hands their sum to the capture that opened it.
class TfrmDetalleAmortizacion : public QDialog, public ReceptorSubCuenta {
public:
    explicit TfrmDetalleAmortizacion(QWidget *parent = nullptr);
    ~TfrmDetalleAmortizacion() override;

    std::unique_ptr<Ui::TfrmDetalleAmortizacion> ui;

    int IDPoliza = 0;  // the month's "SS Info" entry, 0 when none
    int IDCtaMayor = 0;
    qv::Currency TotalAmortizacion;

    void FormShow();
    void grdDetAmortEditingDone();
    void btnTeminarDetClick();
    void btnAltaSubCtaOtrosIngClick();
    void AgregarEmpleadoAmortizacion(int idCuenta, const QString &nombre);

    void RecibeSubCuenta(const SubCuentaNueva &subCuenta) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormClose();
    ReceptorAmortizacion *receptor_ = nullptr;
    bool mostrado_ = false, cerrado_ = false;
};

extern TfrmDetalleAmortizacion *frmDetalleAmortizacion;
