#pragma once

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/ProcedureRegistry.h"

#include <QHash>
#include <QVariant>

namespace qv::db {

// A call of a stored procedure by name.  Names with ";1", a schema prefix or
// brackets, and parameter names with "@", are accepted as callers write them.
// The procedure runs in one transaction (a savepoint when one is open); a
// result of 0 or less, or an error, leaves nothing of it behind.
class StoredProc {
public:
    explicit StoredProc(Connection &connection, const QString &name = {});

    void setProcedureName(const QString &name);
    const QString &procedureName() const { return name_; }

    // Sets a parameter by name; throws DbError when the procedure does not
    // declare it.
    StoredProc &setParam(const QString &name, const QVariant &value);
    StoredProc &setParam(const QString &name, Currency value) { return setParam(name, QVariant::fromValue(value.raw())); }
    StoredProc &setParam(const QString &name, bool value) { return setParam(name, QVariant(value ? 1 : 0)); }
    StoredProc &setParam(const QString &name, int value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, qint64 value) { return setParam(name, QVariant::fromValue(value)); }
    StoredProc &setParam(const QString &name, const QString &value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, const char *value) { return setParam(name, QString::fromUtf8(value)); }
    StoredProc &setParam(const QString &name, double value) { return setParam(name, QVariant(value)); }
    StoredProc &setParam(const QString &name, const QDate &value) { return setParam(name, QVariant(value)); }
    void clearParams();

    // True when the data-access layer would hand the parameter over as null:
    // never set, or an empty text given to a long-text or binary parameter.
    bool paramIsNull(const QString &name) const;
    // The parameters the procedure declares, in order.
    const std::vector<ProcParam> &declaredParams() const;

    // Runs the procedure; throws DbError on a database error or when the
    // procedure does not exist.
    void execute();
    int returnValue() const { return returnValue_; }
    Field output(const QString &name) const;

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
    QHash<QString, QVariant> values_;
    MemTable rows_;
    int returnValue_ = 0;
};

}  // namespace qv::db
