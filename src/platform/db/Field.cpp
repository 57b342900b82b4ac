/*
 * Turns a column's QVariant into the program's types, and writes days and moments back as text in
 * their stored forms. The as* reads answer a default for NULL; the value* reads call
 * requireValue() first, so a NULL raises, and then hand over to the matching as* read. Dates,
 * amounts and rates go through static conversions that take a bare QVariant, so callers without a
 * Field get the same rules. Text that fits no accepted form of a number or date raises
 * ConversionError, while asBoolean() answers false for it.
 */
#include "platform/db/Field.h"

#include <cmath>

namespace qv::db {

void Field::requireValue() const {
    if (isNull())
        throw ConversionError(QStringLiteral("No se puede convertir el valor nulo del campo '%1'.").arg(name_));
}

int Field::asInteger() const {
    return isNull() ? 0 : int(asInt64());
}

// Tries a whole-number parse before going through double, so long integers keep all their digits.
// A Double is rounded (12.7 gives 13), while text with decimals loses its fraction ("12.7" gives
// 12).
qint64 Field::asInt64() const {
    if (isNull()) return 0;
    if (value_.typeId() == QMetaType::Bool) return value_.toBool() ? 1 : 0;
    if (value_.typeId() == QMetaType::Double) return qint64(std::llround(value_.toDouble()));
    bool ok = false;
    qint64 v = value_.toLongLong(&ok);
    if (!ok) {
        const double d = value_.toString().trimmed().toDouble(&ok);
        if (!ok) throw ConversionError(QStringLiteral("'%1' no es un valor entero válido.").arg(value_.toString()));
        v = qint64(d);
    }
    return v;
}

double Field::asFloat() const {
    if (isNull()) return 0.0;
    bool ok = false;
    const double d = value_.toDouble(&ok);
    if (!ok) throw ConversionError(QStringLiteral("'%1' no es un valor numérico válido.").arg(value_.toString()));
    return d;
}

// The number read is already the raw count of ten-thousandths, so nothing is multiplied here:
// 125000 becomes the amount 12.5. A fraction in the raw number is rounded to the nearest unit.
Currency Field::toCurrency(const QVariant &v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>();
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return Currency::fromRaw(qint64(std::llround(v.toDouble())));
        default: {
            bool ok = false;
            const qint64 raw = v.toLongLong(&ok);
            if (ok) return Currency::fromRaw(raw);
            // Reached by text such as "125000.0", which the whole-number parse refuses.
            const double d = v.toString().trimmed().toDouble(&ok);
            if (!ok) throw ConversionError(QStringLiteral("'%1' no es un importe válido.").arg(v.toString()));
            return Currency::fromRaw(qint64(std::llround(d)));
        }
    }
}

Currency Field::asCurrency() const {
    return toCurrency(value_);
}

// toCurrency() serves only to read the raw integer, NULL included. The scale differs: raw 10000 is
// 1 as a Currency but 0.000001 as a Rate.
Rate Field::toRate(const QVariant &v) {
    if (v.typeId() == qMetaTypeId<Rate>()) return v.value<Rate>();
    // The same raw integer as a Currency column, on another scale.
    return Rate::fromRaw(toCurrency(v).raw());
}

Rate Field::asRate() const {
    return toRate(value_);
}

// Only a QDate gets the shown form "dd/MM/yyyy"; a date held as text comes back just as it was
// stored.
QString Field::asString() const {
    if (isNull()) return {};
    if (value_.typeId() == QMetaType::QDate) return dateText(value_.toDate());
    return value_.toString();
}

