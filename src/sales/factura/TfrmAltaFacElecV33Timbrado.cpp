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
#include "sales/factura/CFDIFactura.h"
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

void CFDIFactura::OfrecerTimbrado() {
    w.TimbradoPosterior = false;
    w.VersionTimbradoPosterior.clear();
    w.TimbrePendiente = {};
    w.DatosTimbrePendientes = false;
    const bool activa = w.ui->edtEstadoFac->text().trimmed() == QLatin1String("ACTIVO");
    const bool timbrada = !w.UUID.trimmed().isEmpty() || TimbradoCFDI::TieneTimbre(w.XMLDoc);
    if (w.IDFactura > 0 && TimbradoCFDI::TieneTimbre(w.XMLDoc) && !w.NomArchivo.trimmed().isEmpty())
        TimbradoCFDI::RestituirArchivo(
            w.RutaSalida + QLatin1Char('/') + w.NomArchivo.trimmed() + QStringLiteral(".xml"), w.XMLDoc);
    if (w.IDFactura > 0 && activa && !timbrada && !w.SerieFolio.trimmed().isEmpty()) {
        // The files the save left, named as the road names them for each version.
        for (const QString &version : {QStringLiteral("4.0"), QStringLiteral("3.3")}) {
            TimbradoCFDI::Opciones o = OpcionesTimbrado(version);
            o.serieFolio = w.SerieFolio.trimmed();
            TimbradoCFDI road(o);
            ConectarAlmacenes(road);
            const TimbradoCFDI::Archivos a = road.ArchivosGuardados(w.RFCEmpresa);
            if (a.timbrado.hay()) {
                // Stamped already, but its stamp never reached the database:
                // it is recorded (now, when the user agrees, or by
                // "Timbrar"), never sent to the provider again.
                w.TimbrePendiente = a.timbrado;
                w.TimbreRegistrado = false;
                if (road.OfrecerRegistro(a.timbrado.archivo, QStringLiteral("La factura ") + w.SerieFolio.trimmed())) {
                    w.TimbrePendiente = {};
                    TomarTimbre(road);
                    func->ActualizaNumLogFactura(w.IDFactura, 4);
                    if (w.btnTimbrar) w.btnTimbrar->setVisible(false);
                    return;
                }
                if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
            } else if (a.sinTimbrar.isEmpty()) {
                continue;
            }
            w.TimbradoPosterior = true;
            w.VersionTimbradoPosterior = version;
            w.ArchivoXMLSinTimbrar = a.sinTimbrar;
            break;
        }
    }
    // An active invoice without a stamp and without its sealed document
    // still shows "Timbrar": pressing it says why it cannot be stamped.
    w.SinSellado = w.IDFactura > 0 && activa && !timbrada && !w.TimbradoPosterior && !w.TimbrePendiente.hay() &&
                   !w.SerieFolio.trimmed().isEmpty() && w.ModoConsulta;
    if (w.TimbradoPosterior || w.SinSellado) w.PrepararTimbrado();
    if (w.btnTimbrar) w.btnTimbrar->setVisible(w.TimbradoPosterior || w.SinSellado);
}

bool CFDIFactura::TimbrarGuardada() {
    auto *u = w.ui.get();
    if (!w.TimbradoPosterior) {
        // No sealed document anywhere: the database refused its copy and the
        // file could not be written either (a full disk holds both), so the
        // provider was never sent it.  The invoice is sealed again from what
        // the save stored (its key password asked), and the new copy is kept
        // before anything is sent.
        if (!w.GenerarDocumento) {
            w.MensajeValidacion += QStringLiteral("No se encontró el comprobante sellado de la factura ") +
                                   w.SerieFolio.trimmed() + QStringLiteral(" y no se puede sellar de nuevo aquí.");
            w.HuboError = true;
            return false;
        }
        const bool ok = w.GenerarDocumento(*(&w));
        if (!ok && w.MensajeValidacion.trimmed().isEmpty())
            w.MensajeValidacion += QStringLiteral("No se pudo sellar de nuevo la factura ") + w.SerieFolio.trimmed() +
                                   QStringLiteral(" (sin la clave privada del certificado no se sella).");
        if (!ok && !w.TimbrePendiente.hay() &&
            !qv::sales::lectorSellado(func->Conexion(), qv::sales::DocumentoXml::Factura, w.IDFactura)().isEmpty()) {
            // Sealed and kept (&w) time, not stamped: the next "Timbrar"
            // sends that very copy, never a third seal.
            w.SinSellado = false;
            w.TimbradoPosterior = true;
            w.VersionTimbradoPosterior = w.VersionCFDI.trimmed();
        }
        return ok && !w.TimbrePendiente.hay();
    }
    TCFD cfd(w.VersionTimbradoPosterior == QLatin1String("3.3") ? cfdi33 : cfdi40);
    TimbradoCFDI::Opciones o = OpcionesTimbrado(w.VersionTimbradoPosterior);
    o.serieFolio = w.SerieFolio.trimmed();
    if (w.AjustarTimbrado) w.AjustarTimbrado(o);
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    u->mmoXML->clear();
    const bool ok = road.TimbrarSellado(cfd, w.ArchivoXMLSinTimbrar);
    w.NomArchivo = road.NomArchivo;
    TomarTimbre(road);
    if (!ok || road.SinRegistrar.hay()) {
        if (!road.ResumenFalla.isEmpty()) u->mmoXML->setPlainText(road.ResumenFalla);
        w.TimbrePendiente = road.SinRegistrar;
        w.MensajeValidacion += road.MensajeError;
        w.HuboError = true;
        return false;
    }
    if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    return true;
}
