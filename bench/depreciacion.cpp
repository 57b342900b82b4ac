// The depreciation run of a year over the company's fixed assets
// (stpGenerarPolDepActivos: per asset and month a control row and the cargo and
// abono of the month's depreciation), against the bare load of the same rows
// in one transaction (prepared INSERTs on SQLite, COPY on PostgreSQL); and
// the depreciation control grid of the report window filled from its query,
// against the bare query read to its end.  Goals: the run at least half the
// rate of the bare load; the grid within twice its bare query.
//
//   cmake --build build --target depreciacion && build/bench/depreciacion
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/depreciacion
// QV_BENCH_ACTIVOS sets the number of assets (5,000 by default).
#include "bench/DemoBench.h"

#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "data/TfuncActivos.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/VentanasRegistro.h"
#include "treasury/activos/TfrmRepPolDepActivo.h"
#include "ui_TfrmRepPolDepActivo.h"

#include <benchmark/benchmark.h>

#include <QPointer>

using namespace qv;

namespace {

bench::DemoBench demo;
int activos = 5000;
int idTipo = 0, idClase = 0, idCuentaTipo = 0;

qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {}) {
    db::Query q(demo.conn(), sql);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
}

// The cars: one creditor invoice with a line per car of 100,000.00, each car
// put to use on 1 January 2020 (25 % a year: 48 months, 2020 to 2023).
void prepara() {
    demo.abre();
    activos = qEnvironmentVariableIntValue("QV_BENCH_ACTIVOS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_ACTIVOS")
                                                                   : activos;
    auto &c = demo.conn();
    idTipo =
        int(uno(QStringLiteral("SELECT idtipoactivo FROM \"tipos activos\" WHERE tipoactivo = 'EQUIPO DE "
                               "TRANSPORTE'")));
    idClase = int(uno(QStringLiteral("SELECT idclasificacionactivo FROM \"tipos activos\" WHERE idtipoactivo = :t"),
                      {{"t", idTipo}}));
    idCuentaTipo =
        int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                               "idempresa = 1 AND esctamayor = 1 AND nomcuentafijo = 'EQUIPO DE "
                               "TRANSPORTE'")));
    db::Transaction t(c);
    db::Query f(c, QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, tipocomprobante, serie, "
                                  "numfactura, idmoneda, fechafactura, totalpagar, saldoapagar, estadofactura, "
                                  "estadoregistro) VALUES (1, 1, 'Proveedor', 'ingreso', 'DEP', 1, 1, "
                                  "'2019-12-20 00:00:00', 0, 0, 'Activo', 'Pagado')"));
    f.exec();
    const qint64 factura = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'DEP' AND numfactura = 1"));
    const qint64 primero = uno(QStringLiteral("SELECT COALESCE(MAX(numactivo), 0) FROM activos")) + 1;
    db::Query a(c, QStringLiteral("INSERT INTO activos (idtipoactivo, numactivo, descripcion, idcuentacontable, "
                                  "fechautilizacion, estadoregistro) VALUES (:t, :n, :d, :k, '2020-01-01 00:00:00', "
                                  "'Activo')"));
    db::Query id(c, QStringLiteral("SELECT idactivo FROM activos WHERE numactivo = :n"));
    db::Query l(c, QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, idactivo, idcuentacontable, subtotal) "
                                  "VALUES (:f, :a, :k, 1000000000)"));
    for (int i = 0; i < activos; ++i) {
        a.bind(QStringLiteral("t"), idTipo).bind(QStringLiteral("n"), primero + i);
        a.bind(QStringLiteral("d"), QStringLiteral("Camión %1").arg(i + 1)).bind(QStringLiteral("k"), idCuentaTipo);
        a.exec();
        id.bind(QStringLiteral("n"), primero + i);
        id.open();
        const qint64 idActivo = id.field(QStringLiteral("idactivo")).asInt64();
        id.close();
        l.bind(QStringLiteral("f"), factura)
            .bind(QStringLiteral("a"), idActivo)
            .bind(QStringLiteral("k"), idCuentaTipo);
        l.exec();
    }
    t.commit();
    // The cars' first month first, so both sides find the depreciation
    // subaccounts open (a month before their use has nothing to depreciate:
    // the run writes nothing and opens nothing).
    if (TfuncActivos().GenerarPolDepActivos(1, 2020, 1, 1) <= 0) qFatal("%s", qPrintable(func->MensajeError));
}

