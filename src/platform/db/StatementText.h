#pragma once

// What Query, the pipeline and the bulk load share of a statement's text and
// values: the ":name" marks of a text, and a value in the server's text form.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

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

// A statement's values in the server's text form, as appendServerText
// writes each, one after another in one buffer, each ended by its NUL: what
// libpq sends for a statement.  The buffer keeps its room for the next
// statement (a posting sends thousands of the same shape), and the kinds a
// save binds by the hundred (integers, amounts, flags, texts) are written
// straight into it, without a call of their own per value.
class ServerTexts {
public:
    // The texts of `count` values; each one's place in params() is its text,
    // or null for a value that goes as NULL.
    void fill(const QVariant *values, qsizetype count);
    const char *const *params() const { return params_.data(); }

private:
    // Room for `n` more bytes after the ones written.
    char *room(qsizetype n) {
        if (size_ + n > capacity_) grow(size_ + n);
        return data_.get() + size_;
    }
    void grow(qsizetype needed);

    std::unique_ptr<char[]> data_;
    qsizetype size_ = 0, capacity_ = 0;
    std::vector<qsizetype> starts_;
    std::vector<const char *> params_;
};

// Whether a PostgreSQL answer's column of that type (its oid) reads as field
// text just as the server wrote it: integers (the same digits; no sign but a
// minus) and texts (the same characters, blanks of a fixed-width text
// included).
bool textIsFieldText(unsigned int type);

}  // namespace qv::db
