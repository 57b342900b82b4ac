// The save of a customer's credit note registered from paper, applied to two
// invoices of the demo firm: one unit of work that leaves the note, its
// lines, the invoices' register rows "Abono" with form "Nota" and a balanced
// entry under one movement number; a refusal at any step leaves nothing.
#include "documents/GuardadoNota.h"
#include "platform/db/Query.h"
#include "sales/notas/CalculoNota.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/Descuadre.h"
#include "tests/support/RechazoPorPaso.h"

using namespace qv;

namespace {

// Saves a two-row credit note through documents::guardaNota against a real database and checks
// what the save left there, first when it succeeds and then when it is made to fail. SetUp gathers
// the customer, two invoices with a balance and the accounts, and nota() turns them into a fresh
// request for a given number. The tests depend on that order, since nota() reads both invoices and
// the looked-up ids without checking them. The two failure tests pass callbacks to shared helpers,
// and the callbacks share the note number and the last result by reference.
class GuardadoNotaTest : public test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        db::Query q(business(), QStringLiteral("SELECT idcliente, idcuentacontable FROM clientes WHERE idempresa = 1 "
                                               "AND numcliente = 2"));
        q.open();
        cliente = q.field(QStringLiteral("idcliente")).asInteger();
        cuentaCliente = q.field(QStringLiteral("idcuentacontable")).asInteger();
        q.close();
        ASSERT_GT(cuentaCliente, 0);
        // Amounts are compared in raw units of four decimals, so 1000000 is a balance above
        // 100.00. The order by idfactura makes the same invoices come back on every run.
        db::Query fa(business(), QStringLiteral("SELECT idfactura, numfactura, fechafactura, totalpagar, saldoapagar "
                                                "FROM facturas WHERE idempresa = 1 AND idcliente = :c AND "
                                                "saldoapagar > 1000000 AND idmoneda = 1 ORDER BY idfactura"));
        fa.bind(QStringLiteral("c"), cliente);
        // Stops at two invoices even when the customer owes more, because nota() uses exactly two.
        for (fa.open(); !fa.eof() && facturas.size() < 2; fa.next()) {
            documents::RenglonNota r;
            r.idFactura = fa.field(QStringLiteral("idfactura")).asInteger();
            r.numFactura = QString::number(fa.field(QStringLiteral("numfactura")).asInteger());
            r.fechaFactura = fa.field(QStringLiteral("fechafactura")).asDateTime().date();
            r.totalFactura = fa.field(QStringLiteral("totalpagar")).asCurrency();
            r.saldoFactura = fa.field(QStringLiteral("saldoapagar")).asCurrency();
            facturas.push_back(r);
        }
        fa.close();
        ASSERT_FALSE(facturas.empty()) << "the demo's customer 2 owes an invoice";
        // A second invoice the customer owes, as the first.
        if (facturas.size() < 2) {
            // The copy keeps the customer, currency, date and amounts of the first invoice but
            // starts with nothing paid and its whole total owed, whatever had been paid on the
            // original. It gets its own number, 9901, so the two can be told apart.
            exec(QStringLiteral(
                     "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, "
                     "tipopago, "
                     "tipofactura, numfactura, numfaccomp, idmoneda, idmonedapago, fechafactura, porcentajeiva, "
                     "importe, "
                     "subtotal, iva, subtotalantret, totalpagar, estadoregistro, estadofactura, cantidadpagada, "
                     "saldoapagar, tipocambio, version, serie, tipocomprobante, eselectronica, usuario) "
                     "SELECT idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, tipopago, "
                     "tipofactura, "
                     "9901, 'N9901', idmoneda, idmonedapago, fechafactura, porcentajeiva, importe, subtotal, iva, "
                     "subtotalantret, totalpagar, 'Pendiente de pago', 'Activo', 0, totalpagar, tipocambio, version, "
                     "'N', tipocomprobante, eselectronica, usuario FROM facturas WHERE idfactura = :f"),
                 {{"f", facturas[0].idFactura}});
            // The highest id is taken as that of the row just inserted, so no other invoice may be
            // inserted between the two statements.
            const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
            // An opening "Alta" row, with the whole total as both previous and new balance, gives
            // the copy a payment register to continue from.
            exec(QStringLiteral(
                     "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, "
                     "formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, usuario) SELECT idfactura, "
                     "fechafactura, 'Pendiente de pago', 'Alta', '', 0, totalpagar, totalpagar, totalpagar, 'admin' "
                     "FROM facturas WHERE idfactura = :f"),
                 {{"f", id}});
            // The invoice points to its latest register row. That row needs the invoice's id
            // first, so the link can only be filled in afterwards.
            exec(QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT MAX(idfacturaregistro) FROM "
                                "\"facturas registro\" WHERE idfactura = :f) WHERE idfactura = :f"),
                 {{"f", id}});
            // The row in memory must agree with the database copy: date and total come from the
            // first invoice, but the balance is reset to the total because the first one may be
            // partly paid.
            documents::RenglonNota r = facturas[0];
            r.idFactura = id;
            r.numFactura = QStringLiteral("N9901");
            r.saldoFactura = r.totalFactura;
            facturas.push_back(r);
        }
        ASSERT_EQ(facturas.size(), 2u) << "the customer owes two invoices";
        // The lowest subaccount whose parent account has the fixed name VENTAS serves as the
        // concept charged by both rows.
        concepto =
            int(uno(QStringLiteral("SELECT MIN(s.idcuentacontable) FROM \"catalogo cuentas contables\" s JOIN "
                                   "\"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                                   "WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS'")));
        cuentaIVA = f().IDSubCuentaPorNomFijoMayor(QStringLiteral("16"), QStringLiteral("IVA RECUPERADO"));
        tipoPoliza = f().IDTipoPolizaPorTipo(QStringLiteral("Dev. S/Ventas"));
        ASSERT_GT(concepto, 0);
        ASSERT_GT(cuentaIVA, 0);
        ASSERT_GT(tipoPoliza, 0);
    }

    // 116.00 on the first invoice and 84.00 on the second, at 16 %.
    documents::NotaAGuardar nota(int numero) {
        // Builds a new request on each call and leaves the fixture's invoices untouched, so a test
        // can ask for several notes that differ only in their number.
        documents::NotaAGuardar n;
        // The later of the two invoice dates decides the year and month, and the note is dated on
        // the last day of that month, so it never precedes an invoice it credits.
        const QDate fecha = std::max(facturas[0].fechaFactura, facturas[1].fechaFactura);
        n.ejercicio = fecha.year();
        n.mes = fecha.month();
        n.idTipoPoliza = tipoPoliza;
        n.idCuentaPersona = cuentaCliente;
        n.serie = QStringLiteral("NC");
        auto &c = n.nota;
        c.tipoNota = QStringLiteral("Crédito");
        c.numero = numero;
        c.fecha = QDate(n.ejercicio, n.mes, fecha.daysInMonth());
        c.idPersona = cliente;
        c.idCuentaIVA = cuentaIVA;
        const char *aplicados[] = {"116", "84"};
        for (int i = 0; i < 2; ++i) {
            // A copy of the invoice row, which already carries its id, number, date, total and
            // balance; the lines below add what the note applies to it.
            documents::RenglonNota r = facturas[size_t(i)];
            r.idCuenta = concepto;
            // The applied amount includes the IVA and is split at 16 %: 116.00 gives 100.00 and
            // 16.00, and 84.00 gives 72.41 and 11.59.
            const sales::ImportesNota imp =
                sales::ImportesNota::deTotal(importeDeTexto(QString::fromLatin1(aplicados[i])), Currency(16));
            r.aplicado = r.total = imp.total;
            r.subtotal = imp.subtotal;
            r.iva = imp.iva;
            r.tasa = Currency(16);
            r.idMoneda = 1;
            r.tipoMoneda = QStringLiteral("Pesos");
            c.renglones.push_back(r);
            // The header is summed from the rows after their split, so it agrees with them to the
            // cent: 172.41 + 27.59 = 200.00.
            c.subtotal = c.subtotal + imp.subtotal;
            c.iva = c.iva + imp.iva;
            c.total = c.total + imp.total;
        }
        return n;
    }
    // Adds up one side of the entry, "Cargo" or "Abono", for a movement number in company 1. With
    // no such movements it returns zero instead of null.
    Currency suma(const char *tipo, int movimiento) {
        db::Query q(business(), QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad WHERE "
                                               "nummovimiento = :m AND tipomovimiento = :t AND idempresa = 1"));
        q.bind(QStringLiteral("m"), movimiento).bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        q.open();
        return q.field(QStringLiteral("s")).asCurrency();
    }

    // Ids that stay 0 until SetUp finds them; SetUp asserts that the accounts and the entry type
    // are positive.
    int cliente = 0, cuentaCliente = 0, concepto = 0, cuentaIVA = 0, tipoPoliza = 0;
    // Holds exactly two invoices once SetUp has passed, with the balances they had before any note
    // was saved.
    std::vector<documents::RenglonNota> facturas;
};

