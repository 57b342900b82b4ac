// Guarantee deposits, prepaid rents, commissions and refunds of a collection
// taken twice, paid by a payment on the demo firm: the deposits in both
// currencies, a commission of 500.00 on 1,000.00 with IVA, each as one
// balanced movement; the checks as tables; deleting the payment gives the
// commission its balance back and removes the deposit.
#include "payments/DepositosComisiones.h"
#include "tests/payments/PagosVariosFixture.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

// A deposit is kept in its own currency and the fluctuation holds the pesos beyond that figure.
// 1,000.00 pesos at 20 buy 50.00 dollars and leave 1,000 − 50 = 950.00; 100.00 dollars at 19.5 are
// worth 1,950.00 pesos and leave 1,850.00.
TEST(ImportesDeposito, EachPairOfCurrencies) {
    struct Caso {
        const char *banco, *deposito, *importe, *tc, *moneda, *fluct, *mensaje;
    };
    // A refused pair returns its sentence with both amounts at zero. A rate of 0 is accepted
    // between pesos and pesos, where nothing is converted, and refused when pesos have to buy
    // dollars.
    const Caso casos[] = {
        {"Pesos", "Dólares", "1000", "20", "50", "950", ""},
        {"Dólares", "Dólares", "100", "19.5", "100", "1850", ""},
        {"Pesos", "Pesos", "700", "0", "700", "0", ""},
        // 1,000.00 pesos at 17.2345 buy 58.0231 dollars, 58.02 in whole
        // cents; the pesos carry 1,000.00 − 58.02 = 941.98 beyond them (the
        // dollars were kept to four decimals and the entry was 0.0031 off).
        {"Pesos", "Dólares", "1000", "17.2345", "58.02", "941.98", ""},
        // 123.45 dollars at 17.2345: 2,127.599025 → 2,127.60 pesos, less
        // 123.45 is 2,004.15.
        {"Dólares", "Dólares", "123.45", "17.2345", "123.45", "2004.15", ""},
        {"Dólares", "Pesos", "100", "19.5", "0", "0",
         "No puede registrar un anticipo en Moneda Nacional, con el banco en Dólares. "},
        {"Pesos", "Dólares", "1000", "0", "0", "0", "Debe especificar el tipo de cambio. "},
    };
    for (const Caso &k : casos) {
        // The bank's currency goes first and the deposit's second; swapped, the refused pair of
        // dollar bank and peso deposit would become an accepted kind.
        const ImportesDeposito r =
            importesDeposito(QString::fromUtf8(k.banco), QString::fromUtf8(k.deposito), pesos(k.importe), pesos(k.tc));
        EXPECT_EQ(r.moneda, pesos(k.moneda)) << k.banco << k.deposito;
        EXPECT_EQ(r.fluctuacion, pesos(k.fluct)) << k.banco << k.deposito;
        EXPECT_EQ(r.mensaje, QString::fromUtf8(k.mensaje));
    }
}

