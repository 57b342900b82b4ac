// Invoice header, lines, payment register, CFDI records and deletion.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/Procedures.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValuePack.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/Rechazos.h"

#include <functional>

using qv::Currency;
using qv::test::Facturas;
using qv::test::FechaFactura;
using qv::test::money;

namespace {

// A saved invoice reads back through the views the windows read: the
// snapshot of its parties, its lines, its register; each payment lowers what
// is owed to the cent until "Pagado", and the settled invoice refuses more.
TEST_F(Facturas, InvoiceWithLinesAndRegisterReadsBack) {
    // The header totals 116, and the two lines below add up to it: 60 + 9.60 and 40 + 6.40.
    const int id = f().AltaFacturaMaestro(maestro(501));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    ASSERT_GT(f().AltaFacturaDetalle(linea(id, "60")), 0) << f().MensajeError.toStdString();
    Tfunc::FacturaDetalle d = linea(id, "40");
    d.uniMedProducto.clear();  // an empty unit of measure is no error
    ASSERT_GT(f().AltaFacturaDetalleElec(d), 0);

    // maestro() sets no customer name, so the one read back has to come from the customer's row.
    EXPECT_EQ(texto("SELECT nomcliente FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", id}}),
              texto("SELECT nomcliente FROM clientes WHERE idcliente = :c", {{"c", cliente}}));
    EXPECT_EQ(texto("SELECT razonsocial FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", id}}),
              texto("SELECT razonsocial FROM empresas WHERE idempresa = 1"));
    // The view joins series and number: T and 501 give T501.
    EXPECT_EQ(texto("SELECT numfaccomp FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", id}}),
              QStringLiteral("T501"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM vista_facturas_detalles WHERE idfactura = :f", {{"f", id}}), 2);
    // The two lines were written by different procedures, yet they share one numbering: the second
    // line gets position 2 and does not start again at 1.
    EXPECT_EQ(uno("SELECT MAX(numpartida) FROM \"facturas detalles\" WHERE idfactura = :f", {{"f", id}}), 2);
    EXPECT_EQ(f().SaldoAPagarFactura(id), money("116"));
    // The header already points to a register row before any payment. Saving the header opened it,
    // which is why the final count includes one row more than the payments.
    EXPECT_EQ(f().IDFacturaRegistroAlta(id),
              int(uno("SELECT idfacturaregistro FROM facturas WHERE idfactura = :f", {{"f", id}})));

    // A partial payment with cents: 116 less 50.01 must leave exactly 65.99, and the row stays
    // pending.
    const int r1 = f().AltaFacturaRegistro(pago(id, "50.01", "116"));
    ASSERT_GT(r1, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().SaldoAPagarFactura(id), money("65.99"));
    EXPECT_EQ(texto("SELECT estadoregistrofac FROM vista_facturas_registro WHERE idfacturaregistro = :r", {{"r", r1}}),
              QStringLiteral("Pendiente de pago"));

    // More than is owed.
    EXPECT_EQ(f().AltaFacturaRegistro(pago(id, "66", "65.99")), -131);
    // The excess is a single cent, 66 against 65.99, so the comparison has no tolerance.
    EXPECT_EQ(f().MensajeError, QStringLiteral("La cantidad pagada es mayor al saldo de la factura. "));

    // Paying exactly what is owed is accepted and brings the balance to zero, which also marks the
    // header as paid.
    const int r2 = f().AltaFacturaRegistro(pago(id, "65.99", "65.99"));
    ASSERT_GT(r2, 0);
    EXPECT_EQ(uno("SELECT saldoapagarfac FROM vista_facturas_registro WHERE idfacturaregistro = :r", {{"r", r2}}), 0);
    EXPECT_EQ(texto("SELECT estadoregistro FROM facturas WHERE idfactura = :f", {{"f", id}}), QStringLiteral("Pagado"));
    // The header follows the latest register row: it moved from the opening one to that of the
    // last payment.
    EXPECT_EQ(uno("SELECT idfacturaregistro FROM facturas WHERE idfactura = :f", {{"f", id}}), r2);

    // A payment of 1 against a balance of 0 is also above what is owed, yet the answer is -132 and
    // not -131: a settled invoice is recognised before the amounts are compared.
    EXPECT_EQ(f().AltaFacturaRegistro(pago(id, "1", "0")), -132);
    EXPECT_EQ(f().MensajeError, QStringLiteral("La factura ya está saldada. "));
    // The opening row and the two accepted payments make three; the two refused ones added
    // nothing.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM vista_facturas_registro WHERE idfactura = :f", {{"f", id}}), 3);
}

// Every invoice line write keeps the exempt flag, so an exempt line is
// never read back as one at 0 %: the single line (supplier invoices,
// express purchases, waybills), the electronic line and the electronic
// invoice's batch of lines.
TEST_F(Facturas, EveryLineWriteKeepsTheExemptFlag) {
    // Raised before each use, so the six cases take 901 to 906. With an invoice for each case, the
    // query by idfactura meets a single line.
    qint64 numero = 900;
    for (const EscrituraLinea &c : escriturasDeLinea())
        for (bool exenta : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.nombre << " exenta " << exenta);
            const int id = f().AltaFacturaMaestro(maestro(++numero));
            ASSERT_GT(id, 0) << f().MensajeError.toStdString();
            Tfunc::FacturaDetalle d = linea(id);
            // Exempt and 0 % lines are made equal in rate, tax and total, which leaves the flag as
            // the only thing that tells them apart.
            d.porcentajeIVA = Currency();
            d.iva = Currency();
            d.totalPagar = d.subtotal;
            d.esExenta = exenta;
            ASSERT_TRUE(c.escribe(d)) << f().MensajeError.toStdString();
            // uno also gives 0 for a null, so it is the exempt case, expecting 1, that shows the
            // flag was really stored.
            EXPECT_EQ(uno("SELECT esexenta FROM \"facturas detalles\" WHERE idfactura = :f", {{"f", id}}),
                      exenta ? 1 : 0);
        }
}

