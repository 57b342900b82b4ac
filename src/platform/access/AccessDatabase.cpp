/*
 * Reads whole tables out of an Access file through libmdb and turns each cell into a QVariant
 * whose kind follows the column's type. The constructor opens the file and loads the catalog,
 * which tableNames() and table() then rely on. table() copies the rows into an AccessTable, which
 * stays usable after the database object is gone. The typed readers of AccessTable find a column
 * by name and put a default in place of NULL, while a file, table or column that cannot be found
 * raises AccessError.
 */
#include "platform/access/AccessDatabase.h"

#include <mdbtools.h>

#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <vector>

namespace qv::access {

// Closes the file when the database object goes, and also when its constructor throws, since
// handle_ is already built by then. The pointer is still null if the path was refused before
// mdb_open.
struct AccessDatabase::Handle {
    MdbHandle *mdb = nullptr;
    ~Handle() {
        if (mdb) mdb_close(mdb);
    }
};

namespace {

// Chooses how table() converts a column. A kind not listed becomes Other, whose cells are
// delivered as text.
AccessType typeOf(int colType) {
    switch (colType) {
    case MDB_BOOL: return AccessType::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return AccessType::Integer;
    case MDB_MONEY: return AccessType::Money;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return AccessType::Float;
    case MDB_DATETIME: return AccessType::DateTime;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID: return AccessType::Text;
    case MDB_OLE: return AccessType::Binary;
    default: return AccessType::Other;
    }
}

// Access keeps a date as the days since 30/12/1899 in a double; the fraction
// (taken without its sign) is the time of day.
QDateTime fromAccessDays(double value) {
    // Truncating toward zero keeps the day right for negative values: -1.25 is day -1 and fraction
    // 0.25, so 29/12/1899 06:00.
    const double days = std::trunc(value);
    const double fraction = std::fabs(value - days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    qint64 ms = std::llround(fraction * 86400000.0);
    // Rounding can reach a full day: 0.999999999 gives 86400000 ms, which is no valid QTime, so it
    // becomes 23:59:59.999.
    if (ms >= 86400000) ms = 86399999;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

// Copies the stored bytes of the row fetched last; the next fetch may replace the page. The caller
// first checks that cur_value_len equals the size of T. memcpy is used because the value may lie
// at an unaligned offset.
template <typename T>
T rawValue(MdbHandle *mdb, const MdbColumn *col) {
    T v{};
    std::memcpy(&v, mdb->pg_buf + col->cur_value_start, sizeof(T));
    return v;  // the file and this machine are both little-endian
}

}  // namespace

AccessDatabase::AccessDatabase(const QString &path) : path_(path), handle_(std::make_unique<Handle>()) {
    const QFileInfo info(path);
    // The path is checked before libmdb sees it, so that each cause gets its own message.
    if (path.trimmed().isEmpty())
        throw AccessError(QStringLiteral("No está indicado el archivo de la base de datos de Access"));
    if (!info.exists())
        throw AccessError(QStringLiteral("No se encontró el archivo de la base de datos de Access: ") + path);
    if (!info.isFile() || !info.isReadable())
        throw AccessError(QStringLiteral("No se puede leer el archivo de la base de datos de Access: ") + path);
    const QByteArray local = info.absoluteFilePath().toLocal8Bit();
    handle_->mdb = mdb_open(local.constData(), MDB_NOFLAGS);
    if (!handle_->mdb || !mdb_read_catalog(handle_->mdb, MDB_TABLE))
        throw AccessError(QStringLiteral("El archivo no es una base de datos de Access válida: ") + path);
    // Long memo fields are read whole.
    mdb_set_bind_size(handle_->mdb, 1 << 20);
}

// Defined here because unique_ptr needs the complete Handle, which the header only declares.
AccessDatabase::~AccessDatabase() = default;

QStringList AccessDatabase::tableNames() const {
    QStringList names;
    GPtrArray *catalog = handle_->mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len; ++i) {
        const auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(const_cast<MdbCatalogEntry *>(entry))) continue;
        names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

AccessTable AccessDatabase::table(const QString &name) const {
    // Keeps the file's own spelling of the name, which the result and the later messages carry.
    QString stored;
    for (const QString &t : tableNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0) stored = t;
    if (stored.isEmpty())
        throw AccessError(QStringLiteral("No se encontró la tabla %1 en la base de datos de Access %2").arg(name, path_));

    MdbHandle *mdb = handle_->mdb;
    QByteArray utf8 = stored.toUtf8();
    MdbTableDef *def = mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE);
    if (!def) throw AccessError(QStringLiteral("No se pudo leer la tabla %1 de la base de datos de Access").arg(stored));
    // Releases the table definition on every way out, the throws below included.
    struct Free {
        MdbTableDef *d;
        ~Free() { mdb_free_tabledef(d); }
    } freeDef{def};
    if (!mdb_read_columns(def))
        throw AccessError(QStringLiteral("No se pudo leer la tabla %1 de la base de datos de Access").arg(stored));

    mdb_rewind_table(def);
    AccessTable out;
    out.name = stored;
    const int count = static_cast<int>(def->num_cols);
    constexpr size_t bindSize = 1 << 20;  // as set when the file was opened
    // One buffer per column, each of 1 MiB plus a byte, so 20 columns take about 20 MiB during the
    // read. libmdb keeps the pointers given to mdb_bind_column, so the buffers and lengths must
    // not move or be resized until the loop ends.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(bindSize + 1));
    std::vector<int> lengths(count, 0);
    for (int i = 0; i < count; ++i) {
        const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
        out.columns << AccessColumn{QString::fromUtf8(col->name), typeOf(col->col_type)};
        // libmdb counts bound columns from 1, the column array from 0.
        mdb_bind_column(def, i + 1, buffers[i].data(), &lengths[i]);
    }
    // Each fetch overwrites the same buffers, so every value is copied into the row before the
    // next one.
    while (mdb_fetch_row(def)) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            const auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
            const AccessType type = out.columns[i].type;
            // Booleans live in the null mask: they are never NULL.
            if (type == AccessType::Boolean) {
                row << QVariant(buffers[i][0] == '1');
                continue;
            }
            // NULL needs both lengths at 0; a cell with stored bytes but no text goes on to its
            // conversion.
            if (lengths[i] == 0 && col->cur_value_len == 0) {
                row << QVariant();
                continue;
            }
            const QString text = QString::fromUtf8(buffers[i].data(), lengths[i]);
            switch (type) {
            case AccessType::Integer: row << QVariant(text.toLongLong()); break;
            case AccessType::Money:
                // The eight stored bytes are the amount in ten-thousandths, so 12.50 is 125000.
                // Any other length is parsed from the text and brought to the same scale, which
                // currency() expects.
                row << QVariant(static_cast<qlonglong>(col->cur_value_len == 8 ? rawValue<qint64>(mdb, col)
                                                                                : qv::Currency::fromString(text).raw()));
                break;
            case AccessType::Float: row << QVariant(text.toDouble()); break;
            case AccessType::DateTime:
                // Taken from the stored double, so the text form libmdb gives dates does not
                // matter.
                row << (col->cur_value_len == 8 ? QVariant(fromAccessDays(rawValue<double>(mdb, col))) : QVariant());
                break;
            case AccessType::Binary: row << QVariant(QByteArray(buffers[i].data(), lengths[i])); break;
            default: row << QVariant(text); break;
            }
        }
        out.rows << row;
    }
    return out;
}

