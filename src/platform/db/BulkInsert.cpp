#include "platform/db/BulkInsert.h"

#include "platform/db/LecturaPorFilas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteValues.h"
#include "platform/db/StatementText.h"
#include "platform/money/Rate.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cstring>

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
// The COPY's text goes to the server in pieces of about this size: large
// enough that a piece costs little more than its bytes, small enough that
// the client's buffer stays modest and the server starts on the rows early.
constexpr std::size_t CopyPiece = 256 * 1024;

QString resultError(PGresult *r, PGconn *pg) {
    QString t = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg)).trimmed();
    return t.isEmpty() ? QStringLiteral("El servidor rechazó la carga de filas.") : t;
}

}  // namespace

// The single-row INSERT on SQLite's own handle (prepared with the first
// block sent, finalized with the load), and the values of the rows held for
// it in SQLite's own forms.
struct BulkInsert::RowStatement {
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_stmt *block = nullptr;  // a full block's rows in one statement
    SqliteValues values;
    ~RowStatement() {
        if (stmt) sqlite3_finalize(stmt);
        if (block) sqlite3_finalize(block);
    }
};

BulkInsert::BulkInsert(Connection &connection, const QString &table, const QStringList &columns, int rowsPerStatement)
    : conn_(connection), table_(table), columns_(columns) {
    if (columns_.isEmpty()) throw DbError(QStringLiteral("No se indicaron las columnas de la tabla %1.").arg(table));
    copy_ = conn_.engine() == Engine::PostgreSQL && rowsPerStatement <= 0;
    rowByRow_ = conn_.engine() == Engine::SQLite && rowsPerStatement <= 0;
    perStatement_ = rowsPerStatement > 0 ? rowsPerStatement : std::max(1, ValuesPerStatement / int(columns_.size()));
    if (copy_) {
        QStringList quotedCols;
        for (const QString &c : columns_) quotedCols << quoted(c);
        copySql_ = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(quotedTable(table_), quotedCols.join(u',')).toUtf8();
        buffer_.resize(CopyPiece + 4096);
        return;
    }
    if (rowByRow_) {
        row_ = std::make_unique<RowStatement>();
        return;
    }
    pending_.reserve(std::size_t(perStatement_) * std::size_t(columns_.size()));
}

BulkInsert::~BulkInsert() {
    bool unfinished = heldValues() > 0 || rowValues_ > 0;
    if (copy_) {
        pipeline::releaseCopy(conn_);
        unfinished = held_ > 0 || rowValues_ > 0;
        if (open_) {
            cancelCopy();
            return;
        }
    }
    // Rows added and never finished (an error on the way), or indexes left
    // unbuilt: the load is not whole, and the transaction's commit must not
    // pass for it (its rollback gives the indexes back).
    unfinished = unfinished || !deferred_.isEmpty();
    if (unfinished && conn_.connected() && conn_.transactionDepth() > 0)
        conn_.markRefused(QStringLiteral("La carga de filas en %1 quedó sin terminar.").arg(table_));
}

