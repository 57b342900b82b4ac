// The statement save line by line: each movement code stores its line with
// the documents and balanced movements it asks for, in one unit of work; a
// failing line leaves nothing of the save.
#include "data/TfuncPrestamos.h"
#include "data/Tqry.h"
#include "platform/money/AmountText.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Rechazos.h"
#include "treasury/AltaCuentaBanco.h"
#include "treasury/GuardadoEstadoCuenta.h"

#include "platform/db/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <optional>

namespace {

using qv::Currency;
using qv::treasury::EstadoCuenta;
using qv::treasury::GuardadoEstadoCuenta;
using qv::treasury::LineaEstadoCuenta;

Currency pesos(const char *t) {
    return qv::importeDeTexto(QString::fromLatin1(t));
}

class GuardadoEstado : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        e.idCuentaBanco =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1")));
        e.nomBanco = QStringLiteral("BANCO DEMOSTRACION");
        e.cuentaBancaria = QStringLiteral("0123456789");
        e.ejercicio = 2024;
        e.mes = 3;
        e.porcIVA = pesos("16");
        e.idEstadoCuenta = f().AltaEstadoCuenta(e.idCuentaBanco, 2024, 3, {}, {});
        // The IVA subaccount of the rate, where the chart lacks it.
        const qint64 iva =
            uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                               "nomcuentafijo = 'IVA RECUPERADO' AND esctamayor = 1"));
        if (f().IDSubCuentaPorNomFijo(int(iva), QStringLiteral("16")) <= 0) subcuenta(iva, QStringLiteral("16"));
        primerMovimiento = uno(QStringLiteral("SELECT COALESCE(MAX(idcontabilidad), 0) FROM contabilidad"));
    }
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    void subcuenta(qint64 mayor, const QString &nombre) {
        qv::db::Query q(
            business(),
            QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, "
                           "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, "
                           "idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, usuario) "
                           "SELECT idempresa, idsucursal, nivelcuenta + 1, 98, 98, numcuentacontable || '.98', :n, :n, "
                           "naturaleza, tipocuenta, idcuentacontable, idcuentacontable, idctatitulo, 0, 0, 1, 'prueba' "
                           "FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :m"));
        q.bind(QStringLiteral("n"), nombre).bind(QStringLiteral("m"), mayor);
        q.exec();
    }
    LineaEstadoCuenta linea(const char *fijo, int dia, const char *cargo, const char *abono) {
        LineaEstadoCuenta l;
        l.dia = dia;
        l.tipoMovimientoFijo = QString::fromLatin1(fijo);
        l.idTipoMovimiento = f().IDTipoMovimientoPorFijo(l.tipoMovimientoFijo);
        l.tipoMovimiento = QString::fromLatin1(fijo);
        l.cargo = pesos(cargo);
        l.abono = pesos(abono);
        l.referencia = QStringLiteral("REF");
        return l;
    }
    // The movements written by the test, by account, as "Cargo 100.00" texts.
    QStringList movimientos(int cuenta) {
        qv::db::Query q(business(),
                        QStringLiteral("SELECT tipomovimiento, importe FROM contabilidad WHERE idcontabilidad > :p "
                                       "AND idcuentacontable = :c ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("p"), primerMovimiento).bind(QStringLiteral("c"), cuenta);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r << q.field(QStringLiteral("tipomovimiento")).asString() + u' ' +
                     q.field(QStringLiteral("importe")).asCurrency().toString(2);
        return r;
    }
    qint64 descuadrados() {
        return uno(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT nummovimiento FROM contabilidad WHERE idcontabilidad > :p "
                           "GROUP BY nummovimiento HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe "
                           "ELSE -importe END) <> 0) x"),
            {{"p", primerMovimiento}});
    }
    int cuenta(const char *mayor, const char *sub) {
        if (QByteArray(sub) == "Comisiones bancarias") mayor = "GASTOS FINANCIEROS";  // where the demo chart keeps it
        return f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QString::fromLatin1(mayor)), QString::fromLatin1(sub));
    }

    std::unique_ptr<Tqry> qry_;
    EstadoCuenta e;
    qint64 primerMovimiento = 0;
};

// A link from the line to the payment or voucher it generated that touches no
// row (the line moved away meanwhile) fails the line: reconciliation would
// show the movement twice.  Commission, interest and incoming transfer.
TEST_F(GuardadoEstado, ALinkThatTouchesNoRowRefusesTheLine) {
    qv::test::trasCadaAlta(business(), QStringLiteral("estados cuenta detalles"),
                           QStringLiteral("NEW.referencia = 'MOVIDA'"),
                           QStringLiteral("UPDATE \"estados cuenta detalles\" SET idestadocuenta = -1 WHERE "
                                          "idestadocuentadetalle = NEW.idestadocuentadetalle"));
    for (const char *fijo : {"COM.", "INT.GAN"}) {
        SCOPED_TRACE(fijo);
        const qint64 antes =
            uno(QStringLiteral("SELECT (SELECT COUNT(*) FROM cheques) + (SELECT COUNT(*) FROM "
                               "\"fichas deposito\") + (SELECT COUNT(*) FROM contabilidad)"));
        std::vector<LineaEstadoCuenta> l{QByteArray(fijo) == "COM." ? linea(fijo, 4, "100", "0")
                                                                    : linea(fijo, 4, "0", "10")};
        l[0].referencia = QStringLiteral("MOVIDA");
        GuardadoEstadoCuenta g(e);
        ASSERT_EQ(g.valida(l), QString());
        EXPECT_TRUE(g.guarda(l).startsWith(
            QStringLiteral("No se ligó la línea del estado de cuenta con el movimiento que generó. ")));
        EXPECT_EQ(l[0].idEstadoCtaDetalle, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT (SELECT COUNT(*) FROM cheques) + (SELECT COUNT(*) FROM "
                                     "\"fichas deposito\") + (SELECT COUNT(*) FROM contabilidad)")),
                  antes);
    }
}

