// Values packed into one blob come back as they went: type, null state and
// value, an empty text apart from a null one; a blob cut anywhere reads as
// damaged, never as shorter records.
#include "platform/db/ValuePack.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <limits>

using namespace qv::db;

namespace {

// The values are chosen for what a careless packing would lose: a null variant of a type against a
// variant holding a null text, a NUL inside a text (the length 11 is given because reading up to
// the NUL would stop after "nulo"), a lone surrogate that UTF-8 cannot carry, and numbers at the
// ends of their types, such as an unsigned one above the signed 64-bit maximum.
QVariantList casos() {
    return {
        QVariant(),
        QVariant(QMetaType::fromType<QString>()),
        QVariant(QMetaType::fromType<qlonglong>()),
        QVariant(QMetaType::fromType<QDateTime>()),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("Lámparas ñandú €")),
        QVariant(QStringLiteral("Recibo 🧾 cobro 💰 中文")),
        QVariant(QString::fromUtf16(u"nulo\0dentro", 11)),
        QVariant(QString(1, QChar(0xD800))),
        QVariant(QMetaType::fromType<int>()),
        QVariant(QMetaType::fromType<double>()),
        QVariant(QMetaType::fromType<QByteArray>()),
        QVariant(QMetaType::fromType<QDate>()),
        QVariant(0),
        QVariant(-7),
        QVariant(std::numeric_limits<int>::max()),
        QVariant(qlonglong(0)),
        QVariant(qlonglong(-1160000000)),
        QVariant(std::numeric_limits<qlonglong>::min()),
        QVariant(uint(4000000000u)),
        QVariant(qulonglong(18000000000000000000ull)),
        QVariant(true),
        QVariant(false),
        QVariant(0.1),
        QVariant(-1234.5678),
        QVariant(std::numeric_limits<double>::max()),
        QVariant(std::numeric_limits<double>::denorm_min()),
        QVariant(std::numeric_limits<qlonglong>::max()),
        QVariant(QByteArray()),
        QVariant(QByteArray("")),
        QVariant(qv::test::bytes("\x00\x01\xff")),
        QVariant(QDate(2024, 6, 12)),
        QVariant(QDate()),
        QVariant(QDateTime(QDate(2024, 6, 12), QTime(10, 15, 30))),
        QVariant(QDateTime(QDate(2024, 6, 12), QTime(10, 15), Qt::UTC)),
        QVariant(QTime(23, 59, 59)),
    };
}

// Equality of variants is too lax to prove a round trip, so type and null state are compared
// apart: an int 7 equals a 64-bit 7, and a null text or byte array equals an empty one. The index
// i only names the failing value.
void igual(const QVariant &esperado, const QVariant &leido, int i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(leido.isValid(), esperado.isValid());
    EXPECT_EQ(leido.typeId(), esperado.typeId());
    EXPECT_EQ(leido.isNull(), esperado.isNull());
    EXPECT_EQ(leido, esperado);
    if (esperado.typeId() == QMetaType::QString) {
        EXPECT_EQ(leido.toString().isNull(), esperado.toString().isNull());
        EXPECT_EQ(leido.toString(), esperado.toString());
    }
    if (esperado.typeId() == QMetaType::QByteArray) {
        EXPECT_EQ(leido.toByteArray().isNull(), esperado.toByteArray().isNull());
    }
    // Two moments are equal when they are the same instant, even if one is local and the other
    // UTC, so the time spec needs its own check.
    if (esperado.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(leido.toDateTime().timeSpec(), esperado.toDateTime().timeSpec());
    }
}

// The layout the readers must follow in the same order: a count of 2, the names, then the list
// twice. The second copy shows whether reading the first one stopped exactly at its end.
QByteArray empaqueta(const QVariantList &valores, const QStringList &nombres) {
    PackWriter w;
    w.count(2);
    w.strings(nombres);
    w.list(valores);
    w.list(valores);
    return w.bytes();
}

}  // namespace

