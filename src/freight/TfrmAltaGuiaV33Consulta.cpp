// A saved waybill shown again: found by series and number in consult mode,
// every saved value put back in its control (one read per table), the
// capture locked so it can only be looked at, printed, mailed or cancelled.
// The same loader, in copy mode, takes a saved invoice's content into a new
// waybill.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CFDIRelacionado.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FormatosFactura.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "pickers/TfrmSelDocumento.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Clic.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QDir>

using qv::Currency;

namespace {

// Selects the entry whose text is exactly `texto`; keeps the selection when
// none is.
void eligeTextoConsulta(QComboBox *c, const QString &texto) {
    // An exact match looks at letter case and at every space, and the column text comes here
    // untrimmed. With no match `findText` gives -1, and calling `setCurrentIndex(-1)` would blank
    // the box, hence the test.
    const int i = c->findText(texto, Qt::MatchExactly);
    if (i >= 0) c->setCurrentIndex(i);
}
// Selects in `c` the entry whose key in `claves` equals `clave` (both trimmed).
int eligeClaveConsulta(QComboBox *c, const qv::ui::Lista &claves, const QString &clave) {
    // `claves` runs parallel to the entries of `c`: position i in the list is entry i of the box,
    // so both must be filled in the same order. When a key is repeated the first one wins.
    for (int i = 0; i < claves.count(); ++i)
        if (claves.item(i).trimmed() == clave.trimmed()) {
            c->setCurrentIndex(i);
            return i;
        }
    // No key matched: the box keeps whatever was selected before, and -1 tells the caller so.
    return -1;
}
// "street # ext int, COL. colonia municipality-or-locality, state C.P. cp",
// each part only when it is given, from the party's columns ("remitente" or
// "destinatario" after "dom", "numext", "numint", "col", "del", "localidad",
// "estado", "cp").
QString domicilioConsulta(const qv::db::Query &q, const QString &parte) {
    // Column names are put together from prefix and party: `t("dom")` with parte "remitente" reads
    // "domremitente".
    const auto t = [&](const char *c) { return q.field(QLatin1String(c) + parte).asString().trimmed(); };
    // The street is written even when empty; each later part brings its own separator in front.
    // With dom "CALLE", numext "12", numint "B", col "CENTRO" and the rest empty, the text grows
    // to "CALLE # 12 B, COL. CENTRO".
    QString d = t("dom");
    if (!t("numext").isEmpty()) d += QStringLiteral(" # ") + t("numext");
    if (!t("numint").isEmpty()) d += QLatin1Char(' ') + t("numint");
    if (!t("col").isEmpty()) d += QStringLiteral(", COL. ") + t("col");
    // Only one of the two is written: the municipality when there is one, the locality only in its
    // absence.
    if (!t("del").isEmpty())
        d += QLatin1Char(' ') + t("del");
    else if (!t("localidad").isEmpty())
        d += QLatin1Char(' ') + t("localidad");
    if (!t("estado").isEmpty()) d += QStringLiteral(", ") + t("estado");
    // The numeric column decides whether there is a postcode and the "str" column supplies its
    // text, since a number cannot hold the leading zero of a code such as 06000.
    if (q.field(QStringLiteral("cp") + parte).asInteger() > 0)
        d += QStringLiteral(" C.P. ") +
             q.field(QStringLiteral("cp") + parte + QStringLiteral("str")).asString().trimmed();
    return d;
}
}  // namespace

// Enter in either box runs the same search. The flag says which box it came from, and `BuscarGuia`
// uses it only to choose where to go when nothing is found.
void TfrmAltaGuiaV33::ConectaConsulta() {
    auto *u = ui.get();
    qv::ui::onEnter(u->edtSerie, [this] { BuscarGuia(false); });
    qv::ui::onEnter(u->edtNumGuia, [this] { BuscarGuia(true); });
    qv::ui::alClic(u->imgFacturas, [this] { imgFacturasClick(); });
}

// Opens the document picker for invoices. The choice does not come back as a return value: the
// picker hands type and id to `Receptor`, which passes them to `CargarDocumentoOrigen`.
void TfrmAltaGuiaV33::imgFacturasClick() {
    auto *d = new TfrmSelDocumento(this);
    // The dialog is created on the heap and destroys itself when closed, so nothing here deletes
    // it and `d` must not be used after it closes.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->Origen = QStringLiteral("Alta Guia V33");
    d->TipoDocumento = QStringLiteral("Factura");
    d->FechaReferencia = ui->dtpFecha->date();
    // The callback captures this form, and must be set before the dialog is shown.
    d->Receptor = [this](const QString &tipo, int id) { CargarDocumentoOrigen(tipo, id); };
    d->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  SELECCIONA UNA FACTURA"));
    qv::ui::showModal(*d);
}

