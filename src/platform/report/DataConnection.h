#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv::report {

// Data types a connection declares for its columns.  The renderer prints
// every value as the text the connection wrote; the type only tells a
// template (and the Excel export) how the column is meant.
enum class DataType { String, Integer, Boolean, Currency, DateTime, Memo };

struct Column {
    QString name;
    DataType type = DataType::String;
    int width = 16;
};

// The tabular data a template pulls while it runs: a detail band names its
// connection and the renderer asks it, in this order, for its row count
// (open), its columns and then each row from 0 to the count minus 1.  Any
// window can serve one; the report does not own it.
class DataConnection {
public:
    virtual ~DataConnection() = default;
    // The number of rows; a negative number means "no count set", which the
    // renderer takes as no rows.
    virtual int open() = 0;
    // The columns in order.  A connection may declare none.
    virtual QList<Column> columns() = 0;
    // The values of row `row` (0-based) in column order, as text.  Fewer
    // values than columns leave the others empty.
    virtual QStringList row(int row) = 0;
};

// A connection made of three functions, for connections that live inside
// another object (the PDF engine's).  A missing function answers "no count",
// no columns and no values.
class CustomConnection : public DataConnection {
public:
    std::function<int()> onOpen;
    std::function<QList<Column>()> onGetCols;
    std::function<QStringList(int)> onGetRow;

    int open() override { return onOpen ? onOpen() : -1; }
    QList<Column> columns() override { return onGetCols ? onGetCols() : QList<Column>{}; }
    QStringList row(int r) override { return onGetRow ? onGetRow(r) : QStringList{}; }
};

// A fixed table held in memory (tests, small lists, exports).
class TableConnection : public DataConnection {
public:
    TableConnection() = default;
    TableConnection(QList<Column> cols, QList<QStringList> rows) : cols_(std::move(cols)), rows_(std::move(rows)) {}
    void setColumns(QList<Column> cols) { cols_ = std::move(cols); }
    void addRow(QStringList values) { rows_.append(std::move(values)); }
    void clear() { rows_.clear(); }

    int open() override { return int(rows_.size()); }
    QList<Column> columns() override { return cols_; }
    QStringList row(int r) override { return r >= 0 && r < rows_.size() ? rows_[r] : QStringList{}; }

private:
    QList<Column> cols_;
    QList<QStringList> rows_;
};

}  // namespace qv::report
