// Trial balance, balance sheet and accrual income statement over one million
// ledger movements (400 accounts, five years), each against one hand-written
// aggregate query giving the same figures in the same run; the detailed
// trial balance of a 20,000-line month.
//
//   ninja -C build contabilidad_balanzas && build/bench/contabilidad_balanzas
// PostgreSQL: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres (see FirmaBench).
// QV_BENCH_ROWS changes the size.
#include "accounting/reportes/CuadreBalanza.h"
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/procedures/Procedures.h"
#include "database/procedures/SaldosCuentas.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

using namespace qv;

namespace {

// The ledger runs from 2020 to 2024, so this year has two full years of history before it, which
// the balances must add up, and two after it, which the month filter must leave out.
constexpr int kEjercicio = 2022;
constexpr int kMes = 3;
// A floor, not an exact size: carga() tops the month up to this count and adds nothing when the
// main load already reached it.
constexpr int kLineasMesDetallado = 20000;

// Shared by all four benchmarks: opened and filled once by carga(), read by the rest, emptied at
// the end of main.
bench::FirmaBench firma;
// Set before the load is tried, so a load that failed is not tried again on a half-filled firm.
bool listo = false;
QString errorCarga;

// Usable only after carga() has opened the firm, since dbm is dereferenced without a check.
db::Connection &conn() {
    return firma.dbm->cnnAdministrativo;
}

// 40 major accounts with 9 subaccounts each; the last 16 majors are results.
std::vector<int> catalogo() {
    // The rows added below are matched to these names by position, for majors and subaccounts
    // alike; a column added here needs its value at the same place in both.
    const QStringList cols = {
        QStringLiteral("idempresa"),     QStringLiteral("idsucursal"),        QStringLiteral("nivelcuenta"),
        QStringLiteral("posicion"),      QStringLiteral("numcuentacontable"), QStringLiteral("nomcuentacontable"),
        QStringLiteral("nomcuentafijo"), QStringLiteral("naturaleza"),        QStringLiteral("tipocuenta"),
        QStringLiteral("idctamayor"),    QStringLiteral("esctamayor")};
    const auto tipo = [](int mayor) { return mayor >= 24 ? QStringLiteral("Resultados") : QStringLiteral("Balance"); };
    // Majors 0 to 11 and 32 to 39 are debit accounts, 12 to 31 credit ones. The result accounts,
    // from 24 on, are thus half of each: 24 to 31 credit, 32 to 39 debit.
    const auto naturaleza = [](int mayor) {
        return mayor < 12 || (mayor >= 32) ? QStringLiteral("Deudora") : QStringLiteral("Acreedora");
    };
    {
        // The majors go in and are finished first, because each subaccount has to carry the id the
        // database gave its major.
        db::BulkInsert ins(conn(), QStringLiteral("catalogo cuentas contables"), cols);
        for (int m = 0; m < 40; ++m)
            ins.add({1, 1, 1, 100 + m, QString::number(100 + m), QStringLiteral("MAYOR %1").arg(m),
                     QStringLiteral("MAYOR %1").arg(m), naturaleza(m), tipo(m), 0, 1});
        ins.finish();
    }
    std::vector<int> mayores;
    // Ordering by posicion (100 to 139) makes mayores[m] the id of major m, which the subaccounts
    // rely on. Another major sorting in between would shift every parent after it.
    db::Query q(conn(),
                QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE esctamayor = 1 "
                               "ORDER BY posicion"));
    for (q.open(); !q.eof(); q.next()) mayores.push_back(q.field(QStringLiteral("idcuentacontable")).asInteger());
    q.close();
    {
        db::BulkInsert ins(conn(), QStringLiteral("catalogo cuentas contables"), cols);
        // Subaccounts take their major's nature and type, and posicion restarts at 1 under each: m
        // = 5, s = 3 gives account 105.3 at position 3.
        for (int m = 0; m < 40; ++m)
            for (int s = 1; s <= 9; ++s)
                ins.add({1, 1, 2, s, QStringLiteral("%1.%2").arg(100 + m).arg(s), QStringLiteral("Subcuenta %1").arg(s),
                         QStringLiteral(""), naturaleza(m), tipo(m), mayores[size_t(m)], 0});
        ins.finish();
    }
    std::vector<int> ids;
    // Majors and subaccounts together, 40 + 360, so movements are posted straight to majors too.
    // The fixed order keeps the spread of movements over accounts the same from run to run.
    db::Query t(conn(), QStringLiteral(
                            "SELECT idcuentacontable FROM \"catalogo cuentas contables\" ORDER BY idcuentacontable"));
    for (t.open(); !t.eof(); t.next()) ids.push_back(t.field(QStringLiteral("idcuentacontable")).asInteger());
    return ids;
}