// Receives the picker's choice and loads it in copy mode. A type other than "FACTURA" (compared
// trimmed and in capitals) or an id of zero or less loads nothing, but the two calls after it
// still run.
void TfrmAltaGuiaV33::CargarDocumentoOrigen(const QString &tipoDocumento, int idDocumento) {
    // The copy keeps this waybill's date, number, state and buttons.
    if (tipoDocumento.trimmed().toUpper() == QLatin1String("FACTURA") && idDocumento > 0) CargarGuia(idDocumento, true);
    // These come after the load because `CargarGuia` has just filled the charge boxes, `Cargos`
    // and `Totales` with the source document's amounts.
    LeerCargosCapturados();
    CalcularTotales();
}

// Looks up a waybill by the series and number on screen. The folio gives an id, the screen is
// cleared, and only then is the id loaded, locked and offered for stamping. Outside consult mode
// it does nothing, so Enter in these boxes has no effect during a normal capture.
void TfrmAltaGuiaV33::BuscarGuia(bool desdeNumero) {
    auto *u = ui.get();
    if (!ModoConsulta) return;
    Serie = u->edtSerie->text().trimmed();
    const QString numero = u->edtNumGuia->text().trimmed();
    // Without a number there is no search and the screen is left as it was; only the mail step at
    // the end may still run.
    if (!numero.isEmpty()) {
        NumFactura = qv::ui::enteroDe(u->edtNumGuia);
        // Joined from the text as typed, so "A" and "0125" give "A0125" while `NumFactura` holds
        // the integer. When the waybill is found, `CargarGuia` replaces it with the saved number.
        NumFacComp = Serie + numero;
        qv::db::Query &q = qv::documents::abreFacturaPorFolio(Serie, NumFactura, EsElectronica);
        // The id is copied out before the query is closed; 0 stands for a folio that was not
        // found.
        const int id = q.isEmpty() ? 0 : q.field(QStringLiteral("idfactura")).asInteger();
        q.close();
        // Cleared whether or not the folio exists, so a failed search does not leave the previous
        // waybill in view. It must come before the load, which fills the same controls.
        LimpiarPantalla();
        if (id <= 0) {
            // From the number box a miss goes back to the waybill page with an empty series,
            // reloads the issuer's data and moves to the origin. From the series box it only moves
            // on to the number, which may still have to be typed.
            if (desdeNumero) {
                u->pgcGuia->setCurrentWidget(u->tbsGuia);
                u->edtSerie->clear();
                CargarDatosEmisor();
                // Focus is requested only when the control can take it, since the box may be
                // hidden or disabled at this point.
                if (u->cbxCveOrigen->isVisible() && u->cbxCveOrigen->isEnabled()) u->cbxCveOrigen->setFocus();
            } else if (u->edtNumGuia->isVisible() && u->edtNumGuia->isEnabled()) {
                u->edtNumGuia->setFocus();
            }
        } else {
            IDFactura = id;
            // Must be set before `CargarGuia`: `CargarCartaPorteGuardada`, called from inside it,
            // takes its key from this member and leaves at once when it is not above zero.
            IDFacturaCartaPorte = func->IDFacturaCartaPorte(IDFactura);
            CargarGuia(IDFactura, false);
            // Locking belongs to the found case only; after a miss the controls are not disabled
            // here.
            BloquearCaptura();
            // A waybill saved without its stamp is stamped from here.
            OfrecerTimbradoGuia();
        }
    }
    // The test is on the joined number, not on the id. After a successful load it is the saved
    // number, so the load has to come first.
    if (!NumFacComp.trimmed().isEmpty()) PreparaCorreo();
}

// Disabling a panel disables every control inside it, so panels such as `pnlRemitente` or
// `pnlPeso` stand for all their boxes. The Carta Porte page is not in the list:
// `CargarCartaPorteGuardada` disables it when there is a saved complement.
void TfrmAltaGuiaV33::BloquearCaptura() {
    auto *u = ui.get();
    for (QWidget *c : std::initializer_list<QWidget *>{
             u->dtpFecha,     u->cbxCveOrigen,    u->edtOrigen,      u->pnlRemitente,  u->cbxRecoleccion,
             u->mmoRecogerEn, u->cbxNumFraccion,  u->edtNomFraccion, u->edtClase,      u->cbxCveDestino,
             u->edtDestino,   u->pnlDestino,      u->cbxEntrega,     u->mmoEntregarEn, u->pnlPeso,
             u->cbxManiobras, u->edtManiobra,     u->cbxTipoCobro,   u->edtTipoCobro,  u->pnlTotalFactura,
             u->btnCalcular,  u->pnlObservaciones})
        c->setEnabled(false);
}

