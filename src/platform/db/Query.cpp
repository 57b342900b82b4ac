#include "platform/db/Query.h"

#include "platform/db/LecturaPorFilas.h"
#include "platform/db/MemTable.h"
#include "platform/db/SqliteRows.h"
#include "platform/db/StatementText.h"
#include "platform/db/TextoGuardado.h"
#include "platform/money/Rate.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QMetaType>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <mutex>

#include <postgresql/libpq-fe.h>
#include <sqlite3.h>

namespace qv::db {
namespace {

QString errorTextQuery(const QSqlError &e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.driverText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
}

bool identChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// A whole number in the server's text ("-123"), or not `ok` when the text
// is anything else or past 64 bits (read then the driver's way).
qint64 enteroDecimal(const char *v, int largo, bool &ok) {
    const bool negativo = largo > 0 && v[0] == '-';
    std::uint64_t n = 0;
    ok = largo > int(negativo) && largo - int(negativo) <= 19;
    for (int i = int(negativo); ok && i < largo; ++i) {
        const unsigned d = unsigned(v[i]) - unsigned('0');
        ok = d <= 9;
        n = n * 10 + d;
    }
    ok = ok && n <= std::uint64_t(std::numeric_limits<qint64>::max()) + unsigned(negativo);
    return negativo ? qint64(0u - n) : qint64(n);
}

}  // namespace

QVariant storageValue(const QVariant &value) {
    // The kinds stored as they are, null or not, first: a save converts
    // hundreds of values, most of them these.
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return value;
        default:
            break;
    }
    if (value.isNull() || !value.isValid()) return value;
    switch (value.typeId()) {
        case QMetaType::Bool:
            return QVariant(value.toBool() ? 1 : 0);
        case QMetaType::QDate:
            return QVariant(storedDateText(value.toDate()));
        case QMetaType::QDateTime:
            return QVariant(storedDateTimeText(value.toDateTime()));
        // std::int64_t is "long" on Linux: the drivers bind a long as text,
        // which an integer column or expression never equals ('160000' <>
        // 160000), so it goes as the 64-bit integer it is.
        case QMetaType::Long:
            return QVariant::fromValue(qint64(value.toLongLong()));
        default:
            if (value.typeId() == qMetaTypeId<Currency>())
                return QVariant::fromValue(qint64(value.value<Currency>().raw()));
            if (value.typeId() == qMetaTypeId<Rate>()) return QVariant::fromValue(qint64(value.value<Rate>().raw()));
            return value;
    }
}

Query::Query(Connection &connection, const QString &sql) : conn_(connection) {
    if (!sql.isEmpty()) setSql(sql);
}

Query::~Query() {
    release();
}

void Query::release() {
    close();
    // A statement of the current session goes back to the connection for the
    // next Query of the same text.
    if (q_ && preparedFor_ == conn_.generation() && conn_.connected())
        conn_.giveBackStatement(positional_, positionalHash_, std::move(q_), std::move(bound_));
    q_.reset();
    bound_.clear();
}

