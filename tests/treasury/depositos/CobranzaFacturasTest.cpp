// Invoice collections in the four currency cases: the spread of the voucher
// over the invoices and what the save records for each.
#include "tests/support/LibrosCuadran.h"
#include "tests/treasury/depositos/DepositosFixture.h"

#include "platform/db/Numbering.h"
#include "platform/db/ProcedureRegistry.h"
#include "treasury/depositos/CobranzaFactoraje.h"

#include <QHash>
#include <QRegularExpression>

namespace qv::test {
namespace {

class CobranzaFacturasTest : public Depositos {};

// Peso account: invoices of 100.00, 200.00 and 300.00 and a voucher of
// 250.00 give 100.00, 150.00 and 0.00.
TEST_F(CobranzaFacturasTest, ElRepartoSeDetieneCuandoSeAcabaLaFicha) {
    std::vector<FilaFactura> filas;
    for (int n : {41, 42, 43}) carga(filas, factura(n, false, Currency(100 * (n - 40)), Currency(100 * (n - 40))));
    e.ValorFicha = Currency(250);
    ASSERT_TRUE(reparteFacturas(e, filas).isEmpty());
    EXPECT_EQ(filas[0].cobrado, Currency(100));
    EXPECT_EQ(filas[1].cobrado, Currency(150));
    EXPECT_EQ(filas[2].cobrado, Currency());
    EXPECT_TRUE(e.SaldoFicha.isZero());
}

// Dollar account at 20.00: a peso invoice owing 1,000.00 and a voucher of
// 30.00 dollars; the invoice is paid 600.00 and the movement balances with
// the bank's fluctuation.
TEST_F(CobranzaFacturasTest, FacturaEnPesosACuentaEnDolares) {
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.TipoCambio = Rate(20);
    e.ValorFicha = Currency(30);
    std::vector<FilaFactura> filas;
    const int id = factura(44, false, Currency(1000), Currency(1000));
    carga(filas, id);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].cobrado, Currency(30));
    EXPECT_EQ(filas[0].fluctuacion, Currency(570));
    GuardadoFicha g(e);
    g.guardadores =
        guardadoresBase([&filas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaFacturas(est, filas, c); });
    ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
    EXPECT_EQ(saldo(id), Currency(400));
    EXPECT_EQ(estado(id), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadpagada FROM \"fichas deposito detalles\" WHERE idficha = :f"),
                  {{"f", e.IDFicha}}),
              Currency(30).raw());
    EXPECT_EQ(movimientos(e.NumMovimiento),
              (QStringList{mov("Abono", e.IDCuentaCliente, "600.00"), mov("Cargo", bancoDolares, "30.00"),
                           mov("Cargo", e.IDCuentaFluctuacionBanco, "570.00")}));
}

// Dollar account: a dollar invoice takes what the voucher has, up to its
// balance, in dollars.
TEST_F(CobranzaFacturasTest, FacturaEnDolaresACuentaEnDolares) {
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.TipoCambio = Rate(20);
    e.ValorFicha = Currency(60);
    std::vector<FilaFactura> filas;
    carga(filas, factura(45, true, Currency(100), Currency(100), "18"));
    EXPECT_EQ(filas[0].cobrado, Currency(60));
    EXPECT_EQ(filas[0].importePagarDlls, Currency(60));
}

