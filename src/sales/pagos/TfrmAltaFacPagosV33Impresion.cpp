// Preview, PDF, printing and mail of a payment receipt.  Both PDFs come from
// the receipt's CFDI file through the PDF engine: the preview from the
// unstamped document of a receipt being captured, the receipt's own PDF from
// the stamped document.  Mail goes through the company's SMTP server.
#include "cfdi/TCFD.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/net/SmtpClient.h"
#include "platform/report/DataConnection.h"
#include "platform/report/TemplatePath.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Espera.h"
#include "platform/ui/Grid.h"
#include "documents/FormatosFactura.h"
#include "documents/TablaImpresion.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <exception>

using namespace qv::documents;

// Static, so all instances of the window share one value; EnviaCorreoSMTP passes it to the SMTP
// client as caFile.
QString TfrmAltaFacPagosV33::CorreoCA;

namespace {
// Nonzero while btnImprimirClick is drawing. It is one counter for the whole program, not a
// member, so a drawing under way in one window also holds back the drawing in another.
int imprimiendoPDF = 0;

// The combo and the list run in parallel: row 2 of the combo reads item 2 of the list, so both
// must be filled in the same order. With no row chosen currentIndex is -1 and the result is an
// empty string.
QString en(QComboBox *combo, const qv::ui::Lista &lista) {
    const int i = combo->currentIndex();
    return i >= 0 ? lista.item(i) : QString();
}
}  // namespace

