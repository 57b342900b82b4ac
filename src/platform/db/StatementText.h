#pragma once

// What Query, the pipeline and the bulk load share of a statement's text and
// values: the ":name" marks of a text, and a value in the server's text form.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>

namespace qv::db {

// `sql` with each ":name" mark replaced by what `mark` gives for that name (in
// lower case), quoted texts and names, "--" comments and "::" casts kept as
// they are.
QString replaceMarks(const QString &sql, const std::function<QString(const QString &name)> &mark);

// A value's stored form (as Query binds it) in the server's text form:
// numbers in their shortest exact digits, bytes as "\x" and hex.  False for
// what a bound statement stores as NULL: a null variant, and a null text,
// byte array, date or time, or an invalid moment.
bool serverText(const QVariant &value, QByteArray &out);
// The same appended to `out` (left as it was for null): a statement's values
// written one after another into one buffer.
bool appendServerText(const QVariant &value, QByteArray &out);

// Whether a PostgreSQL answer's column of that type (its oid) reads as field
// text just as the server wrote it: integers (the same digits; no sign but a
// minus) and texts (the same characters, blanks of a fixed-width text
// included).
bool textIsFieldText(unsigned int type);

}  // namespace qv::db
