// Deposits applied straight to invoices: 20 vouchers spread over 10,000 open
// invoices of one month, saved through the window's save (each voucher in
// its own unit of work: voucher, bank cargo, and per invoice its register
// row, voucher line and ledger line, the deposit detail and the save step),
// against bare prepared INSERTs of the same rows (and the invoices' new
// balances) in one commit per voucher, a voucher's rows after its own sent
// together in the server's pipeline mode on PostgreSQL.  The rows each side
// wrote are counted outside the timing.  Goal: the save at least half as
// fast as the baseline.
//
//   cmake --build build --target vtagral_directos && build/bench/vtagral_directos
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/vtagral_directos
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/vtagral/DepositosDirectos.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace qv;

namespace {

constexpr int kFacturas = 10000;
constexpr int kFichas = 20;

bench::DemoBench demo;
int idCliente = 0, idCuentaCliente = 0, idCuentaBanco = 0, pesos = 0, corrida = 0;

void prepara() {
    demo.abre(2010, 2040);
    demo.dbm->PasarEjercicioActual = true;
    const bench::DemoBench::Cliente cliente = demo.cliente();
    idCliente = cliente.id;
    idCuentaCliente = cliente.idCuenta;
    idCuentaBanco = demo.cuentaBanco();
    pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
}

// The month of a run: each run spreads over invoices of its own month.
QDate mesDe(int n) {
    return QDate(2031 + (n - 1) / 12, (n - 1) % 12 + 1, 1);
}

// 10,000 open peso invoices of 100.00 dated in the run's month, with their
// own register row; their ids in date order.
std::vector<int> facturas(QDate mes) {
    auto &c = demo.conn();
    std::vector<int> ids;
    db::Transaction t(c);
    const QString serie = QStringLiteral("V%1").arg(mes.toString(QStringLiteral("yyMM")));
    db::Query f(c, QStringLiteral(
                       "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, tipofactura, "
                       "tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, fechafactura, "
                       "totalpagar, cantidadpagada, saldoapagar, estadofactura, estadoregistro) VALUES (1, 1, :c, 2, "
                       "'CLIENTE', 'Cliente', 'ingreso', :s, :n, :nc, 1, :m, :fe, 1000000, 0, 1000000, 'Activo', "
                       "'Pendiente de pago') RETURNING idfactura"));
    db::Query r(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                  "tiporegistro, saldoapagar, saldonuevo) VALUES (:f, :fe, 'Pendiente de pago', "
                                  "'Cargo', 1000000, 1000000)"));
    for (int n = 1; n <= kFacturas; ++n) {
        const QDateTime fecha = mes.addDays((n - 1) * mes.daysInMonth() / kFacturas).startOfDay();
        f.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("s"), serie).bind(QStringLiteral("n"), n);
        f.bind(QStringLiteral("nc"), serie + QString::number(n)).bind(QStringLiteral("m"), pesos);
        f.bind(QStringLiteral("fe"), QVariant(fecha));
        f.open();
        ids.push_back(f.field(QStringLiteral("idfactura")).asInteger());
        f.close();
        r.bind(QStringLiteral("f"), ids.back()).bind(QStringLiteral("fe"), QVariant(fecha)).exec();
    }
    t.commit();
    return ids;
}

// Each voucher pays 500 invoices whole.
Currency valorFicha() {
    return Currency(100) * (kFacturas / kFichas);
}

void nuestro(QDate mes) {
    depositos::EstadoDeposito e;
    depositos::cargaCuentasFijas(e);
    depositos::cargaCuentaBanco(e, idCuentaBanco);
    e.Ejercicio = mes.year();
    e.Mes = e.NumDeposito = e.NumPoliza = mes.month();
    std::vector<vtagral::FichaDirecta> fichas;
    for (int i = 1; i <= kFichas; ++i) fichas.push_back({i, mes.addDays(9), valorFicha(), 0});
    vtagral::GuardadoDirecto g(e, {mes.year(), mes.month(), mes.month()}, {});
    if (!g.GuardaFichas(fichas)) qFatal("%s", qPrintable(g.MensajeErrores));
}

