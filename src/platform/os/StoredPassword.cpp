/*
 * Converts passwords to and from a stored text: base64 of a 4-byte length followed by AES-256
 * blocks of the Windows-1252 password. Enciphering encodes, pads with zeros, enciphers and adds
 * the length; deciphering runs the same steps backwards and uses the length to cut the padding
 * off. The clear and forStorage functions accept either form and let isEnciphered decide by the
 * text's structure alone. The key is read from Settings for each cipher run, so a text has to be
 * read with the key it was written with.
 */
#include "platform/os/StoredPassword.h"

#include "platform/os/Settings.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace qv::os {
namespace {

constexpr int Block = 16;

const char *const DefaultKey = "7316429580";

// Windows-1252, the 8-bit character set passwords were stored in: Latin-1
// except 0x80-0x9F.
const char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QByteArray toCp1252(const QString &text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // A character outside the set becomes "?", and deciphering cannot bring it back. The euro
        // sign, 0x20AC, is entry 0 and becomes byte 0x80.
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (Cp1252High[i] == u) {
                b = char(0x80 + i);
                break;
            }
        out += b;
    }
    return out;
}

QString fromCp1252(const QByteArray &bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

// The AES-256 key: the key text in a zeroed 32-byte buffer, byte order
// reversed inside each 4-byte group.
QByteArray cipherKey() {
    QByteArray buffer = Settings::value(QStringLiteral("CIPHER_KEY"), QString::fromLatin1(DefaultKey)).toLatin1();
    buffer = buffer.left(32);
    // The cut to 32 bytes above keeps this count from going negative.
    buffer.append(QByteArray(32 - buffer.size(), '\0'));
    QByteArray key(32, '\0');
    // Indexes 0, 1, 2, 3 read bytes 3, 2, 1, 0, and index 4 reads byte 7, so a key text starting
    // "abcdefgh" starts the key as "dcbahgfe".
    for (int i = 0; i < 32; ++i) key[i] = buffer[(i / 4) * 4 + 3 - i % 4];
    return key;
}

// Enciphers or deciphers whole 16-byte blocks, each alone (ECB).
QByteArray aesBlocks(const QByteArray &data, bool encrypt) {
    const QByteArray key = cipherKey();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // One block more than the input, the room OpenSSL's update call may ask for.
    QByteArray out(data.size() + Block, '\0');
    int len = 0, total = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    // Padding is off, so the output is as long as the input, and the input has to be whole blocks
    // or the final call fails. Callers pass it through zeroPadded first.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len,
                         reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) != 1)
        throw std::runtime_error("No se pudo iniciar el cifrado AES.");
    total = len;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) != 1)
        throw std::runtime_error("No se pudo completar el cifrado AES.");
    total += len;
    out.truncate(total);
    return out;
}

// 5 bytes grow to 16, while 0, 16 or 32 bytes stay as they are, with no extra block.
QByteArray zeroPadded(QByteArray data) {
    if (data.size() % Block) data.append(QByteArray(Block - data.size() % Block, '\0'));
    return data;
}

// The length and enciphered blocks a stored text holds; nothing when it is
// not base64 of at least the length.
std::optional<QByteArray> record(const QString &stored) {
    QByteArray b64 = stored.toLatin1();
    // The strict decoding below rejects line breaks and blanks, and encipher itself writes line
    // breaks, so they are removed first.
    b64.replace('\r', "").replace('\n', "").replace(' ', "").replace('\t', "");
    const auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (*decoded).size() < 4) return std::nullopt;
    return *decoded;
}

// Reads the first four bytes, lowest first: 0A 00 00 00 is 10. The record must hold at least four,
// which record() ensures.
quint32 lengthOf(const QByteArray &record) {
    quint32 length = 0;
    for (int i = 0; i < 4; ++i) length |= quint32(static_cast<unsigned char>(record[i])) << (8 * i);
    return length;
}

}  // namespace

QString StoredPassword::encipher(const QString &password) {
    const QByteArray plain = toCp1252(password);
    const quint32 length = quint32(plain.size());
    QByteArray rec;
    // Lowest byte first, the order lengthOf reads. This is the length before padding.
    for (int i = 0; i < 4; ++i) rec += char((length >> (8 * i)) & 0xFF);
    rec += aesBlocks(zeroPadded(plain), true);
    const QByteArray b64 = rec.toBase64();
    QString out;
    // Lines of up to 64 characters, the last one also ended by CR LF. A 5-character password makes
    // 4 + 16 = 20 bytes, 28 base64 characters, so one line.
    for (qsizetype i = 0; i < b64.size(); i += 64) out += QString::fromLatin1(b64.mid(i, 64)) + QStringLiteral("\r\n");
    return out;
}

std::optional<QString> StoredPassword::decipher(const QString &stored) {
    const auto rec = record(stored);
    if (!rec) return std::nullopt;
    const quint32 length = lengthOf(*rec);
    // A short last block is read into a zeroed buffer, as it was written.
    QByteArray plain = aesBlocks(zeroPadded(rec->mid(4)), false);
    // Cuts the zero padding off. A length beyond the deciphered bytes leaves them whole.
    if (length < quint32(plain.size())) plain.truncate(qsizetype(length));
    return fromCp1252(plain);
}

bool StoredPassword::isEnciphered(const QString &text) {
    if (text.trimmed().isEmpty()) return false;
    const auto rec = record(text);
    if (!rec) return false;
    const qsizetype blocks = rec->size() - 4;
    const quint64 length = lengthOf(*rec);
    // The blocks must be just what the length needs: length 5 gives (5 + 15) / 16 * 16 = 16, and
    // length 0 needs none. The 64-bit length keeps the sum from wrapping near the 32-bit limit.
    // Nothing is deciphered, so the key plays no part.
    return blocks % Block == 0 && quint64(blocks) == (length + Block - 1) / Block * Block;
}

QString StoredPassword::clear(const QString &stored) {
    // Text that lacks the stored form is taken as already clear and returned unchanged.
    if (!isEnciphered(stored)) return stored;
    return decipher(stored).value_or(stored);
}

QString StoredPassword::forStorage(const QString &text) {
    // Text already in the stored form is kept, so a second call does not encipher it twice. Empty
    // text stays empty rather than becoming a record of length 0.
    if (text.isEmpty() || isEnciphered(text)) return text;
    return encipher(text);
}

}  // namespace qv::os