TEST(RevisaPagosVarios, EachRefusalWithItsSentence) {
    DepositoGarantia d;
    d.idSubCuenta = 5;
    EXPECT_EQ(RevisaDepositoGarantia(d),
              QStringLiteral("Seleccione correctamente al proveedor de Depósitos en Garantía"));
    // The supplier is still missing here, yet the sentence is the one about the account: the
    // account is checked before the supplier.
    d.idSubCuenta = 0;
    EXPECT_EQ(RevisaDepositoGarantia(d), QStringLiteral("Seleccione correctamente la cuenta de depósitos en garantía"));
    EXPECT_EQ(RevisaCargoSubcuenta(ClaseCargoSubcuenta::RentasAnticipadas(), pesos("10"), 0),
              QStringLiteral("Seleccione correctamente la cuenta de Rentas Anticipadas"));
    EXPECT_EQ(RevisaCargoSubcuenta(ClaseCargoSubcuenta::DevolucionCliente(), pesos("10"), 0),
              QStringLiteral("Seleccione correctamente la cuenta del Cliente"));
    // With an amount of zero there is nothing to charge, so a missing account is not refused.
    EXPECT_EQ(RevisaCargoSubcuenta(ClaseCargoSubcuenta::DevolucionCliente(), Currency(), 0), QString());

    const QDate pago(2024, 6, 20);
    struct Caso {
        QDate fecha;
        int comision, vendedor, cuenta;
        const char *mensaje;
    };
    // Each refused row differs from the first one in a single field, so its sentence can come only
    // from that field. The "9-1" at the end is the invoice text of the row.
    const Caso casos[] = {
        {QDate(2024, 6, 1), 1, 1, 1, ""},
        {QDate(2024, 9, 1), 1, 1, 1, ""},  // later month of the same year passes
        {QDate(2025, 1, 5), 1, 1, 1,
         "La fecha de la comisión es posterior a la del cheque, verifique. Comisión. : 9-1"},
        {QDate(2024, 6, 1), 0, 1, 1, "No se encontró la comisión: 9-1"},
        {QDate(2024, 6, 1), 1, 0, 1, "No está seleccionado el vendedor de la comisión: 9-1, verifique"},
        {QDate(2024, 6, 1), 1, 1, 0, "No esta seleccionada la cta. del vendedor de la comisión: 9-1, verifique"},
    };
    for (const Caso &k : casos) {
        FilaComision f;
        f.fecha = k.fecha;
        f.factura = QStringLiteral("9-1");
        f.importe = pesos("10");
        f.idComision = k.comision;
        f.idVendedor = k.vendedor;
        f.idCtaVendedor = k.cuenta;
        EXPECT_EQ(RevisaComisiones({f}, pago), QString::fromUtf8(k.mensaje)) << k.mensaje;
    }
}