// Must run once per window: Qt does not merge repeated connections to lambdas, so a second call
// would make each click run its handler twice. Passing this as context drops the connections when
// the window is destroyed.
void TfrmAltaFacPagosV33::ConectarImpresion() {
    auto *u = ui.get();
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(u->btnVerPDF, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnEnviarCorreo, &QPushButton::clicked, this, [this] { btnEnviarCorreoClick(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    // editingFinished comes from Enter or loss of focus, not from setText, so text set by code
    // does not reach RFCCliente this way; btnVistaPreviaClick reads the field again for itself.
    connect(u->edtRFCCliente, &QLineEdit::editingFinished, this, [this] { edtRFCClienteExit(); });
}

void TfrmAltaFacPagosV33::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("frmAltaFacPagosV33"), QString());
    // fromUserInput takes a local path as well as a web address. An empty result opens nothing.
    if (!doc.trimmed().isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(doc.trimmed()));
}

void TfrmAltaFacPagosV33::edtRFCClienteExit() {
    RFCCliente = ui->edtRFCCliente->text();
}

// Picks the template by precedence: a file typed in the window, then the branch's template when
// conSucursal asks for it, then the receipt's own, then a default built from the version. "4.0"
// gives "ReciboPago40" and "3.3" gives "ReciboPago33".
QString TfrmAltaFacPagosV33::PlantillaPDF(bool conSucursal) const {
    const QString editada = ui->edtNomRave->text().trimmed();
    // A typed name counts only if it is an existing file; anything else is passed over without a
    // message and the next choices apply.
    if (!editada.isEmpty() && QFileInfo(editada).isFile()) return editada;
    QString nombre = NomArchivoRave.trimmed();
    if (conSucursal && IDSucursal > 0 && !NomArchivoRaveSucursal.trimmed().isEmpty())
        nombre = NomArchivoRaveSucursal.trimmed();
    // The receipt templates of the version when the folio names none.
    if (nombre.isEmpty())
        nombre = QStringLiteral("ReciboPago") + QString(VersionCFDI.trimmed()).remove(QLatin1Char('.'));
    return nombre;
}

// Loads the CFDI file, fills the arguments and has the engine write the PDF, then show it when
// enPantalla is set. A document that cannot be loaded gives false with no message, while an engine
// error shows its text first, so a caller that needs the PDF must check the result or the file.
bool TfrmAltaFacPagosV33::DibujaPDF(const QString &xml, const QString &pdf, int idDocumento, bool enPantalla,
                                    bool conTextos, const QString &plantilla) {
    // The engine is created on first use and kept between drawings, so data that GeneraPDFTimbrado
    // connected to it beforehand is still connected here.
    if (!PDFEngine) {
        PDFEngine = std::make_shared<TPDFEngine>();
        PDFEngine->VersionCFDI = VersionCFDI;
    }
    // Whatever is not exactly "4.0" after trimming is read as 3.3.
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    bool cargado = false;
    try {
        cargado = cfd.CargarArchivo(xml);
    } catch (const std::exception &) {
        cargado = false;
    }
    if (!cargado || cfd.Version < cfdi30 || cfd.Version > cfdi40) return false;
    TArgumentosPDF a;
    a.ArchivoPDF = pdf;
    a.ArchivoRave = plantilla;
    if (!NomArchivoLogo.trimmed().isEmpty()) a.ArchivoImagen1 = RutaPrograma + NomArchivoLogo.trimmed();
    if (!NomCedula.trimmed().isEmpty()) a.ArchivoImagen2 = RutaPrograma + NomCedula.trimmed();
    a.IDDocumento = idDocumento;
    a.Copias = 1;
    a.Fecha = ui->dtpFecha->dateTime();
    // These texts come from the window's fields, not from the document. The preview asks for them;
    // drawings of the stamped document leave these arguments at their defaults.
    if (conTextos) {
        a.TelCliente = TelefonosCliente.simplified();
        a.EmailCliente = EmailCliente.trimmed();
        a.NomUsoCFDI = en(ui->cbxUsoCFDI, cbxNomUsoCFDI);
        a.NomFormaPago = NomFormaPago;
        a.ReceptorCalle = CalleCliente;
        a.ReceptorNoExterior = NumExteriorCliente;
        a.ReceptorNoInterior = NumInteriorCliente;
        a.ReceptorColonia = ColoniaCliente;
        a.ReceptorLocalidad = LocalidadCliente;
        a.ReceptorMunicipio = MunicipioCliente;
        a.ReceptorEstado = EstadoCliente;
        // The number only tests the code; the text is what is passed. "06700" converts to 6700 and
        // goes out with its leading zero, while "00000" or letters convert to 0 and go out empty.
        a.ReceptorCodigoPostal = CPCliente.trimmed().toInt() > 0 ? CPCliente.trimmed() : QString();
        a.ReceptorPais = PaisCliente;
        a.NomRegimen = NomRegimenEmpresa;
        a.EmisorCalle = CalleEmpresa;
        a.EmisorNoExterior = NumExteriorEmpresa;
        a.EmisorNoInterior = NumInteriorEmpresa;
        a.EmisorColonia = ColoniaEmpresa;
        a.EmisorLocalidad = LocalidadEmpresa;
        a.EmisorMunicipio = LocalidadEmpresa;
        a.EmisorEstado = EstadoEmpresa;
        a.EmisorCodigoPostal = CPEmpresa;
        a.EmisorPais = PaisEmpresa;
    }
    try {
        // The file is written before the preview is shown, with the same arguments. If writing
        // throws, no preview appears; if only the preview throws, the result is false though the
        // file was already written.
        a.Destino = qv::report::Destination::File;
        PDFEngine->GenerarPDF(cfd, a);
        if (enPantalla) {
            a.Destino = qv::report::Destination::Preview;
            PDFEngine->GenerarPDF(cfd, a);
        }
    } catch (const std::exception &e) {
        qv::ui::message(QString::fromUtf8(e.what()), qv::ui::Icon::Error);
        return false;
    }
    return true;
}

void TfrmAltaFacPagosV33::btnVistaPreviaClick() {
    auto *u = ui.get();
    // Both are cleared first because they are read after the builder runs: an old error would stop
    // a good preview, and an old text would be shown as this one's reason.
    HuboError = false;
    MensajeValidacion.clear();
    // What the builders read, taken from the capture.
    CveUsoCFDI = en(u->cbxUsoCFDI, cbxCveUsoCFDI);
    CveFormaPago = en(u->cbxFormaPago, cbxCveFormaPago);
    NomFormaPago = en(u->cbxFormaPago, cbxNomFormaPago);
    FormaPago = u->cbxFormaPago->currentText();
    const QString banc = en(u->cbxFormaPago, cbxBancarizado).trimmed();
    // Any text other than "0" or "false" in any case counts as yes: "1" and "True" give true,
    // while "0", "False" and an empty value give false.
    Bancarizado = !banc.isEmpty() && banc != QLatin1String("0") && banc.toLower() != QLatin1String("false");
    RFCCtaOrd = u->edtRFCCtaOrd->text().trimmed();
    CtaOrdenante = u->edtCtaOrdenante->text().trimmed();
    NomBancoOrd = u->cbxNomBancoOrd->currentText();
    CuentaBancariaBen = en(u->cbxCtaBancoBen, cbxCuentaBan);
    NomBancoBen = en(u->cbxCtaBancoBen, cbxBanco);
    RFCCtaBen = en(u->cbxCtaBancoBen, cbxRFCCtaBen);
    ClabeBen = en(u->cbxCtaBancoBen, cbxClabeBen);
    CtaBeneficiario = CuentaBancariaBen;
    CveRegimenEmpresa = en(u->cbxRegimen, cbxCveRegimen);
    LugarExpedicion = u->edtLugarExp->text().trimmed();
    UUID.clear();
    const int im = u->cbxMoneda->currentIndex();
    TipoMoneda = cbxTipoMoneda.item(im);
    CveMoneda = cbxCveMoneda.item(im);
    TipoCambio = tipoCambioCapturado();
    MontoPago = importeDe(u->edtMonto->text());
    RFCCliente = u->edtRFCCliente->text();
    NomCliente = u->edtNomCliente->text();
    const QDate fecha = QDate::fromString(u->edtFechaPago->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    // A date that does not exist, such as 31/02/2024, stops the preview here, before the builder
    // writes anything.
    if (!fecha.isValid()) {
        qv::ui::message(QStringLiteral("La fecha de pago no es una fecha válida"), qv::ui::Icon::Warning);
        return;
    }
    const QString hora = u->edtHora->text().trimmed();
    // ":  :" is what trimming leaves of a time field with only its separators, so it is taken as
    // midnight, like an empty one.
    QTime t = hora.isEmpty() || hora == QLatin1String(":  :") ? QTime(0, 0)
                                                              : QTime::fromString(hora, QStringLiteral("hh:mm:ss"));
    // Unlike the date, a time that cannot be read, such as 25:00:00, does not stop the preview; it
    // becomes 00:00:00.
    if (!t.isValid()) t = QTime(0, 0);
    FechaPago = QDateTime(fecha, t);

    // A preview is never stamped nor stored, and is drawn from the capture
    // (never from a receipt saved earlier in this window).
    const bool ok = VersionCFDI.trimmed() == QLatin1String("4.0") ? GeneraComprobante40(0) : GeneraComprobante33(0);
    // Either signal stops the preview. The builder's own text is shown when it left one, the
    // general message otherwise.
    if (!ok || HuboError) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty() ? QStringLiteral("No se pudo crear la vista previa")
                                                              : MensajeValidacion,
                        qv::ui::Icon::Warning);
        return;
    }
    if (ArchivoXML.trimmed().isEmpty() || !QFileInfo::exists(ArchivoXML)) {
        qv::ui::message(QStringLiteral("No se pudo crear la vista previa"), qv::ui::Icon::Warning);
        return;
    }
    // The suffix keeps the preview from overwriting the stamped PDF of the same base name.
    // EnviaCorreoVistaPrevia builds this name again to find the attachment, so both must change
    // together.
    const QString pdf = RutaSalida + QLatin1Char('/') + NomArchivoXML + QStringLiteral("_SinTimbrar.pdf");
    QFile::remove(RutaPrograma + QStringLiteral("CFD2PDF.bat"));
    if (!DibujaPDF(ArchivoXML, pdf, 0, true, true, PlantillaPDF(true))) return;
    if (TieneCorreo && qv::ui::confirm(QStringLiteral("¿Desea enviar por correo la vista previa?"))) {
        HuboError = false;
        EnviaCorreoVistaPrevia();
    }
}

