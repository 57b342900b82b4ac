// The account statement per subaccount and the sundry-debtors supporting
// statement over a ledger of one million movements where one major account
// ("DEUDORES VARIOS", ten subaccounts) holds 100,000 of them in one year,
// spread over a thousand sundry-debtor documents.  Each is measured against
// one hand-written query reading the same movements (and, for the account
// statement, the opening balances) in the same run; the grid fill of the
// supporting statement is timed on its own, against the bare fill of the same
// cells.
//
//   cmake --build build --target estados_soporte && QT_QPA_PLATFORM=offscreen build/bench/estados_soporte
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres ... (a server of scripts/pg-server).
// QV_BENCH_ROWS changes the ledger's size (the major account keeps a tenth of it).
#include "accounting/reportes/EstadoCuentaSoporte.h"
#include "accounting/reportes/TfrmRepEdoCtaSubCta.h"
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "bench/RellenoPlano.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmRepEdoCtaSubCta.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

using namespace qv;
using namespace qv::db;

namespace {

constexpr int kSubcuentas = 10;
constexpr int kDeudores = 1000;

struct LibroSoporte : bench::FirmaBench {
    // The window's lists (its major accounts).
    std::unique_ptr<Tqry> consultas;
    int mayor = 0, movimientosMayor = 0;
    QList<int> subcuentas;
    QStringList nombres;
};

LibroSoporte libros[2];

int ultimoId(Connection &c, const char *columna, const char *tabla) {
    Query q(c, QStringLiteral("SELECT MAX(%1) AS id FROM %2").arg(QLatin1String(columna), QLatin1String(tabla)));
    q.open();
    return q[QStringLiteral("id")].asInteger();
}

LibroSoporte &libro(bool pg) {
    LibroSoporte &l = libros[pg ? 1 : 0];
    if (l.dbm) return l;
    l.abre(QStringLiteral("soporte"), pg);
    l.consultas = std::make_unique<Tqry>();
    Connection &c = l.dbm->cnnAdministrativo;

    c.execute(
        QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                       "posicion, numcuentacontable, nomcuentacontable, naturaleza, tipocuenta, esctamayor, "
                       "esfiscal) VALUES (1, 1, 1, 106, '106', 'DEUDORES VARIOS', 'Deudora', 'Balance', 1, 1)"));
    l.mayor = ultimoId(c, "idcuentacontable", "\"catalogo cuentas contables\"");
    for (int s = 1; s <= kSubcuentas; ++s) {
        l.nombres << QStringLiteral("DEUDOR %1").arg(s);
        c.execute(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                 "posicion, numcuentacontable, nomcuentacontable, naturaleza, tipocuenta, "
                                 "idantecesor, idctamayor, esctamayor, esfiscal) VALUES (1, 1, 2, %1, '106.%1', "
                                 "'DEUDOR %1', 'Deudora', 'Balance', %2, %2, 0, 1)")
                      .arg(s)
                      .arg(l.mayor));
        l.subcuentas << ultimoId(c, "idcuentacontable", "\"catalogo cuentas contables\"");
    }
    Transaction tr(c);
    for (int d = 1; d <= kDeudores; ++d)
        c.execute(QStringLiteral("INSERT INTO \"deudores diversos\" (idempresa, idsucursal, numdocumento, ejercicio, "
                                 "mes, fecha) VALUES (1, 1, %1, 2024, %2, '2024-%3-01')")
                      .arg(d)
                      .arg(1 + d % 12)
                      .arg(1 + d % 12, 2, 10, QLatin1Char('0')));
    const int primerDeudor = ultimoId(c, "iddeudordiverso", "\"deudores diversos\"") - kDeudores + 1;
    const int filas = bench::filasBench();
    // A hundred movements per statement, bound by position: the load is the
    // run's set-up, not what it measures.
    constexpr int porSentencia = 100;
    const QString cabeza = QStringLiteral(
        "INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
        "iddocumento, documento, tipopoliza, numpoliza, fecha, ejercicio, mes, descripcion) VALUES ");
    auto sentencia = [&](int cuantos) {
        QString t = cabeza;
        for (int k = 0; k < cuantos; ++k)
            t += QStringLiteral("%1(1, ?, ?, ?, ?, ?, ?, 'Diario', ?, ?, ?, ?, 'Movimiento de prueba')")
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
            // Every tenth movement is the major account's, all in 2024, each
            // of a sundry-debtor document; the rest spread over other
            // accounts and five years.
            const bool propia = i % 10 == 0;
            const int anio = propia ? 2024 : 2020 + (i % 5);
            const int mes = 1 + (i / 10) % 12;
            const int n = i / 2 + 1;
            ins.addBindValue(n);
            ins.addBindValue((i / 10) % 3 ? QStringLiteral("Cargo") : QStringLiteral("Abono"));
            ins.addBindValue(propia ? l.subcuentas[(i / 10) % kSubcuentas] : 1000 + i % 400);
            ins.addBindValue(qint64(1000000 + (i % 9973) * 37));
            ins.addBindValue(propia ? primerDeudor + (i / 10) % kDeudores : n);
            ins.addBindValue(propia ? QStringLiteral("Deudor Div") : QStringLiteral("Fac"));
            ins.addBindValue(n);
            ins.addBindValue(QDate(anio, mes, 1 + (i / 7) % 28).toString(QStringLiteral("yyyy-MM-dd")));
            ins.addBindValue(anio);
            ins.addBindValue(mes);
            if (propia) ++l.movimientosMayor;
        }
        if (!ins.exec()) throw DbError(ins.lastError().text());
    }
    tr.commit();
    c.execute(pg ? QStringLiteral("VACUUM (FREEZE, ANALYZE) contabilidad") : QStringLiteral("ANALYZE"));
    return l;
}

