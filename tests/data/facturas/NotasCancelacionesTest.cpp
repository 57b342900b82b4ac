// Credit and charge notes against invoices, cancellations and lookups by
// number.
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/facturas/FacturasFixture.h"

using qv::Currency;
using qv::test::Facturas;
using qv::test::money;
using qv::test::FechaFactura;

namespace {

// Shared base for the tests below. It only adds two builders: nota() fills a note header in
// memory, and notaSobre() stores a whole note against an invoice. The connection, the invoice
// builders, and the client, supplier and currency ids come from Facturas.
class Notas : public Facturas {
protected:
    // Nothing is stored here; the caller passes the result to AltaNota. Subtotal and tax stay at
    // 10 and 1.60 whatever total is given, so only the default 11.60 adds up. The type is read as
    // UTF-8 because the default carries an accent.
    Tfunc::Nota nota(int numero, const char *tipo = "Crédito", const char *serie = "NC", const char *total = "11.60") {
        Tfunc::Nota n;
        n.idEmpresa = 1;
        n.idSucursal = 1;
        n.idCliente = cliente;
        n.numNota = numero;
        n.tipoNota = QString::fromUtf8(tipo);
        n.tipoFactura = QStringLiteral("Cliente");
        n.fecha = FechaFactura.addDays(2);
        n.subtotal = money("10");
        n.iva = money("1.60");
        n.totalPagar = money(total);
        n.idMoneda = moneda;
        n.serie = QString::fromLatin1(serie);
        n.esElectronica = true;
        return n;
    }
    // A credit note of 11.60 applied to an invoice: header, line, register row.
    int notaSobre(int idFactura, int numero) {
        // The header has to go in first, since both the line and the register row carry its id.
        // The checks are EXPECT and not ASSERT because ASSERT cannot be used in a function that
        // returns a value; after a failure the steps still run and the caller gets whatever id
        // AltaNota returned.
        const int id = f().AltaNota(nota(numero));
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        Tfunc::NotaDetalle d;
        d.idNota = id;
        d.idFactura = idFactura;
        // This is the total of the invoice, not of the note: the note's own line is 10 + 1.60 =
        // 11.60.
        d.totalFactura = money("116");
        d.subtotal = money("10");
        d.iva = money("1.60");
        d.totalPagar = money("11.60");
        d.descripcion = QStringLiteral("Descuento");
        d.cantidad = money("1");
        EXPECT_GT(f().AltaNotaDetalle(d), 0) << f().MensajeError.toStdString();
        // The register row ties the note to the invoice as a payment of form "Nota" for the same
        // 11.60, so the tests can expect 116 - 11.60 = 104.40 to remain.
        Tfunc::FacturaRegistro r = pago(idFactura, "11.60", "116");
        r.formaPago = QStringLiteral("Nota");
        r.idNota = id;
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
        return id;
    }
};

// A note's line on an exempt account is stored exempt; on a taxed account
// it is not, at whatever rate.
TEST_F(Notas, ANoteLineOnAnExemptAccountIsStoredExempt) {
    const int fac = f().AltaFacturaMaestro(maestro(660));
    ASSERT_GT(fac, 0);
    const int ventas = f().IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    // The demo school's tuition (exempt) and its sales of uniforms and books.
    const int exenta = f().IDSubCuentaPorPosicion(ventas, 1), gravada = f().IDSubCuentaPorPosicion(ventas, 3);
    ASSERT_GT(exenta, 0);
    ASSERT_GT(gravada, 0);
    // The test sets both flags itself, so the result does not hang on how the demo catalogue marks
    // these two accounts.
    for (int cuenta : {exenta, gravada})
        exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = :x WHERE idcuentacontable = :c"),
             {{"x", cuenta == exenta ? 1 : 0}, {"c", cuenta}});
    // The number is raised before use, giving notes 21 and 22. They must differ, because a
    // repeated number of the same type is refused with -293.
    int numero = 20;
    for (int cuenta : {exenta, gravada}) {
        SCOPED_TRACE(cuenta);
        const int id = f().AltaNota(nota(++numero));
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        Tfunc::NotaDetalle d;
        d.idNota = id;
        d.idFactura = fac;
        d.idCuentaContable = cuenta;
        // Both lines carry the same amounts and no tax is set on either, so the account is what
        // sets the two cases apart and the stored flag cannot come from the figures.
        d.subtotal = d.totalPagar = money("10");
        d.cantidad = money("1");
        ASSERT_GT(f().AltaNotaDetalle(d), 0) << f().MensajeError.toStdString();
        EXPECT_EQ(uno("SELECT esexenta FROM \"notas detalles\" WHERE idnota = :n", {{"n", id}}),
                  cuenta == exenta ? 1 : 0);
    }
}

