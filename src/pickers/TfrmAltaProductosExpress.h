#pragma once

#include "pickers/NumeroProducto.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "platform/ui/Lista.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <memory>

namespace qv::db {
class Query;
}
namespace Ui {
class TfrmAltaProductosExpress;
}
class ReceptorAltaProducto;

// "ALTA DE PRODUCTOS": registers a product or service of the catalogue, or
// changes one, without leaving the document being captured: number, key,
// brand, family, unit, price, IEPS, description and the SAT keys.  A new
// product, its price row and its SAT keys are kept together or not at all.
// On close the product saved or shown goes back to the caller.
class TfrmAltaProductosExpress : public QWidget {
public:
    explicit TfrmAltaProductosExpress(QWidget *parent = nullptr);
    ~TfrmAltaProductosExpress() override;

    std::unique_ptr<Ui::TfrmAltaProductosExpress> ui;

    // Set by the opener.
    QString Origen;
    QString TipoProducto;
    QString TipoFactura;
    int IDProducto = 0;
    int IDCliente = 0;
    // The window that takes the product back (default: the owner, when it
    // implements ReceptorAltaProducto).
    ReceptorAltaProducto *Receptor = nullptr;

    // Dialog state.
    int NumProducto = 0;
    // The number shown for a new product (a proposal until the save).
    int NumPropuesto = 0;
    QString ClaveProducto, Marca, Familia, UniMed, Descripcion;
    QString NomProducto, Presentacion;
    bool EsInventario = false, EsDesgloseIVA = false;
    QDateTime FechaRegistro;
    int IDCuentaContable = 0;
    qv::Currency Precio, IEPS, PrecioIEPS;
    qv::Rate TasaIEPS;  // a fraction: 0.08 for 8 %
    QString ClaveProdServ, DescProdServ;
    int IDCatProdServ = 0;
    QString ClaveUnidad;
    int IDCatClaveUnidad = 0;
    // The unit lists beside the unit combo.
    qv::ui::Lista cbxCveUnidad, cbxNomUnidad, cbxIDUnidad;

    void FormCreate();
    void FormShow();
    void FormClose();
    void LimpiarCaptura();
    void MostrarProducto();
    void MostrarProductoPorNumero();
    void edtNumProductoKeyPress();
    void edtClaveKeyPress();
    void edtFamiliaExit();
    void edtPrecioExit();
    void edtClaveProdServKeyPress();
    void btnAplicarClick();
    void btnGuardarClick();
    void btnLimpiarClick();
    void btnHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool entregado_ = false;
    void muestraFila(qv::db::Query &q);
    // The SAT keys are stored when any was given (both are then required).
    bool conClaves() const { return !ClaveProdServ.isEmpty() || IDCatClaveUnidad > 0; }
    bool guardaNuevo(QString &error);
    qv::sales::CatalogoProducto catalogo() const { return {TipoProducto, TipoFactura, IDCliente, 0, false}; }
    bool guardaCambio(QString &error);
};

extern TfrmAltaProductosExpress *frmAltaProductosExpress;
