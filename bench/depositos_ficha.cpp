// A deposit voucher collecting 300 invoices, saved through the voucher save
// (voucher, bank cargo, and per invoice its register row, voucher line and
// ledger lines, the deposit detail and the save step, in one unit of work),
// against bare prepared statements doing the same reads and inserts in one
// commit.  Goal: the save at least half as fast as the baseline.  A second
// case gives every invoice IEPS and the demo salesman: each then also moves
// its IEPS share (two ledger lines) and books the salesman's commission (its
// record, numbered per invoice, five ledger lines and the voucher line's
// link to it).  QV_BENCH_POR_LLAMADA=1 times the save with each invoice's
// IEPS and commission through their own calls instead.  What the window
// reads before "Guardar" (its fixed and bank accounts, the loaded rows) is
// outside the timing; the rows each side writes are counted and printed
// (filas, filas_base).
//
//   cmake --build build --target depositos_ficha && build/bench/depositos_ficha
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/depositos_ficha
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
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/depositos/GuardadoFicha.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>

#include <memory>
#include <optional>

using namespace qv;
using namespace qv::depositos;

namespace {

constexpr int kFacturas = 300;

bench::DemoBench demo;
int idCliente = 0, idCuentaCliente = 0, idCuentaBanco = 0, pesos = 0, serie = 0, vendedor = 0;
// An invoice of the IEPS case: 100.00 of which 8.00 IEPS, no IVA.
const Currency kIEPS(8);

void prepara() {
    demo.abre();
    demo.dbm->PasarEjercicioActual = true;
    const bench::DemoBench::Cliente cliente = demo.cliente();
    idCliente = cliente.id;
    idCuentaCliente = cliente.idCuenta;
    idCuentaBanco = demo.cuentaBanco();
    pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // The commission's accounts, and the demo salesman's own subaccount.
    int posicion = 290;
    for (const char *c : {"COMISIONES SOBRE VENTAS", "IVA ACREDITABLE", "RETENCION DE IVA", "RETENCION DE ISR",
                          "COMISIONES VENDEDOR"}) {
        ++posicion;
        if (func->AltaCuentas(1, 90, posicion, QString::number(posicion), QString::fromLatin1(c), QString::fromLatin1(c),
                              QStringLiteral("Deudora"), QStringLiteral("Balance"), 0, 0, 0, true, false, 1, 1, false,
                              false) <= 0)
            qFatal("%s", qPrintable(func->MensajeError));
    }
    demo.conn().execute(QStringLiteral(
        "UPDATE vendedores SET idcuentacontable = (SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
        "WHERE nomcuentafijo = 'COMISIONES VENDEDOR') WHERE idempresa = 1 AND numvendedor = 1"));
    db::Query v(demo.conn(), QStringLiteral("SELECT idvendedor FROM vendedores WHERE idempresa = 1 AND numvendedor = 1"));
    v.open();
    vendedor = v.field(QStringLiteral("idvendedor")).asInteger();
}

// 300 open peso invoices of 100.00 with their own register row, in one
// series per run (with IEPS and the salesman in the IEPS case); their ids.
std::vector<int> facturas(bool conIEPS) {
    auto &c = demo.conn();
    ++serie;
    std::vector<int> ids;
    db::Transaction t(c);
    db::Query f(c, QStringLiteral(
                       "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, tipofactura, "
                       "tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, fechafactura, "
                       "totalpagar, subtotal, ieps, idvendedor, cantidadpagada, saldoapagar, estadofactura, "
                       "estadoregistro) VALUES (1, 1, :c, 2, 'CLIENTE', 'Cliente', 'ingreso', :s, :n, :nc, 1, :m, "
                       "'2024-05-02 09:00:00', 1000000, :sub, :ieps, :v, 0, 1000000, 'Activo', 'Pendiente de pago')"));
    db::Query id(c, QStringLiteral("SELECT idfactura FROM facturas WHERE serie = :s AND numfactura = :n"));
    db::Query r(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                  "tiporegistro, saldoapagar, saldonuevo) VALUES (:f, '2024-05-02 09:00:00', "
                                  "'Pendiente de pago', 'Cargo', 1000000, 1000000)"));
    for (int n = 1; n <= kFacturas; ++n) {
        const QString s = QStringLiteral("D%1").arg(serie);
        f.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), n);
        f.bind(QStringLiteral("nc"), s + QString::number(n)).bind(QStringLiteral("m"), pesos);
        f.bind(QStringLiteral("sub"), conIEPS ? Currency(100) - kIEPS : Currency(100));
        f.bind(QStringLiteral("ieps"), conIEPS ? kIEPS : Currency()).bind(QStringLiteral("v"), conIEPS ? vendedor : 0);
        f.exec();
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