void TfrmAltaFacPagosV33::GeneraPDFTimbrado() {
    // The name is looked up only when the window holds none and the receipt has an ID; a name
    // already held is kept.
    if (NomArchivoXML.trimmed().isEmpty() && IDFactura > 0) {
        func->AltaFactxml();
        func->NomArchivoXMLFactura(IDFactura, NomArchivoXML);
    }
    if (NomArchivoXML.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        return;
    }
    const QString xml = RutaSalida + QLatin1Char('/') + NomArchivoXML + QStringLiteral(".xml");
    const QString pdf = RutaSalida + QLatin1Char('/') + NomArchivoXML + QStringLiteral(".pdf");
    ArchivoXMLCorreo = xml;
    ArchivoPDFCorreo = pdf;
    // The stamped document kept in the database serves when its file is gone.
    if (!QFileInfo::exists(xml) && XMLDoc.contains(QStringLiteral("TimbreFiscalDigital"))) {
        // QSaveFile writes to a temporary file and puts it in place on commit, so a broken write
        // leaves no truncated .xml for the existence checks below to accept.
        QSaveFile f(xml);
        if (f.open(QIODevice::WriteOnly)) {
            f.write((XMLDoc + QLatin1Char('\n')).toUtf8());
            f.commit();
        }
    }
    // The working document goes only once the stamped one is on disk; until then it is kept.
    if (QFileInfo::exists(xml) && !ArchivoXML.isEmpty() && QFileInfo::exists(ArchivoXML)) QFile::remove(ArchivoXML);
    QFile::remove(RutaPrograma + QStringLiteral("CFD2PDF.bat"));

    QString plantilla = PlantillaPDF(true);
    std::unique_ptr<qv::report::TableConnection> pagos;
    if (UsaPagosMultiples()) {
        // Receipts of several payments have a template of their own that
        // lists every payment; without one the receipt's template serves.
        QString varios = QString(plantilla).remove(QStringLiteral(".rav")).trimmed() + QStringLiteral("_M.rav");
        // "Recibo.rav" becomes "Recibo_M.rav", and a name without extension, such as
        // "ReciboPago40", becomes "ReciboPago40_M.rav". The payments are read only when that
        // template exists.
        if (QFileInfo::exists(qv::report::templatePath(varios))) {
            plantilla = varios;
            pagos = std::make_unique<qv::report::TableConnection>();
            qv::db::Query &q = qry->FacComplPago;
            // The query object is shared through qry, so it is closed before the new ID is bound
            // and again once the table has been filled.
            q.close();
            q.bind(QStringLiteral("pIDFactura"), IDFactura);
            q.open();
            qv::documents::tablaDeConsulta(*pagos, q);
            q.close();
        }
    }
    // DibujaPDF would create the engine too, but the payments must be connected before it is
    // called.
    if (!PDFEngine) {
        PDFEngine = std::make_shared<TPDFEngine>();
        PDFEngine->VersionCFDI = VersionCFDI;
    }
    if (pagos) PDFEngine->ConectarDatos(QStringLiteral("cxnPagosDet"), pagos.get());
    DibujaPDF(xml, pdf, IDFactura, true, false, plantilla);
    // The engine outlives this method but pagos does not, and the engine was given a bare pointer,
    // so it must be disconnected before the return. DibujaPDF turns standard exceptions into
    // false, so a failed drawing still reaches this line.
    if (pagos) PDFEngine->ConectarDatos(QStringLiteral("cxnPagosDet"), nullptr);
}

