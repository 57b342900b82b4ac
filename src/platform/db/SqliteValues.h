#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <vector>

struct sqlite3_stmt;

namespace qv::db {

// Values held in the forms SQLite is handed them, to be bound to a prepared
// statement later: a whole number as itself, a text already in UTF-8 (the
// database's own encoding, so the engine keeps it as given), a byte array
// as its bytes, a null as NULL.  A value given as a QVariant takes its
// stored form first, as Query binds it, and then the form the SQLite driver
// binds it in: a null string, byte array or date as NULL, integers as
// integers, a double as a double, anything else as its text.  A text
// holding a lone UTF-16 surrogate keeps its UTF-16 and is handed over as
// such, so the engine stores what it has always stored of it.
//
// The bytes of every value live in one buffer, and each value is a small
// record beside it: a load of thousands of rows makes no QVariant and no
// string of its own per value.  A value bound with `copy` false is read by
// SQLite from that buffer until the statement runs: nothing may be added
// between the binding and the step.
//
//   SqliteValues v;
//   v.add(qint64(1));
//   v.add(QStringLiteral("Cargo"));
//   for (std::size_t i = 0; i < v.size(); ++i) v.bind(st, int(i) + 1, i, false);
//   sqlite3_step(st);
class SqliteValues {
public:
    void add(const QVariant &raw);
    void add(qint64 value);
    // A null text is NULL.
    void add(const QString &text);
    // A text already in UTF-8 as the same text given as a QString from it
    // (the empty one is an empty text, not NULL).
    void addUtf8(QByteArrayView text);

    std::size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    void clear();
    // Only the first `n` values stay (a row given in part, dropped).
    void truncate(std::size_t n);

    // Binds value `index` to the statement's `place` (from 1); SQLite's
    // result code.  With `copy` false the engine reads the value's bytes
    // where they are held.
    int bind(sqlite3_stmt *st, int place, std::size_t index, bool copy) const;
    // Whether two values are bound alike: the same form and the same value
    // or bytes.
    bool same(std::size_t a, std::size_t b) const;

private:
    enum class Kind : unsigned char { Null, Integer, Real, Text, Text16, Blob };
    struct Cell {
        Kind kind;
        qint64 integer;  // a double's bits for Real
        std::size_t at, size;
    };
    void put(Kind kind, const void *bytes, std::size_t size);
    void text(const QString &t);
    // `n` bytes of room at the end of what is held (the buffer grows by
    // doubling and is never cut, so a load reuses it row after row).
    char *room(std::size_t n);
    std::vector<Cell> cells_;
    std::vector<char> bytes_;
    std::size_t used_ = 0;
};

}  // namespace qv::db
