// The note's electronic document: the invoice's builder (CFDIVenta) makes
// the comprobante (type "E") of either version from the note as its save
// stored it (DocumentoNota), its related node naming the invoices the lines
// credit; the stamping road shared with the invoice (TimbradoCFDI) seals it,
// writes its files, has the provider stamp it and keeps UUID and XML.  Also
// the note's PDF, preview and mail.
#include "cfdi/ClientePAC.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "data/RegistrosNota.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "documents/CFDIVenta.h"
#include "sales/notas/DocumentoNota.h"
#include "documents/FormatosFactura.h"
#include "documents/TimbradoSellado.h"
#include "documents/XmlGuardado.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/net/SmtpClient.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Espera.h"
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <exception>
#include <memory>

using namespace cfdv3340;
using qv::Currency;
using namespace qv::documents;

// Replaceable step that turns a saved note into its electronic document; it starts as
// DocumentoCFDI. Being static, a change here applies to the windows of this class together, and an
// empty function makes GenerarCFDINota succeed without a document.
std::function<bool(TfrmAltaNotaElecV33 &)> TfrmAltaNotaElecV33::GenerarDocumento = &TfrmAltaNotaElecV33::DocumentoCFDI;
// Optional last word on the stamping options: OpcionesTimbrado calls it after filling every field,
// so it can override even the fixed ones. Empty means no adjustment.
std::function<void(TimbradoCFDI::Opciones &)> TfrmAltaNotaElecV33::AjustarTimbrado;
// Certificate authority file handed to the SMTP client by MandarCorreo, shared by the windows of
// this class.
QString TfrmAltaNotaElecV33::CorreoCA;

namespace {
// Nonzero while btnImprimirClick is inside GenerarPDFNota. It is one counter for the whole
// program, so a click that arrives during message boxes or the preview does not start a second
// PDF, even from another note window.
int imprimiendoPDFNota = 0;
}  // namespace

// CargarLlave reports failure through HuboError, which is why the flag is cleared before the call
// and tested after it. A version other than 3.3 or 4.0 returns true with no document made, so the
// caller carries on as if the step had succeeded.
bool TfrmAltaNotaElecV33::DocumentoCFDI(TfrmAltaNotaElecV33 &w) {
    w.HuboError = false;
    w.CargarLlave();
    if (w.HuboError) return false;
    const QString v = w.VersionCFDI.trimmed();
    if (v == QLatin1String("3.3")) return w.GenerarCFDI33(true);
    if (v == QLatin1String("4.0")) return w.GenerarCFDI40(true);
    return true;
}

bool TfrmAltaNotaElecV33::GenerarCFDINota() {
    if (!GenerarDocumento) return true;
    return GenerarDocumento(*this);
}

bool TfrmAltaNotaElecV33::GenerarCFDI40(bool timbrar) {
    return GenerarCFDI(true, timbrar);
}

bool TfrmAltaNotaElecV33::GenerarCFDI33(bool timbrar) {
    return GenerarCFDI(false, timbrar);
}

