#pragma once

// One document's rows written by two saves, compared table by table: every
// column but those that differ by design (ids, numbers and times of each
// save), named by the test.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::test {

// A table of one document's rows: `sql` selects them (whole rows, `*`) by
// the document's id bound as :v, in an order both saves share; `distintas`
// are the columns left out of the comparison.
struct TablaDocumento {
    const char *nombre;
    const char *sql;
    QStringList distintas;
};

// The rows as "column=value" joined by "|", one row per line.
inline QString filasDocumento(db::Connection &c, const TablaDocumento &t, qint64 id) {
    db::Query q(c, QString::fromUtf8(t.sql));
    q.bind(QStringLiteral("v"), id);
    QStringList l;
    for (q.open(); !q.eof(); q.next()) {
        QStringList celdas;
        for (const QString &n : q.fieldNames())
            if (!t.distintas.contains(n, Qt::CaseInsensitive))
                celdas << n.toLower() + u'=' + q.field(n).asString().trimmed();
        l << celdas.join(u'|');
    }
    return l.join(u'\n');
}

// Every table of the document holds rows, the same rows, after both saves.
inline void mismasFilas(db::Connection &c, const std::vector<TablaDocumento> &tablas, qint64 porVentana,
                        qint64 porImportacion) {
    ASSERT_GT(porVentana, 0);
    ASSERT_GT(porImportacion, 0);
    ASSERT_NE(porVentana, porImportacion);
    for (const TablaDocumento &t : tablas) {
        SCOPED_TRACE(t.nombre);
        const QString v = filasDocumento(c, t, porVentana), i = filasDocumento(c, t, porImportacion);
        EXPECT_FALSE(v.isEmpty());
        EXPECT_EQ(i, v);
    }
}

// The columns every row carries of its own save: who wrote it and when.
inline const QStringList kDeSuGuardado{QStringLiteral("usuario"), QStringLiteral("fechacreado"),
                                       QStringLiteral("fechamodificado")};

inline QStringList conDeSuGuardado(QStringList columnas) {
    return columnas << kDeSuGuardado;
}

}  // namespace qv::test