namespace lectura {
namespace {

std::mutex lecturaMutex;
// Entries of both tables: while none, nothing is looked up.
std::atomic<int> lecturaEntradas{0};
QHash<const Connection *, const Query *> &enCurso() {
    static QHash<const Connection *, const Query *> t;
    return t;
}
QHash<const Query *, QString> &cortadas() {
    static QHash<const Query *, QString> t;
    return t;
}
void cuentaEntradas() {
    lecturaEntradas.store(int(enCurso().size() + cortadas().size()), std::memory_order_relaxed);
}

}  // namespace

void empieza(const Connection &c, const Query *reader) {
    std::lock_guard<std::mutex> lock(lecturaMutex);
    enCurso().insert(&c, reader);
    cuentaEntradas();
}

bool leyendo(const Connection &c) {
    if (lecturaEntradas.load(std::memory_order_relaxed) == 0) return false;
    std::lock_guard<std::mutex> lock(lecturaMutex);
    return enCurso().contains(&c);
}

void termina(const Connection &c, const Query *reader) {
    if (lecturaEntradas.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> lock(lecturaMutex);
    auto it = enCurso().find(&c);
    if (it != enCurso().end() && it.value() == reader) enCurso().erase(it);
    cortadas().remove(reader);
    cuentaEntradas();
}

void antesDe(const Connection &c, const Query *by, const QString &sql) {
    if (lecturaEntradas.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> lock(lecturaMutex);
    auto it = enCurso().find(&c);
    if (it == enCurso().end() || it.value() == by) return;
    cortadas().insert(it.value(), sql.isEmpty() ? QStringLiteral("?") : sql);
    enCurso().erase(it);
    cuentaEntradas();
}

namespace {
std::atomic<int> modoEstricto{-1};
}

bool estricta() {
    int m = modoEstricto.load(std::memory_order_relaxed);
    if (m < 0) {
        m = qEnvironmentVariableIntValue("QV_LECTURA_ESTRICTA") == 1 ? 1 : 0;
        modoEstricto.store(m, std::memory_order_relaxed);
    }
    return m == 1;
}

void ponEstricta(bool estricta) {
    modoEstricto.store(estricta ? 1 : 0, std::memory_order_relaxed);
}

QString cortadaPor(const Query *reader) {
    if (lecturaEntradas.load(std::memory_order_relaxed) == 0) return {};
    std::lock_guard<std::mutex> lock(lecturaMutex);
    return cortadas().value(reader);
}

}  // namespace lectura

namespace {

// The positional form of a text and its parameters, kept per text: a
// procedure that runs the same statement for every line parses it once.
struct Parsed {
    QString positional;
    QStringList names;
    QHash<QString, int> positions;
    QList<int> order;
    bool reads = false;
    size_t hash = 0;           // qHash of the positional text
    QList<TableWrite> writes;  // the tables it writes rows into
};

// A plain SELECT only reads; anything else (a WITH may hold a write) counts
// as a write for Connection::writeCount.
bool onlyReads(const QString &sql) {
    const QStringView t = QStringView(sql).trimmed();
    return t.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && (t.size() == 6 || !identChar(t[6]));
}

std::mutex parsedMutex;
QHash<QString, Parsed> &parsedTexts() {
    static QHash<QString, Parsed> cache;
    return cache;
}
constexpr int MaxParsedTexts = 2048;

// The texts this thread parsed last, each with its parsed form: a caller that
// keeps its statement's text (a static QString) finds it here by the text's
// own data, without hashing a statement of some kilobytes at every Query.
// Each entry holds a copy of its text, so its data cannot be freed and
// reused by another text while the entry is there.
struct Reciente {
    QString sql;
    Parsed parsed;
};
constexpr int MaxRecientes = 16;
struct Recientes {
    Reciente e[MaxRecientes];
    int siguiente = 0;
    const Parsed *busca(const QString &sql) const {
        for (const Reciente &r : e)
            if (r.sql.constData() == sql.constData() && r.sql.size() == sql.size() && r.sql.isSharedWith(sql))
                return &r.parsed;
        return nullptr;
    }
    void pon(const QString &sql, const Parsed &p) {
        // A text over data it does not own (fromRawData) may be rewritten
        // in place by its owner: only a text with its own (allocated) data
        // is kept.
        if (sql.isEmpty() || sql.capacity() == 0) return;
        e[siguiente] = Reciente{sql, p};
        siguiente = (siguiente + 1) % MaxRecientes;
    }
};
thread_local Recientes recientes;

}  // namespace

QString replaceMarks(const QString &sql, const std::function<QString(const QString &name)> &mark) {
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const int start = i;
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            out += sql.mid(start, i - start + 1);
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') out += sql[i++];
            if (i < n) out += sql[i];
            continue;
        }
        if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            out += QStringLiteral("::");
            ++i;
            continue;
        }
        if (c == u':' && i + 1 < n && identChar(sql[i + 1]) && !sql[i + 1].isDigit()) {
            int j = i + 1;
            while (j < n && identChar(sql[j])) ++j;
            out += mark(sql.mid(i + 1, j - i - 1).toLower());
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

namespace {

void appendInteger(QByteArray &out, qint64 n) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, qsizetype(r.ptr - digits));
}

// A text in UTF-8: one that is all ASCII (nearly every text a save binds)
// copied as it is, without a converted copy of its own first.
void appendText(QByteArray &out, const QString &s) {
    const QChar *u = s.constData();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i)
        if (u[i].unicode() >= 0x80) {
            out.append(s.toUtf8());
            return;
        }
    const qsizetype at = out.size();
    out.resize(at + n);
    char *d = out.data() + at;
    for (qsizetype i = 0; i < n; ++i) d[i] = char(u[i].unicode());
}

