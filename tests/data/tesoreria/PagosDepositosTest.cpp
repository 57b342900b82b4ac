// Payments and deposit vouchers: deleting one gives every paid document back
// the balance and register row it had, to the ten-thousandth; refusals
// change nothing; numbers are never shared; an invoice is never paid twice;
// the linked company's twins write to the linked database.
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/tesoreria/TesoreriaFixture.h"

#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/Simultaneos.h"

#include <QThread>

#include <atomic>
#include <optional>
#include <set>
#include <thread>

using qv::Currency;
using qv::Rate;
using qv::test::money;

namespace {

class PagosDepositos : public qv::test::TesoreriaDb {};

// A cheque pays part of one invoice already half paid by an earlier cheque
// and the whole of another; deleting it leaves both exactly as before it,
// and the earlier cheque's row stands.
TEST_F(PagosDepositos, DeletingAChequeGivesEachInvoiceItsBalanceBack) {
    const int a = factura("1160.5001", QStringLiteral("Proveedor"));
    const int b = factura("500.25", QStringLiteral("Proveedor"));
    const int primero = f().AltaCheques(cheque("100.0001"));
    ASSERT_GT(primero, 0) << f().MensajeError.toStdString();
    pagoFactura(a, "100.0001", primero, 0);
    const QStringList antes = estadoFacturas({a, b});
    const QStringList cuentasAntes = conteos();

    const int id = f().AltaCheques(cheque("1560.7500"));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    for (const auto &[fac, imp] : {std::pair{a, "1060.5000"}, std::pair{b, "500.25"}}) {
        Tfunc::ChequeDetalle d;
        d.idCheque = id;
        d.idFactura = fac;
        d.idFacturaReg = pagoFactura(fac, imp, id, 0);
        d.cantidadPagada = money(imp);
        d.idCuentaContable = banco_;
        ASSERT_GT(f().AltaChequesDetalles(d), 0) << f().MensajeError.toStdString();
    }
    EXPECT_TRUE(f().AltaChequeConcepto(id));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c AND concepto LIKE 'Pago de T-%'"),
                     {{"c", id}}),
              1);
    EXPECT_EQ(estadoFacturas({b}).first().section(u' ', 2, 2), QStringLiteral("Pagado"));
    ASSERT_NE(estadoFacturas({a, b}), antes);

    EXPECT_EQ(f().EliminarCheque(id), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(estadoFacturas({a, b}), antes);
    EXPECT_EQ(conteos(), cuentasAntes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", a}}),
              money("1060.5000").raw());
}

// A cheque whose invoice has been paid again since is not deleted, and
// nothing changes.
TEST_F(PagosDepositos, ALaterPaymentForbidsAChequeDeletion) {
    const int a = factura("900", QStringLiteral("Proveedor")), b = factura("100", QStringLiteral("Proveedor"));
    const int id = f().AltaCheques(cheque("400"));
    ASSERT_GT(id, 0);
    pagoFactura(b, "100", id, 0);
    pagoFactura(a, "300", id, 0);
    const int despues = f().AltaCheques(cheque("200"));
    pagoFactura(a, "200", despues, 0);
    const QStringList antes = estadoFacturas({a, b});
    const QStringList cuentasAntes = conteos();
    EXPECT_EQ(f().EliminarCheque(id), -812);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("Hubo errores al eliminar las relaciones de los registros del cheque. "));
    EXPECT_EQ(estadoFacturas({a, b}), antes);
    EXPECT_EQ(conteos(), cuentasAntes);
    // Once the later cheque is gone, the first one goes too and both
    // invoices are back at their opening rows.
    EXPECT_EQ(f().EliminarCheque(despues), 1);
    EXPECT_EQ(f().EliminarCheque(id), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura IN (:a, :b) AND cantidadpagada = 0 "
                                    "AND saldoapagar = totalpagar AND estadoregistro = 'Pendiente de pago'"),
                     {{"a", a}, {"b", b}}),
              2);
}

// Three invoices paid by one voucher, the voucher deleted: every balance and
// register row back to the ten-thousandth, the deposit's total back too.
TEST_F(PagosDepositos, DeletingAVoucherGivesEachInvoiceItsBalanceBack) {
    // Vouchers posted a step at a time, with amounts of a ten-thousandth: their entries do not balance to the cent, on
    // purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int a = factura("1000"), b = factura("2500.3333"), c = factura("99.9999");
    const int dep = deposito();
    fichaQuePaga(dep, {{a, "400"}});  // an earlier voucher, which stays
    const QStringList antes = estadoFacturas({a, b, c});
    const QStringList cuentasAntes = conteos();
    const qint64 totalAntes =
        scalar(QStringLiteral("SELECT totaldeposito FROM depositos WHERE iddeposito = :d"), {{"d", dep}});

    const int id = fichaQuePaga(dep, {{a, "600"}, {b, "1250.1111"}, {c, "99.9999"}});
    ASSERT_NE(estadoFacturas({a, b, c}), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totaldeposito FROM depositos WHERE iddeposito = :d"), {{"d", dep}}),
              totalAntes + money("1950.1110").raw());
    // Linked again, the voucher keeps its one link and the total grows no more.
    const qint64 enlace =
        scalar(QStringLiteral("SELECT iddepositodetalle FROM \"depositos detalles\" WHERE idficha = :f"), {{"f", id}});
    EXPECT_EQ(f().AltaDepositosDetalles(dep, id), enlace);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"depositos detalles\" WHERE idficha = :f"), {{"f", id}}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totaldeposito FROM depositos WHERE iddeposito = :d"), {{"d", dep}}),
              totalAntes + money("1950.1110").raw());

    EXPECT_EQ(f().EliminarFicha(id), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(estadoFacturas({a, b, c}), antes);
    EXPECT_EQ(conteos(), cuentasAntes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totaldeposito FROM depositos WHERE iddeposito = :d"), {{"d", dep}}),
              totalAntes);
}

