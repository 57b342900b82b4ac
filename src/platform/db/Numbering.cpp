#include "platform/db/Numbering.h"

#include "platform/db/NumberingClaves.h"
#include "platform/db/Pipeline.h"
#include "platform/db/UnitNote.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace qv::db {
namespace {

using namespace numeracion;

const QLatin1String CounterTable("qv_numeradores");

// Names are pasted into the SQL text, so only plain names pass; a table's
// name may hold single blanks ("mes cierres") and is always quoted.
QString plainName(const QString &name, bool allowSchema) {
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    static const QRegularExpression qualified(QStringLiteral("^([a-z_][a-z0-9_]*\\.)?[a-z_][a-z0-9_]*( [a-z0-9_]+)*$"));
    const QString n = name.trimmed().toLower();
    if (!(allowSchema ? qualified : plain).match(n).hasMatch())
        throw DbError(QStringLiteral("'%1' no es un nombre válido para numerar.").arg(name));
    return n;
}

// Where the numbered table lives: its schema on PostgreSQL, its attached
// database on SQLite.  The counters go beside it, so every connection that
// numbers the table shares them.
struct Casa {
    QString home;
};

// What a connection's session has learnt about where tables live and which
// counters tables exist, so a posting does not ask again every time.  Keyed
// by the connection and its session: a reopened connection starts afresh.
struct Sabido {
    QHash<QString, Casa> casa;  // table → its home (schema or attached database)
    QSet<QString> contadores;   // homes whose counters table is known to exist
    // Homes whose counters table this session created, with the session's
    // commit count then: once a commit has passed, the table is there for good.
    QHash<QString, quint64> creados;
};

quint64 claveSesion(const Connection &c) {
    return c.generation();
}

std::mutex sabidoMutex;
QHash<quint64, Sabido> &sabido() {
    static QHash<quint64, Sabido> s;
    return s;
}

Casa homeOfUncached(Connection &c, const QString &table);

Casa homeOf(Connection &c, const QString &table) {
    const quint64 clave = claveSesion(c);
    {
        std::lock_guard<std::mutex> lock(sabidoMutex);
        auto it = sabido().constFind(clave);
        if (it != sabido().constEnd()) {
            auto casa = it->casa.constFind(table);
            if (casa != it->casa.constEnd()) return *casa;
        }
    }
    const Casa casa = homeOfUncached(c, table);
    std::lock_guard<std::mutex> lock(sabidoMutex);
    sabido()[clave].casa.insert(table, casa);
    return casa;
}

Casa homeOfUncached(Connection &c, const QString &table) {
    const int dot = int(table.indexOf(u'.'));
    if (dot >= 0) return {table.left(dot)};
    if (c.engine() == Engine::PostgreSQL) {
        Query q(c, QStringLiteral("SELECT n.nspname AS esquema "
                                  "FROM pg_catalog.pg_class t "
                                  "JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace "
                                  "WHERE t.oid = to_regclass(:t)"));
        q.bind(QStringLiteral("t"), u'"' + table + u'"');
        q.open();
        if (q.eof()) throw DbError(QStringLiteral("No existe la tabla '%1'.").arg(table));
        return {q.field(QStringLiteral("esquema")).asString()};
    }
    for (const char *db : {"main", "conta_general"}) {
        const QString home = QString::fromLatin1(db);
        try {
            Query q(
                c,
                QStringLiteral("SELECT 1 AS hay FROM %1.sqlite_master WHERE type = 'table' AND name = :t").arg(home));
            q.bind(QStringLiteral("t"), table);
            q.open();
            if (!q.eof()) return {home};
        } catch (const DbError &) {
            // conta_general is not attached on this connection.
        }
    }
    throw DbError(QStringLiteral("No existe la tabla '%1'.").arg(table));
}

// Creates the counters table on first use.  Not remembered between calls:
// the transaction that creates it may yet roll back.
void ensureCounters(Connection &c, const QString &home) {
    const quint64 clave = claveSesion(c);
    {
        std::lock_guard<std::mutex> lock(sabidoMutex);
        auto it = sabido().constFind(clave);
        if (it != sabido().constEnd() && it->contadores.contains(home)) return;
    }
    // Remembered only once seen from outside a transaction that could still
    // undo its creation: found already there.
    auto recuerda = [&] {
        std::lock_guard<std::mutex> lock(sabidoMutex);
        Sabido &s = sabido()[clave];
        // Seen inside a transaction it may have been made by that very
        // transaction, which can still roll back (no commit since it was
        // made); one this session did not make was committed by another.
        if (c.transactionDepth() > 0 && s.creados.contains(home) && s.creados.value(home) == c.commitCount()) return;
        s.contadores.insert(home);
    };
    const QString create = QStringLiteral(
                               "CREATE TABLE IF NOT EXISTS %1.%2 (tabla TEXT NOT NULL, columna TEXT NOT NULL, "
                               "ambito TEXT NOT NULL, ultimo BIGINT NOT NULL, PRIMARY KEY (tabla, columna, ambito))")
                               .arg(home, CounterTable);
    if (c.engine() == Engine::PostgreSQL) {
        Query has(c, QStringLiteral("SELECT 1 AS hay FROM pg_catalog.pg_tables WHERE schemaname = :s "
                                    "AND tablename = :t"));
        has.bind(QStringLiteral("s"), home).bind(QStringLiteral("t"), QString(CounterTable));
        has.open();
        if (!has.eof()) {
            recuerda();
            return;
        }
        // Two first users at once: the second waits here until the first's
        // transaction ends, then finds the table made.
        Query lock(c, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:k))"));
        lock.bind(QStringLiteral("k"), QStringLiteral("qv_numeradores.") + home);
        lock.exec();
    }
    if (c.engine() == Engine::SQLite) {
        Query has(c,
                  QStringLiteral("SELECT 1 AS hay FROM %1.sqlite_master WHERE type = 'table' AND name = :t").arg(home));
        has.bind(QStringLiteral("t"), QString(CounterTable));
        has.open();
        if (!has.eof()) {
            recuerda();
            return;
        }
    }
    c.execute(create);
    std::lock_guard<std::mutex> lock(sabidoMutex);
    sabido()[clave].creados.insert(home, c.commitCount());
}

