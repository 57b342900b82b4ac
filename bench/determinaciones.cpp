// A year of the provisional-payment determinations, stpGenerarCalculoISR;1
// and stpGenerarCalculoIETU;1 on both dating bases, over a ledger of one
// million movements with 100,000 customer invoices collected by deposit slip
// and 100,000 supplier invoices paid by cheque in the year, every one of them
// on a bank statement.  Each procedure is measured against hand-written
// aggregate queries giving the same monthly sums in the same run (the ISR's
// income collected, the legal entity's nominal income and the IETU's income
// collected, by the statement's and by the registration's month); a sum that
// differs fails the run.  Each case times the calls its determination
// window makes for it, in the window's order: a natural person's two grids
// and the IETU's two are one computation (qv::procedures::AmbasBases), a
// legal entity's window fills only the registration grid, so that case is
// one call against the hand-written queries of that basis alone.
//
//   cmake --build build --target determinaciones && QT_QPA_PLATFORM=offscreen build/bench/determinaciones
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres ... (a server of scripts/pg-server).
// QV_BENCH_ROWS changes the ledger's size (collections and payments keep a tenth of it each).
#include "database/procedures/Determinaciones.h"
#include "bench/Filas.h"
#include "bench/LibroISR.h"
#include "bench/Listado.h"
#include "bench/ManualIETU.h"
#include "bench/Meta.h"
#include "database/procedures/CalculoISR.h"
#include "database/procedures/Procedures.h"
#include "platform/db/StoredProc.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <cstdio>

using namespace qv;
using namespace qv::db;

namespace {

using namespace qv::bench::libroisr;
namespace mi = qv::bench::manualietu;

using Columna = std::array<qint64, 13>;

// One column of a determination's months 1-12, in ten-thousandths.
struct Determinacion {
    QMap<QString, Columna> columnas;
    int resultado = 0;
};

Determinacion determina(const char *procedimiento, int anio, bool edoCta, const QStringList &columnas) {
    StoredProc sp(dbmAdministrativo->cnnAdministrativo, QString::fromLatin1(procedimiento));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
    sp.setParam(QStringLiteral("pEjercicio"), anio);
    sp.setParam(QStringLiteral("pMesIni"), 1).setParam(QStringLiteral("pMesFin"), 12);
    sp.setParam(QStringLiteral("pEsEdoCta"), edoCta);
    sp.execute();
    Determinacion d;
    d.resultado = sp.returnValue();
    for (const QString &c : columnas) d.columnas[c] = Columna{};
    if (d.resultado <= 0) return d;
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        if (mes < 1 || mes > 12) continue;
        for (const QString &c : columnas) d.columnas[c][size_t(mes)] = sp.field(c).asCurrency().raw();
    }
    return d;
}

// QV_BENCH_DETALLE=1 prints both sides of a comparison month by month.
bool igualesMes(const char *que, const Columna &nuestra, const Columna &manual) {
    if (qEnvironmentVariableIsSet("QV_BENCH_DETALLE"))
        for (size_t m = 1; m <= 12; ++m)
            printf("%s %2zu %16lld %16lld\n", que, m, static_cast<long long>(nuestra[m]),
                   static_cast<long long>(manual[m]));
    return nuestra == manual;
}

// The month's own share of an accumulated column.
Columna delMes(const Columna &acumulada) {
    Columna r{};
    for (size_t m = 1; m <= 12; ++m) r[m] = acumulada[m] - acumulada[m - 1];
    return r;
}

// The company's person type, which the ISR determination reads; the firm
// has its company 1 written here when it has none yet.
void personaDelLibro(bool fisica) {
    Connection &c = dbmAdministrativo->cnnAdministrativo;
    Query alta(c, QStringLiteral("INSERT INTO empresas (idempresa, numempresa, razonsocial) SELECT 1, 1, :r "
                                 "WHERE NOT EXISTS (SELECT 1 FROM empresas WHERE idempresa = 1)"));
    alta.bind(QStringLiteral("r"), QStringLiteral("Empresa de prueba"));
    alta.exec();
    Query q(c, QStringLiteral("UPDATE empresas SET tipopersona = :t, esrepsico = 0 WHERE idempresa = 1"));
    q.bind(QStringLiteral("t"), fisica ? QStringLiteral("Física") : QStringLiteral("Moral"));
    q.exec();
}

void resultados(benchmark::State &state, const LibroISR &l, bool mismas, double nuestra, double manual) {
    if (!mismas) state.SkipWithError("las sumas mensuales no coinciden con las consultas manuales");
    state.counters["documentos"] = 2.0 * l.documentos;
    state.counters["procedimiento_s"] = nuestra;
    state.counters["manual_s"] = manual;
    state.counters["razon"] = nuestra / manual;
    bench::meta(state, nuestra / manual, 2.0, bench::Sentido::CuandoMucho);
}

