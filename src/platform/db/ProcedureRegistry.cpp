/*
 * Turns the values given to a procedure's parameters into the stored form of each declared kind,
 * and keeps the table of procedures by normalised name. A procedure enters through add, is found
 * through lookup (scoped registries first, then the global one), and its arguments pass through
 * convertParam or convertParamInto into a list in declaration order. ProcContext hands that list
 * to the running body, whose readers convert again when they ask for a kind other than the
 * declared one. Conversion helpers throw small private types, and convertParam alone turns these
 * into a DbError with the names in it. A generation counter tells caches when a registry has
 * changed.
 */
#include "platform/db/ProcedureRegistry.h"

#include "platform/db/Field.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <QLocale>
#include <QSet>

#include <atomic>
#include <deque>
#include <cmath>
#include <limits>
#include <optional>

namespace qv::db {
namespace {

bool isIntegral(int type) {
    switch (type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Char:
            return true;
        default:
            return false;
    }
}

bool isFloating(int type) {
    return type == QMetaType::Double || type == QMetaType::Float;
}
// Byte arrays count as text, so a number, date or flag that arrives as bytes is parsed like a
// string.
bool isText(int type) {
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

// Used for the value quoted in a refusal message, so amounts and rates appear as a person writes
// them and not as their raw count.
QString shown(const QVariant &v) {
    if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().toString();
    if (v.typeId() == qMetaTypeId<Rate>()) return v.value<Rate>().toShortString();
    return v.toString();
}

// Thrown inside the conversion; turned into the message that names the
// procedure and the parameter.
struct Refused {};
// A date or date-time value that holds no valid day (QDate(2024, 2, 30) is
// such a value, and so is a default-constructed QDate): refused with its own
// message, since it has no text to quote.
struct InvalidDate {};

// A number written by a person or a report: "1,234.50", " 12 ".
QString numberText(const QVariant &v) {
    // The comma is a thousands mark here and the point the decimal one, whatever the locale:
    // "1,234.50" becomes "1234.50".
    QString s = v.toString().trimmed();
    s.remove(u',');
    s.remove(u' ');
    return s;
}

// Fractions are treated by source type. A floating value or a text is rounded half away from zero
// (2.5 gives 3, -2.5 gives -3), while a Currency or Rate with a fraction is refused, since an
// exact amount should not lose part of itself.
qint64 toWhole(const QVariant &v, bool int32) {
    const int t = v.typeId();
    qint64 out = 0;
    if (t == QMetaType::Bool) {
        out = v.toBool() ? 1 : 0;
    } else if (isIntegral(t)) {
        bool ok = false;
        out = v.toLongLong(&ok);
        if (!ok) throw Refused{};
    } else if (isFloating(t)) {
        const double d = v.toDouble();
        // The bound lies a little under 2^63 (about 9.223e18), so llround cannot overflow. NaN and
        // the infinities are refused by the same test.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) throw Refused{};
        out = std::llround(d);
    } else if (t == qMetaTypeId<Currency>()) {
        const Currency c = v.value<Currency>();
        // raw() counts units of 1/Scale, so a remainder means the amount is not whole.
        if (c.raw() % Currency::Scale != 0) throw Refused{};
        out = c.raw() / Currency::Scale;
    } else if (t == qMetaTypeId<Rate>()) {
        const Rate r = v.value<Rate>();
        if (r.raw() % Rate::Scale != 0) throw Refused{};
        out = r.raw() / Rate::Scale;
    } else if (isText(t)) {
        const QString s = numberText(v);
        bool ok = false;
        // The whole-number parse comes first because a double holds only 53 bits:
        // "9007199254740993" would come back from it as 9007199254740992. Texts such as "12.0" or
        // "1e3" fail here and take the road through double.
        out = s.toLongLong(&ok);
        if (!ok) {
            const double d = QLocale::c().toDouble(s, &ok);
            if (!ok || !std::isfinite(d) || std::fabs(d) >= 9.2e18) throw Refused{};
            out = std::llround(d);
        }
    } else {
        throw Refused{};
    }
    // The range is tested after rounding: 2147483647.4 passes as 2147483647, while 2147483647.5
    // has become 2147483648 and is refused.
    if (int32 && (out < std::numeric_limits<int>::min() || out > std::numeric_limits<int>::max())) throw Refused{};
    return out;
}

// The result is finite for numbers and texts; a NaN or infinity that exactKind let by is refused
// here.
double toDouble(const QVariant &v) {
    const int t = v.typeId();
    if (t == qMetaTypeId<Currency>()) return v.value<Currency>().toDouble();
    if (t == qMetaTypeId<Rate>()) return v.value<Rate>().toDouble();
    if (t == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
    if (isIntegral(t) || isFloating(t)) {
        const double d = v.toDouble();
        if (!std::isfinite(d)) throw Refused{};
        return d;
    }
    if (isText(t)) {
        bool ok = false;
        // The C locale fixes the point as decimal mark, so the same text gives the same number on
        // every machine.
        const double d = QLocale::c().toDouble(numberText(v), &ok);
        if (!ok || !std::isfinite(d)) throw Refused{};
        return d;
    }
    throw Refused{};
}

// The two standard exceptions are turned into Refused, so that convertParam can name the
// parameter. A Refused thrown inside the try passes both handlers, as it does not derive from a
// standard exception.
Currency toCurrency(const QVariant &v) {
    const int t = v.typeId();
    try {
        if (t == qMetaTypeId<Currency>()) return v.value<Currency>();
        if (t == qMetaTypeId<Rate>()) return v.value<Rate>().toCurrency();
        if (isFloating(t)) return Currency::fromDouble(v.toDouble());
        if (isIntegral(t)) {
            const qint64 units = toWhole(v, false);
            // The limits are divided rather than the units multiplied, because signed overflow is
            // undefined and could not be tested afterwards. Division truncates towards zero, so
            // any value within both bounds still fits once multiplied by Scale.
            if (units > std::numeric_limits<qint64>::max() / Currency::Scale ||
                units < std::numeric_limits<qint64>::min() / Currency::Scale)
                throw Refused{};
            return Currency::fromRaw(units * Currency::Scale);
        }
        if (isText(t)) return Currency::fromString(numberText(v));
    } catch (const std::invalid_argument &) {
        throw Refused{};
    } catch (const std::out_of_range &) {
        throw Refused{};
    }
    throw Refused{};
}

// Follows the same steps as toCurrency, with the scale of Rate. A Currency crosses over through
// Rate::fromCurrency, not by reusing its raw count, which is in units of another type.
Rate toRate(const QVariant &v) {
    const int t = v.typeId();
    try {
        if (t == qMetaTypeId<Rate>()) return v.value<Rate>();
        if (t == qMetaTypeId<Currency>()) return Rate::fromCurrency(v.value<Currency>());
        if (isFloating(t)) return Rate::fromDouble(v.toDouble());
        if (isIntegral(t)) {
            const qint64 units = toWhole(v, false);
            if (units > std::numeric_limits<qint64>::max() / Rate::Scale ||
                units < std::numeric_limits<qint64>::min() / Rate::Scale)
                throw Refused{};
            return Rate::fromRaw(units * Rate::Scale);
        }
        if (isText(t)) return Rate::fromString(numberText(v));
    } catch (const std::invalid_argument &) {
        throw Refused{};
    } catch (const std::out_of_range &) {
        throw Refused{};
    }
    throw Refused{};
}

// A number is true when it is not zero, so 0.5 and -1 both count. A text must match one of the
// listed words whole, after trimming and lowering: " SI " is true, but the text "2" is refused
// although the number 2 is true.
bool toFlag(const QVariant &v) {
    const int t = v.typeId();
    if (t == QMetaType::Bool) return v.toBool();
    if (isIntegral(t) || isFloating(t)) return v.toDouble() != 0.0;
    if (t == qMetaTypeId<Currency>()) return !v.value<Currency>().isZero();
    if (isText(t)) {
        const QString s = v.toString().trimmed().toLower();
        // Entries in both sets must be in lower case, since the text is lowered before it is
        // looked up.
        static const QSet<QString> yes{QStringLiteral("true"), QStringLiteral("t"),        QStringLiteral("1"),
                                       QStringLiteral("-1"),   QStringLiteral("s"),        QStringLiteral("si"),
                                       QStringLiteral("sí"),   QStringLiteral("verdadero")};
        static const QSet<QString> no{QStringLiteral("false"), QStringLiteral("f"),  QStringLiteral("0"),
                                      QStringLiteral("n"),     QStringLiteral("no"), QStringLiteral("falso")};
        if (yes.contains(s)) return true;
        if (no.contains(s)) return false;
    }
    throw Refused{};
}

// A date-time loses its time of day: 2024-03-05 23:30 gives 2024-03-05, the day in the value's own
// time zone.
QDate toDay(const QVariant &v) {
    const int t = v.typeId();
    if (t == QMetaType::QDate) {
        if (!v.toDate().isValid()) throw InvalidDate{};
        return v.toDate();
    }
    if (t == QMetaType::QDateTime) {
        if (!v.toDateTime().isValid()) throw InvalidDate{};
        return v.toDateTime().date();
    }
    if (isText(t)) {
        try {
            // The DbError of the parser knows nothing of the parameter, so it is exchanged for
            // Refused and convertParam writes the message.
            return Field::toDate(v);
        } catch (const DbError &) {
            throw Refused{};
        }
    }
    throw Refused{};
}

QDateTime toMoment(const QVariant &v) {
    const int t = v.typeId();
    if (t == QMetaType::QDateTime) {
        if (!v.toDateTime().isValid()) throw InvalidDate{};
        return v.toDateTime();
    }
    if (t == QMetaType::QDate) {
        if (!v.toDate().isValid()) throw InvalidDate{};
        // startOfDay gives the first moment that exists in that day, which is not 00:00 where a
        // clock change skips midnight.
        return v.toDate().startOfDay();
    }
    if (isText(t)) {
        try {
            return Field::toDateTime(v);
        } catch (const DbError &) {
            throw Refused{};
        }
    }
    throw Refused{};
}

// Dates are written with the same functions that the Date and DateTime kinds use, so a date kept
// in a text parameter has the same form as one kept in a date parameter. Blob conversion passes
// through here too.
QString toText(const QVariant &v) {
    const int t = v.typeId();
    if (t == qMetaTypeId<Currency>()) return v.value<Currency>().toString();
    if (t == qMetaTypeId<Rate>()) return v.value<Rate>().toShortString();
    if (t == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    if (t == QMetaType::QDate) return storedDateText(v.toDate());
    if (t == QMetaType::QDateTime) return storedDateTimeText(v.toDateTime());
    if (!v.canConvert<QString>()) throw Refused{};
    return v.toString();
}

// The value a caller gives of the very type its kind stores, as the general
// road below would give it, without that road's tests of every other type:
// nearly every value of a wrapper's call is of this sort (an int to an
// integer, a Currency to an amount, a text to a text, a valid day to a date).
// Null when `v` is not of that sort, or must be refused (the general road
// gives the refusal and its message).
std::optional<QVariant> exactKind(const QVariant &v, int type, ParamKind kind) {
    // `type` must be v.typeId() and `v` must not be null: the casts of constData() below are valid
    // only because of the type test just before them.
    switch (kind) {
        case ParamKind::Integer:
            if (type == QMetaType::Int) return v;
            break;
        case ParamKind::Int64:
            if (type == QMetaType::LongLong) return v;
            if (type == QMetaType::Int) return QVariant::fromValue(qint64(*static_cast<const int *>(v.constData())));
            break;
        case ParamKind::Text:
        case ParamKind::LongText:
            if (type == QMetaType::QString) return v;
            break;
        case ParamKind::Currency:
            // The stored form of an amount is its raw count as a qint64, not a Currency. typed()
            // makes the way back.
            if (type == qMetaTypeId<Currency>())
                return QVariant::fromValue(qint64(static_cast<const Currency *>(v.constData())->raw()));
            break;
        case ParamKind::Rate:
            if (type == qMetaTypeId<Rate>())
                return QVariant::fromValue(qint64(static_cast<const Rate *>(v.constData())->raw()));
            break;
        case ParamKind::Float:
            if (type == QMetaType::Double && std::isfinite(*static_cast<const double *>(v.constData()))) return v;
            break;
        case ParamKind::Boolean:
            if (type == QMetaType::Bool) return QVariant(*static_cast<const bool *>(v.constData()) ? 1 : 0);
            break;
        case ParamKind::Date:
            if (type == QMetaType::QDate) {
                const QDate &d = *static_cast<const QDate *>(v.constData());
                // An invalid day falls through to toDay, which throws InvalidDate and so gets the
                // message of its own.
                if (d.isValid()) return QVariant(storedDateText(d));
            }
            break;
        case ParamKind::DateTime:
            if (type == QMetaType::QDateTime) {
                const QDateTime &d = *static_cast<const QDateTime *>(v.constData());
                if (d.isValid()) return QVariant(storedDateTimeText(d));
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

// The stored form of `v` as `kind`; throws Refused.
QVariant toKind(const QVariant &v, ParamKind kind) {
    // An absent value becomes an invalid variant whatever the kind, so null is never refused here;
    // the type the null was marked with is dropped.
    if (!v.isValid() || v.isNull()) return {};
    if (std::optional<QVariant> exact = exactKind(v, v.typeId(), kind)) return std::move(*exact);
    switch (kind) {
        case ParamKind::Text:
        case ParamKind::LongText:
            return QVariant(toText(v));
        case ParamKind::Blob:
            if (v.typeId() == QMetaType::QByteArray) return v;
            // Anything other than a byte array is stored as the UTF-8 bytes of its text: the int
            // 12 becomes the two bytes "12".
            return QVariant(toText(v).toUtf8());
        default:
            break;
    }
    // A blank text given to a number, date or flag: the parameter is empty.
    // (Asked only here: a text or blob parameter, a package of a whole save
    // among them, is never decoded just to see whether it is blank.)
    if (isText(v.typeId()) && v.toString().trimmed().isEmpty()) return {};
    switch (kind) {
        case ParamKind::Integer:
            // The true flag makes toWhole refuse what does not fit an int, so this cast cannot cut
            // off high bits.
            return QVariant(int(toWhole(v, true)));
        case ParamKind::Int64:
            return QVariant::fromValue(toWhole(v, false));
        case ParamKind::Currency:
            return QVariant::fromValue(qint64(toCurrency(v).raw()));
        case ParamKind::Rate:
            return QVariant::fromValue(qint64(toRate(v).raw()));
        case ParamKind::Float:
            return QVariant(toDouble(v));
        case ParamKind::Boolean:
            return QVariant(toFlag(v) ? 1 : 0);
        // A date that is not a valid day is refused, never stored as an
        // empty parameter: the caller would lose it without a word.
        case ParamKind::Date: {
            const QDate d = toDay(v);
            // toDay has already checked real date values; this catches a text whose parse gave no
            // valid day. It is thrown as Refused because here there is a text to quote.
            if (!d.isValid()) throw Refused{};
            return QVariant(storedDateText(d));
        }
        case ParamKind::DateTime: {
            const QDateTime d = toMoment(v);
            if (!d.isValid()) throw Refused{};
            return QVariant(storedDateTimeText(d));
        }
        default:
            return v;
    }
}

// A stored value as the typed value of its kind, so that it converts by value.
QVariant typed(const QVariant &stored, ParamKind kind) {
    // Without this step a stored amount would be read as a plain integer. Were Scale 100, an
    // amount of 12 would be held as 1200, and reading it as an integer would give 1200 instead of
    // 12.
    if (!stored.isValid() || stored.isNull()) return stored;
    if (kind == ParamKind::Currency) return QVariant::fromValue(Currency::fromRaw(stored.toLongLong()));
    if (kind == ParamKind::Rate) return QVariant::fromValue(Rate::fromRaw(stored.toLongLong()));
    return stored;
}

}  // namespace

// These words go into the refusal message shown by convertParam, hence the language. The switch
// has no default, so a compiler that warns about unhandled enumerators can point out a kind added
// later.
QString paramKindName(ParamKind kind) {
    switch (kind) {
        case ParamKind::Integer:
            return QStringLiteral("entero");
        case ParamKind::Int64:
            return QStringLiteral("entero largo");
        case ParamKind::Text:
            return QStringLiteral("texto");
        case ParamKind::LongText:
            return QStringLiteral("texto largo");
        case ParamKind::Blob:
            return QStringLiteral("binario");
        case ParamKind::Currency:
            return QStringLiteral("importe");
        case ParamKind::Rate:
            return QStringLiteral("tipo de cambio");
        case ParamKind::Float:
            return QStringLiteral("número");
        case ParamKind::DateTime:
            return QStringLiteral("fecha y hora");
        case ParamKind::Date:
            return QStringLiteral("fecha");
        case ParamKind::Boolean:
            return QStringLiteral("lógico");
    }
    return {};
}

// Only the two private types are caught; any other exception passes unchanged. The text "abc"
// given to an integer parameter yields "El valor 'abc' no se puede convertir a entero...", with
// the procedure's normalised name.
QVariant convertParam(const ProcedureInfo &procedure, const ProcParam &param, const QVariant &value) {
    try {
        return toKind(value, param.kind);
    } catch (const InvalidDate &) {
        throw DbError(QStringLiteral("La fecha dada en el parámetro %1 del procedimiento %2 no es una fecha válida.")
                          .arg(param.name, normaliseProcedureName(procedure.name)));
    } catch (const Refused &) {
        throw DbError(
            QStringLiteral("El valor '%1' no se puede convertir a %2 en el parámetro %3 del procedimiento "
                           "%4.")
                .arg(shown(value), paramKindName(param.kind), param.name, normaliseProcedureName(procedure.name)));
    }
}

// Gives the same stored form as convertParam. When the conversion throws, `into` keeps its former
// value, because the assignment comes after it.
void convertParamInto(QVariant &into, const ProcedureInfo &procedure, const ProcParam &param, const QVariant &value) {
    // A value already of the very type its kind stores goes into its place
    // as it is, without the copies of the general road (nearly every value
    // of a wrapper's call).  A variant marked null takes the general road,
    // which keeps it null.
    if (!value.data_ptr().is_null) {
        const int type = value.typeId();
        switch (param.kind) {
            case ParamKind::Integer:
                if (type == QMetaType::Int) return void(into = value);
                break;
            case ParamKind::Int64:
                if (type == QMetaType::LongLong) return void(into = value);
                if (type == QMetaType::Int)
                    return void(into = QVariant::fromValue(qint64(*static_cast<const int *>(value.constData()))));
                break;
            case ParamKind::Text:
            case ParamKind::LongText:
                if (type == QMetaType::QString) return void(into = value);
                break;
            case ParamKind::Currency:
                if (type == qMetaTypeId<Currency>())
                    return void(
                        into = QVariant::fromValue(qint64(static_cast<const Currency *>(value.constData())->raw())));
                break;
            case ParamKind::Rate:
                if (type == qMetaTypeId<Rate>())
                    return void(into =
                                    QVariant::fromValue(qint64(static_cast<const Rate *>(value.constData())->raw())));
                break;
            // Blob, Float, Boolean, Date and DateTime go on to convertParam, where exactKind still
            // spares the well-typed ones the longer tests, Blob excepted.
            default:
                break;
        }
    }
    into = convertParam(procedure, param, value);
}

// The steps run in this order: "[dbo].[MiProc];1" is cut at the semicolon, loses its brackets,
// then its prefix up to the last dot, and ends as "miproc". Since the prefix is dropped, names
// that differ only in it share one entry in the registry.
QString normaliseProcedureName(const QString &name) {
    QString n = name.trimmed();
    const int semi = n.indexOf(u';');
    if (semi >= 0) n = n.left(semi);
    n.remove(u'[').remove(u']');
    const int dot = n.lastIndexOf(u'.');
    if (dot >= 0) n = n.mid(dot + 1);
    return n.trimmed().toLower();
}

// "@Id", ":id" and " ID " all give "id". Trimming comes first, otherwise a leading blank would
// hide the mark from the loop.
QString normaliseParamName(const QString &name) {
    QString n = name.trimmed();
    while (n.startsWith(u'@') || n.startsWith(u':')) n.remove(0, 1);
    return n.toLower();
}

// The key is tried as written first, because add stores the usual spellings and a hit saves
// building a normalised string. The pointer goes into the procedure's own vector, so it lasts only
// as long as that ProcedureInfo; an undeclared name gives null.
const ProcParam *ProcedureInfo::param(const QString &key) const {
    auto it = positions.constFind(key);
    if (it == positions.cend()) it = positions.constFind(normaliseParamName(key));
    return it == positions.cend() ? nullptr : &params[std::size_t(*it)];
}

// Turns an undeclared name into a DbError, so the readers that go through it can use the reference
// without a test.
const ProcParam &ProcContext::declared(const QString &name) const {
    const ProcParam *p = info_.param(name);
    if (!p)
        throw DbError(QStringLiteral("El procedimiento '%1' no declara el parámetro '%2'.")
                          .arg(normaliseProcedureName(info_.name), name));
    return *p;
}

bool ProcContext::isNull(const QString &name) const {
    const QVariant v = stored(declared(name));
    return v.isNull() || !v.isValid();
}

// Returns the stored form as it is: an amount comes back as its raw count and a flag as 1 or 0.
// The typed readers below are the ones that give a Currency or a bool.
QVariant ProcContext::value(const QString &name) const {
    return stored(declared(name));
}

// A short list is filled up with invalid variants, so parameters that were not given read as null
// and held() can index any declared position without a test.
ProcContext::ProcContext(Connection &c, const ProcedureInfo &info, ParamValues &values, MemTable &rows)
    : conn(c), info_(info), values_(values), rows_(rows) {
    if (values_.size() < qsizetype(info_.params.size())) values_.resize(qsizetype(info_.params.size()));
}

// A position beyond the list gives an invalid variant instead of failing, and the result is a copy
// that later changes do not touch.
QVariant ProcContext::stored(const ProcParam &p) const {
    return values_.value(info_.positionOf(p));
}

// The const view picks the reading operator, which does not make the list detach from its shared
// copies. Use the reference at once: a later setOutput can change what it refers to.
const QVariant &ProcContext::held(const ProcParam &p) const {
    // As long as the declaration since the call began (the constructor).
    return std::as_const(values_)[info_.positionOf(p)];
}

// Resolves the names once, so that many rows can be placed without looking them up again. An
// undeclared name keeps its slot as -1 so that later columns do not shift. The procedure is held
// by pointer and must outlive this object.
NamedOrder::NamedOrder(const ProcedureInfo &procedure, const QStringList &names) : info_(&procedure) {
    positions_.reserve(std::size_t(names.size()));
    for (const QString &n : names) {
        const ProcParam *p = procedure.param(n);
        positions_.push_back(p ? procedure.positionOf(*p) : -1);
    }
}

// With parameters a, b and names (b, x, a), positions_ is {1, -1, 0}, and the row (5, 6, 7) gives
// {7, 5}: x is dropped. A short row leaves the remaining parameters invalid, and surplus values
// are ignored. Nothing is converted here.
ParamValues NamedOrder::place(const QVariantList &row) const {
    ParamValues values(qsizetype(info_->params.size()));
    for (std::size_t k = 0; k < positions_.size() && qsizetype(k) < row.size(); ++k)
        if (positions_[k] >= 0) values[positions_[k]] = row[qsizetype(k)];
    return values;
}

// Compares declared positions and not spellings, so "@Id" finds a column listed as "id". The
// answer is the index in the row, not in the declaration; the first match counts, and -1 means
// there is none.
qsizetype NamedOrder::positionOfName(const QString &name) const {
    const ProcParam *p = info_->param(name);
    if (!p) return -1;
    const qsizetype at = info_->positionOf(*p);
    for (std::size_t k = 0; k < positions_.size(); ++k)
        if (positions_[k] == at) return qsizetype(k);
    return -1;
}

// The result is the stored form of the kind asked for, not of the declared one. The value is first
// given its real type by typed(), then converted under a copy of the parameter with the other
// kind, so a refusal still names the right parameter: the text "12" read as an integer gives 12,
// and "abc" throws.
QVariant readParamAs(const ProcedureInfo &info, const ProcParam &p, const QVariant &stored, ParamKind kind) {
    if (p.kind == kind || !stored.isValid() || stored.isNull()) return stored;
    ProcParam as = p;
    as.kind = kind;
    return convertParam(info, as, typed(stored, p.kind));
}

namespace {
QVariant readAs(const ProcedureInfo &info, const ProcParam &p, const QVariant &stored, ParamKind kind) {
    return readParamAs(info, p, stored, kind);
}
}  // namespace

// A null parameter reads as 0 here. The readers of texts, amounts, rates, numbers and flags
// likewise give an empty or zero value, so a body that must tell null from zero has to ask isNull.
int ProcContext::integer(const QString &name) const {
    const ProcParam &p = declared(name);
    return readAs(info_, p, stored(p), ParamKind::Integer).toInt();
}
qint64 ProcContext::int64(const QString &name) const {
    return int64(declared(name));
}
QString ProcContext::text(const QString &name) const {
    return text(declared(name));
}
Currency ProcContext::currency(const QString &name) const {
    return currency(declared(name));
}
qint64 ProcContext::int64(const ProcParam &p) const {
    // An integer parameter's own stored form read where it is (what the
    // conversion below gives of it), without a converted copy first.
    if (p.kind == ParamKind::Integer || p.kind == ParamKind::Int64) {
        const QVariant &v = held(p);
        if (!v.data_ptr().is_null) {
            if (v.typeId() == QMetaType::LongLong) return *static_cast<const qlonglong *>(v.constData());
            if (v.typeId() == QMetaType::Int) return *static_cast<const int *>(v.constData());
        }
    }
    // Nulls and other declared kinds come this way; a null ends as 0.
    return readAs(info_, p, stored(p), ParamKind::Int64).toLongLong();
}
QString ProcContext::text(const ProcParam &p) const {
    return readAs(info_, p, stored(p), ParamKind::Text).toString();
}
Currency ProcContext::currency(const ProcParam &p) const {
    // The conversion yields the raw count, also when the parameter was declared as a text or an
    // integer, so fromRaw is the right way back.
    return Currency::fromRaw(readAs(info_, p, stored(p), ParamKind::Currency).toLongLong());
}
Rate ProcContext::rate(const QString &name) const {
    const ProcParam &p = declared(name);
    return Rate::fromRaw(readAs(info_, p, stored(p), ParamKind::Rate).toLongLong());
}
double ProcContext::number(const QString &name) const {
    const ProcParam &p = declared(name);
    return readAs(info_, p, stored(p), ParamKind::Float).toDouble();
}
QDate ProcContext::date(const QString &name) const {
    const ProcParam &p = declared(name);
    // A date is stored as text, so once converted to the Date form it still has to be parsed.
    return Field::toDate(readAs(info_, p, stored(p), ParamKind::Date));
}
QDateTime ProcContext::dateTime(const QString &name) const {
    const ProcParam &p = declared(name);
    return Field::toDateTime(readAs(info_, p, stored(p), ParamKind::DateTime));
}
bool ProcContext::boolean(const QString &name) const {
    const ProcParam &p = declared(name);
    return readAs(info_, p, stored(p), ParamKind::Boolean).toInt() != 0;
}

// The value is brought to the declared kind, so whoever reads the output finds the same stored
// form as for an input. A value that cannot be converted throws and leaves the former one in
// place.
void ProcContext::setOutput(const QString &name, const QVariant &value) {
    const ProcParam &p = declared(name);
    const qsizetype at = info_.positionOf(p);
    if (values_.size() <= at) values_.resize(qsizetype(info_.params.size()));
    values_[at] = convertParam(info_, p, value);
}

// Nothing is rolled back: what the step did before it was refused stays as it is, and the refusal
// is noted on the connection. Only DbError is caught, so other exceptions reach the caller.
bool ProcContext::attempt(const std::function<void()> &step, QString *error) {
    try {
        step();
    } catch (const DbError &e) {
        conn.markRefused(e.text());
        if (error) *error = e.text();
        return false;
    }
    return true;
}

// PostgreSQL rejects further statements in a transaction after one has failed, until it is rolled
// back, at least to a savepoint. The savepoint taken before the step lets the body go on asking
// the database after a refusal. On other engines, or outside a transaction, none is taken and this
// only catches the error.
bool ProcContext::attemptAndAsk(const std::function<void()> &step, QString *error) {
    const bool savepoint = conn.engine() == Engine::PostgreSQL && conn.transactionDepth() > 0;
    // The savepoint goes with the unit's BEGIN when nothing was sent yet.
    // With nothing else queued it goes with the step's first wait (a
    // statement it sends as db::queueAnswer does): a refusal in that batch
    // is then the savepoint's or the step's own, never an earlier step's.
    if (savepoint && queuedStatements(conn) == 0) {
        Query marca(conn, QStringLiteral("SAVEPOINT qv_pregunta"));
        Pipeline envio(conn);
        queue(marca);
        envio.leaveForUnit();
    } else if (savepoint) {
        // With other statements queued the savepoint is executed by itself. It stands before the
        // try, so an error raised here goes to the caller and is not reported as the step's.
        conn.execute(QStringLiteral("SAVEPOINT qv_pregunta"));
    }
    try {
        step();
    } catch (const DbError &e) {
        // This must come before anything else is sent on the connection, since the transaction
        // accepts no ordinary statement until then.
        if (savepoint) conn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT qv_pregunta"));
        if (error) *error = e.text();
        return false;
    }
    return true;
}

// Keeps the stretch's first statement together with the code in queued_, and reads it before the
// stretch is left.
void ProcContext::leaveQueued(Pipeline &stretch, int code) {
    queued_.push_back({stretch.firstStatement(), code});
    stretch.leave();
}

// callersUnit_ decides how far the stretch may be put off: with a unit of the caller it is left
// for that unit, otherwise it is left as in leaveQueued. The entry is recorded in both cases.
void ProcContext::leaveForUnit(Pipeline &stretch, int code, const char *state, int stateCode) {
    queued_.push_back({stretch.firstStatement(), code, state, stateCode});
    if (callersUnit_)
        stretch.leaveForUnit();
    else
        stretch.leave();
}

namespace {
// A static inside the function is built at its first use, so the hook can be installed while other
// static objects are still being initialised.
ProcedureHook &installedHook() {
    static ProcedureHook hook;
    return hook;
}
}  // namespace

const ProcedureHook &procedureHook() {
    return installedHook();
}

// The former hook is moved aside and put back by the destructor, so nested scopes must end in the
// reverse of the order they began, as local variables do.
ScopedProcedureHook::ScopedProcedureHook(ProcedureHook hook) : previous_(std::move(installedHook())) {
    installedHook() = std::move(hook);
}

ScopedProcedureHook::~ScopedProcedureHook() {
    installedHook() = std::move(previous_);
}

qint64 ProcContext::nextNumber(const QString &table, const QString &column,
                               const std::vector<std::pair<QString, QVariant>> &scope, qint64 first) {
    return Numbering::next(conn, table, column, scope, first);
}

ProcedureRegistry &ProcedureRegistry::instance() {
    static ProcedureRegistry registry;
    return registry;
}

namespace {
// The innermost scoped registry alive, or null.
std::atomic<ScopedProcedureRegistry *> innermostScope{nullptr};
// Starts at 1 so that the `seen` of 0 in declaredParams differs on a thread's first call. Relaxed
// order is enough for a bare count: it tells that something changed and does not publish the
// change itself.
std::atomic<quint64> registryGeneration{1};
void registryChanged() {
    registryGeneration.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

quint64 ProcedureRegistry::generation() {
    return registryGeneration.load(std::memory_order_relaxed);
}

// Answers are kept per thread under the addresses of `info` and `names`, not their contents, so
// `names` must be a list that stays in place and is not altered, such as a static one. Undeclared
// names give null at their index. The reference holds until this thread calls again after a
// registry change.
const std::vector<const ProcParam *> &declaredParams(const ProcedureInfo &info, const QStringList &names) {
    struct Found {
        const ProcedureInfo *info;
        const QStringList *names;
        std::vector<const ProcParam *> params;
    };
    // A deque: an answer handed out stays where it is when others follow.
    thread_local std::deque<Found> found;
    thread_local quint64 seen = 0;
    const quint64 now = ProcedureRegistry::generation();
    if (seen != now) {
        // After a change a ProcedureInfo may be gone and its address used by another, so the old
        // answers cannot be matched by address any more.
        found.clear();
        seen = now;
    }
    for (const Found &f : found)
        if (f.info == &info && f.names == &names) return f.params;
    Found f{&info, &names, {}};
    f.params.reserve(std::size_t(names.size()));
    for (const QString &n : names) f.params.push_back(info.param(n));
    found.push_back(std::move(f));
    return found.back().params;
}

ScopedProcedureRegistry::ScopedProcedureRegistry() : outer_(innermostScope.load()) {
    innermostScope.store(this);
    registryChanged();
}

ScopedProcedureRegistry::~ScopedProcedureRegistry() {
    // The outer scope comes back only if this one is still the innermost; scopes are meant to end
    // in reverse order.
    if (innermostScope.load() == this) innermostScope.store(outer_);
    registryChanged();
}

// Walks from the innermost scope outwards, so a procedure added to a scope hides the global one of
// the same name while the scope lives. The shared pointer keeps the procedure alive for its holder
// even if the entry is replaced meanwhile.
std::shared_ptr<const ProcedureInfo> ProcedureRegistry::lookup(const QString &name) {
    for (const ScopedProcedureRegistry *s = innermostScope.load(); s; s = s->outer_)
        if (auto found = s->find(name)) return found;
    return instance().find(name);
}

// Adding a name again replaces the entry. Parameter names are compared in normalised form, so
// "@Id" and "id" clash. The error is a logic_error and not a DbError, so handlers of refused data
// such as attempt do not swallow a wrong declaration.
void ProcedureRegistry::add(const QString &name, std::vector<ProcParam> params, ProcedureBody body) {
    QSet<QString> seen;
    for (const ProcParam &p : params) {
        const QString key = normaliseParamName(p.name);
        if (key.isEmpty() || seen.contains(key))
            throw std::logic_error(
                QStringLiteral("%1 declara dos veces el parámetro '%2'.").arg(name, p.name).toStdString());
        seen.insert(key);
    }
    auto info = std::make_shared<ProcedureInfo>();
    info->name = name;
    info->params = std::move(params);
    info->body = std::move(body);
    // Positions follow the declaration order. A first parameter "Id" is entered as "id", "Id" and
    // "@Id", all at 0, which lets ProcedureInfo::param find the usual spellings without
    // normalising them.
    for (const ProcParam &p : info->params) {
        const int at = int(info->keys.size());
        info->keys.push_back(normaliseParamName(p.name));
        info->positions.insert(info->keys.back(), at);
        info->positions.insert(p.name, at);
        info->positions.insert(QLatin1Char('@') + p.name, at);
    }
    procs_.insert(normaliseProcedureName(name), std::move(info));
    // Comes after the insertion, so that the count moves once the new entry is in place and
    // declaredParams drops what it kept.
    registryChanged();
}

// Looks in this registry alone and gives a null pointer for an unknown name; lookup relies on that
// to go on to the next scope.
std::shared_ptr<const ProcedureInfo> ProcedureRegistry::find(const QString &name) const {
    return procs_.value(normaliseProcedureName(name));
}

// Lists the names as they were given to add, not the normalised keys, and sorts them without
// regard to case.
QStringList ProcedureRegistry::names() const {
    QStringList out;
    for (const auto &p : procs_) out << p->name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

}  // namespace qv::db
