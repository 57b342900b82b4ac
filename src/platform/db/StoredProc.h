#pragma once

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/ProcedureRegistry.h"

#include <QHash>
#include <QVariant>

#include <functional>

namespace qv::db {

// A call of a stored procedure by name.  Names with ";1", a schema prefix or
// brackets, and parameter names with "@", are accepted as callers write them.
// Called on its own the procedure runs in one transaction (on SQLite it starts
// IMMEDIATE, taking the write lock at once), and a result of 0 or less, or an
// error, leaves nothing of it behind.  Inside a caller's unit of work it runs
// in the unit's transaction, without a savepoint, and its refusal fails the
// whole unit (the rule is written out in ProcedureRegistry.h).
// Whether a parameter's value, in its stored form, is handed over as null:
// null, or an empty text given to a long-text or binary parameter.
bool paramValueIsNull(const ProcParam *param, const QVariant &value);

class StoredProc {
public:
    explicit StoredProc(Connection &connection, const QString &name = {});
    // A call of a procedure the caller has already looked up under `name`
    // (ProcedureRegistry::lookup, kept while the registry's generation
    // stays): the name is not looked up again.
    StoredProc(Connection &connection, const QString &name, std::shared_ptr<const ProcedureInfo> procedure);

    void setProcedureName(const QString &name);
    const QString &procedureName() const { return name_; }
    // The declaration the call runs; throws DbError when the procedure does
    // not exist.
    const std::shared_ptr<const ProcedureInfo> &procedure() const {
        info();
        return info_;
    }

    // Sets a parameter by name, converted to the kind the procedure declares
    // for it (see convertParam): a double given to a currency parameter is
    // that amount, a Currency given to a floating-point one keeps its value.
    // Throws DbError, naming the procedure and the parameter, when the
    // procedure does not declare it or the value cannot be converted.
    StoredProc &setParam(const QString &name, const QVariant &value);
    StoredProc &setParam(const QString &name, Currency value) { return setParam(name, QVariant::fromValue(value)); }
    StoredProc &setParam(const QString &name, Rate value) { return setParam(name, QVariant::fromValue(value)); }
    StoredProc &setParam(const QString &name, bool value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, int value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, qint64 value) { return setParam(name, QVariant::fromValue(value)); }
    StoredProc &setParam(const QString &name, const QString &value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, const char *value) { return setParam(name, QString::fromUtf8(value)); }
    StoredProc &setParam(const QString &name, double value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, const QDate &value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, const QDateTime &value) { return setParam(name, QVariant(value)); }
    // The same for a parameter the caller has looked up (declaredParam):
    // gives whether the value set reads as null (paramIsNull), without
    // finding the parameter by its name again.
    bool setDeclaredParam(const ProcParam &param, const QVariant &value);
    // Every parameter at once, by declared position, already converted to
    // its kind in its stored form (what a wrapper made once per call, see
    // LlamadasEmpacadas): nothing is looked up by name.
    void setValues(ParamValues values);
    void clearParams();

    // True when the data-access layer would hand the parameter over as null:
    // never set, or an empty text given to a long-text or binary parameter.
    bool paramIsNull(const QString &name) const;
    // The parameters the procedure declares, in order.
    const std::vector<ProcParam> &declaredParams() const;
    // One declared parameter by name ("@" and case do not matter); null when
    // the procedure does not declare it.
    const ProcParam *declaredParam(const QString &name) const { return info().param(name); }
    // A parameter's value as set, in its stored form (null when not set).
    QVariant paramValue(const QString &name) const;

    // Runs the procedure; throws DbError on a database error or when the
    // procedure does not exist.
    void execute();
    int returnValue() const { return returnValue_; }
    // Gives the message of this call's refusal inside a unit of work, the one
    // the unit's commit throws, the caller's words (its code's text); nothing
    // when the call did not refuse or an earlier step's refusal is kept.  A
    // write an earlier call left queued and the server refused inside this
    // call's wait keeps its own call's message: that one is given back, the
    // message the window shows for this call; else `message`.
    QString wordRefusal(const QString &message);
    // That queued write's message when one was refused during this call
    // (empty: none was).
    QString queuedRefusal() const { return conn_.queuedRefusal(refusalsBefore_); }
    // For a caller that takes this call's result as its failure when the
    // call did not refuse (a result of 0 that wrote nothing): the writes
    // earlier steps left queued in the unit are answered first, so that a
    // refusal among them, the unit's first, is the one the caller reports,
    // as it is when the call refuses.  Gives that queued step's message
    // (empty: none was refused).  Nothing is waited for when nothing is
    // queued, or outside a unit of work; a caller that takes the result as
    // a success does not ask, and leaves its writes queued.
    QString answerQueuedFirst();
    // The codes the body named for the writes it left queued inside the
    // caller's unit (ProcContext::leaveQueued); empty when it left none, or
    // answered a refusal.
    const std::vector<ProcContext::QueuedCode> &queuedRefusals() const { return queued_; }
    // Gives those writes, while still unanswered, the message their refusal
    // gives where the connection next waits for them (`textOf` their code:
    // the caller's words for it), in place of the server's text
    // (pipeline::wordQueued).
    void wordQueued(const std::function<QString(int)> &textOf);
    // An output in its stored form: read a Currency parameter with
    // asCurrency(), a Rate one with asRate().
    Field output(const QString &name) const;
    // An output converted by value from its declared kind, whatever that is
    // (a Float in/out read as money is that amount, not a raw count).
    Currency outputCurrency(const QString &name) const;
    Rate outputRate(const QString &name) const;
    double outputNumber(const QString &name) const;

    // Result rows, walked like a query.
    MemTable &rows() { return rows_; }
    bool eof() const { return rows_.eof(); }
    void next() { rows_.next(); }
    Field field(const QString &name) const { return rows_.field(name); }

    void close() { rows_.empty(); }

private:
    const ProcedureInfo &info() const;

    Connection &conn_;
    QString name_;
    mutable std::shared_ptr<const ProcedureInfo> info_;
    ParamValues values_;  // by declared position
    MemTable rows_;
    int returnValue_ = 0;
    quint64 refusalsBefore_ = 0;
    std::vector<ProcContext::QueuedCode> queued_;
};

}  // namespace qv::db
