// The write-off of residual balances of 10,000 peso invoices in one press
// (each invoice's write-off, register row "Depuración" and its two ledger
// lines, under a movement number of its own, in a unit of work per
// invoice), against bare prepared statements writing the same rows in one
// transaction per invoice.  Goal: the write-off at least half as fast as the
// baseline.  Beside it, the retention relation of a year over 100,000
// supplier documents, a third of them paid by transfers through the
// payment save (so the relation reads their payment records too), against
// one hand-written query over the same rows: within twice its time.
// QV_BENCH_ROWS sets the number of invoices.
//
//   cmake --build build --target depuracion && build/bench/depuracion
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/depuracion
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "payments/GuardaPago.h"
#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "platform/db/MemTable.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "reports/DepuracionSaldos.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace qv;

namespace {

bench::DemoBench demo;
int idCliente = 0, idCuentaCliente = 0, pesos = 0, idDiferencias = 0, serie = 0;

void prepara() {
    demo.abre();
    const bench::DemoBench::Cliente cliente = demo.cliente();
    idCliente = cliente.id;
    idCuentaCliente = cliente.idCuenta;
    pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    const int gastos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    idDiferencias = func->IDSubCuentaPorNomFijo(gastos, QStringLiteral("Diferencias"));
    if (idDiferencias <= 0)
        idDiferencias = func->AltaSubCtas(gastos, 0, QStringLiteral("Diferencias"), false, false, false, false);
    if (idDiferencias <= 0) qFatal("sin cuenta de Diferencias: %s", qPrintable(func->MensajeError));
    // The movement counter's row is written by the first number ever taken: take it here, so the first
    // measured write-off writes the same rows as every later one and as its bare side.
    func->SiguienteNumMovimiento();
}

// Open peso invoices of 116.00 with 0.50 left, in one series per run, each
// with its "Alta" register row; their ids in number order.  The register
// rows and the ids are written and read once for the whole series, through
// the unique index of the customers' invoice numbers: a lookup per invoice
// read the whole table each time, and made the set-up, not the write-off,
// the bulk of the run.
std::vector<int> facturas(int n) {
    auto &c = demo.conn();
    ++serie;
    const QString s = QStringLiteral("W%1").arg(serie);
    db::Transaction t(c);
    db::Query f(c, QStringLiteral(
                       "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, tipofactura, "
                       "tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, fechafactura, "
                       "totalpagar, cantidadpagada, saldoapagar, estadofactura, estadoregistro) VALUES (1, 1, :c, 2, "
                       "'CLIENTE', 'Cliente', 'ingreso', :s, :n, :nc, 1, :m, '2024-05-02 09:00:00', 1160000, 1155000, "
                       "5000, 'Activo', 'Pendiente de pago')"));
    for (int k = 1; k <= n; ++k) {
        f.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), k);
        f.bind(QStringLiteral("nc"), s + QString::number(k)).bind(QStringLiteral("m"), pesos).exec();
    }
    const QString deLaSerie = QStringLiteral(
        " FROM facturas WHERE idempresa = 1 AND tipofactura = 'Cliente' AND eselectronica = 1 AND serie = :s "
        "AND numfactura > 0 ORDER BY numfactura");
    db::Query r(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                  "tiporegistro, saldoapagar, saldonuevo) SELECT idfactura, '2024-05-02 09:00:00', "
                                  "'Pendiente de pago', 'Alta', 1160000, 1160000") +
                       deLaSerie);
    r.bind(QStringLiteral("s"), s).exec();
    std::vector<int> ids;
    ids.reserve(std::size_t(n));
    db::Query id(c, QStringLiteral("SELECT idfactura") + deLaSerie);
    id.bind(QStringLiteral("s"), s);
    id.setFetchWhole(true);
    for (id.open(); !id.eof(); id.next()) ids.push_back(id.field(QStringLiteral("idfactura")).asInteger());
    id.close();
    t.commit();
    if (int(ids.size()) != n) qFatal("la serie %s dio %d facturas de %d", qPrintable(s), int(ids.size()), n);
    return ids;
}

