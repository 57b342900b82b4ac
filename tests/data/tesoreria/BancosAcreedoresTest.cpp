// Bank statements and reconciliation clean-ups, advances applied and
// reversed, creditors and debtors, and the code tables of every wrapper.
#include "tests/data/tesoreria/TesoreriaFixture.h"
#include "tests/support/LibrosCuadran.h"

#include <functional>

using qv::Currency;
using qv::Rate;
using qv::test::money;

namespace {

// Fixture for the treasury wrappers, built on TesoreriaDb, whose helpers and banco_ account the
// tests use. The int wrappers called here answer with an id or 1 on success and with a negative
// code or 0 otherwise, and the tests read the reason from MensajeError. Amounts sit in the
// database as whole ten-thousandths, so "116" is stored as 1160000 and "0.5001" as 5001; checks
// that read a column therefore compare with raw().
class BancosAcreedores : public qv::test::TesoreriaDb {
protected:
    // Finds the id of a movement type by its fixed code, such as "CH" or "CHDC", so that the tests
    // don't depend on the ids the tables happen to hold.
    int tipoMovimiento(const char *fijo) {
        return int(
            scalar(QStringLiteral("SELECT idtipomovimiento FROM \"tipos movimiento\" WHERE tipomovimientofijo = :f"),
                   {{"f", QString::fromLatin1(fijo)}}));
    }
    // Creates a cheque with one detail line for its full amount, so total and lines agree from the
    // start. Deletion and reconciliation tests begin from that balance.
    int chequeConLinea(const char *total) {
        const int id = f().AltaCheques(cheque(total));
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and can't be
        // used in a function that returns int. After a failure the helper goes on and hands back
        // the bad id.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        Tfunc::ChequeDetalle d;
        d.idCheque = id;
        d.cantidadPagada = money(total);
        d.idCuentaContable = banco_;
        d.referencia = QStringLiteral("Gasto");
        EXPECT_GT(f().AltaChequesDetalles(d), 0);
        return id;
    }
};

// A month's statement is created once and found again; its lines refuse a
// repeated capture; balances and links are written in place.
TEST_F(BancosAcreedores, StatementAndItsLines) {
    // The account, year and month identify the statement. The first call creates it, and the two
    // repeats below must give back the same id and not a second row.
    const int e = f().AltaEstadoCuenta(banco_, 2024, 5, Currency(), Currency());
    ASSERT_GT(e, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_EQ(f().AltaEstadoCuenta(banco_, 2024, 5, Currency(), Currency()), e);
    // A repeat that brings balances still finds the same statement but also stores them: the
    // current balance reads 80.25 afterwards, which is 802500 in the column.
    EXPECT_EQ(f().AltaEstadoCuenta(banco_, 2024, 5, money("100.5"), money("80.25")), e);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idestadocuenta = :e"), {{"e", e}}),
        money("80.25").raw());
    // Overwrites only the earlier balance. The amount 1.0001 uses the last decimal place kept, so
    // any rounding on the way to the column would show.
    f().ActualizaSaldoAnteriorEdoCta(e, money("1.0001"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT saldoanterior FROM \"estados cuenta\" WHERE idestadocuenta = :e"), {{"e", e}}),
        money("1.0001").raw());

    // The cheque is not mentioned in the captured line; it is linked afterwards. That leaves the
    // repeated capture to be recognised from the line's own data.
    const int ch = chequeConLinea("20.25");
    Tfunc::EstadoCuentaDetalle l;
    l.idEstadoCuenta = e;
    l.fecha = qv::test::FechaPago;
    l.idTipoMovimiento = tipoMovimiento("CH");
    l.numero = QStringLiteral("77");
    l.cargo = money("20.25");
    const int det = f().AltaEstadoCuentaDetalles(l);
    ASSERT_GT(det, 0) << f().MensajeError.toStdString();
    // The very same structure is sent again, with nothing changed, and must be refused with -336
    // instead of adding a second charge of 20.25.
    EXPECT_EQ(f().AltaEstadoCuentaDetalles(l), -336);
    // Writes the cheque's id into the existing line. From here until the line is deleted, the
    // cheque counts as held by the statement.
    f().ActualizaChequeEdoCtaDetalle(e, det, ch);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT idcheque FROM \"estados cuenta detalles\" WHERE idestadocuentadetalle = :d"),
               {{"d", det}}),
        ch);
    // A cheque the statement holds is not deleted.
    EXPECT_EQ(f().EliminarCheque(ch), -812);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("Hubo errores al eliminar las relaciones de los registros del cheque. "));
    // The line has to go before the cheque. Once it is gone, a second removal finds nothing and
    // gives -337, and the cheque's own deletion, refused with -812 above, succeeds.
    EXPECT_EQ(f().EliminarEstadoCtaDetalle(e, det), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(f().EliminarEstadoCtaDetalle(e, det), -337);
    EXPECT_EQ(f().EliminarCheque(ch), 1);
}

