#pragma once

#include "platform/crypto/Certificate.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct evp_pkey_st;

namespace qv::crypto {

// A private key held in memory (RSA for every seal key of the SAT).
class PrivateKey {
public:
    PrivateKey() = default;

    // A DER PKCS#8 EncryptedPrivateKeyInfo opened with its password.  Throws
    // CryptoError with the library's text when the structure cannot be read or
    // decrypted (a wrong password shows as "bad decrypt").
    static PrivateKey fromEncryptedPkcs8(const QByteArray &der, const QByteArray &password);
    // A DER PKCS#8 PrivateKeyInfo (not encrypted); null when it cannot be read.
    static PrivateKey fromPkcs8(const QByteArray &der);
    // A PEM private key (PKCS#8 or traditional RSA, not encrypted); null when
    // it cannot be read.
    static PrivateKey fromPem(const QByteArray &pem);

    bool isNull() const { return !key_; }

    // PEM of the unencrypted PKCS#8 PrivateKeyInfo ("-----BEGIN PRIVATE KEY-----").
    QByteArray pem() const;
    // The unencrypted PKCS#8 DER.
    QByteArray pkcs8Der() const;

    QString rsaModulusHex() const;
    // True when the certificate carries this key's public half.
    bool matches(const Certificate &certificate) const;

    // RSA PKCS #1 v1.5 signature of the data under the digest.  Throws
    // CryptoError when the library refuses.
    QByteArray sign(const QByteArray &data, Digest digest) const;

    evp_pkey_st *handle() const { return key_.get(); }

private:
    explicit PrivateKey(evp_pkey_st *owned);
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace qv::crypto
