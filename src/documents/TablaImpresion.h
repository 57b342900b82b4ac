#pragma once

#include "platform/report/DataConnection.h"

#include <QString>

namespace qv::db {
class Connection;
class Query;
}  // namespace qv::db

// The rows a printed document reads from the database, as the text it
// prints.  The stored fixed point (money, quantities, weights, distances:
// BIGINT ten-thousandths; exchange rates and equivalences: BIGINT counts of
// 10^-10) is printed as the number it stands for ("790" for 790 km, never
// the raw 7900000); everything else as the field's text.
namespace qv::documents {

// The number a fixed-point value stands for, without the zeros after its
// last significant decimal: "790", "1", "0.5", "-12.25".
QString numeroImpreso(const QString &decimal);

// The printed text of the column at place `i` of the current row of `q`.
QString textoImpreso(const db::Query &q, int i);

// `t` emptied and filled with the rows of the open query `q` from its
// current row on, every column by its result name; the fixed-point columns
// declared as amounts.
void tablaDeConsulta(report::TableConnection &t, db::Query &q);

// The rows of `vista` (a table or view whose name is a fixed text of the
// caller) whose column `campo` holds `id`, as tablaDeConsulta fills them.
void tablaDeVista(report::TableConnection &t, db::Connection &c, const QString &vista, const QString &campo, int id);

}  // namespace qv::documents
