#pragma once

// Choosing an entry of a SAT catalogue list as a person does: by the key its
// text starts with ("03 - Transferencia electrónica de fondos"), and reading
// back the key of the entry shown.
#include <QComboBox>
#include <QString>

namespace qv::test {

// The entry whose text is the key, or begins with the key and " - "; -1 when
// the list has none.
inline int indiceClave(const QComboBox *c, const QString &clave) {
    const QString k = clave.trimmed(), prefijo = k + QStringLiteral(" - ");
    for (int i = 0; i < c->count(); ++i) {
        const QString t = c->itemText(i).trimmed();
        if (!k.isEmpty() && (t == k || t.startsWith(prefijo))) return i;
    }
    return -1;
}

// Picks the entry of the key; false (and the list untouched) when there is none.
inline bool eligeClave(QComboBox *c, const QString &clave) {
    const int i = indiceClave(c, clave);
    if (i >= 0) c->setCurrentIndex(i);
    return i >= 0;
}

// The key of entry `i` ("" when there is no such entry).
inline QString claveEn(const QComboBox *c, int i) {
    if (i < 0 || i >= c->count()) return QString();
    const QString t = c->itemText(i).trimmed();
    const qsizetype corte = t.indexOf(QStringLiteral(" - "));
    return corte < 0 ? t : t.left(corte).trimmed();
}

// The key of the entry shown ("" when none is).
inline QString claveElegida(const QComboBox *c) {
    return claveEn(c, c->currentIndex());
}

}  // namespace qv::test