// IDNota decides the source: 1 or more reads the stored note, anything lower builds it from the
// window. btnVistaPreviaClick sets IDNota to 0 for a moment to force the second road. An empty
// result comes from a failed read, with the reason already appended to MensajeValidacion and
// HuboError set.
std::optional<qv::documents::DocumentoVenta> TfrmAltaNotaElecV33::DocumentoDeNota() {
    if (IDNota >= 1) {
        QString error;
        std::optional<qv::documents::DocumentoVenta> d = qv::sales::leeNotaGuardada(func->Conexion(), IDNota, &error);
        if (!d) {
            MensajeValidacion += error;
            HuboError = true;
        }
        return d;
    }
    // A preview: the note as the window holds it.
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleNota;
    qv::documents::DocumentoVenta d;
    d.version = VersionCFDI.trimmed();
    d.serie = Serie;
    d.folio = NumNota;
    d.fecha = u->dtpFecha->dateTime();
    d.formaPago = CveFormaPago.trimmed();
    // Derived from the form of payment, so d.formaPago has to be filled first. btnVistaPreviaClick
    // uses the same function to look up the payment method it prints, which keeps the two in
    // agreement.
    d.metodoPago = qv::sales::metodoPagoNota(d.formaPago);
    d.usoCFDI = CveUsoCFDI;
    d.lugarExpedicion = LugarExpedicion.trimmed();
    d.exportacion = CveExportacion;
    d.tipoMoneda = TipoMoneda;
    // A peso note carries a zero rate whatever the box holds, since the box is hidden for pesos
    // and may keep an old value.
    d.tipoCambio = TipoMoneda == QLatin1String("Pesos") ? Currency() : importeDe(u->edtTipoCambio->text());
    // The fourth value, where the receptor below carries its postal code, stays empty for the
    // emisor; its place goes in lugarExpedicion.
    d.emisor = {u->edtRFCEmpresa->text(), u->edtNomEmpresa->text(), CveRegimenEmpresa.trimmed(), {}};
    d.receptor = {RFCCliente, NomCliente, CveRegimenCliente.trimmed(), CPCliente.trimmed()};
    d.tipoRelacion = CveTipoRelacion;
    std::vector<qv::sales::CapturaLineaNota> lineas;
    // Row 0 holds the column titles, so lines start at row 1, and EsLinea filters out rows that
    // are not note lines.
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!EsLinea(r)) continue;
        const auto monto = [g, r](int c) { return importeDe(g->cell(c, r)); };
        qv::sales::CapturaLineaNota l;
        l.claveProdServ = g->cell(colClave, r);
        l.noIdentificacion = g->cell(colNumFacComp, r);
        l.claveUnidad = g->cell(colUnidad, r);
        l.unidad = g->cell(colNomUnidad, r);
        l.descripcion = g->cell(colDescripcion, r);
        l.importe = monto(colImporte);
        l.iva = monto(colIVA);
        l.retIVA = monto(colRetIVA);
        l.retISR = monto(colRetISR);
        l.porcIVA = monto(colPorcIVA);
        l.porcRetIVA = monto(colPorcRetIVA);
        l.porcRetISR = monto(colPorcRetISR);
        // A blank or non-numeric cell gives 0, and then both account flags below are false without
        // asking the database.
        l.idCuenta = g->cell(colIDCuenta, r).trimmed().toInt();
        l.cuentaExenta = l.idCuenta > 0 && func->CuentaEsExenta(l.idCuenta);
        l.cuentaTasaCero = l.idCuenta > 0 && func->CuentaEsTasaCero(l.idCuenta);
        l.uuidFactura = g->cell(colUUID, r);
        lineas.push_back(l);
    }
    // Runs last because it receives the header already filled together with the complete list of
    // lines.
    qv::sales::completaNota(d, lineas);
    return d;
}

