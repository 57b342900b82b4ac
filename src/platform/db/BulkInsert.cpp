#include "platform/db/BulkInsert.h"

#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/StatementText.h"

#include <QSqlDriver>

#include <postgresql/libpq-fe.h>
#include <sqlite3.h>

namespace qv::db {

namespace {

QString quoted(const QString &name) {
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// A table's name for a statement: "schema.table" (a central catalogue read
// through the firm connection) quoted part by part.
QString quotedTable(const QString &name) {
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? quoted(name) : quoted(name.left(dot)) + u'.' + quoted(name.mid(dot + 1));
}

// Well under either engine's limit of bound values per statement.
constexpr int ValuesPerStatement = 1000;
// Rows per COPY on the server: each is a whole statement of its own (two
// round trips), so nothing else on the connection waits between calls.
constexpr int RowsPerCopy = 10000;

// A value in COPY's text form: stored form (as Query binds it), with the
// format's escapes; \N is null.
void appendCopyValue(QByteArray &out, const QVariant &raw) {
    QByteArray text;
    if (!serverText(raw, text)) {
        out += "\\N";
        return;
    }
    for (const char c : text) {
        switch (c) {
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
                out += c;
        }
    }
}

QString resultError(PGresult *r, PGconn *pg) {
    QString t = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg)).trimmed();
    return t.isEmpty() ? QStringLiteral("El servidor rechazó la carga de filas.") : t;
}

}  // namespace

// The single-row INSERT on SQLite's own handle, finalized with the load.
struct BulkInsert::RowStatement {
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    ~RowStatement() {
        if (stmt) sqlite3_finalize(stmt);
    }
};

BulkInsert::BulkInsert(Connection &connection, const QString &table, const QStringList &columns, int rowsPerStatement)
    : conn_(connection), table_(table), columns_(columns) {
    if (columns_.isEmpty()) throw DbError(QStringLiteral("No se indicaron las columnas de la tabla %1.").arg(table));
    copy_ = conn_.engine() == Engine::PostgreSQL && rowsPerStatement <= 0;
    rowByRow_ = conn_.engine() == Engine::SQLite && rowsPerStatement <= 0;
    perStatement_ = rowsPerStatement > 0 ? rowsPerStatement
                    : copy_              ? RowsPerCopy
                                         : std::max(1, ValuesPerStatement / int(columns_.size()));
    pending_.reserve(std::size_t(perStatement_) * std::size_t(columns_.size()));
}

BulkInsert::~BulkInsert() = default;

QString BulkInsert::statementFor(int rows) const {
    QStringList cols;
    for (const QString &c : columns_) cols << quoted(c);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(quotedTable(table_), cols.join(u','));
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (int c = 0; c < columns_.size(); ++c, ++n) {
            if (c) sql += u',';
            sql += QStringLiteral(":v") + QString::number(n);
        }
        sql += u')';
    }
    return sql;
}

void BulkInsert::add(std::initializer_list<QVariant> row) {
    addRow(row.begin(), qsizetype(row.size()));
}

void BulkInsert::add(const QVariantList &row) {
    addRow(row.constData(), row.size());
}

void BulkInsert::addRow(const QVariant *values, qsizetype count) {
    if (count != columns_.size())
        throw DbError(QStringLiteral("La fila para %1 trae %2 valores y la tabla espera %3.")
                          .arg(table_)
                          .arg(count)
                          .arg(columns_.size()));
    for (qsizetype i = 0; i < count; ++i) addValue(values[i]);
}

void BulkInsert::addValue(const QVariant &value) {
    pending_.push_back(value);
    if (pending_.size() == std::size_t(perStatement_) * std::size_t(columns_.size())) send(perStatement_);
}

void BulkInsert::finish() {
    if (!pending_.empty()) send(int(pending_.size() / std::size_t(columns_.size())));
}

void BulkInsert::send(int rows) {
    if (copy_) return sendCopy(rows);
    if (rowByRow_) return sendRows(rows);
    // The rows are dropped whatever the outcome: a refused block ends the load.
    std::vector<QVariant> values;
    values.swap(pending_);
    pending_.reserve(values.capacity());
    std::unique_ptr<Query> last;
    Query *q = nullptr;
    if (rows == perStatement_) {
        if (!full_) full_ = std::make_unique<Query>(conn_, statementFor(rows));
        q = full_.get();
    } else {
        last = std::make_unique<Query>(conn_, statementFor(rows));
        q = last.get();
    }
    for (std::size_t i = 0; i < values.size(); ++i) q->bindAt(int(i), values[i]);
    q->exec();
    written_ += rows;
}

}  // namespace qv::db

