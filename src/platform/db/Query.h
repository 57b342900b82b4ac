#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/SerialSequence.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// libpq's answer of a statement (PGresult).
struct pg_result;

namespace qv::db {

class SqliteRows;

// Converts a value to what both engines store: Currency as its raw
// ten-thousandths, flags as 0/1, dates as 'yyyy-mm-dd', date-times as
// 'yyyy-mm-dd hh:mm:ss'.
QVariant storageValue(const QVariant &value);

// SQLite with a savepoint of the session open (Connection::insideSavepoint):
// a write that may change several rows and stop halfway (rows of VALUES,
// INSERT ... SELECT, RETURNING, an UPDATE not by its key) gets a statement
// journal of its own there, kept on top of the savepoint's and walked from
// its start when the statement ends, so each such statement costs more than
// the one before as the savepoint grows.  Writes made there go one row of
// plain values at a time (an UPDATE by its key), their checks read first
// (the unit holds the file's write lock: nothing moves between the read and
// the write), and each row's id is its rowid (Query::execRowId).  Outside a
// savepoint the journal ends with its statement: a statement of many rows
// costs less than its rows one by one.
bool rowByRow(const Connection &c);

// SQL with ":name" parameters.  The text is prepared once and may be run many
// times with new values.  Values are always bound, never pasted into the text.
class Query {
public:
    explicit Query(Connection &connection, const QString &sql = {});
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void setSql(const QString &sql);
    const QString &sql() const { return sql_; }
    // The distinct parameter names of the text, in order of first appearance.
    const QStringList &paramNames() const { return names_; }
    bool hasParam(const QString &name) const;

    // Sets a parameter; throws DbError when the text has no such parameter.
    Query &bind(const QString &name, const QVariant &value);
    // The kinds a caller names are written straight in their stored form
    // (as bind of a QVariant would store them), over the value of the last
    // run when it is of the same kind.
    Query &bind(const QString &name, Currency value) { return put(name, qint64(value.raw())); }
    // An exchange rate or equivalence binds as its raw count of 10^-10 units.
    Query &bind(const QString &name, Rate value) { return put(name, qint64(value.raw())); }
    Query &bind(const QString &name, bool value) { return put(name, value ? 1 : 0); }
    Query &bind(const QString &name, int value) { return put(name, value); }
    Query &bind(const QString &name, qint64 value) { return put(name, value); }
    Query &bind(const QString &name, const QString &value) { return put(name, value); }
    Query &bind(const QString &name, const char *value) { return put(name, QString::fromUtf8(value)); }
    Query &bind(const QString &name, const QDate &value) { return bind(name, QVariant(value)); }
    Query &bind(const QString &name, double value) { return put(name, value); }
    // Sets the parameter at that place of paramNames(): a statement of many
    // rows binds each value without looking its name up among hundreds.
    Query &bindAt(int index, const QVariant &value);
    QVariant boundValue(const QString &name) const;
    // The value bound at that place of paramNames() (invalid when none is).
    const QVariant &boundValueAt(int index) const {
        static const QVariant none;
        return index >= 0 && index < values_.size() ? values_[index] : none;
    }
    // Every value bound, one per place of paramNames() (invalid where none
    // is), one after another.
    const QVariant *boundValues() const { return values_.constData(); }
    // The place of a parameter in paramNames() (-1 when the text has none):
    // one lookup, whatever the number of parameters.
    int paramIndex(const QString &name) const;
    void clearParams();

    // Runs a statement that returns rows and moves to the first one.
    void open();
    // Runs a statement without rows; gives the number of rows it changed.
    int exec();
    // SQLite only: runs an INSERT and gives the rowid of the row it wrote (0
    // when it wrote none), what "RETURNING id" would give without a result
    // set the engine builds and hands back row by row.
    qint64 execRowId();
    void close();
    bool active() const { return active_; }

    bool eof() const { return eof_; }
    void next();
    bool isEmpty() const { return eof_ && rowNo_ == 0; }

