/*
 * Packs values one after another into a byte array and reads them back in the same order. The
 * writer's methods all get their space from room(), and numbers go in little-endian form through
 * raw(). Counts, and the texts of strings(), carry no tag, so the reader has to make the calls
 * that mirror the writer's. On the reading side a failed length or tag check clears ok_, which
 * stays false and makes later reads come back empty.
 */
#include "platform/db/ValuePack.h"

#include <QDataStream>
#include <QDate>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace qv::db {
namespace {

// The writer and the reader share these numbers, so a new tag needs a case in both value()
// methods.
enum Tag : quint8 {
    Invalid = 0,
    Null,  // a typed null: its type id follows
    Int,
    LongLong,
    UInt,
    ULongLong,
    Bool,
    Double,
    String,
    Bytes,
    Date,
    Other,  // any other type, as QDataStream writes that one value
};

}  // namespace

// Growing can move the buffer, so the pointer returned is good only until the next call. From
// empty, one byte makes 257 bytes of room; if those are full, four more make max(514, 517) = 517.
char *PackWriter::room(qsizetype n) {
    const qsizetype at = used_;
    if (bytes_.size() - at < n) bytes_.resize(std::max(2 * bytes_.size(), at + n + 256));
    used_ = at + n;
    return bytes_.data() + at;
}

// Cuts off the spare room, which would otherwise read as more values. Writing may go on
// afterwards, since room() grows again from used_.
const QByteArray &PackWriter::bytes() const {
    if (bytes_.size() != used_) bytes_.resize(used_);
    return bytes_;
}

// The size of T is the size of the payload, which is why callers name the type outright: raw() on
// the reading side must use the same width.
template <class T>
void PackWriter::raw(T v) {
    const T le = qToLittleEndian(v);
    std::memcpy(room(qsizetype(sizeof le)), &le, sizeof le);
}

// The length counts UTF-16 units, not bytes, and -1 stands for a null text. "año" takes 4 + 3 * 2
// = 10 bytes.
void PackWriter::text(const QString &t) {
    if (t.isNull()) {
        raw<qint32>(-1);
        return;
    }
    raw<qint32>(qint32(t.size()));
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        if (!t.isEmpty()) std::memcpy(room(t.size() * 2), t.utf16(), std::size_t(t.size()) * 2);
    } else {
        for (const QChar c : t) raw<quint16>(c.unicode());
    }
}

void PackWriter::count(quint32 n) {
    raw<quint32>(n);
}

void PackWriter::value(const QVariant &v) {
    if (!v.isValid()) {
        raw<quint8>(Invalid);
        return;
    }
    const int tipo = v.typeId();
    // Tested before the switch, or a typed null would be written as a zero or an empty value. In
    // Qt 6 a variant holding a null QString is not itself null, so that case is left to text().
    if (v.isNull()) {
        raw<quint8>(Null);
        raw<qint32>(qint32(tipo));
        return;
    }
    switch (tipo) {
        case QMetaType::Int:
            raw<quint8>(Int);
            raw<qint32>(qint32(v.toInt()));
            return;
        case QMetaType::LongLong:
            raw<quint8>(LongLong);
            raw<qint64>(v.toLongLong());
            return;
        case QMetaType::UInt:
            raw<quint8>(UInt);
            raw<quint32>(v.toUInt());
            return;
        case QMetaType::ULongLong:
            raw<quint8>(ULongLong);
            raw<quint64>(v.toULongLong());
            return;
        case QMetaType::Bool:
            raw<quint8>(Bool);
            raw<quint8>(v.toBool() ? 1 : 0);
            return;
        case QMetaType::Double: {
            raw<quint8>(Double);
            const double d = v.toDouble();
            quint64 bits = 0;
            // The bits are copied rather than converted, so the double comes back exactly, a
            // negative zero or a NaN included.
            std::memcpy(&bits, &d, sizeof bits);
            raw<quint64>(bits);
            return;
        }
        case QMetaType::QString:
            raw<quint8>(String);
            text(*static_cast<const QString *>(v.constData()));
            return;
        case QMetaType::QByteArray: {
            raw<quint8>(Bytes);
            const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
            if (b.isNull()) {
                raw<qint32>(-1);
                return;
            }
            raw<qint32>(qint32(b.size()));
            if (!b.isEmpty()) std::memcpy(room(b.size()), b.constData(), std::size_t(b.size()));
            return;
        }
        case QMetaType::QDate:
            raw<quint8>(Date);
            raw<qint64>(v.toDate().toJulianDay());
            return;
        default: {
            QByteArray b;
            {
                QDataStream out(&b, QIODevice::WriteOnly);
                // The version must be the one PackReader::value() sets, or the two streams could
                // disagree on the layout.
                out.setVersion(QDataStream::Qt_6_0);
                out << v;
            }
            raw<quint8>(Other);
            raw<qint32>(qint32(b.size()));
            if (!b.isEmpty()) std::memcpy(room(b.size()), b.constData(), std::size_t(b.size()));
            return;
        }
    }
}

