#include "platform/access/AccessDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using qv::access::AccessDatabase;
using qv::access::AccessError;
using qv::access::AccessType;

namespace {

QString sample(const char *file) { return QStringLiteral(QV_ACCESS_SAMPLES "/") + QString::fromUtf8(file); }

TEST(AccessDatabase, ListsUserTablesIncludingNonAsciiNames) {
    AccessDatabase db(sample("nwind.mdb"));
    const QStringList names = db.tableNames();
    for (const char *t : {"Orders", "Order Details", "Products", "Customers", "Umsätze"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(t))) << t;
    for (const QString &n : names) EXPECT_FALSE(n.startsWith(QStringLiteral("MSys"))) << n.toStdString();
    // A table is found by name without regard to case, non-ASCII letters included.
    const auto umsaetze = db.table(QStringLiteral("UMSÄTZE"));
    EXPECT_EQ(umsaetze.name, QStringLiteral("Umsätze"));
    EXPECT_GT(umsaetze.rows.size(), 0);
    EXPECT_EQ(umsaetze.columns[umsaetze.columnIndex(QStringLiteral("Freight"))].type, AccessType::Money);
}

TEST(AccessDatabase, ReadsMoneyExactlyWithFourDecimals) {
    AccessDatabase db(sample("nwind.mdb"));
    const auto details = db.table(QStringLiteral("Order Details"));
    EXPECT_EQ(details.columns[details.columnIndex(QStringLiteral("UnitPrice"))].type, AccessType::Money);
    // First line of the first order: 10248, product 11, 14.0000 x 12; then 9.8000.
    ASSERT_GE(details.rows.size(), 2);
    EXPECT_EQ(details.integer(0, QStringLiteral("OrderID")), 10248);
    EXPECT_EQ(details.currency(0, QStringLiteral("UnitPrice")).raw(), 140000);
    EXPECT_EQ(details.currency(1, QStringLiteral("unitprice")).raw(), 98000);
    EXPECT_EQ(details.integer(0, QStringLiteral("Quantity")), 12);

    const auto orders = db.table(QStringLiteral("Orders"));
    int row = -1;
    for (int r = 0; r < orders.rows.size(); ++r)
        if (orders.integer(r, QStringLiteral("OrderID")) == 10330) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(orders.currency(row, QStringLiteral("Freight")).raw(), 127500);
    EXPECT_EQ(orders.dateTime(row, QStringLiteral("OrderDate")), QDateTime(QDate(1994, 11, 16), QTime(0, 0)));
    EXPECT_EQ(orders.text(row, QStringLiteral("ShipAddress")), QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
    // A NULL text reads as the empty text.
    int nullRegion = -1;
    for (int r = 0; r < orders.rows.size(); ++r)
        if (orders.integer(r, QStringLiteral("OrderID")) == 10331) nullRegion = r;
    ASSERT_GE(nullRegion, 0);
    EXPECT_TRUE(orders.value(nullRegion, QStringLiteral("ShipRegion")).isNull());
    EXPECT_EQ(orders.text(nullRegion, QStringLiteral("ShipRegion")), QString());
}

TEST(AccessDatabase, ReadsDatesOutsideTheUsualRange) {
    AccessDatabase db(sample("DateTestDatabase.mdb"));
    const auto t = db.table(QStringLiteral("DateTest"));
    QMap<QString, QDateTime> byText;
    for (int r = 0; r < t.rows.size(); ++r)
        byText[t.text(r, QStringLiteral("LongTextCol"))] = t.dateTime(r, QStringLiteral("DateTimeCol"));
    EXPECT_EQ(byText.value(QStringLiteral("Hello")).date(), QDate(2021, 12, 2));
    EXPECT_EQ(byText.value(QStringLiteral("Year 9999")).date().year(), 9999);
    EXPECT_LT(byText.value(QStringLiteral("Pre-1900 years")).date().year(), 1900);
    EXPECT_LT(byText.value(QStringLiteral("Pre-1000 years")).date().year(), 1000);
    // A memo with a line break inside comes back whole.
    const auto withBreak = std::find_if(byText.keyBegin(), byText.keyEnd(), [](const QString &k) {
        return k.startsWith(QStringLiteral("New line")) && k.endsWith(QStringLiteral("in field")) && k.contains(u'\n');
    });
    ASSERT_NE(withBreak, byText.keyEnd());
    EXPECT_EQ(byText.value(*withBreak).date(), QDate(2021, 12, 2));
}

TEST(AccessDatabase, RefusesMissingUnreadableAndForeignFilesInSpanish) {
    QTemporaryDir dir;
    const QString notAccess = dir.filePath(QStringLiteral("pedidos.mdb"));
    {
        QFile f(notAccess);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString locked = dir.filePath(QStringLiteral("cerrado.mdb"));
    QFile::copy(sample("nwind.mdb"), locked);
    QFile::setPermissions(locked, QFileDevice::Permissions());
    struct Case {
        QString path;
        const char *text;
    };
    QList<Case> cases = {
        {dir.filePath(QStringLiteral("no-existe.mdb")), "No se encontró el archivo de la base de datos de Access: "},
        {notAccess, "El archivo no es una base de datos de Access válida: "},
        {QString(), "No está indicado el archivo de la base de datos de Access"},
    };
    // root reads any file whatever its permissions.
    if (!QFileInfo(locked).isReadable())
        cases.append({locked, "No se puede leer el archivo de la base de datos de Access: "});
    for (const Case &c : cases) {
        try {
            AccessDatabase db(c.path);
            ADD_FAILURE() << "se abrió " << c.path.toStdString();
        } catch (const AccessError &e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.text))) << e.text().toStdString();
        }
    }
    AccessDatabase db(sample("nwind.mdb"));
    try {
        db.table(QStringLiteral("Pedidos"));
        ADD_FAILURE();
    } catch (const AccessError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("No se encontró la tabla Pedidos")));
    }
}

}  // namespace