// One-time set-up, called at the start of each benchmark. The library may call a benchmark
// function several times while it settles the iteration count, and those calls must find the
// ledger already there. A failure is kept as text instead of thrown, so that preparado() can
// report it in each benchmark.
void carga() {
    if (listo) return;
    listo = true;
    try {
        firma.abre(QStringLiteral("balanzas"));
        procedures::registerAll();
        const std::vector<int> cuentas = catalogo();
        const QStringList cols = {
            QStringLiteral("idempresa"),        QStringLiteral("nummovimiento"), QStringLiteral("tipomovimiento"),
            QStringLiteral("idcuentacontable"), QStringLiteral("importe"),       QStringLiteral("iddocumento"),
            QStringLiteral("documento"),        QStringLiteral("tipopoliza"),    QStringLiteral("fecha"),
            QStringLiteral("ejercicio"),        QStringLiteral("mes"),           QStringLiteral("descripcion")};
        const QString cargo = QStringLiteral("Cargo"), abono = QStringLiteral("Abono"), fac = QStringLiteral("Fac"),
                      diario = QStringLiteral("Diario"), texto = QStringLiteral("Movimiento");
        db::Transaction tr(conn());
        db::BulkInsert ins(conn(), QStringLiteral("contabilidad"), cols);
        // Each operation: a debit and a credit of the same amount.
        const auto linea = [&](int i, int ejercicio, int mes) {
            const int mov = i / 2;
            // With 400 accounts, operation 100 debits index 700 % 400 = 300 and credits index 313.
            // The offset of 13 keeps the two lines off the same account, and 7 shares no factor
            // with 400, so successive operations reach every account.
            const int cuenta = cuentas[size_t((mov * 7 + (i % 2) * 13) % int(cuentas.size()))];
            // Raw units are ten-thousandths: operation 1 gives 1000037, that is 100.0037, and the
            // largest amount is 136.8964. The day stays within 1 to 28, valid in any month.
            ins.add({1, mov, i % 2 ? abono : cargo, cuenta,
                     QVariant::fromValue(Currency::fromRaw(1000000 + (mov % 9973) * 37)), mov, fac, diario,
                     QDate(ejercicio, mes, 1 + (mov % 28)), ejercicio, mes, texto});
        };
        const int n = bench::filasBench();
        int enMes = 0;
        for (int i = 0; i < n; ++i) {
            const int mov = i / 2;
            // Year and month repeat every 60 operations: operation 12 falls in 2020 + 2 and month
            // 1 + 2, March 2022, and so do 72, 132 and so on.
            const int ejercicio = 2020 + (mov % 5), mes = 1 + (mov / 5) % 12;
            enMes += ejercicio == kEjercicio && mes == kMes;
            linea(i, ejercicio, mes);
        }
        // The detailed month holds 20,000 lines.
        for (int i = n; enMes < kLineasMesDetallado; ++i, ++enMes) linea(i, kEjercicio, kMes);
        ins.finish();
        tr.commit();
        // Run after the commit so that the planner has statistics on the filled ledger when it
        // picks plans, for the procedures and the hand queries alike.
        conn().execute(conn().engine() == db::Engine::SQLite ? QStringLiteral("ANALYZE")
                                                             : QStringLiteral("ANALYZE contabilidad"));
    } catch (const std::exception &e) {
        errorCarga = QString::fromUtf8(e.what());
    }
}