// The same rows the run writes for a year, loaded bare in one transaction by
// the fastest plain method of the engine (db::BulkInsert: one INSERT prepared
// once and run per row on SQLite, COPY on PostgreSQL): per asset and month
// the cargo, the abono and the control row.
void base(int ejercicio) {
    auto &c = demo.conn();
    const qint64 gasto =
        uno(QStringLiteral("SELECT MIN(s.idcuentacontable) FROM \"catalogo cuentas contables\" s JOIN "
                           "\"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                           "WHERE m.nomcuentafijo = 'DEPRECIACIONES ACTIVO FIJO' AND s.idempresa = 1"));
    db::Transaction t(c);
    db::Query ids(c, QStringLiteral("SELECT idactivo, descripcion FROM activos WHERE idtipoactivo = :t ORDER BY "
                                    "idactivo"));
    ids.bind(QStringLiteral("t"), idTipo);
    std::vector<std::pair<qint64, QString>> lista;
    for (ids.open(); !ids.eof(); ids.next())
        lista.emplace_back(ids.field(QStringLiteral("idactivo")).asInt64(),
                           ids.field(QStringLiteral("descripcion")).asString());
    ids.close();
    const qint64 movimiento = uno(QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 FROM contabilidad"));
    db::BulkInsert conta(
        c, QStringLiteral("contabilidad"),
        {QStringLiteral("idempresa"), QStringLiteral("nummovimiento"), QStringLiteral("tipomovimiento"),
         QStringLiteral("idcuentacontable"), QStringLiteral("importe"), QStringLiteral("fecha"),
         QStringLiteral("ejercicio"), QStringLiteral("mes"), QStringLiteral("iddocumento"), QStringLiteral("documento"),
         QStringLiteral("tipopoliza"), QStringLiteral("numpoliza"), QStringLiteral("descripcion")});
    db::BulkInsert control(
        c, QStringLiteral("activos depreciaciones"),
        {QStringLiteral("idactivo"), QStringLiteral("ejercicio"), QStringLiteral("mes"), QStringLiteral("fechacalculo"),
         QStringLiteral("moic"), QStringLiteral("porcentajedep"), QStringLiteral("montodepmensualc"),
         QStringLiteral("mesestotalesdep"), QStringLiteral("nummovimiento")});
    const QString activo = QStringLiteral("Activo"), cierre = QStringLiteral("Cierre Mes");
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate fecha = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
        const QVariant dia(fecha.startOfDay()), texto(fecha.toString(Qt::ISODate));
        for (const auto &[id, descripcion] : lista) {
            for (const char *tipo : {"Cargo", "Abono"})
                conta.add({1, movimiento + mes, QString::fromLatin1(tipo), gasto, qint64(20833300), dia, ejercicio, mes,
                           id, activo, cierre, mes, descripcion});
            control.add(
                {id, ejercicio, mes, texto, qint64(1000000000), 250000, qint64(20833300), 48, movimiento + mes});
        }
    }
    conta.finish();
    control.finish();
    t.commit();
}

// Each side writes a year of its own: the run the cars' years 2020 and 2021
// (what an earlier pass left of them removed first, untimed), the bare
// inserts a year no run touches, a new one for every pass so that
// repetitions stay independent.
// Takes away the depreciation a run wrote for the year.
void quitaAnio(int anio) {
    for (const char *sql : {"DELETE FROM contabilidad WHERE idempresa = 1 AND documento = 'Activo' AND "
                            "tipopoliza = 'Cierre Mes' AND ejercicio = :y",
                            "DELETE FROM \"activos depreciaciones\" WHERE ejercicio = :y"}) {
        db::Query q(demo.conn(), QString::fromUtf8(sql));
        q.bind(QStringLiteral("y"), anio);
        q.exec();
    }
}

void BM_Depreciacion12Meses(benchmark::State &state) {
    static int anioBase = 2090;
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    for (auto _ : state) {
        // The ten-run mode's runs on the first year the passes write, each
        // written afresh (a year follows the one before it).
        bench::diezPrimero(
            [] {
                if (TfuncActivos().GenerarPolDepActivos(1, 2020, 1, 12) <= 0)
                    qFatal("%s", qPrintable(func->MensajeError));
            },
            [] { quitaAnio(2020); });
        for (int i = 0; i < 2; ++i) {
            // The year an earlier pass wrote goes first, untimed: each run writes its rows afresh, as the
            // bare inserts do, and both sides count the same rows.
            quitaAnio(2020 + i);
            filas = bench::filasEscritas(demo.conn(), [&] {
                ours = std::min(ours, bench::segundos([&] {
                                    if (TfuncActivos().GenerarPolDepActivos(1, 2020 + i, 1, 12) <= 0)
                                        qFatal("%s", qPrintable(func->MensajeError));
                                }));
            });
            filasBase = bench::filasEscritas(
                demo.conn(), [&] { bare = std::min(bare, bench::segundos([&] { base(anioBase++); })); });
        }
    }
    state.counters["activos"] = activos;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    const double razon = bare / ours;
    state.counters["razon"] = razon;
    state.counters["corrida_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_Depreciacion12Meses)->Unit(benchmark::kMillisecond)->Iterations(1);

// The control grid of the report window for the class over the year 2020,
// against its query read to the end with the same fields (the period's
// dates written in, so a plan the server keeps for the window's statement
// across fills shows in the ratio).  The year's run
// comes first, untimed, so the grid reads the year's rows whatever ran
// before it.
void BM_RejillaControl(benchmark::State &state) {
    if (TfuncActivos().GenerarPolDepActivos(1, 2020, 1, 12) <= 0) {
        state.SkipWithError(qPrintable(QStringLiteral("la depreciación de 2020 no corrió: ") + func->MensajeError));
        return;
    }
    QWidget menu;
    QPointer<QWidget> v =
        qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmRepPolDepActivo"), &menu, QStringLiteral("  -  X"));
    auto *w = static_cast<TfrmRepPolDepActivo *>(v.data());
    w->IDClasificacion = idClase;
    w->Ejercicio = 2020;
    w->MesInicial = 1;
    w->MesFinal = 12;
    double rejilla = 1e9, consulta = 1e9;
    bench::diezPrimero([&] { w->LlenaControlDepreciacion(); });
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            rejilla = std::min(rejilla, bench::segundos([&] { w->LlenaControlDepreciacion(); }));
            consulta = std::min(
                consulta, bench::segundos([&] {
                    db::Query q(
                        demo.conn(),
                        QStringLiteral("SELECT descrip, fechaadquisicion, fechainiciodep, moic, porcentajedep, "
                                       "montodepanualc, montodepmensualc, mesestotalesdep, mesesdepejercicio, "
                                       "mesesusodicejant, depejercicioc, depacumdicejantc, depacumfechacalc FROM "
                                       "vista_activos_depreciaciones WHERE idempresa = 1 AND "
                                       "idclasificacionactivo = :c AND fechacalculo >= '2020-01-01' AND "
                                       "fechacalculo < '2021-01-01' ORDER BY fechafactura, idactivo, fechacalculo"));
                    q.bind(QStringLiteral("c"), idClase);
                    qint64 suma = 0;
                    for (q.open(); !q.eof(); q.next())
                        for (int c = 0; c < 13; ++c) suma += q.value(c).toString().size();
                    benchmark::DoNotOptimize(suma);
                }));
        }
    }
    const int filas = w->ui->grdPolDepActivo->model()->rowCount();
    delete v.data();
    // A row per car and month at least: a grid with fewer measured no fill.
    if (filas < activos * 12) {
        state.SkipWithError(qPrintable(
            QStringLiteral("la rejilla tiene %1 filas para %2 activos en 12 meses").arg(filas).arg(activos)));
        return;
    }
    state.counters["filas_rejilla"] = double(filas);
    const double veces = rejilla / consulta;
    state.counters["veces_consulta"] = veces;
    state.counters["rejilla_ms"] = rejilla * 1000;
    state.counters["consulta_ms"] = consulta * 1000;
    bench::meta(state, veces, 2.0, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_RejillaControl)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(argc, argv, prepara, [] { demo.cierra(); });
}