void appendUnsigned(QByteArray &out, quint64 n) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, qsizetype(r.ptr - digits));
}

// Whether a value in its stored form is bound as NULL though the variant is
// not null: a null text (a null or invalid date or moment's stored form) or
// byte array, an invalid time.  The driver binds them so, not as ''.
bool boundAsNull(const QVariant &v) {
    switch (v.typeId()) {
        case QMetaType::QString:
            return static_cast<const QString *>(v.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray *>(v.constData())->isNull();
        case QMetaType::QTime:
            return !static_cast<const QTime *>(v.constData())->isValid();
        case QMetaType::QDate:
            return !static_cast<const QDate *>(v.constData())->isValid();
        case QMetaType::QDateTime:
            return !static_cast<const QDateTime *>(v.constData())->isValid();
        default:
            return false;
    }
}

// The general conversion, of a value already in its stored form.
void appendStored(const QVariant &v, QByteArray &out) {
    switch (v.typeId()) {
        case QMetaType::Int:
            appendInteger(out, *static_cast<const int *>(v.constData()));
            break;
        case QMetaType::LongLong:
            appendInteger(out, *static_cast<const qlonglong *>(v.constData()));
            break;
        case QMetaType::UInt:
            appendUnsigned(out, *static_cast<const uint *>(v.constData()));
            break;
        case QMetaType::ULongLong:
            appendUnsigned(out, *static_cast<const qulonglong *>(v.constData()));
            break;
        case QMetaType::QString:
            out.append(static_cast<const QString *>(v.constData())->toUtf8());
            break;
        case QMetaType::Double:
            out.append(QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toUtf8());
            break;
        case QMetaType::QByteArray:
            out.append("\\x").append(v.toByteArray().toHex());
            break;
        default:
            out.append(v.toString().toUtf8());
            break;
    }
}

}  // namespace

bool appendServerText(const QVariant &value, QByteArray &out) {
    // The kinds a save binds by the hundred straight from the value, without
    // a stored copy of it first: the copy and the general conversion cost
    // several times the digits themselves.  None of them is a pointer, so a
    // value of them is null only when marked so.
    static const int currency = qMetaTypeId<Currency>(), rate = qMetaTypeId<Rate>();
    const int tipo = value.typeId();
    if (tipo == QMetaType::UnknownType || value.data_ptr().is_null) return false;
    switch (tipo) {
        case QMetaType::Int:
            appendInteger(out, *static_cast<const int *>(value.constData()));
            return true;
        case QMetaType::LongLong:
            appendInteger(out, *static_cast<const qlonglong *>(value.constData()));
            return true;
        case QMetaType::Long:
            appendInteger(out, qint64(*static_cast<const long *>(value.constData())));
            return true;
        case QMetaType::Bool:
            out.append(*static_cast<const bool *>(value.constData()) ? '1' : '0');
            return true;
        case QMetaType::QString: {
            // A null text is NULL, as the driver binds it; the empty one ''.
            const QString &t = *static_cast<const QString *>(value.constData());
            if (t.isNull()) return false;
            appendText(out, t);
            return true;
        }
        default:
            break;
    }
    if (tipo == currency) {
        appendInteger(out, static_cast<const Currency *>(value.constData())->raw());
        return true;
    }
    if (tipo == rate) {
        appendInteger(out, static_cast<const Rate *>(value.constData())->raw());
        return true;
    }
    if (value.isNull()) return false;
    const QVariant v = storageValue(value);
    if (!v.isValid() || v.isNull() || boundAsNull(v)) return false;
    appendStored(v, out);
    return true;
}

