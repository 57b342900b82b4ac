// The end of a waybill's life in its window: its printed form from the
// stamped XML, the cancellation (at the SAT through the stamping provider
// when that provider stamped it, and in the books), the mail with its XML
// and PDF, and closing the window with data not saved.
#include "cfdi/ClientePAC.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "freight/CFDIGuia.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "freight/TimbradoGuia.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "documents/CancelacionCFDI.h"
#include "documents/SalidaDocumento.h"
#include "documents/TablaImpresion.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

using namespace qv::documents;

namespace {
// Prints, previews, cancels and mails a waybill, and guards the window's closing. Printing loads
// the tax and carta porte rows into tablas_ and then calls ImprimeGuia, which connects those
// tables to PDFEngine; the tables must be filled first, as ImprimeGuia only connects them. The
// preview builds its document from rows that are undone afterwards, so it reads them inside the
// save's callback. NomArchivoXML and RutaFolio name the stamped files for printing, cancelling and
// mailing alike. HuboError carries a failure from the mailing methods, which return nothing, to
// btnEnviarCorreoClick, which then keeps the window filled.
const QString kFacturacionModernaGuia = QStringLiteral("Facturación Moderna");

// The rows of a carta porte view for one header, as a print table.
void tablaDeVistaGuia(qv::report::TableConnection &t, const char *vista, int idFacturaCP) {
    // The rows are filtered by the carta porte header's id, not by the invoice's.
    qv::documents::tablaDeVista(t, dbmAdministrativo->cnnAdministrativo, QString::fromLatin1(vista),
                                QStringLiteral("idfacturacartaporte"), idFacturaCP);
}
// Ties a report connection's name to the view that fills it and the table that holds the rows. It
// owns nothing: the table pointer is good only while the TablasImpresion it came from lives.
struct ConexionCartaPorteGuia {
    const char *conexion, *vista;
    qv::report::TableConnection *tabla;
};
// LlenarTablasCartaPorte fills from this list and ImprimeGuia connects from it, so each view's
// rows reach the report under the matching name. A further view needs its entry here and a larger
// array size.
std::array<ConexionCartaPorteGuia, 5> conexionesCartaPorteGuia(TfrmAltaGuiaV33::TablasImpresion &t) {
    return {{{"cxnFacCartaPorte", "vista_facturas_carta_porte", &t.cartaPorte},
             {"cxnFacCPAutotransporte", "vista_facturas_carta_porte_autotransporte", &t.autotransporte},
             {"cxnFacCPUbi", "vista_facturas_carta_porte_ubicaciones", &t.ubicaciones},
             {"cxnFacCPFigTrans", "vista_facturas_carta_porte_figura", &t.figura},
             {"cxnFacCPMerc", "vista_facturas_carta_porte_mercancias", &t.mercancias}}};
}
}  // namespace

// NomArchivoXML holds the name without its extension: folder /folios, name "A-12" and ending
// ".pdf" give "/folios/A-12.pdf". With no name the result is empty, which callers must test before
// using it as a path.
QString TfrmAltaGuiaV33::ArchivoGuia(const QString &terminacion) const {
    return NomArchivoXML.trimmed().isEmpty() ? QString()
                                             : QDir(RutaFolio).filePath(NomArchivoXML.trimmed() + terminacion);
}

QString TfrmAltaGuiaV33::PlantillaGuia() const {
    QString plantilla = RutaPrograma + QStringLiteral("Rave/") + NomReporte.trimmed();
    // With a blank NomReporte the path ends in "Rave/", so its file name is empty and the default
    // template is added.
    if (QFileInfo(plantilla).fileName().isEmpty()) plantilla += QStringLiteral("Guia3.rav");
    // A template configured as "Guia2.rav" is thus taken as "Guia3.rav"; with a carta porte it
    // becomes "Guia3_ComplCartaPorte30.rav" below.
    plantilla.replace(QStringLiteral("2.rav"), QStringLiteral("3.rav"));
    // The tab must be showing too: a waybill whose carta porte page is hidden prints on the plain
    // template.
    if (ConCartaPorte && ui->pgcGuia->isTabVisible(ui->pgcGuia->indexOf(ui->tbsCartaPorte))) {
        plantilla.remove(QStringLiteral(".rav"));
        plantilla = plantilla.trimmed() + QStringLiteral("_ComplCartaPorte30.rav");
    }
    return plantilla;
}

