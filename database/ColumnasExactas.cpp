#include "database/ColumnasExactas.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "platform/money/Rate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace qv::database {
namespace {

// A column once floating whose scripts now keep it as a raw count.
struct ColumnaExacta {
    const char *tabla;   // unquoted
    const char *columna;
    const char *script;  // the firm's script that creates the table
    qint64 escala;       // raw units per unit of the value
};

const ColumnaExacta columnasExactas[] = {
    // The IEPS rate of an expense or sales account, a percentage (26.5 for
    // 26.5 %) or a quota, as a Rate.
    {"cuentas contables ieps", "porcentajeieps", "11_cuentas.sql", Rate::Scale},
    // A pre-invoice line's rates, as the invoice's line keeps them: Currency
    // counts of ten-thousandths (the withholdings and the local retention
    // as percentages, the IEPS as the factor).
    {"prefacturas detalles", "porcentajeretiva", "26_cotizaciones_prefacturas.sql", Currency::Scale},
    {"prefacturas detalles", "porcentajeretisr", "26_cotizaciones_prefacturas.sql", Currency::Scale},
    {"prefacturas detalles", "porcentajeieps", "26_cotizaciones_prefacturas.sql", Currency::Scale},
    {"prefacturas detalles", "porcretloc", "26_cotizaciones_prefacturas.sql", Currency::Scale},
    // A petty-cash or cheque-expense receipt's IEPS percentage, a Currency
    // count as its readers take it.
    {"caja chica detalles", "porcentajeieps", "35_caja_chica.sql", Currency::Scale},
    {"gastos detalles", "porcieps", "43_gastos.sql", Currency::Scale},
    // A product's dated IEPS rate, as a Rate (the fraction its windows
    // give, 0.265 for 26.5 %).
    {"productos precios", "porcentajeieps", "21_productos.sql", Rate::Scale},
    // The insurance rate of the declared value, six decimals of a
    // fraction, as a Rate.
    {"tarifas seguro", "tarifa", "44_fletes.sql", Rate::Scale},
};

QString citado(const QString &nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The statement without its comment lines.
QString sinComentarios(const QString &s) {
    QStringList lineas;
    for (const QString &l : s.split(u'\n'))
        if (!l.trimmed().startsWith(QStringLiteral("--"))) lineas << l;
    return lineas.join(u'\n').trimmed();
}

struct Sentencia {
    QString nombre;  // the view's or table's name, unquoted
    QString texto;
};

// Every statement of the firm's scripts, in the order the scripts run.
const QStringList &sentenciasFirma() {
    static const QStringList todas = [] {
        QStringList out;
        QDir dir(QStringLiteral(":/qv/schema/firm"));
        QStringList archivos = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString &a : archivos) {
            QFile f(dir.filePath(a));
            if (!f.open(QIODevice::ReadOnly))
                throw db::DbError(QStringLiteral("No se puede leer el archivo %1.").arg(f.fileName()));
            for (const QString &s : db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
                out << sinComentarios(s);
        }
        return out;
    }();
    return todas;
}

// The views of the scripts, in their order.
std::vector<Sentencia> vistasFirma() {
    static const QRegularExpression vista(
        QStringLiteral("^CREATE\\s+(?:OR\\s+REPLACE\\s+)?VIEW\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\"[^\"]+\"|\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Sentencia> out;
    for (const QString &s : sentenciasFirma()) {
        const auto m = vista.match(s);
        if (!m.hasMatch()) continue;
        QString n = m.captured(1);
        if (n.startsWith(u'"')) n = n.mid(1, n.size() - 2);
        out.push_back({n, s});
    }
    return out;
}

// True when the statement names the table or view (quoted, or as a word).
bool nombra(const QString &texto, const QString &nombre) {
    if (texto.contains(citado(nombre), Qt::CaseInsensitive)) return true;
    if (nombre.contains(u' ')) return false;
    const QRegularExpression palabra(QStringLiteral("(?<![\\w\"])%1(?![\\w\"])").arg(QRegularExpression::escape(nombre)),
                                     QRegularExpression::CaseInsensitiveOption);
    return palabra.match(texto).hasMatch();
}

// The CREATE TABLE statement of the table as its script has it.
QString creacionTabla(const ColumnaExacta &c) {
    QFile f(QStringLiteral(":/qv/schema/firm/") + QLatin1String(c.script));
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("No se puede leer el archivo %1.").arg(f.fileName()));
    const QRegularExpression inicio(QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?%1\\s*\\(")
                                        .arg(QRegularExpression::escape(citado(QLatin1String(c.tabla)))),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString &s : db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll()))) {
        const QString t = sinComentarios(s);
        if (inicio.match(t).hasMatch()) return t;
    }
    throw db::DbError(QStringLiteral("El archivo %1 no define la tabla %2.")
                          .arg(f.fileName(), QString::fromLatin1(c.tabla)));
}

// The indexes the scripts build on the table.
QStringList indicesDe(const QString &tabla) {
    const QRegularExpression indice(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?\\w+\\s+ON\\s+%1\\s*\\(")
            .arg(QRegularExpression::escape(citado(tabla))),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString &s : sentenciasFirma())
        if (indice.match(s).hasMatch()) out << s;
    return out;
}

// The column's type as the engine keeps it, in capitals.
QString tipoColumna(db::Connection &c, const ColumnaExacta &col) {
    const bool pg = c.engine() == db::Engine::PostgreSQL;
    db::Query q(c, pg ? QStringLiteral("SELECT format_type(atttypid, atttypmod) AS t FROM pg_attribute WHERE "
                                       "attrelid = to_regclass(:tabla) AND attname = :columna AND NOT attisdropped")
                      : QStringLiteral("SELECT type AS t FROM pragma_table_info(:tabla) WHERE name = :columna"));
    q.bind(QStringLiteral("tabla"), pg ? citado(QLatin1String(col.tabla)) : QString::fromLatin1(col.tabla));
    q.bind(QStringLiteral("columna"), QString::fromLatin1(col.columna));
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("t")).asString().toUpper();
}

bool flotante(const QString &tipo) {
    return tipo.contains(QLatin1String("DOUBLE")) || tipo.contains(QLatin1String("REAL")) ||
           tipo.contains(QLatin1String("FLOAT"));
}

QStringList columnasDe(db::Connection &c, const QString &tabla) {
    db::Query q(c, QStringLiteral("SELECT name AS n FROM pragma_table_info(:t) ORDER BY cid"));
    q.bind(QStringLiteral("t"), tabla);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) out << q.field(QStringLiteral("n")).asString();
    return out;
}

// SQLite keeps a column's type as written: the table is made again from its
// script and its rows carried over, each value of the columns made exact as
// its raw count (every such column of the table in one pass).
void rehaceTablaSQLite(db::Connection &c, const std::vector<const ColumnaExacta *> &columnas) {
    const ColumnaExacta &primera = *columnas.front();
    const QString tabla = QString::fromLatin1(primera.tabla);
    const QString anterior = tabla + QStringLiteral(" anterior");
    c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(citado(tabla), citado(anterior)));
    c.execute(db::SchemaRunner::translate(creacionTabla(primera), db::Engine::SQLite));
    const QStringList nuevas = columnasDe(c, tabla);
    QStringList destino, origen;
    for (const QString &n : columnasDe(c, anterior)) {
        if (!nuevas.contains(n)) continue;
        destino << citado(n);
        qint64 escala = 0;
        for (const ColumnaExacta *col : columnas)
            if (n == QLatin1String(col->columna)) escala = col->escala;
        origen << (escala > 0 ? QStringLiteral("CAST(round(%1 * %2) AS INTEGER)").arg(citado(n)).arg(escala)
                              : citado(n));
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                  .arg(citado(tabla), destino.join(QStringLiteral(", ")), origen.join(QStringLiteral(", ")),
                       citado(anterior)));
    c.execute(QStringLiteral("DROP TABLE %1").arg(citado(anterior)));
    for (const QString &i : indicesDe(tabla)) c.execute(db::SchemaRunner::translate(i, db::Engine::SQLite));
}

