// Receipts: numbering and refusals of the header, the balance register, the
// sundry-debtor posting of a collected receipt and the deletion.
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/documentos/DocumentosFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::test::money;

namespace {

// Runs the receipt procedures of f() on the test database and reads their effect back with plain
// SQL, so return codes, error texts and rows are checked together. A collection has a fixed order:
// voucher, register row, voucher line, bank cargo and last the posting, because the later steps
// carry ids made by the earlier ones. The tests compare a receipt before and after a call through
// one condensed text of its balance, amount paid, status and number of register rows. Counts taken
// before a refused call show afterwards that it wrote nothing.
class Recibos : public qv::test::DocumentosDb {
protected:
    // Collects `importe` of a receipt on a new voucher, as the deposit window
    // does: register row, voucher line, then the posting under `movimiento`.
    int cobra(int idRecibo, const char *importe, int movimiento, int *idFicha = nullptr) {
        // The voucher comes first because the register row, the voucher line, the bank cargo and
        // the posting all carry its id. The this-> is needed: the new int named ficha is already
        // in scope in its own initializer and hides the method.
        const int ficha = this->ficha(deposito(), importe);
        EXPECT_GT(ficha, 0) << f().MensajeError.toStdString();
        // The balance is read from the receipt at this moment, since a register row whose previous
        // balance differs from the stored one is refused with -168. The column comes back as the
        // raw integer, so fromRaw takes it without scaling it again.
        const Currency saldo = Currency::fromRaw(scalar(QStringLiteral("SELECT saldoapagar FROM recibos WHERE idrecibo = :r"),
                                                        {{"r", idRecibo}}));
        Tfunc::ReciboRegistro r;
        r.idRecibo = idRecibo;
        r.fechaRegistro = qv::test::FechaPago;
        r.cantidadPagada = money(importe);
        r.saldoAnterior = saldo;
        r.saldoNuevo = r.saldoaPagar = saldo - r.cantidadPagada;
        // The status follows from the new balance alone. With 1160.0001 owed, paying 160.0001
        // leaves 1000.0000 and the receipt stays pending; paying 1000 more leaves 0 and it becomes
        // "Pagado".
        r.estadoRegistro = r.saldoNuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        r.formaPago = QStringLiteral("Ficha");
        r.idFichaDeposito = ficha;
        r.usuario = QStringLiteral("prueba");
        const int reg = f().AltaReciboRegistro(r);
        // These checks are EXPECT and not ASSERT because a fatal assertion returns without a
        // value, which does not compile in a method that returns int. After a failure the
        // remaining steps therefore still run.
        EXPECT_GT(reg, 0) << f().MensajeError.toStdString();
        Tfunc::FichaDetalle d;
        d.idFicha = ficha;
        d.idRecibo = idRecibo;
        // The voucher line names the register row as well as the receipt, so the row must be
        // registered before the line.
        d.idReciboRegistro = reg;
        d.cantidadPagada = money(importe);
        d.formaPago = QStringLiteral("Ficha");
        EXPECT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();
        // The voucher's own bank cargo, as its save posts it.
        exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                            "iddocumento, documento, fecha, ejercicio, mes) VALUES (1, :m, 'Cargo', :b, :t, :f, 'Ficha', "
                            "'2024-05-20', 2024, 5)"),
             {{"m", movimiento}, {"b", banco_}, {"t", QVariant::fromValue(money(importe).raw())}, {"f", ficha}});
        // Posted under the same movement number and for the same amount as the bank cargo above,
        // so the two together leave the movement balanced. The test of two collections checks this
        // with descuadre.
        EXPECT_GT(f().AltaRecibosConta(idRecibo, ficha, movimiento, money(importe)), 0) << f().MensajeError.toStdString();
        if (idFicha) *idFicha = ficha;
        // The result is the id of the register row; a caller that needs the voucher, for instance
        // to delete it, passes idFicha.
        return reg;
    }

    // Condenses a receipt into one text: balance, amount paid, status and number of register rows,
    // as in "300.0000 0.0000 Pendiente de pago 1". One comparison then catches a change in any of
    // the four. A receipt that is gone gives "(no existe)" and not a failure, so deletions can be
    // checked the same way.
    QString estado(int idRecibo) {
        qv::db::Query q(business(), QStringLiteral("SELECT saldoapagar, cantidadpagada, estadoregistro, "
                                               "(SELECT COUNT(*) FROM \"recibos registro\" g WHERE g.idrecibo = r.idrecibo) AS filas "
                                               "FROM recibos r WHERE idrecibo = :r"));
        q.bind(QStringLiteral("r"), idRecibo);
        q.open();
        if (q.eof()) return QStringLiteral("(no existe)");
        // The call with three strings fills %1 to %3 in one pass; the chained call then puts the
        // count in %4, the lowest marker left.
        return QStringLiteral("%1 %2 %3 %4")
            .arg(q.field(QStringLiteral("saldoapagar")).asCurrency().toString(),
                 q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(),
                 q.field(QStringLiteral("estadoregistro")).asString())
            .arg(q.field(QStringLiteral("filas")).asInt64());
    }
};