class DepositosComisiones : public PagosVarios {
protected:
    int proveedor() { return int(uno(QStringLiteral("SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1"))); }
    // Builds a deposit of the first supplier of company 1. The supplier's subaccount and the
    // fluctuation subaccount both come from the same fixed-name major account, and the currency id
    // is looked up from the currency text so that the two agree.
    DepositoGarantia deposito(const char *moneda, const char *importe) {
        DepositoGarantia d;
        d.idProveedor = proveedor();
        d.proveedor = QStringLiteral("PROVEEDOR");
        d.idSubCuenta = f().IDEntidadCtaMayor(d.idProveedor, QStringLiteral("PROVEEDOR"),
                                              QStringLiteral("DEPOSITOS EN GARANTIA ACTIVO"), 0);
        d.idSubCtaFluctuacion =
            CuentaFluctuacionDepositos(f().IDCuentaPorNomFijo(QStringLiteral("DEPOSITOS EN GARANTIA ACTIVO")));
        d.tipoMoneda = QString::fromUtf8(moneda);
        d.idMoneda = f().IDMonedaPorTipo(d.tipoMoneda);
        d.importe = pesos(importe);
        return d;
    }
    // A commission of the demo salesman on the first invoice, in pesos.
    int comision(int numero, const char *subtotal, const char *iva, const char *total) {
        // The row is written straight into the table. Amounts and the IVA percentage go in as the
        // raw integers of Currency, so a plain 16 in place of pesos("16").raw() would store
        // another percentage.
        exec(
            QStringLiteral("INSERT INTO comisiones (idempresa, idsucursal, idvendedor, idfactura, numcomision, "
                           "fecharegistro, subtotal, porciva, iva, totalcomision, idmoneda, tipocambio, "
                           "idcuentacontable, estadoregistro) VALUES (1, 1, :v, (SELECT MIN(idfactura) FROM facturas), "
                           ":n, '2024-06-01', :s, :pi, :i, :t, :m, 0, :c, 'Activo')"),
            {{"v", vendedor()},
             {"n", numero},
             {"s", qlonglong(pesos(subtotal).raw())},
             {"pi", qlonglong(pesos("16").raw())},
             {"i", qlonglong(pesos(iva).raw())},
             {"t", qlonglong(pesos(total).raw())},
             {"m", f().IDMonedaPorTipo(QStringLiteral("Pesos"))},
             {"c", cuentaVendedor()}});
        // The row just inserted holds the highest id, so this has to be read before anything else
        // adds a commission.
        return int(uno(QStringLiteral("SELECT MAX(idcomision) FROM comisiones")));
    }
    // The balance is read from the view on each call and arrives as a raw integer, which fromRaw
    // turns back into an amount without scaling it again.
    Currency saldoComision(int id) {
        return Currency::fromRaw(uno(
            QStringLiteral("SELECT saldoapagar FROM vista_comisiones_vendedores WHERE idcomision = :c"), {{"c", id}}));
    }
    int vendedor() { return int(uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores"))); }
    // The salesman's subaccount, made once.
    int cuentaVendedor() {
        // Both the commission inserted and the payment row ask for this account, and keeping the
        // id gives them the same one.
        if (cuentaVendedor_ <= 0) cuentaVendedor_ = subcuenta("COMISIONES POR PAGAR", "LAURA RAMIREZ SOTO");
        return cuentaVendedor_;
    }
    int cuentaVendedor_ = 0;
    // The row of the payment window for `importe` of the commission.
    FilaComision filaComision(int id, const char *total, const char *iva, const char *importe) {
        FilaComision fila;
        fila.fecha = QDate(2024, 6, 1);
        fila.factura = QStringLiteral("1-1");
        fila.total = pesos(total);
        // The balance is the one at the moment of the call. A row built before an earlier cheque
        // is saved would carry an old balance, so it must be built again for each payment.
        fila.saldo = saldoComision(id);
        fila.importe = pesos(importe);
        fila.iva = pesos(iva);
        fila.porcIVA = QStringLiteral("16");
        fila.idComision = id;
        fila.idVendedor = vendedor();
        fila.idCtaVendedor = cuentaVendedor();
        // These two flags travel as the texts "true" and "false", not as booleans.
        fila.esDolares = QStringLiteral("false");
        fila.sePagaEnPesos = QStringLiteral("true");
        return fila;
    }
};

// Saves, checks and deletes one deposit for each pair of currencies that is allowed. The balance
// of a case is its registered amount plus its fluctuation: 50 + 950 = 1,000.00, and 100 + 1,850 =
// 1,950.00 when the bank is in dollars.
TEST_F(DepositosComisiones, GuaranteeDepositsInBothCurrencies) {
    struct Caso {
        bool bancoDolares;
        const char *moneda, *importe, *tc, *registrado, *fluct, *abonoFluct, *balance;
    };
    const Caso casos[] = {{false, "Pesos", "700", "0", "700", "0", "0", "700"},
                          {false, "Dólares", "1000", "20", "50", "950", "0", "1000"},
                          {true, "Dólares", "100", "19.5", "100", "1850", "1850", "1950"}};
    // The number grows with each case so that no two cheques share one.
    int numero = 800;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.importe);
        DepositoGarantia d = deposito(k.moneda, k.importe);
        ASSERT_GT(d.idSubCuenta, 0);
        ASSERT_GT(d.idSubCtaFluctuacion, 0);
        Pago p = k.bancoDolares ? chequeDolares(numero++, k.importe, k.tc) : cheque(numero++, k.importe);
        // The peso cheque is made without a rate, but a dollar deposit bought with pesos needs
        // one, so it is set here for both kinds of bank.
        p.TipoCambio = pesos(k.tc);
        PanelFn panel;
        // The panel's functions hold the deposit by reference, so it has to outlive the save; both
        // belong to the same pass of the loop.
        panel.revisa = [&](Pago &) { return RevisaDepositoGarantia(d); };
        panel.posta = [&](Pago &pp) { ContabilizarDepositosGarantia(pp, d); };
        ASSERT_TRUE(guarda(p, panel)) << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
        balanceado(p, k.balance);
        EXPECT_EQ(movido(p.IDCheque, "Cargo", d.idSubCuenta), pesos(k.registrado));
        if (!pesos(k.fluct).isZero()) {
            EXPECT_EQ(movido(p.IDCheque, "Cargo", d.idSubCtaFluctuacion), pesos(k.fluct));
        }
        // A dollar bank gives up 100.00 in its own currency, and the other 1,850.00 of the charge
        // is credited to the bank's fluctuation account, which brings both sides to 1,950.00.
        if (k.bancoDolares) {
            EXPECT_EQ(movido(p.IDCheque, "Abono", p.IDCuentaFluctuacion), pesos(k.abonoFluct));
        }
        // The advance is stored in the deposit's currency: 50.00 for the 1,000.00 pesos at 20, not
        // the pesos paid.
        EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT totalanticipo FROM anticipos WHERE idcheque = :c AND "
                                                       "tipodocumento = 'Dep Gar' AND tipoanticipo = 'Proveedor'"),
                                        {{"c", p.IDCheque}})),
                  pesos(k.registrado));
        // Deleting the payment has to take its advance with it. It also leaves the next case
        // without the movements of this one.
        EXPECT_GT(f().EliminarCheque(p.IDCheque), 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM anticipos WHERE idcheque = :c"), {{"c", p.IDCheque}}), 0);
    }
}

