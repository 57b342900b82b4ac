#pragma once

#include "payments/cajachica/ReceptorAnticipos.h"
#include "platform/money/Currency.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAplicarAnticiposLiq;
}
class QCloseEvent;
class QShowEvent;

// The open sundry-debtor balances (advances under "DEUDORES VARIOS",
// waybills handed for collection under "DOCUMENTOS POR COBRAR") of one major
// account, grouped by subaccount: the user ticks the ones to apply, the
// amount proposed up to what the settlement still charges, and "Aplicar"
// hands them to the opener (ReceptorAnticipos: "Alta Liq", the driver's own
// subaccount; "Caja Deudores", every subaccount).  Writes nothing.
class TfrmAplicarAnticiposLiq : public QWidget {
public:
    explicit TfrmAplicarAnticiposLiq(QWidget *parent = nullptr);
    ~TfrmAplicarAnticiposLiq() override;

    std::unique_ptr<Ui::TfrmAplicarAnticiposLiq> ui;

    // Set by the opener.
    QString Origen;
    int IDChofer = 0;
    qv::Currency SaldoCargo;
    bool SoloDeudoresVarios = false;

    int IDCtaMayor = 0, IDSubCtaChofer = 0;
    QString NomCtaMayorFijo;
    qv::Currency TotalAplicado;

    void FormShow();
    void cbxCtasAnticiposChange();
    void grdAnticiposCheckBoxClick(int fila, bool marcada);
    void grdAnticiposEditingDone();
    void btnAplicarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrado_ = false;
};

extern TfrmAplicarAnticiposLiq *frmAplicarAnticiposLiq;
