// A saved invoice that the provider never stamped, looked up again later:
// its sealed document is still in the output folder under its unstamped
// name, so "Timbrar" sends that very document (no rebuild, no new seal, no
// key password) and stores the stamp as the save would have.  When its
// stamped file is there instead (the provider answered, the record failed),
// the stamp is offered for recording and never sent again.
#include "cfdi/TCFD.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QPushButton>
#include <exception>

void TfrmAltaFacElecV33::OfrecerTimbrado() {
    TimbradoPosterior = false;
    VersionTimbradoPosterior.clear();
    TimbrePendiente = {};
    DatosTimbrePendientes = false;
    const bool activa = ui->edtEstadoFac->text().trimmed() == QLatin1String("ACTIVO");
    const bool timbrada = !UUID.trimmed().isEmpty() || TimbradoCFDI::TieneTimbre(XMLDoc);
    if (IDFactura > 0 && activa && !timbrada && !SerieFolio.trimmed().isEmpty()) {
        // The files the save left, named as the road names them for each version.
        for (const QString &version : {QStringLiteral("4.0"), QStringLiteral("3.3")}) {
            TimbradoCFDI::Opciones o = OpcionesTimbrado(version);
            o.serieFolio = SerieFolio.trimmed();
            TimbradoCFDI road(o);
            const TimbradoCFDI::Archivos a = road.ArchivosGuardados(RFCEmpresa);
            if (a.timbrado.hay()) {
                // Stamped already, but its stamp never reached the database:
                // it is recorded (now, when the user agrees, or by
                // "Timbrar"), never sent to the provider again.
                TimbrePendiente = a.timbrado;
                ConectarAlmacenes(road);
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
    if (TimbradoPosterior) PrepararTimbrado();
    if (btnTimbrar) btnTimbrar->setVisible(TimbradoPosterior);
}

bool TfrmAltaFacElecV33::TimbrarGuardada() {
    auto *u = ui.get();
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