void ServerTexts::grow(qsizetype needed) {
    const qsizetype capacity = std::max<qsizetype>(needed, std::max<qsizetype>(2 * capacity_, 1024));
    std::unique_ptr<char[]> data(new char[std::size_t(capacity)]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), std::size_t(size_));
    data_ = std::move(data);
    capacity_ = capacity;
}

void ServerTexts::fill(const QVariant *values, qsizetype count) {
    static const int currency = qMetaTypeId<Currency>(), rate = qMetaTypeId<Rate>();
    size_ = 0;
    starts_.assign(std::size_t(count), -1);
    // Digits written in place, with room for the longest (a 64-bit
    // integer's twenty and its sign) and the NUL.
    const auto integer = [this](qint64 n) {
        char *d = room(24);
        const auto r = std::to_chars(d, d + 23, n);
        size_ += qsizetype(r.ptr - d);
    };
    thread_local QByteArray other;
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant &value = values[i];
        const int tipo = value.typeId();
        // What appendServerText tells NULL by, first.
        if (tipo == QMetaType::UnknownType || value.data_ptr().is_null) continue;
        const qsizetype start = size_;
        switch (tipo) {
            case QMetaType::Int:
                integer(*static_cast<const int *>(value.constData()));
                break;
            case QMetaType::LongLong:
                integer(*static_cast<const qlonglong *>(value.constData()));
                break;
            case QMetaType::Long:
                integer(qint64(*static_cast<const long *>(value.constData())));
                break;
            case QMetaType::Bool:
                *room(1) = *static_cast<const bool *>(value.constData()) ? '1' : '0';
                ++size_;
                break;
            case QMetaType::QString: {
                const QString &t = *static_cast<const QString *>(value.constData());
                if (t.isNull()) continue;
                // An all-ASCII text (nearly every one a save binds) copied
                // as it goes; one that is not, in its UTF-8 form.
                const QChar *u = t.constData();
                const qsizetype n = t.size();
                char *d = room(n);
                qsizetype k = 0;
                while (k < n && u[k].unicode() < 0x80) {
                    d[k] = char(u[k].unicode());
                    ++k;
                }
                if (k == n) {
                    size_ += n;
                    break;
                }
                const QByteArray utf8 = t.toUtf8();
                std::memcpy(room(utf8.size()), utf8.constData(), std::size_t(utf8.size()));
                size_ += utf8.size();
                break;
            }
            default:
                if (tipo == currency) {
                    integer(static_cast<const Currency *>(value.constData())->raw());
                } else if (tipo == rate) {
                    integer(static_cast<const Rate *>(value.constData())->raw());
                } else {
                    other.resize(0);
                    if (!appendServerText(value, other)) continue;
                    std::memcpy(room(other.size()), other.constData(), std::size_t(other.size()));
                    size_ += other.size();
                }
                break;
        }
        *room(1) = '\0';
        ++size_;
        starts_[std::size_t(i)] = start;
    }
    params_.assign(std::size_t(count), nullptr);
    for (std::size_t i = 0; i < starts_.size(); ++i)
        if (starts_[i] >= 0) params_[i] = data_.get() + starts_[i];
}

bool serverText(const QVariant &value, QByteArray &out) {
    out.clear();
    return appendServerText(value, out);
}

