// The detail columns of the bank reconciliation and its session tables on SQLite.
#include "database/procedures/TesoreriaConciliacionTablas.h"

#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace qv::procedures::tesoreria::conciliacion {

QString listaColumnas() {
    QStringList r;
    for (const Columna &c : kColumnas) r << QLatin1String(c.nombre);
    return r.join(QStringLiteral(", "));
}

namespace {

// Makes the session's table `nombre` (`definicion`: its columns and options)
// when the session has none, and empties it (queued).
void abreTabla(db::Connection &c, const char *nombre, const QString &definicion) {
    db::Query q(c, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 %2").arg(QLatin1String(nombre), definicion));
    db::queue(q);
    db::Query x(c, QStringLiteral("DELETE FROM %1").arg(QLatin1String(nombre)));
    db::queue(x);
}

}  // namespace

void abreFilasPorEscribir(db::Connection &c) {
    static const QString definicion = [] {
        QStringList cols{QStringLiteral("grupo INTEGER NOT NULL"), QStringLiteral("orden BIGINT NOT NULL")};
        // A date waits untyped, as it came: typed, each one would be tried
        // as a number on its way in here and again into the reconciliation.
        for (const Columna &k : kColumnas)
            cols << (QLatin1String(k.tipo) == QLatin1String("TIMESTAMP")
                         ? QLatin1String(k.nombre)
                         : QLatin1String(k.nombre) + u' ' + QLatin1String(k.tipo));
        cols << QStringLiteral("PRIMARY KEY (grupo, orden)");
        return QStringLiteral("(%1) WITHOUT ROWID").arg(cols.join(QStringLiteral(", ")));
    }();
    abreTabla(c, kFilasPorEscribir, definicion);
}

void abreGrupos(db::Connection &c) {
    abreTabla(c, kGrupos,
              QStringLiteral("(clase INTEGER NOT NULL, id BIGINT NOT NULL, neto, fecha, anterior, "
                             "PRIMARY KEY (clase, id)) WITHOUT ROWID"));
}

void escribeLlevados(db::Connection &c, const db::Answer &t) {
    abreTabla(c, kLlevados, QStringLiteral("(id INTEGER PRIMARY KEY)"));
    const int iCheque = t.column(QStringLiteral("idcheque"));
    std::vector<qint64> ids;
    ids.reserve(std::size_t(t.rowCount()));
    for (int f = 0, n = t.rowCount(); f < n; ++f)
        if (const qint64 id = t.integer(f, iCheque); id > 0) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    db::BulkInsert ins(c, QLatin1String(kLlevados), {QStringLiteral("id")});
    for (const qint64 id : ids) {
        ins.put(id);
        ins.endRow();
    }
    ins.finish();
}

QString textoEscribeFilas() {
    static const QString t =
        QStringLiteral(
            "INSERT INTO \"conciliacion bancaria detalles\" (idconciliacion, %1) SELECT CAST(:i AS BIGINT), %1 "
            "FROM %2 "
            "ORDER BY grupo, orden")
            .arg(listaColumnas(), QLatin1String(kFilasPorEscribir));
    return t;
}

}  // namespace qv::procedures::tesoreria::conciliacion
