#pragma once

// Helpers shared by the complement, carta porte and freight procedures.
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures::comp {

// True when the table has a row with that id (an id of 0 or less never exists).
inline bool existe(db::Connection &c, const char *tabla, const char *clave, qint64 id) {
    if (id <= 0) return false;
    return conta::valor(c,
                        QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE %2 = :id")
                            .arg(QString::fromLatin1(tabla), QString::fromLatin1(clave)),
                        {{"id", id}}, 0)
               .toLongLong() > 0;
}

// The next number of a column within one scope value, for the tables whose
// quoted names the numbering helper does not take: the highest stored plus
// one, read inside the procedure's write.  On SQLite the write lock
// serialises savers; on PostgreSQL the table's unique key refuses the second
// of two savers that read the same highest number, and nothing of that save
// is kept.
inline qint64 siguienteNumero(db::Connection &c, const char *tabla, const char *columna, const char *ambito,
                              const QVariant &valorAmbito) {
    return conta::valor(c,
                        QStringLiteral("SELECT COALESCE(MAX(%2), 0) + 1 AS n FROM \"%1\" WHERE %3 = :a")
                            .arg(QString::fromLatin1(tabla), QString::fromLatin1(columna), QString::fromLatin1(ambito)),
                        {{"a", valorAmbito}}, 1)
        .toLongLong();
}

// The carta porte of an invoice with its locations, goods, motor transport
// and figures (CartaPorte.cpp).
void eliminaCartaPorteFactura(db::Connection &c, qint64 idFactura);
// The freight record of an invoice and its package lines (Guias.cpp).
void eliminaFleteFactura(db::Connection &c, qint64 idFactura);

}  // namespace qv::procedures::comp
