// The voucher save on the demo firm: what a complete save leaves, that a
// failure at any step leaves nothing, the remaining-balance question, the
// deletion, and the voucher numbers of two users saving at once.
#include "database/procedures/Procedures.h"
#include "platform/db/Transaction.h"
#include "tests/support/Descuadre.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Simultaneos.h"
#include "tests/treasury/depositos/DepositosFixture.h"

#include <optional>

namespace qv::test {
namespace {

class GuardadoFichaTest : public Depositos {
protected:
    // Three invoices on the peso account at a day's rate of 20.00: a peso
    // invoice of 500.00, a dollar invoice of 100.00 at 18.50 and a peso
    // invoice of 1,160.00 with IVA 160.00 that the voucher of 3,080.00 pays
    // only half of.
    void SetUp() override {
        Depositos::SetUp();
        if (IsSkipped()) return;
        fPesos = factura(11, false, Currency(500), Currency(500));
        fDolares = factura(12, true, Currency(100), Currency(100), "18.5");
        fIVA = factura(13, false, Currency(1160), Currency(1160), "1", Currency(160));
        e.TipoCambio = Rate(20);
        e.ValorFicha = Currency(3080);
        for (int id : {fPesos, fDolares, fIVA}) carga(filas, id);
        // The invoice was posted to the IVA subaccount "16".
        filas[2].nomCtaIVA = QStringLiteral("16");
        ASSERT_TRUE(reparteFacturas(e, filas).isEmpty());
        antes = escrito();
    }
    std::vector<FilaFactura> filas;
    int fPesos = 0, fDolares = 0, fIVA = 0;
    qint64 antes = 0;
};

TEST_F(GuardadoFichaTest, ElRepartoLlenaCadaFacturaHastaSuSaldo) {
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].cobrado, Currency(500));
    EXPECT_EQ(filas[1].cobrado, Currency(100));
    EXPECT_EQ(filas[1].fluctuacion, Currency(1750));
    EXPECT_EQ(filas[1].perdidaUtilidad, Currency(150));
    EXPECT_EQ(filas[1].importePagarDlls, Currency(2000));
    EXPECT_EQ(filas[2].cobrado, Currency(580));
    EXPECT_TRUE(e.SaldoFicha.isZero());
}

TEST_F(GuardadoFichaTest, TresFacturasDejanRegistrosLineasYUnaPolizaCuadrada) {
    auto g = guardado(filas);
    ASSERT_TRUE(g.revisaSaldo().mensaje.isEmpty());
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(g.mensajes, QStringList{QStringLiteral("La ficha se guardó correctamente")});
    EXPECT_EQ(saldo(fPesos), Currency());
    EXPECT_EQ(estado(fPesos), QStringLiteral("Pagado"));
    EXPECT_EQ(saldo(fDolares), Currency());
    EXPECT_EQ(saldo(fIVA), Currency(580));
    EXPECT_EQ(estado(fIVA), QStringLiteral("Pendiente de pago"));
    // The register rows pay in the invoice's currency; the voucher lines
    // carry the pesos the bank received.
    db::Query r(business(), QStringLiteral("SELECT r.idfactura, r.cantidadpagada AS reg, d.cantidadpagada AS linea "
                                           "FROM \"facturas registro\" r JOIN \"fichas deposito detalles\" d "
                                           "ON d.idfacturaregistro = r.idfacturaregistro WHERE r.idfichadeposito = :f "
                                           "ORDER BY r.idfactura"));
    r.bind(QStringLiteral("f"), e.IDFicha);
    QStringList filasGuardadas;
    for (r.open(); !r.eof(); r.next())
        filasGuardadas << QStringLiteral("%1 %2 %3")
                              .arg(r.field(QStringLiteral("idfactura")).asInteger())
                              .arg(r.field(QStringLiteral("reg")).asCurrency().toString(2))
                              .arg(r.field(QStringLiteral("linea")).asCurrency().toString(2));
    EXPECT_EQ(filasGuardadas, (QStringList{QStringLiteral("%1 500.00 500.00").arg(fPesos),
                                           QStringLiteral("%1 100.00 2000.00").arg(fDolares),
                                           QStringLiteral("%1 580.00 580.00").arg(fIVA)}));
    QStringList esperado{mov("Cargo", bancoPesos, "3080.00"),
                         mov("Abono", e.IDCuentaCliente, "500.00"),
                         mov("Abono", e.IDCuentaCliente, "100.00"),
                         mov("Abono", e.IDCuentaFluctCliente, "1750.00"),
                         mov("Abono", e.IDSubCtaGananciaCambiaria, "150.00"),
                         mov("Cargo", 62, "80.00"),
                         mov("Abono", 67, "80.00"),
                         mov("Abono", e.IDCuentaCliente, "580.00")};
    esperado.sort();
    EXPECT_EQ(movimientos(e.NumMovimiento), esperado);
    EXPECT_GT(e.IDCuentaFluctCliente, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", e.IDFicha}}), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"depositos detalles\" WHERE idficha = :f"), {{"f", e.IDFicha}}),
              1);
    EXPECT_FALSE(f().FichaDescuadrada(e.IDFicha));
}