// A later voucher on one of the invoices forbids the deletion; the other
// invoices, rolled back first inside the deletion, are left as they were.
TEST_F(PagosDepositos, ALaterVoucherForbidsTheDeletionAndNothingChanges) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int a = factura("1000"), b = factura("300"), c = factura("200");
    const int dep = deposito();
    const int id = fichaQuePaga(dep, {{a, "500"}, {b, "300"}, {c, "200"}});
    fichaQuePaga(dep, {{a, "100"}});  // later, on the first invoice
    const QStringList antes = estadoFacturas({a, b, c});
    const QStringList cuentasAntes = conteos();

    EXPECT_EQ(f().EliminarFicha(id), -805);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se puede eliminar esta ficha, ya que hay otra ficha asignada a esta "
                                               "factura, con una fecha posterior. "));
    EXPECT_EQ(estadoFacturas({a, b, c}), antes);
    EXPECT_EQ(conteos(), cuentasAntes);

    // One line of it: the same refusal with the line's code.
    const int linea =
        int(scalar(QStringLiteral("SELECT idfichadetalle FROM \"fichas deposito detalles\" WHERE idficha = :f "
                                  "AND idfactura = :a"),
                   {{"f", id}, {"a", a}}));
    EXPECT_EQ(f().EliminarFichaDetalle(id, linea), -834);
    EXPECT_EQ(estadoFacturas({a, b, c}), antes);

    // Another line can go: its invoice is back and the voucher's total drops.
    const int lineaB =
        int(scalar(QStringLiteral("SELECT idfichadetalle FROM \"fichas deposito detalles\" WHERE idficha = :f "
                                  "AND idfactura = :b"),
                   {{"f", id}, {"b", b}}));
    EXPECT_EQ(f().EliminarFichaDetalle(id, lineaB), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :b"), {{"b", b}}),
              money("300").raw());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :b AND cantidadpagada = 0 "
                                    "AND estadoregistro = 'Pendiente de pago'"),
                     {{"b", b}}),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totalficha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", id}}),
              money("700").raw());
}

// What refuses a voucher's deletion before anything changes, by connection.
TEST_F(PagosDepositos, VoucherDeletionRefusals) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int a = factura("100");
    const int dep = deposito();
    const int conComplemento = fichaQuePaga(dep, {{a, "10"}});
    exec(QStringLiteral("INSERT INTO \"facturas complpago\" (idfactura, idficha, monto) VALUES (:a, :f, 100000)"),
         {{"a", a}, {"f", conComplemento}});
    const QStringList antes = conteos();
    EXPECT_EQ(f().EliminarFicha(conComplemento), -801);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se encontraron facturas abonadas con esta ficha. "));
    EXPECT_EQ(conteos(), antes);

    // The linked company's twin reads the same code as the complement it is.
    qv::database::DatabaseBuilder::connect(dbm().cnnEmpresaLigada, endpoint(),
                                           QString::fromLatin1(qv::database::DemoFirmDatabase));
    EXPECT_EQ(f().EliminarFichaEmpresaLigada(conComplemento), -801);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se puede eliminar una ficha cuando hay un complemento de pago. "));
    EXPECT_EQ(conteos(), antes);

    // A voucher a bank statement already holds.
    const int b = factura("50");
    const int enEstado = fichaQuePaga(dep, {{b, "50"}});
    Tfunc::EstadoCuentaDetalle l;
    l.idEstadoCuenta = f().AltaEstadoCuenta(banco_, 2024, 5, Currency(), Currency());
    l.fecha = qv::test::FechaPago;
    l.idTipoMovimiento =
        int(scalar(QStringLiteral("SELECT idtipomovimiento FROM \"tipos movimiento\" "
                                  "WHERE tipomovimientofijo = 'DEP.'")));
    l.abono = money("50");
    l.idFicha = enEstado;
    ASSERT_GT(f().AltaEstadoCuentaDetalles(l), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().EliminarFicha(enEstado), -804);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Hubo errores al eliminar los registros de la ficha. "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :b"), {{"b", b}}), 0);
}

// Exchange-rate adjustments are exact: amount × (paying rate − invoice rate).
TEST_F(PagosDepositos, ExchangeRateAdjustmentIsExact) {
    const int a = factura("1000", QStringLiteral("Cliente"), "17");
    const int dep = deposito();
    const int id = ficha(dep, "1000", 0, Rate::fromString(QStringLiteral("17.1234567")));
    ASSERT_GT(id, 0);
    ASSERT_GT(lineaFicha(id, a, pagoFactura(a, "1000", 0, id), "1000"), 0);
    EXPECT_EQ(f().ModAjusteFichaCH(id, 0), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ajustes FROM \"facturas registro\" WHERE idfichadeposito = :f"), {{"f", id}}),
        money("123.4567").raw());
    EXPECT_EQ(f().ModAjusteFichaCH(999999, 0), -809);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error al modificar el ajuste TC. "));
    EXPECT_EQ(f().ModAjusteFichaCH(0, 999999), -810);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error al modificar el ajuste TC . "));
}

