#pragma once

#include "platform/money/Currency.h"

#include <QString>

// The screen texts of the invoice windows' amounts.
namespace qv::sales {

// "###,###,##0.00" (or with the decimals given): 1234.5 gives "1,234.50".
QString conMascara(Currency valor, int decimales = 2);
// The amount of a screen or grid text: 0 when blank; "$" and "," dropped;
// 0 when the rest is not a number.
Currency importeDe(const QString &texto);

}  // namespace qv::sales