QString Field::dateText(const QDate &d) {
    int anio = 0, mes = 0, dia = 0;
    d.getDate(&anio, &mes, &dia);
    // Years of other than four digits (and no day) as the format writes them.
    if (!d.isValid() || anio < 1000 || anio > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    // Filled with slashes beforehand, so positions 2 and 5 need no writing: the pairs go to 0, 3,
    // 6 and 8. For 5 March 2024 they are 05, 03, 20 and 24, giving "05/03/2024".
    QString t(10, u'/');
    QChar *c = t.data();
    // Writes exactly two digits, so `v` must lie between 0 and 99; the year check above keeps both
    // halves of the year within that.
    const auto dos = [](QChar *p, int v) {
        p[0] = QChar(u'0' + v / 10);
        p[1] = QChar(u'0' + v % 10);
    };
    dos(c, dia);
    dos(c + 3, mes);
    dos(c + 6, anio / 100);
    dos(c + 8, anio % 100);
    return t;
}

QDate Field::toDate(const QVariant &v) {
    if (v.isNull() || !v.isValid()) return emptyDate();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // The stored form "yyyy-MM-dd..." read digit by digit: listings read one
    // date per row.  Anything else goes through the parser below.
    if (v.typeId() == QMetaType::QString) {
        // Reads the variant's own string without copying it; the cast holds only because the type
        // was checked just before.
        const QString &t = *static_cast<const QString *>(v.constData());
        if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') {
            // A character that is not a digit ends the loop with `k` below 8, and then `n`, only
            // partly filled, is not used. "2024-03-05 10:00" gives 2,0,2,4,0,3,0,5; what follows
            // the tenth character is ignored.
            int n[8], k = 0;
            for (int i = 0; i < 10; ++i) {
                if (i == 4 || i == 7) continue;
                const char16_t c = t[i].unicode();
                if (c < u'0' || c > u'9') break;
                n[k++] = c - u'0';
            }
            if (k == 8) {
                const QDate d(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
                // Eight digits may still name no day, as "2024-02-30" does: that falls to the
                // parser, which raises the error with the text in it.
                if (d.isValid()) return d;
            }
        }
    }
    const QString s = v.toString().trimmed();
    // The stored form is tried first, then the shown one; cutting at ten characters drops a time
    // that follows the day.
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw ConversionError(QStringLiteral("'%1' no es una fecha válida.").arg(s));
    return d;
}

namespace {

// Appends `n` as `digitos` digits, zeros in front.
void digitos(char16_t *&o, int n, int cuantos) {
    // Filled from the right, so 7 in four digits gives "0007". `o` is a reference and ends past
    // the digits, ready for the separator the caller writes next.
    for (int i = cuantos - 1; i >= 0; --i) {
        o[i] = char16_t(u'0' + n % 10);
        n /= 10;
    }
    o += cuantos;
}

// A year the four digits hold; any other goes through toString.
bool anioDeCuatro(QDate d) {
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

}  // namespace

QString storedDateText(QDate d) {
    if (!anioDeCuatro(d)) return d.toString(QStringLiteral("yyyy-MM-dd"));
    // Uninitialized text: each of the 10 places must be written below (4+1+2+1+2), or garbage
    // would remain in it.
    QString t(10, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(t.data());
    digitos(o, d.year(), 4);
    *o++ = u'-';
    digitos(o, d.month(), 2);
    *o++ = u'-';
    digitos(o, d.day(), 2);
    return t;
}

// Writes whole seconds only: milliseconds and any time zone of `dt` are left out of the text.
QString storedDateTimeText(const QDateTime &dt) {
    if (!dt.isValid()) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDate d = dt.date();
    const QTime h = dt.time();
    if (!anioDeCuatro(d) || !h.isValid()) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The 19 places are the day's 10, a blank and the time's 8, all written below.
    QString t(19, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(t.data());
    digitos(o, d.year(), 4);
    *o++ = u'-';
    digitos(o, d.month(), 2);
    *o++ = u'-';
    digitos(o, d.day(), 2);
    *o++ = u' ';
    digitos(o, h.hour(), 2);
    *o++ = u':';
    digitos(o, h.minute(), 2);
    *o++ = u':';
    digitos(o, h.second(), 2);
    return t;
}

QDateTime Field::toDateTime(const QVariant &v) {
    if (v.isNull() || !v.isValid()) return QDateTime(emptyDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    // The stored form "yyyy-MM-dd HH:mm:ss" (or with a "T") read digit by
    // digit, as toDate() reads a day: a save of many records reads a few
    // dates of each.  Anything else goes through the parser below.
    if (v.typeId() == QMetaType::QString) {
        const QString &t = *static_cast<const QString *>(v.constData());
        if (t.size() >= 19 && t[4] == u'-' && t[7] == u'-' && (t[10] == u' ' || t[10] == u'T') && t[13] == u':' &&
            t[16] == u':') {
            // Fourteen digits: four of year, then two each for month, day, hour, minute and
            // second. As in toDate(), a short count leaves the array unused.
            int n[14], k = 0;
            for (int i = 0; i < 19; ++i) {
                if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) continue;
                const char16_t c = t[i].unicode();
                if (c < u'0' || c > u'9') break;
                n[k++] = c - u'0';
            }
            if (k == 14) {
                const QDate d(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
                const QTime h(n[8] * 10 + n[9], n[10] * 10 + n[11], n[12] * 10 + n[13]);
                if (d.isValid() && h.isValid()) {
                    const QDateTime dt(d, h);
                    // A local time the clock skips is left to the parser.
                    if (dt.isValid() && dt.date() == d && dt.time() == h) return dt;
                }
            }
        }
    }
    QString s = v.toString().trimmed();
    s.replace(u'T', u' ');
    // A day alone stands for its midnight, and toDate() accepts it in either form. With a time,
    // only the stored order of year, month and day is read: "05/03/2024 10:00:00" raises.
    if (s.size() == 10) return QDateTime(toDate(v), QTime(0, 0));
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) throw ConversionError(QStringLiteral("'%1' no es una fecha y hora válida.").arg(s));
    return dt;
}

QDate Field::asDate() const {
    return toDate(value_);
}
QDateTime Field::asDateTime() const {
    return toDateTime(value_);
}

// Takes the words, their initials and numbers in text: "1", "-1" and "0.5" are true, "0" is false.
// Any other text is false and raises nothing.
bool Field::asBoolean() const {
    if (isNull()) return false;
    if (value_.typeId() == QMetaType::Bool) return value_.toBool();
    const QString s = value_.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("t")) return true;
    if (s == QLatin1String("false") || s == QLatin1String("f") || s.isEmpty()) return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0.0;
}

// The check must come first: asInteger() alone would turn a NULL into 0 and the caller could not
// tell. The other value* reads follow the same order.
int Field::valueInteger() const {
    requireValue();
    return asInteger();
}
qint64 Field::valueInt64() const {
    requireValue();
    return asInt64();
}
Currency Field::valueCurrency() const {
    requireValue();
    return asCurrency();
}
QString Field::valueString() const {
    requireValue();
    return asString();
}
QDate Field::valueDate() const {
    requireValue();
    return asDate();
}
bool Field::valueBoolean() const {
    requireValue();
    return asBoolean();
}

}  // namespace qv::db
