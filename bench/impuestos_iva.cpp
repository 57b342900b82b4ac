// The cash-basis IVA of a year on each dating basis and the return of
// operations with third parties of one month, over a firm whose ledger holds
// one million movements and whose year has 100,000 collections and 100,000
// payments (half as many again in the year before), the payments spread over
// 5,000 suppliers.  Each procedure is measured against hand-written aggregate
// queries that give the same monthly sums in the same run, and its sums are
// checked against theirs; the "_tiempo" rows judge a year of each basis by
// its own time instead (within three seconds).
//
//   cmake --build build --target impuestos_iva && build/bench/impuestos_iva
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres ... (a server of scripts/pg-server).
// QV_BENCH_ROWS changes the ledger's size (collections and payments are a tenth of it each).
#include "bench/DatosIVABench.h"
#include "bench/Filas.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/IVAFlujo.h"
#include "database/procedures/Procedures.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include <array>
#include <map>

using namespace qv;
using namespace qv::db;

namespace {

using namespace qv::bench::datosiva;

constexpr int kMesDIOT = 6;

bool sinServidor(benchmark::State &state, bool pg) {
    if (!pg || !qEnvironmentVariable("QV_TEST_PG").isEmpty()) return false;
    state.SkipWithError("sin servidor PostgreSQL (QV_TEST_PG)");
    return true;
}

enum class Base { EdoCta, Aplicado, Registro };

// The date a collection (0) or a payment (1) counts on, in a hand-written
// query: its deposit slip's or cheque's first statement line, or its own
// date and its cheque's date (or post date).
struct Fechas {
    QString desde, fechaCobro, fechaPago, filtro;
};
Fechas fechasManuales(Base b) {
    if (b == Base::EdoCta)
        return {
            QStringLiteral(
                "LEFT JOIN (SELECT idficha, MIN(fecha) AS fecha FROM \"estados cuenta detalles\" WHERE idficha > 0 "
                "GROUP BY idficha HAVING MIN(fecha) >= :d0 AND MIN(fecha) < :d1) ef "
                "ON ef.idficha = r.idfichadeposito AND f.tipofactura = 'Cliente' "
                "LEFT JOIN (SELECT idcheque, MIN(fecha) AS fecha FROM \"estados cuenta detalles\" WHERE idcheque > 0 "
                "GROUP BY idcheque HAVING MIN(fecha) >= :d0 AND MIN(fecha) < :d1) ec "
                "ON ec.idcheque = r.idcheque AND f.tipofactura = 'Proveedor'"),
            QStringLiteral("ef.fecha"), QStringLiteral("ec.fecha"),
            QStringLiteral("(ef.fecha IS NOT NULL OR ec.fecha IS NOT NULL)")};
    const QString cheque =
        b == Base::Registro
            ? QStringLiteral("ch.fecha")
            : QStringLiteral(
                  "CASE WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END");
    return {QStringLiteral("LEFT JOIN cheques ch ON ch.idcheque = r.idcheque"), QStringLiteral("r.fecharegistro"),
            cheque,
            QStringLiteral("CASE WHEN f.tipofactura = 'Cliente' THEN r.fecharegistro ELSE %1 END >= :d0 AND "
                           "CASE WHEN f.tipofactura = 'Cliente' THEN r.fecharegistro ELSE %1 END < :d1")
                .arg(cheque)};
}

// Monthly sums (pesos): collected base and IVA, paid base and IVA.
struct Sumas {
    std::array<std::array<qint64, 4>, 13> mes{};
    bool operator==(const Sumas &o) const { return mes == o.mes; }
};

// The share of a line paid by the register row.
QString parteManual(const char *columna) {
    return QStringLiteral("SUM(d.%1 * r.cantidadpagada / f.totalpagar)").arg(QLatin1String(columna));
}

// The year's collections and payments by month, side and rate, read by hand.
Sumas calculoManual(Connection &c, Base b) {
    const Fechas fx = fechasManuales(b);
    Query q(c, QStringLiteral("SELECT month(CASE WHEN f.tipofactura = 'Cliente' THEN %1 ELSE %2 END) AS mes, "
                              "f.tipofactura, d.porcentajeiva, d.esexenta, %3 AS base, %4 AS iva, %5 AS retiva "
                              "FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
                              "JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura %6 "
                              "WHERE f.idempresa = 1 AND f.idsucursal = 1 AND r.tiporegistro = 'Abono' AND %7 "
                              "GROUP BY 1, f.tipofactura, d.porcentajeiva, d.esexenta")
                   .arg(fx.fechaCobro, fx.fechaPago, parteManual("subtotal"), parteManual("iva"), parteManual("retiva"),
                        fx.desde, fx.filtro));
    q.bind(QStringLiteral("d0"), QDate(kAnio, 1, 1)).bind(QStringLiteral("d1"), QDate(kAnio + 1, 1, 1));
    q.setFetchWhole(true);
    Sumas s;
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        const bool cobro = q.field(QStringLiteral("tipofactura")).asString() == QLatin1String("Cliente");
        s.mes[size_t(mes)][cobro ? 0 : 2] += q.field(QStringLiteral("base")).asInt64() / 100;
        s.mes[size_t(mes)][cobro ? 1 : 3] += q.field(QStringLiteral("iva")).asInt64() / 100;
    }
    return s;
}