// The electronic header keeps the customer as the CFDI shows it; a number 0
// takes the next one of its series; the due date follows the days of credit.
TEST_F(Facturas, ElectronicHeaderAndNumbering) {
    // A series of its own keeps the numbering independent of the invoices in series T.
    const int a = facturaElec(700, "N");
    ASSERT_GT(a, 0) << f().MensajeError.toStdString();
    // Read from facturas itself: the name given with the header wins over the one in the
    // customer's row.
    EXPECT_EQ(texto("SELECT nomcliente FROM facturas WHERE idfactura = :f", {{"f", a}}),
              QStringLiteral("CLIENTE DEL CFDI"));
    // 20 May plus 30 days: 11 days reach the end of May and 19 more give 19 June. Only the first
    // ten characters are compared, which drops any time of day.
    EXPECT_EQ(texto("SELECT fechavencimiento FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", a}})
                  .left(10),
              QStringLiteral("2024-06-19"));
    // The highest number in series N is 700, so asking for 0 must store 701.
    const int b = facturaElec(0, "N");
    ASSERT_GT(b, 0);
    EXPECT_EQ(uno("SELECT numfactura FROM facturas WHERE idfactura = :f", {{"f", b}}), 701);
}

// One refusal of the header: cambia alters a header numbered 800, and codigo and mensaje are the
// expected answer.
struct CasoMaestro {
    const char *nombre;
    std::function<void(Tfunc::FacturaMaestro &)> cambia;
    int codigo;
    const char *mensaje;
};

// The header's codes, each leaving nothing written.
TEST_F(Facturas, HeaderCodes) {
    // Takes number 800, which the headers built in the loop repeat. This is what makes the case
    // with no change at all a duplicate.
    ASSERT_GT(f().AltaFacturaMaestro(maestro(800)), 0);
    // A supplier invoice is numbered against its supplier, so it carries idProveedor and no
    // customer. It occupies P 77 for the last case.
    Tfunc::FacturaMaestro prov = maestro(77, "P");
    prov.tipoFactura = QStringLiteral("Proveedor");
    prov.idCliente = 0;
    prov.idProveedor = proveedor;
    ASSERT_GT(f().AltaFacturaMaestro(prov), 0) << f().MensajeError.toStdString();

    // The type and currency cases also carry the repeated number 800, so their codes show that
    // those checks come before the one on the number. The supplier case has to stay last, because
    // the message check after the loop depends on it.
    const CasoMaestro casos[] = {
        {"tipo", [](auto &m) { m.tipoFactura = QStringLiteral("Otro"); }, -130, "No es válido ese tipo de factura. "},
        {"moneda", [](auto &m) { m.idMoneda = 0; }, -109, "Debe seleccionar el tipo de moneda. "},
        {"folio", [](auto &) {}, -128, "Ya existe ese número de factura de clientes. "},
        {"proveedor",
         [this](auto &m) {
             m.tipoFactura = QStringLiteral("Proveedor");
             m.idCliente = 0;
             m.idProveedor = proveedor;
             m.numFactura = 77;
             m.serie = QStringLiteral("P");
         },
         -129, "Ya existe ese número para ese proveedor. "},
    };
    for (const CasoMaestro &c : casos) {
        // Built anew in each round, so one case's change does not reach the next.
        Tfunc::FacturaMaestro m = maestro(800);
        c.cambia(m);
        // Both tables are counted, since a header save writes to the register too and a refusal
        // must undo or avoid both.
        const qint64 antes = filas("facturas"), registros = filas("facturas registro");
        EXPECT_EQ(f().AltaFacturaMaestro(m), c.codigo) << c.nombre;
        // The supplier's message is left for after the loop; the other codes have theirs compared
        // here.
        if (c.codigo != -129) {
            EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje)) << c.nombre;
        }
        EXPECT_EQ(filas("facturas"), antes) << c.nombre;
        EXPECT_EQ(filas("facturas registro"), registros) << c.nombre;
    }
    // MensajeError still holds the text of the last call, which is the supplier case.
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya existe ese número de factura para ese proveedor. "));

    // The import's own codes; the general wrapper gives them the default text.
    exec(QStringLiteral("UPDATE clientes SET idcuentacontable = 0, idrfc = 0 WHERE idcliente = :c"), {{"c", cliente}});
    // The customer now lacks both account and RFC, and the header has no movement number. Each
    // repair below uncovers the next refusal: -21 for the account, -22 for the RFC and -23 for the
    // movement.
    Tfunc::FacturaMaestro imp = maestro(900);
    imp.regContabilidad = true;
    EXPECT_EQ(f().AltaFacMaestroConta(imp), -21);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe existir una cuenta contable para el cliente. "));
    // With the account in place the same header gets one check further and stops at the RFC.
    exec(QStringLiteral("UPDATE clientes SET idcuentacontable = 5 WHERE idcliente = :c"), {{"c", cliente}});
    EXPECT_EQ(f().AltaFacMaestroConta(imp), -22);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe existir un rfc en la base de datos para el cliente. "));
    // The customer is now complete, so what is left to refuse is the header's own missing movement
    // number.
    exec(QStringLiteral("UPDATE clientes SET idrfc = 1 WHERE idcliente = :c"), {{"c", cliente}});
    EXPECT_EQ(f().AltaFacMaestroConta(imp), -23);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe tener un número de movimiento para la contabilidad. "));
    // Checked once for the three refused imports, since they all carried number 900.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM facturas WHERE numfactura = 900"), 0);
}

// An older firm may lack the unique index on the number: a number already
// held is still refused, called alone and inside a unit of work (whose
// commit then rolls back and throws), and nothing of the header stays.
TEST_F(Facturas, NumberHeldRefusedWithoutTheUniqueIndex) {
    ASSERT_GT(f().AltaFacturaMaestro(maestro(810)), 0) << f().MensajeError.toStdString();
    // Without the index the database itself would accept the repeated number, so the refusal has
    // to come from a check made by the save.
    business().execute(QStringLiteral("DROP INDEX facturas_cliente_numero"));
    const qint64 antes = filas("facturas"), registros = filas("facturas registro");
    EXPECT_EQ(f().AltaFacturaMaestro(maestro(810)), -128);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya existe ese número de factura de clientes. "));
    EXPECT_EQ(filas("facturas"), antes);
    EXPECT_EQ(filas("facturas registro"), registros);
    {
        // The block ends the unit of work before the tables are counted again. The refusal returns
        // its code as usual, but it leaves the unit unable to commit.
        qv::db::Transaction operacion(business());
        EXPECT_EQ(f().AltaFacturaMaestro(maestro(810)), -128);
        EXPECT_THROW(operacion.commit(), qv::db::DbError);
    }
    EXPECT_EQ(filas("facturas"), antes);
    EXPECT_EQ(filas("facturas registro"), registros);
    // The one row is the invoice saved before the index was dropped.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM facturas WHERE numfactura = 810"), 1);
}

