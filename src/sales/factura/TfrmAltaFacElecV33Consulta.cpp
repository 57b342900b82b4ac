// A saved invoice looked up by series and number and shown read-only.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CFDIRelacionado.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/XmlGuardado.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QHash>
#include <QKeyEvent>

using namespace qv::documents;

namespace {
// Asks whether the widget would show once its window does, so the answer holds even before the
// window itself is on screen. A null widget counts as not available, and callers can then skip
// setFocus.
bool disponibleConsulta(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// A column the query does not bring gives an empty text instead of an error, so the same reader
// serves results with different columns.
QString s(const qv::db::Query &q, const char *c) {
    const QString k = QString::fromLatin1(c);
    return q.hasField(k) ? q.field(k).asString() : QString();
}
// Missing and null columns both give 0. The identifiers read this way rely on it: the code treats
// 0 as "there is none".
int i(const qv::db::Query &q, const char *c) {
    const QString k = QString::fromLatin1(c);
    return q.hasField(k) && !q.field(k).isNull() ? q.field(k).asInteger() : 0;
}
// Missing and null amounts both give a default Currency, so a caller cannot tell them from a
// stored zero.
qv::Currency m(const qv::db::Query &q, const char *c) {
    const QString k = QString::fromLatin1(c);
    return q.hasField(k) && !q.field(k).isNull() ? q.field(k).asCurrency() : qv::Currency();
}
// Shortest plain decimal text of a stored value.
QString corto(qv::Currency v) {
    // Digits are dropped only while a decimal point remains, which protects the zeros of whole
    // numbers: "10.00" goes through "10.0" and "10." to "10" and stops there, while "16.50" ends
    // as "16.5".
    QString t = v.toString();
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t;
}
}  // namespace

// Acts in consult mode only. Any key refreshes Serie and SerieFolio from the boxes; Enter goes on
// to the search, handing the same key to edtNumFacturaKeyPress, or moves to the number box when
// that is still blank.
void TfrmAltaFacElecV33::edtSerieKeyPress(QKeyEvent *key) {
    if (!ModoConsulta) return;
    const bool enter = key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    Serie = ui->edtSerie->text().trimmed();
    SerieFolio = Serie + ui->edtNumFactura->text().trimmed();
    if (!SerieFolio.isEmpty()) ReemplazarFormatosCorreo();
    if (!enter) return;
    if (ui->edtNumFactura->text().trimmed().isEmpty()) {
        if (disponibleConsulta(ui->edtNumFactura)) ui->edtNumFactura->setFocus();
        return;
    }
    edtNumFacturaKeyPress(key);
    // Runs after the search whatever its result, so it also overrides the focus on the date that a
    // failed search sets. A number box left read-only by then is not focused.
    if (disponibleConsulta(ui->edtNumFactura) && !ui->edtNumFactura->isReadOnly()) ui->edtNumFactura->setFocus();
}

// Looks the invoice up when Enter is pressed; other keys, and a null one, only refresh Serie and
// SerieFolio. A found invoice is shown and then locked; one not found leaves a reset form with the
// typed series and number put back.
void TfrmAltaFacElecV33::edtNumFacturaKeyPress(QKeyEvent *key) {
    if (!ModoConsulta) return;
    auto *u = ui.get();
    const bool enter = key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    Serie = u->edtSerie->text().trimmed();
    SerieFolio = Serie + u->edtNumFactura->text().trimmed();
    if (!SerieFolio.isEmpty()) ReemplazarFormatosCorreo();
    if (!enter) return;
    const QString numero = u->edtNumFactura->text().trimmed();
    if (numero.isEmpty()) return;
    bool ok = false;
    // The result is stored before it is checked, so a text such as "12a" leaves NumFactura at 0
    // and the handler stops at the warning without querying.
    NumFactura = numero.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("El número de factura debe ser un número entero"), qv::ui::Icon::Warning);
        return;
    }
    // The series and number must already be in the members here. MostrarFactura takes no arguments
    // and reads the current row of qry->FacturasCteNum, so that query has to stand open on the
    // invoice when it is called.
    qv::db::Query &q = qv::documents::abreFacturaPorFolio(Serie, NumFactura, EsElectronica);
    if (q.eof()) {
        q.close();
        // A copy, because the member may not keep the typed series through the reset and the folio
        // load that follow. The number is already held in a local.
        const QString serie = Serie;
        InicializarFactura();
        FolioVentanaFactura(*this).CargarDatosFolio();
        // An empty consult screen: what the user typed stays to be corrected.
        u->edtSerie->setText(serie);
        u->edtNumFactura->setText(numero);
        if (disponibleConsulta(u->dtpFecha)) u->dtpFecha->setFocus();
        CFDIFactura(*this).OfrecerTimbrado();
        return;
    }
    MostrarFactura();
    // Closed only now: MostrarFactura reads header columns from the open row almost to its end,
    // the totals and the related-CFDI mark among them.
    q.close();
    BloquearCaptura();
    CFDIFactura(*this).OfrecerTimbrado();
}