// Reads one document, table by table, into the controls and into the members behind them. With
// `copia` set it skips what identifies the saved document: date, number, UUID, state, buttons,
// load report, Carta Porte and XML name. Parties, amounts, keys, texts, packages and related CFDIs
// are taken in both modes.
void TfrmAltaGuiaV33::CargarGuia(int idFactura, bool copia) {
    auto *u = ui.get();
    const bool completa = !copia;
    if (completa) {
        u->btnCancelar->show();
        u->btnImprimir->show();
        u->btnEnviarCorreo->setVisible(TieneCorreo);
    }
    qv::db::Query &q = qry->FacturasTrans;
    // The query object is shared and may still be open from an earlier load, so it is closed
    // before the new id is bound.
    q.close();
    q.bind(QStringLiteral("pIDFactura"), idFactura);
    q.open();
    // An id with no row ends the load here, with controls and members as they were, apart from the
    // buttons already shown above.
    if (q.isEmpty()) {
        q.close();
        return;
    }
    // The three readers hold a reference to `q` and read its current row, so every use of them
    // must come before `q.close()` further down.
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    const auto n = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
    const auto imp = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency(); };
    const auto muestra = [](QLineEdit *e, Currency v) { e->setText(qv::documents::conMascara(v)); };
    if (completa) {
        u->dtpFecha->setDateTime(q.field(QStringLiteral("fechafactura")).asDateTime());
        NumFacComp = t("numfaccomp");
        // The name uses `NumFacComp`, so it has to follow the assignment above. An rfcempresa of
        // "RFC" and number "A125" give "RFC - A125_.xml" inside `RutaFolio`. Only the path is
        // built; the disk is not touched.
        ArchivoXMLSinTimbrar = QDir(RutaFolio).filePath(t("rfcempresa").trimmed() + QStringLiteral(" - ") +
                                                        NumFacComp.trimmed() + QStringLiteral("_.xml"));
        UUID = t("uuid");
    }
    NomPACDocumento = t("nompac");
    // The paying customer.
    IDCliente = n("idcliente");
    IDCuentaCliente = n("idctacliente");
    RFCCliente = t("rfccliente");
    NomCliente = t("nomcliente");
    u->edtNumCliente->setText(t("numcliente"));
    u->edtNomCliente->setText(NomCliente);
    u->edtRFCCliente->setText(RFCCliente);
    u->edtPara->setText(t("emailcte"));
    // The postcode is stored as a number, so its leading zeros are put back: 6000 becomes "06000".
    // Zero or less means none and gives an empty string. `CPCliente` must be ready before the
    // address below is composed.
    const int cp = n("cpcliente");
    CPCliente = cp > 0 ? QString::number(cp).rightJustified(5, QLatin1Char('0')) : QString();
    u->mmoDireccionRec->setPlainText(qv::documents::textoDomicilio(
        {t("domiciliocliente"), t("numextcliente"), t("numintcliente"), t("coloniacliente"), t("localidadcliente"),
         t("delegacioncte"), t("estadocliente"), CPCliente, t("paiscliente")},
        t("emailcte")));
    eligeTextoConsulta(u->cbxCveOrigen, t("claveorigen"));
    if (completa) {
        // Only the two spellings of cancelled are shown as such; any other saved state, an empty
        // one included, reads "ACTIVO".
        const QString estado = t("estadofactura").trimmed().toUpper();
        u->edtEstadoFac->setText(estado == QLatin1String("CANCELADO") || estado == QLatin1String("CANCELADA")
                                     ? estado
                                     : QStringLiteral("ACTIVO"));
        u->edtEstadoFac->show();
        u->lblEstadoFac->show();
    }
    // Origin and sender.
    u->edtOrigen->setText(t("nomorigen"));
    // The id and name come from the saved row, not from the box's selection, so they hold even
    // when the saved key is no longer among the entries. Recolección, fraction, destination,
    // entrega, maniobra and charge type follow the same pattern: select first, then set the id
    // from the row.
    IDOrigen = n("idorigen");
    // The sender and the receiver, each from its own columns.
    const auto parte = [&](const QString &sufijo, const char *cuenta, int &id, int &idCuenta, int &num, QString &nombre,
                           QString &rfc, QLineEdit *edtNum, QLineEdit *edtNom, QPlainTextEdit *memo) {
        // Joins prefix and party, so "rfc" becomes "rfcremitente" or "rfcdestinatario".
        const auto col = [&](const char *prefijo) { return QLatin1String(prefijo) + sufijo; };
        id = q.field(col("id")).asInteger();
        // The account column is passed by its full name because it cannot be formed from the
        // suffix in both cases: the receiver's is "idcuentadestinarario".
        idCuenta = n(cuenta);
        nombre = q.field(col("nom")).asString();
        rfc = q.field(col("rfc")).asString();
        // The number is kept twice, as an integer in the member and as the column's own text in
        // the box.
        num = q.field(col("num")).asInteger();
        edtNum->setText(q.field(col("num")).asString());
        edtNom->setText(nombre);
        memo->setPlainText(domicilioConsulta(q, sufijo));
    };
    parte(QStringLiteral("remitente"), "idcuentaremitente", IDRemitente, IDCuentaRemitente, NumRemitente, NomRemitente,
          RFCRemitente, u->edtNumRemitente, u->edtRemitente, u->mmoDomRemitente);
    eligeTextoConsulta(u->cbxRecoleccion, t("numrecoleccion"));
    IDRecoleccion = n("idrecoleccion");
    u->mmoRecogerEn->setPlainText(t("nomrecoleccion"));
    eligeTextoConsulta(u->cbxNumFraccion, t("numfraccion"));
    IDFraccion = n("idfraccion");
    u->edtNomFraccion->setText(t("descfraccion"));
    u->edtClase->setText(t("numclase"));
    // Destination and receiver.
    eligeTextoConsulta(u->cbxCveDestino, t("clavedestino"));
    IDDestino = n("iddestino");
    u->edtDestino->setText(t("nomdestino"));
    parte(QStringLiteral("destinatario"), "idcuentadestinarario", IDDestinatario, IDCuentaDestinatario, NumDestinatario,
          NomDestinatario, RFCDestinatario, u->edtNumDestinatario, u->edtDestinatario, u->mmoDomDestinatario);
    eligeTextoConsulta(u->cbxEntrega, t("numentrega"));
    IDEntrega = n("identrega");
    u->mmoEntregarEn->setPlainText(t("nomentrega"));
    // Weights, handling and charge type.
    muestra(u->edtPesoKg, imp("peso"));
    muestra(u->edtCuotaTonelada, imp("tarfiafrac"));
    muestra(u->edtPesoEst, imp("pesoest"));
    muestra(u->edtVolumen, imp("volumen"));
    muestra(u->edtValorDeclarado, imp("valordeclarado"));
    eligeTextoConsulta(u->cbxManiobras, t("nummaniobra"));
    IDManiobra = n("idmaniobra");
    u->edtManiobra->setText(t("nommaniobra"));
    eligeTextoConsulta(u->cbxTipoCobro, t("numtipocobro"));
    IDTipoCobro = n("idtipocobro");
    NomTipoCobro = t("nomtipocobro");
    TipoCobroFijo = t("nomtipocobrofijo");
    // When the row has no fixed charge type it is derived from the name: "Por cobrar", trimmed and
    // in capitals, gives "DES"; any other name, an empty one too, gives "REM".
    if (TipoCobroFijo.trimmed().isEmpty())
        TipoCobroFijo = NomTipoCobro.trimmed().toUpper() == QLatin1String("POR COBRAR") ? QStringLiteral("DES")
                                                                                        : QStringLiteral("REM");
    u->edtTipoCobro->setText(NomTipoCobro);
    // Charges and totals, as saved.
    const struct {
        QLineEdit *edit;
        const char *columna;
    } importes[] = {{u->edtFlete, "flete"},
                    {u->edtSeguro, "seguro"},
                    {u->edtRecoleccion, "recoleccion"},
                    {u->edtEntrega, "entrega"},
                    {u->edtManiobraC, "maniobrasc"},
                    {u->edtManiobraD, "maniobrasd"},
                    {u->edtAutopistas, "autopistas"},
                    {u->edtLibramientos, "libramientos"},
                    {u->edtTransbordadores, "transbordadores"},
                    {u->edtOtros, "otros"},
                    {u->edtSubtotal, "subtotal"},
                    {u->edtIVA, "iva"},
                    {u->edtRetIVA, "retiva"},
                    {u->edtTotal, "totalpagar"}};
    // Each box shows its saved column through the mask; nothing is recalculated, so the amounts
    // are those the document was saved with.
    for (const auto &i : importes) muestra(i.edit, imp(i.columna));
    // The same columns go into `Cargos` as Currency values, so the members hold the saved amounts
    // without reading them back from the masked text. A new charge has to be added both here and
    // in the table above.
    Cargos.Flete = imp("flete"), Cargos.CargoSeguro = imp("seguro"), Cargos.CargoRecoleccion = imp("recoleccion");
    Cargos.CargoEntrega = imp("entrega"), Cargos.ManiobrasCarga = imp("maniobrasc");
    Cargos.ManiobrasDescarga = imp("maniobrasd"), Cargos.CargoAutopistas = imp("autopistas");
    Cargos.CargoLibramientos = imp("libramientos"), Cargos.CargoTransbordadores = imp("transbordadores");
    Cargos.CargoOtros = imp("otros");
    Totales.PorcentajeIVA = imp("porcentajeiva");
    Totales.PorcentajeRetIVA = imp("porcentajeretiva");
    Totales.Importe = imp("importe");
    // The discount is held in two places, the totals and the form's own member, and one statement
    // sets both so they cannot differ.
    Totales.ImporteDescuento = ImporteDescuento = imp("importedescto");
    Totales.Subtotal = imp("subtotal");
    Totales.IVA = imp("iva");
    Totales.SubtotalAntesRet = imp("subtotalantret");
    Totales.RetIVA = imp("retiva");
    Totales.TotalPagar = imp("totalpagar");
    Totales.TotalLetra = t("totalpagarletra");
    IDMoneda = n("idmoneda");
    Cantidades.Peso = imp("peso"), Cantidades.PesoEstimado = imp("pesoest"), Cantidades.Volumen = imp("volumen");
    Cantidades.ValorDeclarado = imp("valordeclarado");
    u->edtDiasCondPago->setText(t("diascondpago"));
    // CFDI keys.
    CveRegimenEmisor = t("cveregimen");
    const QString condiciones = t("condpago");
    // Unlike the other boxes, a saved payment condition missing from the list is added at the end
    // and selected, so the text is shown as saved. It stays in the list, so the next document with
    // that condition finds it and adds no duplicate.
    const int cond = u->cbxCondPago->findText(condiciones, Qt::MatchExactly);
    if (cond >= 0)
        u->cbxCondPago->setCurrentIndex(cond);
    else {
        u->cbxCondPago->addItem(condiciones);
        u->cbxCondPago->setCurrentIndex(u->cbxCondPago->count() - 1);
    }
    // These boxes are selected by CFDI key through their parallel key lists; a key not in the list
    // leaves the present selection.
    eligeClaveConsulta(u->cbxUsoCFDI, cbxCveUsoCFDI, t("cveusocfdi"));
    eligeClaveConsulta(u->cbxFormaPago, cbxCveFormaPago, t("cveformapago"));
    eligeClaveConsulta(u->cbxMetodoPago, cbxCveMetodoPago, t("cvemetodopago"));
    // Texts.
    u->edtCondujoDe->setText(t("condujode"));
    u->edtCondujoA->setText(t("condujoa"));
    u->edtConduciraDe->setText(t("conducirade"));
    u->edtConduciraA->setText(t("conduciraa"));
    u->mmoObservaciones->setPlainText(t("observaciones"));
    // The remissions are saved as one comma-separated text. "101, 102,,103" fills column 1 of the
    // first three rows with 101, 102 and 103, as the empty part is skipped. Those beyond the
    // grid's last row are not shown.
    const QStringList remisiones = t("descremisiones").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int r = 0; r < remisiones.size() && r < u->grdRemisiones->rowCount(); ++r)
        u->grdRemisiones->setItem(r, 1, new QTableWidgetItem(remisiones[r].trimmed()));
    // Read now and used much later, because the row is gone once the query closes.
    const bool tieneRel = q.field(QStringLiteral("tienecfdirel")).asBoolean();
    q.close();

    // First concept line: its product and unit keys.
    qv::db::Query &d = qry->FacturasDet;
    d.close();
    d.bind(QStringLiteral("pIDFactura"), idFactura);
    d.open();
    // Only the first line is looked at: the form has a single product key and a single unit for
    // the whole waybill.
    if (!d.isEmpty()) {
        eligeClaveConsulta(u->cbxClaveProdServ, cbxCveProdServ, d.field(QStringLiteral("claveprodserv")).asString());
        eligeClaveConsulta(u->cbxUniMedS, cbxCveUnidadMed, d.field(QStringLiteral("claveunidad")).asString());
    }
    d.close();
    // Packages.
    qv::db::Query &b = qry->FacDetTrans;
    b.close();
    b.bind(QStringLiteral("pIDFactura"), idFactura);
    b.open();
    // Removes the cells but keeps the row count, which is the limit for the loop below: packages
    // beyond it are not shown, and unused rows stay blank.
    u->grdBultos->clearContents();
    for (int r = 0; !b.eof() && r < u->grdBultos->rowCount(); ++r, b.next())
        for (const auto &[col, campo] : {std::pair{1, "numbulto"}, std::pair{2, "clase"}, std::pair{3, "descripcion"}})
            u->grdBultos->setItem(r, col, new QTableWidgetItem(b.field(QString::fromLatin1(campo)).asString()));
    b.close();
    if (tieneRel) {
        // The related-CFDI tab is shown without leaving the page in view.
        QWidget *activa = u->pgcGuia->currentWidget();
        ContestaCFDIRel(QStringLiteral("SÍ"));
        u->pgcGuia->setCurrentWidget(activa);
        qv::ui::Grid *rel = u->grdCFDIRel;
        qv::documents::preparaGridRelacionados(rel);
        // Cut back to one row so that relations from an earlier document do not remain; the saved
        // ones are added after it. If none were added the count is still 1, and a blank second row
        // is put in.
        rel->setRowCount(1);
        qv::documents::agregaFilasRelacionadasGuardadas(rel, idFactura);
        if (rel->rowCount() == 1) rel->setRowCount(2);
    }
    // What follows belongs to the saved waybill itself, so a copy does not take it.
    if (completa) {
        CargarInformeCargaGuia(idFactura);
        CargarCartaPorteGuardada();
        // The stored XML's name: the base name of the waybill's files.
        qv::db::Query x(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :f"));
        x.bind(QStringLiteral("f"), idFactura);
        x.open();
        // With no XML row the name is emptied, so that of a waybill consulted earlier does not
        // linger.
        NomArchivoXML = x.isEmpty() ? QString() : x.field(QStringLiteral("nomarchivoxml")).asString().trimmed();
    }
}

