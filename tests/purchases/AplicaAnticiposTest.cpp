// Applying a supplier's advances to its invoices on the demo firm: a dollar
// invoice paid from a peso advance (exchange difference to the fluctuation
// account) and the IVA share moved to "IVA RECUPERADO"; each advance is one
// unit of work.
#include "purchases/AplicaAnticipos.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "purchases/TfrmAnticiposporAplicar.h"
#include "tests/purchases/FacturaPrueba.h"
#include "tests/purchases/VentanaComprasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAnticiposporAplicar.h"

using qv::Currency;

namespace {

// Each test builds its data through these helpers in the same order: the supplier, then its
// invoice, then one or more advances, since the later rows carry the supplier's id. The invoice
// goes through the program's own save, while an advance is a bare row written by SQL. The advance
// is then applied through AplicaAnticipos or through the dialog, and the entries, the message or
// the balance left are compared.
class Anticipos : public qv::test::VentanaComprasFixture {
protected:
    // The demo's supplier of goods with an advance account; in dollars when asked.
    int proveedor(bool dolares) {
        const int id = int(uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
        if (dolares)
            business().execute(QStringLiteral("UPDATE proveedores SET idmoneda = (SELECT idmoneda FROM monedas WHERE "
                                              "tipomoneda = 'Dólares') WHERE idproveedor = %1")
                                   .arg(id));
        // The advance account has to exist before anything is applied: with idcuentaanticipo at 0
        // the application is refused, as RefusalsAndAFailedPostingLeaveTheAdvanceUntouched shows.
        f().BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), id);
        return id;
    }
    QString rfcDe(int idProveedor) {
        qv::db::Query q(business(), QStringLiteral("SELECT TRIM(rfc) AS rfc FROM proveedores WHERE idproveedor = :p"));
        q.bind(QStringLiteral("p"), idProveedor);
        q.open();
        return q.field(QStringLiteral("rfc")).asString();
    }
    // One supplier invoice saved through the window's save.
    int factura(int idProveedor, bool dolares, const char *subtotal, const char *iva, const char *total,
                const char *tipoCambio = "20") {
        // The rate argument matters for a dollar invoice alone; for a peso one it is ignored and
        // the currency and rate that facturaPrueba gave stay.
        FacturaProveedor fa = qv::test::facturaPrueba(business(), rfcDe(idProveedor), 900);
        if (dolares) {
            fa.tipoMoneda = QStringLiteral("Dólares");
            fa.tipoCambio = Currency::fromString(QString::fromLatin1(tipoCambio));
        }
        LineaFacturaProveedor l;
        l.nomGasto = l.nomFijoGasto = QStringLiteral("Papelería");
        // The IVA answer, the rate and the exempt flag all follow from the iva argument, so they
        // cannot contradict each other: "16" gives Sí, 16 and not exempt, "0" gives No, an empty
        // rate and exempt. The amounts are not computed here; the caller must pass a subtotal, IVA
        // and total that add up.
        l.tieneIVA =
            Currency::fromString(QString::fromLatin1(iva)) > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
        l.porcIVA = l.tieneIVA == QStringLiteral("Sí") ? QStringLiteral("16") : QString();
        l.subtotal = Currency::fromString(QString::fromLatin1(subtotal));
        l.iva = Currency::fromString(QString::fromLatin1(iva));
        l.total = Currency::fromString(QString::fromLatin1(total));
        l.idCuentaGasto =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                   "idempresa = 1 AND numcuentacontable = '601.7'")));
        l.idCtaIVA = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                               QStringLiteral("16"));
        l.exenta = l.iva == Currency();
        fa.lineas << l;
        GuardaFacturaProveedor g;
        // Revisa answers true when it objects, the reverse of Guarda, which answers true when the
        // invoice was saved. Google Test's ASSERT macros need a void function, so after a failure
        // here the helper goes on and returns whatever IDFactura holds.
        EXPECT_FALSE(g.Revisa(fa));
        EXPECT_TRUE(g.Guarda(fa)) << g.Mensaje.toStdString();
        return g.IDFactura;
    }
    int anticipo(int idProveedor, const char *importe, int numero = 901) {
        // The advance is in pesos whatever the supplier's currency, which is what lets a dollar
        // invoice meet a peso advance. No accounting entry is written for it, so the entries a
        // test reads come from the application.
        qv::db::Query q(business(),
                        QStringLiteral("INSERT INTO anticipos (idempresa, tipoanticipo, idproveedor, numanticipo, "
                                       "fechaanticipo, totalanticipo, idmoneda) VALUES (1, 'Proveedor', :p, :n, "
                                       "'2024-06-01', :t, (SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'))"));
        q.bind(QStringLiteral("p"), idProveedor)
            .bind(QStringLiteral("n"), numero)
            .bind(QStringLiteral("t"), Currency::fromString(QString::fromLatin1(importe)));
        q.exec();
        // The highest id is taken as the new row's, which holds while nothing else inserts
        // advances between the two statements.
        return int(uno(QStringLiteral("SELECT MAX(idanticipo) FROM anticipos")));
    }
    // Applies what the dialog's rows hold; the invoice is left with that balance.
    void aplica(TfrmAnticiposporAplicar *d, int idFactura, Currency saldo) {
        QTest::mouseClick(d->ui->btnAplicar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicaron correctamente los anticipos a la factura"));
        EXPECT_EQ(Currency::fromRaw(
                      uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", idFactura}})),
                  saldo);
        // The dialog is released with a deferred delete, which waits for the event loop. Sending
        // those events here destroys it before the helper returns, so the caller's QPointer can be
        // checked for null, and d must not be used afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList movimientos(int numMovimiento) {
        // Gives one text per entry, such as "Cargo 25.00", in the order the entries were written,
        // so the tests check the sequence as well as the amounts. The inner join drops an entry
        // whose account is not in the catalogue, and the list then comes out short.
        qv::db::Query q(business(), QStringLiteral("SELECT c.tipomovimiento, c.importe, COALESCE(m.nomcuentafijo, '') "
                                                   "AS mayor FROM contabilidad c JOIN \"catalogo cuentas contables\" s "
                                                   "ON s.idcuentacontable = c.idcuentacontable LEFT JOIN \"catalogo "
                                                   "cuentas contables\" m ON m.idcuentacontable = s.idctamayor WHERE "
                                                   "c.nummovimiento = :n ORDER BY c.idcontabilidad"));
        q.bind(QStringLiteral("n"), numMovimiento);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << q.field(QStringLiteral("tipomovimiento")).asString() + QLatin1Char(' ') +
                     q.field(QStringLiteral("importe")).asCurrency().toString(2);
        return l;
    }
};

// The balance is shown in pesos, 100 × 20 = 2,000. The 500 pesos are worth 500 ÷ 20 = 25 dollars:
// the entry charges 25.00, charges the remaining 475.00 as exchange difference and credits the
// full 500.00.
TEST_F(Anticipos, DollarInvoicePaidFromAPesoAdvanceAt20) {
    const int p = proveedor(true);
    const int idFactura = factura(p, true, "100", "0", "100");
    const int idAnticipo = anticipo(p, "500");
    AplicaAnticipos a;
    ASSERT_TRUE(a.Carga(idFactura, p)) << a.Mensaje.toStdString();
    EXPECT_EQ(a.SaldoFactura(), Currency(2000));
    AnticipoAAplicar fila = a.Abiertos().value(0);
    ASSERT_EQ(fila.idAnticipo, idAnticipo);
    fila.importe = Currency(500);
    ASSERT_TRUE(a.Aplica({fila})) << a.Mensaje.toStdString();
    EXPECT_EQ(movimientos(a.NumMovimiento), (QStringList{QStringLiteral("Cargo 25.00"), QStringLiteral("Cargo 475.00"),
                                                         QStringLiteral("Abono 500.00")}));
    // The invoice's register keeps the payment in the invoice's own currency, 25 dollars and not
    // the 500 pesos taken from the advance.
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT cantidadpagada FROM \"facturas registro\" WHERE idfactura = "
                                                   ":f AND formapago = 'Anticipo'"),
                                    {{"f", idFactura}})),
              Currency(25));
}

