/*
 * Reads X.509 certificates from DER, PEM or PKCS#12 bytes with OpenSSL and answers for their
 * encodings, serial, subject, validity, key usages and RSA modulus; it also checks signatures
 * against their public key. A Certificate holds an X509 object, or none when the bytes could not
 * be parsed, and its readers then give empty, zero or false results. Failed OpenSSL calls leave
 * entries in the thread's error queue, which takeOldestError() and clearErrors() take from.
 */
#include "platform/crypto/Certificate.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/OpenSslSupport.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>

namespace qv::crypto {

// Removes the entry it returns, so repeated calls go from the oldest error to the newest. With an
// empty queue the text is OpenSSL's wording for code 0, not an empty string.
QString takeOldestError() {
    const unsigned long code = ERR_get_error();
    char buffer[512];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return QString::fromLatin1(buffer);
}

void clearErrors() {
    ERR_clear_error();
}

namespace detail {

const EVP_MD *digestOf(Digest digest) {
    switch (digest) {
        case Digest::Md5:
            return EVP_md5();
        case Digest::Sha1:
            return EVP_sha1();
        case Digest::Sha256:
            return EVP_sha256();
    }
    return EVP_sha256();
}

QString rsaModulusHex(const EVP_PKEY *key) {
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) return {};
    BIGNUM *n = nullptr;
    // With n null on entry OpenSSL allocates the number, so it has to be owned and released here.
    if (!EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n) || !n) return {};
    BnPtr owned(n);
    BioPtr out = memoryBio();
    if (!BN_print(out.get(), n)) throw CryptoError(QStringLiteral("No fue posible obtener el módulo de la llave RSA"));
    return QString::fromLatin1(bioBytes(out.get()));
}

}  // namespace detail

using namespace detail;

// Takes over the caller's reference; x509_ releases it with X509_free, so the caller must not.
Certificate::Certificate(x509_st *owned) : x509_(owned, X509_free) {}

Certificate Certificate::fromDer(const QByteArray &der) {
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    // d2i_X509 moves p past what it read, hence the separate pointer. Bytes after the certificate
    // are ignored.
    X509 *x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    return x ? Certificate(x) : Certificate();
}

Certificate Certificate::fromPem(const QByteArray &pem) {
    BioPtr in = readBio(pem);
    // Text before the BEGIN line is skipped, and of several certificates the first is taken.
    X509 *x = PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr);
    return x ? Certificate(x) : Certificate();
}

Certificate Certificate::fromPkcs12(const QByteArray &bundle, const QByteArray &password) {
    BioPtr in = readBio(bundle);
    PKCS12 *p12 = d2i_PKCS12_bio(in.get(), nullptr);
    if (!p12) return {};
    EVP_PKEY *key = nullptr;
    X509 *x = nullptr;
    STACK_OF(X509) *ca = nullptr;
    // The parse also hands over the private key and any further certificates; both are released at
    // once because just the certificate is kept.
    const int ok = PKCS12_parse(p12, password.constData(), &key, &x, &ca);
    PKCS12_free(p12);
    EVP_PKEY_free(key);
    sk_X509_pop_free(ca, X509_free);
    if (!ok || !x) {
        X509_free(x);
        return {};
    }
    return Certificate(x);
}

// Tries each format on the same bytes until one parses. When none does, the result is null and the
// errors stay queued for takeOldestError().
Certificate Certificate::fromAnyFormat(const QByteArray &bytes) {
    Certificate c = fromDer(bytes);
    if (c.isNull()) c = fromPem(bytes);
    if (c.isNull()) c = fromPkcs12(bytes);
    if (!c.isNull()) clearErrors();  // the failed attempts before the one that worked
    return c;
}

QByteArray Certificate::der() const {
    if (!x509_) return {};
    // A null buffer makes OpenSSL allocate one, which is freed after the copy.
    unsigned char *buffer = nullptr;
    const int n = i2d_X509(x509_.get(), &buffer);
    if (n <= 0) return {};
    QByteArray out(reinterpret_cast<const char *>(buffer), n);
    OPENSSL_free(buffer);
    return out;
}

QByteArray Certificate::pem() const {
    if (!x509_) return {};
    BioPtr out = memoryBio();
    PEM_write_bio_X509(out.get(), x509_.get());
    return bioBytes(out.get());
}

// The DER bytes as unbroken Base64, without the BEGIN and END lines that pem() writes.
QByteArray Certificate::base64Body() const {
    return base64Encode(der());
}

