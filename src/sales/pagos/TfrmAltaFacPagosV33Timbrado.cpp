// The receipt's side of the stamping road (TimbradoCFDI): the options the
// road is built with, where it stores the document, the UUID and the stamp,
// the stamp taken back into the window, and a saved receipt stamped later
// ("Timbrar"): its sealed file sent as it is, or the stamp a provider gave
// and was never recorded, recorded and never sent again.
#include "cfdi/TCFD.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "documents/TimbradoSellado.h"
#include "documents/XmlGuardado.h"
#include "platform/ui/Dialogs.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QFileInfo>
#include <QSaveFile>

using namespace qv::documents;

std::function<void(TimbradoCFDI::Opciones &)> TfrmAltaFacPagosV33::AjustarTimbrado;

bool TfrmAltaFacPagosV33::YaTimbrado() {
    if (IDFactura <= 0) return false;
    const qv::documents::XmlGuardado x =
        qv::documents::xmlGuardado(func->Conexion(), qv::documents::DocumentoXml::Factura, IDFactura);
    const TimbradoCFDI::Timbre t = TimbradoCFDI::TimbreDe(x.xml);
    if (t.uuid.isEmpty()) return false;
    UUID = t.uuid;
    FechaTimbradoCFDI = FechaTimbrado = t.fecha;
    SelloCFD = t.selloCFD;
    NoCertificadoSAT = t.noCertificadoSAT;
    SelloSAT = t.selloSAT;
    NomArchivoXML = x.nombre;
    XMLDoc = x.xml;
    // Its file, written again from the database when it is gone.
    const QString archivo = RutaSalida + QLatin1Char('/') + NomArchivoXML + QStringLiteral(".xml");
    if (!NomArchivoXML.trimmed().isEmpty() && !QFileInfo::exists(archivo)) {
        QSaveFile f(archivo);
        if (f.open(QIODevice::WriteOnly) && f.write((x.xml + QLatin1Char('\n')).toUtf8()) >= 0) f.commit();
    }
    return true;
}

TimbradoCFDI::Opciones TfrmAltaFacPagosV33::OpcionesTimbrado(bool v40) const {
    auto *u = ui.get();
    TimbradoCFDI::Opciones o;
    o.version = v40 ? QStringLiteral("4.0") : QStringLiteral("3.3");
    o.rutaCertificado = RutaCertificado + u->edtCertificado->text().trimmed();
    o.rutaLlave = RutaCertificado + u->edtLlave->text().trimmed();
    o.claveLlave = ClaveLlave;
    // Sealed when a key was opened in this run and its password is at hand
    // (a window opened later in the run has not been told the password).
    o.sellar = !LlaveBase64.trimmed().isEmpty() && !ClaveLlave.isEmpty();
    o.rutaSalida = RutaSalida;
    o.rutaPrograma = RutaPrograma;
    o.nomPAC = NomPAC;
    o.rfcEmpresa = RFCEmpresa;
    o.userIDPAC = UserIDPAC;
    o.userPassPAC = UserPassPAC;
    o.urlTimbrado = URLTimbrado;
    o.urlTimbradoResp = URLTimbradoResp;
    o.usuarioPruebas = dbmAdministrativo->TipoUsuario.trimmed().toUpper() == QLatin1String("PRUEBAS");
    o.pruebasSinSegundoIntento = v40;
    o.segundaDireccion = true;
    o.serieFolio = Serie.trimmed() + QString::number(NumFactura);
    o.nombreConRFC = true;
    o.sufijoSinTimbrar = QStringLiteral("_.xml");
    o.timbradoEnNombre = true;
    o.textoCorregido = true;
    if (AjustarTimbrado) AjustarTimbrado(o);
    return o;
}