TEST_F(GuardadoFichaTest, BorrarLaFichaDevuelveCadaFacturaASuSaldo) {
    auto g = guardado(filas);
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(saldo(fPesos), Currency(500));
    EXPECT_EQ(saldo(fDolares), Currency(100));
    EXPECT_EQ(saldo(fIVA), Currency(1160));
    for (int id : {fPesos, fDolares, fIVA}) EXPECT_EQ(estado(id), QStringLiteral("Pendiente de pago"));
}

// Deleting one line takes its ledger lines with it and the bank cargo drops
// by what the line brought in, so the movement stays balanced; the voucher's
// last line takes the whole movement.
TEST_F(GuardadoFichaTest, BorrarUnaLineaQuitaSusMovimientosYLaPolizaSigueCuadrada) {
    auto g = guardado(filas);
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    const auto lineaDe = [this](int idFactura) {
        return int(uno(QStringLiteral("SELECT idfichadetalle FROM \"fichas deposito detalles\" WHERE idficha = :f "
                                      "AND idfactura = :a"),
                       {{"f", e.IDFicha}, {"a", idFactura}}));
    };
    const auto cuadrada = [this] {
        return uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                  "FROM contabilidad WHERE nummovimiento = :n"),
                   {{"n", e.NumMovimiento}}) == 0;
    };
    ASSERT_EQ(f().EliminarFichaDetalle(e.IDFicha, lineaDe(fDolares)), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(saldo(fDolares), Currency(100));
    QStringList esperado{mov("Cargo", bancoPesos, "1080.00"), mov("Abono", e.IDCuentaCliente, "500.00"),
                         mov("Cargo", 62, "80.00"), mov("Abono", 67, "80.00"),
                         mov("Abono", e.IDCuentaCliente, "580.00")};
    esperado.sort();
    EXPECT_EQ(movimientos(e.NumMovimiento), esperado);
    EXPECT_TRUE(cuadrada());
    EXPECT_FALSE(f().FichaDescuadrada(e.IDFicha));

    ASSERT_EQ(f().EliminarFichaDetalle(e.IDFicha, lineaDe(fIVA)), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(saldo(fIVA), Currency(1160));
    EXPECT_EQ(movimientos(e.NumMovimiento),
              (QStringList{mov("Abono", e.IDCuentaCliente, "500.00"), mov("Cargo", bancoPesos, "500.00")}));
    ASSERT_EQ(f().EliminarFichaDetalle(e.IDFicha, lineaDe(fPesos)), 1) << f().MensajeError.toStdString();
    EXPECT_TRUE(movimientos(e.NumMovimiento).isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT totalficha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", e.IDFicha}}),
              0);
}

// The month's collection report carries the sum of its vouchers' totals as
// vouchers are saved, modified (a line taken off) and deleted.
TEST_F(GuardadoFichaTest, ElReporteDeCobranzaSumaSiempreSusFichas) {
    const EstadoDeposito limpio = e;
    const auto total = [this](int deposito) {
        return uno(QStringLiteral("SELECT totaldeposito FROM depositos WHERE iddeposito = :d"), {{"d", deposito}});
    };
    const auto suma = [this](int deposito) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(f.totalficha), 0) FROM \"depositos detalles\" d JOIN "
                                  "\"fichas deposito\" f ON f.idficha = d.idficha WHERE d.iddeposito = :d"),
                   {{"d", deposito}});
    };
    auto g = guardado(filas);
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    const int deposito = e.IDDeposito, primera = e.IDFicha;
    EXPECT_EQ(total(deposito), Currency(3080).raw());

    // A second voucher of the month pays an invoice of 700.00.
    e = limpio;
    e.NumFicha = 2;
    e.ValorFicha = Currency(700);
    const int otra = factura(14, false, Currency(700), Currency(700));
    std::vector<FilaFactura> segunda;
    carga(segunda, otra);
    ASSERT_TRUE(reparteFacturas(e, segunda).isEmpty());
    auto g2 = guardado(segunda);
    ASSERT_TRUE(g2.guarda()) << g2.mensajes.join(u'|').toStdString();
    ASSERT_EQ(e.IDDeposito, deposito);
    EXPECT_EQ(total(deposito), Currency(3780).raw());
    EXPECT_EQ(total(deposito), suma(deposito));

    // The first voucher loses its dollar invoice's line (2,000.00 in pesos).
    const int linea = int(uno(QStringLiteral("SELECT idfichadetalle FROM \"fichas deposito detalles\" WHERE "
                                             "idficha = :f AND idfactura = :a"),
                              {{"f", primera}, {"a", fDolares}}));
    ASSERT_EQ(f().EliminarFichaDetalle(primera, linea), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(total(deposito), Currency(1780).raw());
    EXPECT_EQ(total(deposito), suma(deposito));
    // Its total set by the reconciliation clean-up to what its lines add up to.
    EXPECT_TRUE(f().ActualizaTotalFicha(primera, Currency(1080)));
    EXPECT_EQ(total(deposito), suma(deposito));

    // The second voucher is deleted.
    ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(total(deposito), Currency(1080).raw());
    EXPECT_EQ(total(deposito), suma(deposito));
    ASSERT_GT(f().EliminarFicha(primera), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(total(deposito), 0);
}

// Whatever step fails, the unit of work leaves no voucher, line, register
// row, deposit detail or ledger line, and the screen keeps its proposal.
TEST_F(GuardadoFichaTest, UnaFallaEnCualquierPasoNoDejaNada) {
    using P = GuardadoFicha::Paso;
    const struct {
        P paso;
        const char *mensaje;
    } casos[] = {
        {P::Deposito, "No se guardó el depósito correctamente"},
        {P::Ficha, "No se guardó la ficha de depósito"},
        {P::CargoBanco, "No se guardó el movimiento de cargo a la cuenta del banco. "},
        {P::Cobranzas, "Hubo errores al guardar los datos. No se guardó la ficha"},
        {P::Cuadre, " No se guardó correctamente el detalle de la ficha. "},
        {P::DetalleDeposito, "Hubo errores en el registro de detalle del depósito"},
        {P::Movimiento, "Los cargos y los abonos no son iguales. No se guardó la ficha. "},
        {P::Terminado, "No se guardó la ficha de depósito"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.paso));
        auto g = guardado(filas);
        g.fallaEn = [&c](P p) { return p == c.paso; };
        EXPECT_FALSE(g.guarda());
        EXPECT_TRUE(g.mensajes.join(u'|').contains(QString::fromUtf8(c.mensaje)))
            << g.mensajes.join(u'|').toStdString();
        EXPECT_EQ(escrito(), antes);
        EXPECT_EQ(e.IDFicha, 0);
        EXPECT_EQ(e.NumFicha, 1);
        EXPECT_EQ(saldo(fIVA), Currency(1160));
    }
    // After every failure the same voucher still saves.
    auto g = guardado(filas);
    EXPECT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
}

