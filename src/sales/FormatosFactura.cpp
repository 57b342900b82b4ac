/*
 * Converts between Currency values and the comma-grouped texts that the invoice windows show and
 * read back.
 */
#include "sales/FormatosFactura.h"

#include <stdexcept>

namespace qv::sales {

QString conMascara(Currency valor, int decimales) {
    QString t = valor.toString(decimales);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo) t.remove(0, 1);
    const int punto = t.indexOf(QLatin1Char('.'));
    // With no decimals there is no point, so grouping starts at the end: "1234567" gives
    // "1,234,567".
    int fin = punto < 0 ? int(t.size()) : punto;
    for (int i = fin - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
    return negativo ? QLatin1Char('-') + t : t;
}

Currency importeDe(const QString &texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    if (t.isEmpty()) return Currency();
    try {
        return Currency::fromString(t);
    } catch (const std::exception &) {
        // Unreadable text counts as zero, so callers need no exception handling.
        return Currency();
    }
}

}  // namespace qv::sales
