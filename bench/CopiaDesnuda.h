#pragma once
// The bare side of a bulk load on PostgreSQL: rows already in memory written
// by one COPY (text format) straight through libpq on the connection's own
// session, each value turned into its text the plain way (numbers and
// amounts as their digits, texts as UTF-8, dates in ISO form) and sent in
// pieces of 256 KB; none of the program's db layer in between.  Throws
// std::runtime_error with the server's message when it refuses the rows.
#include "platform/db/Connection.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <postgresql/libpq-fe.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace qv::bench {

inline PGconn *pgDe(db::Connection &c) {
    const QVariant h = c.handle().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        throw std::runtime_error("la conexión no es de PostgreSQL");
    return *static_cast<PGconn *const *>(h.data());
}

inline void textoCopia(QByteArray &out, const QVariant &v) {
    if (!v.isValid() || v.isNull()) {
        out += "\\N";
        return;
    }
    QByteArray t;
    if (v.typeId() == qMetaTypeId<Currency>())
        t = QByteArray::number(qint64(v.value<Currency>().raw()));
    else if (v.typeId() == QMetaType::QDate)
        t = v.toDate().toString(Qt::ISODate).toUtf8();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    else if (v.typeId() == QMetaType::Bool)
        t = v.toBool() ? "1" : "0";
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        t = QByteArray::number(v.toLongLong());
    else
        t = v.toString().toUtf8();
    for (const char ch : t) {
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += ch;
        }
    }
}

// `tabla` as the statement names it (quoted, "schema.table" parts quoted);
// the rows `fila(0)` to `fila(n - 1)`, made as they are sent.
inline void copiaDesnuda(db::Connection &c, const QString &tabla, const QStringList &columnas, qint64 n,
                         const std::function<QVariantList(qint64)> &hazFila) {
    PGconn *pg = pgDe(c);
    QStringList cols;
    for (const QString &col : columnas) cols << u'"' + col + u'"';
    const QByteArray sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabla, cols.join(u',')).toUtf8();
    PGresult *r = PQexec(pg, sql.constData());
    const bool abierta = PQresultStatus(r) == PGRES_COPY_IN;
    QByteArray error = abierta ? QByteArray() : QByteArray(PQresultErrorMessage(r));
    PQclear(r);
    if (!abierta) throw std::runtime_error(error.toStdString());
    QByteArray pieza;
    pieza.reserve(300 * 1024);
    bool enviada = true;
    for (qint64 k = 0; k < n; ++k) {
        const QVariantList fila = hazFila(k);
        for (qsizetype i = 0; i < fila.size(); ++i) {
            if (i) pieza += '\t';
            textoCopia(pieza, fila[i]);
        }
        pieza += '\n';
        if (pieza.size() >= 256 * 1024) {
            enviada = enviada && PQputCopyData(pg, pieza.constData(), int(pieza.size())) == 1;
            pieza.clear();
        }
    }
    if (!pieza.isEmpty()) enviada = enviada && PQputCopyData(pg, pieza.constData(), int(pieza.size())) == 1;
    PQputCopyEnd(pg, enviada ? nullptr : "envío interrumpido");
    while ((r = PQgetResult(pg))) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty()) error = PQresultErrorMessage(r);
        PQclear(r);
    }
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
}

// The same from rows already in memory.
inline void copiaDesnuda(db::Connection &c, const QString &tabla, const QStringList &columnas,
                         const std::vector<QVariantList> &filas) {
    copiaDesnuda(c, tabla, columnas, qint64(filas.size()), [&filas](qint64 k) { return filas[std::size_t(k)]; });
}

}  // namespace qv::bench
