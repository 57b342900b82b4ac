#include "platform/db/Pipeline.h"

#include "platform/db/LecturaPorFilas.h"
#include "platform/db/Query.h"
#include "platform/db/StatementText.h"

#include <QDebug>
#include <QHash>
#include <QSqlDriver>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <postgresql/libpq-fe.h>

namespace qv::db {

// A PostgreSQL answer that came as one result is kept as it came (`pg`),
// read from there and made into rows only when those are asked for; one
// that came in pieces, and any other, is held in `rows`.
struct Answer::State {
    bool answered = false;
    PGresult *pg = nullptr;
    // `pg`'s rows, columns and each column's type, taken once.
    int pgRows = 0, pgColumns = 0;
    std::vector<Oid> types;
    // The last text read of each column and the server's bytes it came
    // from: a column repeating its value row after row (a kind, a day, a
    // reference) gives the same text again instead of a new one each time.
    struct LastText {
        const char *bytes = nullptr;
        int length = -1;
        QString text;
    };
    std::vector<LastText> lastTexts;
    bool made = false;  // `rows` holds `pg`'s rows
    bool binary = false;  // asked of the server in binary form (AnswerForm::Binary)
    MemTable rows;
    State() = default;
    State(const State &) = delete;
    State &operator=(const State &) = delete;
    ~State() {
        if (pg) PQclear(pg);
    }
};

namespace {

// Statements sent before their answers are read: well under what the
// server's answers to them fill of the connection's buffers while nobody
// reads them.
constexpr int MaxQueued = 200;

// One message of a batch: a statement (or a preparation), when the caller
// reads its rows, where they go, and the message its refusal gives (empty:
// the server's text).
struct Message {
    bool statement = false;
    std::shared_ptr<Answer::State> answer;
    QString word;
    // The message of its refusals of one SQLSTATE (empty: `word`).
    // The SQLSTATE as the step named it (a text of the program's that
    // outlives the batch, a literal); null: none.
    const char *state = nullptr;
    QString stateWord;
};

// What a connection keeps of its pipeline (PostgreSQL only).
struct Pipe {
    PGconn *pg = nullptr;
    // The session's plan rule set to keep plans for a run of statements
    // marked so, sent one after another in this batch (setRule): back to the
    // session's own rule before anything else and before the batch ends.
    bool keptRule = false;
    int scopes = 0;       // Pipeline objects alive
    bool on = false;      // in pipeline mode now
    bool ahead = false;   // what is queued went to the server (sendAhead): its answers are still to read
    int queued = 0;       // messages sent since the last sync
    QString error;        // a refusal that could not even be sent
    quint64 session = 0;  // the connection's generation the names belong to
    // The server-side name of each text prepared on this session, and the
    // texts whose preparation was sent since the last sync (forgotten if the
    // batch is refused: the server skipped it).
    QHash<QString, QByteArray> names;
    std::vector<QString> fresh;
    // The last texts looked up among `names` and their names: a save queues
    // the same few statements over and over (a posting its number's, then
    // each line's), and a text (a line's is a thousand characters) is then
    // told by its data, not hashed and compared again.  Only a text with
    // data of its own is kept (one over another's data, fromRawData, may be
    // rewritten in place); forgotten with the names.
    struct Known {
        QString text;
        QByteArray name;
    };
    std::array<Known, 4> last;
    std::size_t nextLast = 0;
    const QByteArray *nameOf(const QString &sql) {
        for (const Known &k : last)
            if (!k.text.isEmpty() && k.text.constData() == sql.constData() && k.text.size() == sql.size() &&
                k.text.isSharedWith(sql))
                return &k.name;
        const auto it = names.constFind(sql);
        if (it == names.cend()) return nullptr;
        if (sql.capacity() > 0) {
            last[nextLast] = {sql, *it};
            nextLast = (nextLast + 1) % last.size();
        }
        return &*it;
    }
    void forgetNames() {
        names.clear();
        forgetLast();
    }
    void forgetLast() { last.fill({}); }
    int counter = 0;
    // Statements sent on this connection so far, what each message of the
    // batch is (true: a statement; false: a preparation), and the number of
    // the last statement the server refused (-1: none yet).
    qint64 sent = 0;
    std::vector<Message> batch;
    qint64 refused = -1;
    // That statement's SQLSTATE when its step named it for a message of its
    // own (wordQueued with a state), else empty.
    QByteArray refusedState;
};

// The pipelines by connection (PostgreSQL ones only); while none is open,
// nothing is looked up.
std::mutex pipesMutex;
std::atomic<int> pipesKept{0};
std::unordered_map<const Connection *, std::unique_ptr<Pipe>> &pipes() {
    static std::unordered_map<const Connection *, std::unique_ptr<Pipe>> t;
    return t;
}

Pipe *pipeOf(const Connection &c) {
    if (pipesKept.load(std::memory_order_relaxed) == 0) return nullptr;
    std::lock_guard<std::mutex> lock(pipesMutex);
    auto it = pipes().find(&c);
    return it == pipes().end() ? nullptr : it->second.get();
}

QString resultText(PGresult *r, PGconn *pg) {
    QString t = QString::fromUtf8(r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr).trimmed();
    if (t.isEmpty()) t = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg)).trimmed();
    return t.isEmpty() ? QStringLiteral("El servidor rechazó una de las escrituras de la operación.") : t;
}

