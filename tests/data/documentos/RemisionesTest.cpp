// Remissions and quotations: numbering, refusals, lines with the optional
// values left out, the remission's balance register and the deletions.
#include "tests/data/documentos/DocumentosFixture.h"

#include "data/TfuncCotizaciones.h"

#include <functional>

using qv::Currency;
using qv::test::money;

namespace {

// Exercises remissions and quotations side by side, since both take the same header and line
// structures. Remissions go through f() and quotations through a TfuncCotizaciones built on f(),
// and in both cases the error text is read from f().MensajeError right after the call. The
// deletion test depends on its order: a document is first held by a voucher or an invoice, then
// released, and only then deleted. Results are confirmed with SQL on the tables, not just by
// return codes.
class Remisiones : public qv::test::DocumentosDb {
protected:
    // Builds a valid header that the tests then spoil in one point. The type decides the party: a
    // customer document carries cliente_, a supplier one carries 7, and the other id stays 0.
    // Number 0 asks for the next of the series, and the three amounts are equal.
    Tfunc::DocumentoVenta documento(const char *total, int numero = 0, const QString &tipo = QStringLiteral("Cliente")) {
        Tfunc::DocumentoVenta d;
        d.idCliente = tipo == QStringLiteral("Cliente") ? cliente_ : 0;
        d.idProveedor = tipo == QStringLiteral("Proveedor") ? 7 : 0;
        d.tipo = tipo;
        d.prefijo = QStringLiteral("RM");
        d.numero = numero;
        d.idMoneda = 1;
        d.fecha = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
        d.importe = d.subtotal = d.totalPagar = money(total);
        return d;
    }
    // The amounts agree with each other: 2 units at 250.5 make 501. The product's unit is left
    // unset on purpose, to see what is recorded for it.
    Tfunc::LineaVenta linea(int id) {
        Tfunc::LineaVenta l;
        l.idDocumento = id;
        l.descripcion = QStringLiteral("Flete");
        // The unit price is a Rate while the amounts are Currency, so it is built from text by its
        // own type.
        l.precioUnitario = qv::Rate::fromString(QStringLiteral("250.5"));
        l.cantidad = money("2");
        l.importe = l.subtotal = l.totalPagar = money("501");
        l.fechaRegistro = qv::test::FechaPago;
        return l;
    }
    // Reads one numeric column of one document. Table and column names cannot be bound as SQL
    // parameters, so they are put into the text from the tests' literals; the id is bound.
    qint64 numero(const char *tabla, const char *clave, const char *columna, int id) {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :i")
                          .arg(QLatin1String(columna), QLatin1String(tabla), QLatin1String(clave)),
                      {{"i", id}});
    }
};

