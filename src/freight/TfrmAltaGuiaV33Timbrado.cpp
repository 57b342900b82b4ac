// The stamp of a saved waybill from its window: right after the save's
// commit, and again through "Timbrar" when the provider did not stamp it
// then (the waybill stays saved and unstamped until it does).  Both go
// through qv::freight::timbraGuia with the window's settings; the key's
// password is the one asked before the save, asked here only when the
// document has to be sealed and no key is open (never inside a write).
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "freight/TimbradoGuia.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "documents/AjustesTimbrado.h"
#include "documents/SalidaDocumento.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QGridLayout>
#include <QPushButton>

using namespace qv::documents;

std::function<void(qv::freight::TimbradoGuiaParametros &)> TfrmAltaGuiaV33::AjustarTimbradoGuia;

qv::freight::TimbradoGuiaParametros TfrmAltaGuiaV33::ParametrosTimbradoGuia() {
    qv::freight::TimbradoGuiaParametros p;
    p.opciones = qv::freight::opcionesTimbradoGuia(VersionCFDI);
    qv::documents::aplicaAjustesTimbrado(
        p.opciones,
        {RutaCertificado + ui->edtCertificado->text().trimmed(), RutaCertificado + ui->edtLlave->text().trimmed(),
         ClaveLlave, RutaFolio, RutaPrograma, NomPAC, RFCEmisor, UserIDPAC, UserPassPAC, URLTimbrado, URLTimbradoResp});
    // Sealed only with the key opened in this run; a document sealed by an
    // earlier try is sent as it was.
    p.opciones.sellar = !ClaveLlave.isEmpty() && !LlaveBase64.isEmpty();
    // A waybill whose earlier try failed before its seal is sealed now: the
    // key is opened (its password asked) before anything is sent or written.
    p.abreLlave = [this](TimbradoCFDI::Opciones &o) {
        if (!AbreLlaveGuia()) return MensajeErrorGuia;
        o.claveLlave = ClaveLlave;
        o.sellar = true;
        return QString();
    };
    p.idPAC = IDPAC;
    p.idEmpresaFolio = IDEmpresaFolio;
    p.aviso = [](const QString &texto) { qv::ui::message(texto, qv::ui::Icon::Error); };
    if (AjustarTimbradoGuia) AjustarTimbradoGuia(p);
    return p;
}

bool TfrmAltaGuiaV33::timbraGuardada(int idFactura) {
    // The stamp's waits process events: a second press while one is on its
    // way does nothing.
    if (TimbradoEnCurso || idFactura <= 0) return false;
    TimbradoEnCurso = true;
    struct Fin {
        TfrmAltaGuiaV33 *w;
        ~Fin() { w->TimbradoEnCurso = false; }
    } fin{this};
    const qv::freight::GuiaTimbrada r = qv::freight::timbraGuia(idFactura, ParametrosTimbradoGuia());
    if (!r.nomArchivo.isEmpty()) NomArchivoXML = r.nomArchivo;
    if (!r.archivoSinTimbrar.isEmpty()) ArchivoXMLSinTimbrar = r.archivoSinTimbrar;
    if (!r.uuid.isEmpty()) UUID = r.uuid;
    MensajeErrorGuia = r.mensaje;
    PorqueSinTimbre = r.porque;
    TimbrePorRegistrar = r.pendiente;
    HuboError = !r.timbrada;
    if (!r.timbrada && MensajeErrorGuia.trimmed().isEmpty())
        MensajeErrorGuia = QStringLiteral("La guía sigue guardada sin timbrar; intente timbrarla de nuevo.");
    return r.timbrada;
}

void TfrmAltaGuiaV33::TerminaGuardado(const QString &avisos) {
    auto *u = ui.get();
    qv::ui::message(avisos.trimmed().isEmpty() ? QStringLiteral("La factura se guardó correctamente.")
                                               : QStringLiteral("La factura se generó con errores. ") + avisos);
    GenerarPDFGuia();
    if (TieneCorreo) {
        u->btnEnviarCorreo->setVisible(true);
        if (qv::documents::preguntaEnvioCorreo(u->edtPara)) EnviarCorreoGuia();
    }
    btnLimpiarClick();
}

void TfrmAltaGuiaV33::OfrecerTimbradoGuia() {
    auto *u = ui.get();
    if (!btnTimbrar) {
        // In the place of "Guardar", which a saved waybill no longer uses.
        btnTimbrar = new QPushButton(QStringLiteral("&Timbrar"), u->btnGuardar->parentWidget());
        btnTimbrar->setObjectName(QStringLiteral("btnTimbrar"));
        btnTimbrar->setToolTip(QStringLiteral("Timbra de nuevo la guía guardada que no se timbró"));
        if (auto *l = qobject_cast<QGridLayout *>(u->btnGuardar->parentWidget()->layout())) {
            int fila = 0, columna = 0, filas = 1, columnas = 1;
            l->getItemPosition(l->indexOf(u->btnGuardar), &fila, &columna, &filas, &columnas);
            l->addWidget(btnTimbrar, fila, columna, filas, columnas);
        }
        QObject::connect(btnTimbrar, &QPushButton::clicked, this,
                         qv::ui::conCapturaNumerica(this, [this] { btnTimbrarClick(); }));
    }
    const bool ofrece = IDFactura > 0 && UUID.trimmed().isEmpty() && !GuiaCancelada &&
                        !u->edtEstadoFac->text().trimmed().startsWith(QStringLiteral("CANCEL"), Qt::CaseInsensitive);
    btnTimbrar->setVisible(ofrece);
    btnTimbrar->setEnabled(ofrece);
    u->btnGuardar->setVisible(!ofrece);
}

void TfrmAltaGuiaV33::btnTimbrarClick() {
    if (TimbradoEnCurso || IDFactura <= 0) return;
    if (!timbraGuardada(IDFactura)) {
        qv::ui::message(MensajeErrorGuia, qv::ui::Icon::Warning);
        return;
    }
    btnTimbrar->hide();
    ui->btnGuardar->show();
    TerminaGuardado(MensajeErrorGuia);
}
