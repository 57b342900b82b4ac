// Which columns of a result hold the program's fixed point (BIGINT: money,
// quantities, weights, distances, rates), through tables and views, on both
// engines and whichever way the result is read: what prints a result column
// by column needs it to print 790 km as 790 and not as 7,900,000.
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "tests/support/TestDatabase.h"

using namespace qv;
using namespace qv::db;

namespace {

class PuntoFijo : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(
            firm(),
            QStringLiteral("CREATE TABLE \"prueba tramos\" (id INTEGER PRIMARY KEY AUTOINCREMENT, piezas INTEGER, "
                           "distancia BIGINT, nombre TEXT, numfactura BIGINT, tipocambio BIGINT);"
                           "CREATE VIEW vista_prueba_tramos AS SELECT t.id, t.piezas, t.distancia, t.nombre, "
                           "t.numfactura, t.tipocambio FROM \"prueba tramos\" t"));
        Query q(firm(), QStringLiteral("INSERT INTO \"prueba tramos\" (piezas, distancia, nombre, numfactura, "
                                       "tipocambio) VALUES (3, :d, 'Monterrey', 52375239, :tc)"));
        q.bind(QStringLiteral("d"), Currency(790));
        q.bind(QStringLiteral("tc"), Rate::fromCurrency(Currency::fromString(QStringLiteral("17.1234"))));
        q.exec();
    }
};

TEST_F(PuntoFijo, BigintColumnsAreFixedPointThroughViewsInEveryReadingButTheInvoiceNumber) {
    const struct {
        const char *nombre;
        bool entero, directo;
    } lecturas[] = {{"row by row", false, false}, {"whole result", true, false}, {"read direct", false, true}};
    for (const char *origen : {"\"prueba tramos\"", "vista_prueba_tramos"})
        for (const auto &l : lecturas) {
            SCOPED_TRACE(std::string(origen) + " " + l.nombre);
            Query q(firm(), QStringLiteral("SELECT id, piezas, distancia, nombre, numfactura, tipocambio, "
                                           "piezas * 2 AS doble FROM %1")
                                .arg(QString::fromLatin1(origen)));
            q.setFetchWhole(l.entero);
            q.setReadDirect(l.directo);
            q.open();
            ASSERT_FALSE(q.eof());
            const QStringList n = q.fieldNames();
            QStringList fijas;
            for (int i = 0; i < n.size(); ++i)
                if (q.storedAsFixedPoint(i)) fijas << n[i];
            EXPECT_EQ(fijas, (QStringList{QStringLiteral("distancia"), QStringLiteral("tipocambio")}));
            // 790 km stored as 790 x 10,000.
            EXPECT_EQ(q.value(n.indexOf(QStringLiteral("distancia"))).toLongLong(), 7900000);
            q.close();
            EXPECT_FALSE(q.storedAsFixedPoint(2)) << "no result open";
        }
}

}  // namespace
