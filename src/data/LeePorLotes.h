#pragma once

// A read of many documents by id in a few statements of many ids each, under
// the current company: the savers that read their rows' documents once per
// save instead of once per row.
#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace qv::data {

// Reads `sql` (its list of ids written where it says %1, the company bound
// to :e) for `ids`; `fila` gets each row.
template <class Fila>
void leePorLotes(const QString &sql, const std::vector<int> &ids, Fila fila) {
    constexpr std::size_t Lote = 500;
    for (std::size_t desde = 0; desde < ids.size(); desde += Lote) {
        const std::size_t n = std::min(Lote, ids.size() - desde);
        QStringList marcas;
        for (std::size_t k = 0; k < n; ++k) marcas << QStringLiteral(":i%1").arg(k);
        db::Query q(dbmAdministrativo->cnnAdministrativo, sql.arg(marcas.join(u',')));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        for (std::size_t k = 0; k < n; ++k) q.bind(QStringLiteral("i%1").arg(k), ids[desde + k]);
        for (q.open(); !q.eof(); q.next()) fila(q);
    }
}

}  // namespace qv::data