// Fills the form from the open row of qry->FacturasCteNum. Amounts are shown as stored, not
// recalculated. IDFactura is set first because the complement, lease, line, related-CFDI and XML
// lookups all depend on it.
void TfrmAltaFacElecV33::MostrarFactura() {
    auto *u = ui.get();
    qv::db::Query &q = qry->FacturasCteNum;
    IDFactura = i(q, "idfactura");
    // Cleared before the conditional lookups, so the identifiers of an invoice shown earlier do
    // not survive when the company has no such complement.
    IDFacturaNotario = 0;
    IDFacturaCartaPorte = 0;
    if (EsNotaria) {
        IDFacturaNotario = func->IDFacturaNotario(IDFactura);
        if (IDFacturaNotario > 0) {
            u->pgcFactura->setTabVisible(u->pgcFactura->indexOf(u->tbsNotarios), true);
            MostrarNotariosFactura(IDFacturaNotario);
        }
    }
    // The foreign-trade goods come back with every description of each line.
    IDFacturaComExt = TieneComercioExterior ? func->IDFacturaComExt(IDFactura) : 0;
    if (IDFacturaComExt > 0) {
        u->pgcFactura->setTabVisible(u->pgcFactura->indexOf(u->tbsComplComExt), true);
        MostrarMercanciasComExt(IDFacturaComExt);
    }
    if (ConCartaPorte) {
        IDFacturaCartaPorte = func->IDFacturaCartaPorte(IDFactura);
        if (IDFacturaCartaPorte > 0) u->pgcFactura->setTabVisible(u->pgcFactura->indexOf(u->tbsCartaPorte), true);
    }
    NomPACDocumento = s(q, "nompac");
    u->btnCancelarFactura->setVisible(true);
    u->btnVerPDF->setVisible(true);
    u->btnVistaPrevia->setVisible(false);
    u->btnEnviarCorreo->setVisible(TieneCorreo);

    // Header and customer.
    u->dtpFecha->blockSignals(true);
    // Signals are held back so that loading the stored date does not set off whatever is connected
    // to a change of date.
    u->dtpFecha->setDateTime(q.field(QStringLiteral("fechafactura")).asDateTime());
    u->dtpFecha->blockSignals(false);
    if (q.hasField(QStringLiteral("fechavenc")) && !q.field(QStringLiteral("fechavenc")).isNull())
        u->dtpFechaVenc->setDateTime(q.field(QStringLiteral("fechavenc")).asDateTime());
    SerieFolio = s(q, "numfaccomp");
    // Uses the stored folio just read, not the typed one. With rfcempresa "R" and numfaccomp
    // "A15", the name after RutaSalida is "/R - A15_.xml".
    ArchivoXMLSinTimbrar = RutaSalida + QLatin1Char('/') + s(q, "rfcempresa").trimmed() + QStringLiteral(" - ") +
                           SerieFolio.trimmed() + QStringLiteral("_.xml");
    u->edtTipoCambio->setText(conMascara(m(q, "tipocambio")));
    IDSucursalFolio = i(q, "idsucursal");
    IDCliente = i(q, "idcliente");
    u->edtNumCliente->setText(s(q, "numcliente"));
    IDMonedaCliente = i(q, "idmonedacte");
    TipoMonedaCliente = s(q, "tipomonedacte");
    IDCuentaCliente = i(q, "idctacliente");
    IDCuentaClienteDlls = i(q, "idctaclientedlls");
    RFCCliente = s(q, "rfccliente");
    u->edtRFCCliente->setText(RFCCliente);
    NomCliente = s(q, "nomcliente");
    u->edtNomCliente->setText(NomCliente);
    CalleCliente = s(q, "domiciliocliente");
    NumExteriorCliente = s(q, "numextcliente");
    NumInteriorCliente = s(q, "numintcliente");
    ColoniaCliente = s(q, "coloniacliente");
    LocalidadCliente = s(q, "localidadcliente");
    MunicipioCliente = s(q, "delcliente");
    EstadoCliente = s(q, "estadocliente");
    PaisCliente = s(q, "paiscliente");
    // The postal code is tested as a number but kept as text: a stored 0, null or missing column
    // leaves it blank instead of showing "0".
    CPCliente = i(q, "cpcliente") > 0 ? s(q, "cpcliente") : QString();
    EmailCliente = s(q, "emailcte");
    u->edtPara->setText(EmailCliente);
    // The separators are added even when a telephone is missing, so a customer with only the first
    // one gets a text ending in two spaces.
    TelefonosCliente = s(q, "tel1cte") + QLatin1Char(' ') + s(q, "tel2cte") + QLatin1Char(' ') + s(q, "tel3cte");
    llenaDireccionCliente(true);
    // Only the two cancelled spellings are shown as stored, in capitals. Any other state, an empty
    // one included, reads ACTIVO.
    const QString estado = s(q, "estadofactura").trimmed().toUpper();
    u->edtEstadoFac->setText(estado == QLatin1String("CANCELADO") || estado == QLatin1String("CANCELADA")
                                 ? estado
                                 : QStringLiteral("ACTIVO"));
    u->edtEstadoFac->setVisible(true);
    u->lbledtEstadoFac->setVisible(true);
    FormaPago = s(q, "formapagofac");
    CondPago = s(q, "condpago");
    MetodoPagoCliente = s(q, "metodopago");
    NumCtaPago = s(q, "numctapago");
    u->edtLugarExpedicion->setText(s(q, "lugarexp"));
    UUID = s(q, "uuid");
    // An invoice saved without a regime keeps the value already in the member.
    if (!s(q, "cveregimen").isEmpty()) CveRegimenEmpresa = s(q, "cveregimen");
    CveUsoCFDI = s(q, "cveusocfdi");
    CveFormaPago = s(q, "cveformapago");
    CveMetodoPago = s(q, "cvemetodopago");
    TipoAddenda = s(q, "tipoaddenda");

    // Payment data.
    AplicarAddendaCliente(TipoAddenda);
    u->mmoObservaciones->setPlainText(s(q, "observaciones"));
    // Position k in the key list must match entry k of the combo, so both have to be filled in the
    // same order. The first equal key wins, ignoring outer blanks; with no match the combo stays
    // without a selection.
    auto selecciona = [](QComboBox *c, const qv::ui::Lista &claves, const QString &clave) {
        c->setCurrentIndex(-1);
        for (int k = 0; k < claves.count(); ++k)
            if (claves.item(k).trimmed() == clave.trimmed()) {
                c->setCurrentIndex(k);
                return;
            }
    };
    selecciona(u->cbxUsoCFDI, cbxCveUsoCFDI, CveUsoCFDI);
    selecciona(u->cbxFormaPago, cbxCveFormaPago, CveFormaPago);
    selecciona(u->cbxMetodoPago, cbxCveMetodoPago, CveMetodoPago);
    // A condition that is no longer offered is appended so the saved text can still be shown. With
    // three entries in the list, the new one becomes the fourth and is selected by index 3.
    int cond = u->cbxCondPago->findText(CondPago);
    if (cond < 0) {
        u->cbxCondPago->addItem(CondPago);
        cond = u->cbxCondPago->count() - 1;
    }
    u->cbxCondPago->setCurrentIndex(cond);
    if (q.hasField(QStringLiteral("ordencompra")) && !q.field(QStringLiteral("ordencompra")).isNull())
        u->edtOrdenCompra->setText(s(q, "ordencompra"));
    u->edtReferencia->setText(s(q, "referencia"));
    u->edtNumRequisicion->setText(s(q, "numrequisicion"));
    u->edtNumProveedor->setText(s(q, "numproveedorcompra"));
    u->edtNumTienda->setText(s(q, "numtienda"));
    // Either the company in use or the one of the folio is enough to bring the lease data,
    // whatever the case of the key.
    if (dbmAdministrativo->ClaveEmpresa.toUpper() == QLatin1String("ARRENDAMIENTO") ||
        ClaveEmpresaFolio.toUpper() == QLatin1String("ARRENDAMIENTO")) {
        qv::db::Query &a = qry->FacArrendamiento;
        // Closed before binding so that opening runs it again for this invoice rather than keeping
        // an earlier result.
        a.close();
        a.bind(QStringLiteral("pIDFactura"), IDFactura);
        a.open();
        if (!a.eof()) {
            u->edtNumPredial->setText(s(a, "numpredial"));
            u->mmoUbicacion->setPlainText(s(a, "ubicacion"));
        }
        a.close();
    }

    // Lines, as stored.
    qv::ui::Grid *g = u->grdDetalleFactura;
    qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
    using C = qv::documents::ColumnaVenta;
    // Leaves only the title row, which removes the lines of any invoice shown before.
    g->setRowCount(1);
    // Raised before the rows are added and withdrawn below if no line was loaded. The capture box
    // at the end depends on it.
    FacturaMostrada = true;
    const bool servicios = s(q, "clasificacionfac") == QLatin1String("Servicios");
    // The rows are read first: the per-account lookups below run their own
    // queries, which a connection cannot interleave with an open result.
    qv::db::Query &d = qry->FacturasDet;
    d.close();
    d.bind(QStringLiteral("pIDFactura"), IDFactura);
    d.open();
    QList<QVariantMap> filas;
    for (; !d.eof(); d.next()) {
        // An invoice classed as "Servicios" keeps every row; any other keeps only the rows whose
        // product type is "Servicios". Both comparisons are exact, including case.
        if (!servicios && s(d, "tipoproducto") != QLatin1String("Servicios")) continue;
        // Each row is copied whole, so nothing in the second pass needs the query. The amounts are
        // added again under their name with "$" in front, which keeps them apart from the plain
        // field values.
        QVariantMap f;
        for (const QString &n : d.fieldNames()) f.insert(n, d.field(n).value());
        // Amounts as the field reader gives them (stored scale or floating price).
        for (const char *c : {"cantidad", "preciounitario", "subtotal", "ieps", "iva", "retiva", "retisr",
                              "importeretloc", "totalpagar", "porcentajeiva", "porcentajeretiva", "porcentajeretisr",
                              "porcentajeieps", "importedescto", "importe", "porcretloc"})
            f.insert(QStringLiteral("$") + QString::fromLatin1(c), QVariant::fromValue(m(d, c).raw()));
        filas << f;
    }
    d.close();
    QHash<int, bool> exentas, tasaCero;
    QHash<QString, int> ctasIVA;
    // The maps above remember answers for the length of this loop, so lines sharing a rate or an
    // account do not repeat the lookups.
    for (const QVariantMap &f : filas) {
        auto t = [&f](const char *c) { return f.value(QString::fromLatin1(c)).toString(); };
        // Hides the outer reader of the same name: this one rebuilds the amount from the raw
        // integer kept under "$", with no rounding on the way. A key that is absent gives zero.
        auto m = [&f](const char *c) {
            return qv::Currency::fromRaw(f.value(QStringLiteral("$") + QString::fromLatin1(c)).toLongLong());
        };
        const int r = g->addRow();
        const qv::Currency porcIVA = m("porcentajeiva");
        const int idCuenta = f.value(QStringLiteral("idcuentacontable")).toInt();
        const QString tasa = porcIVA.toString(0);
        // The text of the rate is both the key remembered and the name searched under
        // IDCuentaIVAPorCobrar, so two lines at the same rate cost a single search.
        if (!ctasIVA.contains(tasa)) ctasIVA.insert(tasa, func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, tasa));
        // A member, not a local: after the loop it holds the subaccount of the last line, while
        // each row keeps its own in IDCtaIVA.
        IDSubCuentaIVAPorCobrar = ctasIVA.value(tasa);
        // Both maps are filled together, so finding the account in the first one is enough to know
        // that the second has it too.
        if (!exentas.contains(idCuenta)) {
            exentas.insert(idCuenta, func->CuentaEsExenta(idCuenta));
            tasaCero.insert(idCuenta, func->CuentaEsTasaCero(idCuenta));
        }
        // The line by its fields; the ones not listed stay blank.
        const std::pair<C, QString> campos[] = {
            {C::ClaveProdServ, t("claveprodserv")},
            {C::Redaccion, t("descripcion")},
            {C::Cantidad, conMascara(m("cantidad"))},
            {C::Precio, conMascara(m("preciounitario"), 4)},
            {C::Subtotal, conMascara(m("subtotal"))},
            {C::IEPS, conMascara(m("ieps"))},
            {C::IVA, conMascara(m("iva"))},
            {C::RetIVA, conMascara(m("retiva"))},
            {C::RetISR, conMascara(m("retisr"))},
            {C::ImpLocal, conMascara(m("importeretloc"))},
            {C::Total, conMascara(m("totalpagar"))},
            {C::IDProducto, t("idproducto")},
            {C::IDCuentaContable, QString::number(idCuenta)},
            {C::IDCtaIVA, QString::number(IDSubCuentaIVAPorCobrar)},
            {C::TieneRetencion, booleano(f.value(QStringLiteral("tieneretenciones")).toInt() != 0)},
            {C::EsExenta, booleano(exentas.value(idCuenta))},
            {C::PorcIVA, corto(porcIVA)},
            {C::PorcRetIVA, corto(m("porcentajeretiva"))},
            {C::PorcRetISR, corto(m("porcentajeretisr"))},
            {C::ModificaSubtotal, booleano(false)},
            {C::PorcIEPS, corto(m("porcentajeieps"))},
            {C::IEPSPlano, corto(m("ieps"))},
            {C::PrecioSinIEPS, corto(m("preciounitario"))},
            {C::SubtotalSinIEPS, corto(m("subtotal"))},
            {C::Descuento, corto(m("importedescto"))},
            {C::Importe, corto(m("importe"))},
            {C::UnidadMedida, t("unimedproducto")},
            {C::IDFacturaDetalle, t("idfacturadetalle")},
            {C::NumRecepcion, t("numrecepcion")},
            {C::ClaveUnidad, t("claveunidad")},
            {C::Codigo, t("numproducto")},
            {C::IDCatProdServ, t("idcatprodserv")},
            {C::IDCatClaveUnidad, t("idcatclaveunidad")},
            {C::EsTasaCero, booleano(tasaCero.value(idCuenta))},
            {C::IDObjImpuesto, t("idcatobjimp")},
            {C::CveObjImpuesto, t("cveobjetoimp")},
            {C::PorcRetLocal, corto(m("porcretloc"))},
            {C::ImporteRetLocal, corto(m("importeretloc"))},
        };
        for (const auto &[campo, texto] : campos) lineas->pon(r, campo, texto);
        lineas->ponPropia(r, PropiaNomProdServ, t("nomclaveprodserv"));
        g->resizeRowToContents(r);
    }
    // Only the title row is left when no line passed the filter. The invoice then does not count
    // as shown, and a blank row is kept under the titles.
    if (g->rowCount() == 1) {
        FacturaMostrada = false;
        g->setRowCount(2);
    }
    g->setFixedRows(1);

    // Totals, as stored; the invoice's figures are those too (the retailer's
    // addenda of a stamped invoice states them).
    SubtotalNetoComprobante = Subtotal = m(q, "subtotal");
    IVAComprobante = IVA = m(q, "iva");
    IEPSComprobante = IEPS = m(q, "ieps");
    RetIVAComprobante = RetIVA = m(q, "retiva");
    RetISRComprobante = RetISR = m(q, "retisr");
    TotalComprobante = Total = m(q, "totalpagar");
    // The boxes get the masked text while the members above keep the amounts themselves.
    u->edtSubtotal->setText(conMascara(m(q, "subtotal")));
    u->edtIVA->setText(conMascara(m(q, "iva")));
    u->edtIEPS->setText(conMascara(m(q, "ieps")));
    u->edtRetIVA->setText(conMascara(m(q, "retiva")));
    u->edtRetISR->setText(conMascara(m(q, "retisr")));
    u->edtTotal->setText(conMascara(m(q, "totalpagar")));
    TotalPagarLetra = s(q, "totalpagarletra");
    u->lblTotalLetra->setText(TotalPagarLetra);

    // Related CFDI.
    TieneCFDIRel = i(q, "tienecfdirel") != 0;
    qv::ui::Grid *rel = u->grdCFDIRel;
    rel->setRowCount(1);
    if (TieneCFDIRel) {
        // The tab in view is remembered because the option's handler, called directly here, may
        // change it; the user is then returned to it. The stored rows are added after the handler
        // has run.
        QWidget *activa = u->pgcFactura->currentWidget();
        u->rbCFDIRelSi->setChecked(true);
        rgpTieneCFDIRelClick();
        u->pgcFactura->setCurrentWidget(activa);
        qv::documents::agregaFilasRelacionadasGuardadas(rel, IDFactura);
    }
    // As with the lines, an empty list keeps one blank row under its titles.
    if (rel->rowCount() == 1) rel->setRowCount(2);
    aplicaFuenteGrid();

    // Stored XML.
    {
        const qv::documents::XmlGuardado x = qv::documents::xmlGuardado(dbmAdministrativo->cnnAdministrativo,
                                                               qv::documents::DocumentoXml::Factura, IDFactura);
        XMLDoc = x.xml;
        NomArchivo = x.nombre;
    }
    u->mmoXML->setPlainText(XMLDoc);
    // Capture is closed while an invoice with lines is on screen and stays open when none was
    // loaded.
    u->gbxCaptura->setEnabled(!FacturaMostrada);
}