// The same rows as bare prepared INSERTs, the statements prepared once: per
// voucher its row, the bank cargo, the deposit detail and the save step in
// one commit; per invoice the register row, the invoice's new balance, the
// voucher line and the customer's abono (the register row's id taken by the
// statements that name it, on the server, so nothing waits for an answer).
void base(QDate mes, const std::vector<int> &ids) {
    auto &c = demo.conn();
    const int deposito = func->AltaDepositos(mes.month(), 1, 1, idCuentaBanco, mes.year(), mes.month());
    const QDateTime fecha = mes.addDays(9).startOfDay();
    db::Query ficha(c, QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, "
                                      "fecha, totalficha) VALUES (:d, 1, 1, :n, :f, :t) RETURNING idficha"));
    db::Query conta(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                      "idcuentacontable, importe, fecha, ejercicio, mes, iddocumento, documento, "
                                      "iddocumentoref, documentoref, tipopoliza, numpoliza) VALUES (1, :m, :t, :c, "
                                      ":i, :f, :a, :me, :d, :doc, :fi, 'Ficha', 'RC', :p)"));
    db::Query reg(c,
                  QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                 "tiporegistro, formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, "
                                 "idfichadeposito) VALUES (:f, :fe, 'Pagado', 'Abono', 'Ficha', :p, 0, :s, 0, :fi)"));
    const QString registro =
        QStringLiteral("(SELECT MAX(idfacturaregistro) FROM \"facturas registro\" WHERE idfactura = :f)");
    db::Query fac(c, QStringLiteral("UPDATE facturas SET cantidadpagada = :p, saldoapagar = 0, estadoregistro = "
                                    "'Pagado', idfacturaregistro = %1 WHERE idfactura = :f")
                         .arg(registro));
    db::Query linea(c, QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idfactura, "
                                      "idfacturaregistro, idcuentacontable, cantidadpagada, idcobranza, descripcion) "
                                      "VALUES (:fi, :f, %1, :c, :p, 1, :de)")
                           .arg(registro));
    db::Query detalle(c, QStringLiteral("INSERT INTO \"depositos detalles\" (iddeposito, idficha) VALUES (:d, :f)"));
    db::Query paso(c, QStringLiteral("UPDATE \"fichas deposito\" SET numlog = 4 WHERE idficha = :f"));
    const Currency cien(100);
    std::size_t k = 0;
    for (int v = 1; v <= kFichas; ++v) {
        db::Transaction t(c);
        const qint64 movimiento =
            db::Numbering::next(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
        ficha.bind(QStringLiteral("d"), deposito)
            .bind(QStringLiteral("n"), v)
            .bind(QStringLiteral("f"), QVariant(fecha));
        ficha.bind(QStringLiteral("t"), valorFicha());
        ficha.open();
        const qint64 idFicha = ficha.field(QStringLiteral("idficha")).asInt64();
        ficha.close();
        db::Pipeline envio(c);
        const auto asiento = [&](const char *tipo, int cuenta, Currency importe, qint64 doc, const char *documento) {
            conta.bind(QStringLiteral("m"), movimiento).bind(QStringLiteral("t"), tipo);
            conta.bind(QStringLiteral("c"), cuenta).bind(QStringLiteral("i"), importe);
            conta.bind(QStringLiteral("f"), QVariant(fecha)).bind(QStringLiteral("a"), mes.year());
            conta.bind(QStringLiteral("me"), mes.month()).bind(QStringLiteral("d"), doc);
            conta.bind(QStringLiteral("doc"), documento).bind(QStringLiteral("fi"), idFicha);
            conta.bind(QStringLiteral("p"), mes.month());
            db::queue(conta);
        };
        asiento("Cargo", idCuentaBanco, valorFicha(), deposito, "RC");
        for (int i = 0; i < kFacturas / kFichas; ++i, ++k) {
            const int id = ids[k];
            reg.bind(QStringLiteral("f"), id).bind(QStringLiteral("fe"), QVariant(fecha));
            reg.bind(QStringLiteral("p"), cien).bind(QStringLiteral("s"), cien).bind(QStringLiteral("fi"), idFicha);
            db::queue(reg);
            fac.bind(QStringLiteral("p"), cien).bind(QStringLiteral("f"), id);
            db::queue(fac);
            linea.bind(QStringLiteral("fi"), idFicha).bind(QStringLiteral("f"), id);
            linea.bind(QStringLiteral("c"), idCuentaCliente).bind(QStringLiteral("p"), cien);
            linea.bind(QStringLiteral("de"), QStringLiteral("Fac V%1").arg(id));
            db::queue(linea);
            asiento("Abono", idCuentaCliente, cien, id, "Fac");
        }
        detalle.bind(QStringLiteral("d"), deposito).bind(QStringLiteral("f"), idFicha);
        db::queue(detalle);
        paso.bind(QStringLiteral("f"), idFicha);
        db::queue(paso);
        envio.finish();
        t.commit();
    }
}

void BM_VeinteFichasSobre10000Facturas(benchmark::State &state) {
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    {
        QDate mes;
        bench::diezPrimero([&] { nuestro(mes); },
                           [&] {
                               mes = mesDe(++corrida);
                               facturas(mes);
                           });
    }
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const QDate a = mesDe(++corrida);
            facturas(a);
            if (qEnvironmentVariableIsSet("QV_BENCH_DETALLE"))
                fprintf(stderr, "lectura %.3f s\n", bench::segundos([&] {
                            vtagral::FacturasAbiertas({a.year(), a.month(), a.month()}, {}, true);
                        }));
            if (qEnvironmentVariableIsSet("QV_BENCH_DETALLE"))
                fprintf(stderr, "saldo %.3f s\n", bench::segundos([&] {
                            vtagral::SaldoFacturasPeriodo({a.year(), a.month(), a.month()});
                        }));
            filas =
                bench::filasEscritas(demo.conn(), [&] { ours = std::min(ours, bench::segundos([&] { nuestro(a); })); });
            const QDate b = mesDe(++corrida);
            const auto ids = facturas(b);
            filasBase = bench::filasEscritas(demo.conn(),
                                             [&] { bare = std::min(bare, bench::segundos([&] { base(b, ids); })); });
        }
    }
    const double razon = bare / ours;  // our rate over the baseline's
    state.counters["razon"] = razon;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    state.counters["guardado_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_VeinteFichasSobre10000Facturas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] { prepara(); }, [] { demo.cierra(); });
}
