#pragma once

#include "platform/db/DbError.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <vector>

namespace qv::procedures {

// Opens `q` (its result taken whole) and copies the named columns of every
// row it returns into a procedure's result rows, in order; the columns are
// found once and read by position.
inline void copiaFilas(db::Query &q, db::MemTable &t, const QStringList &columnas) {
    q.setFetchWhole(true);
    q.open();
    std::vector<int> posiciones;
    posiciones.reserve(std::size_t(columnas.size()));
    for (const QString &c : columnas) {
        posiciones.push_back(q.fieldIndex(c));
        if (posiciones.back() < 0) throw db::DbError(QStringLiteral("No existe el campo '%1'.").arg(c));
    }
    for (; !q.eof(); q.next()) {
        std::vector<QVariant> fila;
        fila.reserve(posiciones.size());
        for (int i : posiciones) fila.push_back(q.value(i));
        t.appendRow(std::move(fila));
    }
}

}  // namespace qv::procedures