// The marks of a list of ids: ":x0, :x1, ..." bound in order.
QString marcas(const char *prefijo, qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral(":%1%2").arg(QLatin1String(prefijo)).arg(i);
    return m.join(QStringLiteral(", "));
}

// The movements of the year and the opening balances of the subaccounts,
// read by hand: the least any statement of them must read.
size_t consultaManualSubcuentas(LibroSoporte &l) {
    Connection &c = l.dbm->cnnAdministrativo;
    Query saldos(c, QStringLiteral("SELECT idcuentacontable, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe "
                                   "ELSE -importe END) AS saldo FROM contabilidad WHERE idcuentacontable IN (%1) "
                                   "AND fecha < :desde GROUP BY idcuentacontable")
                        .arg(marcas("s", l.subcuentas.size())));
    Query movs(c,
               QStringLiteral("SELECT idcuentacontable, tipomovimiento, importe, tipopoliza, numpoliza, fecha, "
                              "descripcion, mes FROM contabilidad WHERE idcuentacontable IN (%1) AND fecha >= :desde "
                              "AND fecha < :hasta ORDER BY idcuentacontable, fecha, idcontabilidad")
                   .arg(marcas("s", l.subcuentas.size())));
    for (Query *q : {&saldos, &movs}) {
        for (int i = 0; i < l.subcuentas.size(); ++i) q->bind(QStringLiteral("s%1").arg(i), l.subcuentas[i]);
        q->bind(QStringLiteral("desde"), QDate(2024, 1, 1));
        if (q == &movs) q->bind(QStringLiteral("hasta"), QDate(2025, 1, 1));
        q->setFetchWhole(true);
    }
    qint64 suma = 0;
    for (saldos.open(); !saldos.eof(); saldos.next()) suma += saldos.field(QStringLiteral("saldo")).asInt64();
    std::vector<std::tuple<int, QDate, qint64, QString>> filas;
    for (movs.open(); !movs.eof(); movs.next())
        filas.emplace_back(
            movs.field(QStringLiteral("idcuentacontable")).asInteger(), movs.field(QStringLiteral("fecha")).asDate(),
            movs.field(QStringLiteral("importe")).asInt64(), movs.field(QStringLiteral("descripcion")).asString());
    benchmark::DoNotOptimize(suma);
    return filas.size();
}

// The same movements with their sundry-debtor document, in the statement's
// order, read by hand.
size_t consultaManualDeudores(LibroSoporte &l) {
    Query q(l.dbm->cnnAdministrativo,
            QStringLiteral("SELECT co.idcuentacontable, c.nomcuentacontable, co.tipomovimiento, co.importe, co.fecha, "
                           "co.descripcion, co.documento, co.iddocumento, d.numdocumento, d.fecha AS fechadoc "
                           "FROM contabilidad co JOIN \"catalogo cuentas contables\" c "
                           "ON c.idcuentacontable = co.idcuentacontable "
                           "LEFT JOIN \"deudores diversos\" d ON d.iddeudordiverso = co.iddocumento "
                           "WHERE co.idcuentacontable IN (%1) AND co.fecha < :hasta "
                           "ORDER BY c.posicion, d.fecha, co.documento, d.numdocumento, co.iddocumento, co.fecha")
                .arg(marcas("s", l.subcuentas.size())));
    for (int i = 0; i < l.subcuentas.size(); ++i) q.bind(QStringLiteral("s%1").arg(i), l.subcuentas[i]);
    q.bind(QStringLiteral("hasta"), QDate(2025, 1, 1));
    q.setFetchWhole(true);
    std::vector<std::tuple<int, QString, QDate, qint64, QString, QString>> filas;
    for (q.open(); !q.eof(); q.next())
        filas.emplace_back(q.field(QStringLiteral("idcuentacontable")).asInteger(),
                           q.field(QStringLiteral("nomcuentacontable")).asString(),
                           q.field(QStringLiteral("fecha")).asDate(), q.field(QStringLiteral("importe")).asInt64(),
                           q.field(QStringLiteral("descripcion")).asString(),
                           q.field(QStringLiteral("documento")).asString());
    return filas.size();
}

