#pragma once

#include "platform/db/DbError.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qv::db {

// The system's empty date.
inline QDate emptyDate() {
    return QDate(1900, 1, 1);
}

// A day and a moment in their stored forms, "yyyy-MM-dd" and "yyyy-MM-dd
// HH:mm:ss", as QDate::toString and QDateTime::toString give them with those
// formats (an invalid one is the empty text), written digit by digit: a save
// of many records writes a few of each, and the formatted toString reads its
// format every time.
QString storedDateText(QDate d);
QString storedDateTimeText(const QDateTime &dt);

// One column value of the current row.
//
// Field reads (asInteger, asString, ...) give 0, the empty text, False or
// 01/01/1900 for NULL.  The value* reads stand for reading the column as a
// variant: a NULL raises ConversionError, which reaches the caller.
// Currency columns hold ten-thousandths (raw integers) in both engines;
// exchange-rate and equivalence columns hold the raw count of a Rate (10^-10
// units): read them with asRate.
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

    const QString &name() const { return name_; }
    bool isNull() const { return value_.isNull() || !value_.isValid(); }
    const QVariant &value() const { return value_; }

    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    Currency asCurrency() const;
    Rate asRate() const;
    QString asString() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;

    int valueInteger() const;
    qint64 valueInt64() const;
    Currency valueCurrency() const;
    QString valueString() const;
    QDate valueDate() const;
    bool valueBoolean() const;

    // Conversion helpers shared by every reader.
    static QDate toDate(const QVariant &v);
    // A day as the program shows it, "dd/MM/yyyy" (nothing for no day): the
    // text QDate::toString gives that format, written without its format
    // parser (a listing of a year shows 100,000 days and more).
    static QString dateText(const QDate &d);
    static QDateTime toDateTime(const QVariant &v);
    static Currency toCurrency(const QVariant &v);
    static Rate toRate(const QVariant &v);

private:
    void requireValue() const;

    QString name_;
    QVariant value_;
};

}  // namespace qv::db