// A numbered column and its scope, checked and laid out for the SQL: the
// counter row's key and the WHERE that picks the scope's rows.
struct Numerado {
    // `filter`: the scope's rows; `highest`: those of them that hold a
    // number (the reads of the table's highest).
    QString bare, col, home, ambito, filter, highest;
    QStringList where;
    // The scope's bound values, each with its mark's name (a fixed part is
    // in the text instead).
    std::vector<std::pair<QString, QVariant>> bound;
    // The statements' texts, written once for the scope's shape (Forma):
    // the next number (textoSiguiente), the read of the highest alone
    // (highestRead), and the counter row's lock (made when missing), move and read.
    QString siguiente, maximo, bloqueo, mueve, contador;
    // On SQLite: the counter row's last number (null: no row) and the
    // highest read in one statement, and the move that makes the row when
    // there is none.
    QString leidos, pon;

    void bindScope(Query &q) const {
        for (const auto &[mark, value] : bound) q.bind(mark, value);
    }
    // The unique key behind a scope's numbers is often partial (the
    // customer documents' folio: WHERE tipofactura = 'Cliente' AND
    // numfactura > 0): written in the text (Numbering::Fixed), the part is
    // there for the planner whatever the values bound, and the highest, read
    // as the first number down the index (highestOf), stays one index step
    // from an empty table to a full one.  Each run is planned for its values
    // (the session's plan rule, Connection), so a plan made while the table
    // was small is never kept as it fills.
};

// A fixed part's text, pasted into the SQL as a literal: plain characters only.
QString fixedText(const QString &column, const QString &text) {
    if (!textoLlano(text))
        throw DbError(QStringLiteral("'%1' no es un valor fijo válido para numerar por %2.").arg(text, column));
    return text;
}

QString highestOf(const Connection &c, const Numerado &n);
QString highestRead(const Connection &c, const Numerado &n);
QString textoSiguiente(const Connection &c, const Numerado &n);

// What a call names, as it names it: the session, the table, the column and
// each part of the scope in the caller's order (its column, and a fixed
// part's text).  Two calls that name the same get the same statements;
// the values bound are not part of it.
struct Clave {
    quint64 sesion = 0;
    QString table, column;
    struct Parte {
        QString name, fija;
        bool esFija = false;
        bool operator==(const Parte &o) const { return esFija == o.esFija && name == o.name && fija == o.fija; }
    };
    std::vector<Parte> partes;
    bool operator==(const Clave &o) const {
        return sesion == o.sesion && table == o.table && column == o.column && partes == o.partes;
    }
};
size_t qHash(const Clave &k, size_t seed = 0) {
    size_t h = qHashMulti(seed, k.sesion, k.table, k.column);
    for (const Clave::Parte &p : k.partes) h = qHashMulti(h, p.name, p.esFija, p.fija);
    return h;
}

// A scope's shape laid out once per session: the names checked, the
// table's home found, the WHERE and every statement's text written.  Each
// call then only lays out its values (the counter row's key and the bound
// ones) in the order kept here.
struct Forma {
    Numerado base;  // without ambito and bound values
    struct Parte {
        qsizetype desde = 0;  // its place in the caller's scope
        QString mark;         // a bound part's mark
        QString key;          // a fixed part's piece of the counter row's key
        QString name;         // the column, checked
        // A bound part's text that the scope's partial key requires of its
        // column: a value equal to it takes the shape with it written in.
        QString textoDeClave;
        // The texts the scope's partial key leaves out of a bound part's
        // column ("tipocheque <> 'Cheque'"): any other plain text takes the
        // shape with it written in.
        QStringList textosFuera;
    };
    std::vector<Parte> partes;  // in the counter row's order
};

Clave claveDe(const Connection &c, const QString &table, const QString &column, const Numbering::Scope &scope) {
    Clave k{c.generation(), table, column, {}};
    static const QMetaType fija = QMetaType::fromType<Numbering::Fixed>();
    k.partes.reserve(scope.size());
    for (const auto &[name, value] : scope) {
        Clave::Parte p{name, {}, value.metaType() == fija};
        if (p.esFija) p.fija = static_cast<const Numbering::Fixed *>(value.constData())->text();
        k.partes.push_back(std::move(p));
    }
    return k;
}

