// The records of one invoice (header, ten lines, a register row, the stamp)
// saved as one unit of work through the wrappers and their procedures, as a
// ratio to bare prepared INSERTs of the same rows in one commit (on
// PostgreSQL the rows after the header's sent together in the server's
// pipeline mode).  The rows each side writes are counted on its second run,
// outside the timing, and printed beside the ratio.  Goal: at least half the
// rate of the bare INSERTs on either engine.
//
//   cmake --build build --target facturas_bench && build/bench/facturas_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/facturas_bench
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::db;

namespace {

// Sets the number of detail lines on both sides and scales the header amounts, so header and lines
// agree when it changes. With 10, the header's subtotal is 10 × 1000000 = 10000000 raw.
constexpr int Lineas = 10;

// What one engine's benchmark keeps between runs: on top of the opened firm, the query and
// procedure objects that the program's globals point at, and the id of the one customer that
// invoices are written for.
struct Firma : bench::FirmaBench {
    std::unique_ptr<Tqry> qry;
    std::unique_ptr<Tstp> stp;
    int cliente = 0;
    // Invoices saved so far: a repetition carries on numbering after them.
    int facturas = 0;
};

// Index 0 is SQLite, 1 is PostgreSQL. They live for the whole program, so a repeated run finds its
// database already open and filled.
Firma firmas[2];

// Opens the engine's firm on the first call only, then points the program's globals at it on every
// call. The wrappers work through those globals, so a benchmark must call this before porWrappers;
// otherwise they could still point at the other engine's firm.
Firma &firma(bool pg) {
    Firma &f = firmas[pg ? 1 : 0];
    if (!f.dbm) {
        procedures::registerAll();
        f.abre(QStringLiteral("bench_fact"), pg);
        f.dbm->IDSucursal = 0;
        f.dbm->NomUsuario = QStringLiteral("bench");
        // The customer's number, name and RFC are repeated as literals in porWrappers and in
        // Directo, so a change here has to be made there too. The id is the database's choice and
        // is read back.
        Query c(f.dbm->cnnAdministrativo,
                QStringLiteral("INSERT INTO clientes (idempresa, numcliente, idmoneda, nomcliente, rfc) "
                               "VALUES (1, 900, 1, 'CLIENTE BENCH', 'XAXX010101000') RETURNING idcliente"));
        c.open();
        f.cliente = c.field(QStringLiteral("idcliente")).asInteger();
    }
    dbmAdministrativo = f.dbm.get();
    if (!f.qry) {
        f.qry = std::make_unique<Tqry>();
        f.stp = std::make_unique<Tstp>();
    }
    func = f.f.get();
    qry = f.qry.get();
    stp = f.stp.get();
    return f;
}

// A fixed date, so that both sides write the same values on every run.
const QDateTime Fecha(QDate(2024, 6, 3), QTime(10, 0));

// Saves invoice n through the wrappers in one transaction: header, lines, a payment in the
// register, then the stamp. The header goes first because its id keys the rest. A wrapper reports
// failure with a result of zero or less and leaves its text in MensajeError; the throw then skips
// the commit.
void porWrappers(Firma &f, int n) {
    Transaction op(f.dbm->cnnAdministrativo);
    Tfunc::FacturaMaestro m;
    m.idEmpresa = 1;
    m.idCliente = f.cliente;
    m.numCliente = 900;
    m.nomCliente = QStringLiteral("CLIENTE BENCH");
    m.rfcCliente = QStringLiteral("XAXX010101000");
    m.tipoPago = QStringLiteral("PPD");
    m.tipoFactura = QStringLiteral("Cliente");
    // n counts from zero, so the first invoice is number 1. The direct side uses the same n + 1
    // but series D instead of B, which keeps the two sets of invoices apart.
    m.numFactura = n + 1;
    m.idMoneda = m.idMonedaPago = 1;
    m.fechaFactura = Fecha;
    // Raw amounts carry four decimals: ten lines give 10000000 (1000.00) as subtotal, 1600000
    // (160.00) as IVA and 11600000 (1160.00) as total.
    m.subtotal = m.importe = Currency::fromRaw(Lineas * 1000000);
    m.iva = Currency::fromRaw(Lineas * 160000);
    m.totalPagar = m.subtotalAntRet = m.subtotal + m.iva;
    m.serie = QStringLiteral("B");
    m.version = QStringLiteral("4.0");
    m.tipoComprobante = QStringLiteral("ingreso");
    m.esElectronica = true;
    const int id = func->AltaFacturaMaestroElec(m);
    if (id <= 0) throw std::runtime_error(func->MensajeError.toStdString());
    // The lines go in one call, as the invoice window saves them: the
    // invoice written in this unit has no line yet, so they take 1, 2, ...
    std::vector<Tfunc::LineaFacturaElec> lineas(Lineas);
    for (int i = 0; i < Lineas; ++i) {
        Tfunc::FacturaDetalle &d = lineas[i].detalle;
        d.idFactura = id;
        d.descripcion = QStringLiteral("Concepto %1").arg(i);
        // One unit at 100 gives an amount of 100 (raw 1000000); 16% IVA adds 16 (raw 160000), so
        // the line totals 116. Ten such lines make up the header's 1160.
        d.precioUnitario = qv::Rate(100);
        d.cantidad = Currency::fromRaw(10000);
        d.importe = d.subtotal = Currency::fromRaw(1000000);
        d.porcentajeIVA = Currency::fromRaw(160000);
        d.iva = Currency::fromRaw(160000);
        d.totalPagar = d.subtotalAntRet = d.subtotal + d.iva;
        d.fechaRegistro = Fecha;
        d.usuario = QStringLiteral("bench");
    }
    std::vector<Tfunc::IdsLineaFactura> ids;
    if (func->AltaFacturaDetallesElec(id, lineas, ids, nullptr, false, true) <= 0) throw std::runtime_error(func->MensajeError.toStdString());
    Tfunc::FacturaRegistro r;
    r.idFactura = id;
    r.fechaRegistro = Fecha;
    // A payment of 10.00 (raw 100000) lowers the balance from 1160.00 to 1150.00, raw 11500000.
    // The direct side has the same payment written into its SQL.
    r.cantidadPagada = Currency::fromRaw(100000);
    r.saldoAnterior = m.totalPagar;
    r.saldoNuevo = r.saldoaPagar = m.totalPagar - r.cantidadPagada;
    r.estadoRegistro = QStringLiteral("Pendiente de pago");
    r.formaPago = QStringLiteral("Ficha");
    if (func->AltaFacturaRegistro(r) <= 0) throw std::runtime_error(func->MensajeError.toStdString());
    // The UUID is made unique by n, and its W keeps it apart from the D of the direct side.
    if (func->AltaFacturaTimbrado(id, 1, 0, QStringLiteral("4.0"), QStringLiteral("UUID-W-%1").arg(n),
                                  QStringLiteral("2024-06-03T10:00:01"), QStringLiteral("sello"),
                                  QStringLiteral("00001000000500000000"), QStringLiteral("sellosat")) <= 0)
        throw std::runtime_error(func->MensajeError.toStdString());
    op.commit();
}

// The bare statements, built once per benchmark run and bound again for each invoice, so the
// baseline does not build its SQL text anew each time. The literal amounts are the raw figures
// porWrappers passes to fromRaw; the two must be changed together or the sides stop writing the
// same data.
struct Directo {
    explicit Directo(Connection &c)
        : maestro(c, QStringLiteral(
                         "INSERT INTO facturas (idempresa, idcliente, numcliente, nomcliente, rfccliente, tipopago, "
                         "tipofactura, numfactura, numfaccomp, idmoneda, idmonedapago, fechafactura, fechavenc, "
                         "subtotal, importe, iva, subtotalantret, totalpagar, cantidadpagada, saldoapagar, serie, "
                         "version, tipocomprobante, eselectronica, estadoregistro, uuid, usuario) VALUES (1, :c, 900, "
                         "'CLIENTE BENCH', 'XAXX010101000', 'PPD', 'Cliente', :n, :fc, 1, 1, :f, :f, :s, :s, :i, "
                         ":t, :t, 100000, :sa, 'D', '4.0', 'ingreso', 1, 'Pendiente de pago', :u, 'bench') "
                         "RETURNING idfactura")),
          alta(c, QStringLiteral(
                      "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, "
                      "cantidadpagada, saldoapagar, saldoanterior, saldonuevo, usuario) VALUES (:f, :fr, "
                      "'Pendiente de pago', 'Alta', 0, :t, :t, :t, 'bench')")),
          detalle(c, QStringLiteral(
                         "INSERT INTO \"facturas detalles\" (idfactura, numpartida, descripcion, preciounitario, "
                         "cantidad, importe, subtotal, porcentajeiva, iva, subtotalantret, totalpagar, "
                         "tipomovimiento, fecharegistro, usuario) VALUES (:f, :p, :d, 1000000, 10000, 1000000, "
                         "1000000, 160000, 160000, 1160000, 1160000, 'Salida', :fr, 'bench')")),
          registro(c, QStringLiteral(
                          "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, "
                          "formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, usuario) VALUES (:f, "
                          ":fr, 'Pendiente de pago', 'Abono', 'Ficha', 100000, :s, :t, :s, 'bench')")),
          timbrado(c, QStringLiteral(
                          "INSERT INTO \"facturas timbrado\" (idfactura, idpac, idempresafolio, version, uuid, "
                          "fechatimbrado, sellocfd, nocertificadosat, sellosat, usuario) VALUES (:f, 1, 0, '4.0', :u, "
                          "'2024-06-03T10:00:01', 'sello', '00001000000500000000', 'sellosat', 'bench')")),
          ultimo(c, QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT MAX(idfacturaregistro) FROM "
                                   "\"facturas registro\" WHERE idfactura = :f) WHERE idfactura = :f")) {}
    Query maestro, alta, detalle, registro, timbrado, ultimo;
};