// A UUID belongs to one customer document of the company: a second header,
// stamp or UUID update with it is refused and writes nothing.
TEST_F(Facturas, DuplicateUuidRefused) {
    const QString uuid = QStringLiteral("6F5E3C2A-1111-4222-8333-944455556666");
    Tfunc::FacturaMaestro m = maestro(610);
    m.uuid = uuid;
    ASSERT_GT(f().AltaFacturaMaestro(m), 0);
    // A free number leaves the UUID as the only thing repeated; with 610 the refusal could have
    // been for the number.
    m.numFactura = 611;
    const qint64 antes = filas("facturas");
    // Codes belong to their call: -131 is a failed insert here, while AltaFacturaRegistro returns
    // it for a payment above the balance.
    EXPECT_EQ(f().AltaFacturaMaestro(m), -131);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo insertar el nuevo registro en la tabla [facturas]. "));
    EXPECT_EQ(filas("facturas"), antes);

    // A valid invoice without a UUID, on which the two other ways of giving it the taken one are
    // tried.
    const int otra = f().AltaFacturaMaestro(maestro(612));
    ASSERT_GT(otra, 0);
    EXPECT_LT(f().ActualizarFac(otra, uuid), 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró la actualización de la factura. "));
    // The stamp writes its own row besides the invoice's UUID, so the stamp table is checked below
    // as well as the header.
    EXPECT_LT(f().AltaFacturaTimbrado(otra, 1, 0, QStringLiteral("4.0"), uuid, QStringLiteral("2024-05-20T10:31:00"),
                                      QStringLiteral("sello"), QStringLiteral("00001"), QStringLiteral("sellosat")),
              0);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM \"facturas timbrado\" WHERE idfactura = :f", {{"f", otra}}), 0);
    EXPECT_EQ(texto("SELECT uuid FROM facturas WHERE idfactura = :f", {{"f", otra}}), QString());
    // The UUID is taken here too, but the missing invoice is reported first.
    EXPECT_EQ(f().ActualizarFac(0, uuid), -101);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está seleccionada la factura. "));
}

// The stamp data come back through the invoice view; the UUID fill never
// overwrites; related CFDI, purchase order, XML name, cancellation requests.
TEST_F(Facturas, CfdiRecords) {
    const int id = facturaElec(620);
    ASSERT_GT(id, 0);
    const QString uuid = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
    // Stamping also fills the invoice's own UUID, which the later steps of this test rely on.
    EXPECT_GT(f().AltaFacturaTimbrado(id, 1, 0, QStringLiteral("4.0"), uuid, QStringLiteral("2024-05-20T10:31:00"),
                                      QStringLiteral("sellocfd"), QStringLiteral("30001000000500003416"),
                                      QStringLiteral("sellosat")),
              0);
    EXPECT_EQ(texto("SELECT uuid FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", id}}), uuid);
    EXPECT_EQ(texto("SELECT sellosat FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", id}}),
              QStringLiteral("sellosat"));
    EXPECT_EQ(texto("SELECT fechatimbrado FROM vista_facturas_datos_principales WHERE idfactura = :f", {{"f", id}}),
              QStringLiteral("2024-05-20T10:31:00"));
    // The invoice already has its UUID, so the call changes nothing and returns 0, which is not an
    // error code.
    EXPECT_EQ(f().ActualizaUUIDFactura(id, QStringLiteral("OTRO")), 0);
    EXPECT_EQ(texto("SELECT uuid FROM facturas WHERE idfactura = :f", {{"f", id}}), uuid);

    // The direction matters: the new invoice is the one that refers, and the stamped one is the
    // one referred to.
    const int rel = facturaElec(621);
    EXPECT_GT(f().AltaFacturaCFDIRel(rel, id, 1), 0);
    EXPECT_EQ(uno("SELECT idfacturarel FROM vista_facturas_cfdi_relacionados WHERE idfactura = :f", {{"f", rel}}), id);
    // The two missing ids have codes of their own: -129 for the related invoice and -128 below for
    // the one that refers to it.
    EXPECT_EQ(f().AltaFacturaCFDIRel(rel, 0, 1), -129);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe estar seleccionada la factura relacionada. "));
    EXPECT_EQ(f().AltaFacturaCFDIRel(0, id, 1), -128);

    // The number 4455 is the key by which the purchase record is found again below; an unknown one
    // such as 4456 gives 0.
    EXPECT_GT(f().AltaFacturaCompra(id, QStringLiteral("OC-1"), QString(), QString(), 4455, QString(), QString(),
                                    QStringLiteral("Compras")),
              0);
    EXPECT_EQ(f().IDFacturaCompraPorPedido(4455), id);
    EXPECT_EQ(f().IDFacturaCompraPorPedido(4456), 0);

    // Starts with some text so that the check can tell a cleared name from one left untouched.
    QString nombre = QStringLiteral("x");
    f().NomArchivoXMLFactura(id, nombre);
    EXPECT_TRUE(nombre.isEmpty());
    // Creates the name that was missing just before; it ends in series and number, T620.
    EXPECT_GT(f().NomFacXML(id), 0);
    f().NomArchivoXMLFactura(id, nombre);
    EXPECT_TRUE(nombre.endsWith(QStringLiteral("T620"))) << nombre.toStdString();
    EXPECT_TRUE(f().AltaFactxml());

    // The id of the request is kept because the SAT's answer is recorded against both the invoice
    // and this request.
    const int sol =
        f().AltaFacturaCancelacion(id, uuid, FechaFactura, QStringLiteral("201"), QStringLiteral("Solicitud recibida"));
    ASSERT_GT(sol, 0);
    // The invoice is valid and only the UUID is absent, so -801 stands for that here;
    // EliminarFactura uses the same number for an invoice that is gone.
    EXPECT_EQ(f().AltaFacturaCancelacion(id, QString(), FechaFactura, QString(), QString()), -801);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está seleccionado el UUID de la factura a cancelar. "));
    // Recording the answer also marks the invoice, which the next check reads from its
    // cancelacionsat column.
    EXPECT_GT(f().ModFacturaCancelacionSAT(id, sol, QStringLiteral("200"), QStringLiteral("Cancelado"),
                                           QStringLiteral("Cancelable sin aceptación"), QStringLiteral("Cancelado")),
              0);
    EXPECT_EQ(uno("SELECT cancelacionsat FROM facturas WHERE idfactura = :f", {{"f", id}}), 1);
    EXPECT_EQ(f().ModFacturaCancelacionSAT(0, sol, QString(), QString(), QString(), QString()), -699);
    EXPECT_GT(f().AltaCancelaSATUUID(rel, QStringLiteral("BBBB"), true), 0);
    EXPECT_EQ(f().AltaCancelaSATUUID(0, QStringLiteral("BBBB"), true), -14);

    f().ActualizaNumLogFactura(id, 4);
    EXPECT_EQ(uno("SELECT numlog FROM facturas WHERE idfactura = :f", {{"f", id}}), 4);
    // The second argument names the change to make. A known name returns 1 and leaves no message;
    // an unknown one is refused with -149.
    EXPECT_EQ(f().ModFacturasClientes(id, QStringLiteral("idcliente"), FechaFactura, cliente, 0, Currency(), Currency(),
                                      Currency(), QString()),
              1);
    EXPECT_TRUE(f().MensajeError.isEmpty());
    EXPECT_EQ(f().ModFacturasClientes(id, QStringLiteral("otra cosa"), FechaFactura, cliente, 0, Currency(), Currency(),
                                      Currency(), QString()),
              -149);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo modificar la factura del Cliente. "));
}