// Makes the PDF beside the stamped XML and, if asked, shows it. True means that the PDF exists and
// the report ran without an error.
bool TfrmAltaGuiaV33::GenerarPDFGuia(bool mostrar) {
    // The name is looked up only when the window lacks it, and that needs a saved invoice. If it
    // is still blank there is nothing to print.
    if (NomArchivoXML.trimmed().isEmpty() && IDFactura > 0) func->NomArchivoXMLFactura(IDFactura, NomArchivoXML);
    if (NomArchivoXML.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        return false;
    }
    const QString xml = ArchivoGuia(QStringLiteral(".xml")), pdf = ArchivoGuia(QStringLiteral(".pdf"));
    // The stamped document replaces its unstamped draft.
    if (QFileInfo::exists(xml) && !ArchivoXMLSinTimbrar.trimmed().isEmpty() && QFileInfo::exists(ArchivoXMLSinTimbrar))
        QFile::remove(ArchivoXMLSinTimbrar);
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    // The version found in the file decides, not the one the window holds: a document outside
    // cfdi30 to cfdi40 is not printed.
    if (!cfd.CargarArchivo(xml) || cfd.Version < cfdi30 || cfd.Version > cfdi40) return false;
    const bool cartaPorte = ConCartaPorte && IDFacturaCartaPorte > 0;
    // The tables are loaded before ImprimeGuia, which hands the report whatever they hold at that
    // moment.
    if (cartaPorte) LlenarTablasCartaPorte(IDFacturaCartaPorte);
    CargarImpuestosPDF(IDFactura);
    return ImprimeGuia(cfd, pdf, IDFactura, mostrar, cartaPorte);
}

void TfrmAltaGuiaV33::CargarImpuestosPDF(int idFactura) {
    if (!tablas_) tablas_ = std::make_unique<TablasImpresion>();
    const QList<qv::report::Column> columnas = {
        qv::report::Column{QStringLiteral("impuesto")}, qv::report::Column{QStringLiteral("tasa")},
        qv::report::Column{QStringLiteral("importe")}, qv::report::Column{QStringLiteral("base")}};
    // One routine serves both taxes; only the query and the column names differ. The table is
    // cleared first so that the taxes of the document printed before do not show up in this one.
    const auto llena = [&](qv::report::TableConnection &t, qv::db::Query &q, const char *impuesto, const char *tasa,
                           const char *importe) {
        t.clear();
        t.setColumns(columnas);
        // The query is shared through qry and may still be open for another invoice. It is closed
        // before the new id is bound, and again after reading.
        q.close();
        q.bind(QStringLiteral("pIDFactura"), idFactura);
        for (q.open(); !q.eof(); q.next()) {
            const qv::Currency monto = q.field(QString::fromLatin1(importe)).asCurrency();
            // A rate with no amount gets no line: of rows with 160.00 and 0.00 only the first is
            // printed. The base column stays empty.
            if (monto <= qv::Currency()) continue;
            t.addRow({QString::fromLatin1(impuesto), qv::conMascara(q.field(QString::fromLatin1(tasa)).asCurrency()),
                      qv::conMascara(monto), QString()});
        }
        q.close();
    };
    llena(tablas_->iva, qry->TasasIVAFac, "IVA", "porcentajeiva", "iva");
    llena(tablas_->ieps, qry->TasasIEPSFac, "IEPS", "porcentajeieps", "ieps");
}

void TfrmAltaGuiaV33::LlenarTablasCartaPorte(int idFacturaCP) {
    // Several methods may be the first to need the tables, so each creates them if they are not
    // there yet and otherwise reuses them.
    if (!tablas_) tablas_ = std::make_unique<TablasImpresion>();
    for (const auto &c : conexionesCartaPorteGuia(*tablas_)) tablaDeVistaGuia(*c.tabla, c.vista, idFacturaCP);
}

