/*
 * Turns the pre-invoice window's state into the records the save takes: one header, and one detail
 * record for each grid row that holds a line. It changes nothing in the window. The header comes
 * mostly from the window's fields and the lines from the grid's model, whose cells are read as
 * text, flags, ids or amounts. Both must be up to date before they are read here.
 */
#include "sales/prefactura/GuardadoVentanaPrefactura.h"

#include "documents/ModeloLineasVenta.h"
#include "platform/money/Rate.h"
#include "sales/prefactura/TfrmAltaPrefactura.h"
#include "ui_TfrmAltaPrefactura.h"

using qv::Currency;
using C = qv::documents::ColumnaVenta;

// Blank text and anything else, such as "2", is false; "TRUE" is true because case is ignored.
bool GuardadoVentanaPrefactura::BanderaDeCelda(const QString &texto) {
    const QString s = texto.trimmed();
    return s == QLatin1String("-1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           s == QLatin1String("1");
}

// " 15 " gives 15, while blank text and "12.5" give 0, the value for no id.
int GuardadoVentanaPrefactura::EnteroDeCelda(const QString &texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

qv::documents::CabeceraPrefactura GuardadoVentanaPrefactura::CabeceraAGuardar() const {
    qv::documents::CabeceraPrefactura c;
    c.idPrefactura = w.IDPrefactura;
    // A stored document keeps its own number; a new one carries the number proposed on screen.
    c.numero = w.IDPrefactura > 0 ? w.NumPrefactura : w.NumeroMostrado;
    c.folioInicial = w.FolioInicial;
    c.folioPropuesto = w.FolioPropuesto;
    TfuncPrefacturas::Prefactura &p = c.datos;
    p.tipoPrefactura = w.TipoDocumento;
    p.idCliente = w.IDCliente;
    p.idVendedor = w.IDVendedor;
    p.version = w.VersionCFDI;
    p.serie = w.Serie;
    p.folio = w.Folio;
    p.fecha = w.Fecha;
    p.fechaVenc = w.FechaVencimiento;
    p.idCatFormaPago = w.IDCatFormaPago;
    p.condicionesdePago = w.CondicionesPago;
    p.subtotal = w.Totales.SubtotalNetoComprobante;
    p.descuento = w.Totales.DescuentoComprobante;
    p.iva = w.Totales.IVAComprobante;
    p.retIVA = w.Totales.RetIVAComprobante;
    p.retISR = w.Totales.RetISRComprobante;
    p.ieps = w.Totales.IEPSComprobante;
    p.totImpLocal = w.Totales.ImpLocalComprobante;
    p.idCatMoneda = w.IDCatMoneda;
    // The stored rate is never zero or negative: 17.25 goes as 17.25, and a document without a
    // rate goes as 1, so amounts multiplied by it stay unchanged.
    p.tipoCambio = w.TipoCambio > Currency() ? qv::Rate::fromCurrency(w.TipoCambio) : qv::Rate(1);
    p.totalPagar = w.Totales.TotalComprobante;
    p.idCatTipoComprobante = w.IDCatTipoComprobante;
    p.idCatExportacion = w.IDCatExportacion;
    p.idCatMetodoPago = w.IDCatMetodoPago;
    p.lugarExp = w.LugarExpedicion;
    p.idCatUsoCFDI = w.IDCatUsoCFDI;
    p.totalPagarLetra = w.TotalLetra;
    // A stored document's order goes exactly as the field holds it, spaces included; on a new one
    // " A-12 " becomes "A-12".
    p.ordenCompra = w.IDPrefactura > 0 ? w.ui->edtOrdenCompra->text() : w.ui->edtOrdenCompra->text().trimmed();
    p.observaciones = w.Observaciones;
    // Position 2 is the APROBADA entry of the list FormCreate fills; reordering that list would
    // change what is saved.
    p.aprobada = w.ui->cbxEstadoFac->currentIndex() == 2;
    p.referencia = w.ui->edtReferencia->text().trimmed();

    return c;
}

std::vector<qv::documents::LineaPrefactura> GuardadoVentanaPrefactura::LineasAGuardar() const {
    const qv::ui::Grid *g = w.ui->grdDetalleFactura;
    std::vector<qv::documents::LineaPrefactura> lineas;
    const qv::documents::ModeloLineasVenta *ml = qv::documents::ModeloLineasVenta::de(g);
    // Line rows start at 1; row 0 is not a line.
    for (int r = 1; r <= ml->ultima(); ++r) {
        if (!w.EsLinea(r)) continue;
        const auto m = [&](C c) { return ml->importe(r, c); };
        qv::documents::LineaPrefactura l;
        // The grid row, not the position in the result: with row 2 empty, rows 1 and 3 give two
        // records with fila 1 and 3.
        l.fila = r;
        l.redaccionNueva = BanderaDeCelda(ml->propia(r, TfrmAltaPrefactura::PropiaRedaccionNueva));
        TfuncPrefacturas::PrefacturaDetalle &d = l.detalle;
        d.idProducto = EnteroDeCelda(ml->texto(r, C::IDProducto));
        d.idCuentaContable = EnteroDeCelda(ml->texto(r, C::IDCuentaContable));
        d.claveProducto = ml->texto(r, C::Codigo).trimmed();
        d.descripcion = ml->texto(r, C::Redaccion);
        d.precioUnitario = m(C::Precio);
        d.cantidad = m(C::Cantidad);
        d.importe = m(C::Importe);
        d.importeDescto = m(C::Descuento);
        d.subtotal = m(C::Subtotal);
        d.porcentajeIVA = m(C::PorcIVA);
        d.iva = m(C::IVA);
        // Worked out here from two cells: a subtotal of 1000.00 and IVA of 160.00 give 1160.00
        // before retentions.
        d.subtotalAntRet = m(C::Subtotal) + m(C::IVA);
        d.porcentajeRetIVA = m(C::PorcRetIVA);
        d.porcentajeRetISR = m(C::PorcRetISR);
        d.retIVA = m(C::RetIVA);
        d.retISR = m(C::RetISR);
        d.porcentajeIEPS = m(C::PorcIEPS);
        d.ieps = m(C::IEPSPlano);
        d.porcRetLoc = m(C::PorcRetLocal);
        d.importeRetLoc = m(C::ImporteRetLocal);
        d.totalPagar = m(C::Total);
        d.idCatProdServ = EnteroDeCelda(ml->texto(r, C::IDCatProdServ));
        d.idCatClaveUnidad = EnteroDeCelda(ml->texto(r, C::IDCatClaveUnidad));
        d.idCatObjImp = EnteroDeCelda(ml->texto(r, C::IDObjImpuesto));
        d.esExenta = BanderaDeCelda(ml->texto(r, C::EsExenta));
        d.esTasaCero = BanderaDeCelda(ml->texto(r, C::EsTasaCero));
        lineas.push_back(l);
    }
    return lineas;
}

int GuardadoVentanaPrefactura::PrefacturaGuardada() const {
    return w.IDPrefactura;
}
