#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Pipeline.h"

#include <QString>
#include <QVariant>
#include <cstddef>
#include <utility>
#include <vector>

namespace qv::db {

// Next numbers (movement, entry, folio, voucher, cheque...) allocated inside
// the write that uses them, so that two users saving at once never get the
// same number.
//
//   Transaction tr(conn);                    // or inside a procedure body
//   const qint64 folio = Numbering::next(conn, "facturas", "numfactura",
//                                        {{"idempresa", idEmpresa}, {"serie", serie},
//                                         {"eselectronica", 1}});
//   ... INSERT the row with that folio ...
//   tr.commit();
//
// The scope is the columns (and their values) that, together with the
// numbered column, make up the unique key behind the number; an empty scope
// numbers the whole table.  The next number is one more than the larger of
// the highest number stored in the table within that scope, the highest ever
// handed out for it, and `first - 1` (a series that starts at its initial
// folio).
//
// How it stays safe: a counters table `qv_numeradores` (table, column,
// scope → last number), created on first use in the schema (or attached
// database) that holds the numbered table, keeps one row per scope.  next()
// is one statement, an INSERT ... ON CONFLICT DO UPDATE of that row which
// sets it to one more than the larger of its own last number, the table's
// highest number within the scope and `first - 1`, and returns it.  On
// PostgreSQL (READ COMMITTED) a second writer waits on the row until the
// first commits or rolls back, and then updates the row as the first left
// it, so both never get the same number; a plain MAX + 1 would not wait.  On SQLite every write
// transaction starts IMMEDIATE (Connection::beginLevel), so a second writer
// waits for the file's write lock (busy timeout 10 s).  Reading the table's
// highest each time keeps numbers right after rows written by other means
// (imports, scripts with explicit numbers).  proposed() locks the row first
// and then reads (a few statements).  A rolled-back write gives its number
// back; a committed reservation (reserve()) does not.
class Numbering {
public:
    using Scope = std::vector<std::pair<QString, QVariant>>;

    // A scope part whose value is written in the code itself, never taken
    // from what a user typed or the database holds (a document's kind:
    // {"tipofactura", Numbering::Fixed("Cliente")}).  It goes into the
    // read's SQL text as it is instead of as a bound value, so the server
    // can tell that a unique key limited to it (WHERE tipofactura =
    // 'Cliente') holds the scope's numbers, and a plan kept for the read
    // goes through that key's index.  Only letters, digits, blanks and
    // underscores pass (else DbError).  The counter row is the same one a
    // plain value gives.
    class Fixed {
    public:
        constexpr Fixed() = default;
        template <std::size_t N>
        consteval Fixed(const char (&text)[N]) : text_(text) {}
        QString text() const { return QString::fromUtf8(text_); }
        // As a scope's value.
        operator QVariant() const { return QVariant::fromValue(*this); }

    private:
        const char *text_ = "";
    };

    // A number taken by queueNext(): there once the connection's queued
    // answers are in (the Pipeline's finish, or whatever next waits for them).
    class Queued {
    public:
        bool answered() const;
        // The number; throws DbError when its statement got no answer (it
        // was refused, or skipped after a refused one).
        qint64 value() const;
        // The same, its answer waited for first on `c` when it has not come
        // (a number sent ahead, db::sendAhead).
        qint64 value(Connection &c) const;

    private:
        friend class Numbering;
        Answer answer_;
        QString what_;
        qint64 count_ = 1;  // a block's numbers: value() is the first of them
    };

    // Inside an open transaction of `c` (a Transaction, a StoredProc body, a
    // window's unit of work); throws DbError when none is open, or when the
    // table or a column name is not a plain name.
    static qint64 next(Connection &c, const QString &table, const QString &column, const Scope &scope = {},
                       qint64 first = 1);

    // `count` numbers in a row for a save that writes many records at once:
    // the first of them, the counter left at the last, as `count` calls of
    // next() in one statement would leave it.  A `count` below 1 is 1.
    static qint64 nextBlock(Connection &c, const QString &table, const QString &column, qint64 count,
                            const Scope &scope = {}, qint64 first = 1);

