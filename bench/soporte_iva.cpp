// The IVA support window's listings of a whole year on each dating basis,
// over the cash-basis tax benchmarks' firm (a ledger of one million
// movements, 100,000 collections and 100,000 payments in the year).  Each run
// of the window (its queries, the grouping and the grids filled) is measured
// against a bare read of the same rows by the same queries in the same run;
// the grids' fill is timed by itself, from rows already read.
//
//   cmake --build build --target soporte_iva && build/bench/soporte_iva
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres ... (a server of scripts/pg-server).
// QV_BENCH_ROWS changes the ledger's size (collections and payments are a tenth of it each).
#include "bench/DatosIVABench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "bench/RellenoPlano.h"
#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/SoporteIVA.h"
#include "platform/db/MemTable.h"
#include "platform/sheet/ModeloRejilla.h"
#include "taxes/TfrmRepSopIVACobPag.h"
#include "ui_TfrmRepSopIVACobPag.h"

namespace {

using namespace qv::bench;

// The login state, business library and report queries over each engine's firm.
struct SesionSoporte {
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tconta> c;
};
SesionSoporte sesiones[2];

void usaFirma(bool pg) {
    datosiva::Firma &l = datosiva::firma(pg);
    SesionSoporte &s = sesiones[pg ? 1 : 0];
    if (!s.dbm) {
        s.dbm = std::make_unique<TdbmAdministrativo>();
        dbmAdministrativo = s.dbm.get();
        qv::database::DatabaseBuilder::connect(s.dbm->cnnAdministrativo, l.at, QStringLiteral("bench"));
        s.dbm->IDEmpresa = 1;
        s.dbm->IDSucursal = 1;
        s.f = std::make_unique<Tfunc>();
        func = s.f.get();
        s.c = std::make_unique<Tconta>();
    }
    dbmAdministrativo = s.dbm.get();
    func = s.f.get();
    conta = s.c.get();
}

enum class BaseSoporte { EdoCta, Aplicado, Registro };

// The rows of one query of the year, every column of every row read.
qint64 leeTodo(const QString &sql) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    // The period as each query compares it: year and months or dates.
    const std::pair<const char *, QVariant> valores[] = {{"pEjercicio", datosiva::kAnio},
                                                         {"pMesIni", 1},
                                                         {"pMesFin", 12},
                                                         {"pDesde", QDate(datosiva::kAnio, 1, 1)},
                                                         {"pHasta", QDate(datosiva::kAnio + 1, 1, 1)},
                                                         {"pIDEmpresa", 1},
                                                         {"pIDSucursal", 1}};
    for (const auto &[nombre, valor] : valores)
        if (q.hasParam(QString::fromLatin1(nombre))) q.bind(QString::fromLatin1(nombre), valor);
    q.setFetchWhole(true);
    q.open();
    const int n = int(q.fieldNames().size());
    qint64 filas = 0;
    for (; !q.eof(); q.next(), ++filas)
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
    return filas;
}

// One run of the window for the year on a basis, both supports ticked.
struct CorridaSoporte {
    TfrmRepSopIVACobPag w;
    QStringList consultas;
    explicit CorridaSoporte(BaseSoporte b) {
        w.show();
        w.ui->edtEjercicio->setText(QString::number(datosiva::kAnio));
        w.ui->edtMesIni->setText(QStringLiteral("1"));
        w.ui->edtMesFin->setText(QStringLiteral("12"));
        w.ui->chkEdoCta->setChecked(b == BaseSoporte::EdoCta);
        w.ui->chkCHReg->setChecked(b != BaseSoporte::EdoCta);
        (b == BaseSoporte::Registro ? w.ui->rbConPosfechados : w.ui->rbSinPosfechados)->setChecked(true);
        if (b == BaseSoporte::EdoCta)
            consultas = {conta->RepSopIVACobEdoCta.sql(), conta->RepSopCHEdoCta.sql()};
        else
            consultas = {qv::procedures::soporteiva::sqlIVACobradoCHGira(),
                         b == BaseSoporte::Aplicado ? conta->RepSoporteCH.sql() : conta->RepSoporteCHReg.sql(),
                         conta->RepSoporteCHPos.sql()};
    }
    qint64 filas() const {
        qint64 n = 0;
        for (QTableView *g : {w.ui->grdSopIVACob, w.ui->grdSopIVACobCHGira, w.ui->grdSopIVAPag,
                              w.ui->grdSopIVAPagCHGira, w.ui->grdSopIVAPagCHGiraReg})
            n += TfrmRepSopIVACobPag::Modelo(g)->rowCount();
        return n;
    }
};