// Writes invoice n with the bare statements in one transaction, as the counterpart of porWrappers.
// It adds 14 rows: the header, the opening register row, ten lines, the payment row and the stamp;
// the closing UPDATE adds none.
void directo(Firma &f, Directo &d, int n) {
    Transaction op(f.dbm->cnnAdministrativo);
    const Currency subtotal = Currency::fromRaw(Lineas * 1000000), iva = Currency::fromRaw(Lineas * 160000);
    d.maestro.bind(QStringLiteral("c"), f.cliente)
        .bind(QStringLiteral("n"), n + 1)
        .bind(QStringLiteral("fc"), QStringLiteral("D%1").arg(n + 1))
        .bind(QStringLiteral("f"), QVariant(Fecha))
        .bind(QStringLiteral("s"), subtotal)
        .bind(QStringLiteral("i"), iva)
        .bind(QStringLiteral("t"), subtotal + iva)
        .bind(QStringLiteral("sa"), subtotal + iva - Currency::fromRaw(100000))
        .bind(QStringLiteral("u"), QStringLiteral("UUID-D-%1").arg(n));
    d.maestro.open();
    const int id = d.maestro.field(QStringLiteral("idfactura")).asInteger();
    // The header's result is released once its id is read, before the other statements are sent
    // and before the next invoice runs this one again.
    d.maestro.close();
    // The header (its balance, payment and UUID already in it) gives its id;
    // the rest reads nothing back and goes together: the register's opening
    // row, the lines, the payment row, the stamp and the invoice's link to
    // its last register row.
    Pipeline envio(f.dbm->cnnAdministrativo);
    d.alta.bind(QStringLiteral("f"), id)
        .bind(QStringLiteral("fr"), QVariant(Fecha))
        .bind(QStringLiteral("t"), subtotal + iva);
    queue(d.alta);
    // One statement serves all the lines: each pass binds new values and queues it, which relies
    // on queue having taken the values before the next bind. Parts are numbered from 1,
    // descriptions from 0.
    for (int i = 0; i < Lineas; ++i) {
        d.detalle.bind(QStringLiteral("f"), id)
            .bind(QStringLiteral("p"), i + 1)
            .bind(QStringLiteral("d"), QStringLiteral("Concepto %1").arg(i))
            .bind(QStringLiteral("fr"), QVariant(Fecha));
        queue(d.detalle);
    }
    d.registro.bind(QStringLiteral("f"), id)
        .bind(QStringLiteral("fr"), QVariant(Fecha))
        .bind(QStringLiteral("t"), subtotal + iva)
        .bind(QStringLiteral("s"), subtotal + iva - Currency::fromRaw(100000));
    queue(d.registro);
    d.timbrado.bind(QStringLiteral("f"), id).bind(QStringLiteral("u"), QStringLiteral("UUID-D-%1").arg(n));
    queue(d.timbrado);
    // Queued after the payment row because it picks the highest register id of the invoice; any
    // earlier, it would link the opening row instead.
    d.ultimo.bind(QStringLiteral("f"), id);
    queue(d.ultimo);
    // The queued statements are completed before the commit, so that they belong to this
    // transaction.
    envio.finish();
    op.commit();
}

