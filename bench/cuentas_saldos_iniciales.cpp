// The opening-balance grid of a chart of 5,000 balance-sheet subaccounts
// under 50 major accounts, every one with a stored balance: the window's run
// (accounts, stored balances, derived columns, group sums) against one
// hand-written query of the same rows, both engines.
//
//   cmake --build build --target cuentas_saldos_iniciales && build/bench/cuentas_saldos_iniciales
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/cuentas_saldos_iniciales
#include "accounting/reportes/TfrmAltaModifSaldosIni2.h"
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::db;

namespace {

// 50 major accounts with 100 subaccounts each give the 5,000 rows that carry a balance.
constexpr int kMayores = 50;
constexpr int kPorMayor = 100;

struct Catalogo : bench::FirmaBench {};

// One slot per engine, 0 for SQLite and 1 for PostgreSQL, kept until main releases them.
Catalogo catalogos[2];

// Fills the engine's slot on first use and returns it as it stands on later calls, with dbm
// telling whether it was opened.
Catalogo &catalogo(bool pg) {
    Catalogo &l = catalogos[pg ? 1 : 0];
    if (l.dbm) return l;
    l.abre(QStringLiteral("saldosini"), pg);
    Connection &c = l.dbm->cnnAdministrativo;
    // The fiscal years the login would give.
    l.dbm->EjercicioMin = 2010;
    // The stored balances and the window both use 2024, which lies inside this range.
    l.dbm->EjercicioMax = 2030;
    Transaction tr(c);
    c.execute(
        QStringLiteral("INSERT INTO \"saldos iniciales\" (idempresa, idsucursal, ejercicio, mes) "
                       "VALUES (1, 1, 2024, 1)"));
    // The highest id belongs to the header just inserted; every detail row below hangs from it.
    Query s(c, QStringLiteral("SELECT MAX(idsaldoinicial) AS id FROM \"saldos iniciales\""));
    s.open();
    const int idSaldo = s[QStringLiteral("id")].asInteger();
    s.close();
    for (int m = 0; m < kMayores; ++m) {
        Query q(c, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                  "posicion, numcuentacontable, nomcuentacontable, naturaleza, tipocuenta, "
                                  "esctamayor) VALUES (1, 1, 1, :p, :n, :nom, :nat, 'Balance', 1)"));
        // The first 25 majors, 1000 to 1024, are Deudora and the rest, 1025 to 1049, Acreedora.
        // The subaccounts take the same nature, and it decides which side their balance goes on.
        const bool deudora = m < kMayores / 2;
        q.bind(QStringLiteral("p"), 1000 + m).bind(QStringLiteral("n"), QString::number(1000 + m));
        q.bind(QStringLiteral("nom"), QStringLiteral("MAYOR %1").arg(m));
        q.bind(QStringLiteral("nat"), deudora ? QStringLiteral("Deudora") : QStringLiteral("Acreedora"));
        q.exec();
        // Has to run before the subaccounts go in: they share the table, and afterwards the
        // maximum would be one of theirs.
        Query id(c, QStringLiteral("SELECT MAX(idcuentacontable) AS id FROM \"catalogo cuentas contables\""));
        id.open();
        const int mayor = id[QStringLiteral("id")].asInteger();
        id.close();
        for (int k = 0; k < kPorMayor; ++k) {
            Query sub(c, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, "
                                        "nivelcuenta, posicion, numcuentacontable, nomcuentacontable, naturaleza, "
                                        "tipocuenta, idantecesor, idctamayor, esctamayor) VALUES (1, 1, 2, :p, :n, "
                                        ":nom, :nat, 'Balance', :m, :m, 0)"));
            sub.bind(QStringLiteral("p"), k + 1)
                .bind(QStringLiteral("n"), QStringLiteral("%1.%2").arg(1000 + m).arg(k));
            // The counter is padded to three digits because the direct query sorts by name: as
            // text, 010 comes after 002, while 10 would come before 2.
            sub.bind(QStringLiteral("nom"), QStringLiteral("Subcuenta %1 %2").arg(m).arg(k, 3, 10, QLatin1Char('0')));
            sub.bind(QStringLiteral("nat"), deudora ? QStringLiteral("Deudora") : QStringLiteral("Acreedora"));
            sub.bind(QStringLiteral("m"), mayor);
            sub.exec();
            // The inner MAX finds the subaccount inserted just above, so no other account may be
            // inserted between the two statements.
            Query det(c, QStringLiteral("INSERT INTO \"saldos iniciales detalles\" (idsaldoinicial, idcuentacontable, "
                                        "cargobal, abonobal) VALUES (:s, (SELECT MAX(idcuentacontable) FROM "
                                        "\"catalogo cuentas contables\"), :c, :a)"));
            det.bind(QStringLiteral("s"), idSaldo);
            // Just one side is non-zero, and the amount varies with k: 1000000 for the first
            // subaccount, 1000000 + 99 × 137 = 1013563 for the last.
            det.bind(QStringLiteral("c"), qint64(deudora ? 1000000 + k * 137 : 0));
            det.bind(QStringLiteral("a"), qint64(deudora ? 0 : 1000000 + k * 137));
            det.exec();
        }
    }
    tr.commit();
    // Refreshes the planner's statistics after the bulk load, so that both sides of the comparison
    // are planned with the real table sizes.
    c.execute(QStringLiteral("ANALYZE"));
    return l;
}