// The payment receipts of the statement's month come in as deposit lines, once.
TEST_F(BancosAcreedores, PaymentReceiptsJoinTheStatementOnce) {
    // The text given says that the test writes accounting lines by hand without their counterpart,
    // as it does with the receipt row inserted below.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int a = factura("116");
    const int fi = fichaQuePaga(deposito(), {{a, "116"}});
    // The receipt row ties the invoice to the voucher. It is written directly in stored units, so
    // 1160000 is the 116 that the voucher pays.
    exec(QStringLiteral("INSERT INTO \"facturas complpago\" (idfactura, idficha, monto) VALUES (:a, :f, 1160000)"),
         {{"a", a}, {"f", fi}});
    const int e = f().AltaEstadoCuenta(banco_, 2024, 5, Currency(), Currency());
    EXPECT_EQ(f().AgregaComplPagoaEdoCta(e), 1) << f().MensajeError.toStdString();
    // The second run also answers 1, so the return value can't tell whether lines were repeated.
    // The count below does: one deposit line for this voucher, with 1160000 as its credit.
    EXPECT_EQ(f().AgregaComplPagoaEdoCta(e), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e "
                                    "AND idficha = :f AND abono = 1160000"),
                     {{"e", e}, {"f", fi}}),
              1);
}

// A clean-up of a cheque: the "Depuración" line, the clean-up record, the
// corrected total, the reconciliation mark; its deletion takes the line off
// and the total back.
TEST_F(BancosAcreedores, ReconciliationCleanUpAndItsRemoval) {
    const int e = f().AltaEstadoCuenta(banco_, 2024, 5, Currency(), Currency());
    const int ch = chequeConLinea("100");
    // Total and lines are both 100 at this point. The next line adds 0.5001 to the details only,
    // which opens the gap that the rest of the test depends on.
    EXPECT_TRUE(f().ActualizaTotalCheque(ch, money("100")));
    Tfunc::ChequeDetalle d;
    d.idCheque = ch;
    d.cantidadPagada = money("0.5001");
    d.idCuentaContable = banco_;
    d.referencia = QStringLiteral("Depuración");
    // The id of this line is handed to the clean-up record below, and that is how the later
    // removal can take off this line and leave the original one of 100.
    const int linea = f().AltaChequesDetalles(d);
    ASSERT_GT(linea, 0);
    // The reconciliation header and its detail are inserted by hand. The detail picks up the
    // header through MAX(idconciliacion), so it must follow the header directly, with no other
    // reconciliation created in between.
    exec(QStringLiteral("INSERT INTO \"conciliacion bancaria\" (idbancocuenta, idempresa, idsucursal, ejercicio, mes) "
                        "VALUES (:b, 1, 1, 2024, 5)"),
         {{"b", banco_}});
    // In stored units the books say 1000000 and the statement 1005001, a difference of 5001, or
    // 0.5001. It is this difference that the reconciliation mark must later bring to zero.
    exec(QStringLiteral(
             "INSERT INTO \"conciliacion bancaria detalles\" (idconciliacion, idcheque, cantidadconta, cantidadedo, "
             "diferencia) VALUES ((SELECT MAX(idconciliacion) FROM \"conciliacion bancaria\"), :c, 1000000, "
             "1005001, 5001)"),
         {{"c", ch}});

    // Records the clean-up with the amount before, the amount after and the difference: 100,
    // 100.5001 and 0.5001. The cheque's total is not corrected by this call, as the refused mark
    // further down shows.
    const int dep = f().AltaDepuraConcilia(qv::test::FechaPago, ch, 0, e, money("100"), money("100.5001"),
                                           money("0.5001"), banco_, banco_, linea, 0);
    ASSERT_GT(dep, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, QString());
    // One cheque takes one clean-up. The same call again must give -410, otherwise the difference
    // could be applied twice.
    EXPECT_EQ(f().AltaDepuraConcilia(qv::test::FechaPago, ch, 0, e, money("100"), money("100.5001"), money("0.5001"),
                                     banco_, banco_, linea, 0),
              -410);
    EXPECT_EQ(f().MensajeError, QStringLiteral("El cheque ya tiene aplicada una depuración. "));

    // The mark waits for the total to match the lines.
    EXPECT_FALSE(f().ActualizarConciliaCHFicha(ch, 0));
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("El detalle del cheque no es igual al total del cheque, no se puede actualizar. "));
    // Bringing the total to 100 + 0.5001 = 100.5001 makes it equal to the lines. Only then does
    // the mark succeed and set the stored difference to 0, so these two calls can't change places.
    EXPECT_TRUE(f().ActualizaTotalCheque(ch, money("100.5001")));
    EXPECT_TRUE(f().ActualizarConciliaCHFicha(ch, 0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT diferencia FROM \"conciliacion bancaria detalles\" WHERE idcheque = :c"),
                     {{"c", ch}}),
              0);
    // A cheque with a clean-up is not deleted.
    EXPECT_EQ(f().EliminarCheque(ch), -812);

    // Removal undoes both effects: the total goes from 100.5001 back to 100, and of the two detail
    // lines only the first one, for 100, is left.
    EXPECT_EQ(f().EliminarDepuraConcilia(dep), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totalcheque FROM cheques WHERE idcheque = :c"), {{"c", ch}}),
              money("100").raw());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"cheques detalles\" WHERE idcheque = :c"), {{"c", ch}}), 1);
    // A second removal finds no record. Only the beginning of the message is compared, so the test
    // accepts whatever text comes after it.
    EXPECT_EQ(f().EliminarDepuraConcilia(dep), -811);
    EXPECT_TRUE(f().MensajeError.startsWith(QStringLiteral("Error desconocido. ")));
    // With the clean-up gone, nothing holds the cheque any longer and the deletion refused with
    // -812 above goes through.
    EXPECT_EQ(f().EliminarCheque(ch), 1);
}