// A save that fails after the lines, inside one unit of work, leaves no
// header, line or register row behind.
TEST_F(Facturas, FailureAfterLinesLeavesNothing) {
    // Counted before the unit opens, so the comparison covers the header, its lines and the
    // register row that comes with it.
    const qint64 antes = filas("facturas"), lineas = filas("facturas detalles"), reg = filas("facturas registro");
    {
        // Leaving this block without commit rolls the unit back. An ASSERT that fails inside
        // returns from the test and undoes the writes in the same way.
        qv::db::Transaction operacion(business());
        const int id = f().AltaFacturaMaestro(maestro(630));
        ASSERT_GT(id, 0);
        ASSERT_GT(f().AltaFacturaDetalle(linea(id)), 0);
        ASSERT_GT(f().AltaFacturaDetalle(linea(id)), 0);
        // The next step fails: the amount is above the balance.
        ASSERT_EQ(f().AltaFacturaRegistro(pago(id, "500", "116")), -131);
    }  // not committed
    // Read after the block has closed; inside it the connection would still see its own rows.
    EXPECT_EQ(filas("facturas"), antes);
    EXPECT_EQ(filas("facturas detalles"), lineas);
    EXPECT_EQ(filas("facturas registro"), reg);
}

// The delete removes everything of the invoice; it is refused while a cheque
// or deposit pays it and needs an id.
TEST_F(Facturas, DeleteInvoice) {
    // An id of 0 means that no invoice was chosen and has its own code, apart from the -801 of an
    // invoice that no longer exists.
    EXPECT_EQ(f().EliminarFactura(0), -5);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No tiene ninguna factura seleccionada "));

    const int id = f().AltaFacturaMaestro(maestro(640));
    ASSERT_GT(id, 0);
    f().AltaFacturaDetalle(linea(id));
    // A partial payment linked to a cheque. The delete looks at the link in the register row, so
    // no cheque has to exist for the number 99.
    Tfunc::FacturaRegistro p = pago(id, "10", "116");
    p.idCheque = 99;
    const int r = f().AltaFacturaRegistro(p);
    ASSERT_GT(r, 0);
    EXPECT_EQ(f().EliminarFactura(id), -800);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("No se puede eliminar la factura porque tiene cheques relacionados a ella. "));
    // Moves the same payment from the cheque to a deposit, so only the second reason to refuse
    // remains and the code becomes -799.
    exec(QStringLiteral(
             "UPDATE \"facturas registro\" SET idcheque = 0, idfichadeposito = 7 WHERE idfacturaregistro = :r"),
         {{"r", r}});
    EXPECT_EQ(f().EliminarFactura(id), -799);
    // The payment of 10 stays in the register without either link. A payment alone does not stop
    // the delete.
    exec(QStringLiteral("UPDATE \"facturas registro\" SET idfichadeposito = 0 WHERE idfacturaregistro = :r"),
         {{"r", r}});
    EXPECT_EQ(f().EliminarFactura(id), 1);
    // Goes through the child tables as well, since rows left there would refer to an invoice that
    // is gone.
    for (const char *tabla : {"facturas", "facturas detalles", "facturas registro"})
        EXPECT_EQ(
            uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE idfactura = :f").arg(QString::fromLatin1(tabla)),
                {{"f", id}}),
            0)
            << tabla;
    // Deleted once: a second deletion finds nothing and says so.
    EXPECT_EQ(f().EliminarFactura(id), -801);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se eliminó la factura: ya no está registrada. "));
}