// The condition of the table's partial unique key over exactly the scope's
// columns (leaving out those it ties to one text) followed by the
// number's (in any order of the scope's), as the
// catalogue holds it ("numproducto > 0 AND eliminado = 0"): the rows that
// key holds are the ones whose numbers are taken.  Empty when no such key
// is partial, or two are (neither is the scope's alone).  A read of the
// scope's highest that leaves out a part of that condition cannot be served
// by the key's index and walks every row of the table.
QString condicionDeClave(Connection &c, const QString &home, const QString &bare, QStringList columnas,
                         const QString &col) {
    std::sort(columnas.begin(), columnas.end());
    struct Llave {
        QString condicion;
        QStringList columnas;
    };
    std::vector<Llave> llaves;
    if (c.engine() == Engine::PostgreSQL) {
        Query q(c, QStringLiteral(
                       "SELECT pg_catalog.pg_get_expr(i.indpred, i.indrelid) AS condicion, "
                       "(SELECT string_agg(COALESCE(a.attname::text, ''), ',' ORDER BY k.ord) "
                       "FROM unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, ord) "
                       "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                       "AND k.attnum > 0) AS columnas "
                       "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class t ON t.oid = i.indrelid "
                       "JOIN pg_catalog.pg_namespace s ON s.oid = t.relnamespace "
                       "WHERE i.indisunique AND i.indpred IS NOT NULL AND s.nspname = :s AND t.relname = :t"));
        q.bind(QStringLiteral("s"), home).bind(QStringLiteral("t"), bare);
        for (q.open(); !q.eof(); q.next())
            llaves.push_back({q.field(QStringLiteral("condicion")).asString(),
                              q.field(QStringLiteral("columnas")).asString().split(u',')});
    } else {
        Query q(c, QStringLiteral("SELECT l.name AS nombre, m.sql AS texto FROM pragma_index_list(:t, :s) l "
                                  "JOIN %1.sqlite_master m ON m.type = 'index' AND m.name = l.name "
                                  "WHERE l.\"unique\" = 1 AND l.partial = 1")
                       .arg(home));
        q.bind(QStringLiteral("t"), bare).bind(QStringLiteral("s"), home);
        std::vector<std::pair<QString, QString>> indices;
        for (q.open(); !q.eof(); q.next())
            indices.emplace_back(q.field(QStringLiteral("nombre")).asString(), q.field(QStringLiteral("texto")).asString());
        static const QRegularExpression donde(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
        for (const auto &[nombre, texto] : indices) {
            Query cols(c, QStringLiteral("SELECT name FROM pragma_index_info(:i, :s) ORDER BY seqno"));
            cols.bind(QStringLiteral("i"), nombre).bind(QStringLiteral("s"), home);
            QStringList lista;
            for (cols.open(); !cols.eof(); cols.next()) lista << cols.field(QStringLiteral("name")).asString();
            const qsizetype en = texto.lastIndexOf(donde);
            if (en >= 0) llaves.push_back({texto.mid(en + 5).simplified(), lista});
        }
    }
    QString hallada;
    int cuantas = 0;
    for (Llave &l : llaves) {
        if (l.columnas.isEmpty() || l.columnas.last() != col || l.condicion.trimmed().isEmpty()) continue;
        l.columnas.removeLast();
        std::sort(l.columnas.begin(), l.columnas.end());
        // A scope's column that the key's condition ties to one text
        // ("tipocaja = 'Caja'") need not be among the key's columns.
        QStringList resto;
        const QHash<QString, QString> textos = textosDeClave(l.condicion.simplified(), columnas);
        for (const QString &col : columnas)
            if (l.columnas.contains(col) || !textos.contains(col)) resto << col;
        if (l.columnas != resto) continue;
        hallada = l.condicion.simplified();
        ++cuantas;
    }
    return cuantas == 1 ? hallada : QString();
}