// A customer advance applied to an invoice and the application reversed: the
// invoice goes back to its earlier row, the advance to its full balance.
TEST_F(BancosAcreedores, AdvanceAppliedAndReversed) {
    const int a = factura("1160");
    // Taken before any payment, since this is the state that the reversal must restore exactly.
    const QStringList antes = estadoFacturas({a});
    // The fourth argument is the advance's number. It is sent as 0 here, and the number that was
    // stored is read back below to provoke the duplicate.
    const int anticipo = f().AltaAnticipo(QStringLiteral("Cliente"), 1, 0, 0, qv::test::FechaPago, money("500"),
                                          Rate(1), Currency(), 1, 0, 0, QStringLiteral("Anticipo"), banco_);
    ASSERT_GT(anticipo, 0) << f().MensajeError.toStdString();
    const int numero =
        int(scalar(QStringLiteral("SELECT numanticipo FROM anticipos WHERE idanticipo = :a"), {{"a", anticipo}}));
    // Same customer and same number, different amount: the number alone is enough for the refusal
    // with -270.
    EXPECT_EQ(f().AltaAnticipo(QStringLiteral("Cliente"), 1, 0, numero, qv::test::FechaPago, money("1"), Rate(1),
                               Currency(), 1, 0, 0, QStringLiteral("Anticipo"), banco_),
              -270);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya existe ese número de anticipo. "));

    // The payment row on the invoice comes first because the advance's detail needs its id. Both
    // carry 400.0001, which leaves 500 - 400.0001 = 99.9999 to apply.
    const int reg = pagoFactura(a, "400.0001", 0, 0, anticipo);
    const int det = f().AltaAnticipoDetalle(anticipo, a, reg, 0, 0, 0, 0, QStringLiteral("Factura"), 0,
                                            money("400.0001"), QStringLiteral("prueba"));
    ASSERT_GT(det, 0);
    EXPECT_EQ(f().MensajeError, QString());
    // Beyond what is left to apply.
    EXPECT_LE(f().AltaAnticipoDetalle(anticipo, a, reg, 0, 0, 0, 0, QStringLiteral("Factura"), 0, money("100"),
                                      QStringLiteral("prueba")),
              0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. Error al registrar el detalle del anticipo. "));

    // This one call must undo the detail and also the invoice's payment row, as nothing else in
    // the test removes the row made by pagoFactura. A second call finds no detail and gives -282.
    EXPECT_EQ(f().EliminarAnticipoDetalle(det), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(estadoFacturas({a}), antes);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM \"anticipos detalles\" WHERE idanticipo = :a"), {{"a", anticipo}}),
        0);
    EXPECT_EQ(f().EliminarAnticipoDetalle(det), -282);
}