// Numbers of 0 follow the company's customer receipts of a prefix and each
// supplier's own; a number already taken and a wrong type are refused with
// their text and write nothing.
TEST_F(Recibos, NumbersAndHeaderRefusals) {
    const int a = f().AltaRecibos(recibo("100"));
    const int b = f().AltaRecibos(recibo("200"));
    ASSERT_GT(a, 0) << f().MensajeError.toStdString();
    ASSERT_GT(b, 0);
    const qint64 na = scalar(QStringLiteral("SELECT numrecibo FROM recibos WHERE idrecibo = :r"), {{"r", a}});
    // Both receipts were given no number of their own, so the second must take the one right after
    // the first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numrecibo FROM recibos WHERE idrecibo = :r"), {{"r", b}}), na + 1);
    // The count of 1 is the opening register row, which registering the receipt writes by itself.
    // Later counts include it.
    EXPECT_EQ(estado(a).toStdString(), "100.0000 0.0000 Pendiente de pago 1");
    // Registered before the counts are taken: it gives the supplier series a number for the second
    // refusal below to repeat.
    EXPECT_GT(f().AltaRecibos(recibo("50", 0, QStringLiteral("Proveedor"))), 0);

    // Counted after the valid receipts, so these totals must still hold once the three refusals
    // are done. The register is counted too, since a receipt brings its opening row with it.
    const qint64 recibosAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM recibos"));
    const qint64 registrosAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM \"recibos registro\""));
    struct Caso {
        Tfunc::Recibo r;
        int codigo;
        const char *mensaje;
    };
    // Only the type is wrong here, so the refusal cannot come from a repeated number.
    Tfunc::Recibo malo = recibo("10");
    malo.tipoRecibo = QStringLiteral("Otro");
    // The first case repeats the customer number na, the second the highest supplier number, and
    // the third has the unknown type. Code and text are checked together because the text tells
    // the user which series is taken.
    const Caso casos[] = {
        {recibo("10", int(na)), -164, "Ya existe ese número de recibo de clientes. "},
        {recibo("10", int(scalar(QStringLiteral("SELECT MAX(numrecibo) FROM recibos WHERE tiporecibo = 'Proveedor'"))),
                QStringLiteral("Proveedor")),
         -165, "Ya existe ese número de recibo para ese proveedor. "},
        {malo, -166, "No es válido ese tipo de recibo. "},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(f().AltaRecibos(c.r), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recibos")), recibosAntes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"recibos registro\"")), registrosAntes);

    Tfunc::ReciboDetalle d;
    d.idRecibo = a;
    d.descripcion = QStringLiteral("Servicio");
    d.cantidad = money("1");
    d.precioUnitario = d.importe = d.subtotal = d.totalPagar = money("100");
    d.fechaRegistro = qv::test::FechaPago;
    EXPECT_GT(f().AltaReciboDetalle(d), 0) << f().MensajeError.toStdString();
    // The same line is sent again with nothing but the receipt id changed, so -169 comes from the
    // missing header and not from the amounts.
    d.idRecibo = 999999;
    EXPECT_EQ(f().AltaReciboDetalle(d), -169);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se pudo registrar el detalle del recibo en la tabla [recibos detalles]. ");
}

