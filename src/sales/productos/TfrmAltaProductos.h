#pragma once

#include "pickers/NumeroProducto.h"
#include "pickers/ReceptorClaveProdServ.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "platform/ui/Lista.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaProductos;
}
namespace qv::db {
class Query;
}
namespace qv::sales {
class ModeloProductos;
}
class QCloseEvent;
class QShowEvent;

// "ALTA DE PRODUCTOS": the company's catalogue of products and services of
// the customer invoices.  Lists the catalogue, adds a product with its first
// price and its SAT keys, modifies one chosen in the list (or found by its
// number or key) and deletes the products marked in the list.
class TfrmAltaProductos : public QWidget, public ReceptorClaveProdServ {
public:
    explicit TfrmAltaProductos(QWidget *parent = nullptr);
    ~TfrmAltaProductos() override;

    std::unique_ptr<Ui::TfrmAltaProductos> ui;

    // The catalogue it works on; no opener sets other values.
    QString TipoProducto = QStringLiteral("Servicios");
    QString TipoFactura = QStringLiteral("Cliente");
    int IDCliente = 0;

    // The product in capture.
    int IDProducto = 0;
    int NumProducto = 0;
    // The number shown for a new product (a proposal until the save).
    int NumPropuesto = 0;
    QString Clave, Marca, Familia, UniMed, Descripcion;
    qv::Currency Precio, IEPS, PrecioIEPS;
    // The month's IEPS rate as a fraction (0 when the company charges none).
    qv::Rate TasaIEPS;  // a fraction: 0.08 for 8 %
    QString ClaveProdServ;
    int IDCatProdServ = 0, IDCatClaveUnidad = 0;
    // The SAT unit lists beside the unit combo.
    qv::ui::Lista cbxCveUnidad, cbxNomUnidad, cbxIDUnidad;

    void FormCreate();
    void FormShow();
    void InicializarProducto();
    void LlenarProductos();
    void MostrarProductoPorNumero(qv::db::Query &q);
    void ActualizarFilaProducto(int idProducto, int fila);
    void edtNumProductoKeyPress();
    void edtClaveKeyPress();
    void edtPrecioExit();
    void edtIEPSExit();
    void chkTieneIEPSClick();
    void edtClaveProdServKeyPress();
    void btnCveProdServClick();
    void btnGuardarClick();
    void btnLimpiarClick();
    void grdProductosSelectCell(int fila);
    void btnEliminarSelClick();

    void RecibeClavesProdServ(const QString &origen, const QString &claveElegida) override;

    qv::sales::ModeloProductos *modelo() const { return modelo_; }
    qv::sales::CatalogoProducto catalogo() const { return {TipoProducto, TipoFactura, IDCliente, 0, false}; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    qv::sales::ModeloProductos *modelo_;
    // The price step: the price read strictly, IEPS and total from it.
    void pasoPrecio();
    void muestraUnidad(const QString &unidad, bool sinMayusculas);
    void muestraClaveProdServ(const QString &clave);
    bool guardaNuevo(QString &error, int &numero);
    bool guardaCambio(QString &error);
};

extern TfrmAltaProductos *frmAltaProductos;
