#include "platform/db/Connection.h"
#include "platform/db/LecturaPorFilas.h"
#include "platform/db/OpenTransactions.h"
#include "platform/db/Pipeline.h"
#include "platform/db/SerialSequence.h"
#include "platform/db/SessionCatalogue.h"
#include "platform/db/TextoBusqueda.h"

#include <QAbstractEventDispatcher>
#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <string>

#include <sqlite3.h>

#include <unistd.h>
#include <cstdint>

namespace {

// While TZ is unset, the C library looks at the system's zone file again
// (a stat of /etc/localtime) at every conversion of a local time: every
// QDateTime a save builds from a date or binds as a value costs a system
// call, about 3 % of a save's time on the express sales.  TZ naming that
// same file makes the library read it once; Qt takes ":/etc/localtime" as
// the system's zone, as when TZ is unset.  Set before main, while nothing
// else runs; a TZ of the user's, or a system without the file, is left as
// it is.  A change of the system's zone reaches the program at its next start.
[[maybe_unused]] const bool zonaDelSistemaFija = [] {
    if (qEnvironmentVariableIsSet("TZ") || ::access("/etc/localtime", R_OK) != 0) return false;
    return qputenv("TZ", ":/etc/localtime");
}();

}  // namespace

namespace qv::db {

// How every PostgreSQL session plans: a statement is planned for the values
// of each run, and never compiled.  PostgreSQL keeps a prepared statement's
// plan, and after its fifth run may take one generic plan for any values; a
// report or a save reuses its statements with values that change how many
// rows they pick (a period of a month or of a year, a company, an account),
// and a generic plan cannot know them: the trial balance, the monthly
// balance and the sales journal ran their sixth and later runs about twice
// as slow as their first, and the IETU's year of collections took 6.8 s on
// the generic plan against 2.6 s planned for the year asked.  Planning a
// statement costs far less than a plan misjudged.  A plan priced above the
// JIT thresholds was also compiled on every run, and at a firm's size
// compiling cost more than it saved (2.4 s of a 4.2-5.2 s yearly read).
// Given at connection as the session's own defaults, so a RESET keeps
// them.  The one exception is decided in the pipeline (Pipeline.cpp): a
// statement whose plan cannot depend on its values (a row written from its
// values alone, or one marked Query::setPlanKept: a few rows by their key)
// runs on the plan the server keeps for it, between two settings in its
// batch; planning each run of those cost a bank loan's month a fifth of its
// save.
static constexpr char PlanRule[] = "-c plan_cache_mode=force_custom_plan -c jit=off";

namespace {

QAtomicInt connectionCounter;

QString errorText(const QSqlError &e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.driverText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
}

// year(), month() and day() over 'yyyy-mm-dd[ hh:mm:ss]' texts.
void datePart(sqlite3_context *ctx, int argc, sqlite3_value **argv, int from, int len) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    if (!text || n < from + len) {
        sqlite3_result_null(ctx);
        return;
    }
    int v = 0;
    for (int i = from; i < from + len; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            sqlite3_result_null(ctx);
            return;
        }
        v = v * 10 + (text[i] - '0');
    }
    sqlite3_result_int(ctx, v);
}
void sqlYear(sqlite3_context *c, int n, sqlite3_value **v) {
    datePart(c, n, v, 0, 4);
}

// numdia(): the Julian day number of a 'yyyy-mm-dd[ hh:mm:ss]' text, so that
// the difference of two is the days between them (as on PostgreSQL).
void sqlDayNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Read as digits in place: a statement asks it twice for each of its
    // rows, and a parsed QDate per call was a tenth of a long statement.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    auto digitos = [text](int from, int len, int &v) {
        v = 0;
        for (int i = from; i < from + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, dd = 0;
    const bool leido = text && n >= 10 && text[4] == '-' && text[7] == '-' && digitos(0, 4, y) && digitos(5, 2, m) &&
                       digitos(8, 2, dd);
    const QDate d = leido ? QDate(y, m, dd) : QDate();
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, d.toJulianDay());
}
void sqlMonth(sqlite3_context *c, int n, sqlite3_value **v) {
    datePart(c, n, v, 5, 2);
}
void sqlDay(sqlite3_context *c, int n, sqlite3_value **v) {
    datePart(c, n, v, 8, 2);
}

