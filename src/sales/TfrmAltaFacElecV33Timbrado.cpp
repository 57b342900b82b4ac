// A saved invoice that the provider never stamped, looked up again later:
// its sealed document is still in the output folder under its unstamped
// name, so "Timbrar" sends that very document (no rebuild, no new seal, no
// key password) and stores the stamp as the save would have.
#include "cfdi/TCFD.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/ui/Dialogs.h"
#include "sales/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QFileInfo>
#include <QPushButton>
#include <exception>

void TfrmAltaFacElecV33::OfrecerTimbrado() {
    TimbradoPosterior = false;
    VersionTimbradoPosterior.clear();
    const bool activa = ui->edtEstadoFac->text().trimmed() == QLatin1String("ACTIVO");
    const bool timbrada = !UUID.trimmed().isEmpty() || XMLDoc.contains(QLatin1String("TimbreFiscalDigital"));
    if (IDFactura > 0 && activa && !timbrada && !SerieFolio.trimmed().isEmpty()) {
        // The file the save left, named as the road names it for each version.
        for (const QString version : {QStringLiteral("4.0"), QStringLiteral("3.3")}) {
            const TimbradoCFDI::Opciones o = OpcionesTimbrado(version);
            const QString nombre =
                o.nombreConRFC ? RFCEmpresa + QStringLiteral(" - ") + SerieFolio.trimmed() : SerieFolio.trimmed();
            const QString archivo = RutaSalida + QLatin1Char('/') + nombre + o.sufijoSinTimbrar;
            if (QFileInfo(archivo).isFile()) {
                TimbradoPosterior = true;
                VersionTimbradoPosterior = version;
                ArchivoXMLSinTimbrar = archivo;
                break;
            }
        }
    }
    if (TimbradoPosterior) PrepararTimbrado();
    if (btnTimbrar) btnTimbrar->setVisible(TimbradoPosterior);
}

bool TfrmAltaFacElecV33::TimbrarGuardada() {
    auto *u = ui.get();
    const bool v33 = VersionTimbradoPosterior == QLatin1String("3.3");
    TCFD cfd(v33 ? cfdi33 : cfdi40);
    bool leido = false;
    try {
        leido = cfd.CargarArchivo(ArchivoXMLSinTimbrar);
    } catch (const std::exception &) {
        leido = false;
    }
    if (!leido) {
        MensajeValidacion +=
            QStringLiteral("No se pudo leer el archivo sin timbrar ") + ArchivoXMLSinTimbrar + QStringLiteral(". ");
        HuboError = true;
        return false;
    }
    TimbradoCFDI::Opciones o = OpcionesTimbrado(VersionTimbradoPosterior);
    // Sealed already: the document goes as it was saved.
    o.sellar = false;
    o.textoCorregido = false;
    o.serieFolio = SerieFolio.trimmed();
    if (AjustarTimbrado) AjustarTimbrado(o);
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    const auto falla = [&] {
        MensajeValidacion += road.MensajeError;
        HuboError = true;
        return false;
    };
    if (!road.EscribirSinTimbrar(cfd)) return falla();
    u->mmoXML->clear();
    if (!road.Timbrar(cfd)) {
        if (!road.ResumenFalla.isEmpty()) u->mmoXML->setPlainText(road.ResumenFalla);
        return falla();
    }
    if (road.ErrorAlmacenar) {
        MensajeValidacion += QStringLiteral("Error al almacenar el XML en la Base de datos. ");
        HuboError = true;
    }
    if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    NomArchivo = road.NomArchivo;
    road.LeerTimbre(cfd);
    if (!road.UUID.isEmpty()) UUID = road.UUID;
    if (!road.FechaTimbrado.isEmpty()) {
        FechaTimbradoCFDI = road.FechaTimbrado;
        Sello = road.SelloCFD;
        NoCertificadoSAT = road.NoCertificadoSAT;
        SelloSAT = road.SelloSAT;
        FechaHoraTimbrado = func->ConvierteFechaCFDI(FechaTimbradoCFDI);
    }
    return true;
}