void TfrmAltaFacPagosV33::btnImprimirClick() {
    // A click that arrives while a drawing is under way skips the drawing and only clears the
    // form.
    if (imprimiendoPDF == 0) {
        ++imprimiendoPDF;
        GeneraPDFTimbrado();
        imprimiendoPDF = 0;
    }
    btnLimpiarClick();
}

// Expects preparaCorreo and claveCorreo to have succeeded first, since it takes recipient, subject
// and body from the window and the password from ClaveCorreo as they stand. A failure shows the
// server's error and sets HuboError, which btnEnviarCorreoClick reads.
bool TfrmAltaFacPagosV33::EnviaCorreoSMTP(const QStringList &adjuntos) {
    auto *u = ui.get();
    qv::net::SmtpSettings servidor;
    servidor.host = HostSMTP.trimmed();
    servidor.port = PuertoSMTP;
    servidor.user = UsuarioCorreo.trimmed();
    servidor.password = ClaveCorreo;
    // With CorreoSSL on, port 465 encrypts from the first byte and other ports, such as 587, start
    // plain and upgrade with STARTTLS. With it off the port does not matter.
    servidor.security = !CorreoSSL             ? qv::net::SmtpSecurity::None
                        : servidor.port == 465 ? qv::net::SmtpSecurity::ImplicitTls
                                               : qv::net::SmtpSecurity::StartTls;
    servidor.caFile = CorreoCA;
    qv::net::MailMessage m;
    m.fromName = NombreCorreo;
    m.fromAddress = DireccionCorreo.trimmed();
    m.subject = u->edtAsunto->text();
    m.htmlBody = u->Editor->toHtml();
    m.to = qv::net::SmtpClient::splitAddresses(u->edtPara->text().trimmed());
    // The copy goes as bcc, so the customer does not see its addresses.
    if (!CorreoCopia.trimmed().isEmpty()) m.bcc = qv::net::SmtpClient::splitAddresses(CorreoCopia.trimmed());
    m.attachments = adjuntos;
    // The window paints but takes no input while the server answers.
    qv::ui::Espera espera(QStringLiteral("Enviando el correo..."), this);
    const qv::net::SmtpResult r = qv::net::SmtpClient::send(servidor, m);
    if (!r.sent()) {
        qv::ui::message(r.error, qv::ui::Icon::Error);
        HuboError = true;
        return false;
    }
    qv::ui::message(QStringLiteral("Se envió correctamente el correo a la dirección:") + u->edtPara->text().trimmed());
    return true;
}