// A note lowers what its invoice owes; cancelling it gives the balance back,
// and a second cancellation is refused.
TEST_F(Notas, CreditNoteAndItsCancellation) {
    const int fac = f().AltaFacturaMaestro(maestro(650));
    ASSERT_GT(fac, 0);
    const int id = notaSobre(fac, 1);
    EXPECT_EQ(f().SaldoAPagarFactura(fac), money("104.40"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM vista_notas_detalles WHERE idnota = :n", {{"n", id}}), 1);
    // The full number is the series followed by the number with nothing between them: "NC" and 1
    // give "NC1".
    EXPECT_EQ(texto("SELECT numnotacomp FROM vista_notas_datos_completos WHERE idnota = :n", {{"n", id}}),
              QStringLiteral("NC1"));
    EXPECT_GT(f().ActualizarNota(id, QStringLiteral("CCCC-1")), 0);
    // Id 0 stands for no note selected and is refused with its own code and message.
    EXPECT_EQ(f().ActualizarNota(0, QStringLiteral("CCCC-1")), -101);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está seleccionada la nota. "));

    EXPECT_GT(f().CancelarNota(id), 0);
    EXPECT_EQ(f().SaldoAPagarFactura(fac), money("116"));
    EXPECT_EQ(texto("SELECT estadonota FROM notas WHERE idnota = :n", {{"n", id}}), QStringLiteral("Cancelado"));
    // CancelarFactura answers a repeated cancellation with -702 as well, so the message is what
    // tells the two apart.
    EXPECT_EQ(f().CancelarNota(id), -702);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error al actualizar los datos para cancelar la nota. "));
}

// Deleting a note gives its invoice the balance back too.
TEST_F(Notas, DeletingANoteRestoresItsInvoice) {
    const int fac = f().AltaFacturaMaestro(maestro(651));
    const int id = notaSobre(fac, 2);
    EXPECT_EQ(f().SaldoAPagarFactura(fac), money("104.40"));
    EXPECT_EQ(f().EliminarNota(id), 1);
    EXPECT_EQ(f().SaldoAPagarFactura(fac), money("116"));
    // The note's lines go with its header, and the second deletion below then fails with -296.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM \"notas detalles\" WHERE idnota = :n", {{"n", id}}), 0);
    EXPECT_EQ(f().EliminarNota(id), -296);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error al eliminar la nota. "));
}

// One row of the refusal table: cambia alters an otherwise valid note, codigo and mensaje are what
// AltaNota must then give, and nombre labels a failed check.
struct CasoNota {
    const char *nombre;
    std::function<void(Tfunc::Nota &)> cambia;
    int codigo;
    const char *mensaje;
};

TEST_F(Notas, NoteCodes) {
    // This note takes number 10 beforehand, which is why the "número" case needs no change to be
    // refused: it repeats this header as it stands.
    ASSERT_GT(f().AltaNota(nota(10)), 0);
    const CasoNota casos[] = {
        {"tipo de nota", [](auto &n) { n.tipoNota = QStringLiteral("Otro"); }, -291, "No es un tipo de nota válido. "},
        {"tipo de factura", [](auto &n) { n.tipoFactura = QStringLiteral("Otro"); }, -292,
         "No es un tipo de factura válida. "},
        {"número", [](auto &) {}, -293, "Ya existe ese número para ese tipo de nota. "},
    };
    for (const CasoNota &c : casos) {
        // Each case starts from a fresh note, so one case's change does not reach the next.
        Tfunc::Nota n = nota(10);
        c.cambia(n);
        // Counting rows before and after shows that a refused note leaves no header behind.
        const qint64 antes = filas("notas");
        EXPECT_EQ(f().AltaNota(n), c.codigo) << c.nombre;
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje)) << c.nombre;
        EXPECT_EQ(filas("notas"), antes) << c.nombre;
    }
    // The same number of the other type, and number 0 takes the next one.
    EXPECT_GT(f().AltaNota(nota(10, "Cargo")), 0);
    // The highest number stored by this test is 10, for both types, so the next is 11. A higher
    // note left in the table could change that figure.
    const int siguiente = f().AltaNota(nota(0));
    ASSERT_GT(siguiente, 0);
    EXPECT_EQ(uno("SELECT numnota FROM notas WHERE idnota = :n", {{"n", siguiente}}), 11);
    // A line whose header does not exist is refused, not stored as an orphan.
    Tfunc::NotaDetalle d;
    d.idNota = 999999;
    EXPECT_EQ(f().AltaNotaDetalle(d), -295);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo insertar el detalle de la nota. "));
}