// A value of an answer's text form as the driver would give it.
QVariant answerValue(const PGresult *r, int row, int col) {
    if (PQgetisnull(r, row, col)) return {};
    const char *v = PQgetvalue(r, row, col);
    switch (PQftype(r, col)) {
    case 16:  // bool
        return QVariant(v[0] == 't');
    case 20:  // int8
        return QVariant(QByteArray(v).toLongLong());
    case 21:  // int2
    case 23:  // int4
        return QVariant(QByteArray(v).toInt());
    case 26:  // oid
        return QVariant(QByteArray(v).toLongLong());
    case 700:   // float4
    case 701:   // float8
    case 1700:  // numeric
        return QVariant(QByteArray(v).toDouble());
    default:
        return QVariant(QString::fromUtf8(v));
    }
}

// Whether a column type's binary form is the bytes of its text form.
bool binaryIsText(Oid type) {
    return type == 19 || type == 25 || type == 1042 || type == 1043;  // name, text, bpchar, varchar
}

// An integer in the server's binary form (network order, 2, 4 or 8 bytes).
qint64 binaryInteger(const char *v, int length) {
    switch (length) {
        case 2:
            return qFromBigEndian<qint16>(v);
        case 4:
            return qFromBigEndian<qint32>(v);
        case 8:
            return qFromBigEndian<qint64>(v);
        default:
            throw DbError(QStringLiteral("Un entero de %1 bytes no es un entero del servidor.").arg(length));
    }
}

// A value of an answer's binary form as answerValue gives its text form.
QVariant binaryValue(const PGresult *r, int row, int col) {
    if (PQgetisnull(r, row, col)) return {};
    const char *v = PQgetvalue(r, row, col);
    const int length = PQgetlength(r, row, col);
    const Oid type = PQftype(r, col);
    switch (type) {
        case 16:  // bool
            return QVariant(length > 0 && v[0] != 0);
        case 20:  // int8
            return QVariant(binaryInteger(v, length));
        case 21:  // int2
        case 23:  // int4
            return QVariant(int(binaryInteger(v, length)));
        case 26:  // oid
            return QVariant(qint64(qFromBigEndian<quint32>(v)));
        case 700:  // float4
            return QVariant(double(std::bit_cast<float>(qFromBigEndian<quint32>(v))));
        case 701:  // float8
            return QVariant(std::bit_cast<double>(qFromBigEndian<quint64>(v)));
        default:
            if (binaryIsText(type)) return QVariant(QString::fromUtf8(v, length));
            throw DbError(QStringLiteral("La columna %1 (tipo %2) no se lee en forma binaria.")
                              .arg(QString::fromUtf8(PQfname(r, col)))
                              .arg(type));
    }
}

// Appends a result's rows to a table whose columns are the result's.
void appendRows(MemTable &t, const PGresult *r, bool binary) {
    const int cols = PQnfields(r), filas = PQntuples(r);
    t.rows().reserve(t.rows().size() + std::size_t(filas));
    for (int f = 0; f < filas; ++f) {
        std::vector<QVariant> row(static_cast<std::size_t>(cols));
        for (int i = 0; i < cols; ++i) row[std::size_t(i)] = binary ? binaryValue(r, f, i) : answerValue(r, f, i);
        t.appendRow(std::move(row));
    }
    t.first();
}

// The kept result made into rows.
void makeRows(Answer::State &a) {
    if (a.made || !a.pg) return;
    QStringList names;
    for (int i = 0, n = PQnfields(a.pg); i < n; ++i) names << QString::fromUtf8(PQfname(a.pg, i));
    a.rows.setColumns(names);
    appendRows(a.rows, a.pg, a.binary);
    a.made = true;
}