void Query::setSql(const QString &sql) {
    release();
    sql_ = sql;
    const auto usa = [this](const Parsed &p) {
        positional_ = p.positional;
        positionalHash_ = p.hash;
        names_ = p.names;
        positions_ = p.positions;
        order_ = p.order;
        reads_ = p.reads;
        writes_ = p.writes;
        values_ = QVariantList(names_.size());
    };
    if (const Parsed *p = recientes.busca(sql)) {
        usa(*p);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(parsedMutex);
        auto it = parsedTexts().constFind(sql);
        if (it != parsedTexts().constEnd()) {
            usa(*it);
            recientes.pon(sql, *it);
            return;
        }
    }
    names_.clear();
    positions_.clear();
    order_.clear();
    // Each ":name" becomes "?".
    positional_ = replaceMarks(sql, [this](const QString &name) {
        auto it = positions_.constFind(name);
        if (it == positions_.constEnd()) {
            names_ << name;
            it = positions_.insert(name, int(names_.size()) - 1);
        }
        order_ << *it;
        return QStringLiteral("?");
    });
    values_ = QVariantList(names_.size());
    reads_ = onlyReads(sql);
    writes_ = reads_ ? QList<TableWrite>() : tablesWrittenBy(sql);
    positionalHash_ = qHash(positional_);
    const Parsed parsed{positional_, names_, positions_, order_, reads_, positionalHash_, writes_};
    recientes.pon(sql, parsed);
    std::lock_guard<std::mutex> lock(parsedMutex);
    if (parsedTexts().size() >= MaxParsedTexts) parsedTexts().clear();
    parsedTexts().insert(sql, parsed);
}

int Query::paramIndex(const QString &name) const {
    // Without building a new text: binding runs once per value of every row.
    // Callers write the names as the text does, in lower case, almost always.
    if (auto it = positions_.constFind(name); it != positions_.constEnd()) return *it;
    QStringView n = QStringView(name).trimmed();
    if (n.startsWith(u':')) n = n.mid(1);
    return positions_.value(n.toString().toLower(), -1);
}

bool Query::hasParam(const QString &name) const {
    return paramIndex(name) >= 0;
}

namespace {

// `value` into a parameter's place in its stored form: one already in it
// (nearly every value a save binds) copied as it is, without a converted
// copy made first.
void store(QVariant &place, const QVariant &value) {
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::QString:
        case QMetaType::QByteArray:
            place = value;
            return;
        default:
            place = storageValue(value);
            return;
    }
}

}  // namespace

QVariant &Query::slot(const QString &name) {
    const int idx = paramIndex(name);
    if (idx < 0) throw DbError(QStringLiteral("La consulta no tiene el parámetro '%1'.").arg(name));
    return values_[idx];
}

Query &Query::bind(const QString &name, const QVariant &value) {
    store(slot(name), value);
    return *this;
}

Query &Query::put(const QString &name, int value) {
    slot(name) = QVariant::fromValue(value);
    return *this;
}

Query &Query::put(const QString &name, qint64 value) {
    slot(name) = QVariant::fromValue(value);
    return *this;
}

Query &Query::put(const QString &name, double value) {
    slot(name) = QVariant::fromValue(value);
    return *this;
}

Query &Query::put(const QString &name, const QString &value) {
    slot(name) = QVariant::fromValue(value);
    return *this;
}

Query &Query::bindAt(int index, const QVariant &value) {
    if (index < 0 || index >= values_.size())
        throw DbError(QStringLiteral("La consulta no tiene el parámetro %1.").arg(index + 1));
    store(values_[index], value);
    return *this;
}

QVariant Query::boundValue(const QString &name) const {
    const int idx = paramIndex(name);
    return idx < 0 ? QVariant() : values_[idx];
}

void Query::clearParams() {
    values_ = QVariantList(names_.size());
}

