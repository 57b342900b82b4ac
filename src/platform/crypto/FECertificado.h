#pragma once

#include "platform/crypto/CryptoError.h"

#include <QDateTime>
#include <QString>

// The records that carry a seal certificate and its private key, and the
// exceptions of the certificate checks made before a comprobante is sealed.

struct TFELlavePrivada {
    QString Ruta;   // DER-encoded, encrypted PKCS#8 key file
    // The key's password: given by the caller for one operation; records kept
    // after the key is read (the engine's, the seal's) hold it empty.
    QString Clave;
};

struct TFECertificado {
    QString Ruta;  // certificate file
    TFELlavePrivada LlavePrivada;
    QDateTime VigenciaInicio{};  // notBefore, UTC
    QDateTime VigenciaFin{};     // notAfter, UTC
    QString NumeroSerie{};       // the SAT certificate number ("30001000000500003416")
    QString RFC{};               // the holder's RFC from the subject
};

class EFECertificadoNoExisteException : public qv::crypto::CryptoError {
public:
    explicit EFECertificadoNoExisteException(const QString &ruta)
        : CryptoError(QStringLiteral("No existe el archivo del certificado: ") + ruta) {}
};

class EFECertificadoNoEsDeSellosException : public qv::crypto::CryptoError {
public:
    EFECertificadoNoEsDeSellosException() : CryptoError(QStringLiteral("El certificado leido no es de sellos")) {}
};

class EFELlavePrivadaNoCorrespondeACertificadoException : public qv::crypto::CryptoError {
public:
    EFELlavePrivadaNoCorrespondeACertificadoException()
        : CryptoError(QStringLiteral("La llave privada no corresponde al certificado")) {}
};

class EFECertificadoNoFueLeidoException : public qv::crypto::CryptoError {
public:
    EFECertificadoNoFueLeidoException(const QString &errorLectura, const QString &ruta)
        : CryptoError(QStringLiteral("No fue posible leer el certificado: ") + errorLectura + QStringLiteral(" (") +
                      ruta + QStringLiteral(")")) {}
};