// Keeps a statement's answer; true when it keeps the result itself (the
// caller must not clear it).  The rows may come in several results: a
// connection whose last statement before the pipeline was read row by row
// keeps that mode for the pipeline's first statement, whose rows then arrive
// one result each (PGRES_SINGLE_TUPLE) before a last, empty one; those are
// added up into rows.
bool keepAnswer(Answer::State &a, PGresult *r) {
    if (!a.answered) {
        a.pg = r;
        a.pgRows = PQntuples(r);
        a.pgColumns = PQnfields(r);
        a.types.resize(std::size_t(a.pgColumns));
        for (int i = 0; i < a.pgColumns; ++i) a.types[std::size_t(i)] = PQftype(r, i);
        a.lastTexts.resize(std::size_t(a.pgColumns));
        a.answered = true;
        return true;
    }
    if (PQntuples(r) == 0) return false;
    makeRows(a);
    PQclear(a.pg);
    a.pg = nullptr;
    a.pgRows = a.pgColumns = 0;
    a.lastTexts.clear();
    appendRows(a.rows, r, a.binary);
    return false;
}

// Whether `word` stands in `sql` as a word of its own, not as part of a
// name ("eselectronica" holds no SELECT).
bool hasWord(const QString &sql, QLatin1String word) {
    const auto inName = [&sql](qsizetype i) {
        if (i < 0 || i >= sql.size()) return false;
        const QChar c = sql.at(i);
        return c.isLetterOrNumber() || c == u'_' || c == u'$';
    };
    for (qsizetype i = sql.indexOf(word, 0, Qt::CaseInsensitive); i >= 0;
         i = sql.indexOf(word, i + 1, Qt::CaseInsensitive))
        if (!inName(i - 1) && !inName(i + word.size())) return true;
    return false;
}

}  // namespace

bool pipeline::valuesOnly(const QString &sql) {
    return sql.startsWith(QLatin1String("INSERT INTO "), Qt::CaseInsensitive) &&
           hasWord(sql, QLatin1String("VALUES")) && !hasWord(sql, QLatin1String("SELECT"));
}

bool pipeline::planless(const QString &sql) {
    static const QLatin1String steps[] = {QLatin1String("SAVEPOINT"), QLatin1String("RELEASE"),
                                          QLatin1String("ROLLBACK"),  QLatin1String("SET"),
                                          QLatin1String("BEGIN"),     QLatin1String("COMMIT")};
    const QString inicio = sql.trimmed();
    for (const QLatin1String &w : steps)
        if (inicio.startsWith(w, Qt::CaseInsensitive) &&
            (inicio.size() == w.size() || !(inicio.at(w.size()).isLetterOrNumber() || inicio.at(w.size()) == u'_')))
            return true;
    return false;
}