void TfrmAltaFacPagosV33::ConectarAlmacenes(TimbradoCFDI &road) {
    auto *u = ui.get();
    const int idFactura = IDFactura;
    road.AlmacenarXML = TimbradoCFDI::AlmacenPorProcedimiento(stp->AltaFacXML, QStringLiteral("pIDFactura"), idFactura);
    road.AlmacenarSellado = qv::documents::almacenSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    road.SelladoGuardado = qv::documents::lectorSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    road.AlmacenarUUID = [idFactura](const QString &uuid) { return func->ActualizarFac(idFactura, uuid) > 0; };
    const QString version = road.opciones().version;
    road.AlmacenarTimbre = [this, idFactura, version](const TimbradoCFDI::Timbre &t) {
        // A receipt kept without a stamp (another provider) records none.
        if (t.uuid.isEmpty()) return true;
        TimbreRegistrado = func->AltaFacturaTimbrado(idFactura, IDPAC, IDEmpresaFolio, version, t.uuid, t.fecha,
                                                     t.selloCFD, t.noCertificadoSAT, t.selloSAT) > 0;
        return TimbreRegistrado;
    };
    road.UnidadDeTrabajo = TimbradoCFDI::UnaTransaccion(func->Conexion());
    road.Aviso = [](const QString &texto) { qv::ui::message(texto, qv::ui::Icon::Error); };
    road.Intercambio = [u](const QString &peticion, const QString &respuesta) {
        u->mmoPeticion->setPlainText(peticion);
        u->mmoRespuesta->setPlainText(respuesta);
    };
}

void TfrmAltaFacPagosV33::TomarTimbre(const TimbradoCFDI &road) {
    if (!road.UUID.isEmpty()) UUID = road.UUID;
    if (road.FechaTimbrado.isEmpty()) return;
    FechaTimbradoCFDI = FechaTimbrado = road.FechaTimbrado;
    SelloCFD = road.SelloCFD;
    NoCertificadoSAT = road.NoCertificadoSAT;
    SelloSAT = road.SelloSAT;
}

bool TfrmAltaFacPagosV33::RegistrarTimbrePendiente() {
    TimbradoCFDI road(OpcionesTimbrado(TimbrePendiente.version == QLatin1String("4.0")));
    ConectarAlmacenes(road);
    if (!road.Registrar(TimbrePendiente)) {
        MensajeValidacion += road.MensajeError;
        HuboError = true;
        return false;
    }
    TimbrePendiente = {};
    NomArchivoXML = road.NomArchivo;
    TomarTimbre(road);
    return true;
}

void TfrmAltaFacPagosV33::OfrecerTimbrado() {
    auto *u = ui.get();
    TimbrePendiente = {};
    DatosTimbrePendientes = {};
    ArchivoSellado.clear();
    const bool activa = u->edtEstado->text().trimmed() == QLatin1String("ACTIVO");
    const bool sinTimbre = IDFactura > 0 && activa && UUID.trimmed().isEmpty() && !TimbradoCFDI::TieneTimbre(XMLDoc);
    if (sinTimbre) {
        TimbradoCFDI::Opciones o = OpcionesTimbrado(VersionCFDI.trimmed() == QLatin1String("4.0"));
        o.serieFolio = SerieFolio.trimmed();
        TimbradoCFDI road(o);
        // The sealed copy the database keeps stands for a lost file.
        ConectarAlmacenes(road);
        const TimbradoCFDI::Archivos a = road.ArchivosGuardados(RFCEmpresa);
        ArchivoSellado = a.sinTimbrar;
        if (a.timbrado.hay()) {
            // Stamped, its stamp never recorded: recorded, never sent again.
            TimbrePendiente = a.timbrado;
            if (road.OfrecerRegistro(a.timbrado.archivo,
                                     QStringLiteral("El complemento de pago ") + SerieFolio.trimmed())) {
                TimbrePendiente = {};
                TomarTimbre(road);
                func->ActualizaNumLogFactura(IDFactura, 4);
            } else if (!road.MensajeError.isEmpty()) {
                qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
            }
        }
    }
    // A receipt without its stamp shows "Timbrar" even when its sealed
    // document is nowhere: pressing it says why it cannot be sent.
    u->btnTimbrar->setVisible(TimbrePendiente.hay() || sinTimbre);
}

