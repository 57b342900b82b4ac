/*
 * Runs one prepared statement straight through SQLite's C interface. The constructor compiles it,
 * binds its values and records the column names; each step() then moves to a row, which the column
 * readers take by zero-based index. Failures leave as DbError through falla(), and the statement
 * is finalized with the object.
 */
#include "platform/db/SqliteRows.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QSqlField>

#include <sqlite3.h>

namespace qv::db {

SqliteRows::SqliteRows(Connection &conexion, const QString &sql, const QVariantList &values, const QList<int> &order) {
    db_ = conexion.sqliteHandle();
    if (!db_) throw DbError(QStringLiteral("La conexión no es de SQLite."));
    // The length goes in bytes: 8 characters are 16. With no tail asked for, just the first
    // statement of the text is compiled.
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), int(sql.size() * sizeof(QChar)), &st_, nullptr);
    if (rc != SQLITE_OK) falla(rc);
    // `order` says which value each placeholder takes, so one value can serve several: {0, 1, 0}
    // binds values[0] to parameters 1 and 3. SQLite counts parameters from 1.
    for (int i = 0; i < order.size(); ++i)
        if (const int b = bindSqlite(st_, i + 1, values[order[i]]); b != SQLITE_OK) falla(b);
    const int n = sqlite3_column_count(st_);
    for (int i = 0; i < n; ++i) {
        // Named as the driver names them: without double quotes.
        QString nombre = QString::fromUtf8(sqlite3_column_name(st_, i));
        record_.append(QSqlField(nombre.remove(u'"')));
    }
}

SqliteRows::~SqliteRows() {
    if (st_) sqlite3_finalize(st_);
}

void SqliteRows::falla(int rc) const {
    // The text is that of the connection's latest failure, so this must run before another call on
    // the handle.
    QString t = QString::fromUtf8(sqlite3_errmsg(db_)).trimmed();
    if (t.isEmpty()) t = QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(t);
}

bool SqliteRows::step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) falla(rc);
    return false;
}

bool SqliteRows::isNull(int i) const {
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

// False for a real or a blob, with `out` untouched; value() reads those.
bool SqliteRows::text(int i, QString &out) const {
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL:
            out = QString();
            return true;
        case SQLITE_INTEGER:
            out = QString::number(sqlite3_column_int64(st_, i));
            return true;
        case SQLITE_TEXT: {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st_, i));
            // Asked after the text, so it counts UTF-8 bytes: "ñ" gives 2.
            const int n = sqlite3_column_bytes(st_, i);
            // An empty text is empty, not null, as the driver gives it.
            out = n > 0 ? QString::fromUtf8(t, n) : QStringLiteral("");
            return true;
        }
        default:
            return false;
    }
}

// Nothing is copied: the pointer is SQLite's and lasts until the next step(), the statement's end
// or a conversion of the column, as value() makes on a text.
bool SqliteRows::storedText(int i, const char *&texto, int &largo) const {
    if (sqlite3_column_type(st_, i) != SQLITE_TEXT) return false;
    texto = reinterpret_cast<const char *>(sqlite3_column_text(st_, i));
    largo = sqlite3_column_bytes(st_, i);
    return texto != nullptr;
}

QString SqliteRows::declaredType(int i) const {
    const char *t = sqlite3_column_decltype(st_, i);
    // Null for an expression such as count(*), which has no declared type.
    return t ? QString::fromUtf8(t) : QString();
}

QVariant SqliteRows::value(int i) const {
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_INTEGER:
            return QVariant::fromValue(qint64(sqlite3_column_int64(st_, i)));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st_, i);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(st_, i)), sqlite3_column_bytes(st_, i));
        default:
            return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st_, i)),
                           sqlite3_column_bytes16(st_, i) / int(sizeof(QChar)));
    }
}

}  // namespace qv::db
