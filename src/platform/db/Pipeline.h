#pragma once

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"

#include <functional>
#include <memory>

namespace qv::db {

class Query;

// A stretch of a save whose writes go without waiting for each answer: while
// it lives, queue(query) on its connection sends the statement and goes on
// (PostgreSQL's pipeline mode; SQLite runs it at once, as exec() does), so a
// save's writes whose results it does not read cost one round trip together
// instead of one each.  finish() reads the answers together and throws
// DbError with the first refused statement's text (the message it was
// queued with, pipeline::wordQueued, else the server's), so a procedure's body
// that queues its writes and finishes before it answers refuses as if it had
// run them one by one; the statements queued after a refused one are not
// run.  Anything else the connection is asked in between (a query that
// reads, a transaction's step, a bulk load) waits for the queued answers
// first.  Left without finish(), the destructor reads them and marks the open
// transaction refused when one was refused, so the unit's commit rolls back
// and throws.
//
//   db::Pipeline envio(ctx.conn);
//   db::Query insercion(ctx.conn, texto);
//   for (const Renglon &r : renglones) {
//       insercion.bind(...);
//       db::queue(insercion);
//   }
//   envio.finish();
class Pipeline {
public:
    explicit Pipeline(Connection &connection);
    ~Pipeline();
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    // Waits for every answer; throws DbError with the first refusal's text.
    void finish();
    // Ends this stretch without waiting when an enclosing Pipeline of the
    // caller's is open on the connection: what it queued goes with the
    // caller's next wait (a unit's commit sends its COMMIT in that same
    // batch), and a refusal among it surfaces there.  With none open it
    // finishes.  For a body whose caller has already seen everything its
    // statements depend on.
    void leave();
    // As leave(), also with no Pipeline of the caller's open: inside a unit
    // of work what it queued goes with the unit's next wait, whatever asks
    // it (a read, the next statement that needs an answer, the commit's
    // batch), and a refusal among it surfaces there.  Outside a unit it
    // finishes.  For a step whose caller holds the unit alone, with no
    // level of its own that could be rolled back on the step's answer.
    void leaveForUnit();
    // The number (from 0, in the order they were queued in this Pipeline) of
    // the statement the server refused, once finish() has thrown; -1 when
    // none was, or the refusal came before any was sent.
    qint64 refusedStatement() const;
    // The connection's number of this stretch's first statement (the mark
    // pipeline::wordQueued takes).
    qint64 firstStatement() const { return base_; }

private:
    Connection &conn_;
    bool done_ = false;
    qint64 base_ = 0;  // the connection's statements sent before this Pipeline
};

// Runs a bound statement whose answer the caller does not need: inside a
// Pipeline on PostgreSQL it is sent and its answer read later with the
// others (a refusal then surfaces at Pipeline::finish, or wherever the
// connection next waits for the answers), otherwise it runs as exec() does
// (on PostgreSQL in one wait with the statements the unit left queued and
// its BEGIN not sent yet, when there are any: sent after them in their
// batch, a refusal among them thrown as a wait of their own would throw it).
// The values bound are taken at once; the query may be bound and queued
// again straight away.  The connection busy with a reading still streaming
// its rows runs it at once too.
void queue(Query &query);

// The form a queued reading's answer comes in from PostgreSQL: the text of
// its values (the default), or their binary form, which the server writes
// and the program reads without turning numbers into digits and back (the
// server gives one form for every column of an answer).  Binary is for a
// reading whose columns are all integers (int2, int4, int8, oid), flags,
// floating-point numbers or texts (text, varchar, bpchar, name), read by
// integer(), text() and value() as the text form reads them; a column of
// any other type (a date, a numeric) throws DbError when it is read, so a
// caller casts it to text in its statement.  SQLite, or a reading not sent
// in a pipeline, reads the same either way.
enum class AnswerForm { Text, Binary };

// The rows a queued statement answers (an INSERT's RETURNING, a locking
// UPDATE's RETURNING, a SELECT): empty until the pipeline's answers arrive
// (Pipeline::finish, or anything else the connection is asked first), then
// the rows as Query::fetchAll gives them.  A statement refused, or skipped
// after a refused one, never gets its answer.  Copies share the answer.
//
//   db::Pipeline envio(ctx.conn);
//   std::vector<db::Answer> ids;
//   for (const Renglon &r : renglones) {
//       insercion.bind(...);                       // INSERT ... RETURNING id
//       ids.push_back(db::queueAnswer(insercion));
//   }
//   envio.finish();
//   for (const db::Answer &a : ids) use(a.rows().fieldAt(0, QStringLiteral("id")));
class Answer {
public:
    Answer();
    // Whether the statement's answer arrived.
    bool answered() const;
    // Its rows; no rows (and no columns) before the answer.
    const MemTable &rows() const;
    // The first row's column (a NULL field when there is no row).
    Field field(const QString &column) const;

