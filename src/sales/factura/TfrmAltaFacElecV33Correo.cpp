// Mailing an invoice to the customer with the company's mail settings: the
// preview's PDF before saving, the stamped XML and its PDF after.  The mail
// goes out over SMTP from here (Tfunc::EnviaCorreo), so the window learns
// whether the server took it.
#include "data/Tfunc.h"
#include "documents/SalidaDocumento.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Espera.h"
#include "sales/factura/ImpresionVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QFileInfo>
#include <QTextCursor>

namespace {

bool disponibleCorreo(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

// The recipient, and the subject and body a blank one stands for.  False,
// after its message, without a recipient.
bool destinatarioYTextos(TfrmAltaFacElecV33 &w) {
    auto *u = w.ui.get();
    if (u->edtPara->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está capturada la dirección de correo del cliente. No se envío correo. "));
        w.HuboError = true;
        u->pgcFactura->setCurrentWidget(u->tbsDocElec);
        if (disponibleCorreo(u->gbxCorreo) && disponibleCorreo(u->edtPara)) u->edtPara->setFocus();
        return false;
    }
    if (u->edtAsunto->text().trimmed().isEmpty()) u->edtAsunto->setText(QStringLiteral("Factura: ") + w.SerieFolio);
    if (u->mmoMensaje->toPlainText().trimmed().isEmpty())
        u->mmoMensaje->setPlainText(QStringLiteral("Envío Factura No. ") + w.SerieFolio);
    return true;
}

// The mail password: the stored one, else typed for this mail only (never
// kept).  The box hides what is typed.  Empty, after its message, when none.
QString claveCorreo(TfrmAltaFacElecV33 &w) {
    const QString clave = qv::documents::claveCorreo(w.PasswordCorreo);
    if (clave.isEmpty()) w.HuboError = true;
    return clave;
}

// The body as the message's HTML: the editor's plain text, escaped, with its
// line breaks kept.
QString cuerpoHtml(const QString &texto) {
    return texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
}

void envia(TfrmAltaFacElecV33 &w, const QString &xml, const QString &pdf, const QString &clave) {
    auto *u = w.ui.get();
    const QString ssl = w.CorreoSSL.trimmed();
    // The window paints but takes no input while the server answers.
    qv::ui::Espera espera(QStringLiteral("Enviando el correo..."), &w);
    // The sender deciphers the stored form: the password in use is handed
    // over in that form, whether stored or typed.
    const bool enviado = func->EnviaCorreo(
        w.NombreCorreo, w.DireccionCorreo, w.UsuarioCorreo, func->EncriptaTexto(clave), w.HostSMTP,
        w.PuertoSMTP.trimmed().toInt(), u->edtAsunto->text(), cuerpoHtml(u->mmoMensaje->toPlainText()),
        u->edtPara->text().trimmed(), u->edtCC->text().trimmed(), w.CorreoCopia.trimmed(), xml, pdf,
        !ssl.isEmpty() && ssl != QLatin1String("0"));
    if (!enviado) w.HuboError = true;
    qv::ui::message(func->MensajeError, enviado ? qv::ui::Icon::Information : qv::ui::Icon::Warning);
}

}  // namespace

void TfrmAltaFacElecV33::EnviarCorreoVistaPrevia() {
    HuboError = false;
    if (IDFactura > 0) {
        EnviarCorreoFactura();
        return;
    }
    if (!TieneCorreo) return;
    if (!destinatarioYTextos(*this)) return;
    const QString pdf = ImpresionVentanaFactura(*this).ArchivoSalida(QStringLiteral("_SinTimbrar.pdf"));
    if (pdf.isEmpty() || !QFileInfo::exists(pdf)) {
        qv::ui::message(QStringLiteral("No se encuentra el archivo de Vista Previa. No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    const QString clave = claveCorreo(*this);
    if (clave.isEmpty()) return;
    QTextCursor fin(ui->mmoMensaje->document());
    fin.movePosition(QTextCursor::End);
    fin.insertText(QStringLiteral(" (Vista Previa)"));
    envia(*this, QString(), pdf, clave);
}

void TfrmAltaFacElecV33::EnviarCorreoFactura() {
    HuboError = false;
    if (IDFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la factura"));
        HuboError = true;
        return;
    }
    ArchivoXMLTimbrado = ImpresionVentanaFactura(*this).ArchivoSalida(QStringLiteral(".xml"));
    ArchivoPDFTimbrado = ImpresionVentanaFactura(*this).ArchivoSalida(QStringLiteral(".pdf"));
    if (!TieneCorreo) return;
    if (!destinatarioYTextos(*this)) return;
    if (ArchivoXMLTimbrado.isEmpty() || !QFileInfo::exists(ArchivoXMLTimbrado)) {
        qv::ui::message(QStringLiteral("No se encuentra el XML Timbrado de la factura. No se puede enviar el correo"));
        HuboError = true;
        return;
    }
    if (!QFileInfo::exists(ArchivoPDFTimbrado)) {
        ImpresionVentanaFactura(*this).GenerarPDFFactura(false);
        if (!QFileInfo::exists(ArchivoPDFTimbrado)) {
            qv::ui::message(
                QStringLiteral("No se encuentra el PDF Timbrado de la factura. No se puede enviar el correo"));
            HuboError = true;
            return;
        }
    }
    const QString clave = claveCorreo(*this);
    if (clave.isEmpty()) return;
    envia(*this, ArchivoXMLTimbrado, ArchivoPDFTimbrado, clave);
}

void TfrmAltaFacElecV33::btnEnviarCorreoClick() {
    HuboError = false;
    EnviarCorreoFactura();
    if (!HuboError) btnLimpiarClick();
}
