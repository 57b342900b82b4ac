#pragma once

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"

#include <QString>
#include <QStringList>

namespace qv::db {

// A table or view read whole into memory, narrowed by a filter expression and
// sorted by order fields, with a located search on key columns.
//
// The filter is "column op literal" terms joined by AND (op one of = <> != >
// >= < <=; texts in single quotes; numbers in decimal; a flag compared with -1
// means True).  It is turned into bound parameters over checked column
// names, so no filter text can change the SQL that runs.
class Table {
public:
    Table(Connection &connection, const QString &tableName);

    const QString &tableName() const { return table_; }
    void setFilter(const QString &filter) { filter_ = filter; }
    const QString &filter() const { return filter_; }
    void setFiltered(bool on) { filtered_ = on; }
    bool filtered() const { return filtered_; }
    void setOrderFields(const QString &fields) { order_ = fields; }
    const QString &orderFields() const { return order_; }

    // Reads the rows again; throws DbError on a bad filter or order.
    void open();
    void close();
    bool active() const { return active_; }

    bool eof() const { return rows_.eof(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int recordCount() const { return rows_.rowCount(); }
    void first() { rows_.first(); }
    void next() { rows_.next(); }
    Field field(const QString &name) const;
    bool locate(const QString &keys, const QVariantList &values, bool caseInsensitive = true);
    bool locate(const QString &key, const QVariant &value, bool caseInsensitive = true) {
        return locate(key, QVariantList{value}, caseInsensitive);
    }
    // Column names of the table or view (read once).
    const QStringList &columns();

    MemTable &rows() { return rows_; }

private:
    QString quotedTable() const;

    Connection &conn_;
    QString table_;
    QString filter_;
    bool filtered_ = false;
    QString order_;
    QStringList columns_;
    QString columnsFor_;
    MemTable rows_;
    bool active_ = false;
};

// Turns a filter expression into a WHERE clause with ":f0"... parameters over
// the given columns; exposed for tests.  Throws DbError on anything else.
struct FilterSql {
    QString where;
    QVariantList values;
};
FilterSql translateFilter(const QString &filter, const QStringList &columns);

}  // namespace qv::db