// muldiv(a, b, c): a × b ÷ c over integers, rounded half away from zero, with
// the product kept in 128 bits, so shares of amounts and amounts at an
// exchange rate (ten-thousandths, rates at 10^-10) give the same result as
// PostgreSQL's exact numeric version.  NULL when an argument is NULL or c is 0.
bool integerArg(sqlite3_value *v, __int128 &out) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out = sqlite3_value_int64(v);
            return true;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            if (d != d || d < -9.2e18 || d > 9.2e18 || double(static_cast<std::int64_t>(d)) != d) return false;
            out = static_cast<std::int64_t>(d);
            return true;
        }
        default: {
            bool ok = false;
            const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
            const qint64 n = QByteArray(text ? text : "").trimmed().toLongLong(&ok);
            out = n;
            return ok;
        }
    }
}
void sqlMulDiv(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    __int128 a = 0, b = 0, c = 0;
    if (argc != 3 || !integerArg(argv[0], a) || !integerArg(argv[1], b) || !integerArg(argv[2], c)) {
        sqlite3_result_error(ctx, "muldiv() espera tres enteros", -1);
        return;
    }
    if (c == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const __int128 p = a * b;  // |a|, |b| < 2^63: the product fits in 127 bits
    const bool negative = (p < 0) != (c < 0);
    const unsigned __int128 up = p < 0 ? -static_cast<unsigned __int128>(p) : static_cast<unsigned __int128>(p);
    const unsigned __int128 uc = c < 0 ? -static_cast<unsigned __int128>(c) : static_cast<unsigned __int128>(c);
    unsigned __int128 q = up / uc;
    if ((up % uc) * 2 >= uc) ++q;
    if (q > static_cast<unsigned __int128>(INT64_MAX)) {
        sqlite3_result_error(ctx, "muldiv(): el resultado no cabe en 64 bits", -1);
        return;
    }
    sqlite3_result_int64(ctx, negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q));
}

