// Transfers between own bank accounts on the demo firm: the four pairs of
// currencies as balanced movements, each with its voucher in the
// destination's deposit of the month and the payment's bank line linked to
// it; a second transfer of the month takes the next voucher of the same
// deposit; a failure at any write leaves no deposit nor voucher; deleting the
// payment deletes its voucher, unless a bank statement already uses it; two
// users transferring at once, each in a process of its own, never share a
// voucher number.
#include "payments/Traspasos.h"
#include "tests/payments/PagosVariosFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Simultaneos.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

// Pure arithmetic, no database. In the mixed pairs the peso side is multiplied or divided by the
// rate: 2000 / 20 = 100 dollars, 100 * 19.5 = 1950 pesos. The fluctuation is the gap between both
// figures, 1900 and 1850. Between two peso accounts the converted amount stays 0 and the voucher
// takes the typed amount. Between two dollar accounts the voucher and the cargo keep the 100
// dollars while the converted amount carries the 1950 pesos.
TEST(ImportesTraspaso, EachPairOfCurrencies) {
    struct Caso {
        bool origenPesos, destinoPesos;
        const char *importe, *tc, *destino, *fluct, *diferencia, *ficha, *cargo;
    };
    // The last row pins the rounding: 2000.005 / 20 comes back as 100, the fluctuation 1900.005 is
    // rounded up to 1900.01, and the remainder 2000.005 - 100 - 1900.01 = -0.005 is reported as
    // the difference instead of being lost.
    const Caso casos[] = {
        {true, true, "1500", "0", "0", "0", "0", "1500", "1500"},
        {true, false, "2000", "20", "100", "1900", "0", "100", "100"},
        {false, true, "100", "19.5", "1950", "1850", "0", "1950", "1950"},
        {false, false, "100", "19.5", "1950", "1850", "0", "100", "100"},
        {true, false, "2000.005", "20", "100", "1900.01", "-0.005", "100", "100"},
    };
    for (const Caso &k : casos) {
        const ImportesTraspaso r = importesTraspaso(k.origenPesos, k.destinoPesos, k.origenPesos == k.destinoPesos,
                                                    pesos(k.importe), pesos(k.tc));
        SCOPED_TRACE(k.importe);
        EXPECT_EQ(r.destino, pesos(k.destino));
        EXPECT_EQ(r.fluctuacion, pesos(k.fluct));
        EXPECT_EQ(r.diferencia, pesos(k.diferencia));
        EXPECT_EQ(r.ficha, pesos(k.ficha));
        EXPECT_EQ(r.cargo, pesos(k.cargo));
    }
}

// An empty sentence means the transfer is accepted, so the first case proves the starting data
// valid and each later refusal comes from its own change alone.
TEST(RevisaTraspaso, EachRefusalWithItsSentence) {
    Pago p;
    p.IDMonedaBanco = 1;
    p.TipoMonedaBanco = QStringLiteral("Pesos");
    Traspaso bueno;
    bueno.idCuentaDestino = 9;
    bueno.idMonedaDestino = 1;
    bueno.conImporte = true;
    struct Caso {
        std::function<void(Pago &, Traspaso &)> cambia;
        const char *mensaje;
    };
    // A dollar source asks for a rate even when both currency ids are equal, and so do two
    // different ids. With the rate given, the last case is still refused because the amount in the
    // destination's currency was never filled in.
    const Caso casos[] = {
        {[](Pago &, Traspaso &) {}, ""},
        {[](Pago &, Traspaso &t) { t.idCuentaDestino = 0; }, "Debe seleccionar la cuenta de traspaso"},
        {[](Pago &, Traspaso &t) { t.conImporte = false; }, "Debe capturar la cantidad del traspaso"},
        {[](Pago &q, Traspaso &t) {
             q.TipoMonedaBanco = QStringLiteral("Dólares");
             t.conTipoCambio = false;
         },
         "Debe capturar el tipo de cambio del traspaso"},
        {[](Pago &, Traspaso &t) { t.idMonedaDestino = 2; }, "Debe capturar el tipo de cambio del traspaso"},
        {[](Pago &, Traspaso &t) {
             t.idMonedaDestino = 2;
             t.conTipoCambio = true;
         },
         "Debe mostrarse la cantidad de traspaso al tipo de cambio"},
    };
    for (const Caso &k : casos) {
        // Fresh copies per case, since the lambda alters them and a change must not leak into the
        // next row.
        Pago q = p;
        Traspaso t = bueno;
        k.cambia(q, t);
        EXPECT_EQ(RevisaTraspaso(q, t), QString::fromUtf8(k.mensaje)) << k.mensaje;
    }
}