    QStringList fieldNames() const;
    bool hasField(const QString &name) const;
    Field field(const QString &name) const;
    Field operator[](const QString &name) const { return field(name); }
    // The position of a column of the open result (-1 when there is none) and
    // the raw value at a position of the current row (invalid at eof): a long
    // listing reads its columns by position instead of by name per value.
    int fieldIndex(const QString &name) const;
    QVariant value(int index) const;
    // The value at a position of the current row as field text (what
    // Field::asString() gives: NULL the null text), and whether it is NULL.
    // A whole result on PostgreSQL (setFetchWhole) gives the integer and
    // text columns' texts straight from the server's answer, without a
    // value made of each first: a listing of a hundred thousand rows reads
    // near a million of them.
    QString text(int index) const;
    bool isNull(int index) const;
    // The day at a position of the current row: what Field::asDate() gives
    // of value(index), read straight from the stored text "yyyy-MM-dd..."
    // where the engine hands it over (a whole result on PostgreSQL, a row
    // stepped straight on SQLite), without a date and time made first.
    QDate date(int index) const;
    // The stored UTF-8 of a value whose text() is that text as it stands (a
    // text or, on PostgreSQL, an integer of a whole answer; a text stepped
    // straight on SQLite), valid until the next row: false for NULL and any
    // other value (read then its text()).
    bool storedText(int index, const char *&texto, int &largo) const;
    // The number of rows of the open result when it is known before they are
    // read (a whole result on PostgreSQL), so a reader can make room for
    // them; -1 otherwise.
    int knownRows() const;
    // Whether the column at that place of the open result is stored as a
    // BIGINT, the program's fixed point (Currency's ten-thousandths, a
    // Rate's raw count): declared so in its table, through views, on
    // SQLite; of type int8 on PostgreSQL.  What prints or shows a result
    // column by column reads such a column as its value, never its raw
    // integer.  False for an expression SQLite cannot trace to a column and
    // for "numfactura", the one BIGINT column of plain whole numbers.
    bool storedAsFixedPoint(int index) const;
    // Takes the whole result in one piece when the statement runs (the next
    // open) instead of row by row: on PostgreSQL a statement read forward
    // only gets one driver result per row, which costs more than the rows
    // themselves for a listing of many thousands that is read to the end.
    // SQLite reads row by row either way.
    void setFetchWhole(bool whole) { fetchWhole_ = whole; }
    bool fetchWhole() const { return fetchWhole_; }
    // On SQLite, a plain SELECT read to its end mostly by text() and isNull()
    // is stepped straight through the engine's own statement (the next
    // open): each column's text made once from what the engine stores, no
    // value made of every column of every row first.  value() and field()
    // give what they give otherwise.  PostgreSQL reads as before.
    void setReadDirect(bool direct) { readDirect_ = direct; }
    // Every row from the current one on, into memory (the cursor ends at eof).
    void fetchAll(class MemTable &into);
    // A statement whose every run picks its rows by a key of the same few
    // rows whatever the values (one document's, one counter's, one row's by
    // its id), so a plan made without the values is the plan made with
    // them.  On PostgreSQL, sent through the pipeline (db::queue,
    // db::queueAnswer, db::answerNow: these send it so even with nothing
    // else waiting) it runs on the plan the server keeps for it instead of
    // being planned again for each run (the session's plan rule,
    // Connection.cpp); run by open() or exec() it is planned as every
    // statement is.  Never for a read of a period, a company's or an
    // account's rows, or a number's highest: those change with the values.
    void setPlanKept(bool kept) { planKept_ = kept; }
    bool planKept() const { return planKept_; }

    Connection &connection() { return conn_; }
    // Tells the session's reserved ids that the statement is about to write
    // the tables it writes rows into (db::noteTableWrite); every road that
    // sends it calls this before it goes.
    void noteWrites() const;

private:
    // The value of a named parameter; throws DbError when the text has none.
    QVariant &slot(const QString &name);
    // A value of that kind into a named parameter's place.
    Query &put(const QString &name, int value);
    Query &put(const QString &name, qint64 value);
    Query &put(const QString &name, double value);
    Query &put(const QString &name, const QString &value);
    void prepare();
    // The connection ready for this statement: connected, the answers of
    // what was queued read, a unit of work begun on the server.
    void ready();
    void openDirect();
    // Closes and hands the statement back to the connection for reuse.
    void release();
    // Hands the values to the statement, each placeholder whose value is the
    // one it already holds from this Query's last run left as it is (the
    // driver's bind of a position costs more than the value's own write).
    void bindValues();

    Connection &conn_;
    QString sql_;
    QString positional_;
    QStringList names_;              // distinct names
    QHash<QString, int> positions_;  // place of each name in names_
    QList<int> order_;               // name index of each placeholder
    QVariantList values_;            // per distinct name
    std::unique_ptr<QSqlQuery> q_;
    // The rows of the last open stepped straight on SQLite (setReadDirect).
    std::unique_ptr<SqliteRows> direct_;
    QVariantList bound_;         // per placeholder, what q_ holds from this Query (empty: nothing known)
    quint64 preparedFor_ = 0;    // connection session the statement was prepared on
    size_t positionalHash_ = 0;  // qHash of positional_, for the connection's statements
    // The columns of the last open result: its record, and its names with
    // their places only once a caller asks by name (knowColumns).
    void knowColumns() const;
    QSqlRecord record_;
    int columnCount_ = 0;
    mutable bool columnsKnown_ = true;
    mutable QStringList columns_;
    mutable QHash<QString, int> fieldIndex_;
    // The whole answer of the last open on PostgreSQL (libpq's result, held
    // by the driver's statement) and, once a value or text is first asked,
    // how each of its columns is read: from its own text as an integer or a
    // text, or through the driver; a day or a moment (date, timestamp) from
    // its text as the driver would make it.
    enum : char { kPorDriver = 0, kTexto = 1, kInt64 = 2, kInt32 = 3, kFecha = 4, kFechaHora = 5 };
    char answerKind(int index) const;
    const ::pg_result *answer_ = nullptr;
    mutable std::vector<char> ownText_;
    bool active_ = false;
    bool eof_ = true;
    bool fetchWhole_ = false;
    bool readDirect_ = false;
    bool planKept_ = false;
    // Counts a run by the driver among the connection's waits and among its
    // statements planned at each run (Pipeline.cpp).
    void countRun();
    bool reads_ = false;        // a plain SELECT
    QList<TableWrite> writes_;  // the tables it writes rows into
    int rowNo_ = 0;
};

}  // namespace qv::db
