// The frame every stored-procedure wrapper runs through.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QMutex>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

namespace stpw {

bool notPositive(const QVariant &value) {
    return value.toLongLong() <= 0;
}

namespace {

QMutex enrolledMutex;
std::vector<const Wrapper *> &enrolled() {
    static std::vector<const Wrapper *> list;
    return list;
}

}  // namespace

Enrolment::Enrolment(const Wrapper *owner) : owner_(owner) {
    QMutexLocker lock(&enrolledMutex);
    enrolled().push_back(owner);
}

Enrolment::~Enrolment() {
    if (!owner_) return;
    QMutexLocker lock(&enrolledMutex);
    auto &list = enrolled();
    list.erase(std::remove(list.begin(), list.end(), owner_), list.end());
}

std::vector<const Wrapper *> enrolledWrappers() {
    QMutexLocker lock(&enrolledMutex);
    return enrolled();
}

QStringList problems(const Wrapper &w) {
    QStringList out;
    const QString procedure = QString::fromUtf8(w.procedure);
    const auto info = qv::db::ProcedureRegistry::lookup(procedure);
    if (!info) return {QStringLiteral("%1: el procedimiento no está declarado.").arg(procedure)};
    QSet<QString> set;
    for (const Param &p : w.params) {
        const QString name = QString::fromUtf8(p.name);
        const qv::db::ProcParam *d = info->param(name);
        if (!d) {
            out << QStringLiteral("%1: no declara el parámetro %2.").arg(procedure, name);
            continue;
        }
        if (set.contains(qv::db::normaliseParamName(name)))
            out << QStringLiteral("%1: el parámetro %2 se nombra dos veces.").arg(procedure, name);
        set.insert(qv::db::normaliseParamName(name));
        if (p.from == From::Fixed) {
            try {
                qv::db::convertParam(*info, *d, p.fixed);
            } catch (const qv::db::DbError &e) {
                out << QStringLiteral("%1: %2").arg(procedure, e.text());
            }
        }
    }
    for (const Check &c : w.checks)
        if (!set.contains(qv::db::normaliseParamName(QString::fromUtf8(c.param))))
            out << QStringLiteral("%1: la revisión de %2 no es de un parámetro del envoltorio.")
                       .arg(procedure, QString::fromUtf8(c.param));
    return out;
}

}  // namespace stpw

namespace {

// The wrappers' own empty values: a text left empty is an empty text and a
// date left empty (a default QDate or QDateTime, as the argument structures
// hold until a caller sets them) is the system's empty date, 01/01/1900:
// values like any other, never a null (only an empty long text or binary
// reads as empty).  A date-time that is set but holds no valid day (a bad
// day with a time of day) is not made up: StoredProc::setParam refuses it
// with a clear error, as it refuses a text that is no date; a blank text
// leaves the parameter empty ("El parámetro ... está vacío.").  Gives the
// empty value standing for `v` when it has one (null: `v` itself is handed
// over, without a copy).
const QVariant *wrapperEmpty(const QVariant &v, qv::db::ParamKind kind) {
    using qv::db::ParamKind;
    static const QVariant emptyText{QStringLiteral("")};
    static const QVariant emptyDay{qv::db::emptyDate()};
    switch (kind) {
        case ParamKind::Text:
            if (!v.isValid()) return &emptyText;
            if (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->isNull())
                return &emptyText;
            return nullptr;
        case ParamKind::Date:
        case ParamKind::DateTime:
            if ((v.typeId() == QMetaType::QDate && static_cast<const QDate *>(v.constData())->isNull()) ||
                (v.typeId() == QMetaType::QDateTime && static_cast<const QDateTime *>(v.constData())->isNull()))
                return &emptyDay;
            return nullptr;
        default:
            return nullptr;
    }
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
    std::optional<qv::db::StoredProc> owned;
    ~CarrierGuard() {
        if (proc) proc->close();
    }
};

}  // namespace

