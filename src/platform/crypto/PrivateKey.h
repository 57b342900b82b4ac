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

// Signs text after text with one key under one digest: the digest and the
// key's signing context are set up once, so each text costs its digest and
// the RSA operation and nothing is allocated.  The same signature as
// PrivateKey::sign.  One thread at a time.
class Signer {
public:
    // Throws CryptoError when the key is null or the library refuses it.
    Signer(const PrivateKey &key, Digest digest);
    ~Signer();
    Signer(const Signer &) = delete;
    Signer &operator=(const Signer &) = delete;

    const PrivateKey &key() const { return key_; }
    Digest digest() const { return digest_; }
    // The signature's length in bytes (256 for a 2048-bit key).
    int size() const { return size_; }

    // Writes the signature of the bytes into `out`, which holds size() bytes,
    // and gives its length.  Throws CryptoError when the library refuses.
    size_t sign(const char *data, size_t length, unsigned char *out);
    // The same for bytes that come in pieces (an RSA key: inPieces()):
    // begin(), update() for each piece in order, finish() with the signature
    // of all of them.  A begin() or sign() starts anew whatever was fed
    // before.  begin() throws CryptoError for another kind of key.
    bool inPieces() const;
    void begin();
    void update(const char *data, size_t length);
    size_t finish(unsigned char *out);

private:
    struct Contexts;
    PrivateKey key_;
    Digest digest_;
    int size_ = 0;
    std::unique_ptr<Contexts> c_;
};

}  // namespace qv::crypto