QString BulkInsert::statementFor(int rows, bool marks) const {
    QStringList cols;
    for (const QString &c : columns_) cols << quoted(c);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(quotedTable(table_), cols.join(u','));
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (int c = 0; c < columns_.size(); ++c, ++n) {
            if (c) sql += u',';
            sql += marks ? QStringLiteral("?") : QStringLiteral(":v") + QString::number(n);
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

QString BulkInsert::countError(qsizetype count) const {
    return QStringLiteral("La fila para %1 trae %2 valores y la tabla espera %3.")
        .arg(table_)
        .arg(count)
        .arg(columns_.size());
}

void BulkInsert::addRow(const QVariant *values, qsizetype count) {
    if (count != columns_.size()) throw DbError(countError(count));
    if (copy_) {
        for (qsizetype i = 0; i < count; ++i) {
            if (i) *room(1) = '\t', ++used_;
            putCopyValue(values[i]);
        }
        *room(1) = '\n';
        ++used_;
        ++held_;
        if (used_ >= CopyPiece) flushCopy();
        return;
    }
    if (rowByRow_) {
        for (qsizetype i = 0; i < count; ++i) row_->values.add(values[i]);
        sendIfFull();
        return;
    }
    for (qsizetype i = 0; i < count; ++i) addValue(values[i]);
}

std::size_t BulkInsert::heldValues() const {
    return row_ ? row_->values.size() : pending_.size();
}

void BulkInsert::sendIfFull() {
    if (heldValues() == std::size_t(perStatement_) * std::size_t(columns_.size())) send(perStatement_);
}

void BulkInsert::addValue(const QVariant &value) {
    pending_.push_back(value);
    if (pending_.size() == std::size_t(perStatement_) * std::size_t(columns_.size())) send(perStatement_);
}

void BulkInsert::finish() {
    // A row given by put() and not ended is not written.
    if (rowValues_ > 0) {
        if (copy_) used_ = rowStart_;
        if (row_) row_->values.truncate(row_->values.size() - std::size_t(rowValues_));
        rowValues_ = 0;
        rowHeld_.clear();
    }
    if (copy_)
        endCopy();
    else if (heldValues() > 0)
        send(int(heldValues() / std::size_t(columns_.size())));
    buildDeferred();
}

bool BulkInsert::expect(qint64 rows) {
    if (!deferred_.isEmpty() || written_ > 0 || held_ > 0 || heldValues() > 0) return false;
    if (rows < MinimumDeferredRows || !conn_.connected() || conn_.transactionDepth() == 0) return false;
    const bool pg = conn_.engine() == Engine::PostgreSQL;
    if (!pg && table_.contains(u'.')) return false;
    QStringList drops, builds;
    {
        // The rows the table holds, counted no further than the load's own.
        Query held(conn_,
                   QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 FROM %1 LIMIT :n) s").arg(quotedTable(table_)));
        held.bind(QStringLiteral("n"), rows);
        held.open();
        if (held.field(QStringLiteral("n")).asInteger() >= rows) return false;
    }
    {
        // On PostgreSQL the unique constraints too (a table emptied by a
        // DELETE keeps its old keys in their index until it is vacuumed, and
        // every new key is checked against them), but for one a foreign key
        // leans on; the primary key stays.  None while another session holds
        // or awaits a lock on the table: dropping an index would wait for it
        // (an autovacuum worker gives its lock up to a drop that waits).
        Query q(conn_,
                pg ? QStringLiteral(
                         "SELECT borra, crea FROM ("
                         "SELECT i.relname AS orden, 'DROP INDEX ' || quote_ident(n.nspname) || '.' || "
                         "quote_ident(i.relname) AS borra, pg_get_indexdef(x.indexrelid) AS crea FROM pg_index x "
                         "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_namespace n ON n.oid = i.relnamespace "
                         "WHERE x.indrelid = to_regclass(:t) "
                         "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid) "
                         "UNION ALL SELECT k.conname, 'ALTER TABLE ' || CAST(k.conrelid AS regclass) || "
                         "' DROP CONSTRAINT ' || quote_ident(k.conname), 'ALTER TABLE ' || "
                         "CAST(k.conrelid AS regclass) || ' ADD CONSTRAINT ' || quote_ident(k.conname) || ' ' || "
                         "pg_get_constraintdef(k.oid) FROM pg_constraint k "
                         "WHERE k.conrelid = to_regclass(:u) AND k.contype = 'u' AND NOT EXISTS (SELECT 1 FROM "
                         "pg_constraint f WHERE f.contype = 'f' AND f.conindid = k.conindid)) d "
                         "WHERE (SELECT pg_has_role(relowner, 'USAGE') FROM pg_class WHERE oid = to_regclass(:v)) "
                         "AND NOT EXISTS (SELECT 1 FROM pg_locks l WHERE l.locktype = 'relation' "
                         "AND l.relation = to_regclass(:w) AND l.pid <> pg_backend_pid() AND l.pid NOT IN "
                         "(SELECT pid FROM pg_stat_activity WHERE backend_type = 'autovacuum worker')) "
                         "ORDER BY orden")
                   : QStringLiteral(
                         "SELECT name AS borra, sql AS crea FROM sqlite_master WHERE type = 'index' AND tbl_name = :t "
                         "AND sql IS NOT NULL ORDER BY name"));
        q.bind(QStringLiteral("t"), pg ? quotedTable(table_) : table_);
        if (pg) {
            q.bind(QStringLiteral("u"), quotedTable(table_));
            q.bind(QStringLiteral("v"), quotedTable(table_));
            q.bind(QStringLiteral("w"), quotedTable(table_));
        }
        for (q.open(); !q.eof(); q.next()) {
            const QString borra = q[QStringLiteral("borra")].asString();
            drops << (pg ? borra : QStringLiteral("DROP INDEX ") + quoted(borra));
            builds << q[QStringLiteral("crea")].asString();
        }
    }
    for (qsizetype i = 0; i < drops.size(); ++i) {
        conn_.execute(drops[i]);
        deferred_ << builds[i];
    }
    return !deferred_.isEmpty();
}

void BulkInsert::buildDeferred() {
    while (!deferred_.isEmpty()) {
        try {
            conn_.execute(deferred_.constFirst());
        } catch (const DbError &e) {
            // An index the rows break (a unique one): the load is refused,
            // and its transaction may only be rolled back.
            conn_.markRefused(e.text());
            throw;
        }
        deferred_.removeFirst();
    }
}

void BulkInsert::send(int rows) {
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

namespace {

// Digits of a whole number at `o`; the end of what was written.
template <typename T>
char *putNumber(char *o, T v) {
    return std::to_chars(o, o + 24, v).ptr;
}

char *putTwo(char *o, int v) {
    *o++ = char('0' + v / 10);
    *o++ = char('0' + v % 10);
    return o;
}

// A date as its stored text (yyyy-MM-dd); false for a year outside 1-9999,
// which the general conversion writes.
bool putDate(char *&o, const QDate &d) {
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1 || y > 9999) return false;
    o = putTwo(o, y / 100);
    o = putTwo(o, y % 100);
    *o++ = '-';
    o = putTwo(o, m);
    *o++ = '-';
    o = putTwo(o, day);
    return true;
}

}  // namespace

char *BulkInsert::room(std::size_t bytes) {
    if (used_ + bytes > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, used_ + bytes));
    return buffer_.data() + used_;
}

void BulkInsert::beginValue() {
    if (copy_) {
        if (rowValues_ == 0)
            rowStart_ = used_;
        else
            *room(1) = '\t', ++used_;
    }
    ++rowValues_;
}

void BulkInsert::put(const QVariant &value) {
    beginValue();
    if (copy_)
        putCopyValue(value);
    else if (row_)
        row_->values.add(value);
    else
        rowHeld_.push_back(value);
}

void BulkInsert::put(qint64 value) {
    beginValue();
    if (copy_)
        used_ = std::size_t(putNumber(room(24), value) - buffer_.data());
    else if (row_)
        row_->values.add(value);
    else
        rowHeld_.emplace_back(QVariant::fromValue(value));
}

void BulkInsert::put(const QString &text) {
    beginValue();
    if (copy_ && text.isNull())
        putCopyNull();
    else if (copy_)
        putCopyText(text);
    else if (row_)
        row_->values.add(text);
    else
        rowHeld_.emplace_back(QVariant(text));
}

void BulkInsert::putUtf8(QByteArrayView text) {
    beginValue();
    if (copy_)
        putCopyUtf8(text);
    else if (row_)
        row_->values.addUtf8(text);
    else
        rowHeld_.emplace_back(QVariant(text.isEmpty() ? QStringLiteral("") : QString::fromUtf8(text)));
}

void BulkInsert::endRow() {
    const qsizetype count = rowValues_;
    rowValues_ = 0;
    if (count != columns_.size()) {
        if (copy_) used_ = rowStart_;
        if (row_) row_->values.truncate(row_->values.size() - std::size_t(count));
        rowHeld_.clear();
        throw DbError(countError(count));
    }
    if (row_) return sendIfFull();
    if (!copy_) {
        for (const QVariant &v : rowHeld_) addValue(v);
        rowHeld_.clear();
        return;
    }
    *room(1) = '\n';
    ++used_;
    ++held_;
    if (used_ >= CopyPiece) flushCopy();
}

void BulkInsert::putCopyNull() {
    char *o = room(2);
    o[0] = '\\';
    o[1] = 'N';
    used_ += 2;
}

// The text of a value as the server stores it (Query::bind's stored forms),
// with COPY's escapes; \N is null.  What a bound statement stores as NULL
// is null here too: besides a null variant, a null text or byte array, a
// null date or time and an invalid moment (the driver binds them as NULL,
// not as their empty texts).  The common types are written straight into
// the buffer; any other goes through the general conversion.
void BulkInsert::putCopyValue(const QVariant &v) {
    if (!v.isValid() || v.isNull()) return putCopyNull();
    const void *d = v.constData();
    char *o = room(48);
    char *end = nullptr;
    const int type = v.typeId();
    switch (type) {
        case QMetaType::QString: {
            const QString &t = *static_cast<const QString *>(d);
            return t.isNull() ? putCopyNull() : putCopyText(t);
        }
        case QMetaType::QByteArray:
            if (static_cast<const QByteArray *>(d)->isNull()) return putCopyNull();
            break;
        case QMetaType::QTime:
            if (!static_cast<const QTime *>(d)->isValid()) return putCopyNull();
            break;
        case QMetaType::Int:
            end = putNumber(o, *static_cast<const int *>(d));
            break;
        case QMetaType::UInt:
            end = putNumber(o, *static_cast<const uint *>(d));
            break;
        case QMetaType::LongLong:
            end = putNumber(o, *static_cast<const qlonglong *>(d));
            break;
        case QMetaType::ULongLong:
            end = putNumber(o, *static_cast<const qulonglong *>(d));
            break;
        case QMetaType::Long:
            end = putNumber(o, qint64(*static_cast<const long *>(d)));
            break;
        case QMetaType::Bool:
            *o = *static_cast<const bool *>(d) ? '1' : '0';
            end = o + 1;
            break;
        case QMetaType::QDate: {
            const QDate &date = *static_cast<const QDate *>(d);
            if (!date.isValid()) return putCopyNull();
            end = o;
            if (!putDate(end, date)) end = nullptr;
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime &dt = *static_cast<const QDateTime *>(d);
            if (!dt.isValid()) return putCopyNull();
            end = o;
            if (!putDate(end, dt.date())) {
                end = nullptr;
                break;
            }
            const QTime t = dt.time();
            *end++ = ' ';
            end = putTwo(end, t.hour());
            *end++ = ':';
            end = putTwo(end, t.minute());
            *end++ = ':';
            end = putTwo(end, t.second());
            break;
        }
        default:
            if (type == qMetaTypeId<Currency>())
                end = putNumber(o, qint64(static_cast<const Currency *>(d)->raw()));
            else if (type == qMetaTypeId<Rate>())
                end = putNumber(o, qint64(static_cast<const Rate *>(d)->raw()));
            break;
    }
    if (end) {
        used_ = std::size_t(end - buffer_.data());
        return;
    }
    QByteArray text;
    if (!serverText(v, text)) return putCopyNull();
    char *w = room(std::size_t(text.size()) * 2);
    for (const char c : text) {
        switch (c) {
            case '\\':
                *w++ = '\\';
                *w++ = '\\';
                break;
            case '\t':
                *w++ = '\\';
                *w++ = 't';
                break;
            case '\n':
                *w++ = '\\';
                *w++ = 'n';
                break;
            case '\r':
                *w++ = '\\';
                *w++ = 'r';
                break;
            default:
                *w++ = c;
        }
    }
    used_ = std::size_t(w - buffer_.data());
}

// A text in UTF-8 with COPY's escapes, from its UTF-16 at once (no converted
// copy); an unpaired surrogate, which no UTF-8 holds, is '?', as Qt's
// conversion (and so a bound statement) writes it.
void BulkInsert::putCopyText(QStringView text) {
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    char *o = room(std::size_t(n) * 3);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            switch (u) {
                case u'\\':
                    *o++ = '\\';
                    *o++ = '\\';
                    break;
                case u'\t':
                    *o++ = '\\';
                    *o++ = 't';
                    break;
                case u'\n':
                    *o++ = '\\';
                    *o++ = 'n';
                    break;
                case u'\r':
                    *o++ = '\\';
                    *o++ = 'r';
                    break;
                default:
                    *o++ = char(u);
            }
        } else if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            const char32_t c = QChar::surrogateToUcs4(u, s[++i]);
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            *o++ = '?';
        } else {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    used_ = std::size_t(o - buffer_.data());
}

