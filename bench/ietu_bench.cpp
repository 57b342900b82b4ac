// A year of IETU on both dating bases over a ledger of one million movements
// with 100,000 customer collections (deposit slips on the bank statement) and
// 100,000 supplier payments (cheques on the bank statement, half goods, half
// services) in the year.  The figures the IETU window reads are measured
// against hand-written aggregate queries giving the same monthly sums in the
// same run: income collected taxed and exempt, goods and services paid, and
// the expenses paid by statement month.  The "_tiempo" rows judge the
// year's read by its own time instead (within three seconds).
//
//   cmake --build build --target ietu_bench && build/bench/ietu_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres ... (a server of scripts/pg-server).
// QV_BENCH_ROWS changes the ledger's size; QV_BENCH_PAGOS the collections and payments.
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/ManualIETU.h"
#include "bench/Meta.h"
#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/CalculoIETU.h"
#include "database/procedures/Procedures.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::db;

namespace {

// Reads a size from the environment. A variable that is unset, not a number, zero or negative
// gives the default, so the loops that divide up the load never get a count below 1.
int entero(const char *variable, int omision) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variable, &ok);
    return ok && n > 0 ? n : omision;
}

// A year of the IETU's law: it was abrogated from 2014.
constexpr int kEjercicio = 2013;
// One peso in the integer units the bulk rows carry: 1,000 pesos go in as 1000 * 10000 =
// 10,000,000. The VAT percentage is written on the same scale, 16 as 160,000.
constexpr qint64 kPeso = 10000;

// One loaded firm with the report module that reads it. The three counts are kept from the load so
// that each benchmark row can report the sizes it ran against.
struct LibroIETU : bench::FirmaBench {
    std::unique_ptr<Tconta> conta;
    int movimientos = 0, cobros = 0, pagos = 0;
};

// Slot 0 is the SQLite firm and slot 1 the PostgreSQL one. Each is filled on first use and then
// shared by the ratio row and the "_tiempo" row of its engine, so the costly load happens once per
// engine.
LibroIETU libros[2];

// Reads the first column of the first row without testing for an empty result, so it needs a query
// that returns a row whatever the table holds. The MAX queries passed here do.
int ultimoIdIETU(Connection &c, const QString &sql) {
    Query q(c, sql);
    q.open();
    return q.value(0).toInt();
}

// Spreads documents over the months and over days 1 to 28, which exist in every month, then shifts
// the date by some days. With i = 27 the base date is 28 April, and a shift of 3 gives 1 May. The
// latest base date is 28 December, so the shifts used here (0, 1 and 3) end by 31 December and no
// document leaves the year under test.
QDateTime diaIETU(int i, int desfase) {
    return QDateTime(QDate(kEjercicio, 1 + i % 12, 1 + i % 28).addDays(desfase), QTime(10, 0));
}