TEST_F(GuardadoEstado, CommissionWithIVAIsOneStatementPaymentWithBalancedMovements) {
    std::vector<LineaEstadoCuenta> l{linea("COM.", 4, "100", "0"), linea("IVA", 4, "16", "0")};
    GuardadoEstadoCuenta g(e);
    ASSERT_EQ(g.valida(l), QString());
    ASSERT_EQ(g.guarda(l), QString());
    ASSERT_GT(l[0].idEstadoCtaDetalle, 0);
    ASSERT_GT(l[0].idCheque, 0);
    EXPECT_EQ(l[1].idCheque, l[0].idCheque);  // the IVA line shares its commission's payment
    EXPECT_EQ(uno(QStringLiteral("SELECT idcheque FROM \"estados cuenta detalles\" WHERE idestadocuentadetalle = :d"),
                  {{"d", l[1].idEstadoCtaDetalle}}),
              l[0].idCheque);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalcheque FROM cheques WHERE idcheque = :c AND tipocheque = 'EDO CTA' "
                                 "AND numcheque = 1"),
                  {{"c", l[0].idCheque}}),
              1160000);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques detalles\" WHERE idcheque = :c"), {{"c", l[0].idCheque}}),
        2);
    EXPECT_EQ(movimientos(e.idCuentaBanco), (QStringList{"Abono 100.00", "Abono 16.00"}));
    EXPECT_EQ(movimientos(cuenta("GASTOS ADMINISTRATIVOS", "Comisiones bancarias")), QStringList{"Cargo 100.00"});
    EXPECT_EQ(movimientos(cuenta("IVA RECUPERADO", "16")), QStringList{"Cargo 16.00"});
    EXPECT_EQ(descuadrados(), 0);

    // A second commission of the month takes payment number 2.
    std::vector<LineaEstadoCuenta> otra{linea("COM.", 9, "30", "0")};
    ASSERT_EQ(g.guarda(otra), QString());
    EXPECT_EQ(uno(QStringLiteral("SELECT numcheque FROM cheques WHERE idcheque = :c"), {{"c", otra[0].idCheque}}), 2);
}

// One line in; its rows and balanced movements out.
TEST_F(GuardadoEstado, EachDepositCodeWritesItsVoucherAndMovements) {
    struct Caso {
        const char *fijo, *abono, *iva;
        bool porDia;
        int deposito;  // the deposit's number
        const char *mayor, *sub;
        qint64 ficha;  // the voucher's total
        QStringList contra;
    };
    const Caso casos[] = {
        {"INT.GAN", "12.34", nullptr, false, 3, "PRODUCTOS FINANCIEROS", "Intereses ganados", 123400, {"Abono 12.34"}},
        {"INT.GAN", "12.34", nullptr, true, 5, "PRODUCTOS FINANCIEROS", "Intereses ganados", 123400, {"Abono 12.34"}},
        {"REEMB. COM.", "50", "8", false, 3, "GASTOS ADMINISTRATIVOS", "Comisiones bancarias", 580000, {"Abono 50.00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.fijo) + (c.porDia ? " por dia" : ""));
        primerMovimiento = uno(QStringLiteral("SELECT COALESCE(MAX(idcontabilidad), 0) FROM contabilidad"));
        e.depositoPorDia = c.porDia;
        std::vector<LineaEstadoCuenta> l{linea(c.fijo, 5, "0", c.abono)};
        l[0].referencia = QString::number(c.deposito) + QString::fromLatin1(c.fijo);
        if (c.iva) l.push_back(linea("IVA", 5, "0", c.iva));
        GuardadoEstadoCuenta g(e);
        ASSERT_EQ(g.guarda(l), QString());
        ASSERT_GT(l[0].idFicha, 0);
        EXPECT_EQ(
            uno(QStringLiteral("SELECT d.numdeposito FROM \"fichas deposito\" f JOIN depositos d ON d.iddeposito = "
                               "f.iddeposito WHERE f.idficha = :f"),
                {{"f", l[0].idFicha}}),
            c.deposito);
        EXPECT_EQ(
            uno(QStringLiteral("SELECT totalficha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", l[0].idFicha}}),
            c.ficha);
        EXPECT_EQ(
            uno(QStringLiteral("SELECT idficha FROM \"estados cuenta detalles\" WHERE idestadocuentadetalle = :d"),
                {{"d", l[0].idEstadoCtaDetalle}}),
            l[0].idFicha);
        EXPECT_EQ(movimientos(e.idCuentaBanco),
                  QStringList{QStringLiteral("Cargo ") + Currency::fromRaw(c.ficha).toString(2)});
        EXPECT_EQ(movimientos(cuenta(c.mayor, c.sub)), c.contra);
        if (c.iva) {
            EXPECT_EQ(movimientos(cuenta("IVA RECUPERADO", "16")), QStringList{"Abono 8.00"});
        }
        EXPECT_EQ(descuadrados(), 0);
    }
}

TEST_F(GuardadoEstado, TransferToAnotherOwnAccountIsMirroredOnItsStatement) {
    qv::treasury::CuentaBancoNueva n;
    n.numBanco = 2;
    n.nomBanco = QStringLiteral("BANORTE");
    n.idMoneda = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
    n.cuentaBancaria = QStringLiteral("5555");
    n.fechaRegistro = QDateTime(QDate(2024, 1, 2), QTime());
    ASSERT_GT(qv::treasury::registraCuentaBanco(n), 0);
    const int otra = int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 2")));
    std::vector<LineaEstadoCuenta> l{linea("TRAS INTERB SAL", 7, "500", "0")};
    l[0].idBancoCuentaSal = otra;
    GuardadoEstadoCuenta g(e);
    ASSERT_EQ(g.guarda(l), QString());
    EXPECT_EQ(movimientos(e.idCuentaBanco), QStringList{"Abono 500.00"});
    EXPECT_EQ(movimientos(otra), QStringList{"Cargo 500.00"});
    EXPECT_EQ(descuadrados(), 0);
    // The other account: a voucher of 500.00 without movements of its own, and the incoming line.
    EXPECT_EQ(uno(QStringLiteral("SELECT f.totalficha FROM \"fichas deposito\" f JOIN depositos d ON d.iddeposito = "
                                 "f.iddeposito WHERE d.idbancocuenta = :o"),
                  {{"o", otra}}),
              5000000);
    qv::db::Query q(
        business(),
        QStringLiteral("SELECT d.abono, d.referencia, d.idcheque, d.idficha FROM \"estados cuenta detalles\" d "
                       "JOIN \"estados cuenta\" e ON e.idestadocuenta = d.idestadocuenta "
                       "WHERE e.idbancocuenta = :o AND e.ejercicio = 2024 AND e.mes = 3"));
    q.bind(QStringLiteral("o"), otra);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("abono")).asCurrency(), pesos("500"));
    EXPECT_EQ(q.field(QStringLiteral("referencia")).asString(), QStringLiteral("De BANCO DEMOSTRACION - 6789"));
    EXPECT_EQ(q.field(QStringLiteral("idcheque")).asInteger(), l[0].idCheque);
    EXPECT_EQ(q.field(QStringLiteral("idficha")).asInteger(), l[0].idFicha);
}