// A customer advance collected by a voucher goes with the voucher, unless it
// has been applied since.
TEST_F(BancosAcreedores, AdvanceCollectedByAVoucher) {
    const int dep = deposito();
    const int fi = ficha(dep, "200");
    // The advance is created with the voucher's id, and the voucher's detail line below points
    // back to the advance. The voucher's deletion is expected to clear the advance itself and its
    // "anticipo clientes" row.
    const int anticipo = f().AltaAnticipo(QStringLiteral("Cliente"), 1, 0, 0, qv::test::FechaPago, money("200"),
                                          Rate(1), Currency(), 1, 0, fi, QStringLiteral("Anticipo"), banco_);
    Tfunc::FichaDetalle d;
    d.idFicha = fi;
    d.idAnticipo = anticipo;
    d.cantidadPagada = money("200");
    ASSERT_GT(f().AltaFichasDetalles(d), 0);
    const int a = factura("50");
    // Applies 50 of the 200 to an invoice. The payment row is created inside the argument list, so
    // its id exists by the time the detail is recorded.
    const int det = f().AltaAnticipoDetalle(anticipo, a, pagoFactura(a, "50", 0, 0, anticipo), 0, 0, 0, 0,
                                            QStringLiteral("Factura"), 0, money("50"), QStringLiteral("prueba"));
    ASSERT_GT(det, 0);
    // Deleting the voucher now would take away an advance that an invoice already relies on, so it
    // is refused with -842. The application has to be reversed first; after that the same call
    // returns 1.
    EXPECT_EQ(f().EliminarFicha(fi), -842);
    EXPECT_EQ(f().EliminarAnticipoDetalle(det), 1);
    EXPECT_EQ(f().EliminarFicha(fi), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM anticipos WHERE idanticipo = :a"), {{"a", anticipo}}), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"anticipo clientes\" WHERE idficha = :f"), {{"f", fi}}), 0);
}

