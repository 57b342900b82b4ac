#pragma once

// What an office must find after any run, faults or not, each one query on
// the firm: no number given twice in its scope, every document whole or
// absent, every movement balanced, every stamp the provider gave recorded
// once (or waiting in its stamped file to be recorded), no document stamped
// twice, the customers' balances equal to their invoices less their
// payments, the trial balance's debits equal to its credits, and on SQLite
// a clean integrity check.
#include "bench/oficina/Carga.h"

#include <QList>
#include <QMap>
#include <QString>

namespace qv::db {
class Connection;
}

namespace oficina {

// `desde`, `desdePoliza`: the last invoice and entry ids before the run; `timbres`: UUID -> "kind/
// series/folio" of every stamp the provider gave; `carpetaTimbrados`: where
// the stamped files are written.
QList<Invariante> revisaInvariantes(qv::db::Connection &firma, bool sqlite, qint64 desde, qint64 desdePoliza,
                                    const QMap<QString, QString> &timbres, const QString &carpetaTimbrados);

}  // namespace oficina