// The ISR of a natural person (income collected on both bases) or of a
// legal entity (nominal income: the invoiced sales and the other income
// accounts, on the registration basis only).
void BM_ISRDeterminacion(benchmark::State &state, bool pg, bool fisica) {
    if (sinServidor(state, pg)) return;
    LibroISR &l = libro(pg);
    personaDelLibro(fisica);
    const QString acumulado = fisica ? QStringLiteral("ingcobacum") : QStringLiteral("ingfacacum");
    Determinacion edo, cheque;
    Manual m;
    double nuestra = 0, manual = 0;
    for (auto _ : state)
        std::tie(nuestra, manual) = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo,
            [&] {
                if (!fisica) {
                    // TfrmRepPagoRefISR::Ejecuta of a legal entity: the
                    // registration grid alone, one call of its own.
                    cheque = determina("stpGenerarCalculoISR;1", kAnio, false, {acumulado});
                    return;
                }
                // TfrmRepPagoRefISR::Ejecuta of a natural person with both
                // grids ticked: the statement grid, then the registration
                // grid, inside one computation.
                const procedures::AmbasBases ambas;
                edo = determina("stpGenerarCalculoISR;1", kAnio, true, {acumulado});
                cheque = determina("stpGenerarCalculoISR;1", kAnio, false, {acumulado});
            },
            // A legal entity's side reads what the registration basis sums:
            // no statement-basis withholdings.
            [&] { m = consultaManual(l, !fisica, fisica); });
    // The month's income as the determination adds it: each month's figure
    // in cents.
    const auto ingresos = [&](const isr::Meses &a, const isr::Meses &b, bool positivoB) {
        Columna r{};
        for (size_t k = 1; k <= 12; ++k)
            r[k] =
                isr::aCentavos(a[k]) + (positivoB ? std::max<qint64>(0, isr::aCentavos(b[k])) : isr::aCentavos(b[k]));
        return r;
    };
    bool mismas = cheque.resultado > 0;
    if (fisica) {
        mismas = edo.resultado > 0 && igualesMes("edo", delMes(edo.columnas[acumulado]), ingresos(m.gravadoEdo, m.exentoEdo, false)) &&
                 igualesMes("reg", delMes(cheque.columnas[acumulado]), ingresos(m.gravadoReg, m.exentoReg, false)) &&
                 mismas;
    } else {
        isr::Meses facturado{};
        for (size_t k = 1; k <= 12; ++k) facturado[k] = m.facturado[k] + m.rendimientos[k];
        const Columna esperado = ingresos(facturado, m.otros, true);
        mismas = igualesMes("reg", delMes(cheque.columnas[acumulado]), esperado) && mismas;
    }
    qint64 total = 0;
    for (size_t k = 1; k <= 12; ++k) total += fisica ? m.gravadoEdo[k] : m.facturado[k];
    resultados(state, l, mismas && total != 0, nuestra, manual);
}

// The IETU: the income collected on both bases, in a year of its law.
void BM_IETUDeterminacion(benchmark::State &state, bool pg) {
    if (sinServidor(state, pg)) return;
    LibroISR &l = libro(pg, kAnioIETU);
    personaDelLibro(false);
    const QStringList columnas{QStringLiteral("ingcob")};
    Determinacion edo, cheque;
    mi::Manual m;
    double nuestra = 0, manual = 0;
    for (auto _ : state)
        std::tie(nuestra, manual) = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo,
            [&] {
                // TfrmRepPagoRefIETU::Ejecuta: the registration grid, then
                // the statement grid, inside one computation.
                const procedures::AmbasBases ambas;
                cheque = determina("stpGenerarCalculoIETU;1", kAnioIETU, false, columnas);
                edo = determina("stpGenerarCalculoIETU;1", kAnioIETU, true, columnas);
            },
            [&] { m = mi::leeManual(dbmAdministrativo->cnnAdministrativo, kAnioIETU); });
    // The month's income as the determination adds it: in cents.
    const auto suma = [](const mi::Meses &a, const mi::Meses &b) {
        Columna r{};
        for (size_t k = 1; k <= 12; ++k) r[k] = ietu::Centavos(a[k] + b[k]);
        return r;
    };
    qint64 total = 0;
    for (size_t k = 1; k <= 12; ++k) total += m.gravado[k];
    const bool mismas = igualesMes("edo", edo.columnas[columnas[0]], suma(m.gravadoEdo, m.exentoEdo)) &&
                        igualesMes("reg", cheque.columnas[columnas[0]], suma(m.gravado, m.exento)) &&
                        edo.resultado > 0 && cheque.resultado > 0 && total != 0;
    resultados(state, l, mismas, nuestra, manual);
}

BENCHMARK_CAPTURE(BM_ISRDeterminacion, sqlite_fisica, false, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRDeterminacion, sqlite_moral, false, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IETUDeterminacion, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRDeterminacion, postgres_fisica, true, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ISRDeterminacion, postgres_moral, true, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IETUDeterminacion, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QApplication app(argc, argv);
    procedures::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The firms' connections go before the application does.
    for (LibroISR &l : libros) {
        l.conta.reset();
        l.f.reset();
        l.dbm.reset();
    }
    return 0;
}