// Writes the PDF and optionally shows it, from an already loaded document and already filled
// tables. The engine outlives the call, so the connections made here are undone before returning.
bool TfrmAltaGuiaV33::ImprimeGuia(TCFD &cfd, const QString &pdf, int idDocumento, bool mostrar, bool cartaPorte) {
    if (!PDFEngine) {
        // Created by this window and freed with it.
        PDFEngine = new TPDFEngine;
        PDFEngine->VersionCFDI = VersionCFDI;
        // Marks the engine as this window's own. closeEvent deletes it only with this mark, so an
        // engine set from elsewhere is left to its owner.
        motorPropio_ = true;
    }
    TPDFEngine &motor = *PDFEngine;
    TArgumentosGuia a;
    a.ArchivoRave = PlantillaGuia();
    a.ArchivoImagen1 = RutaPrograma + NomArchivoLogo;
    a.ArchivoImagen2 = RutaPrograma + NomCedula;
    a.IDDocumento = idDocumento;
    a.Fecha = ui->dtpFecha->dateTime();
    motor.IDFactura = idDocumento;
    if (!tablas_) tablas_ = std::make_unique<TablasImpresion>();
    // Remembers what was connected, so that exactly those names are disconnected at the end, with
    // or without the carta porte.
    QStringList conectadas;
    for (const auto &[conexion, tabla] :
         {std::pair{"cxnIVAFac", &tablas_->iva}, std::pair{"cxnIEPSFac", &tablas_->ieps}}) {
        motor.ConectarDatos(QString::fromLatin1(conexion), tabla);
        conectadas << QString::fromLatin1(conexion);
    }
    if (cartaPorte)
        for (const auto &c : conexionesCartaPorteGuia(*tablas_)) {
            motor.ConectarDatos(QString::fromLatin1(c.conexion), c.tabla);
            conectadas << QString::fromLatin1(c.conexion);
        }
    bool hecho = true;
    try {
        a.ArchivoPDF = pdf;
        a.Destino = qv::report::Destination::File;
        motor.GenerarPDFGuia(cfd, a);
        // The report runs a second time for the screen, with the file name cleared. It comes after
        // the file, so an error while writing the file also skips the preview.
        if (mostrar) {
            a.ArchivoPDF.clear();
            a.Destino = qv::report::Destination::Preview;
            motor.GenerarPDFGuia(cfd, a);
        }
    } catch (const qv::report::ReportError &e) {
        qv::ui::message(e.message(), qv::ui::Icon::Error);
        hecho = false;
    }
    // Reached after a ReportError as well, since the catch above does not return. Otherwise the
    // engine would keep pointers to tables that are refilled for the next document.
    for (const QString &c : conectadas) motor.ConectarDatos(c, nullptr);
    // The file's existence alone would not do: a PDF from an earlier run may lie there, so an
    // error in this run also counts.
    return hecho && QFileInfo::exists(pdf);
}

