#pragma once

#include <QString>
#include <stdexcept>

namespace qv::db {

// A failure raised by the database or the data-access layer.  Its text is the
// driver's own (or ours, in Spanish, for failures detected before the driver).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// A NULL or an unconvertible value read where a value was required.
class ConversionError : public DbError {
public:
    using DbError::DbError;
};

}  // namespace qv::db
