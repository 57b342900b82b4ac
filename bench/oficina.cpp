// The office under load and faults: N clerks at once on one firm, each its
// own process and connection, saving through the windows' own save paths
// (invoices of 1-30 lines stamped by the demo stamping service on loopback,
// payment receipts over their open invoices, diary entries, new customers,
// supplier invoices typed or read from CFDI files the clerks write, express
// purchases of one to three such files, payments by cheque and by transfer
// of one supplier's pending invoices, transfers between own accounts (to
// the other peso account, or to the dollar one at a four-decimal rate),
// cancellations of the last stamped invoices of any clerk (with and without
// stamped receipts, racing their owners' payments),
// deposit vouchers in the month's deposit, petty-cash reimbursements and
// their payment by cheque, waybills with carta porte stamped by the same
// service, now and then the trial balance and a customer statement), while
// the run injects faults: the provider silent, answering garbage or a fault, or
// stamping with its answer lost; a full disk aimed at one step of the
// stamping road of some invoices (between the seal and the stamp, between
// the stamp and its record, at the stamp's data row); on SQLite a clerk
// killed mid-save and the
// data folder (a tmpfs of its own) filled to the last byte; on PostgreSQL a
// clerk's connection cut and, when the server is this run's own, the server
// stopped and started.  Then the recovery clerk stamps what a fault left
// without a stamp and finishes the cancellations the SAT took and the books
// did not.  At the end the invariants are checked (among them: no document
// left without its stamp, every stamp the provider gave in the books, the
// books and the SAT agreeing on every cancellation) and printed with the
// figures; the exit code is 1 when one fails.
//
//   build/bench/oficina [--clientes N] [--segundos T] [--documentos M] [--sin-fallas]
//   QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/oficina ...
//   (QV_BENCH_PG_DIR names the server's data folder: it is then restarted mid-run;
//    --servidor-empresa HOST:PORT moves the firm to a second server first;
//    --segunda-empresa HOST:PORT adds a second firm on that server, half the
//    clerks on each, every invariant checked and the figures printed per firm)
//
// Under bench/run-all (Google Benchmark flags) it runs 1, 4 and 8 clerks for
// QV_OFICINA_SEGUNDOS seconds each (default 20, 6 with QV_BENCH_QUICK) with
// every fault on; the goal is that every invariant holds.
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "bench/oficina/Carga.h"
#include "bench/oficina/Cliente.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

QString argumento(const QStringList &args, const QString &nombre, const QString &omision = {}) {
    const int i = args.indexOf(nombre);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : omision;
}

void BM_Oficina(benchmark::State &state) {
    oficina::OpcionesCarga o;
    o.clientes = int(state.range(0));
    o.segundos = qEnvironmentVariableIntValue("QV_OFICINA_SEGUNDOS");
    if (o.segundos <= 0) o.segundos = qEnvironmentVariableIsEmpty("QV_BENCH_QUICK") ? 20 : 6;
    o.datosPostgres = qEnvironmentVariable("QV_BENCH_PG_DIR");
    oficina::Cifras c;
    for (auto _ : state) {
        const int r = oficina::correOficina(o, c);
        if (r) {
            state.SkipWithError(r == 77 ? "sin servidor PostgreSQL" : "no se pudo hacer la corrida");
            return;
        }
        state.SetIterationTime(c.segundos);
    }
    std::fprintf(stderr, "%s\n", qPrintable(c.texto()));
    int cumplidas = 0;
    for (const auto &i : c.invariantes) cumplidas += i.cumple;
    int fallas = 0;
    for (int n : c.fallas) fallas += n;
    state.counters["documentos_por_segundo"] = c.porSegundo();
    state.counters["documentos"] = c.documentos;
    state.counters["reintentos"] = c.reintentos;
    state.counters["esperas_ms"] = double(c.esperasMs);
    state.counters["fallas_provocadas"] = fallas;
    state.counters["avisos"] = c.avisos;
    state.counters["invariantes"] = cumplidas;
    qv::bench::sinDiez(state);  // a load of processes, its figure the invariants kept
    qv::bench::meta(state, c.bien() ? 1 : 0, 1, qv::bench::Sentido::AlMenos);
    if (!c.bien()) state.SkipWithError("un invariante no se cumple");
}
BENCHMARK(BM_Oficina)
    ->ArgName("clientes")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--cliente"))) {
        oficina::OpcionesCliente o;
        o.indice = argumento(args, QStringLiteral("--cliente")).toInt();
        o.central = {argumento(args, QStringLiteral("--central")), argumento(args, QStringLiteral("--usuario")), {}};
        o.usuario = argumento(args, QStringLiteral("--entra"));
        o.carpetaPrograma = argumento(args, QStringLiteral("--programa"));
        o.maxDocumentos = argumento(args, QStringLiteral("--max")).toInt();
        o.semilla = argumento(args, QStringLiteral("--semilla"), QStringLiteral("1")).toUInt();
        o.repasoDesde = argumento(args, QStringLiteral("--repaso"), QStringLiteral("0")).toLongLong();
        return oficina::correCliente(o);
    }
    for (const QString &a : args)
        if (a.startsWith(QLatin1String("--benchmark"))) {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        }
    oficina::OpcionesCarga o;
    o.clientes = argumento(args, QStringLiteral("--clientes"), QStringLiteral("4")).toInt();
    o.segundos = argumento(args, QStringLiteral("--segundos"), QStringLiteral("5")).toInt();
    o.maxDocumentos = argumento(args, QStringLiteral("--documentos"), QStringLiteral("0")).toInt();
    o.fallas = !args.contains(QStringLiteral("--sin-fallas"));
    o.datosPostgres = qEnvironmentVariable("QV_BENCH_PG_DIR");
    o.servidorFirma = argumento(args, QStringLiteral("--servidor-empresa"));
    o.servidorSegunda = argumento(args, QStringLiteral("--segunda-empresa"));
    if (args.contains(QStringLiteral("--segunda-empresa")) && o.servidorSegunda.isEmpty()) {
        std::printf("Sin segundo servidor PostgreSQL (QV_TEST_PG2): se omite\n");
        return 77;
    }
    QList<oficina::Cifras> porEmpresa;
    const int r = oficina::correOficina(o, porEmpresa);
    if (r == 77) {
        std::printf("Sin servidor PostgreSQL (QV_TEST_PG): se omite\n");
        return 77;
    }
    if (r) return r;
    bool bien = true;
    for (const oficina::Cifras &c : porEmpresa) {
        std::printf("%s\n", qPrintable(c.texto()));
        bien &= c.bien();
    }
    return bien ? 0 : 1;
}