// The window against the bare read: within 2x.  A run of the year takes
// seconds on each side, so each repetition runs each side once, the window
// freshly opened (a cold start of its run: nothing of one repetition's
// window is left for the next), and bench/run-all's median over the
// repetitions takes the place of the smaller of three runs.
void BM_SoporteIVAAnio(benchmark::State &state, bool pg, BaseSoporte b) {
    if (sinServidor(state, pg)) return;
    usaFirma(pg);
    CorridaSoporte c(b);
    calientaServidor(QStringLiteral("soporte %1 %2").arg(pg).arg(int(b)), [&] {
        for (const QString &sql : c.consultas) leeTodo(sql);
    });
    double nuestro = 0, base = 0;
    qint64 leidas = 0;
    for (auto _ : state) {
        std::tie(nuestro, base) = comparaContando(
            state, dbmAdministrativo->cnnAdministrativo, [&] { c.w.ui->btnEjecutar->click(); },
            [&] {
                leidas = 0;
                for (const QString &sql : c.consultas) leidas += leeTodo(sql);
            },
            1);
    }
    state.counters["filas_leidas"] = double(leidas);
    state.counters["renglones_rejilla"] = double(c.filas());
    state.counters["ventana_s"] = nuestro;
    state.counters["consulta_s"] = base;
    state.counters["razon"] = base > 0 ? nuestro / base : 0;
    meta(state, base > 0 ? nuestro / base : 0, 2.0, Sentido::CuandoMucho);
}

// The rows of the two listings of a run on the statement's dates, as the
// window reads them (TfrmRepSopIVACobPag::LeeListado), read once for the
// engine the fill rows run on.
struct FilasSoporte {
    int motor = -1;
    qv::db::MemTable cobrado, pagado;
};
FilasSoporte &filasSoporte(bool pg, TfrmRepSopIVACobPag &w) {
    static FilasSoporte f;
    if (f.motor != int(pg)) {
        f = {};
        f.cobrado = w.LeeListado(TfrmRepSopIVACobPag::Listado::CobradoEdoCta);
        f.pagado = w.LeeListado(TfrmRepSopIVACobPag::Listado::PagadoEdoCta);
        f.motor = int(pg);
    }
    return f;
}

// The grids' fill by itself, under 0.5 s: the rows a run on the
// statement's dates reads (both listings of the year, read once, untimed)
// laid out into a fresh window's two grids by the window's own fill
// (TfrmRepSopIVACobPag::LlenaListado), against the bare fill of the same
// cells (bench/RellenoPlano.h).  The year's read takes seconds and the fill
// a fraction of one, so the fill is timed apart from the read.
void BM_SoporteIVARelleno(benchmark::State &state, bool pg) {
    if (sinServidor(state, pg)) return;
    usaFirma(pg);
    CorridaSoporte c(BaseSoporte::EdoCta);
    c.w.Ejercicio = datosiva::kAnio;
    c.w.MesIni = 1;
    c.w.MesFin = 12;
    FilasSoporte &f = filasSoporte(pg, c.w);
    state.counters["filas_leidas"] = double(f.cobrado.rowCount() + f.pagado.rowCount());
    comparaRelleno(state, "relleno_s", {c.w.ui->grdSopIVACob, c.w.ui->grdSopIVAPag}, [&] {
        c.w.LlenaListado(TfrmRepSopIVACobPag::Listado::CobradoEdoCta, f.cobrado);
        c.w.LlenaListado(TfrmRepSopIVACobPag::Listado::PagadoEdoCta, f.pagado);
    });
}

BENCHMARK_CAPTURE(BM_SoporteIVAAnio, sqlite_edocta, false, BaseSoporte::EdoCta)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteIVAAnio, sqlite_sinposfechados, false, BaseSoporte::Aplicado)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteIVAAnio, sqlite_conposfechados, false, BaseSoporte::Registro)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteIVARelleno, sqlite_rejillas, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteIVAAnio, postgres_edocta, true, BaseSoporte::EdoCta)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteIVAAnio, postgres_sinposfechados, true, BaseSoporte::Aplicado)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteIVAAnio, postgres_conposfechados, true, BaseSoporte::Registro)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteIVARelleno, postgres_rejillas, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] {},
        [] {
            for (SesionSoporte &s : sesiones) {
                s.c.reset();
                s.f.reset();
                s.dbm.reset();
            }
            for (qv::bench::datosiva::Firma &l : qv::bench::datosiva::firmas) l.conn.reset();
        });
}