// A UTF-8 text with COPY's escapes: the runs without one copied at once.
void BulkInsert::putCopyUtf8(QByteArrayView text) {
    const char *s = text.data();
    const qsizetype n = text.size();
    char *o = room(std::size_t(n) * 2);
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && s[j] != '\\' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r') ++j;
        if (j > i) std::memcpy(o, s + i, std::size_t(j - i));
        o += j - i;
        if (j == n) break;
        *o++ = '\\';
        *o++ = s[j] == '\\' ? '\\' : s[j] == '\t' ? 't' : s[j] == '\n' ? 'n' : 'r';
        i = j + 1;
    }
    used_ = std::size_t(o - buffer_.data());
}

void BulkInsert::openCopy() {
    if (!conn_.connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    pipeline::sync(conn_);
    // The load runs inside the unit and the level it was begun in.
    conn_.beginNow();
    lectura::antesDe(conn_, nullptr, QString::fromUtf8(copySql_));
    const QVariant h = conn_.handle().driver()->handle();
    // The driver hands its connection over under the struct's own name.
    const bool esPg = h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0);
    PGconn *pg = esPg ? *static_cast<PGconn *const *>(h.data()) : nullptr;
    if (!pg) throw DbError(QStringLiteral("La conexión no permite la carga de filas en bloque."));
    conn_.countWrite();
    {
        TableWrite escrita{table_.toLower(), {}, true};
        for (const QString &c : columns_) escrita.columns << c.toLower();
        noteTableWrite(conn_, escrita);
    }
    conn_.countWait();
    PGresult *r = PQexec(pg, copySql_.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString e = resultError(r, pg);
        PQclear(r);
        // A COPY refused at once (no such table or column) leaves nothing to read.
        while ((r = PQgetResult(pg))) PQclear(r);
        throw DbError(e);
    }
    PQclear(r);
    pg_ = pg;
    session_ = conn_.generation();
    accepted_ = written_;
    open_ = true;
    pipeline::holdCopy(conn_, [this] { endCopy(); });
}

