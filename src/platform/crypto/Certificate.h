#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

struct x509_st;

namespace qv::crypto {

enum class Digest { Md5, Sha1, Sha256 };

// An X.509 certificate held in memory.  A default-constructed one is null;
// the readers return a null certificate when the bytes are not a certificate
// in the format asked (the reason stays in the library's error queue).
class Certificate {
public:
    Certificate() = default;

    static Certificate fromDer(const QByteArray &der);
    static Certificate fromPem(const QByteArray &pem);
    // The first certificate of a PKCS#12 bundle opened with the password.
    static Certificate fromPkcs12(const QByteArray &bundle, const QByteArray &password = {});
    // DER first, then PEM, then PKCS#12 without password.
    static Certificate fromAnyFormat(const QByteArray &bytes);

    bool isNull() const { return !x509_; }

    QByteArray der() const;
    // PEM text with its marker lines, LF line ends.
    QByteArray pem() const;
    // The DER encoding in Base64, one line, no marker lines.
    QByteArray base64Body() const;

    // The serial number's big-endian bytes.
    QByteArray serialBytes() const;
    // The serial number's bytes taken as characters up to the first zero
    // byte, at most 21: the certificate number of the SAT ("30001000000500003416").
    QString serialText() const;
    // The subject as one line of "/"-separated name=value pairs.
    QString subjectOneLine() const;
    // The library's human-readable dump of the whole certificate.
    QString printedText() const;
    QDateTime notBefore() const;  // UTC
    QDateTime notAfter() const;   // UTC

    // The first eight bits of the key-usage extension, digitalSignature worth
    // 128 down to encipherOnly worth 1; 0 without the extension.
    int keyUsageByte() const;
    // The long names of the extended key usages ("TLS Web Client Authentication").
    QStringList extendedKeyUsages() const;

    bool isRsa() const;
    // The RSA modulus in upper-case hexadecimal without leading zeros; empty
    // when the certificate has no RSA key.
    QString rsaModulusHex() const;

    // Checks an RSA PKCS #1 v1.5 signature of the data under the digest.
    bool verify(const QByteArray &data, const QByteArray &signature, Digest digest) const;

    x509_st *handle() const { return x509_.get(); }

private:
    explicit Certificate(x509_st *owned);
    std::shared_ptr<x509_st> x509_;
};

}  // namespace qv::crypto
