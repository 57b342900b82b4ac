#include "platform/crypto/PrivateKey.h"

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/OpenSslSupport.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace qv::crypto {

using namespace detail;

PrivateKey::PrivateKey(evp_pkey_st *owned) : key_(owned, EVP_PKEY_free) {}

PrivateKey PrivateKey::fromEncryptedPkcs8(const QByteArray &der, const QByteArray &password) {
    clearErrors();
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    X509_SIG *encrypted = d2i_X509_SIG(nullptr, &p, static_cast<long>(der.size()));
    if (!encrypted) throw CryptoError(takeOldestError());
    PKCS8_PRIV_KEY_INFO *info = PKCS8_decrypt(encrypted, password.constData(), static_cast<int>(password.size()));
    X509_SIG_free(encrypted);
    if (!info) throw CryptoError(takeOldestError());
    EVP_PKEY *key = EVP_PKCS82PKEY(info);
    PKCS8_PRIV_KEY_INFO_free(info);
    if (!key) throw CryptoError(takeOldestError());
    return PrivateKey(key);
}

PrivateKey PrivateKey::fromPkcs8(const QByteArray &der) {
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    PKCS8_PRIV_KEY_INFO *info = d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der.size()));
    if (!info) return {};
    EVP_PKEY *key = EVP_PKCS82PKEY(info);
    PKCS8_PRIV_KEY_INFO_free(info);
    return key ? PrivateKey(key) : PrivateKey();
}

PrivateKey PrivateKey::fromPem(const QByteArray &pem) {
    BioPtr in = readBio(pem);
    EVP_PKEY *key = PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr);
    return key ? PrivateKey(key) : PrivateKey();
}

QByteArray PrivateKey::pem() const {
    if (!key_) return {};
    BioPtr out = memoryBio();
    PEM_write_bio_PrivateKey(out.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return bioBytes(out.get());
}

QByteArray PrivateKey::pkcs8Der() const {
    if (!key_) return {};
    PKCS8_PRIV_KEY_INFO *info = EVP_PKEY2PKCS8(key_.get());
    if (!info) return {};
    unsigned char *buffer = nullptr;
    const int n = i2d_PKCS8_PRIV_KEY_INFO(info, &buffer);
    PKCS8_PRIV_KEY_INFO_free(info);
    if (n <= 0) return {};
    QByteArray out(reinterpret_cast<const char *>(buffer), n);
    OPENSSL_free(buffer);
    return out;
}

QString PrivateKey::rsaModulusHex() const {
    return detail::rsaModulusHex(key_.get());
}

bool PrivateKey::matches(const Certificate &certificate) const {
    if (!key_ || certificate.isNull()) return false;
    EVP_PKEY *pub = X509_get0_pubkey(certificate.handle());
    const bool same = pub && EVP_PKEY_eq(key_.get(), pub) == 1;
    clearErrors();
    return same;
}

QByteArray PrivateKey::sign(const QByteArray &data, Digest digest) const {
    if (!key_) throw CryptoError(QStringLiteral("No hay llave privada para firmar"));
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t length = 0;
    QByteArray signature;
    bool ok = EVP_DigestSignInit(ctx, nullptr, digestOf(digest), nullptr, key_.get()) == 1 &&
              EVP_DigestSignUpdate(ctx, data.constData(), static_cast<size_t>(data.size())) == 1 &&
              EVP_DigestSignFinal(ctx, nullptr, &length) == 1;
    if (ok) {
        signature.resize(static_cast<qsizetype>(length));
        ok = EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char *>(signature.data()), &length) == 1;
        signature.resize(static_cast<qsizetype>(length));
    }
    EVP_MD_CTX_free(ctx);
    if (!ok) throw CryptoError(takeOldestError());
    return signature;
}

namespace {

const char *digestName(Digest digest) {
    switch (digest) {
        case Digest::Md5:
            return "MD5";
        case Digest::Sha1:
            return "SHA1";
        case Digest::Sha256:
            return "SHA256";
    }
    return "SHA256";
}

}  // namespace

// An RSA key signs through a context made ready once (PKCS #1 v1.5 padding
// over the digest's DigestInfo) and a digest context used again for every
// text; any other key through a digest-and-sign context used again.
struct Signer::Contexts {
    EVP_MD *md = nullptr;
    EVP_MD_CTX *hash = nullptr;
    EVP_PKEY_CTX *rsa = nullptr;
    ~Contexts() {
        EVP_PKEY_CTX_free(rsa);
        EVP_MD_CTX_free(hash);
        EVP_MD_free(md);
    }
};

Signer::Signer(const PrivateKey &key, Digest digest) : key_(key), digest_(digest), c_(std::make_unique<Contexts>()) {
    if (key_.isNull()) throw CryptoError(QStringLiteral("No hay llave privada para firmar"));
    clearErrors();
    c_->md = EVP_MD_fetch(nullptr, digestName(digest), nullptr);
    c_->hash = EVP_MD_CTX_new();
    if (!c_->md || !c_->hash) throw CryptoError(takeOldestError());
    size_ = EVP_PKEY_get_size(key_.handle());
    if (EVP_PKEY_get_base_id(key_.handle()) != EVP_PKEY_RSA) return;
    c_->rsa = EVP_PKEY_CTX_new(key_.handle(), nullptr);
    if (!c_->rsa || EVP_PKEY_sign_init(c_->rsa) != 1 || EVP_PKEY_CTX_set_rsa_padding(c_->rsa, RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_CTX_set_signature_md(c_->rsa, c_->md) != 1)
        throw CryptoError(takeOldestError());
}

Signer::~Signer() = default;

size_t Signer::sign(const char *data, size_t length, unsigned char *out) {
    if (c_->rsa) {
        begin();
        update(data, length);
        return finish(out);
    }
    size_t written = static_cast<size_t>(size_);
    const bool ok = EVP_MD_CTX_reset(c_->hash) == 1 &&
                    EVP_DigestSignInit(c_->hash, nullptr, c_->md, nullptr, key_.handle()) == 1 &&
                    EVP_DigestSign(c_->hash, out, &written, reinterpret_cast<const unsigned char *>(data), length) == 1;
    if (!ok) throw CryptoError(takeOldestError());
    return written;
}

bool Signer::inPieces() const {
    return c_->rsa != nullptr;
}

void Signer::begin() {
    if (!c_->rsa) throw CryptoError(QStringLiteral("Esta llave no firma un texto por partes"));
    if (EVP_DigestInit_ex(c_->hash, c_->md, nullptr) != 1) throw CryptoError(takeOldestError());
}

void Signer::update(const char *data, size_t length) {
    if (EVP_DigestUpdate(c_->hash, data, length) != 1) throw CryptoError(takeOldestError());
}

size_t Signer::finish(unsigned char *out) {
    if (!c_->rsa) throw CryptoError(QStringLiteral("Esta llave no firma un texto por partes"));
    size_t written = static_cast<size_t>(size_);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_DigestFinal_ex(c_->hash, digest, &digestLength) != 1 ||
        EVP_PKEY_sign(c_->rsa, out, &written, digest, digestLength) != 1)
        throw CryptoError(takeOldestError());
    return written;
}

}  // namespace qv::crypto