// Creditor and debtor documents with their payment rows.
TEST_F(BancosAcreedores, CreditorsAndDebtors) {
    // A creditor document for 100, the balance that the payment rows below are measured against.
    const int acr = f().AltaAcreedoresDiversos(1, 1, banco_, 0, 0, 2024, 5, qv::test::FechaPago, money("100"),
                                               QStringLiteral("prueba"), 0, 0, QString(), 1, Rate(1), Currency(), 0);
    ASSERT_GT(acr, 0) << f().MensajeError.toStdString();
    const int ch = f().AltaCheques(cheque("60"));
    // 100.0001 exceeds the document's balance by the smallest possible amount and is refused with
    // -253.
    EXPECT_EQ(
        f().AltaAcreedoresDiversosRegistro(acr, qv::test::FechaPago, QStringLiteral("Abono"), QStringLiteral("Cheque"),
                                           money("100.0001"), ch, 0, 0, QStringLiteral("prueba")),
        -253);
    // Exactly the balance is accepted, even though the cheque was made for 60: what limits the row
    // is what the document still owes, not the cheque's total.
    EXPECT_GT(
        f().AltaAcreedoresDiversosRegistro(acr, qv::test::FechaPago, QStringLiteral("Abono"), QStringLiteral("Cheque"),
                                           money("100"), ch, 0, 0, QStringLiteral("prueba")),
        0);
    // With nothing left to pay, even 1 is refused, and with its own code: -254 for a settled
    // document against -253 for an amount above the balance.
    EXPECT_EQ(
        f().AltaAcreedoresDiversosRegistro(acr, qv::test::FechaPago, QStringLiteral("Abono"), QStringLiteral("Cheque"),
                                           money("1"), ch, 0, 0, QStringLiteral("prueba")),
        -254);
    // A document with payment rows can't be deleted.
    EXPECT_EQ(f().EliminarAcreedoresDiv(acr), -256);
    // The cheque's deletion takes its payment row off; then the document goes.
    EXPECT_EQ(f().EliminarCheque(ch), 1);
    EXPECT_EQ(f().EliminarAcreedoresDiv(acr), 1);

    // As with the advance, the number is sent as 0 and the stored one is read back, so that the
    // next call can repeat it and get -258.
    const int deu = f().AltaDeudoresDiversos(1, 1, banco_, 0, QStringLiteral("A"), 0, 2024, 5, qv::test::FechaPago,
                                             money("80"), 0, 0, QString(), QStringLiteral("Deudor Div"));
    ASSERT_GT(deu, 0) << f().MensajeError.toStdString();
    const int numero = int(scalar(
        QStringLiteral("SELECT numdocumento FROM \"deudores diversos\" WHERE iddeudordiverso = :d"), {{"d", deu}}));
    EXPECT_EQ(f().AltaDeudoresDiversos(1, 1, banco_, 0, QStringLiteral("A"), numero, 2024, 5, qv::test::FechaPago,
                                       money("1"), 0, 0, QString(), QStringLiteral("Deudor Div")),
              -258);
    const int fi = ficha(deposito(), "80");
    // The voucher's 80 settles the debtor document in full, so the further payment of 1 below gets
    // -261.
    EXPECT_GT(f().AltaDeudoresDiversosRegistro(deu, qv::test::FechaPago, QStringLiteral("Abono"),
                                               QStringLiteral("Ficha"), money("80"), 0, fi, 0, 0),
              0);
    EXPECT_EQ(f().AltaDeudoresDiversosRegistro(deu, qv::test::FechaPago, QStringLiteral("Abono"),
                                               QStringLiteral("Ficha"), money("1"), 0, fi, 0, 0),
              -261);
    // Refused because the payment row is still there. Unlike the creditor half, this one ends
    // without removing it.
    EXPECT_EQ(f().EliminarDeudoresDiv(deu), -263);
}

// A write-off and its removal, which takes the invoice's "Depura" row off.
TEST_F(BancosAcreedores, BalanceWriteOff) {
    const int a = factura("10");
    const QStringList antes = estadoFacturas({a});
    // A write-off of zero is refused before the real one is made, so the second call starts with
    // the invoice untouched.
    EXPECT_EQ(f().AltaDepuraSaldos(a, 1, Rate(1), qv::test::FechaPago, Currency(), banco_), -159);
    const int dep = f().AltaDepuraSaldos(a, 1, Rate(1), qv::test::FechaPago, money("10"), banco_);
    ASSERT_GT(dep, 0);
    // The invoice's row is made as an ordinary payment of 10 and then turned by hand into a
    // "Depura" row that carries the write-off's id. That id is what connects the row to the
    // write-off being removed.
    const int reg = pagoFactura(a, "10", 0, 0);
    exec(QStringLiteral(
             "UPDATE \"facturas registro\" SET tiporegistro = 'Depura', iddocumento = :d WHERE idfacturaregistro = :r"),
         {{"d", dep}, {"r", reg}});
    // Removing the write-off must also take that row off, so the invoice reads as it did before
    // the payment. Repeating the removal gives no success.
    EXPECT_EQ(f().EliminarDepuraSaldos(dep), 1);
    EXPECT_EQ(estadoFacturas({a}), antes);
    EXPECT_LE(f().EliminarDepuraSaldos(dep), 0);
}