// The two headers share the numbering rules and the code table shape:
// consecutive numbers, taken numbers refused per customer series and per
// supplier, an unknown type refused; nothing written by a refusal.
TEST_F(Remisiones, HeadersNumberAndRefuseAsTheirTablesSay) {
    // One row per kind of document, so the same checks run for both. The registration is held in a
    // std::function because the two calls belong to different classes.
    struct Alta {
        const char *nombre;
        std::function<int(const Tfunc::DocumentoVenta &)> alta;
        const char *tabla, *clave, *columna, *cliente, *proveedor, *tipo;
    };
    const Alta altas[] = {
        {"remisión", [&](const Tfunc::DocumentoVenta &d) { return f().AltaRemision(d); }, "remisiones", "idremision",
         "numremision", "Ya existe ese número de remisión de clientes. ",
         "Ya existe ese número de remisión para ese proveedor. ", "No es válido ese tipo de remisión. "},
        {"cotización", [&](const Tfunc::DocumentoVenta &d) { return TfuncCotizaciones(f()).AltaCotizaciones(d); },
         "cotizaciones", "idcotizacion", "numcotizacion", "Ya existe ese número de cotización de clientes. ",
         "Ya existe ese número de cotización para ese proveedor. ", "No es válido ese tipo de cotización. "},
    };
    for (const Alta &a : altas) {
        // Adds the document's name to any failure inside the loop, since both passes share the
        // same lines.
        SCOPED_TRACE(a.nombre);
        const int uno = a.alta(documento("100"));
        const int dos = a.alta(documento("100"));
        ASSERT_GT(uno, 0) << f().MensajeError.toStdString();
        ASSERT_GT(dos, 0);
        const qint64 n = numero(a.tabla, a.clave, a.columna, uno);
        EXPECT_EQ(numero(a.tabla, a.clave, a.columna, dos), n + 1);
        // Gives the supplier series a number that the second refusal below can repeat.
        const int prov = a.alta(documento("50", 0, QStringLiteral("Proveedor")));
        ASSERT_GT(prov, 0) << f().MensajeError.toStdString();
        // Counted after the three valid headers, so the refusals must leave exactly this many
        // rows.
        const qint64 filas = scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(a.tabla)));
        // A valid customer header with only the type changed and no number of its own, so neither
        // check for a taken number can be what refuses it.
        Tfunc::DocumentoVenta otro = documento("1");
        otro.tipo = QStringLiteral("Interno");
        // The codes -122, -123 and -124 are the same for both documents; only the texts differ,
        // which is why the texts come from the table.
        const std::tuple<Tfunc::DocumentoVenta, int, const char *> casos[] = {
            {documento("1", int(n)), -122, a.cliente},
            {documento("1", int(numero(a.tabla, a.clave, a.columna, prov)), QStringLiteral("Proveedor")), -123,
             a.proveedor},
            {otro, -124, a.tipo},
        };
        for (const auto &[d, codigo, texto] : casos) {
            EXPECT_EQ(a.alta(d), codigo);
            EXPECT_EQ(f().MensajeError.toStdString(), texto);
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(a.tabla))), filas);
        // The header's opening register row.
        EXPECT_GT(scalar(QStringLiteral("SELECT %1registro FROM %2 WHERE %1 = :i").arg(QLatin1String(a.clave),
                                                                                     QLatin1String(a.tabla)),
                         {{"i", uno}}),
                  0);
    }
}

// A line without its unit is recorded with the empty unit; the unit price
// keeps its cents; a line of a missing header is refused with -126.
TEST_F(Remisiones, LinesOfBothDocuments) {
    const int rem = f().AltaRemision(documento("501"));
    const int cot = TfuncCotizaciones(f()).AltaCotizaciones(documento("501"));
    ASSERT_GT(rem, 0);
    ASSERT_GT(cot, 0);
    EXPECT_GT(f().AltaRemisionDetalle(linea(rem)), 0) << f().MensajeError.toStdString();
    EXPECT_GT(TfuncCotizaciones(f()).AltaCotizacionDetalle(linea(cot)), 0) << f().MensajeError.toStdString();
    // The filter on an empty unit is part of the check: a NULL unit would not match ''. The price
    // must come back as 250.5 and not as a rounded 250 or 251.
    EXPECT_EQ(scalar(QStringLiteral("SELECT preciounitario FROM \"remisiones detalles\" WHERE idremision = :r AND "
                                    "unimedproducto = ''"),
                     {{"r", rem}}),
              money("250.5").raw());
    EXPECT_EQ(f().AltaRemisionDetalle(linea(999999)), -126);
    EXPECT_EQ(f().MensajeError.toStdString(),
              "No se pudo registrar el detalle de la remisión en la tabla [remisiones detalles]. ");
    // Both documents answer -126 to a missing header, so only the text says which table refused
    // the line.
    EXPECT_EQ(TfuncCotizaciones(f()).AltaCotizacionDetalle(linea(999999)), -126);
    EXPECT_EQ(f().MensajeError.toStdString(),
              "No se pudo registrar el detalle de la cotización en la tabla [cotizaciones detalles]. ");
}