// A delete that takes the invoice's row away from no one is a refusal, not a
// success: what it took from the lines and the register goes back with it. A
// read still open on the connection does not keep the delete from working.
TEST_F(Facturas, DeleteThatRemovesNothingIsRefused) {
    const int id = f().AltaFacturaMaestro(maestro(641));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    ASSERT_GT(f().AltaFacturaDetalle(linea(id)), 0) << f().MensajeError.toStdString();
    // Counts this invoice's rows only, so other invoices in the firm do not affect the result.
    const auto de = [&](const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE idfactura = :f").arg(QString::fromLatin1(tabla)),
                   {{"f", id}});
    };
    // From here a delete on facturas removes no row, until the trigger is dropped below. The
    // invoice therefore still exists when -801 says it does not.
    qv::test::ignoraBorrados(firm(), QStringLiteral("facturas"));
    EXPECT_EQ(f().EliminarFactura(id), -801);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se eliminó la factura: ya no está registrada. "));
    EXPECT_EQ(de("facturas"), 1);
    // The line is back as well: the refusal undoes the whole delete and not just the header's
    // part.
    EXPECT_EQ(de("facturas detalles"), 1);

    // PostgreSQL ties a trigger to its table and needs the table's name to drop it; the other
    // engine takes the trigger's name alone.
    firm().execute(QStringLiteral("DROP TRIGGER prueba_ignora_borrado") +
                   (firm().engine() == qv::db::Engine::PostgreSQL ? QStringLiteral(" ON facturas") : QString()));
    // Two reads stay open during the delete, one on the headers and one on this invoice's lines.
    // The eof checks make sure that both really stand on a row.
    qv::db::Query abierta(firm(), QStringLiteral("SELECT idfactura FROM facturas ORDER BY idfactura"));
    abierta.open();
    ASSERT_FALSE(abierta.eof());
    qv::db::Query lineas(firm(), QStringLiteral("SELECT idfactura FROM \"facturas detalles\" WHERE idfactura = :f"));
    lineas.bind(QStringLiteral("f"), id);
    lineas.open();
    ASSERT_FALSE(lineas.eof());
    // The same call now succeeds with both reads still open; they are closed only afterwards.
    EXPECT_EQ(f().EliminarFactura(id), 1) << f().MensajeError.toStdString();
    abierta.close();
    lineas.close();
    EXPECT_EQ(de("facturas"), 0);
    EXPECT_EQ(de("facturas detalles"), 0);
}

// The imported header and lines post their own movements, which balance.
TEST_F(Facturas, ImportedInvoicePostsBalancedLines) {
    // The header's line and its lines' come in calls of their own here: until the last one the entry does not balance,
    // on purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    // Gives the customer the account and RFC without which the import answers -21 or -22.
    exec(QStringLiteral("UPDATE clientes SET idcuentacontable = 11, idrfc = 1 WHERE idcliente = :c"), {{"c", cliente}});
    // Header and line carry this same number, which joins their movements into one entry.
    const int mov = f().SiguienteNumMovimiento();
    Tfunc::FacturaMaestro m = maestro(910);
    m.regContabilidad = true;
    m.numMovimiento = mov;
    const int id = f().AltaFacMaestroConta(m);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // A single line of 100 with 16 of tax matches the header's 116, so the entry can balance once
    // both are posted.
    Tfunc::FacturaDetalle d = linea(id, "100");
    d.numMovimiento = mov;
    d.idCuentaContable = 21;
    d.tipoPoliza = QStringLiteral("Ingresos");
    // The line has tax but no account to post it to. The refusal leaves no movement behind, as the
    // count of three below confirms.
    EXPECT_EQ(f().AltaFacDetConta(d), -27);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe existir una cuenta contable para el IVA. "));
    d.idCuentaIVA = 22;
    ASSERT_GT(f().AltaFacDetConta(d), 0) << f().MensajeError.toStdString();
    // One movement comes from the header and two from the line, its amount and its tax.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m", {{"m", mov}}), 3);
    Currency diferencia;
    // diferencia receives what is missing between the two sides and is printed if the check fails.
    EXPECT_TRUE(f().ValidaCargosAbonos(mov, diferencia, Currency(), Currency(), Currency()))
        << diferencia.toString().toStdString();
}

// Every procedure these records call has its body.
TEST(ProcedimientosFacturas, NoneIsOnlyDeclared) {
    // The registry must be filled before the lookups, or find would have nothing to return.
    qv::procedures::registerAll();
    // Names are looked up exactly as written, with or without the ;1 at the end.
    for (const char *nombre : {"stpAltaFacturaMaestro;1",
                               "stpAltaFacMaestroConta;1",
                               "stpAltaFacturaDetalle;1",
                               "stpAltaFacDetConta;1",
                               "stpAltaFacturaTimbrado",
                               "stpActualizarFac;1",
                               "stpAltaFacturaCFDIRel;1",
                               "stpAltaFacturaRegistro;1",
                               "stpModFacturasClientes;1",
                               "stpAltaFactxml;1",
                               "stpNomFacXML;1",
                               "stpEliminarFacturaError;1",
                               "stpAltaCancelaSATUUID;1",
                               "stpAltaFacturaCancelacion;1",
                               "stpModFacturaCancelacionSAT;1",
                               "stpAltaFacturaRemision;1",
                               "stpAltaFacturaCompra;1",
                               "stpAltaNota;1",
                               "stpAltaNotaDetalle;1",
                               "stpActualizarNota;1",
                               "stpEliminarNotaError;1",
                               "stpCancelarFactura;1",
                               "stpCancelarNota;1",
                               "stpCancelarRecibo;1",
                               "stpTraspasoClavesTransportes;1"}) {
        const auto info = qv::db::ProcedureRegistry::instance().find(QString::fromLatin1(nombre));
        // Two separate conditions: the procedure is known to the registry, and it has something to
        // run. The ASSERT keeps info from being used when the lookup fails.
        ASSERT_TRUE(info) << nombre;
        EXPECT_TRUE(bool(info->body)) << nombre;
    }
    // Goes through the wrappers that enrolled themselves and prints what is wrong with each, one
    // problem to a line.
    for (const stpw::Wrapper *w : stpw::enrolledWrappers())
        EXPECT_TRUE(stpw::problems(*w).isEmpty()) << stpw::problems(*w).join(u'\n').toStdString();
}

}  // namespace