// The account statement per subaccount of the major, January to December,
// through its window: accounts and opening balances, one movement query and
// the grid.
void BM_EstadoCuentaSubcuentas(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    LibroSoporte &l = libro(pg);
    dbmAdministrativo = l.dbm.get();
    func = l.f.get();
    qry = l.consultas.get();
    auto w = std::make_unique<TfrmRepEdoCtaSubCta>();
    w->Hoy = [] { return QDate(2025, 1, 15); };
    w->show();
    // The major account ticked in the window's list: without it the run
    // would be the statement of the whole chart.
    qv::ui::Grid *g = w->ui->grdSubcuentas;
    bool marcada = false;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(TfrmRepEdoCtaSubCta::colIDSubcuenta, r) == QString::number(l.mayor)) {
            g->setChecked(TfrmRepEdoCtaSubCta::colMarca, r, true);
            marcada = true;
        }
    if (!marcada) {
        state.SkipWithError("la cuenta de mayor no está en la lista de la ventana");
        return;
    }
    w->ui->rbtPorPeriodo->click();
    w->ui->edtMesIni->setText(QStringLiteral("1"));
    w->ui->edtMesFin->setText(QStringLiteral("12"));
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    int renglones = 0;
    size_t movimientos = 0;
    double ventana = 0, manual = 0;
    for (auto _ : state) {
        std::tie(ventana, manual) = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo,
            [&] {
                w->ui->btnEjecutar->click();
                renglones = TfrmRepEdoCtaSubCta::Modelo(w->ui->grdEdoCtaSub)->rowCount();
            },
            [&] { movimientos = consultaManualSubcuentas(l); });
    }
    state.counters["movimientos"] = double(movimientos);
    state.counters["renglones"] = renglones;
    state.counters["ventana_s"] = ventana;
    state.counters["consulta_manual_s"] = manual;
    // The whole run, grid included, within twice the bare reading plus the
    // half second its 100,000 rows may take to fill: the seconds beyond
    // twice the reading.
    state.counters["razon"] = ventana / manual;
    state.counters["exceso_s"] = ventana - 2 * manual;
    bench::meta(state, ventana - 2 * manual, 0.5, bench::Sentido::CuandoMucho);
}

// The sundry-debtors statement of the ten subaccounts at the end of 2024.
const soporte::Familia &deudores() {
    return *soporte::familiaDe(QStringLiteral("DEUDORES VARIOS"));
}
soporte::Periodo alCierre2024() {
    soporte::Periodo p;
    p.fechaCorte = QDate(2024, 12, 31);
    return p;
}

// Its query with the cells of every movement, against the hand-written one
// (goal: within twice it).
void BM_DeudoresVarios(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    LibroSoporte &l = libro(pg);
    const soporte::Familia &f = deudores();
    const soporte::Periodo p = alCierre2024();
    std::vector<soporte::Movimiento> ms;
    size_t manuales = 0;
    double nuestra = 0, manual = 0;
    for (auto _ : state)
        std::tie(nuestra, manual) = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo,
            [&] { ms = soporte::leeMovimientos(l.dbm->cnnAdministrativo, f, l.mayor, l.nombres, p); },
            [&] { manuales = consultaManualDeudores(l); });
    if (ms.size() != manuales) state.SkipWithError("las dos consultas leen distintos movimientos");
    state.counters["movimientos"] = double(ms.size());
    state.counters["reporte_s"] = nuestra;
    state.counters["consulta_manual_s"] = manual;
    state.counters["razon"] = nuestra / manual;
    bench::meta(state, nuestra / manual, 2.0, bench::Sentido::CuandoMucho);
}

// Its layout and the grid fill of its 100,000 rows from the movements the
// query read, against the bare fill of the same cells (goal: under half a
// second).
void BM_DeudoresVariosRejilla(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    LibroSoporte &l = libro(pg);
    const soporte::Familia &f = deudores();
    const std::vector<soporte::Movimiento> ms =
        soporte::leeMovimientos(l.dbm->cnnAdministrativo, f, l.mayor, l.nombres, alCierre2024());
    QTableView vista;
    std::unique_ptr<ModeloRejilla> modelo;
    bench::comparaRelleno(state, "llenado_s", {&vista}, [&] {
        const soporte::Estado e = soporte::arma(f, ms);
        auto m = std::make_unique<ModeloRejilla>(f.columnas);
        m->inicia();
        m->reservaFilas(int(e.renglones.size()));
        for (const soporte::Renglon &r : e.renglones) {
            const int fila = m->agregaFila();
            for (int c = 0; c < r.celdas.size(); ++c)
                if (!r.celdas[c].isEmpty()) m->ponCelda(c, fila, r.celdas[c]);
            if (r.negrita) m->ponNegrita(fila);
        }
        m->termina();
        vista.setModel(m.get());
        modelo = std::move(m);  // the last fill's goes
    });
    state.counters["movimientos"] = double(ms.size());
}

BENCHMARK_CAPTURE(BM_EstadoCuentaSubcuentas, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DeudoresVarios, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DeudoresVariosRejilla, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_EstadoCuentaSubcuentas, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DeudoresVarios, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DeudoresVariosRejilla, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QApplication app(argc, argv);
    procedures::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The firms' connections go before the application does.
    qry = nullptr;
    for (LibroSoporte &l : libros) {
        l.consultas.reset();
        l.f.reset();
        l.dbm.reset();
    }
    return 0;
}
