#pragma once

#include "platform/report/DataConnection.h"

#include <QSet>
#include <QString>

namespace qv::db {
class Query;
}

// The rows of an open query handed to a report template as one of its data
// connections: the columns in `importes` as amounts ("###,###,##0.00", the
// unit price with four decimals), the date column as "dd/mm/yyyy", the rest
// as text, nulls empty.  Walks the query to its end.
namespace qv::documents {

void llenaFilasReporte(report::TableConnection &datos, db::Query &q, const QSet<QString> &importes,
                       const QString &columnaFecha);

}  // namespace qv::documents