// Builds, seals and writes the unstamped file, and with timbrar false stops there, which is the
// preview. Otherwise it goes on to stamp and record. A false return leaves the reason appended to
// MensajeValidacion and HuboError set, so callers should clear the message beforehand.
bool TfrmAltaNotaElecV33::GenerarCFDI(bool v40, bool timbrar) {
    // The comprobante from what the save stored (the preview's from the
    // screen), by the builder the invoice uses.
    const std::optional<qv::documents::DocumentoVenta> nota = DocumentoDeNota();
    if (!nota) return false;
    qv::documents::CFDIVenta documento = qv::documents::cfdiVenta(*nota, v40);
    // Has to be set before OpcionesTimbrado below, which copies SerieNumero into the options as
    // serieFolio.
    SerieNumero = documento.serieFolio;
    if (!documento) {
        MensajeValidacion += documento.error;
        HuboError = true;
        return false;
    }
    TCFD *cfd = documento.cfd.get();

    TimbradoCFDI::Opciones o = OpcionesTimbrado();
    // Sealing depends on a loaded key. DocumentoCFDI loads it first, while a preview goes on
    // without a seal when LlaveBase64 is empty.
    o.sellar = !LlaveBase64.isEmpty();
    // Assigned after OpcionesTimbrado, so the preview suffix wins over both the usual "_.xml" and
    // anything AjustarTimbrado chose.
    if (!timbrar) o.sufijoSinTimbrar = TimbradoCFDI::kSufijoVistaPrevia;
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);

    // The exits from here on pass through this function, because road is local: its original
    // string, file names and error text must be copied to the window before it is destroyed. File
    // names are copied on failure too.
    const auto termina = [&](bool ok) {
        CadenaOriginal = road.CadenaOriginal();
        NomArchivo = road.NomArchivo;
        ArchivoXMLSinTimbrar = road.ArchivoXMLSinTimbrar;
        if (!ok) {
            MensajeValidacion += road.MensajeError;
            HuboError = true;
        }
        return ok;
    };
    // The order is fixed: the unstamped file is written from the document as sealing left it, and
    // stamping follows once that file exists.
    if (!road.SellarPrimero(*cfd)) return termina(false);
    if (!road.EscribirSinTimbrar(*cfd)) return termina(false);
    // TomarTimbre ignores an empty UUID, so without this an earlier note's UUID could survive and
    // look like this one's.
    UUID.clear();
    if (!timbrar) return termina(true);
    if (!road.Timbrar(*cfd)) return termina(false);
    // Taken before the check for an unrecorded stamp, so the window has the UUID even when the
    // database refused it.
    TomarTimbre(road);
    // Stamped but not recorded: kept for the next Guardar, never sent again.
    if (road.SinRegistrar.hay()) {
        // Copied out of the local road so that RegistrarTimbrePendiente, or closeEvent at the
        // latest, can record it. The result is still false, because the note is not complete until
        // the stamp is stored.
        TimbrePendiente = road.SinRegistrar;
        return termina(false);
    }
    road.LeerTimbre(*cfd);
    // Repeated so that values LeerTimbre has set in the road also reach the window.
    TomarTimbre(road);
    return termina(true);
}

// Reads the window and its members at the moment of the call. Stamping, recording a pending stamp
// and offering a found one all start from these options, so they agree on version, folders and
// file naming.
TimbradoCFDI::Opciones TfrmAltaNotaElecV33::OpcionesTimbrado() const {
    auto *u = ui.get();
    TimbradoCFDI::Opciones o;
    o.version = VersionCFDI.trimmed();
    // Joined without a separator, so RutaCertificado must already end in one. RutaPrograma is used
    // the same way for the images, whereas RutaSalida gets its slash added where the PDF and mail
    // paths are built.
    o.rutaCertificado = RutaCertificado + u->edtCertificado->text().trimmed();
    o.rutaLlave = RutaCertificado + u->edtLlave->text().trimmed();
    o.claveLlave = ClaveLlave;
    o.rutaSalida = RutaSalida;
    o.rutaPrograma = RutaPrograma;
    o.nomPAC = NomPAC;
    o.rfcEmpresa = RFCEmpresa;
    o.userIDPAC = UserIDPAC;
    o.userPassPAC = UserPassPAC;
    o.urlTimbrado = URLTimbrado;
    o.serieFolio = SerieNumero;
    o.nombreConRFC = true;
    // OfrecerRegistroTimbre depends on this suffix ending in a four-character extension, which it
    // cuts off to find the stamped file.
    o.sufijoSinTimbrar = QStringLiteral("_.xml");
    o.timbradoEnNombre = true;
    // One request, written by the engine itself.
    o.segundaDireccion = false;
    o.textoCorregido = false;
    if (AjustarTimbrado) AjustarTimbrado(o);
    return o;
}