    // The rows read by position, as rows() holds them, without rows() made:
    // a PostgreSQL answer is kept as the server sent it and each value is
    // read from there when asked, its integers and texts straight from the
    // server's text of them (a month's reconciliation reads tens of
    // thousands of values and keeps a few of each row).  A row past the end
    // reads as NULL; a column that is not there throws DbError.
    int rowCount() const;
    // The position of a column (-1 when absent), as MemTable::columnIndex.
    int column(const QString &name) const;
    bool isNull(int row, int column) const;
    // What Field::asInt64 gives of the value (0 for NULL): also an amount
    // column's raw ten-thousandths.
    qint64 integer(int row, int column) const;
    // What Field::asString gives of it (the null text for NULL).
    QString text(int row, int column) const;
    // The value itself, as rows() holds it.
    QVariant value(int row, int column) const;

    struct State;

private:
    // A text column's text at a place, the column's last one when the same.
    QString ownText(int row, int column, int length) const;
    friend Answer queueAnswer(Query &query, AnswerForm form);
    std::shared_ptr<State> state_;
};

// Runs a bound statement whose rows the caller reads later: inside a
// Pipeline on PostgreSQL it is sent as queue() sends it and its rows kept
// when the answers arrive; otherwise it runs at once and its rows are read
// to the end straight away (on PostgreSQL in one wait with what the unit
// left queued and its pending BEGIN, as queue() runs then).  A refusal
// surfaces as queue()'s does.
Answer queueAnswer(Query &query, AnswerForm form = AnswerForm::Text);

// As queueAnswer, its rows read at once whatever is open: inside a
// caller's Pipeline the statement goes after what that Pipeline queued and
// their answers are read together, as a statement run at once reads them
// first.  On PostgreSQL one wait for all; a refusal throws DbError here.
Answer answerNow(Query &query, AnswerForm form = AnswerForm::Text);
// Waits for the answer of a statement queueAnswer sent when it has not come
// yet (the connection's queued answers read together).
void await(Connection &connection, const Answer &answer);

// Sends what is queued on the connection (a Pipeline left for the unit, or
// one still open) to the server now, without waiting for its answers: the
// server runs it while the caller waits on another connection, and the
// answers are read at this connection's next wait, as they would have been
// (a refusal among them surfaces there).  Anything queued afterwards goes
// after those answers are read.  Nothing queued, or SQLite: nothing to do.
//
//   { db::Pipeline otra(ligada); a = db::queueAnswer(q); otra.leaveForUnit(); }
//   db::sendAhead(ligada);
//   ... this book's own wait ...
//   db::await(ligada, a);   // already there
void sendAhead(Connection &connection);

// Statements queued on the connection and not answered yet.
int queuedStatements(const Connection &connection);

// The connection's own use of the pipeline, before anything else it runs.
namespace pipeline {
// A row written from its values alone (INSERT ... VALUES, with no read
// inside): its plan is the same whatever the values, so a queued one keeps
// the plan the server made (Query::setPlanKept) without being marked.
bool valuesOnly(const QString &sql);
// A transaction's step (BEGIN, SAVEPOINT, RELEASE, ROLLBACK, COMMIT, SET):
// nothing to plan, so never counted among the statements planned each run.
bool planless(const QString &sql);
// Waits for the queued statements' answers; throws DbError with the first
// refusal's text.
void sync(Connection &connection);
// Waits for them and marks the open transaction refused when one was (a
// level that ends).
void settle(Connection &connection);
// The end of a unit of work with statements still queued: COMMIT sent after
// them in the same batch, one wait for all.  False (nothing sent) when none
// is queued.  Throws DbError with the first refusal's text: a statement the
// server refused made it skip the COMMIT, and the transaction is left for
// the caller to roll back.
bool commitQueued(Connection &connection);
// Gives the statements queued from the connection's statement number `from`
// on (Pipeline::firstStatement) and not answered yet the message their
// refusal gives: the first of them the server refuses throws `message`
// instead of the server's text, wherever the answers are read (the unit's
// commit included), as its step would have answered it had it waited, and
// marks the open unit refused with it (a later step met it inside its own
// wait: its words do not replace the message, Connection::wordRefusal).
// Statements queued before `from`, and any already answered, keep theirs.
void wordQueued(Connection &connection, qint64 from, const QString &message);
// The same for their refusals whose SQLSTATE (the server's five-character
// code) is `state`: those give `message`, whatever wordQueued gave the
// others (a statement that refuses a line on purpose with a code of its
// own, and whose other refusals are the write's).  `state` is kept as it is
// given, not copied: a literal of the program's.
void wordQueued(Connection &connection, qint64 from, const QString &message, const char *state);
// The SQLSTATE of the last statement of the connection a wait found refused,
// when the step that queued it named that state for a message of its own
// (the second wordQueued); empty otherwise.  A later step whose own wait met
// that refusal tells by it which of its codes the earlier step's refusal
// was.
QByteArray refusedState(const Connection &connection);
// Waits for them and forgets the refusal and what the session prepared (the
// session ends, or a level is undone).
void drop(Connection &connection, bool sessionEnds);
// A bulk load's COPY left open on the connection between its rows (one COPY
// per table): `end` sends the rows it holds and ends the COPY, throwing
// DbError when the server refused them.  Until released, sync() runs it
// first, so whatever else the connection is asked meets the load's rows in
// the table, as it would meet a queued statement's.
void holdCopy(Connection &connection, std::function<void()> end);
void releaseCopy(Connection &connection);
}  // namespace pipeline

}  // namespace qv::db
