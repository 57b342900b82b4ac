#pragma once

#include "accounting/polizas/ReceptorRFC.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "payments/cajachica/ReceptorAnticipos.h"
#include "payments/cajachica/RejillaGastos.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaCajaDeudores;
}

// "REEM. CAJA CHICA (DEUDORES DIV)": a petty cash ("Caja", numbered per
// company, year and month) whose receipts, typed into the expense grid shared
// with the driver settlement, are charged whole to sundry debtors picked in
// the apply dialog.  The save goes through GuardaCajaChica as one unit of
// work (header, lines, the debtors' payments); a stored one is only shown.
class TfrmAltaCajaDeudores : public QWidget, public ReceptorRFC, public ReceptorAnticipos {
public:
    explicit TfrmAltaCajaDeudores(QWidget *parent = nullptr);
    ~TfrmAltaCajaDeudores() override;

    std::unique_ptr<Ui::TfrmAltaCajaDeudores> ui;
    qv::cajachica::RejillaGastos *Rejilla = nullptr;

    // The petty cash shown (0: a new one), whether it is only shown, whether
    // a cheque paid it and whether the consult list is open.
    int IDCajaChica = 0;
    int NumCajaChica = 0;
    bool Cargada = false;
    bool TieneCheque = false;
    bool Consulta = false;
    int NumConsulta = 0;
    // The supplier of a stored petty cash (display only).
    int IDProveedor = 0;
    qv::Currency PorcentajeIVAAnual;
    qv::cajachica::CuentasCaja Cuentas;
    int IDCtaMayorCaja = 0, IDIVARecuperado = 0, IDDeudoresVarios = 0;
    // The "IVA" subaccount of the account type when IVA goes to the expense.
    int IDCuentaIVAGasto = 0;
    qv::ui::Lista cbxIDCtaMayorCaja;

    void ProponerNumero();
    void edtNumCajaExit();
    void btnConsultarClick();
    void LlenarNumerosCaja();
    void cbxNumCajaChange();
    void CargarCaja(int idCajaChica);
    void BloquearCaptura();
    void HabilitarCaptura();
    void cbxTipoCtasCajaChange();
    void CalcularTotales();
    void CalcularDeudores();
    bool ValidarCaja();
    void btnGuardarClick();
    void btnEliminarCajaClick();
    void btnAnticiposClick();
    void btnQuitarAnticiposClick();
    void LimpiarCaptura();
    void LimpiarPantalla();
    void RecibeRFC(const RFCDevuelto &rfc) override;
    void RecibeAnticipos(const QString &origen, const QList<SaldoPorAplicar> &saldos) override;

    // The petty cash on screen as the save takes it.
    qv::cajachica::CajaChica Documento() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool mostrado_ = false;
    void PreparaDeudores();
    void FilaDeudores();
    void tipoCuentas();
    int creaCuentaIVAGasto();
    int idCaja(int numero, int ejercicio, int mes) const;
};

extern TfrmAltaCajaDeudores *frmAltaCajaDeudores;
