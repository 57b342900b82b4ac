#include "platform/db/BulkInsert.h"

#include "platform/db/Query.h"

namespace qv::db {

namespace {

QString quoted(const QString &name) {
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Well under either engine's limit of bound values per statement.
constexpr int ValuesPerStatement = 1000;

}  // namespace

BulkInsert::BulkInsert(Connection &connection, const QString &table, const QStringList &columns, int rowsPerStatement)
    : conn_(connection), table_(table), columns_(columns) {
    if (columns_.isEmpty()) throw DbError(QStringLiteral("No se indicaron las columnas de la tabla %1.").arg(table));
    perStatement_ = rowsPerStatement > 0 ? rowsPerStatement : std::max(1, ValuesPerStatement / int(columns_.size()));
    pending_.reserve(std::size_t(perStatement_) * std::size_t(columns_.size()));
}

BulkInsert::~BulkInsert() = default;

QString BulkInsert::statementFor(int rows) const {
    QStringList cols;
    for (const QString &c : columns_) cols << quoted(c);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(quoted(table_), cols.join(u','));
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (int c = 0; c < columns_.size(); ++c, ++n) {
            if (c) sql += u',';
            sql += QStringLiteral(":v") + QString::number(n);
        }
        sql += u')';
    }
    return sql;
}

void BulkInsert::add(std::initializer_list<QVariant> row) {
    addRow(row.begin(), qsizetype(row.size()));
}

void BulkInsert::add(const QVariantList &row) {
    addRow(row.constData(), row.size());
}

void BulkInsert::addRow(const QVariant *values, qsizetype count) {
    if (count != columns_.size())
        throw DbError(QStringLiteral("La fila para %1 trae %2 valores y la tabla espera %3.")
                          .arg(table_)
                          .arg(count)
                          .arg(columns_.size()));
    for (qsizetype i = 0; i < count; ++i) addValue(values[i]);
}

void BulkInsert::addValue(const QVariant &value) {
    pending_.push_back(value);
    if (pending_.size() == std::size_t(perStatement_) * std::size_t(columns_.size())) send(perStatement_);
}

void BulkInsert::finish() {
    if (!pending_.empty()) send(int(pending_.size() / std::size_t(columns_.size())));
}

void BulkInsert::send(int rows) {
    // The rows are dropped whatever the outcome: a refused block ends the load.
    std::vector<QVariant> values;
    values.swap(pending_);
    pending_.reserve(values.capacity());
    std::unique_ptr<Query> last;
    Query *q = nullptr;
    if (rows == perStatement_) {
        if (!full_) full_ = std::make_unique<Query>(conn_, statementFor(rows));
        q = full_.get();
    } else {
        last = std::make_unique<Query>(conn_, statementFor(rows));
        q = last.get();
    }
    for (std::size_t i = 0; i < values.size(); ++i) q->bindAt(int(i), values[i]);
    q->exec();
    written_ += rows;
}

}  // namespace qv::db