// Gives the road its database callbacks and must run before any step that stores or reads. The
// note's id is copied, so a callback keeps to the note it was connected for even if IDNota changes
// later.
void TfrmAltaNotaElecV33::ConectarAlmacenes(TimbradoCFDI &road) {
    const int idNota = IDNota;
    road.AlmacenarXML = TimbradoCFDI::AlmacenPorProcedimiento(stp->AltaNotaXML, QStringLiteral("pIDNota"), idNota);
    road.AlmacenarSellado = qv::documents::almacenSellado(func->Conexion(), qv::documents::DocumentoXml::Nota, idNota);
    road.SelladoGuardado = qv::documents::lectorSellado(func->Conexion(), qv::documents::DocumentoXml::Nota, idNota);
    // Success means at least one row changed; an update that touches none counts as a refusal.
    road.AlmacenarUUID = [idNota](const QString &uuid) { return func->ActualizarNota(idNota, uuid) > 0; };
    // The stamp data row, as an invoice's: in the same unit of work, so a
    // refusal keeps the stamp "stamped, not recorded" for the next action.
    road.AlmacenarTimbre = [idNota, pac = IDPAC, folio = IDEmpresaFolio,
                            version = road.opciones().version](const TimbradoCFDI::Timbre &t) {
        // The provider, folio and version were copied when the road was connected, the version
        // from the road's own options and not from the window. A result of zero or less is a
        // refusal.
        return qv::notas::AltaNotaTimbrado(
                   {idNota, pac, folio, version, t.uuid, t.fecha, t.selloCFD, t.noCertificadoSAT, t.selloSAT}) > 0;
    };
    // The pair is ordered: the XML text first, then its name.
    road.XMLGuardado = [idNota] {
        const qv::documents::XmlGuardado x =
            qv::documents::xmlGuardado(func->Conexion(), qv::documents::DocumentoXml::Nota, idNota);
        return std::pair{x.xml, x.nombre};
    };
    road.UnidadDeTrabajo = TimbradoCFDI::UnaTransaccion(func->Conexion());
    road.Aviso = [](const QString &texto) { qv::ui::message(texto); };
}

// Copies only what the road really has. An empty UUID or stamp date leaves the window's value
// alone, so calling it twice for one road, as GenerarCFDI does, cannot erase data taken the first
// time.
void TfrmAltaNotaElecV33::TomarTimbre(const TimbradoCFDI &road) {
    if (!road.UUID.isEmpty()) UUID = road.UUID;
    if (road.FechaTimbrado.isEmpty()) return;
    FechaTimbradoTexto = road.FechaTimbrado;
    FechaTimbrado = func->ConvierteFechaCFDI(FechaTimbradoTexto);
}

// Records a stamp already obtained by calling Registrar instead of Timbrar. On failure
// TimbrePendiente is kept, so the action can be repeated; on success it is emptied so the same
// stamp is not recorded again. Errors are appended to MensajeValidacion.
bool TfrmAltaNotaElecV33::RegistrarTimbrePendiente() {
    TimbradoCFDI road(OpcionesTimbrado());
    ConectarAlmacenes(road);
    if (!road.Registrar(TimbrePendiente)) {
        MensajeValidacion += road.MensajeError;
        HuboError = true;
        return false;
    }
    TimbrePendiente = {};
    NomArchivo = road.NomArchivo;
    TomarTimbre(road);
    return true;
}

// Last attempt to record a pending stamp. Failure warns the user but does not stop the window from
// closing, since both outcomes reach QWidget::closeEvent.
void TfrmAltaNotaElecV33::closeEvent(QCloseEvent *event) {
    if (IDNota > 0 && TimbrePendiente.hay()) {
        // RegistrarTimbrePendiente appends, so old text is dropped to keep the warning about this
        // attempt alone.
        MensajeValidacion.clear();
        if (!RegistrarTimbrePendiente())
            qv::ui::message(MensajeValidacion + QStringLiteral("La ventana se cerró sin registrar el timbre."),
                            qv::ui::Icon::Warning);
        // Once told, the window forgets it: the stamped file stays, and
        // showing the note again offers to record it.
        TimbrePendiente = {};
    }
    QWidget::closeEvent(event);
}