// Adds three destination accounts to the base fixture and the helpers that build both ends of a
// transfer and save it through the same panel hooks, so the tests below differ in data and not in
// procedure.
class Traspasos : public PagosVarios {
protected:
    void SetUp() override {
        PagosVarios::SetUp();
        // A skip raised in the base only returns from the base's SetUp, so it has to be asked for
        // here before the accounts are created.
        if (IsSkipped()) return;
        dolares = bancoDolares();
        pesos2 = cuentaBanco("3", "Pesos");
        dolares2 = cuentaBanco("4", "Dólares");
    }
    // The cheque helper already gives a peso account. For dollars the account, its currency name,
    // its currency id and its fluctuation account change together, because the check looks at the
    // currency fields and the posting credits the fluctuation account.
    Pago origen(bool enPesos, int numero, const char *importe) {
        Pago p = cheque(numero, importe);
        p.IDMonedaBanco = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        if (enPesos) return p;
        p.IDBancoCuenta = dolares;
        p.TipoMonedaBanco = QStringLiteral("Dólares");
        p.IDMonedaBanco = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        p.IDCuentaFluctuacion = f().BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), dolares);
        return p;
    }
    // A rate of "0" stands for a rate not typed, so conTipoCambio stays false. The amount in the
    // destination's currency is not set here; a caller that crosses currencies fills it in, or
    // RevisaTraspaso refuses the transfer.
    Traspaso hacia(int cuenta, const char *moneda, const char *importe, const char *tc) {
        Traspaso t;
        t.idCuentaDestino = cuenta;
        t.nomCuentaDestino = QStringLiteral("DESTINO");
        t.tipoMonedaDestino = QString::fromUtf8(moneda);
        t.idMonedaDestino = f().IDMonedaPorTipo(t.tipoMonedaDestino);
        t.importe = pesos(importe);
        t.tipoCambio = pesos(tc);
        t.conImporte = true;
        t.conTipoCambio = !t.tipoCambio.isZero();
        return t;
    }
    // Both hooks hold the transfer by reference, which is enough because guarda is called before
    // this function returns. The payment is passed by reference too: callers read IDCheque,
    // IDFicha and the messages from it afterwards.
    bool transfiere(Pago &p, const Traspaso &t) {
        PanelFn panel;
        panel.revisa = [&](Pago &pp) { return RevisaTraspaso(pp, t); };
        panel.posta = [&](Pago &pp) { ContabilizarTraspasoCuenta(pp, t); };
        return guarda(p, panel);
    }
    // One figure for the four voucher and deposit tables, so that a row left in one of them shows
    // up when compared with the figure taken before.
    qint64 fichas() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM \"fichas deposito\") + (SELECT COUNT(*) FROM "
                           "\"fichas deposito detalles\") + (SELECT COUNT(*) FROM \"depositos detalles\") + "
                           "(SELECT COUNT(*) FROM depositos)"));
    }
    int dolares = 0, pesos2 = 0, dolares2 = 0;
};