void BulkInsert::flushCopy() {
    if (held_ == 0) return;
    if (!open_) openCopy();
    PGconn *pg = static_cast<PGconn *>(pg_);
    // Whole rows only: a row still being given by put() stays for the next piece.
    const std::size_t listos = rowValues_ > 0 ? rowStart_ : used_;
    if (PQputCopyData(pg, buffer_.data(), int(listos)) != 1) {
        const QString e = resultError(nullptr, pg);
        cancelCopy();
        used_ = 0;
        held_ = 0;
        rowValues_ = 0;
        throw DbError(e);
    }
    written_ += held_;
    std::memmove(buffer_.data(), buffer_.data() + listos, used_ - listos);
    used_ -= listos;
    rowStart_ = 0;
    held_ = 0;
}

void BulkInsert::endCopy() {
    flushCopy();
    if (!open_) return;
    pipeline::releaseCopy(conn_);
    open_ = false;
    PGconn *pg = static_cast<PGconn *>(pg_);
    QString error;
    conn_.countWait();
    if (PQputCopyEnd(pg, nullptr) != 1) error = resultError(nullptr, pg);
    while (PGresult *r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty()) error = resultError(r, pg);
        PQclear(r);
    }
    if (!error.isEmpty()) {
        // The server refused the COPY whole: none of its rows was written,
        // and the transaction around it is spoilt.
        written_ = accepted_;
        conn_.markRefused(error);
        throw DbError(error);
    }
}

