#include "database/procedures/IVAFlujo.h"
#include "tests/data/modules/ModulosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include <tuple>
#include <vector>

using qv::Currency;
using qv::db::Query;

namespace qv::test {
namespace {

QVariant pesosModulosReportes(double v) {
    return QVariant::fromValue(Currency::fromRaw(qint64(v * 10000 + (v < 0 ? -0.5 : 0.5))));
}

// An exchange rate as its columns hold it: the raw count of 10^-10 units.
QVariant tasa(double v) {
    return QVariant::fromValue(qv::Rate::fromDouble(v).raw());
}

db::MemTable abre(Query &q, std::initializer_list<std::pair<const char *, QVariant>> valores) {
    q.close();
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    db::MemTable filas;
    q.fetchAll(filas);
    q.close();
    return filas;
}

}  // namespace

// Paid lines classified by the fixed name of their major account, the
// operation and the document type: advances only in `anti`, the IEPS of
// every line in `gastos`, the columns not exclusive, names in any case.
TEST_F(ModulosDb, PaidLinesClassified) {
    reemplazaVista(QStringLiteral("vista_cheques_detalle_pago_ctas_3p"),
                   QStringLiteral("idcheque INTEGER, idempresa INTEGER, idsucursal INTEGER, idbancocuenta INTEGER, "
                                  "nomcuentabanco TEXT, fecha TIMESTAMP, fechapos TIMESTAMP, fechaaplicado TIMESTAMP, "
                                  "posfechado INTEGER, "
                                  "tipocheque TEXT, clavecheque TEXT, numchequecomp TEXT, numtarjeta INTEGER, "
                                  "numcheque INTEGER, totalcheque BIGINT, beneficiario TEXT, descripcion TEXT, "
                                  "tipooperacion TEXT, tipofac TEXT, nomctamayorfijodet TEXT, subtotalch BIGINT, "
                                  "ivach BIGINT, ivatot BIGINT, ivaporrec BIGINT, retivach BIGINT, retisrch BIGINT, "
                                  "iepsch BIGINT, totalch BIGINT"));
    const QString linea = QStringLiteral(
        "INSERT INTO vista_cheques_detalle_pago_ctas_3p VALUES (:ch, :e, 1, 5, 'BANCO UNO', '2024-02-25 10:00:00', "
        "'2024-03-10', '2024-03-10', 1, 'Cheque', 'CH', '12', 0, 12, :total, 'PROVEEDOR', 'PAGO', :op, :fac, :cuenta, "
        ":sub, :iva, "
        ":iva, 0, 0, 0, :ieps, :totalch)");
    auto paga = [&](int cheque, int empresa, const char *op, const char *fac, const char *cuenta, double sub,
                    double ieps = 0) {
        exec(linea, {{"ch", cheque},
                     {"e", empresa},
                     {"total", pesosModulosReportes(500)},
                     {"op", QString::fromUtf8(op)},
                     {"fac", QString::fromLatin1(fac)},
                     {"cuenta", QString::fromLatin1(cuenta)},
                     {"sub", pesosModulosReportes(sub)},
                     {"iva", pesosModulosReportes(sub * 0.16)},
                     {"ieps", pesosModulosReportes(ieps)},
                     {"totalch", pesosModulosReportes(sub * 1.16 + ieps)}});
    };
    paga(1, 71, "", "Gasto", "COSTOS DE VENTA", 100);
    paga(1, 71, "Pago de gastos", "Gasto", "Gastos Administrativos", 50, 5);
    paga(1, 71, "Anticipos de Proveedores de Bienes", "Gasto", "COSTOS DE VENTA", 30);
    paga(1, 71, "", "Gasto", "BANCOS", 20);
    paga(1, 71, "RENTAS ANTICIPADAS", "Gasto", "OTROS GASTOS", 10);
    paga(1, 71, "", "Activo", "GASTOS NO DEDUCIBLES", 7, 2);
    paga(1, 71, "", "Activo", "EQUIPO DE TRANSPORTE", 40);
    paga(2, 72, "", "Gasto", "COSTOS DE VENTA", 999);

    const std::pair<const char *, int> esperado[] = {
        {"subtotal", 257},   {"costos", 100},      {"gastos", 57}, {"anti", 30},   {"traspasos", 20}, {"otros", 10},
        {"otrosgastos", 10}, {"gastosnodeduc", 7}, {"activo", 40}, {"sueldos", 0}, {"ieps", 7}};
    auto revisa = [&](db::MemTable &filas, int mes) {
        ASSERT_EQ(filas.rowCount(), 1);
        EXPECT_EQ(filas.field(QStringLiteral("idcheque")).asInteger(), 1);
        EXPECT_EQ(filas.field(QStringLiteral("mes")).asInteger(), mes);
        for (const auto &[columna, importe] : esperado)
            EXPECT_EQ(filas.field(QString::fromLatin1(columna)).asCurrency(), Currency(importe)) << columna;
    };
    {
        SCOPED_TRACE("RepSoporteCH: by the applied date");
        db::MemTable filas = abre(
            conta->RepSoporteCH,
            {{"pDesde", QDate(2024, 3, 1)}, {"pHasta", QDate(2024, 4, 1)}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
        revisa(filas, 3);
        EXPECT_EQ(filas.field(QStringLiteral("fecha")).asDate(), QDate(2024, 3, 10));
    }
    {
        SCOPED_TRACE("RepSoporteCHReg: by the payment date");
        db::MemTable filas = abre(
            conta->RepSoporteCHReg,
            {{"pDesde", QDate(2024, 2, 1)}, {"pHasta", QDate(2024, 3, 1)}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
        revisa(filas, 2);
    }
    {
        SCOPED_TRACE("RepSoporteCHPos: post-dated, applied outside the months");
        db::MemTable filas = abre(conta->RepSoporteCHPos, {{"pDesde", QDate(2024, 2, 1)},
                                                           {"pHasta", QDate(2024, 3, 1)},
                                                           {"pMesIni", 2},
                                                           {"pMesFin", 2},
                                                           {"pIDEmpresa", 71},
                                                           {"pIDSucursal", 1}});
        revisa(filas, 2);
        EXPECT_EQ(filas.field(QStringLiteral("mesap")).asInteger(), 3);
        EXPECT_EQ(abre(conta->RepSoporteCHPos, {{"pDesde", QDate(2024, 2, 1)},
                                                {"pHasta", QDate(2024, 4, 1)},
                                                {"pMesIni", 2},
                                                {"pMesFin", 3},
                                                {"pIDEmpresa", 71},
                                                {"pIDSucursal", 1}})
                      .rowCount(),
                  0);
    }
}

// The collected share of customer payments in pesos in the support listing
// of the statement basis: a peso invoice as it stands, a foreign one at the
// invoice's rate when paid in pesos and at the payment's rate otherwise;
// notes and cancelled payments left out.  (The monthly income, the advances
// and the returns are read from the tables: CollectedIncomeFromTheTables
// and the taxes tests hold them to the view.)
TEST_F(ModulosDb, CollectedShareInPesos) {
    reemplazaVista(
        QStringLiteral("vista_facturas_gravado_exento_pagos"),
        QStringLiteral("idficha INTEGER, formapago TEXT, idbancocuentaficha INTEGER, "
                       "nomcuentacontableficha TEXT, formapagoficha TEXT, numcobro TEXT, clavepagoficha TEXT, "
                       "fecha TIMESTAMP, fechaedo TIMESTAMP, fechaedoficha TIMESTAMP, "
                       "fecharegistro TIMESTAMP, numfichacomp TEXT, idcliente INTEGER, numcliente INTEGER, "
                       "nomcliente TEXT, idfactura INTEGER, numfaccomp TEXT, fechafactura TIMESTAMP, "
                       "estadoregistropago TEXT, idnota INTEGER, numnotacomp TEXT, tipomoneda TEXT, "
                       "tipocambio BIGINT, tipomonedapago TEXT, tipocambiopago BIGINT, idempresa INTEGER, "
                       "idsucursal INTEGER, tipofactura TEXT, tiporegistro TEXT, gravado BIGINT, "
                       "exento BIGINT, gravadoiva BIGINT, exentoiva BIGINT, iva BIGINT, retisr BIGINT, "
                       "retiva BIGINT, totalpagar BIGINT, cantidadpagada BIGINT"));
    const QString pago = QStringLiteral(
        "INSERT INTO vista_facturas_gravado_exento_pagos VALUES (:ficha, :forma, 5, 'BANCO UNO', 'Transferencia', "
        "'03', 'TR', '2024-04-02', '2024-04-05', '2024-04-05', '2024-04-02', :ficha, 1, 1, 'CLIENTE UNO', :fac, :fac, "
        "'2024-03-15', :estado, 0, '', :moneda, :tc, :monedapago, :tcpago, 71, 1, ' Cliente ', 'Abono', :gravado, 0, "
        ":gravado, 0, :iva, 0, 0, :total, :pagado)");
    auto paga = [&](int ficha, const char *forma, int factura, const char *moneda, double tc, const char *monedaPago,
                    double tcPago, double gravado, double pagado, const char *estado = "Aplicado") {
        exec(pago, {{"ficha", ficha},
                    {"forma", QString::fromLatin1(forma)},
                    {"fac", factura},
                    {"estado", QString::fromLatin1(estado)},
                    {"moneda", QString::fromUtf8(moneda)},
                    {"tc", tasa(tc)},
                    {"monedapago", QString::fromUtf8(monedaPago)},
                    {"tcpago", tasa(tcPago)},
                    {"gravado", pesosModulosReportes(gravado)},
                    {"iva", pesosModulosReportes(gravado * 0.16)},
                    {"total", pesosModulosReportes(gravado * 1.16)},
                    {"pagado", pesosModulosReportes(pagado)}});
    };
    paga(1, "Transferencia", 10, "Pesos", 1, "Pesos", 1, 1000, 580);      // half: 500
    paga(2, "Transferencia", 11, "Dólares", 17, "Pesos", 1, 100, 58);     // half at 17: 850
    paga(3, "Transferencia", 11, "Dólares", 17, "Dólares", 18, 100, 58);  // half at 18: 900
    paga(4, "Nota", 10, "Pesos", 1, "Pesos", 1, 1000, 116);               // a return
    paga(5, "Anticipo", 11, "Dólares", 17, "Dólares", 18, 100, 116);      // an advance
    paga(6, "Transferencia", 10, "Pesos", 1, "Pesos", 1, 1000, 116, "Cancelado");

    db::MemTable detalle =
        abre(conta->RepSopIVACobEdoCta,
             {{"pEjercicio", 2024}, {"pMesIni", 4}, {"pMesFin", 4}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
    // The payments of the period: notes and cancelled ones left out, the
    // advance counted as a collection.
    ASSERT_EQ(detalle.rowCount(), 4);
    ASSERT_TRUE(detalle.locate(QStringLiteral("idficha"), 1));
    EXPECT_EQ(detalle.field(QStringLiteral("gravado")).asCurrency(), Currency(500));
    EXPECT_EQ(detalle.field(QStringLiteral("ivacob")).asCurrency(), Currency(80));
    EXPECT_EQ(detalle.field(QStringLiteral("ivaporcob")).asCurrency(), Currency(80));
    EXPECT_EQ(detalle.field(QStringLiteral("mesedo")).asInteger(), 4);
    ASSERT_TRUE(detalle.locate(QStringLiteral("idficha"), 3));
    EXPECT_EQ(detalle.field(QStringLiteral("ivacob")).asCurrency(), Currency(144));
    // Invoice IVA in pesos at the invoice's rate less what this payment collected.
    EXPECT_EQ(detalle.field(QStringLiteral("ivaporcob")).asCurrency(), Currency(272 - 144));
}

// The monthly income collected (IngresoEdoCta by the deposit slip's first
// statement line, IngresosCHGirado by registration) is read from the tables,
// bounded by company, branch and year: it gives what the same sums over
// vista_facturas_gravado_exento_pagos give, month by month and column by
// column, with another company's, another branch's and other years'
// payments present; for each year, company and branch asked.  The hand
// figures: a peso invoice half paid, a dollar invoice half paid in pesos at
// the invoice's rate (17) and in dollars at the slip's (18), taxed lines
// apart from the lines at 0 % and exempt; notes, advances, cancelled and
// returned payments and supplier invoices never count.
TEST_F(ModulosDb, CollectedIncomeFromTheTables) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const auto moneda = [&](const char *tipo, int id) {
        const qint64 hay = scalar(QStringLiteral("SELECT COUNT(*) FROM monedas WHERE upper(tipomoneda) = upper(:t)"),
                                  {{"t", QString::fromUtf8(tipo)}});
        if (hay == 0)
            exec(QStringLiteral("INSERT INTO monedas (idmoneda, tipomoneda) VALUES (:i, :t)"),
                 {{"i", id}, {"t", QString::fromUtf8(tipo)}});
        return int(scalar(QStringLiteral("SELECT MIN(idmoneda) FROM monedas WHERE upper(tipomoneda) = upper(:t)"),
                          {{"t", QString::fromUtf8(tipo)}}));
    };
    const int pesos = moneda("Pesos", 9001), dolares = moneda("Dólares", 9002);
    // A bank account in each currency, with one deposit each (a deposit
    // names its bank account by the account's ledger subaccount).
    for (const auto &[cuenta, deposito, idMoneda] : {std::tuple{9101, 9201, pesos}, std::tuple{9102, 9202, dolares}}) {
        exec(QStringLiteral("INSERT INTO \"bancos cuentas\" (idbancocuenta, idcuentacontable, idempresa, idsucursal, "
                            "numbanco, nombanco, idmoneda) VALUES (:c, :c, 71, 1, :c, :n, :m)"),
             {{"c", cuenta}, {"n", QStringLiteral("BANCO %1").arg(cuenta)}, {"m", idMoneda}});
        exec(QStringLiteral("INSERT INTO depositos (iddeposito, idempresa, idsucursal, idbancocuenta, numdeposito, "
                            "ejercicio, mes) VALUES (:d, 71, 1, :c, :d, 2024, 1)"),
             {{"d", deposito}, {"c", cuenta}});
    }
    struct Linea {
        double subtotal;
        int porcentaje;
        bool exenta;
    };
    struct Cobro {
        int empresa, sucursal;
        const char *tipofactura;
        int moneda;
        double tc;
        std::vector<Linea> lineas;
        double pagado;
        const char *registro;
        const char *tiporegistro, *forma, *estado;
        int deposito;  // 0: no slip
        double tcFicha;
        std::vector<const char *> edoCta;  // the slip's statement lines
    };
    // clang-format off
    const std::vector<Cobro> cobros = {
        // Half of a peso invoice: 500.
        {71, 1, "Cliente", pesos, 1, {{1000, 16, false}}, 580, "2024-04-02", "Abono", "Transferencia", "Aplicado",
         9201, 1, {"2024-04-05"}},
        // Half of a dollar invoice paid in pesos, at the invoice's 17: 850.
        {71, 1, " Cliente ", dolares, 17, {{100, 16, false}}, 58, "2024-04-02", "Abono", "Transferencia", "Activo",
         9201, 1, {"2024-04-05 09:30:00"}},
        // Paid in dollars, at the slip's 18: 900.
        {71, 1, "Cliente", dolares, 17, {{100, 16, false}}, 58, "2024-04-03", "ABONO", "Deposito", "Activo", 9202, 18,
         {"2024-04-05"}},
        // Taxed, 0 % and exempt lines paid whole.
        {71, 1, "Cliente", pesos, 1, {{300, 16, false}, {200, 0, false}, {100, 0, true}}, 648, "2024-06-10", "Abono",
         "Efectivo", "Activo", 9201, 1, {"2024-06-12"}},
        // No lines: only its totals count.
        {71, 1, "Cliente", pesos, 1, {}, 116, "2024-06-11", "Abono", "Efectivo", "Activo", 9201, 1, {"2024-06-12"}},
        // Never income.
        {71, 1, "Cliente", pesos, 1, {{1000, 16, false}}, 116, "2024-04-02", "Abono", "Nota", "Aplicado", 0, 1, {}},
        {71, 1, "Cliente", pesos, 1, {{1000, 16, false}}, 116, "2024-04-02", "Abono", "Anticipo", "Activo", 9201, 1,
         {"2024-04-05"}},
        {71, 1, "Cliente", pesos, 1, {{1000, 16, false}}, 116, "2024-04-02", "Abono", "Transferencia", "Cancelado",
         9201, 1, {"2024-04-05"}},
        {71, 1, "Cliente", pesos, 1, {{1000, 16, false}}, 116, "2024-04-02", "Abono", "Transferencia", "Devuelto", 9201,
         1, {"2024-04-05"}},
        {71, 1, "Proveedor", pesos, 1, {{1000, 16, false}}, 116, "2024-04-02", "Abono", "Transferencia", "Activo",
         9201, 1, {"2024-04-05"}},
        {71, 1, "Cliente", pesos, 1, {{1000, 16, false}}, 116, "2024-04-02", "Cargo", "Transferencia", "Activo", 9201,
         1, {"2024-04-05"}},
        // Another company, another branch: never this one's.
        {72, 1, "Cliente", pesos, 1, {{7000, 16, false}}, 8120, "2024-04-02", "Abono", "Transferencia", "Activo", 9201,
         1, {"2024-04-05"}},
        {71, 2, "Cliente", pesos, 1, {{7000, 16, false}}, 8120, "2024-04-02", "Abono", "Transferencia", "Activo", 9201,
         1, {"2024-04-05"}},
        // Across the years: registered in 2023 and on the statement in
        // January 2024; registered on the last evening of 2024 and on the
        // statement in 2025; a slip first on the statement of 2023.
        {71, 1, "Cliente", pesos, 1, {{400, 16, false}}, 464, "2023-12-28", "Abono", "Transferencia", "Activo", 9201,
         1, {"2024-01-03"}},
        {71, 1, "Cliente", pesos, 1, {{800, 16, false}}, 928, "2024-12-31 18:00:00", "Abono", "Transferencia",
         "Activo", 9201, 1, {"2025-01-02"}},
        {71, 1, "Cliente", pesos, 1, {{900, 16, false}}, 1044, "2023-12-30", "Abono", "Transferencia", "Activo", 9201,
         1, {"2024-01-02", "2023-12-31"}},
        // Registered in 2024 and never on a statement.
        {71, 1, "Cliente", pesos, 1, {{250, 16, false}}, 290, "2024-09-15", "Abono", "Efectivo", "Activo", 0, 1, {}},
    };
    // clang-format on
    int id = 9300;
    for (const Cobro &c : cobros) {
        ++id;
        qint64 subtotal = 0, iva = 0;
        for (const Linea &l : c.lineas) {
            subtotal += pesosModulosReportes(l.subtotal).value<Currency>().raw();
            iva += pesosModulosReportes(l.exenta ? 0 : l.subtotal * l.porcentaje / 100).value<Currency>().raw();
        }
        if (c.lineas.empty()) subtotal = pesosModulosReportes(100).value<Currency>().raw(), iva = subtotal * 16 / 100;
        exec(QStringLiteral(
                 "INSERT INTO facturas (idfactura, idempresa, idsucursal, tipofactura, numfactura, "
                 "fechafactura, subtotal, iva, retiva, retisr, totalpagar, saldoapagar, idmoneda, tipocambio) "
                 "VALUES (:f, :e, :s, :t, :f, '2023-12-01', :sub, :iva, 0, 0, :total, 0, :m, :tc)"),
             {{"f", id},
              {"e", c.empresa},
              {"s", c.sucursal},
              {"t", QString::fromLatin1(c.tipofactura)},
              {"sub", QVariant::fromValue(Currency::fromRaw(subtotal))},
              {"iva", QVariant::fromValue(Currency::fromRaw(iva))},
              {"total", QVariant::fromValue(Currency::fromRaw(subtotal + iva))},
              {"m", c.moneda},
              {"tc", tasa(c.tc)}});
        for (const Linea &l : c.lineas)
            exec(QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, subtotal, porcentajeiva, iva, retiva, "
                                "totalpagar, esexenta) VALUES (:f, :sub, :p, 0, 0, 0, :x)"),
                 {{"f", id},
                  {"sub", pesosModulosReportes(l.subtotal)},
                  {"p", pesosModulosReportes(l.porcentaje)},
                  {"x", l.exenta ? 1 : 0}});
        if (c.deposito > 0)
            exec(
                QStringLiteral("INSERT INTO \"fichas deposito\" (idficha, iddeposito, idempresa, idsucursal, numficha, "
                               "fecha, tipocambio) VALUES (:f, :d, :e, :s, :f, :r, :tc)"),
                {{"f", id},
                 {"d", c.deposito},
                 {"e", c.empresa},
                 {"s", c.sucursal},
                 {"r", QString::fromLatin1(c.registro)},
                 {"tc", tasa(c.tcFicha)}});
        for (const char *fecha : c.edoCta)
            exec(QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, idficha) "
                                "VALUES (1, :fe, :f)"),
                 {{"fe", QString::fromLatin1(fecha)}, {"f", id}});
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, estadoregistropago, idcheque, idfichadeposito) "
                            "VALUES (:f, :r, :t, :forma, :p, :e, 0, :ficha)"),
             {{"f", id},
              {"r", QString::fromLatin1(c.registro)},
              {"t", QString::fromLatin1(c.tiporegistro)},
              {"forma", QString::fromLatin1(c.forma)},
              {"p", pesosModulosReportes(c.pagado)},
              {"e", QString::fromLatin1(c.estado)},
              {"ficha", c.deposito > 0 ? id : 0}});
    }

