#pragma once

#include "accounting/polizas/ReceptorRFC.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "payments/cajachica/ReceptorAnticipos.h"
#include "payments/cajachica/RejillaGastos.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaCajaLiqChofer;
}

// "LIQUIDACION DE CHOFER": the receipts of a driver's trip typed straight
// into the expense grid, one line per receipt worked out by CalculaRecibo;
// the advances he holds and the waybills he collected applied through the
// apply-advances dialog; and the save through GuardaCajaChica (one unit of
// work: header, lines, advances, the balance owed to him).  The grid's cells
// are the capture; ReciboDeFila reads a line back as the save takes it.
class TfrmAltaCajaLiqChofer : public QWidget, public ReceptorRFC, public ReceptorAnticipos {
public:
    explicit TfrmAltaCajaLiqChofer(QWidget *parent = nullptr);
    ~TfrmAltaCajaLiqChofer() override;

    std::unique_ptr<Ui::TfrmAltaCajaLiqChofer> ui;

    // The driver chosen and his creditor subaccount.
    int IDChofer = 0;
    QString NomChofer;
    int IDCuentaAcreedor = 0;
    // The settlement shown (0: a new one) and whether a cheque paid it.
    int IDCajaChica = 0;
    int NumCajaChica = 0;
    bool TieneCheque = false;
    bool Consulta = false;
    qv::Currency PorcentajeIVAAnual;
    qv::cajachica::CuentasCaja Cuentas;
    int IDCtaMayorCaja = 0, IDIVARecuperado = 0;
    // Hidden lists beside the combo boxes.
    qv::ui::Lista cbxIDChofer, cbxIDCtaMayorCaja;

    void cbxChoferChange();
    void cbxNomChoferChange();
    void cbxTipoCtasCajaChange();
    void edtNumCajaExit();
    void btnConsultarClick();
    void LlenarNumerosCaja();
    void cbxNumCajaChange();
    void CargarLiquidacion(int idCajaChica);
    void CalcularTotales();
    void CalcularAnticipos();
    void btnEliminarSelClick();
    void btnAnticiposClick();
    void btnQuitarAnticiposClick();
    void btnGuardarClick();
    void btnEliminarCajaClick();
    void btnGenRepLiqClick();
    void btnDieselClick();
    void LimpiarCaptura();
    void LimpiarPantalla();
    bool HayPendientes() const;
    void RecibeRFC(const RFCDevuelto &rfc) override;
    void RecibeAnticipos(const QString &origen, const QList<SaldoPorAplicar> &saldos) override;

    // A grid line as the save takes it.
    qv::cajachica::ReciboCaja ReciboDeFila(int fila) const;
    // The settlement on screen.
    qv::cajachica::CajaChica Documento() const;
    // The expense grid shared with the petty cash charged to debtors.
    qv::cajachica::RejillaGastos *Rejilla = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool mostrado_ = false;

    void PreparaGrids();
    void EligeChofer(int id);
    void FilaVacia(qv::ui::Grid *g);
    int idLiquidacion(int numero) const;
};

extern TfrmAltaCajaLiqChofer *frmAltaCajaLiqChofer;