// Cancelling an invoice: it owes nothing, its ledger lines are reversed,
// the notes applied to it are cancelled with it; the codes of refusal.
TEST_F(Notas, InvoiceCancellation) {
    const int fac = f().AltaFacturaMaestro(maestro(660));
    ASSERT_GT(fac, 0);
    const int mov = f().SiguienteNumMovimiento();
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta155(f().Conexion());
    // Both entries share one movement number and amount: 116 charged to account 11 and 116
    // credited to account 21, so they balance once both are in.
    for (const auto &[tipo, cuenta] : {std::pair{"Cargo", 11}, std::pair{"Abono", 21}})
        ASSERT_GT(f().AltaContabilidad(1, mov, QString::fromLatin1(tipo), cuenta, money("116"), fac,
                                       QStringLiteral("Fac"), 0, QString(), QStringLiteral("Ingresos"), 1,
                                       FechaFactura, 2024, 5, 0, QStringLiteral("Factura"), Currency(), false,
                                       QStringLiteral("T660"), QString(), 0, 0, 0, QString(), qv::Rate(), QString(),
                                       0, QString(), 0),
                  0);
    // With the note applied the invoice owes 104.40, so the cancellation has to clear a partly
    // settled balance.
    notaSobre(fac, 20);
    EXPECT_GT(f().CancelarFactura(fac), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().SaldoAPagarFactura(fac), Currency());
    EXPECT_EQ(texto("SELECT estadofactura FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", fac}}),
              QStringLiteral("Cancelado"));
    // Each account is summed alone, charges positive and credits negative. Before cancelling, 11
    // stands at 116 and 21 at -116; together they already give zero, so a joint sum would prove
    // nothing.
    for (int cuenta : {11, 21})
        EXPECT_EQ(uno("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) FROM contabilidad "
                      "WHERE documento = 'Fac' AND iddocumento = :f AND idcuentacontable = :c",
                      {{"f", fac}, {"c", cuenta}}),
                  0)
            << cuenta;
    EXPECT_EQ(f().CancelarFactura(fac), -702);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error al actualizar los datos para cancelar la factura. "));

    // Collected on a deposit.
    const int depositada = f().AltaFacturaMaestro(maestro(661));
    // A part payment of 16 on a deposit is enough to block the cancellation. The balance stays at
    // 116 - 16 = 100 afterwards, so the refusal did not touch it.
    Tfunc::FacturaRegistro r = pago(depositada, "16", "116");
    r.idFichaDeposito = 3;
    ASSERT_GT(f().AltaFacturaRegistro(r), 0);
    EXPECT_EQ(f().CancelarFactura(depositada), -701);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("No se puede cancelar la factura debido que hay depositos relacionados a ella. "));
    EXPECT_EQ(f().SaldoAPagarFactura(depositada), money("100"));

    // A supplier's.
    Tfunc::FacturaMaestro p = maestro(662, "P");
    p.tipoFactura = QStringLiteral("Proveedor");
    // The client is cleared and the supplier set, so the invoice belongs to one party only.
    p.idCliente = 0;
    p.idProveedor = proveedor;
    const int compra = f().AltaFacturaMaestro(p);
    EXPECT_EQ(f().CancelarFactura(compra), -700);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Para cancelar una factura debe ser de Clientes. "));
    // An unknown invoice gives 0, not a negative code, so success has to be tested as greater than
    // zero.
    EXPECT_EQ(f().CancelarFactura(99999999), 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se canceló la factura. "));
}

