/*
 * Turns passwords into self-describing salted hashes and checks them with OpenSSL. The hash and
 * verify functions both get their key from derive, while verify and isHash read stored texts
 * through parse, which fixes what counts as valid. No state is kept between calls.
 */
#include "platform/os/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace qv::os {
namespace {

constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
// Stored texts above this count are refused rather than run for minutes.
constexpr int MaxIterations = 10000000;
const char *const Scheme = "pbkdf2-sha256";

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    const QByteArray pw = password.toUtf8();
    QByteArray out(KeyBytes, '\0');
    // The password is hashed as UTF-8, so changing that encoding would break stored hashes of
    // non-ASCII passwords.
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), KeyBytes,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("No se pudo calcular la huella de la contraseña.");
    return out;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// Fills p completely only when it returns true; after false its fields may be partly set and must
// not be used.
bool parse(const QString &stored, Parsed &p) {
    const QStringList parts = stored.split(u'$');
    // Base64 has no "$", so a text made by hash() splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != QLatin1String(Scheme)) return false;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
    if (!ok || p.iterations < 1 || p.iterations > MaxIterations) return false;
    const auto opts = QByteArray::AbortOnBase64DecodingErrors;
    auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), opts);
    auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), opts);
    // The salt may have any length but zero. The key must be exactly KeyBytes long, because verify
    // compares that many bytes of it.
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != KeyBytes) return false;
    p.salt = salt.decoded;
    p.key = key.decoded;
    return true;
}

}  // namespace

QString PasswordHash::hash(const QString &password, int iterations) {
    // The same limits as in parse, so a hash made here can be read back by verify.
    if (iterations < 1 || iterations > MaxIterations) throw std::invalid_argument("iteraciones fuera de rango");
    QByteArray salt(SaltBytes, '\0');
    // A failed generator throws, since going on would hash with the zero-filled salt.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltBytes) != 1)
        throw std::runtime_error("No se pudo generar la sal de la contraseña.");
    const QByteArray key = derive(password, salt, iterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(Scheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool PasswordHash::verify(const QString &password, const QString &stored) {
    Parsed p;
    if (!parse(stored, p)) {
        // Same work as a real check, then refuse.
        derive(password, QByteArray(SaltBytes, '\x5a'), DefaultIterations);
        return false;
    }
    // The stored count is used, not DefaultIterations: a hash made with 100000 iterations needs
    // 100000 again to give the same key.
    const QByteArray key = derive(password, p.salt, p.iterations);
    return CRYPTO_memcmp(key.constData(), p.key.constData(), KeyBytes) == 0;
}

bool PasswordHash::isHash(const QString &stored) {
    Parsed p;
    return parse(stored, p);
}

}  // namespace qv::os
