// A deposit voucher collecting 300 invoices, saved through the voucher save
// (voucher, bank cargo, and per invoice its register row, voucher line and
// ledger lines, the deposit detail and the save step, in one unit of work),
// against bare prepared statements doing the same reads and inserts in one
// commit.  Goal: the save at least half as fast as the baseline.
//
//   cmake --build build --target depositos_ficha && build/bench/depositos_ficha
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/depositos_ficha
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/depositos/GuardadoFicha.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>

using namespace qv;
using namespace qv::depositos;

namespace {

constexpr int kFacturas = 300;

bench::DemoBench demo;
int idCliente = 0, idCuentaCliente = 0, idCuentaBanco = 0, pesos = 0, serie = 0;

void prepara() {
    demo.abre();
    demo.dbm->PasarEjercicioActual = true;
    const bench::DemoBench::Cliente cliente = demo.cliente();
    idCliente = cliente.id;
    idCuentaCliente = cliente.idCuenta;
    idCuentaBanco = demo.cuentaBanco();
    pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
}

// 300 open peso invoices of 100.00 with their own register row, in one
// series per run; their ids.
std::vector<int> facturas() {
    auto &c = demo.conn();
    ++serie;
    std::vector<int> ids;
    db::Transaction t(c);
    db::Query f(c, QStringLiteral(
                       "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, tipofactura, "
                       "tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, fechafactura, "
                       "totalpagar, cantidadpagada, saldoapagar, estadofactura, estadoregistro) VALUES (1, 1, :c, 2, "
                       "'CLIENTE', 'Cliente', 'ingreso', :s, :n, :nc, 1, :m, '2024-05-02 09:00:00', 1000000, 0, "
                       "1000000, 'Activo', 'Pendiente de pago')"));
    db::Query id(c, QStringLiteral("SELECT idfactura FROM facturas WHERE serie = :s AND numfactura = :n"));
    db::Query r(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                  "tiporegistro, saldoapagar, saldonuevo) VALUES (:f, '2024-05-02 09:00:00', "
                                  "'Pendiente de pago', 'Cargo', 1000000, 1000000)"));
    for (int n = 1; n <= kFacturas; ++n) {
        const QString s = QStringLiteral("D%1").arg(serie);
        f.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), n);
        f.bind(QStringLiteral("nc"), s + QString::number(n)).bind(QStringLiteral("m"), pesos).exec();
        id.bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), n);
        id.open();
        ids.push_back(id.field(QStringLiteral("idfactura")).asInteger());
        id.close();
        r.bind(QStringLiteral("f"), ids.back()).exec();
    }
    t.commit();
    return ids;
}

EstadoDeposito estado() {
    EstadoDeposito e;
    cargaCuentasFijas(e);
    cargaCuentaBanco(e, idCuentaBanco);
    e.Ejercicio = 2024;
    e.Mes = e.NumDeposito = 6;
    e.FechaFicha = QDate(2024, 6, 10);
    e.NumFicha = 1;
    e.ValorFicha = Currency(100) * kFacturas;
    return e;
}

void nuestro(const std::vector<int> &ids) {
    EstadoDeposito e = estado();
    std::vector<FilaFactura> filas(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        FilaFactura &f = filas[i];
        f.numFacComp = QStringLiteral("D%1").arg(i + 1);
        f.idFactura = ids[i];
        f.idCliente = idCliente;
        f.importe = f.saldo = f.cobrado = Currency(100);
        f.enDolares = false;
        f.sePagaEnPesos = true;
    }
    totalesFacturas(e, filas);
    GuardadoFicha g(e);
    g.guardadores =
        guardadoresBase([&filas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaFacturas(est, filas, c); });
    if (!g.guarda()) qFatal("%s", qPrintable(g.mensajes.join(u'|')));
}