// A voucher's closing wait answers what the single checks answer: its save
// step written, its lines against its total, its movement's cargos less its
// abonos; a voucher that is not there takes no step.
TEST_F(PagosDepositos, TheClosingOfAVoucherAnswersAsItsSingleChecks) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int a = factura("1000");
    const int dep = deposito();
    const int cuadrada = fichaQuePaga(dep, {{a, "400"}});  // movement 900: a cargo of 400 alone
    const int corta = ficha(dep, "100");
    ASSERT_GT(lineaFicha(corta, a, pagoFactura(a, "60", 0, corta), "60"), 0);
    const auto abono = [&](const char *importe) {
        exec(QStringLiteral(
                 "INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                 "importe, iddocumento, documento, fecha, ejercicio, mes) VALUES (1, 900, 'Abono', :b, :t, 0, 'Ficha', "
                 "'2024-05-20', 2024, 5)"),
             {{"b", banco_}, {"t", QVariant::fromValue(money(importe).raw())}});
    };
    struct Caso {
        int ficha;
        const char *abono;  // written to movement 900 before the case, or null
        bool paso, descuadrada;
        const char *diferencia;
    } casos[] = {{cuadrada, nullptr, true, false, "400"},
                 {corta, nullptr, true, true, "400"},
                 {cuadrada, "400", true, false, "0"},
                 {cuadrada, "50", true, false, "-50"},
                 {999999, nullptr, false, false, "-50"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ficha << " " << (c.abono ? c.abono : "-"));
        if (c.abono) abono(c.abono);
        const Tfunc::CierreFicha r = f().CierraFicha(c.ficha, 4, 900);
        EXPECT_EQ(r.paso, c.paso);
        EXPECT_EQ(r.descuadrada, c.descuadrada);
        EXPECT_EQ(r.descuadrada, f().FichaDescuadrada(c.ficha));
        EXPECT_EQ(r.diferenciaMovimiento, money(c.diferencia));
        Currency diferencia;
        EXPECT_EQ(f().ValidaCargosAbonos(900, diferencia, Currency(), Currency(), Currency()),
                  r.diferenciaMovimiento.isZero());
        if (c.paso) {
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT numlog FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", c.ficha}}),
                4);
        }
    }
}

// Numbers taken inside the write: several connections creating vouchers and
// cheques at once never share one.
TEST_F(PagosDepositos, ConcurrentVouchersNeverShareANumber) {
    const int dep = deposito();
    constexpr int Hilos = 3;
    constexpr int Altas = 10;
    const QStringList fallas = qv::test::enHilos(endpoint(), Hilos, [&](qv::db::Connection &c, int t) {
        for (int i = 0; i < Altas; ++i) {
            qv::db::StoredProc ficha(c, QStringLiteral("stpAltaFichas;1"));
            ficha.setParam(QStringLiteral("pIDDeposito"), dep)
                .setParam(QStringLiteral("pIDEmpresa"), 1)
                .setParam(QStringLiteral("pIDSucursal"), 1)
                .setParam(QStringLiteral("pNumFicha"), 0)
                .setParam(QStringLiteral("pFecha"), qv::test::FechaPago)
                .setParam(QStringLiteral("pTotalFicha"), Currency(10))
                .setParam(QStringLiteral("pTipoCambio"), Rate(1))
                .setParam(QStringLiteral("pUsuario"), QStringLiteral("hilo%1").arg(t))
                .setParam(QStringLiteral("pComisionGrav"), Currency())
                .setParam(QStringLiteral("pComisionExe"), Currency())
                .setParam(QStringLiteral("pIVA"), Currency());
            ficha.execute();
            if (ficha.returnValue() <= 0) throw std::runtime_error("ficha no registrada");
        }
    });
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT numficha) FROM \"fichas deposito\" WHERE iddeposito = :d"),
                     {{"d", dep}}),
              Hilos * Altas);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT MAX(numficha) FROM \"fichas deposito\" WHERE iddeposito = :d"), {{"d", dep}}),
        Hilos * Altas);
}

// Three payments of the whole of one invoice saved at once, each holding its
// write open a moment after the payment: the first pays it, the others find
// nothing left to pay (-132) once it committed, so the invoice is paid once.
TEST_F(PagosDepositos, PaymentsOfOneInvoiceAtOnceNeverPayItTwice) {
    const int a = factura("1000", QStringLiteral("Proveedor"));
    constexpr int Hilos = 3;
    std::atomic<int> pagos{0}, rechazos{0};
    const QStringList fallas = qv::test::enHilos(endpoint(), Hilos, [&](qv::db::Connection &c, int t) {
        qv::db::Transaction unidad(c);
        qv::db::StoredProc r(c, QStringLiteral("stpAltaFacturaRegistro;1"));
        r.setParam(QStringLiteral("pIDFactura"), a)
            .setParam(QStringLiteral("pFechaRegistro"), qv::test::FechaPago)
            .setParam(QStringLiteral("pEstadoRegistro"), QStringLiteral("Pagado"))
            .setParam(QStringLiteral("pTipoRegistro"), QStringLiteral("Abono"))
            .setParam(QStringLiteral("pFormaPago"), QStringLiteral("Transferencia"))
            .setParam(QStringLiteral("pCantidadPagada"), money("1000"))
            .setParam(QStringLiteral("pSaldoaPagar"), Currency())
            .setParam(QStringLiteral("pSaldoAnterior"), money("1000"))
            .setParam(QStringLiteral("pSaldoNuevo"), Currency())
            .setParam(QStringLiteral("pIDCheque"), t + 1)
            .setParam(QStringLiteral("pIDFichaDeposito"), 0)
            .setParam(QStringLiteral("pIDNota"), 0)
            .setParam(QStringLiteral("pIDAnticipo"), 0)
            .setParam(QStringLiteral("pUsuario"), QStringLiteral("hilo%1").arg(t))
            .setParam(QStringLiteral("pInteresesMor"), Currency())
            .setParam(QStringLiteral("pIVAInteresesMor"), Currency())
            .setParam(QStringLiteral("pAjustes"), Currency())
            .setParam(QStringLiteral("pIDDocumento"), 0)
            .setParam(QStringLiteral("pIDCaja"), 0)
            .setParam(QStringLiteral("pDocumento"), QStringLiteral("CH"));
        r.execute();
        if (r.returnValue() == -132) {
            ++rechazos;
            return;
        }
        if (r.returnValue() <= 0) throw std::runtime_error("pago no registrado: " + std::to_string(r.returnValue()));
        ++pagos;
        // The others start their payment meanwhile.
        QThread::msleep(400);
        unidad.commit();
    });
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pagos.load(), 1);
    EXPECT_EQ(rechazos.load(), Hilos - 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(cantidadpagada) FROM \"facturas registro\" WHERE idfactura = :f AND "
                                    "tiporegistro = 'Abono'"),
                     {{"f", a}}),
              money("1000").raw());
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", a}}), 0);
}