TEST_F(GuardadoEstado, LinkOnlyCodesAndBankErrors) {
    std::vector<LineaEstadoCuenta> l{linea("CARGO DIVERSO", 2, "10", "0"), linea("ERROR BANCARIO", 3, "20", "20"),
                                     linea("PAGO PB", 4, "0", "300"), linea("INT.PB", 4, "0", "25")};
    const qint64 pagos = uno(QStringLiteral("SELECT COUNT(*) FROM cheques"));
    GuardadoEstadoCuenta g(e);
    ASSERT_EQ(g.valida(l), QString());
    ASSERT_EQ(g.guarda(l), QString());
    EXPECT_EQ(l[0].idCheque, 0);
    EXPECT_GT(l[1].idCheque, 0);
    // What the bank credits under the loan codes is only kept on the statement: no payment, no movement.
    for (int i : {2, 3}) {
        EXPECT_GT(l[i].idEstadoCtaDetalle, 0);
        EXPECT_EQ(l[i].idCheque, 0);
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques")), pagos + 1);
    // A bank error goes out and back on the bank account itself.
    EXPECT_EQ(movimientos(e.idCuentaBanco), (QStringList{"Abono 20.00", "Cargo 20.00"}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e"),
                  {{"e", e.idEstadoCuenta}}),
              4);
}

// The loan's charges on the statement: each a statement payment with the
// loan's register row (capital, or interest) and balanced movements; a line
// the loan month wrote (it carries its transfer) is only kept; without an
// active loan on the account the line is refused and nothing is written.
TEST_F(GuardadoEstado, LoanChargesArePaidFromTheStatement) {
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS CORTO PLAZO"));
    ASSERT_GT(mayor, 0);
    subcuenta(mayor, QStringLiteral("Crédito Demo"));
    const int cuentaPrestamo = f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("Crédito Demo"));
    ASSERT_GT(cuentaPrestamo, 0);
    const auto huella = [&] {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM cheques) + (SELECT COUNT(*) FROM contabilidad) + "
                           "(SELECT COUNT(*) FROM \"prestamos registro\") + "
                           "(SELECT COUNT(*) FROM \"estados cuenta detalles\")"));
    };
    const qint64 antes = huella();
    {
        std::vector<LineaEstadoCuenta> sinPrestamo{linea("PAGO PB", 5, "1000", "0")};
        GuardadoEstadoCuenta g(e);
        EXPECT_TRUE(g.guarda(sinPrestamo)
                        .contains(QStringLiteral("No se localizó el préstamo bancario activo de la cuenta. ")));
        EXPECT_EQ(huella(), antes);
    }
    const int prestamo = TfuncPrestamos(f()).AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Inicial"), e.idCuentaBanco, 1, QDate(2024, 1, 31).startOfDay(),
        QString(), QString(), Currency(), 0, pesos("5000"), pesos("5000"), Currency(), QDate(1900, 1, 1).startOfDay(),
        0, 0, cuentaPrestamo);
    ASSERT_GT(prestamo, 0) << f().MensajeError.toStdString();
    std::vector<LineaEstadoCuenta> l{linea("PAGO PB", 5, "1000", "0"), linea("INT.PB", 5, "150", "0")};
    GuardadoEstadoCuenta g(e);
    ASSERT_EQ(g.valida(l), QString());
    ASSERT_EQ(g.guarda(l), QString());
    // A line that already carries its transfer (as the loan month writes
    // them) is kept as it is.
    std::vector<LineaEstadoCuenta> ligada{linea("PAGO PB", 6, "700", "0")};
    ligada[0].idCheque = l[0].idCheque;
    ASSERT_EQ(g.guarda(ligada), QString());
    EXPECT_GT(ligada[0].idEstadoCtaDetalle, 0);
    EXPECT_EQ(ligada[0].idCheque, l[0].idCheque);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        ASSERT_GT(l[i].idCheque, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT idprestamo FROM \"estados cuenta detalles\" WHERE "
                                     "idestadocuentadetalle = :d AND idcheque = :c"),
                      {{"d", l[i].idEstadoCtaDetalle}, {"c", l[i].idCheque}}),
                  prestamo);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques detalles\" WHERE idcheque = :c AND "
                                     "idprestamo = :p AND idprestamoregistro > 0"),
                      {{"c", l[i].idCheque}, {"p", prestamo}}),
                  1);
    }
    const int intereses =
        f().IDSubCuentaPorNomFijoMayor(QStringLiteral("Intereses Bancarios"), QStringLiteral("GASTOS FINANCIEROS"));
    EXPECT_EQ(movimientos(e.idCuentaBanco), (QStringList{"Abono 1000.00", "Abono 150.00"}));
    EXPECT_EQ(movimientos(cuentaPrestamo), QStringList{"Cargo 1000.00"});
    EXPECT_EQ(movimientos(intereses), QStringList{"Cargo 150.00"});
    EXPECT_EQ(descuadrados(), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prestamos registro\" WHERE idprestamo = :p AND "
                                 "((amortcapital = :mil AND interes = 0) OR (amortcapital = 0 AND interes = :cien))"),
                  {{"p", prestamo}, {"mil", qlonglong(pesos("1000").raw())}, {"cien", qlonglong(pesos("150").raw())}}),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM vista_prestamos_datos_principales WHERE idprestamo = :p"),
                  {{"p", prestamo}}),
              pesos("4000").raw());

    // Removing a loan line takes the payment it made with it: its register
    // row and movements go, and the balance is what it was (5,000.00 lent,
    // 1,000.00 of capital paid back: 4,000.00; the 150.00 of interest never
    // lowered it).  A payment another line still names stays until that
    // line goes too.
    const auto existe = [&](int cheque) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c"), {{"c", cheque}});
    };
    ASSERT_GT(f().EliminarEstadoCtaDetalle(e.idEstadoCuenta, l[1].idEstadoCtaDetalle), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(existe(l[1].idCheque), 0);
    EXPECT_EQ(movimientos(intereses), QStringList{});
    EXPECT_EQ(movimientos(e.idCuentaBanco), QStringList{"Abono 1000.00"});
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM vista_prestamos_datos_principales WHERE idprestamo = :p"),
                  {{"p", prestamo}}),
              pesos("4000").raw());
    ASSERT_GT(f().EliminarEstadoCtaDetalle(e.idEstadoCuenta, l[0].idEstadoCtaDetalle), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(existe(l[0].idCheque), 1);  // the other line still names it
    ASSERT_GT(f().EliminarEstadoCtaDetalle(e.idEstadoCuenta, ligada[0].idEstadoCtaDetalle), 0)
        << f().MensajeError.toStdString();
    EXPECT_EQ(existe(l[0].idCheque), 0);
    EXPECT_EQ(movimientos(cuentaPrestamo), QStringList{});
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM vista_prestamos_datos_principales WHERE idprestamo = :p"),
                  {{"p", prestamo}}),
              pesos("5000").raw());
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(descuadrados(), 0);

    // With a second active loan on the account the statement cannot tell
    // which one the bank charged: refused, nothing written.
    const int otro = TfuncPrestamos(f()).AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Inicial"), e.idCuentaBanco, 2, QDate(2024, 2, 29).startOfDay(),
        QString(), QString(), Currency(), 0, pesos("2500"), pesos("2500"), Currency(), QDate(1900, 1, 1).startOfDay(),
        0, 0, cuentaPrestamo);
    ASSERT_GT(otro, 0) << f().MensajeError.toStdString();
    std::vector<LineaEstadoCuenta> dos{linea("PAGO PB", 7, "300", "0")};
    GuardadoEstadoCuenta h(e);
    EXPECT_TRUE(h.guarda(dos).contains(QStringLiteral("No se localizó el préstamo bancario activo de la cuenta. ")));
    EXPECT_EQ(huella(), antes);
}

