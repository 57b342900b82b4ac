#pragma once

#include "freight/EntregaGuias.h"
#include "freight/ReceptorChofer.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaGuiaCobLiq;
}

// Waybill invoices handed to a driver who is to collect them: the driver
// chosen by number or name (or registered through the driver window, which
// hands him back), the invoices gathered from a load report or by their
// typed numbers, the amount to collect lowered per invoice, and the save
// (EntregaGuias) turning each into a document receivable of the driver.
class TfrmAltaGuiaCobLiq : public QWidget, public ReceptorChofer {
public:
    explicit TfrmAltaGuiaCobLiq(QWidget *parent = nullptr);
    ~TfrmAltaGuiaCobLiq() override;

    std::unique_ptr<Ui::TfrmAltaGuiaCobLiq> ui;

    // The chosen driver.
    int IDChofer = 0, NumChofer = 0, IDCuentaChofer = 0;
    QString NomChofer;
    int IDInforme = 0;
    qv::Currency TotalFacturas;

    void FormShow();
    void LimpiarPantalla();
    void cbxChoferChange();
    void cbxNomChoferChange();
    void cbxNumInformeChange();
    void btnSelInformeClick();
    void btnSalidaClick();
    void grdAplicarGuiasEditingDone();
    void btnEliminarSelClick();
    void btnGuardarClick();
    void btnAltaClientesClick();
    void btnGenRepClick();

    void RecibeChofer(const ChoferDevuelto &chofer) override;

    // The grid's rows as the save reads them ("Importe a cobrar" strictly).
    QList<qv::freight::GuiaACobrar> Filas() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void agrega(const qv::freight::GuiasRecogidas &r);
    void agregaFila(const qv::freight::GuiaACobrar &g);
    void eligeEnListas();
    qv::ui::Lista cbxIDChofer;
    qv::freight::CuentasCobranza cuentas_;
    bool mostrado_ = false;
};

extern TfrmAltaGuiaCobLiq *frmAltaGuiaCobLiq;