// The advance pays half of the invoice, 58 of 116, so half of its IVA moves: 16 × 58 ÷ 116 = 8.00.
// In pesos there is no exchange difference, and the payment is one charge and one credit, followed
// by the IVA pair.
TEST_F(Anticipos, TheIVAShareMovesToRecovered) {
    const int p = proveedor(false);
    const int idFactura = factura(p, false, "100", "16", "116");
    anticipo(p, "58");
    AplicaAnticipos a;
    ASSERT_TRUE(a.Carga(idFactura, p)) << a.Mensaje.toStdString();
    AnticipoAAplicar fila = a.Abiertos().value(0);
    fila.importe = Currency(58);
    ASSERT_TRUE(a.Aplica({fila})) << a.Mensaje.toStdString();
    EXPECT_EQ(movimientos(a.NumMovimiento), (QStringList{QStringLiteral("Cargo 58.00"), QStringLiteral("Abono 58.00"),
                                                         QStringLiteral("Abono 8.00"), QStringLiteral("Cargo 8.00")}));
}

// A dollar invoice of 100.00 + 16.00 IVA at 17.2345 (its entry charged
// 16 × 17.2345 = 275.752 → 275.75 of IVA) paid 500.00 pesos of an advance:
// 500 ÷ 17.2345 = 29.0116 → 29.01 dollars, the fluctuation 500 − 29.01 =
// 470.99, the IVA 275.75 × 29.01 ÷ 116 = 68.9613 → 68.96 (the dollars'
// share rounded first, 4.00 × 17.2345, gave 68.938, a fraction of a cent).
TEST_F(Anticipos, TheIVAShareOfADollarInvoiceAtAFourDecimalRate) {
    const int p = proveedor(true);
    const int idFactura = factura(p, true, "100", "16", "116", "17.2345");
    anticipo(p, "500");
    AplicaAnticipos a;
    ASSERT_TRUE(a.Carga(idFactura, p)) << a.Mensaje.toStdString();
    EXPECT_EQ(a.SaldoFactura(), Currency::fromString(QStringLiteral("1999.20")));  // 1,999.202
    AnticipoAAplicar fila = a.Abiertos().value(0);
    fila.importe = Currency(500);
    ASSERT_TRUE(a.Aplica({fila})) << a.Mensaje.toStdString();
    // Charges and credits must agree to the cent: 29.01 + 470.99 + 68.96 = 568.96 on one side and
    // 500.00 + 68.96 = 568.96 on the other.
    EXPECT_EQ(movimientos(a.NumMovimiento),
              (QStringList{QStringLiteral("Cargo 29.01"), QStringLiteral("Cargo 470.99"), QStringLiteral("Abono 500.00"),
                           QStringLiteral("Abono 68.96"), QStringLiteral("Cargo 68.96")}));
}

