#pragma once

#include "platform/db/DbError.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QObject;
struct sqlite3;

class QSqlDriver;
class QSqlQuery;

namespace qv::db {

enum class Engine { SQLite, PostgreSQL };

// The name under which the central database is reached from every connection.
inline constexpr const char *CentralDatabase = "conta_general";

// One database connection that can be re-pointed: disconnect, set server,
// database, user and password, connect.
//
// The server text chooses the engine.  Empty, or a folder, means SQLite files:
// one file "<database>.sqlite" per database in that folder (the data folder
// when empty), with the central database attached as conta_general.
// "host[:port][/installation]" means PostgreSQL: one PostgreSQL database for
// the installation (default "quorvanta") and one schema per database name,
// searched before conta_general.
class Connection {
public:
    explicit Connection(const QString &name = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setServer(const QString &server) { server_ = server; }
    void setDatabase(const QString &database) { database_ = database; }
    void setUser(const QString &user) { user_ = user; }
    void setPassword(const QString &password) { password_ = password; }
    void setConnectTimeout(int seconds) { timeout_ = seconds; }
    const QString &server() const { return server_; }
    const QString &database() const { return database_; }
    const QString &user() const { return user_; }

    // Opens the connection; throws DbError with a Spanish text when the
    // database does not exist or cannot be reached.
    void connect();
    // Like connect(), but creates an empty database first when it is missing
    // (used by the schema runner only).
    void connectCreating();
    void disconnect();
    bool connected() const;

    Engine engine() const;
    static Engine engineOf(const QString &server);
    // The session as Qt's driver holds it, for a caller that runs its own
    // statements on it: a unit of work opened and not yet begun on the
    // server is begun first (see beginPending), so they run inside it.
    QSqlDatabase &handle() {
        beginNow();
        return db_;
    }
    // The driver alone, for a caller that reaches the server itself and
    // sends a pending BEGIN its own way (the pipeline).
    QSqlDriver *driver() const;
    // The SQLite handle beneath the driver, for a caller that runs SQLite's
    // own calls on the session; null when the session is not SQLite's.
    sqlite3 *sqliteHandle() const;
    // Goes up on every open, so statements prepared on an earlier session are
    // prepared again; unique in the process (no two sessions share one).
    quint64 generation() const { return generation_; }
    const QString &connectionName() const { return name_; }

    // Runs one statement without results; throws DbError.
    void execute(const QString &sql);

    // Transaction depth management (used by Transaction): the first level
    // begins a transaction (BEGIN IMMEDIATE on SQLite), deeper levels are
    // savepoints.  On PostgreSQL the first level's BEGIN is not sent on its
    // own: it goes first in the unit's first pipelined batch (one wait
    // less), or just before the unit's first statement sent any other way,
    // or in front of its first savepoint; a unit that sends nothing sends
    // neither BEGIN nor COMMIT.
    int transactionDepth() const { return depth_; }
    // `joinEnclosing` inside an open transaction: a level of its own in the
    // count and the refusals, but no savepoint (nothing sent): its commit
    // keeps its work in the level around, and its rollback, which cannot
    // undo that work alone, marks the level around refused (as a refused
    // step), so that level can only be rolled back.  For a save run inside a
    // level its caller holds for that one document and rolls back whenever
    // the save refuses (an import's document): one savepoint, not two.
    void beginLevel(bool joinEnclosing = false);
    void commitLevel();
    void rollbackLevel();
    // A savepoint is open: a level inside the unit that is not joined to
    // the one around it (an import's block, say).
    bool insideSavepoint() const;
    // PostgreSQL: a unit of work is open and its BEGIN not sent yet.
    bool beginPending() const { return beginPending_; }
    // Whether the next statement sent carries the unit's BEGIN or a level's
    // SAVEPOINT not sent yet (PostgreSQL): one wait for both.
    bool startPending() const { return beginPending_ || !savepointsPending_.empty(); }
    // Sends the pending BEGIN and savepoints now, if any (throws DbError
    // when refused).
    void beginNow();
    // For the pipeline: takes the pending BEGIN, which the caller sends
    // ahead of its first statement; false when none is pending.
    bool takeBegin() {
        const bool b = beginPending_;
        beginPending_ = false;
        return b;
    }
    // For whatever sends the next statement: the savepoints of the levels
    // begun since the last one sent (each with the release of its level's
    // previous savepoint, when that is still to send), which go after the
    // BEGIN and ahead of the statement, in order.  Empty on SQLite.
    QStringList takeSavepoints();

    // Statements that may have written (anything but a plain SELECT, and any
    // statement the database refused) run on this session and not undone
    // since (a level rolled back takes its own back off): a caller compares
    // two readings to learn whether a step left writes behind.
    quint64 writeCount() const { return writes_; }
    // Transactions this session has committed: what was made inside one is
    // there for good once this number has moved past it.
    quint64 commitCount() const { return commits_; }
    void countWrite() { ++writes_; }
    // Statements this session has had the database prepare (a statement
    // handed back and taken again is not counted twice): a caller compares
    // two readings to learn whether a step prepared anything afresh.
    quint64 prepareCount() const { return prepares_; }
    void countPrepare() { ++prepares_; }
    // The times this session sent the server something and waited for its
    // answer (a statement run at once, a statement prepared, a transaction's
    // step, a pipeline's batch read together): a caller compares two
    // readings to learn how many round trips a step cost.  SQLite, with no
    // server between, waits none.
    quint64 waitCount() const { return engine() == Engine::PostgreSQL ? waits_ : 0; }
    void countWait() { ++waits_; }
    // The statements this session sent to the server to be planned for their
    // values at that run rather than on the plan the server keeps for them
    // (Query::setPlanKept): queued (db::queue and its kin) or run by the
    // driver (Query::open, Query::exec), which plans every run.  A caller
    // compares two readings to learn whether a block's rows are planned
    // row by row.
    quint64 plannedEachRunCount() const { return plannedEachRun_; }
    void countPlannedEachRun() { ++plannedEachRun_; }

    // A step of the open transaction refused (a procedure inside a unit of
    // work, a step of a procedure's own transaction): nothing undoes its
    // writes alone, so until the level holding it is rolled back, ending the
    // transaction with a commit rolls it all back and throws DbError with the
    // first refusal's message instead.  Gives the refusal's number; outside
    // a transaction nothing is marked.
    // `queuedStep`: the message is the one a statement left queued by an
    // earlier step was given for its refusal (pipeline::wordQueued), met
    // wherever the answers were read; no later wording replaces it.
    void markRefused(const QString &message, bool queuedStep = false);
    // Refusals marked on this session so far: a caller reads it before a step
    // to learn whether the refusal the commit would throw is that step's.
    quint64 refusalCount() const { return refusals_; }
    // Words the message of the refusal kept for the window when it came after
    // the reading `after` of refusalCount() (the wrapper that called the
    // procedure knows the text of its code); nothing when an earlier refusal
    // is the one kept, or none is pending.  A queued statement's own message
    // stays: that refusal was its step's, met inside a later call's wait.
    // Gives the message the window is to show for the call: that queued
    // step's when it is the one kept, else `message`.
    QString wordRefusal(quint64 after, const QString &message);
    // The message of a queued step's refusal kept since the reading `after`,
    // as that step gave it (empty: none was met since).
    QString queuedRefusal(quint64 after) const;
    // True while a refusal spoils the open transaction.
    bool refused() const { return refusedAt_ > 0; }

    // A check of what the open unit of work wrote as a whole, run once just
    // before its outermost level commits (a unit that ends refused or rolled
    // back never runs it): a check that gives a message refuses the unit,
    // which is rolled back and throws DbError with that message, as a
    // refused step's.  The writers of a table keep in their check what they
    // wrote (commitCheck finds it again), so the check reads only that.
    class CommitCheck {
    public:
        virtual ~CommitCheck() = default;
        // Sends its statements.  On PostgreSQL they are queued (db::queue,
        // left for the unit), so they go in the batch that carries the
        // COMMIT: one wait for both, and a statement of them the server
        // refuses leaves the COMMIT unrun (a check that guards itself so).
        virtual void send(Connection &c) = 0;
        // Once their answers are in (or the unit's batch was refused): the
        // message that refuses the unit, empty when the unit passes.  Reads
        // no more, but what words its own guard's refusal (ContabilidadCuadre).
        virtual QString refusal() = 0;
    };
    // The open unit's check kept under `key` (the address of something of
    // its writer's), null when the unit holds none yet.
    CommitCheck *commitCheck(const void *key) const;
    // Keeps `check` under `key` for the open unit (replacing one kept under
    // it); outside a transaction nothing is kept.  It is dropped when the
    // unit ends, either way.
    void addCommitCheck(const void *key, std::unique_ptr<CommitCheck> check);

    // Prepared statements kept for reuse, by their text (positional "?"
    // form).  A Query takes an idle one when it prepares a text this
    // connection has prepared before and gives it back when it is done, so a
    // procedure run many times prepares its statements once per connection.
    // Two Query objects alive at once with one text each hold their own.
    // Reopening or closing the connection drops them all.
    std::unique_ptr<QSqlQuery> takeStatement(const QString &text);
    void giveBackStatement(const QString &text, std::unique_ptr<QSqlQuery> statement);
    // The same with the text's qHash (seed 0) already known: a Query keeps it
    // with its text, so a long statement is not hashed again at every run.
    std::unique_ptr<QSqlQuery> takeStatement(const QString &text, size_t hash);
    void giveBackStatement(const QString &text, size_t hash, std::unique_ptr<QSqlQuery> statement);
    // An idle statement with the values its last user bound to it, in the
    // order of its placeholders (empty when not known): the next user binds
    // only the values that differ, as a header of a hundred columns keeps
    // most of its values from one document to the next.
    struct IdleStatement {
        std::unique_ptr<QSqlQuery> statement;
        QVariantList bound;
    };
    IdleStatement takeBoundStatement(const QString &text, size_t hash);
    void giveBackStatement(const QString &text, size_t hash, std::unique_ptr<QSqlQuery> statement, QVariantList bound);

    // The data folder of the embedded engine: QUORVANTA_DATA, else the
    // user's data folder.
    static QString defaultDataFolder();
    // The folder the windows read the company's certificates from and write
    // their documents (FAC/...) under, with its trailing slash: the data
    // folder, never the program's, which an installed program cannot write.
    static QString workFolder();
    // The file of a database in a folder (SQLite only).
    static QString sqliteFile(const QString &folder, const QString &database);

private:
    void open(bool create);
    void openSqlite(bool create);
    void openPostgres(bool create);
    void registerSqliteFunctions();
    // SQLite: when the write-ahead log is copied into the database (its
    // checkpoint), see walCommitted in Connection.cpp.
    static int walCommitted(void *self, sqlite3 *h, const char *db, int frames);
    void checkpointWhenIdle();
    // Runs the unit's checks ahead of its commit (commitLevel): a check's
    // refusal marks the unit refused.  Gives whether the unit's COMMIT went
    // with the checks' statements (PostgreSQL, pipeline::commitQueued).
    bool checkAndCommitQueued();
    // Runs a transaction-control statement (not counted as a write).
    void control(const QString &sql);

    QString name_;
    QString server_, database_, user_, password_;
    int timeout_ = 40;
    int depth_ = 0;
    bool beginPending_ = false;  // PostgreSQL: the open unit's BEGIN is still to send
    int pendingRelease_ = 0;     // a savepoint level whose release is still to send (PostgreSQL)
    // PostgreSQL: the open levels whose SAVEPOINT is still to send, outermost
    // first (a level's savepoint goes with its first statement; a level that
    // sends none has nothing on the server to release or roll back to).
    std::vector<int> savepointsPending_;
    int refusedAt_ = 0;     // the outermost level holding a refused step (0: none)
    quint64 refusal_ = 0;   // the number of the refusal kept (its message is the commit's)
    quint64 refusals_ = 0;  // refusals marked on this session
    QString refusalText_;
    bool refusalQueued_ = false;  // the kept message is a queued step's own
    QString queuedWords_;         // that message as the step gave it
    quint64 writes_ = 0;
    quint64 prepares_ = 0;
    quint64 waits_ = 0;
    quint64 plannedEachRun_ = 0;
    quint64 commits_ = 0;
    std::vector<quint64> levelWrites_;  // writes_ when each open level began: undoing it restores that
    std::vector<bool> levelJoined_;     // each open level: joined to the one around it (no savepoint)
    std::vector<std::pair<const void *, std::unique_ptr<CommitCheck>>> commitChecks_;  // the open unit's
    quint64 generation_ = 0;
    QSqlDatabase db_;
    // SQLite: what the checkpoint queued for the event loop belongs to (gone
    // with the session, and a checkpoint still queued with it).
    std::unique_ptr<QObject> idleCheckpoint_;
    bool checkpointQueued_ = false;
    // The idle statements by their text and its hash (hashed once per text).
    struct StatementKey {
        QString text;
        size_t hash;
        bool operator==(const StatementKey &o) const { return hash == o.hash && text == o.text; }
    };
    struct StatementKeyHash {
        size_t operator()(const StatementKey &k) const { return k.hash; }
    };
    std::unordered_map<StatementKey, std::vector<IdleStatement>, StatementKeyHash> statements_;
    int statementCount_ = 0;
};

}  // namespace qv::db
