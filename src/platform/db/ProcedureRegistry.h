#pragma once

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace qv::db {

// Value kinds of procedure parameters.
enum class ParamKind { Integer, Int64, Text, LongText, Blob, Currency, Float, DateTime, Date, Boolean };
enum class ParamDir { In, InOut, Out };

struct ProcParam {
    QString name;  // as declared, e.g. "pIDEmpresa"
    ParamKind kind = ParamKind::Integer;
    ParamDir dir = ParamDir::In;
};

// What a procedure receives while it runs.
class ProcContext {
public:
    ProcContext(Connection &c, QHash<QString, QVariant> &values, MemTable &rows)
        : conn(c), values_(values), rows_(rows) {}

    Connection &conn;

    bool isNull(const QString &name) const;
    QVariant value(const QString &name) const;
    int integer(const QString &name) const;
    qint64 int64(const QString &name) const;
    QString text(const QString &name) const;
    Currency currency(const QString &name) const;
    double number(const QString &name) const;
    QDate date(const QString &name) const;
    QDateTime dateTime(const QString &name) const;
    bool boolean(const QString &name) const;

    void setOutput(const QString &name, const QVariant &value);
    // The rows the procedure gives back to its caller.
    MemTable &rows() { return rows_; }

private:
    QHash<QString, QVariant> &values_;
    MemTable &rows_;
};

using ProcedureBody = std::function<int(ProcContext &)>;

struct ProcedureInfo {
    QString name;
    std::vector<ProcParam> params;
    ProcedureBody body;  // empty: declared, body not written yet
    const ProcParam *param(const QString &key) const;
};

// Normalises a procedure name as callers write it: "dbo.stpAltaGuia;1",
// "[dbo].[stpX]", "stpX" all give "stpx".
QString normaliseProcedureName(const QString &name);
// Normalises a parameter name: "@pIDEmpresa" gives "pidempresa".
QString normaliseParamName(const QString &name);

// Every stored procedure the program may call, by normalised name.
class ProcedureRegistry {
public:
    static ProcedureRegistry &instance();

    // Registering a name again replaces the procedure; calls already holding
    // the old one keep it alive until they are done with it.
    void add(const QString &name, std::vector<ProcParam> params, ProcedureBody body);
    std::shared_ptr<const ProcedureInfo> find(const QString &name) const;
    QStringList names() const;

private:
    QHash<QString, std::shared_ptr<const ProcedureInfo>> procs_;
};

}  // namespace qv::db
