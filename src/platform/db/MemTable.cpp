/*
 * Keeps rows of variants under named columns, with one cursor that the reads, writes and searches
 * share. setColumns() comes first, since it builds the name index and fixes the width given to
 * rows appended later. An unknown column raises DbError, whereas reading where there is no row
 * gives a NULL field.
 */
#include "platform/db/MemTable.h"

namespace qv::db {

void MemTable::setColumns(const QStringList &columns) {
    columns_ = columns;
    index_.clear();
    // Names are kept trimmed and in lower case, as columnIndex() looks them up. If a name repeats,
    // the later column answers to it.
    for (int i = 0; i < columns.size(); ++i) index_.insert(columns[i].trimmed().toLower(), i);
    rows_.clear();
    cursor_ = 0;
}

int MemTable::columnIndex(const QString &name) const {
    return index_.value(name.trimmed().toLower(), -1);
}

void MemTable::empty() {
    rows_.clear();
    cursor_ = 0;
}

void MemTable::append() {
    rows_.emplace_back(columns_.size());
    cursor_ = rowCount() - 1;
}

// Short rows are filled with NULLs and long ones cut to the columns. Unlike append(), the cursor
// stays where it was.
void MemTable::appendRow(std::vector<QVariant> values) {
    values.resize(columns_.size());
    rows_.push_back(std::move(values));
}

void MemTable::setValue(const QString &column, const QVariant &value) {
    const int c = columnIndex(column);
    if (c < 0) throw DbError(QStringLiteral("No existe el campo '%1'.").arg(column));
    if (eof()) throw DbError(QStringLiteral("No hay un registro actual."));
    rows_[cursor_][c] = value;
}

Field MemTable::field(const QString &column) const {
    return fieldAt(cursor_, column);
}

Field MemTable::fieldAt(int row, const QString &column) const {
    const int c = columnIndex(column);
    if (c < 0) throw DbError(QStringLiteral("No existe el campo '%1'.").arg(column));
    if (row < 0 || row >= rowCount()) return Field(column, QVariant());
    return Field(column, rows_[row][c]);
}

namespace {
// NULL equals only NULL. A number against text compares as numbers when the text reads as one, so
// 7 matches "007"; two texts compare as text, so "7" and "007" differ.
bool sameValue(const QVariant &a, const QVariant &b, bool ci) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const auto isNumber = [](const QVariant &v) {
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Bool:
                return true;
            default:
                return false;
        }
    };
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    if (isNumber(a) || isNumber(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toString().trimmed().toDouble(&ok1), y = b.toString().trimmed().toDouble(&ok2);
        if (ok1 && ok2) return x == y;
    }
    return a.toString().compare(b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}
}  // namespace

bool MemTable::locate(const QString &keys, const QVariantList &values, bool caseInsensitive) {
    const QStringList names = keys.split(u';', Qt::SkipEmptyParts);
    std::vector<int> cols;
    for (const QString &n : names) {
        const int c = columnIndex(n);
        if (c < 0) throw DbError(QStringLiteral("No existe el campo '%1'.").arg(n.trimmed()));
        cols.push_back(c);
    }
    // Values pair with columns by position, so the counts must agree before the loop indexes them.
    if (int(cols.size()) != values.size())
        throw DbError(QStringLiteral("La búsqueda por '%1' requiere %2 valores.").arg(keys).arg(cols.size()));
    // The search starts at the first row wherever the cursor is.
    for (int r = 0; r < rowCount(); ++r) {
        bool match = true;
        for (size_t k = 0; k < cols.size() && match; ++k)
            match = sameValue(rows_[r][cols[k]], values[int(k)], caseInsensitive);
        if (match) {
            cursor_ = r;
            return true;
        }
    }
    // Nothing found: the cursor has not moved.
    return false;
}

}  // namespace qv::db