// Saves the same invoice number on both sides in turn, sums each side's time separately and
// reports the quotient of their rates. Without a server for the engine it returns before opening
// anything.
void BM_InvoiceRatio(benchmark::State &state, bool pg) {
    if (bench::sinServidor(state, pg)) return;
    Firma &f = firma(pg);
    Connection &c = f.dbm->cnnAdministrativo;
    Directo d(c);
    qint64 nsWrapper = 0, nsDirecto = 0, filas = 0, filasBase = 0;
    // These first saves advance the firm's counter, so primera is read after them and they stay
    // out of the rates.
    bench::diezPrimero([&] { porWrappers(f, f.facturas++); });
    const int primera = f.facturas;
    // A reference, so the increment at the end of each pass reaches the firm and a later
    // repetition does not reuse numbers or UUIDs.
    int &n = f.facturas;
    QElapsedTimer t;
    for (auto _ : state) {
        // The second invoice of each side is counted too, outside its time (the
        // first may add the numbering's counter row, once for the firm).
        const bool cuenta = n == primera + 1;
        qint64 antes = cuenta ? bench::filasTotales(c) : 0;
        // Alternated so both see the same table size and machine load.
        t.start();
        porWrappers(f, n);
        nsWrapper += t.nsecsElapsed();
        if (cuenta) {
            filas = bench::filasTotales(c) - antes;
            // Moves the starting count past the wrappers' rows, so the tables need not be counted
            // again before the direct side. From 100 rows, if the wrappers add 14, antes becomes
            // 114 and only what follows counts as the base's.
            antes += filas;
        }
        t.start();
        directo(f, d, n);
        nsDirecto += t.nsecsElapsed();
        if (cuenta) filasBase = bench::filasTotales(c) - antes;
        ++n;
    }
    // Both rates cover the same invoices, so the ratio is the direct time over the wrappers' time:
    // 1000 invoices in 2 s against 1.2 s give 500 and about 833 per second, a ratio of 0.6, which
    // meets the 0.5 goal.
    const double porW = (n - primera) / (nsWrapper / 1e9), porD = (n - primera) / (nsDirecto / 1e9);
    state.counters["wrapper_invoices_s"] = porW;
    state.counters["insert_invoices_s"] = porD;
    state.counters["ratio"] = porW / porD;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    bench::meta(state, porW / porD, 0.5, bench::Sentido::AlMenos);
}

// The fixed iteration count keeps table growth equal from run to run and guarantees the second
// pass, the one whose rows are counted.
BENCHMARK_CAPTURE(BM_InvoiceRatio, sqlite, false)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InvoiceRatio, postgres, true)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The globals point into the firms, so they are cleared before the firms go.
    func = nullptr;
    qry = nullptr;
    stp = nullptr;
    dbmAdministrativo = nullptr;
    // Empties the firms while the application object still exists; as statics they would otherwise
    // be destroyed only after main returns, when it is gone.
    for (Firma &f : firmas) f = Firma();
    return 0;
}