QByteArray Certificate::serialBytes() const {
    if (!x509_) return {};
    const ASN1_INTEGER *serial = X509_get0_serialNumber(x509_.get());
    return QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial));
}

// Reads the serial's bytes as characters, not as a number: bytes 33 30 31 give "301". The text
// ends at the first zero byte and holds at most 21 characters.
QString Certificate::serialText() const {
    QByteArray bytes = serialBytes();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return QString::fromLatin1(bytes.left(21));
}

QString Certificate::subjectOneLine() const {
    if (!x509_) return {};
    char *line = X509_NAME_oneline(X509_get_subject_name(x509_.get()), nullptr, 0);
    if (!line) return {};
    QString out = QString::fromUtf8(line);
    OPENSSL_free(line);
    return out;
}

QString Certificate::printedText() const {
    if (!x509_) return {};
    BioPtr out = memoryBio();
    X509_print(out.get(), x509_.get());
    return QString::fromUtf8(bioBytes(out.get()));
}

namespace {

QDateTime fromAsn1Time(const ASN1_TIME *t) {
    std::tm tm{};
    // The null test comes first because ASN1_TIME_to_tm takes a null time to mean the present
    // moment.
    if (!t || !ASN1_TIME_to_tm(t, &tm)) return {};
    // tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

}  // namespace

QDateTime Certificate::notBefore() const {
    return x509_ ? fromAsn1Time(X509_get0_notBefore(x509_.get())) : QDateTime();
}

QDateTime Certificate::notAfter() const {
    return x509_ ? fromAsn1Time(X509_get0_notAfter(x509_.get())) : QDateTime();
}

int Certificate::keyUsageByte() const {
    if (!x509_) return 0;
    // Without the extension OpenSSL reports all bits set, which would read as every usage allowed;
    // 0 is given instead.
    if (!(X509_get_extension_flags(x509_.get()) & EXFLAG_KUSAGE)) return 0;
    // Digital signature (0x80) with non-repudiation (0x40) gives 0xC0. The decipher-only bit lies
    // above this byte and is dropped.
    return static_cast<int>(X509_get_key_usage(x509_.get()) & 0xFF);
}

QStringList Certificate::extendedKeyUsages() const {
    QStringList names;
    if (!x509_) return names;
    auto *eku = static_cast<EXTENDED_KEY_USAGE *>(X509_get_ext_d2i(x509_.get(), NID_ext_key_usage, nullptr, nullptr));
    if (!eku) return names;
    for (int i = 0; i < sk_ASN1_OBJECT_num(eku); ++i) {
        const ASN1_OBJECT *obj = sk_ASN1_OBJECT_value(eku, i);
        const int nid = OBJ_obj2nid(obj);
        if (nid != NID_undef) {
            names << QString::fromLatin1(OBJ_nid2ln(nid));
        } else {
            // A usage OpenSSL has no name for is listed by its dotted number; the last argument
            // asks for that form.
            char text[128];
            OBJ_obj2txt(text, sizeof text, obj, 1);
            names << QString::fromLatin1(text);
        }
    }
    EXTENDED_KEY_USAGE_free(eku);
    return names;
}

bool Certificate::isRsa() const {
    return x509_ && EVP_PKEY_get_base_id(X509_get0_pubkey(x509_.get())) == EVP_PKEY_RSA;
}

QString Certificate::rsaModulusHex() const {
    // The qualifier is needed because this method hides the helper of the same name. A key that is
    // missing or not RSA gives empty text.
    return x509_ ? detail::rsaModulusHex(X509_get0_pubkey(x509_.get())) : QString();
}

// Takes the signed data itself, not its digest, which is computed here. The certificate's validity
// dates play no part in the result.
bool Certificate::verify(const QByteArray &data, const QByteArray &signature, Digest digest) const {
    if (!x509_) return false;
    EVP_PKEY *key = X509_get0_pubkey(x509_.get());
    if (!key) return false;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    // OpenSSL answers 1 for a match and 0 or a negative number otherwise, so the results are
    // compared with 1 rather than tested as true.
    bool ok = EVP_DigestVerifyInit(ctx, nullptr, digestOf(digest), nullptr, key) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(signature.constData()),
                               static_cast<size_t>(signature.size()),
                               reinterpret_cast<const unsigned char *>(data.constData()),
                               static_cast<size_t>(data.size())) == 1;
    EVP_MD_CTX_free(ctx);
    // A mismatch is an ordinary answer here, so its errors must not turn up in a later
    // takeOldestError(). This empties the whole queue, earlier entries included.
    if (!ok) clearErrors();
    return ok;
}

}  // namespace qv::crypto