// A reversal restates the commission and its IVA, then cancels that payment and
// posts the four reverse movements: the bank ends where it started.
TEST_F(GuardadoEstado, CommissionReversalCancelsItsPaymentAndReversesItsMovements) {
    std::vector<LineaEstadoCuenta> l{linea("COM.", 4, "100", "0"), linea("IVA", 4, "16", "0"),
                                     linea("CANCELACION COM", 4, "0", "100"), linea("IVA", 4, "0", "16")};
    l[2].referencia = QStringLiteral("CANC");
    GuardadoEstadoCuenta g(e);
    ASSERT_EQ(g.guarda(l), QString());
    EXPECT_EQ(g.avisos(), QStringList());
    ASSERT_GT(l[0].idCheque, 0);
    EXPECT_EQ(l[2].idCheque, l[0].idCheque);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c AND beneficiario = 'Cancelado'"),
                  {{"c", l[0].idCheque}}) +
                  uno(QStringLiteral("SELECT COUNT(*) FROM vista_cheques_datos_principales WHERE idcheque = :c AND "
                                     "estadoregistro <> 'Activo'"),
                      {{"c", l[0].idCheque}}),
              1);
    EXPECT_EQ(movimientos(e.idCuentaBanco),
              (QStringList{"Abono 100.00", "Abono 16.00", "Cargo 100.00", "Cargo 16.00"}));
    EXPECT_EQ(movimientos(cuenta("GASTOS ADMINISTRATIVOS", "Comisiones bancarias")),
              (QStringList{"Cargo 100.00", "Abono 100.00"}));
    EXPECT_EQ(descuadrados(), 0);
}