void TfrmAltaNotaElecV33::OfrecerRegistroTimbre() {
    // Drops a stamp pending from a note shown earlier, before any early return, so it cannot be
    // recorded against the note now on screen.
    TimbrePendiente = {};
    // Applies to a saved note that has no UUID yet and whose unstamped file is known; otherwise
    // there is nothing to recover.
    if (IDNota <= 0 || !UUID.trimmed().isEmpty() || ArchivoXMLSinTimbrar.isEmpty()) return;
    // The stamped file beside the unstamped one ("_.xml" becomes "__Timbrado.xml").
    QString timbrado = ArchivoXMLSinTimbrar;
    // With "A12_.xml", removing four characters leaves "A12_", and the text added next gives
    // "A12__Timbrado.xml".
    timbrado.chop(4);
    timbrado += QStringLiteral("_Timbrado.xml");
    TimbrePendiente = TimbradoCFDI::TimbreEnArchivo(timbrado, VersionCFDI.trimmed());
    if (!TimbrePendiente.hay()) return;
    TimbradoCFDI road(OpcionesTimbrado());
    ConectarAlmacenes(road);
    // If nothing is recorded, with or without an error text, TimbrePendiente stays set and
    // closeEvent will try once more.
    if (road.OfrecerRegistro(timbrado, QStringLiteral("La nota de ") + TipoNota)) {
        TimbrePendiente = {};
        NomArchivo = road.NomArchivo;
        TomarTimbre(road);
    } else if (!road.MensajeError.isEmpty()) {
        qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    }
}

// Creates the engine at first use and keeps it for later prints and previews. The reference
// belongs to PDFEngine, so callers must not hold it beyond the window's life.
TPDFEngine &TfrmAltaNotaElecV33::MotorPDF() {
    if (!PDFEngine) {
        PDFEngine = std::make_shared<TPDFEngine>();
        PDFEngine->VersionCFDI = VersionCFDI;
    }
    return *PDFEngine;
}

QString TfrmAltaNotaElecV33::PlantillaPDF(bool conEdicion) const {
    QString nombre = NomArchivoRave.trimmed();
    if (conEdicion && !ui->edtNomRave->text().trimmed().isEmpty()) nombre = ui->edtNomRave->text();
    if (nombre.isEmpty())
        nombre = (TipoNota.trimmed().toUpper() == QLatin1String("CARGO") ? QStringLiteral("NotaCargo")
                                                                         : QStringLiteral("NotaCredito")) +
                 QString(VersionCFDI).remove(QLatin1Char('.'));
    // Turns "Nota2.rav" into "Nota3.rav". Names without that ending, such as the defaults above,
    // pass unchanged.
    return nombre.replace(QStringLiteral("2.rav"), QStringLiteral("3.rav"));
}

// Prints from the stamped XML on disk, not from the document in memory, so it needs NomArchivo and
// the file in RutaSalida.
void TfrmAltaNotaElecV33::GenerarPDFNota() {
    auto *u = ui.get();
    // Each combo box has a parallel list read by the same index, so the two must be filled in the
    // same order. No selection is index -1 and gives an empty text.
    const auto en = [](QComboBox *combo, const qv::ui::Lista &lista) {
        const int i = combo->currentIndex();
        return i >= 0 ? lista.item(i) : QString();
    };
    NomFormaPago = en(u->cbxFormaPago, cbxNomFormaPago);
    NomUsoCFDI = en(u->cbxUsoCFDI, cbxNomUsoCFDI);
    NomTipoRelacion = en(u->cbxTipoRelacion, cbxNomTipoRelacion);
    if (NomArchivo.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        return;
    }
    TPDFEngine &motor = MotorPDF();
    const QString timbrado = RutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral(".xml");
    // The unstamped file is removed only once the stamped one is seen on disk; until then it
    // stays.
    if (QFileInfo::exists(timbrado) && !ArchivoXMLSinTimbrar.isEmpty() && QFileInfo::exists(ArchivoXMLSinTimbrar))
        QFile::remove(ArchivoXMLSinTimbrar);
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    bool cargado = false;
    try {
        cargado = cfd.CargarArchivo(timbrado);
    } catch (const std::exception &) {
        cargado = false;
    }
    // A file that does not load, or one of another version, ends the print here without a message.
    if (!cargado || (cfd.Version != cfdi30 && cfd.Version != cfdi33 && cfd.Version != cfdi40)) return;
    TArgumentosPDF a;
    a.ArchivoPDF = RutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral(".pdf");
    a.ArchivoRave = PlantillaPDF(false);
    // Set only when an image is configured; otherwise the path would be the bare program folder.
    if (!NomArchivoLogo.trimmed().isEmpty()) a.ArchivoImagen1 = RutaPrograma + NomArchivoLogo;
    if (!NomCedula.trimmed().isEmpty()) a.ArchivoImagen2 = RutaPrograma + NomCedula;
    a.IDDocumento = IDNota;
    a.Copias = 1;
    a.Fecha = u->dtpFecha->dateTime();
    a.NomUsoCFDI = NomUsoCFDI;
    a.NomFormaPago = NomFormaPago;
    a.NomMetodoPago = NomMetodoPago;
    try {
        // The same arguments are rendered twice, file first, because EnviarCorreoNota later looks
        // for that PDF on disk. An exception while writing it also skips the preview.
        a.Destino = qv::report::Destination::File;
        motor.GenerarPDF(cfd, a);
        a.Destino = qv::report::Destination::Preview;
        motor.GenerarPDF(cfd, a);
    } catch (const std::exception &e) {
        qv::ui::message(QString::fromUtf8(e.what()));
    }
}