TEST_F(Traspasos, TheFourPairsOfCurrenciesWithTheirVoucher) {
    struct Caso {
        bool origenPesos;
        bool destinoPesos;
        const char *importe, *tc, *cargo, *fluctDestino, *fluctOrigen, *ficha, *balance;
    };
    // The balance is in pesos and must come out equal on both sides. Pesos to dollars: 100 + 1900
    // = 2000 in the cargo. Dollars to pesos: 100 + 1850 = 1950 in the abono. Dollars to dollars:
    // 100 + 1850 on each side, so both fluctuation accounts are used.
    const Caso casos[] = {
        {true, true, "1500", "0", "1500", "0", "0", "1500", "1500"},
        {true, false, "2000", "20", "100", "1900", "0", "100", "2000"},
        {false, true, "100", "19.5", "1950", "0", "1850", "1950", "1950"},
        {false, false, "100", "19.5", "100", "1850", "1850", "100", "1950"},
    };
    // Each pair gets a cheque number of its own, as all four payments stay saved in the same firm.
    int numero = 900;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.importe);
        const int destino = k.destinoPesos ? pesos2 : dolares2;
        Pago p = origen(k.origenPesos, numero++, k.importe);
        p.TipoCambio = pesos(k.tc);
        Traspaso t = hacia(destino, k.destinoPesos ? "Pesos" : "Dólares", k.importe, k.tc);
        // The amount the panel shows in the destination's currency.
        t.importeDestino =
            importesTraspaso(k.origenPesos, k.destinoPesos, k.origenPesos == k.destinoPesos, t.importe, t.tipoCambio)
                .destino;
        ASSERT_TRUE(transfiere(p, t)) << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
        balanceado(p, k.balance);
        EXPECT_EQ(movido(p.IDCheque, "Cargo", destino), pesos(k.cargo));
        if (!k.destinoPesos) {
            // Only a dollar destination has a fluctuation to check. The account is looked up with
            // the same call origen uses for the source, here for the destination bank account.
            EXPECT_EQ(movido(p.IDCheque, "Cargo", f().BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), destino)),
                      pesos(k.fluctDestino));
        }
        if (!k.origenPesos) {
            EXPECT_EQ(movido(p.IDCheque, "Abono", p.IDCuentaFluctuacion), pesos(k.fluctOrigen));
        }
        // The voucher sits in the destination's deposit of June, numbered 6.
        ASSERT_GT(p.IDFicha, 0);
        // The voucher total is in the destination's currency, so the peso to dollar case expects
        // 100 and not 2000. The query returns a raw integer, which fromRaw turns back into an
        // amount.
        EXPECT_EQ(Currency::fromRaw(uno(
                      QStringLiteral("SELECT f.totalficha FROM \"fichas deposito\" f JOIN depositos d ON d.iddeposito "
                                     "= f.iddeposito JOIN \"depositos detalles\" x ON x.idficha = f.idficha WHERE "
                                     "f.idficha = :f AND d.idbancocuenta = :c AND d.numdeposito = 6 AND d.mes = 6"),
                      {{"f", p.IDFicha}, {"c", destino}})),
                  pesos(k.ficha));
        // The link is read from the payment's own accounting lines: the one marked 'Ficha' must
        // carry the id of the voucher that the save left in the payment.
        EXPECT_EQ(uno(QStringLiteral("SELECT iddocumentoref2 FROM contabilidad WHERE documento = 'CH' AND "
                                     "iddocumento = :c AND documentoref2 = 'Ficha'"),
                      {{"c", p.IDCheque}}),
                  p.IDFicha);
        // The voucher has exactly one detail line against the source bank account.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito detalles\" WHERE idficha = :f AND "
                                     "idcuentacontable = :o"),
                      {{"f", p.IDFicha}, {"o", p.IDBancoCuenta}}),
                  1);
    }
}

