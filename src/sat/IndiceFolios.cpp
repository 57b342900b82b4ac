/*
 * Maps invoice number plus RFC to the list rows that carry them, keeping rows with the same key in
 * the order added.
 */
#include "sat/IndiceFolios.h"

QString IndiceFolios::clave(const QString &numero, const QString &rfc) {
    // The separator keeps pairs apart that would otherwise join alike: "A1" with "2X" and "A" with
    // "12X".
    return numero.trimmed() + QChar(0x1f) + rfc.trimmed();
}

void IndiceFolios::agrega(const QString &numero, const QString &rfc, Fila fila) {
    filas_[clave(numero, rfc)].append(fila);
}

const QVector<IndiceFolios::Fila> &IndiceFolios::busca(const QString &numero, const QString &rfc) const {
    // Shared empty result, so a miss can also return a reference.
    static const QVector<Fila> ninguna;
    const auto it = filas_.constFind(clave(numero, rfc));
    return it == filas_.constEnd() ? ninguna : *it;
}