// `fijas`: parts of the scope (by their place in it) given a value that is
// the text the scope's partial key requires of that column, laid out as a
// Numbering::Fixed of that text would be.
std::shared_ptr<const Forma> formaDe(Connection &c, const QString &table, const QString &column,
                                     const Numbering::Scope &scope, const QHash<qsizetype, QString> &fijas = {}) {
    auto f = std::make_shared<Forma>();
    Numerado &n = f->base;
    const QString qualifiedTable = plainName(table, true);
    n.col = plainName(column, false);
    const Casa casa = homeOf(c, qualifiedTable);
    n.home = casa.home;
    n.bare = qualifiedTable.mid(qualifiedTable.indexOf(u'.') + 1);

    // One counter row per scope, whatever order the caller lists it in.
    std::vector<std::pair<QString, qsizetype>> cols;
    for (size_t i = 0; i < scope.size(); ++i) cols.emplace_back(plainName(scope[i].first, false), qsizetype(i));
    std::sort(cols.begin(), cols.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const QMetaType fija = QMetaType::fromType<Numbering::Fixed>();
    for (size_t i = 0; i < cols.size(); ++i) {
        const auto &[name, desde] = cols[i];
        const QVariant &value = scope[std::size_t(desde)].second;
        Forma::Parte parte{desde, {}, {}, name, {}, {}};
        if (value.metaType() == fija || fijas.contains(desde)) {
            // Its counter row is the one the same text given as a value names.
            const QString text =
                fijas.contains(desde)
                    ? fijas.value(desde)
                    : fixedText(name, static_cast<const Numbering::Fixed *>(value.constData())->text());
            parte.key = name + u'=' + text;
            n.where << QStringLiteral("%1 = '%2'").arg(name, text);
        } else {
            parte.mark = QStringLiteral("a%1").arg(i);
            n.where << QStringLiteral("%1 = :%2").arg(name, parte.mark);
        }
        f->partes.push_back(std::move(parte));
    }
    n.filter = n.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + n.where.join(QStringLiteral(" AND "));
    // Numbers start at 1, so a scope's highest is read among its rows above
    // 0 (the same number: every answer is at least 0 and at least the
    // counter).  The unique key behind a scope's numbers usually leaves out
    // the rows without one ("numfactura > 0"): so worded, the read reaches
    // the highest through that key's index at once instead of walking every
    // row of the company, which grew with each document stored.  A whole
    // table's highest is read as it is: where most rows hold no number, the
    // condition would have the planner expect a handful of rows and scan
    // the table rather than read its number's index from the end.
    n.highest = n.where.isEmpty() ? QString() : n.filter + QStringLiteral(" AND ") + n.col + QStringLiteral(" > 0");
    // A partial key that leaves out more than the rows without a number
    // (an item deleted: "eliminado = 0") is worded whole, so its index
    // serves the read; a row it leaves out holds no number of the scope.
    // A key that holds only the rows of one text of a scope's column
    // ("tipofactura = 'Cliente'") holds a scope's numbers only when the
    // scope asks for that text.  A part bound as a value that may be it is
    // told apart at each call (numerado): a value equal to the key's text
    // takes the shape where the part is that text written in the SQL (so
    // SQLite, which matches a partial key's condition against a bound value
    // and then prepares the statement again at every new binding, keeps its
    // plan); any other value stays bound, and its highest is read without
    // the key's condition, which would leave out every row of its scope.
    if (!n.where.isEmpty()) {
        QStringList columnas;
        for (const auto &[name, desde] : cols) columnas << name;
        if (const QString condicion = condicionDeClave(c, n.home, n.bare, columnas, n.col); !condicion.isEmpty()) {
            const QHash<QString, QString> textos = textosDeClave(condicion, columnas);
            const QHash<QString, QStringList> fuera = textosFueraDeClave(condicion, columnas);
            bool laTiene = true;
            for (Forma::Parte &p : f->partes) {
                const auto t = textos.constFind(p.name);
                if (t == textos.constEnd()) {
                    // A column the key holds all but some texts of: a
                    // bound part may be one of them (read without the
                    // key's condition, which would leave out every row of
                    // its scope); a part written in is judged by its text.
                    const auto x = fuera.constFind(p.name);
                    if (x == fuera.constEnd()) continue;
                    if (!p.mark.isEmpty()) {
                        p.textosFuera = *x;
                        laTiene = false;
                    } else if (x->contains(p.key.mid(p.name.size() + 1))) {
                        laTiene = false;
                    }
                    continue;
                }
                if (!p.mark.isEmpty()) {
                    p.textoDeClave = *t;
                    laTiene = false;
                } else if (p.key != p.name + u'=' + *t) {
                    laTiene = false;
                }
            }
            if (laTiene) n.highest += QStringLiteral(" AND (") + condicion + u')';
        }
    }

    const QString counters = n.home + u'.' + CounterTable;
    n.siguiente = textoSiguiente(c, n);
    n.maximo = highestRead(c, n);
    // The counter row made when the scope has none yet, or locked as it is:
    // one statement either way, its last number given back.
    n.bloqueo = QStringLiteral(
                    "INSERT INTO %1 (tabla, columna, ambito, ultimo) VALUES (:t, :c, :a, 0) "
                    "ON CONFLICT (tabla, columna, ambito) DO UPDATE SET ultimo = %2.ultimo RETURNING ultimo")
                    .arg(counters, QString(CounterTable));
    n.mueve =
        QStringLiteral("UPDATE %1 SET ultimo = :n WHERE tabla = :t AND columna = :c AND ambito = :a").arg(counters);
    n.contador =
        QStringLiteral("SELECT ultimo FROM %1 WHERE tabla = :t AND columna = :c AND ambito = :a").arg(counters);
    if (c.engine() == Engine::SQLite) {
        n.leidos = QStringLiteral("SELECT (SELECT ultimo FROM %1 WHERE tabla = :t AND columna = :c AND ambito = :a) "
                                  "AS ultimo, (SELECT MAX(%2) FROM %3.\"%4\"%5) AS m")
                       .arg(counters, n.col, n.home, n.bare, n.highest);
        n.pon = QStringLiteral("INSERT INTO %1 (tabla, columna, ambito, ultimo) VALUES (:t, :c, :a, :n) "
                               "ON CONFLICT (tabla, columna, ambito) DO UPDATE SET ultimo = excluded.ultimo")
                    .arg(counters);
    }
    return f;
}

// The shapes laid out so far, by what their calls name.  Bounded: past it
// they are all laid out again as they are next asked for.  Keyed by the
// session, so a reopened connection lays its own out afresh.
std::mutex formasMutex;
QHash<Clave, std::shared_ptr<const Forma>> &formas() {
    static QHash<Clave, std::shared_ptr<const Forma>> f;
    return f;
}
constexpr qsizetype MaxFormas = 256;

Numerado numerado(Connection &c, const QString &table, const QString &column, const Numbering::Scope &scope) {
    Clave clave = claveDe(c, table, column, scope);
    std::shared_ptr<const Forma> f;
    {
        std::lock_guard<std::mutex> lock(formasMutex);
        f = formas().value(clave);
    }
    if (!f) {
        // Laid out outside the lock: it may read the catalogue, or throw.
        f = formaDe(c, table, column, scope);
        std::lock_guard<std::mutex> lock(formasMutex);
        if (formas().size() >= MaxFormas) formas().clear();
        formas().insert(clave, f);
    }
    // A bound value equal to the text the scope's partial key requires of
    // its column: the shape with that text written in (the schema's text,
    // never the caller's), under the key a Numbering::Fixed of it names.
    QHash<qsizetype, QString> fijas;
    for (const Forma::Parte &p : f->partes) {
        if (p.textoDeClave.isEmpty() && p.textosFuera.isEmpty()) continue;
        const QVariant stored = storageValue(scope[std::size_t(p.desde)].second);
        if (stored.metaType().id() != QMetaType::QString) continue;
        const QString texto = stored.toString();
        if (!p.textoDeClave.isEmpty()) {
            if (texto == p.textoDeClave) fijas.insert(p.desde, p.textoDeClave);
        } else if (!texto.isEmpty() && textoLlano(texto) && !p.textosFuera.contains(texto)) {
            // A text the key holds, of plain characters only (it is pasted
            // into the SQL): written in as well.  Bound, SQLite would match
            // it against every text a partial key of the table names and
            // prepare the statement again at every run.
            fijas.insert(p.desde, texto);
        }
    }
    if (!fijas.isEmpty()) {
        for (auto it = fijas.cbegin(); it != fijas.cend(); ++it) {
            Clave::Parte &parte = clave.partes[std::size_t(it.key())];
            parte.esFija = true;
            parte.fija = it.value();
        }
        std::shared_ptr<const Forma> conTexto;
        {
            std::lock_guard<std::mutex> lock(formasMutex);
            conTexto = formas().value(clave);
        }
        if (!conTexto) {
            conTexto = formaDe(c, table, column, scope, fijas);
            std::lock_guard<std::mutex> lock(formasMutex);
            if (formas().size() >= MaxFormas) formas().clear();
            formas().insert(clave, conTexto);
        }
        f = std::move(conTexto);
    }
    Numerado n = f->base;
    if (f->partes.empty()) {
        // "*": the whole table.
        n.ambito = QStringLiteral("*");
        return n;
    }
    n.bound.reserve(f->partes.size());
    for (const Forma::Parte &p : f->partes) {
        if (!n.ambito.isEmpty()) n.ambito += u';';
        if (p.mark.isEmpty()) {
            n.ambito += p.key;
            continue;
        }
        const QVariant &value = scope[std::size_t(p.desde)].second;
        const QVariant stored = storageValue(value);
        n.ambito += p.name;
        n.ambito += u'=';
        n.ambito += stored.isNull() ? QStringLiteral("\\N") : stored.toString();
        n.bound.emplace_back(p.mark, value);
    }
    return n;
}

// The table's highest number within the scope, as a value of a statement
// (NULL when no row of the scope holds one).  On PostgreSQL a scope's is
// the first number down its key's index: a plan made for a MAX while the
// table was empty reads every row of the scope once it fills (7.5 ms at
// 16,666 documents, against 0.09 ms so), this one stays on the index.  A
// whole table's MAX is planned that way already.
QString highestOf(const Connection &c, const Numerado &n) {
    if (c.engine() == Engine::PostgreSQL && !n.where.isEmpty())
        return QStringLiteral("(SELECT %1 FROM %2.\"%3\"%4 ORDER BY %1 DESC LIMIT 1)")
            .arg(n.col, n.home, n.bare, n.highest);
    return QStringLiteral("(SELECT MAX(%1) FROM %2.\"%3\"%4)").arg(n.col, n.home, n.bare, n.highest);
}

// The read of that highest alone, as "m".  SQLite reads a MAX from the
// end of the index that holds the scope.
QString highestRead(const Connection &c, const Numerado &n) {
    if (c.engine() == Engine::PostgreSQL) return QStringLiteral("SELECT %1 AS m").arg(highestOf(c, n));
    return QStringLiteral("SELECT MAX(%1) AS m FROM %2.\"%3\"%4").arg(n.col, n.home, n.bare, n.highest);
}

// The statement that makes or locks a scope's counter row and takes the next
// numbers past the larger of its last number, the table's highest within the
// scope and first - 1, answering the last one taken (allocate, nextEach).
QString textoSiguiente(const Connection &c, const Numerado &n) {
    const QString counters = n.home + u'.' + CounterTable;
    if (c.engine() == Engine::PostgreSQL)
        return QStringLiteral(
                   "INSERT INTO %1 (tabla, columna, ambito, ultimo) VALUES (:t, :c, :a, "
                   "GREATEST(COALESCE(%2, 0), :p, 0) + :n) "
                   "ON CONFLICT (tabla, columna, ambito) DO UPDATE SET ultimo = "
                   "GREATEST(%3.ultimo + :n, excluded.ultimo) RETURNING ultimo")
            .arg(counters, highestOf(c, n), QString(CounterTable));
    return QStringLiteral(
               "INSERT INTO %1 (tabla, columna, ambito, ultimo) VALUES (:t, :c, :a, "
               "(SELECT MAX(COALESCE(MAX(%2), 0), :p, 0) + :n FROM %3.\"%4\"%5)) "
               "ON CONFLICT (tabla, columna, ambito) DO UPDATE SET ultimo = "
               "MAX(%6.ultimo + :n, excluded.ultimo) RETURNING ultimo")
        .arg(counters, n.col, n.home, n.bare, n.highest, QString(CounterTable));
}
// How many rows of the scope hold the number bound as :w.
QString textoOcupado(const Numerado &n) {
    return QStringLiteral("SELECT COUNT(*) AS n FROM %1.\"%2\" WHERE %3 = :w%4")
        .arg(n.home, n.bare, n.col,
             n.where.isEmpty() ? QString() : QStringLiteral(" AND ") + n.where.join(QStringLiteral(" AND ")));
}

void bindSiguiente(Query &q, const Numerado &n, qint64 first, qint64 count) {
    q.bind(QStringLiteral("t"), n.bare).bind(QStringLiteral("c"), n.col).bind(QStringLiteral("a"), n.ambito);
    q.bind(QStringLiteral("p"), QVariant::fromValue(first - 1));
    q.bind(QStringLiteral("n"), QVariant::fromValue(count));
    n.bindScope(q);
}

// The one allocation: locks the scope's counter row, then gives `wanted` when
// it is above 0 and no row of the scope holds it, else the next number.
// `count` numbers in a row when `wanted` is 0 or less (the last of them
// given back).
qint64 allocate(Connection &c, const QString &table, const QString &column, const Numbering::Scope &scope, qint64 first,
                qint64 wanted, qint64 count = 1) {
    if (c.transactionDepth() <= 0)
        throw DbError(QStringLiteral("El siguiente número de %1.%2 se toma dentro de la transacción que lo usa.")
                          .arg(table, column));
    const Numerado n = numerado(c, table, column, scope);
    const QString &bare = n.bare, &col = n.col, &home = n.home, &ambito = n.ambito;

    ensureCounters(c, home);

    if (wanted <= 0) {
        // One statement: the counter row is made or locked, and takes `count`
        // more than the larger of its last number, the table's highest within
        // the scope and first - 1.  A writer that waits on the row lock reads
        // the row as the one before it left it, so two savers never share a
        // number; the table's MAX reads what was committed when the
        // statement began.
        // Sent in a pipeline: statements the caller queued before it go in
        // the same wait.
        Query q(c, n.siguiente);
        bindSiguiente(q, n, first, count);
        Pipeline envio(c);
        const Answer ultimo = queueAnswer(q);
        envio.finish();
        if (ultimo.rowCount() == 0)
            throw DbError(QStringLiteral("No se pudo tomar el contador de %1.%2.").arg(table, column));
        // Its one column, read where the answer holds it.
        return ultimo.integer(0, 0);
    }

    // The counter row locked (made first when the scope has none), then the
    // table's highest number in the scope
    // read after the lock (each statement reads what was committed when it
    // began, and the server runs them in order): it sees every number
    // committed before it.  Both are sent together, one wait for the two.
    std::optional<qint64> last;
    qint64 stored = 0;
    // On SQLite the unit holds the file's write lock from its BEGIN
    // IMMEDIATE (Connection::beginLevel): no other writer moves the counter
    // or stores a number before it ends, so the row is read, not locked, in
    // the statement that reads the highest, and the move makes it when the
    // scope has none.
    const bool leido = c.engine() == Engine::SQLite;
    bool sinFila = false;
    if (leido) {
        Query q(c, n.leidos);
        q.bind(QStringLiteral("t"), bare).bind(QStringLiteral("c"), col).bind(QStringLiteral("a"), ambito);
        n.bindScope(q);
        q.open();
        sinFila = q.isNull(0);
        last = sinFila ? 0 : q.value(0).toLongLong();
        stored = q.isNull(1) ? 0 : q.value(1).toLongLong();
    } else {
        Query lock(c, n.bloqueo);
        lock.bind(QStringLiteral("t"), bare).bind(QStringLiteral("c"), col).bind(QStringLiteral("a"), ambito);
        Query max(c, n.maximo);
        n.bindScope(max);
        Pipeline together(c);
        const Answer locked = queueAnswer(lock);
        const Answer tope = queueAnswer(max);
        together.finish();
        if (!locked.rows().isEmpty()) {
            last = locked.field(QStringLiteral("ultimo")).asInt64();
            stored = tope.field(QStringLiteral("m")).asInt64();
        }
    }
    if (!last) throw DbError(QStringLiteral("No se pudo tomar el contador de %1.%2.").arg(table, column));
    // The row made as the lock makes it (its last number 0) when the scope
    // had none and nothing below moves it.
    const auto haceFila = [&] {
        if (!sinFila) return;
        Query pon(c, n.pon);
        pon.bind(QStringLiteral("t"), bare).bind(QStringLiteral("c"), col).bind(QStringLiteral("a"), ambito);
        pon.bind(QStringLiteral("n"), QVariant::fromValue(qint64(0)));
        pon.exec();
    };

    qint64 number = std::max({*last, stored, first - 1}) + 1;
    if (wanted >= std::max<qint64>(first, 1) && wanted < number) {
        Query held(c, textoOcupado(n));
        held.bind(QStringLiteral("w"), QVariant::fromValue(wanted));
        n.bindScope(held);
        held.open();
        // A free number below the last one given stays free for whoever
        // asks for it; the counter keeps its place.
        if (held.field(QStringLiteral("n")).asInt64() == 0) {
            haceFila();
            return wanted;
        }
    } else if (wanted > number) {
        number = wanted;
    }

    Query upd(c, leido ? n.pon : n.mueve);
    upd.bind(QStringLiteral("n"), QVariant::fromValue(number));
    upd.bind(QStringLiteral("t"), bare).bind(QStringLiteral("c"), col).bind(QStringLiteral("a"), ambito);
    // The counter row by its key.
    upd.setPlanKept(true);
    // Nothing is read back: it goes with the unit's next wait, whatever asks
    // it (inside a caller's Pipeline, with the caller's next statements).
    // Any level that ends, committed or undone, sends it first, so it stays
    // the level's.
    Pipeline envio(c);
    queue(upd);
    envio.leaveForUnit();
    return number;
}

// The numbers a unit took ahead (Numbering::takeAhead), kept with the unit
// as its commit check is, so they go when it ends either way.  Each names its
// counter row and `first`, and the level it was taken at: a level that ends
// takes its numbers with it.
struct Adelantado {
    QString clave;
    int nivel = 0;
    Numbering::Queued numero;
};

using Adelantados = std::vector<Adelantado>;
const char claveAdelantados = 0;

QString claveAdelantada(const Numerado &n, qint64 first) {
    return n.home + u'.' + n.bare + u'.' + n.col + u'|' + n.ambito + u'|' + QString::number(first);
}

// The numbers the open unit took from its counters (queueNext, queueBlock),
// kept with the unit as the numbers taken ahead are.
struct Tomado {
    QString clave;
    Numbering::Queued numero;
};

using Tomados = std::vector<Tomado>;
const char claveTomados = 0;

QString claveTomada(const Numerado &n) {
    return n.home + u'.' + n.bare + u'.' + n.col + u'|' + n.ambito;
}

}  // namespace

