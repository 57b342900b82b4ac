#pragma once

#include "cfdi/TVersionCFD.h"
#include "platform/crypto/FECertificado.h"
#include "platform/crypto/TOpenSSL.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

// The seal of one original string: the Base64 text of the RSA signature of
// its UTF-8 bytes made with the certificate record's key file and password.
// The password is taken at construction and kept out of the public record:
// Certificado.LlavePrivada.Clave reads empty; the key, once read, is held
// privately and the password dropped.
class TSelloDigital {
public:
    // With the digest chosen by the caller (one of the three of TTipoDigestion).
    TSelloDigital(const QByteArray &cadenaOriginalUtf8, const TFECertificado &certificado, TTipoDigestion tipo);
    // For a document: the digest its version requires (DigestionRequerida)
    // and, when the record carries the certificate's validity, that the
    // document's date falls inside it (ValidarVigenciaCertificado).  Both are
    // checked here, before anything is signed, and raise ECFDError.
    TSelloDigital(const QByteArray &cadenaOriginalUtf8, const TFECertificado &certificado, TVersionCFD version,
                  const QString &textoVersion, const QString &fecha);
    virtual ~TSelloDigital();
    TSelloDigital(const TSelloDigital &) = delete;
    TSelloDigital &operator=(const TSelloDigital &) = delete;

    QByteArray CadenaOriginal;
    TTipoDigestion TipoDigestion;
    std::unique_ptr<TOpenSSL> OpenSSL;
    TFECertificado Certificado;  // only its key path is used; the password is not kept here

    // Raises the key exceptions of TOpenSSL and ELongitudBufferPequenoException;
    // ECFDError for a digest that is none of the three.
    QString GenerarSello();

private:
    QString clave_;                 // until the key is read
    qv::crypto::PrivateKey llave_;  // once read
};

// The digest of a seal.  CFDI 3.3 and 4.0: SHA-256.  CFD 2.0 to CFDI 3.2:
// SHA-1 when the year of the document's date (its first four characters) is
// after 2010, else MD5.  True when the document's version text is the
// version's own ("2.0" ... "4.0"); for any other text the year rule is
// applied and the result is false, so that the caller can refuse.
bool DigestionDeSello(TVersionCFD version, const QString &textoVersion, const QString &fecha, TTipoDigestion &tipo);

// The digest a seal of the document must use, or ECFDError with the reason
// when the document cannot be sealed: a version code the engine does not know,
// a version text that is not the version's own, or a version whose original
// string the engine does not build (CFD 2.0, 2.2 and CFDI 3.0: their string
// would be a lone "|", and a seal over it is worthless).
TTipoDigestion DigestionRequerida(TVersionCFD version, const QString &textoVersion, const QString &fecha);

// The moment a document is issued for the certificate check: its Fecha
// ("yyyy-MM-ddTHH:mm:ss", the issuer's local time, read as this computer's
// local time); now when the document has no date or one that cannot be read.
QDateTime MomentoDelComprobante(const QString &fecha);

// Raises ECFDError (in Spanish) when the certificate is not valid at the
// document's date: the SAT rejects a document sealed with a certificate that
// had not started or had already ended at its date.  Dates that are not set
// are not checked.
void ValidarVigenciaCertificado(const QDateTime &inicio, const QDateTime &fin, const QString &numeroSerie,
                                const QString &fecha);

// Signs the original string (UTF-8) with the key and returns the seal in
// Base64 (344 characters for a 2048-bit key).  Raises CryptoError when the
// library refuses.
QString SellarCadena(const QByteArray &cadenaOriginalUtf8, const qv::crypto::PrivateKey &llave, TTipoDigestion tipo);

// The seal of a document's text: the same as SellarCadena over
// CadenaOriginalDeXml(xml, version), with the same errors (a null key is
// refused before the text is read).  A 4.0 text read in document order is
// digested as its string is written, without the string being kept.
QString SellarXml(const QByteArray &xml, TVersionCFD version, const qv::crypto::PrivateKey &llave, TTipoDigestion tipo);

// True when the seal is the signature of the original string by the
// certificate's key under the digest.
bool VerificarSello(const QByteArray &cadenaOriginalUtf8, const QString &sello,
                    const qv::crypto::Certificate &certificado, TTipoDigestion tipo);