// Cada llamada a un procedimiento del guardado rechazada a su vez: la ficha
// no se guarda y ninguna tabla conserva nada de ella.
TEST_F(GuardadoFichaTest, UnRechazoEnCualquierLlamadaNoDejaNada) {
    std::optional<decltype(guardado(filas))> g;
    bool guardada = false;
    const int pasos = qv::test::rechazaCadaPaso(
        business(), [&] { g.emplace(guardado(filas)); }, [&] { guardada = g->guarda(); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_FALSE(guardada);
            EXPECT_FALSE(g->mensajes.isEmpty());
            EXPECT_EQ(e.IDFicha, 0);
        });
    EXPECT_GE(pasos, 5);
    EXPECT_TRUE(guardada) << g->mensajes.join(u'|').toStdString();
}

// Una póliza que no cuadra (el primer abono dos centavos de más) se rechaza
// con la ficha nombrada y no deja nada; la misma ficha cuadrada se guarda.
TEST_F(GuardadoFichaTest, UnaPolizaQueNoCuadraSeRechaza) {
    std::optional<decltype(guardado(filas))> g;
    bool guardada = false;
    qv::test::rechazaDescuadre(
        business(), [&] { g.emplace(guardado(filas)); }, [&] { guardada = g->guarda(); },
        [&](bool descuadrada) {
            EXPECT_EQ(guardada, !descuadrada) << g->mensajes.join(u'|').toStdString();
            if (descuadrada) {
                EXPECT_TRUE(nombraDescuadre(g->mensajes.join(u'|'), QStringLiteral("de la ficha de depósito 1")));
                EXPECT_EQ(e.IDFicha, 0);
            }
        });
}