bool Numbering::takenInUnit(Connection &c, const QString &table, const QString &column, const Scope &scope,
                            qint64 number) {
    const Tomados *hay = findUnitNote<Tomados>(c, &claveTomados);
    if (!hay || c.transactionDepth() <= 0) return false;
    const QString clave = claveTomada(numerado(c, table, column, scope));
    for (const Tomado &t : *hay) {
        if (t.clave != clave || !t.numero.answered()) continue;
        const qint64 ultimo = t.numero.answer_.integer(0, 0);
        if (number <= ultimo && number > ultimo - t.numero.count_) return true;
    }
    return false;
}

void Numbering::takeAhead(Connection &c, const QString &table, const QString &column, const Scope &scope,
                          qint64 first) {
    Queued numero = queueNext(c, table, column, scope, first);
    // queueNext() threw already outside a unit.
    unitNote<Adelantados>(c, &claveAdelantados)
        ->push_back(
            {claveAdelantada(numerado(c, table, column, scope), first), c.transactionDepth(), std::move(numero)});
}

qint64 Numbering::next(Connection &c, const QString &table, const QString &column, const Scope &scope, qint64 first) {
    if (Adelantados *hay = findUnitNote<Adelantados>(c, &claveAdelantados); hay && !hay->empty()) {
        std::vector<Adelantado> &v = *hay;
        // Those of a level that ended are gone with it.
        const int nivel = c.transactionDepth();
        v.erase(std::remove_if(v.begin(), v.end(), [nivel](const Adelantado &a) { return a.nivel > nivel; }),
                v.end());
        const QString clave = claveAdelantada(numerado(c, table, column, scope), first);
        for (auto i = v.begin(); i != v.end(); ++i) {
            if (i->clave != clave) continue;
            const Queued numero = std::move(i->numero);
            v.erase(i);
            if (!numero.answered()) await(c, numero.answer_);
            return numero.value();
        }
    }
    return allocate(c, table, column, scope, first, 0);
}

