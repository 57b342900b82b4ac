// Driver settlements on the demo firm.
//
// BM_ReporteLiquidacionesPendientes: the settlements and payments report's
// query of the pending settlements over a year of 20,000 settlements (one
// expense line and one register row each), against one hand-written query
// over the tables returning the same rows.  Goal: within 2x of the baseline.
//
// BM_GuardarLiquidacion50Lineas: a settlement of 50 expense lines saved
// through the settlement save (header, lines, their ledger lines, the
// balance owed to the driver as a sundry-creditor document, one unit of
// work), against bare prepared INSERTs of the same rows in one transaction.
// Goal: the save at least half as fast as the baseline.
//
//   cmake --build build --target liquidaciones && build/bench/liquidaciones
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/liquidaciones
// A small trial: QV_BENCH_ROWS=500.
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "data/Tconta.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <optional>

using namespace qv;
using namespace qv::cajachica;

namespace {

// Receipts in each saved settlement. With 50, guardaBase() writes 155 rows: one header, 50 lines,
// 100 cargos (expense and IVA for each line), one abono, one creditor document and two register
// rows.
constexpr int kLineas = 50;

// Shared by the helpers below, which reach the database through its connection, so none of them
// may run before prepara() has opened it.
bench::DemoBench demo;
// Ids looked up once by prepara() and only read afterwards. Zero or less means not found, and
// prepara() stops the program in that case, so no row is written with a missing id.
int chofer = 0, papeleria = 0, iva16 = 0, rfcMoral = 0;
CuentasCaja cuentas;

// First column of the first row, or 0 when the query gives no row. Callers therefore treat 0 as
// "not found".
qint64 uno(const QString &sql) {
    db::Query q(demo.conn(), sql);
    q.open();
    return q.eof() ? 0 : q.value(0).toLongLong();
}

// A year of settlements of one driver, written bare: each with one expense
// line of 116.00 and its "Alta" register row, none paid yet.
void siembra(int n) {
    auto &c = demo.conn();
    db::Transaction t(c);
    // Amounts are written as raw integers of ten-thousandths: 1000000 is 100.00, 160000 is 16.00
    // and 1160000 is 116.00. The same scale makes 160000 a rate of 16 in porcentajeiva.
    db::Query h(c, QStringLiteral("INSERT INTO \"caja chica\" (idempresa, idsucursal, tipocaja, numcajachica, "
                                  "numcajacomp, idchofer, fecha, ejercicio, mes, importe, subtotal, iva, "
                                  "subtotalantret, total) VALUES (1, 1, 'Liq', :n, :nc, :ch, :f, 2023, :m, 1000000, "
                                  "1000000, 160000, 1160000, 1160000)"));
    // The line finds its header by company, type, driver and number, which saves reading the new
    // id back. That needs the number to be unique for the driver: a second header with the same
    // number would get a line too.
    db::Query d(c, QStringLiteral("INSERT INTO \"caja chica detalles\" (idcajachica, numfacturacaja, descripcion, "
                                  "importe, subtotal, porcentajeiva, iva, subtotalantret, total, idrfc, "
                                  "idcuentacontable, idcuentaiva) SELECT idcajachica, 1, 'Papelería', 1000000, "
                                  "1000000, 160000, 160000, 1160000, 1160000, :r, :g, :i FROM \"caja chica\" WHERE "
                                  "idempresa = 1 AND tipocaja = 'Liq' AND idchofer = :ch AND numcajachica = :n"));
    // The register row copies the header's date and total, so the settlement falls in the report's
    // year by the same date and starts with its whole 116.00 still to pay.
    db::Query r(c, QStringLiteral("INSERT INTO \"caja chica registro\" (idcajachica, fecharegistro, estadoregistro, "
                                  "tiporegistro, saldoapagar) SELECT idcajachica, fecha, 'Pendiente de pago', 'Alta', "
                                  "total FROM \"caja chica\" WHERE idempresa = 1 AND tipocaja = 'Liq' AND idchofer = "
                                  ":ch AND numcajachica = :n"));
    for (int k = 1; k <= n; ++k) {
        // Months rotate every 12 settlements and days every 28, so each date is valid even in
        // February: k = 1 gives 1 January, k = 13 gives 13 January and k = 29 gives 1 May.
        const int mes = (k - 1) % 12 + 1;
        const QDateTime fecha(QDate(2023, mes, (k - 1) % 28 + 1), QTime(9, 0));
        h.bind(QStringLiteral("n"), k).bind(QStringLiteral("nc"), QStringLiteral("L") + QString::number(k));
        h.bind(QStringLiteral("ch"), chofer).bind(QStringLiteral("f"), QVariant(fecha)).bind(QStringLiteral("m"), mes);
        // The header has to be in the table before the next two statements run, since both select
        // from it; without it they would insert nothing and raise no error.
        h.exec();
        d.bind(QStringLiteral("r"), rfcMoral).bind(QStringLiteral("g"), papeleria).bind(QStringLiteral("i"), iva16);
        d.bind(QStringLiteral("ch"), chofer).bind(QStringLiteral("n"), k).exec();
        r.bind(QStringLiteral("ch"), chofer).bind(QStringLiteral("n"), k).exec();
    }
    t.commit();
    // A year written at once leaves the server planning from empty tables until its own statistics run
    // catches up (the hand-written query took minutes so planned): both sides read analysed tables, as an
    // office's database is.
    c.execute(QStringLiteral("ANALYZE"));
}

// Runs in a fixed order: the firm is opened, the accounts and the driver are looked up and
// checked, the driver's creditor subaccount is made sure of, and only then is the year seeded,
// because siembra() writes those ids into its rows.
void prepara() {
    demo.abre();
    demo.dbm->PasarEjercicioActual = true;
    demo.dbm->TipoPersona = QStringLiteral("Moral");
    chofer = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND numchofer = 1")));
    cuentas = CuentasCaja::Busca();
    const int admvos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    papeleria = func->IDSubCuentaPorNomFijo(admvos, QStringLiteral("Papelería y artículos de oficina"));
    iva16 = func->IDSubCuentaPorNomFijo(cuentas.IVAPorRecuperar, QStringLiteral("16"));
    rfcMoral = int(uno(QStringLiteral("SELECT idrfc FROM rfc WHERE rfc = 'IIA040805DZ4'")));
    if (chofer <= 0 || papeleria <= 0 || iva16 <= 0 || rfcMoral <= 0) qFatal("La empresa demo no tiene sus cuentas");
    // The driver's creditor subaccount, bound to him as the settlement window leaves it.
    if (func->IDSubCuentaChofer(chofer, QStringLiteral("ACREEDORES DIVERSOS")) <= 0) {
        const int acreedores = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        // Two steps are needed: the subaccount is created under the major account, then tied to
        // the driver. liquidacion() and guardaBase() look it up through the driver, so an untied
        // subaccount would not serve them. A firm that already has it skips both steps.
        const int s =
            func->AltaSubCtas(acreedores, 0, QStringLiteral("Liquidaciones chofer 1"), false, false, false, false);
        if (s <= 0 || func->AltaCuentasEntidades(s, chofer, QStringLiteral("CHOFER")) <= 0)
            qFatal("%s", qPrintable(func->MensajeError));
    }
    siembra(bench::filasBench(20000));
}

// The rows of a query, read whole.
qint64 filasDe(db::Query &q) {
    // Set before opening, for both sides alike. The loop then steps through every row, so the time
    // measured includes delivering the result and not just starting the query.
    q.setFetchWhole(true);
    qint64 n = 0;
    for (q.open(); !q.eof(); q.next()) ++n;
    q.close();
    return n;
}

// Builds its own Tconta on each call, so that cost is part of the report's time, just as
// reporteBase() builds its query on each call.
qint64 reporte() {
    Tconta conta;
    db::Query &q = conta.RepLiqChoferesPend;
    q.bind(QStringLiteral("pDesde"), QDate(2023, 1, 1))
        .bind(QStringLiteral("pHasta"), QDate(2024, 1, 1))
        .bind(QStringLiteral("pIDEmpresa"), 1)
        .bind(QStringLiteral("pIDSucursal"), 1);
    return filasDe(q);
}

// The same rows straight from the tables: each settlement registered in the
// year and not paid by a cheque, its lines summed, its advances read once.
qint64 reporteBase() {
    // Lines are summed per settlement in a subquery before the join, so joining the register
    // cannot multiply the sums. A settlement without lines drops out, while one whose driver is
    // missing stays. An account with no major counts as ordinary expense, thanks to the COALESCE
    // to an empty name. A seeded settlement gives gastos 100.00, iva 16.00 and costosimpl 0.
    db::Query q(demo.conn(), QStringLiteral(R"(SELECT c.idcajachica, c.idchofer, ch.numchofer, ch.nomchofer,
       c.numcajacomp, c.ejercicio, c.mes, d.gastos, d.iva, d.costosimpl,
       COALESCE((SELECT SUM(a.cantidadpagada) FROM "caja chica registro" a WHERE a.idcajachica = c.idcajachica
                 AND upper(a.formapago) <> 'ACREED DIV' AND a.estadoregistro <> 'Cancelado'), 0) AS anticipos
FROM "caja chica" c
JOIN "caja chica registro" r ON r.idcajachica = c.idcajachica AND upper(r.tiporegistro) = 'ALTA'
JOIN (SELECT cd.idcajachica,
             SUM(CASE WHEN upper(COALESCE(m.nomcuentafijo, '')) = 'COSTOS OPERATIVOS SIMPLIFICADOS' THEN 0
                      ELSE cd.subtotal END) AS gastos, SUM(cd.iva) AS iva,
             SUM(CASE WHEN upper(COALESCE(m.nomcuentafijo, '')) = 'COSTOS OPERATIVOS SIMPLIFICADOS' THEN cd.subtotal
                      ELSE 0 END) AS costosimpl
      FROM "caja chica detalles" cd
      LEFT JOIN "catalogo cuentas contables" s ON s.idcuentacontable = cd.idcuentacontable
      LEFT JOIN "catalogo cuentas contables" m ON m.idcuentacontable = s.idctamayor
      GROUP BY cd.idcajachica) d ON d.idcajachica = c.idcajachica
LEFT JOIN choferes ch ON ch.idchofer = c.idchofer
WHERE c.idempresa = 1 AND c.idsucursal = 1 AND c.tipocaja = 'Liq'
  AND r.fecharegistro >= :desde AND r.fecharegistro < :hasta
  AND NOT EXISTS (SELECT 1 FROM "caja chica registro" ra JOIN "acreedores diversos registro" ar
                  ON ar.idacreedordiverso = ra.iddocumento AND ar.idcheque > 0
                  WHERE ra.idcajachica = c.idcajachica AND upper(ra.formapago) = 'ACREED DIV')
ORDER BY c.ejercicio, c.mes)"));
    // Midnight bounds with an open upper end: 31 December counts whole and 1 January 2024 does
    // not. Seeded days stop at 28, so no settlement sits on the edge.
    q.bind(QStringLiteral("desde"), QVariant(QDateTime(QDate(2023, 1, 1), QTime(0, 0))));
    q.bind(QStringLiteral("hasta"), QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    return filasDe(q);
}

void BM_ReporteLiquidacionesPendientes(benchmark::State &state) {
    // Starting values in seconds, far above any real run, so the first measurement replaces them.
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    bench::diezPrimero([&] { reporte(); });
    for (auto _ : state) {
        // Report and baseline alternate three times and each keeps its fastest run, so a passing
        // stall on the machine does not decide the ratio and both meet similar cache conditions.
        for (int i = 0; i < 3; ++i) {
            ours = std::min(ours, bench::segundos([&] { filas = reporte(); }));
            bare = std::min(bare, bench::segundos([&] { filasBase = reporteBase(); }));
        }
    }
    if (filas != filasBase) state.SkipWithError("las dos consultas no dan los mismos renglones");
    state.counters["renglones"] = double(filas);
    state.counters["renglones_base"] = double(filasBase);
    // Here lower is better: 60 ms against a baseline of 40 ms gives 1.5, within the limit of 2.
    const double razon = ours / bare;  // our time over the baseline's
    state.counters["razon"] = razon;
    state.counters["reporte_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}
// A single iteration is enough because the body already repeats each side three times; the minimum
// is taken inside the function, not by the library.
BENCHMARK(BM_ReporteLiquidacionesPendientes)->Unit(benchmark::kMillisecond)->Iterations(1);

// 50 receipts of 116.00 worked out as the grid does.
CajaChica liquidacion() {
    CajaChica c;
    c.EsLiquidacion = true;
    c.IDChofer = chofer;
    c.NomChofer = QStringLiteral("Martínez López Juan");
    c.IDCuentaAcreedor = func->IDSubCuentaChofer(chofer, QStringLiteral("ACREEDORES DIVERSOS"));
    c.Fecha = QDate(2024, 6, 10);
    // The number is asked for within the same company, type and driver that identify a settlement
    // in siembra(), so it carries on that driver's own series. It is read when the settlement is
    // built, which is why each save needs a newly built one.
    c.NumCajaChica = int(db::Numbering::shown(demo.conn(), QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                              {{QStringLiteral("idempresa"), 1},
                                               {QStringLiteral("tipocaja"), QStringLiteral("Liq")},
                                               {QStringLiteral("idchofer"), chofer}}));
    for (int i = 1; i <= kLineas; ++i) {
        CapturaRecibo k;
        // Only the total and the rate are entered; the split is left to CalculaRecibo(). At 16 %,
        // 116 divides evenly into 100.00 and 16.00, so rounding does not enter the comparison.
        k.total = Currency(116);
        k.totalVacio = false;
        k.tieneIVA = QStringLiteral("Sí");
        k.porcIVA = Currency(16);
        k.hayPorcIVA = true;
        k.tipoPersonaEmpresa = QStringLiteral("Moral");
        k.tipoPersonaRFC = QStringLiteral("Moral");
        k.nomFijo = QStringLiteral("Papelería y artículos de oficina");
        k.idCuenta = papeleria;
        ReciboCaja r;
        // Must stay a plain number in text form, because guardaBase() converts it with toInt() for
        // numfacturacaja.
        r.numFactura = QString::number(i);
        r.tipoGasto = r.nomFijo = k.nomFijo;
        r.tieneIVA = k.tieneIVA;
        r.tipoPersona = QStringLiteral("Moral");
        r.rfc = QStringLiteral("IIA040805DZ4");
        r.idRFC = rfcMoral;
        r.idCuenta = papeleria;
        r.idCuentaIVA = iva16;
        // Has to come before the receipt is appended and its total added: r.total is filled here.
        // Over 50 receipts ImporteReembolso reaches 5,800.00.
        AplicaCalculo(r, CalculaRecibo(k));
        c.Recibos << r;
        c.ImporteReembolso += r.total;
    }
    return c;
}

// Takes the settlement by value, so the save works on its own copy and the caller's stays as
// built. A failed save ends the program, so no time is ever reported for one.
void guarda(CajaChica c) {
    GuardaCajaChica g;
    if (!g.Guarda(c, cuentas)) qFatal("%s", qPrintable(g.Errores));
}

// The same rows as bare prepared statements in one transaction: header,
// lines, the expense and IVA cargos and the creditor's abono, the creditor
// document and the settlement's register rows.  On PostgreSQL they go in the
// server's pipeline mode, waiting only where an id is read back: the header
// with its id and the two numbers; the lines, movements, creditor document
// and opening register row with the document's id; then the closing
// register row, which names that document.
void guardaBase(const CajaChica &c) {
    auto &cn = demo.conn();
    db::Transaction t(cn);
    const int acreedor = func->IDSubCuentaChofer(chofer, QStringLiteral("ACREEDORES DIVERSOS"));
    // This date is also the register date below, and 2024 lies outside the report's range, so the
    // rows written here do not change what reporteBase() counts.
    const QDateTime fecha = c.Fecha.startOfDay();
    const TotalesCaja s = SumaCaja(c.Recibos);
    db::Query h(cn, QStringLiteral("INSERT INTO \"caja chica\" (idempresa, idsucursal, tipocaja, numcajachica, "
                                   "idchofer, fecha, ejercicio, mes, importe, subtotal, iva, subtotalantret, total) "
                                   "VALUES (1, 1, 'Liq', :n, :ch, :f, 2024, 6, :s, :s, :i, :t, :t)"));
    // Reading the highest id back gives the new header only while nothing else inserts into the
    // table; the bench has to be its sole writer. The same holds for ultimoDoc and for the two
    // next-number queries.
    db::Query ultima(cn, QStringLiteral("SELECT MAX(idcajachica) AS v FROM \"caja chica\""));
    db::Query siguiente(cn, QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 AS v FROM contabilidad"));
    db::Query siguienteDoc(cn, QStringLiteral("SELECT COALESCE(MAX(numdocumento), 0) + 1 AS v FROM \"acreedores "
                                              "diversos\" WHERE idempresa = 1"));
    db::Query ultimoDoc(cn, QStringLiteral("SELECT MAX(idacreedordiverso) AS v FROM \"acreedores diversos\""));
    const auto valor = [](const db::Answer &respuesta) { return respuesta.field(QStringLiteral("v")).asInt64(); };
    qint64 id = 0, movimiento = 0, numero = 0;
    {
        db::Pipeline envio(cn);
        h.bind(QStringLiteral("n"), c.NumCajaChica).bind(QStringLiteral("ch"), chofer);
        h.bind(QStringLiteral("f"), QVariant(fecha)).bind(QStringLiteral("s"), s.subtotal);
        h.bind(QStringLiteral("i"), s.iva).bind(QStringLiteral("t"), s.total);
        // Queued ahead of the MAX query so that the header is already there when the id is read.
        // The answers are read only after finish().
        db::queue(h);
        const db::Answer deId = db::queueAnswer(ultima), deMovimiento = db::queueAnswer(siguiente),
                         deNumero = db::queueAnswer(siguienteDoc);
        envio.finish();
        id = valor(deId);
        movimiento = valor(deMovimiento);
        numero = valor(deNumero);
    }
    db::Query d(cn, QStringLiteral("INSERT INTO \"caja chica detalles\" (idcajachica, numfacturacaja, importe, "
                                   "subtotal, porcentajeiva, iva, subtotalantret, total, idrfc, idcuentacontable, "
                                   "idcuentaiva) VALUES (:c, :n, :s, :s, 160000, :i, :t, :t, :r, :g, :iv)"));
    db::Query m(cn, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                   "idcuentacontable, importe, fecha, ejercicio, mes, iddocumento, documento, "
                                   "tipopoliza, numpoliza) VALUES (1, :m, :tm, :c, :i, :f, 2024, 6, :d, 'Caja', "
                                   "'Liq', :np)"));
    db::Query a(cn,
                QStringLiteral("INSERT INTO \"acreedores diversos\" (idempresa, idsucursal, idcuentacontable, "
                               "numdocumento, documento, iddocumento, fecha, ejercicio, mes, totalpagar) VALUES (1, "
                               "1, :c, :n, 'Caja', :d, :f, 2024, 6, :t)"));
    db::Query r(cn, QStringLiteral("INSERT INTO \"caja chica registro\" (idcajachica, fecharegistro, estadoregistro, "
                                   "tiporegistro, formapago, cantidadpagada, iddocumento, saldoapagar) VALUES (:c, :f, "
                                   ":e, :tr, :fp, :p, :d, :s)"));
    // Every movement of the settlement shares one nummovimiento, making a single entry that
    // balances: 50 cargos of 100.00 and 50 of 16.00 against one abono of 5,800.00. The statement
    // is bound again for each movement, so each must be queued before the next binding.
    const auto movimientoDe = [&](const char *tipo, int cuenta, Currency importe) {
        m.bind(QStringLiteral("m"), movimiento).bind(QStringLiteral("tm"), QString::fromLatin1(tipo));
        m.bind(QStringLiteral("c"), cuenta)
            .bind(QStringLiteral("i"), importe)
            .bind(QStringLiteral("f"), QVariant(fecha));
        m.bind(QStringLiteral("d"), id).bind(QStringLiteral("np"), c.NumCajaChica);
        db::queue(m);
    };
    const auto registro = [&](const char *tipo, const char *forma, Currency pagado, qint64 documento, Currency saldo) {
        r.bind(QStringLiteral("c"), id).bind(QStringLiteral("f"), QVariant(fecha));
        r.bind(QStringLiteral("e"), QStringLiteral("Pendiente de pago"))
            .bind(QStringLiteral("tr"), QString::fromLatin1(tipo));
        r.bind(QStringLiteral("fp"), QString::fromLatin1(forma)).bind(QStringLiteral("p"), pagado);
        r.bind(QStringLiteral("d"), documento).bind(QStringLiteral("s"), saldo);
        db::queue(r);
    };
    qint64 doc = 0;
    {
        db::Pipeline envio(cn);
        for (const ReciboCaja &recibo : c.Recibos) {
            d.bind(QStringLiteral("c"), id).bind(QStringLiteral("n"), recibo.numFactura.toInt());
            d.bind(QStringLiteral("s"), recibo.subtotal)
                .bind(QStringLiteral("i"), recibo.iva)
                .bind(QStringLiteral("t"), recibo.total);
            d.bind(QStringLiteral("r"), recibo.idRFC).bind(QStringLiteral("g"), recibo.idCuenta);
            d.bind(QStringLiteral("iv"), recibo.idCuentaIVA);
            db::queue(d);
            movimientoDe("Cargo", recibo.idCuenta, recibo.subtotal);
            movimientoDe("Cargo", recibo.idCuentaIVA, recibo.iva);
        }
        movimientoDe("Abono", acreedor, s.total);
        a.bind(QStringLiteral("c"), acreedor)
            .bind(QStringLiteral("n"), numero)
            .bind(QStringLiteral("d"), id)
            .bind(QStringLiteral("f"), QVariant(fecha));
        a.bind(QStringLiteral("t"), s.total);
        db::queue(a);
        // Must follow the creditor document in the queue, since it reads that document's id back
        // for the closing register row.
        const db::Answer escrito = db::queueAnswer(ultimoDoc);
        registro("Alta", "", Currency(), 0, s.total);
        envio.finish();
        doc = valor(escrito);
    }
    // Stands after the block because doc is known only once the pipeline has finished. It settles
    // the opening row: 5,800.00 paid through the creditor document, nothing left to pay.
    registro("Abono", "Acreed Div", s.total, doc, Currency());
    t.commit();
}

void BM_GuardarLiquidacion50Lineas(benchmark::State &state) {
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    {
        // Optional so that the preparation step can build a new settlement for each run, apart
        // from the save itself.
        std::optional<CajaChica> c;
        bench::diezPrimero([&] { guarda(*c); }, [&] { c = liquidacion(); });
    }
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            // Row counting wraps the whole round, but the clock runs only around the save;
            // building the settlement, with its number lookup, stays out of the time on both
            // sides.
            filas = bench::filasEscritas(demo.conn(), [&] {
                const CajaChica c = liquidacion();
                ours = std::min(ours, bench::segundos([&] { guarda(c); }));
            });
            filasBase = bench::filasEscritas(demo.conn(), [&] {
                const CajaChica c = liquidacion();
                bare = std::min(bare, bench::segundos([&] { guardaBase(c); }));
            });
        }
    }
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    // The reverse of the report's ratio, so higher is better: a baseline of 40 ms against a save
    // of 70 ms gives 0.57, above the 0.5 required.
    const double razon = bare / ours;  // our rate over the baseline's
    state.counters["razon"] = razon;
    state.counters["guardar_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_GuardarLiquidacion50Lineas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The demo firm is a global, so it is closed through this callback instead of being left to static
// destruction after main() returns.
int main(int argc, char **argv) {
    return qv::bench::principal(argc, argv, prepara, [] { demo.cierra(); });
}