    // The same sums over the view, as the monthly income read them before.
    const QStringList columnas = {QStringLiteral("gravado"), QStringLiteral("exento"),     QStringLiteral("retisr"),
                                  QStringLiteral("retiva"),  QStringLiteral("totalpagar"), QStringLiteral("iva")};
    const auto porLaVista = [&](const char *fecha) {
        QStringList sumas;
        for (const QString &c : columnas)
            sumas << QStringLiteral("CAST(SUM(%1) AS BIGINT) AS %2").arg(procedures::ivaflujo::cobrado(c, true), c);
        return QStringLiteral(
                   "SELECT month(%1) AS mes, %2 FROM vista_facturas_gravado_exento_pagos WHERE year(%1) = :pEjercicio "
                   "AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND upper(trim(tipofactura)) = "
                   "'CLIENTE' AND upper(trim(tiporegistro)) = 'ABONO' AND formapago NOT IN ('Nota', 'Anticipo') "
                   "AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto') GROUP BY month(%1) "
                   "ORDER BY mes")
            .arg(QLatin1String(fecha), sumas.join(QStringLiteral(", ")));
    };
    // Month by month, "mes=gravado/exento/...".
    const auto meses = [&](db::MemTable t) {
        QStringList r;
        for (t.first(); !t.eof(); t.next()) {
            QStringList v;
            for (const QString &c : columnas) v << QString::number(t.field(c).asCurrency().raw());
            r << QStringLiteral("%1=%2").arg(t.field(QStringLiteral("mes")).asInteger()).arg(v.join(u'/'));
        }
        return r;
    };
    Query edoVista(business(), porLaVista("fechaedoficha")), regVista(business(), porLaVista("fecharegistro"));
    struct Peticion {
        int ejercicio, empresa, sucursal;
    };
    for (const Peticion &p : {Peticion{2024, 71, 1}, Peticion{2023, 71, 1}, Peticion{2025, 71, 1},
                              Peticion{2024, 72, 1}, Peticion{2024, 71, 2}, Peticion{2024, 1, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1, empresa %2, sucursal %3")
                         .arg(p.ejercicio)
                         .arg(p.empresa)
                         .arg(p.sucursal)
                         .toStdString());
        const std::initializer_list<std::pair<const char *, QVariant>> v = {
            {"pEjercicio", p.ejercicio}, {"pIDEmpresa", p.empresa}, {"pIDSucursal", p.sucursal}};
        EXPECT_EQ(meses(abre(conta->IngresoEdoCta, v)), meses(abre(edoVista, v)));
        EXPECT_EQ(meses(abre(conta->IngresosCHGirado, v)), meses(abre(regVista, v)));
    }

    // The hand figures of company 71, branch 1, 2024.
    const std::initializer_list<std::pair<const char *, QVariant>> anio = {
        {"pEjercicio", 2024}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}};
    db::MemTable edo = abre(conta->IngresoEdoCta, anio);
    auto mes = [](db::MemTable &t, int m, const char *columna) {
        return t.locate(QStringLiteral("mes"), m) ? t.field(QString::fromLatin1(columna)).asCurrency() : Currency(-1);
    };
    EXPECT_EQ(mes(edo, 4, "gravado"), Currency(500 + 850 + 900));
    EXPECT_EQ(mes(edo, 6, "gravado"), Currency(300));
    EXPECT_EQ(mes(edo, 6, "exento"), Currency(300));
    EXPECT_EQ(mes(edo, 1, "gravado"), Currency(400));  // registered in 2023
    EXPECT_EQ(edo.rowCount(), 3);                      // the slip first on the statement of 2023 is not 2024's
    db::MemTable reg = abre(conta->IngresosCHGirado, anio);
    EXPECT_EQ(mes(reg, 4, "gravado"), Currency(500 + 850 + 900));
    EXPECT_EQ(mes(reg, 12, "gravado"), Currency(800));
    EXPECT_EQ(mes(reg, 9, "gravado"), Currency(250));
    EXPECT_EQ(mes(reg, 1, "gravado"), Currency(-1));  // nothing registered in January
}

