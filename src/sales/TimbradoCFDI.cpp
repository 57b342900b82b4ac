/*
 * Takes a built invoice document through sealing, writing the unstamped file, stamping by the
 * configured provider and storing the result. Ejecutar runs the whole road; a caller with a sealed
 * document can call EscribirSinTimbrar, Timbrar and LeerTimbre itself, in that order, because the
 * first sets the file names the second uses and the last reads the stamp the second loaded. A step
 * that returns false stops the road and leaves its text in MensajeError. Storing goes through
 * functions the caller assigns, and a failed XML store is flagged in ErrorAlmacenar without
 * undoing the stamp.
 */
#include "sales/TimbradoCFDI.h"

#include "cfdi/CFDError.h"
#include "cfdi/ClientePAC.h"
#include "cfdi/TCFD.h"
#include "cfdi/Timbre_Intf.h"
#include "cfdi/Timbre_Obj.h"
#include "cfdi/UtileriasCFD.h"
#include "cfdi/cfdv3340.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/os/Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <exception>

namespace {

const QString kImpLocal = QStringLiteral("http://www.sat.gob.mx/implocal");
const QString kCartaPorte20 = QStringLiteral("http://www.sat.gob.mx/CartaPorte20");

// Processes window messages until the time has passed.
void espera(int milisegundos) {
    // Because events are processed, a click or timer can run its slot during the wait. The short
    // sleep keeps the loop from using a full core.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milisegundos) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

QString mensajeDe(const std::exception &e) {
    if (const auto *c = dynamic_cast<const ECFDError *>(&e)) return c->text();
    return QString::fromUtf8(e.what());
}

bool escribe(const QString &archivo, const QByteArray &bytes, QString &error) {
    // QSaveFile writes to a temporary file and swaps it in at commit, so a failed write leaves an
    // earlier file of that name as it was.
    QSaveFile f(archivo);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
    error = QStringLiteral("No fue posible escribir el archivo ") + archivo + QStringLiteral(": ") + f.errorString() +
            QStringLiteral(". ");
    return false;
}

// A complement element that repeats the declaration of its prefix (already on
// the comprobante) loses it: the provider wants it on the root only.
void quitaDeclaracion(QString &texto, const QString &elemento, const QString &prefijo, const QString &espacio,
                      const QString &resto) {
    // Matches only when the declaration directly follows the element name; both quote styles are
    // tried, and resto takes the place of what is removed.
    for (const QChar comilla : {QLatin1Char('"'), QLatin1Char('\'')})
        texto.replace(elemento + QStringLiteral(" xmlns:") + prefijo + QLatin1Char('=') + comilla + espacio + comilla,
                      elemento + resto);
}

}  // namespace

TimbradoCFDI::Opciones TimbradoCFDI::ParaFactura(const QString &version, bool nomArchivoRFC) {
    Opciones o;
    o.version = version.trimmed();
    // A version other than 4.0 takes the 3.3 naming. For serieFolio A12 the unstamped file is "A12
    // (Sin Timbrar).xml" in 4.0 without the RFC, and the RFC followed by " - A12_.xml" in 3.3.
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
    // The setting wins over the default path, which is joined without a separator, so rutaPrograma
    // must end with one.
    return qv::os::Settings::value(QStringLiteral("programa_fel"),
                                   rutaPrograma + QStringLiteral("QVT930615HT2/Timbrado.exe"));
}

std::function<bool(const QString &, const QString &)>
TimbradoCFDI::AlmacenPorProcedimiento(qv::db::StoredProc &sp, const QString &parametroId, int id) {
    // sp is held by reference and must outlive the returned function; the parameter name and id
    // are copied. Success needs a return value above zero. An exception becomes a plain false, so
    // the procedure is closed on both paths.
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
    // The connection is held by reference and must outlive the function. An exception from the
    // steps skips the commit; a store that merely answers false does not.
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
    // Preset to a text other than "OK", so a seal that writes no answer counts as failed.
    resultado = QStringLiteral("Error Desconocido");
    // The 3.3 document is sealed again through the engine's own signing
    // class, which raises its failures; every other seal answers its text.
    if (!primero && o_.version == QLatin1String("3.3")) {
        try {
            cfd.Sellar(o_.rutaCertificado, o_.rutaLlave, o_.claveLlave, resultado);
        } catch (const std::exception &e) {
            resultado = mensajeDe(e);
            return false;
        }
    } else {
        cfd.SellarOpenSSL(o_.rutaCertificado, o_.rutaLlave, o_.claveLlave, resultado);
    }
    return resultado == QLatin1String("OK");
}

bool TimbradoCFDI::SellarPrimero(TCFD &cfd) {
    if (o_.sellar) {
        QString resultado;
        if (!sellar(cfd, true, resultado)) {
            MensajeError += QStringLiteral("Hubo un error en el sellado\r\n") + resultado + QStringLiteral(". ");
            return false;
        }
    }
    CadenaOriginal = cfd.CadenaOriginal();
    return true;
}

void TimbradoCFDI::AgregarComplemento(TCFD &cfd, const std::function<void(TCFD &)> &agrega) {
    // The complement changes the document, so it is sealed again afterwards. A failed seal here
    // goes to Aviso and not to MensajeError, and the caller gets no return value.
    if (agrega) agrega(cfd);
    if (o_.sellar) {
        QString resultado;
        if (!sellar(cfd, false, resultado) && Aviso)
            Aviso(QStringLiteral("Hubo un error en el sellado\r\n") + resultado);
    }
    CadenaOriginal = cfd.CadenaOriginal();
}

bool TimbradoCFDI::EscribirSinTimbrar(TCFD &cfd) {
    const QString rfc = cfd.Comprobante->Get_Emisor()->Get_Rfc();
    // Starts the name afresh. Timbrar may append "__Timbrado" to it, so calling this before each
    // attempt keeps the suffix from piling up.
    NomArchivo = o_.nombreConRFC ? rfc + QStringLiteral(" - ") + o_.serieFolio : o_.serieFolio;
    ArchivoXMLSinTimbrar = o_.rutaSalida + QLatin1Char('/') + NomArchivo + o_.sufijoSinTimbrar;
    if (!o_.textoCorregido) {
        try {
            cfd.GuardarArchivo(ArchivoXMLSinTimbrar);
        } catch (const std::exception &e) {
            MensajeError += mensajeDe(e) + QStringLiteral(". ");
            return false;
        }
        return true;
    }
    QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + cfd.Comprobante->XML();
    if (o_.version == QLatin1String("4.0")) {
        quitaDeclaracion(texto, QStringLiteral("implocal:ImpuestosLocales"), QStringLiteral("implocal"), kImpLocal,
                         QString());
        // "Anio" only carries the year for the binding; the schema has "Año".
        if (o_.anioGlobal > 0)
            texto.remove(QStringLiteral(" Anio=\"") + QString::number(o_.anioGlobal) + QLatin1Char('"'));
    } else {
        quitaDeclaracion(texto, QStringLiteral("cartaporte20:CartaPorte"), QStringLiteral("cartaporte20"),
                         kCartaPorte20, QStringLiteral(" "));
    }
    return escribe(ArchivoXMLSinTimbrar, texto.toUtf8(), MensajeError);
}

bool TimbradoCFDI::almacenar(const QString &xml) {
    // No store assigned counts as stored. The callers here ignore the answer, so a failed store
    // does not turn a stamp into a failure; ErrorAlmacenar is how the outside learns of it.
    if (!AlmacenarXML || AlmacenarXML(NomArchivo, xml)) return true;
    MensajeError += QStringLiteral("Error al almacenar el XML en la Base de datos. ");
    ErrorAlmacenar = true;
    return false;
}

bool TimbradoCFDI::timbrarFEL(TCFD &cfd) {
    const QString programa = o_.programaFEL.trimmed().isEmpty() ? ProgramaFEL(o_.rutaPrograma) : o_.programaFEL;
    if (!QFileInfo(programa).isFile()) {
        MensajeError += QStringLiteral("No se encontró el programa de timbrado ") + programa +
                        QStringLiteral("; la factura quedó guardada sin timbrar. ");
        return false;
    }
    AgregarBOMUTF8(ArchivoXMLSinTimbrar);
    espera(o_.esperaFEL);
    // One argument, the program's own comma-separated text: never a shell line.
    const QString parametro = ArchivoXMLSinTimbrar + QLatin1Char(',') + o_.rutaSalida + QStringLiteral("/,") +
                              NomArchivo.trimmed();
    // For A12 the argument reads like "/out/A12 (Sin Timbrar).xml,/out/,A12". The program runs
    // detached, so a true answer means only that it started.
    if (!QProcess::startDetached(programa, {parametro}, o_.rutaSalida)) {
        MensajeError += QStringLiteral("No fue posible iniciar el programa de timbrado ") + programa +
                        QStringLiteral("; la factura quedó guardada sin timbrar. ");
        return false;
    }
    espera(o_.esperaFEL);
    // Added after the argument is built, so the program receives the bare name and the store the
    // longer one.
    NomArchivo += QStringLiteral("__Timbrado");
    // Nothing comes back from the program: the document kept is the unstamped one.
    almacenar(cfd.Comprobante->XML());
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
        // An exception becomes a list with its own "code=" line, so the checks below treat it as a
        // provider fault and the second address can still be tried.
        QStringList r;
        try {
            r = TimbrarCFDI(ArchivoXMLSinTimbrar, lista(url), Respuesta, Peticion, DocumentoBase64);
        } catch (const std::exception &e) {
            r = QStringList{QStringLiteral("code=E-003"),
                            QStringLiteral("message=La respuesta del proveedor de timbrado no se pudo leer: ") +
                                mensajeDe(e)};
        }
        if (Intercambio) Intercambio(Peticion, Respuesta);
        return r;
    };
    const auto falla = [](const QStringList &r) {
        for (const QString &l : r)
            if (l.startsWith(QLatin1String("code="))) return true;
        return false;
    };
    QStringList r = pide(o_.urlTimbrado);
    // The second address is used once, after a fault, and its answer replaces the first. A test
    // user with pruebasSinSegundoIntento set, as ParaFactura does for 4.0, stays with the first
    // fault.
    if (falla(r) && o_.segundaDireccion && !(o_.usuarioPruebas && o_.pruebasSinSegundoIntento) &&
        !o_.urlTimbradoResp.trimmed().isEmpty())
        r = pide(o_.urlTimbradoResp);
    QString xml;
    // An answer without a "code=" line but with no document becomes a fault too. This check comes
    // after the retry, so it does not lead to the second address.
    if (!falla(r)) {
        xml = DecodificarBase64(ValorDeLista(r, QStringLiteral("xmlb64")));
        if (xml.trimmed().isEmpty())
            r = QStringList{QStringLiteral("code=E-004"),
                            QStringLiteral("message=El proveedor de timbrado no devolvió el comprobante timbrado")};
    }
    if (falla(r)) {
        const QString code = ValorDeLista(r, QStringLiteral("code")), message = ValorDeLista(r, QStringLiteral("message"));
        MensajeError += code + QLatin1Char(' ') + message + QStringLiteral(". ");
        ResumenFalla = QStringLiteral(" Respuesta SOAP: ") + Respuesta + QStringLiteral(". ") + code +
                       QLatin1Char(' ') + message;
        return false;
    }
    UUID = ValorDeLista(r, QStringLiteral("uuid"));
    // Kept first: whatever happens next, the database has the stamp.
    const auto guarda = [&] {
        // uuidAlmacenado_ records the UUID handed over here, so that LeerTimbre does not store it
        // twice.
        almacenar(xml);
        if (AlmacenarUUID && !UUID.isEmpty()) AlmacenarUUID(UUID);
        uuidAlmacenado_ = UUID;
    };
    if (UnidadDeTrabajo)
        UnidadDeTrabajo(guarda);
    else
        guarda();
    // Loads the stamped document into cfd, where LeerTimbre looks for the stamp. A failure to read
    // it is reported, but the method still returns true because the provider has already stamped.
    Timbrado = cfd.CargarXML(xml);
    if (!Timbrado) MensajeError += QStringLiteral("El comprobante timbrado que devolvió el proveedor no se pudo leer. ");
    // The stamp is kept already: a file that cannot be written is reported,
    // and the document can be written again from the database.
    ArchivoXMLTimbrado = o_.rutaSalida + QLatin1Char('/') + NomArchivo + QStringLiteral(".xml");
    escribe(ArchivoXMLTimbrado, (xml + QLatin1Char('\n')).toUtf8(), MensajeError);
    return true;
}