// On false the caller must return at once: the firm may not be open, and the benchmark is already
// marked as failed.
bool preparado(benchmark::State &state) {
    carga();
    if (!errorCarga.isEmpty()) state.SkipWithError(errorCarga.toStdString().c_str());
    return errorCarga.isEmpty();
}

// The procedure's rows; `total` the sum of the major accounts' debits,
// credits and opening balances, what the hand query must give too.
qint64 procedimiento(const QString &nombre, int mes, bool conCierre, bool soloMayores, ModeloRejilla *grid = nullptr) {
    db::StoredProc sp(conn(), nombre);
    sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
    sp.setParam(QStringLiteral("pEjercicio"), kEjercicio).setParam(QStringLiteral("pMes"), mes);
    sp.setParam(QStringLiteral("pSoloMayores"), soloMayores);
    // The closing and opening-balance switches are set only on a procedure that declares the first
    // of them; for any other, conCierre has no effect.
    if (sp.declaredParam(QStringLiteral("pConCierreAnual"))) {
        sp.setParam(QStringLiteral("pConCierreAnual"), conCierre);
        sp.setParam(QStringLiteral("pConSaldoInicial"), false);
    }
    sp.execute();
    qint64 total = 0;
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        const bool mayor = sp.field(QStringLiteral("esctamayor")).asBoolean();
        const qint64 c = sp.field(QStringLiteral("cargoact")).asInt64(),
                     a = sp.field(QStringLiteral("abonoact")).asInt64();
        const qint64 d =
            sp.field(QStringLiteral("saldodeudoract")).asInt64() - sp.field(QStringLiteral("saldoacredact")).asInt64();
        // Majors only, as their figures already include their subaccounts'. The weights 1, 3 and 7
        // must be the same in consulta(): c = 500, a = 200, d = 300 gives 500 + 600 + 2100 = 3200.
        if (mayor) total += c + 3 * a + 7 * d;
        if (grid) {
            // The window's row: number, name and six amount texts.
            const int r = grid->agregaFila();
            grid->ponCelda(0, r, sp.field(QStringLiteral("posicion")).asString());
            grid->ponCelda(1, r, sp.field(QStringLiteral("nomcuentacontable")).asString());
            // Filler with the right amount of formatting work: columns 2 and 3 show d, 4 to 7 show
            // c. The grid must have eight columns.
            for (int k = 2; k < 8; ++k) grid->ponCelda(k, r, conMascara(Currency::fromRaw(k < 4 ? d : c)));
        }
    }
    return total;
}

// One hand-written aggregate over the ledger, per account: the same total.
qint64 consulta(const QString &donde, int mesIni) {
    db::Query q(conn(),
                QStringLiteral("SELECT idcuentacontable, "
                               "CAST(SUM(CASE WHEN ejercicio = :y AND mes >= :mi AND upper(tipomovimiento) = 'CARGO' "
                               "THEN importe ELSE 0 END) AS BIGINT) AS c, "
                               "CAST(SUM(CASE WHEN ejercicio = :y AND mes >= :mi AND upper(tipomovimiento) = 'ABONO' "
                               "THEN importe ELSE 0 END) AS BIGINT) AS a, "
                               "CAST(SUM(CASE WHEN upper(tipomovimiento) = 'CARGO' THEN importe ELSE -importe END) "
                               "AS BIGINT) AS d FROM contabilidad WHERE idempresa = 1 AND %1 "
                               "GROUP BY idcuentacontable")
                    .arg(donde));
    q.bind(QStringLiteral("y"), kEjercicio).bind(QStringLiteral("mi"), mesIni).bind(QStringLiteral("m"), kMes);
    qint64 total = 0;
    for (q.open(); !q.eof(); q.next())
        total += q.field(QStringLiteral("c")).asInt64() + 3 * q.field(QStringLiteral("a")).asInt64() +
                 7 * q.field(QStringLiteral("d")).asInt64();
    return total;
}