// A tax the bank withheld: declared, and paid by a statement payment charged to its advance account.
TEST_F(GuardadoEstado, BankTaxesAreDeclaredAndPaidFromTheStatement) {
    struct Caso {
        const char *fijo, *sub;
    };
    for (const Caso &c : {Caso{"IDE", "Anticipos IDE"}, Caso{"ISR BANCARIO", "Ret. ISR Bancos"}}) {
        SCOPED_TRACE(c.fijo);
        primerMovimiento = uno(QStringLiteral("SELECT COALESCE(MAX(idcontabilidad), 0) FROM contabilidad"));
        std::vector<LineaEstadoCuenta> l{linea(c.fijo, 10, "7.50", "0")};
        GuardadoEstadoCuenta g(e);
        ASSERT_EQ(g.guarda(l), QString());
        ASSERT_GT(l[0].idImpuesto, 0);
        EXPECT_EQ(
            uno(QStringLiteral("SELECT idimpuesto FROM \"estados cuenta detalles\" WHERE idestadocuentadetalle = :d"),
                {{"d", l[0].idEstadoCtaDetalle}}),
            l[0].idImpuesto);
        EXPECT_GT(
            uno(QStringLiteral("SELECT idcheque FROM \"estados cuenta detalles\" WHERE idestadocuentadetalle = :d"),
                {{"d", l[0].idEstadoCtaDetalle}}),
            0);
        EXPECT_EQ(movimientos(e.idCuentaBanco), QStringList{"Abono 7.50"});
        EXPECT_EQ(movimientos(cuenta("ANTICIPOS DE IMPUESTOS", c.sub)), QStringList{"Cargo 7.50"});
        EXPECT_EQ(descuadrados(), 0);
    }
}

// A line that fails undoes the whole save, the lines before it too: a
// statement half saved is not the bank's.
TEST_F(GuardadoEstado, AFailingLineLeavesNothingOfTheSave) {
    // Without "Comisiones bancarias" the commission cannot be paid.
    const int comisiones = cuenta("GASTOS ADMINISTRATIVOS", "Comisiones bancarias");
    ASSERT_GT(comisiones, 0);
    qv::db::Query q(business(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' "
                                               "WHERE idcuentacontable = :c"));
    q.bind(QStringLiteral("c"), comisiones);
    q.exec();
    const qint64 cheques = uno(QStringLiteral("SELECT COUNT(*) FROM cheques"));
    std::vector<LineaEstadoCuenta> l{linea("INT.GAN", 1, "0", "5"), linea("COM.", 4, "100", "0"),
                                     linea("IVA", 4, "16", "0")};
    GuardadoEstadoCuenta g(e);
    EXPECT_EQ(g.guarda(l), QStringLiteral("No se localizó la cuenta de Gastos. ; Fila(2)"));
    EXPECT_EQ(l[0].idEstadoCtaDetalle, 0);
    EXPECT_EQ(l[1].idEstadoCtaDetalle, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e"),
                  {{"e", e.idEstadoCuenta}}),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques")), cheques);
    EXPECT_EQ(movimientos(e.idCuentaBanco), QStringList{});
}

// Each procedure call of the save refused in turn: the statement's lines are
// not saved, no table keeps anything of them and the grid's lines are as
// they were.
TEST_F(GuardadoEstado, ARefusalAtAnyProcedureCallLeavesNothing) {
    std::vector<LineaEstadoCuenta> l;
    std::optional<GuardadoEstadoCuenta> g;
    QString mensaje;
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            l = {linea("INT.GAN", 1, "0", "5"), linea("COM.", 4, "100", "0"), linea("IVA", 4, "16", "0")};
            g.emplace(e);
        },
        [&] { mensaje = g->guarda(l); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_FALSE(mensaje.isEmpty());
            for (const LineaEstadoCuenta &x : l) EXPECT_EQ(x.idEstadoCtaDetalle, 0);
        });
    EXPECT_GE(pasos, 4);
    EXPECT_EQ(mensaje, QString());
}