void nuestro(const std::vector<int> &ids) {
    QList<DepuracionSaldos::Factura> lista;
    lista.reserve(qsizetype(ids.size()));
    for (int id : ids) {
        DepuracionSaldos::Factura f;
        f.idFactura = id;
        f.referencia = QString::number(id);
        f.tipoMoneda = QStringLiteral("Pesos");
        f.tipoCambio = Rate(1);
        f.total = Currency::fromString(QStringLiteral("116"));
        f.saldo = f.importe = Currency::fromString(QStringLiteral("0.50"));
        f.idCliente = idCliente;
        f.idMoneda = pesos;
        f.idCtaCliente = idCuentaCliente;
        lista << f;
    }
    DepuracionSaldos d(true);
    d.Fecha = QDate(2024, 6, 10);
    d.IDCuentaDiferencias = idDiferencias;
    d.Aplica(lista);
    if (d.HuboError) qFatal("%s", qPrintable(d.MensajeDepuracion));
}

// The same rows as bare prepared statements, one transaction per invoice:
// the movement number, the write-off, the register row and the invoice's
// balance, the two ledger lines.  On PostgreSQL the statements go in the
// server's pipeline mode: the number, the write-off and its id in one wait,
// the rest in another before the commit.
void base(const std::vector<int> &ids) {
    auto &c = demo.conn();
    const QDateTime fecha(QDate(2024, 6, 10), QTime(0, 0));
    const Currency importe = Currency::fromString(QStringLiteral("0.50"));
    db::Query numero(c, QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 AS n FROM contabilidad"));
    db::Query dep(c, QStringLiteral("INSERT INTO \"depuracion saldos\" (idfactura, idmoneda, tipocambio, fecha, "
                                    "cantidadpagada, idcuentadepuracion, usuario) VALUES (:f, :m, 10000000000, :fe, "
                                    ":i, :c, 'bench')"));
    db::Query idDep(c, QStringLiteral("SELECT MAX(iddepuracionsaldos) AS d FROM \"depuracion saldos\" "
                                      "WHERE idfactura = :f"));
    db::Query reg(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                    "tiporegistro, formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, "
                                    "iddocumento, documento) VALUES (:f, :fe, 'Pagado', 'Abono', 'Depuración', :i, 0, "
                                    ":i, 0, :d, 'Depura')"));
    db::Query fac(c, QStringLiteral("UPDATE facturas SET cantidadpagada = cantidadpagada + :i, saldoapagar = 0, "
                                    "estadoregistro = 'Pagado' WHERE idfactura = :f"));
    db::Query conta(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                      "idcuentacontable, importe, fecha, ejercicio, mes, iddocumento, documento, "
                                      "iddocumentoref, documentoref, descripcion) VALUES (1, :m, :t, :c, :i, :fe, "
                                      "2024, 6, :f, 'Fac', :d, 'Depura', 'Depuracion de saldos')"));
    for (int id : ids) {
        db::Transaction t(c);
        db::Answer n, escrita;
        {
            db::Pipeline envio(c);
            n = db::queueAnswer(numero);
            dep.bind(QStringLiteral("f"), id)
                .bind(QStringLiteral("m"), pesos)
                .bind(QStringLiteral("fe"), QVariant(fecha));
            dep.bind(QStringLiteral("i"), importe).bind(QStringLiteral("c"), idDiferencias);
            db::queue(dep);
            idDep.bind(QStringLiteral("f"), id);
            escrita = db::queueAnswer(idDep);
            envio.finish();
        }
        const qint64 mov = n.field(QStringLiteral("n")).asInt64();
        const qint64 d = escrita.field(QStringLiteral("d")).asInt64();
        db::Pipeline envio(c);
        reg.bind(QStringLiteral("f"), id)
            .bind(QStringLiteral("fe"), QVariant(fecha))
            .bind(QStringLiteral("i"), importe);
        reg.bind(QStringLiteral("d"), d);
        db::queue(reg);
        fac.bind(QStringLiteral("i"), importe).bind(QStringLiteral("f"), id);
        db::queue(fac);
        for (const auto &[tipo, cuenta] : {std::pair{"Cargo", idDiferencias}, std::pair{"Abono", idCuentaCliente}}) {
            conta.bind(QStringLiteral("m"), mov).bind(QStringLiteral("t"), QString::fromLatin1(tipo));
            conta.bind(QStringLiteral("c"), cuenta).bind(QStringLiteral("i"), importe);
            conta.bind(QStringLiteral("fe"), QVariant(fecha)).bind(QStringLiteral("f"), id);
            conta.bind(QStringLiteral("d"), d);
            db::queue(conta);
        }
        envio.finish();
        t.commit();
    }
}