TEST_F(Anticipos, RefusalsAndAFailedPostingLeaveTheAdvanceUntouched) {
    const int p = proveedor(false);
    const int idFactura = factura(p, false, "100", "16", "116");
    anticipo(p, "500");
    AplicaAnticipos a;
    ASSERT_TRUE(a.Carga(idFactura, p));
    AnticipoAAplicar fila = a.Abiertos().value(0);
    // 200 fits in the advance of 500 but not in the invoice's balance of 116, so it is the invoice
    // that sets the limit here.
    fila.importe = Currency(200);
    EXPECT_FALSE(a.Aplica({fila}));
    EXPECT_EQ(a.Mensaje, QStringLiteral("El total de anticipos aplicados es mayor al saldo de la factura"));
    // A row with an amount but no advance chosen is refused, even though its 10 pesos would fit in
    // the balance.
    AnticipoAAplicar sinAnticipo;
    sinAnticipo.importe = Currency(10);
    EXPECT_FALSE(a.Aplica({sinAnticipo}));
    EXPECT_EQ(a.Mensaje, QStringLiteral("Algunos anticipos no están correctamente seleccionados"));
    // No advance account: the register row and the application go too.
    business().execute(QStringLiteral("UPDATE proveedores SET idcuentaanticipo = 0 WHERE idproveedor = %1").arg(p));
    ASSERT_TRUE(a.Carga(idFactura, p));
    // 50 is within both the advance and the balance, so the row passes the earlier checks and the
    // refusal comes from the missing account. The three tables are counted together before and
    // after to show that no row stayed behind.
    fila.importe = Currency(50);
    const qint64 antes =
        uno(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) "
                           "FROM \"anticipos detalles\") + (SELECT COUNT(*) FROM contabilidad)"));
    EXPECT_FALSE(a.Aplica({fila}));
    EXPECT_TRUE(
        a.Mensaje.startsWith(QStringLiteral("No se encontró la cuenta del anticipo del proveedor seleccionado")));
    EXPECT_EQ(uno(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) FROM "
                                 "\"anticipos detalles\") + (SELECT COUNT(*) FROM contabilidad)")),
              antes);
}