// The rows a save writes, table by table in id order, every column but the
// creation time, each new row's id (and every reference to one) named by its
// table and place among the save's rows ("cheques#2"): two saves of the same
// lines read alike whatever ids the engine's sequences hand out; the
// numbering counters as they were left.
class FilasDelGuardado {
public:
    explicit FilasDelGuardado(qv::db::Connection &c) : c_(c) {
        for (const auto &[tabla, id] : tablas()) {
            qv::db::Query q(c_, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM \"%2\"").arg(id, tabla));
            q.open();
            antes_[tabla] = q.value(0).toLongLong();
        }
    }
    QStringList lee(std::vector<LineaEstadoCuenta> &lineas) {
        std::map<QString, std::map<qint64, QString>> nuevos;
        std::map<QString, std::vector<QStringList>> filas;
        for (const auto &[tabla, id] : tablas()) {
            qv::db::Query q(c_, QStringLiteral("SELECT * FROM \"%1\" WHERE %2 > :m ORDER BY %2").arg(tabla, id));
            q.bind(QStringLiteral("m"), antes_[tabla]);
            q.setFetchWhole(true);
            for (q.open(); !q.eof(); q.next()) {
                const qint64 v = q.field(id).asInt64();
                nuevos[tabla][v] = QStringLiteral("%1#%2").arg(tabla).arg(nuevos[tabla].size() + 1);
                QStringList fila;
                for (const QString &col : q.fieldNames())
                    if (col != QLatin1String("fechacreado")) fila << col << q.field(col).asString();
                filas[tabla].push_back(fila);
            }
        }
        // The columns that name a row of the save, and the tables they name.
        const std::map<QString, QStringList> refs{
            {QStringLiteral("idcheque"), {QStringLiteral("cheques")}},
            {QStringLiteral("idchequeregistro"), {QStringLiteral("cheques registro")}},
            {QStringLiteral("idgasto"), {QStringLiteral("gastos")}},
            {QStringLiteral("idestadocuentadetalle"), {QStringLiteral("estados cuenta detalles")}},
            {QStringLiteral("idchequedetalle"), {QStringLiteral("cheques detalles")}},
            {QStringLiteral("idgastodetalle"), {QStringLiteral("gastos detalles")}},
            {QStringLiteral("idcontabilidad"), {QStringLiteral("contabilidad")}},
            {QStringLiteral("idficha"), {QStringLiteral("fichas deposito")}},
            {QStringLiteral("iddeposito"), {QStringLiteral("depositos")}},
            {QStringLiteral("idfichadetalle"), {QStringLiteral("fichas deposito detalles")}}};
        const auto nombre = [&](const QString &col, const QString &v) {
            const auto r = refs.find(col);
            if (r == refs.end()) return v;
            for (const QString &t : r->second)
                if (const auto n = nuevos[t].find(v.toLongLong()); n != nuevos[t].end()) return n->second;
            return v;
        };
        // A ledger line names its document by the document's kind.
        const std::map<QString, QString> documentos{{QStringLiteral("CH"), QStringLiteral("idcheque")},
                                                    {QStringLiteral("RC"), QStringLiteral("iddeposito")},
                                                    {QStringLiteral("Ficha"), QStringLiteral("idficha")}};
        QStringList r;
        for (const auto &[tabla, id] : tablas())
            for (QStringList &fila : filas[tabla]) {
                const auto en = [&](const QString &col) { return fila.value(fila.indexOf(col) + 1); };
                for (qsizetype k = 0; k + 1 < fila.size(); k += 2) {
                    QString col = fila[k];
                    if (col == QLatin1String("iddocumento") || col == QLatin1String("iddocumentoref"))
                        col = documentos.count(en(col.mid(2))) ? documentos.at(en(col.mid(2))) : QString();
                    fila[k + 1] = nombre(col, fila[k + 1]);
                }
                r << tabla + u':' + fila.join(u'|');
            }
        for (const LineaEstadoCuenta &l : lineas)
            r << QStringLiteral("línea:%1|%2")
                     .arg(nombre(QStringLiteral("idestadocuentadetalle"), QString::number(l.idEstadoCtaDetalle)),
                          nombre(QStringLiteral("idcheque"), QString::number(l.idCheque)));
        qv::db::Query n(c_,
                        QStringLiteral("SELECT tabla, columna, ambito, ultimo FROM qv_numeradores ORDER BY 1, 2, 3"));
        for (n.open(); !n.eof(); n.next()) {
            QStringList ambito = n.value(2).toString().split(u';');
            for (QString &a : ambito)
                if (const qsizetype igual = a.indexOf(u'='); igual > 0)
                    a = a.left(igual + 1) + nombre(a.left(igual), a.mid(igual + 1));
            r << QStringLiteral("contador:%1|%2|%3|%4")
                     .arg(n.value(0).toString(), n.value(1).toString(), ambito.join(u';'), n.value(3).toString());
        }
        return r;
    }

