/*
 * Turns the answer of a shared save into the caller's wording. Messages are scanned in order, each
 * against the whole table, and the first hit fills the entry's "%2" and "%1" from the text after
 * and before the shared sentence. With no hit the messages come back joined.
 */
#include "platform/ui/TextoPropio.h"

namespace qv::ui {

QString textoPropio(const QStringList &mensajes, std::initializer_list<TextoPropio> tabla, bool *hallado) {
    if (hallado) *hallado = false;
    for (const QString &m : mensajes)
        for (const TextoPropio &t : tabla) {
            const qsizetype en = m.indexOf(QString::fromUtf8(t.compartido));
            if (en < 0) continue;
            QString propio = QString::fromUtf8(t.propio);
            const QString compartido = QString::fromUtf8(t.compartido);
            // Filled before "%1", so a "%2" that happens to stand in the words in front is left as
            // it is.
            propio.replace(QLatin1String("%2"), m.mid(en + compartido.size()));
            if (propio.contains(QLatin1String("%1"))) {
                const QString antes = m.left(en);
                if (antes.trimmed().isEmpty()) {
                    // No words in front: neither their place nor their period.
                    propio.replace(QLatin1String("%1. "), QString());
                    // Tried after the longer "%1. ", which would otherwise leave its blank at the
                    // start of the text.
                    propio.replace(QLatin1String("%1."), QString());
                    propio.replace(QLatin1String("%1"), QString());
                } else {
                    propio.replace(QLatin1String("%1"), antes);
                    // Their closing period not doubled by the caller's.
                    propio.replace(QLatin1String(" ."), QLatin1String("."));
                    // With "Alta. " in front, "%1. No" becomes "Alta. . No", then "Alta.. No", and
                    // here "Alta. No".
                    propio.replace(QLatin1String(".."), QLatin1String("."));
                    // Nor its closing blank by the caller's.
                    propio.replace(QLatin1String("  "), QLatin1String(" "));
                }
            }
            if (hallado) *hallado = true;
            return propio;
        }
    return mensajes.join(QLatin1Char(' '));
}

}  // namespace qv::ui
