#pragma once

// Helpers shared by the complement, carta porte and freight procedures.
#include "database/procedures/ContabilidadComun.h"
#include "platform/db/Numbering.h"

namespace qv::procedures::comp {

// A parameter, table or column name written as a C string.
inline QString s(const char *t) {
    return QString::fromLatin1(t);
}

// True when the table has a row with that id (an id of 0 or less never exists).
inline bool existe(db::Connection &c, const char *tabla, const char *clave, qint64 id) {
    if (id <= 0) return false;
    return conta::valor(c,
                        QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE %2 = :id")
                            .arg(QString::fromLatin1(tabla), QString::fromLatin1(clave)),
                        {{"id", id}}, 0)
               .toLongLong() > 0;
}

// The number the caller proposed when still free within its scope, else the
// next one (a proposal of 0 takes the next); checked under the numbering helper's lock, so a second saver
// proposing the same number waits and then gets the next.
inline qint64 numeroPropuesto(db::Connection &c, const char *tabla, const char *columna, const char *ambito,
                              const QVariant &valorAmbito, qint64 propuesto) {
    return db::Numbering::proposed(c, QString::fromLatin1(tabla), QString::fromLatin1(columna),
                                   {{QString::fromLatin1(ambito), valorAmbito}}, propuesto);
}

// The carta porte of an invoice with its locations, goods, motor transport
// and figures (CartaPorte.cpp).
void eliminaCartaPorteFactura(db::Connection &c, qint64 idFactura);
// The freight record of an invoice and its package lines (Guias.cpp).
void eliminaFleteFactura(db::Connection &c, qint64 idFactura);

}  // namespace qv::procedures::comp