TEST_F(GuardadoNotaTest, CreditNoteOverTwoInvoicesLeavesItsRegisterAndABalancedEntry) {
    // Kept for the whole test because its rows hold the balances from before the save, which the
    // checks below need.
    const documents::NotaAGuardar n = nota(901);
    ASSERT_TRUE(documents::revisaNota(n.nota).ok()) << documents::revisaNota(n.nota).mensaje.toStdString();
    const documents::NotaGuardada g = documents::guardaNota(n);
    ASSERT_TRUE(g.ok()) << g.mensaje.toStdString();
    EXPECT_TRUE(g.mensaje.isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"notas detalles\" WHERE idnota = :n"), {{"n", g.idNota}}), 2);
    // The raw value 2000000 is 200.00, the sum of both applied amounts.
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM notas WHERE idnota = :n"), {{"n", g.idNota}}), 2000000);
    for (int i = 0; i < 2; ++i) {
        const auto &r = n.nota.renglones[size_t(i)];
        EXPECT_EQ(uno(QStringLiteral("SELECT cantidadpagada FROM \"facturas registro\" WHERE idfactura = :f AND "
                                     "idnota = :n AND tiporegistro = 'Abono' AND formapago = 'Nota'"),
                      {{"f", r.idFactura}, {"n", g.idNota}}),
                  r.aplicado.raw());
        // The balance now stored must be the one read before the save less the amount applied to
        // that invoice.
        EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", r.idFactura}}),
                  (r.saldoFactura - r.aplicado).raw());
    }
    // One movement number, balanced: the customer credited with the whole
    // note, the concept and the IVA charged.
    EXPECT_EQ(suma("Cargo", g.numMovimiento), Currency(200));
    EXPECT_EQ(suma("Abono", g.numMovimiento), Currency(200));
    // The two rows' IVA, 16.00 + 11.59, must reach the IVA account as 27.59 in total.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE nummovimiento = :m AND "
                                 "idcuentacontable = :c AND tipomovimiento = 'Cargo'"),
                  {{"m", g.numMovimiento}, {"c", cuentaIVA}}),
              importeDeTexto(QStringLiteral("27.59")).raw());
    // Expects the entry to be number 1 of its type in the note's month, so the demo data must have
    // no earlier entry of that type there.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE idtipopoliza = :t AND ejercicio = :e AND "
                                 "mes = :m AND numpoliza = 1"),
                  {{"t", tipoPoliza}, {"e", n.ejercicio}, {"m", n.mes}}),
              1);
}