// The panel is given no check, so the refusal comes from the posting itself, when the save is
// already under way. The count of written rows must then be back at its first value, and the
// sentence is the one importesDeposito gives for this pair.
TEST_F(DepositosComisiones, APesoDepositFromADollarAccountLeavesNothing) {
    const qint64 antes = escritos();
    DepositoGarantia d = deposito("Pesos", "100");
    Pago p = chequeDolares(820, "100", "19.5");
    PanelFn panel;
    panel.posta = [&](Pago &pp) { ContabilizarDepositosGarantia(pp, d); };
    EXPECT_FALSE(guarda(p, panel));
    EXPECT_EQ(p.Errores,
              QStringLiteral("No puede registrar un anticipo en Moneda Nacional, con el banco en Dólares. "));
    EXPECT_EQ(escritos(), antes);
}

// Rents and refunds share one posting and differ in the class handed to it, which decides the
// document mark and the sentence of the check. The account must be given by the caller, and the
// whole amount is charged to it.
TEST_F(DepositosComisiones, RentsAndRefundsChargeTheirSubaccount) {
    struct Caso {
        const ClaseCargoSubcuenta &clase;
        const char *mayor, *documento;
    };
    const Caso casos[] = {{ClaseCargoSubcuenta::RentasAnticipadas(), "RENTAS ANTICIPADAS", "Ren Ant"},
                          {ClaseCargoSubcuenta::DevolucionCliente(), "OTROS INGRESOS", "Dev Cte"}};
    int numero = 830;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.documento);
        const int cuenta = subcuenta(k.mayor, "INMOBILIARIA SUR");
        PanelFn panel;
        panel.revisa = [&](Pago &) { return RevisaCargoSubcuenta(k.clase, pesos("2500"), cuenta); };
        panel.posta = [&](Pago &pp) {
            ContabilizarCargoSubcuenta(pp, k.clase, pesos("2500"), cuenta, QStringLiteral("INMOBILIARIA SUR"));
        };
        Pago p = cheque(numero++, "2500");
        ASSERT_TRUE(guarda(p, panel)) << p.Errores.toStdString();
        balanceado(p, "2500");
        EXPECT_EQ(movido(p.IDCheque, "Cargo", cuenta), pesos("2500"));
        // The count looks at mark and account without the cheque, so it holds only while no other
        // posting with that mark touches the subaccount.
        EXPECT_EQ(
            uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = :d AND idcuentacontable = :k"),
                {{"d", QString::fromLatin1(k.documento)}, {"k", cuenta}}),
            1);
        EXPECT_GT(uno(QStringLiteral("SELECT idtipooperacion FROM \"cheques detalles\" WHERE idcheque = :c"),
                      {{"c", p.IDCheque}}),
                  0);
    }
}