void Query::ready() {
    if (!conn_.connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    // The answers of what was queued come before this statement's.
    pipeline::sync(conn_);
    // Inside a unit of work not yet begun on the server, this statement is
    // its first.
    conn_.beginNow();
}

void Query::prepare() {
    ready();
    // A connection that was re-pointed needs a new statement.
    // Every statement is kept prepared: each run is planned for its values
    // on PostgreSQL all the same (the session's plan rule, Connection).
    if (q_ && preparedFor_ == conn_.generation()) return;
    q_.reset();
    // Whatever statement comes next holds values this Query did not give it.
    bound_.clear();
    // A statement taken back comes with the values its last user bound: only
    // those that differ are bound again.
    Connection::IdleStatement idle = conn_.takeBoundStatement(positional_, positionalHash_);
    if ((q_ = std::move(idle.statement))) {
        bound_ = std::move(idle.bound);
        preparedFor_ = conn_.generation();
        return;
    }
    q_ = std::make_unique<QSqlQuery>(conn_.handle());
    q_->setForwardOnly(true);
    if (conn_.engine() == Engine::PostgreSQL) q_->setNumericalPrecisionPolicy(QSql::HighPrecision);
    conn_.countPrepare();
    // The driver prepares on the server at once.
    conn_.countWait();
    if (!q_->prepare(positional_)) {
        const QString t = errorTextQuery(q_->lastError());
        q_.reset();
        throw DbError(t);
    }
    preparedFor_ = conn_.generation();
}

void Query::open() {
    close();
    if (readDirect_ && reads_ && conn_.engine() == Engine::SQLite) {
        openDirect();
        return;
    }
    // Preparing may reach the server already.
    lectura::antesDe(conn_, this, sql_);
    prepare();
    // Set at every run: a statement handed back to the connection may have
    // been run the other way by its last user.  SQLite steps through its rows
    // whatever the mode (a scrollable result would copy them into a cache).
    q_->setForwardOnly(!(fetchWhole_ && conn_.engine() == Engine::PostgreSQL));
    bindValues();
    if (!reads_) {
        conn_.countWrite();
        noteWrites();
    }
    countRun();
    if (!q_->exec()) {
        if (reads_) conn_.countWrite();  // a refused statement spoils the transaction on PostgreSQL
        throw DbError(errorTextQuery(q_->lastError()));
    }
    active_ = true;
    rowNo_ = 0;
    // The columns by name only when a caller first asks for one: a reader by
    // position never pays for the names of a wide row.
    record_ = q_->record();
    columnCount_ = int(record_.count());
    columnsKnown_ = false;
    eof_ = !q_->next();
    if (!eof_ && q_->isForwardOnly() && conn_.engine() == Engine::PostgreSQL) lectura::empieza(conn_, this);
    if (!q_->isForwardOnly() && conn_.engine() == Engine::PostgreSQL) {
        // The whole answer stays with the statement until it is run again or
        // finished (close()).
        const QVariant h = q_->result()->handle();
        if (h.isValid() && (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0))
            answer_ = *static_cast<PGresult *const *>(h.constData());
    }
}

void Query::openDirect() {
    ready();
    direct_ = std::make_unique<SqliteRows>(conn_, positional_, values_, order_);
    active_ = true;
    rowNo_ = 0;
    record_ = direct_->record();
    columnCount_ = int(record_.count());
    columnsKnown_ = false;
    eof_ = !direct_->step();
}

namespace {

// The same value to the driver: of the same type, null alike, equal; only
// for the plain kinds a statement's values are (anything else is bound
// again).  A double is compared by its bits (0.0 and -0.0 are two values),
// a text by its null state too.
bool mismoValor(const QVariant &a, const QVariant &b) {
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull()) return false;
    switch (a.metaType().id()) {
        case QMetaType::UnknownType:
            return true;
        case QMetaType::Int:
            return a.toInt() == b.toInt();
        case QMetaType::LongLong:
            return a.toLongLong() == b.toLongLong();
        case QMetaType::Bool:
            return a.toBool() == b.toBool();
        case QMetaType::Double:
            return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
        case QMetaType::QString: {
            // A null text is bound as NULL, an empty one as ''.
            const QString &x = *static_cast<const QString *>(a.constData());
            const QString &y = *static_cast<const QString *>(b.constData());
            return x.isNull() == y.isNull() && x == y;
        }
        default:
            return false;
    }
}

}  // namespace

void Query::bindValues() {
    const bool conocidos = bound_.size() == order_.size();
    if (!conocidos) bound_ = QVariantList(order_.size());
    for (int i = 0; i < order_.size(); ++i) {
        const QVariant &v = values_[order_[i]];
        if (conocidos && mismoValor(bound_[i], v)) continue;
        q_->bindValue(i, v);
        bound_[i] = v;
    }
}

int Query::exec() {
    close();
    // Preparing may reach the server already.
    lectura::antesDe(conn_, this, sql_);
    prepare();
    bindValues();
    if (!reads_) {
        conn_.countWrite();
        noteWrites();
    }
    countRun();
    if (!q_->exec()) {
        if (reads_) conn_.countWrite();
        throw DbError(errorTextQuery(q_->lastError()));
    }
    const int n = q_->numRowsAffected();
    q_->finish();
    return n;
}