TEST_F(GuardadoFichaTest, UnaFacturaSinCuentaDelClienteNoDejaNada) {
    exec(QStringLiteral("UPDATE clientes SET idcuentacontable = 0 WHERE idcliente = :c"), {{"c", idCliente}});
    auto g = guardado(filas);
    EXPECT_FALSE(g.guarda());
    EXPECT_EQ(g.mensajes.value(0), QStringLiteral("No se encontró una cuenta asignada al cliente. "));
    EXPECT_EQ(escrito(), antes);
}

// A salesman whose commission cannot be posted stops the invoice saver, and
// the voucher leaves nothing.
TEST_F(GuardadoFichaTest, UnaComisionFallidaNoDejaNada) {
    exec(QStringLiteral("UPDATE facturas SET idvendedor = 9999 WHERE idfactura = :f"), {{"f", fIVA}});
    auto g = guardado(filas);
    EXPECT_FALSE(g.guarda());
    const QString m = g.mensajes.value(0);
    EXPECT_TRUE(m.contains(QStringLiteral("No se guardó la comisión. ")) &&
                m.endsWith(QStringLiteral("Hubo un error al guardar las comisiones de las facturas. ")))
        << m.toStdString();
    EXPECT_EQ(escrito(), antes);
}

// A voucher worth more, or less, than what it applies asks to send the
// difference to non-deductible expenses; on a non-fiscal account it may not.
TEST_F(GuardadoFichaTest, LaDiferenciaVaAGastosNoDeducibles) {
    const struct {
        const char *valor;
        const char *tipo;
        const char *importe;
        int restar;
    } casos[] = {{"3580", "Abono", "500.00", 0}, {"3077", "Cargo", "3.00", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        e.ValorFicha = Currency::fromString(QString::fromLatin1(c.valor));
        auto g = guardado(filas);
        const auto s = g.revisaSaldo();
        EXPECT_TRUE(s.pregunta);
        EXPECT_EQ(s.mensaje, QStringLiteral("Se enviará la diferencia a la Cta. Gastos No Deducibles"));
        EXPECT_TRUE(g.aceptaDiferencia().isEmpty());
        ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
        EXPECT_TRUE(movimientos(e.NumMovimiento).contains(mov(c.tipo, e.IDSubCtaGastosND, c.importe)));
        EXPECT_EQ(uno(QStringLiteral("SELECT restar FROM \"fichas deposito detalles\" WHERE idficha = :f AND "
                                     "idcuentacontable = :c"),
                      {{"f", e.IDFicha}, {"c", e.IDSubCtaGastosND}}),
                  c.restar);
        ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
        e.NumFicha = 1;
    }
    e.EsBancoFiscal = false;
    auto g = guardado(filas);
    const auto s = g.revisaSaldo();
    EXPECT_FALSE(s.pregunta);
    EXPECT_EQ(s.mensaje, QStringLiteral("El saldo de la ficha debe ser cero, no se puede ir a otros ingresos en esta "
                                        "cuenta de banco"));
}

TEST_F(GuardadoFichaTest, UnNumeroOcupadoTomaElSiguienteYLoDice) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    auto g = guardado(filas);
    ASSERT_TRUE(g.guarda());
    // The second user still proposes 1.
    const int primera = e.IDFicha;
    exec(
        QStringLiteral("UPDATE facturas SET saldoapagar = totalpagar, cantidadpagada = 0, estadoregistro = "
                       "'Pendiente de pago'"));
    e.NumFicha = 1;
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_TRUE(g.numeroCambiado);
    EXPECT_EQ(e.NumFicha, 2);
    EXPECT_NE(e.IDFicha, primera);
    EXPECT_EQ(g.mensajes.value(0),
              QStringLiteral("Otro usuario guardó la ficha 1 de este depósito; ésta se guardó con el número 2."));
}

// ---- Two users at once -------------------------------------------------

const char *const VariableHijo = "QV_FICHAS_HIJO";