// Cheques take the next number of their account from its first cheque
// number; a number already used in the account is refused.
TEST_F(PagosDepositos, ChequeNumbers) {
    exec(QStringLiteral("UPDATE \"bancos cuentas\" SET iniciocheques = 500 WHERE idcuentacontable = :b"),
         {{"b", banco_}});
    const int uno = f().AltaCheques(cheque("10"));
    ASSERT_GT(uno, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT numcheque FROM cheques WHERE idcheque = :c"), {{"c", uno}}), 500);
    const int dos = f().AltaCheques(cheque("10"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT numcheque FROM cheques WHERE idcheque = :c"), {{"c", dos}}), 501);
    EXPECT_EQ(f().AltaCheques(cheque("10", QStringLiteral("Cheque"), 501)), -161);
    EXPECT_EQ(f().MensajeError, QStringLiteral("El número de cheque ya esta capturado en esa cuenta de banco. "));
    // Transfers count apart, per month.
    const int t = f().AltaCheques(cheque("10", QStringLiteral("Transferencia")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT numcheque FROM cheques WHERE idcheque = :c"), {{"c", t}}), 1);
}

// Cancelling a cheque gives its invoices the amount back and closes its
// registration row.
TEST_F(PagosDepositos, CancellingAChequeRestoresItsInvoices) {
    const int a = factura("300", QStringLiteral("Proveedor"));
    const QStringList antes = estadoFacturas({a});
    const int id = f().AltaCheques(cheque("300"));
    ASSERT_GT(id, 0);
    pagoFactura(a, "300", id, 0);
    EXPECT_EQ(f().CancelarCheques(id), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(estadoFacturas({a}).first().section(u' ', 0, 2), antes.first().section(u' ', 0, 2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"cheques registro\" WHERE idcheque = :c "
                                    "AND tiporegistro = 'Cancelación'"),
                     {{"c", id}}),
              1);
    EXPECT_EQ(f().CancelarCheques(id), -814);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se canceló el cheque. "));
}

// The linked company's twins write to the linked database, never to the current one.
TEST_F(PagosDepositos, LinkedCompanyTwinsWriteToTheLinkedDatabase) {
    qv::test::DemoInstallation otra;
    ASSERT_TRUE(otra.available());
    qv::database::DatabaseBuilder::connect(dbm().cnnEmpresaLigada, otra.endpoint(),
                                           QString::fromLatin1(qv::database::DemoFirmDatabase));
    auto ligada = otra.connect(QString::fromLatin1(qv::database::DemoFirmDatabase));
    auto cuenta = [&](qv::db::Connection &c, const char *tabla) {
        qv::db::Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(QString::fromLatin1(tabla)));
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    };
    const QStringList antes = conteos();
    const qint64 chequesLigada = cuenta(*ligada, "cheques"), fichasLigada = cuenta(*ligada, "fichas deposito");

    const int ch = f().AltaChequesEmpresaLigada(cheque("250", QStringLiteral("Transferencia")));
    ASSERT_GT(ch, 0) << f().MensajeError.toStdString();
    Tfunc::ChequeDetalle d;
    d.idCheque = ch;
    d.cantidadPagada = money("250");
    d.idCuentaContable = banco_;
    EXPECT_GT(f().AltaChequesDetallesEmpresaLigada(d), 0);
    const int dep = f().AltaDepositosEmpresaLigada(0, 1, 1, banco_, 2024, 5);
    ASSERT_GT(dep, 0);
    const int fi = f().AltaFichasEmpresaLigada(dep, 1, 1, 0, qv::test::FechaPago, money("250"), Rate(1),
                                               QStringLiteral("prueba"), Currency(), Currency(), Currency());
    ASSERT_GT(fi, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(cuenta(*ligada, "cheques"), chequesLigada + 1);
    EXPECT_EQ(cuenta(*ligada, "fichas deposito"), fichasLigada + 1);
    EXPECT_EQ(conteos(), antes);

    EXPECT_EQ(f().EliminarFichaEmpresaLigada(fi), 1);
    EXPECT_EQ(f().EliminarChequeEmpresaLigada(ch), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(cuenta(*ligada, "cheques"), chequesLigada);
    EXPECT_EQ(cuenta(*ligada, "fichas deposito"), fichasLigada);
}

// The total fix-ups and save steps: each says how many rows it touched, so a
// write on a row that is not there is seen.
TEST_F(PagosDepositos, TotalsAndSaveSteps) {
    const int id = f().AltaCheques(cheque("0"));
    ASSERT_GT(id, 0);
    EXPECT_FALSE(f().ActualizaTotalCheque(id, money("5")));
    EXPECT_TRUE(f().ActualizaTotalCheque(id, Currency()));
    EXPECT_EQ(f().ActualizaNumLogCheque(id, 3), 1);
    EXPECT_EQ(f().ActualizaNumLogCheque(987654, 3), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT numlog FROM cheques WHERE idcheque = :c"), {{"c", id}}), 3);

    const int dep = deposito();
    const int fi = ficha(dep, "0");
    EXPECT_TRUE(f().ActualizaTotalFicha(fi, Currency()));
    EXPECT_EQ(f().ActualizaNumLogFicha(fi, 4), 1);
    EXPECT_EQ(f().ActualizaNumLogFicha(987654, 4), 0);
    EXPECT_EQ(f().EliminaFichasCambios(987654), 0);
    EXPECT_FALSE(f().ActualizaTotalFicha(987654, Currency()));
    EXPECT_FALSE(f().ActualizaTotalCheque(987654, Currency()));
    // A second voucher number in the same deposit.
    const int numero =
        int(scalar(QStringLiteral("SELECT numficha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", fi}}));
    EXPECT_EQ(ficha(dep, "1", numero), -157);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya se encuentra ese número de ficha registrado en el depósito. "));
    // The number is taken only in its own deposit: June's takes it too, and
    // then refuses it a second time as May's does.
    const int junio = deposito(6);
    const int otra = ficha(junio, "2", numero);
    EXPECT_GT(otra, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE numficha = :n AND iddeposito IN "
                                    "(:a, :b)"),
                     {{"n", numero}, {"a", dep}, {"b", junio}}),
              2);
    EXPECT_EQ(ficha(junio, "3", numero), -157);
    // A deposit call with a code of its own leaves the text empty.
    EXPECT_LE(f().AltaDepositos(1, 1, 1, 0, 2024, 5), 0);
    EXPECT_EQ(f().MensajeError, QString());
}

// A charge note collected on deposit vouchers owes that much less, and is
// paid when nothing is left; removing the line, or the voucher, gives the
// note back what it collected.
TEST_F(PagosDepositos, VoucherLinesLowerAChargeNotesBalance) {
    const qint64 nota = insertId(
        QStringLiteral(
            "INSERT INTO notas (idempresa, idsucursal, idcliente, numnota, tiponota, tipofactura, fecha, totalpagar, "
            "saldoapagar, estadoregistro) VALUES (1, 1, 1, 7001, 'Cargo', 'Cliente', '2024-05-01', :t, :t, "
            "'Pendiente de pago')"),
        "idnota", {{"t", QVariant::fromValue(money("1000").raw())}});
    const auto cobra = [&](int idFicha, const char *importe) {
        Tfunc::FichaDetalle d;
        d.idFicha = idFicha;
        d.idNota = int(nota);
        d.cantidadPagada = money(importe);
        d.formaPago = QStringLiteral("Transferencia");
        d.idCuentaContable = banco_;
        const int linea = f().AltaFichasDetalles(d);
        EXPECT_GT(linea, 0) << f().MensajeError.toStdString();
        return linea;
    };
    const auto estado = [&](const char *saldo, const char *pagado, const char *texto) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM notas WHERE idnota = :n AND saldoapagar = :s "
                                     "AND cantidadpagada = :p AND estadoregistro = :e"),
                      {{"n", nota},
                       {"s", QVariant::fromValue(money(saldo).raw())},
                       {"p", QVariant::fromValue(money(pagado).raw())},
                       {"e", QString::fromLatin1(texto)}}) == 1;
    };
    const int dep = deposito();
    const int primera = ficha(dep, "400.0001");
    cobra(primera, "400.0001");
    EXPECT_TRUE(estado("599.9999", "400.0001", "Pendiente de pago"));
    const int segunda = ficha(dep, "599.9999");
    const int linea = cobra(segunda, "599.9999");
    EXPECT_TRUE(estado("0", "1000", "Pagado"));

    EXPECT_EQ(f().EliminarFichaDetalle(segunda, linea), 1) << f().MensajeError.toStdString();
    EXPECT_TRUE(estado("599.9999", "400.0001", "Pendiente de pago"));
    EXPECT_EQ(f().EliminarFicha(primera), 1) << f().MensajeError.toStdString();
    EXPECT_TRUE(estado("1000", "0", "Pendiente de pago"));
}

// A loan paid by vouchers (and by a cheque before them): removing the line
// that paid it, or the whole voucher, gives the loan back what it paid.
TEST_F(PagosDepositos, DeletingAVoucherGivesTheLoanItPaidItsBalanceBack) {
    const qint64 prestamo =
        insertId(QStringLiteral(
                     "INSERT INTO prestamos (idempresa, idsucursal, tipoprestamo, numprestamo, fecha, importeprestamo, "
                     "totalpagar) VALUES (1, 1, 'Bancario', 77, '2024-01-10', :i, :i)"),
                 "idprestamo", {{"i", QVariant::fromValue(money("1000").raw())}});
    const auto paga = [&](int numPago, const char *capital, int idCheque, int idFicha) {
        exec(QStringLiteral("INSERT INTO \"prestamos registro\" (idprestamo, numpago, fecharegistro, estadoregistro, "
                            "amortcapital, cantidadpagada, idcheque, idfichadeposito) VALUES (:p, :n, '2024-05-20', "
                            "'Activo', :c, :c, :ch, :f)"),
             {{"p", prestamo},
              {"n", numPago},
              {"c", QVariant::fromValue(money(capital).raw())},
              {"ch", idCheque},
              {"f", idFicha}});
        if (idFicha <= 0) return 0;
        Tfunc::FichaDetalle d;
        d.idFicha = idFicha;
        d.idPrestamo = int(prestamo);
        d.cantidadPagada = money(capital);
        d.formaPago = QStringLiteral("Transferencia");
        d.idCuentaContable = banco_;
        const int linea = f().AltaFichasDetalles(d);
        EXPECT_GT(linea, 0) << f().MensajeError.toStdString();
        return linea;
    };
    const auto saldo = [&] {
        return Currency::fromRaw(scalar(QStringLiteral("SELECT saldoapagar FROM vista_prestamos_datos_principales "
                                                       "WHERE idprestamo = :p"),
                                        {{"p", prestamo}}));
    };
    paga(1, "100", 55, 0);  // a cheque paid part of it first
    const int dep = deposito();
    const int primera = ficha(dep, "300");
    paga(2, "300", 0, primera);
    const int a = factura("50");
    const int segunda = ficha(dep, "250");
    ASSERT_GT(lineaFicha(segunda, a, pagoFactura(a, "50", 0, segunda), "50"), 0);
    const int linea = paga(3, "200", 0, segunda);
    ASSERT_EQ(saldo(), money("400"));

    EXPECT_EQ(f().EliminarFichaDetalle(segunda, linea), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(saldo(), money("600"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"prestamos registro\" WHERE idfichadeposito = :f"),
                     {{"f", segunda}}),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :a"), {{"a", a}}), 0);

    EXPECT_EQ(f().EliminarFicha(primera), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(saldo(), money("900"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM \"prestamos registro\" WHERE idprestamo = :p"), {{"p", prestamo}}),
        1);
}

// Cancelling a payment receipt reverses every ledger line of its voucher
// (the bank's, the customer's and the tax lines) under one new movement that
// balances, so each account is back where it was and the history stays.
TEST_F(PagosDepositos, CancellingAPaymentReceiptPostsABalancedReversal) {
    // Vouchers posted a step at a time, with amounts of a ten-thousandth: their entries do not balance to the cent, on
    // purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito("escribe a mano importes de cuatro decimales para lo que prueba");
    const int pagada = factura("1160");
    const int recibo = factura("0");
    exec(QStringLiteral("UPDATE facturas SET tipocomprobante = 'pago' WHERE idfactura = :r"), {{"r", recibo}});
    const int dep = deposito();
    const int fi = ficha(dep, "1160");
    const qint64 complemento =
        insertId(QStringLiteral("INSERT INTO \"facturas complpago\" (idfactura, idficha, monto) VALUES (:r, :f, :m)"),
                 "idfacturacomplpago", {{"r", recibo}, {"f", fi}, {"m", QVariant::fromValue(money("1160").raw())}});
    const int reg = pagoFactura(pagada, "1160", 0, fi);
    exec(QStringLiteral("UPDATE \"facturas registro\" SET documento = 'ComplPago', iddocumento = :c "
                        "WHERE idfacturaregistro = :r"),
         {{"c", complemento}, {"r", reg}});
    ASSERT_GT(lineaFicha(fi, pagada, reg, "1160"), 0);
    ASSERT_GT(f().AltaDepositosDetalles(dep, fi), 0);

    std::vector<qint64> cuentas;
    {
        qv::db::Query q(business(), QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                                   "WHERE idempresa = 1 ORDER BY idcuentacontable LIMIT 3"));
        for (q.open(); !q.eof(); q.next()) cuentas.push_back(q.field(QStringLiteral("idcuentacontable")).asInt64());
    }
    ASSERT_EQ(cuentas.size(), 3u);
    struct Linea {
        const char *tipo, *documento;
        qint64 cuenta;
        const char *importe;
    };
    const Linea lineas[] = {{"Cargo", "RC", banco_, "1160"},
                            {"Abono", "Fac", cuentas[0], "1160"},
                            {"Cargo", "Fac", cuentas[1], "160.0001"},
                            {"Abono", "Fac", cuentas[2], "160.0001"}};
    for (const Linea &l : lineas)
        exec(QStringLiteral(
                 "INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                 "iddocumento, documento, iddocumentoref, documentoref, tipopoliza, fecha, ejercicio, mes, "
                 "tipocambio) VALUES (1, 901, :t, :c, :i, :d, :doc, :f, 'Ficha', 'Pago', '2024-05-20', 2024, 5, "
                 ":tc)"),
             {{"t", QString::fromLatin1(l.tipo)},
              {"c", l.cuenta},
              {"i", QVariant::fromValue(money(l.importe).raw())},
              {"d", QString::fromLatin1(l.documento) == QLatin1String("RC") ? dep : pagada},
              {"doc", QString::fromLatin1(l.documento)},
              {"f", fi},
              {"tc", QVariant::fromValue(Rate(1).raw())}});

    ASSERT_GT(f().CancelarComplementoPago(recibo), 0) << f().MensajeError.toStdString();
    const QString reversa = QStringLiteral(
        " FROM contabilidad WHERE documentoref = 'Ficha' AND iddocumentoref = :f "
        "AND descripcion = 'Cancelación Complemento de Pago'");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*)") + reversa, {{"f", fi}}), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento)") + reversa, {{"f", fi}}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END)") +
                         reversa,
                     {{"f", fi}}),
              0);
    // Every account the voucher moved is back where it was.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT idcuentacontable FROM contabilidad WHERE "
                                    "documentoref = 'Ficha' AND iddocumentoref = :f GROUP BY idcuentacontable HAVING "
                                    "SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0) t"),
                     {{"f", fi}}),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :a"), {{"a", pagada}}),
              money("1160").raw());
}