void BulkInsert::cancelCopy() noexcept {
    pipeline::releaseCopy(conn_);
    if (!open_) return;
    open_ = false;
    if (!conn_.connected() || conn_.generation() != session_) return;
    PGconn *pg = static_cast<PGconn *>(pg_);
    PQputCopyEnd(pg, "carga interrumpida");
    while (PGresult *r = PQgetResult(pg)) PQclear(r);
    written_ = accepted_;
    // The server undid the COPY and spoils the transaction around it: its
    // commit must not pass for the load's.
    conn_.markRefused(QStringLiteral("La carga de filas en %1 quedó sin terminar.").arg(table_));
}

}  // namespace qv::db

namespace qv::db {

void BulkInsert::sendRows(int rows) {
    // The rows are dropped whatever the outcome: a refused block ends the load.
    struct Drop {
        SqliteValues &v;
        ~Drop() { v.clear(); }
    } drop{row_->values};
    if (!conn_.connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    if (!row_->db) {
        sqlite3 *db = conn_.sqliteHandle();
        if (!db) throw DbError(QStringLiteral("La conexión no permite la carga de filas en bloque."));
        row_->db = db;
    }
    const auto prepara = [this](sqlite3_stmt *&st, int filas) {
        if (st) return st;
        // Plain marks: the engine looks a named one up among those before it.
        const QByteArray sql = statementFor(filas, true).toUtf8();
        if (sqlite3_prepare_v3(row_->db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st,
                               nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(row_->db)));
        return st;
    };
    const SqliteValues &values = row_->values;
    const std::size_t cols = std::size_t(columns_.size());
    // One run of the statement: its error answered with the statement reset.
    const auto corre = [this](sqlite3_stmt *st) {
        if (sqlite3_step(st) != SQLITE_DONE) {
            const QString e = QString::fromUtf8(sqlite3_errmsg(row_->db));
            sqlite3_reset(st);
            throw DbError(e);
        }
    };
    conn_.countWrite();
    // A full block outside a savepoint goes as one statement of its rows: a
    // table numbered by AUTOINCREMENT has its counter looked up (a walk of
    // sqlite_sequence, a row per such table of the database) and written
    // once per statement, which for a single-row statement costs several
    // times the row.  Inside a savepoint a statement of many rows keeps a
    // statement journal that grows dearer with every statement the
    // savepoint holds, so there the rows go one by one.
    if (rows == perStatement_ && rows > 1 && !rowByRow(conn_)) {
        sqlite3_stmt *st = prepara(row_->block, rows);
        sqlite3_reset(st);
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values.bind(st, int(i) + 1, i, false) != SQLITE_OK)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(row_->db)));
        corre(st);
        sqlite3_reset(st);
        written_ += rows;
        return;
    }
    sqlite3_stmt *st = prepara(row_->stmt, 1);
    // Each value read by the engine where it is held (nothing is added to
    // them until the rows are run).  A statement keeps its values from one
    // run to the next, so a column holding what it held in the row before
    // (a load's shared company, document, date...) is not bound again.
    for (std::size_t r = 0; r < std::size_t(rows); ++r) {
        sqlite3_reset(st);
        for (std::size_t c = 0; c < cols; ++c) {
            const std::size_t i = r * cols + c;
            if (r > 0 && values.same(i - cols, i)) continue;
            if (values.bind(st, int(c) + 1, i, false) != SQLITE_OK)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(row_->db)));
        }
        corre(st);
    }
    sqlite3_reset(st);
    written_ += rows;
}

}  // namespace qv::db
