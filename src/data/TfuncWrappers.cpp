// The frame every stored-procedure wrapper runs through.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <memory>

namespace stpw {

bool notPositive(const QVariant &value) {
    return value.toLongLong() <= 0;
}

}  // namespace stpw

namespace {

// The argument converted to the parameter's value kind.  Texts are passed
// whole; an empty text stays an empty text, never a null.
QVariant asKind(const QVariant &v, stpw::Kind kind) {
    using stpw::Kind;
    switch (kind) {
        case Kind::Integer:
            return QVariant(v.toInt());
        case Kind::Int64:
            return QVariant::fromValue(v.toLongLong());
        case Kind::Text: {
            QString s = v.toString();
            if (s.isNull()) s = QStringLiteral("");
            return QVariant(s);
        }
        case Kind::Currency:
            if (v.typeId() == qMetaTypeId<qv::Currency>()) return v;
            if (v.typeId() == QMetaType::Double) return QVariant::fromValue(qv::Currency::fromDouble(v.toDouble()));
            return QVariant::fromValue(qv::Currency(v.toInt()));
        case Kind::Float:
            return QVariant(v.toDouble());
        // A date left empty is the system's empty date (01/01/1900), a value like
        // any other, never a null.
        case Kind::DateTime: {
            QDateTime d = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            if (!d.isValid()) d = qv::db::emptyDate().startOfDay();
            return QVariant(d);
        }
        case Kind::Date: {
            QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (!d.isValid()) d = qv::db::emptyDate();
            return QVariant(d);
        }
        case Kind::Boolean:
            return QVariant(v.toBool());
    }
    return v;
}

QVariant loginValue(stpw::From from) {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    switch (from) {
        case stpw::From::IDEmpresa:
            return dbmAdministrativo->IDEmpresa;
        case stpw::From::IDSucursal:
            return dbmAdministrativo->IDSucursal;
        case stpw::From::NomUsuario:
            return dbmAdministrativo->NomUsuario;
        default:
            return {};
    }
}

// Closes a design-time component, or frees the procedure created for the
// call, however the call ends.
struct CarrierGuard {
    qv::db::StoredProc *proc = nullptr;
    std::unique_ptr<qv::db::StoredProc> owned;
    ~CarrierGuard() {
        if (proc) proc->close();
    }
};

}  // namespace

int Tfunc::Ejecuta(const stpw::Wrapper &w, std::initializer_list<stpw::Arg> args,
                   const std::function<void(qv::db::StoredProc &)> &leer) {
    const bool silent = w.report == stpw::Report::Silent;
    // Cleared before anything can fail, so that an error raised on the way
    // never leaves the text of an earlier call behind.
    if (!silent) MensajeError.clear();

    int expected = 0;
    for (const stpw::Param &p : w.params)
        if (p.from == stpw::From::Argument) ++expected;
    if (expected != int(args.size()))
        throw std::logic_error(QStringLiteral("%1 recibe %2 argumentos y espera %3.")
                                   .arg(QString::fromUtf8(w.procedure))
                                   .arg(args.size())
                                   .arg(expected)
                                   .toStdString());

    CarrierGuard guard;
    if (w.component) {
        guard.proc = &w.component();
        guard.proc->close();
        guard.proc->clearParams();
    } else {
        guard.owned = std::make_unique<qv::db::StoredProc>(Conexion(w.carrier), QString::fromUtf8(w.procedure));
        guard.proc = guard.owned.get();
    }
    qv::db::StoredProc &sp = *guard.proc;

    // Every parameter in order, from its source, converted to its kind.
    QHash<QString, QVariant> values;
    const stpw::Arg *arg = args.begin();
    for (const stpw::Param &p : w.params) {
        QVariant v;
        switch (p.from) {
            case stpw::From::Argument:
                v = (arg++)->value;
                break;
            case stpw::From::Fixed:
                v = p.fixed;
                break;
            default:
                v = loginValue(p.from);
                break;
        }
        v = asKind(v, p.kind);
        values.insert(QString::fromUtf8(p.name), v);
        if (p.kind == stpw::Kind::Currency)
            sp.setParam(QString::fromUtf8(p.name), v.value<qv::Currency>());
        else
            sp.setParam(QString::fromUtf8(p.name), v);
    }

    if (!silent) {
        for (const stpw::Param &p : w.params)
            if (sp.paramIsNull(QString::fromUtf8(p.name)))
                MensajeError += QStringLiteral("El parámetro %1 está vacío. ").arg(QString::fromUtf8(p.name));
        for (const stpw::Check &c : w.checks)
            if (c.fails(values.value(QString::fromUtf8(c.param)))) MensajeError += QString::fromUtf8(c.message);
        if (!MensajeError.trimmed().isEmpty()) return -5;
    }

    sp.execute();
    if (leer) leer(sp);
    if (silent) return 1;
    const int result = sp.returnValue();

    bool mapped = false;
    switch (w.report) {
        case stpw::Report::Always:
            mapped = true;
            break;
        case stpw::Report::BelowZero:
            mapped = result < 0;
            break;
        case stpw::Report::BelowOne:
            mapped = result < 1;
            break;
        default:
            break;
    }
    if (mapped) {
        MensajeError = w.defaultText ? QString::fromUtf8(w.defaultText) : QString();
        for (const stpw::Code &c : w.codes)
            if (c.code == result) {
                MensajeError = QString::fromUtf8(c.message);
                break;
            }
    }
    return result;
}

int Tfunc::EjecutaSql(const QString &sql, std::initializer_list<std::pair<const char *, stpw::Arg>> valores,
                      stpw::Carrier carrier) {
    qv::db::Query q(Conexion(carrier), sql);
    for (const auto &[name, arg] : valores) q.bind(QString::fromUtf8(name), arg.value);
    q.exec();
    return 1;
}