namespace {

// The session's plan rule for the next message of the batch: the kept
// plans for a statement marked so (Query::setPlanKept), planned for their
// values for anything else.  The setting is sent when it changes, so a run
// of kept statements shares one pair of settings; a batch, a transaction
// and every savepoint begin and end on the session's own rule.  A refusal
// inside a run skips the rest of the batch, the setting back too, but the
// batch is then a transaction refused (the unit's, or the implicit one of a
// batch outside a unit, which ends at its sync), whose rollback, or the
// savepoint's, undoes the setting with it.  False when it could not be sent.
bool setRule(Pipe &p, bool keep) {
    if (p.keptRule == keep) return true;
    static const char *const Kept = "SET plan_cache_mode = force_generic_plan";
    static const char *const EachRun = "SET plan_cache_mode = force_custom_plan";
    if (PQsendQueryParams(p.pg, keep ? Kept : EachRun, 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
        if (p.error.isEmpty()) p.error = resultText(nullptr, p.pg);
        return false;
    }
    p.batch.push_back({false, {}, {}, {}, {}});
    ++p.queued;
    p.keptRule = keep;
    return true;
}

// Sends the statement; false when the connection cannot queue it now.
bool send(Connection &c, Pipe &p, const Query &q, std::shared_ptr<Answer::State> answer = {}) {
    // What was sent ahead is read first: a batch's answers end at its sync.
    if (p.queued >= MaxQueued || p.ahead) pipeline::sync(c);
    if (!p.on) {
        const QVariant h = c.driver()->handle();
        const bool esPg =
            h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0);
        p.pg = esPg ? *static_cast<PGconn *const *>(h.data()) : nullptr;
        // A reading still streaming keeps the connection busy, and the
        // pipeline is not entered.
        if (!p.pg) return false;
        if (PQenterPipelineMode(p.pg) != 1) {
            // The driver leaves the end of a finished statement's answer
            // unread (a listing read to its last row, an INSERT's RETURNING):
            // nothing else would read it, and the server already sent it.
            // With no listing streaming on the connection it is read here, as
            // the driver reads it before its own next statement; a listing
            // still streaming keeps the connection, and the statement runs
            // at once.
            if (lectura::leyendo(c) || PQisBusy(p.pg)) return false;
            while (PGresult *r = PQgetResult(p.pg)) PQclear(r);
            if (PQenterPipelineMode(p.pg) != 1) return false;
        }
        if (p.session != c.generation()) {
            p.forgetNames();
            p.session = c.generation();
        }
        p.on = true;
        p.keptRule = false;
        p.queued = 0;
        p.error.clear();
        p.fresh.clear();
        p.batch.clear();
    }
    // The unit's BEGIN, not sent yet, goes ahead of its first statement in
    // the same batch: the transaction block starts there, so a refusal
    // later in the batch leaves it open and aborted, as after a BEGIN of its
    // own, and the batch's writes stay the unit's.
    // The savepoints of the levels begun since the last statement sent
    // follow it, so the statement runs inside its own level.
    QStringList inicio = c.takeSavepoints();
    if (c.takeBegin()) inicio.prepend(QStringLiteral("BEGIN"));
    if (!inicio.isEmpty() && !setRule(p, false)) return true;
    for (const QString &t : inicio) {
        if (PQsendQueryParams(p.pg, t.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
            if (p.error.isEmpty()) p.error = resultText(nullptr, p.pg);
            return true;
        }
        p.batch.push_back({false, {}, {}, {}, {}});
        ++p.queued;
    }
    c.countWrite();
    q.noteWrites();
    const QStringList &names = q.paramNames();
    // The server numbers the marks: one number per distinct name.
    const auto numbered = [&q] {
        return replaceMarks(q.sql(), [&q](const QString &n) { return u'$' + QString::number(q.paramIndex(n) + 1); })
            .toUtf8();
    };
    // The values' texts one after another in one buffer kept by this
    // thread for the next statement: a header of a hundred values asks for
    // one block, not one per value.
    thread_local ServerTexts texts;
    texts.fill(q.boundValues(), names.size());
    const char *const *params = texts.params();
    const int form = answer && answer->binary ? 1 : 0;
    // The server's name of a text, prepared first in this batch when the
    // session has none yet; empty when it could not be sent.
    const auto prepared = [&](const QString &sql, int count, const std::function<QByteArray()> &text) {
        const QByteArray *known = p.nameOf(sql);
        if (known) return *known;
        QByteArray name = (pipeline::valuesOnly(sql) ? "qv_pk_" : "qv_pl_") + QByteArray::number(++p.counter);
        c.countPrepare();
        if (PQsendPrepare(p.pg, name.constData(), text().constData(), count, nullptr) != 1) {
            if (p.error.isEmpty()) p.error = resultText(nullptr, p.pg);
            return QByteArray();
        }
        p.names.insert(sql, name);
        p.fresh.push_back(sql);
        p.batch.push_back({false, {}, {}, {}, {}});
        ++p.queued;
        return name;
    };
    // A statement marked as keeping its plan (Query::setPlanKept), or a row
    // of values alone, runs on the plan the server keeps (setRule).
    const QByteArray name = prepared(q.sql(), int(names.size()), numbered);
    if (name.isEmpty()) return true;
    // A transaction's step has no plan: neither kept nor made for each run.
    const bool sinPlan = pipeline::planless(q.sql());
    const bool kept = !sinPlan && (q.planKept() || name.startsWith("qv_pk_"));
    if (!kept && !sinPlan) c.countPlannedEachRun();
    if (!setRule(p, kept)) return true;
    if (PQsendQueryPrepared(p.pg, name.constData(), int(names.size()), params, nullptr, nullptr, form) != 1) {
        if (p.error.isEmpty()) p.error = resultText(nullptr, p.pg);
        return true;
    }
    p.batch.push_back({true, std::move(answer), {}, {}, {}});
    ++p.queued;
    return true;
}

}  // namespace

Pipeline::Pipeline(Connection &connection) : conn_(connection) {
    if (conn_.engine() != Engine::PostgreSQL) return;
    std::lock_guard<std::mutex> lock(pipesMutex);
    std::unique_ptr<Pipe> &p = pipes()[&conn_];
    if (!p) {
        p = std::make_unique<Pipe>();
        pipesKept.fetch_add(1, std::memory_order_relaxed);
    }
    ++p->scopes;
    // Counted from this Pipeline's own first statement: one opened while an
    // earlier stretch's statements wait in the same batch does not count
    // them (their refusal is "before any was sent").
    base_ = p->sent;
    if (p->on)
        base_ += qint64(std::count_if(p->batch.begin(), p->batch.end(), [](const Message &m) { return m.statement; }));
}

Pipeline::~Pipeline() {
    if (done_) return;
    // A refusal among the answers marks the open unit instead of throwing.
    pipeline::settle(conn_);
    try {
        finish();
    } catch (const DbError &) {
    }
}

void Pipeline::finish() {
    if (done_) return pipeline::sync(conn_);
    done_ = true;
    // The scope ends whatever the answers say.
    struct Close {
        Connection &c;
        ~Close() {
            if (Pipe *p = pipeOf(c); p && p->scopes > 0) --p->scopes;
        }
    } close{conn_};
    pipeline::sync(conn_);
}

void Query::countRun() {
    conn_.countWait();
    // Run by the driver a statement is planned for its values at every run
    // (the session's rule), whether it keeps its plan in the pipeline or not.
    if (conn_.engine() == Engine::PostgreSQL && !pipeline::planless(sql_)) conn_.countPlannedEachRun();
}

void Pipeline::leave() {
    if (done_) return;
    Pipe *p = pipeOf(conn_);
    if (!p || p->scopes <= 1) return finish();
    done_ = true;
    --p->scopes;
}

void Pipeline::leaveForUnit() {
    if (done_) return;
    Pipe *p = pipeOf(conn_);
    if (!p || p->scopes < 1 || (p->scopes == 1 && conn_.transactionDepth() == 0)) return finish();
    done_ = true;
    --p->scopes;
}

qint64 Pipeline::refusedStatement() const {
    const Pipe *p = pipeOf(conn_);
    return p && p->refused >= base_ ? p->refused - base_ : -1;
}

namespace {

// Outside any Pipeline, a statement run at once still goes in one wait with
// what the unit left queued and with its BEGIN not sent yet: the statement
// is sent after them in their batch and the batch's answers read together,
// as its own wait would have read them first.  True when it went so (its
// answer, if asked, is in `answer`); false when nothing waits to go with it
// or the connection cannot take it now (a reading still streaming).
bool sendWithPending(Connection &c, Query &q, std::shared_ptr<Answer::State> answer) {
    const Pipe *p = pipeOf(c);
    // A statement keeping its plan goes this way alone too: the pipeline
    // is where its plan is chosen.
    if (!(p && p->on && p->queued > 0) && !c.startPending() && !q.planKept()) return false;
    if (lectura::leyendo(c)) return false;
    Pipeline juntos(c);
    q.close();
    if (!send(c, *pipeOf(c), q, std::move(answer))) return false;
    juntos.finish();
    return true;
}

}  // namespace

void queue(Query &q) {
    Connection &c = q.connection();
    if (c.engine() == Engine::PostgreSQL && c.connected()) {
        Pipe *p = pipeOf(c);
        if (p && p->scopes > 0) {
            q.close();
            if (send(c, *p, q)) return;
        } else if (sendWithPending(c, q, {})) {
            return;
        }
    }
    q.exec();
}

Answer::Answer() : state_(std::make_shared<State>()) {}

bool Answer::answered() const {
    return state_->answered;
}

const MemTable &Answer::rows() const {
    makeRows(*state_);
    return state_->rows;
}

Field Answer::field(const QString &name) const {
    const int c = column(name);
    if (c < 0) throw DbError(QStringLiteral("No existe el campo '%1'.").arg(name));
    return Field(name, value(0, c));
}

int Answer::rowCount() const {
    const State &s = *state_;
    return s.pg ? s.pgRows : s.rows.rowCount();
}

int Answer::column(const QString &name) const {
    const State &s = *state_;
    if (!s.pg) return s.rows.columnIndex(name);
    const QString buscado = name.trimmed().toLower();
    for (int i = 0; i < s.pgColumns; ++i)
        if (QString::fromUtf8(PQfname(s.pg, i)).trimmed().toLower() == buscado) return i;
    return -1;
}

namespace {

[[noreturn]] void columnOutside(int column) {
    throw DbError(QStringLiteral("No existe el campo número %1.").arg(column));
}

// Whether the row and column are inside the rows (a column outside them
// throws); the row decides whether there is a value.  Read at every value:
// the throw is kept apart so that the test itself is made in place.
inline bool inside(int row, int column, int rows, int columns) {
    if (column < 0 || column >= columns) [[unlikely]]
        columnOutside(column);
    return row >= 0 && row < rows;
}

// The value held at a place of rows made (NULL past the end).
const QVariant *heldAt(const MemTable &t, int row, int column) {
    return inside(row, column, t.rowCount(), int(t.columns().size()))
               ? &t.rows()[std::size_t(row)][std::size_t(column)]
               : nullptr;
}

}  // namespace

bool Answer::isNull(int row, int column) const {
    const State &s = *state_;
    if (s.pg) return !inside(row, column, s.pgRows, s.pgColumns) || PQgetisnull(s.pg, row, column);
    const QVariant *v = heldAt(s.rows, row, column);
    return !v || Field(QString(), *v).isNull();
}

qint64 Answer::integer(int row, int column) const {
    const State &s = *state_;
    if (s.pg) {
        if (!inside(row, column, s.pgRows, s.pgColumns)) return 0;
        const char *v = PQgetvalue(s.pg, row, column);
        const int largo = PQgetlength(s.pg, row, column);
        // NULL is the only integer of no digits.
        if (largo == 0 && PQgetisnull(s.pg, row, column)) return 0;
        if (s.binary) {
            switch (s.types[std::size_t(column)]) {
                case 20:  // int8
                case 21:  // int2
                case 23:  // int4
                    return binaryInteger(v, largo);
                case 16:  // bool
                    return v[0] != 0 ? 1 : 0;
                default:
                    return Field(QString(), binaryValue(s.pg, row, column)).asInt64();
            }
        }
        switch (s.types[std::size_t(column)]) {
            case 20:  // int8
            case 21:  // int2
            case 23:  // int4
            case 26: {  // oid
                qint64 n = 0;
                if (std::from_chars(v, v + largo, n).ptr == v + largo && largo > 0) return n;
                break;
            }
            case 16:  // bool
                return v[0] == 't' ? 1 : 0;
            default:
                break;
        }
        return Field(QString(), answerValue(s.pg, row, column)).asInt64();
    }
    const QVariant *v = heldAt(s.rows, row, column);
    return v ? Field(QString(), *v).asInt64() : 0;
}

QString Answer::text(int row, int column) const {
    const State &s = *state_;
    if (s.pg) {
        if (!inside(row, column, s.pgRows, s.pgColumns)) return {};
        const int largo = PQgetlength(s.pg, row, column);
        if (largo == 0 && PQgetisnull(s.pg, row, column)) return {};
        const Oid type = s.types[std::size_t(column)];
        if (s.binary ? binaryIsText(type) : textIsFieldText(type)) return ownText(row, column, largo);
        return Field(QString(), s.binary ? binaryValue(s.pg, row, column) : answerValue(s.pg, row, column))
            .asString();
    }
    const QVariant *v = heldAt(s.rows, row, column);
    if (!v) return {};
    // A text as it is held; anything else as a field gives it.
    if (v->typeId() == QMetaType::QString && !v->isNull()) return *static_cast<const QString *>(v->constData());
    return Field(QString(), *v).asString();
}

QString Answer::ownText(int row, int column, int length) const {
    State &s = *state_;
    const char *v = PQgetvalue(s.pg, row, column);
    State::LastText &u = s.lastTexts[std::size_t(column)];
    if (u.length != length || (length > 0 && std::memcmp(u.bytes, v, std::size_t(length)) != 0)) {
        u.text = QString::fromUtf8(v, length);
        u.bytes = v;
        u.length = length;
    }
    return u.text;
}

QVariant Answer::value(int row, int column) const {
    const State &s = *state_;
    if (s.pg) {
        if (!inside(row, column, s.pgRows, s.pgColumns) || PQgetisnull(s.pg, row, column)) return {};
        // A text as answerValue gives it (a text never holds a NUL).
        switch (s.types[std::size_t(column)]) {
            case 19:    // name
            case 25:    // text
            case 1042:  // bpchar
            case 1043:  // varchar
                return QVariant(ownText(row, column, PQgetlength(s.pg, row, column)));
            default:
                return s.binary ? binaryValue(s.pg, row, column) : answerValue(s.pg, row, column);
        }
    }
    const QVariant *v = heldAt(s.rows, row, column);
    return v ? *v : QVariant();
}

Answer queueAnswer(Query &q, AnswerForm form) {
    Answer a;
    a.state_->binary = form == AnswerForm::Binary;
    Connection &c = q.connection();
    if (c.engine() == Engine::PostgreSQL && c.connected()) {
        Pipe *p = pipeOf(c);
        if (p && p->scopes > 0) {
            q.close();
            if (send(c, *p, q, a.state_)) return a;
        } else if (sendWithPending(c, q, a.state_)) {
            return a;
        }
    }
    q.open();
    q.fetchAll(a.state_->rows);
    q.close();
    a.state_->rows.first();
    a.state_->answered = true;
    return a;
}

Answer answerNow(Query &q, AnswerForm form) {
    Answer a = queueAnswer(q, form);
    await(q.connection(), a);
    return a;
}

void await(Connection &c, const Answer &a) {
    if (!a.answered()) pipeline::sync(c);
}

void sendAhead(Connection &c) {
    Pipe *p = pipeOf(c);
    if (!p || !p->on || p->ahead || p->queued == 0) return;
    setRule(*p, false);
    if (PQpipelineSync(p->pg) != 1) {
        // Told at the wait that reads the answers, as a statement that could
        // not be sent is.
        if (p->error.isEmpty()) p->error = resultText(nullptr, p->pg);
        return;
    }
    p->ahead = true;
}

int queuedStatements(const Connection &connection) {
    const Pipe *p = pipeOf(connection);
    return p && p->on ? p->queued : 0;
}

namespace {

// The open COPY of each connection (PostgreSQL bulk loads); while none is
// open, nothing is looked up.
std::mutex copiesMutex;
std::atomic<int> copiesOpen{0};
std::unordered_map<const Connection *, std::function<void()>> &copies() {
    static std::unordered_map<const Connection *, std::function<void()>> t;
    return t;
}

// Ends the connection's open COPY, if any: released before it runs, so the
// end's own statements (and a refusal it throws) find none open.
void endCopy(Connection &c) {
    if (copiesOpen.load(std::memory_order_relaxed) == 0) return;
    std::function<void()> end;
    {
        std::lock_guard<std::mutex> lock(copiesMutex);
        auto it = copies().find(&c);
        if (it == copies().end()) return;
        end = std::move(it->second);
        copies().erase(it);
        copiesOpen.fetch_sub(1, std::memory_order_relaxed);
    }
    end();
}

}  // namespace

void pipeline::holdCopy(Connection &c, std::function<void()> end) {
    std::lock_guard<std::mutex> lock(copiesMutex);
    if (copies().insert_or_assign(&c, std::move(end)).second) copiesOpen.fetch_add(1, std::memory_order_relaxed);
}

void pipeline::releaseCopy(Connection &c) {
    if (copiesOpen.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> lock(copiesMutex);
    if (copies().erase(&c)) copiesOpen.fetch_sub(1, std::memory_order_relaxed);
}

void pipeline::sync(Connection &c) {
    endCopy(c);
    Pipe *pp = pipeOf(c);
    if (!pp || !pp->on) return;
    Pipe &p = *pp;
    QString error = p.error;
    // The refused statement came with its step's message (wordQueued).
    bool worded = false;
    // The batch's answers are read together: one wait.
    c.countWait();
    if (!p.ahead) setRule(p, false);
    // The server is back on the session's rule once the batch is over: a
    // refused one undid the setting with its transaction.
    p.keptRule = false;
    if (!p.ahead && PQpipelineSync(p.pg) != 1) {
        if (error.isEmpty()) error = resultText(nullptr, p.pg);
    } else {
        // Each message's answer (an empty one after each), then the
        // sync's; two empty answers in a row, or a broken connection, end
        // the reading as well.
        int empty = 0;
        std::size_t message = 0;
        qint64 statement = p.sent;
        for (;;) {
            PGresult *r = PQgetResult(p.pg);
            if (!r) {
                if (++empty > 1 || PQstatus(p.pg) != CONNECTION_OK) {
                    if (error.isEmpty()) error = resultText(nullptr, p.pg);
                    break;
                }
                // The answer of one message is over.
                if (message < p.batch.size() && p.batch[message].statement) ++statement;
                ++message;
                continue;
            }
            empty = 0;
            const ExecStatusType st = PQresultStatus(r);
            bool kept = false;
            if ((st == PGRES_TUPLES_OK || st == PGRES_SINGLE_TUPLE || st == PGRES_COMMAND_OK) &&
                message < p.batch.size() && p.batch[message].answer)
                kept = keepAnswer(*p.batch[message].answer, r);
            if (st == PGRES_FATAL_ERROR && error.isEmpty()) {
                error = resultText(r, p.pg);
                if (message < p.batch.size()) {
                    p.refused = statement;
                    const Message &m = p.batch[message];
                    const char *code = m.stateWord.isEmpty() ? nullptr : PQresultErrorField(r, PG_DIAG_SQLSTATE);
                    const bool porEstado = code && m.state && std::strcmp(m.state, code) == 0;
                    p.refusedState = porEstado ? QByteArray(m.state) : QByteArray();
                    if (const QString &word = porEstado ? m.stateWord : m.word; !word.isEmpty()) {
                        error = word;
                        worded = true;
                    }
                }
            }
            if (!kept) PQclear(r);
            if (st == PGRES_PIPELINE_SYNC) break;
        }
    }
    // The connection goes back to answering one statement at a time.
    if (PQexitPipelineMode(p.pg) != 1) {
        while (PGresult *r = PQgetResult(p.pg)) PQclear(r);
        PQexitPipelineMode(p.pg);
    }
    p.on = false;
    p.ahead = false;
    p.queued = 0;
    p.error.clear();
    p.sent += qint64(std::count_if(p.batch.begin(), p.batch.end(), [](const Message &m) { return m.statement; }));
    p.batch.clear();
    if (!error.isEmpty()) {
        // What the server skipped after the refusal was not prepared either.
        for (const QString &t : p.fresh) p.names.remove(t);
        if (!p.fresh.empty()) p.forgetLast();
        p.fresh.clear();
        // A statement an earlier step left queued refuses the open unit with
        // that step's message, whichever later step's wait met it: the
        // later step's own wording (Connection::wordRefusal) leaves it.
        if (worded) c.markRefused(error, true);
        throw DbError(error);
    }
    p.fresh.clear();
}

void pipeline::settle(Connection &c) {
    try {
        sync(c);
    } catch (const DbError &e) {
        if (c.transactionDepth() > 0)
            c.markRefused(e.text());
        else
            qWarning().noquote() << e.text();
    }
}

QByteArray pipeline::refusedState(const Connection &c) {
    const Pipe *p = pipeOf(c);
    return p ? p->refusedState : QByteArray();
}

void pipeline::wordQueued(Connection &c, qint64 from, const QString &message) {
    Pipe *p = pipeOf(c);
    if (!p || !p->on) return;
    qint64 statement = p->sent;
    for (Message &m : p->batch) {
        if (!m.statement) continue;
        if (statement++ < from) continue;
        m.word = message;
        m.state = nullptr;
        m.stateWord.clear();
    }
}

void pipeline::wordQueued(Connection &c, qint64 from, const QString &message, const char *state) {
    Pipe *p = pipeOf(c);
    if (!p || !p->on || !state) return;
    qint64 statement = p->sent;
    for (Message &m : p->batch) {
        if (!m.statement) continue;
        if (statement++ < from) continue;
        m.state = state;
        m.stateWord = message;
    }
}

bool pipeline::commitQueued(Connection &c) {
    // A bulk load's COPY left open ends first, as before any wait.
    endCopy(c);
    Pipe *p = pipeOf(c);
    // What was sent ahead is answered first; the COMMIT then goes alone.
    if (p && p->on && p->ahead) sync(c);
    if (!p || !p->on || p->queued == 0) return false;
    // The setting of a run of kept plans does not outlive the unit.
    setRule(*p, false);
    if (PQsendQueryParams(p->pg, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
        if (p->error.isEmpty()) p->error = resultText(nullptr, p->pg);
    } else {
        p->batch.push_back({false, {}, {}, {}, {}});
        ++p->queued;
    }
    sync(c);
    return true;
}

void pipeline::drop(Connection &c, bool sessionEnds) {
    try {
        sync(c);
    } catch (const DbError &) {
    }
    if (!sessionEnds) return;
    std::lock_guard<std::mutex> lock(pipesMutex);
    auto it = pipes().find(&c);
    if (it == pipes().end()) return;
    if (it->second->scopes > 0) {
        it->second->forgetNames();
    } else {
        pipes().erase(it);
        pipesKept.fetch_sub(1, std::memory_order_relaxed);
    }
}

}  // namespace qv::db