// A dollar invoice of 1,234.56 registered at 17.2345 whose entry charged a
// fluctuation of 20,042.46, collected on a peso account at 18.0123.  A
// voucher of 6,000.00 pesos buys 6,000 ÷ 18.0123 = 333.1057 dollars, 333.10
// in whole cents; they take 20,042.46 × 333.10 ÷ 1,234.56 = 5,407.7108 →
// 5,407.71 of the fluctuation; their pesos 333.10 × 18.0123 = 5,999.89713 →
// 5,999.90, the loss 5,999.90 − 333.10 − 5,407.71 = 259.09.  Typed as the
// whole balance, the row takes the whole fluctuation, so the customer's
// fluctuation account clears: 1,234.56 × 18.0123 = 22,237.265088 →
// 22,237.27, the loss 22,237.27 − 1,234.56 − 20,042.46 = 960.25.
TEST_F(CobranzaFacturasTest, FacturaEnDolaresACuentaEnPesosACuatroDecimales) {
    const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    e.TipoCambio = Rate::fromString(QStringLiteral("18.0123"));
    e.ValorFicha = m("6000");
    const int id = factura(46, true, m("1234.56"), m("1234.56"), "17.2345");
    exec(QStringLiteral("UPDATE facturas SET fluctuacion = :f WHERE idfactura = :i"),
         {{"f", QVariant::fromValue(m("20042.46").raw())}, {"i", id}});
    std::vector<FilaFactura> filas;
    carga(filas, id);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].cobrado, m("333.10"));
    EXPECT_EQ(filas[0].fluctuacion, m("5407.71"));
    EXPECT_EQ(filas[0].perdidaUtilidad, m("259.09"));
    EXPECT_EQ(filas[0].importePagarDlls, m("5999.90"));
    filas[0].cobrado = m("1234.56");
    recalculaFilaEditada(e, filas[0]);
    EXPECT_EQ(filas[0].fluctuacion, m("20042.46"));
    EXPECT_EQ(filas[0].perdidaUtilidad, m("960.25"));
}