int AccessTable::columnIndex(const QString &column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The row is not checked against the table; callers stay between 0 and rows.size() - 1.
QVariant AccessTable::value(int row, const QString &column) const {
    const int c = columnIndex(column);
    if (c < 0) throw AccessError(QStringLiteral("La tabla %1 no tiene la columna %2").arg(name, column));
    return rows.at(row).at(c);
}

qv::Currency AccessTable::currency(int row, const QString &column) const {
    // May be -1 here, but value() throws in that case before columns[c] is used.
    const int c = columnIndex(column);
    const QVariant v = value(row, column);
    if (v.isNull()) return {};
    // The column type decides the scale: 125000 is 12.50 in a Money column but 125000 in an
    // Integer one.
    if (columns[c].type == AccessType::Money) return qv::Currency::fromRaw(v.toLongLong());
    if (columns[c].type == AccessType::Float) return qv::Currency::fromDouble(v.toDouble());
    return qv::Currency::fromString(v.toString());
}

// On a Money column this gives ten-thousandths, not whole units; use currency() there.
qint64 AccessTable::integer(int row, const QString &column) const {
    const QVariant v = value(row, column);
    return v.isNull() ? 0 : v.toLongLong();
}

QDateTime AccessTable::dateTime(int row, const QString &column) const {
    const QVariant v = value(row, column);
    // NULL becomes 01/01/1900 00:00, which is a valid date; a caller that must tell NULL apart
    // asks value().
    return v.isNull() ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : v.toDateTime();
}

QString AccessTable::text(int row, const QString &column) const {
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

}  // namespace qv::access