namespace qv::db {

void BulkInsert::sendCopy(int rows) {
    std::vector<QVariant> values;
    values.swap(pending_);
    pending_.reserve(values.capacity());
    if (!conn_.connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    pipeline::sync(conn_);
    const QVariant h = conn_.handle().driver()->handle();
    // The driver hands its connection over under the struct's own name.
    const bool esPg = h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0);
    PGconn *pg = esPg ? *static_cast<PGconn *const *>(h.data()) : nullptr;
    if (!pg) throw DbError(QStringLiteral("La conexión no permite la carga de filas en bloque."));
    QByteArray data;
    data.reserve(int(values.size()) * 12);
    const int cols = int(columns_.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        appendCopyValue(data, values[i]);
        data += (int(i % std::size_t(cols)) == cols - 1) ? '\n' : '\t';
    }
    QStringList quotedCols;
    for (const QString &c : columns_) quotedCols << quoted(c);
    const QByteArray sql =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(quotedTable(table_), quotedCols.join(u',')).toUtf8();
    conn_.countWrite();
    PGresult *r = PQexec(pg, sql.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString e = resultError(r, pg);
        PQclear(r);
        throw DbError(e);
    }
    PQclear(r);
    const bool sent = PQputCopyData(pg, data.constData(), int(data.size())) == 1;
    PQputCopyEnd(pg, sent ? nullptr : "carga interrumpida");
    QString error;
    while ((r = PQgetResult(pg))) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty()) error = resultError(r, pg);
        PQclear(r);
    }
    if (!error.isEmpty()) throw DbError(error);
    written_ += rows;
}

}  // namespace qv::db

namespace qv::db {

namespace {

// A value bound as the SQLite driver binds it: its stored form (as Query
// binds it), a null string, byte array or date as NULL, integers as
// integers, a double as a double, anything else as its text.
int bindSqlite(sqlite3_stmt *st, int i, const QVariant &raw) {
    const QVariant v = storageValue(raw);
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
        case QMetaType::QString: {
            const QString &t = *static_cast<const QString *>(v.constData());
            if (t.isNull()) return sqlite3_bind_null(st, i);
            return sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        case QMetaType::QByteArray: {
            const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
            if (b.isNull()) return sqlite3_bind_null(st, i);
            return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(st, i, v.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(st, i, v.toDouble());
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(st, i, v.toLongLong());
        case QMetaType::QDate:
            if (v.toDate().isNull()) return sqlite3_bind_null(st, i);
            break;
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            if (t.isNull()) return sqlite3_bind_null(st, i);
            const QString s = t.toString(QStringLiteral("hh:mm:ss.zzz"));
            return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        case QMetaType::QDateTime: {
            const QDateTime d = v.toDateTime();
            if (d.isNull()) return sqlite3_bind_null(st, i);
            const QString s = d.toString(Qt::ISODateWithMs);
            return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        default:
            break;
    }
    const QString s = v.toString();
    return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

}  // namespace

void BulkInsert::sendRows(int rows) {
    std::vector<QVariant> values;
    values.swap(pending_);
    pending_.reserve(values.capacity());
    if (!conn_.connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    if (!row_) {
        const QVariant h = conn_.handle().driver()->handle();
        sqlite3 *db =
            h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
        if (!db) throw DbError(QStringLiteral("La conexión no permite la carga de filas en bloque."));
        auto r = std::make_unique<RowStatement>();
        r->db = db;
        const QByteArray sql = statementFor(1).toUtf8();
        if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &r->stmt, nullptr) !=
            SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        row_ = std::move(r);
    }
    sqlite3_stmt *st = row_->stmt;
    const int cols = int(columns_.size());
    conn_.countWrite();
    for (int r = 0; r < rows; ++r) {
        sqlite3_reset(st);
        for (int c = 0; c < cols; ++c)
            if (bindSqlite(st, c + 1, values[std::size_t(r) * std::size_t(cols) + std::size_t(c)]) != SQLITE_OK)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(row_->db)));
        if (sqlite3_step(st) != SQLITE_DONE) {
            const QString e = QString::fromUtf8(sqlite3_errmsg(row_->db));
            sqlite3_reset(st);
            throw DbError(e);
        }
    }
    sqlite3_reset(st);
    written_ += rows;
}

}  // namespace qv::db
