#pragma once

#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "platform/ui/CapturaNumerica.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

// How the diary window reads its hidden lists, grid cells and amount edits.
// Ids: what is blank or not a number reads as zero.  Amounts and rates: blank
// is zero and text that is not a number throws (qv::importeDeTexto), so a
// typo never reaches the books as a zero.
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
    return tasaDeTexto(t);
}

// The amount of an edit; a text that is not a number throws naming the edit.
inline Currency importeDe(const QLineEdit *e) {
    return qv::ui::importeDe(e);
}

}  // namespace qv::accounting::campos