void Query::noteWrites() const {
    for (const TableWrite &w : writes_) noteTableWrite(conn_, w);
}

bool rowByRow(const Connection &c) {
    return c.engine() == Engine::SQLite && c.insideSavepoint();
}

qint64 Query::execRowId() {
    if (conn_.engine() != Engine::SQLite) throw DbError(QStringLiteral("execRowId es solo de SQLite."));
    close();
    lectura::antesDe(conn_, this, sql_);
    prepare();
    bindValues();
    // A write like any other: the tables it names are heard (the session's
    // catalogues, the ids reserved).
    conn_.countWrite();
    noteWrites();
    conn_.countWait();
    if (!q_->exec()) throw DbError(errorTextQuery(q_->lastError()));
    const qint64 id = q_->numRowsAffected() > 0 ? q_->lastInsertId().toLongLong() : 0;
    q_->finish();
    return id;
}

void Query::close() {
    lectura::termina(conn_, this);
    answer_ = nullptr;
    ownText_.clear();
    direct_.reset();
    if (q_ && active_) q_->finish();
    active_ = false;
    eof_ = true;
    rowNo_ = 0;
}

void Query::next() {
    if (!active_ || eof_) return;
    if (const QString por = lectura::cortadaPor(this); !por.isEmpty()) {
        const QString texto = QStringLiteral(
                                  "Se siguió leyendo la consulta «%1» después de que «%2» descartó en la "
                                  "misma conexión las filas que le faltaban.")
                                  .arg(sql_.simplified(), por.simplified());
        if (lectura::estricta()) throw DbError(texto);
        qWarning().noquote() << texto;
    }
    ++rowNo_;
    if (direct_) {
        eof_ = !direct_->step();
        return;
    }
    eof_ = !q_->next();
    if (eof_) lectura::termina(conn_, this);
}

void Query::knowColumns() const {
    if (columnsKnown_) return;
    columns_.clear();
    fieldIndex_.clear();
    fieldIndex_.reserve(columnCount_);
    for (int i = 0; i < columnCount_; ++i) {
        const QString name = record_.fieldName(i);
        columns_ << name;
        fieldIndex_.insert(name.toLower(), i);
    }
    columnsKnown_ = true;
}

QStringList Query::fieldNames() const {
    knowColumns();
    return columns_;
}

bool Query::hasField(const QString &name) const {
    knowColumns();
    return fieldIndex_.contains(name.trimmed().toLower());
}

Field Query::field(const QString &name) const {
    if ((!q_ && !direct_) || !active_) throw DbError(QStringLiteral("La consulta no está abierta."));
    knowColumns();
    // Callers name columns as they are stored (lower case) almost always:
    // that lookup builds no new text for every field of every row.
    auto it = fieldIndex_.constFind(name);
    const int idx = it != fieldIndex_.cend() ? *it : fieldIndex_.value(name.trimmed().toLower(), -1);
    if (idx < 0) throw DbError(QStringLiteral("No existe el campo '%1'.").arg(name));
    if (eof_) return Field(name, QVariant());
    return Field(name, direct_ ? direct_->value(idx) : q_->value(idx));
}

int Query::fieldIndex(const QString &name) const {
    knowColumns();
    auto it = fieldIndex_.constFind(name);
    return it != fieldIndex_.cend() ? *it : fieldIndex_.value(name.trimmed().toLower(), -1);
}