void PackWriter::list(const QVariantList &values) {
    count(quint32(values.size()));
    for (const QVariant &v : values) value(v);
}

void PackWriter::strings(const QStringList &texts) {
    count(quint32(texts.size()));
    for (const QString &t : texts) text(t);
}

void PackWriter::int64(qint64 v) {
    raw<quint8>(LongLong);
    raw<qint64>(v);
}

void PackWriter::string(const QString &t) {
    raw<quint8>(String);
    text(t);
}

// Past the end it gives zero and does not move. Zero is also the Invalid tag, so value() after a
// failure returns an invalid variant.
template <class T>
T PackReader::raw() {
    if (!ok_ || bytes_.size() - pos_ < qsizetype(sizeof(T))) {
        ok_ = false;
        return T{};
    }
    T v;
    std::memcpy(&v, bytes_.constData() + pos_, sizeof v);
    pos_ += qsizetype(sizeof v);
    return qFromLittleEndian(v);
}

QString PackReader::text() {
    const qint32 n = raw<qint32>();
    if (!ok_) return {};
    if (n < 0) return {};
    // The length is widened before it is doubled, since a damaged one near the top of qint32 would
    // overflow.
    if (bytes_.size() - pos_ < qsizetype(n) * 2) {
        ok_ = false;
        return {};
    }
    QString t(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(t.data());
    std::memcpy(d, bytes_.constData() + pos_, std::size_t(n) * 2);
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        for (qint32 i = 0; i < n; ++i) d[i] = qFromLittleEndian(d[i]);
    pos_ += qsizetype(n) * 2;
    // Keeps an empty text apart from the null one returned above.
    return n == 0 ? QStringLiteral("") : t;
}

quint32 PackReader::count() {
    return raw<quint32>();
}

QVariant PackReader::value() {
    switch (raw<quint8>()) {
        case Invalid:
            return {};
        case Null:
            // If the type id itself is cut off, raw() gives 0, the invalid type, and ok_ tells the
            // damage.
            return QVariant(QMetaType(raw<qint32>()));
        case Int:
            return QVariant(int(raw<qint32>()));
        case LongLong:
            return QVariant(qlonglong(raw<qint64>()));
        case UInt:
            return QVariant(uint(raw<quint32>()));
        case ULongLong:
            return QVariant(qulonglong(raw<quint64>()));
        case Bool:
            return QVariant(raw<quint8>() != 0);
        case Double: {
            const quint64 bits = raw<quint64>();
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            return QVariant(d);
        }
        case String:
            return QVariant(text());
        case Bytes: {
            const qint32 n = raw<qint32>();
            if (!ok_) return {};
            if (n < 0) return QVariant(QByteArray());
            // Leaving the switch by break reaches the common end, which clears ok_.
            if (bytes_.size() - pos_ < n) break;
            const QByteArray b = bytes_.mid(pos_, n);
            pos_ += n;
            return QVariant(b);
        }
        case Date:
            return QVariant(QDate::fromJulianDay(raw<qint64>()));
        case Other: {
            const qint32 n = raw<qint32>();
            if (!ok_ || n < 0 || bytes_.size() - pos_ < n) break;
            QVariant v;
            QDataStream in(bytes_.mid(pos_, n));
            in.setVersion(QDataStream::Qt_6_0);
            in >> v;
            // Moves by the recorded length, whatever the stream consumed, so the next value starts
            // where the writer put it.
            pos_ += n;
            if (in.status() != QDataStream::Ok) break;
            return v;
        }
        default:
            break;
    }
    ok_ = false;
    return {};
}

qint64 PackReader::int64() {
    // The match is strict: a 7 written from an int has the Int tag and is refused here.
    if (raw<quint8>() != LongLong) {
        ok_ = false;
        return 0;
    }
    return raw<qint64>();
}

QString PackReader::string() {
    if (raw<quint8>() != String) {
        ok_ = false;
        return {};
    }
    return text();
}

QVariantList PackReader::list() {
    const quint32 n = count();
    QVariantList v;
    // Each value takes at least its tag byte, so a count above the bytes left is damage. It is
    // caught before reserve() can ask for memory for billions of entries.
    if (!ok_ || qsizetype(n) > bytes_.size() - pos_) {
        ok_ = false;
        return v;
    }
    v.reserve(qsizetype(n));
    // Stops at the first failure, but the failed value has been appended by then, so the list
    // means something only while ok() is true.
    for (quint32 i = 0; i < n && ok_; ++i) v.append(value());
    return v;
}

QStringList PackReader::strings() {
    const quint32 n = count();
    QStringList v;
    // A loose bound, as each text takes at least four bytes: with 12 left, a count of 5 passes,
    // three empty texts are read and the fourth read clears ok_.
    if (!ok_ || qsizetype(n) > bytes_.size() - pos_) {
        ok_ = false;
        return v;
    }
    v.reserve(qsizetype(n));
    for (quint32 i = 0; i < n && ok_; ++i) v.append(text());
    return v;
}

}  // namespace qv::db