namespace {

std::size_t argumentosDe(const stpw::Wrapper &w) {
    std::size_t n = 0;
    for (const stpw::Param &p : w.params)
        if (p.from == stpw::From::Argument) ++n;
    return n;
}

[[noreturn]] void argumentosErroneos(const stpw::Wrapper &w, std::size_t cuantos, std::size_t esperados) {
    throw std::logic_error(QStringLiteral("%1 recibe %2 argumentos y espera %3.")
                               .arg(QString::fromUtf8(w.procedure))
                               .arg(cuantos)
                               .arg(esperados)
                               .toStdString());
}

// A wrapper's calls bound by declared position: its packing made once per
// wrapper and thread (over a copy of its own: a wrapper may be a
// temporary), with the procedure it was made for and the registry's
// generation then.  A wrapper met again at the same address that sets other
// parameters, or a registry that may answer another procedure since, makes
// it again.
struct Enlace {
    // Copied, never default-made: a copy is not listed among the program's
    // wrappers (stpw::Enrolment).
    explicit Enlace(const stpw::Wrapper &w)
        : copia(w), nombre(QString::fromUtf8(w.procedure)), textos(std::make_shared<Textos>(w)) {}
    stpw::Wrapper copia;
    QString nombre;  // the procedure as the wrapper names it
    // The text of each code and the default one, made once: a posting asks
    // for three at every line (its result's and the two its queued line may
    // be refused with).  Shared with the call that reads them, so that a
    // call nested in its body that makes the wrapper's again leaves them.
    struct Textos {
        explicit Textos(const stpw::Wrapper &w) {
            porCodigo.reserve(w.codes.size());
            for (const stpw::Code &c : w.codes) porCodigo.emplace_back(c.code, QString::fromUtf8(c.message));
            if (w.defaultText) porOmision = QString::fromUtf8(w.defaultText);
        }
        std::vector<std::pair<int, QString>> porCodigo;
        QString porOmision;
        const QString &de(int code) const {
            for (const auto &[codigo, texto] : porCodigo)
                if (codigo == code) return texto;
            return porOmision;
        }
    };
    std::shared_ptr<const Textos> textos;
    std::unique_ptr<LlamadasEmpacadas> empacadas;  // over `copia`
    quint64 generacion = 0;
};

bool mismoEnvoltorio(const stpw::Wrapper &a, const stpw::Wrapper &b) {
    if (a.procedure != b.procedure || a.params.size() != b.params.size() || a.checks.size() != b.checks.size())
        return false;
    for (std::size_t i = 0; i < a.params.size(); ++i) {
        const stpw::Param &x = a.params[i], &y = b.params[i];
        if (x.name != y.name || x.from != y.from || (x.from == stpw::From::Fixed && x.fixed != y.fixed)) return false;
    }
    for (std::size_t k = 0; k < a.checks.size(); ++k)
        if (a.checks[k].param != b.checks[k].param || a.checks[k].fails != b.checks[k].fails ||
            a.checks[k].message != b.checks[k].message)
            return false;
    if (a.defaultText != b.defaultText || a.codes.size() != b.codes.size()) return false;
    for (std::size_t k = 0; k < a.codes.size(); ++k)
        if (a.codes[k].code != b.codes[k].code || a.codes[k].message != b.codes[k].message) return false;
    return true;
}

const Enlace &enlaceDe(const stpw::Wrapper &w) {
    thread_local std::unordered_map<const stpw::Wrapper *, std::unique_ptr<Enlace>> hechos;
    std::unique_ptr<Enlace> &e = hechos[&w];
    const quint64 generacion = qv::db::ProcedureRegistry::generation();
    if (e && e->generacion == generacion && mismoEnvoltorio(e->copia, w)) return *e;
    auto nuevo = std::make_unique<Enlace>(w);
    nuevo->empacadas = std::make_unique<LlamadasEmpacadas>(nuevo->copia);
    nuevo->generacion = generacion;
    e = std::move(nuevo);
    return *e;
}

}  // namespace