// The voucher as the window holds it when "Guardar" is pressed: its state
// (the fixed and the bank's accounts, read when the window opened and the
// bank was chosen) and its rows of invoices, loaded before the save.
struct Ficha {
    EstadoDeposito e;
    std::vector<FilaFactura> filas;
};

Ficha cargada(const std::vector<int> &ids) {
    Ficha r{estado(), std::vector<FilaFactura>(ids.size())};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        FilaFactura &f = r.filas[i];
        f.numFacComp = QStringLiteral("D%1").arg(i + 1);
        f.idFactura = ids[i];
        f.idCliente = idCliente;
        f.importe = f.saldo = f.cobrado = Currency(100);
        f.enDolares = false;
        f.sePagaEnPesos = true;
    }
    totalesFacturas(r.e, r.filas);
    return r;
}

// The save itself.
void nuestro(Ficha &f) {
    GuardadoFicha g(f.e);
    g.guardadores = guardadoresBase([&f](EstadoDeposito &est, ContabilidadCobro &c) {
        c.porLlamada = qEnvironmentVariableIntValue("QV_BENCH_POR_LLAMADA") == 1;
        GuardaCobranzaFacturas(est, f.filas, c);
    });
    if (!g.guarda()) qFatal("%s", qPrintable(g.mensajes.join(u'|')));
}

// What the IEPS case's bare side reads once per voucher, and its commission
// writes (the record, its lines naming it through its invoice and number,
// and the voucher line's link).
struct Comisiones {
    int iepsCargo = 0, iepsAbono = 0, comisiones = 0, iva = 0, retIVA = 0, retISR = 0, cuentaVendedor = 0;
    Currency porcentaje;
    std::unique_ptr<db::Query> registro, linea, enlace;
    QHash<int, qint64> numeros;

    void escribe(int idFactura, qint64 idFicha, qint64 movimiento, Currency base) {
        const Currency subtotal = base.share(porcentaje, Currency(100)).rounded(2);
        const Currency iva16 = subtotal.share(Currency(16), Currency(100)).rounded(2);
        const Currency ret = iva16.share(Currency(2), Currency(3)).rounded(2);
        const Currency isr = subtotal.share(Currency(10), Currency(100)).rounded(2);
        const Currency total = subtotal + iva16 - ret - isr;
        const qint64 numero = numeros.value(idFactura);
        registro->bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("fi"), idFicha);
        registro->bind(QStringLiteral("n"), numero).bind(QStringLiteral("v"), vendedor);
        registro->bind(QStringLiteral("s"), subtotal).bind(QStringLiteral("i"), iva16);
        registro->bind(QStringLiteral("ri"), ret).bind(QStringLiteral("rs"), isr).bind(QStringLiteral("t"), total);
        registro->bind(QStringLiteral("c"), cuentaVendedor).bind(QStringLiteral("m"), movimiento);
        db::queue(*registro);
        const struct {
            const char *tipo;
            int cuenta;
            Currency importe;
        } lineas[] = {{"Cargo", comisiones, subtotal},
                      {"Cargo", iva, iva16},
                      {"Abono", cuentaVendedor, total},
                      {"Abono", retIVA, ret},
                      {"Abono", retISR, isr}};
        for (const auto &l : lineas) {
            if (l.importe <= Currency()) continue;
            linea->bind(QStringLiteral("m"), movimiento).bind(QStringLiteral("t"), QString::fromLatin1(l.tipo));
            linea->bind(QStringLiteral("c"), l.cuenta).bind(QStringLiteral("i"), l.importe);
            linea->bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("n"), numero);
            db::queue(*linea);
        }
        enlace->bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("fi"), idFicha);
        db::queue(*enlace);
    }
};