// The same reads and writes as bare prepared statements in one commit: the
// invoices' balances, salesmen and IEPS and the customers' accounts read in
// one query; per invoice the register row, the invoice's balance worked out
// again from its register, the voucher line and the customer's abono; then
// the deposit detail and the save step, the writes sent together in the
// server's pipeline mode on PostgreSQL.
void base(const std::vector<int> &ids) {
    auto &c = demo.conn();
    db::Transaction t(c);
    const QDateTime fecha(QDate(2024, 6, 10), QTime(0, 0));
    // One number read by a bare statement.
    const auto lee = [&c](const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
        db::Query q(c, sql);
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.field(q.fieldNames().first()).asInt64();
    };
    const qint64 deposito = lee(QStringLiteral("SELECT iddeposito FROM depositos WHERE idbancocuenta = :b AND "
                                               "ejercicio = 2024 AND mes = 6 AND numdeposito = 6"),
                                {{"b", idCuentaBanco}});
    const qint64 numFicha = lee(QStringLiteral("SELECT COALESCE(MAX(numficha), 0) + 1 AS n FROM \"fichas deposito\" "
                                               "WHERE iddeposito = :d"),
                                {{"d", deposito}});
    db::Query ficha(c, QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, "
                                      "fecha, totalficha) VALUES (:d, 1, 1, :n, :f, :t)"));
    ficha.bind(QStringLiteral("d"), deposito).bind(QStringLiteral("n"), numFicha);
    ficha.bind(QStringLiteral("f"), QVariant(fecha)).bind(QStringLiteral("t"), Currency(100) * kFacturas).exec();
    const qint64 idFicha = lee(QStringLiteral("SELECT idficha FROM \"fichas deposito\" WHERE iddeposito = :d AND "
                                              "numficha = :n"),
                               {{"d", deposito}, {"n", numFicha}});
    const qint64 movimiento =
        lee(QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 AS n FROM contabilidad"), {});
    db::Query conta(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                      "idcuentacontable, importe, fecha, ejercicio, mes, iddocumento, documento) "
                                      "VALUES (1, :m, :t, :c, :i, :f, 2024, 6, :d, 'Fac')"));
    const auto asiento = [&](const char *tipo, int cuenta, Currency importe, qint64 doc) {
        conta.bind(QStringLiteral("m"), movimiento).bind(QStringLiteral("t"), tipo).bind(QStringLiteral("c"), cuenta);
        conta.bind(QStringLiteral("i"), importe).bind(QStringLiteral("f"), QVariant(fecha));
        conta.bind(QStringLiteral("d"), doc);
        db::queue(conta);
    };
    asiento("Cargo", idCuentaBanco, Currency(100) * kFacturas, deposito);
    // The invoices' balances, salesmen and IEPS with their customers'
    // accounts, read in one query.
    struct Saldo {
        Currency saldo;
        int cuenta = 0;
    };
    QHash<int, Saldo> saldos;
    db::Query saldo(c, QStringLiteral("SELECT f.idfactura, f.saldoapagar, f.idcliente, f.idvendedor, f.ieps, "
                                      "f.totalpagar, c.idcuentacontable FROM facturas f JOIN clientes c ON "
                                      "c.idcliente = f.idcliente WHERE f.idempresa = 1 AND f.idfactura BETWEEN :a "
                                      "AND :b"));
    saldo.bind(QStringLiteral("a"), ids.front()).bind(QStringLiteral("b"), ids.back());
    saldo.setFetchWhole(true);
    for (saldo.open(); !saldo.eof(); saldo.next())
        saldos.insert(saldo.field(QStringLiteral("idfactura")).asInteger(),
                      {saldo.field(QStringLiteral("saldoapagar")).asCurrency(),
                       saldo.field(QStringLiteral("idcuentacontable")).asInteger()});
    saldo.close();
    db::Query reg(c,
                  QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                 "tiporegistro, formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, "
                                 "idfichadeposito) VALUES (:f, :fe, 'Pagado', 'Abono', 'Ficha', :p, 0, :s, 0, :fi)"));
    db::Query fac(c, QStringLiteral("UPDATE facturas SET cantidadpagada = (SELECT COALESCE(SUM(cantidadpagada), 0) "
                                    "FROM \"facturas registro\" WHERE idfactura = :f AND tiporegistro = 'Abono') "
                                    "WHERE idfactura = :f"));
    db::Query estado(c, QStringLiteral("UPDATE facturas SET saldoapagar = totalpagar - cantidadpagada, estadoregistro "
                                       "= CASE WHEN totalpagar - cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de "
                                       "pago' END WHERE idfactura = :f"));
    db::Query linea(c,
                    QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idfactura, "
                                   "idcuentacontable, cantidadpagada, formapago) VALUES (:fi, :f, :c, :p, 'Ficha')"));
    // The writes read nothing back: sent together.
    db::Pipeline envio(c);
    for (int id : ids) {
        const Saldo d = saldos.value(id);
        reg.bind(QStringLiteral("f"), id)
            .bind(QStringLiteral("fe"), QVariant(fecha))
            .bind(QStringLiteral("p"), d.saldo);
        reg.bind(QStringLiteral("s"), d.saldo).bind(QStringLiteral("fi"), idFicha);
        db::queue(reg);
        fac.bind(QStringLiteral("f"), id);
        db::queue(fac);
        estado.bind(QStringLiteral("f"), id);
        db::queue(estado);
        linea.bind(QStringLiteral("fi"), idFicha).bind(QStringLiteral("f"), id).bind(QStringLiteral("c"), d.cuenta);
        linea.bind(QStringLiteral("p"), d.saldo);
        db::queue(linea);
        asiento("Abono", d.cuenta, d.saldo, id);
    }
    db::Query detalle(c, QStringLiteral("INSERT INTO \"depositos detalles\" (iddeposito, idficha) VALUES (:d, :f)"));
    detalle.bind(QStringLiteral("d"), deposito).bind(QStringLiteral("f"), idFicha);
    db::queue(detalle);
    db::Query paso(c, QStringLiteral("UPDATE \"fichas deposito\" SET numlog = 4 WHERE idficha = :f"));
    paso.bind(QStringLiteral("f"), idFicha);
    db::queue(paso);
    envio.finish();
    t.commit();
}

void BM_GuardarFicha300Facturas(benchmark::State &state) {
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const auto a = facturas();
            filas =
                bench::filasEscritas(demo.conn(), [&] { ours = std::min(ours, bench::segundos([&] { nuestro(a); })); });
            const auto b = facturas();
            filasBase =
                bench::filasEscritas(demo.conn(), [&] { bare = std::min(bare, bench::segundos([&] { base(b); })); });
        }
    }
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    const double razon = bare / ours;  // our rate over the baseline's
    state.counters["razon"] = razon;
    state.counters["ficha_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_GuardarFicha300Facturas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv,
        [] {
            prepara();
            // The month's deposit exists, as the window leaves it.
            func->AltaDepositos(6, 1, 1, idCuentaBanco, 2024, 6);
        },
        [] { demo.cierra(); });
}
