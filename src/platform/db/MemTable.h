#pragma once

#include "platform/db/Field.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace qv::db {

// Rows held in memory with a cursor: the in-memory table of the windows, the
// row store of a Table and the result rows of a stored procedure.
class MemTable {
public:
    MemTable() = default;
    explicit MemTable(const QStringList &columns) { setColumns(columns); }

    void setColumns(const QStringList &columns);
    const QStringList &columns() const { return columns_; }
    int columnIndex(const QString &name) const;  // -1 when absent
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    // Removes every row (the columns stay).
    void empty();
    // Appends an empty row and makes it current.
    void append();
    void appendRow(std::vector<QVariant> values);
    void setValue(const QString &column, const QVariant &value);
    void setCurrency(const QString &column, Currency value) { setValue(column, QVariant::fromValue(value.raw())); }

    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int recNo() const { return cursor_; }

    void first() { cursor_ = 0; }
    void next() {
        if (cursor_ < rowCount()) ++cursor_;
    }
    void last() { cursor_ = rows_.empty() ? 0 : rowCount() - 1; }
    bool eof() const { return cursor_ >= rowCount(); }
    void moveTo(int row) { cursor_ = row; }

    // The column of the current row; a NULL field when there is no row.
    Field field(const QString &column) const;
    Field fieldAt(int row, const QString &column) const;

    // Finds the first row whose key columns (separated by ";") equal the values,
    // optionally without regard to letter case, and makes it current.
    bool locate(const QString &keys, const QVariantList &values, bool caseInsensitive = true);
    bool locate(const QString &key, const QVariant &value, bool caseInsensitive = true) {
        return locate(key, QVariantList{value}, caseInsensitive);
    }

    // Keeps the rows for which keep(row) is true.
    template <typename Pred>
    void retain(Pred keep) {
        std::vector<std::vector<QVariant>> kept;
        for (auto &r : rows_)
            if (keep(r)) kept.push_back(std::move(r));
        rows_ = std::move(kept);
        cursor_ = 0;
    }
    std::vector<std::vector<QVariant>> &rows() { return rows_; }
    const std::vector<std::vector<QVariant>> &rows() const { return rows_; }

private:
    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<std::vector<QVariant>> rows_;
    int cursor_ = 0;
};

}  // namespace qv::db
