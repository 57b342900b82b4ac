// The subsidiary ledger of one account: a ledger of one million movements
// where one subaccount holds 100,000 of them in one fiscal year; the run reads
// its accounts, opening balances and movements and fills the grid's model.
//
//   cmake --build build --target mayor_cuenta && build/bench/mayor_cuenta
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/mayor_cuenta
// QV_BENCH_ROWS changes the ledger's size (the account keeps a tenth of it).
#include "accounting/polizas/AuxiliarCuentas.h"
#include "accounting/polizas/ModeloAuxiliar.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::db;

namespace {

struct Libro : bench::FirmaBench {
    int mayor = 0, subcuenta = 0, movimientosCuenta = 0;
};

Libro libros[2];

int alta(Connection &c, const QString &sql) {
    c.execute(sql);
    Query q(c, QStringLiteral("SELECT MAX(idcuentacontable) AS id FROM \"catalogo cuentas contables\""));
    q.open();
    return q[QStringLiteral("id")].asInteger();
}

Libro &libro(bool pg) {
    Libro &l = libros[pg ? 1 : 0];
    if (l.dbm) return l;
    l.abre(QStringLiteral("mayor"), pg);
    Connection &c = l.dbm->cnnAdministrativo;

    l.mayor = alta(c, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                     "posicion, numcuentacontable, nomcuentacontable, naturaleza, esctamayor) "
                                     "VALUES (1, 1, 1, 101, '101', 'CAJAS', 'Deudora', 1)"));
    l.subcuenta = alta(c, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, "
                                         "nivelcuenta, posicion, numcuentacontable, nomcuentacontable, naturaleza, "
                                         "idantecesor, idctamayor, esctamayor) VALUES (1, 1, 2, 1, '101.1', "
                                         "'Caja General', 'Deudora', %1, %1, 0)")
                              .arg(l.mayor));
    const int filas = bench::filasBench();
    Transaction tr(c);
    // A hundred movements per statement, bound by position: the load is the
    // run's set-up, not what it measures.
    constexpr int porSentencia = 100;
    const QString cabeza = QStringLiteral(
        "INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
        "iddocumento, documento, tipopoliza, numpoliza, fecha, ejercicio, mes, descripcion) VALUES ");
    auto sentencia = [&](int cuantos) {
        QString t = cabeza;
        for (int k = 0; k < cuantos; ++k)
            t += QStringLiteral("%1(1, ?, ?, ?, ?, ?, 'Fac', 'Diario', ?, ?, ?, ?, 'Movimiento de prueba')")
                     .arg(k ? QStringLiteral(", ") : QString());
        return t;
    };
    QSqlQuery ins(c.handle());
    ins.prepare(sentencia(porSentencia));
    for (int inicio = 0; inicio < filas; inicio += porSentencia) {
        const int cuantos = std::min(porSentencia, filas - inicio);
        if (cuantos < porSentencia) ins.prepare(sentencia(cuantos));
        for (int k = 0; k < cuantos; ++k) {
            const int i = inicio + k;
            // Every tenth movement is the ledger account's, all in 2024; the
            // rest spread over other accounts and five years.
            const bool propia = i % 10 == 0;
            const int anio = propia ? 2024 : 2020 + (i % 5);
            const int mes = 1 + (i / 10) % 12;
            const int n = i / 2 + 1;
            ins.addBindValue(n);
            ins.addBindValue((i / 10) % 3 ? QStringLiteral("Cargo") : QStringLiteral("Abono"));
            ins.addBindValue(propia ? l.subcuenta : 1000 + i % 400);
            ins.addBindValue(qint64(1000000 + (i % 9973) * 37));
            ins.addBindValue(n);
            ins.addBindValue(n);
            ins.addBindValue(QDate(anio, mes, 1 + (i / 7) % 28).toString(QStringLiteral("yyyy-MM-dd")));
            ins.addBindValue(anio);
            ins.addBindValue(mes);
            if (propia) ++l.movimientosCuenta;
        }
        if (!ins.exec()) throw DbError(ins.lastError().text());
    }
    tr.commit();
    // A loaded server table is vacuumed (by autovacuum in use): without its
    // visibility map the ledger's covering index cannot be read alone and
    // the run measures heap visits of a table just bulk-written instead.
    // FREEZE makes the vacuum wait for pages still busy right after the load
    // (a plain one skips them, leaving a third of the table to the heap
    // visits), so every run starts from the state autovacuum settles into.
    c.execute(pg ? QStringLiteral("VACUUM (FREEZE, ANALYZE) contabilidad") : QStringLiteral("ANALYZE"));
    return l;
}

void BM_AuxiliarCuenta(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Libro &l = libro(pg);
    dbmAdministrativo = l.dbm.get();
    func = l.f.get();
    ModeloAuxiliar modelo(11);
    size_t renglones = 0;
    for (auto _ : state) {
        AuxiliarCuentas aux;
        aux.Ejercicio = 2024;
        aux.MesInicial = 1;
        aux.MesFinal = 12;
        aux.IDEmpresa = 1;
        aux.Mayores = {l.mayor};
        aux.ejecuta(l.dbm->cnnAdministrativo);
        renglones = aux.pantalla.size();
        modelo.asigna(std::move(aux.pantalla));
        benchmark::DoNotOptimize(modelo.texto(int(renglones) - 1, 5));
    }
    state.counters["movimientos"] = l.movimientosCuenta;
    state.counters["renglones"] = double(renglones);
}

BENCHMARK_CAPTURE(BM_AuxiliarCuenta, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_AuxiliarCuenta, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The firms' connections go before the application does: Qt's SQL
    // drivers are gone by the time globals are destroyed.
    for (Libro &l : libros) {
        l.f.reset();
        l.dbm.reset();
    }
    return 0;
}