// Goal: at most `meta` times the hand query's time.
void informa(benchmark::State &state, std::pair<double, double> t, qint64 nuestro, qint64 base, double meta = 2.0) {
    if (nuestro != base) state.SkipWithError("las cifras no coinciden con la consulta base");
    state.counters["segundos"] = t.first;
    state.counters["consulta_s"] = t.second;
    state.counters["razon"] = t.first / t.second;
    bench::meta(state, t.first / t.second, meta, bench::Sentido::CuandoMucho);
}

// Whole earlier years plus this year up to the month: December 2021 and March 2022 are in, April
// 2022 is out.
const QString kHastaMes = QStringLiteral("ejercicio <= :y AND (ejercicio < :y OR mes <= :m)");

void BM_BalanzaMes(benchmark::State &state) {
    if (!preparado(state)) return;
    qint64 nuestro = 0, base = 0;
    ModeloRejilla grid(8);
    const auto t = bench::comparaContando(
        state, conn(),
        [&] {
            // Emptied before each fill, or the rows of repeated runs would pile up in the one
            // grid.
            grid.recorta(0);
            nuestro = procedimiento(QStringLiteral("stpGenerarBalanzaComp;1"), kMes, true, false, &grid);
        },
        [&] { base = consulta(kHastaMes, kMes); });
    // The time the library prints comes from this loop, without the grid; the ratio judged below
    // comes from the comparison above, with it.
    for (auto _ : state)
        benchmark::DoNotOptimize(procedimiento(QStringLiteral("stpGenerarBalanzaComp;1"), kMes, true, false));
    // The month's trial balance: one and a half times its hand query.
    informa(state, t, nuestro, base, 1.5);
}

void BM_BalanceGeneralMes(benchmark::State &state) {
    if (!preparado(state)) return;
    qint64 nuestro = 0, base = 0;
    // Leaves the annual closing out of the hand query, to match the procedures being called with
    // conCierre false.
    const QString donde = kHastaMes + QStringLiteral(" AND ") + procedures::saldos::sinCierreAnual();
    // The statement reads both procedures: both are timed against the
    // balance's own aggregate.
    const auto corre = [&] {
        const qint64 b = procedimiento(QStringLiteral("stpGenerarBalanzaComp;1"), kMes, false, true);
        // Run for its time only. Its total is dropped, since the base query has no figure to set
        // against it.
        procedimiento(QStringLiteral("stpGenerarEdoRes;1"), kMes, false, true);
        return b;
    };
    const auto t = bench::comparaContando(
        state, conn(), [&] { nuestro = corre(); }, [&] { base = consulta(donde, kMes); });
    for (auto _ : state) benchmark::DoNotOptimize(corre());
    informa(state, t, nuestro, base);
}

void BM_EdoResultadosAnio(benchmark::State &state) {
    if (!preparado(state)) return;
    qint64 nuestro = 0, base = 0;
    // The year's result accounts month by month.
    const auto porMes = [&] {
        procedures::saldos::Periodo p;
        p.idEmpresa = 1;
        p.ejercicio = kEjercicio;
        p.mesFin = 12;
        p.conCierreAnual = false;
        p.soloResultados = true;
        qint64 s = 0;
        // The month arrays are read from 1 to 12, with the month itself as index. Only majors are
        // added, while the hand query adds every result account's own movements; both must reach
        // the same debits less credits.
        for (const auto &c : procedures::saldos::lee(conn(), p))
            if (c.esMayor)
                for (int m = 1; m <= 12; ++m) s += c.cargosMes[size_t(m)] - c.abonosMes[size_t(m)];
        return s;
    };
    const auto t = bench::comparaContando(
        state, conn(), [&] { nuestro = porMes(); },
        [&] {
            db::Query q(conn(), QStringLiteral("SELECT c.idcuentacontable, co.mes, CAST(SUM(CASE WHEN "
                                               "upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE -co.importe "
                                               "END) AS BIGINT) AS s FROM contabilidad co JOIN \"catalogo cuentas "
                                               "contables\" c ON c.idcuentacontable = co.idcuentacontable WHERE "
                                               "co.idempresa = 1 AND co.ejercicio = :y AND c.tipocuenta = 'Resultados' "
                                               "AND %1 GROUP BY c.idcuentacontable, co.mes")
                                    .arg(procedures::saldos::sinCierreAnual()));
            q.bind(QStringLiteral("y"), kEjercicio);
            // Reset on each call because the loop accumulates, and a second run would otherwise
            // double the figure.
            base = 0;
            for (q.open(); !q.eof(); q.next()) base += q.field(QStringLiteral("s")).asInt64();
        });
    for (auto _ : state) benchmark::DoNotOptimize(porMes());
    informa(state, t, nuestro, base);
}

