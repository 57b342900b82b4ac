#pragma once

#include "platform/crypto/Certificate.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/PrivateKey.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Digest of a seal: MD5 and SHA-1 for CFD/CFDI 3.2 and older, SHA-256 since 3.3.
enum TTipoDigestion : std::uint8_t { tdMD5 = 0, tdSHA1 = 1, tdSHA256 = 2 };

qv::crypto::Digest DigestDe(TTipoDigestion tipo);

// Standard Base64 of the bytes (RFC 4648, "=" padding, no line breaks).
QString Base64DeBytes(const QByteArray &bytes);

class ENoExisteArchivoException : public qv::crypto::CryptoError {
public:
    ENoExisteArchivoException() : CryptoError(QStringLiteral("El archivo de llave privada no existe.")) {}
};

class ELlaveFormatoIncorrectoException : public qv::crypto::CryptoError {
public:
    ELlaveFormatoIncorrectoException()
        : CryptoError(QStringLiteral(
              "La llave privada debe de ser el archivo binario (.key, .cer) y no el formato base64 .pem")) {}
};

class ELlaveLecturaException : public qv::crypto::CryptoError {
public:
    using CryptoError::CryptoError;
};

class ELlavePrivadaClaveIncorrectaException : public qv::crypto::CryptoError {
public:
    using CryptoError::CryptoError;
};

class ELlavePareceSerFiel : public qv::crypto::CryptoError {
public:
    ELlavePareceSerFiel() : CryptoError(QStringLiteral("Al parecer la llave privada pertenece a la FIEL")) {}
};

class ECertificadoFallaLecturaException : public qv::crypto::CryptoError {
public:
    ECertificadoFallaLecturaException() : CryptoError(QStringLiteral("No fue posible leer certificado")) {}
};

class ELongitudBufferPequenoException : public qv::crypto::CryptoError {
public:
    ELongitudBufferPequenoException()
        : CryptoError(QStringLiteral("Error de sellado digital: La cadena original fue mas grande que el tamaño del "
                                     "buffer,por favor intente aumentando el tamaño del buffer.")) {}
};

// Thin wrapper over the crypto library for the seal: reading the company's
// key and certificate files, their RSA moduli and signing a text.
class TOpenSSL {
public:
    // Texts longer than this (with their terminating zero) are refused by
    // FirmarTexto: the signing buffer of the seal.
    static constexpr qsizetype TamanoBufferFirma = 1000000;

    TOpenSSL();
    virtual ~TOpenSSL();

    QString RutaLlave;  // set by FirmarTexto (the password is never kept)

    // The library's text for the oldest error in its queue, taken off the queue.
    static QString UltimoError();

    // Reads and decrypts a DER PKCS#8 key file; returns the decrypted
    // PrivateKeyInfo (DER).  Raises ENoExisteArchivoException,
    // ELlaveFormatoIncorrectoException, ELlaveLecturaException,
    // ELlavePrivadaClaveIncorrectaException or ELlavePareceSerFiel.
    QByteArray LeerLlavePKCS8(const QString &rutaLlave, const QString &clave);
    // LeerLlavePKCS8 as a key object.
    qv::crypto::PrivateKey LeerLlavePrivada(const QString &rutaLlave, const QString &clave);
    // The certificate file read as DER only.  A file that does not exist gives
    // a null certificate; one that is not a DER certificate raises
    // ECertificadoFallaLecturaException.
    qv::crypto::Certificate LeerCertificado(const QString &rutaCertificado);

    // RSA moduli in hexadecimal (at most 1001 characters).
    QString ModuloLlave(const QString &rutaLlave, const QString &clave);
    QString ModuloCertificado(const QString &rutaCertificado);

    // Signs the text's bytes with the key file and returns the signature in
    // Base64.  Key failures raise as in LeerLlavePKCS8; a text that does not
    // fit the signing buffer raises ELongitudBufferPequenoException.
    void FirmarTexto(const QString &rutaLlave, const QString &clave, const QByteArray &texto, TTipoDigestion tipo,
                     QString &base64);
};