namespace {

// The header stores its issuer as the company's and the branch's rows state
// them when it is saved, and the call hands back the number it was stored
// with (taken by the save when none was given).  A branch not given, or not
// the company's, leaves the branch's columns empty.
TEST_F(Facturas, TheHeaderStoresItsIssuerAndGivesBackItsNumber) {
    // A second branch of the company, with an address of its own, and one of
    // another company.
    qv::db::Query suc(business(), QStringLiteral(
                                  "INSERT INTO sucursales (idempresa, numsucursal, razonsocial, calle, colonia, "
                                  "codigopostal, localidad, estado) VALUES (:e, :n, :r, 'Av. Juárez 12', 'Centro', "
                                  "44100, 'Guadalajara', 'Jalisco')"));
    suc.bind(QStringLiteral("e"), 1).bind(QStringLiteral("n"), 7).bind(QStringLiteral("r"), QStringLiteral("Sucursal Siete"));
    suc.exec();
    // The id is assigned by the database, so it is read back through the branch's number.
    const int siete = int(uno("SELECT idsucursal FROM sucursales WHERE idempresa = 1 AND numsucursal = 7"));
    ASSERT_GT(siete, 0);
    // Fifty past the highest id stored, so no branch row matches it.
    const int ajena = int(uno("SELECT COALESCE(MAX(idsucursal), 0) + 50 FROM sucursales"));
    // The columns are joined into one text so that a single comparison covers them. A null in any
    // of them makes the whole text null, which the isEmpty check in the loop catches.
    const QString empresa = QStringLiteral(
        "SELECT razonsocial || '|' || rfcempresa || '|' || calle || '|' || numexterior || '|' || numinterior || '|' || "
        "delegacion || '|' || colonia || '|' || CAST(codigopostal AS VARCHAR(10)) || '|' || localidad || '|' || "
        "estado FROM empresas WHERE idempresa = 1");
    // Lists the header's copies in the same order as the company's query; a column added to one
    // needs its partner at the same place in the other.
    const QString guardada = QStringLiteral(
        "SELECT razonsocial || '|' || rfcempresa || '|' || domempresa || '|' || numextempresa || '|' || "
        "numintempresa || '|' || delempresa || '|' || colempresa || '|' || CAST(cpempresa AS VARCHAR(10)) || '|' || "
        "localidadempresa || '|' || estadoempresa FROM facturas WHERE idfactura = :f");
    const QString sucursal = QStringLiteral(
        "SELECT CAST(numsucursal AS VARCHAR(10)) || '|' || razonsocial || '|' || calle || '|' || colonia || '|' || "
        "CAST(codigopostal AS VARCHAR(10)) || '|' || localidad || '|' || estado FROM sucursales WHERE idsucursal = :s");
    // The header's counterpart of the branch query, again column for column.
    const QString sucursalGuardada = QStringLiteral(
        "SELECT CAST(numsucursal AS VARCHAR(10)) || '|' || nomsucursal || '|' || domiciliosuc || '|' || coloniasuc "
        "|| '|' || CAST(cpsucursal AS VARCHAR(10)) || '|' || localidadsuc || '|' || estadosuc FROM facturas WHERE "
        "idfactura = :f");
    // conSucursal tells whether the branch's data are expected in the header, and numero is the
    // number asked for.
    const struct {
        const char *nombre;
        int idSucursal;
        bool conSucursal;
        qint64 numero;  // 0: the save takes the next
    } casos[] = {
        {"the main branch, its number given", 1, true, 801},
        {"a branch of its own, the number taken", siete, true, 0},
        {"no branch", 0, false, 0},
        {"a branch that is not the company's", ajena, false, 0},
    };
    // Follows the last number of series EM: the first case stores 801 and the three that ask for 0
    // get 802, 803 and 804.
    qint64 ultimo = 801;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tfunc::FacturaMaestro m = maestro(c.numero, "EM");
        m.idSucursal = c.idSucursal;
        // The starting number does not reset the series: with 801 stored, the next is 802 and not
        // 1.
        m.folioInicial = 1;
        // Begins at -1, a value no save gives, so an output left unwritten shows up.
        qint64 numero = -1;
        const int id = f().AltaFacturaMaestroElec(m, &numero);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        EXPECT_EQ(numero, c.numero > 0 ? c.numero : ultimo + 1);
        EXPECT_EQ(numero, uno("SELECT numfactura FROM facturas WHERE idfactura = :f", {{"f", id}}));
        ultimo = numero;
        // Without this, two empty texts would compare equal and the next check would prove
        // nothing.
        EXPECT_FALSE(texto(empresa).isEmpty());
        EXPECT_EQ(texto(guardada, {{"f", id}}), texto(empresa));
        // The branch's id is stored as it was given, even when it matches no branch and its
        // columns stay empty.
        EXPECT_EQ(uno("SELECT idsucursal FROM facturas WHERE idfactura = :f", {{"f", id}}), c.idSucursal);
        // The empty form has seven fields: the branch number and the postal code are 0, and name,
        // street, colony, town and state are empty, which reads 0||||0||.
        if (c.conSucursal)
            EXPECT_EQ(texto(sucursalGuardada, {{"f", id}}), texto(sucursal, {{"s", c.idSucursal}}));
        else
            EXPECT_EQ(texto(sucursalGuardada, {{"f", id}}), QStringLiteral("0||||0||"));
    }
    // A refused header hands back no number.
    Tfunc::FacturaMaestro repetida = maestro(801, "EM");
    // Number 801 is already held in series EM. The -1 must turn into 0, so a caller cannot mistake
    // an old value for a number taken.
    qint64 numero = -1;
    EXPECT_LT(f().AltaFacturaMaestroElec(repetida, &numero), 1);
    EXPECT_EQ(numero, 0);
}

}  // namespace

namespace {

// The electronic invoice's package of lines, cut or short of values, is
// refused whole (-133) and writes nothing.
TEST_F(Facturas, ACutPackageOfLinesIsRefusedWhole) {
    const int id = f().AltaFacturaMaestro(maestro(601));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Writes the package by hand, with the line count separate from the values, so the two can
    // disagree. The values form one flat list; with two names, a line needs two values.
    const auto paquete = [](quint32 lineas, const QVariantList &valores) {
        qv::db::PackWriter out;
        out.count(lineas);
        out.strings({});
        out.strings({QStringLiteral("pidproducto"), QStringLiteral("pdescripcion")});
        out.value(false);
        out.list(valores);
        return out.bytes();
    };
    // The well-formed package, one line and its two values, from which the last three bytes are
    // cut for one of the cases.
    const QByteArray entero = paquete(1, {QVariant(qint64(0)), QStringLiteral("Concepto")});
    // Two lines of two names need four values and get two; one line needs two and gets one. The
    // other cases are damaged as bytes.
    const struct {
        const char *nombre;
        QByteArray bytes;
    } casos[] = {
        {"empty", QByteArray()},
        {"two lines announced, one sent", paquete(2, {QVariant(qint64(0)), QStringLiteral("Concepto")})},
        {"a line short of its values", paquete(1, {QVariant(qint64(0))})},
        {"cut in the middle", entero.left(entero.size() - 3)},
    };
    // Products are counted too, so a refused package can be seen to leave nothing there either.
    const qint64 antes = filas("facturas detalles"), productos = filas("productos");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The procedure is called directly because AltaFacturaDetallesElec takes whole lines and
        // gives no way to send a damaged package.
        qv::db::StoredProc sp(business(), QStringLiteral("stpAltaFacturaDetallesElec;1"));
        sp.setParam(QStringLiteral("pIDFactura"), id);
        sp.setParam(QStringLiteral("pLineas"), QVariant(c.bytes));
        sp.setParam(QStringLiteral("pLinea"), 0);
        sp.execute();
        EXPECT_EQ(sp.returnValue(), -133);
        EXPECT_EQ(filas("facturas detalles"), antes);
        EXPECT_EQ(filas("productos"), productos);
    }
}

}  // namespace

