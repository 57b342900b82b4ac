#pragma once

// A movement's ledger rows as text, every column but the row's id, the
// movement's number and the moment it was written: two postings of the same
// lines under different movement numbers compare equal.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <initializer_list>

namespace qv::test {

// The rows of a query not yet opened, one text a row: every column but those
// in `fuera`, each "column=value", joined by `separador`; a NULL reads
// "<NULL>", told apart from an empty text.
inline QStringList filasComoTexto(db::Query &q, std::initializer_list<const char *> fuera, QChar separador = u'|') {
    QStringList r;
    for (q.open(); !q.eof(); q.next()) {
        QStringList columnas;
        for (const QString &n : q.fieldNames()) {
            bool dejada = false;
            for (const char *f : fuera) dejada = dejada || n == QLatin1String(f);
            if (!dejada) columnas << n + u'=' + (q.field(n).isNull() ? QStringLiteral("<NULL>") : q.field(n).asString());
        }
        r << columnas.join(separador);
    }
    return r;
}

inline QStringList filasDelMovimiento(db::Connection &c, int numMovimiento, QChar separador = u' ') {
    db::Query q(c, QStringLiteral("SELECT * FROM contabilidad WHERE nummovimiento = :m ORDER BY idcontabilidad"));
    q.bind(QStringLiteral("m"), numMovimiento);
    QStringList r;
    for (q.open(); !q.eof(); q.next()) {
        QStringList columnas;
        for (const QString &n : q.fieldNames())
            if (n != QLatin1String("idcontabilidad") && n != QLatin1String("nummovimiento") &&
                n != QLatin1String("fechacreado"))
                columnas << n + QLatin1Char('=') + q.field(n).asString();
        r << columnas.join(separador);
    }
    return r;
}

}  // namespace qv::test