// Without the day's rate nothing that needs it is loaded, spread or saved.
TEST_F(CobranzaFacturasTest, SinTipoCambioNadaSeRegistra) {
    ASSERT_TRUE(cargaCuentaBanco(e, bancoDolares));
    e.ValorFicha = Currency(30);
    std::vector<FilaFactura> filas;
    CargaFactura c;
    agregaFactura(e, filas, QString(), factura(46, false, Currency(1000), Currency(1000)), true, c);
    EXPECT_EQ(c.mensajes, QStringLiteral("Debe capturar el tipo de cambio del día. "));
    EXPECT_TRUE(filas.empty());
    // A row captured before the rate was emptied: the save refuses it.
    e.TipoCambio = Rate(20);
    carga(filas, factura(47, false, Currency(1000), Currency(1000)));
    e.TipoCambio = Rate();
    const qint64 antes = escrito();
    GuardadoFicha g(e);
    g.guardadores =
        guardadoresBase([&filas](EstadoDeposito &est, ContabilidadCobro &k) { GuardaCobranzaFacturas(est, filas, k); });
    EXPECT_FALSE(g.guarda());
    EXPECT_EQ(g.mensajes.value(0), QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
    EXPECT_EQ(escrito(), antes);
}

// The typed numbers: a settled invoice is refused at once, an unknown one
// collected for the end of the load, a repeated one skipped.
TEST_F(CobranzaFacturasTest, LaCargaPorNumero) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    factura(48, false, Currency(100), Currency());
    factura(49, false, Currency(100), Currency(100));
    e.ValorFicha = Currency(100);
    std::vector<FilaFactura> filas;
    const struct {
        const char *texto;
        const char *mensajes;
        const char *inmediato;
        std::size_t filas;
    } casos[] = {
        {"R48", "", "Ya está saldada la factura: R48", 0},
        {"R777", " No se encontró la factura: R777. ", "", 0},
        {"R49", "", "", 1},
        {"R49", "", "", 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        CargaFactura c;
        agregaFactura(e, filas, QString::fromLatin1(k.texto), 0, true, c);
        EXPECT_EQ(c.mensajes, QString::fromUtf8(k.mensajes));
        EXPECT_EQ(c.mensajeInmediato, QString::fromUtf8(k.inmediato));
        EXPECT_EQ(filas.size(), k.filas);
    }
}

// Vouchers over invoices with IEPS and with the demo salesman's commission,
// each saved once with the IEPS lines and the commissions worked out with the
// voucher's other lines and once with each invoice's IEPS and commission
// through their own calls: the same rows, the ledger lines in the same order,
// the same commission records linked from the same voucher lines, each
// voucher's ids read as the other's.  A peso voucher (an invoice paid 33.33
// of 200.00: an IEPS share of 0.83325), a peso voucher paying a dollar invoice
// in part and a dollar voucher paying a peso invoice and a dollar invoice in
// part: what the register rows record as paid is what the commissions read,
// and the exchange loss that takes up the movement's gap counts the lines
// kept for the end as written.  A peso factoring voucher likewise, its
// factoring commission's cargo first.
TEST_F(CobranzaFacturasTest, ElIEPSConLasDemasLineasGuardaLoMismoQuePorFactura) {
    int posicion = 290;
    for (const char *c : {"COMISIONES SOBRE VENTAS", "IVA ACREDITABLE", "RETENCION DE IVA", "RETENCION DE ISR",
                          "COMISIONES VENDEDOR"}) {
        ++posicion;
        ASSERT_GT(f().AltaCuentas(1, 90, posicion, QString::number(posicion), QString::fromLatin1(c),
                                  QString::fromLatin1(c), QStringLiteral("Deudora"), QStringLiteral("Balance"), 0, 0, 0,
                                  true, false, 1, 1, false, false),
                  0);
    }
    exec(QStringLiteral("UPDATE vendedores SET idcuentacontable = (SELECT MIN(idcuentacontable) FROM \"catalogo "
                        "cuentas contables\" WHERE nomcuentafijo = 'COMISIONES VENDEDOR') WHERE numvendedor = 1"));
    const int vendedor = int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE numvendedor = 1")));
    const EstadoDeposito base = e;
    struct Factura {
        bool enDolares;
        const char *total, *iva, *ieps;
        bool conVendedor;
        const char *tc;
        // Its IEPS share, in pesos, once to cents: a dollar invoice's IEPS
        // taken to pesos at its rate first, then its share.
        const char *parteIEPS;
    };
    struct Ficha {
        const char *nombre;
        bool cuentaDolares;
        const char *tcDia, *valor;
        // In the voucher's order; the voucher runs out on the last one.
        std::vector<Factura> facturas;
        // What each invoice is paid, in the voucher's currency.
        std::vector<const char *> cobrados;
        // A peso factoring voucher: its factoring commission (the voucher
        // is worth what the invoices take less it).
        const char *comisionFactoraje = nullptr;
    };
    const Ficha fichas[] = {
        {"pesos",
         false,
         "0",
         "249.33",
         {{false, "116", "16", "8", true, "1", "8"},
          {false, "100", "0", "0", true, "1", "0"},
          // 5 × 33.33 ÷ 200 = 0.833250 → 0.83 (once 0.8333, a fraction of
          // a cent in the books).
          {false, "200", "0", "5", false, "1", "0.83"}},
         {"116.00", "100.00", "33.33"}},
        {"factura en dólares a cuenta en pesos",
         false,
         "20",
         "1100",
         // 8 × 18 = 144.00 pesos of IEPS, 144 × 50 ÷ 116 = 62.0690 → 62.07
         // (once 3.4483 dollars × 18 = 62.0694).
         {{false, "100", "0", "0", true, "1", "0"}, {true, "116", "16", "8", true, "18", "62.07"}},
         {"100.00", "50.00"}},
        {"cuenta en dólares",
         true,
         "20",
         "118",
         // 144 × 60 ÷ 116 = 74.4828 → 74.48 (once 4.1379 × 18 = 74.4822).
         {{false, "1160", "160", "80", true, "1", "80"}, {true, "116", "16", "8", true, "18", "74.48"}},
         {"58.00", "60.00"}},
        {"factoraje en pesos",
         false,
         "0",
         "216",
         {{false, "116", "16", "8", true, "1", "8"}, {false, "200", "0", "5", true, "1", "2.5"}},
         {"116.00", "100.00"},
         "10"},
    };
    // The voucher, the invoices' ids, the movement.
    struct Guardada {
        int ficha = 0, movimiento = 0;
        std::vector<int> facturas;
        qint64 escritas = 0;
        // The IEPS and commission calls the save made.
        int llamadas = 0;
    };
    int primeraFicha = 51;
    for (const Ficha &k : fichas) {
        SCOPED_TRACE(k.nombre);
        e = base;
        ASSERT_TRUE(cargaCuentaBanco(e, k.cuentaDolares ? bancoDolares : bancoPesos));
        e.TipoCambio = Rate::fromString(QString::fromLatin1(k.tcDia));
        const EstadoDeposito inicial = e;
        const std::size_t n = k.facturas.size();
        const auto guarda = [&](int primera, bool porLlamada) {
            Guardada r;
            e = inicial;
            e.NumFicha = primera;
            e.ValorFicha = Currency::fromString(QString::fromLatin1(k.valor));
            std::vector<FilaFactura> filas;
            CalculaSaldoFicha(e);
            Currency libre = e.SaldoFicha;
            CargaFactura cargaFactoraje;
            for (std::size_t i = 0; i < n; ++i) {
                const Factura &c = k.facturas[i];
                const Currency total = Currency::fromString(QString::fromLatin1(c.total)),
                               iva = Currency::fromString(QString::fromLatin1(c.iva)),
                               ieps = Currency::fromString(QString::fromLatin1(c.ieps));
                const int id = factura(primera + int(i), c.enDolares, total, total, c.tc, iva);
                exec(QStringLiteral(
                         "UPDATE facturas SET ieps = :i, subtotal = :s, idvendedor = :v WHERE idfactura = :f"),
                     {{"i", QVariant::fromValue(ieps.raw())},
                      {"s", QVariant::fromValue((total - iva - ieps).raw())},
                      {"v", c.conVendedor ? vendedor : 0},
                      {"f", id}});
                r.facturas.push_back(id);
                // Earlier commissions of the invoice, a different count for
                // each: its commission's number is neither 1 nor another's.
                for (std::size_t anterior = 0; anterior <= i; ++anterior)
                    db::Numbering::reserve(business(), QStringLiteral("comisiones"), QStringLiteral("numcomision"),
                                           {{QStringLiteral("idfactura"), id}});
                if (k.comisionFactoraje)
                    agregaFacturaFactoraje(e, filas, QStringLiteral("R%1").arg(primera + int(i)), true, libre,
                                           cargaFactoraje);
                else
                    carga(filas, id);
            }
            EXPECT_TRUE(cargaFactoraje.mensajes.isEmpty()) << cargaFactoraje.mensajes.toStdString();
            ComisionesFactoraje comisiones;
            if (k.comisionFactoraje) {
                comisiones.comisionFactoraje = Currency::fromString(QString::fromLatin1(k.comisionFactoraje));
                totalesFactoraje(e, filas, comisiones);
                e.ValorFicha = comisiones.neto;
                totalesFactoraje(e, filas, comisiones);
            } else {
                EXPECT_TRUE(reparteFacturas(e, filas).isEmpty());
            }
            for (std::size_t i = 0; i < n && i < filas.size(); ++i)
                EXPECT_EQ(filas[i].cobrado, Currency::fromString(QString::fromLatin1(k.cobrados[i]))) << i;
            const qint64 antes = escrito() + uno(QStringLiteral("SELECT COUNT(*) FROM comisiones"));
            GuardadoFicha g(e);
            if (k.comisionFactoraje)
                g.guardadores = {{[](const EstadoDeposito &est) { return est.TotalFactorajeMN > Currency(); }, false,
                                  [&](EstadoDeposito &est, ContabilidadCobro &c) {
                                      c.porLlamada = porLlamada;
                                      GuardaCobranzaFactoraje(est, filas, comisiones, c);
                                  }},
                                 guardadorDiferencia()};
            else
                g.guardadores = guardadoresBase([&](EstadoDeposito &est, ContabilidadCobro &c) {
                    c.porLlamada = porLlamada;
                    GuardaCobranzaFacturas(est, filas, c);
                });
            {
                db::ScopedProcedureHook cuenta(
                    [&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
                        const QString nombre = db::normaliseProcedureName(info.name);
                        if (nombre.contains(QLatin1String("guardarcontaieps"), Qt::CaseInsensitive) ||
                            nombre.contains(QLatin1String("altacomisionesconta"), Qt::CaseInsensitive))
                            ++r.llamadas;
                        return std::nullopt;
                    });
                EXPECT_TRUE(g.guarda()) << (porLlamada ? "por llamada: " : "agrupada: ") << g.mensajes.join(u'|').toStdString();
            }
            r.escritas = escrito() + uno(QStringLiteral("SELECT COUNT(*) FROM comisiones")) - antes;
            r.ficha = e.IDFicha;
            r.movimiento = e.NumMovimiento;
            return r;
        };
        const Guardada agrupada = guarda(primeraFicha, false), porFactura = guarda(primeraFicha + 10, true);
        if (HasFailure()) return;
        EXPECT_EQ(agrupada.escritas, porFactura.escritas);
        // Every IEPS share and commission: no call in the first save.
        int conIEPS = 0, conVendedor = 0;
        for (const Factura &c : k.facturas) {
            conIEPS += Currency::fromString(QString::fromLatin1(c.ieps)) > Currency();
            conVendedor += c.conVendedor;
        }
        EXPECT_EQ(agrupada.llamadas, 0);
        EXPECT_EQ(porFactura.llamadas, conIEPS + conVendedor);

        // The second voucher's ids and numbers as the first's: by the
        // document a column names.
        QHash<QString, QString> comoPrimera;
        const auto igual = [&](const QString &documento, qint64 segunda, qint64 primera) {
            comoPrimera.insert(documento + u':' + QString::number(segunda), QString::number(primera));
        };
        igual(QStringLiteral("Ficha"), porFactura.ficha, agrupada.ficha);
        for (std::size_t i = 0; i < n; ++i) {
            igual(QStringLiteral("Fac"), porFactura.facturas[i], agrupada.facturas[i]);
            igual(QStringLiteral("Factura"), porFactura.facturas[i], agrupada.facturas[i]);
            const auto comision = [&](int factura) {
                return uno(QStringLiteral("SELECT COALESCE(MAX(idcomision), 0) FROM comisiones WHERE idfactura = :f"),
                           {{"f", factura}});
            };
            igual(QStringLiteral("Comision"), comision(porFactura.facturas[i]), comision(agrupada.facturas[i]));
        }
        // The numbers in texts: invoice R61 as R51, voucher 61 as 51.
        const auto comoPrimerNumero = [&](QString v) {
            for (std::size_t i = 0; i < n; ++i)
                v.replace(QRegularExpression(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(primeraFicha + 10 + int(i))),
                          QString::number(primeraFicha + int(i)));
            return v;
        };
        const auto lineas = [&](const Guardada &g, bool segunda) {
            db::Query q(business(), QStringLiteral("SELECT * FROM contabilidad WHERE nummovimiento = :m "
                                                   "ORDER BY idcontabilidad"));
            q.bind(QStringLiteral("m"), g.movimiento);
            QStringList r;
            for (q.open(); !q.eof(); q.next()) {
                QStringList fila;
                const QString documento = q.field(QStringLiteral("documento")).asString();
                const QString documentoRef = q.field(QStringLiteral("documentoref")).asString();
                for (const QString &c : q.fieldNames()) {
                    QString v = q.field(c).asString();
                    if (c == QLatin1String("idcontabilidad") || c == QLatin1String("nummovimiento") ||
                        c == QLatin1String("fechacreado"))
                        continue;
                    // A commission's line takes the clock's time too.
                    if (documento == QLatin1String("Comision") && c == QLatin1String("fecha")) continue;
                    if (segunda && c == QLatin1String("iddocumento")) v = comoPrimera.value(documento + u':' + v, v);
                    if (segunda && c == QLatin1String("iddocumentoref"))
                        v = comoPrimera.value(documentoRef + u':' + v, v);
                    if (segunda && (c == QLatin1String("numdocumento") || c == QLatin1String("descripcion")))
                        v = comoPrimerNumero(v);
                    fila << c + u'=' + v;
                }
                r << fila.join(u'|');
            }
            return r;
        };
        const QStringList primera = lineas(agrupada, false);
        // Two IEPS lines for each invoice with IEPS, of its share in pesos
        // (a dollar invoice's at its own rate, a peso invoice paid in
        // dollars on the pesos paid), five for each commission (a salesman
        // who is a person).
        for (std::size_t i = 0; i < n; ++i) {
            const QString numero = QStringLiteral("R%1").arg(primeraFicha + int(i));
            const Currency parte = Currency::fromString(QString::fromLatin1(k.facturas[i].parteIEPS));
            EXPECT_EQ(primera.filter(QStringLiteral("numdocumento=") + numero).size(), parte > Currency() ? 2 : 0)
                << i;
            for (const char *tipo : {"Cargo", "Abono"})
                EXPECT_EQ(uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE nummovimiento "
                                             "= :m AND numdocumento = :n AND tipomovimiento = :t"),
                              {{"m", agrupada.movimiento}, {"n", numero}, {"t", QString::fromLatin1(tipo)}}),
                          parte.raw())
                    << i << tipo;
        }
        EXPECT_EQ(primera.filter(QStringLiteral("documento=Comision")).size(), 5 * conVendedor);
        EXPECT_EQ(lineas(porFactura, true), primera);

        // The commission records and the voucher lines naming them.
        const auto registros = [&](const Guardada &g, bool segunda) {
            db::Query q(business(),
                        QStringLiteral("SELECT c.*, d.idfactura AS enlazada, r.cantidadpagada AS pagado FROM comisiones "
                                       "c JOIN \"fichas deposito detalles\" d ON d.idcomision = c.idcomision JOIN "
                                       "\"facturas registro\" r ON r.idfacturaregistro = c.idfacturaregistro WHERE "
                                       "c.idficha = :f ORDER BY c.idcomision"));
            q.bind(QStringLiteral("f"), g.ficha);
            QStringList r;
            for (q.open(); !q.eof(); q.next()) {
                // Each commission on what its register row records as paid.
                EXPECT_EQ(q.field(QStringLiteral("importecobrado")).asInt64(),
                          q.field(QStringLiteral("pagado")).asInt64());
                QStringList fila;
                for (const QString &c : q.fieldNames()) {
                    QString v = q.field(c).asString();
                    // Ids of their own and the clock's times.
                    if (c == QLatin1String("idcomision") || c == QLatin1String("idfacturaregistro") ||
                        c == QLatin1String("fecharegistro") || c == QLatin1String("fechacreado"))
                        continue;
                    if (segunda && (c == QLatin1String("idfactura") || c == QLatin1String("enlazada")))
                        v = comoPrimera.value(QStringLiteral("Fac:") + v, v);
                    if (segunda && c == QLatin1String("idficha"))
                        v = comoPrimera.value(QStringLiteral("Ficha:") + v, v);
                    if (c == QLatin1String("nummovimiento"))
                        v = v == QString::number(g.movimiento) ? QStringLiteral("mov") : v;
                    fila << c + u'=' + v;
                }
                r << fila.join(u'|');
            }
            return r;
        };
        EXPECT_EQ(registros(agrupada, false).size(), conVendedor);
        for (std::size_t i = 0; i < n; ++i)
            if (k.facturas[i].conVendedor) {
                EXPECT_EQ(uno(QStringLiteral("SELECT numcomision FROM comisiones WHERE idfactura = :f"),
                              {{"f", agrupada.facturas[i]}}),
                          qint64(i) + 2)
                    << i;
            }
        EXPECT_EQ(registros(porFactura, true), registros(agrupada, false));
        primeraFicha += 20;
    }
}

}  // namespace
}  // namespace qv::test
