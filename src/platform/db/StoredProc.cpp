#include "platform/db/StoredProc.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace qv::db {

StoredProc::StoredProc(Connection &connection, const QString &name) : conn_(connection) {
    if (!name.isEmpty()) setProcedureName(name);
}

void StoredProc::setProcedureName(const QString &name) {
    name_ = name;
    info_ = ProcedureRegistry::lookup(name);
    values_.clear();
    rows_.empty();
    returnValue_ = 0;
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
    values_.insert(info().keyOf(*p), convertParam(info(), *p, value));
    return *this;
}

void StoredProc::clearParams() {
    values_.clear();
}

bool StoredProc::paramIsNull(const QString &name) const {
    const ProcParam *p = info().param(name);
    auto it = values_.constFind(p ? info().keyOf(*p) : normaliseParamName(name));
    if (it == values_.constEnd() || it->isNull() || !it->isValid()) return true;
    if (p && (p->kind == ParamKind::LongText || p->kind == ParamKind::Blob)) {
        if (it->typeId() == QMetaType::QString) return it->toString().isEmpty();
        if (it->typeId() == QMetaType::QByteArray) return it->toByteArray().isEmpty();
    }
    return false;
}

void StoredProc::execute() {
    const ProcedureInfo &pi = info();
    if (!pi.body)
        throw DbError(
            QStringLiteral("El procedimiento almacenado '%1' no está disponible en esta versión.").arg(pi.name));
    if (!conn_.connected()) throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    rows_ = MemTable();
    returnValue_ = 0;
    // Outputs start from the values given, as in/out parameters do.
    QHash<QString, QVariant> values = values_;
    ProcContext ctx(conn_, pi, values, rows_);
    // Called on its own, the procedure is its own transaction; inside a unit
    // of work, a savepoint unless it shares the unit's transaction
    // (InsideUnit::Shared): then a refusal cancels the whole unit anyway, and
    // should a caller carry on and commit after a refusal that wrote, the
    // connection refuses that commit (Connection::markRefused).
    std::optional<Transaction> tr;
    if (conn_.transactionDepth() == 0 || pi.insideUnit == InsideUnit::Savepoint) tr.emplace(conn_);
    const quint64 writes = conn_.writeCount();
    const auto refused = [&] {
        if (!tr && conn_.writeCount() != writes) conn_.markRefused();
    };
    int rv = 0;
    try {
        rv = pi.body(ctx);
    } catch (const DbError &) {
        refused();
        throw;
    } catch (const std::exception &e) {
        refused();
        throw DbError(QString::fromUtf8(e.what()));
    } catch (...) {
        refused();
        throw;
    }
    if (rv <= 0) refused();
    if (tr) {
        if (rv > 0)
            tr->commit();
        else
            tr->rollback();
    }
    returnValue_ = rv;
    values_ = values;
    rows_.first();
}

Field StoredProc::output(const QString &name) const {
    const ProcParam *p = info_ ? info_->param(name) : nullptr;
    if (p && info_->keyOf(*p) != QLatin1String("return_value")) return Field(name, values_.value(info_->keyOf(*p)));
    const QString key = normaliseParamName(name);
    if (key == QLatin1String("return_value")) return Field(name, returnValue_);
    return Field(name, values_.value(key));
}

QVariant StoredProc::paramValue(const QString &name) const {
    const ProcParam *p = info_ ? info_->param(name) : nullptr;
    return values_.value(p ? info_->keyOf(*p) : normaliseParamName(name));
}

namespace {

QVariant outputAs(const ProcedureInfo &pi, const QString &name, const QHash<QString, QVariant> &values,
                  ParamKind kind) {
    const ProcParam *p = pi.param(name);
    if (!p)
        throw DbError(QStringLiteral("El procedimiento '%1' no tiene el parámetro '%2'.")
                          .arg(normaliseProcedureName(pi.name), name));
    return readParamAs(pi, *p, values.value(pi.keyOf(*p)), kind);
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
