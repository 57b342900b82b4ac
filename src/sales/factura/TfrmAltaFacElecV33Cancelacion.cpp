// Cancelling an invoice: at the SAT through the stamping provider when the
// provider stamped it, and in the books in every case (the invoice marked
// cancelled and its ledger lines reversed).  The books are checked first
// (an invoice with a stamped payment receipt, a deposit or a stamped note is
// never sent to the SAT), and the books follow the SAT: an invoice the
// provider did not cancel stays as it was.
#include "cfdi/ClientePAC.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/CancelacionCFDI.h"
#include "documents/SalidaDocumento.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/ImpresionVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaFacElecV33.h"

using namespace qv::documents;

namespace {

const QString kFacturacionModerna = QStringLiteral("Facturación Moderna");

// The provider's answer as the user reads it: its code, a blank and its
// message.  With no answer read ("0000": a time-out, an answer cut short, no
// connection) the request may still have reached the SAT, so the user is
// not told it was not sent: the invoice stays claimed and cancelling it
// again tells what the SAT did.
QString textoRespuesta(const QStringList &respuesta) {
    const QString code = ValorDeLista(respuesta, QStringLiteral("code"));
    QString texto = code + QLatin1Char(' ') + ValorDeLista(respuesta, QStringLiteral("message"));
    if (code.trimmed() == QLatin1String("0000"))
        texto += QStringLiteral(". No se recibió la respuesta del SAT: la solicitud pudo haber llegado. Vuelva a "
                                "cancelarla para saber si quedó cancelada. ");
    return texto;
}

// Entering a firm tells the cancellations left half-way.
[[maybe_unused]] const bool avisoCancelacionesSinTerminar = [] {
    TfrmMenuPublico::AvisosAlEntrar().push_back([] {
        if (!dbmAdministrativo || !func) return QString();
        return CancelacionCFDI::AvisoSinTerminar(CancelacionCFDI::SinTerminarAlEntrar(
            func->Conexion(), dbmAdministrativo->IDEmpresa, QDateTime::currentDateTime()));
    });
    return true;
}();

bool tieneCodigo(const QStringList &respuesta) {
    for (const QString &l : respuesta)
        if (l.startsWith(QLatin1String("code="))) return true;
    return false;
}

}  // namespace

void TfrmAltaFacElecV33::btnCancelarClick() {
    auto *u = ui.get();
    if (NomArchivo.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        return;
    }
    if (!qv::documents::motivoCancelacion(u->cbxMotivoCancel->currentIndex(), cbxCveMotivoCancel, CveMotivoCancelacion,
                                      UUIDSus))
        return;
    MensajeValidacion.clear();
    HuboError = false;

    // An invoice known only by its file takes its UUID from the file's stamp.
    const QString archivo = ImpresionVentanaFactura(*this).ArchivoSalida(QStringLiteral(".xml"));
    if ((IDFactura <= 0 || UUID.trimmed().isEmpty()) && !archivo.isEmpty()) {
        TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
        if (cfd.CargarArchivo(archivo) && cfd.Version >= cfdi30 && cfd.Version <= cfdi40 && cfd.TieneTimbre() &&
            Timbre_Obj::Timbre().Complemento) {
            XMLDoc = cfd.Documento.XML();
            UUID = Timbre_Obj::Timbre().Complemento->Get_UUID().trimmed();
        }
    }

    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se cancelará la factura seleccionada ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;

    // The provider is asked only when it stamped the invoice; its first
    // address, then (except for a test user) the second one.
    CancelacionCFDI c;
    if (NomPACDocumento == kFacturacionModerna)
        c.Proveedor = [this](const QString &uuid) {
            // The provider's credentials travel in the request only; no
            // answer or message shown here carries them.
            const auto configuracion = [&](const QString &url) {
                return CancelacionCFDI::Ajustes(RFCEmpresa, UserPassPAC, UserIDPAC, url, CveMotivoCancelacion, UUIDSus);
            };
            QStringList respuesta = CancelarCFDISinFalla(uuid, configuracion(URLTimbrado));
            const bool pruebas = dbmAdministrativo->TipoUsuario.trimmed().toUpper() == QLatin1String("PRUEBAS");
            if (tieneCodigo(respuesta) && !pruebas)
                respuesta = CancelarCFDISinFalla(uuid, configuracion(URLTimbradoResp));
            return respuesta;
        };
    c.Registrar = [this](const QString &uuid, const QString &code, const QString &message, QString &porque) {
        IDFacturaCancelacion = func->AltaFacturaCancelacion(IDFactura, uuid, Ahora(), code, message);
        if (IDFacturaCancelacion <= 0) porque = func->MensajeError;
        return IDFacturaCancelacion > 0;
    };
    c.CanceladaAntes = CancelacionCFDI::RegistroFacturas(dbmAdministrativo->cnnAdministrativo);
    c.Libros = [this](QString &porque) { return CancelacionCFDI::Hecho(func->CancelarFactura(IDFactura), porque); };
    // What the books would refuse is told before the SAT is asked.
    // Claimed at the same time (no payment is registered to it while the
    // SAT is asked), and released when the SAT does not cancel it.
    if (IDFactura > 0) {
        c.Impedimento = [this] {
            return CancelacionCFDI::ReservaFactura(dbmAdministrativo->cnnAdministrativo, IDFactura);
        };
        c.Liberar = [this] { CancelacionCFDI::LiberaFactura(dbmAdministrativo->cnnAdministrativo, IDFactura); };
    }
    const CancelacionCFDI::Resultado r = c.Ejecutar(UUID.trimmed());
    QString respuestaTexto = textoRespuesta(c.Respuesta);
    // The SAT's answer stands whatever happens to its record: a record
    // refused is told beside it.
    if (!c.ErrorRegistro.isEmpty()) respuestaTexto += QLatin1Char(' ') + c.ErrorRegistro;
    switch (r) {
        case CancelacionCFDI::Resultado::Cancelada:
            if (c.ConsultoPAC) qv::ui::message(respuestaTexto);
            ImpresionVentanaFactura(*this).GenerarPDFFactura();
            btnLimpiarClick();
            return;
        case CancelacionCFDI::Resultado::PendienteLibros:
            HuboError = true;
            qv::ui::message(CancelacionCFDI::AvisoPendiente(c.ErrorLibros), qv::ui::Icon::Warning);
            return;
        case CancelacionCFDI::Resultado::Rechazada:
            HuboError = true;
            if (c.ConsultoPAC) {
                qv::ui::message(respuestaTexto, qv::ui::Icon::Warning);
                // A fault keeps the invoice shown; any other answer clears it.
                if (!CancelacionCFDI::EsFalla(c.Respuesta)) btnLimpiarClick();
            } else {
                qv::ui::message(c.ErrorLibros, qv::ui::Icon::Warning);
            }
            return;
    }
}