bool TfrmAltaFacPagosV33::RegistrarDatosTimbre(const TimbradoCFDI::Timbre &t) {
    const bool falla = TimbradoCFDI::FallaRegistro && TimbradoCFDI::FallaRegistro(TimbradoCFDI::PasoRegistro::Timbre);
    TimbreRegistrado = !falla && func->AltaFacturaTimbrado(IDFactura, IDPAC, IDEmpresaFolio, VersionCFDI, t.uuid,
                                                           t.fecha, t.selloCFD, t.noCertificadoSAT, t.selloSAT) > 0;
    DatosTimbrePendientes = TimbreRegistrado ? TimbradoCFDI::Timbre() : t;
    if (!TimbreRegistrado)
        MensajeValidacion +=
            TimbradoCFDI::AvisoDatosTimbre(QStringLiteral("El complemento de pago quedó timbrado"), t.uuid,
                                           falla ? QStringLiteral("falla provocada.") : func->MensajeError);
    return TimbreRegistrado;
}

bool TfrmAltaFacPagosV33::TimbrarGuardado() {
    if (TimbrePendiente.hay()) return RegistrarTimbrePendiente();
    if (!DatosTimbrePendientes.uuid.isEmpty()) return RegistrarDatosTimbre(DatosTimbrePendientes);
    if (ArchivoSellado.isEmpty()) {
        // No sealed document anywhere: the database refused its copy and the
        // file could not be written either (a full disk holds both), so the
        // provider was never sent it.  The receipt is sealed again from what
        // the save stored (its key password asked); the new copy is kept
        // before anything is sent, and a later "Timbrar" sends that copy.
        const bool ok = TimbraComplementoGuardado();
        if (!ok && MensajeValidacion.trimmed().isEmpty())
            MensajeValidacion += QStringLiteral("No se pudo sellar de nuevo el complemento de pago ") +
                                 SerieFolio.trimmed() +
                                 QStringLiteral(" (sin la clave privada del certificado no se sella). ");
        if (!ok && !TimbrePendiente.hay() && !ArchivoXML.isEmpty() &&
            !qv::documents::lectorSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, IDFactura)().isEmpty())
            ArchivoSellado = ArchivoXML;
        HuboError = !ok;
        return ok;
    }
    const bool v40 = VersionCFDI.trimmed() == QLatin1String("4.0");
    TCFD cfd(v40 ? cfdi40 : cfdi33);
    TimbradoCFDI::Opciones o = OpcionesTimbrado(v40);
    o.serieFolio = SerieFolio.trimmed();
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    TimbreRegistrado = false;
    const bool ok = road.TimbrarSellado(cfd, ArchivoSellado);
    TomarTimbre(road);
    if (!road.NomArchivo.isEmpty()) NomArchivoXML = road.NomArchivo;
    TimbrePendiente = road.SinRegistrar;
    if (!ok || TimbrePendiente.hay()) {
        MensajeValidacion += road.MensajeError;
        HuboError = true;
        return false;
    }
    return true;
}

void TfrmAltaFacPagosV33::btnTimbrarClick() {
    auto *u = ui.get();
    if (Guardando || IDFactura <= 0) return;
    Guardando = true;
    struct Fin {
        bool &b;
        ~Fin() { b = false; }
    } fin{Guardando};
    HuboError = false;
    MensajeValidacion.clear();
    if (!TimbrarGuardado()) {
        qv::ui::message(TimbrePendiente.hay() || !DatosTimbrePendientes.uuid.isEmpty()
                            ? MensajeValidacion
                            : MensajeValidacion + QStringLiteral("El complemento de pago sigue guardado sin timbrar; "
                                                                 "intente timbrarlo de nuevo."),
                        qv::ui::Icon::Warning);
        return;
    }
    // A stamp whose data row is not written is never told as stamped.
    if (!TimbreRegistrado && !UUID.trimmed().isEmpty() &&
        !RegistrarDatosTimbre({UUID, FechaTimbrado, SelloCFD, NoCertificadoSAT, SelloSAT})) {
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    func->ActualizaNumLogFactura(IDFactura, 4);
    u->btnTimbrar->setVisible(false);
    qv::ui::message(QStringLiteral("El complemento de pago se timbró correctamente"));
}