// The detailed trial balance against one covering aggregate of the month's
// movements it lists (count and totals per document kind and account, the
// blocks' own document references): the least any listing of the month must
// read.  Its totals are the detail's own.
void BM_BalanzaDetalladaMes(benchmark::State &state) {
    if (!preparado(state)) return;
    int filas = 0;
    qint64 cargos = 0, abonos = 0, cargosBase = 0, abonosBase = 0;
    const auto llena = [&] {
        // New grids on every run, so each one pays for filling from empty.
        ModeloRejilla detalle(9), resumen(4);
        CuadreBalanza cuadre(conn(), kEjercicio, kMes);
        cuadre.llena(detalle, resumen);
        cargos = cuadre.TotalCargos;
        abonos = cuadre.TotalAbonos;
        return detalle.rowCount();
    };
    const auto agregado = [&] {
        db::Query q(conn(), QStringLiteral("SELECT documentoref, documento, idcuentacontable, COUNT(*) AS n, "
                                           "CAST(SUM(CASE WHEN upper(tipomovimiento) = 'CARGO' THEN importe ELSE 0 "
                                           "END) AS BIGINT) AS c, CAST(SUM(CASE WHEN upper(tipomovimiento) = 'ABONO' "
                                           "THEN importe ELSE 0 END) AS BIGINT) AS a FROM contabilidad WHERE "
                                           "idempresa = 1 AND ejercicio = :y AND mes = :m AND documentoref IN "
                                           "('', 'CH', 'Ficha', 'Nota', 'Anti') "
                                           "GROUP BY documentoref, documento, idcuentacontable"));
        q.bind(QStringLiteral("y"), kEjercicio).bind(QStringLiteral("m"), kMes);
        cargosBase = abonosBase = 0;
        for (q.open(); !q.eof(); q.next()) {
            cargosBase += q.field(QStringLiteral("c")).asInt64();
            abonosBase += q.field(QStringLiteral("a")).asInt64();
        }
    };
    const auto t = bench::comparaContando(
        state, conn(), [&] { filas = llena(); }, agregado);
    for (auto _ : state) benchmark::DoNotOptimize(llena());
    // Checked after the loop, so the totals compared are those of the last fill.
    if (cargos != cargosBase || abonos != abonosBase)
        state.SkipWithError("los totales del detalle no coinciden con el agregado del mes");
    state.counters["filas_leidas"] = filas;
    state.counters["segundos"] = t.first;
    state.counters["consulta_s"] = t.second;
    state.counters["razon"] = t.first / t.second;
    // The goal here is a fixed time, 1000 ms; the ratio to the aggregate is only reported.
    bench::metaMs(state, 1000);
}

// Whichever benchmark runs first pays for the load, before its own timing starts, so any one of
// them can be run alone.
BENCHMARK(BM_BalanzaMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceGeneralMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdoResultadosAnio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanzaDetalladaMes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // A request for the listing is answered before any application object or ledger exists.
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the firm while the QCoreApplication is still alive; left to static destruction, it
    // would go after the application had.
    firma = bench::FirmaBench();
    return 0;
}
