// A source document (an invoice, pre-invoice, remission or quotation) copied
// into the invoice's capture as if the user had typed it: header, customer
// and every line with its taxes.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/ui/Clic.h"
#include "platform/ui/Modal.h"
#include "documents/FormatosFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "pickers/TfrmSelDocumento.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QEvent>

using qv::Currency;
using qv::sales::booleano;
using qv::sales::conMascara;

namespace {
// A money column as the document's table keeps it: ten-thousandths in a
// whole number, or a plain decimal in the older floating columns.
Currency monto(const qv::db::Field &f) {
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
    combo->setCurrentIndex(clave.trimmed().isEmpty() ? -1 : claves.indexOf(clave.trimmed()));
}
}  // namespace

void TfrmAltaFacElecV33::CargarDocumentoOrigen(const QString &tipoDocumento, int idDocumento) {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleFactura;
    qv::db::StoredProc &sp = stp->RepTipoDoctoID;
    bool primera = true;
    if (idDocumento > 0) {
        sp.clearParams();
        sp.setParam(QStringLiteral("pTipoDocumento"), tipoDocumento);
        sp.setParam(QStringLiteral("pIDDocumento"), qint64(idDocumento));
        sp.execute();
    } else {
        sp.close();
    }
    const QString tipo = tipoDocumento.trimmed().toUpper();
    for (; idDocumento > 0 && !sp.eof(); sp.next()) {
        const auto s = [&](const char *c) { return sp.field(QString::fromLatin1(c)).asString(); };
        const auto n = [&](const char *c) { return int(sp.field(QString::fromLatin1(c)).asInt64()); };
        const auto m = [&](const char *c) { return monto(sp.field(QString::fromLatin1(c))); };
        if (primera) {
            primera = false;
            u->edtDiasPago->setText(QString::number(m("diascondpago").raw() / Currency::Scale));
            DiasCondPago = m("diascondpago");
            IDMonedaFactura = n("idmoneda");
            TipoMoneda = s("tipomoneda");
            TipoCambio = m("tipocambio");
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
            TelefonosCliente = s("tel1cte") + QLatin1Char(' ') + s("tel2cte") + QLatin1Char(' ') + s("tel3cte");
            IDRegimenCliente = n("idregimencte");
            CveRegimenCliente = s("cveregimencte");
            NomRegimenCliente = s("nomregimencte");
            {
                qv::ui::Lista regimen(u->cbxRegimenCliente);
                func->LlenaCatRegimenFiscal(TipoPersonaCliente, regimen, cbxCveRegimenCliente, cbxNomRegimenCliente,
                                            cbxIDRegimenCliente);
                u->cbxRegimenCliente->setCurrentIndex(cbxIDRegimenCliente.indexOf(QString::number(IDRegimenCliente)));
            }
            llenaDireccionCliente(true);
            HabilitarNombreCliente(RFCCliente == QLatin1String("XAXX010101000"));
            CargarMetodoPagoCliente(IDCliente);
            eligeClave(u->cbxUsoCFDI, cbxCveUsoCFDI, s("cveusocfdi"));
            eligeClave(u->cbxMetodoPago, cbxCveMetodoPago, s("cvemetodopago"));
            eligeClave(u->cbxFormaPago, cbxCveFormaPago, s("cveformapago"));
            const QString cond = s("condpago");
            int iCond = u->cbxCondPago->findText(cond);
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
            IDVendedor = 0;
            u->edtCompra->clear();
        }

        // The grid's one blank row is reused; otherwise a row is appended.
        int r = g->rowCount() - 1;
        bool enBlanco = g->rowCount() == 2;
        for (int c = 1; enBlanco && c < g->colCount(); ++c)
            if (!g->cell(c, 1).trimmed().isEmpty()) enBlanco = false;
        if (!enBlanco) r = g->addRow();
        if (!g->hasCheckBox(0, r)) g->addCheckBox(0, r);

        const int idCuenta = n("idcuentacontable");
        const Currency porcIVA = m("porcentajeivadet"), subtotal = m("subtotaldet"), ieps = m("iepsdet"),
                       impLocal = m("importeretlocdet");
        const bool exenta = func->CuentaEsExenta(idCuenta), tasaCero = func->CuentaEsTasaCero(idCuenta);
        const int idCtaIVA =
            func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, QString::number(porcIVA.raw() / Currency::Scale));
        // The IVA, charged and withheld, is on the subtotal with the IEPS charged.
        const Currency baseIVA = qv::sales::TotalesFactura::baseIVA(subtotal, ieps);
        const Currency iva = func->Redondea4Decimales(porcIVA * baseIVA / Currency(100));
        // The line's retentions follow the retention rules of the line capture.
        IDSubCuentaVentasLinea = idCuenta;
        AplicarReglasRetencion();
        const bool conRetenciones = TieneRetenciones;
        const Currency porcRetIVA = Currency::fromDouble(PorcRetIVA), porcRetISR = Currency::fromDouble(PorcRetISR);
        const Currency retIVA =
            conRetenciones ? func->Redondea4Decimales(porcRetIVA * baseIVA / Currency(100)) : Currency();
        const Currency retISR =
            conRetenciones ? func->Redondea4Decimales(porcRetISR * subtotal / Currency(100)) : Currency();
        Currency total = subtotal + iva + ieps - retIVA - retISR - impLocal;
        if (total < Currency()) total = Currency();
        PorcIVA = porcIVA;
        // The document's lines name concepts already in the catalogue.
        ProductoEncontrado = true;

        int numProducto = n("numproducto");
        if (numProducto <= 0) numProducto = 1;
        g->setCell(1, r, s("claveprodserv"));
        g->setCell(2, r, s("descripcion"));
        g->setCell(3, r, conMascara(m("cantidad")));
        g->setCell(4, r, conMascara(m("preciounitario")));
        g->setCell(5, r, conMascara(subtotal));
        g->setCell(6, r, conMascara(ieps));
        g->setCell(7, r, conMascara(iva));
        g->setCell(8, r, conMascara(retIVA));
        g->setCell(9, r, conMascara(retISR));
        g->setCell(10, r, conMascara(impLocal));
        g->setCell(11, r, conMascara(total));
        g->setCell(12, r, QString::number(n("idproducto")));
        g->setCell(13, r, QString::number(idCuenta));
        g->setCell(14, r, QString::number(idCtaIVA));
        g->setCell(15, r, booleano(conRetenciones));
        g->setCell(16, r, booleano(exenta));
        g->setCell(17, r, conMascara(porcIVA));
        g->setCell(18, r, conMascara(conRetenciones ? porcRetIVA : Currency(), 6));
        g->setCell(19, r, conMascara(conRetenciones ? porcRetISR : Currency(), 6));
        g->setCell(20, r, QStringLiteral("0"));
        g->setCell(23, r, planoOrigen(m("porcentajeiepsdet")));
        g->setCell(24, r, planoOrigen(ieps));
        g->setCell(25, r, planoOrigen(m("preciounitario")));
        g->setCell(26, r, planoOrigen(subtotal));
        g->setCell(27, r, planoOrigen(Currency()));
        g->setCell(28, r, planoOrigen(m("importedesctodet")));
        g->setCell(29, r, planoOrigen(m("importedet")));
        g->setCell(30, r, s("nomunidad"));
        g->setCell(31, r, QString());
        g->setCell(32, r, QString());
        g->setCell(33, r, s("claveunidad"));
        g->setCell(34, r, QString::number(numProducto));
        g->setCell(35, r, QString::number(n("idcatprodserv")));
        g->setCell(36, r, QString::number(n("idcatclaveunidad")));
        g->setCell(37, r, booleano(tasaCero));
        g->setCell(38, r, QString::number(n("idcatobjimp")));
        g->setCell(39, r, s("cveobjetoimp"));
        g->setCell(40, r, planoOrigen(m("porcretlocdet")));
        g->setCell(41, r, planoOrigen(impLocal));
    }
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
    auto *d = new TfrmSelDocumento(this);
    d->Origen = QStringLiteral("FacturaElec3");
    d->TipoDocumento = tipo;
    d->FechaReferencia = ui->dtpFecha->date();
    d->Receptor = [this](const QString &t, int id) { CargarDocumentoOrigen(t, id); };
    d->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + titulo);
    qv::ui::showModal(*d);
}
