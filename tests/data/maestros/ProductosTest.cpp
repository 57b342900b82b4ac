// Products and text lines: creation by number, prices by date, SAT keys,
// changes and deletion (refused while a document line uses the product).
#include "tests/data/maestros/MaestrosFixture.h"

using qv::Currency;

namespace {

class Productos : public qv::test::MaestrosDb {
protected:
    // Leaves idCliente at its default, so two products built with the same number clash whatever
    // their key; a test that wants the number accepted twice has to set another customer.
    Tfunc::Producto producto(int numero, const QString &clave) {
        Tfunc::Producto p;
        p.numProducto = numero;
        p.claveProducto = clave;
        p.nomProducto = QStringLiteral("Producto ") + clave;
        p.descripcion = QStringLiteral("Descripción de ") + clave;
        p.uniMedProducto = QStringLiteral("Pieza");
        p.presentacion = QStringLiteral("Caja");
        p.tipoProducto = QStringLiteral("Bienes");
        p.tipoFactura = QStringLiteral("Cliente");
        p.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
        p.idEmpresa = 1;
        p.idSucursal = 1;
        p.usuario = QStringLiteral("prueba");
        return p;
    }
};

// The steps lean on one another: the repeated price needs the first one stored, the price change
// needs a price row, and the deletion comes last because the steps before it work on the same id.
TEST_F(Productos, CreatePriceKeysChangeDelete) {
    const int id = f().AltaProductos(producto(901, QStringLiteral("P901")));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Counted after the first creation, so the refused one below must leave exactly this number of
    // rows.
    const qint64 productos = cuenta("productos");
    compruebaCasos({
        {"número repetido", [&] { return f().AltaProductos(producto(901, QStringLiteral("P901B"))); }, -173,
         "El número de producto o redacción ya existe para el cliente. "},
    });
    EXPECT_EQ(cuenta("productos"), productos);
    // The same number for another customer is another product.
    auto otro = producto(901, QStringLiteral("P901C"));
    // The number is unique within a customer: 901 is taken for the default customer but free for
    // customer 2.
    otro.idCliente = 2;
    EXPECT_GT(f().AltaProductos(otro), 0);

    const QDateTime dia(QDate(2024, 6, 15), QTime());
    // Only slot 0 gets an amount; the other ten stay at zero. The caller passes the figures
    // already worked out: 250 × 0.08 = 20 of IEPS, and 250 + 20 = 270 with it.
    std::array<Currency, 11> precios{};
    precios[0] = Currency(250);
    EXPECT_GT(f().AltaProductosPrecios(id, dia, precios, qv::Rate::fromString(QStringLiteral("0.08")), Currency(20),
                                       Currency(270)), 0);
    // The first case repeats the product and date of the price just stored and answers -175. An id
    // that matches nothing answers -176, and a SAT key that is 0 or not in the catalogue answers
    // -20.
    compruebaCasos({
        {"precio repetido", [&] { return f().AltaProductosPrecios(id, dia, precios, 0, Currency(), Currency()); }, -175,
         "Ya se encuentra un precio para esa subcuenta de Ingresos con esa fecha. "},
        {"producto inexistente",
         [&] { return f().AltaProductosPrecios(999999, dia, precios, 0, Currency(), Currency()); }, -176,
         "No se pudo insertar el nuevo registro del precio. "},
        {"clave SAT inválida", [&] { return f().AltaProductoClave(id, 0, 0); }, -20,
         "Debe seleccionar una clave válida. "},
        {"clave SAT desconocida",
         [&] { return f().ActualizarProductosClaves(QStringLiteral("x"), QStringLiteral("00000000")); }, -20,
         "Debe seleccionar una clave válida. "},
        {"cuenta de precio inexistente",
         [&] { return f().AltaProdCtasPrecios(999999, qv::Currency(10), dia, QStringLiteral("p")); }, -176,
         "No se pudo insertar el nuevo registro del precio. "},
    });

    // With a zero rate and no IEPS, the price with IEPS equals the base price, so 300.5 is passed
    // in both places.
    EXPECT_GT(f().ModProductosDet(id, QStringLiteral("P901X"), QStringLiteral("ACME"), QStringLiteral("Herramienta"),
                                  QStringLiteral("Pieza"), QStringLiteral("Martillo"), Currency::fromString(QStringLiteral("300.5")),
                                  qv::Rate(), Currency(), Currency::fromString(QStringLiteral("300.5"))),
              0);
    // Compares raw integers: 300.5 is held as 300.5 × 10^4 = 3,005,000. The query has no order, so
    // the check rests on the first row returned for the product.
    EXPECT_EQ(uno(QStringLiteral("SELECT preciobase FROM \"productos precios\" WHERE idproducto = :i"), {{"i", id}}),
              Currency::fromString(QStringLiteral("300.5")).raw());
    EXPECT_EQ(f().ModProductosDet(999999, QStringLiteral("X"), {}, {}, {}, {}, 1, 0, 0, 1), -101);

    // The result of the call isn't looked at; the read that follows is the check. The new text
    // differs from the one given to ModProductosDet, so a call that wrote nothing would show.
    f().ActualizaDescripcionProducto(id, QStringLiteral("Martillo de uña"));
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM productos WHERE idproducto = :i"), {{"i", id}}),
              QStringLiteral("Martillo de uña"));

    // Takes the lowest id of each SAT catalogue, because the ids aren't fixed. The block below
    // runs only when both are above 0: AltaProductoClave answers -20 for a pair of zeros, as seen
    // above.
    const int claveProd = int(uno(QStringLiteral("SELECT MIN(idcatalogoprodserv) AS id FROM \"cat claveprodserv\"")));
    const int claveUni = int(uno(QStringLiteral("SELECT MIN(idcatclaveunidad) AS id FROM \"cat claveunidad\"")));
    if (claveProd > 0 && claveUni > 0) {
        EXPECT_GT(f().AltaProductoClave(id, claveProd, claveUni), 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT idcatalogoprodserv FROM productos WHERE idproducto = :i"), {{"i", id}}),
                  claveProd);
    }