// A refusal at any step (the entry of the month, the header, a line, a
// register row, a movement of either row) leaves every table as it was,
// with the step's text and "No se registró la nota de Crédito".
TEST_F(GuardadoNotaTest, ARefusalAtAnyStepLeavesNothing) {
    int numero = 910;
    documents::NotaGuardada g;
    // Both callbacks capture by reference: each note is built with the number the first one left,
    // and g holds the result of the latest save when the check runs.
    const int pasos = test::rechazaCadaPaso(
        business(), [&] { ++numero; }, [&] { g = documents::guardaNota(nota(numero)); },
        [&](const test::PasoRechazado &p) {
            EXPECT_FALSE(g.ok()) << p.procedimiento.toStdString();
            // The text is cut before the verb's ending, so any form that begins this way matches.
            EXPECT_TRUE(g.mensaje.contains(QStringLiteral("No se registr"))) << g.mensaje.toStdString();
        });
    // The entry, the header, and per row its line, register row and three
    // movements at least.
    EXPECT_GE(pasos, 9);
    // After the helper returns, g is the result of the last save it ran, which must have gone
    // through.
    EXPECT_TRUE(g.ok()) << g.mensaje.toStdString();
}

// An entry that does not balance (the customer's credit two cents over the
// 116.00 + 84.00 charged to sales and IVA) is refused with the note named,
// and nothing of the note is written; the same note balanced is saved.
TEST_F(GuardadoNotaTest, AnEntryThatDoesNotBalanceIsRefused) {
    // The number is raised before the first save, so the refused note is 931 and its message names
    // NC931, with the series "NC" set by nota().
    int numero = 930;
    documents::NotaGuardada g;
    test::rechazaDescuadre(
        business(), [&] { ++numero; }, [&] { g = documents::guardaNota(nota(numero)); },
        [&](bool descuadrada) {
            // One check serves both runs: the save must fail when the entry was unbalanced and
            // succeed when it was not.
            EXPECT_EQ(g.ok(), !descuadrada) << g.mensaje.toStdString();
            if (descuadrada) {
                EXPECT_TRUE(g.mensaje.contains(
                    test::textoDescuadreDe(QStringLiteral("de la nota de crédito NC931"), QStringLiteral("200"))))
                    << g.mensaje.toStdString();
            }
        });
}

}  // namespace