// A remission collected on a voucher cannot be deleted; once the voucher
// goes, the remission has its balance back and can go.  A remission an
// invoice bills is refused with -809.  A quotation goes with its lines.
TEST_F(Remisiones, RegisterRowsAndDeletions) {
    const int rem = f().AltaRemision(documento("800"));
    ASSERT_GT(rem, 0);
    ASSERT_GT(f().AltaRemisionDetalle(linea(rem)), 0);
    const int ficha = this->ficha(deposito(), "300");
    // Remissions share the receipts' register structure, and idRecibo carries the remission's id
    // here.
    Tfunc::ReciboRegistro r;
    r.idRecibo = rem;
    r.fechaRegistro = qv::test::FechaPago;
    r.estadoRegistro = QStringLiteral("Pendiente de pago");
    r.formaPago = QStringLiteral("Ficha");
    r.cantidadPagada = money("300");
    r.saldoAnterior = money("800");
    // The new balance is worked out by the caller: 800 less 300 leaves 500, and the remission must
    // then show that amount.
    r.saldoNuevo = r.saldoaPagar = money("500");
    r.idFichaDeposito = ficha;
    const int reg = f().AltaRemisionRegistro(r);
    ASSERT_GT(reg, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM remisiones WHERE idremision = :r"), {{"r", rem}}),
              money("500").raw());
    EXPECT_EQ(f().AltaRemisionRegistro(r), -127);  // the balance is no longer 800
    EXPECT_EQ(f().MensajeError.toStdString(),
              "No se pudo insertar el registro de la remisión en la tabla [remisiones registro]. ");
    // This line ties the voucher to the remission and to its register row. The deletion below is
    // refused while it exists, and removing the voucher gives the 300 back.
    Tfunc::FichaDetalle d;
    d.idFicha = ficha;
    d.idRemision = rem;
    d.idRemisionRegistro = reg;
    d.cantidadPagada = money("300");
    d.formaPago = QStringLiteral("Ficha");
    ASSERT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();

    EXPECT_EQ(f().EliminarRemision(rem), -808);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede eliminar la remisión porque tiene depósitos relacionados a ella. ");
    ASSERT_GT(f().EliminarFicha(ficha), 0) << f().MensajeError.toStdString();
    // The balance returns from 500 to 800, so the collection was undone on the header too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM remisiones WHERE idremision = :r"), {{"r", rem}}),
              money("800").raw());

    const int fac = factura("800");
    // The link is written directly in the table. With the voucher gone it is the one thing holding
    // the remission, so -809 can only come from it.
    exec(QStringLiteral("INSERT INTO \"facturas remision\" (idfactura, idremision) VALUES (:f, :r)"), {{"f", fac}, {"r", rem}});
    EXPECT_EQ(f().EliminarRemision(rem), -809);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede eliminar la remisión porque tiene facturas relacionadas a ella.");
    // Removing the link is enough to free the remission; the invoice itself stays.
    exec(QStringLiteral("DELETE FROM \"facturas remision\" WHERE idremision = :r"), {{"r", rem}});
    EXPECT_GT(f().EliminarRemision(rem), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"remisiones detalles\" WHERE idremision = :r"), {{"r", rem}}), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM remisiones WHERE idremision = :r"), {{"r", rem}}), 0);
    // Deleting it again must not report success. Any result of 0 or less will do here, and the
    // text identifies the case.
    EXPECT_LE(f().EliminarRemision(rem), 0);
    EXPECT_EQ(f().MensajeError.toStdString(), "Error desconocido. No se eliminó la remisión.");

    const int cot = TfuncCotizaciones(f()).AltaCotizaciones(documento("10"));
    ASSERT_GT(TfuncCotizaciones(f()).AltaCotizacionDetalle(linea(cot)), 0);
    // An invoice made from the quotation keeps it; once that invoice is
    // gone the quotation can go.
    const int deCot = factura("1160");
    // The link goes through the quotation's own procedure, unlike the remission's, which the test
    // wrote by hand.
    ASSERT_TRUE(TfuncCotizaciones(f()).LigaFactura(cot, deCot));
    EXPECT_EQ(TfuncCotizaciones(f()).EliminarCotizacion(cot), -809);
    EXPECT_EQ(f().MensajeError.toStdString(),
              "No se puede eliminar la cotización porque tiene facturas relacionadas a ella. ");
    // Only the invoice row is deleted and no link is touched, yet the quotation can go afterwards:
    // an invoice that no longer exists does not hold it.
    exec(QStringLiteral("DELETE FROM facturas WHERE idfactura = :f"), {{"f", deCot}});
    EXPECT_GT(TfuncCotizaciones(f()).EliminarCotizacion(cot), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"cotizaciones detalles\" WHERE idcotizacion = :c"), {{"c", cot}}), 0);
    // The register rows must go as well as the lines; otherwise they would point to a quotation
    // that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"cotizaciones registro\" WHERE idcotizacion = :c"), {{"c", cot}}), 0);
}

}  // namespace