    // As next(), its statement sent on the connection's pipeline instead of
    // waited for (inside a db::Pipeline on PostgreSQL; elsewhere it runs at
    // once): a save takes its number in the same wait as the writes it
    // queues next.  The counters table is made first when it is missing.
    static Queued queueNext(Connection &c, const QString &table, const QString &column, const Scope &scope = {},
                            qint64 first = 1);
    // As nextBlock(), sent as queueNext() sends: `count` numbers in a row in
    // one statement, value() the first of them.
    static Queued queueBlock(Connection &c, const QString &table, const QString &column, qint64 count,
                             const Scope &scope = {}, qint64 first = 1);

    // Whether the open unit took `number` from the counter of that table,
    // column and scope through queueNext() or queueBlock() (and its answer
    // has come): another record cannot hold a number so taken, so the write
    // that records it may go without waiting to learn whether the number's
    // key refused it.
    static bool takenInUnit(Connection &c, const QString &table, const QString &column, const Scope &scope,
                            qint64 number);

    // A number of next() taken ahead of the write that asks for it, for a
    // save whose record is numbered inside a procedure after other waits:
    // its statement is sent as queueNext() sends it (it goes with the wait
    // of what the save asks next), and the first call of next() on the
    // connection afterwards for the same table, column, scope and `first`,
    // in the same unit and at the same level or deeper, gives it without a
    // statement of its own.  A number taken ahead and never asked for is
    // spent with the unit that commits it: a save takes ahead only what
    // each of its paths to the commit numbers.  Outside a transaction it
    // throws DbError, as next() does.
    static void takeAhead(Connection &c, const QString &table, const QString &column, const Scope &scope = {},
                          qint64 first = 1);

    // The next number of each of `scopes` (as next() gives one, in order),
    // for a save that numbers many records in scopes of their own: one
    // prepared statement, the scopes' answers waited for together.  Every
    // scope names its own counter; a scope listed twice gets two numbers.
    static std::vector<qint64> nextEach(Connection &c, const QString &table, const QString &column,
                                        const std::vector<Scope> &scopes, qint64 first = 1);

    // The number a window proposed (or its user typed) when no row of the
    // scope holds it yet, else the next one: the check runs after the
    // counter row is locked, so of two savers proposing the same number the
    // second waits and then gets the next.  A `wanted` of 0 or less, or below
    // `first`, is next().
    static qint64 proposed(Connection &c, const QString &table, const QString &column, const Scope &scope,
                           qint64 wanted, qint64 first = 1);

    // The number next() would give now, read without taking or locking
    // anything: what a window shows before its save.  Another user may take
    // it meanwhile; the save then asks proposed() with it.
    static qint64 shown(Connection &c, const QString &table, const QString &column, const Scope &scope = {},
                        qint64 first = 1);

    // The numbers proposed() would give now to each of `wanted` in turn, as
    // one save asks for them one after the other (0 or less: the next
    // number), read without taking or locking anything: what a window
    // checks its records against before the save.  Another user may take
    // some meanwhile; the save then settles them with proposed().
    static std::vector<qint64> shownFor(Connection &c, const QString &table, const QString &column, const Scope &scope,
                                        const std::vector<qint64> &wanted, qint64 first = 1);

    // How many rows of the scope hold `number` (its one field "n"), sent as
    // queueNext() sends: a save that was given a number checks it in the
    // same wait as its writes.  Worded as the scope's reads are (a value
    // equal to the text the table's partial key requires is written in).
    static Answer queueHeld(Connection &c, const QString &table, const QString &column, const Scope &scope,
                            qint64 number);

    // What the clerk is told after the commit when the number the window
    // showed was taken meanwhile and the save used `saved`; empty when the
    // record kept it.  `what` names the record with its article ("la
    // factura", "el recibo"): "El número 4 ya estaba ocupado: la factura se
    // guardó con el número 5."
    static QString takenNotice(qint64 shown, qint64 saved, const QString &what);

    // Takes the next number in a short transaction of its own and keeps it
    // taken, for a caller that must hold a number before its write starts
    // (the movement number of the saving windows).  Inside an open
    // transaction it is next().
    static qint64 reserve(Connection &c, const QString &table, const QString &column, const Scope &scope = {},
                          qint64 first = 1);
};

}  // namespace qv::db