// upper() and lower() that know accented letters, as PostgreSQL's do.
void changeCase(sqlite3_context *ctx, sqlite3_value **argv, bool up) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    // Plain ASCII text (nearly every fixed name the reports compare, row
    // after row) changes case byte by byte, without a round trip through
    // QString; any other text goes through Qt's Unicode rules.
    if (std::all_of(text, text + bytes, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        std::string out(text, size_t(bytes));
        for (char &ch : out) {
            if (up && ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
            if (!up && ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
        }
        sqlite3_result_text(ctx, out.data(), bytes, SQLITE_TRANSIENT);
        return;
    }
    const QString s = QString::fromUtf8(text, bytes);
    const QByteArray out = (up ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}
void sqlUpper(sqlite3_context *c, int, sqlite3_value **v) {
    changeCase(c, v, true);
}
void sqlLower(sqlite3_context *c, int, sqlite3_value **v) {
    changeCase(c, v, false);
}

// sinacentos(): the text searches compare, without accents or capitals.
void sqlSinAcentos(sqlite3_context *ctx, int, sqlite3_value **argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray out = textoBusqueda(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

struct PgServer {
    QString host;
    int port = 5432;
    QString installation = QStringLiteral("quorvanta");
};

PgServer parsePg(const QString &server) {
    PgServer s;
    QString rest = server.trimmed();
    const int slash = rest.indexOf(u'/');
    if (slash >= 0) {
        const QString inst = rest.mid(slash + 1).trimmed();
        if (!inst.isEmpty()) s.installation = inst;
        rest = rest.left(slash);
    } else if (const QByteArray env = qgetenv("QUORVANTA_PG_DATABASE"); !env.isEmpty()) {
        s.installation = QString::fromUtf8(env);
    }
    const int colon = rest.lastIndexOf(u':');
    if (colon > 0) {
        s.port = rest.mid(colon + 1).toInt();
        rest = rest.left(colon);
    }
    s.host = rest;
    return s;
}

QString quoteIdent(const QString &name) {
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

}  // namespace

namespace {

QAtomicInt transaccionesAbiertas;

// Sets a connection's depth, keeping the process's count of connections with
// a transaction open.
void fijaProfundidad(int &actual, int nueva) {
    if (actual == 0 && nueva > 0) transaccionesAbiertas.ref();
    if (actual > 0 && nueva == 0) transaccionesAbiertas.deref();
    actual = nueva;
}

}  // namespace

int openTransactions() {
    return transaccionesAbiertas.loadRelaxed();
}

// The driver's registry of sessions is by name, and a second open under a
// name in use takes the session of the first: each connection registers
// under its own, the name given followed by a number of the process.
Connection::Connection(const QString &name)
    : name_(QStringLiteral("%1_%2")
                .arg(name.isEmpty() ? QStringLiteral("qv_conn") : name)
                .arg(connectionCounter.fetchAndAddRelaxed(1))) {}

Connection::~Connection() {
    disconnect();
    statements_.clear();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

Engine Connection::engineOf(const QString &server) {
    const QString s = server.trimmed();
    if (s.isEmpty() || s.contains(u'\\') || s.startsWith(u'/') || s.startsWith(u'.') || s.startsWith(u'~'))
        return Engine::SQLite;
    return Engine::PostgreSQL;
}

Engine Connection::engine() const {
    return engineOf(server_);
}

QString Connection::defaultDataFolder() {
    if (const QByteArray env = qgetenv("QUORVANTA_DATA"); !env.isEmpty()) return QString::fromUtf8(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/quorvanta");
}

QString Connection::workFolder() {
    return defaultDataFolder() + QLatin1Char('/');
}

QString Connection::sqliteFile(const QString &folder, const QString &database) {
    const QString dir = folder.trimmed().isEmpty() ? defaultDataFolder() : folder.trimmed();
    return QDir(dir).filePath(database.trimmed().toLower() + QStringLiteral(".sqlite"));
}

bool Connection::connected() const {
    return db_.isValid() && db_.isOpen();
}

void Connection::connect() {
    open(false);
}
void Connection::connectCreating() {
    open(true);
}

void Connection::disconnect() {
    lectura::antesDe(*this, nullptr, QStringLiteral("(cierre de la conexión)"));
    // What is still queued is read (and a refusal dropped): the session ends.
    pipeline::drop(*this, true);
    // Statements prepared on this session die with it.
    statements_.clear();
    statementCount_ = 0;
    idleCheckpoint_.reset();
    checkpointQueued_ = false;
    if (db_.isValid() && db_.isOpen()) db_.close();
    fijaProfundidad(depth_, 0);
    beginPending_ = false;
    savepointsPending_.clear();
    pendingRelease_ = 0;
    refusedAt_ = 0;
    refusalText_.clear();
    refusalQueued_ = false;
    levelWrites_.clear();
    levelJoined_.clear();
    commitChecks_.clear();
}

void Connection::open(bool create) {
    disconnect();
    if (database_.trimmed().isEmpty()) throw DbError(QStringLiteral("No se indicó la base de datos."));
    if (engine() == Engine::SQLite)
        openSqlite(create);
    else
        openPostgres(create);
    // Unique in the process, so a session can be told from every other one
    // (statement and knowledge caches are keyed by it).
    static QAtomicInteger<quint64> sessions;
    generation_ = sessions.fetchAndAddRelaxed(1) + 1;
}

void Connection::openSqlite(bool create) {
    const QString central = sqliteFile(server_, QString::fromLatin1(CentralDatabase));
    const bool isCentral = database_.trimmed().compare(QLatin1String(CentralDatabase), Qt::CaseInsensitive) == 0;
    const QString file = sqliteFile(server_, database_);
    if (!create && !QFileInfo::exists(file))
        throw DbError(
            QStringLiteral("No se puede abrir la base de datos \"%1\": no existe el archivo %2.").arg(database_, file));
    if (create) QDir().mkpath(QFileInfo(file).absolutePath());

    if (!QSqlDatabase::contains(name_)) QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_ = QSqlDatabase::database(name_, false);
    if (db_.driverName() != QLatin1String("QSQLITE")) {
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    }
    // The central connection keeps an empty main database and reaches the
    // central file as conta_general, exactly as a firm connection does.
    db_.setDatabaseName(isCentral && !create ? QStringLiteral(":memory:") : file);
    // A writer waits up to 10 s for another connection's write to end.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db_.open()) throw DbError(errorText(db_.lastError()));
    registerSqliteFunctions();
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Statements and ledgers read a firm's tables whole: with SQLite's
    // default cache of 2 MB every run read the same pages from the system
    // again, and sorts and groupings wrote temporary files.  The cache grows
    // only as far as it is used.
    execute(QStringLiteral("PRAGMA cache_size = -65536"));
    // This also keeps a write's statement journals in memory, as a chain of
    // 1 KB pieces that the end of each statement which may stop halfway
    // walks from its start inside a savepoint: in a savepoint that changes
    // many pages already stored, each such statement costs more than the one
    // before.  The journal in a file (temp_store at FILE when the write
    // begins) grows nothing, but writes each page it keeps: measured slower
    // in the import's blocks, where the savepoints change few stored pages.
    execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    if (!isCentral || !create) {
        if (QFileInfo::exists(central)) {
            QSqlQuery q(db_);
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS conta_general"));
            q.addBindValue(central);
            if (!q.exec()) throw DbError(errorText(q.lastError()));
        } else if (!create) {
            throw DbError(QStringLiteral("No existe la base de datos central en %1.").arg(central));
        }
    }
    if (!isCentral || create) execute(QStringLiteral("PRAGMA journal_mode = WAL"));
}

sqlite3 *Connection::sqliteHandle() const {
    const QVariant v = db_.isValid() ? db_.driver()->handle() : QVariant();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.data()) : nullptr;
}

void Connection::registerSqliteFunctions() {
    sqlite3 *h = sqliteHandle();
    if (!h) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "year", 1, flags, nullptr, sqlYear, nullptr, nullptr);
    sqlite3_create_function(h, "month", 1, flags, nullptr, sqlMonth, nullptr, nullptr);
    sqlite3_create_function(h, "day", 1, flags, nullptr, sqlDay, nullptr, nullptr);
    sqlite3_create_function(h, "numdia", 1, flags, nullptr, sqlDayNumber, nullptr, nullptr);
    sqlite3_create_function(h, "upper", 1, flags, nullptr, sqlUpper, nullptr, nullptr);
    sqlite3_create_function(h, "lower", 1, flags, nullptr, sqlLower, nullptr, nullptr);
    sqlite3_create_function(h, "sinacentos", 1, flags, nullptr, sqlSinAcentos, nullptr, nullptr);
    sqlite3_create_function(h, "muldiv", 3, flags, nullptr, sqlMulDiv, nullptr, nullptr);
    sqlite3_wal_hook(h, &Connection::walCommitted, this);
}

namespace {
// Pages of write-ahead log after which a commit asks for the log to be
// copied into the database (SQLite's own mark), and after which the commit
// copies it itself.
constexpr int CheckpointMark = 1000;
constexpr int CheckpointInCommitMark = 4000;
}  // namespace

// The checkpoint writes the log's pages into the database file and waits for
// the disk (one more sync of the whole file).  SQLite runs it inside the
// commit that passes its mark: one save in some twenty took twice as long as
// the others.  Here the commit that passes the mark leaves it to the event
// loop, which runs it when the save has returned to its window; a commit in
// a thread with no event loop (a batch) runs it at once, as SQLite would.
// Passive: it copies what no reader still needs and never waits.  The log
// stays bounded when the loop is not reached in time (a long import in the
// window's own thread): the commit that passes four times the mark copies it.
int Connection::walCommitted(void *self, sqlite3 *h, const char *db, int frames) {
    auto *c = static_cast<Connection *>(self);
    if (frames < CheckpointMark) return SQLITE_OK;
    if (frames >= CheckpointInCommitMark || !QAbstractEventDispatcher::instance()) {
        sqlite3_wal_checkpoint_v2(h, db, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    if (!c->checkpointQueued_) {
        if (!c->idleCheckpoint_) c->idleCheckpoint_ = std::make_unique<QObject>();
        c->checkpointQueued_ = true;
        QTimer::singleShot(0, c->idleCheckpoint_.get(), [c] { c->checkpointWhenIdle(); });
    }
    return SQLITE_OK;
}

void Connection::checkpointWhenIdle() {
    checkpointQueued_ = false;
    // A unit open meanwhile (a nested loop): its commit asks again.
    if (depth_ > 0 || !connected()) return;
    if (sqlite3 *h = sqliteHandle()) sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Connection::openPostgres(bool create) {
    const PgServer pg = parsePg(server_);
    auto prepare = [&](const QString &dbname) {
        if (QSqlDatabase::contains(name_)) {
            db_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
        }
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        db_.setHostName(pg.host);
        db_.setPort(pg.port);
        db_.setDatabaseName(dbname);
        db_.setUserName(user_);
        db_.setPassword(password_);
        db_.setConnectOptions(QStringLiteral("connect_timeout=%1;options='%2'").arg(timeout_).arg(QLatin1String(PlanRule)));
    };
    prepare(pg.installation);
    if (!db_.open()) {
        const QString firstError = errorText(db_.lastError());
        if (!create) throw DbError(firstError);
        // Create the installation database from the maintenance database.
        prepare(QStringLiteral("postgres"));
        if (!db_.open()) throw DbError(errorText(db_.lastError()));
        execute(QStringLiteral("CREATE DATABASE %1").arg(quoteIdent(pg.installation)));
        db_.close();
        prepare(pg.installation);
        if (!db_.open()) throw DbError(errorText(db_.lastError()));
    }
    const QString schema = database_.trimmed().toLower();
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
    q.addBindValue(schema);
    if (!q.exec()) throw DbError(errorText(q.lastError()));
    if (!q.next()) {
        if (!create) {
            db_.close();
            throw DbError(
                QStringLiteral("No existe la base de datos \"%1\" en el servidor %2.").arg(database_, server_));
        }
        execute(QStringLiteral("CREATE SCHEMA %1").arg(quoteIdent(schema)));
    }
    q.finish();
    if (schema == QLatin1String(CentralDatabase))
        execute(QStringLiteral("SET search_path TO conta_general, public"));
    else
        execute(QStringLiteral("SET search_path TO %1, conta_general, public").arg(quoteIdent(schema)));
    execute(QStringLiteral("SET client_min_messages TO warning"));
}

void Connection::execute(const QString &sql) {
    ++writes_;
    for (const TableWrite &w : tablesWrittenBy(sql)) noteTableWrite(*this, w);
    control(sql);
}

void Connection::control(const QString &sql) {
    if (!connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    pipeline::sync(*this);
    lectura::antesDe(*this, nullptr, sql);
    if (engine() == Engine::SQLite) {
        // Savepoints and their releases come once per procedure call: their
        // statements are kept prepared like any other.
        std::unique_ptr<QSqlQuery> q = takeStatement(sql);
        if (!q) {
            q = std::make_unique<QSqlQuery>(db_);
            if (!q->prepare(sql)) throw DbError(errorText(q->lastError()));
        }
        const bool ok = q->exec();
        const QString error = ok ? QString() : errorText(q->lastError());
        giveBackStatement(sql, std::move(q));
        if (!ok) throw DbError(error);
        return;
    }
    // A statement run this way carries the unit's BEGIN and the levels'
    // savepoints not sent yet in front of it: one round trip.
    QString texto = takeBegin() ? QStringLiteral("BEGIN; ") : QString();
    for (const QString &punto : takeSavepoints()) texto += punto + QStringLiteral("; ");
    QSqlQuery q(db_);
    countWait();
    if (!q.exec(texto + sql)) throw DbError(errorText(q.lastError()));
}

QStringList Connection::takeSavepoints() {
    QStringList textos;
    for (const int nivel : savepointsPending_) {
        if (pendingRelease_ == nivel) {
            textos << QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(nivel);
            pendingRelease_ = 0;
        }
        textos << QStringLiteral("SAVEPOINT qv_sp%1").arg(nivel);
    }
    savepointsPending_.clear();
    return textos;
}

QSqlDriver *Connection::driver() const {
    return db_.driver();
}

void Connection::beginNow() {
    const bool begin = takeBegin();
    const QStringList puntos = takeSavepoints();
    if (!begin && puntos.isEmpty()) return;
    countWait();
    if (puntos.isEmpty()) {
        if (!db_.transaction()) throw DbError(errorText(db_.lastError()));
        return;
    }
    QSqlQuery q(db_);
    if (!q.exec((begin ? QStringLiteral("BEGIN; ") : QString()) + puntos.join(QStringLiteral("; "))))
        throw DbError(errorText(q.lastError()));
}

namespace {
// Enough for every statement of the procedures a session runs; past it the
// idle ones are dropped and prepared again when needed.
constexpr int MaxIdleStatements = 512;
}  // namespace

std::unique_ptr<QSqlQuery> Connection::takeStatement(const QString &text) {
    return takeStatement(text, qHash(text));
}

void Connection::giveBackStatement(const QString &text, std::unique_ptr<QSqlQuery> statement) {
    giveBackStatement(text, qHash(text), std::move(statement));
}

std::unique_ptr<QSqlQuery> Connection::takeStatement(const QString &text, size_t hash) {
    return takeBoundStatement(text, hash).statement;
}

void Connection::giveBackStatement(const QString &text, size_t hash, std::unique_ptr<QSqlQuery> statement) {
    giveBackStatement(text, hash, std::move(statement), {});
}

Connection::IdleStatement Connection::takeBoundStatement(const QString &text, size_t hash) {
    auto it = statements_.find(StatementKey{text, hash});
    if (it == statements_.end() || it->second.empty()) return {};
    IdleStatement q = std::move(it->second.back());
    it->second.pop_back();
    --statementCount_;
    return q;
}

void Connection::giveBackStatement(const QString &text, size_t hash, std::unique_ptr<QSqlQuery> statement,
                                   QVariantList bound) {
    if (!statement || !connected()) return;
    statement->finish();
    if (statementCount_ >= MaxIdleStatements) {
        statements_.clear();
        statementCount_ = 0;
    }
    statements_[StatementKey{text, hash}].push_back({std::move(statement), std::move(bound)});
    ++statementCount_;
}

void Connection::beginLevel(bool joinEnclosing) {
    if (joinEnclosing && depth_ > 0) {
        levelWrites_.push_back(writes_);
        levelJoined_.push_back(true);
        fijaProfundidad(depth_, depth_ + 1);
        return;
    }
    pipeline::sync(*this);
    if (depth_ == 0) {
        if (engine() == Engine::SQLite) {
            // Take the write lock now: a transaction that reads first and
            // writes later would otherwise fail at once (SQLITE_BUSY, no
            // waiting) when another connection wrote in between; IMMEDIATE
            // waits for the lock up to the busy timeout instead.  It also
            // makes "read the last number, write the next" safe.
            control(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            // Sent with the unit's first statement (beginNow, takeBegin).
            lectura::antesDe(*this, nullptr, QStringLiteral("BEGIN"));
            beginPending_ = true;
        }
    } else if (engine() == Engine::PostgreSQL) {
        // On the server the savepoint goes with the level's first statement
        // (takeSavepoints), with the release of this level's previous one
        // when that was left for now: no round trip of its own.
        savepointsPending_.push_back(depth_);
    } else {
        control(QStringLiteral("SAVEPOINT qv_sp%1").arg(depth_));
    }
    levelWrites_.push_back(writes_);
    levelJoined_.push_back(false);
    fijaProfundidad(depth_, depth_ + 1);
}

bool Connection::insideSavepoint() const {
    for (std::size_t i = 1; i < levelJoined_.size(); ++i)
        if (!levelJoined_[i]) return true;
    return false;
}

void Connection::markRefused(const QString &message, bool queuedStep) {
    if (depth_ <= 0) return;
    ++refusals_;
    if (refusedAt_ == 0) {
        refusal_ = refusals_;
        refusalText_ = message.trimmed();
        refusalQueued_ = queuedStep;
        if (queuedStep) queuedWords_ = message;
    }
    if (refusedAt_ == 0 || depth_ < refusedAt_) refusedAt_ = depth_;
}

QString Connection::wordRefusal(quint64 after, const QString &message) {
    if (const QString queued = queuedRefusal(after); !queued.isEmpty()) return queued;
    if (refusedAt_ > 0 && refusal_ > after && !message.trimmed().isEmpty()) refusalText_ = message.trimmed();
    return message;
}

QString Connection::queuedRefusal(quint64 after) const {
    return refusedAt_ > 0 && refusal_ > after && refusalQueued_ ? queuedWords_ : QString();
}

void Connection::commitLevel() {
    if (depth_ <= 0) return;
    // A queued write the server refused is a refused step of this level.  A
    // unit that ends with writes still queued sends its COMMIT with them:
    // one wait for both, and a refusal among them leaves the COMMIT unrun.
    bool committed = false;
    const bool unitEnds = depth_ == 1 && (levelJoined_.empty() || !levelJoined_.back());
    if (unitEnds && refusedAt_ == 0) {
        committed = checkAndCommitQueued();
    } else {
        pipeline::settle(*this);
    }
    fijaProfundidad(depth_, depth_ - 1);
    if (!levelWrites_.empty()) levelWrites_.pop_back();
    const bool joined = !levelJoined_.empty() && levelJoined_.back();
    if (!levelJoined_.empty()) levelJoined_.pop_back();
    // An outer level's end releases (or undoes) every savepoint inside it.
    if (pendingRelease_ > depth_) pendingRelease_ = 0;
    // A refused step's writes pass to the level around, and never reach a
    // commit of the whole unit.
    if (depth_ > 0 && refusedAt_ > depth_) refusedAt_ = depth_;
    if (depth_ == 0) {
        commitChecks_.clear();
        savepointsPending_.clear();
    }
    if (depth_ == 0 && refusedAt_ > 0) {
        refusedAt_ = 0;
        lectura::antesDe(*this, nullptr, QStringLiteral("ROLLBACK"));
        // A unit never begun on the server has nothing there to undo.
        if (!takeBegin()) {
            countWait();
            db_.rollback();
        }
        const QString text = refusalText_.trimmed().isEmpty()
                                 ? QStringLiteral("No se guardó la operación: uno de sus pasos fue rechazado.")
                                 : refusalText_;
        refusalText_.clear();
        refusalQueued_ = false;
        throw DbError(text);
    }
    if (depth_ == 0 && committed) {
        ++commits_;
    } else if (depth_ == 0 && takeBegin()) {
        // Nothing was sent inside the unit: nothing to commit.
        ++commits_;
    } else if (depth_ == 0) {
        lectura::antesDe(*this, nullptr, QStringLiteral("COMMIT"));
        countWait();
        if (!db_.commit()) {
            const QString text = errorText(db_.lastError());
            db_.rollback();
            throw DbError(text);
        }
        ++commits_;
    } else if (joined) {
        // No savepoint of its own: its work is already the level around's.
    } else if (engine() == Engine::PostgreSQL) {
        // On the server every statement is a round trip: the release goes
        // with the next savepoint of this level (a procedure run per line of
        // an operation), or with the end of the level around it.  The
        // savepoint's work is kept either way.  A savepoint never sent (the
        // level sent nothing) has nothing to release.
        if (!savepointsPending_.empty() && savepointsPending_.back() == depth_)
            savepointsPending_.pop_back();
        else
            pendingRelease_ = depth_;
    } else {
        control(QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(depth_));
    }
}

Connection::CommitCheck *Connection::commitCheck(const void *key) const {
    for (const auto &[k, check] : commitChecks_)
        if (k == key) return check.get();
    return nullptr;
}

void Connection::addCommitCheck(const void *key, std::unique_ptr<CommitCheck> check) {
    if (depth_ <= 0 || !check) return;
    for (auto &[k, kept] : commitChecks_)
        if (k == key) {
            kept = std::move(check);
            return;
        }
    commitChecks_.emplace_back(key, std::move(check));
}

bool Connection::checkAndCommitQueued() {
    // Taken off the unit first: a check's own statements end no unit.
    std::vector<std::pair<const void *, std::unique_ptr<CommitCheck>>> checks = std::move(commitChecks_);
    commitChecks_.clear();
    const auto refusalOf = [&checks](const QString &otherwise) {
        for (const auto &entry : checks)
            if (QString message = entry.second->refusal(); !message.trimmed().isEmpty()) return message;
        return otherwise;
    };
    try {
        for (const auto &entry : checks) entry.second->send(*this);
        // Answered already (SQLite, or a session that could not queue them):
        // a refusal keeps the COMMIT from being sent at all.
        if (!checks.empty() && queuedStatements(*this) == 0) {
            if (const QString message = refusalOf({}); !message.isEmpty()) {
                markRefused(message);
                return false;
            }
        }
        return pipeline::commitQueued(*this);
    } catch (const DbError &e) {
        markRefused(refusalOf(e.text()));
    }
    return false;
}

void Connection::rollbackLevel() {
    if (depth_ <= 0) return;
    SessionCatalogue::noteRollback();
    // What is queued goes with the level (a refusal among it too).
    pipeline::drop(*this, false);
    fijaProfundidad(depth_, depth_ - 1);
    if (pendingRelease_ > depth_) pendingRelease_ = 0;
    if (!levelJoined_.empty() && levelJoined_.back()) {
        // Nothing of its own to roll back to: its writes stay in the level
        // around until that one is undone, so that level is refused (the
        // first refusal's message kept, a refused step inside it too).
        // A level that wrote nothing leaves nothing to undo.
        levelJoined_.pop_back();
        const quint64 antes = levelWrites_.empty() ? 0 : levelWrites_.back();
        if (!levelWrites_.empty()) levelWrites_.pop_back();
        if (writes_ != antes || refusedAt_ > depth_)
            markRefused(QStringLiteral("No se guardó la operación: uno de sus pasos fue rechazado."));
        return;
    }
    if (!levelJoined_.empty()) levelJoined_.pop_back();
    // The level undone takes its writes, a refused step's too, with it.
    if (refusedAt_ > depth_) {
        refusedAt_ = 0;
        refusalText_.clear();
        refusalQueued_ = false;
    }
    if (!levelWrites_.empty()) {
        writes_ = levelWrites_.back();
        levelWrites_.pop_back();
    }
    lectura::antesDe(*this, nullptr, QStringLiteral("ROLLBACK"));
    if (depth_ == 0) {
        commitChecks_.clear();
        savepointsPending_.clear();
        if (!takeBegin()) {
            countWait();
            db_.rollback();
        }
    } else if (!savepointsPending_.empty() && savepointsPending_.back() == depth_) {
        // The level sent nothing: its savepoint never reached the server.
        savepointsPending_.pop_back();
    } else {
        QSqlQuery q(db_);
        countWait();
        countWait();
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT qv_sp%1").arg(depth_));
        q.exec(QStringLiteral("RELEASE SAVEPOINT qv_sp%1").arg(depth_));
    }
}

}  // namespace qv::db
