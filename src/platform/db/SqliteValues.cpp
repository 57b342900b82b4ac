/*
 * Packs values into one byte buffer, with a small record for each, and later hands them one by one
 * to a prepared SQLite statement. Every way of adding a value ends in a record that notes the
 * buffer's current end, even when the value has no bytes, so records and bytes keep the same
 * order. Variants are reduced on the way in to a null, a number, a text or a blob, which leaves
 * binding and comparing to work from the record's kind and its bytes alone.
 */
#include "platform/db/SqliteValues.h"

#include "platform/db/Query.h"
#include "platform/db/SqliteRows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

namespace qv::db {

// The buffer keeps its size: used_ alone tells how much of it counts, and later values overwrite
// the old bytes.
void SqliteValues::clear() {
    cells_.clear();
    used_ = 0;
}

void SqliteValues::truncate(std::size_t n) {
    if (n >= cells_.size()) return;
    cells_.resize(n);
    // The last record kept gives the new end, since even a value without bytes notes where it
    // stood. With "ab", a NULL and "cd" held, truncate(2) ends on the NULL at offset 2 with size
    // 0, so used_ becomes 2 and the next value overwrites "cd".
    used_ = n == 0 ? 0 : cells_.back().at + cells_.back().size;
}

char *SqliteValues::room(std::size_t n) {
    // Growing may move the buffer, so a pointer obtained earlier can be stale after this call.
    // From an empty buffer, 10 bytes give max(0, 0 + 10 + 256) = 266.
    if (bytes_.size() - used_ < n) bytes_.resize(std::max(2 * bytes_.size(), used_ + n + 256));
    return bytes_.data() + used_;
}

void SqliteValues::put(Kind kind, const void *bytes, std::size_t size) {
    if (size) std::memcpy(room(size), bytes, size);
    // room() does not move used_, so the record takes the old end as its offset before the next
    // line steps past the new bytes.
    cells_.push_back({kind, 0, used_, size});
    used_ += size;
}

void SqliteValues::add(qint64 value) {
    cells_.push_back({Kind::Integer, value, used_, 0});
}

// The text in UTF-8 at the buffer's end, straight from its UTF-16; one with
// a lone surrogate (which no UTF-8 holds) as its UTF-16 for the engine to
// convert, as it has always been handed over.
void SqliteValues::text(const QString &t) {
    const char16_t *s = QStringView(t).utf16();
    const qsizetype n = t.size();
    // Three bytes per UTF-16 unit is the worst case: a lone unit needs at most three, and a
    // surrogate pair spends two units on four bytes. The loop can then write without asking for
    // room again.
    char *const inicio = room(std::size_t(n) * 3);
    char *o = inicio;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            *o++ = char(u);
        } else if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            // The ++i consumes the low half as well. D83D DE00 joins into U+1F600 and is written
            // as F0 9F 98 80.
            const char32_t c = QChar::surrogateToUcs4(u, s[++i]);
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            // The UTF-8 written so far needs no undoing: used_ has not moved, so put() writes the
            // whole text over it from the same start.
            return put(Kind::Text16, s, std::size_t(n) * sizeof(char16_t));
        }
    }
    cells_.push_back({Kind::Text, 0, used_, std::size_t(o - inicio)});
    used_ += std::size_t(o - inicio);
}

void SqliteValues::add(const QString &t) {
    if (t.isNull())
        cells_.push_back({Kind::Null, 0, used_, 0});
    else
        text(t);
}

void SqliteValues::addUtf8(QByteArrayView t) {
    // Plain ASCII is its own UTF-8; anything else goes the way of the same
    // text given as a QString (a malformed sequence as Qt reads it).
    const bool ascii = std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        put(Kind::Text, t.data(), std::size_t(t.size()));
    else
        text(QString::fromUtf8(t));
}

void SqliteValues::add(const QVariant &raw) {
    // The common kinds first, with no stored form made of them.
    switch (raw.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::UInt:
            return raw.isNull() ? add(QString()) : add(qint64(raw.toLongLong()));
        case QMetaType::Int:
            return raw.isNull() ? add(QString()) : add(qint64(*static_cast<const int *>(raw.constData())));
        case QMetaType::QString:
            return add(*static_cast<const QString *>(raw.constData()));
        default:
            break;
    }
    // The stored form may have another type than the value given, so its kind is tested anew
    // below.
    const QVariant v = storageValue(raw);
    if (!v.isValid() || v.isNull()) return add(QString());
    switch (v.typeId()) {
        case QMetaType::QString:
            return add(*static_cast<const QString *>(v.constData()));
        case QMetaType::QByteArray: {
            const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
            if (b.isNull()) return add(QString());
            return put(Kind::Blob, b.constData(), std::size_t(b.size()));
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return add(qint64(v.toInt()));
        case QMetaType::Double: {
            const double d = v.toDouble();
            qint64 bits = 0;
            // The bits go in the integer field, so same() compares doubles bit by bit: 0.0 and
            // -0.0 count as different.
            std::memcpy(&bits, &d, sizeof bits);
            cells_.push_back({Kind::Real, bits, used_, 0});
            return;
        }
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return add(qint64(v.toLongLong()));
        case QMetaType::QDate:
            if (v.toDate().isNull()) return add(QString());
            break;
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            if (t.isNull()) return add(QString());
            return text(t.toString(QStringLiteral("hh:mm:ss.zzz")));
        }
        case QMetaType::QDateTime: {
            const QDateTime d = v.toDateTime();
            if (d.isNull()) return add(QString());
            return text(d.toString(Qt::ISODateWithMs));
        }
        default:
            break;
    }
    text(v.toString());
}

int SqliteValues::bind(sqlite3_stmt *st, int place, std::size_t index, bool copy) const {
    const Cell &c = cells_[index];
    const char *b = bytes_.data() + c.at;
    const auto modo = copy ? SQLITE_TRANSIENT : SQLITE_STATIC;
    switch (c.kind) {
        case Kind::Null:
            return sqlite3_bind_null(st, place);
        case Kind::Integer:
            return sqlite3_bind_int64(st, place, c.integer);
        case Kind::Real: {
            double d = 0;
            std::memcpy(&d, &c.integer, sizeof d);
            return sqlite3_bind_double(st, place, d);
        }
        case Kind::Text:
            // SQLite binds NULL for a null pointer, which the buffer's may be while no bytes were
            // ever stored; an empty text needs a real pointer to stay a text.
            return sqlite3_bind_text(st, place, c.size ? b : "", int(c.size), modo);
        case Kind::Text16:
            return sqlite3_bind_text16(st, place, b, int(c.size), modo);
        case Kind::Blob:
            return sqlite3_bind_blob(st, place, c.size ? b : "", int(c.size), modo);
    }
    return SQLITE_MISUSE;
}

bool SqliteValues::same(std::size_t a, std::size_t b) const {
    const Cell &x = cells_[a], &y = cells_[b];
    // Offsets are not compared, as equal values lie at different places. An integer 1 and a double
    // 1.0 already differ by kind.
    if (x.kind != y.kind || x.integer != y.integer || x.size != y.size) return false;
    return x.size == 0 || std::memcmp(bytes_.data() + x.at, bytes_.data() + y.at, x.size) == 0;
}

int bindSqlite(sqlite3_stmt *st, int i, const QVariant &raw) {
    SqliteValues v;
    v.add(raw);
    // v is destroyed on return, before the caller can step the statement, so SQLite has to take
    // its own copy of the bytes.
    return v.bind(st, i, 0, true);
}

}  // namespace qv::db
