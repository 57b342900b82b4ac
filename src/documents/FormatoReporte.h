#pragma once

#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QString>

namespace qv::documents {

// How the report grids of the customer reports write their figures.
namespace formato {

// "###,###,##0.00": thousands with ",", two decimals, rounded half away
// from zero.
QString miles(qv::Currency monto);
// "###,###,##0.00##": exchange rates and their differences, two to four
// decimals.
QString milesTasa(qv::Rate tasa);
// "dd/MM/yyyy" (empty for an invalid date): a listing writes a date or two
// per row, and the locale's general formatter costs more than the row.
QString fecha(const QDate &dia);

}  // namespace formato

}  // namespace qv::documents
