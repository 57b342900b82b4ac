#pragma once

#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <exception>

// How the diary window reads its hidden lists, grid cells and amount edits:
// what is blank or not a number reads as zero.
namespace qv::accounting::campos {

inline int entero(const QString &t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The id held at row i of a hidden parallel list.
inline int idEn(const QComboBox *c, int i) {
    if (i < 0 || i >= c->count()) return 0;
    return entero(c->itemText(i));
}

inline Rate tasaDe(const QString &t) {
    try {
        const QString s = t.trimmed();
        return s.isEmpty() ? Rate() : Rate::fromString(s);
    } catch (...) {
        return Rate();
    }
}

inline Currency importeDe(const QLineEdit *e) {
    try {
        return Currency::fromDouble(ImporteDeTexto(e->text()));
    } catch (const std::exception &) {
        return Currency();
    }
}

}  // namespace qv::accounting::campos