void BM_Depuracion(benchmark::State &state) {
    const int n = bench::filasBench(10000);
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    // The ten-run mode's runs, each on invoices of its own.
    std::vector<int> lote;
    bench::diezPrimero([&] { nuestro(lote); }, [&] { lote = facturas(n); });
    for (auto _ : state) {
        const auto a = facturas(n);
        filas = bench::filasEscritas(demo.conn(), [&] { ours = bench::segundos([&] { nuestro(a); }); });
        const auto b = facturas(n);
        filasBase = bench::filasEscritas(demo.conn(), [&] { bare = bench::segundos([&] { base(b); }); });
    }
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    const double razon = bare / ours;  // our rate over the baseline's
    state.counters["razon"] = razon;
    state.counters["depuracion_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_Depuracion)->Unit(benchmark::kMillisecond)->Iterations(1);

int proveedor = 0;

// The invoice rows of a payment, without its window.
class PanelFacturas : public payments::PanelPago {
public:
    QVector<payments::FilaFactura> filas;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return {}; }
    void limpia() override {}
    bool valida(payments::Pago &) override { return true; }
    void contabiliza(payments::Pago &p) override { payments::ContabilizarFacturas(p, filas); }
};

// Every third document paid whole by the supplier's transfers from the
// demo's bank account, a hundred documents a transfer, through the payment
// save: its header and bank line, each document's payment register row,
// payment line and movements.  Gives the documents paid.
int pagaUnTercio() {
    auto &c = demo.conn();
    const auto uno = [&c](const QString &sql) {
        db::Query q(c, sql);
        q.bind(QStringLiteral("p"), proveedor);
        q.open();
        return q.eof() ? 0 : q.value(0).toInt();
    };
    const int banco = demo.cuentaBanco();
    const int cuentaProveedor =
        uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE idproveedor = :p AND :p > 0"));
    db::Query rfc(c, QStringLiteral("SELECT rfc FROM proveedores WHERE idproveedor = :p"));
    rfc.bind(QStringLiteral("p"), proveedor);
    rfc.open();
    const int idRFC = func->BuscaRFC(rfc.value(0).toString());
    rfc.close();
    if (banco <= 0 || cuentaProveedor <= 0) qFatal("sin banco o sin cuenta del proveedor para los pagos");
    std::vector<payments::FilaFactura> filas;
    {
        db::Query q(c, QStringLiteral("SELECT idfactura, numfaccomp, fechafactura, totalpagar, iva FROM facturas "
                                      "WHERE serie = 'RT' AND idproveedor = :p AND numfactura % 3 = 0 "
                                      "ORDER BY numfactura"));
        q.bind(QStringLiteral("p"), proveedor);
        q.setFetchWhole(true);
        for (q.open(); !q.eof(); q.next()) {
            payments::FilaFactura f;
            f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
            f.numero = q.field(QStringLiteral("numfaccomp")).asString();
            f.fecha = q.field(QStringLiteral("fechafactura")).asDateTime().date();
            f.total = f.saldo = f.pagado = q.field(QStringLiteral("totalpagar")).asCurrency();
            f.ivaFactura = q.field(QStringLiteral("iva")).asCurrency();
            f.subCtaIVA = QStringLiteral("16");
            f.idProveedor = proveedor;
            f.idCtaProveedor = cuentaProveedor;
            f.idRFC = idRFC;
            filas.push_back(f);
        }
    }
    constexpr int kPorPago = 100;
    const payments::CuentasPago cuentas = payments::CuentasPago::Busca();
    for (std::size_t desde = 0, n = 1; desde < filas.size(); desde += kPorPago, ++n) {
        PanelFacturas panel;
        Currency total;
        for (std::size_t i = desde; i < std::min(filas.size(), desde + kPorPago); ++i) {
            panel.filas << filas[i];
            total += filas[i].pagado;
        }
        payments::Pago p;
        p.IDBancoCuenta = banco;
        p.TipoMonedaBanco = QStringLiteral("Pesos");
        p.TipoCheque = QStringLiteral("Transferencia");
        p.NumCheque = int(90000 + n);
        p.Mes2Texto = QStringLiteral("12");
        p.FechaCaptura = p.FechaCheque = QDate(2023, 12, 29).startOfDay();
        p.Ejercicio = 2023;
        p.Mes = 12;
        p.ImporteCheque = total;
        p.Beneficiario = QStringLiteral("PROVEEDOR");
        p.IDProveedor = proveedor;
        p.IDRFC = idRFC;
        p.Cuentas = cuentas;
        payments::GuardaPago g;
        if (!g.Guarda(p, {&panel})) qFatal("%s", qPrintable(p.Avisos.join(u' ') + p.Errores));
    }
    return int(filas.size());
}

// Supplier documents of 2023 with retentions (and their own register row),
// once per run of the relation; a third of them paid.
int documentosConRetenciones(int n) {
    auto &c = demo.conn();
    {
        db::Query q(c, QStringLiteral("SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1"));
        q.open();
        proveedor = q.value(0).toInt();
    }
    {
        db::Transaction t(c);
        db::Query f(c,
                    QStringLiteral(
                        "INSERT INTO facturas (idempresa, idsucursal, idproveedor, numproveedor, nomproveedor, "
                        "rfcproveedor, tipofactura, tipocomprobante, serie, numfactura, numfaccomp, idmoneda, "
                        "fechafactura, subtotal, iva, subtotalantret, retiva, retisr, tieneretenciones, totalpagar, "
                        "cantidadpagada, saldoapagar, estadofactura, estadoregistro) VALUES (1, 1, :p, 1, "
                        "'PROVEEDOR', 'XAXX010101000', 'Proveedor', 'ingreso', 'RT', :n, :nc, :m, :fe, 10000000, "
                        "1600000, 11600000, 1066700, 1000000, 1, 9533300, 0, 9533300, 'Activo', 'Pendiente de pago')"));
        db::Query r(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                      "tiporegistro, saldoapagar, saldonuevo, estadoregistropago) SELECT idfactura, "
                                      "fechafactura, 'Pendiente de pago', 'Alta', totalpagar, totalpagar, 'Activo' "
                                      "FROM facturas WHERE serie = 'RT'"));
        for (int k = 1; k <= n; ++k) {
            f.bind(QStringLiteral("p"), proveedor).bind(QStringLiteral("n"), k);
            f.bind(QStringLiteral("nc"), QStringLiteral("RT%1").arg(k)).bind(QStringLiteral("m"), pesos);
            f.bind(QStringLiteral("fe"), QVariant(QDateTime(QDate(2023, 1 + k % 12, 1 + k % 28), QTime(9, 0)))).exec();
        }
        r.exec();
        t.commit();
    }
    const int pagadas = pagaUnTercio();
    c.execute(c.engine() == db::Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return pagadas;
}

// The relation's rows.
qint64 relacion() {
    db::StoredProc sp(demo.conn(), QStringLiteral("stpGenRepRetencionesProv;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pMesIni"), 1)
        .setParam(QStringLiteral("pMesFin"), 12)
        .setParam(QStringLiteral("pEjercicio"), 2023)
        .setParam(QStringLiteral("pFecha"), QDateTime(QDate(2023, 12, 31), QTime(0, 0)))
        .setParam(QStringLiteral("pTipoReporte"), QStringLiteral("TODOS"))
        .setParam(QStringLiteral("pTipoPeriodo"), QStringLiteral("Por Periodo"))
        .setParam(QStringLiteral("pPorEdoCta"), false);
    sp.execute();
    return sp.rows().rowCount();
}

// One query over the same rows: the documents of the year with retentions,
// their register rows by party and, for a payment, its transfer or cheque
// with its bank; its rows handed over as a table of their values, as the
// relation hands its own (the plain read of every column of every row), its
// dates as the days the relation gives.
qint64 consultaBase() {
    db::Query q(demo.conn(),
                QStringLiteral("SELECT f.rfcproveedor, f.nomproveedor, date(f.fechafactura), f.numfaccomp, f.subtotal, "
                               "f.iva, f.subtotalantret, f.retiva, f.retisr, f.totalpagar, f.saldoapagar, "
                               "r.tiporegistro, r.formapago, r.cantidadpagada, date(r.fecharegistro), b.nombanco, "
                               "ch.numcheque, ch.numchequecomp, ch.tipocheque FROM facturas f "
                               "JOIN \"facturas registro\" r ON r.idfactura = f.idfactura "
                               "LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0 "
                               "LEFT JOIN \"bancos cuentas\" b ON b.idcuentacontable = ch.idbancocuenta "
                               "WHERE f.idempresa = 1 AND f.idsucursal = 1 AND f.tipofactura = 'Proveedor' "
                               "AND f.estadofactura <> 'Cancelado' AND (f.retiva > 0 OR f.retisr > 0) "
                               "AND (r.tiporegistro = 'Alta' OR r.estadoregistropago <> 'Cancelado') "
                               "AND f.fechafactura >= :d AND f.fechafactura < :h ORDER BY f.nomproveedor, "
                               "f.rfcproveedor, f.fechafactura, f.idfactura, r.idfacturaregistro"));
    q.bind(QStringLiteral("d"), QDate(2023, 1, 1)).bind(QStringLiteral("h"), QDate(2024, 1, 1));
    q.setFetchWhole(true);
    q.open();
    db::MemTable filas;
    q.fetchAll(filas);
    return filas.rowCount();
}

void BM_RelacionRetenciones(benchmark::State &state) {
    static int pagadas = -1;
    if (pagadas < 0) pagadas = documentosConRetenciones(bench::filasBench(100000));
    double ours = 1e9, bare = 1e9;
    qint64 filas = 0, filasBase = 0;
    for (auto _ : state)
        std::tie(ours, bare) = bench::compara([&] { filas = relacion(); }, [&] { filasBase = consultaBase(); });
    // Both sides read every document's own row and each payment's.
    if (pagadas == 0 || filas != filasBase) {
        state.SkipWithError(qPrintable(QStringLiteral("la relación dio %1 filas y la consulta %2, con %3 documentos "
                                                      "pagados")
                                           .arg(filas)
                                           .arg(filasBase)
                                           .arg(pagadas)));
        return;
    }
    state.counters["pagadas"] = pagadas;
    state.counters["filas_leidas"] = double(filas);
    const double razon = ours / bare;  // our time over the baseline's
    state.counters["razon"] = razon;
    state.counters["relacion_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 2.0, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_RelacionRetenciones)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] { prepara(); }, [] { demo.cierra(); });
}