private:
    static const std::vector<std::pair<QString, QString>> &tablas() {
        static const std::vector<std::pair<QString, QString>> t{
            {QStringLiteral("estados cuenta detalles"), QStringLiteral("idestadocuentadetalle")},
            {QStringLiteral("cheques"), QStringLiteral("idcheque")},
            {QStringLiteral("cheques registro"), QStringLiteral("idchequeregistro")},
            {QStringLiteral("gastos"), QStringLiteral("idgasto")},
            {QStringLiteral("gastos detalles"), QStringLiteral("idgastodetalle")},
            {QStringLiteral("cheques detalles"), QStringLiteral("idchequedetalle")},
            {QStringLiteral("depositos"), QStringLiteral("iddeposito")},
            {QStringLiteral("fichas deposito"), QStringLiteral("idficha")},
            {QStringLiteral("fichas deposito detalles"), QStringLiteral("idfichadetalle")},
            {QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad")}};
        return t;
    }
    qv::db::Connection &c_;
    std::map<QString, qint64> antes_;
};

// Runs of plain lines and commissions written together store what each
// line's own calls store: one month of mixed lines (a linked deposit with no
// reference, commissions with their IVA line, without one, followed by
// another commission whose charge they take as their IVA, at the end of the
// grid; an interest deposit through its own calls between two runs; a
// stored line kept) saved twice on the same state, line by line and packed,
// each save rolled back, every row and counter compared.
TEST_F(GuardadoEstado, PackedRunsWriteWhatTheLinesCallsWrite) {
    const auto captura = [&] {
        std::vector<LineaEstadoCuenta> l{
            linea("DEP.", 2, "0", "250"), linea("COM.", 4, "100", "0"), linea("IVA", 4, "16", "0"),
            linea("COM.", 5, "50", "0"),  linea("DEP.", 5, "0", "80"),  linea("INT.GAN", 6, "0", "5"),
            linea("COM.", 7, "30", "0"),  linea("IVA", 7, "4.80", "0"), linea("COM.", 8, "10", "0"),
            linea("COM.", 8, "20", "0"),  linea("DEP.", 9, "0", "1"),   linea("COM.", 9, "12.345", "0")};
        l[0].idFicha = 900077;  // a voucher the capture picked
        l[0].numero = QStringLiteral("15");
        l[0].referencia = QString();
        l[4].saldo = pesos("1234.56");
        l[10].idEstadoCtaDetalle = 999999;  // stored before: kept as it is
        for (std::size_t i = 0; i < l.size(); ++i) l[i].numero += QString::number(i);
        return l;
    };
    std::vector<QStringList> lecturas;
    for (const bool porLlamadas : {true, false}) {
        SCOPED_TRACE(porLlamadas ? "por llamadas" : "en lotes");
        qv::db::Transaction t(business());
        FilasDelGuardado filas(business());
        std::vector<LineaEstadoCuenta> l = captura();
        GuardadoEstadoCuenta g(e);
        g.porLlamadas = porLlamadas;
        ASSERT_EQ(g.guarda(l), QString());
        EXPECT_EQ(descuadrados(), 0);
        lecturas.push_back(filas.lee(l));
        t.rollback();
    }
    EXPECT_GT(lecturas[0].size(), 50);
    ASSERT_EQ(lecturas[1].size(), lecturas[0].size());
    for (qsizetype i = 0; i < lecturas[0].size(); ++i) EXPECT_EQ(lecturas[1][i], lecturas[0][i]);
}

// A month being saved is one the server's statistics have not seen: priced
// at a row, its own index was taken over the line's key, and linking each
// line read every line of the month (a month of 2,000 lines saved at
// 3,100 lines a second on PostgreSQL against 5,500 for the first month).
// Both roads link the new month's lines, and the statement that finds a
// line picks it by its key on either engine.
TEST_F(GuardadoEstado, ANewMonthsLinesAreFoundByTheirKeyNotByTheirMonth) {
    std::vector<LineaEstadoCuenta> marzo;
    for (int i = 0; i < 300; ++i) {
        marzo.push_back(linea("COM.", 1 + i % 28, "10", "0"));
        marzo.back().numero = QString::number(i);
        marzo.back().referencia = QStringLiteral("M%1").arg(i);
    }
    ASSERT_EQ(GuardadoEstadoCuenta(e).guarda(marzo), QString());
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    business().execute(pg ? QStringLiteral("ANALYZE \"estados cuenta detalles\"") : QStringLiteral("ANALYZE"));
    for (const bool porLlamadas : {true, false}) {
        SCOPED_TRACE(porLlamadas ? "por llamadas" : "en lotes");
        EstadoCuenta abril = e;
        abril.mes = porLlamadas ? 4 : 5;
        abril.idEstadoCuenta = f().AltaEstadoCuenta(e.idCuentaBanco, 2024, abril.mes, {}, {});
        std::vector<LineaEstadoCuenta> l{linea("COM.", 2, "100", "0"), linea("IVA", 2, "16", "0"),
                                         linea("COM.", 3, "7.77", "0")};
        GuardadoEstadoCuenta g(abril);
        g.porLlamadas = porLlamadas;
        ASSERT_EQ(g.guarda(l), QString());
        for (const LineaEstadoCuenta &x : l)
            EXPECT_EQ(uno(QStringLiteral("SELECT idcheque FROM \"estados cuenta detalles\" WHERE "
                                         "idestadocuentadetalle = :d AND idestadocuenta = :e"),
                          {{"d", x.idEstadoCtaDetalle}, {"e", abril.idEstadoCuenta}}),
                      x.idCheque);
        QString consulta =
            QStringLiteral("SELECT idcheque FROM \"estados cuenta detalles\" WHERE ") + Tfunc::DetalleEdoCtaPorLlave();
        consulta.replace(QStringLiteral(":d"), QString::number(l[2].idEstadoCtaDetalle));
        consulta.replace(QStringLiteral(":e"), QString::number(abril.idEstadoCuenta));
        QSqlQuery plan(business().handle());
        ASSERT_TRUE(plan.exec((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + consulta));
        QString texto;
        while (plan.next())
            for (int i = 0; i < plan.record().count(); ++i) texto += plan.value(i).toString() + u' ';
        EXPECT_TRUE(
            texto.contains(pg ? QStringLiteral("estados cuenta detalles_pkey") : QStringLiteral("INTEGER PRIMARY KEY")))
            << texto.toStdString();
    }
}

// The packed road's rows keep their statements' plans on PostgreSQL (each
// written from its values or read or changed by its key): what it plans
// for each run is the month's own: no more for twelve commissions than for
// three (the first month also reads once what the session keeps).
TEST_F(GuardadoEstado, PackedRunsAreNotPlannedLineByLine) {
    if (business().engine() != qv::db::Engine::PostgreSQL) GTEST_SKIP() << "los planes son del servidor";
    std::vector<quint64> planeadas;
    for (const int comisiones : {3, 12}) {
        SCOPED_TRACE(comisiones);
        qv::db::Transaction t(business());
        std::vector<LineaEstadoCuenta> l;
        for (int i = 0; i < comisiones; ++i) {
            l.push_back(linea("COM.", 1 + i, "10.01", "0"));
            l.push_back(linea("IVA", 1 + i, "1.60", "0"));
            l.push_back(linea("DEP.", 1 + i, "0", "99.99"));
            for (std::size_t k = l.size() - 3; k < l.size(); ++k) l[k].numero = QString::number(k);
        }
        GuardadoEstadoCuenta g(e);
        g.porLlamadas = false;
        const quint64 antes = business().plannedEachRunCount();
        ASSERT_EQ(g.guarda(l), QString());
        planeadas.push_back(business().plannedEachRunCount() - antes);
        t.rollback();
    }
    EXPECT_LE(planeadas[1], planeadas[0]);
}

// Each table a packed run writes (and the payment rows it changes) refusing
// in turn: the save answers the refusal, no table keeps anything of it and
// the grid's lines are as they were.
TEST_F(GuardadoEstado, ARefusalInsideAPackedRunLeavesNothing) {
    struct Caso {
        const char *tabla;
        qv::test::Escritura escritura;
    };
    const Caso casos[] = {{"estados cuenta detalles", qv::test::Escritura::Alta},
                          {"cheques", qv::test::Escritura::Alta},
                          {"cheques registro", qv::test::Escritura::Alta},
                          {"gastos", qv::test::Escritura::Alta},
                          {"gastos detalles", qv::test::Escritura::Alta},
                          {"cheques detalles", qv::test::Escritura::Alta},
                          {"cheques", qv::test::Escritura::Cambio},
                          {"contabilidad", qv::test::Escritura::Alta}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tabla);
        qv::db::Transaction t(business());
        qv::test::rechazaEscrituras(business(), QString::fromLatin1(k.tabla), k.escritura,
                                    QStringLiteral("rechazada por la prueba"));
        const QStringList antes = qv::test::huellaTablas(business());
        std::vector<LineaEstadoCuenta> l{linea("DEP.", 2, "0", "250"), linea("COM.", 4, "100", "0"),
                                         linea("IVA", 4, "16", "0"), linea("COM.", 5, "50", "0")};
        const std::vector<LineaEstadoCuenta> capturadas = l;
        GuardadoEstadoCuenta g(e);
        const QString m = g.guarda(l);
        // A ledger line refused inside a PostgreSQL unit is not known (the
        // unit takes no statement after the refused one to find it): the
        // answer names no line then rather than a wrong one.
        const bool sinLinea = QByteArray(k.tabla) == "contabilidad" &&
                              business().engine() == qv::db::Engine::PostgreSQL;
        EXPECT_EQ(m.contains(QStringLiteral("Fila(")), !sinLinea) << m.toStdString();
        EXPECT_FALSE(m.isEmpty());
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
        for (std::size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].idEstadoCtaDetalle, 0);
            EXPECT_EQ(l[i].idCheque, capturadas[i].idCheque);
        }
        t.rollback();
    }
}