TEST_F(Traspasos, ASecondTransferTakesTheNextVoucherAndDeletionRemovesIt) {
    Pago primero = origen(true, 950, "300");
    ASSERT_TRUE(transfiere(primero, hacia(pesos2, "Pesos", "300", "0"))) << primero.Errores.toStdString();
    Pago segundo = origen(true, 951, "200");
    ASSERT_TRUE(transfiere(segundo, hacia(pesos2, "Pesos", "200", "0"))) << segundo.Errores.toStdString();
    const auto numero = [&](int ficha) {
        return uno(QStringLiteral("SELECT numficha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", ficha}});
    };
    const auto deposito = [&](int ficha) {
        return uno(QStringLiteral("SELECT iddeposito FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", ficha}});
    };
    // Numbering starts at 1 within the deposit, and the deposit's total follows its vouchers: 300
    // + 200 = 500 here, back to 300 once the second one is deleted.
    EXPECT_EQ(numero(primero.IDFicha), 1);
    EXPECT_EQ(numero(segundo.IDFicha), 2);
    EXPECT_EQ(deposito(primero.IDFicha), deposito(segundo.IDFicha));
    const qint64 iddeposito = deposito(primero.IDFicha);
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT totaldeposito FROM depositos WHERE iddeposito = :d"),
                                    {{"d", iddeposito}})),
              pesos("500"));

    // A bank statement that matched the voucher keeps the payment.
    exec(QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, idficha) VALUES (1, "
                        "'2024-06-30', :f)"),
         {{"f", segundo.IDFicha}});
    // A negative result is the refusal, and the voucher must still hold its number. The statement
    // row is then removed so that the same call can succeed, which shows that this row alone was
    // the obstacle.
    EXPECT_LT(f().EliminarCheque(segundo.IDCheque), 0);
    EXPECT_EQ(numero(segundo.IDFicha), 2);
    exec(QStringLiteral("DELETE FROM \"estados cuenta detalles\" WHERE idficha = :f"), {{"f", segundo.IDFicha}});

    EXPECT_GT(f().EliminarCheque(segundo.IDCheque), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", segundo.IDFicha}}),
        0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito detalles\" WHERE idficha = :f"),
                  {{"f", segundo.IDFicha}}),
              0);
    EXPECT_EQ(numero(primero.IDFicha), 1);
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT totaldeposito FROM depositos WHERE iddeposito = :d"),
                                    {{"d", iddeposito}})),
              pesos("300"));
}

// Round n makes the n-th write fail. Every round must end unsaved, so the test also requires at
// least nine writes: with fewer, the last round would meet no failure and be saved. Both counts
// are compared with the figures taken before the loop, so leftovers of an earlier round would show
// too.
TEST_F(Traspasos, AFailureAtAnyWriteLeavesNoVoucher) {
    const qint64 antes = escritos(), antesFichas = fichas();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        Pago p = origen(true, 960 + n, "400");
        p.FallaEnEscritura = n;
        EXPECT_FALSE(transfiere(p, hacia(pesos2, "Pesos", "400", "0")));
        EXPECT_EQ(escritos(), antes);
        EXPECT_EQ(fichas(), antesFichas);
    }
}

// ---- Two users at once -------------------------------------------------

const char *const VariableTraspasosHijo = "QV_TRASPASOS_HIJO";
// Shared by the child, which makes this many transfers, and the parent, which expects twice as
// many vouchers. It must stay below 100, the distance between the two users' first cheque numbers.
constexpr int TraspasosPorUsuario = 8;