qint64 Numbering::nextBlock(Connection &c, const QString &table, const QString &column, qint64 count,
                            const Scope &scope, qint64 first) {
    const qint64 n = std::max<qint64>(count, 1);
    return allocate(c, table, column, scope, first, 0, n) - n + 1;
}

bool Numbering::Queued::answered() const {
    return answer_.answered() && answer_.rowCount() > 0;
}

qint64 Numbering::Queued::value() const {
    if (!answered()) throw DbError(QStringLiteral("No se pudo tomar el contador de %1.").arg(what_));
    return answer_.integer(0, 0) - count_ + 1;
}

qint64 Numbering::Queued::value(Connection &c) const {
    await(c, answer_);
    return value();
}

Numbering::Queued Numbering::queueNext(Connection &c, const QString &table, const QString &column, const Scope &scope,
                                       qint64 first) {
    return queueBlock(c, table, column, 1, scope, first);
}

Numbering::Queued Numbering::queueBlock(Connection &c, const QString &table, const QString &column, qint64 count,
                                        const Scope &scope, qint64 first) {
    if (c.transactionDepth() <= 0)
        throw DbError(QStringLiteral("El siguiente número de %1.%2 se toma dentro de la transacción que lo usa.")
                          .arg(table, column));
    const Numerado n = numerado(c, table, column, scope);
    ensureCounters(c, n.home);
    Query q(c, n.siguiente);
    const qint64 cuantos = std::max<qint64>(count, 1);
    bindSiguiente(q, n, first, cuantos);
    Queued t;
    t.count_ = cuantos;
    t.what_ = table + u'.' + column;
    t.answer_ = queueAnswer(q);
    unitNote<Tomados>(c, &claveTomados)->push_back({claveTomada(n), t});
    return t;
}

