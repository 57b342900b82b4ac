#pragma once

#include "platform/money/Currency.h"
#include "taxes/LiquidacionSSInfo.h"
#include "taxes/ReceptorAmortizacion.h"

#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class TfrmAltaLiquidacionesSSInfo;
}
class QLineEdit;
class QPushButton;

// "CAPTURA DE LIQUIDACIONES DE SEGURO SOCIAL": the month's IMSS, INFONAVIT
// and RCV liquidation, saved as the month's "SS Info" entry with its
// breakdown (a second save replaces it; an entry already paid is not
// touched).  The INFONAVIT amortization is split by employee in the detail
// dialog opened from row 15.
class TfrmAltaLiquidacionesSSInfo : public QWidget, public ReceptorAmortizacion {
public:
    explicit TfrmAltaLiquidacionesSSInfo(QWidget *parent = nullptr);
    ~TfrmAltaLiquidacionesSSInfo() override;

    std::unique_ptr<Ui::TfrmAltaLiquidacionesSSInfo> ui;
    // Row 15's embedded box and button.
    QLineEdit *ED1 = nullptr;
    QPushButton *BTN1 = nullptr;

    int Ejercicio = 0, Mes = 0;
    QString NomMes;
    int IDPoliza = 0;
    // The amounts by grid row, the totals included.
    std::array<qv::Currency, qv::taxes::LiquidacionSSInfo::Filas> Importes{};
    qv::Currency ImporteAmortizacion;
    QString MensajeError;
    bool HayError = false;
    qv::taxes::CuentasLiquidacionSSInfo Cuentas;

    void FormCreate();
    void LimpiarPantalla();
    bool LeePeriodo();
    void CargarLiquidacion();
    void grdImpuestosEditingDone();
    void grdImpuestosControlClick();
    void btnGuardarClick();
    void btnEliminarClick();
    void btnHelpClick();
    void EliminarPoliza(int idPoliza);

    void RecibeAmortizacion(qv::Currency total) override;
    void AmortizacionCerrada() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void leeImportes();
    void limpiaImportes();
    void muestraAmortizacion(int anchoBoton);
    void siguienteFila(int fila);
};

extern TfrmAltaLiquidacionesSSInfo *frmAltaLiquidacionesSSInfo;