namespace {

// The electronic invoice's lines take the positions after the invoice's
// last line, in their order, across the statements a long batch takes and
// across calls; an invoice that does not exist refuses the batch at its
// first line and nothing is written.
TEST_F(Facturas, BatchLinesFollowTheInvoicesLastLine) {
    const int id = f().AltaFacturaMaestro(maestro(811));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Takes position 1 with the single-line write, so the batch has something to follow.
    ASSERT_GT(f().AltaFacturaDetalle(linea(id)), 0) << f().MensajeError.toStdString();
    // Numbers the descriptions from 1 after the prefix, which lets a stored row be matched to its
    // place in the batch.
    const auto lote = [&](int idFactura, int n, const QString &prefijo) {
        std::vector<Tfunc::LineaFacturaElec> lineas(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            lineas[std::size_t(k)].detalle = linea(idFactura);
            lineas[std::size_t(k)].detalle.descripcion = prefijo + QString::number(k + 1);
        }
        return lineas;
    };
    // Holds the last position in use. The batch of 20 takes 2 to 21 and the batch of 3 takes 22 to
    // 24.
    int posicion = 1;
    for (const auto &[n, prefijo] : {std::pair{20, QStringLiteral("A")}, std::pair{3, QStringLiteral("B")}}) {
        SCOPED_TRACE(prefijo.toStdString());
        std::vector<Tfunc::IdsLineaFactura> ids;
        // A successful batch returns how many lines it wrote.
        ASSERT_EQ(f().AltaFacturaDetallesElec(id, lote(id, n, prefijo), ids), n) << f().MensajeError.toStdString();
        ASSERT_EQ(ids.size(), std::size_t(n));
        for (int k = 0; k < n; ++k) {
            // The ids come back in the order the lines were sent, so the k-th id must lead to the
            // k-th description and position.
            const qint64 detalle = ids[std::size_t(k)].idFacturaDetalle;
            EXPECT_EQ(uno("SELECT numpartida FROM \"facturas detalles\" WHERE idfacturadetalle = :d", {{"d", detalle}}),
                      posicion + k + 1);
            EXPECT_EQ(texto("SELECT descripcion FROM \"facturas detalles\" WHERE idfacturadetalle = :d",
                            {{"d", detalle}}),
                      prefijo + QString::number(k + 1));
        }
        posicion += n;
    }
    // 1 + 20 + 3 lines give 24 different positions, so no position was used twice.
    EXPECT_EQ(uno("SELECT COUNT(DISTINCT numpartida) FROM \"facturas detalles\" WHERE idfactura = :f", {{"f", id}}),
              24);

    const qint64 antes = filas("facturas detalles");
    std::vector<Tfunc::IdsLineaFactura> ids;
    // Starts at 0 because refused lines are counted from 1; the invoice is missing for the whole
    // batch, so the first line is the one reported.
    int rechazada = 0;
    EXPECT_EQ(f().AltaFacturaDetallesElec(999999, lote(999999, 2, QStringLiteral("C")), ids, &rechazada), -133);
    EXPECT_EQ(rechazada, 1);
    EXPECT_EQ(filas("facturas detalles"), antes);
}

// The lines of an invoice the caller has just written (facturaNueva) take 1,
// 2, ... in their order, across the statements a long batch takes, with
// their ids read back or left queued, and every column is the one the
// batch numbered after the invoice's last line writes.
TEST_F(Facturas, ANewInvoicesBatchIsNumberedFromOne) {
    // Turns an invoice's lines into texts of name and value, in order of position. The row's id,
    // the invoice's id and the creation date are left out because they differ between two equal
    // saves. A null is spelled NULL so that it is not taken for an empty value.
    const auto columnas = [&](int idFactura) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"facturas detalles\" WHERE idfactura = :f "
                                                   "ORDER BY numpartida"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        QStringList r;
        const QStringList nombres = q.fieldNames();
        for (; !q.eof(); q.next()) {
            QStringList fila;
            for (int i = 0; i < nombres.size(); ++i)
                if (nombres[i] != QLatin1String("idfacturadetalle") && nombres[i] != QLatin1String("idfactura") &&
                    nombres[i] != QLatin1String("fechacreado"))
                    fila << nombres[i] + u'=' + (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            r << fila.join(u'|');
        }
        return r;
    };
    // Crosses a short and a long batch with ids read back and writes left queued.
    const struct {
        int lineas;
        bool sinEsperar;
    } casos[] = {{3, false}, {20, false}, {3, true}, {20, true}};
    qint64 numero = 820;
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.lineas << " lines, queued " << c.sinEsperar);
        // Saves one invoice with the same lines whichever way they are numbered. Prices alternate
        // between 60 and 40, so lines stored in the wrong order would show. It uses EXPECT because
        // an ASSERT cannot leave a function that returns a value.
        const auto guarda = [&](bool nueva, std::vector<Tfunc::IdsLineaFactura> &ids) {
            const int id = f().AltaFacturaMaestro(maestro(int(++numero)));
            EXPECT_GT(id, 0) << f().MensajeError.toStdString();
            std::vector<Tfunc::LineaFacturaElec> lineas(std::size_t(c.lineas));
            for (int k = 0; k < c.lineas; ++k) {
                lineas[std::size_t(k)].detalle = linea(id, k % 2 ? "40" : "60");
                lineas[std::size_t(k)].detalle.descripcion = QStringLiteral("L%1").arg(k + 1);
            }
            qv::db::Transaction tr(business());
            EXPECT_EQ(f().AltaFacturaDetallesElec(id, lineas, ids, nullptr, c.sinEsperar, nueva), c.lineas)
                << f().MensajeError.toStdString();
            // Queued lines have to be stored before columnas reads them, so the unit is committed
            // before the id is returned.
            tr.commit();
            return id;
        };
        std::vector<Tfunc::IdsLineaFactura> ids, idsLeidas;
        // The two invoices differ only in their number and in the facturaNueva argument.
        const int nueva = guarda(true, ids), leida = guarda(false, idsLeidas);
        // Queued writes return before their ids are known, so the list stays empty and the loop
        // below has nothing to check.
        EXPECT_EQ(ids.size(), c.sinEsperar ? 0 : std::size_t(c.lineas));
        for (std::size_t k = 0; k < ids.size(); ++k)
            EXPECT_EQ(texto("SELECT descripcion || '/' || numpartida FROM \"facturas detalles\" WHERE "
                            "idfacturadetalle = :d",
                            {{"d", ids[k].idFacturaDetalle}}),
                      QStringLiteral("L%1/%1").arg(k + 1));
        const QStringList filasNueva = columnas(nueva);
        EXPECT_EQ(filasNueva.size(), c.lineas);
        // Compares whole rows, so a column that one way of numbering wrote differently would be
        // found, whatever its name.
        EXPECT_EQ(filasNueva, columnas(leida));
    }
}

}  // namespace

