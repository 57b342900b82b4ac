// The collection listing of one deposit of 20,000 voucher lines (the print
// builder of the collection report: every line with its document's earlier
// collections, voucher totals and the grand total, into the report model)
// on a firm whose ledger holds one million movements, against one
// hand-written query of the same rows over the tables, read whole.  Goal:
// the listing within twice the time of that query.
//
//   cmake --build build --target cobranza_listado && build/bench/cobranza_listado
// PostgreSQL too: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/cobranza_listado
// QV_BENCH_ROWS changes the ledger's size.
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "database/procedures/Procedures.h"
#include "database/procedures/TesoreriaRepCobranza.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/ModeloRejilla.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>

using namespace qv;

namespace {

constexpr int kLineas = 20000;
constexpr int kFichas = 200;
constexpr int kBase = 1000000;  // ids of the generated rows, clear of the demo's

bench::DemoBench demo;
int idCuentaBanco = 0, idCliente = 0, idCobranza = 0;

qint64 uno(const QString &sql) {
    db::Query q(demo.conn(), sql);
    q.open();
    return q.field(q.fieldNames().first()).asInt64();
}

// The ledger, the invoices with their register (opening row, an earlier
// payment, the voucher's payment) and the deposit of 200 vouchers of 100
// lines each, written through the bulk path.
void prepara() {
    demo.abre();
    auto &c = demo.conn();
    idCuentaBanco = demo.cuentaBanco();
    idCliente = demo.cliente().id;
    idCobranza = int(uno(QStringLiteral("SELECT idcobranza FROM cobranzas WHERE tipocobranza = 'Facturas'")));
    const int idDeposito = func->AltaDepositos(6, 1, 1, idCuentaBanco, 2024, 6);
    if (idDeposito <= 0) qFatal("Sin depósito");

    db::Transaction t(c);
    // The ledger is generated inside the database: a million movements
    // held by the client before they are sent would leave its heap as no
    // user's session has it, and the listing would pay for it.
    c.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                  "fecha, ejercicio, mes, descripcion) SELECT 1, %2 + i / 2, CASE WHEN i % 2 = 1 THEN 'Abono' ELSE "
                  "'Cargo' END, 1 + (i / 2 * 7) % 400, 1000000 + (i / 2 % 9973) * 37, '2022-03-15', 2020 + i / 2 % 5, "
                  "1 + i / 2 % 12, 'Movimiento' FROM n")
                  .arg(bench::filasBench() - 1)
                  .arg(kBase));
    {
        db::BulkInsert f(c, QStringLiteral("facturas"),
                         {QStringLiteral("idfactura"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                          QStringLiteral("idcliente"), QStringLiteral("numcliente"), QStringLiteral("nomcliente"),
                          QStringLiteral("tipofactura"), QStringLiteral("tipocomprobante"), QStringLiteral("serie"),
                          QStringLiteral("numfactura"), QStringLiteral("fechafactura"), QStringLiteral("totalpagar"),
                          QStringLiteral("cantidadpagada"), QStringLiteral("saldoapagar"), QStringLiteral("tipopago"),
                          QStringLiteral("estadofactura"), QStringLiteral("estadoregistro")});
        db::BulkInsert r(
            c, QStringLiteral("facturas registro"),
            {QStringLiteral("idfacturaregistro"), QStringLiteral("idfactura"), QStringLiteral("fecharegistro"),
             QStringLiteral("tiporegistro"), QStringLiteral("cantidadpagada"), QStringLiteral("idfichadeposito"),
             QStringLiteral("estadoregistropago")});
        for (int i = 0; i < kLineas; ++i) {
            const int id = kBase + i, ficha = kBase + i / (kLineas / kFichas);
            f.add({id, 1, 1, idCliente, 2, QStringLiteral("CLIENTE"), QStringLiteral("Cliente"),
                   QStringLiteral("ingreso"), QStringLiteral("B"), i + 1, QDate(2024, 5, 2),
                   QVariant::fromValue(Currency(500)), QVariant::fromValue(Currency(300)),
                   QVariant::fromValue(Currency(200)), QStringLiteral("CRÉDITO"), QStringLiteral("Activo"),
                   QStringLiteral("Pendiente de pago")});
            r.add({kBase + 3 * i, id, QDate(2024, 5, 2), QStringLiteral("Alta"), QVariant::fromValue(Currency()), 0,
                   QStringLiteral("Activo")});
            r.add({kBase + 3 * i + 1, id, QDate(2024, 5, 20), QStringLiteral("Abono"),
                   QVariant::fromValue(Currency(100)), 0, QStringLiteral("Activo")});
            r.add({kBase + 3 * i + 2, id, QDate(2024, 6, 10), QStringLiteral("Abono"),
                   QVariant::fromValue(Currency(200)), ficha, QStringLiteral("Activo")});
        }
        f.finish();
        r.finish();
    }
    {
        db::BulkInsert fi(c, QStringLiteral("fichas deposito"),
                          {QStringLiteral("idficha"), QStringLiteral("iddeposito"), QStringLiteral("idempresa"),
                           QStringLiteral("idsucursal"), QStringLiteral("numficha"), QStringLiteral("fecha"),
                           QStringLiteral("totalficha")});
        for (int j = 0; j < kFichas; ++j)
            fi.add({kBase + j, idDeposito, 1, 1, j + 1, QDate(2024, 6, 10),
                    QVariant::fromValue(Currency(200 * (kLineas / kFichas)))});
        fi.finish();
        db::BulkInsert d(c, QStringLiteral("fichas deposito detalles"),
                         {QStringLiteral("idficha"), QStringLiteral("idfactura"), QStringLiteral("idfacturaregistro"),
                          QStringLiteral("cantidadpagada"), QStringLiteral("formapago"), QStringLiteral("numcobro"),
                          QStringLiteral("idcobranza")});
        for (int i = 0; i < kLineas; ++i)
            d.add({kBase + i / (kLineas / kFichas), kBase + i, kBase + 3 * i + 2, QVariant::fromValue(Currency(200)),
                   QStringLiteral("Transferencia"), i, idCobranza});
        d.finish();
    }
    t.commit();
    // As the server's autovacuum leaves a settled table: statistics, and on
    // PostgreSQL the visibility map its index-only scans need.
    c.execute(qEnvironmentVariable("QV_TEST_ENGINE") == QLatin1String("pg") ? QStringLiteral("VACUUM ANALYZE")
                                                                            : QStringLiteral("ANALYZE"));
}