namespace {

// The frame over the arguments as a range, for both call forms.
int ejecutaRango(Tfunc &f, const stpw::Wrapper &w, const stpw::Arg *primero, std::size_t cuantos,
                 const std::function<void(qv::db::StoredProc &)> &leer) {
    QString &MensajeError = f.MensajeError;
    struct Rango {
        const stpw::Arg *b;
        std::size_t n;
        const stpw::Arg *begin() const { return b; }
        std::size_t size() const { return n; }
    } args{primero, cuantos};
    const auto Conexion = [&f](stpw::Carrier c) -> qv::db::Connection & { return f.Conexion(c); };
    const bool silent = w.report == stpw::Report::Silent;
    // Cleared before anything can fail, so that an error raised on the way
    // never leaves the text of an earlier call behind.
    if (!silent) MensajeError.clear();

    CarrierGuard guard;
    QString vacios;
    std::shared_ptr<const Enlace::Textos> textos;
    if (w.component) {
        guard.proc = &w.component();
        guard.proc->close();
        guard.proc->clearParams();
        // A call with the wrong number of arguments is a programming error,
        // before anything else is looked at.
        if (const std::size_t esperados = argumentosDe(w); esperados != args.size())
            argumentosErroneos(w, args.size(), esperados);
        const qv::db::ProcedureInfo &info = *guard.proc->procedure();
        const Enlace &e = enlaceDe(w);
        textos = e.textos;
        // A design-time component may run a declaration of its own.
        if (e.empacadas->hechaPara(&info))
            guard.proc->setValues(e.empacadas->posicionados(args.begin(), args.size(), vacios));
        else
            guard.proc->setValues(qv::db::NamedOrder(info, e.empacadas->nombres())
                                      .place(e.empacadas->valores(
                                          std::vector<stpw::Arg>(args.begin(), args.begin() + args.size()), vacios)));
    } else {
        if (const std::size_t esperados = argumentosDe(w); esperados != args.size())
            argumentosErroneos(w, args.size(), esperados);
        // The procedure the wrapper's packing was made for (looked up once
        // while the registry stays as it is), every value converted once
        // and set at its declared position.
        const Enlace &e = enlaceDe(w);
        textos = e.textos;
        guard.proc = &guard.owned.emplace(Conexion(w.carrier), e.nombre, e.empacadas->procedimiento());
        guard.proc->setValues(e.empacadas->posicionados(args.begin(), args.size(), vacios));
    }
    qv::db::StoredProc &sp = *guard.proc;

    if (!silent) {
        MensajeError += vacios;
        if (!MensajeError.trimmed().isEmpty()) return -5;
    }

    try {
        sp.execute();
    } catch (const qv::db::DbError &e) {
        // A write an earlier call left queued, refused inside this call's
        // wait, gives its own call's message whatever this body made of it.
        if (const QString enCola = sp.queuedRefusal(); !enCola.isEmpty() && enCola.trimmed() != e.text().trimmed())
            throw qv::db::DbError(enCola);
        throw;
    }
    if (silent) {
        if (leer) leer(sp);
        return 1;
    }
    const int result = sp.returnValue();

    // The text of a code: the table's, else the default one.
    const auto textoDe = [&textos](int code) { return textos->de(code); };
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
    const QString texto = mapped ? textoDe(result) : QString();
    // A result of 0 with a text is a failure the call answered without
    // refusing (it wrote nothing): the writes earlier calls left queued are
    // answered before the caller reads the call's outputs or its text, so
    // that a refusal among them is the one reported, as when the call
    // refuses.  A 0 the wrapper takes for a success waits for nothing.
    if (result == 0 && !texto.trimmed().isEmpty()) sp.answerQueuedFirst();
    if (leer) leer(sp);
    if (mapped) MensajeError = texto;
    // Inside a unit of work a refused call spoils the unit: its commit throws
    // with this call's text, the one the window shows; or with the text of
    // an earlier call whose queued write the server refused in this call's
    // wait, which the window then shows instead.
    if (result < 0 || (result == 0 && !MensajeError.trimmed().isEmpty())) MensajeError = sp.wordRefusal(MensajeError);
    // Writes the call left for the unit's next wait: refused there, the
    // commit throws this call's text of the code its body named, as the call
    // would have answered had it waited for them.
    if (result >= 1 && !sp.queuedRefusals().empty()) sp.wordQueued(textoDe);
    return result;
}

}  // namespace

LlamadasEmpacadas::LlamadasEmpacadas(const stpw::Wrapper &wrapper)
    : w_(wrapper), info_(qv::db::ProcedureRegistry::lookup(QString::fromUtf8(wrapper.procedure))) {
    const QString procedimiento = QString::fromUtf8(w_.procedure);
    if (!info_)
        throw qv::db::DbError(QStringLiteral("No se encontró el procedimiento almacenado '%1'.")
                                  .arg(qv::db::normaliseProcedureName(procedimiento)));
    argumentos_ = argumentosDe(w_);
    for (const stpw::Param &p : w_.params) {
        textos_.push_back(QString::fromUtf8(p.name));
        const qv::db::ProcParam *declarado = info_->param(textos_.back());
        if (!declarado)
            throw qv::db::DbError(QStringLiteral("El procedimiento '%1' no tiene el parámetro '%2'.")
                                      .arg(qv::db::normaliseProcedureName(procedimiento), textos_.back()));
        declarados_.push_back(declarado);
        declarado_.push_back(info_->positionOf(*declarado));
    }
    // Each value under its declared parameter's normalised name, as the
    // registry already holds it.
    std::vector<std::pair<QString, std::size_t>> claves;
    for (std::size_t i = 0; i < declarados_.size(); ++i) claves.emplace_back(info_->keyOf(*declarados_[i]), i);
    std::sort(claves.begin(), claves.end());
    enNombres_.resize(declarados_.size());
    for (const auto &[clave, i] : claves) {
        enNombres_[i] = nombres_.size();
        nombres_ << clave;
    }
    for (const stpw::Check &c : w_.checks) {
        const qv::db::ProcParam *p = info_->param(QString::fromUtf8(c.param));
        const auto it = std::find(declarados_.begin(), declarados_.end(), p);
        revisados_.push_back(p && it != declarados_.end() ? std::size_t(it - declarados_.begin()) : std::size_t(-1));
    }
}

