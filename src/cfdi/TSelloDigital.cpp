#include "cfdi/TSelloDigital.h"

#include "platform/crypto/Base64.h"

TSelloDigital::TSelloDigital(const QByteArray &cadenaOriginalUtf8, const TFECertificado &certificado,
                             TTipoDigestion tipo)
    : CadenaOriginal(cadenaOriginalUtf8),
      TipoDigestion(tipo),
      OpenSSL(std::make_unique<TOpenSSL>()),
      Certificado(certificado) {}

TSelloDigital::~TSelloDigital() = default;

QString TSelloDigital::GenerarSello() {
    QString sello;
    OpenSSL->FirmarTexto(Certificado.LlavePrivada.Ruta, Certificado.LlavePrivada.Clave, CadenaOriginal, TipoDigestion,
                         sello);
    return sello;
}

bool DigestionDeSello(TVersionCFD version, const QString &textoVersion, const QString &fecha, TTipoDigestion &tipo) {
    if ((version == cfdi33 && textoVersion == u"3.3") || (version == cfdi40 && textoVersion == u"4.0")) {
        tipo = tdSHA256;
        return true;
    }
    bool ok = false;
    int anio = fecha.left(4).toInt(&ok);
    if (!ok) anio = 0;
    tipo = anio > 2010 ? tdSHA1 : tdMD5;
    return version == cfdi32;
}

QString SellarCadena(const QByteArray &cadenaOriginalUtf8, const qv::crypto::PrivateKey &llave, TTipoDigestion tipo) {
    return Base64DeBytes(llave.sign(cadenaOriginalUtf8, DigestDe(tipo)));
}

bool VerificarSello(const QByteArray &cadenaOriginalUtf8, const QString &sello,
                    const qv::crypto::Certificate &certificado, TTipoDigestion tipo) {
    bool ok = false;
    const QByteArray firma = qv::crypto::base64Decode(sello.toLatin1(), &ok);
    return ok && !firma.isEmpty() && certificado.verify(cadenaOriginalUtf8, firma, DigestDe(tipo));
}