// Returns the engine's firm, loading it on the first call; a set dbm is what marks it as loaded.
// The global conta is assigned only during that load, so a caller that switches between engines
// must point the globals at the firm itself, as BM_IETUAnual does.
LibroIETU &libro(bool pg) {
    LibroIETU &l = libros[pg ? 1 : 0];
    if (l.dbm) return l;
    l.abre(QStringLiteral("ietu"), pg);
    Connection &c = l.dbm->cnnAdministrativo;
    l.conta = std::make_unique<Tconta>();
    conta = l.conta.get();

    // The expense account of every supplier line, under the major account the
    // statement basis classes as administrative expenses.
    c.execute(QStringLiteral(
        "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, posicion, numcuentacontable, "
        "nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, esctamayor, esfiscal) VALUES (1, 1, 1, 601, '601', "
        "'GASTOS ADMINISTRATIVOS', 'GASTOS ADMINISTRATIVOS', 'Deudora', 'Resultados', 1, 1)"));
    // The new account's id is read back as the highest in the table, so nothing else may add
    // accounts between the insert and this read.
    const int mayor =
        ultimoIdIETU(c, QStringLiteral("SELECT MAX(idcuentacontable) FROM \"catalogo cuentas contables\""));
    // The detail account names the major one as both its parent and its major account: the single
    // arg() fills both %1 marks.
    c.execute(
        QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, posicion, "
                       "numcuentacontable, nomcuentacontable, naturaleza, tipocuenta, idantecesor, idctamayor, "
                       "esctamayor, esfiscal) VALUES (1, 1, 2, 1, '601.1', 'PAPELERIA', 'Deudora', 'Resultados', "
                       "%1, %1, 0, 1)")
            .arg(mayor));
    const int gasto =
        ultimoIdIETU(c, QStringLiteral("SELECT MAX(idcuentacontable) FROM \"catalogo cuentas contables\""));

    l.movimientos = entero("QV_BENCH_ROWS", 1000000);
    l.cobros = l.pagos = entero("QV_BENCH_PAGOS", 100000);
    // The whole load is one transaction, committed only after every inserter has finished.
    Transaction tr(c);
    {
        BulkInsert ins(c, QStringLiteral("contabilidad"),
                       {QStringLiteral("idempresa"), QStringLiteral("nummovimiento"), QStringLiteral("tipomovimiento"),
                        QStringLiteral("idcuentacontable"), QStringLiteral("importe"), QStringLiteral("iddocumento"),
                        QStringLiteral("documento"), QStringLiteral("fecha"), QStringLiteral("ejercicio"),
                        QStringLiteral("mes"), QStringLiteral("descripcion")});
        // Two consecutive rows form one movement, a charge and a credit of equal amount on the
        // same account. The years run from 2009 to 2013, so about a fifth of the ledger falls in
        // the year measured and the rest is bulk the queries must pass over. Rows 8 and 9 are
        // movement 4: 5 May 2013, account 29, raw amount 1,000,148.
        for (int i = 0; i < l.movimientos; ++i) {
            const int mov = i / 2, anio = kEjercicio - 4 + mov % 5, mes = 1 + mov % 12;
            ins.add({1, mov, i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo"), 1 + (mov * 7) % 400,
                     QVariant::fromValue(qint64(1000000 + (mov % 9973) * 37)), mov, QStringLiteral("Pol"),
                     QDate(anio, mes, 1 + mov % 28), anio, mes, QStringLiteral("Movimiento")});
        }
        ins.finish();
    }
    const QStringList colFacturas{
        QStringLiteral("idfactura"),   QStringLiteral("idempresa"),    QStringLiteral("idsucursal"),
        QStringLiteral("idproveedor"), QStringLiteral("tipofactura"),  QStringLiteral("clasificacionfac"),
        QStringLiteral("numfactura"),  QStringLiteral("fechafactura"), QStringLiteral("subtotal"),
        QStringLiteral("iva"),         QStringLiteral("totalpagar"),   QStringLiteral("saldoapagar"),
        QStringLiteral("idmoneda"),    QStringLiteral("tipocambio")};
    const QStringList colDetalles{QStringLiteral("idfactura"), QStringLiteral("idcuentacontable"),
                                  QStringLiteral("subtotal"),  QStringLiteral("porcentajeiva"),
                                  QStringLiteral("iva"),       QStringLiteral("totalpagar"),
                                  QStringLiteral("esexenta")};
    const QStringList colRegistro{
        QStringLiteral("idfacturaregistro"),  QStringLiteral("idfactura"), QStringLiteral("fecharegistro"),
        QStringLiteral("tiporegistro"),       QStringLiteral("formapago"), QStringLiteral("cantidadpagada"),
        QStringLiteral("estadoregistropago"), QStringLiteral("idcheque"),  QStringLiteral("idfichadeposito")};
    const QStringList colEdoCta{QStringLiteral("idestadocuenta"), QStringLiteral("fecha"), QStringLiteral("idcheque"),
                                QStringLiteral("idficha")};
    // These inserters stay open side by side so that one pass of a loop can write all the rows of
    // a document. The values in each add() follow the order of the column lists above; changing a
    // list means changing every add() that uses it.
    BulkInsert facturas(c, QStringLiteral("facturas"), colFacturas);
    BulkInsert detalles(c, QStringLiteral("facturas detalles"), colDetalles);
    BulkInsert registro(c, QStringLiteral("facturas registro"), colRegistro);
    BulkInsert edoCta(c, QStringLiteral("estados cuenta detalles"), colEdoCta);
    // Collections: a taxed and an exempt line, paid whole by a deposit slip
    // that a statement a few days later shows.
    for (int i = 0; i < l.cobros; ++i) {
        // One number serves as invoice, payment record and deposit slip id, which is what links
        // the rows below without reading any id back.
        const int id = i + 1;
        // For i = 0 the taxed part is 10,000,000, its VAT 1,600,000 and the exempt part 5,000,000,
        // a total of 16,600,000 or 1,660 pesos. Taxed amounts are whole pesos, so the division by
        // 100 leaves no remainder and the lines add up exactly to the invoice.
        const qint64 gravado = (1000 + i % 97) * kPeso, iva = gravado * 16 / 100, exento = 500 * kPeso;
        const qint64 total = gravado + iva + exento;
        const QDateTime dia = diaIETU(i, 0);
        facturas.add({id, 1, 1, 0, QStringLiteral("Cliente"), QStringLiteral(""), id, dia,
                      QVariant::fromValue(gravado + exento), QVariant::fromValue(iva), QVariant::fromValue(total),
                      QVariant::fromValue(qint64(0)), 1, QVariant::fromValue(qint64(10000000000))});
        detalles.add({id, 0, QVariant::fromValue(gravado), QVariant::fromValue(qint64(16 * kPeso)),
                      QVariant::fromValue(iva), QVariant::fromValue(gravado + iva), 0});
        detalles.add({id, 0, QVariant::fromValue(exento), QVariant::fromValue(qint64(0)),
                      QVariant::fromValue(qint64(0)), QVariant::fromValue(exento), 1});
        registro.add({id, id, dia, QStringLiteral("Abono"), QStringLiteral("Deposito"), QVariant::fromValue(total),
                      QStringLiteral("Activo"), 0, id});
        // The statement shows the slip three days after the collection, so some collections change
        // month between the two bases: i = 27 is collected on 28 April and reaches the bank on 1
        // May. Without such cases both bases would give the same monthly income.
        edoCta.add({1, diaIETU(i, 3), 0, id});
    }
    // Payments: one line of the expense account, paid whole by a cheque
    // cleared a couple of days later.
    BulkInsert cheques(
        c, QStringLiteral("cheques"),
        {QStringLiteral("idcheque"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
         QStringLiteral("idbancocuenta"), QStringLiteral("tipocheque"), QStringLiteral("numcheque"),
         QStringLiteral("ejercicio"), QStringLiteral("mes"), QStringLiteral("fecha"), QStringLiteral("totalcheque")});
    BulkInsert chequesDet(c, QStringLiteral("cheques detalles"),
                          {QStringLiteral("idcheque"), QStringLiteral("idfactura"), QStringLiteral("idfacturaregistro"),
                           QStringLiteral("cantidadpagada")});
    for (int j = 0; j < l.pagos; ++j) {
        // Payments share the invoice and payment record tables with the collections, so their ids
        // start after the last collection: with the default sizes the first is 100,001. Cheques
        // have a table of their own and count from 1.
        const int id = l.cobros + j + 1, cheque = j + 1;
        const qint64 subtotal = (800 + j % 89) * kPeso, iva = subtotal * 16 / 100, total = subtotal + iva;
        const QDateTime dia = diaIETU(j, 1);
        // Odd payments are goods and even ones services, the split that the report's costs and
        // expenses are checked against.
        facturas.add({id, 1, 1, 1, QStringLiteral("Proveedor"),
                      j % 2 ? QStringLiteral("Bienes") : QStringLiteral("Servicios"), id, dia,
                      QVariant::fromValue(subtotal), QVariant::fromValue(iva), QVariant::fromValue(total),
                      QVariant::fromValue(qint64(0)), 1, QVariant::fromValue(qint64(10000000000))});
        detalles.add({id, gasto, QVariant::fromValue(subtotal), QVariant::fromValue(qint64(16 * kPeso)),
                      QVariant::fromValue(iva), QVariant::fromValue(total), 0});
        // The cheque's month is taken from its own shifted date, not worked out again from j, so
        // the two columns cannot disagree.
        cheques.add({cheque, 1, 1, 1, QStringLiteral("Cheque"), cheque, kEjercicio, dia.date().month(), dia,
                     QVariant::fromValue(total)});
        registro.add({id, id, dia, QStringLiteral("Abono"), QStringLiteral("Cheque"), QVariant::fromValue(total),
                      QStringLiteral("Activo"), cheque, 0});
        // Ties the cheque to the invoice and to its payment record; id appears twice because both
        // rows carry the same number.
        chequesDet.add({cheque, id, id, QVariant::fromValue(total)});
        edoCta.add({1, diaIETU(j, 3), cheque, 0});
    }
    for (BulkInsert *b : {&facturas, &detalles, &registro, &edoCta, &cheques, &chequesDet}) b->finish();
    tr.commit();
    // Gives the query planner statistics on the rows just loaded; without them it could choose
    // plans meant for nearly empty tables, and the times would say little about a firm in use.
    c.execute(QStringLiteral("ANALYZE"));
    return l;
}

