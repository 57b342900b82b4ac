#pragma once

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv::db {

class Pipeline;

// The one vocabulary of procedure parameters.  A procedure declares each of
// its parameters once, with one of these kinds; StoredProc::setParam converts
// whatever the caller gives to that kind, the body reads it back through
// ProcContext, and a Tfunc wrapper descriptor takes the kinds from here (it
// only names the parameters).
//
//   Integer   32-bit integer              Int64     64-bit integer (ids, numbers)
//   Text      text (empty is a value)     LongText  text where empty means null (XML)
//   Blob      bytes (empty means null)
//   Currency  money: qv::Currency, ten-thousandths (amounts, totals, balances)
//   Rate      exchange rate / equivalence: qv::Rate, raw 10^-10 as int64
//   Float     floating point: only what is documented so (percentages, days,
//             quantities, kilometres)
//   Date      a day ('yyyy-mm-dd')         DateTime  a day and time
//   Boolean   a flag (0/1)
enum class ParamKind { Integer, Int64, Text, LongText, Blob, Currency, Rate, Float, DateTime, Date, Boolean };
enum class ParamDir { In, InOut, Out };

// The Spanish name of a kind, for messages ("importe", "fecha"...).
QString paramKindName(ParamKind kind);

struct ProcParam {
    ProcParam() = default;
    ProcParam(QString n, ParamKind k, ParamDir d = ParamDir::In) : name(std::move(n)), kind(k), dir(d) {}
    ProcParam(const char *n, ParamKind k, ParamDir d = ParamDir::In) : name(QString::fromUtf8(n)), kind(k), dir(d) {}

    QString name;  // as declared, e.g. "pIDEmpresa"
    ParamKind kind = ParamKind::Integer;
    ParamDir dir = ParamDir::In;
};

struct ProcedureInfo;

// A call's values in their stored forms, one per declared parameter at its
// declared position (ProcedureInfo::params): a parameter left unset holds a
// null value.  What a caller binds and a body reads, by position; a name is
// only ever looked up to find its position.
using ParamValues = QList<QVariant>;

// What a procedure receives while it runs.
//
// Every read and write names a declared parameter ("@" and case do not
// matter); a name the procedure does not declare raises DbError, so a
// misspelling fails loudly instead of reading 0.  Each typed read converts
// from the declared kind: currency() of a Float parameter gives that amount,
// number() of a Currency parameter gives its value (never the raw integer).
class ProcContext {
public:
    // `values` by declared position (made as long as the procedure's
    // parameters when shorter).
    ProcContext(Connection &c, const ProcedureInfo &info, ParamValues &values, MemTable &rows);

    Connection &conn;

    bool isNull(const QString &name) const;
    // The stored form: Currency and Rate as their raw int64, dates as text.
    QVariant value(const QString &name) const;
    // The same for a parameter the body has looked up (procedure().param()),
    // read by its position.
    QVariant value(const ProcParam &param) const { return stored(param); }
    // The same value where the call holds it, without a copy (a body that
    // binds a whole row of them): valid while the call runs and the
    // parameter is not set again.
    const QVariant &held(const ProcParam &param) const;
    int integer(const QString &name) const;
    qint64 int64(const QString &name) const;
    QString text(const QString &name) const;
    Currency currency(const QString &name) const;
    // The same of a parameter already looked up among the procedure's
    // declared ones (db::declaredParams), for a body run many times.
    qint64 int64(const ProcParam &p) const;
    QString text(const ProcParam &p) const;
    Currency currency(const ProcParam &p) const;
    Rate rate(const QString &name) const;
    double number(const QString &name) const;
    QDate date(const QString &name) const;
    QDateTime dateTime(const QString &name) const;
    bool boolean(const QString &name) const;

    // Sets an output (or in/out) parameter, converted to its declared kind.
    void setOutput(const QString &name, const QVariant &value);
    template <typename T>
    void setOutput(const QString &name, const T &value) {
        if constexpr (std::is_same_v<T, Currency> || std::is_same_v<T, Rate>)
            setOutput(name, QVariant::fromValue(value));
        else
            setOutput(name, QVariant(value));
    }
    // The rows the procedure gives back to its caller.
    MemTable &rows() { return rows_; }

    // A step the database may refuse (a unique or foreign key, a check...):
    // runs `step` and gives false, with the refusal's text in `error`, when
    // the database refuses it.  There is no savepoint: the refusal refuses
    // the whole call, so the body answers its code at once and writes
    // nothing more (on PostgreSQL the transaction accepts no statement after
    // a refused one).  Should the body answer a success all the same, the
    // commit of its transaction, or of the caller's unit of work, rolls back
    // and throws.  Other exceptions pass on.
    //
    //   if (!ctx.attempt([&] { borraRenglones(ctx); })) return -307;
    bool attempt(const std::function<void()> &step, QString *error = nullptr);
    // As attempt(), for a step whose refusal the body then asks about (it
    // reads why, to answer the code of that cause): the refused step alone
    // is undone and the call is not marked refused, so the session goes on
    // reading and writing.  On PostgreSQL inside a unit of work the step runs
    // under a savepoint of its own, rolled back to on a refusal (there the
    // transaction accepts nothing after a refused statement otherwise); on
    // SQLite a refused statement is already undone alone.  The body answers
    // its code, and its caller rolls its unit back on it as on any code.
    //
    //   if (!ctx.attemptAndAsk([&] { inserta(ctx); }))
    //       return numeroTomado(ctx) ? -320 : -321;
    bool attemptAndAsk(const std::function<void()> &step, QString *error = nullptr);

    // Ends `stretch`, a Pipeline of the body's, with Pipeline::leave(): its
    // writes go with the caller's next wait (on PostgreSQL, with the unit's
    // COMMIT when nothing waits before it).  Should the server refuse one of
    // them there, the call counts as refused with `code`: the commit throws
    // the wrapper's text of that code, the message the call would have
    // answered had it waited (StoredProc::wordQueued).  With no Pipeline of
    // the caller's open the stretch finishes, and a refusal throws here.
    // A body whose writes answer different codes opens a stretch for each,
    // nested in the order they are queued, and leaves each with its code
    // (innermost first): a statement takes the code of the innermost
    // stretch it was queued in.
    //
    //   db::Pipeline envio(ctx.conn);
    //   db::queue(insercion);
    //   ctx.leaveQueued(envio, -133);
    //   return 1;
    void leaveQueued(Pipeline &stretch, int code);
    // As leaveQueued, also when the caller holds no Pipeline of its own: the
    // call runs in its caller's unit of work with no level between
    // (inCallersUnit), so its writes go with the unit's next wait, whatever
    // asks it (Pipeline::leaveForUnit).  A refusal whose SQLSTATE is `state`
    // counts as `stateCode` instead of `code` (a statement that refuses a
    // row on purpose, say by a division by zero, "22012").  Outside such a
    // unit the stretch finishes, and a refusal throws here.
    void leaveForUnit(Pipeline &stretch, int code, const char *state = nullptr, int stateCode = 0);
    // Whether the call runs inside its caller's unit of work with no
    // savepoint between (the unit's own level, or levels joined to it, which
    // undo nothing alone, Connection::beginLevel): a refusal then fails the
    // whole unit, whenever it surfaces before the commit, as the unit's
    // caller has no level of its own to undo it.
    bool inCallersUnit() const { return callersUnit_; }
    void setInCallersUnit(bool inside) { callersUnit_ = inside; }
    // What leaveQueued took: each stretch's code with the connection's
    // number of its first statement, in the order they were left (empty:
    // nothing left queued); `state` and `stateCode` as leaveForUnit took
    // them.
    struct QueuedCode {
        qint64 from = 0;
        int code = 0;
        const char *state = nullptr;
        int stateCode = 0;
    };
    const std::vector<QueuedCode> &queued() const { return queued_; }
    // The same, handed over to the caller once the body is done.
    std::vector<QueuedCode> takeQueued() { return std::move(queued_); }

    // The next number of `table.column` within `scope` (column → value), taken
    // inside this procedure's transaction; `first` is where an empty scope
    // starts (a series' initial folio); see Numbering.
    qint64 nextNumber(const QString &table, const QString &column,
                      const std::vector<std::pair<QString, QVariant>> &scope = {}, qint64 first = 1);

    const ProcedureInfo &procedure() const { return info_; }

private:
    const ProcParam &declared(const QString &name) const;
    QVariant stored(const ProcParam &p) const;

    const ProcedureInfo &info_;
    ParamValues &values_;
    MemTable &rows_;
    std::vector<QueuedCode> queued_;
    bool callersUnit_ = false;
};

using ProcedureBody = std::function<int(ProcContext &)>;

// How every procedure runs; no procedure and no engine has an exception.
//
//   called                       transaction              a refusal (error, result < 0,
//                                                         or 0 after writing)
//   on its own                   its own (BEGIN IMMEDIATE  rolls back what it wrote
//                                on SQLite)
//   inside a unit of work        the unit's: no savepoint  marks the unit: its commit rolls
//                                                         the unit back and throws DbError
//                                                         with the refusal's message (the
//                                                         wrapper's text of the code)
//   a step of ctx.attempt()      the call's: no savepoint  refuses the call (the body answers
//                                                         its code and writes no more)
//   writes left queued           the unit's               refused where they are answered
//   (ctx.leaveQueued)                                     (the unit's commit): the commit
//                                                         throws the wrapper's text of the
//                                                         code the body named
//
// A result of 0 that wrote nothing did nothing, and refuses nothing.  A caller
// inside a unit stops at the first refusal and reports it: a posting whose
// movement the database refuses is not a posting.  Only a level the caller
// opens itself (a Transaction inside the unit) and rolls back takes a refusal
// made inside it away with its writes.

struct ProcedureInfo {
    QString name;
    std::vector<ProcParam> params;
    ProcedureBody body;  // empty: declared, body not written yet
    // Each parameter's normalised name, by position: the key of its value.
    std::vector<QString> keys;
    // Position of each parameter by its declared spelling and by its
    // normalised name, filled when the procedure is registered: a call
    // resolves every parameter it sets or reads, so the common spellings are
    // found without building a new text.
    QHash<QString, int> positions;

    const ProcParam *param(const QString &key) const;
    // The position of a declared parameter (one of `params`).
    qsizetype positionOf(const ProcParam &p) const { return qsizetype(&p - params.data()); }
    // The normalised name of a declared parameter (one of `params`).
    const QString &keyOf(const ProcParam &p) const { return keys[std::size_t(&p - params.data())]; }
};

// The values of a package's rows, each row in the order of `names` (the
// normalised parameter names its packer wrote once), placed at their
// declared positions: the names are looked up once, not once per row.  A
// name the procedure does not declare is left out.
class NamedOrder {
public:
    NamedOrder(const ProcedureInfo &procedure, const QStringList &names);
    // A row of as many values as names: its values by position.
    ParamValues place(const QVariantList &row) const;
    // Where the parameter `name` comes in each row (its index among the
    // names); -1 when the procedure does not declare it or the list lacks it.
    qsizetype positionOfName(const QString &name) const;

private:
    const ProcedureInfo *info_;
    std::vector<qsizetype> positions_;  // per name
};

// Normalises a procedure name as callers write it: "dbo.stpAltaGuia;1",
// "[dbo].[stpX]", "stpX" all give "stpx".
QString normaliseProcedureName(const QString &name);
// Normalises a parameter name: "@pIDEmpresa" gives "pidempresa".
QString normaliseParamName(const QString &name);

// `value` converted to the parameter's declared kind, in the stored form
// ProcContext reads (Currency and Rate as raw int64, flags 0/1, dates as
// 'yyyy-mm-dd' text).  A null value stays null, and so does a blank text given
// to a number, date or flag (the parameter is empty).  A value that cannot be
// converted raises DbError naming the procedure and the parameter.
//
//   Currency  ← Currency; Rate (rounded to 4 decimals); double 1234.5 →
//               1234.5000; integer 5 → 5.0000; text "1234.50" (thousands commas allowed)
//   Rate      ← Rate; Currency; double; integer; text "17.512345"
//   Float     ← double; Currency / Rate by value (1234.5, never the raw)
//   Integer, Int64 ← integer; double rounded half away from zero; "12";
//               Currency / Rate only when whole
//   Boolean   ← bool; number (≠ 0); "true"/"false"/"t"/"f"/"1"/"0"
//   Date, DateTime ← QDate, QDateTime, 'yyyy-mm-dd[ hh:mm:ss]', 'dd/mm/yyyy';
//               an invalid (or default) QDate/QDateTime, or a text that is no
//               date, is refused; the empty date is 01/01/1900 (emptyDate())
//   Text, LongText ← anything with a text form; Blob ← bytes or text
QVariant convertParam(const ProcedureInfo &procedure, const ProcParam &param, const QVariant &value);
// The same into `into` (what was there replaced), for a caller that fills
// many calls' values in place: a value of the very type its kind stores
// is copied there without the general road's copies.
void convertParamInto(QVariant &into, const ProcedureInfo &procedure, const ProcParam &param, const QVariant &value);
// A parameter's stored value read as another kind, converted by value (a
// Float read as Currency is that amount); throws like convertParam.
QVariant readParamAs(const ProcedureInfo &procedure, const ProcParam &param, const QVariant &stored, ParamKind as);

// Every stored procedure the program may call, by normalised name.
//
// How a procedure is declared (database/procedures/<Area>.cpp):
//
//   using K = qv::db::ParamKind;   // not "using enum": its Currency and Rate
//                                  // would hide the qv::Currency and qv::Rate types
//   registro.add("stpAltaCheque;1",
//                {{"pIDEmpresa", K::Int64}, {"pNumCheque", K::Int64}, {"pImporte", K::Currency},
//                 {"pTipoCambio", K::Rate}, {"pFecha", K::DateTime}, {"pUsuario", K::Text},
//                 {"pIDCheque", K::Int64, qv::db::ParamDir::Out}},
//                [](qv::db::ProcContext &ctx) {
//                    const qv::Currency importe = ctx.currency("pImporte");
//                    ...
//                    return idCheque;   // > 0 commits, <= 0 rolls back
//                });
//
// A procedure whose body is not written yet is declared with an empty body
// (DeclaracionesTstp.cpp); writing the body replaces that declaration.  The
// declaration is the only place the parameters' kinds are written: wrappers
// and components take them from here.
class ProcedureRegistry {
public:
    ProcedureRegistry() = default;
    ProcedureRegistry(const ProcedureRegistry &) = delete;
    ProcedureRegistry &operator=(const ProcedureRegistry &) = delete;

    // The program's registry, filled by registerAll().
    static ProcedureRegistry &instance();
    // What a call runs under `name`: the procedure of the innermost
    // ScopedProcedureRegistry alive that holds it, else the program's one.
    // StoredProc and the wrappers look procedures up through here.
    static std::shared_ptr<const ProcedureInfo> lookup(const QString &name);
    // A count that moves whenever what lookup() may answer changes (a
    // procedure added to any registry, a scoped registry begun or ended): a
    // caller that keeps what it looked up keeps it while the count stays.
    static quint64 generation();

    // Registering a name again replaces the procedure; calls already holding
    // the old one keep it alive until they are done with it.  Two parameters
    // with one name are a programming error (std::logic_error).
    void add(const QString &name, std::vector<ProcParam> params, ProcedureBody body);
    std::shared_ptr<const ProcedureInfo> find(const QString &name) const;
    QStringList names() const;

private:
    QHash<QString, std::shared_ptr<const ProcedureInfo>> procs_;
};

// The declared parameter (null: not declared) of each of `names` in `info`,
// found once per declaration, list and thread while the registry's
// generation stays: a body that reads the same columns at every call looks
// their parameters up once.  `names` is told by its address, so it is a list
// made once (a static); the answer stays valid until the generation moves.
const std::vector<const ProcParam *> &declaredParams(const ProcedureInfo &info, const QStringList &names);

// A registry of its own laid over the program's one while it lives: a
// procedure added here is what StoredProc runs under that name, and the
// program's registry is left as it was.  Tests declare their own procedures
// (or a stand-in for a real one) in one of these instead of writing into
// ProcedureRegistry::instance(), so no test leaves a body behind for the next.
// Scopes nest; each must end in the reverse order it began (it is a local).
//
//   ScopedProcedureRegistry procs;
//   procs.add("stpPrueba", {{"pID", ParamKind::Integer}}, [](ProcContext &) { return 1; });
//   StoredProc sp(conn, "stpPrueba;1");   // runs the body above
class ScopedProcedureRegistry : public ProcedureRegistry {
public:
    ScopedProcedureRegistry();
    ~ScopedProcedureRegistry();
    ScopedProcedureRegistry(const ScopedProcedureRegistry &) = delete;
    ScopedProcedureRegistry &operator=(const ScopedProcedureRegistry &) = delete;

private:
    friend class ProcedureRegistry;
    ScopedProcedureRegistry *outer_;
};

// A test's hand in every call: asked before a procedure's body runs, it may
// answer the call's result instead (the body does not run), so a test makes
// the k-th step of a save refuse.  Installed while a ScopedProcedureHook lives.
using ProcedureHook = std::function<std::optional<int>(const ProcedureInfo &, Connection &)>;
const ProcedureHook &procedureHook();

class ScopedProcedureHook {
public:
    explicit ScopedProcedureHook(ProcedureHook hook);
    ~ScopedProcedureHook();
    ScopedProcedureHook(const ScopedProcedureHook &) = delete;
    ScopedProcedureHook &operator=(const ScopedProcedureHook &) = delete;

private:
    ProcedureHook previous_;
};

}  // namespace qv::db
