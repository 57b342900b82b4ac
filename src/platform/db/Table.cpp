/*
 * Reads a table into memory through a SELECT built from its name, a filter and a sort order.
 * Opening first learns the table's column names, then translates the filter into a WHERE text plus
 * a list of values, checks the sort columns, and loads the resulting rows; field reads and
 * searches afterwards work on those rows without a new query. Column names in the filter and the
 * order are matched against the table's own list, and the filter's literals are bound as values or
 * turned into fixed comparisons with 0.
 */
#include "platform/db/Table.h"

#include "platform/db/Query.h"

namespace qv::db {
namespace {

DbError badFilter(const QString &filter, const QString &why) {
    // Both texts go in one arg() call, so a "%1" or "%2" inside the user's filter is shown as
    // typed and not filled in.
    return DbError(QStringLiteral("Filtro no válido \"%1\": %2").arg(filter, why));
}

// Gives the table's own spelling of the column, not the caller's, and quotes it when it holds a
// space: " nombre " finds Nombre, and "order id" gives "Order Id" in double quotes. An unknown
// name throws, with `context` as the text quoted in the message.
QString checkedColumn(const QString &name, const QStringList &columns, const QString &context) {
    const QString n = name.trimmed().toLower();
    for (const QString &c : columns)
        if (c.toLower() == n) return c.contains(u' ') ? u'"' + c + u'"' : c;
    throw badFilter(context, QStringLiteral("no existe la columna '%1'").arg(name.trimmed()));
}

}  // namespace

// Reads the filter left to right as column, operator and value, joined by AND; there is no OR and
// no grouping. For example, Activo = True AND [Nombre] <> 'a''b' gives COALESCE(Activo, 0) <> 0
// AND Nombre <> :f0, with a'b as the one value. A blank filter gives an empty `where`, and
// anything that does not fit throws.
FilterSql translateFilter(const QString &filter, const QStringList &columns) {
    FilterSql out;
    const QString f = filter;
    const int n = int(f.size());
    int i = 0;
    auto skipBlanks = [&] {
        while (i < n && f[i].isSpace()) ++i;
    };
    QStringList terms;
    while (true) {
        skipBlanks();
        if (i >= n) {
            // Only an AND leads back here once a term exists, so reaching the end now means that
            // AND has nothing after it.
            if (terms.isEmpty()) break;
            throw badFilter(filter, QStringLiteral("falta una condición después de AND"));
        }
        // Column: a word, or a bracketed / quoted name.
        QString col;
        if (f[i] == u'[' || f[i] == u'"') {
            const QChar close = f[i] == u'[' ? u']' : u'"';
            const int end = int(f.indexOf(close, i + 1));
            if (end < 0) throw badFilter(filter, QStringLiteral("nombre de columna sin cerrar"));
            col = f.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const int start = i;
            while (i < n && (f[i].isLetterOrNumber() || f[i] == u'_')) ++i;
            col = f.mid(start, i - start);
        }
        // An operator or a stray sign in the column's place stops the word scan at once and ends
        // up here, as does an empty [].
        if (col.isEmpty()) throw badFilter(filter, QStringLiteral("se esperaba el nombre de una columna"));
        const QString sqlCol = checkedColumn(col, columns, filter);
        skipBlanks();
        QString op;
        // Two-character operators come before the one-character ones because the first match wins:
        // with ">" ahead, ">= 5" would leave "= 5" to be read as the value.
        static const QStringList ops = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral(">="),
                                        QStringLiteral("<="), QStringLiteral("="),  QStringLiteral(">"),
                                        QStringLiteral("<")};
        for (const QString &o : ops)
            if (f.mid(i, o.size()) == o) {
                op = o;
                break;
            }
        if (op.isEmpty()) throw badFilter(filter, QStringLiteral("se esperaba un operador de comparación"));
        i += int(op.size());
        if (op == QLatin1String("!=")) op = QStringLiteral("<>");
        skipBlanks();
        QVariant value;
        bool flagTrue = false;
        if (i < n && f[i] == u'\'') {
            QString text;
            for (++i; i < n; ++i) {
                if (f[i] == u'\'') {
                    // A doubled quote stands for one quote inside the text; a single one ends it.
                    if (i + 1 < n && f[i + 1] == u'\'') {
                        text += u'\'';
                        ++i;
                        continue;
                    }
                    break;
                }
                text += f[i];
            }
            if (i >= n) throw badFilter(filter, QStringLiteral("texto sin cerrar"));
            ++i;
            value = text;
        } else {
            // An unquoted value runs up to the next blank, so an AND after it needs a space in
            // between.
            const int start = i;
            while (i < n && !f[i].isSpace()) ++i;
            const QString lit = f.mid(start, i - start);
            bool ok = false;
            if (lit.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                flagTrue = true;
            } else if (lit.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                // Integers are tried before doubles, so 5 is bound as a whole number and 2.5 as a
                // double; digits beyond 64 bits also fall through to a double.
                value = 0;
            } else if (const qlonglong v = lit.toLongLong(&ok); ok) {
                // With other operators -1 stays an ordinary number, so Saldo > -1 is bound as
                // written.
                if (v == -1 && (op == QLatin1String("=") || op == QLatin1String("<>")))
                    flagTrue = true;  // a flag compared with True
                else
                    value = QVariant::fromValue(v);
            } else if (const double d = lit.toDouble(&ok); ok) {
                value = d;
            } else {
                throw badFilter(filter, QStringLiteral("valor no válido '%1'").arg(lit));
            }
        }
        if (flagTrue) {
            // True matches any value other than 0, whether a flag is stored as 1 or -1, and
            // COALESCE makes a NULL count as false: Activo <> True becomes COALESCE(Activo, 0) =
            // 0.
            terms << QStringLiteral("COALESCE(%1, 0) %2 0")
                         .arg(sqlCol, op == QLatin1String("=") ? QStringLiteral("<>") : QStringLiteral("="));
        } else {
            // Numbered by the values held so far and not by the terms, since a flag term binds
            // nothing. open() relies on this when it binds f0, f1 and so on by position.
            const QString p = QStringLiteral(":f%1").arg(out.values.size());
            terms << QStringLiteral("%1 %2 %3").arg(sqlCol, op, p);
            out.values << value;
        }
        skipBlanks();
        if (i >= n) break;
        // The blank or end required after the word keeps a name such as Andorra from being taken
        // for AND.
        if (f.mid(i, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) == 0 && (i + 3 >= n || f[i + 3].isSpace())) {
            i += 3;
            continue;
        }
        throw badFilter(filter, QStringLiteral("se esperaba AND"));
    }
    out.where = terms.join(QStringLiteral(" AND "));
    return out;
}

