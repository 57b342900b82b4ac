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

}  // namespace

QString textoBusqueda(QString &&texto) {
    static const Tabla tabla;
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

QString textoBusqueda(const QString &texto) {
    return textoBusqueda(QString(texto));
}

}  // namespace qv::db