TEST_F(Notas, ReceiptCancellationCodes) {
    // Inserts a receipt directly by SQL, numbered one above the highest, and returns its id.
    // Reading MAX(idrecibo) finds the new row as long as ids ascend and nothing else is inserted
    // in between.
    const auto recibo = [this](const char *tipo) {
        exec(QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, tiporecibo, numrecibo, fecharecibo, "
                            "totalpagar, saldoapagar) VALUES (1, 1, :t, :n, '2024-05-20', 1000000, 1000000)"),
             {{"t", QString::fromLatin1(tipo)}, {"n", int(uno("SELECT COALESCE(MAX(numrecibo), 0) + 1 FROM recibos"))}});
        return int(uno("SELECT MAX(idrecibo) FROM recibos"));
    };
    const int rec = recibo("Cliente");
    EXPECT_GT(f().CancelarRecibo(rec), 0);
    // Cancelling brings the outstanding balance from the full amount down to zero.
    EXPECT_EQ(uno("SELECT saldoapagar FROM recibos WHERE idrecibo = :r", {{"r", rec}}), 0);
    EXPECT_EQ(f().CancelarRecibo(rec), -708);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error al actualizar los datos para cancelar el recibo. "));
    EXPECT_EQ(f().CancelarRecibo(recibo("Proveedor")), -706);
    EXPECT_EQ(f().MensajeError, QStringLiteral("cancelar, el recibo debe ser de Clientes. "));
    // A new receipt is needed because the first is already cancelled and would be refused for
    // that. The register row naming a deposit slip is what brings -707, though it covers only part
    // of the total.
    const int cobrado = recibo("Cliente");
    exec(QStringLiteral("INSERT INTO \"recibos registro\" (idrecibo, idfichadeposito, cantidadpagada) VALUES (:r, 4, 10000)"),
         {{"r", cobrado}});
    EXPECT_EQ(f().CancelarRecibo(cobrado), -707);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("No se puede cancelar el recibo debido que hay depositos relacionados a él. "));
    // No result is compared here; the call only has to return.
    f().TraspasoClavesTransportes();
}

