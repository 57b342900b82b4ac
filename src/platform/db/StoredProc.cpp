#include "platform/db/StoredProc.h"

#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>

#include <optional>
#include <utility>

namespace qv::db {
namespace {

// What the commit of a unit a procedure refused says when no wrapper words it.
QString refusalText(const ProcedureInfo &pi, int result) {
    return QStringLiteral("No se guardó la operación: el procedimiento %1 la rechazó (%2).")
        .arg(normaliseProcedureName(pi.name))
        .arg(result);
}

}  // namespace

StoredProc::StoredProc(Connection &connection, const QString &name) : conn_(connection) {
    if (!name.isEmpty()) setProcedureName(name);
}

StoredProc::StoredProc(Connection &connection, const QString &name, std::shared_ptr<const ProcedureInfo> procedure)
    : conn_(connection), name_(name), info_(std::move(procedure)) {}

void StoredProc::setProcedureName(const QString &name) {
    name_ = name;
    info_ = ProcedureRegistry::lookup(name);
    values_.clear();
    rows_.empty();
    returnValue_ = 0;
}

bool paramValueIsNull(const ProcParam *p, const QVariant &v) {
    // What isNull() tells, asked in place (a wrapper asks it of every
    // parameter of every call): marked null, no type, or a null pointer.
    if (v.data_ptr().is_null) return true;
    const QMetaType type = v.metaType();
    if (!type.isValid() || ((type.flags() & QMetaType::IsPointer) && v.isNull())) return true;
    if (p && (p->kind == ParamKind::LongText || p->kind == ParamKind::Blob)) {
        if (v.typeId() == QMetaType::QString) return v.toString().isEmpty();
        if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().isEmpty();
    }
    return false;
}

const ProcedureInfo &StoredProc::info() const {
    if (!info_) info_ = ProcedureRegistry::lookup(name_);
    if (!info_)
        throw DbError(
            QStringLiteral("No se encontró el procedimiento almacenado '%1'.").arg(normaliseProcedureName(name_)));
    return *info_;
}

const std::vector<ProcParam> &StoredProc::declaredParams() const {
    return info().params;
}

StoredProc &StoredProc::setParam(const QString &name, const QVariant &value) {
    const ProcParam *p = info().param(name);
    if (!p)
        throw DbError(QStringLiteral("El procedimiento '%1' no tiene el parámetro '%2'.")
                          .arg(normaliseProcedureName(name_), name));
    setDeclaredParam(*p, value);
    return *this;
}

bool StoredProc::setDeclaredParam(const ProcParam &param, const QVariant &value) {
    const ProcedureInfo &pi = info();
    if (values_.size() < qsizetype(pi.params.size())) values_.resize(qsizetype(pi.params.size()));
    QVariant &v = values_[pi.positionOf(param)];
    v = convertParam(pi, param, value);
    return paramValueIsNull(&param, v);
}

void StoredProc::setValues(ParamValues values) {
    values_ = std::move(values);
}

void StoredProc::clearParams() {
    values_.clear();
}

bool StoredProc::paramIsNull(const QString &name) const {
    const ProcParam *p = info().param(name);
    return !p || paramValueIsNull(p, values_.value(info().positionOf(*p)));
}

void StoredProc::execute() {
    const ProcedureInfo &pi = info();
    if (!pi.body)
        throw DbError(
            QStringLiteral("El procedimiento almacenado '%1' no está disponible en esta versión.").arg(pi.name));
    if (!conn_.connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    rows_ = MemTable();
    returnValue_ = 0;
    queued_.clear();
    // Outputs start from the values given, as in/out parameters do (the
    // list is shared until the body sets one).
    ParamValues values = values_;
    ProcContext ctx(conn_, pi, values, rows_);
    // The one rule of every procedure (ProcedureRegistry.h): called on its
    // own it is its own transaction; inside a unit of work it runs in the
    // unit's transaction, and a refusal marks the unit, whose commit then
    // rolls it all back and throws with the refusal's message.
    const bool own = conn_.transactionDepth() == 0;
    // A level joined to the one around it (no savepoint) undoes nothing
    // alone: inside it the call is in the unit as directly as at its top.
    ctx.setInCallersUnit(conn_.transactionDepth() >= 1 && !conn_.insideSavepoint());
    refusalsBefore_ = conn_.refusalCount();
    const auto refuse = [&](const QString &text) {
        if (own) return;
        // Writes an earlier step left queued are answered first: a refusal
        // among them is that step's, the unit's first, with its own message
        // (pipeline::wordQueued), as when that step waited for them.
        if (queuedStatements(conn_) > 0) pipeline::settle(conn_);
        conn_.markRefused(text);
    };
    if (const ProcedureHook &hook = procedureHook()) {
        if (const std::optional<int> forced = hook(pi, conn_)) {
            returnValue_ = *forced;
            if (*forced <= 0) refuse(refusalText(pi, *forced));
            return;
        }
    }
    std::optional<Transaction> tr;
    if (own) tr.emplace(conn_);
    const quint64 writes = conn_.writeCount();
    int rv = 0;
    try {
        rv = pi.body(ctx);
    } catch (const DbError &e) {
        refuse(e.text());
        throw;
    } catch (const std::exception &e) {
        refuse(QString::fromUtf8(e.what()));
        throw DbError(QString::fromUtf8(e.what()));
    } catch (...) {
        refuse(refusalText(pi, 0));
        throw;
    }
    // A result of 0 that wrote nothing did nothing; below 0, or 0 after
    // writing, the call is refused.
    if (rv < 0 || (rv == 0 && conn_.writeCount() != writes)) refuse(refusalText(pi, rv));
    if (tr) {
        if (rv > 0)
            tr->commit();
        else
            tr->rollback();
    } else if (rv > 0) {
        // Writes left for the unit's next wait: the caller words them.
        queued_ = ctx.takeQueued();
    }
    returnValue_ = rv;
    values_ = values;
    rows_.first();
}

QString StoredProc::wordRefusal(const QString &message) {
    return conn_.wordRefusal(refusalsBefore_, message);
}

QString StoredProc::answerQueuedFirst() {
    if (conn_.transactionDepth() > 0 && queuedStatements(conn_) > 0) pipeline::settle(conn_);
    return queuedRefusal();
}

namespace {

// Whether a message says nothing (what trimmed().isEmpty() tells), without
// the trimmed copy: the wrappers' messages end in a blank.
bool blank(const QString &message) {
    return std::all_of(message.cbegin(), message.cend(), [](QChar ch) { return ch.isSpace(); });
}

}  // namespace

void StoredProc::wordQueued(const std::function<QString(int)> &textOf) {
    const auto words = [&](const ProcContext::QueuedCode &t) {
        if (const QString message = textOf(t.code); !blank(message)) pipeline::wordQueued(conn_, t.from, message);
        if (!t.state) return;
        if (const QString message = textOf(t.stateCode); !blank(message))
            pipeline::wordQueued(conn_, t.from, message, t.state);
    };
    // A single posting leaves one stretch: nothing to order.
    if (queued_.size() == 1) return words(queued_.front());
    // Outermost stretch first: each words its statements from its first on,
    // and an inner one's words then take over from where it began.
    std::vector<ProcContext::QueuedCode> tramos = queued_;
    std::stable_sort(
        tramos.begin(), tramos.end(),
        [](const ProcContext::QueuedCode &a, const ProcContext::QueuedCode &b) { return a.from < b.from; });
    for (const ProcContext::QueuedCode &t : tramos) words(t);
}

Field StoredProc::output(const QString &name) const {
    const ProcParam *p = info_ ? info_->param(name) : nullptr;
    if (p && info_->keyOf(*p) != QLatin1String("return_value"))
        return Field(name, values_.value(info_->positionOf(*p)));
    if (normaliseParamName(name) == QLatin1String("return_value")) return Field(name, returnValue_);
    return Field(name, QVariant());
}

QVariant StoredProc::paramValue(const QString &name) const {
    const ProcParam *p = info_ ? info_->param(name) : nullptr;
    return p ? values_.value(info_->positionOf(*p)) : QVariant();
}

namespace {

QVariant outputAs(const ProcedureInfo &pi, const QString &name, const ParamValues &values, ParamKind kind) {
    const ProcParam *p = pi.param(name);
    if (!p)
        throw DbError(QStringLiteral("El procedimiento '%1' no tiene el parámetro '%2'.")
                          .arg(normaliseProcedureName(pi.name), name));
    return readParamAs(pi, *p, values.value(pi.positionOf(*p)), kind);
}

}  // namespace

Currency StoredProc::outputCurrency(const QString &name) const {
    return Currency::fromRaw(outputAs(info(), name, values_, ParamKind::Currency).toLongLong());
}

Rate StoredProc::outputRate(const QString &name) const {
    return Rate::fromRaw(outputAs(info(), name, values_, ParamKind::Rate).toLongLong());
}

double StoredProc::outputNumber(const QString &name) const {
    return outputAs(info(), name, values_, ParamKind::Float).toDouble();
}

}  // namespace qv::db
