// The income-statement support of a year and the cash-flow income statement
// over the cash-basis firm of the tax benchmarks (a ledger of one million
// movements, 100,000 payments and as many collections in the year).  The
// support window's run is measured against hand-written queries reading the
// same payments (one per listing), its listings' fill by itself from the
// payments already read, and the statement on each dating basis against
// hand-written aggregates of its expense and income lines.
//
//   cmake --build build --target soporte_edores && build/bench/soporte_edores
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
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "taxes/TfrmRepSopEdoResCobPag.h"
#include "ui_TfrmRepSopEdoResCobPag.h"

#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::db;

namespace {

using namespace qv::bench::datosiva;

// The firm of one engine seen by the windows: its login state, business
// library and report queries, with the payments spread over the accounts of
// a small chart (administrative expenses and costs of sales).
struct Soporte {
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tconta> conta;
    std::unique_ptr<TfrmRepSopEdoResCobPag> w;
};
Soporte soportes[2];

int cuentaNueva(Connection &c, const QString &numero, const QString &nombre, const QString &fijo, int mayor) {
    Query q(c, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                              "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, "
                              "idctamayor, esctamayor, esfiscal) VALUES (1, 1, :nivel, :pos, :num, :nom, COALESCE(:fijo, ''), "
                              "'Deudora', 'Resultados', :mayor, :esmayor, 1)"));
    q.bind(QStringLiteral("nivel"), mayor ? 2 : 1)
        .bind(QStringLiteral("pos"), numero.section(u'.', -1).toInt())
        .bind(QStringLiteral("num"), numero)
        .bind(QStringLiteral("nom"), nombre)
        .bind(QStringLiteral("fijo"), fijo)
        .bind(QStringLiteral("mayor"), mayor)
        .bind(QStringLiteral("esmayor"), mayor ? 0 : 1);
    q.exec();
    Query id(c, QStringLiteral("SELECT MAX(idcuentacontable) AS id FROM \"catalogo cuentas contables\""));
    id.open();
    return id.field(QStringLiteral("id")).asInteger();
}