// The form is cleared after printing, also when GenerarPDFNota returned early, so anything needed
// from the note must be read before that click.
void TfrmAltaNotaElecV33::btnImprimirClick() {
    if (imprimiendoPDFNota == 0) {
        ++imprimiendoPDFNota;
        GenerarPDFNota();
        imprimiendoPDFNota = 0;
    }
    ui->btnLimpiar->click();
}

// Makes an unstamped document from the screen and shows it. The codes chosen in the combo boxes
// are first copied into members, because DocumentoDeNota reads the members and not the combos.
void TfrmAltaNotaElecV33::btnVistaPreviaClick() {
    auto *u = ui.get();
    HuboError = false;
    MensajeValidacion.clear();
    Fecha = u->dtpFecha->dateTime();
    NumCtaPago.clear();
    UUID.clear();
    LugarExpedicion = u->edtLugarExp->text();
    const auto en = [](QComboBox *combo, const qv::ui::Lista &lista) {
        const int i = combo->currentIndex();
        return i >= 0 ? lista.item(i) : QString();
    };
    CveFormaPago = en(u->cbxFormaPago, cbxCveFormaPago);
    // Needs the CveFormaPago read on the line above, since the payment method follows from it.
    IDCatMetodoPago = func->IDCatMetodoPagoPorClave(qv::sales::metodoPagoNota(CveFormaPago), NomMetodoPago);
    CveUsoCFDI = en(u->cbxUsoCFDI, cbxCveUsoCFDI);
    CveTipoRelacion = en(u->cbxTipoRelacion, cbxCveTipoRelacion);
    NomFormaPago = en(u->cbxFormaPago, cbxNomFormaPago);
    NomUsoCFDI = en(u->cbxUsoCFDI, cbxNomUsoCFDI);
    NomTipoRelacion = en(u->cbxTipoRelacion, cbxNomTipoRelacion);
    CveRegimenEmpresa = en(u->cbxRegimen, cbxCveRegimen);
    CalcularTotales();
    const int idNota = IDNota;
    // With 0, DocumentoDeNota reads the window instead of the stored note, and the road's
    // callbacks are tied to no note. The real id must be back before any return, so both outcomes
    // are tested after restoring it.
    IDNota = 0;
    const bool ok = VersionCFDI.trimmed() == QLatin1String("4.0") ? GenerarCFDI40(false) : GenerarCFDI33(false);
    IDNota = idNota;
    if (!ok || HuboError) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty() ? QStringLiteral("No se pudo crear la vista previa")
                                                              : MensajeValidacion);
        return;
    }
    if (ArchivoXMLSinTimbrar.trimmed().isEmpty() || !QFileInfo::exists(ArchivoXMLSinTimbrar)) {
        qv::ui::message(QStringLiteral("No se pudo crear la vista previa"));
        return;
    }
    // At least one copy: 0 or a negative number becomes 1, while 3 stays 3.
    NumCopias = qMax(1, qv::ui::enteroDe(u->edtNumCopias));
    TPDFEngine &motor = MotorPDF();
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    bool cargado = false;
    try {
        cargado = cfd.CargarArchivo(ArchivoXMLSinTimbrar);
    } catch (const std::exception &) {
        cargado = false;
    }
    if (!cargado || (cfd.Version != cfdi30 && cfd.Version != cfdi33 && cfd.Version != cfdi40)) return;
    TArgumentosPDF a;
    // EnviarCorreoVistaPrevia rebuilds this same name to find the attachment, so the suffix must
    // change in both places.
    a.ArchivoPDF = RutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral("_SinTimbrar.pdf");
    a.ArchivoRave = PlantillaPDF(true);
    if (!NomArchivoLogo.trimmed().isEmpty()) a.ArchivoImagen1 = RutaPrograma + NomArchivoLogo;
    if (!NomCedula.trimmed().isEmpty()) a.ArchivoImagen2 = RutaPrograma + NomCedula;
    a.IDDocumento = 0;
    a.Copias = NumCopias;
    a.Fecha = Fecha;
    a.NomUsoCFDI = NomUsoCFDI;
    a.NomFormaPago = NomFormaPago;
    a.NomMetodoPago = NomMetodoPago;
    // The addresses come from the window here; GenerarPDFNota leaves them out and passes the
    // note's id instead.
    a.EmailCliente = EmailCliente.trimmed();
    a.ReceptorCalle = CalleCliente;
    a.ReceptorNoExterior = NumExteriorCliente;
    a.ReceptorNoInterior = NumInteriorCliente;
    a.ReceptorColonia = ColoniaCliente;
    a.ReceptorLocalidad = LocalidadCliente;
    a.ReceptorMunicipio = MunicipioCliente;
    a.ReceptorEstado = EstadoCliente;
    a.ReceptorCodigoPostal = CPCliente;
    a.ReceptorPais = PaisCliente;
    a.NomRegimen = NomRegimenEmpresa;
    a.EmisorCalle = CalleEmpresa;
    a.EmisorNoExterior = NumExteriorEmpresa;
    a.EmisorNoInterior = NumInteriorEmpresa;
    a.EmisorColonia = ColoniaEmpresa;
    a.EmisorLocalidad = LocalidadEmpresa;
    a.EmisorMunicipio = MunicipioEmpresa;
    a.EmisorEstado = EstadoEmpresa;
    a.EmisorCodigoPostal = CPEmpresa;
    a.EmisorPais = PaisEmpresa;
    try {
        a.Destino = qv::report::Destination::File;
        motor.GenerarPDF(cfd, a);
        a.Destino = qv::report::Destination::Preview;
        motor.GenerarPDF(cfd, a);
    } catch (const std::exception &e) {
        qv::ui::message(QString::fromUtf8(e.what()));
        return;
    }
    if (TieneCorreo && qv::ui::confirm(QStringLiteral("¿Desea enviar por correo la vista previa?")))
        EnviarCorreoVistaPrevia();
}

