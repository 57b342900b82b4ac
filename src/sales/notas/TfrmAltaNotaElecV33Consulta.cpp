// A saved note looked up and shown, its mail texts, its cancellation (at the
// stamping provider and in the books) with the replacing note, and the small
// commands of the window: blank note, removing lines, leaving, help.
#include "cfdi/ClientePAC.h"
#include "cfdi/TCFD.h"
#include "data/RegistrosNota.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "documents/CancelacionCFDI.h"
#include "documents/FormatosFactura.h"
#include "documents/XmlGuardado.h"
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"

#include <QDesktopServices>
#include <QUrl>
#include <exception>

using qv::Currency;
using namespace qv::documents;

namespace {
// Tells whether a widget can take the focus. Visibility is asked relative to the widget's own
// window, so a box inside a hidden panel or tab page counts as unavailable even though the window
// is open. A null pointer gives false.
bool disponibleNotaConsulta(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Gives an empty string both when the query has no such column and when its value is null, so
// callers can copy a field without testing it first.
QString textoNotaConsulta(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asString() : QString();
}
// The money counterpart of textoNotaConsulta: a missing or null column counts as zero, so a sum
// such as retiva + retisr still works when one of the two was never stored.
Currency dinero(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asCurrency() : Currency();
}
// Selects the first entry whose key is the stored one (the key list loses
// its choice first: a key not listed leaves the shown combo as it was).
void seleccionaClave(QComboBox *combo, const qv::ui::Lista &claves, const QString &clave) {
    // Both sides are trimmed, so a stored "G03 " finds the entry "G03". The position found in the
    // key list is used as it is in the combo, so the two must be filled in the same order.
    for (int i = 0; i < claves.count(); ++i)
        if (claves.item(i).trimmed() == clave.trimmed()) {
            combo->setCurrentIndex(i);
            return;
        }
}
}  // namespace

// Looks a note up by company, branch, type, series, number and electronic flag, and acts in
// consult mode only. A hit goes to MostrarNota, a miss to InicializarNota. A number that is empty
// or not whole starts no search and leaves the shown note in place.
void TfrmAltaNotaElecV33::BuscarNota() {
    if (!ModoConsulta) return;
    auto *u = ui.get();
    Serie = u->edtSerie->text().trimmed();
    const QString numero = u->edtNumNota->text().trimmed();
    if (!numero.isEmpty()) {
        bool ok = false;
        const int n = numero.toInt(&ok);
        if (ok) {
            NumNota = n;
            qv::db::Query &q = qry->NotaCteNum;
            q.close();
            q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
            q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
            q.bind(QStringLiteral("pTipoNota"), TipoNota);
            q.bind(QStringLiteral("pSerie"), Serie);
            q.bind(QStringLiteral("pNumNota"), NumNota);
            q.bind(QStringLiteral("pEsElectronica"), EsElectronica);
            q.open();
            if (q.eof()) {
                q.close();
                InicializarNota();
            } else {
                // MostrarNota reads its header from this same query, so the query must still be
                // open and on its record here and is closed afterwards.
                MostrarNota();
                q.close();
            }
        }
    }
    if (disponibleNotaConsulta(u->edtNumNota) && !u->edtNumNota->isReadOnly()) u->edtNumNota->setFocus();
    // Read back from the boxes once the search is over: series "A" and number "12" give "A12".
    // PrepararCorreo puts this text in the mail, together with the customer and UUID that
    // MostrarNota has just loaded.
    SerieFolio = u->edtSerie->text().trimmed() + u->edtNumNota->text().trimmed();
    if (!SerieFolio.isEmpty()) PrepararCorreo();
}

// Expects qry->NotaCteNum open on the note and leaves closing it to the caller. It fills the boxes
// and also the members that mailing, cancelling and stamping read later, then brings the lines
// through a second query bound to IDNota, and last the stored XML.
void TfrmAltaNotaElecV33::MostrarNota() {
    auto *u = ui.get();
    qv::db::Query &q = qry->NotaCteNum;
    IDNota = q.field(QStringLiteral("idnota")).asInteger();
    u->btnCancelar->setVisible(true);
    {
        // The date box's signals are held back while the stored date is put in, so showing an old
        // note does not set off whatever reacts to a change of date.
        const QSignalBlocker bloqueo(u->dtpFecha);
        u->dtpFecha->setDateTime(q.field(QStringLiteral("fecha")).asDateTime());
    }
    // Builds the path of the unstamped XML: an RFC of R and a full number of A12 give "R -
    // A12_.xml" inside RutaSalida. TimbradaPorPAC goes by another name, NomArchivo plus ".xml".
    ArchivoXMLSinTimbrar = RutaSalida + QLatin1Char('/') + textoNotaConsulta(q, "rfcempresa").trimmed() +
                           QStringLiteral(" - ") + textoNotaConsulta(q, "numnotacomp").trimmed() +
                           QStringLiteral("_.xml");
    u->edtNumCliente->setText(textoNotaConsulta(q, "numcliente"));
    u->edtNomCliente->setText(textoNotaConsulta(q, "nomcliente"));
    u->edtRFCCliente->setText(textoNotaConsulta(q, "rfccliente"));
    NomCliente = textoNotaConsulta(q, "nomcliente");
    CalleCliente = textoNotaConsulta(q, "domiciliocte");
    NumExteriorCliente = textoNotaConsulta(q, "numextcte");
    NumInteriorCliente = textoNotaConsulta(q, "numintcte");
    ColoniaCliente = textoNotaConsulta(q, "coloniacte");
    LocalidadCliente = textoNotaConsulta(q, "localidadcte");
    MunicipioCliente = textoNotaConsulta(q, "delegacioncte");
    EstadoCliente = textoNotaConsulta(q, "estadocte");
    CPCliente = textoNotaConsulta(q, "cpcte");
    PaisCliente = textoNotaConsulta(q, "paiscte");
    EmailCliente = textoNotaConsulta(q, "email");
    llenaDireccionCliente();
    NumCtaPago = textoNotaConsulta(q, "numctapago");
    u->btnEnviarCorreo->setVisible(TieneCorreo);
    CveRegimenEmpresa = textoNotaConsulta(q, "cveregimen");
    CveUsoCFDI = textoNotaConsulta(q, "cveusocfdi");
    CveFormaPago = textoNotaConsulta(q, "cveformapago");
    CveMetodoPago = textoNotaConsulta(q, "cvemetodopago");
    CveTipoRelacion = textoNotaConsulta(q, "cvetiporelacion");
    seleccionaClave(u->cbxUsoCFDI, cbxCveUsoCFDI, CveUsoCFDI);
    seleccionaClave(u->cbxFormaPago, cbxCveFormaPago, CveFormaPago);
    seleccionaClave(u->cbxTipoRelacion, cbxCveTipoRelacion, CveTipoRelacion);
    // The two cancelled spellings are shown as they are; anything else, an empty state included,
    // becomes ACTIVO. OfrecerTimbradoConsulta compares the text of this box with ACTIVO, so
    // changing the words here also changes which notes can be stamped.
    const QString estado = textoNotaConsulta(q, "estadonota").trimmed().toUpper();
    u->edtEstadoNota->setText(estado == QLatin1String("CANCELADO") || estado == QLatin1String("CANCELADA")
                                  ? estado
                                  : QStringLiteral("ACTIVO"));
    u->edtEstadoNota->setVisible(true);
    u->lbledtEstadoNota->setVisible(true);
    u->edtSubtotal->setText(conMascara(dinero(q, "subtotal")));
    u->edtIVA->setText(conMascara(dinero(q, "iva")));
    u->edtTotal->setText(conMascara(dinero(q, "totalpagar")));
    u->pnlTotalaPagarLetra->setText(textoNotaConsulta(q, "totalpagarletra"));
    UUID = textoNotaConsulta(q, "uuid");

    qv::ui::Grid *g = u->grdDetalleNota;
    PrepararGrid();
    qv::db::Query &d = qry->NotasDet;
    d.close();
    d.bind(QStringLiteral("pIDNota"), IDNota);
    int fila = 0;
    for (d.open(); !d.eof(); d.next()) {
        // The first record goes into row 1, which is expected to exist already after PrepararGrid;
        // later ones go into the row that addRow returns. Just those added rows get their check
        // box here.
        fila = fila == 0 ? 1 : g->addRow();
        if (fila > 1) g->addCheckBox(colCheck, fila);
        // The two withholdings are stored apart but share one column of the grid: 106.67 of IVA
        // and 100.00 of ISR are shown as 206.67.
        const Currency retenciones = dinero(d, "retiva") + dinero(d, "retisr");
        TotalRetenciones = retenciones;
        g->setCell(colClave, fila, textoNotaConsulta(d, "claveprodserv"));
        g->setCell(colDescripcion, fila, textoNotaConsulta(d, "descripcion"));
        g->setCell(colUUID, fila, textoNotaConsulta(d, "uuidfac"));
        g->setCell(colUnidad, fila, textoNotaConsulta(d, "claveunidad"));
        g->setCell(colImporte, fila, conMascara(dinero(d, "subtotal"), 4));
        g->setCell(colIVA, fila, conMascara(dinero(d, "iva")));
        g->setCell(colRetenciones, fila, conMascara(retenciones));
        g->setCell(colTotal, fila, conMascara(dinero(d, "totalpagar")));
    }
    d.close();

    {
        // The stored name becomes NomArchivo, without which btnCancelarClick refuses to go on and
        // from which TimbradaPorPAC builds the path of the file it loads.
        const qv::documents::XmlGuardado x =
            qv::documents::xmlGuardado(dbmAdministrativo->cnnAdministrativo, qv::documents::DocumentoXml::Nota, IDNota);
        XMLDoc = x.xml;
        NomArchivo = x.nombre;
    }
    OfrecerRegistroTimbre();
    // Has to come after the header is loaded, because it decides by IDNota, UUID and the text of
    // the state box.
    OfrecerTimbradoConsulta();
}

// Fills the mail's subject and body from the templates FormatoAsunto and FormatoMensaje. It works
// on copies, so the templates keep their markers for the next note. SerieFolio, NomCliente and
// UUID must be set before the call.
void TfrmAltaNotaElecV33::PrepararCorreo() {
    auto *u = ui.get();
    QString asunto = FormatoAsunto, cuerpo = FormatoMensaje;
    for (QString *s : {&asunto, &cuerpo}) {
        // The order matters because the replacement is case sensitive and works on substrings:
        // were "NUMFACTURA" replaced before "@ANUMFACTURA", the latter would leave a stray "@A"
        // before the folio.
        for (const char *marca : {"@NUMFACTURA", "@ANUMFACTURA", "NUMFACTURA", "@aNumFactura", "@anumfactura",
                                  "@NumFactura", "@numfactura", "NumFactura", "numfactura"})
            s->replace(QString::fromLatin1(marca), SerieFolio);
        // Runs after the folio markers, since it would turn "NUMFACTURA" into "NUMNOTA" and the
        // marker would be lost. With folio A12, "FACTURA @NUMFACTURA" first becomes "FACTURA A12"
        // and then "NOTA A12". Names are put in later, so a customer whose name contains FACTURA
        // keeps it.
        s->replace(QStringLiteral("FACTURA"), QStringLiteral("NOTA"));
        s->replace(QStringLiteral("@aNomEmpresa"), NomEmpresaCorreo);
        s->replace(QStringLiteral("@aNomCliente"), NomCliente);
        s->replace(QStringLiteral("@aUUID"), UUID);
    }
    u->edtAsunto->setText(asunto);
    u->Editor->setPlainText(cuerpo);
}

// Reason "01" is the one that needs a replacing note, so the boxes to look that note up appear for
// it alone. With nothing chosen the key is empty and they stay hidden.
void TfrmAltaNotaElecV33::cbxMotivoCancelChange() {
    const int i = ui->cbxMotivoCancel->currentIndex();
    CveMotivoCancelacion = i >= 0 ? cbxCveMotivoCancel.item(i) : QString();
    ui->gbxDatosFacCFDISus->setVisible(CveMotivoCancelacion.trimmed() == QLatin1String("01"));
}

// Looks up the note that replaces the one being cancelled and keeps its data in the members ending
// in Sus. UUIDSus is what btnCancelarClick later demands for reason "01" and hands to the
// provider.
void TfrmAltaNotaElecV33::btnSelFacSusClick() {
    auto *u = ui.get();
    SerieSus = u->edtSerieCFDISus->text().trimmed();
    NumNotaSus = 0;
    const bool ok = qv::ui::esEnteroEn(u->edtNumFacCFDISus, NumNotaSus);
    u->mmoDatosFacSus->clear();
    // The previous result is wiped before searching, so a lookup that finds nothing leaves UUIDSus
    // empty and a cancellation with reason "01" is then refused instead of using the note found
    // earlier.
    IDNotaSus = IDClienteSus = 0;
    for (QString *s : {&UUIDSus, &FolioSus, &ClienteSus, &TotalSus, &FechaSus, &EstatusSus}) s->clear();
    // A number that is not a whole number finds nothing.
    if (!ok) return;
    qv::db::Query &q = qry->NotaCteNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pTipoNota"), TipoNota);
    q.bind(QStringLiteral("pSerie"), SerieSus);
    q.bind(QStringLiteral("pNumNota"), NumNotaSus);
    q.bind(QStringLiteral("pEsElectronica"), true);
    q.open();
    if (!q.eof()) {
        IDNotaSus = q.field(QStringLiteral("idnota")).asInteger();
        UUIDSus = textoNotaConsulta(q, "uuid");
        FolioSus = textoNotaConsulta(q, "numnotacomp");
        IDClienteSus = q.field(QStringLiteral("idcliente")).asInteger();
        ClienteSus = textoNotaConsulta(q, "rfccliente") + QLatin1Char(' ') + textoNotaConsulta(q, "nomcliente");
        TotalSus = conMascara(dinero(q, "totalpagar"));
        FechaSus = q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        EstatusSus = textoNotaConsulta(q, "estadonota");
        u->mmoDatosFacSus->setPlainText(QStringLiteral("Nota: ") + FolioSus + QStringLiteral("\nCliente: ") +
                                        ClienteSus + QStringLiteral("\nTotal: ") + TotalSus +
                                        QStringLiteral("\nFecha: ") + FechaSus + QStringLiteral("\nUUID: ") + UUIDSus +
                                        QStringLiteral("\nEstatus: ") + EstatusSus);
    }
    q.close();
    // The shown note's customer: the stored one, when the note was looked up.
    int idCliente = IDCliente;
    // MostrarNota does not itself assign IDCliente, so for a consulted note the customer is
    // fetched by IDNota. If it still cannot be found, the comparison below is skipped.
    if (idCliente <= 0 && IDNota > 0) {
        qv::db::Query c(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT idcliente FROM notas WHERE idnota = :n"));
        c.bind(QStringLiteral("n"), IDNota);
        c.open();
        if (!c.eof()) idCliente = c.field(QStringLiteral("idcliente")).asInteger();
    }
    if (IDNotaSus > 0 && idCliente > 0 && IDClienteSus != idCliente)
        qv::ui::message(QStringLiteral("El cliente de la factura que se va a reemplazar y la nueva debe ser el mismo"));
}

// Checks the reason, the replacing note, the XML name and the note, asks for confirmation, and
// then hands CancelacionCFDI a set of callbacks. Ejecutar drives them, and its result decides what
// the user sees.
void TfrmAltaNotaElecV33::btnCancelarClick() {
    const int i = ui->cbxMotivoCancel->currentIndex();
    CveMotivoCancelacion = i >= 0 ? cbxCveMotivoCancel.item(i) : QString();
    if (CveMotivoCancelacion.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un motivo de cancelación"));
        return;
    }
    // A replacing note looked up earlier is dropped when the reason is no longer "01"; otherwise
    // its UUID would still travel with the request to the provider.
    if (CveMotivoCancelacion.trimmed() != QLatin1String("01"))
        UUIDSus.clear();
    else if (UUIDSus.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar la nota nueva con la que se reemplazó esta nota"));
        return;
    }
    if (NomArchivo.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        return;
    }
    MensajeValidacion.clear();
    HuboError = false;
    if (IDNota <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna Nota de ") + TipoNota);
        return;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se cancelará la nota seleccionada ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    CancelacionCFDI c;
    // Proveedor is left unset for a note this provider did not stamp. When set, it reads the
    // reason and UUIDSus at the moment of the call, so both must be final before Ejecutar.
    if (TimbradaPorPAC())
        c.Proveedor = [this](const QString &uuid) {
            return CancelarCFDISinFalla(uuid, CancelacionCFDI::Ajustes(RFCEmpresa, UserPassPAC, UserIDPAC, URLTimbrado,
                                                                       CveMotivoCancelacion, UUIDSus));
        };
    c.Registrar = [this](const QString &uuid, const QString &code, const QString &message, QString &porque) {
        return CancelacionCFDI::Hecho(qv::notas::AltaNotaCancelacion(IDNota, uuid, Ahora(), code, message), porque);
    };
    c.CanceladaAntes = CancelacionCFDI::RegistroNotas(dbmAdministrativo->cnnAdministrativo);
    c.Libros = [this](QString &porque) { return CancelacionCFDI::Hecho(func->CancelarNota(IDNota), porque); };
    // What the books would refuse is told before the SAT is asked.
    c.Impedimento = [this] { return CancelacionCFDI::ImpedimentosNota(dbmAdministrativo->cnnAdministrativo, IDNota); };
    const CancelacionCFDI::Resultado r = c.Ejecutar(UUID.trimmed());
    // The SAT's answer stands whatever happens to its record: a record
    // refused is told beside it.
    if (!c.ErrorRegistro.isEmpty()) qv::ui::message(c.ErrorRegistro, qv::ui::Icon::Warning);
    switch (r) {
        case CancelacionCFDI::Resultado::Cancelada:
            qv::ui::message(QStringLiteral("Se canceló la nota"));
            // Pressing Limpiar blanks the window, so the cancelled note is not left there to be
            // cancelled again.
            ui->btnLimpiar->click();
            return;
        case CancelacionCFDI::Resultado::PendienteLibros:
            // In this outcome and the next the note stays on the screen and HuboError is raised,
            // so the user can read the message with the note still in view.
            HuboError = true;
            qv::ui::message(CancelacionCFDI::AvisoPendiente(c.ErrorLibros), qv::ui::Icon::Warning);
            return;
        case CancelacionCFDI::Resultado::Rechazada:
            HuboError = true;
            // If the provider was consulted, the text is the "message" value taken from its
            // answer; if not, the refusal came from the books and ErrorLibros explains it.
            qv::ui::message(c.ConsultoPAC ? ValorDeLista(c.Respuesta, QStringLiteral("message")) : c.ErrorLibros);
            return;
    }
}

bool TfrmAltaNotaElecV33::TimbradaPorPAC() {
    // A note whose XML cannot be loaded or carries no stamp, or whose folio
    // settings name another provider, is cancelled in the books only.
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    const QString archivo = RutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral(".xml");
    bool cargado = false;
    // An exception while loading counts the same as a file that could not be loaded, so a damaged
    // XML leads to false and does not break off the cancellation.
    try {
        cargado = cfd.CargarArchivo(archivo);
    } catch (const std::exception &) {
        cargado = false;
    }
    if (!cargado || (cfd.Version != cfdi30 && cfd.Version != cfdi33 && cfd.Version != cfdi40) || !cfd.TieneTimbre())
        return false;
    // The provider is the one of the folio settings the stamp was recorded
    // with; a note stamped before its stamp had a row takes today's settings.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT f.nompac FROM \"notas timbrado\" t JOIN \"empresas folios\" f ON "
                                   "f.idempresafolio = t.idempresafolio WHERE t.idnota = :n"));
    q.bind(QStringLiteral("n"), IDNota);
    q.open();
    // NomPAC, the current setting, is used when the join finds no row. The name is compared
    // exactly apart from outer blanks, so accents and capitals count.
    const QString proveedor = q.eof() ? NomPAC : q.field(QStringLiteral("nompac")).asString();
    q.close();
    return proveedor.trimmed() == QStringLiteral("Facturación Moderna");
}

// Blanks the window and loads folio data and certificate again. After that the modes part: consult
// leaves series and number empty for typing, while capture proposes the next number.
void TfrmAltaNotaElecV33::btnLimpiarClick() {
    auto *u = ui.get();
    InicializarNota();
    u->edtSerie->clear();
    CargarDatosFolio();
    CargarCertificado();
    if (TipoMoneda == QLatin1String("Pesos") && u->cbxTipoMoneda->count() > 0) u->cbxTipoMoneda->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits no change when the index was already 0, and
    // what depends on the currency must be refreshed in that case too.
    cbxTipoMonedaChange();
    u->pgcNota->setCurrentWidget(u->tbsInfoNota);
    if (ModoConsulta) {
        u->edtSerie->clear();
        u->edtNumNota->clear();
        u->edtSerie->setFocus();
        return;
    }
    NumNota = SiguienteNumNota();
    u->edtNumNota->setText(QString::number(NumNota));
    if (u->pgcNota->currentWidget() == u->tbsInfoNota && disponibleNotaConsulta(u->edtNumCliente) &&
        disponibleNotaConsulta(u->gbxCliente))
        u->edtNumCliente->setFocus();
}

void TfrmAltaNotaElecV33::btnEliminarClick() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleNota;
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) ==
        qv::ui::Answer::Yes) {
        // Goes from the bottom up because removing a row moves up those below it. With rows 2 and
        // 3 checked, going down would remove row 2, turn row 3 into row 2 and skip it. Row 0 is
        // left out as the heading.
        for (int r = g->rowCount() - 1; r >= 1; --r)
            if (g->hasCheckBox(colCheck, r) && g->isChecked(colCheck, r)) g->removeRowAt(r);
        // With no line left, the grid is brought back to the heading and one blank, unchecked row,
        // so there is still a row to capture in.
        if (g->rowCount() < 2) {
            g->setRowCount(2);
            for (int c = 1; c < NumCols; ++c) g->setCell(c, 1, QString());
            if (!g->hasCheckBox(colCheck, 1)) g->addCheckBox(colCheck, 1);
            g->setChecked(colCheck, 1, false);
        }
    }
    CalcularTotales();
    CalcularTotalEnLetra();
}

void TfrmAltaNotaElecV33::btnSalirClick() {
    close();
}

void TfrmAltaNotaElecV33::btnHelpClick() {
    // When no help document is found the path is empty and the button does nothing.
    const QString doc = func->BuscaDocAyuda(QStringLiteral("TfrmAltaNotaElecV33"), QString());
    if (!doc.trimmed().isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(doc));
}
