// The concept picker and the quick product dialog hand their product back to
// the line being captured.
#include "data/TdbmAdministrativo.h"
#include "sales/FormatosFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

using qv::sales::conDecimales;

void TfrmAltaFacElecV33::RecibeProducto(const ProductoElegido &p) {
    if (p.origen != QLatin1String("FacturaElec3")) return;
    auto *u = ui.get();
    IDProducto = p.idProducto;
    NumProducto = p.numRedaccion;
    u->edtCodigo->setText(p.numRedaccion);
    u->mmoConcepto->setPlainText(p.redaccion);
    ProductoEncontrado = p.soloDelCliente;
    ClaveProdServLinea = p.claveProdServ;
    ClaveUnidadLinea = p.claveUnidad;
    SeleccionarClaveProdServ(ClaveProdServLinea);
    SeleccionarClaveUnidad(ClaveUnidadLinea);
    PreseleccionarClaveYUnidad();
    // The product's account and prices; without a product row the account
    // is none and the prices stay as they were.
    IDSubCuentaVentasLinea = p.idCuentaPartida;
    if (p.conFila) {
        PrecioUnitario = p.precioBase;
        PrecioConIEPS = p.precioIEPS;
    }
    // The catalogue's IEPS is an amount per unit: the difference of the two
    // prices when the product row did not give it.
    const double ieps = p.conFila ? p.ieps : PrecioConIEPS - PrecioUnitario;
    if (dbmAdministrativo->PrecioConImpuesto) {
        u->edtPrecioBase->setText(conDecimales(PrecioUnitario, 2, 4));
        u->edtPorcIEPS->setText(conDecimales(ieps, 2, 4));
        u->edtPrecio->setText(conDecimales(PrecioConIEPS, 2, 4));
    } else {
        u->edtPrecioBase->clear();
        u->edtPorcIEPS->clear();
        u->edtPrecio->setText(conDecimales(PrecioUnitario, 2, 4));
    }
    if (p.conCuenta) {
        u->edtCuentaVenta->setText(QString::number(p.posicionCuenta));
        u->lblSubCuentaVentas->setText(p.nomCuenta);
        EsExenta = p.esExenta;
        EsTasaCero = p.esTasaCero;
    }
    u->cbxTieneIVAS->setCurrentIndex(EsExenta || EsTasaCero ? 1 : 0);
    const int io = cbxCveObjetoImp.indexOf(ProductoElegido::claveObjImp(RFCCliente));
    if (io >= 0) {
        cbxCveObjetoImp.setItemIndex(io);
        u->cbxObjImp->setCurrentIndex(io);
    }
    cbxTieneIVASChange();
    if (IDSubCuentaVentasLinea > 0)
        u->cbxClaveProdServ->setFocus();
    else
        u->edtCuentaVenta->setFocus();
}

void TfrmAltaFacElecV33::RecibeProductoRegistrado(const ProductoRegistrado &p) {
    if (p.origen != QLatin1String("FacturaElec3")) return;
    SeleccionarOAgregarRedaccion(p.idProducto, p.clave, p.descripcion, p.unidad, p.precio, p.ieps, p.precioIEPS);
}