Table::Table(Connection &connection, const QString &tableName) : conn_(connection), table_(tableName) {}

// Turns the usual ways of writing a table's name into one: [dbo].[Order Details] loses its
// brackets, then the dbo. prefix, and is quoted for its space. The brackets must go first, or the
// prefix would not be recognised.
QString Table::quotedTable() const {
    QString t = table_.trimmed();
    t.remove(u'[').remove(u']');
    if (t.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) t = t.mid(4);
    if (t.contains(u' ') && !t.startsWith(u'"')) t = u'"' + t + u'"';
    return t;
}

const QStringList &Table::columns() {
    // The names are kept per server and database, so a connection that now points at another
    // database has them read again.
    const QString identity = conn_.server() + u'|' + conn_.database();
    if (columns_.isEmpty() || columnsFor_ != identity) {
        // The condition is never true: the query returns the column names and no rows.
        Query q(conn_, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(quotedTable()));
        q.open();
        columns_ = q.fieldNames();
        columnsFor_ = identity;
    }
    return columns_;
}

void Table::open() {
    // The old rows go first and active_ is set last, so a bad filter or a failed query leaves the
    // table closed and empty.
    close();
    const QStringList &cols = columns();
    QString sql = QStringLiteral("SELECT * FROM %1").arg(quotedTable());
    FilterSql fs;
    if (filtered_ && !filter_.trimmed().isEmpty()) {
        fs = translateFilter(filter_, cols);
        if (!fs.where.isEmpty()) sql += QStringLiteral(" WHERE ") + fs.where;
    }
    if (!order_.trimmed().isEmpty()) {
        QStringList parts;
        for (const QString &o : order_.split(u',', Qt::SkipEmptyParts)) {
            QStringList words = o.simplified().split(u' ');
            QString col = checkedColumn(words.value(0), cols, order_);
            // Any second word but "desc" leaves the default ascending order: "fecha desc, nombre"
            // sorts by Fecha DESC, Nombre.
            if (words.size() > 1 && words[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0)
                col += QStringLiteral(" DESC");
            parts << col;
        }
        sql += QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
    }
    Query q(conn_, sql);
    // The mark is written :f0 in the SQL but bound here as f0, without the colon.
    for (int k = 0; k < fs.values.size(); ++k) q.bind(QStringLiteral("f%1").arg(k), fs.values[k]);
    q.open();
    rows_.setColumns(cols);
    q.fetchAll(rows_);
    rows_.first();
    active_ = true;
}

void Table::close() {
    rows_.empty();
    active_ = false;
}

Field Table::field(const QString &name) const {
    return rows_.field(name);
}

bool Table::locate(const QString &keys, const QVariantList &values, bool caseInsensitive) {
    return rows_.locate(keys, values, caseInsensitive);
}

}  // namespace qv::db