QVariant Query::value(int index) const {
    if ((!q_ && !direct_) || !active_) throw DbError(QStringLiteral("La consulta no está abierta."));
    if (index < 0 || index >= columnCount_) throw DbError(QStringLiteral("No existe el campo número %1.").arg(index));
    if (eof_) return QVariant();
    // Integers and texts of a whole answer straight from the server's text:
    // the value of the type the driver gives (a negative BIGINT signed, any
    // other unsigned), its conversion most of a listing's time otherwise.
    if (const char kind = answer_ ? answerKind(index) : char(kPorDriver); kind != kPorDriver) {
        const auto *r = static_cast<const PGresult *>(answer_);
        const int fila = q_->at(), largo = PQgetlength(r, fila, index);
        const char *v = PQgetvalue(r, fila, index);
        bool ok = false;
        if (PQgetisnull(r, fila, index))
            return QVariant(kind == kTexto       ? QMetaType::fromType<QString>()
                            : kind == kInt64     ? QMetaType::fromType<qlonglong>()
                            : kind == kFecha     ? QMetaType::fromType<QDate>()
                            : kind == kFechaHora ? QMetaType::fromType<QDateTime>()
                                                 : QMetaType::fromType<int>());
        if (kind == kTexto) return QString::fromUtf8(v, largo);
        if (kind == kFecha) {
            if (const QDate d = largo == 10 ? diaDeTexto(v, largo) : QDate(); d.isValid()) return d;
        } else if (kind == kFechaHora) {
            if (const QDateTime m = momentoDeTexto(v, largo); m.isValid()) return m;
        } else {
            const qint64 n = enteroDecimal(v, largo, ok);
            if (ok && kind == kInt32) return QVariant(int(n));
            if (ok) return v[0] == '-' ? QVariant(qlonglong(n)) : QVariant(qulonglong(n));
        }
    }
    return direct_ ? direct_->value(index) : q_->value(index);
}

char Query::answerKind(int index) const {
    for (int i = int(ownText_.size()); i < columnCount_; ++i) {
        const unsigned int t = PQftype(static_cast<const PGresult *>(answer_), i);
        ownText_.push_back(t == 20                 ? kInt64
                           : t == 21 || t == 23    ? kInt32
                           : t == 1082             ? kFecha
                           : t == 1114             ? kFechaHora
                           : textIsFieldText(t)    ? kTexto
                                                   : kPorDriver);
    }
    return ownText_[std::size_t(index)];
}

bool textIsFieldText(unsigned int tipo) {
    switch (tipo) {
        case 19:    // name
        case 20:    // int8
        case 21:    // int2
        case 23:    // int4
        case 25:    // text
        case 1042:  // bpchar
        case 1043:  // varchar
            return true;
        default:
            return false;
    }
}

bool Query::storedAsFixedPoint(int index) const {
    if (!active_ || index < 0 || index >= columnCount_) return false;
    // An invoice's number is the one BIGINT of the schema that holds a plain
    // whole number (a folio may pass what an INTEGER holds).
    if (record_.fieldName(index).compare(QLatin1String("numfactura"), Qt::CaseInsensitive) == 0) return false;
    if (direct_) return direct_->declaredType(index).compare(QLatin1String("BIGINT"), Qt::CaseInsensitive) == 0;
    if (!q_) return false;
    const QVariant h = q_->result()->handle();
    if (!h.isValid()) return false;
    if (conn_.engine() == Engine::PostgreSQL) {
        const PGresult *r = answer_;
        if (!r && (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0))
            r = *static_cast<PGresult *const *>(h.constData());
        return r && PQftype(r, index) == 20;  // int8
    }
    if (qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return false;
    sqlite3_stmt *st = *static_cast<sqlite3_stmt *const *>(h.constData());
    const char *t = st ? sqlite3_column_decltype(st, index) : nullptr;
    return t && qstricmp(t, "BIGINT") == 0;
}

int Query::knownRows() const {
    return answer_ ? PQntuples(answer_) : -1;
}

bool Query::isNull(int index) const {
    if (direct_ && !eof_ && index >= 0 && index < columnCount_) return direct_->isNull(index);
    if (answer_ && !eof_ && index >= 0 && index < columnCount_)
        return PQgetisnull(static_cast<const PGresult *>(answer_), q_->at(), index) != 0;
    return value(index).isNull();
}

void Query::fetchAll(MemTable &into) {
    const QStringList names = fieldNames();
    if (into.columns() != names) into.setColumns(names);
    while (!eof_) {
        std::vector<QVariant> row(names.size());
        for (int i = 0; i < names.size(); ++i) row[i] = direct_ ? direct_->value(i) : q_->value(i);
        into.appendRow(std::move(row));
        next();
    }
}

}  // namespace qv::db