// Run only as a child process of the test below: saves vouchers of one
// deposit, each proposing the number 1.
TEST(FichasHijo, Guarda) {
    const QStringList destino = qEnvironmentVariable(VariableHijo).split(u'\n');
    if (destino.size() < 5) GTEST_SKIP() << "solo como proceso hijo";
    qv::procedures::registerAll();
    TdbmAdministrativo dbm;
    database::DatabaseBuilder::connect(dbm.cnnAdministrativo, {destino[0], destino[1], destino[2]}, destino[3]);
    dbm.IDEmpresa = dbm.IDSucursal = 1;
    dbm.NomUsuario = destino[4];
    dbm.PasarEjercicioActual = true;
    dbmAdministrativo = &dbm;
    Tfunc fn;
    func = &fn;
    // A payment receipt's voucher: the month's deposit found or made and the
    // voucher numbered by the procedure as it is stored (number 0), in the
    // receipt's unit of work.
    const bool recibo = destino.value(6) == QLatin1String("recibo");
    for (int i = 0; i < 15 && recibo; ++i) {
        qv::db::Transaction unidad(fn.Conexion());
        const int deposito = fn.AltaDepositos(6, 1, 1, destino.value(5).toInt(), 2024, 6);
        ASSERT_GT(deposito, 0) << fn.MensajeError.toStdString();
        const int ficha = fn.AltaFichas(deposito, 1, 1, 0, QDateTime(QDate(2024, 6, 10), QTime(9, 0)), Currency(10),
                                        Rate(1), dbm.NomUsuario, Currency(), Currency(), Currency());
        ASSERT_GT(ficha, 0) << fn.MensajeError.toStdString();
        ASSERT_GE(fn.AltaDepositosDetalles(deposito, ficha), 0) << fn.MensajeError.toStdString();
        unidad.commit();
    }
    for (int i = 0; i < 15 && !recibo; ++i) {
        EstadoDeposito e;
        cargaCuentaBanco(e, int(destino.value(5).toInt()));
        e.Ejercicio = 2024;
        e.Mes = e.NumDeposito = 6;
        e.FechaFicha = QDate(2024, 6, 10);
        e.NumFicha = 1;
        e.ValorFicha = e.TotalOtrosIngresos = Currency(10);
        e.IDSubCtaOtrosIngresos = e.IDSubCtaGastosND = fn.IDSubCuentaPorNomFijoMayor(
            QStringLiteral("Gastos No Deducibles"), QStringLiteral("GASTOS NO DEDUCIBLES"));
        GuardadoFicha g(e);
        // One line against other income balances the voucher.
        g.guardadores.push_back({[](const EstadoDeposito &) { return true; }, true,
                                 [](EstadoDeposito &est, ContabilidadCobro &c) {
                                     est.DiferenciaGastosND = Currency(10);
                                     GuardaDiferenciaGastosND(est, c);
                                 }});
        EXPECT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    }
    func = nullptr;
    dbmAdministrativo = nullptr;
}

TEST_F(Depositos, DosUsuariosNuncaCompartenNumeroDeFicha) {
    const QStringList fallas = enProcesos(
        2, QStringLiteral("FichasHijo.Guarda"), VariableHijo,
        [&](int p) {
            return destinoHijo(endpoint(), {QStringLiteral("usuario%1").arg(p), QString::number(bancoPesos)});
        },
        120000);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")), 30);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT numficha) FROM \"fichas deposito\"")), 30);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT usuario) FROM \"fichas deposito\"")), 2);
}

// A payment receipt and a deposit saved at once into the same month's
// deposit: the receipt's voucher, numbered by the procedure, and the deposit
// window's, numbered from its proposal, share one counter, so every one of
// them lands with its own number.
TEST_F(Depositos, UnReciboYUnaFichaALaVezEnElMismoDepositoSeGuardanAmbos) {
    const QStringList fallas = enProcesos(
        2, QStringLiteral("FichasHijo.Guarda"), VariableHijo,
        [&](int p) {
            return destinoHijo(endpoint(), {QStringLiteral("usuario%1").arg(p), QString::number(bancoPesos),
                                            p == 0 ? QStringLiteral("recibo") : QStringLiteral("ficha")});
        },
        120000);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT iddeposito) FROM \"fichas deposito\"")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")), 30);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT numficha) FROM \"fichas deposito\"")), 30);
}

}  // namespace
}  // namespace qv::test