void TfrmAltaGuiaV33::btnVistaPreviaClick() {
    auto *u = ui.get();
    // A preview is for a waybill still being captured; one already saved has its stamped document.
    // GuardadoEnCurso also keeps out a second press while this one runs.
    if (GuardadoEnCurso || ModoConsulta || IDFactura > 0) return;
    GuardadoEnCurso = true;
    // Lowers the flag on every way out of the method, including the early returns below; left
    // raised, it would block later previews.
    struct Fin {
        TfrmAltaGuiaV33 *w;
        ~Fin() { w->GuardadoEnCurso = false; }
    } fin{this};
    HuboError = false;
    MensajeErrorGuia.clear();
    if (!CapturaValida()) return;
    const auto falla = [this](const QString &texto) {
        HuboError = true;
        qv::ui::message(texto.trimmed().isEmpty() ? QStringLiteral("No se pudo crear la vista previa") : texto,
                        qv::ui::Icon::Warning);
    };
    // The document is sealed: the key is opened (its password asked) before
    // the trial below writes anything.
    if (!AbreLlaveGuia()) return falla(MensajeErrorGuia);
    // The document is the one the save would stamp: built from the rows the
    // save writes, inside its unit of work, which is then undone.
    const bool cartaPorte = ConCartaPorte && u->pgcGuia->isTabVisible(u->pgcGuia->indexOf(u->tbsCartaPorte));
    // Declared outside the callback because it must outlive the unit of work: the rows it is built
    // from are gone once guardaGuia returns.
    qv::freight::CFDIGuia doc;
    const qv::freight::GuiaGuardada r =
        qv::freight::guardaGuia(GuiaDesdeVentana(), [&](const qv::freight::GuiaGuardada &g) {
            doc = qv::freight::documentoGuia(func->Conexion(), g.idFactura);
            // Both sets of print tables are read here for the same reason. After the undo their
            // queries would find no rows for these ids.
            if (doc && cartaPorte && g.idFacturaCP > 0) LlenarTablasCartaPorte(g.idFacturaCP);
            if (doc) CargarImpuestosPDF(g.idFactura);
        });
    // An empty document covers two cases: the save failed before the callback ran, or the document
    // could not be built from the rows. The document's own error is preferred, then the save's.
    if (!doc) return falla(!doc.error.isEmpty() ? doc.error : r.error);
    // A carta porte whose tab is hidden is taken out before sealing, so the XML and the print
    // agree.
    if (!cartaPorte) doc.cartaPorte.reset();
    QDir().mkpath(RutaFolio);
    qv::freight::TimbradoGuiaParametros p = ParametrosTimbradoGuia();
    p.opciones.sellar = true;
    QString porque;
    const QString xml = qv::freight::sellaVistaPreviaGuia(doc, p.opciones, porque);
    if (xml.isEmpty() || !QFileInfo::exists(xml)) return falla(porque);
    ArchivoXMLVistaPrevia = xml;
    // For issuer RFC AAA010101AAA and folio A12 the name is "AAA010101AAA - A12_SinTimbrar.pdf",
    // which keeps it apart from the stamped PDF.
    ArchivoPDFVistaPrevia = QDir(RutaFolio).filePath(doc.rfcEmisor.trimmed() + QStringLiteral(" - ") +
                                                     doc.serieFolio.trimmed() + QStringLiteral("_SinTimbrar.pdf"));
    // The id is 0 because no invoice row remains after the undo.
    ImprimeGuia(*doc.cfd, ArchivoPDFVistaPrevia, 0, true, doc.cartaPorte.has_value());
    if (TieneCorreo && qv::ui::confirm(QStringLiteral("¿Desea enviar por correo la vista previa?"))) {
        HuboError = false;
        EnviarCorreoVistaPrevia();
    }
}

