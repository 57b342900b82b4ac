#include "database/ClavesGuardadas.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/StoredPassword.h"

#include <QList>

namespace qv::database {
namespace {

// A password column and the key of its table.
struct ColumnaClave {
    const char *tabla;
    const char *id;
    const char *columna;
};

const ColumnaClave columnas[] = {
    {"conta_general.pacs", "idpac", "userpass"},
    {"\"empresas folios\"", "idempresafolio", "userpass"},
    {"\"empresas folios\"", "idempresafolio", "passfel"},
};

struct Pendiente {
    const ColumnaClave *columna;
    qint64 id;
    QString clara;
};

// A view and its text, to be built again after its columns change.
struct Vista {
    QString nombre;
    QString definicion;
};

// The declared type of a column on PostgreSQL ("character varying(50)",
// "text"); empty when the table or column does not exist.
QString tipoColumna(db::Connection &c, const ColumnaClave &col) {
    db::Query q(c, QStringLiteral("SELECT format_type(a.atttypid, a.atttypmod) AS tipo FROM pg_attribute a "
                                  "WHERE a.attrelid = to_regclass(:tabla) AND a.attname = :columna "
                                  "AND NOT a.attisdropped"));
    q.bind(QStringLiteral("tabla"), QString::fromLatin1(col.tabla))
        .bind(QStringLiteral("columna"), QString::fromLatin1(col.columna));
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("tipo")).asString();
}

// Every view built on the table, directly or through other views, in the
// order they can be created again (a view after those it reads).
QList<Vista> vistasSobre(db::Connection &c, const QString &tabla) {
    db::Query q(c,
                QStringLiteral(
                    "WITH RECURSIVE dep(vista, nivel) AS ("
                    " SELECT r.ev_class, 1 FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid"
                    " WHERE d.classid = CAST('pg_rewrite' AS regclass) AND d.refobjid = to_regclass(:tabla)"
                    " AND r.ev_class <> d.refobjid"
                    " UNION"
                    " SELECT r.ev_class, dep.nivel + 1 FROM dep JOIN pg_depend d ON d.refobjid = dep.vista"
                    " JOIN pg_rewrite r ON r.oid = d.objid"
                    " WHERE d.classid = CAST('pg_rewrite' AS regclass) AND r.ev_class <> dep.vista AND dep.nivel < 20)"
                    " SELECT quote_ident(s.nspname) || '.' || quote_ident(v.relname) AS nombre, pg_get_viewdef(v.oid) "
                    "AS definicion,"
                    " MAX(dep.nivel) AS nivel FROM dep JOIN pg_class v ON v.oid = dep.vista AND v.relkind = 'v'"
                    " JOIN pg_namespace s ON s.oid = v.relnamespace"
                    " GROUP BY v.oid, s.nspname, v.relname ORDER BY nivel, nombre"));
    q.bind(QStringLiteral("tabla"), tabla);
    QList<Vista> vistas;
    for (q.open(); !q.eof(); q.next())
        vistas.append({q.field(QStringLiteral("nombre")).asString(), q.field(QStringLiteral("definicion")).asString()});
    return vistas;
}

// Databases made on PostgreSQL before the passwords were enciphered keep them
// in character columns too narrow for the enciphered text of a long
// password: each such column becomes text, in one transaction.
void ensanchaColumnasClave(db::Connection &c) {
    if (c.engine() != db::Engine::PostgreSQL) return;
    QList<const ColumnaClave *> angostas;
    for (const ColumnaClave &col : columnas) {
        const QString tipo = tipoColumna(c, col);
        if (!tipo.isEmpty() && tipo != QLatin1String("text")) angostas.append(&col);
    }
    if (angostas.isEmpty()) return;
    db::Transaction tr(c);
    for (const ColumnaClave *col : angostas)
        cambiaTipoColumna(c, QString::fromLatin1(col->tabla), QString::fromLatin1(col->columna),
                          QStringLiteral("TEXT"));
    tr.commit();
}

}  // namespace

void cambiaTipoColumna(db::Connection &c, const QString &tabla, const QString &columna, const QString &tipo) {
    if (c.engine() != db::Engine::PostgreSQL) return;
    db::Transaction tr(c);
    const QList<Vista> vistas = vistasSobre(c, tabla);
    for (auto v = vistas.crbegin(); v != vistas.crend(); ++v)
        c.execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(v->nombre));
    c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(tabla, columna, tipo));
    for (const Vista &v : vistas) {
        QString definicion = v.definicion.trimmed();
        if (definicion.endsWith(QLatin1Char(';'))) definicion.chop(1);
        c.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.nombre, definicion));
    }
    tr.commit();
}

int cifraClavesGuardadas(db::Connection &firma) {
    ensanchaColumnasClave(firma);
    QList<Pendiente> pendientes;
    for (const ColumnaClave &c : columnas) {
        db::Query q(firma, QStringLiteral("SELECT %1 AS id, %2 AS clave FROM %3")
                               .arg(QLatin1String(c.id), QLatin1String(c.columna), QLatin1String(c.tabla)));
        for (q.open(); !q.eof(); q.next()) {
            const QString clave = q.field(QStringLiteral("clave")).asString();
            if (!clave.isEmpty() && !os::StoredPassword::isEnciphered(clave))
                pendientes.append({&c, q.field(QStringLiteral("id")).asInt64(), clave});
        }
    }
    if (pendientes.isEmpty()) return 0;
    int cifradas = 0;
    db::Transaction tr(firma);
    for (const Pendiente &p : pendientes) {
        // Another session may have converted or changed the row meanwhile:
        // only the clear text read is replaced.
        db::Query u(firma, QStringLiteral("UPDATE %1 SET %2 = :cifrada WHERE %3 = :id AND %2 = :clara")
                               .arg(QLatin1String(p.columna->tabla), QLatin1String(p.columna->columna),
                                    QLatin1String(p.columna->id)));
        u.bind(QStringLiteral("cifrada"), os::StoredPassword::encipher(p.clara))
            .bind(QStringLiteral("id"), p.id)
            .bind(QStringLiteral("clara"), p.clara);
        cifradas += u.exec();
    }
    tr.commit();
    return cifradas;
}

}  // namespace qv::database
