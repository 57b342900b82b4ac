#include "platform/db/TextoBusqueda.h"

namespace qv::db {

const char16_t *const kLetrasAcentuadas = u"ÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜÑÇáàâäãéèêëíìîïóòôöõúùûüñç";
const char16_t *const kLetrasSinAcento = u"AAAAAEEEEIIIIOOOOOUUUUNCaaaaaeeeeiiiiooooouuuunc";

QString textoBusqueda(const QString &texto) {
    static const QString de = QString::fromUtf16(kLetrasAcentuadas);
    static const QString a = QString::fromUtf16(kLetrasSinAcento);
    QString s = texto;
    for (QChar &c : s) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') {
            c = QChar(c.unicode() + ('a' - 'A'));
        } else if (c.unicode() > 127) {
            const qsizetype i = de.indexOf(c);
            if (i >= 0) c = a[i].toLower();
        }
    }
    return s;
}

}  // namespace qv::db