Comisiones comisiones(db::Connection &c, const std::vector<int> &ids) {
    Comisiones r;
    const auto lee = [&c](const QString &sql, const QString &nombre) {
        db::Query q(c, sql);
        q.bind(QStringLiteral("n"), nombre);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInteger();
    };
    const QString subcuentaIEPS = QStringLiteral(
        "SELECT MIN(s.idcuentacontable) AS id FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas "
        "contables\" m ON m.idcuentacontable = s.idctamayor WHERE m.idempresa = 1 AND m.esctamayor = 1 AND "
        "m.nomcuentafijo = :n AND s.esctamayor = 0 AND s.esctatitulo = 0 AND s.nomcuentafijo = 'IEPS'");
    r.iepsCargo = lee(subcuentaIEPS, QStringLiteral("IEPS POR COBRAR"));
    r.iepsAbono = lee(subcuentaIEPS, QStringLiteral("IMPUESTOS POR PAGAR"));
    const QString porNombre = QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas "
                                             "contables\" WHERE idempresa = 1 AND upper(nomcuentafijo) = :n");
    r.comisiones = lee(porNombre, QStringLiteral("COMISIONES SOBRE VENTAS"));
    r.iva = lee(porNombre, QStringLiteral("IVA ACREDITABLE"));
    r.retIVA = lee(porNombre, QStringLiteral("RETENCION DE IVA"));
    r.retISR = lee(porNombre, QStringLiteral("RETENCION DE ISR"));
    db::Query v(c, QStringLiteral("SELECT porcentajecomision, idcuentacontable FROM vendedores WHERE idvendedor = :v"));
    v.bind(QStringLiteral("v"), vendedor);
    v.open();
    r.porcentaje = v.field(QStringLiteral("porcentajecomision")).asCurrency();
    r.cuentaVendedor = v.field(QStringLiteral("idcuentacontable")).asInteger();
    v.close();
    // Each invoice's commission number through the numbering helper, the
    // invoices' statements sent together.
    std::vector<db::Numbering::Scope> alcances;
    for (int id : ids) alcances.push_back({{QStringLiteral("idfactura"), id}});
    const std::vector<qint64> numeros =
        db::Numbering::nextEach(c, QStringLiteral("comisiones"), QStringLiteral("numcomision"), alcances);
    for (std::size_t i = 0; i < ids.size(); ++i) r.numeros.insert(ids[i], numeros[i]);
    r.registro = std::make_unique<db::Query>(
        c, QStringLiteral("INSERT INTO comisiones (idempresa, idsucursal, idvendedor, idfactura, idficha, numcomision, "
                          "subtotal, iva, retiva, retisr, totalcomision, idcuentacontable, nummovimiento) VALUES (1, "
                          "1, :v, :f, :fi, :n, :s, :i, :ri, :rs, :t, :c, :m)"));
    r.linea = std::make_unique<db::Query>(
        c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                          "importe, iddocumento, documento, iddocumentoref, documentoref, fecha, ejercicio, mes) SELECT 1, :m, "
                          ":t, :c, :i, idcomision, 'Comision', :f, 'Factura', '2024-06-10 00:00:00', 2024, 6 FROM "
                          "comisiones WHERE idfactura = :f AND numcomision = :n"));
    r.enlace = std::make_unique<db::Query>(
        c, QStringLiteral("UPDATE \"fichas deposito detalles\" SET idcomision = (SELECT idcomision FROM comisiones "
                          "WHERE idfactura = :f AND idficha = :fi) WHERE idficha = :fi AND idfactura = :f"));
    return r;
}