// The same sums from the procedure's rows (in cents).
Sumas calculoProcedimiento(Connection &c, Base b) {
    StoredProc sp(c, b == Base::Registro ? QStringLiteral("stpGenerarCalculoIVAFechaReg;1")
                                         : QStringLiteral("stpGenerarCalculoIVA;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
    sp.setParam(QStringLiteral("pEjercicio"), kAnio).setParam(QStringLiteral("pMes"), 1);
    sp.setParam(QStringLiteral("pEsEdoCta"), b == Base::EdoCta);
    sp.setParam(QStringLiteral("pSaldoaFavorEjAnt"), Currency());
    sp.setParam(QStringLiteral("pDecimales"), 2).setParam(QStringLiteral("pUsuario"), QStringLiteral("bench"));
    sp.execute();
    Sumas s;
    auto centavos = [&](const char *col) { return sp.field(QString::fromLatin1(col)).asCurrency().raw() / 100; };
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        auto &m = s.mes[size_t(sp.field(QStringLiteral("mes")).asInteger())];
        m = {centavos("totalinggravyexe"), centavos("totalimpcausado"), centavos("totalactospag"),
             centavos("totalivaactospag")};
    }
    return s;
}

// One month's payments by supplier and rate with the supplier's RFC, read by
// hand in one query: the sum of the paid values and the third parties.
std::pair<qint64, int> diotManual(Connection &c, Base b) {
    const Fechas fx = fechasManuales(b);
    Query q(c, QStringLiteral("SELECT p.idproveedor, p.rfc, p.pais, d.porcentajeiva, d.esexenta, %1 AS base, "
                              "%2 AS iva, %3 AS retiva "
                              "FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
                              "JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura "
                              "JOIN proveedores p ON p.idproveedor = f.idproveedor %4 "
                              "WHERE f.idempresa = 1 AND f.idsucursal = 1 AND f.tipofactura = 'Proveedor' "
                              "AND r.tiporegistro = 'Abono' AND %5 "
                              "GROUP BY p.idproveedor, p.rfc, p.pais, d.porcentajeiva, d.esexenta "
                              "ORDER BY p.rfc, p.idproveedor")
                   .arg(parteManual("subtotal"), parteManual("iva"), parteManual("retiva"), fx.desde, fx.filtro));
    q.bind(QStringLiteral("d0"), QDate(kAnio, kMesDIOT, 1)).bind(QStringLiteral("d1"), QDate(kAnio, kMesDIOT + 1, 1));
    q.setFetchWhole(true);
    qint64 suma = 0;
    QSet<int> terceros;
    for (q.open(); !q.eof(); q.next()) {
        suma += q.field(QStringLiteral("base")).asInt64();
        terceros.insert(q.field(QStringLiteral("idproveedor")).asInteger());
    }
    return {suma, int(terceros.size())};
}

std::pair<qint64, int> diotProcedimiento(Connection &c, Base b) {
    StoredProc sp(c, QStringLiteral("stpGenerarDecOpTerceros;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
    sp.setParam(QStringLiteral("pEjercicio"), kAnio).setParam(QStringLiteral("pMes"), kMesDIOT);
    sp.setParam(QStringLiteral("pEsEdoCta"), b == Base::EdoCta);
    sp.execute();
    qint64 suma = 0;
    QSet<int> terceros;
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        suma += sp.field(QStringLiteral("importe")).asCurrency().raw();
        terceros.insert(sp.field(QStringLiteral("idrfc")).asInteger());
    }
    return {suma, int(terceros.size())};
}

// What a row judges: the procedure against the hand-written queries (at
// most twice their time), or the procedure's own time (a year of a basis
// within three seconds at this size, the hand-written queries' time beside it).
enum class Juicio { Razon, Tiempo };

void informa(benchmark::State &state, double nuestra, double manual, Juicio juicio = Juicio::Razon) {
    state.counters["procedimiento_s"] = nuestra;
    state.counters["consulta_manual_s"] = manual;
    if (juicio == Juicio::Tiempo) {
        bench::meta(state, nuestra, 3.0, bench::Sentido::CuandoMucho);
        return;
    }
    state.counters["razon"] = nuestra / manual;
    bench::meta(state, nuestra / manual, 2.0, bench::Sentido::CuandoMucho);
}

// The IVA of the year on one basis against the hand-written monthly sums.
void BM_CalculoIVAAnio(benchmark::State &state, bool pg, Base b, Juicio juicio = Juicio::Razon) {
    if (sinServidor(state, pg)) return;
    Firma &l = firma(pg);
    Sumas nuestras, manuales;
    double nuestra = 0, manual = 0;
    for (auto _ : state)
        std::tie(nuestra, manual) = bench::comparaContando(
            state, *l.conn, [&] { nuestras = calculoProcedimiento(*l.conn, b); },
            [&] { manuales = calculoManual(*l.conn, b); });
    if (!(nuestras == manuales)) state.SkipWithError("el procedimiento y la consulta manual no dan las mismas sumas");
    // The cash-basis read alone, the procedure's share of the time.
    procedures::ivaflujo::Periodo p;
    p.idEmpresa = p.idSucursal = 1;
    p.ejercicio = kAnio;
    p.base = b == Base::EdoCta     ? procedures::ivaflujo::Base::EdoCta
             : b == Base::Aplicado ? procedures::ivaflujo::Base::Aplicado
                                   : procedures::ivaflujo::Base::Registro;
    state.counters["lectura_s"] = bench::segundos([&] { procedures::ivaflujo::lee(*l.conn, p); });
    qint64 pagado = 0;
    for (const auto &m : nuestras.mes) pagado += m[2];
    state.counters["cobros"] = l.cobros;
    state.counters["pagos"] = l.pagos;
    state.counters["actos_pagados"] = double(pagado) / 100;
    informa(state, nuestra, manual, juicio);
}

// One month's return of operations with third parties against one
// hand-written query of the month's payments by supplier and rate.
void BM_DIOTMes(benchmark::State &state, bool pg, Base b) {
    if (sinServidor(state, pg)) return;
    Firma &l = firma(pg);
    std::pair<qint64, int> nuestras, manuales;
    double nuestra = 0, manual = 0;
    for (auto _ : state)
        std::tie(nuestra, manual) = bench::comparaContando(
            state, *l.conn, [&] { nuestras = diotProcedimiento(*l.conn, b); },
            [&] { manuales = diotManual(*l.conn, b); });
    if (nuestras != manuales) state.SkipWithError("el procedimiento y la consulta manual no dan el mismo mes");
    state.counters["terceros"] = nuestras.second;
    informa(state, nuestra, manual);
}

BENCHMARK_CAPTURE(BM_CalculoIVAAnio, sqlite_edocta, false, Base::EdoCta)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, sqlite_sinposfechados, false, Base::Aplicado)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, sqlite_chequeregistrado, false, Base::Registro)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_DIOTMes, sqlite_edocta, false, Base::EdoCta)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DIOTMes, sqlite_cheque, false, Base::Aplicado)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, postgres_edocta, true, Base::EdoCta)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, postgres_sinposfechados, true, Base::Aplicado)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, postgres_chequeregistrado, true, Base::Registro)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// A year of each basis within three seconds.
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, sqlite_edocta_tiempo, false, Base::EdoCta, Juicio::Tiempo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, sqlite_sinposfechados_tiempo, false, Base::Aplicado, Juicio::Tiempo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, sqlite_chequeregistrado_tiempo, false, Base::Registro, Juicio::Tiempo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, postgres_edocta_tiempo, true, Base::EdoCta, Juicio::Tiempo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, postgres_sinposfechados_tiempo, true, Base::Aplicado, Juicio::Tiempo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CalculoIVAAnio, postgres_chequeregistrado_tiempo, true, Base::Registro, Juicio::Tiempo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_DIOTMes, postgres_edocta, true, Base::EdoCta)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DIOTMes, postgres_cheque, true, Base::Aplicado)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    procedures::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (Firma &l : firmas) l.conn.reset();
    return 0;
}
