#pragma once

#include "parties/ReceptorProveedor.h"
#include "sales/busqueda/BusquedaDocumento.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaRemisiones;
}
class QShowEvent;
class TfrmSelProveedor;

// "BÚSQUEDA DE DOCUMENTOS": one document found by its kind and number
// (customer and supplier invoices, remissions, receipts, cheques, transfers
// and deposit vouchers) shown with its lines or breakdown, its totals and,
// for invoices, remissions and receipts, its payment history.  It only
// reads; the search itself is qv::sales::buscaDocumento.
class TfrmBusquedaRemisiones : public QWidget, public ReceptorProveedor {
public:
    explicit TfrmBusquedaRemisiones(QWidget *parent = nullptr);
    ~TfrmBusquedaRemisiones() override;

    std::unique_ptr<Ui::TfrmBusquedaRemisiones> ui;

    QString TipoDocumento, TipoFactura = QStringLiteral("Cliente"), Clasificacion;
    int Mes = 0, IDCuentaBanco = 0, IDProveedorSel = 0;
    int IDFactura = 0, IDRemision = 0, IDRecibo = 0, IDCheque = 0, IDFicha = 0;
    bool MuestraRC = false;
    // The supplier picker while it is open.
    QPointer<TfrmSelProveedor> SelProveedor;
    // The last document shown.
    qv::sales::DocumentoBuscado Documento;

    void FormCreate();
    void FormShow();
    void InicializaPantalla();
    void LimpiaDocumento();
    void cbxTipoDocumentoChange();
    void ConfiguraColumnas();
    void cbxNomBancoChange();
    void BuscaDocumento();
    void btnLimpiarClick();
    qv::sales::TipoBusqueda tipo() const;

    // The supplier picker's choice for a number several suppliers hold.
    void RecibeProveedor(const ProveedorDevuelto &proveedor) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void muestra(const qv::sales::DocumentoBuscado &d);
    void abreSelProveedor(const QString &numero);
};

extern TfrmBusquedaRemisiones *frmBusquedaRemisiones;