// The child half of the next test: the transfers of one user into the
// destination account its parent names, on the parent's firm.  Skipped in a
// normal run, before any database is made.
class TraspasoHijo : public Traspasos {
protected:
    void SetUp() override {
        // Seven lines are expected: three for the connection, then the database, the user name,
        // the destination account and the first cheque number. An unset variable splits into a
        // single empty item, so a normal run falls under seven and is skipped.
        destino = qEnvironmentVariable(VariableTraspasosHijo).split(u'\n');
        if (destino.size() < 7) GTEST_SKIP() << "solo como proceso hijo";
        Traspasos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // From here on the parent's firm (a copy of the same demo firm: its
        // demo bank account has the same id).
        dbm().cnnAdministrativo.disconnect();
        database::DatabaseBuilder::connect(dbm().cnnAdministrativo, {destino[0], destino[1], destino[2]}, destino[3]);
        dbm().NomUsuario = destino[4];
        // The query object is rebuilt after the reconnection, and the plain pointer must be set
        // again because replacing the owner destroys the object it pointed to.
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
    }
    QStringList destino;
};

// The parent starts this test by its full name, so renaming it means changing the string there.
// The destination account comes from the parent and not from this fixture's own pesos2, which was
// created in the child's firm.
TEST_F(TraspasoHijo, Guarda) {
    const int cuenta = destino[5].toInt(), primerCheque = destino[6].toInt();
    for (int i = 0; i < TraspasosPorUsuario; ++i) {
        Pago p = origen(true, primerCheque + i, "100");
        ASSERT_TRUE(transfiere(p, hacia(cuenta, "Pesos", "100", "0")))
            << p.Errores.toStdString() << p.Avisos.join(' ').toStdString();
        ASSERT_GT(p.IDFicha, 0);
    }
}

TEST_F(Traspasos, TwoUsersTransferringAtOnceNeverShareAVoucherNumber) {
    const QStringList fallas = enProcesos(
        2, QStringLiteral("TraspasoHijo.Guarda"), VariableTraspasosHijo,
        [&](int p) {
            return destinoHijo(endpoint(), {QStringLiteral("usuario%1").arg(p), QString::number(pesos2),
                                            QString::number(2000 + 100 * p)});
        },
        180000);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    // The text passed in is a column expression, which cannot be a bound value, so it is placed in
    // the query with arg.
    const auto deLaCuenta = [&](const char *que) {
        return uno(QStringLiteral("SELECT %1 FROM \"fichas deposito\" f JOIN depositos d ON d.iddeposito = "
                                  "f.iddeposito WHERE d.idbancocuenta = :c AND d.ejercicio = 2024 AND d.mes = 6")
                       .arg(QString::fromLatin1(que)),
                   {{"c", pesos2}});
    };
    // Every voucher landed in the month's one deposit, each with its number.
    EXPECT_EQ(deLaCuenta("COUNT(*)"), 2 * TraspasosPorUsuario);
    // With 8 transfers each, 16 vouchers, 16 distinct numbers and a highest number of 16 together
    // mean the sequence has neither repeats nor gaps. The two distinct users show that both
    // processes really contributed.
    EXPECT_EQ(deLaCuenta("COUNT(DISTINCT f.numficha)"), 2 * TraspasosPorUsuario);
    EXPECT_EQ(deLaCuenta("COUNT(DISTINCT f.iddeposito)"), 1);
    EXPECT_EQ(deLaCuenta("COUNT(DISTINCT f.usuario)"), 2);
    EXPECT_EQ(deLaCuenta("MAX(f.numficha)"), 2 * TraspasosPorUsuario);
}

// Each procedure call of the transfer refused in turn: neither the payment
// nor its voucher is saved, and no table keeps anything of them.
TEST_F(Traspasos, ARefusalAtAnyProcedureCallLeavesNothing) {
    Pago p;
    bool guardado = false;
    const int pasos = rechazaCadaPaso(
        f().Conexion(), [&] { p = origen(true, 990, "400"); },
        [&] { guardado = transfiere(p, hacia(pesos2, "Pesos", "400", "0")); },
        [&](const PasoRechazado &) { EXPECT_FALSE(guardado); });
    // The minimum keeps the test from passing without having refused anything, and the final true
    // shows that the last attempt, with no call refused, was saved.
    EXPECT_GE(pasos, 4);
    EXPECT_TRUE(guardado);
}

}  // namespace
}  // namespace qv::test