// The same reads and writes as bare prepared statements in one commit: the
// invoices' balances, salesmen and IEPS and the customers' accounts read in
// one query; per invoice the register row, the invoice's balance worked out
// again from its register, the voucher line and the customer's abono; then
// the deposit detail and the save step, the writes sent together in the
// server's pipeline mode on PostgreSQL (db::Pipeline; on SQLite each a
// prepared statement run in the one transaction).  In the IEPS case the IEPS
// subaccounts, the salesman and the commission's accounts are read once,
// the invoices' commission numbers taken from the numbering helper in one
// go (its statements sent together), and per
// invoice the IEPS share's two lines, the commission record with its five
// lines and the voucher line's link to it are sent with the other writes.
void base(const std::vector<int> &ids, bool conIEPS) {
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
                                      "fecha, totalficha) VALUES (:d, 1, 1, :n, :f, :t) RETURNING idficha"));
    ficha.bind(QStringLiteral("d"), deposito).bind(QStringLiteral("n"), numFicha);
    ficha.bind(QStringLiteral("f"), QVariant(fecha)).bind(QStringLiteral("t"), Currency(100) * kFacturas);
    ficha.open();
    const qint64 idFicha = ficha.field(QStringLiteral("idficha")).asInt64();
    ficha.close();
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
        Currency saldo, subtotal, total, ieps;
        int cuenta = 0;
    };
    QHash<int, Saldo> saldos;
    db::Query saldo(c, QStringLiteral("SELECT f.idfactura, f.saldoapagar, f.idcliente, f.idvendedor, f.ieps, "
                                      "f.totalpagar, f.subtotal, c.idcuentacontable FROM facturas f JOIN clientes c ON "
                                      "c.idcliente = f.idcliente WHERE f.idempresa = 1 AND f.idfactura BETWEEN :a "
                                      "AND :b"));
    saldo.bind(QStringLiteral("a"), ids.front()).bind(QStringLiteral("b"), ids.back());
    saldo.setFetchWhole(true);
    for (saldo.open(); !saldo.eof(); saldo.next())
        saldos.insert(saldo.field(QStringLiteral("idfactura")).asInteger(),
                      {saldo.field(QStringLiteral("saldoapagar")).asCurrency(),
                       saldo.field(QStringLiteral("subtotal")).asCurrency(),
                       saldo.field(QStringLiteral("totalpagar")).asCurrency(),
                       saldo.field(QStringLiteral("ieps")).asCurrency(),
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
    // The IEPS case's accounts and salesman, and each invoice's commission
    // number, before the writes go.
    Comisiones com;
    if (conIEPS) com = comisiones(c, ids);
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
        if (conIEPS) {
            const Currency parte = d.ieps.share(d.saldo, d.total);
            asiento("Cargo", com.iepsCargo, parte, id);
            asiento("Abono", com.iepsAbono, parte, id);
        }
        asiento("Abono", d.cuenta, d.saldo, id);
        if (conIEPS) com.escribe(id, idFicha, movimiento, d.saldo.share(d.subtotal, d.total));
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

void BM_GuardarFicha300Facturas(benchmark::State &state, bool conIEPS) {
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    {
        std::optional<Ficha> f;
        bench::diezPrimero([&] { nuestro(*f); }, [&] { f = cargada(facturas(conIEPS)); });
    }
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            Ficha a = cargada(facturas(conIEPS));
            filas =
                bench::filasEscritas(demo.conn(), [&] { ours = std::min(ours, bench::segundos([&] { nuestro(a); })); });
            const auto b = facturas(conIEPS);
            filasBase = bench::filasEscritas(demo.conn(),
                                             [&] { bare = std::min(bare, bench::segundos([&] { base(b, conIEPS); })); });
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
BENCHMARK_CAPTURE(BM_GuardarFicha300Facturas, sin_ieps, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_GuardarFicha300Facturas, ieps_vendedor, true)->Unit(benchmark::kMillisecond)->Iterations(1);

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
