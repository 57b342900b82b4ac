/*
 * Checks typed text before it is saved: revisaTexto tests the length, then the characters, then
 * the "|" separator, and the first test that fails gives the one message returned.
 */
#include "platform/ui/CapturaTexto.h"

namespace qv::ui {

bool tieneCaracteresNoXml(const QString &texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return true;
        if (c == 0xFFFE || c == 0xFFFF) return true;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= texto.size() || !texto[i + 1].isLowSurrogate()) return true;
            // Skips the low half of the pair just checked; the next turn would take it for a lone
            // surrogate.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return true;
        }
    }
    return false;
}

QString revisaTexto(const QString &nombre, const QString &texto, int maximo, bool cfdi) {
    // A maximo of 0 or less turns the length test off. size() counts UTF-16 units, so an emoji
    // outside the basic plane counts as 2.
    if (maximo > 0 && texto.size() > maximo)
        return QStringLiteral("El campo %1 no debe tener más de %2 caracteres. ").arg(nombre).arg(maximo);
    if (tieneCaracteresNoXml(texto)) return QStringLiteral("El campo %1 tiene caracteres no válidos. ").arg(nombre);
    if (cfdi && texto.contains(QLatin1Char('|')))
        return QStringLiteral("El campo %1 no puede tener el carácter \"|\". ").arg(nombre);
    return {};
}

}  // namespace qv::ui