// Checks the recipient and fills in what can be defaulted. A missing address is the one refusal;
// subject and body are filled only when blank, so text already typed is kept.
bool TfrmAltaNotaElecV33::DestinatarioCorreo() {
    auto *u = ui.get();
    if (u->edtPara->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está capturada la dirección de correo del cliente. No se envío correo. "));
        HuboError = true;
        // The mail page is brought to the front first, because the address box cannot show the
        // focus on a hidden page.
        u->pgcNota->setCurrentWidget(u->tbsCorreo);
        u->edtPara->setFocus();
        return false;
    }
    if (u->edtAsunto->text().trimmed().isEmpty()) u->edtAsunto->setText(QStringLiteral("Nota: ") + SerieFolio);
    if (u->Editor->toPlainText().trimmed().isEmpty())
        u->Editor->setPlainText(QStringLiteral("Envío Nota No. ") + SerieFolio);
    return true;
}

void TfrmAltaNotaElecV33::EnviarCorreoVistaPrevia() {
    HuboError = false;
    if (!TieneCorreo || !DestinatarioCorreo()) return;
    const QString pdf = RutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral("_SinTimbrar.pdf");
    if (NomArchivo.trimmed().isEmpty() || !QFileInfo::exists(pdf)) {
        qv::ui::message(QStringLiteral("No se encuentra el archivo de Vista Previa. No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    // insertPlainText writes at the cursor, so without this move the mark would land wherever the
    // user last clicked.
    ui->Editor->moveCursor(QTextCursor::End);
    ui->Editor->insertPlainText(QStringLiteral(" (Vista Previa)"));
    MandarCorreo({pdf});
}

// Mails the stamped XML and its PDF, and refuses if either file is missing. The PDF is the one
// GenerarPDFNota writes, so the note must have been printed first.
void TfrmAltaNotaElecV33::EnviarCorreoNota() {
    HuboError = false;
    if (IDNota <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la nota de ") + TipoNota);
        HuboError = true;
        return;
    }
    ArchivoXMLCorreo = RutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral(".xml");
    ArchivoPDFCorreo = RutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral(".pdf");
    if (!TieneCorreo || !DestinatarioCorreo()) return;
    if (!QFileInfo::exists(ArchivoXMLCorreo)) {
        qv::ui::message(QStringLiteral("No se encuentra el XML Timbrado de la nota de ") + TipoNota +
                        QStringLiteral(". No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    if (!QFileInfo::exists(ArchivoPDFCorreo)) {
        qv::ui::message(QStringLiteral("No se encuentra el PDF Timbrado de la nota de ") + TipoNota +
                        QStringLiteral(". No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    MandarCorreo({ArchivoXMLCorreo, ArchivoPDFCorreo});
}

// Sends with the stored password or, if that is blank, one asked for now. Cancelling the question
// gives an empty password and ends the send. Results reach the callers through HuboError.
void TfrmAltaNotaElecV33::MandarCorreo(const QStringList &adjuntos) {
    auto *u = ui.get();
    ClaveCorreo = PasswordCorreo;
    if (ClaveCorreo.trimmed().isEmpty())
        ClaveCorreo = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE DEL CORREO"),
                                       QStringLiteral("Introduzca su Clave de Correo"), QString(), true)
                          .value_or(QString());
    if (ClaveCorreo.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Necesita capturar la contraseña de su correo. No se envió el correo"));
        HuboError = true;
        return;
    }
    // Sent by the program itself, with the XML and the PDF attached.
    qv::net::SmtpSettings servidor;
    servidor.host = HostSMTP;
    servidor.port = PuertoSMTP.toInt();
    servidor.user = UsuarioCorreo;
    servidor.password = ClaveCorreo;
    // With SSLOptions off the connection is not encrypted. With it on, port 465 starts TLS at
    // once, and any other port, such as 587, upgrades with StartTls.
    servidor.security = !SSLOptions            ? qv::net::SmtpSecurity::None
                        : servidor.port == 465 ? qv::net::SmtpSecurity::ImplicitTls
                                               : qv::net::SmtpSecurity::StartTls;
    servidor.caFile = CorreoCA;
    qv::net::MailMessage m;
    m.fromName = NombreCorreo;
    m.fromAddress = DireccionCorreo;
    m.subject = u->edtAsunto->text();
    m.htmlBody = u->Editor->toHtml();
    m.to = qv::net::SmtpClient::splitAddresses(u->edtPara->text().trimmed());
    m.cc = qv::net::SmtpClient::splitAddresses(u->edtCC->text().trimmed());
    // Sent as a blind copy, so the customer does not see this address among the recipients.
    if (!CorreoCopia.trimmed().isEmpty()) m.bcc = qv::net::SmtpClient::splitAddresses(CorreoCopia.trimmed());
    m.attachments = adjuntos;
    // The window paints but takes no input while the server answers.
    qv::ui::Espera espera(QStringLiteral("Enviando el correo..."), this);
    const qv::net::SmtpResult r = qv::net::SmtpClient::send(servidor, m);
    if (!r.sent()) {
        qv::ui::message(r.error);
        HuboError = true;
    }
}

void TfrmAltaNotaElecV33::btnEnviarCorreoClick() {
    HuboError = false;
    EnviarCorreoNota();
    // After a failure the form is kept, so the user can correct the data and send again.
    if (!HuboError) ui->btnLimpiar->click();
}
