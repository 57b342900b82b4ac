#pragma once

#include "platform/money/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace qv::access {

// A file that cannot be opened or read as an Access database, or a table that
// is not in it.  text() is the Spanish message for the user.
class AccessError : public std::runtime_error {
public:
    explicit AccessError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

enum class AccessType { Boolean, Integer, Money, Float, DateTime, Text, Binary, Other };

struct AccessColumn {
    QString name;
    AccessType type = AccessType::Other;
};

// All rows of one table, read at once.  Values are QVariant: null for NULL,
// bool, qlonglong (integers; money as ten-thousandths), double, QDateTime,
// QString or QByteArray.
class AccessTable {
public:
    QString name;
    QList<AccessColumn> columns;
    QList<QVariantList> rows;

    // Index of a column by name without regard to case, -1 when absent.
    int columnIndex(const QString &column) const;
    // Typed reads of a row's value by column name; NULL gives 0, the empty
    // date or the empty text.  A column that does not exist raises AccessError.
    QVariant value(int row, const QString &column) const;
    qv::Currency currency(int row, const QString &column) const;
    qint64 integer(int row, const QString &column) const;
    QDateTime dateTime(int row, const QString &column) const;
    QString text(int row, const QString &column) const;
};

// The point-of-sale Access database (.mdb, Jet 3 and Jet 4), read only,
// through mdbtools' libmdb.  Money columns come back exact (the file keeps
// them as ten-thousandths, as Currency does) and dates from the stored day
// number, so years before 1900 or up to 9999 keep their value.
class AccessDatabase {
public:
    // Opens the file; a missing, unreadable or non-Access file raises
    // AccessError with a Spanish message naming it.
    explicit AccessDatabase(const QString &path);
    ~AccessDatabase();
    AccessDatabase(const AccessDatabase &) = delete;
    AccessDatabase &operator=(const AccessDatabase &) = delete;

    const QString &path() const { return path_; }
    // The user tables (system tables left out), in the file's order.
    QStringList tableNames() const;
    // Reads a whole table by name (without regard to case).
    AccessTable table(const QString &name) const;

private:
    struct Handle;
    QString path_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace qv::access
