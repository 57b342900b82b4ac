// A saved invoice that the provider never stamped, looked up again later:
// its sealed document is kept in the database (and in the output folder
// under its unstamped name, written again from the database when the disk
// lost it), so "Timbrar" sends that very document (no rebuild, no new seal,
// no key password) and stores the stamp as the save would have.  A stamped
// invoice whose stamped file is missing gets it back from the record.  When its
// stamped file is there instead (the provider answered, the record failed),
// the stamp is offered for recording and never sent again.
#include "cfdi/TCFD.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/TimbradoSellado.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QPushButton>
#include <exception>

namespace {

// Entering a firm tells the documents still waiting for their stamp (every
// kind whose sealed copy the database keeps), as a stamp waiting in a file is
// offered when its document is shown.
[[maybe_unused]] const bool avisoTimbresPendientes = [] {
    TfrmMenuPublico::AvisosAlEntrar().push_back([] {
        if (!dbmAdministrativo || !func) return QString();
        return qv::sales::avisoPendientesDeTimbre(
            qv::sales::pendientesDeTimbre(func->Conexion(), dbmAdministrativo->IDEmpresa));
    });
    return true;
}();

}  // namespace

void TfrmAltaFacElecV33::OfrecerTimbrado() {
    TimbradoPosterior = false;
    VersionTimbradoPosterior.clear();
    TimbrePendiente = {};
    DatosTimbrePendientes = false;
    const bool activa = ui->edtEstadoFac->text().trimmed() == QLatin1String("ACTIVO");
    const bool timbrada = !UUID.trimmed().isEmpty() || TimbradoCFDI::TieneTimbre(XMLDoc);
    if (IDFactura > 0 && TimbradoCFDI::TieneTimbre(XMLDoc) && !NomArchivo.trimmed().isEmpty())
        TimbradoCFDI::RestituirArchivo(RutaSalida + QLatin1Char('/') + NomArchivo.trimmed() + QStringLiteral(".xml"),
                                       XMLDoc);
    if (IDFactura > 0 && activa && !timbrada && !SerieFolio.trimmed().isEmpty()) {
        // The files the save left, named as the road names them for each version.
        for (const QString &version : {QStringLiteral("4.0"), QStringLiteral("3.3")}) {
            TimbradoCFDI::Opciones o = OpcionesTimbrado(version);
            o.serieFolio = SerieFolio.trimmed();
            TimbradoCFDI road(o);
            ConectarAlmacenes(road);
            const TimbradoCFDI::Archivos a = road.ArchivosGuardados(RFCEmpresa);
            if (a.timbrado.hay()) {
                // Stamped already, but its stamp never reached the database:
                // it is recorded (now, when the user agrees, or by
                // "Timbrar"), never sent to the provider again.
                TimbrePendiente = a.timbrado;
                TimbreRegistrado = false;
                if (road.OfrecerRegistro(a.timbrado.archivo, QStringLiteral("La factura ") + SerieFolio.trimmed())) {
                    TimbrePendiente = {};
                    TomarTimbre(road);
                    func->ActualizaNumLogFactura(IDFactura, 4);
                    if (btnTimbrar) btnTimbrar->setVisible(false);
                    return;
                }
                if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
            } else if (a.sinTimbrar.isEmpty()) {
                continue;
            }
            TimbradoPosterior = true;
            VersionTimbradoPosterior = version;
            ArchivoXMLSinTimbrar = a.sinTimbrar;
            break;
        }
    }
    // An active invoice without a stamp and without its sealed document
    // still shows "Timbrar": pressing it says why it cannot be stamped.
    SinSellado = IDFactura > 0 && activa && !timbrada && !TimbradoPosterior && !TimbrePendiente.hay() &&
                 !SerieFolio.trimmed().isEmpty() && ModoConsulta;
    if (TimbradoPosterior || SinSellado) PrepararTimbrado();
    if (btnTimbrar) btnTimbrar->setVisible(TimbradoPosterior || SinSellado);
}

bool TfrmAltaFacElecV33::TimbrarGuardada() {
    auto *u = ui.get();
    if (!TimbradoPosterior) {
        // No sealed document anywhere: the database refused its copy and the
        // file could not be written either (a full disk holds both), so the
        // provider was never sent it.  The invoice is sealed again from what
        // the save stored (its key password asked), and the new copy is kept
        // before anything is sent.
        if (!GenerarDocumento) {
            MensajeValidacion += QStringLiteral("No se encontró el comprobante sellado de la factura ") +
                                 SerieFolio.trimmed() + QStringLiteral(" y no se puede sellar de nuevo aquí.");
            HuboError = true;
            return false;
        }
        const bool ok = GenerarDocumento(*this);
        if (!ok && MensajeValidacion.trimmed().isEmpty())
            MensajeValidacion += QStringLiteral("No se pudo sellar de nuevo la factura ") + SerieFolio.trimmed() +
                                 QStringLiteral(" (sin la clave privada del certificado no se sella).");
        if (!ok && !TimbrePendiente.hay() &&
            !qv::sales::lectorSellado(func->Conexion(), qv::sales::DocumentoXml::Factura, IDFactura)().isEmpty()) {
            // Sealed and kept this time, not stamped: the next "Timbrar"
            // sends that very copy, never a third seal.
            SinSellado = false;
            TimbradoPosterior = true;
            VersionTimbradoPosterior = VersionCFDI.trimmed();
        }
        return ok && !TimbrePendiente.hay();
    }
    TCFD cfd(VersionTimbradoPosterior == QLatin1String("3.3") ? cfdi33 : cfdi40);
    TimbradoCFDI::Opciones o = OpcionesTimbrado(VersionTimbradoPosterior);
    o.serieFolio = SerieFolio.trimmed();
    if (AjustarTimbrado) AjustarTimbrado(o);
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    u->mmoXML->clear();
    const bool ok = road.TimbrarSellado(cfd, ArchivoXMLSinTimbrar);
    NomArchivo = road.NomArchivo;
    TomarTimbre(road);
    if (!ok || road.SinRegistrar.hay()) {
        if (!road.ResumenFalla.isEmpty()) u->mmoXML->setPlainText(road.ResumenFalla);
        TimbrePendiente = road.SinRegistrar;
        MensajeValidacion += road.MensajeError;
        HuboError = true;
        return false;
    }
    if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    return true;
}