// Lookups by number: a blank series stands for any series while the number
// is unique; two matches give 0 and the message.
TEST_F(Notas, LookupsByNumber) {
    const int a = f().AltaFacturaMaestro(maestro(670, "X"));
    // The text starts non-empty to show that a successful lookup clears what an earlier call left.
    QString mensaje = QStringLiteral("previo");
    EXPECT_EQ(f().IDFacturaClientePorNum(670, QStringLiteral("X"), true, mensaje), a);
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_EQ(f().IDFacturaClientePorNum(670, QString(), true, mensaje), a);
    EXPECT_EQ(f().IDFacturaClientePorNum(670, QStringLiteral("Y"), true, mensaje), 0);
    // The flag has to match the stored invoice: false finds nothing where true found it.
    EXPECT_EQ(f().IDFacturaClientePorNum(670, QString(), false, mensaje), 0);
    // A second 670 in another series makes the blank-series lookup ambiguous.
    f().AltaFacturaMaestro(maestro(670, "Y"));
    EXPECT_EQ(f().IDFacturaClientePorNum(670, QString(), true, mensaje), 0);
    EXPECT_EQ(mensaje, QStringLiteral("Debe indicar la serie de la factura: 670"));
    EXPECT_EQ(f().IDFacturaClientePorNumMes(670, 2024, 5, QStringLiteral("X"), true, 0, false, mensaje), a);
    // The month has to match too: the invoice found in May 2024 is not found in June, even with
    // its series given.
    EXPECT_EQ(f().IDFacturaClientePorNumMes(670, 2024, 6, QStringLiteral("X"), true, 0, true, mensaje), 0);
    EXPECT_EQ(f().IDFacturaClientePorNumMes(670, 2024, 5, QString(), true, 0, true, mensaje), 0);
    EXPECT_EQ(mensaje, QStringLiteral("Debe indicar la serie de la factura: 670"));

    EXPECT_EQ(f().IDFacturaClientePorNumFacComp(QStringLiteral("X670"), mensaje), a);
    // The client lookup takes the text exactly, so a leading space loses the match; the supplier
    // one further down accepts "  P33".
    EXPECT_EQ(f().IDFacturaClientePorNumFacComp(QStringLiteral(" X670"), mensaje), 0);

    Tfunc::FacturaMaestro p = maestro(33, "P");
    p.tipoFactura = QStringLiteral("Proveedor");
    p.idCliente = 0;
    p.idProveedor = proveedor;
    const int compra = f().AltaFacturaMaestro(p);
    EXPECT_EQ(f().IDFacturaProveedorPorNumMes(proveedor, 33, 2024, 5, QStringLiteral("P"), true, 0), compra);
    EXPECT_EQ(f().IDFacturaProveedorPorNumMes(proveedor, 33, 2024, 4, QStringLiteral("P"), true, 0), 0);
    EXPECT_EQ(f().IDFacturaProveedorPorNum(proveedor, 33, QStringLiteral("P"), true, 0), compra);
    EXPECT_EQ(f().IDFacturaProveedorPorNum(proveedor, 33, QStringLiteral("P"), true, 5), 0);
    EXPECT_EQ(f().IDFacturaProveedorPorNumFacComp(QStringLiteral("  P33"), proveedor), compra);

    Tfunc::FacturaMaestro pagoDoc = maestro(34, "RP");
    // The receipt type is what IDFacturaPagoPorNum selects on: 34 in series RP is found, while 670
    // in series X exists but is no "pago" and gives 0.
    pagoDoc.tipoComprobante = QStringLiteral("pago");
    const int recibo = f().AltaFacturaMaestro(pagoDoc);
    EXPECT_EQ(f().IDFacturaPagoPorNum(34, QStringLiteral("RP")), recibo);
    EXPECT_EQ(f().IDFacturaPagoPorNum(670, QStringLiteral("X")), 0);

    // Notes: the same number in two series.
    ASSERT_GT(f().AltaNota(nota(40, "Cargo", "A")), 0);
    // The id is taken while series A is the only one with number 40, then compared at the end once
    // B exists too.
    const int unica = f().IDNotaClientePorNum(QStringLiteral("Cargo"), 40, QString(), true, mensaje);
    EXPECT_GT(unica, 0);
    ASSERT_GT(f().AltaNota(nota(40, "Cargo", "B")), 0);
    EXPECT_EQ(f().IDNotaClientePorNum(QStringLiteral("Cargo"), 40, QString(), true, mensaje), 0);
    EXPECT_EQ(mensaje, QStringLiteral("Debe indicar la serie de la nota: 40"));
    // No match and two matches both return 0; the message separates them, being empty when nothing
    // was found.
    EXPECT_EQ(f().IDNotaClientePorNum(QStringLiteral("Cargo"), 40, QStringLiteral("C"), true, mensaje), 0);
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_EQ(f().IDNotaClientePorNum(QStringLiteral("Cargo"), 40, QStringLiteral("A"), true, mensaje), unica);
}

}  // namespace