namespace {
// Recipient, subject and body before a sending; false (with its message)
// when there is no recipient.
bool preparaCorreo(TfrmAltaFacPagosV33 &w) {
    auto *u = w.ui.get();
    if (u->edtPara->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está capturada la dirección de correo del cliente. No se envío correo. "),
                        qv::ui::Icon::Warning);
        w.HuboError = true;
        // The page is brought forward before the focus is set, so that the user sees the field to
        // fill in.
        u->pgcFactura->setCurrentWidget(u->tbsDocElec);
        if (u->pnlCorreo->isVisibleTo(&w) && u->edtPara->isEnabled()) u->edtPara->setFocus();
        return false;
    }
    // Subject and body are filled only when blank, so text the user typed is kept. A SerieFolio of
    // "P125" gives the subject "Factura: P125".
    if (u->edtAsunto->text().trimmed().isEmpty()) u->edtAsunto->setText(QStringLiteral("Factura: ") + w.SerieFolio);
    if (u->Editor->toPlainText().trimmed().isEmpty())
        u->Editor->setPlainText(QStringLiteral("Envío Factura No. ") + w.SerieFolio);
    return true;
}
// The company's password, else one asked for this sending.
bool claveCorreo(TfrmAltaFacPagosV33 &w) {
    w.ClaveCorreo = w.PasswordCorreo;
    if (w.ClaveCorreo.trimmed().isEmpty())
        w.ClaveCorreo = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE DEL CORREO"),
                                         QStringLiteral("Introduzca su Clave de Correo"), QString(), true)
                            .value_or(QString());
    // Covers a cancelled dialog as well as a blank entry, because value_or turns the cancel into
    // an empty string.
    if (w.ClaveCorreo.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Necesita capturar la contraseña de su correo. No se envió el correo"),
                        qv::ui::Icon::Warning);
        w.HuboError = true;
        return false;
    }
    return true;
}
}  // namespace