// Two collections: the receipt's balance follows each row; the posting
// creates the customer's sundry-debtor subaccount once, each movement
// balances with the voucher's bank cargo; a register row that starts from a
// stale balance is refused.
TEST_F(Recibos, CollectionsPostToTheCustomersSundryDebtorSubaccount) {
    // The voucher's lines are posted a step at a time, with amounts of a ten-thousandth: its entry does not balance to
    // the cent, on purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito("escribe a mano importes de cuatro decimales para lo que prueba");
    // The extra ten-thousandth makes any rounding to cents visible: 160.0001 and 1000 must add up
    // to exactly 1160.0001 in the balance, the register and the ledger.
    const int id = f().AltaRecibos(recibo("1160.0001"));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Taken after the receipt is registered and before it is collected, so the growth measured
    // below belongs to the two postings.
    const qint64 subcuentasAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\""));
    cobra(id, "160.0001", 7001);
    // Two rows: the opening one and this collection.
    EXPECT_EQ(estado(id).toStdString(), "1000.0000 160.0001 Pendiente de pago 2");
    cobra(id, "1000", 7002);
    EXPECT_EQ(estado(id).toStdString(), "0.0000 1160.0001 Pagado 3");
    // The register rows read back through the view, with the receipt's balance.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(cantidadpagada) FROM vista_recibos_registro WHERE idrecibo = :r AND "
                                    "tiporegistro = 'Abono' AND saldoapagarrec = 0"),
                     {{"r", id}}),
              money("1160.0001").raw());
    // Two postings add one account: the first creates the customer's subaccount and the second
    // finds it again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\"")), subcuentasAntes + 1);
    // The subaccount is found through the table that links accounts to entities, by the customer's
    // id and not by an account name.
    const qint64 subcuenta = scalar(QStringLiteral("SELECT MIN(e.idcuentacontable) FROM \"cuentas contables entidades\" e "
                                                   "WHERE e.nomentidad = 'Cliente' AND e.identidad = :c"),
                                    {{"c", cliente_}});
    ASSERT_GT(subcuenta, 0);
    // Climbs from the subaccount to its major account by idctamayor. Either of the two major
    // account names is accepted, since the chart may use one or the other.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
                                    "ON m.idcuentacontable = s.idctamayor WHERE s.idcuentacontable = :s "
                                    "AND upper(m.nomcuentafijo) IN ('DEUDORES DIVERSOS', 'DEUDORES VARIOS')"),
                     {{"s", subcuenta}}),
              1);
    // Sums both credits, 160.0001 and 1000, and requires the receipt as their reference document.
    // A posting without that reference would be left out of the sum.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE idcuentacontable = :s AND "
                                    "tipomovimiento = 'Abono' AND documentoref = 'Recibo' AND iddocumentoref = :r"),
                     {{"s", subcuenta}, {"r", id}}),
              money("1160.0001").raw());
    // Each movement must balance alone; checking only the total could hide two differences that
    // cancel out.
    EXPECT_TRUE(descuadre(7001).isZero());
    EXPECT_TRUE(descuadre(7002).isZero());

    // The receipt is paid by now, with a balance of 0, but this row claims to start from 10. The
    // state read afterwards still shows three rows and the same amounts.
    Tfunc::ReciboRegistro r;
    r.idRecibo = id;
    r.fechaRegistro = qv::test::FechaPago;
    r.cantidadPagada = money("10");
    r.saldoAnterior = money("10");
    r.estadoRegistro = QStringLiteral("Pagado");
    EXPECT_EQ(f().AltaReciboRegistro(r), -168);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se pudo insertar el registro del recibo en la tabla de [recibos registro]. ");
    EXPECT_EQ(estado(id).toStdString(), "0.0000 1160.0001 Pagado 3");
}

