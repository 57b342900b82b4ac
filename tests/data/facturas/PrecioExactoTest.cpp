// A line's unit price and IEPS rate are kept exactly from the detail row to
// the stored line, by every line write: no float on the way.
#include "tests/data/facturas/FacturasFixture.h"

using qv::Currency;
using qv::Rate;
using qv::test::Facturas;
using qv::test::money;

namespace {

// 3.125 units at 1,234.5678: 3.125 x 1,234.5678 = 3,858.024375, the line
// 3,858.02; IEPS 26.5 % of it: 3,858.02 x 0.265 = 1,022.3753 -> 1,022.38;
// IVA 16 % of 3,858.02 + 1,022.38 = 4,880.40: 780.864 -> 780.86; total
// 4,880.40 + 780.86 = 5,661.26.
// A price of six decimals, 1,234.567891, is kept whole beside the money
// column, which holds it to four: 1,234.5679 (the fifth decimal 8 rounds up).
// One of four decimals needs nothing beside it.
TEST_F(Facturas, UnitPriceAndIEPSRateSurviveEveryLineWrite) {
    const struct {
        const char *precio;
        qint64 columna;      // ten-thousandths
        const char *exacto;  // the whole price when the column cannot hold it
    } precios[] = {{"1234.5678", 12345678, ""}, {"1234.567891", 12345679, "1234.567891"}};
    qint64 numero = 940;
    for (const EscrituraLinea &e : escriturasDeLinea())
        for (const auto &p : precios) {
            SCOPED_TRACE(testing::Message() << e.nombre << " " << p.precio);
            const int id = f().AltaFacturaMaestro(maestro(++numero));
            ASSERT_GT(id, 0) << f().MensajeError.toStdString();
            Tfunc::FacturaDetalle d = linea(id);
            d.precioUnitario = Rate::fromString(QString::fromLatin1(p.precio));
            d.cantidad = money("3.125");
            d.importe = d.subtotal = money("3858.02");
            d.porcentajeIEPS = money("26.5");
            d.ieps = money("1022.38");
            d.porcentajeIVA = money("16");
            d.iva = money("780.86");
            d.subtotalAntRet = d.totalPagar = money("5661.26");
            ASSERT_TRUE(e.escribe(d)) << f().MensajeError.toStdString();
            const auto columna = [&](const char *c) {
                return uno(QStringLiteral("SELECT %1 FROM \"facturas detalles\" WHERE idfactura = :f")
                               .arg(QString::fromLatin1(c)),
                           {{"f", id}});
            };
            EXPECT_EQ(columna("preciounitario"), p.columna);
            EXPECT_EQ(texto("SELECT preciounitarioexacto FROM \"facturas detalles\" WHERE idfactura = :f", {{"f", id}}),
                      QString::fromLatin1(p.exacto));
            EXPECT_EQ(columna("cantidad"), 31250);
            EXPECT_EQ(columna("subtotal"), 38580200);
            EXPECT_EQ(columna("porcentajeieps"), 265000);
            EXPECT_EQ(columna("ieps"), 10223800);
            EXPECT_EQ(columna("totalpagar"), 56612600);
        }
}

}  // namespace
