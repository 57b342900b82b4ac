// A source document (an invoice, pre-invoice, remission or quotation) copied
// into the invoice's capture as if the user had typed it: header, customer
// and every line with its taxes.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/ui/Clic.h"
#include "platform/ui/Modal.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "sales/RetencionesVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "pickers/TfrmSelDocumento.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QEvent>

using qv::Currency;
using namespace qv::documents;

namespace {
// A money column as the document's table keeps it: ten-thousandths in a
// whole number, or a plain decimal in the older floating columns.
Currency monto(const qv::db::Field &f) {
    // The stored type decides the reading: a double such as 12.5 goes through fromDouble, while
    // anything else, whole numbers included, is left to asCurrency, which reads the
    // ten-thousandths.
    const QVariant &v = f.value();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return Currency::fromDouble(v.toDouble());
    return f.asCurrency();
}
QString planoOrigen(Currency v) {
    return v.toString();
}
// Selects in a key list (and the shown combo at the same index) the entry
// equal to the key; none when absent.
void eligeClave(QComboBox *combo, const qv::ui::Lista &claves, const QString &clave) {
    // A blank key goes straight to -1 without a search, so a blank entry in the list can never be
    // picked by accident. The index found in the keys is used on the combo as it is, so both must
    // be filled in the same order.
    combo->setCurrentIndex(clave.trimmed().isEmpty() ? -1 : claves.indexOf(clave.trimmed()));
}
}  // namespace