// PostgreSQL changes the type in place: the value through NUMERIC, which
// takes a double as the shortest decimal that gives it back (0.265, not
// 0.26500000000000001).
void cambiaTipoPostgreSQL(db::Connection &c, const ColumnaExacta &col) {
    const QString t = citado(QString::fromLatin1(col.tabla)), n = citado(QString::fromLatin1(col.columna));
    c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(t, n));
    c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE BIGINT USING round(CAST(%2 AS NUMERIC) * %3)")
                  .arg(t, n)
                  .arg(col.escala));
    c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT 0").arg(t, n));
}

}  // namespace

QStringList vistasSobre(const QString &tabla) {
    const std::vector<Sentencia> vistas = vistasFirma();
    QSet<QString> alcanzadas;
    QStringList nombres{tabla};
    for (bool crece = true; crece;) {
        crece = false;
        for (const Sentencia &v : vistas) {
            if (alcanzadas.contains(v.nombre)) continue;
            for (const QString &n : nombres)
                if (nombra(v.texto, n)) {
                    alcanzadas.insert(v.nombre);
                    nombres << v.nombre;
                    crece = true;
                    break;
                }
        }
    }
    QStringList out;
    for (const Sentencia &v : vistas)
        if (alcanzadas.contains(v.nombre) && !out.contains(v.nombre)) out << v.nombre;
    return out;
}