using namespace qv::bench::manualietu;

// tiempo: the row judges the read's own time (a year within three seconds
// at this size, the hand-written queries' time beside it) instead of its
// ratio to them (at most 2).
void BM_IETUAnual(benchmark::State &state, bool pg, bool tiempo = false) {
    // Checked before libro() is called, so a machine without a server skips the row instead of
    // trying to open and load the firm.
    if (pg && qEnvironmentVariable("QV_TEST_PG").isEmpty()) {
        state.SkipWithError("sin servidor PostgreSQL (QV_TEST_PG)");
        return;
    }
    LibroIETU &l = libro(pg);
    // The globals are set again on every run, since an earlier row may have left them on the other
    // engine's firm.
    dbmAdministrativo = l.dbm.get();
    func = l.f.get();
    conta = l.conta.get();
    ietu::Consulta consulta;
    consulta.ejercicio = kEjercicio;
    consulta.idEmpresa = consulta.idSucursal = 1;
    ietu::Datos cheque, edo;
    Manual manual;
    double nuestra = 0, base = 0;
    for (auto _ : state) {
        // One call of LeeAmbas fills both bases, so its time is set against the hand-written
        // queries for both together. The results are kept outside the lambdas for the comparison
        // further down.
        std::tie(nuestra, base) = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo,
            [&] { ietu::LeeAmbas(l.dbm->cnnAdministrativo, consulta, cheque, edo); },
            [&] { manual = leeManual(l.dbm->cnnAdministrativo, kEjercicio); });
    }
    // Optional breakdown, printed after the timed loop so that it does not weigh on the measured
    // figures.
    if (qEnvironmentVariableIsSet("QV_BENCH_DETALLE")) {
        Tconta &t = *l.conta;
        for (Query *q : {&t.IngresosCHGirado, &t.IngresoEdoCta, &t.AnticipoCte, &t.AnticipoCteEdoCta,
                         &t.DevolucionesVta, &t.AnticiposProv, &t.AnticiposProvEdoCta, &t.ChequesEdoCtaSinAnti,
                         &t.MercPag, &t.DeducPag, &t.ActivoPag, &t.PagosProvISRPagMes, &t.PagosProvPag}) {
            // The report's own prepared query, as the window runs it.
            Query &c = *q;
            c.close();
            // Every parameter other than the year and the kind of tax gets 1, the number the load
            // uses for its company and branch.
            for (const QString &p : c.paramNames())
                // Parameter names come back in small letters.
                c.bind(p, p.compare(QLatin1String("pEjercicio"), Qt::CaseInsensitive) == 0 ? QVariant(kEjercicio)
                          : p.compare(QLatin1String("pTipoImpuesto"), Qt::CaseInsensitive) == 0
                              ? QVariant(QStringLiteral("IETU"))
                              : QVariant(1));
            // The empty loop walks every row, so the time covers fetching the result as well as
            // opening the query.
            const double s = bench::segundos([&] {
                for (c.open(); !c.eof(); c.next()) {
                }
                c.close();
            });
            printf("%8.3f s  %s\n", s, qPrintable(c.sql().left(90).simplified()));
        }
    }
    qint64 total = 0;
    // The times count only if both sides computed the same thing, so the monthly figures must
    // match exactly. Goods are compared with the costs and services with the expenses on the
    // cheque basis; on the statement basis the expenses are compared as one figure.
    const bool iguales = cheque.gravado == manual.gravado && cheque.exento == manual.exento &&
                         edo.gravado == manual.gravadoEdo && edo.exento == manual.exentoEdo &&
                         cheque.costos == manual.bienes && cheque.gastos == manual.servicios &&
                         edo.gastos == manual.gastosEdo;
    // Two empty results would also match, so the year's income is added up and a zero total fails
    // the row. Months are indexed from 1.
    for (size_t m = 1; m <= 12; ++m) total += cheque.gravado[m] + cheque.exento[m];
    if (!iguales || total == 0) state.SkipWithError("las cifras del IETU y las consultas manuales no coinciden");
    state.counters["movimientos"] = l.movimientos;
    state.counters["cobros"] = l.cobros;
    state.counters["pagos"] = l.pagos;
    state.counters["ietu_s"] = nuestra;
    state.counters["manual_s"] = base;
    // A time row is judged here and leaves before the ratio is recorded, so it carries no "razon"
    // counter.
    if (tiempo) {
        bench::meta(state, nuestra, 3.0, bench::Sentido::CuandoMucho);
        return;
    }
    state.counters["razon"] = nuestra / base;
    bench::meta(state, nuestra / base, 2.0, bench::Sentido::CuandoMucho);
}

// A single iteration is enough at this size. The first row run on an engine also loads its firm,
// but before the timed loop. The flags after the name are pg and tiempo.
BENCHMARK_CAPTURE(BM_IETUAnual, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IETUAnual, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IETUAnual, sqlite_tiempo, false, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IETUAnual, postgres_tiempo, true, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A listing request is answered before anything else is set up. The procedures are registered
// before the benchmarks run, and no firm is opened until a selected row asks for it.
int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    procedures::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The firms' connections go before the application does.
    for (LibroIETU &l : libros) {
        // The report module holds prepared queries, so it is released before dbm, which owns the
        // connection. For an engine that was never used the pointers are empty and the resets do
        // nothing.
        conta = nullptr;
        l.conta.reset();
        l.f.reset();
        l.dbm.reset();
    }
    return 0;
}