void LlamadasEmpacadas::llena(const stpw::Arg *args, std::size_t cuantos, QVariant *destino,
                              const std::vector<qsizetype> &lugares, QString &vacios) const {
    if (cuantos != argumentos_) argumentosErroneos(w_, cuantos, argumentos_);
    // Each value from its source (the next argument, its fixed value, the
    // login state), its empty form for the wrapper, converted to its kind.
    const stpw::Arg *arg = args;
    for (std::size_t i = 0; i < declarados_.size(); ++i) {
        const stpw::Param &p = w_.params[i];
        const qv::db::ProcParam &d = *declarados_[i];
        QVariant &v = destino[lugares[i]];
        if (p.from == stpw::From::Argument || p.from == stpw::From::Fixed) {
            const QVariant &fuente = p.from == stpw::From::Argument ? (arg++)->value : p.fixed;
            const QVariant *vacio = wrapperEmpty(fuente, d.kind);
            qv::db::convertParamInto(v, *info_, d, vacio ? *vacio : fuente);
        } else {
            const QVariant fuente = loginValue(p.from);
            const QVariant *vacio = wrapperEmpty(fuente, d.kind);
            qv::db::convertParamInto(v, *info_, d, vacio ? *vacio : fuente);
        }
    }
    // The empty test and the checks of a single call.
    vacios.clear();
    for (std::size_t i = 0; i < declarados_.size(); ++i)
        if (qv::db::paramValueIsNull(declarados_[i], destino[lugares[i]]))
            vacios += QStringLiteral("El parámetro %1 está vacío. ").arg(textos_[i]);
    for (std::size_t k = 0; k < w_.checks.size(); ++k)
        if (w_.checks[k].fails(revisados_[k] < declarados_.size() ? destino[lugares[revisados_[k]]] : QVariant()))
            vacios += QString::fromUtf8(w_.checks[k].message);
}

QVariantList LlamadasEmpacadas::valores(const std::vector<stpw::Arg> &args, QString &vacios) const {
    QVariantList fila(nombres_.size());
    llena(args.data(), args.size(), fila.data(), enNombres_, vacios);
    return fila;
}

QList<QVariant> LlamadasEmpacadas::posicionados(const stpw::Arg *args, std::size_t cuantos, QString &vacios) const {
    QList<QVariant> valores(qsizetype(info_->params.size()));
    llena(args, cuantos, valores.data(), declarado_, vacios);
    return valores;
}

Tfunc::ValoresEnOrden Tfunc::ValoresLlamadaEnOrden(const stpw::Wrapper &w, const std::vector<stpw::Arg> &args,
                                                  QString &vacios) {
    // The wrapper's packing is made once and kept while the registry holds
    // the same procedure: a save packs one call per invoice.
    const LlamadasEmpacadas &hecha = *enlaceDe(w).empacadas;
    return {hecha.nombres(), hecha.valores(args, vacios)};
}

QHash<QString, QVariant> Tfunc::ValoresLlamada(const stpw::Wrapper &w, const std::vector<stpw::Arg> &args,
                                               QString &vacios) {
    const ValoresEnOrden v = ValoresLlamadaEnOrden(w, args, vacios);
    QHash<QString, QVariant> valores;
    valores.reserve(v.valores.size());
    for (qsizetype k = 0; k < v.valores.size(); ++k) valores.insert(v.nombres[k], v.valores[k]);
    return valores;
}

int Tfunc::Ejecuta(const stpw::Wrapper &w, std::initializer_list<stpw::Arg> args,
                   const std::function<void(qv::db::StoredProc &)> &leer) {
    return ejecutaRango(*this, w, args.begin(), args.size(), leer);
}

int Tfunc::Ejecuta(const stpw::Wrapper &w, const std::vector<stpw::Arg> &args,
                   const std::function<void(qv::db::StoredProc &)> &leer) {
    return ejecutaRango(*this, w, args.data(), args.size(), leer);
}

int Tfunc::EjecutaSql(const QString &sql, std::initializer_list<std::pair<const char *, stpw::Arg>> valores,
                      stpw::Carrier carrier) {
    qv::db::Query q(Conexion(carrier), sql);
    for (const auto &[name, arg] : valores) q.bind(QString::fromUtf8(name), arg.value);
    return q.exec();
}
