/*
 * Finds, reads and checks the certificate and key files that seal a CFDI, and words the outcome
 * for the windows. The folder is located first, then the certificate is read for its number and
 * validity, and the key is opened with its password and compared with the certificate file. The
 * key's text is handed out only after that match.
 */
#include "documents/CertificadoSello.h"

#include "platform/crypto/Certificate.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/PrivateKey.h"
#include "platform/crypto/TCertificadoSellos.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace qv::documents {

namespace {
QByteArray leeArchivo(const QString &ruta) {
    // A file that cannot be opened gives the same empty bytes as an empty one, so the parse that
    // follows decides the outcome.
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

QString sinMarcas(const QByteArray &pem) {
    QStringList lineas;
    // Trimming also drops the carriage return of a file with CRLF line ends, so the joined text is
    // one unbroken base64 string.
    for (const QByteArray &l : pem.split('\n'))
        if (!l.startsWith("-----") && !l.trimmed().isEmpty()) lineas << QString::fromLatin1(l.trimmed());
    return lineas.join(QString());
}

QString lugarExpedicion(const QString &cp) {
    const QString t = cp.trimmed();
    // Only a text of exactly four characters is padded: "6600" becomes "06600", while "660" or an
    // empty code passes unchanged.
    return t.size() == 4 ? QLatin1Char('0') + t : t;
}

QString carpetaCertificado(const QString &rutaPrograma, const QString &nombre) {
    // Path and name are joined without a separator, so rutaPrograma must already end in one.
    if (QFileInfo::exists(rutaPrograma + nombre)) return rutaPrograma;
    // The data folder's "Cert/" holds the certificate the demo installs.
    const QString datos = qv::db::Connection::workFolder() + QStringLiteral("Cert/");
    if (!QFileInfo::exists(rutaPrograma + QStringLiteral("Cert/") + nombre) && QFileInfo::exists(datos + nombre))
        return datos;
    return rutaPrograma + QStringLiteral("Cert/");
}

bool leeCertificado(const QString &ruta, DatosCertificado &datos) {
    const qv::crypto::Certificate cer = qv::crypto::Certificate::fromDer(leeArchivo(ruta));
    // On failure datos is left untouched: a struct used before still holds the earlier
    // certificate's values.
    if (cer.isNull()) return false;
    datos.numero = cer.serialText();
    datos.inicio = cer.notBefore().toLocalTime();
    datos.fin = cer.notAfter().toLocalTime();
    datos.base64 = sinMarcas(cer.pem());
    datos.tipo = TipoCertificado(QString::fromLatin1(cer.base64Body()));
    return true;
}

QString textoTipoCertificado(int tipo) {
    switch (tipo) {
        case 1:
            return QStringLiteral("Certificado FIEL");
        case 2:
            return QStringLiteral("Certificado de Sello Digital");
        default:
            return QStringLiteral("Certificado Desconocido o de Pruebas");
    }
}

QString avisoVigencia(const QDateTime &ahora, const QDateTime &fin, int *dias) {
    const QString vencido = QStringLiteral("El Certificado de Sello Digital ya se venció, favor de tramitar uno nuevo");
    if (ahora > fin) {
        if (dias) *dias = 0;
        return vencido;
    }
    // Whole days, rounded down: 9 days and 23 hours are 860400 seconds, which gives 9 and a
    // warning, while exactly 10 days gives 10 and no text.
    const int d = int(ahora.secsTo(fin) / 86400);
    if (dias) *dias = d;
    if (d >= 10) return QString();
    if (d > 0)
        return QStringLiteral("Al Certificado de Sello Digital le quedan ") + QString::number(d) +
               QStringLiteral(" para su vencimiento, es necesario que se tramite otro");
    return vencido;
}

ResultadoLlave abreLlave(const QString &rutaLlave, const QString &clave, const QString &rutaCertificado,
                         QString &llaveBase64) {
    qv::crypto::PrivateKey llave;
    try {
        llave = qv::crypto::PrivateKey::fromEncryptedPkcs8(leeArchivo(rutaLlave), clave.toUtf8());
    } catch (const qv::crypto::CryptoError &) {
        // Every CryptoError raised while opening the key ends here, which is why the message calls
        // the password only a possible cause.
        return ResultadoLlave::ClaveIncorrecta;
    }
    // A key that does not belong to the certificate would seal documents that
    // every provider refuses.
    const qv::crypto::Certificate cer = qv::crypto::Certificate::fromDer(leeArchivo(rutaCertificado));
    // A certificate that cannot be read gives the same answer as one of another key, and
    // llaveBase64 keeps its old value in both cases.
    if (cer.isNull() || !llave.matches(cer)) return ResultadoLlave::NoCorresponde;
    llaveBase64 = sinMarcas(llave.pem());
    return ResultadoLlave::Abierta;
}

QString mensajeLlave(ResultadoLlave r) {
    switch (r) {
        case ResultadoLlave::ClaveIncorrecta:
            return QStringLiteral(" Error al abrir la Llave, es posible que la clave no sea la correcta. ");
        case ResultadoLlave::NoCorresponde:
            return QStringLiteral(" La llave privada no corresponde al certificado. ");
        case ResultadoLlave::Abierta:
            break;
    }
    return QString();
}

}  // namespace qv::documents
