// The concept picker and the quick product dialog hand their product back to
// the line being captured.
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/db/Query.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "ui_TfrmAltaFacElecV33.h"

using namespace qv::documents;

void TfrmAltaFacElecV33::RecibeProducto(const ProductoElegido &p) {
    if (p.origen != QLatin1String("FacturaElec3")) return;
    auto *u = ui.get();
    IDProducto = p.idProducto;
    // The line names the concept picked, from the customer's list or from
    // every customer's, by its own code (the CFDI's NoIdentificacion): no
    // concept is registered for it at the save.
    NumProducto = p.codigo.isEmpty() ? p.numRedaccion : p.codigo;
    u->edtCodigo->setText(NumProducto);
    u->mmoConcepto->setPlainText(p.redaccion);
    ProductoEncontrado = p.idProducto > 0;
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
    // A foreign customer's line carries no IVA.
    const bool extranjero = !RFCExtranjero.trimmed().isEmpty() && RFCCliente.trimmed() == RFCExtranjero.trimmed();
    u->cbxTieneIVAS->setCurrentIndex(EsExenta || EsTasaCero || extranjero ? 1 : 0);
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

QString TfrmAltaFacElecV33::CodigoDelConcepto(int idProducto) {
    if (idProducto <= 0) return {};
    qv::db::Query &q = qry->ProductosporID;
    q.close();
    q.bind(QStringLiteral("pIDProducto"), idProducto);
    q.open();
    const int numero = q.eof() ? 0 : q.field(QStringLiteral("numproducto")).asInteger();
    q.close();
    return numero > 0 ? QString::number(numero) : QString();
}

int TfrmAltaFacElecV33::NumeroRedaccionNueva(int propuesto) const {
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(ui->grdDetalleFactura);
    int numero = propuesto;
    for (int r = 1; r <= lineas->ultima(); ++r)
        if (lineas->propia(r, PropiaRedaccionNueva) == qv::documents::booleano(true))
            numero = std::max(numero, lineas->texto(r, qv::documents::ColumnaVenta::Codigo).trimmed().toInt() + 1);
    return numero;
}

// A line typed without a code is a new wording of the customer: it takes the
// customer's next number, shown on the line once it is accepted.
bool TfrmAltaFacElecV33::RedaccionTecleada() {
    auto *u = ui.get();
    if (IDProducto > 0 || IVABloqueado || EsQuental || UsaCatalogoProductos) return false;
    if (!u->edtCodigo->text().trimmed().isEmpty() || u->mmoConcepto->toPlainText().trimmed().isEmpty()) return false;
    NumProducto = QString::number(
        NumeroRedaccionNueva(TfrmBusquedaProductos::SiguienteNumero(TipoProducto, TipoPersona, IDCliente)));
    ProductoEncontrado = false;
    return true;
}

void TfrmAltaFacElecV33::RecibeCuenta(const CuentaDevuelta &c) {
    if (c.origen != QLatin1String("FacturaElec3") || c.idCuenta <= 0) return;
    auto *u = ui.get();
    u->edtCuentaVenta->setText(c.numCuenta.trimmed());
    u->edtCuentaVenta->setModified(false);
    edtCodCtaExit();
    if (IDSubCuentaVentasLinea > 0) u->cbxClaveProdServ->setFocus();
}