Answer Numbering::queueHeld(Connection &c, const QString &table, const QString &column, const Scope &scope,
                            qint64 number) {
    const Numerado n = numerado(c, table, column, scope);
    Query q(c, textoOcupado(n));
    q.bind(QStringLiteral("w"), QVariant::fromValue(number));
    n.bindScope(q);
    return queueAnswer(q);
}

std::vector<qint64> Numbering::nextEach(Connection &c, const QString &table, const QString &column,
                                        const std::vector<Scope> &scopes, qint64 first) {
    std::vector<qint64> numeros;
    if (scopes.empty()) return numeros;
    if (c.transactionDepth() <= 0)
        throw DbError(QStringLiteral("El siguiente número de %1.%2 se toma dentro de la transacción que lo usa.")
                          .arg(table, column));
    std::vector<Numerado> numerados;
    numerados.reserve(scopes.size());
    for (const Scope &s : scopes) numerados.push_back(numerado(c, table, column, s));
    ensureCounters(c, numerados.front().home);
    // One statement per text (scopes naming the same columns share one),
    // every scope's sent together.
    std::map<QString, std::unique_ptr<Query>> sentencias;
    std::vector<Answer> respuestas;
    respuestas.reserve(scopes.size());
    {
        Pipeline envio(c);
        for (const Numerado &n : numerados) {
            std::unique_ptr<Query> &q = sentencias[n.filter];
            if (!q) {
                q = std::make_unique<Query>(c, n.siguiente);
            }
            bindSiguiente(*q, n, first, 1);
            respuestas.push_back(queueAnswer(*q));
        }
        envio.finish();
    }
    for (const Answer &a : respuestas) {
        if (a.rowCount() == 0)
            throw DbError(QStringLiteral("No se pudo tomar el contador de %1.%2.").arg(table, column));
        numeros.push_back(a.integer(0, 0));
    }
    return numeros;
}