// Every wrapper's codes and texts, case by case.
TEST_F(BancosAcreedores, CodeTables) {
    // The demo's account already has card 4321.
    const int ch = f().AltaCheques(cheque("10"));
    // The cheque, this statement and the voucher below are created before the loop, so the
    // comparison around each case sees only what that case's own call does.
    const int e = f().AltaEstadoCuenta(banco_, 2024, 6, Currency(), Currency());
    // One row of the table: a name for the failure report, the call, and the code and exact text
    // it must give. Trailing spaces in the text count.
    struct Caso {
        const char *nombre;
        std::function<int()> llamada;
        int codigo;
        const char *texto;
    };
    // These structures build on one another so that each stops at a different check: the first has
    // a date and type but no statement, the second has the statement but no type, and the third
    // has both but lacks the data of the customer's cheque. They give -333, -334 and -335.
    Tfunc::EstadoCuentaDetalle sinEstado;
    sinEstado.fecha = qv::test::FechaPago;
    sinEstado.idTipoMovimiento = tipoMovimiento("CH");
    Tfunc::EstadoCuentaDetalle sinTipo = sinEstado;
    sinTipo.idEstadoCuenta = e;
    sinTipo.idTipoMovimiento = 0;
    Tfunc::EstadoCuentaDetalle chequeCliente = sinTipo;
    chequeCliente.idTipoMovimiento = tipoMovimiento("CHDC");
    Tfunc::ChequeDetalle sinCheque;
    sinCheque.cantidadPagada = money("1");
    Tfunc::FichaDetalle sinFicha;
    sinFicha.cantidadPagada = money("1");
    const int fi = ficha(deposito(), "1");
    // Has a voucher but leaves the amount at its default, so it gets past the -158 check that
    // sinFicha stops at and reaches -159.
    Tfunc::FichaDetalle sinImporte;
    sinImporte.idFicha = fi;
    // The lambdas capture by reference and run later, in the loop. The structures and ids above
    // must therefore stay alive and unchanged until the loop ends.
    const Caso casos[] = {
        {"tarjeta sin cuenta",
         [&] { return f().AltaTarjetas(0, QStringLiteral("Débito"), 1, true, QStringLiteral("p")); }, -241,
         "Debe estar seleccionada la cuenta de banco. "},
        {"tarjeta sin número",
         [&] { return f().AltaTarjetas(banco_, QStringLiteral("Débito"), 0, true, QStringLiteral("p")); }, -242,
         "Debe tener un número de tarjeta. "},
        {"tarjeta repetida",
         [&] { return f().AltaTarjetas(banco_, QStringLiteral("Débito"), 4321, true, QStringLiteral("p")); }, -243,
         "Ya se encuentra ese número de tarjeta en ese banco. "},
        {"beneficiario vacío", [&] { return f().AltaBeneficiarios(1, 1, QString(), qv::test::FechaPago); }, -229,
         "Error al registrar al beneficiario"},
        {"línea sin cheque", [&] { return f().AltaChequesDetalles(sinCheque); }, -162,
         "No está seleccionado el identificador del cheque. "},
        {"devolución de otro tipo",
         [&] { return f().DevolucionCheque(ch, 1, 1, QStringLiteral("Otro"), qv::test::FechaPago); }, -340,
         "No es un tipo de cheque valido. "},
        {"devolución sin banco",
         [&] { return f().DevolucionCheque(fi, 7, 0, QStringLiteral("Cliente"), qv::test::FechaPago); }, -342,
         "El campo del banco no debe estar vacío. "},
        {"devolución sin número",
         [&] { return f().DevolucionCheque(fi, 0, 1, QStringLiteral("Cliente"), qv::test::FechaPago); }, -343,
         "El campo del numero cheque no debe estar vacío. "},
        {"cheque eliminado que no existe", [&] { return f().EliminarCheque(987654); }, -814,
         "Error desconocido. No se eliminó el cheque. "},
        {"línea de ficha sin ficha", [&] { return f().AltaFichasDetalles(sinFicha); }, -158,
         "No se encuentra la ficha seleccionada. "},
        {"línea de ficha sin importe", [&] { return f().AltaFichasDetalles(sinImporte); }, -159,
         "La cantidad pagada debe ser mayor a 0 (cero). "},
        {"línea de estado sin estado", [&] { return f().AltaEstadoCuentaDetalles(sinEstado); }, -333,
         "No está seleccionado el estado de cuenta. "},
        {"línea de estado sin tipo", [&] { return f().AltaEstadoCuentaDetalles(sinTipo); }, -334,
         "No se localizó el tipo de movimiento. "},
        {"cheque de cliente sin datos", [&] { return f().AltaEstadoCuentaDetalles(chequeCliente); }, -335,
         "Falta información para la devolución del cheque de clientes. "},
        {"complementos sin estado", [&] { return f().AgregaComplPagoaEdoCta(987654); }, -10,
         "Debe seleccionar una estado de cuenta. "},
        {"banco que no existe", [&] { return f().ModBancos(987654, 0, QString(), 1, 1, 5, QStringLiteral("idrfc")); },
         -78, "No se encontró la cuenta del banco. "},
        {"banco sin rfc", [&] { return f().ModBancos(banco_, 0, QString(), 1, 1, 0, QStringLiteral("idrfc")); }, -84,
         "No debe estar vacío el parámetro del idrfc. "},
        {"banco sin número", [&] { return f().ModBancos(banco_, 0, QString(), 1, 1, 0, QStringLiteral("numbanco")); },
         -80, "No debe estar vacío el parámetro del número de banco. "},
        {"banco sin cuenta",
         [&] { return f().ModBancos(banco_, 0, QString(), 1, 1, 0, QStringLiteral("cuentabancaria")); }, -81,
         "No debe estar vacío el parámetro de la cuenta bancaria. "},
        {"campo de banco desconocido",
         [&] { return f().ModBancos(banco_, 0, QString(), 1, 1, 0, QStringLiteral("idempresa; DROP TABLE cheques")); },
         -85, "Hubo errores en la modificación del banco. "},
        {"ajuste de ficha que no existe", [&] { return f().ModAjusteFichaCH(987654, 0); }, -809,
         "Error al modificar el ajuste TC. "},
        {"anticipo sin tipo", [&] { return f().EliminarAnticipoDetalle(987654); }, -282, "No se encontró idanticipo. "},
        {"depuración de saldo en cero",
         [&] { return f().AltaDepuraSaldos(1, 1, Rate(1), qv::test::FechaPago, Currency(), banco_); }, -159,
         "La cantidad pagada debe ser mayor a 0 (cero). "},
    };
    for (const Caso &c : casos) {
        // Adds the case's name to any failure below. As the checks are EXPECTs, one wrong case
        // doesn't keep the others from running.
        SCOPED_TRACE(c.nombre);
        // Taken again for each case and not once for the table, so a refused call that still
        // changed something is reported under its own name.
        const QStringList antes = conteos();
        EXPECT_EQ(c.llamada(), c.codigo);
        // The expected texts contain accented letters, so they are read as UTF-8; read as Latin-1,
        // each such letter would become two characters and the comparison would fail.
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.texto));
        EXPECT_EQ(conteos(), antes);
    }
    // The RFC of an account is changed by its field name only.
    EXPECT_EQ(f().ModBancos(banco_, 0, QString(), 1, 1, 5, QStringLiteral("idrfc")), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT idrfc FROM \"bancos cuentas\" WHERE idcuentacontable = :b"), {{"b", banco_}}), 5);
    EXPECT_EQ(f().ActualizaSaldoBancoCuenta(banco_, 100, money("12.3456")), 1);
    // An account that doesn't exist gives 0, not a negative code. The amount differs from the one
    // just stored, so the query below would show it if the call had reached banco_'s row: the
    // balance must still be 12.3456.
    EXPECT_EQ(f().ActualizaSaldoBancoCuenta(987654, 100, money("1")), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT saldo FROM \"bancos cuentas\" WHERE idcuentacontable = :b"), {{"b", banco_}}),
        money("12.3456").raw());
    // A name is enough for the beneficiary to be stored and then found by that same name, whereas
    // the empty name in the table was refused with -229.
    EXPECT_GT(f().AltaBeneficiarios(1, 1, QStringLiteral("JUAN PÉREZ"), qv::test::FechaPago), 0);
    EXPECT_TRUE(f().ExisteBeneficiario(QStringLiteral("JUAN PÉREZ")));
}

}  // namespace
