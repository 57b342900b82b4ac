#pragma once

#include "cfdi/TVersionCFD.h"
#include "platform/crypto/FECertificado.h"
#include "platform/crypto/TOpenSSL.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The seal of one original string: the Base64 text of the RSA signature of
// its UTF-8 bytes made with the certificate record's key file and password.
class TSelloDigital {
public:
    TSelloDigital(const QByteArray &cadenaOriginalUtf8, const TFECertificado &certificado, TTipoDigestion tipo);
    virtual ~TSelloDigital();

    QByteArray CadenaOriginal;
    TTipoDigestion TipoDigestion;
    std::unique_ptr<TOpenSSL> OpenSSL;
    TFECertificado Certificado;  // only its key part is used

    // Raises the key exceptions of TOpenSSL and ELongitudBufferPequenoException.
    QString GenerarSello();
};

// The digest of a seal.  CFDI 3.2: SHA-1 when the year of the document's date
// (its first four characters) is after 2010, else MD5.  3.3 and 4.0: SHA-256
// when the document's version text is "3.3" or "4.0" as the code says; for any
// other text the year rule is applied and the result is false, so that the
// caller that requires SHA-256 can refuse.
bool DigestionDeSello(TVersionCFD version, const QString &textoVersion, const QString &fecha, TTipoDigestion &tipo);

// Signs the original string (UTF-8) with the key and returns the seal in
// Base64 (344 characters for a 2048-bit key).  Raises CryptoError when the
// library refuses.
QString SellarCadena(const QByteArray &cadenaOriginalUtf8, const qv::crypto::PrivateKey &llave, TTipoDigestion tipo);

// True when the seal is the signature of the original string by the
// certificate's key under the digest.
bool VerificarSello(const QByteArray &cadenaOriginalUtf8, const QString &sello,
                    const qv::crypto::Certificate &certificado, TTipoDigestion tipo);