namespace {

// The stamp's row and the invoice's UUID, written together: with a UUID both
// land; without one only the row, the invoice's UUID left as it was; a UUID
// another stamp holds refuses the row (-1), one only another invoice's
// header holds refuses the invoice's UUID (-2), and neither writes anything,
// alone or inside a unit of work (whose commit then throws).
TEST_F(Facturas, TheStampWritesItsRowAndTheInvoicesUuidTogether) {
    // Held by a stamp and, through it, by the header of invoice 640.
    const QString tomado = QStringLiteral("CCCCCCCC-0000-4000-8000-000000000001");
    const int duena = facturaElec(640);
    ASSERT_GT(duena, 0);
    ASSERT_GT(f().AltaFacturaTimbrado(duena, 1, 0, QStringLiteral("4.0"), tomado, QStringLiteral("2024-05-20T10:31:00"),
                                      QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("s")),
              0);
    // This invoice gets its UUID from ActualizarFac and has no stamp row, which separates the -2
    // cases from the -1 cases.
    const int cabecera = facturaElec(639);
    ASSERT_GT(cabecera, 0);
    ASSERT_GT(f().ActualizarFac(cabecera, QStringLiteral("CCCCCCCC-0000-4000-8000-000000000009")), 0);
    // rechazo is the code expected from the stamp, and enUnidad runs it inside a transaction of
    // the test's own.
    struct Caso {
        const char *nombre;
        const char *uuid;
        bool enUnidad;
        int rechazo;  // 0: saved
    };
    // The two new UUIDs must differ, because the first is already stored when the second case
    // runs.
    const Caso casos[] = {
        {"a new UUID", "CCCCCCCC-0000-4000-8000-000000000002", false, 0},
        {"a new UUID inside a unit", "CCCCCCCC-0000-4000-8000-000000000003", true, 0},
        {"no UUID", "", false, 0},
        {"a UUID another stamp holds", "CCCCCCCC-0000-4000-8000-000000000001", false, -1},
        {"a UUID another stamp holds, inside a unit", "CCCCCCCC-0000-4000-8000-000000000001", true, -1},
        {"a UUID another header holds", "CCCCCCCC-0000-4000-8000-000000000009", false, -2},
        {"a UUID another header holds, inside a unit", "CCCCCCCC-0000-4000-8000-000000000009", true, -2},
    };
    qint64 numero = 641;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = facturaElec(numero++);
        ASSERT_GT(id, 0);
        // Counted after the new header is saved and right before the stamp, so any change comes
        // from the stamp alone.
        const qint64 timbres = filas("facturas timbrado");
        const auto timbra = [&] {
            return f().AltaFacturaTimbrado(id, 1, 0, QStringLiteral("4.0"), QString::fromLatin1(c.uuid),
                                           QStringLiteral("2024-05-20T10:31:00"), QStringLiteral("sellocfd"),
                                           QStringLiteral("30001000000500003416"), QStringLiteral("sellosat"));
        };
        int r = 0;
        // r is set before commit, so the refusal code is still there after the exception. The
        // transaction lives inside the try, which means it has been closed by the time the catch
        // runs.
        if (c.enUnidad) {
            bool confirmada = true;
            try {
                qv::db::Transaction unidad(business());
                r = timbra();
                unidad.commit();
            } catch (const qv::db::DbError &) {
                confirmada = false;
            }
            // The commit must go through exactly when the stamp was accepted; a refusal that still
            // let it pass would fail here.
            EXPECT_EQ(confirmada, c.rechazo == 0);
        } else {
            r = timbra();
        }
        if (c.rechazo == 0) {
            EXPECT_GT(r, 0) << f().MensajeError.toStdString();
            EXPECT_EQ(filas("facturas timbrado"), timbres + 1);
            // The value returned is the id of the stamp's row and not that of the invoice.
            EXPECT_EQ(uno("SELECT idfacturatimbrado FROM \"facturas timbrado\" WHERE idfactura = :f", {{"f", id}}), r);
        } else {
            EXPECT_EQ(r, c.rechazo);
            EXPECT_EQ(filas("facturas timbrado"), timbres);
        }
        // A refused stamp leaves the invoice without a UUID, as it was created, including the -2
        // cases where the stamp's own row was acceptable.
        EXPECT_EQ(texto("SELECT uuid FROM facturas WHERE idfactura = :f", {{"f", id}}),
                  c.rechazo == 0 ? QString::fromLatin1(c.uuid) : QString());
        // A transaction left open by a refusal would enclose the next case's writes, so the depth
        // must be back at zero each time.
        EXPECT_EQ(business().transactionDepth(), 0);
    }
}

}  // namespace