void TfrmAltaGuiaV33::EnviarCorreoVistaPrevia() {
    HuboError = false;
    // Once the waybill has been saved, the stamped files are sent instead of the preview's.
    if (IDFactura > 0) return btnEnviarCorreoClick();
    if (!TieneCorreo || !DestinatarioCorreoGuia(true)) return;
    // Both paths are set only by a preview made in this window, so without one there is nothing to
    // attach.
    if (ArchivoPDFVistaPrevia.isEmpty() || !QFileInfo::exists(ArchivoPDFVistaPrevia) ||
        ArchivoXMLVistaPrevia.isEmpty() || !QFileInfo::exists(ArchivoXMLVistaPrevia)) {
        qv::ui::message(QStringLiteral("No se encuentra el archivo de Vista Previa. No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    if (!EnviaArchivosGuia(ArchivoXMLVistaPrevia, ArchivoPDFVistaPrevia)) HuboError = true;
}

void TfrmAltaGuiaV33::btnImprimirClick() {
    // The preview keeps events running: a second press while it is open
    // starts no second print.
    if (ImpresionEnCurso++ == 0) GenerarPDFGuia();
    ImpresionEnCurso = 0;
    btnLimpiarClick();
}

void TfrmAltaGuiaV33::btnCancelarClick() {
    auto *u = ui.get();
    if (NomArchivoXML.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        return;
    }
    // A local copy, which the provider's callback below captures by reference. That holds because
    // Ejecutar runs before this method returns.
    QString uuidSustitucion = FacturaSustitucion.uuid.trimmed();
    if (!qv::documents::motivoCancelacion(u->cbxMotivoCancel->currentIndex(), cbxCveMotivoCancel, CveMotivoCancelacion,
                                      uuidSustitucion))
        return;
    MensajeErrorGuia.clear();
    HuboError = false;
    // A waybill known only by its file takes its UUID from the file's stamp.
    if (UUID.trimmed().isEmpty()) {
        TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
        if (cfd.CargarArchivo(ArchivoGuia(QStringLiteral(".xml")))) {
            if (cfd.Version >= cfdi30 && cfd.Version <= cfdi40 && cfd.TieneTimbre() && Timbre_Obj::Timbre().Complemento)
                UUID = Timbre_Obj::Timbre().Complemento->Get_UUID().trimmed();
        } else if (NomPACDocumento == kFacturacionModernaGuia) {
            qv::ui::message(QStringLiteral("Falta el folio fiscal (UUID) para realizar la cancelación"));
            return;
        }
    }
    // Asked after the checks and before the steps are set up: up to here neither the provider nor
    // the books have been touched.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se cancelará la factura seleccionada ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // The steps are handed over as callbacks and Ejecutar runs them. Proveedor stays unset when
    // another provider stamped the waybill, so this one is not asked.
    CancelacionCFDI c;
    if (NomPACDocumento == kFacturacionModernaGuia)
        c.Proveedor = [this, &uuidSustitucion](const QString &uuid) {
            // The provider's credentials travel in the request only; no
            // message shown here carries them.
            return CancelarCFDISinFalla(uuid, CancelacionCFDI::Ajustes(RFCEmisor, UserPassPAC, UserIDPAC, URLTimbrado,
                                                                       CveMotivoCancelacion, uuidSustitucion));
        };
    c.Registrar = [this](const QString &uuid, const QString &code, const QString &message, QString &porque) {
        return CancelacionCFDI::Hecho(
            func->AltaFacturaCancelacion(IDFactura, uuid, QDateTime::currentDateTime(), code, message), porque);
    };
    c.CanceladaAntes = CancelacionCFDI::RegistroFacturas(dbmAdministrativo->cnnAdministrativo);
    c.Libros = [this](QString &porque) { return CancelacionCFDI::Hecho(func->CancelarFactura(IDFactura), porque); };
    // What the books would refuse is told before the SAT is asked; the
    // waybill is claimed meanwhile (no payment registered to it while the
    // SAT is asked) and released when the SAT does not cancel it.
    if (IDFactura > 0) {
        c.Impedimento = [this] {
            return CancelacionCFDI::ReservaFactura(dbmAdministrativo->cnnAdministrativo, IDFactura,
                                                   QStringLiteral("La guía"));
        };
        c.Liberar = [this] { CancelacionCFDI::LiberaFactura(dbmAdministrativo->cnnAdministrativo, IDFactura); };
    }
    const CancelacionCFDI::Resultado r = c.Ejecutar(UUID.trimmed());
    // Code and message in one line; trimming leaves an empty text when the provider gave no
    // answer, instead of a lone space.
    QString respuestaTexto = (ValorDeLista(c.Respuesta, QStringLiteral("code")) + QLatin1Char(' ') +
                              ValorDeLista(c.Respuesta, QStringLiteral("message")))
                                 .trimmed();
    // The SAT's answer stands whatever happens to its record: a record
    // refused is told beside it.
    if (!c.ErrorRegistro.isEmpty()) respuestaTexto += QLatin1Char(' ') + c.ErrorRegistro;
    if (r == CancelacionCFDI::Resultado::Cancelada) {
        if (c.ConsultoPAC) qv::ui::message(respuestaTexto);
        // Printed again without a preview, and before the window is cleared, because it reads
        // NomArchivoXML and IDFactura.
        GenerarPDFGuia(false);
        btnLimpiarClick();
        return;
    }
    HuboError = true;
    // The window is not cleared here, so the same waybill is still at hand while its books are
    // pending. It is also kept when the provider was not consulted and only the books' reason is
    // shown.
    if (r == CancelacionCFDI::Resultado::PendienteLibros) {
        qv::ui::message(CancelacionCFDI::AvisoPendiente(c.ErrorLibros), qv::ui::Icon::Warning);
    } else if (c.ConsultoPAC) {
        qv::ui::message(respuestaTexto, qv::ui::Icon::Warning);
        btnLimpiarClick();
    } else {
        qv::ui::message(c.ErrorLibros, qv::ui::Icon::Warning);
    }
}

void TfrmAltaGuiaV33::EnviarCorreoGuia() {
    HuboError = false;
    if (IDFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la factura"));
        HuboError = true;
        return;
    }
    const QString xml = ArchivoGuia(QStringLiteral(".xml")), pdf = ArchivoGuia(QStringLiteral(".pdf"));
    // No mail set up is not an error: HuboError stays false, so btnEnviarCorreoClick goes on to
    // clear the window.
    if (!TieneCorreo) return;
    if (!DestinatarioCorreoGuia(false)) return;
    if (xml.isEmpty() || !QFileInfo::exists(xml)) {
        qv::ui::message(QStringLiteral("No se encuentra el XML Timbrado de la factura. No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    // A missing PDF is made now from the XML just checked. The file is then looked for again,
    // since its presence on disk is what the mail needs.
    if (!QFileInfo::exists(pdf)) GenerarPDFGuia(false);
    if (!QFileInfo::exists(pdf)) {
        qv::ui::message(QStringLiteral("No se encuentra el PDF Timbrado de la factura. No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    if (!EnviaArchivosGuia(xml, pdf)) HuboError = true;
}

// Makes sure there is an address and fills in a blank subject and body. With enfocaConPanel the
// mail panel must also be enabled before the address box gets the focus.
bool TfrmAltaGuiaV33::DestinatarioCorreoGuia(bool enfocaConPanel) {
    auto *u = ui.get();
    if (u->edtPara->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está capturada la dirección de correo del cliente. No se envío correo. "));
        HuboError = true;
        // The page is switched first: isVisible() is false for a widget on a page not showing, and
        // the focus would never be set.
        u->pgcGuia->setCurrentWidget(u->tbsCSD);
        if (u->pnlCorreo->isVisible() && (!enfocaConPanel || u->pnlCorreo->isEnabled()) && u->edtPara->isVisible() &&
            u->edtPara->isEnabled())
            u->edtPara->setFocus();
        return false;
    }
    // Only blank fields are filled, so the clerk's own words stay. For number A-12 the subject
    // becomes "Factura: A-12".
    if (u->edtAsunto->text().trimmed().isEmpty()) u->edtAsunto->setText(QStringLiteral("Factura: ") + NumFacComp);
    if (u->Editor->toPlainText().trimmed().isEmpty())
        u->Editor->setPlainText(QStringLiteral("Envío Factura No. ") + NumFacComp);
    return true;
}

// Sends the two files with the text of the mail page. The body is escaped before its line breaks
// become <br>; the other way round the tags themselves would be escaped and shown as text.
bool TfrmAltaGuiaV33::EnviaArchivosGuia(const QString &xml, const QString &pdf) {
    auto *u = ui.get();
    // The stored password, else one typed for this mail only (never kept).
    const QString clave = qv::documents::claveCorreo(PasswordCorreo);
    // With no password, stored or typed, nothing is sent and the caller records the failure.
    if (clave.isEmpty()) return false;
    // The sender deciphers the stored form: the password in use is handed
    // over in that form, whether stored or typed.
    const bool enviado = func->EnviaCorreo(
        NombreCorreo, DireccionCorreo, UsuarioCorreo, func->EncriptaTexto(clave), HostSMTP,
        PuertoSMTP.trimmed().toInt(), u->edtAsunto->text(),
        u->Editor->toPlainText().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>\n")),
        u->edtPara->text().trimmed(), u->edtCC->text().trimmed(), CorreoCopia.trimmed(), xml, pdf, SSLCorreo);
    // MensajeError is shown in both cases, so it carries the result of a mail that went out as
    // well; only the icon differs.
    qv::ui::message(func->MensajeError, enviado ? qv::ui::Icon::Information : qv::ui::Icon::Warning);
    return enviado;
}

void TfrmAltaGuiaV33::btnEnviarCorreoClick() {
    HuboError = false;
    EnviarCorreoGuia();
    // After a failure the window keeps the waybill, so the address or the text can be corrected
    // and sent again.
    if (!HuboError) btnLimpiarClick();
}

void TfrmAltaGuiaV33::closeEvent(QCloseEvent *event) {
    auto *u = ui.get();
    // A captured waybill not saved yet is only left on Yes.
    if (IDFactura <= 0 && IDCliente > 0 && Totales.TotalPagar > qv::Currency() &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")) !=
            qv::ui::Answer::Yes) {
        // No and Cancel both keep the window open. The return below also skips the clean-up, so
        // the engine remains for further printing.
        event->ignore();
        if (u->pgcGuia->currentWidget() == u->tbsCSD && u->btnGuardar->isVisible() && u->btnGuardar->isEnabled())
            u->btnGuardar->setFocus();
        return;
    }
    if (motorPropio_ && PDFEngine) {
        delete PDFEngine;
        // Set to null so that ImprimeGuia creates a new engine if this window is shown and prints
        // again.
        PDFEngine = nullptr;
        motorPropio_ = false;
    }
    QWidget::closeEvent(event);
}
