/*
 * Turns bytes into Base64 and back. Both encoders take three bytes at a time, write four
 * characters for them and pad the last group with "="; one fills a QString, the other a QByteArray
 * that can also be broken into lines. The decoder gathers six bits per character through a reverse
 * table built from the same alphabet at compile time.
 */
#include "platform/crypto/Base64.h"

#include <array>

namespace qv::crypto {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives each alphabet character its position ('A' 0, 'a' 26) and every other byte -1, with an
// entry for any unsigned char.
constexpr std::array<signed char, 256> decodeTable() {
    std::array<signed char, 256> t{};
    for (auto &v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return t;
}

constexpr auto kDecode = decodeTable();

}  // namespace

QString base64Text(const unsigned char *p, qsizetype n) {
    // Four characters per started group of three bytes: 4 bytes give 8. The text starts
    // uninitialized, so the code below must write exactly that many.
    QString text((n + 2) / 3 * 4, Qt::Uninitialized);
    QChar *out = text.data();
    const auto put = [&out](unsigned v) { *out++ = QLatin1Char(kAlphabet[v & 63]); };
    qsizetype i = 0;
    for (; i + 2 < n; i += 3) {
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        put(v >> 18);
        put(v >> 12);
        put(v >> 6);
        put(v);
    }
    if (n - i == 1) {
        const unsigned v = p[i] << 16;
        put(v >> 18);
        put(v >> 12);
        *out++ = QLatin1Char('=');
        *out++ = QLatin1Char('=');
    } else if (n - i == 2) {
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8);
        put(v >> 18);
        put(v >> 12);
        put(v >> 6);
        *out++ = QLatin1Char('=');
    }
    return text;
}

QByteArray base64Encode(const QByteArray &bytes, int lineLength) {
    QByteArray plain;
    plain.reserve((bytes.size() + 2) / 3 * 4);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 2 < n; i += 3) {
        // The bytes 4D 61 6E make 0x4D616E, whose six-bit parts 19, 22, 5 and 46 are written
        // "TWFu".
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        plain.append(kAlphabet[(v >> 18) & 63]);
        plain.append(kAlphabet[(v >> 12) & 63]);
        plain.append(kAlphabet[(v >> 6) & 63]);
        plain.append(kAlphabet[v & 63]);
    }
    if (n - i == 1) {
        const unsigned v = p[i] << 16;
        plain.append(kAlphabet[(v >> 18) & 63]);
        plain.append(kAlphabet[(v >> 12) & 63]);
        plain.append("==");
    } else if (n - i == 2) {
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8);
        plain.append(kAlphabet[(v >> 18) & 63]);
        plain.append(kAlphabet[(v >> 12) & 63]);
        plain.append(kAlphabet[(v >> 6) & 63]);
        plain.append('=');
    }
    if (lineLength <= 0 || plain.size() <= lineLength) return plain;

    QByteArray lines;
    // Adds two bytes for each possible CR LF; 100 characters in lines of 64 need one break.
    lines.reserve(plain.size() + plain.size() / lineLength * 2);
    for (qsizetype pos = 0; pos < plain.size(); pos += lineLength) {
        if (pos > 0) lines.append("\r\n");
        lines.append(plain.mid(pos, lineLength));
    }
    return lines;
}

QByteArray base64Decode(const QByteArray &text, bool *ok) {
    QByteArray out;
    out.reserve(text.size() * 3 / 4);
    unsigned acc = 0;
    int bits = 0;
    int padding = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = kDecode[c];
        if (v < 0 || padding > 0) {  // a stray character, or data after the padding
            if (ok) *ok = false;
            return {};
        }
        // Only the lowest bits of acc, as many as bits says, are still pending; older ones may run
        // off the top. Padding is not required: "TQ" and "TQ==" both give 0x4D, and the four bits
        // left over are dropped.
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.append(char((acc >> bits) & 0xFF));
        }
    }
    if (padding > 2) {
        if (ok) *ok = false;
        return {};
    }
    if (ok) *ok = true;
    return out;
}

}  // namespace qv::crypto
