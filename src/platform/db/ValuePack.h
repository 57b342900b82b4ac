#pragma once

// Values packed into one blob for a procedure that takes many records in a
// single call (a save's invoices, their lines), and read back by it.  Each
// value is a tag byte and its payload, appended to and read from the bytes
// directly: QDataStream goes through a QIODevice for every value, which for
// a press of a thousand invoices of a hundred values each cost more than the
// values themselves.  The blob is made and read by this program in the same
// run; it is not a storage format.
//
// Every QVariant comes back with its type, its null state and its value:
// integers, flags, doubles, texts (an empty text apart from a null one),
// byte arrays, dates and times as themselves; any other type through
// QDataStream for that value alone.
//
//   qv::db::PackWriter w;
//   w.count(filas.size());
//   for (const QVariantList &f : filas) w.list(f);
//   const QByteArray blob = w.bytes();
//
//   qv::db::PackReader r(blob);
//   const quint32 n = r.count();
//   for (quint32 i = 0; i < n && r.ok(); ++i) filas << r.list();
//   if (!r.ok()) ...  // cut or damaged

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace qv::db {

class PackWriter {
public:
    void count(quint32 n);
    void value(const QVariant &v);
    void list(const QVariantList &values);
    void strings(const QStringList &texts);
    // A qint64 or a text as value() writes it in a QVariant of that type
    // (a null text stays null), with no QVariant made for it: a package of
    // thousands of lines of a fixed layout.
    void int64(qint64 v);
    void string(const QString &t);
    const QByteArray &bytes() const;

private:
    template <class T>
    void raw(T v);
    void text(const QString &t);
    // `n` bytes more at the end, written in place: the room grows by
    // doubling, and bytes() cuts it to what was written.
    char *room(qsizetype n);
    mutable QByteArray bytes_;
    qsizetype used_ = 0;
};

class PackReader {
public:
    explicit PackReader(const QByteArray &bytes) : bytes_(bytes) {}
    quint32 count();
    QVariant value();
    QVariantList list();
    QStringList strings();
    // A value that must be a qint64 or a text (written so by value() or by
    // the typed writes); any other kind, a typed null included, is damage.
    // A null text comes back null.
    qint64 int64();
    QString string();
    // False once a read ran past the end or met a tag it does not know;
    // every read after that gives empty values.
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    template <class T>
    T raw();
    QString text();
    QByteArray bytes_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

}  // namespace qv::db