// A line the statement already holds (same date, type, number, reference and
// amounts), stored before or earlier in the same capture, is refused as its
// own call refuses it, packed or not: the same message naming its row, and
// nothing of the save stays.  Lines that differ only in their reference are
// not repeats.
TEST_F(GuardadoEstado, ARepeatedLineIsRefusedAsItsCallRefusesIt) {
    std::vector<LineaEstadoCuenta> previa{linea("DEP.", 2, "0", "250")};
    ASSERT_EQ(GuardadoEstadoCuenta(e).guarda(previa), QString());
    struct Caso {
        const char *nombre;
        std::vector<LineaEstadoCuenta> lineas;
        const char *fila;  // empty: saved
    };
    LineaEstadoCuenta conPorciento = linea("DEP.", 3, "0", "10"), otroPorciento = conPorciento;
    conPorciento.referencia = QStringLiteral("50%1");
    otroPorciento.referencia = QStringLiteral("50%2");
    const Caso casos[] = {
        {"repite una línea guardada", {linea("COM.", 4, "100", "0"), linea("DEP.", 2, "0", "250")}, "Fila(2)"},
        {"repite una línea de la captura",
         {linea("DEP.", 5, "0", "7"), linea("COM.", 4, "100", "0"), linea("IVA", 4, "16", "0"),
          linea("DEP.", 5, "0", "7")},
         "Fila(4)"},
        {"repite una comisión", {linea("COM.", 6, "30", "0"), linea("COM.", 6, "30", "0")}, "Fila(2)"},
        {"referencias distintas", {conPorciento, otroPorciento}, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        QStringList mensajes;
        for (const bool porLlamadas : {true, false}) {
            qv::db::Transaction t(business());
            const QStringList antes = qv::test::huellaTablas(business());
            std::vector<LineaEstadoCuenta> l = k.lineas;
            GuardadoEstadoCuenta g(e);
            g.porLlamadas = porLlamadas;
            mensajes << g.guarda(l);
            if (*k.fila) {
                EXPECT_TRUE(mensajes.back().endsWith(QString::fromLatin1(k.fila))) << mensajes.back().toStdString();
                EXPECT_EQ(qv::test::huellaTablas(business()), antes);
                for (const LineaEstadoCuenta &x : l) EXPECT_EQ(x.idEstadoCtaDetalle, 0);
            } else {
                EXPECT_EQ(mensajes.back(), QString());
            }
            t.rollback();
        }
        EXPECT_EQ(mensajes[1], mensajes[0]);
        if (*k.fila) {
            EXPECT_TRUE(mensajes[0].startsWith(QStringLiteral("No se puede repetir la captura")));
        }
    }
}

TEST_F(GuardadoEstado, ChecksNameTheRow) {
    std::vector<LineaEstadoCuenta> l{linea("COM.", 4, "100", "0"), linea("DEP.", 40, "5", "5"),
                                     linea("ERROR BANCARIO", 3, "20", "21")};
    GuardadoEstadoCuenta g(e);
    EXPECT_EQ(g.valida(l), QStringLiteral("No debe capturarse cargo y abono en una misma linea, Fila (2). "
                                          "Debe capturar un número válido de día, Fila (2). "
                                          "El cargo y abono deben ser iguales en el Error bancario, Fila (3). "));
}

}  // namespace

// A ledger line the database refuses is named by its own grid row where the
// posting can tell which it is (SQLite, or outside a unit), and by none where
// it cannot: the fourth row's commission carries the refused movement, so
// "Fila(4)" or no row, never the first row's.
TEST_F(GuardadoEstado, ARefusedMovementNamesItsOwnRowOrNone) {
    qv::test::rechazaEscrituras(business(), QStringLiteral("contabilidad"), qv::test::Escritura::Alta,
                                QStringLiteral("movimiento rechazado por la prueba"),
                                QStringLiteral("NEW.importe = 505000"));  // 50.50 at four decimals
    std::vector<LineaEstadoCuenta> l{linea("DEP.", 2, "0", "250"), linea("COM.", 4, "100", "0"),
                                     linea("IVA", 4, "16", "0"), linea("COM.", 5, "50.50", "0")};
    GuardadoEstadoCuenta g(e);
    ASSERT_EQ(g.valida(l), QString());
    const QString m = g.guarda(l);
    EXPECT_TRUE(m.startsWith(QStringLiteral("No se pudo registrar el movimiento de contabilidad"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("Fila(1)"))) << m.toStdString();
    if (business().engine() == qv::db::Engine::SQLite)
        EXPECT_TRUE(m.contains(QStringLiteral("Fila(4)"))) << m.toStdString();
    else
        EXPECT_TRUE(!m.contains(QStringLiteral("Fila(")) || m.contains(QStringLiteral("Fila(4)"))) << m.toStdString();
    for (const LineaEstadoCuenta &x : l) EXPECT_EQ(x.idEstadoCtaDetalle, 0);
}
