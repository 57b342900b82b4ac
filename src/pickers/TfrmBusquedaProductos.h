#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace qv::db {
class Query;
}
namespace Ui {
class TfrmBusquedaProductos;
}
class ReceptorProducto;
class ModeloConceptos;

// The concept and product picker: lists the company's concepts ("redacciones")
// or products of one product type and invoice type, either the customer's own
// or every customer's, narrowed by a piece of the description; a double click
// picks one, "Eliminar Redacciones" deletes the ticked ones.  Whatever way it
// closes it hands the choice (possibly none) to its caller by caller key.
class TfrmBusquedaProductos : public QWidget {
public:
    explicit TfrmBusquedaProductos(QWidget *parent = nullptr);
    ~TfrmBusquedaProductos() override;

    std::unique_ptr<Ui::TfrmBusquedaProductos> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    int IDCliente = 0;
    int IDCuentaContable = 0;
    QString TipoProducto;
    QString TipoFactura;
    QString CatalogoConceptos;
    bool EsCatalogoProductosFlete = false;
    bool EsCatalogoProductosRuzuvazivi = false;
    // The window that receives the choice (default: the owner, when it
    // implements ReceptorProducto).
    ReceptorProducto *Receptor = nullptr;

    // The choice.
    QString NumRedaccion;
    QString Redaccion;
    int IDProducto = 0;
    QString ClaveProdServ, ClaveUnidad;
    bool SoloDelCliente = true;

    void FormShow();
    void FormClose();
    void rgpTipoBusquedaClick();
    void CargarConceptos();
    void grdProdDblClickCell(int fila);
    void btnAltaRedaccionClick();
    void btnEliminarSelClick();
    void EliminarConceptosCliente();

    // The customer's next concept number of the type, as the numbering of
    // the customer's catalogue would give it now (deleted concepts and
    // numbers handed out included), 1 for the first.  Only shown: the save
    // takes it through AltaRedaccionDelCliente, or the next free one.
    static int SiguienteNumero(const QString &tipoProducto, const QString &tipoFactura, int idCliente);
    // Binds the scope of a customer's catalogue (login company and branch,
    // product and invoice type, customer, not fixed) to the named queries
    // over it.
    static void LigaCatalogo(qv::db::Query &q, const QString &tipoProducto, const QString &tipoFactura, int idCliente);

    // The rows listed (the empty placeholder row not counted).
    int Filas() const;
    ModeloConceptos *Modelo() const { return modelo_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ModeloConceptos *modelo_ = nullptr;
    bool entregado_ = false;
    bool porClave() const { return EsCatalogoProductosFlete || EsCatalogoProductosRuzuvazivi; }
    void EliminarTodas();
};

extern TfrmBusquedaProductos *frmBusquedaProductos;