// The procedure returns one row per document line, with the header repeated on each. The header is
// copied from the first row, and every row becomes a grid line. The grid is not cleared here, so
// loading a second document replaces the header but adds its lines below those already captured.
void TfrmAltaFacElecV33::CargarDocumentoOrigen(const QString &tipoDocumento, int idDocumento) {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleFactura;
    qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
    using C = qv::documents::ColumnaVenta;
    // This is a reference to the shared procedure, not a copy. Fields are read from its current
    // row down to the last cell written, so nothing called inside the loop may run it again or
    // move it.
    qv::db::StoredProc &sp = stp->RepTipoDoctoID;
    bool primera = true;
    // An id of zero or less runs nothing and closes the procedure. The loop tests the id again, so
    // only the totals at the end are refreshed.
    if (idDocumento > 0) {
        sp.clearParams();
        sp.setParam(QStringLiteral("pTipoDocumento"), tipoDocumento);
        sp.setParam(QStringLiteral("pIDDocumento"), qint64(idDocumento));
        sp.execute();
    } else {
        sp.close();
    }
    // Trimmed and upper-cased only for the comparison below; the procedure receives the type as it
    // came. The "Prefactura" sent by imgPrefacturasClick matches thanks to this.
    const QString tipo = tipoDocumento.trimmed().toUpper();
    for (; idDocumento > 0 && !sp.eof(); sp.next()) {
        // These three read whatever row is current when they are called, so the same column name
        // gives the next line's value after sp.next().
        const auto s = [&](const char *c) { return sp.field(QString::fromLatin1(c)).asString(); };
        const auto n = [&](const char *c) { return int(sp.field(QString::fromLatin1(c)).asInt64()); };
        const auto m = [&](const char *c) { return monto(sp.field(QString::fromLatin1(c))); };
        if (primera) {
            primera = false;
            // Whole-number division drops any fraction of a day: 30.5 would be shown as 30.
            u->edtDiasPago->setText(QString::number(m("diascondpago").raw() / Currency::Scale));
            // This value lasts only until MostrarTotalEnLetra, at the end, reads DiasCondPago back
            // from edtDiasPago. The box must therefore be filled before that call.
            DiasCondPago = m("diascondpago");
            IDMonedaFactura = n("idmoneda");
            TipoMoneda = s("tipomoneda");
            TipoCambio = m("tipocambio");
            // A currency missing from the combo leaves its selection as it was, while TipoMoneda
            // keeps the document's text.
            const int iMoneda = u->cbxTipoMoneda->findText(TipoMoneda);
            if (iMoneda >= 0) u->cbxTipoMoneda->setCurrentIndex(iMoneda);
            if (tipo == QLatin1String("PREFACTURA") || tipo == QLatin1String("PROFORMA")) IDPrefactura = idDocumento;

            IDCliente = n("idcliente");
            IDMonedaCliente = n("idmonedacte");
            TipoMonedaCliente = s("tipomonedacte");
            IDCuentaCliente = n("idctacliente");
            IDCuentaClienteDlls = n("idctaclientedlls");
            TipoPersonaCliente = s("tipopersonacte");
            RFCCliente = s("rfccliente");
            NomCliente = s("nomcliente");
            NumCliente = n("numcliente");
            u->edtNumCliente->setText(QString::number(NumCliente));
            u->edtNomCliente->setText(NomCliente);
            u->edtRFCCliente->setText(RFCCliente);
            CalleCliente = s("domiciliocliente");
            NumExteriorCliente = s("numextcliente");
            NumInteriorCliente = s("numintcliente");
            ColoniaCliente = s("coloniacliente");
            CPCliente = s("cpcliente").trimmed();
            LocalidadCliente = s("localidadcliente");
            MunicipioCliente = s("delegacioncte");
            EstadoCliente = s("estadocliente");
            PaisCliente = s("paiscliente");
            EmailCliente = s("emailcte");
            u->edtPara->setText(EmailCliente);
            // The separators are added even for empty numbers, so a customer with only the first
            // telephone gets that number followed by two spaces.
            TelefonosCliente = s("tel1cte") + QLatin1Char(' ') + s("tel2cte") + QLatin1Char(' ') + s("tel3cte");
            IDRegimenCliente = n("idregimencte");
            CveRegimenCliente = s("cveregimencte");
            NomRegimenCliente = s("nomregimencte");
            {
                // The list depends on the type of person, so it is refilled before the selection.
                // The index is searched in cbxIDRegimenCliente, which the same call fills; an id
                // not in it selects nothing.
                qv::ui::Lista regimen(u->cbxRegimenCliente);
                func->LlenaCatRegimenFiscal(TipoPersonaCliente, regimen, cbxCveRegimenCliente, cbxNomRegimenCliente,
                                            cbxIDRegimenCliente);
                u->cbxRegimenCliente->setCurrentIndex(cbxIDRegimenCliente.indexOf(QString::number(IDRegimenCliente)));
            }
            llenaDireccionCliente(true);
            // XAXX010101000 is the generic RFC used in Mexico for sales to the general public, and
            // the only one that passes true here.
            HabilitarNombreCliente(RFCCliente == QLatin1String("XAXX010101000"));
            CargarMetodoPagoCliente(IDCliente);
            // The document's keys are selected after CargarMetodoPagoCliente, so they override any
            // selection made there. Swapping the order would let the customer's data win over the
            // document's.
            eligeClave(u->cbxUsoCFDI, cbxCveUsoCFDI, s("cveusocfdi"));
            eligeClave(u->cbxMetodoPago, cbxCveMetodoPago, s("cvemetodopago"));
            eligeClave(u->cbxFormaPago, cbxCveFormaPago, s("cveformapago"));
            const QString cond = s("condpago");
            int iCond = u->cbxCondPago->findText(cond);
            // A condition the combo does not know is appended, so its index is the last one, count
            // minus one, and the document's own text can always be shown.
            if (iCond < 0) {
                u->cbxCondPago->addItem(cond);
                iCond = u->cbxCondPago->count() - 1;
            }
            u->cbxCondPago->setCurrentIndex(iCond);
            CondPago = cond;
            u->btnModificarCte->setVisible(true);
            u->edtOrdenCompra->setText(s("ordencompra"));
            u->edtReferencia->setText(s("referencia"));
            u->edtNumRequisicion->setText(s("numrequisicion"));
            u->edtNumProveedor->setText(s("numproveedorcompra"));
            u->edtNumPredial->setText(s("numpredial"));
            u->mmoUbicacion->setPlainText(s("ubicacion"));
            u->mmoObservaciones->setPlainText(s("observaciones"));
            // The seller is not carried over from the document. The id stays at zero until one is
            // looked up, as edtNumVendedorKeyPress does.
            IDVendedor = 0;
            u->edtCompra->clear();
        }

        // The grid's one blank row is reused; otherwise a row is appended.
        const int r = lineas->nuevaLinea();
        // A reused blank row may already have its check box; the test avoids adding a second one.
        if (!g->hasCheckBox(0, r)) g->addCheckBox(0, r);

        const int idCuenta = n("idcuentacontable");
        // The subtotal, the IEPS and the local retention are taken from the document as stored,
        // while the IVA, its retention, the ISR and the total are worked out again below.
        const Currency porcIVA = m("porcentajeivadet"), subtotal = m("subtotaldet"), ieps = m("iepsdet"),
                       impLocal = m("importeretlocdet");
        const bool exenta = func->CuentaEsExenta(idCuenta), tasaCero = func->CuentaEsTasaCero(idCuenta);
        // The subaccount is searched by the rate as a whole number: a rate of 16.0000 looks for
        // "16".
        const int idCtaIVA =
            func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, QString::number(porcIVA.raw() / Currency::Scale));
        // The IVA, charged and withheld, is on the subtotal with the IEPS charged.
        const Currency baseIVA = qv::documents::TotalesFactura::baseIVA(subtotal, ieps);
        // With a subtotal of 1000, IEPS of 80 and a rate of 16, the base is 1080 and the IVA
        // 172.80.
        const Currency iva = func->Redondea4Decimales(porcIVA * baseIVA / Currency(100));
        // The line's retentions follow the retention rules of the line capture.
        IDSubCuentaVentasLinea = idCuenta;
        // AplicarReglasRetencion takes no arguments, so the line's account and rate go into
        // members first, and its answer is read from TieneRetenciones, PorcRetIVA and PorcRetISR.
        // These must be set again for each line, or a line would be judged by the previous one's
        // data.
        PorcIVA = porcIVA;
        AplicarReglasRetencion();
        const bool conRetenciones = TieneRetenciones;
        const Currency porcRetISR = Currency::fromDouble(PorcRetISR);
        // Two thirds of the IVA from the IVA's own rate, never the rounded
        // rate shown.
        const Currency retIVA = conRetenciones ? qv::sales::retencionIVALinea(PorcRetIVA, PorcIVA, baseIVA) : Currency();
        // ISR is withheld on the subtotal alone, without the IEPS that the IVA base includes: 10
        // percent of 1000 is 100 even with IEPS of 80.
        const Currency retISR =
            conRetenciones ? func->Redondea4Decimales(porcRetISR * subtotal / Currency(100)) : Currency();
        // Following the same figures, with 115.20 of IVA and 100 of ISR withheld and no local
        // retention: 1000 + 172.80 + 80 - 115.20 - 100 = 1037.60.
        Currency total = subtotal + iva + ieps - retIVA - retISR - impLocal;
        // Retentions larger than the charges would give a negative line; it is held at zero.
        if (total < Currency()) total = Currency();
        // The document's lines name concepts already in the catalogue.
        ProductoEncontrado = true;

        int numProducto = n("numproducto");
        // A line without a valid product number is given number 1, which ends up in the Codigo
        // column.
        if (numProducto <= 0) numProducto = 1;
        // The grid is the only place the line is kept. MostrarTotalEnLetra reads the amounts back
        // from these cells, so a changed column here changes the invoice's totals. Some amounts
        // are written twice, masked for display and plain, as with IEPS and IEPSPlano; both must
        // come from the same value.
        lineas->pon(r, C::ClaveProdServ, s("claveprodserv"));
        lineas->pon(r, C::Redaccion, s("descripcion"));
        lineas->pon(r, C::Cantidad, conMascara(m("cantidad")));
        lineas->pon(r, C::Precio, conMascara(m("preciounitario")));
        lineas->pon(r, C::Subtotal, conMascara(subtotal));
        lineas->pon(r, C::IEPS, conMascara(ieps));
        lineas->pon(r, C::IVA, conMascara(iva));
        lineas->pon(r, C::RetIVA, conMascara(retIVA));
        lineas->pon(r, C::RetISR, conMascara(retISR));
        lineas->pon(r, C::ImpLocal, conMascara(impLocal));
        lineas->pon(r, C::Total, conMascara(total));
        lineas->pon(r, C::IDProducto, QString::number(n("idproducto")));
        lineas->pon(r, C::IDCuentaContable, QString::number(idCuenta));
        lineas->pon(r, C::IDCtaIVA, QString::number(idCtaIVA));
        lineas->pon(r, C::TieneRetencion, booleano(conRetenciones));
        lineas->pon(r, C::EsExenta, booleano(exenta));
        lineas->pon(r, C::PorcIVA, conMascara(porcIVA));
        lineas->pon(r, C::PorcRetIVA, qv::sales::textoTasaRetencionIVALinea(conRetenciones ? PorcRetIVA : 0.0, porcIVA));
        lineas->pon(r, C::PorcRetISR, conMascara(conRetenciones ? porcRetISR : Currency(), 6));
        lineas->pon(r, C::ModificaSubtotal, QStringLiteral("0"));
        lineas->pon(r, C::PorcIEPS, planoOrigen(m("porcentajeiepsdet")));
        lineas->pon(r, C::IEPSPlano, planoOrigen(ieps));
        lineas->pon(r, C::PrecioSinIEPS, planoOrigen(m("preciounitario")));
        lineas->pon(r, C::SubtotalSinIEPS, planoOrigen(subtotal));
        lineas->pon(r, C::SubtotalSinIEPSReal, planoOrigen(Currency()));
        lineas->pon(r, C::Descuento, planoOrigen(m("importedesctodet")));
        lineas->pon(r, C::Importe, planoOrigen(m("importedet")));
        lineas->pon(r, C::UnidadMedida, s("nomunidad"));
        // Written as empty text instead of skipped, so the copied line carries no detail id or
        // reception number.
        lineas->pon(r, C::IDFacturaDetalle, QString());
        lineas->pon(r, C::NumRecepcion, QString());
        lineas->pon(r, C::ClaveUnidad, s("claveunidad"));
        lineas->pon(r, C::Codigo, QString::number(numProducto));
        lineas->pon(r, C::IDCatProdServ, QString::number(n("idcatprodserv")));
        lineas->pon(r, C::IDCatClaveUnidad, QString::number(n("idcatclaveunidad")));
        lineas->pon(r, C::EsTasaCero, booleano(tasaCero));
        lineas->pon(r, C::IDObjImpuesto, QString::number(n("idcatobjimp")));
        lineas->pon(r, C::CveObjImpuesto, s("cveobjetoimp"));
        lineas->pon(r, C::PorcRetLocal, planoOrigen(m("porcretlocdet")));
        lineas->pon(r, C::ImporteRetLocal, planoOrigen(impLocal));
    }
    // Called once after the loop because it adds up the whole grid, earlier lines included.
    MostrarTotalEnLetra();
}

