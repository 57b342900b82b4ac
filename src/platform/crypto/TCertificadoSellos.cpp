#include "platform/crypto/TCertificadoSellos.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/TOpenSSL.h"

#include <QFile>

using qv::crypto::Certificate;
using qv::crypto::CryptoError;

namespace {

const QString kInicioPem = QStringLiteral("-----BEGIN CERTIFICATE-----");
const QString kFinPem = QStringLiteral("-----END CERTIFICATE-----");

}  // namespace

TCertificadoSellos::TCertificadoSellos(const QString &rutaCertificado) {
    qv::crypto::clearErrors();
    try {
        leer(rutaCertificado);
    } catch (const CryptoError &e) {
        Leido = false;
        x509_ = Certificate();
        MensajeError = e.text() + QStringLiteral(" (") + TOpenSSL::UltimoError() + QStringLiteral(")");
    }
}

TCertificadoSellos::~TCertificadoSellos() = default;

void TCertificadoSellos::leer(const QString &ruta) {
    if (!QFile::exists(ruta)) throw EFECertificadoNoExisteException(ruta);
    QFile archivo(ruta);
    if (archivo.open(QIODevice::ReadOnly)) x509_ = Certificate::fromAnyFormat(archivo.readAll());
    if (x509_.isNull())
        throw CryptoError(QStringLiteral("Unable to read certificate from file ") + ruta + QStringLiteral("."));
    Leido = true;
    Certificado.Ruta = ruta;

    DetectarFIEL(x509_.printedText());

    VigenciaInicio = x509_.notBefore();
    VigenciaFin = x509_.notAfter();
    Certificado.VigenciaInicio = VigenciaInicio;
    Certificado.VigenciaFin = VigenciaFin;
    Certificado.NumeroSerie = x509_.serialText();

    // The SAT writes "RFC / RFC of the legal representative" in the subject's
    // unique identifier; a company's 12-character RFC comes out without the
    // blank that follows it.
    const QString sujeto = x509_.subjectOneLine();
    const QString marca = QStringLiteral("UniqueIdentifier=");
    const qsizetype pos = sujeto.indexOf(marca);
    if (pos >= 0) Certificado.RFC = sujeto.mid(pos + marca.size(), 13).trimmed().toUpper();
}

void TCertificadoSellos::DetectarFIEL(const QString &textoCertificado) {
    esFIEL_ = textoCertificado.contains(QStringLiteral("Data Encipherment")) &&
              textoCertificado.contains(QStringLiteral("Key Agreement"));
}

bool TCertificadoSellos::LlaveCorresponde(const TFELlavePrivada &llave) const {
    if (!QFile::exists(llave.Ruta)) throw CryptoError(QStringLiteral("El archivo de llave privada no existe"));
    TOpenSSL openSSL;
    return openSSL.ModuloLlave(llave.Ruta, llave.Clave) == openSSL.ModuloCertificado(Certificado.Ruta);
}

QString TCertificadoSellos::CertificadoBase64() const {
    if (x509_.isNull()) throw CryptoError(QStringLiteral("El certificado interno X509 fue nulo"));
    QString pem = QString::fromLatin1(x509_.pem());
    if (!pem.contains(kInicioPem, Qt::CaseInsensitive))
        throw CryptoError(QStringLiteral("No se tuvo cadena de inicio de certificado"));
    if (!pem.contains(kFinPem, Qt::CaseInsensitive))
        throw CryptoError(QStringLiteral("No se tuvo cadena de fin de certificado"));
    pem.remove(QLatin1Char('\r'));
    pem.remove(QLatin1Char('\n'));
    pem.remove(kInicioPem, Qt::CaseInsensitive);
    pem.remove(kFinPem, Qt::CaseInsensitive);
    return pem;
}

int TipoCertificado(const QString &certificadoBase64) {
    QString cuerpo = certificadoBase64;
    cuerpo.remove(QLatin1Char('\r'));
    cuerpo.remove(QLatin1Char('\n'));
    QString pem = kInicioPem + QStringLiteral("\r\n");
    for (qsizetype i = 0; i < cuerpo.size(); i += 64) pem += cuerpo.mid(i, 64) + QStringLiteral("\r\n");
    pem += kFinPem + QStringLiteral("\r\n");

    const Certificate certificado = Certificate::fromPem(pem.toLatin1());
    qv::crypto::clearErrors();
    if (certificado.isNull()) return 0;

    const int usoLlave = certificado.keyUsageByte();
    QString usoExtendido;
    for (const QString &nombre : certificado.extendedKeyUsages()) usoExtendido += nombre + QLatin1Char(',');

    int votosFiel = 0;
    int votosSello = 0;
    if (usoLlave == 232 || usoLlave == 216) ++votosFiel;
    if (usoExtendido.contains(QStringLiteral("TLS Web Client Authentication"))) ++votosFiel;
    if (usoLlave == 192) ++votosSello;
    if (usoExtendido.isEmpty()) ++votosSello;
    if (votosFiel > votosSello) return 1;
    if (votosSello > votosFiel) return 2;
    return 0;
}

TFECertificado ValidarCertificadoYLlave(const QString &rutaCertificado, const TFELlavePrivada &llave,
                                        QString *certificadoBase64) {
    const TCertificadoSellos certificado(rutaCertificado);
    if (!certificado.Leido) throw EFECertificadoNoFueLeidoException(certificado.MensajeError, rutaCertificado);
    if (certificado.EsFIEL()) throw EFECertificadoNoEsDeSellosException();
    if (!certificado.LlaveCorresponde(llave)) throw EFELlavePrivadaNoCorrespondeACertificadoException();
    TFECertificado registro = certificado.Certificado;
    registro.LlavePrivada.Ruta = llave.Ruta;
    if (certificadoBase64) *certificadoBase64 = certificado.CertificadoBase64();
    return registro;
}