// muldiv(a, b, c), the one integer split of the SQL: a × b ÷ c rounded half
// away from zero, the same on both engines and the same as Currency::share
// and Currency × Rate in C++ (a run on each engine checks the same table, so
// the engines agree with each other to the ten-thousandth).
TEST_F(ModulosDb, IntegerSplitMatchesCurrencyArithmetic) {
    constexpr qint64 Tasa = qv::Rate::Scale;
    struct Caso {
        qint64 a, b, c;
        qint64 esperado;
    };
    const Caso casos[] = {
        {100, 1, 3, 33},  // a third rounds down
        {200, 1, 3, 67},  // two thirds round up
        {5, 1, 2, 3},     // half away from zero
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {-5, -1, 2, 3},
        {5, 1, -2, -3},
        {-7, 1, 3, -2},
        {-8, 1, 3, -3},
        {0, 123, 7, 0},
        // A payment of 3,412.01 spread over lines of 4,436.03 and 5,800.00 of a
        // 10,236.03 total: thirds that do not divide.
        {44360300, 34120100, 102360300, 14786767},
        {58000000, 34120100, 102360300, 19333333},
        // 99,999,999,999.9999 at 17.5123456789: the product needs 128 bits.
        {999999999999999, 175123456789, Tasa, 17512345678899982},
        {-999999999999999, 175123456789, Tasa, -17512345678899982},
        // A ten-thousandth at half and just under half: rounds to one and to zero.
        {1, 5000000000, Tasa, 1},
        {-1, 5000000000, Tasa, -1},
        {1, 4999999999, Tasa, 0},
    };
    for (const Caso &c : casos) {
        const qint64 enSql =
            scalar(QStringLiteral("SELECT muldiv(:a, :b, :c) AS r"),
                   {{"a", QVariant::fromValue(c.a)}, {"b", QVariant::fromValue(c.b)}, {"c", QVariant::fromValue(c.c)}});
        const qint64 enCpp = Currency::fromRaw(c.a).share(Currency::fromRaw(c.b), Currency::fromRaw(c.c)).raw();
        EXPECT_EQ(enSql, c.esperado) << c.a << " * " << c.b << " / " << c.c;
        EXPECT_EQ(enCpp, c.esperado) << c.a << " * " << c.b << " / " << c.c;
        if (c.c == Tasa) {
            EXPECT_EQ((Currency::fromRaw(c.a) * qv::Rate::fromRaw(c.b)).raw(), c.esperado) << c.a << " at " << c.b;
        }
    }
    // A zero divisor gives NULL, as x / 0 does on SQLite.
    db::Query q(business(), QStringLiteral("SELECT muldiv(:a, :b, :c) AS r"));
    q.bind(QStringLiteral("a"), qint64(5)).bind(QStringLiteral("b"), qint64(1)).bind(QStringLiteral("c"), qint64(0));
    q.open();
    EXPECT_TRUE(q.field(QStringLiteral("r")).isNull());
}