TEST(ValuePack, EveryKindOfValueComesBackAsItWent) {
    const QVariantList valores = casos();
    const QStringList nombres{QStringLiteral("pidempresa"), QString(), QStringLiteral(""), QStringLiteral("pserie")};
    PackReader r(empaqueta(valores, nombres));
    ASSERT_EQ(r.count(), 2u);
    const QStringList leidos = r.strings();
    // The sizes are asserted first because the loop indexes the list read by the positions of the
    // one written.
    ASSERT_EQ(leidos.size(), nombres.size());
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        EXPECT_EQ(leidos[i], nombres[i]);
        // A null name and an empty one compare equal, so only isNull() tells the second name from
        // the third.
        EXPECT_EQ(leidos[i].isNull(), nombres[i].isNull());
    }
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const QVariantList l = r.list();
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(l.size(), valores.size());
        for (qsizetype i = 0; i < valores.size(); ++i) igual(valores[i], l[i], int(i));
    }
    EXPECT_TRUE(r.ok());
    // ok() alone would not notice bytes left over after the second list.
    EXPECT_TRUE(r.atEnd());
}

TEST(ValuePack, ABlobCutAnywhereReadsAsDamaged) {
    const QByteArray entero = empaqueta(casos(), {QStringLiteral("a"), QStringLiteral("b")});
    // The cuts run from nothing at all to one byte short of the whole; the full length is left out
    // because it must read well.
    for (qsizetype corte = 0; corte < entero.size(); ++corte) {
        SCOPED_TRACE(corte);
        PackReader r(entero.left(corte));
        const quint32 n = r.count();
        r.strings();
        // The loop stops at the first damage, so a count read from a cut blob cannot keep it
        // going.
        for (quint32 i = 0; i < n && r.ok(); ++i) r.list();
        EXPECT_FALSE(r.ok());
    }
    // An unknown tag is damage too.
    PackWriter w;
    w.count(1);
    // No count() is read here: list() itself meets the 1 and then the byte 99, which must be
    // refused as a tag.
    QByteArray b = w.bytes();
    b.append(char(99));
    PackReader r(b);
    r.list();
    EXPECT_FALSE(r.ok());
}

// A long package whose bytes are taken while it is still being written: the
// bytes taken then stay as they were, the rest goes on after them, and the
// whole reads back value for value (its room grows many times over).
TEST(ValuePack, APackageTakenMidwayKeepsWhatItHeldAndGoesOn) {
    const QString largo(700, QChar(u'ñ'));
    // A row depends only on i, so it can be built again to compare with what was read. Sizes
    // change from row to row: row 299 has 299 letters and 299 bytes, row 300 has 300 letters and
    // no bytes. The cast comes before the shift because 40 places do not fit in an int.
    const auto fila = [&largo](int i) {
        return QVariantList{QVariant(i), QVariant(largo.left(i % 700)), QVariant(QByteArray(i % 300, char('a' + i % 26))),
                            QVariant(QString()), QVariant(qlonglong(i) << 40)};
    };
    PackWriter w;
    // The count is written before any row, so the half taken later already announces 400 while
    // holding 200.
    w.count(400);
    for (int i = 0; i < 200; ++i) w.list(fila(i));
    const QByteArray mitad = w.bytes();
    for (int i = 200; i < 400; ++i) w.list(fila(i));
    const QByteArray entero = w.bytes();
    ASSERT_GT(entero.size(), mitad.size());
    // This shows that the later writes left the start of the package alone; reading mitad below
    // shows that the copy taken is still whole.
    EXPECT_EQ(entero.left(mitad.size()), mitad);

    PackReader primera(mitad);
    ASSERT_EQ(primera.count(), 400u);
    for (int i = 0; i < 200; ++i) {
        const QVariantList l = primera.list();
        ASSERT_TRUE(primera.ok()) << i;
        const QVariantList esperada = fila(i);
        for (qsizetype k = 0; k < esperada.size(); ++k) igual(esperada[k], l[k], i);
    }
    EXPECT_TRUE(primera.atEnd());
    // Reaching the end exactly is not damage, but one more read past it is.
    primera.list();
    EXPECT_FALSE(primera.ok());

    PackReader todo(entero);
    ASSERT_EQ(todo.count(), 400u);
    for (int i = 0; i < 400; ++i) {
        const QVariantList l = todo.list();
        ASSERT_TRUE(todo.ok()) << i;
        const QVariantList esperada = fila(i);
        ASSERT_EQ(l.size(), esperada.size());
        for (qsizetype k = 0; k < esperada.size(); ++k) igual(esperada[k], l[k], i);
    }
    EXPECT_TRUE(todo.atEnd());
}