int exactaColumnasFlotantes(db::Connection &firma) {
    const auto pendientes = [&firma] {
        std::vector<const ColumnaExacta *> out;
        for (const ColumnaExacta &c : columnasExactas)
            if (flotante(tipoColumna(firma, c))) out.push_back(&c);
        return out;
    };
    if (pendientes().empty()) return 0;
    const bool pg = firma.engine() == db::Engine::PostgreSQL;
    db::Transaction tr(firma);
    // The schema runner's lock: another entry of the same server waits, and
    // what it changed is not changed twice.
    if (pg) firma.execute(QStringLiteral("SELECT pg_advisory_xact_lock(7316429)"));
    const std::vector<const ColumnaExacta *> columnas = pendientes();
    // Every view over the tables, in the scripts' order; dropped from the
    // last built (a view of the firm's own built on one of them stops the
    // change: nothing is dropped that the scripts do not make again).
    QStringList vistas;
    for (const ColumnaExacta *c : columnas)
        for (const QString &v : vistasSobre(QString::fromLatin1(c->tabla)))
            if (!vistas.contains(v)) vistas << v;
    QStringList orden;
    for (const Sentencia &v : vistasFirma())
        if (vistas.contains(v.nombre) && !orden.contains(v.nombre)) orden << v.nombre;
    for (auto it = orden.crbegin(); it != orden.crend(); ++it)
        firma.execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(citado(*it)));
    if (pg) {
        for (const ColumnaExacta *c : columnas) cambiaTipoPostgreSQL(firma, *c);
    } else {
        // The columns of one table together, tables in the list's order.
        std::vector<std::vector<const ColumnaExacta *>> porTabla;
        for (const ColumnaExacta *c : columnas) {
            auto it = std::find_if(porTabla.begin(), porTabla.end(),
                                   [&](const auto &g) { return qstrcmp(g.front()->tabla, c->tabla) == 0; });
            if (it == porTabla.end()) porTabla.push_back({c});
            else it->push_back(c);
        }
        for (const auto &g : porTabla) rehaceTablaSQLite(firma, g);
    }
    QSet<QString> hechas;
    for (const Sentencia &v : vistasFirma())
        if (orden.contains(v.nombre) && !hechas.contains(v.nombre)) {
            firma.execute(db::SchemaRunner::translate(v.texto, firma.engine()));
            hechas.insert(v.nombre);
        }
    tr.commit();
    return int(columnas.size());
}

}  // namespace qv::database