// The invoices of one voucher collected in one call: each invoice's register
// row and voucher line as one call each writes them, the line pointing at its
// row, the balances worked out again (an invoice twice on the voucher pays
// what the first payment left); a refusal at any invoice names it and
// writes nothing, called alone or inside a unit of work.
class CobrosFacturas : public PagosDepositos {
protected:
    Tfunc::CobroFactura cobro(int idFicha, int idFactura, const char *importe, const char *saldo) {
        Tfunc::CobroFactura c;
        Tfunc::FacturaRegistro &r = c.registro;
        r.idFactura = idFactura;
        r.fechaRegistro = qv::test::FechaPago;
        r.formaPago = QStringLiteral("Ficha");
        r.cantidadPagada = money(importe);
        r.saldoAnterior = money(saldo);
        r.saldoaPagar = r.saldoNuevo = money(saldo) - money(importe);
        r.estadoRegistro = r.saldoNuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        r.idFichaDeposito = idFicha;
        Tfunc::FichaDetalle &d = c.detalle;
        d.idFicha = idFicha;
        d.idFactura = idFactura;
        d.cantidadPagada = money(importe);
        d.formaPago = QStringLiteral("Transferencia");
        d.idCuentaContable = banco_;
        return c;
    }
    QString saldoDe(int idFactura) {
        qv::db::Query q(business(), QStringLiteral("SELECT saldoapagar, cantidadpagada, estadoregistro, "
                                               "idfacturaregistro FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return QStringLiteral("%1|%2|%3")
            .arg(q.field(QStringLiteral("saldoapagar")).asCurrency().toString(),
                 q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(),
                 q.field(QStringLiteral("estadoregistro")).asString());
    }
};

TEST_F(CobrosFacturas, EachInvoiceGetsItsRowAndLineAsOneCallEachGivesThem) {
    const int a = factura("1000"), b = factura("500.2501");
    const int id = ficha(deposito(), "1200.2501");
    ASSERT_GT(id, 0);
    std::vector<std::pair<int, int>> ids;
    int rechazado = -1;
    ASSERT_EQ(f().AltaCobrosFacturas({cobro(id, a, "600", "1000"), cobro(id, b, "500.2501", "500.2501"),
                                      cobro(id, a, "100", "400")},
                                     ids, &rechazado),
              3)
        << f().MensajeError.toStdString();
    EXPECT_EQ(rechazado, 0);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(saldoDe(a), QStringLiteral("300.0000|700.0000|Pendiente de pago"));
    EXPECT_EQ(saldoDe(b), QStringLiteral("0.0000|500.2501|Pagado"));
    // Each line points at its own invoice's row, written for this voucher
    // with the amount of that line; the invoice points at its latest row.
    const int esperadas[] = {a, b, a};
    const char *importes[] = {"600", "500.2501", "100"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM \"fichas deposito detalles\" d JOIN "
                                        "\"facturas registro\" r ON r.idfacturaregistro = d.idfacturaregistro "
                                        "WHERE d.idfichadetalle = :d AND d.idficha = :fi AND r.idfichadeposito = :fi "
                                        "AND r.idfactura = :f AND d.idfactura = :f AND r.cantidadpagada = :p AND "
                                        "d.cantidadpagada = :p AND r.idfacturaregistro = :r"),
                         {{"d", ids[i].second},
                          {"fi", id},
                          {"f", esperadas[i]},
                          {"p", QVariant::fromValue(money(importes[i]).raw())},
                          {"r", ids[i].first}}),
                  1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT idfacturaregistro FROM facturas WHERE idfactura = :f"), {{"f", a}}),
              ids[2].first);
    // Deleting the voucher gives both invoices back what they had.
    EXPECT_EQ(f().EliminarFicha(id), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(saldoDe(a), QStringLiteral("1000.0000|0.0000|Pendiente de pago"));
    EXPECT_EQ(saldoDe(b), QStringLiteral("500.2501|0.0000|Pendiente de pago"));
}

// An invoice's balance changed by another write still open when a voucher
// collects all of it: the collection waits for that write and reads the
// balance it left (nothing left to collect: refused, nothing written).
TEST_F(CobrosFacturas, ACollectionWaitsForAnOpenWriteOfItsInvoice) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int a = factura("1000");
    const int id = ficha(deposito(), "1000");
    ASSERT_GT(id, 0);
    const QString registros = QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idfactura = :f");
    const auto antes = scalar(registros, {{"f", a}});
    std::atomic<bool> tomada{false};
    QStringList fallas;
    std::thread otra([&] {
        fallas = qv::test::enHilos(endpoint(), 1, [&](qv::db::Connection &c, int) {
            qv::db::Transaction unidad(c);
            qv::db::Query q(c, QStringLiteral("UPDATE facturas SET saldoapagar = 0 WHERE idfactura = :f"));
            q.bind(QStringLiteral("f"), a);
            q.exec();
            tomada = true;
            QThread::msleep(400);
            unidad.commit();
        });
        tomada = true;
    });
    while (!tomada) QThread::msleep(5);
    std::vector<std::pair<int, int>> ids;
    int rechazado = -1;
    const int codigo = f().AltaCobrosFacturas({cobro(id, a, "1000", "1000")}, ids, &rechazado);
    otra.join();
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(codigo, -132);
    EXPECT_EQ(rechazado, 1);
    EXPECT_EQ(scalar(registros, {{"f", a}}), antes);
}