TEST_F(DepositosComisiones, ACommissionPaysItsShareOfIVA) {
    // The commission is tied to the first invoice by a subquery, which would give a null id on a
    // database without invoices.
    ASSERT_GT(int(uno(QStringLiteral("SELECT MIN(idfactura) FROM facturas"))), 0);
    // The local variable hides the method of the same name from its own initialiser onwards, so
    // the call needs this->.
    const int comision = this->comision(1, "862.07", "160", "1000");
    const int cuentaVendedor = this->cuentaVendedor();
    // Asks the view again at each use, since the balance is compared once after the payment and
    // once after its deletion.
    const auto saldo = [&] { return saldoComision(comision); };
    // Half of the commission is paid, so half of its IVA moves: 160 × 500 ÷ 1,000 = 80.00.
    const FilaComision fila = filaComision(comision, "1000", "160", "500");
    PanelFn panel;
    panel.revisa = [&](Pago &pp) { return RevisaComisiones({fila}, pp.FechaCaptura.date()); };
    panel.posta = [&](Pago &pp) { ContabilizarComisiones(pp, {fila}); };
    Pago p = cheque(840, "500");
    ASSERT_TRUE(guarda(p, panel)) << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
    // The movement is larger than the cheque: 500.00 to the salesman and 80.00 of IVA on one side,
    // 500.00 from the bank and 80.00 of IVA on the other.
    balanceado(p, "580");
    EXPECT_EQ(movido(p.IDCheque, "Abono", iva16), pesos("80"));
    EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16), pesos("80"));
    EXPECT_EQ(movido(p.IDCheque, "Cargo", cuentaVendedor), pesos("500"));
    EXPECT_EQ(saldo(), pesos("500"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"comisiones registro\" WHERE idcheque = :c AND "
                                 "estadoregistro = 'Pendiente de pago'"),
                  {{"c", p.IDCheque}}),
              1);
    // Deleting the cheque must return the 500.00 to the balance, from 500.00 back to 1,000.00.
    EXPECT_GT(f().EliminarCheque(p.IDCheque), 0);
    EXPECT_EQ(saldo(), pesos("1000"));
}

// A commission of 1,000.00 with 137.93 IVA paid in three cheques: each
// moves 137.93 × paid ÷ 1,000.00 rounded once to cents, 137.93 × 333.33 ÷
// 1,000 = 45.9763, 45.98 twice; the one that settles it takes 137.93 −
// 91.96 = 45.97 (its own share, 45.9776, would be 45.98 and leave −0.01 in
// "IVA por recuperar"), so the three add up to the commission's IVA.
TEST_F(DepositosComisiones, TheChequeThatSettlesACommissionTakesWhatIsLeftOfItsIVA) {
    const int comision = this->comision(2, "862.07", "137.93", "1000");
    const struct {
        const char *importe, *iva;
    } cheques[] = {{"333.33", "45.98"}, {"333.33", "45.98"}, {"333.34", "45.97"}};
    int numero = 850;
    Currency movidoTotal;
    for (const auto &c : cheques) {
        // Built inside the loop because the balance decides which cheque settles. It reads
        // 1,000.00, then 666.67, then 333.34, and only the last equals the amount paid.
        const FilaComision fila = filaComision(comision, "1000", "137.93", c.importe);
        PanelFn panel;
        panel.revisa = [&](Pago &pp) { return RevisaComisiones({fila}, pp.FechaCaptura.date()); };
        panel.posta = [&](Pago &pp) { ContabilizarComisiones(pp, {fila}); };
        Pago p = cheque(++numero, c.importe);
        ASSERT_TRUE(guarda(p, panel)) << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
        EXPECT_EQ(movido(p.IDCheque, "Abono", iva16), pesos(c.iva)) << c.importe;
        EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16), pesos(c.iva)) << c.importe;
        movidoTotal += movido(p.IDCheque, "Abono", iva16);
    }
    EXPECT_EQ(saldoComision(comision), Currency());
    EXPECT_EQ(movidoTotal, pesos("137.93"));
}

}  // namespace
}  // namespace qv::test