// Fills the three transport controls from the first row found. Each part has its own id test, so a
// report with a truck but no driver still shows the truck.
void TfrmAltaGuiaV33::CargarInformeCargaGuia(int idFactura) {
    auto *u = ui.get();
    // The load report that carries the waybill: its permit holder, truck
    // and driver (a waybill on no report shows none).
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idpermisionario, cvepermisionario, nompermisionario, idcamion, numcamion, "
                                   "idchofer, numchofer, nomchofer FROM vista_informe_carga_detalles "
                                   "WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    if (q.isEmpty()) return;
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    const auto id = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
    if (id("idpermisionario") > 0) {
        eligeTextoConsulta(u->cbxCvePermisionario, t("cvepermisionario"));
        u->edtPermisionario->setText(t("nompermisionario"));
    }
    if (id("idcamion") > 0) eligeTextoConsulta(u->cbxCamion, t("numcamion"));
    // The driver goes through `EligeChofer` with id, number and name together, while the other two
    // are selected by their visible text alone.
    if (id("idchofer") > 0) EligeChofer(t("idchofer"), t("numchofer"), t("nomchofer"));
}

// Restores the Carta Porte complement, one query per part: header, goods, vehicle, locations and
// operator. All are keyed by `IDFacturaCartaPorte`, which the caller must have set. At zero or
// less there is no complement, and the page is neither filled nor disabled.
void TfrmAltaGuiaV33::CargarCartaPorteGuardada() {
    auto *u = ui.get();
    auto &l = ListasCP;
    if (IDFacturaCartaPorte <= 0) return;
    // The three stored queries take the same parameter name, so one helper closes, binds and opens
    // each of them.
    const auto abre = [this](qv::db::Query &q) {
        q.close();
        q.bind(QStringLiteral("pIDFacturaCartaPorte"), IDFacturaCartaPorte);
        q.open();
    };
    const auto texto = [](const qv::db::Query &q, const char *c) {
        return q.field(QString::fromLatin1(c)).asString().trimmed();
    };
    const auto entero = [](const qv::db::Query &q, const char *c) {
        return q.field(QString::fromLatin1(c)).asInteger();
    };
    qv::db::Query &c = qry->FacCartaPorte;
    abre(c);
    if (!c.isEmpty()) {
        IdCCP = c.field(QStringLiteral("idccp")).asString();
        u->edtTotalDistRec->setText(qv::documents::conMascara(c.field(QStringLiteral("totaldistreckm")).asCurrency()));
        u->edtPesoBrutoTotal->setText(qv::documents::conMascara(c.field(QStringLiteral("pesobrutototal")).asCurrency()));
        u->edtNumTotalMerc->setText(c.field(QStringLiteral("numtotalmerc")).asString());
        // The list holds ids, not SAT codes, so the column compared is the id one. The vehicle and
        // figure boxes below work the same way.
        eligeClaveConsulta(u->cbxUnidadPeso, l.cbxIDUnidadPeso, texto(c, "idcatcpclaveunidadpeso"));
    }
    c.close();

    // The goods rows, with the hidden columns the save and the complement read.
    qv::db::Query &m = qry->FacCartaPorteMerc;
    abre(m);
    QTableWidget *g = u->grdMercancias;
    // Contents and rows both go, because the rows are then inserted one by one as they are read;
    // an earlier waybill's goods must not stay among them.
    g->clearContents();
    g->setRowCount(0);
    for (; !m.eof(); m.next()) {
        const int r = g->rowCount();
        g->insertRow(r);
        const auto t = [&m, &texto](const char *col) { return texto(m, col); };
        // The row's tick box, as a captured row has, and the goods key's
        // hazardous flag from the company's goods keys, by id (its key when
        // the id is not among them).
        auto *caja = new QTableWidgetItem;
        caja->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        caja->setCheckState(Qt::Unchecked);
        g->setItem(r, 0, caja);
        // The position found in the id list, or in the key list, is used to index the flag list,
        // so the three must be parallel. The index is also checked against the flag list's length;
        // with no match or no flag the cell stays empty.
        int enCatalogo = l.cbxIDBienesTransp.indexOf(t("idcatcpcatprodserv"));
        if (enCatalogo < 0) enCatalogo = l.cbxCveBienesTransp.indexOf(t("cvebienestransp"));
        const QString peligrosoCatalogo =
            enCatalogo >= 0 && enCatalogo < l.cbxEsMatPelig.count() ? l.cbxEsMatPelig.item(enCatalogo).trimmed()
                                                                    : QString();
        // Order matters: element k goes to column k + 1, so the row number lands in column 1, the
        // goods key in 2, the quantity in 3 and the catalogue flag, the 28th, in column 28. The
        // empty strings hold the places of columns with nothing to restore; removing one would
        // shift all that follow. The quantity prefers the exact text and uses the numeric column
        // only when that is blank.
        const QString celdas[] = {QString::number(r + 1),
                                  t("cvebienestransp"),
                                  m.field(QStringLiteral("cantidadexacta")).asString().trimmed().isEmpty()
                                      ? qv::documents::plano(m.field(QStringLiteral("cantidad")).asCurrency())
                                      : t("cantidadexacta"),
                                  t("cveunidad"),
                                  qv::documents::conMascara(m.field(QStringLiteral("valormercancia")).asCurrency()),
                                  t("cvemoneda"),
                                  t("dimensiones"),
                                  qv::documents::conMascara(m.field(QStringLiteral("pesoenkg")).asCurrency(), 3),
                                  QString(),
                                  QString(),
                                  QString(),
                                  QString(),
                                  m.field(QStringLiteral("materialpeligroso")).asBoolean() ? u->rbMatPeligSi->text()
                                                                                           : u->rbMatPeligNo->text(),
                                  t("cvematpelig"),
                                  t("cvetipoembalaje"),
                                  QString(),
                                  t("cvetipomateria"),
                                  t("tipomateria"),
                                  t("idcatcpcatprodserv"),
                                  t("idcatclaveunidad"),
                                  t("idcatmoneda"),
                                  t("idcatcpmatpeligroso"),
                                  t("idcatcptipoembalaje"),
                                  t("idcatcomextfracaran"),
                                  t("idcatcptipomateria"),
                                  t("nombienestransp"),
                                  t("unidad"),
                                  peligrosoCatalogo};
        // Stops at the shorter of the two, the value list or the grid's columns. Column 0 is left
        // out because the tick box is already there.
        for (int k = 0; k < int(std::size(celdas)) && k + 1 < g->columnCount(); ++k)
            g->setItem(r, k + 1, new QTableWidgetItem(celdas[k]));
    }
    // A complement without goods still shows one blank row instead of an empty grid.
    if (g->rowCount() == 0) g->setRowCount(1);
    m.close();

    // Vehicle, permit, insurers and trailer.
    qv::db::Query &a = qry->FacCartaPorteAuto;
    abre(a);
    if (!a.isEmpty()) {
        eligeClaveConsulta(u->cbxTipoPermSCT, l.cbxIDPermiso, texto(a, "idcatcptipopermiso"));
        eligeClaveConsulta(u->cbxConfigAuto, l.cbxIDConfigAuto, texto(a, "idcatcpconfigauto"));
        eligeClaveConsulta(u->cbxRemolque, l.cbxIDRemolque, texto(a, "idcatcpsubtiporem"));
        const struct {
            QLineEdit *edit;
            const char *columna;
        } textos[] = {{u->edtNumPermSCT, "numpermisosct"},
                      {u->edtPlacaVM, "placavm"},
                      {u->edtNomAsegRespCiv, "nomsegrespcivil"},
                      {u->edtNumPolizaRespCiv, "polsegrespcivil"},
                      {u->edtAsegMedAmbiente, "nomsegmedambiente"},
                      {u->edtPolMedAmbiente, "polsegmedambiente"},
                      {u->edtAsegCarga, "nomsegcarga"},
                      {u->edtPolCarga, "polsegcarga"},
                      {u->edtPlacaRemolque, "placarem"}};
        for (const auto &e : textos) e.edit->setText(texto(a, e.columna));
        // A year of zero means none was given and leaves the box empty instead of showing "0"; the
        // gross weight below is treated likewise.
        u->edtAnioVM->setText(entero(a, "aniomodelovm") > 0 ? texto(a, "aniomodelovm") : QString());
        const Currency peso = a.field(QStringLiteral("pesobrutovehicular")).asCurrency();
        u->edtPesoBrutoVe->setText(peso > Currency() ? qv::documents::conMascara(peso) : QString());
        // The ticks are deduced from the insurer texts, so this must come after the loop that
        // fills them. For cargo either the policy or the insurer is enough.
        u->chkSeguroRespCiv->setChecked(!u->edtNomAsegRespCiv->text().isEmpty());
        u->chkSegMedAmbiente->setChecked(!u->edtAsegMedAmbiente->text().isEmpty());
        u->chkSegCarga->setChecked(!u->edtPolCarga->text().isEmpty() || !u->edtAsegCarga->text().isEmpty());
    }
    a.close();

    // Origin and destination: the route addresses and the departure and
    // arrival moments as they were saved.
    qv::db::Query ub(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT * FROM vista_facturas_carta_porte_ubicaciones WHERE idfacturacartaporte = :c "
                       "ORDER BY idfacturacpubicacion"));
    ub.bind(QStringLiteral("c"), IDFacturaCartaPorte);
    ub.open();
    // Rows come in the order of their ids, and each one overwrites its side; if two rows had the
    // same type, the later one would remain.
    for (; !ub.eof(); ub.next()) {
        // Any type other than exactly "Origen" is taken as the destination.
        const bool origen = texto(ub, "tipoubicacion") == QLatin1String("Origen");
        // A fresh structure for each row, so no field of the origin carries over into the
        // destination.
        UbicacionDevuelta d;
        d.tipoUbicacion = origen ? QStringLiteral("Origen") : QStringLiteral("Destino");
        d.idCliente = entero(ub, "idrfcremdest");
        d.calle = texto(ub, "calle"), d.numExterior = texto(ub, "numeroexterior");
        d.numInterior = texto(ub, "numerointerior"), d.colonia = texto(ub, "colonia");
        d.localidad = texto(ub, "localidad"), d.referencia = texto(ub, "referencia");
        d.municipio = texto(ub, "municipio"), d.estado = texto(ub, "estado");
        d.cvePais = texto(ub, "cvepais"), d.nomPais = texto(ub, "nompais");
        d.codigoPostal = texto(ub, "codigopostal");
        d.idCatEstado = entero(ub, "idcatestado"), d.idCatCPColonia = entero(ub, "idcatcpcolonia");
        d.idCatCPLocalidad = entero(ub, "idcatcplocalidad"), d.idCatCPMunicipio = entero(ub, "idcatcpmunicipio");
        d.idCatPais = entero(ub, "idcatpaisremdest"), d.idPais = entero(ub, "idpais");
        // Built last from the structure itself, so every address field has to be filled before
        // this call.
        d.domicilio = domicilioRuta(d);
        (origen ? UbicacionOrigen : UbicacionDestino) = d;
        (origen ? u->mmoDomOrigen : u->mmoDomDestino)->setPlainText(d.domicilio);
        // One column serves both sides: departure for the origin, arrival for the destination. The
        // member keeps the full moment while the boxes split it into date and time, so 7:05 shows
        // as "07:05:00". An invalid moment empties both boxes.
        const QDateTime momento = ub.field(QStringLiteral("fechahorasalidallegada")).asDateTime();
        (origen ? FechaHoraSalida : FechaHoraLlegada) = momento;
        (origen ? u->edtFechaSal : u->edtFechaLlega)
            ->setText(momento.isValid() ? momento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        (origen ? u->edtHoraSal : u->edtHoraLlega)
            ->setText(momento.isValid() ? momento.toString(QStringLiteral("HH:mm:ss")) : QString());
    }

    // The operator as the figure row keeps it.
    qv::db::Query fg(dbmAdministrativo->cnnAdministrativo,
                     QStringLiteral("SELECT idfiguratransporte, idcatcpfiguratransporte, numlicencia, calle, "
                                    "codigopostal FROM \"facturas carta porte figuratransporte\" "
                                    "WHERE idfacturacartaporte = :c ORDER BY idfacturacpfigura"));
    fg.bind(QStringLiteral("c"), IDFacturaCartaPorte);
    fg.open();
    // Only the first figure, by id, is shown, as the form holds a single operator.
    if (!fg.isEmpty()) {
        eligeClaveConsulta(u->cbxFiguraTrans, l.cbxIDFiguraTrans, texto(fg, "idcatcpfiguratransporte"));
        CargarOperadorPorID(entero(fg, "idfiguratransporte"));
        // Set after the operator is loaded by id, so the licence number saved with the complement
        // is the one that remains in the box.
        u->edtNumLicenciaOp->setText(texto(fg, "numlicencia"));
        // The address went with the complement only when it was asked.
        u->chkDomChofer->setChecked(!texto(fg, "calle").isEmpty() || !texto(fg, "codigopostal").isEmpty());
    }
    // Disables the whole page with all its controls, and runs even when some of the queries above
    // found no rows.
    u->tbsCartaPorte->setEnabled(false);
}