// The cash-basis views split a payment over the invoice lines in integers:
// a third of the demo invoice, first in pesos, then with the invoice in
// dollars at a ten-decimal rate, gives per line exactly the share and the
// Currency × Rate of C++, on either engine.
TEST_F(ModulosDb, PaymentSplitOverInvoiceLinesInIntegers) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const qint64 idFactura =
        scalar(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND serie = 'A' AND numfactura = 1"));
    ASSERT_GT(idFactura, 0);
    const Currency total = Currency::fromRaw(102360300);
    const Currency pagado = Currency::fromRaw(34120100);
    exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, "
                        "formapago, cantidadpagada, usuario) "
                        "VALUES (:f, '2024-04-10 09:00:00', 'Pagada', 'Abono', 'Transferencia', :p, 'prueba')"),
         {{"f", idFactura}, {"p", QVariant::fromValue(pagado)}});

    auto lineas = [&] {
        db::Query q(business(), QStringLiteral("SELECT subtotal, iva, totalpagar, subtotalpag, ivapag, totalpagarpag "
                                               "FROM vista_soporte_pagos_facturas WHERE idfactura = :f "
                                               "ORDER BY idfacturadetalle"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        db::MemTable filas;
        q.fetchAll(filas);
        return filas;
    };
    auto revisa = [&](const qv::Rate &tasa) {
        db::MemTable filas = lineas();
        Currency suma;
        EXPECT_EQ(filas.rowCount(), 2);
        for (filas.first(); !filas.eof(); filas.next()) {
            for (const char *columna : {"subtotal", "iva", "totalpagar"}) {
                const QString c = QString::fromLatin1(columna);
                const Currency esperado = filas.field(c).asCurrency().share(pagado, total) * tasa;
                EXPECT_EQ(filas.field(c + QStringLiteral("pag")).asCurrency(), esperado) << columna;
            }
            suma += filas.field(QStringLiteral("totalpagarpag")).asCurrency();
        }
        return suma;
    };
    // In pesos the two line shares add up to the payment within a cent.
    const Currency enPesos = revisa(qv::Rate(1));
    EXPECT_LE((enPesos - pagado).abs(), Currency::fromRaw(100));

    const qv::Rate dolar = qv::Rate::fromString(QStringLiteral("17.5123456789"));
    exec(QStringLiteral("UPDATE facturas SET tipocambio = :tc, "
                        "idmoneda = (SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares') WHERE idfactura = :f"),
         {{"tc", QVariant::fromValue(dolar.raw())}, {"f", idFactura}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipocambio FROM facturas WHERE idfactura = :f"), {{"f", idFactura}}),
              dolar.raw());
    revisa(dolar);

    // The collected income of the month is the sum of the line shares.
    const qint64 cobrado = scalar(QStringLiteral("SELECT SUM(importereal) AS s FROM vista_ingresos_cobrados "
                                                 "WHERE documento = 'Fac' AND iddocumento = :f AND ejercicio = 2024 "
                                                 "AND mes = 4"),
                                  {{"f", idFactura}});
    EXPECT_EQ(cobrado, (Currency::fromRaw(38241600).share(pagado, total) * dolar +
                        Currency::fromRaw(50000000).share(pagado, total) * dolar)
                           .raw());
}

// A report query sums per-row integer shares: thirds and a negative
// adjustment give the sum of the C++ shares, not a floating-point total.
TEST_F(ModulosDb, ReportSumsRoundedShares) {
    reemplazaVista(QStringLiteral("vista_activos_cobros_pagos"),
                   QStringLiteral("estadoregistropago TEXT, tiporegistro TEXT, fecharegistro TIMESTAMP, "
                                  "subtotal BIGINT, cantidadpagada BIGINT, totalpagar BIGINT, idempresa INTEGER, "
                                  "idsucursal INTEGER"));
    struct Fila {
        qint64 subtotal, pagado, total;
    };
    const Fila filas[] = {
        {1000000, 100000, 300000},  // 100 paid a third
        {1000000, 200000, 300000},
        {-1000000, 100000, 300000},  // a negative line
        {333335, 1, 2},              // exactly half a ten-thousandth
        {-333335, 1, 2},
        {999999999999999, 1, 3},
    };
    Currency esperado;
    for (const Fila &f : filas) {
        exec(QStringLiteral(
                 "INSERT INTO vista_activos_cobros_pagos VALUES ('Activo', 'Abono', '2024-05-03', :s, :p, :t, 1, 1)"),
             {{"s", QVariant::fromValue(f.subtotal)},
              {"p", QVariant::fromValue(f.pagado)},
              {"t", QVariant::fromValue(f.total)}});
        esperado += Currency::fromRaw(f.subtotal).share(Currency::fromRaw(f.pagado), Currency::fromRaw(f.total));
    }
    db::MemTable r = abre(conta->ActivoPag, {{"pEjercicio", 2024}, {"pIDEmpresa", 1}, {"pIDSucursal", 1}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.field(QStringLiteral("importereal")).asCurrency(), esperado);
    EXPECT_EQ(esperado.raw(), 333333 + 666667 - 333333 + 166668 - 166668 + 333333333333333);
}

}  // namespace qv::test
