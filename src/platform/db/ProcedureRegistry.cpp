#include "platform/db/ProcedureRegistry.h"

namespace qv::db {

QString normaliseProcedureName(const QString &name) {
    QString n = name.trimmed();
    const int semi = n.indexOf(u';');
    if (semi >= 0) n = n.left(semi);
    n.remove(u'[').remove(u']');
    const int dot = n.lastIndexOf(u'.');
    if (dot >= 0) n = n.mid(dot + 1);
    return n.trimmed().toLower();
}

QString normaliseParamName(const QString &name) {
    QString n = name.trimmed();
    while (n.startsWith(u'@') || n.startsWith(u':')) n.remove(0, 1);
    return n.toLower();
}

const ProcParam *ProcedureInfo::param(const QString &key) const {
    const QString k = normaliseParamName(key);
    for (const ProcParam &p : params)
        if (normaliseParamName(p.name) == k) return &p;
    return nullptr;
}

bool ProcContext::isNull(const QString &name) const {
    const QVariant v = values_.value(normaliseParamName(name));
    return v.isNull() || !v.isValid();
}

QVariant ProcContext::value(const QString &name) const { return values_.value(normaliseParamName(name)); }
int ProcContext::integer(const QString &name) const { return Field(name, value(name)).asInteger(); }
qint64 ProcContext::int64(const QString &name) const { return Field(name, value(name)).asInt64(); }
QString ProcContext::text(const QString &name) const { return Field(name, value(name)).asString(); }
Currency ProcContext::currency(const QString &name) const { return Field(name, value(name)).asCurrency(); }
double ProcContext::number(const QString &name) const { return Field(name, value(name)).asFloat(); }
QDate ProcContext::date(const QString &name) const { return Field(name, value(name)).asDate(); }
QDateTime ProcContext::dateTime(const QString &name) const { return Field(name, value(name)).asDateTime(); }
bool ProcContext::boolean(const QString &name) const { return Field(name, value(name)).asBoolean(); }

void ProcContext::setOutput(const QString &name, const QVariant &value) {
    values_.insert(normaliseParamName(name), value);
}

ProcedureRegistry &ProcedureRegistry::instance() {
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(const QString &name, std::vector<ProcParam> params, ProcedureBody body) {
    auto info = std::make_shared<ProcedureInfo>();
    info->name = name;
    info->params = std::move(params);
    info->body = std::move(body);
    procs_.insert(normaliseProcedureName(name), std::move(info));
}

std::shared_ptr<const ProcedureInfo> ProcedureRegistry::find(const QString &name) const {
    return procs_.value(normaliseProcedureName(name));
}

QStringList ProcedureRegistry::names() const {
    QStringList out;
    for (const auto &p : procs_) out << p->name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

}  // namespace qv::db
