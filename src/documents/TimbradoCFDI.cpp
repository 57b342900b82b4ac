#include "documents/TimbradoCFDI.h"

#include "cfdi/CFDError.h"
#include "cfdi/ClientePAC.h"
#include "cfdi/ReglasCFDI.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/UtileriasCFD.h"
#include "cfdi/bindings/Timbre_Intf.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/os/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Espera.h"

#include <pugixml.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QXmlStreamReader>
#include <exception>
#include <stdexcept>

namespace qv::documents {

namespace {

const QString kImpLocal = QStringLiteral("http://www.sat.gob.mx/implocal");
const QString kCartaPorte20 = QStringLiteral("http://www.sat.gob.mx/CartaPorte20");
const QString kPagos10 = QStringLiteral("http://www.sat.gob.mx/Pagos");
const QString kPagos20 = QStringLiteral("http://www.sat.gob.mx/Pagos20");

// Thrown out of a unit of work to undo the stores of a stamp.
struct NoRegistrado : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString mensajeDe(const std::exception &e) {
    if (const auto *c = dynamic_cast<const ECFDError *>(&e)) return c->text();
    return QString::fromUtf8(e.what());
}

bool escribe(const QString &archivo, const QByteArray &bytes, QString &error) {
    return TimbradoCFDI::EscribirArchivo(archivo, bytes, error);
}

QByteArray leeArchivo(const QString &archivo) {
    QFile f(archivo);
    if (archivo.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The comprobante's Version attribute as a text holds it.
bool esVersion(const QString &xml, const QString &version) {
    return xml.contains(QStringLiteral("Version=\"") + version + QLatin1Char('"'));
}

// A complement element that repeats the declaration of its prefix (already on
// the comprobante) loses it: the provider wants it on the root only.
void quitaDeclaracion(QString &texto, const QString &elemento, const QString &prefijo, const QString &espacio,
                      const QString &resto) {
    for (const QChar comilla : {QLatin1Char('"'), QLatin1Char('\'')})
        texto.replace(elemento + QStringLiteral(" xmlns:") + prefijo + QLatin1Char('=') + comilla + espacio + comilla,
                      elemento + resto);
}

}  // namespace

std::function<bool(TimbradoCFDI::PasoRegistro)> TimbradoCFDI::FallaRegistro;
std::function<bool(const QString &)> TimbradoCFDI::FallaEscritura;
std::function<QDateTime()> TimbradoCFDI::Reloj;

bool TimbradoCFDI::EscribirArchivo(const QString &archivo, const QByteArray &bytes, QString &error) {
    QSaveFile f(archivo);
    QString porque;
    if (FallaEscritura && FallaEscritura(archivo)) {
        porque = QStringLiteral("No space left on device");
    } else {
        if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
        porque = f.errorString();
    }
    error += QStringLiteral("No fue posible escribir el archivo ") + archivo + QStringLiteral(": ") + porque +
             QStringLiteral(". ");
    return false;
}

bool TimbradoCFDI::RestituirArchivo(const QString &archivo, const QString &xml) {
    if (archivo.isEmpty() || xml.trimmed().isEmpty()) return false;
    if (QString::fromUtf8(leeArchivo(archivo)).trimmed() == xml.trimmed()) return true;
    QString error;
    return escribe(archivo, (xml.trimmed() + QLatin1Char('\n')).toUtf8(), error);
}

QString TimbradoCFDI::AvisoDatosTimbre(const QString &documento, const QString &uuid, const QString &porque) {
    return documento + QStringLiteral(" con el folio fiscal ") + uuid.trimmed() +
           QStringLiteral(", pero no se pudo registrar su timbre en la base de datos: ") + porque.trimmed() +
           QStringLiteral(" Se registrará con la siguiente acción (Guardar o Timbrar) o al cerrar la ventana. ");
}

QString TimbradoCFDI::AvisoSinTimbrar(const QString &documento, bool femenino, const QString &porque,
                                      const QString &donde) {
    QString razon = porque.simplified();
    while (razon.endsWith(QLatin1Char('.')) || razon.endsWith(QLatin1Char(';'))) razon.chop(1);
    const QString a = femenino ? QStringLiteral("a") : QStringLiteral("o");
    const QString lugar =
        donde.trimmed().isEmpty() ? QStringLiteral("use \"Timbrar\" aquí o en la consulta") : donde.trimmed();
    return documento.trimmed() + QStringLiteral(" quedó guardad") + a + QStringLiteral(" sin timbrar") +
           (razon.isEmpty() ? QString() : QStringLiteral(": ") + razon) + QStringLiteral("; ") + lugar +
           QStringLiteral(" para timbrarl") + a + QLatin1Char('.');
}

TimbradoCFDI::Timbre TimbradoCFDI::TimbreDe(const QString &xml) {
    Timbre t;
    if (!xml.contains(QLatin1String("TimbreFiscalDigital"))) return t;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("TimbreFiscalDigital"))
            continue;
        const QXmlStreamAttributes a = r.attributes();
        t.uuid = a.value(QLatin1String("UUID")).toString().trimmed();
        t.fecha = a.value(QLatin1String("FechaTimbrado")).toString();
        t.selloCFD = a.value(QLatin1String("SelloCFD")).toString();
        t.noCertificadoSAT = a.value(QLatin1String("NoCertificadoSAT")).toString();
        t.selloSAT = a.value(QLatin1String("SelloSAT")).toString();
        break;
    }
    return t;
}

bool TimbradoCFDI::TieneTimbre(const QString &xml) {
    return !TimbreDe(xml).uuid.isEmpty();
}

TimbradoCFDI::Pendiente TimbradoCFDI::TimbreEnArchivo(const QString &archivo, const QString &version) {
    Pendiente p;
    QFile f(archivo);
    if (archivo.isEmpty() || !f.open(QIODevice::ReadOnly)) return p;
    QString xml = QString::fromUtf8(f.readAll());
    while (xml.endsWith(QLatin1Char('\n')) || xml.endsWith(QLatin1Char('\r'))) xml.chop(1);
    const Timbre t = TimbreDe(xml);
    if (t.uuid.isEmpty()) return p;
    p.xml = xml;
    p.timbre = t;
    p.archivo = archivo;
    p.version = version;
    p.nomArchivo = QFileInfo(archivo).completeBaseName();
    return p;
}

int TimbradoCFDI::EsperaFEL() {
    const int ms = qv::os::Settings::intValue(QStringLiteral("espera_fel"), 5000);
    return ms >= 0 ? ms : 5000;
}

TimbradoCFDI::Opciones TimbradoCFDI::ParaFactura(const QString &version, bool nomArchivoRFC) {
    Opciones o;
    o.version = version.trimmed();
    const bool v40 = o.version == QLatin1String("4.0");
    o.nombreConRFC = v40 ? nomArchivoRFC : true;
    o.sufijoSinTimbrar = v40 ? QStringLiteral(" (Sin Timbrar).xml") : QStringLiteral("_.xml");
    o.timbradoEnNombre = !v40;
    o.segundaDireccion = true;
    o.pruebasSinSegundoIntento = v40;
    o.textoCorregido = true;
    return o;
}

QString TimbradoCFDI::ProgramaFEL(const QString &rutaPrograma) {
    return qv::os::Settings::value(QStringLiteral("programa_fel"),
                                   rutaPrograma + QStringLiteral("QVT930615HT2/Timbrado.exe"));
}

std::function<bool(const QString &, const QString &)> TimbradoCFDI::AlmacenPorProcedimiento(qv::db::StoredProc &sp,
                                                                                            const QString &parametroId,
                                                                                            int id) {
    return [&sp, parametroId, id](const QString &nombre, const QString &xml) {
        sp.clearParams();
        sp.setParam(parametroId, id);
        sp.setParam(QStringLiteral("pNomArchivoXML"), nombre);
        sp.setParam(QStringLiteral("pXML"), xml);
        bool ok = false;
        try {
            sp.execute();
            ok = sp.returnValue() > 0;
        } catch (const std::exception &) {
            ok = false;
        }
        sp.close();
        return ok;
    };
}

std::function<void(const std::function<void()> &)> TimbradoCFDI::UnaTransaccion(qv::db::Connection &c) {
    return [&c](const std::function<void()> &pasos) {
        qv::db::Transaction t(c);
        pasos();
        t.commit();
    };
}

TimbradoCFDI::TimbradoCFDI(Opciones opciones) : o_(std::move(opciones)) {
    if (o_.nomPAC.trimmed().isEmpty()) o_.nomPAC = QStringLiteral("FEL");
}

bool TimbradoCFDI::sellar(TCFD &cfd, bool primero, QString &resultado) {
    resultado = QStringLiteral("Error Desconocido");
    // The seal hands over the string it signed (the document's, with its
    // complements loaded into their holders): it is not built a second time.
    QByteArray cadena;
    // The 3.3 document is sealed again through the engine's own signing
    // class, which raises its failures; every other seal answers its text
    // and leaves its signature waiting until the document is complete
    // (FirmarSello): a complement added meanwhile seals the document again,
    // and only the last seal is signed.  A seal that fails leaves the one
    // before it waiting, so the document keeps that seal, as it did when
    // each seal was signed at once.
    if (!primero && o_.version == QLatin1String("3.3")) {
        try {
            cfd.Sellar(o_.rutaCertificado, o_.rutaLlave, o_.claveLlave, resultado, &cadena);
        } catch (const std::exception &e) {
            resultado = mensajeDe(e);
            return false;
        }
    } else {
        cfd.PrepararSelloOpenSSL(o_.rutaCertificado, o_.rutaLlave, o_.claveLlave, resultado, &cadena);
    }
    if (resultado != QLatin1String("OK")) return false;
    cadenaOriginal_ = std::move(cadena);
    return true;
}

bool TimbradoCFDI::SellarPrimero(TCFD &cfd) {
    if (!o_.sellar) {
        cadenaOriginal_ = cfd.CadenaOriginalUtf8();
        return true;
    }
    QString resultado;
    if (!sellar(cfd, true, resultado)) {
        MensajeError += QStringLiteral("Hubo un error en el sellado\r\n") + resultado + QStringLiteral(". ");
        return false;
    }
    return true;
}

void TimbradoCFDI::AgregarComplemento(TCFD &cfd, const std::function<void(TCFD &)> &agrega) {
    if (agrega) agrega(cfd);
    if (o_.sellar) {
        QString resultado;
        if (sellar(cfd, false, resultado)) return;
        if (Aviso) Aviso(QStringLiteral("Hubo un error en el sellado\r\n") + resultado);
    }
    cadenaOriginal_ = cfd.CadenaOriginalUtf8();
}

bool TimbradoCFDI::cumpleReglasSat(TCFD &cfd) {
    try {
        ExigirReglasCFDI(cfd.Documento.Tree().document_element());
    } catch (const ECFDError &e) {
        MensajeError += QStringLiteral("Hubo un error en el sellado\r\n") + e.text() + QStringLiteral(". ");
        return false;
    }
    return true;
}

bool TimbradoCFDI::FirmarSello(TCFD &cfd) {
    if (!cfd.FirmaPendiente()) return true;
    QString resultado;
    cfd.FirmarPendiente(resultado);
    if (resultado == QLatin1String("OK")) return true;
    MensajeError += QStringLiteral("Hubo un error en el sellado\r\n") + resultado + QStringLiteral(". ");
    return false;
}

bool TimbradoCFDI::nombrar(TCFD &cfd) {
    // Every window's document passes here before it is written or sent: one
    // that breaks a SAT validation rule is neither signed nor sent.
    if (!cumpleReglasSat(cfd)) return false;
    if (!FirmarSello(cfd)) return false;
    const QString rfc = cfd.Comprobante->Get_Emisor()->Get_Rfc();
    NomArchivo = o_.nombreConRFC ? rfc + QStringLiteral(" - ") + o_.serieFolio : o_.serieFolio;
    ArchivoXMLSinTimbrar = o_.rutaSalida + QLatin1Char('/') + NomArchivo + o_.sufijoSinTimbrar;
    return true;
}

bool TimbradoCFDI::EscribirSinTimbrar(TCFD &cfd) {
    if (!nombrar(cfd)) return false;
    QByteArray bytes;
    if (!o_.textoCorregido) {
        bytes = cfd.Documento.SaveToXML();
    } else {
        QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + cfd.Comprobante->XML();
        if (o_.version == QLatin1String("4.0")) {
            quitaDeclaracion(texto, QStringLiteral("implocal:ImpuestosLocales"), QStringLiteral("implocal"), kImpLocal,
                             QString());
            quitaDeclaracion(texto, QStringLiteral("pago20:Pagos"), QStringLiteral("pago20"), kPagos20, QString());
            // "Anio" only carries the year for the binding; the schema has "Año".
            if (o_.anioGlobal > 0)
                texto.remove(QStringLiteral(" Anio=\"") + QString::number(o_.anioGlobal) + QLatin1Char('"'));
        } else {
            quitaDeclaracion(texto, QStringLiteral("cartaporte20:CartaPorte"), QStringLiteral("cartaporte20"),
                             kCartaPorte20, QStringLiteral(" "));
            quitaDeclaracion(texto, QStringLiteral("pago10:Pagos"), QStringLiteral("pago10"), kPagos10, QString());
        }
        bytes = texto.toUtf8();
    }
    // The database's copy first: the file is only the second copy, and the
    // provider is sent this text whatever becomes of the file.
    const bool vistaPrevia = o_.sufijoSinTimbrar == kSufijoVistaPrevia;
    const bool guardado = !vistaPrevia && AlmacenarSellado;
    const bool copiaGuardada = guardado && !(FallaRegistro && FallaRegistro(PasoRegistro::Sellado)) &&
                               AlmacenarSellado(NomArchivo, QString::fromUtf8(bytes));
    sellado_ = bytes;
    QString error;
    const bool escrito = escribe(ArchivoXMLSinTimbrar, bytes, error);
    if (guardado && !copiaGuardada) {
        // Nothing is sent that the database does not keep.  The file stays
        // as the one copy: a document kept saved is stamped from it later
        // (its copy stored then); one the caller deletes takes it along.
        MensajeError += QStringLiteral("No se pudo guardar el comprobante sellado en la base de datos. ") +
                        (escrito ? QString() : error);
        return false;
    }
    if (escrito || guardado) return true;
    MensajeError += error;
    return false;
}

void TimbradoCFDI::tomarTimbre(const Timbre &t) {
    if (t.uuid.isEmpty()) return;
    UUID = t.uuid;
    FechaTimbrado = t.fecha;
    SelloCFD = t.selloCFD;
    NoCertificadoSAT = t.noCertificadoSAT;
    SelloSAT = t.selloSAT;
}

bool TimbradoCFDI::registrar() {
    const Pendiente p = SinRegistrar;
    const auto paso = [](PasoRegistro cual, bool hecho, const char *que) {
        if (!hecho) throw NoRegistrado(que);
        if (FallaRegistro && FallaRegistro(cual)) throw NoRegistrado("falla provocada");
    };
    const auto pasos = [&] {
        paso(PasoRegistro::XML, !AlmacenarXML || AlmacenarXML(p.nomArchivo, p.xml), "XML");
        paso(PasoRegistro::UUID, !AlmacenarUUID || p.timbre.uuid.isEmpty() || AlmacenarUUID(p.timbre.uuid), "UUID");
        paso(PasoRegistro::Timbre, !AlmacenarTimbre || AlmacenarTimbre(p.timbre), "timbre");
    };
    QString motivo;
    try {
        if (UnidadDeTrabajo)
            UnidadDeTrabajo(pasos);
        else
            pasos();
        SinRegistrar = {};
        return true;
    } catch (const std::exception &e) {
        motivo = mensajeDe(e);
    }
    ErrorAlmacenar = true;
    if (p.timbre.uuid.isEmpty()) {
        MensajeError += QStringLiteral("Error al almacenar el XML en la Base de datos. ");
    } else {
        MensajeError += QStringLiteral("El comprobante quedó timbrado con el folio fiscal ") + p.timbre.uuid +
                        QStringLiteral(", pero no se pudo registrar en la base de datos (") + motivo +
                        QStringLiteral("). ");
        if (QFileInfo(p.archivo).isFile())
            MensajeError += QStringLiteral("El XML timbrado está en ") + p.archivo + QStringLiteral(". ");
        MensajeError += QStringLiteral("Use \"Guardar\" o \"Timbrar\" para registrarlo; no se timbrará de nuevo. ");
    }
    return false;
}

bool TimbradoCFDI::Registrar(const Pendiente &pendiente) {
    SinRegistrar = pendiente;
    NomArchivo = pendiente.nomArchivo;
    ArchivoXMLTimbrado = pendiente.archivo;
    tomarTimbre(pendiente.timbre);
    // Recorded first; its file follows, written again when it is gone or
    // differs: the database copy and the file are the two copies of a stamp.
    const bool hecho = registrar();
    if (!pendiente.archivo.isEmpty() && !RestituirArchivo(pendiente.archivo, pendiente.xml))
        MensajeError += QStringLiteral("No fue posible escribir el archivo ") + pendiente.archivo +
                        QStringLiteral("; se escribirá de nuevo desde la base de datos. ");
    return hecho;
}

TimbradoCFDI::Archivos TimbradoCFDI::ArchivosGuardados(const QString &rfcEmisor) const {
    const QString nombre = o_.nombreConRFC ? rfcEmisor.trimmed() + QStringLiteral(" - ") + o_.serieFolio.trimmed()
                                           : o_.serieFolio.trimmed();
    const QString base = o_.rutaSalida + QLatin1Char('/') + nombre;
    Archivos a;
    // A sealed file counts only whole (a full disk may have cut it short):
    // a document whose sealed text is nowhere whole was never sent, and the
    // caller seals it again from what it stored.
    const QString sellado = QString::fromUtf8(leeArchivo(base + o_.sufijoSinTimbrar)).trimmed();
    const bool entero = esVersion(sellado, o_.version) && sellado.endsWith(QLatin1String("Comprobante>"));
    if (entero || (SelladoGuardado && esVersion(SelladoGuardado(), o_.version)))
        a.sinTimbrar = base + o_.sufijoSinTimbrar;
    a.timbrado = TimbreEnArchivo(
        base + (o_.timbradoEnNombre ? QStringLiteral("__Timbrado.xml") : QStringLiteral(".xml")), o_.version);
    return a;
}

bool TimbradoCFDI::TimbrarSellado(TCFD &cfd, const QString &archivoSellado) {
    // The database's copy is the document as it was sealed; the file is
    // written again from it when it is missing, cut short or different.
    const QByteArray copia = SelladoGuardado ? SelladoGuardado().toUtf8() : QByteArray();
    const QByteArray enArchivo = leeArchivo(archivoSellado);
    const QByteArray bytes = copia.isEmpty() ? enArchivo : copia;
    bool leido = false;
    try {
        leido = !bytes.isEmpty() && cfd.CargarBytes(bytes);
    } catch (const std::exception &) {
        leido = false;
    }
    if (!leido) {
        MensajeError += copia.isEmpty() ? QStringLiteral("No se pudo leer el archivo sin timbrar ") + archivoSellado +
                                              QStringLiteral(". ")
                                        : QStringLiteral(
                                              "El comprobante sellado que guarda la base de datos no se "
                                              "pudo leer. ");
        return false;
    }
    // Out of the SAT's 72 hours from its date no provider stamps it, and
    // sending it again and again never would: the user is told what to do.
    {
        const QString fecha = QString::fromUtf8(cfd.Documento.Tree().document_element().attribute("Fecha").value());
        const QDateTime emision = MomentoDelComprobante(fecha);
        const QDateTime momento = Reloj ? Reloj() : QDateTime::currentDateTime();
        if (!fecha.isEmpty() && !DentroDelPlazoDeTimbrado(emision, momento)) {
            MensajeError += QStringLiteral("El comprobante tiene fecha ") +
                            emision.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                            (momento < emision ? QStringLiteral(", posterior a la hora de este equipo")
                                          : QStringLiteral(" y ya pasaron más de 72 horas")) +
                            QStringLiteral(": el SAT no timbra un CFDI fuera de ese plazo (") +
                            QLatin1String(ClaveFechaFueraDeRango) +
                            QStringLiteral("). No se envió al proveedor; cancélelo en la contabilidad y emítalo "
                                           "de nuevo. ");
            return false;
        }
    }
    // Sealed already: the document goes as it was saved.
    o_.sellar = false;
    o_.textoCorregido = false;
    if (!nombrar(cfd)) return false;
    if (!archivoSellado.isEmpty()) ArchivoXMLSinTimbrar = archivoSellado;
    sellado_ = bytes;
    // Sealed while the database could not keep its copy (the file read
    // whole): kept now, before it is sent.
    if (copia.isEmpty() && AlmacenarSellado && !AlmacenarSellado(NomArchivo, QString::fromUtf8(bytes))) {
        MensajeError += QStringLiteral("No se pudo guardar el comprobante sellado en la base de datos. ");
        return false;
    }
    if (enArchivo != bytes) {
        QString error;
        // A file that cannot be written now does not stop the stamp: the
        // provider is sent the copy; the external program alone needs it.
        if (!escribe(ArchivoXMLSinTimbrar, bytes, error) && o_.nomPAC.trimmed() == QLatin1String("FEL")) {
            MensajeError += error;
            return false;
        }
    }
    if (!Timbrar(cfd)) return false;
    if (!SinRegistrar.hay()) LeerTimbre(cfd);
    return true;
}

bool TimbradoCFDI::OfrecerRegistro(const QString &archivoTimbrado, const QString &documento) {
    const Pendiente p = TimbreEnArchivo(archivoTimbrado, o_.version);
    if (!p.hay()) return false;
    if (!qv::ui::confirm(documento + QStringLiteral(" tiene timbre fiscal (folio fiscal ") + p.timbre.uuid +
                         QStringLiteral("), pero su timbre no está registrado en la base de datos. ¿Desea "
                                        "registrarlo ahora?")))
        return false;
    return Registrar(p);
}

bool TimbradoCFDI::timbrarFEL(TCFD &cfd) {
    const QString programa = o_.programaFEL.trimmed().isEmpty() ? ProgramaFEL(o_.rutaPrograma) : o_.programaFEL;
    if (!QFileInfo(programa).isFile()) {
        MensajeError += QStringLiteral("No se encontró el programa de timbrado ") + programa + QStringLiteral(". ");
        return false;
    }
    AgregarBOMUTF8(ArchivoXMLSinTimbrar);
    qv::ui::Espera espera(QStringLiteral("Timbrando el comprobante..."));
    espera.pausa(o_.esperaFEL);
    // One argument, the program's own comma-separated text: never a shell line.
    const QString parametro =
        ArchivoXMLSinTimbrar + QLatin1Char(',') + o_.rutaSalida + QStringLiteral("/,") + NomArchivo.trimmed();
    if (!QProcess::startDetached(programa, {parametro}, o_.rutaSalida)) {
        MensajeError +=
            QStringLiteral("No fue posible iniciar el programa de timbrado ") + programa + QStringLiteral(". ");
        return false;
    }
    espera.pausa(o_.esperaFEL);
    NomArchivo += QStringLiteral("__Timbrado");
    // Nothing comes back from the program: the document kept is the unstamped one.
    SinRegistrar = {NomArchivo, cfd.Comprobante->XML(), QString(), o_.version, {}};
    registrar();
    return true;
}

bool TimbradoCFDI::timbrarFacturacionModerna(TCFD &cfd) {
    if (o_.timbradoEnNombre) NomArchivo += QStringLiteral("__Timbrado");
    const auto lista = [&](const QString &url) {
        return QStringList{QStringLiteral("emisorRFC=") + o_.rfcEmpresa.trimmed(),
                           QStringLiteral("userPass=") + o_.userPassPAC.trimmed(),
                           QStringLiteral("userId=") + o_.userIDPAC.trimmed(),
                           QStringLiteral("urlTimbrado=") + url.trimmed(),
                           QStringLiteral("generarPDF=false"),
                           QStringLiteral("generarTXT=false"),
                           QStringLiteral("generarCBB=false")};
    };
    // A time-out, a network failure or an answer that cannot be read is a
    // fault like the provider's own.
    const auto pide = [&](const QString &url) -> QStringList {
        QStringList r;
        try {
            // The sealed text itself when the road holds it: the file may
            // be gone or cut short by a full disk.
            r = TimbrarCFDI(sellado_.isEmpty() ? ArchivoXMLSinTimbrar : QString::fromUtf8(sellado_), lista(url),
                            Respuesta, Peticion, DocumentoBase64);
        } catch (const std::exception &e) {
            r = QStringList{
                QStringLiteral("code=E-003"),
                QStringLiteral("message=La respuesta del proveedor de timbrado no se pudo leer: ") + mensajeDe(e)};
        }
        if (Intercambio) Intercambio(Peticion, Respuesta);
        return r;
    };
    const auto falla = [](const QStringList &r) {
        for (const QString &l : r)
            if (l.startsWith(QLatin1String("code="))) return true;
        return false;
    };
    QStringList r;
    {
        // The window takes no input while the provider answers; a long wait
        // shows progress whose "Cancelar" leaves the document saved unstamped.
        qv::ui::Espera espera(QStringLiteral("Esperando la respuesta del proveedor de timbrado..."));
        r = pide(o_.urlTimbrado);
        if (falla(r) && !espera.cancelada() && o_.segundaDireccion &&
            !(o_.usuarioPruebas && o_.pruebasSinSegundoIntento) && !o_.urlTimbradoResp.trimmed().isEmpty())
            r = pide(o_.urlTimbradoResp);
    }
    QString xml;
    if (!falla(r)) {
        xml = DecodificarBase64(ValorDeLista(r, QStringLiteral("xmlb64")));
        if (xml.trimmed().isEmpty())
            r = QStringList{QStringLiteral("code=E-004"),
                            QStringLiteral("message=El proveedor de timbrado no devolvió el comprobante timbrado")};
    }
    if (falla(r)) {
        const QString code = ValorDeLista(r, QStringLiteral("code")),
                      message = ValorDeLista(r, QStringLiteral("message"));
        MensajeError += code + QLatin1Char(' ') + message + QStringLiteral(". ");
        ResumenFalla =
            QStringLiteral(" Respuesta SOAP: ") + Respuesta + QStringLiteral(". ") + code + QLatin1Char(' ') + message;
        return false;
    }
    // First the record, then the file (temporary name, then renamed): a full
    // disk never loses a stamp the database can hold, and the file is written
    // again from the record.  A database that fails leaves the stamp in
    // SinRegistrar and in its file, and the caller's next action records it.
    ArchivoXMLTimbrado = o_.rutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral(".xml");
    Timbre t = TimbreDe(xml);
    if (t.uuid.isEmpty()) t.uuid = ValorDeLista(r, QStringLiteral("uuid"));
    SinRegistrar = {NomArchivo, xml, ArchivoXMLTimbrado, o_.version, t};
    tomarTimbre(t);
    Timbrado = cfd.CargarXML(xml);
    if (!Timbrado)
        MensajeError += QStringLiteral("El comprobante timbrado que devolvió el proveedor no se pudo leer. ");
    const bool registrado = registrar();
    QString error;
    const bool escrito = escribe(ArchivoXMLTimbrado, (xml + QLatin1Char('\n')).toUtf8(), error);
    MensajeError += error;
    if (!registrado && escrito && !MensajeError.contains(ArchivoXMLTimbrado))
        MensajeError += QStringLiteral("El XML timbrado está en ") + ArchivoXMLTimbrado + QStringLiteral(". ");
    return true;
}

bool TimbradoCFDI::timbradoAntes(TCFD &cfd) {
    if (!XMLGuardado) return false;
    const auto [xml, nombre] = XMLGuardado();
    const Timbre t = TimbreDe(xml);
    if (t.uuid.isEmpty()) return false;
    // The provider stamped it already: a second stamp would give the same
    // document two folios fiscales.  What is missing of that stamp is recorded.
    const QString base = nombre.trimmed().isEmpty() ? NomArchivo : nombre.trimmed();
    Timbrado = cfd.CargarXML(xml);
    Registrar({base, xml, o_.rutaSalida + QLatin1Char('/') + base + QStringLiteral(".xml"), o_.version, t});
    return true;
}

bool TimbradoCFDI::Timbrar(TCFD &cfd) {
    if (!FirmarSello(cfd)) return false;
    if (timbradoAntes(cfd)) return true;
    const QString pac = o_.nomPAC.trimmed();
    if (pac == QLatin1String("FEL")) {
        if (!timbrarFEL(cfd)) return false;
    } else if (pac == QStringLiteral("Facturación Moderna")) {
        if (!timbrarFacturacionModerna(cfd)) return false;
    } else {
        SinRegistrar = {NomArchivo, cfd.Comprobante->XML(), QString(), o_.version, {}};
        registrar();
    }
    return true;
}

void TimbradoCFDI::LeerTimbre(TCFD &cfd) {
    if (!cfd.TieneTimbre()) return;
    const auto *t = Timbre_Obj::Timbre().Complemento;
    if (!t) return;
    UUID = t->Get_UUID();
    FechaTimbrado = t->Get_FechaTimbrado();
    SelloCFD = t->Get_SelloCFD();
    NoCertificadoSAT = t->Get_NoCertificadoSAT();
    SelloSAT = t->Get_SelloSAT();
}

bool TimbradoCFDI::Ejecutar(TCFD &cfd, bool timbrar, const std::function<void(TCFD &)> &complementos) {
    if (!SellarPrimero(cfd)) return false;
    if (complementos) complementos(cfd);
    if (!EscribirSinTimbrar(cfd)) return false;
    if (timbrar && !Timbrar(cfd)) return false;
    LeerTimbre(cfd);
    return true;
}

}  // namespace qv::documents