TEST_F(CobrosFacturas, ARefusalNamesItsInvoiceAndWritesNothing) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int a = factura("1000"), b = factura("500"), saldada = factura("300");
    const int dep = deposito();
    fichaQuePaga(dep, {{saldada, "300"}});
    const int id = ficha(dep, "900");
    ASSERT_GT(id, 0);
    const struct {
        const char *caso;
        std::vector<Tfunc::CobroFactura> cobros;
        int codigo, cobro;
    } casos[] = {
        {"the second payment is above what the first left", {cobro(id, a, "600", "1000"), cobro(id, b, "100", "500"),
                                                              cobro(id, a, "500", "400")}, -131, 3},
        {"above the balance", {cobro(id, b, "500.0001", "500")}, -131, 1},
        {"a settled invoice", {cobro(id, a, "1", "1000"), cobro(id, saldada, "1", "0")}, -132, 2},
        {"an invoice not there", {cobro(id, a, "1", "1000"), cobro(id, 999999, "1", "1")}, -133, 2},
        {"a voucher not there", {cobro(id, a, "1", "1000"), cobro(999999, b, "1", "500")}, -158, 2},
        {"a line of no amount", {cobro(id, a, "1", "1000"), [&] {
             auto c = cobro(id, b, "1", "500");
             c.detalle.cantidadPagada = Currency();
             return c;
         }()}, -159, 2},
    };
    const QStringList antes = conteos(), saldos = {saldoDe(a), saldoDe(b), saldoDe(saldada)};
    for (const auto &c : casos) {
        for (const bool enUnidad : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (enUnidad ? " (in a unit)" : ""));
            std::vector<std::pair<int, int>> ids{{1, 1}};
            int rechazado = 0, codigo = 0;
            QString alConfirmar;
            try {
                std::optional<qv::db::Transaction> unidad;
                if (enUnidad) unidad.emplace(business());
                codigo = f().AltaCobrosFacturas(c.cobros, ids, &rechazado);
                if (unidad) unidad->commit();
            } catch (const qv::db::DbError &e) {
                alConfirmar = e.text();
            }
            EXPECT_EQ(codigo, c.codigo) << f().MensajeError.toStdString();
            EXPECT_EQ(rechazado, c.cobro);
            EXPECT_TRUE(ids.empty());
            EXPECT_FALSE(f().MensajeError.isEmpty());
            EXPECT_EQ(!alConfirmar.isEmpty(), enUnidad);
            EXPECT_EQ(business().transactionDepth(), 0);
            EXPECT_EQ(conteos(), antes);
            EXPECT_EQ((QStringList{saldoDe(a), saldoDe(b), saldoDe(saldada)}), saldos);
        }
    }
}