// The same rows read by hand: each account with its stored balance.
int consultaDirecta(Connection &c) {
    // The balance header is matched in the ON clause, so an account without a stored balance still
    // comes back, with null amounts. MIN settles on one header should the month have several. The
    // major accounts are filtered out by esctamayor = 0.
    Query q(c, QStringLiteral("SELECT v.idcuentacontable, v.numcuentacontable, v.nomcuentacontable, v.naturaleza, "
                              "v.idctamayor, v.numctamayor, v.nomctamayor, d.cargobal, d.abonobal "
                              "FROM vista_cuentas_contables v LEFT JOIN \"saldos iniciales detalles\" d "
                              "ON d.idcuentacontable = v.idcuentacontable AND d.idsaldoinicial = "
                              "(SELECT MIN(idsaldoinicial) FROM \"saldos iniciales\" WHERE idempresa = 1 "
                              "AND ejercicio = 2024 AND mes = 1) "
                              "WHERE v.idempresa = 1 AND v.tipocuenta IN ('Balance', 'Capital', 'Capital Contable') "
                              "AND v.esctatitulo = 0 AND v.esctamayor = 0 "
                              "ORDER BY v.posicionctamayor, v.nomcuentacontable"));
    int n = 0;
    qint64 suma = 0;
    for (q.open(); !q.eof(); q.next()) {
        // Both amounts are read and summed so that fetching them is part of the cost;
        // DoNotOptimize then keeps the sum from being dropped.
        suma += q[QStringLiteral("cargobal")].asInt64() + q[QStringLiteral("abonobal")].asInt64();
        ++n;
    }
    benchmark::DoNotOptimize(suma);
    return n;
}

// Times the window's button handler against consultaDirecta on the same connection and reports
// their ratio. It returns early when sinServidor says the engine cannot be used.
void BM_SaldosIniciales(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Catalogo &l = catalogo(pg);
    // The globals are pointed at this engine's objects before the window is built, since the
    // previous case may have left them on the other engine. The slot in catalogos keeps ownership.
    dbmAdministrativo = l.dbm.get();
    func = l.f.get();
    TfrmAltaModifSaldosIni2 w;
    // Fields are found by object name, so these names must match the window's. Year and month must
    // match the header inserted in catalogo() and the literals in consultaDirecta.
    w.findChild<QLineEdit *>(QStringLiteral("edtEjercicio"))->setText(QStringLiteral("2024"));
    w.findChild<QLineEdit *>(QStringLiteral("edtMes"))->setText(QStringLiteral("1"));
    int cuentas = 0;
    double ventana = 0, directa = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo, [&] { w.btnEjecutarClick(); },
            [&] { cuentas = consultaDirecta(l.dbm->cnnAdministrativo); });
        // Overwritten on each pass, so the counters show the last one; the cases are registered
        // with a single iteration.
        ventana = a;
        directa = b;
    }
    // Window time over query time, so lower is better: 60 ms against 40 ms gives 1.5, within the
    // limit of 2.0 passed below.
    const double razon = ventana / directa;
    state.counters["cuentas"] = cuentas;
    state.counters["ventana_ms"] = ventana * 1000;
    state.counters["consulta_ms"] = directa * 1000;
    state.counters["razon"] = razon;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}

BENCHMARK_CAPTURE(BM_SaldosIniciales, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SaldosIniciales, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    // Qt picks its platform when QApplication is constructed, so this must come first; it replaces
    // any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases both engines while the application still exists. A slot that was never opened is
    // empty and its resets do nothing. The globals func and dbmAdministrativo are not cleared, so
    // nothing may use them after this loop.
    for (Catalogo &l : catalogos) {
        l.f.reset();
        l.dbm.reset();
    }
    return 0;
}