// The typed writes and reads of a package of fixed layout: a value written
// typed reads back through value() as the QVariant of its type, one written
// through value() reads back typed, each with its null state; a typed read
// that meets any other kind of value (a typed null too) is damage.
TEST(ValuePack, TypedValuesMatchTheirVariants) {
    const qint64 numeros[] = {0, -1, 1160000000, std::numeric_limits<qint64>::min(),
                              std::numeric_limits<qint64>::max()};
    const QString textos[] = {QString(),
                              QStringLiteral(""),
                              QStringLiteral("Lámparas ñandú €"),
                              QStringLiteral("Recibo 🧾 cobro 💰 中文"),
                              QString::fromUtf16(u"nulo\0dentro", 11),
                              QString(1, QChar(0xD800))};
    // The same values are written typed in the first turn and as variants in the second, and each
    // package is read both ways, which covers the four pairings of write and read.
    for (int via = 0; via < 2; ++via) {
        SCOPED_TRACE(via ? "escritos como QVariant" : "escritos con su tipo");
        PackWriter w;
        for (const qint64 n : numeros) via ? w.value(QVariant(n)) : w.int64(n);
        for (const QString &t : textos) via ? w.value(QVariant(t)) : w.string(t);
        const QByteArray b = w.bytes();

        PackReader tipados(b);
        for (const qint64 n : numeros) EXPECT_EQ(tipados.int64(), n);
        for (const QString &t : textos) {
            const QString leido = tipados.string();
            EXPECT_EQ(leido, t);
            EXPECT_EQ(leido.isNull(), t.isNull());
        }
        EXPECT_TRUE(tipados.ok());
        EXPECT_TRUE(tipados.atEnd());

        PackReader variantes(b);
        // The index runs on through both loops, so a failure traced as 0 to 4 is a number and 5 to
        // 10 a text.
        int i = 0;
        for (const qint64 n : numeros) igual(QVariant(n), variantes.value(), i++);
        for (const QString &t : textos) igual(QVariant(t), variantes.value(), i++);
        EXPECT_TRUE(variantes.ok());
        EXPECT_TRUE(variantes.atEnd());
    }

    struct Otro {
        const char *nombre;
        QVariant valor;
        bool esNumero, esTexto;  // what each typed read takes
    };
    // A typed read converts nothing: an int 7 is refused where a 64-bit 7 is taken. A variant
    // holding a null QString counts as a text, while a null variant of text type does not.
    const Otro otros[] = {
        {"entero corto", QVariant(7), false, false},
        {"entero largo", QVariant(qint64(7)), true, false},
        {"texto", QVariant(QStringLiteral("7")), false, true},
        {"texto nulo", QVariant(QString()), false, true},
        {"nulo de entero largo", QVariant(QMetaType::fromType<qlonglong>()), false, false},
        {"nulo de texto", QVariant(QMetaType::fromType<QString>()), false, false},
        {"sin tipo", QVariant(), false, false},
        {"fecha", QVariant(QDate(2024, 6, 3)), false, false},
        {"bytes", QVariant(QByteArray("7")), false, false},
        {"doble", QVariant(7.0), false, false},
    };
    for (const Otro &o : otros) {
        SCOPED_TRACE(o.nombre);
        PackWriter w;
        w.value(o.valor);
        // The 5 after the value shows what follows the first read: it is returned if that read was
        // good, and 0 comes back if it was damage, since a damaged reader stays so even before a
        // sound value.
        w.int64(5);
        PackReader numero(w.bytes());
        numero.int64();
        EXPECT_EQ(numero.ok(), o.esNumero);
        EXPECT_EQ(numero.int64(), o.esNumero ? 5 : 0);
        // The text read needs a reader of its own, as the first one has moved on and may be
        // damaged.
        PackReader texto(w.bytes());
        texto.string();
        EXPECT_EQ(texto.ok(), o.esTexto);
    }
    // Cut short: a tag without its value, or nothing at all.
    PackWriter w;
    w.int64(5);
    w.string(QStringLiteral("cinco"));
    const QByteArray entero = w.bytes();
    for (qsizetype corte = 0; corte < entero.size(); ++corte) {
        SCOPED_TRACE(corte);
        PackReader r(entero.left(corte));
        // ok() is asked only after both reads, so damage met by the first must outlast the second.
        // With the cut just after the number, int64() succeeds and string() is the one that finds
        // nothing.
        r.int64();
        r.string();
        EXPECT_FALSE(r.ok());
    }
}