TEST_F(Recibos, PostingRefusals) {
    const int id = f().AltaRecibos(recibo("100"));
    // A receipt without a customer can be registered; the posting is what refuses it, with -109,
    // because it needs the customer's name for the subaccount.
    Tfunc::Recibo sinCliente = recibo("100");
    sinCliente.idCliente = 0;
    const int huerfano = f().AltaRecibos(sinCliente);
    ASSERT_GT(huerfano, 0);
    const int ficha = this->ficha(deposito(), "100");
    struct Caso {
        int recibo, ficha, movimiento;
        const char *importe;
        int codigo;
    };
    // Each case has one thing wrong: movement 0, amount 0, receipt 0, voucher 0, and last the
    // receipt without a customer. The last place matters, because the text checked after the loop
    // is the one left by the final call.
    const Caso casos[] = {
        {id, ficha, 0, "100", -101},   {id, ficha, 5, "0", -102},     {0, ficha, 5, "100", -103},
        {id, 0, 5, "100", -104},       {huerfano, ficha, 5, "100", -109},
    };
    const qint64 antes = scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    for (const Caso &c : casos)
        EXPECT_EQ(f().AltaRecibosConta(c.recibo, c.ficha, c.movimiento, money(c.importe)), c.codigo) << c.codigo;
    EXPECT_EQ(f().MensajeError.toStdString(), "No se encontró el nombre del cliente. ");
    // Without a sundry-debtors major account nothing is created.
    const qint64 cuentas = scalar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\""));
    // Renaming the major accounts leaves the posting nothing to hang the subaccount from. It comes
    // after the table of cases because it changes the chart for the rest of the test.
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' WHERE upper(nomcuentafijo) IN "
                        "('DEUDORES DIVERSOS', 'DEUDORES VARIOS')"));
    EXPECT_EQ(f().AltaRecibosConta(id, ficha, 5, money("100")), -106);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se encontró la cta de mayor de dedudores div. de clientes. ");
    // Counting accounts as well as ledger lines shows that the refusal came before any subaccount
    // was created.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\"")), cuentas);
    // Compared with the count from before the loop, so it covers the five cases and this last
    // refusal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), antes);
}

// A collected receipt cannot go; once its voucher is deleted (which gives the
// receipt its balance back) the receipt goes with its lines, rows and ledger
// lines.
TEST_F(Recibos, DeletionRefusedWhileCollectedThenRemovesEverything) {
    const int id = f().AltaRecibos(recibo("300"));
    ASSERT_GT(id, 0);
    int ficha = 0;
    // The voucher's id is asked for here because deleting that voucher is what later frees the
    // receipt.
    cobra(id, "300", 7100, &ficha);
    const QString cobrado = estado(id);
    EXPECT_EQ(f().EliminarRecibo(id), -810);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede eliminar el recibo porque tiene depósitos relacionados a él. ");
    EXPECT_EQ(estado(id), cobrado);

    ASSERT_GT(f().EliminarFicha(ficha), 0) << f().MensajeError.toStdString();
    // One row is left: the collection's register row went with the voucher, while the opening row
    // stays. The balance is back from 0 to 300.
    EXPECT_EQ(estado(id).toStdString(), "300.0000 0.0000 Pendiente de pago 1");
    // This is the bank cargo that cobra wrote by hand; it goes because it carries the voucher as
    // its document.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = 7100 AND documento = 'Ficha' "
                                    "AND iddocumento = :f"),
                     {{"f", ficha}}),
              0);
    EXPECT_GT(f().EliminarRecibo(id), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(estado(id).toStdString(), "(no existe)");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'Recibo' AND iddocumentoref = :r"),
                     {{"r", id}}),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"recibos registro\" WHERE idrecibo = :r"), {{"r", id}}), 0);
    // A second deletion gives -811, a code of its own, so a receipt that does not exist is told
    // apart from one held by a deposit.
    EXPECT_EQ(f().EliminarRecibo(id), -811);
    EXPECT_EQ(f().MensajeError.toStdString(), "Error al eliminar el recibo. ");
}

}  // namespace