// Ours: the print builder into the report model.
int listado() {
    ModeloRejilla m(10);
    func->LlenaRepCobranzaImpresion(1, 1, 2024, 6, 6, idCuentaBanco, m);
    return m.rowCount();
}

// The baseline: the same rows (customer, document of any kind the listing
// shows: invoice, remission or receipt, amounts, payment form or the payment
// complement that documents it, number, bank, deposit and the earlier
// collections: every other active payment of the same document, whichever
// voucher took it) in one query over the tables, every column read.
int consultaDirecta() {
    QSqlQuery q(demo.conn().handle());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT d.iddeposito, f.numficha, cob.clave, c.numcliente, COALESCE(c.nomcliente, fa.nomcliente), "
        "COALESCE(fa.serie, re.prefijo, rc.prefijo), COALESCE(fa.numfactura, re.numremision, rc.numrecibo), "
        "COALESCE(fa.totalpagar, re.totalpagar, rc.totalpagar), l.cantidadpagada, "
        "COALESCE(fa.saldoapagar, re.saldoapagar, rc.saldoapagar), l.formapago, l.numcobro, b.nombanco, "
        "COALESCE(fa.tipopago, re.tipopago, rc.tipopago), fr.documento, cp.serie, cp.numfactura, "
        "CASE cob.clave "
        "WHEN 'Fac' THEN (SELECT SUM(r.cantidadpagada) FROM \"facturas registro\" r WHERE r.idfactura = l.idfactura "
        "AND r.tiporegistro = 'Abono' AND r.estadoregistropago <> 'Cancelado' "
        "AND r.idfacturaregistro <> l.idfacturaregistro) "
        "WHEN 'Rem' THEN (SELECT SUM(r.cantidadpagada) FROM \"remisiones registro\" r WHERE r.idremision = "
        "l.idremision AND r.tiporegistro = 'Abono' AND r.idremisionregistro <> l.idremisionregistro) "
        "WHEN 'Rec' THEN (SELECT SUM(r.cantidadpagada) FROM \"recibos registro\" r WHERE r.idrecibo = l.idrecibo "
        "AND r.tiporegistro = 'Abono' AND r.idreciboregistro <> l.idreciboregistro) END AS anterior "
        "FROM depositos d JOIN \"fichas deposito\" f ON f.iddeposito = d.iddeposito "
        "JOIN \"fichas deposito detalles\" l ON l.idficha = f.idficha "
        "LEFT JOIN facturas fa ON fa.idfactura = l.idfactura AND l.idfactura > 0 "
        "LEFT JOIN remisiones re ON re.idremision = l.idremision AND l.idremision > 0 "
        "LEFT JOIN recibos rc ON rc.idrecibo = l.idrecibo AND l.idrecibo > 0 "
        "LEFT JOIN clientes c ON c.idcliente = COALESCE(fa.idcliente, re.idcliente, rc.idcliente) "
        "LEFT JOIN bancos b ON b.idbanco = l.idbanco "
        "LEFT JOIN cobranzas cob ON cob.idcobranza = l.idcobranza "
        "LEFT JOIN \"facturas registro\" fr ON fr.idfacturaregistro = l.idfacturaregistro AND l.idfacturaregistro > 0 "
        "LEFT JOIN \"facturas complpago\" fcp ON fcp.idfacturacomplpago = fr.iddocumento "
        "AND upper(fr.documento) = 'COMPLPAGO' "
        "LEFT JOIN facturas cp ON cp.idfactura = fcp.idfactura "
        "WHERE d.idempresa = 1 AND d.idsucursal = 1 AND d.idbancocuenta = ? AND d.ejercicio = 2024 AND d.mes = 6 "
        "AND d.numdeposito = 6 ORDER BY f.numficha, 7, l.idfichadetalle"));
    q.addBindValue(idCuentaBanco);
    q.exec();
    int n = 0;
    while (q.next()) {
        for (int k = 0; k < 18; ++k) benchmark::DoNotOptimize(q.value(k));
        ++n;
    }
    return n;
}

