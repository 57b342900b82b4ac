#include "platform/db/TextoBusqueda.h"

#include <utility>

namespace qv::db {

const char16_t *const kLetrasAcentuadas = u"ÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÑÇáàâäãéèêëíìîïóòôöõúùûüñç";
const char16_t *const kLetrasSinAcento = u"AAAAAEEEEIIIIOOOOOUUUUNCaaaaaeeeeiiiiooooouuuunc";

namespace {

// What each Latin-1 letter becomes (0: it stays), from the two lists above.
struct Tabla {
    char16_t de[256] = {};
    Tabla() {
        for (qsizetype i = 0; kLetrasAcentuadas[i]; ++i) {
            const char16_t c = kLetrasAcentuadas[i];
            if (c < 256 && de[c] == 0) de[c] = QChar(kLetrasSinAcento[i]).toLower().unicode();
        }
        for (char16_t c = u'A'; c <= u'Z'; ++c) de[c] = char16_t(c + (u'a' - u'A'));
    }
};

const Tabla &laTabla() {
    static const Tabla t;
    return t;
}

}  // namespace

QString textoBusqueda(QString &&texto) {
    const Tabla &tabla = laTabla();
    // The text is changed in place: a copy only when it is shared.
    const qsizetype n = texto.size();
    const QChar *leido = texto.constData();
    qsizetype i = 0;
    while (i < n && (leido[i].unicode() >= 256 || tabla.de[leido[i].unicode()] == 0)) ++i;
    if (i == n) return std::move(texto);
    QChar *d = texto.data();
    for (; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c < 256 && tabla.de[c] != 0) d[i] = QChar(tabla.de[c]);
    }
    return std::move(texto);
}

void textoBusquedaUtf8(QByteArrayView utf8, QByteArray &out) {
    const Tabla &t = laTabla();
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    // Never longer than the text: a replaced letter of two bytes becomes one
    // (every letter the table gives is ASCII).
    const qsizetype inicio = out.size();
    out.resize(inicio + n);
    char *o = out.data() + inicio;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            *o++ = t.de[b] ? char(t.de[b]) : char(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            // A Latin-1 letter: U+0080 to U+00FF in two bytes.
            const char16_t c = char16_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            if (t.de[c]) {
                *o++ = char(t.de[c]);
            } else {
                *o++ = char(b);
                *o++ = char(s[i + 1]);
            }
            ++i;
        } else {
            *o++ = char(b);
        }
    }
    out.resize(o - out.constData());
}

QString textoBusqueda(const QString &texto) {
    return textoBusqueda(QString(texto));
}

}  // namespace qv::db