qint64 Numbering::proposed(Connection &c, const QString &table, const QString &column, const Scope &scope,
                           qint64 wanted, qint64 first) {
    return allocate(c, table, column, scope, first, wanted);
}

qint64 Numbering::shown(Connection &c, const QString &table, const QString &column, const Scope &scope, qint64 first) {
    const Numerado n = numerado(c, table, column, scope);
    // Reads only: the counter row when there is one (no counters table yet
    // means nothing was ever handed out), and the table's MAX in the scope,
    // planned for its values as every statement is.  They go together in
    // one wait; a counters table not yet known to this session is looked
    // for in that wait and its row read after.
    const quint64 clave = claveSesion(c);
    bool conocidos = false;
    {
        std::lock_guard<std::mutex> lock(sabidoMutex);
        auto it = sabido().constFind(clave);
        conocidos = it != sabido().constEnd() && it->contadores.contains(n.home);
    }
    Query has(
        c,
        c.engine() == Engine::PostgreSQL
            ? QStringLiteral("SELECT 1 AS hay FROM pg_catalog.pg_tables WHERE schemaname = :s AND "
                             "tablename = :t")
            : QStringLiteral("SELECT 1 AS hay FROM %1.sqlite_master WHERE type = 'table' AND name = :t").arg(n.home));
    if (has.hasParam(QStringLiteral("s"))) has.bind(QStringLiteral("s"), n.home);
    has.bind(QStringLiteral("t"), QString(CounterTable));
    Query contador(c, n.contador);
    contador.bind(QStringLiteral("t"), n.bare).bind(QStringLiteral("c"), n.col).bind(QStringLiteral("a"), n.ambito);
    Query max(c, n.maximo);
    n.bindScope(max);
    Answer hay, ultimo, tope;
    {
        Pipeline juntos(c);
        if (conocidos)
            ultimo = queueAnswer(contador);
        else
            hay = queueAnswer(has);
        tope = queueAnswer(max);
        juntos.finish();
    }
    if (!conocidos && hay.rowCount() > 0) {
        ultimo = queueAnswer(contador);
        // Seen outside any transaction, it was committed: there for good.
        if (c.transactionDepth() == 0) {
            std::lock_guard<std::mutex> lock(sabidoMutex);
            sabido()[clave].contadores.insert(n.home);
        }
    }
    const qint64 last = ultimo.rowCount() > 0 ? ultimo.integer(0, 0) : 0;
    const qint64 stored = tope.rowCount() > 0 ? tope.integer(0, 0) : 0;
    return std::max({last, stored, first - 1}) + 1;
}

std::vector<qint64> Numbering::shownFor(Connection &c, const QString &table, const QString &column, const Scope &scope,
                                        const std::vector<qint64> &wanted, qint64 first) {
    std::vector<qint64> numbers;
    if (wanted.empty()) return numbers;
    qint64 last = shown(c, table, column, scope, first) - 1;
    // The wanted numbers below the next one that a row of the scope holds:
    // read in one statement.
    std::vector<qint64> below;
    for (qint64 w : wanted)
        if (w >= std::max<qint64>(first, 1) && w <= last && std::find(below.begin(), below.end(), w) == below.end())
            below.push_back(w);
    QSet<qint64> held;
    if (!below.empty()) {
        const Numerado n = numerado(c, table, column, scope);
        QStringList marks;
        for (size_t i = 0; i < below.size(); ++i) marks << QStringLiteral(":w%1").arg(i);
        Query q(c, QStringLiteral("SELECT DISTINCT %1 AS n FROM %2.\"%3\" WHERE %1 IN (%4)%5")
                       .arg(n.col, n.home, n.bare, marks.join(u','),
                            n.where.isEmpty() ? QString()
                                              : QStringLiteral(" AND ") + n.where.join(QStringLiteral(" AND "))));
        for (size_t i = 0; i < below.size(); ++i) q.bind(QStringLiteral("w%1").arg(i), QVariant::fromValue(below[i]));
        n.bindScope(q);
        for (q.open(); !q.eof(); q.next()) held.insert(q.field(QStringLiteral("n")).asInt64());
    }
    // The allocation's rule, record after record: a free wanted number below
    // the next is given and the counter keeps its place; any other takes the
    // next (or the wanted one above it) and moves the counter there.
    for (qint64 w : wanted) {
        qint64 number = last + 1;
        if (w >= std::max<qint64>(first, 1) && w < number) {
            if (!held.contains(w)) {
                held.insert(w);
                numbers.push_back(w);
                continue;
            }
        } else if (w > number) {
            number = w;
        }
        last = number;
        held.insert(number);
        numbers.push_back(number);
    }
    return numbers;
}

QString Numbering::takenNotice(qint64 shown, qint64 saved, const QString &what) {
    if (shown <= 0 || shown == saved) return {};
    return QStringLiteral("El número %1 ya estaba ocupado: %2 se guardó con el número %3.")
        .arg(shown)
        .arg(what)
        .arg(saved);
}

qint64 Numbering::reserve(Connection &c, const QString &table, const QString &column, const Scope &scope,
                          qint64 first) {
    if (c.transactionDepth() > 0) return next(c, table, column, scope, first);
    Transaction tr(c);
    const qint64 n = next(c, table, column, scope, first);
    tr.commit();
    return n;
}

}  // namespace qv::db