// A payment pays its invoices the same way: each register row and cheque
// line, the line pointing at its row; a payment not there writes nothing.
TEST_F(CobrosFacturas, APaymentPaysItsInvoicesInOneCallToo) {
    const int a = factura("1000", QStringLiteral("Proveedor")), b = factura("250", QStringLiteral("Proveedor"));
    const int cheque = f().AltaCheques(this->cheque("1250"));
    ASSERT_GT(cheque, 0) << f().MensajeError.toStdString();
    const auto pago = [&](int idCheque, int idFactura, const char *importe, const char *saldo) {
        const Tfunc::CobroFactura c = cobro(0, idFactura, importe, saldo);
        Tfunc::PagoFactura p;
        p.registro = c.registro;
        p.registro.idFichaDeposito = 0;
        p.registro.idCheque = idCheque;
        p.detalle.idCheque = idCheque;
        p.detalle.idFactura = idFactura;
        p.detalle.cantidadPagada = money(importe);
        p.detalle.idCuentaContable = banco_;
        p.detalle.referencia = QStringLiteral("Fac");
        return p;
    };
    const QStringList antes = conteos(), saldos = {saldoDe(a), saldoDe(b)};
    std::vector<std::pair<int, int>> ids;
    int rechazado = 0;
    EXPECT_EQ(f().AltaPagosFacturas({pago(cheque, a, "1", "1000"), pago(999999, b, "1", "250")}, ids, &rechazado),
              -162);
    EXPECT_EQ(rechazado, 2);
    EXPECT_EQ(conteos(), antes);
    EXPECT_EQ((QStringList{saldoDe(a), saldoDe(b)}), saldos);
    ASSERT_EQ(f().AltaPagosFacturas({pago(cheque, a, "1000", "1000"), pago(cheque, b, "250", "250")}, ids,
                                    &rechazado),
              2)
        << f().MensajeError.toStdString();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(saldoDe(a), QStringLiteral("0.0000|1000.0000|Pagado"));
    EXPECT_EQ(saldoDe(b), QStringLiteral("0.0000|250.0000|Pagado"));
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS n FROM \"cheques detalles\" d JOIN \"facturas registro\" r "
                                        "ON r.idfacturaregistro = d.idfacturaregistro AND r.idcheque = d.idcheque "
                                        "WHERE d.idchequedetalle = :d AND d.idcheque = :c AND r.idfacturaregistro = "
                                        ":r AND r.idfactura = d.idfactura"),
                         {{"d", ids[i].second}, {"c", cheque}, {"r", ids[i].first}}),
                  1);
}

}  // namespace
