#pragma once

#include "purchases/ReceptorCuentaDet.h"
#include "treasury/activos/GuardadoActivo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaActivos;
}

// "ALTA DE ACTIVOS FIJOS": the purchase of one fixed asset on credit from a
// sundry creditor (invoice, asset record and entry), the correction of a
// registered asset's data and its deletion.
class TfrmAltaActivos : public QWidget, public ReceptorCuentaDet {
public:
    explicit TfrmAltaActivos(QWidget *parent = nullptr);
    ~TfrmAltaActivos() override;

    std::unique_ptr<Ui::TfrmAltaActivos> ui;

    // The capture as it stands: creditor, invoice, class and type, amounts.
    CompraActivo Compra;
    // Subtotal and IVA typed by hand (the total is then their sum).
    bool ImportesManuales = false;
    qv::Currency Limite;  // deduction limit of the asset type
    // The asset registered with the invoice typed, when one was loaded.
    ActivoRegistrado Registrado;

    void FormCreate();
    void FormShow();
    void cbxTipoCompraChange();
    void cbxNumAcreedorChange();
    void cbxNomAcreedorChange();
    void btnAltaClick();
    void edtNumFacturaKeyPress();
    void dtpFechaChange();
    void cbxClasifActivosChange();
    void cbxTipoActivoChange();
    void cbxTipoMonedaChange();
    void CalculaTotales();
    void LimpiaActivo();
    void DesbloqueaCaptura();
    void BloqueaCaptura();
    void CargaActivo(const ActivoRegistrado &r);
    void btnGuardarClick();
    void btnEliminarClick();
    void btnLimpiarClick();
    void btnSelCFDIClick();
    void btnGenRepCobClick();
    void btnHelpClick();

    void RecibeCuentaDet(const CuentaDetDevuelta &cuenta) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void llenaAcreedores();
    void ponAcreedor(int idCuenta);
    void tasaDelAnio(int anio);
    void muestraImportes();
    // The capture's texts and numbers into Compra; false when a number typed
    // is not one (the message shown and the focus on it).
    bool leeCaptura();
    void enfoca(const QString &campo);
    int idCtaAcreedores_ = 0;
    int idCtaIVA_ = 0;
    bool mostrado_ = false;
};

extern TfrmAltaActivos *frmAltaActivos;