void TfrmAltaFacElecV33::PrepararDocumentosOrigen() {
    qv::ui::alClic(ui->imgFacturas, [this] { imgFacturasClick(); });
    qv::ui::alClic(ui->imgPrefacturas, [this] { imgPrefacturasClick(); });
}

void TfrmAltaFacElecV33::imgFacturasClick() {
    abreSelDocumento(QStringLiteral("Factura"), QStringLiteral("  -  SELECCIONA UNA FACTURA"));
}

void TfrmAltaFacElecV33::imgPrefacturasClick() {
    abreSelDocumento(QStringLiteral("Prefactura"), QStringLiteral("  -  SELECCIONA UNA PREFACTURA"));
}

void TfrmAltaFacElecV33::abreSelDocumento(const QString &tipo, const QString &titulo) {
    // The window is the parent, so Qt destroys the picker with it at the latest.
    auto *d = new TfrmSelDocumento(this);
    d->Origen = QStringLiteral("FacturaElec3");
    d->TipoDocumento = tipo;
    d->FechaReferencia = ui->dtpFecha->date();
    // The choice comes back through this function and is loaded into this window. It is set before
    // showModal, as are the type and the reference date, so the picker has them all when it
    // appears.
    d->Receptor = [this](const QString &t, int id) { CargarDocumentoOrigen(t, id); };
    d->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + titulo);
    qv::ui::showModal(*d);
}
