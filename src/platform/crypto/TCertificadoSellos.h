#pragma once

#include "platform/crypto/Certificate.h"
#include "platform/crypto/FECertificado.h"

#include <QDateTime>
#include <QString>

// Reader of the company's seal certificate (CSD): number, RFC, validity, and
// the checks that it is not an e-signature (FIEL) certificate and that a key
// belongs to it.  Reading never raises: Leido and MensajeError tell the outcome.
class TCertificadoSellos {
public:
    explicit TCertificadoSellos(const QString &rutaCertificado);
    virtual ~TCertificadoSellos();

    TFECertificado Certificado;  // its key part stays empty
    bool Leido = false;
    QString MensajeError;
    QDateTime VigenciaInicio;
    QDateTime VigenciaFin;

    bool EsFIEL() const { return esFIEL_; }
    // Sets the e-signature flag from the certificate's printed text: an
    // e-signature certificate carries both "Data Encipherment" and "Key Agreement".
    void DetectarFIEL(const QString &textoCertificado);
    // True when the key's RSA modulus equals the certificate's.  Raises when
    // the key file is missing or the key cannot be read (wrong password, format).
    bool LlaveCorresponde(const TFELlavePrivada &llave) const;
    // The DER certificate in Base64, one line, without marker lines.
    QString CertificadoBase64() const;

    const qv::crypto::Certificate &X509() const { return x509_; }

private:
    void leer(const QString &ruta);

    qv::crypto::Certificate x509_;
    bool esFIEL_ = false;
};

// Kind of a certificate given as its Base64 body: 1 e-signature (FIEL),
// 2 seal certificate (CSD), 0 undecided or unreadable.
int TipoCertificado(const QString &certificadoBase64);

// The checks made before a comprobante is sealed, in their order: the
// certificate is read (EFECertificadoNoFueLeidoException), it is not an
// e-signature certificate (EFECertificadoNoEsDeSellosException), the key opens
// (the exceptions of TOpenSSL::LeerLlavePKCS8) and belongs to the certificate
// (EFELlavePrivadaNoCorrespondeACertificadoException).  Returns the
// certificate's record with the key's path in it (not its password, which
// stays with the caller) and, when asked, the certificate's Base64 body for
// the comprobante.
TFECertificado ValidarCertificadoYLlave(const QString &rutaCertificado, const TFELlavePrivada &llave,
                                        QString *certificadoBase64 = nullptr);