// The advances of one application are one unit of work on the balance the
// invoice has when it is written: a second advance that cannot be posted
// leaves the first unapplied too, and a balance another payment lowered since
// the dialog read it refuses the amounts.
TEST_F(Anticipos, AllTheAdvancesOfAnApplicationOrNone) {
    // The second case lowers saldoapagar by hand with no payment behind it, so the invoice's
    // balance and its register stop agreeing.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const struct {
        const char *caso;
        bool segundoSinCuenta;
        const char *saldoDespues;  // the invoice's balance set by another user after the load
        const char *mensaje;
    } casos[] = {
        {"second advance without account", true, nullptr,
         "No se encontró la cuenta del anticipo del depósitos en garantíaNO se aplicaron correctamente todos los "
         "anticipos a la factura"},
        {"balance lowered meanwhile", false, "60", "El total de anticipos aplicados es mayor al saldo de la factura"},
    };
    // The order of the cases matters, because the second one leaves the balance at 60. Run first,
    // it would make the other case fail on the total (50 + 30 = 80) before the missing account
    // could be reached.
    const int p = proveedor(false);
    // One invoice for both cases: a refused application leaves it as it was.
    const int idFactura = factura(p, false, "100", "16", "116");
    int numero = 910;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const int primero = anticipo(p, "50", ++numero);
        const int segundo = anticipo(p, "30", ++numero);
        AplicaAnticipos a;
        ASSERT_TRUE(a.Carga(idFactura, p)) << a.Mensaje.toStdString();
        // The rows are filled by hand instead of taken from Abiertos, so that the document type of
        // the second can be chosen. The trailing underscore keeps the variable from hiding uno(),
        // which is called further down in the same scope.
        AnticipoAAplicar uno_, dos;
        uno_.idAnticipo = primero;
        uno_.fecha = dos.fecha = QDate(2024, 6, 1);
        uno_.tipoDocumento = QStringLiteral("Anticipo");
        uno_.importe = Currency(50);
        dos.idAnticipo = segundo;
        // This document type makes the application look for a different account, one the supplier
        // lacks. The first row is correct and could be posted alone, so its absence afterwards
        // shows that the whole set was undone.
        dos.tipoDocumento = c.segundoSinCuenta ? QStringLiteral("Dep Gar") : QStringLiteral("Anticipo");
        dos.importe = Currency(30);
        // The balance changes after Carga, so the object still remembers 116. The rows add up to
        // 80, which fits in 116 but not in 60, and neither row alone exceeds 60: the total is
        // compared with the balance as it now stands in the database.
        if (c.saldoDespues)
            exec(QStringLiteral("UPDATE facturas SET saldoapagar = :s WHERE idfactura = :f"),
                 {{"s", QVariant::fromValue(Currency::fromString(QString::fromLatin1(c.saldoDespues)).raw())},
                  {"f", idFactura}});
        const qint64 antes =
            uno(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) "
                               "FROM \"anticipos detalles\") + (SELECT COUNT(*) FROM contabilidad)"));
        EXPECT_FALSE(a.Aplica({uno_, dos}));
        EXPECT_EQ(a.Mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(uno(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) "
                                     "FROM \"anticipos detalles\") + (SELECT COUNT(*) FROM contabilidad)")),
                  antes);
    }
}

TEST_F(Anticipos, TheDialogAppliesTheTypedAmountAndCloses) {
    const int p = proveedor(false);
    const int idFactura = factura(p, false, "100", "16", "116");
    anticipo(p, "58");
    QPointer<TfrmAnticiposporAplicar> d = new TfrmAnticiposporAplicar;
    // Both ids are set before show(), since the grid is expected to be filled as soon as the
    // window is shown.
    d->IDProveedor = p;
    d->IDFactura = idFactura;
    d->show();
    ASSERT_EQ(d->ui->grdAnticipos->rowCount(), 1);
    EXPECT_EQ(d->ui->edtSaldoFac->text(), QStringLiteral("116.00"));
    // Writing column 4 stands for typing the amount to apply, and the balance left is recalculated
    // at once: 116 − 58 = 58.
    d->ui->grdAnticipos->item(0, 4)->setText(QStringLiteral("58"));
    EXPECT_EQ(d->ui->edtSaldoporAplicar->text(), QStringLiteral("58.00"));
    aplica(d, idFactura, Currency(58));
    EXPECT_TRUE(d.isNull());
}

TEST_F(Anticipos, TickingARowProposesItsBalanceAndUntickingDropsIt) {
    const int p = proveedor(false);
    const int idFactura = factura(p, false, "100", "16", "116");
    anticipo(p, "58");
    anticipo(p, "20", 902);
    QPointer<TfrmAnticiposporAplicar> d = new TfrmAnticiposporAplicar;
    d->IDProveedor = p;
    d->IDFactura = idFactura;
    d->show();
    QTableWidget *g = d->ui->grdAnticipos;
    ASSERT_EQ(g->rowCount(), 2);
    struct Paso {
        int fila;
        Qt::CheckState marca;
        const char *importe, *porAplicar;
    };
    // The steps build on each other. From 116, ticking the first row leaves 58 and ticking the
    // second leaves 38; unticking the first gives back its 58, so 96 remain. An unticked row shows
    // an empty amount, not 0.00.
    const Paso pasos[] = {
        {0, Qt::Checked, "58.00", "58.00"},
        {1, Qt::Checked, "20.00", "38.00"},
        {0, Qt::Unchecked, "", "96.00"},
    };
    for (const Paso &k : pasos) {
        g->item(k.fila, 0)->setCheckState(k.marca);
        EXPECT_EQ(g->item(k.fila, 4)->text(), QString::fromLatin1(k.importe));
        EXPECT_EQ(d->ui->edtSaldoporAplicar->text(), QString::fromLatin1(k.porAplicar));
    }
    // The proposed amount is what is applied.
    aplica(d, idFactura, Currency(96));
}

}  // namespace
