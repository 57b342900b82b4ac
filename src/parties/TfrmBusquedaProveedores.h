#pragma once

#include "platform/money/Currency.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaProveedores;
}
class ReceptorProveedor;

// "BÚSQUEDA DE PROVEEDORES": the modal dialog with which a purchase window
// or a supplier report picks one supplier of the current company, of one
// type and currency, by name or by RFC.  Whatever way it closes, it hands the
// chosen supplier to its caller (ReceptorProveedor).  It only reads.
class TfrmBusquedaProveedores : public QWidget {
public:
    explicit TfrmBusquedaProveedores(QWidget *parent = nullptr);
    ~TfrmBusquedaProveedores() override;

    std::unique_ptr<Ui::TfrmBusquedaProveedores> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    QString TipoProveedor;
    int IDMoneda = 0;
    // The window that receives the supplier (default: the owner, when it
    // implements ReceptorProveedor).
    ReceptorProveedor *Receptor = nullptr;

    // The chosen supplier; emptied when the choice is cleared or not found,
    // except that switching the search mode resets only the id.
    int IDProveedor = 0;
    int NumProveedor = 0;
    QString NomProveedor, RFC;
    int IDCuentaAnticipo = 0, IDCuentaAnticipoDlls = 0;
    qv::Currency DiasCondPago;
    int IDRFC = 0;  // set on closing
    // The chosen supplier's stored row (lower-case column names).
    QVariantMap Proveedor;

    void FormShow();
    void FormClose();
    void cbxTipoProveedorChange();
    void LlenarListas();
    void rgpBusquedaProveedorClick();
    void BuscarPorNombre();
    void BuscarPorRFC();
    void btnSalidaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool entregado_ = false;
    void LimpiaElegido();
    // Reads the supplier of the current company whose `columna` equals
    // `valor`; false (and the choice emptied) when there is none.
    bool Lee(const QString &columna, const QString &valor);
};

extern TfrmBusquedaProveedores *frmBusquedaProveedores;
