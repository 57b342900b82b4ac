#pragma once

#include "platform/money/Currency.h"
#include "taxes/Poliza3Porc.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaPoliza2porc;
}

// "CAPTURA DEL 3% S/NÓMINAS": the month's state tax on wages, its updating
// and surcharges, saved as the month's "2% S/Nominas" entry (a second save
// replaces it; an entry already paid is not touched).
class TfrmAltaPoliza2porc : public QWidget {
public:
    explicit TfrmAltaPoliza2porc(QWidget *parent = nullptr);
    ~TfrmAltaPoliza2porc() override;

    std::unique_ptr<Ui::TfrmAltaPoliza2porc> ui;

    int Ejercicio = 0, Mes = 0;
    QString NomMes, MensajeError;
    int IDPoliza = 0;
    qv::Currency Importe, Actualizacion, Recargos, Total;
    qv::taxes::CuentasPoliza3Porc Cuentas;

    void FormCreate();
    void LimpiarPantalla();
    bool LeePeriodo();
    void CargarPoliza();
    void grdPoliza2PorcEditingDone();
    void btnGuardarClick();
    void btnEliminarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void leeImportes();
};

extern TfrmAltaPoliza2porc *frmAltaPoliza2porc;