    // In use by an invoice line: not deleted.
    exec(QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, idproducto) VALUES (1, :p)"), {{"p", id}});
    // The refusal is checked three ways: a result of 0 or less, the message, and the product row
    // still being there.
    EXPECT_LE(f().EliminarProductos(id), 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se eliminó el producto o redacción. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE idproducto = :i"), {{"i", id}}), 1);
    // Once the invoice line is gone the same call succeeds, which shows that the line alone was
    // holding the product. Its price rows must go with it.
    exec(QStringLiteral("DELETE FROM \"facturas detalles\" WHERE idproducto = :p"), {{"p", id}});
    EXPECT_GT(f().EliminarProductos(id), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"productos precios\" WHERE idproducto = :i"), {{"i", id}}),
              0);

    // Marking answers 0 for an id that matches no product and 1 for one that does. Unlike
    // EliminarProductos it keeps the row and sets eliminado to 1.
    EXPECT_EQ(f().MarcaProductoEliminado(999999), 0);
    const int marcado = f().AltaProductos(producto(902, QStringLiteral("P902")));
    EXPECT_EQ(f().MarcaProductoEliminado(marcado), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT eliminado FROM productos WHERE idproducto = :i"), {{"i", marcado}}), 1);
}

// A price and its IEPS are kept exactly as given, and read back so: a price
// row and a change of the current price, on either engine.
TEST_F(Productos, PriceAndIepsRateAreKeptExactly) {
    const int id = f().AltaProductos(producto(902, QStringLiteral("P902")));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Price 1,234.5678 at 26.5 % (the fraction 0.265): IEPS 1,234.5678 ×
    // 0.265 = 327.160467, kept to the ten-thousandth 327.1605; with the IEPS
    // 1,234.5678 + 327.1605 = 1,561.7283.
    const Currency precio = Currency::fromString(QStringLiteral("1234.5678"));
    std::array<Currency, 11> precios{};
    precios[0] = precio;
    ASSERT_GT(f().AltaProductosPrecios(id, QDateTime(QDate(2024, 6, 15), QTime(9, 0)), precios,
                                       qv::Rate::fromString(QStringLiteral("0.265")),
                                       Currency::fromString(QStringLiteral("327.1605")),
                                       Currency::fromString(QStringLiteral("1561.7283"))),
              0)
        << f().MensajeError.toStdString();
    // %1 takes the column name, since a column can't be bound as a parameter; the product id is
    // bound as :i.
    const QString fila = QStringLiteral("SELECT %1 FROM \"productos precios\" WHERE idproducto = :i");
    // 1,234.5678 × 10^4 = 12,345,678; 0.265 × 10^10 = 2,650,000,000;
    // 327.1605 × 10^4 = 3,271,605; 1,561.7283 × 10^4 = 15,617,283.
    EXPECT_EQ(uno(fila.arg(QStringLiteral("preciobase")), {{"i", id}}), 12345678);
    // Rates and money have different scales, 10^10 against 10^4, so raw values of this column
    // can't be compared with those of the price columns.
    EXPECT_EQ(uno(fila.arg(QStringLiteral("porcentajeieps")), {{"i", id}}), 2650000000LL);
    EXPECT_EQ(uno(fila.arg(QStringLiteral("ieps")), {{"i", id}}), 3271605);
    EXPECT_EQ(uno(fila.arg(QStringLiteral("precioieps")), {{"i", id}}), 15617283);
    // Reads the rate back through the library as well, so both the stored integer and its
    // conversion to a Rate are covered.
    EXPECT_EQ(f().PorcentajeIEPSProducto(id), qv::Rate::fromString(QStringLiteral("0.265")));

    // The same price at 8 % (0.08): IEPS 1,234.5678 × 0.08 = 98.765424, kept
    // 98.7654; with the IEPS 1,234.5678 + 98.7654 = 1,333.3332.
    ASSERT_GT(f().ModProductosDet(id, QStringLiteral("P902"), {}, {}, QStringLiteral("Pieza"),
                                  QStringLiteral("Descripción de P902"), precio,
                                  qv::Rate::fromString(QStringLiteral("0.08")),
                                  Currency::fromString(QStringLiteral("98.7654")),
                                  Currency::fromString(QStringLiteral("1333.3332"))),
              0)
        << f().MensajeError.toStdString();
    // 0.08 × 10^10 = 800,000,000; 98.7654 × 10^4 = 987,654; 1,333.3332 × 10^4 = 13,333,332.
    EXPECT_EQ(uno(fila.arg(QStringLiteral("preciobase")), {{"i", id}}), 12345678);
    // The base price stays the same in the change, so the new rate, IEPS and total are what prove
    // that the row was written again.
    EXPECT_EQ(uno(fila.arg(QStringLiteral("porcentajeieps")), {{"i", id}}), 800000000LL);
    EXPECT_EQ(uno(fila.arg(QStringLiteral("ieps")), {{"i", id}}), 987654);
    EXPECT_EQ(uno(fila.arg(QStringLiteral("precioieps")), {{"i", id}}), 13333332);
    // Six decimals are asked for, so 0.08 is padded to 0.080000; a rate that had drifted in the
    // sixth decimal would show here.
    EXPECT_EQ(f().PorcentajeIEPSProducto(id).toString(6), QStringLiteral("0.080000"));
}

}  // namespace