Soporte &soporte(bool pg) {
    Soporte &s = soportes[pg ? 1 : 0];
    if (!s.dbm) {
        Firma &l = firma(pg);
        Connection &c = *l.conn;
        {
            Transaction tr(c);
            const int bancos = cuentaNueva(c, QStringLiteral("102"), QStringLiteral("BANCOS"), QStringLiteral("BANCOS"), 0);
            const int banco = cuentaNueva(c, QStringLiteral("102.1"), QStringLiteral("Banco del bench"), {}, bancos);
            const int gastos = cuentaNueva(c, QStringLiteral("601"), QStringLiteral("GASTOS ADMINISTRATIVOS"),
                                           QStringLiteral("GASTOS ADMINISTRATIVOS"), 0);
            const int costos = cuentaNueva(c, QStringLiteral("501"), QStringLiteral("COSTOS DE VENTA"),
                                           QStringLiteral("COSTOS DE VENTA"), 0);
            const int ventas = cuentaNueva(c, QStringLiteral("401"), QStringLiteral("VENTAS"), QStringLiteral("VENTAS"), 0);
            QList<int> deGastos, deCostos;
            for (int i = 1; i <= 20; ++i)
                deGastos << cuentaNueva(c, QStringLiteral("601.%1").arg(i), QStringLiteral("Gasto %1").arg(i), {}, gastos);
            for (int i = 1; i <= 5; ++i)
                deCostos << cuentaNueva(c, QStringLiteral("501.%1").arg(i), QStringLiteral("Costo %1").arg(i), {}, costos);
            const int venta = cuentaNueva(c, QStringLiteral("401.1"), QStringLiteral("Ventas del bench"), {}, ventas);
            c.execute(QStringLiteral("UPDATE cheques SET idbancocuenta = %1").arg(banco));
            // Supplier lines: one in five a cost, the rest over twenty expense accounts.
            QString caso = QStringLiteral("CASE");
            for (int i = 0; i < 25; ++i)
                caso += QStringLiteral(" WHEN idfactura % 25 = %1 THEN %2").arg(i).arg(i < 5 ? deCostos[i] : deGastos[i - 5]);
            c.execute(QStringLiteral("UPDATE \"facturas detalles\" SET idcuentacontable = %1 END WHERE idfactura IN "
                                     "(SELECT idfactura FROM facturas WHERE tipofactura = 'Proveedor')")
                          .arg(caso));
            c.execute(QStringLiteral("UPDATE \"facturas detalles\" SET idcuentacontable = %1 WHERE idfactura IN "
                                     "(SELECT idfactura FROM facturas WHERE tipofactura = 'Cliente')")
                          .arg(venta));
            // Each cheque pays its invoice through its line.
            c.execute(QStringLiteral("INSERT INTO \"cheques detalles\" (idcheque, idfactura, idfacturaregistro, "
                                     "cantidadpagada) SELECT idcheque, idfactura, idfacturaregistro, cantidadpagada "
                                     "FROM \"facturas registro\" WHERE idcheque > 0"));
            tr.commit();
        }
        c.execute(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
        s.dbm = std::make_unique<TdbmAdministrativo>();
        database::DatabaseBuilder::connect(s.dbm->cnnAdministrativo, l.at, QStringLiteral("bench"));
        s.dbm->IDEmpresa = 1;
        s.dbm->IDSucursal = 1;
        s.dbm->RazonSocial = QStringLiteral("EMPRESA DEL BENCH SA DE CV");
    }
    dbmAdministrativo = s.dbm.get();
    if (!s.f) s.f = std::make_unique<Tfunc>();
    func = s.f.get();
    if (!s.conta) s.conta = std::make_unique<Tconta>();
    conta = s.conta.get();
    if (!s.w) s.w = std::make_unique<TfrmRepSopEdoResCobPag>();
    return s;
}

// The share of a supplier line paid by a cheque, by hand.
const char *const kParte = "CASE WHEN f.totalpagar > 0 THEN fd.%1 * d.cantidadpagada / f.totalpagar ELSE 0 END";
QString parte(const char *columna) {
    return QString::fromLatin1(kParte).arg(QLatin1String(columna));
}

// The payments of the year by hand, read row by row: per cheque by its
// applied date (the listing), per cheque by its date (the summary) and per
// account and payment form (the summary by account).
qint64 soporteManual(Connection &c) {
    const QString grupos =
        QStringLiteral("SUM(CASE WHEN cm.nomcuentafijo = 'COSTOS DE VENTA' THEN %1 ELSE 0 END) AS costos, "
                       "SUM(CASE WHEN cm.nomcuentafijo = 'GASTOS ADMINISTRATIVOS' THEN %1 ELSE 0 END) AS gastos, "
                       "SUM(%2) AS iva, SUM(%3) AS retiva, SUM(%4) AS total")
            .arg(parte("subtotal"), parte("iva"), parte("retiva"), parte("totalpagar"));
    const QString desde = QStringLiteral(
        "FROM cheques ch JOIN \"cheques detalles\" d ON d.idcheque = ch.idcheque "
        "JOIN facturas f ON f.idfactura = d.idfactura JOIN \"facturas detalles\" fd ON fd.idfactura = f.idfactura "
        "LEFT JOIN \"catalogo cuentas contables\" cd ON cd.idcuentacontable = fd.idcuentacontable "
        "LEFT JOIN \"catalogo cuentas contables\" cm ON cm.idcuentacontable = cd.idctamayor "
        "LEFT JOIN \"catalogo cuentas contables\" cb ON cb.idcuentacontable = ch.idbancocuenta ");
    const QString aplicado =
        QStringLiteral("CASE WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END");
    const QString consultas[] = {
        QStringLiteral("SELECT ch.idcheque, ch.idbancocuenta, cb.nomcuentabanco_, ch.tipocheque, ch.numcheque, "
                       "ch.beneficiario, ch.descripcion, ch.totalcheque, month(%1) AS mes, %2 %3"
                       "WHERE %1 >= :d0 AND %1 < :d1 AND ch.idempresa = 1 AND ch.idsucursal = 1 "
                       "GROUP BY ch.idcheque, ch.idbancocuenta, cb.nomcuentacontable, ch.tipocheque, ch.numcheque, "
                       "ch.beneficiario, ch.descripcion, ch.totalcheque, month(%1) "
                       "ORDER BY month(%1), ch.idbancocuenta, ch.tipocheque, ch.numcheque")
            .arg(aplicado, grupos, desde)
            .replace(QStringLiteral("cb.nomcuentabanco_"), QStringLiteral("cb.nomcuentacontable")),
        QStringLiteral("SELECT ch.idcheque, ch.idbancocuenta, cb.nomcuentacontable, ch.tipocheque, month(ch.fecha) AS "
                       "mes, %1 %2 WHERE ch.fecha >= :d0 AND ch.fecha < :d1 AND ch.idempresa = 1 AND "
                       "ch.idsucursal = 1 GROUP BY ch.idcheque, ch.idbancocuenta, cb.nomcuentacontable, "
                       "ch.tipocheque, month(ch.fecha) ORDER BY month(ch.fecha), ch.idbancocuenta, ch.tipocheque")
            .arg(grupos, desde),
        QStringLiteral("SELECT cd.idcuentacontable, cd.nomcuentacontable, cm.idcuentacontable AS idmayor, "
                       "cm.nomcuentacontable AS nommayor, ch.tipocheque, %1 %2 WHERE ch.fecha >= :d0 AND "
                       "ch.fecha < :d1 AND ch.idempresa = 1 GROUP BY cd.idcuentacontable, cd.nomcuentacontable, "
                       "cm.idcuentacontable, cm.nomcuentacontable, ch.tipocheque, cm.posicion, cd.posicion "
                       "ORDER BY cm.posicion, cd.posicion")
            .arg(grupos, desde)};
    qint64 total = 0;
    for (const QString &sql : consultas) {
        Query q(c, sql);
        q.bind(QStringLiteral("d0"), QDate(kAnio, 1, 1)).bind(QStringLiteral("d1"), QDate(kAnio + 1, 1, 1));
        const QString campos[] = {QStringLiteral("costos"), QStringLiteral("gastos"), QStringLiteral("iva"),
                                  QStringLiteral("retiva"), QStringLiteral("total")};
        for (q.open(); !q.eof(); q.next())
            for (const QString &campo : campos) total += q.field(campo).asInt64();
    }
    return total;
}

void corre(TfrmRepSopEdoResCobPag &w) {
    w.ui->edtEjercicio->setText(QString::number(kAnio));
    w.ui->edtInicial->setText(QStringLiteral("1"));
    w.ui->edtFinal->setText(QStringLiteral("12"));
    w.btnEjecutarClick();
}

// A window of its own for each repetition, so nothing of one repetition's
// run is left for the next.
TfrmRepSopEdoResCobPag &ventanaNueva(Soporte &s) {
    s.w = std::make_unique<TfrmRepSopEdoResCobPag>();
    return *s.w;
}

// The window's run for the year (its three listings) against the three
// hand-written queries.  A run takes seconds on each side, so each
// repetition runs each side once, from a fresh window and warm server
// caches (bench::calientaServidor), and bench/run-all's median over the
// repetitions takes the place of the smaller of three runs; so below.
void BM_SoporteEdoResAnio(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Soporte &s = soporte(pg);
    ventanaNueva(s);
    bench::calientaServidor(QStringLiteral("soporte manual %1").arg(pg),
                            [&] { soporteManual(s.dbm->cnnAdministrativo); });
    double ventana = 0, manual = 0;
    for (auto _ : state)
        std::tie(ventana, manual) = bench::comparaContando(
            state, s.dbm->cnnAdministrativo, [&] { corre(*s.w); }, [&] { soporteManual(s.dbm->cnnAdministrativo); },
            1);
    state.counters["ventana_s"] = ventana;
    state.counters["consulta_manual_s"] = manual;
    state.counters["razon"] = ventana / manual;
    state.counters["renglones"] = TfrmRepSopEdoResCobPag::Modelo(s.w->ui->grdSopCHTrans)->rowCount();
    // Each step's share of the run: the one read of the payments, the two
    // listings laid out from it, the summary by account.
    state.counters["pagos_s"] = bench::segundos([&] { s.w->LeePagos(); });
    state.counters["resumen_s"] = bench::segundos([&] { s.w->LlenaResumenSoporte(); });
    state.counters["listado_s"] = bench::segundos([&] { s.w->LlenaSoporte(); });
    state.counters["aplicacion_s"] = bench::segundos([&] { s.w->LlenaResumenAplicacion(); });
    bench::meta(state, ventana / manual, 2.0, bench::Sentido::CuandoMucho);
}

// The listings' fill by itself, under 0.5 s: the payments of the year read
// once by the window's own read (LeePagos, untimed) and laid out by its own
// fills into the payments grid and its summary by registration date
// (LlenaSoporte, LlenaResumenSoporte), against the bare fill of the same
// cells (bench/RellenoPlano.h).  The year's read takes seconds and the fill
// a fraction of one, so the fill is timed apart from the read.
void BM_SoporteEdoResLlenado(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Soporte &s = soporte(pg);
    TfrmRepSopEdoResCobPag &w = ventanaNueva(s);
    w.Ejercicio = kAnio;
    w.MesIni = 1;
    w.MesFin = 12;
    w.LeePagos();
    state.counters["filas_leidas"] = double(w.Pagos.size());
    bench::comparaRelleno(state, "llenado_s", {w.ui->grdSopCHTrans, w.ui->grdResSopCHTrans}, [&] {
        w.LlenaResumenSoporte();
        w.LlenaSoporte();
    });
}

// The statement's lines by hand: per account of the collected and paid
// invoice lines and month, on the dating basis.
qint64 estadoManual(Connection &c, bool edoCta) {
    // The statement's date of a payment or collection: its first statement
    // line, or the cheque's date and the collection's registration.
    const QString fecha = edoCta ? QStringLiteral("COALESCE(ec.fecha, ef.fecha)")
                                 : QStringLiteral("CASE WHEN r.idcheque > 0 THEN ch.fecha ELSE r.fecharegistro END");
    const QString fechas =
        edoCta ? QStringLiteral("LEFT JOIN (SELECT idcheque, MIN(fecha) AS fecha FROM \"estados cuenta detalles\" "
                                "WHERE idcheque > 0 GROUP BY idcheque) ec ON ec.idcheque = r.idcheque AND r.idcheque > 0 "
                                "LEFT JOIN (SELECT idficha, MIN(fecha) AS fecha FROM \"estados cuenta detalles\" "
                                "WHERE idficha > 0 GROUP BY idficha) ef ON ef.idficha = r.idfichadeposito "
                                "AND r.idfichadeposito > 0")
               : QStringLiteral("LEFT JOIN cheques ch ON ch.idcheque = r.idcheque");
    Query a(c, QStringLiteral("SELECT x.idcuentacontable, month(x.fecha) AS mes, SUM(x.parte) AS importe FROM "
                              "(SELECT fd.idcuentacontable, %1 AS fecha, %2 AS parte "
                              "FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
                              "JOIN \"facturas detalles\" fd ON fd.idfactura = f.idfactura %3 "
                              "WHERE f.idempresa = 1 AND f.idsucursal = 1 AND r.tiporegistro = 'Abono') x "
                              "WHERE x.fecha >= :d0 AND x.fecha < :d1 GROUP BY x.idcuentacontable, month(x.fecha)")
                   .arg(fecha,
                        QString(parte("subtotal"))
                            .replace(QStringLiteral("d.cantidadpagada"), QStringLiteral("r.cantidadpagada")),
                        fechas));
    a.bind(QStringLiteral("d0"), QDate(kAnio, 1, 1)).bind(QStringLiteral("d1"), QDate(kAnio + 1, 1, 1));
    qint64 total = 0;
    for (a.open(); !a.eof(); a.next()) total += a.field(QStringLiteral("importe")).asInt64();
    return total;
}

qint64 estadoProcedimiento(Connection &c, bool edoCta) {
    StoredProc sp(c, QStringLiteral("stpGenerarEdoCta;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
    sp.setParam(QStringLiteral("pEjercicio"), kAnio).setParam(QStringLiteral("pMes"), 1);
    sp.setParam(QStringLiteral("pEsEdoCta"), edoCta).setParam(QStringLiteral("pDecimales"), 2);
    sp.execute();
    qint64 total = 0;
    for (sp.rows().first(); !sp.eof(); sp.next()) total += sp.field(QStringLiteral("acumulado")).asCurrency().raw();
    return total;
}

// The cash-flow income statement of the year on one basis against the
// hand-written monthly aggregates of its lines.
void BM_EdoResultadosFlujo(benchmark::State &state, bool pg, bool edoCta) {
    if (bench::sinServidor(state, pg)) return;
    Soporte &s = soporte(pg);
    Connection &c = s.dbm->cnnAdministrativo;
    bench::calientaServidor(QStringLiteral("estado %1 %2").arg(pg).arg(edoCta), [&] { estadoManual(c, edoCta); });
    double nuestra = 0, manual = 0;
    for (auto _ : state)
        std::tie(nuestra, manual) = bench::comparaContando(
            state, s.dbm->cnnAdministrativo, [&] { estadoProcedimiento(c, edoCta); }, [&] { estadoManual(c, edoCta); },
            1);
    state.counters["procedimiento_s"] = nuestra;
    state.counters["consulta_manual_s"] = manual;
    state.counters["razon"] = nuestra / manual;
    bench::meta(state, nuestra / manual, 2.0, bench::Sentido::CuandoMucho);
}

BENCHMARK_CAPTURE(BM_SoporteEdoResAnio, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteEdoResLlenado, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_EdoResultadosFlujo, sqlite_edocta, false, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_EdoResultadosFlujo, sqlite_cheque, false, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteEdoResAnio, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SoporteEdoResLlenado, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_EdoResultadosFlujo, postgres_edocta, true, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_EdoResultadosFlujo, postgres_cheque, true, false)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] {},
        [] {
            for (Soporte &s : soportes) {
                s.w.reset();
                s.conta.reset();
                s.f.reset();
                s.dbm.reset();
            }
            for (Firma &l : firmas) l.conn.reset();
        });
}