void TfrmAltaFacPagosV33::EnviaCorreoVistaPrevia() {
    HuboError = false;
    if (!TieneCorreo) return;
    if (!preparaCorreo(*this)) return;
    const QString pdf = RutaSalida + QLatin1Char('/') + NomArchivoXML + QStringLiteral("_SinTimbrar.pdf");
    if (!QFileInfo::exists(pdf)) {
        qv::ui::message(QStringLiteral("No se encuentra el archivo de Vista Previa. No se puede enviar el correo"),
                        qv::ui::Icon::Warning);
        HuboError = true;
        return;
    }
    // Asked last, once the recipient and the file are known to be there, so nobody types a
    // password for a mail that cannot go.
    if (!claveCorreo(*this)) return;
    ui->Editor->setPlainText(ui->Editor->toPlainText() + QStringLiteral(" (Vista Previa)"));
    EnviaCorreoSMTP({pdf});
    // Cleared whether or not the mail went out, so each sending takes the password afresh through
    // claveCorreo.
    ClaveCorreo.clear();
}

void TfrmAltaFacPagosV33::EnviaCorreoComplemento() {
    HuboError = false;
    if (IDFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado el complemento"), qv::ui::Icon::Warning);
        HuboError = true;
        return;
    }
    if (NomArchivoXML.trimmed().isEmpty()) func->NomArchivoXMLFactura(IDFactura, NomArchivoXML);
    ArchivoXMLCorreo = RutaSalida + QLatin1Char('/') + NomArchivoXML + QStringLiteral(".xml");
    ArchivoPDFCorreo = RutaSalida + QLatin1Char('/') + NomArchivoXML + QStringLiteral(".pdf");
    // Returns with HuboError still false, so btnEnviarCorreoClick goes on to clear the form as
    // after a sending.
    if (!TieneCorreo) return;
    if (!preparaCorreo(*this)) return;
    if (!QFileInfo::exists(ArchivoXMLCorreo)) {
        qv::ui::message(QStringLiteral("No se encuentra el XML Timbrado de la factura. No se puede enviar el correo"),
                        qv::ui::Icon::Warning);
        HuboError = true;
        return;
    }
    // An existing PDF is attached as it is. A missing one is drawn from the stamped XML, which is
    // why the XML is checked first; it is drawn without a preview and without the branch's
    // template.
    if (!QFileInfo::exists(ArchivoPDFCorreo))
        DibujaPDF(ArchivoXMLCorreo, ArchivoPDFCorreo, IDFactura, false, false, PlantillaPDF(false));
    // Testing the file rather than DibujaPDF's result covers both cases, the PDF found and the one
    // just drawn.
    if (!QFileInfo::exists(ArchivoPDFCorreo)) {
        qv::ui::message(QStringLiteral("No se encuentra el PDF Timbrado de la factura. No se puede enviar el correo"),
                        qv::ui::Icon::Warning);
        HuboError = true;
        return;
    }
    if (!claveCorreo(*this)) return;
    EnviaCorreoSMTP({ArchivoXMLCorreo, ArchivoPDFCorreo});
    ClaveCorreo.clear();
}

void TfrmAltaFacPagosV33::btnEnviarCorreoClick() {
    HuboError = false;
    EnviaCorreoComplemento();
    // After an error the form keeps its data, so the user can correct it and send again.
    if (!HuboError) btnLimpiarClick();
}