bool TimbradoCFDI::Timbrar(TCFD &cfd) {
    const QString pac = o_.nomPAC.trimmed();
    // The provider name is compared exactly after trimming. A name that is neither of the two
    // sends nothing: the unstamped document is stored and the result is true.
    if (pac == QLatin1String("FEL")) {
        if (!timbrarFEL(cfd)) return false;
    } else if (pac == QStringLiteral("Facturación Moderna")) {
        if (!timbrarFacturacionModerna(cfd)) return false;
    } else {
        almacenar(cfd.Comprobante->XML());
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
    // Covers a UUID not handed over during stamping, such as one missing from the provider's
    // answer but present in the document.
    if (AlmacenarUUID && !UUID.isEmpty() && UUID != uuidAlmacenado_) AlmacenarUUID(UUID);
}

bool TimbradoCFDI::Ejecutar(TCFD &cfd, bool timbrar, const std::function<void(TCFD &)> &complementos) {
    // The first seal comes before the complements, and the file must be written before Timbrar
    // sends it. With timbrar false nothing is sent, and the road ends with the unstamped file.
    if (!SellarPrimero(cfd)) return false;
    if (complementos) complementos(cfd);
    if (!EscribirSinTimbrar(cfd)) return false;
    if (timbrar && !Timbrar(cfd)) return false;
    LeerTimbre(cfd);
    return true;
}