// The builders' own query alone, read whole: how much of the listing is
// the database's and how much the grid's.
int consultaPropia() {
    db::Query q(demo.conn(), procedures::tesoreria::sqlLineasRepCobranza(
                                 QStringLiteral("v.numficha, v.numdocumento, v.idfichadetalle")));
    q.bind(QStringLiteral("e"), 1).bind(QStringLiteral("s"), 1).bind(QStringLiteral("b"), idCuentaBanco);
    q.bind(QStringLiteral("a"), 2024).bind(QStringLiteral("m"), 6).bind(QStringLiteral("n"), 6);
    int n = 0;
    const int columnas = int(q.fieldNames().size());
    for (q.open(); !q.eof(); q.next(), ++n)
        for (int k = 0; k < columnas; ++k) benchmark::DoNotOptimize(q.value(k));
    return n;
}

void BM_ListadoCobranza20000(benchmark::State &state) {
    int filas = 0, base = 0;
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::comparaContando(
            state, demo.conn(), [&] { filas = listado(); }, [&] { base = consultaDirecta(); });
    state.counters["movimientos"] = double(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")));
    state.counters["filas_grid"] = filas;
    state.counters["filas_leidas_base"] = base;
    state.counters["listado_s"] = t.first;
    state.counters["consulta_s"] = t.second;
    state.counters["razon"] = t.first / t.second;
    state.counters["consulta_propia_s"] = bench::segundos([] { consultaPropia(); });
    bench::meta(state, t.first / t.second, 2.0, bench::Sentido::CuandoMucho);
}

BENCHMARK(BM_ListadoCobranza20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] { prepara(); }, [] { demo.cierra(); });
}
