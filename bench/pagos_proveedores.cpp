// Paying supplier invoices from the payment window.
//
// BM_TransferenciaTrescientasFacturas: a transfer paying 300 invoices of one
// supplier through the save (GuardaPago: header, bank line, per invoice its
// register, line, IVA transfer, IEPS share and supplier cargo, concept and
// balance test), against bare prepared statements writing the same rows in
// one transaction (the invoices read in one query, the writes sent together
// in the server's pipeline mode on PostgreSQL), measured in the same run; the
// rows each side wrote are counted before its rollback, outside the timing.
// Goal: the save at least half as fast as the bare statements (ratio base /
// ours >= 0.5).
//
// BM_FacturasPendientesDelProveedor: a supplier's pending invoices listed by
// the invoice panel (the query, the order, the list box) among 100,000
// supplier invoices, against one hand-written query reading the same rows.
// Goal: within twice the hand-written query (ratio ours / base <= 2).
//
// Each write run ends rolled back, so every run pays the same invoices.
//
//   cmake --build build --target pagos_proveedores && build/bench/pagos_proveedores
// PostgreSQL too: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/pagos_proveedores
#include "bench/DemoBench.h"
#include "bench/FacturasProveedorBench.h"
#include "bench/Filas.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "payments/GuardaPago.h"
#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "payments/TfrmPagoFacturas.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "ui_TfrmPagoFacturas.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <QElapsedTimer>
#include <QHash>

#include <functional>
#include <memory>

using namespace qv;
using qv::payments::FilaFactura;

namespace {

constexpr int kPagadas = 300;
constexpr int kFacturas = 100000;
constexpr int kProveedores = 200;

// The rows of the invoice grid, without a window.
class PanelFilasBench : public payments::PanelPago {
public:
    QVector<FilaFactura> filas;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return {}; }
    void limpia() override {}
    bool valida(payments::Pago &) override { return true; }
    void contabiliza(payments::Pago &p) override { payments::ContabilizarFacturas(p, filas); }
};

// The frame the invoice panel asks for (the listing reads none of it).
class MarcoBench : public payments::MarcoPago {
public:
    payments::Pago p;
    payments::Pago &pago() override { return p; }
    void CalculaSaldoPorAplicar() override {}
    Currency SaldoPorAplicar() const override { return {}; }
    Currency TipoCambioCapturado() const override { return {}; }
};

struct Firma : bench::DemoBench {
    int banco = 0, idProveedor = 0, idCtaProveedor = 0, idRFC = 0, iva = 0, ivaRec = 0, otros = 0;
    PanelFilasBench panel;
    MarcoBench marco;
    std::unique_ptr<TfrmPagoFacturas> lista;
};
Firma fi;

qint64 unoBench(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? 0 : q.value(0).toLongLong();
}

Firma &firma() {
    if (fi.abierta()) return fi;
    fi.abre();
    fi.f->Reloj = [] { return QDate(2024, 6, 30); };
    auto &cnn = fi.dbm->cnnAdministrativo;
    fi.banco = int(unoBench(cnn, QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1")));
    fi.idProveedor =
        int(unoBench(cnn, QStringLiteral("SELECT idproveedor FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
    fi.idCtaProveedor =
        int(unoBench(cnn, QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
    fi.idRFC = func->BuscaRFC(QStringLiteral("IIA040805DZ4"));
    fi.iva = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                         QStringLiteral("16"));
    fi.ivaRec =
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), QStringLiteral("16"));

    // 300 open invoices of the supplier of goods, then 100,000 more of 200
    // other supplier ids, half of them paid, in multi-row inserts.
    const qint64 base = bench::insertaFacturasProveedor(cnn, fi.idProveedor, kPagadas, kFacturas, kProveedores);
    for (int i = 1; i <= kPagadas; ++i) {
        FilaFactura f;
        f.fecha = QDate(2024, 6, 10);
        f.numero = QStringLiteral("P%1").arg(i);
        f.total = f.saldo = f.pagado = Currency(1160);
        f.ivaFactura = Currency(160);
        f.idFactura = int(base + i);
        f.subCtaIVA = QStringLiteral("16");
        f.idProveedor = fi.idProveedor;
        f.idCtaProveedor = fi.idCtaProveedor;
        f.idRFC = fi.idRFC;
        fi.panel.filas << f;
    }
    fi.marco.p.IDProveedor = fi.idProveedor;
    fi.lista = std::make_unique<TfrmPagoFacturas>(nullptr, fi.marco);
    return fi;
}

payments::Pago transferencia() {
    payments::Pago p;
    p.IDBancoCuenta = fi.banco;
    p.TipoMonedaBanco = QStringLiteral("Pesos");
    p.TipoCheque = QStringLiteral("Transferencia");
    p.NumCheque = 1;
    p.Mes2Texto = QStringLiteral("6");
    p.FechaCaptura = p.FechaCheque = QDate(2024, 6, 20).startOfDay();
    p.Ejercicio = 2024;
    p.Mes = 6;
    p.ImporteCheque = Currency(1160 * kPagadas);
    p.Beneficiario = QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES");
    p.IDRFC = fi.idRFC;
    p.Cuentas = payments::CuentasPago::Busca();
    return p;
}

// One run of `trabajo` in a transaction rolled back afterwards: its seconds
// (the transaction's start and rollback included) and, counted before the
// rollback and outside the time, the rows it wrote (QV_BENCH_DETALLE prints
// them by table).
double enTransaccion(const char *lado, const std::function<void()> &trabajo, qint64 &filas) {
    auto &cnn = fi.dbm->cnnAdministrativo;
    QElapsedTimer t;
    t.start();
    db::Transaction fuera(cnn);
    qint64 ns = t.nsecsElapsed();
    const auto antes = bench::filasPorTabla(cnn);
    t.start();
    trabajo();
    ns += t.nsecsElapsed();
    const auto despues = bench::filasPorTabla(cnn);
    filas = 0;
    for (auto it = despues.cbegin(); it != despues.cend(); ++it) filas += it.value() - antes.value(it.key());
    if (qEnvironmentVariableIsSet("QV_BENCH_DETALLE"))
        fprintf(stderr, "%s: %s\n", lado, qPrintable(bench::cambios(antes, despues).join(QStringLiteral(", "))));
    t.start();
    fuera.rollback();
    ns += t.nsecsElapsed();
    return ns / 1e9;
}

// The save path.
void nuestro() {
    payments::Pago p = transferencia();
    payments::GuardaPago g;
    if (!g.Guarda(p, {&fi.panel})) qFatal("%s", qPrintable(p.Avisos.join(u' ') + p.Errores));
}

// The same rows by bare prepared statements: the movement's number taken,
// the cheque written, the invoices read in one query, then the writes sent
// without waiting for each answer (a register row's id taken by the
// statements that name it, on the server).
void base() {
    auto &cnn = fi.dbm->cnnAdministrativo;
    const QDateTime fecha = QDate(2024, 6, 20).startOfDay();
    const int mov = int(db::Numbering::next(cnn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento")));
    db::Query cheque(cnn, QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, "
                                         "numcheque, ejercicio, mes, fecha, totalcheque, beneficiario, descripcion) "
                                         "VALUES (1, 1, :b, 'Transferencia', 1, 2024, 6, :f, :t, 'INDISTRIA', 'Tran') "
                                         "RETURNING idcheque"));
    cheque.bind(QStringLiteral("b"), fi.banco)
        .bind(QStringLiteral("f"), fecha)
        .bind(QStringLiteral("t"), Currency(1160 * kPagadas));
    cheque.open();
    const int idCheque = cheque.field(QStringLiteral("idcheque")).asInteger();
    cheque.close();
    struct Saldo {
        Currency saldo, total, iva;
    };
    QHash<int, Saldo> saldos;
    db::Query lee(cnn, QStringLiteral("SELECT idfactura, saldoapagar, totalpagar, iva FROM facturas WHERE idempresa = "
                                      "1 AND idproveedor = :p AND idfactura BETWEEN :a AND :b"));
    lee.bind(QStringLiteral("p"), fi.idProveedor)
        .bind(QStringLiteral("a"), fi.panel.filas.first().idFactura)
        .bind(QStringLiteral("b"), fi.panel.filas.last().idFactura);
    lee.setFetchWhole(true);
    for (lee.open(); !lee.eof(); lee.next())
        saldos.insert(
            lee.field(QStringLiteral("idfactura")).asInteger(),
            {lee.field(QStringLiteral("saldoapagar")).asCurrency(),
             lee.field(QStringLiteral("totalpagar")).asCurrency(), lee.field(QStringLiteral("iva")).asCurrency()});
    lee.close();
    db::Query conta(cnn,
                    QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                   "idcuentacontable, importe, iddocumento, documento, iddocumentoref, documentoref, "
                                   "tipopoliza, numpoliza, fecha, ejercicio, mes, idrfc, descripcion) VALUES (1, :n, "
                                   ":t, :c, :i, :d, :doc, :ch, 'CH', 'Tran', 1, :f, 2024, 6, :r, :desc)"));
    const auto mueve = [&](const char *tipo, int cuenta, Currency importe, int doc, const char *codigo) {
        conta.bind(QStringLiteral("n"), mov).bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        conta.bind(QStringLiteral("c"), cuenta).bind(QStringLiteral("i"), importe).bind(QStringLiteral("d"), doc);
        conta.bind(QStringLiteral("doc"), QString::fromLatin1(codigo)).bind(QStringLiteral("ch"), idCheque);
        conta.bind(QStringLiteral("f"), fecha).bind(QStringLiteral("r"), fi.idRFC);
        conta.bind(QStringLiteral("desc"), QStringLiteral("Fac"));
        db::queue(conta);
    };
    db::Query reg(cnn,
                  QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                 "tiporegistro, formapago, cantidadpagada, saldoapagar, saldoanterior, saldonuevo, "
                                 "idcheque) VALUES (:i, :f, 'Pagado', 'Abono', 'Cheque', :p, 0, :s, 0, :c)"));
    const QString ultimo =
        QStringLiteral("(SELECT MAX(idfacturaregistro) FROM \"facturas registro\" WHERE idfactura = :i)");
    db::Query fac(cnn, QStringLiteral("UPDATE facturas SET cantidadpagada = cantidadpagada + :p, saldoapagar = 0, "
                                      "estadoregistro = 'Pagado', idfacturaregistro = %1 WHERE idfactura = :i")
                           .arg(ultimo));
    db::Query det(cnn,
                  QStringLiteral("INSERT INTO \"cheques detalles\" (idcheque, idfactura, idfacturaregistro, "
                                 "idcuentacontable, cantidadpagada, referencia) VALUES (:c, :i, %1, :cta, :p, 'Fac')")
                      .arg(ultimo));
    db::Query alta(cnn, QStringLiteral("INSERT INTO \"cheques registro\" (idcheque, fecharegistro, tiporegistro, "
                                       "estadoregistro, usuario) VALUES (:c, :f, 'Alta', 'Activo', 'bench')"));
    db::Query enlace(cnn, QStringLiteral("UPDATE cheques SET idchequeregistro = (SELECT MAX(idchequeregistro) FROM "
                                         "\"cheques registro\" WHERE idcheque = :c) WHERE idcheque = :c"));
    {
        db::Pipeline envio(cnn);
        alta.bind(QStringLiteral("c"), idCheque).bind(QStringLiteral("f"), fecha);
        db::queue(alta);
        enlace.bind(QStringLiteral("c"), idCheque);
        db::queue(enlace);
        mueve("Abono", fi.banco, Currency(1160 * kPagadas), idCheque, "CH");
        for (const FilaFactura &f : fi.panel.filas) {
            const Saldo s = saldos.value(f.idFactura);
            reg.bind(QStringLiteral("i"), f.idFactura).bind(QStringLiteral("f"), fecha);
            reg.bind(QStringLiteral("p"), s.saldo).bind(QStringLiteral("s"), s.saldo);
            reg.bind(QStringLiteral("c"), idCheque);
            db::queue(reg);
            fac.bind(QStringLiteral("p"), s.saldo).bind(QStringLiteral("i"), f.idFactura);
            db::queue(fac);
            det.bind(QStringLiteral("c"), idCheque).bind(QStringLiteral("i"), f.idFactura);
            det.bind(QStringLiteral("cta"), fi.idCtaProveedor).bind(QStringLiteral("p"), s.saldo);
            db::queue(det);
            const Currency v = s.iva.share(s.saldo, s.total).rounded(2);
            mueve("Abono", fi.iva, v, f.idFactura, "Fac");
            mueve("Cargo", fi.ivaRec, v, f.idFactura, "Fac");
            mueve("Cargo", fi.idCtaProveedor, s.saldo, f.idFactura, "Fac");
        }
        envio.finish();
    }
    db::Query suma(cnn, QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE nummovimiento = :n"));
    suma.bind(QStringLiteral("n"), mov);
    suma.open();
}

void BM_TransferenciaTrescientasFacturas(benchmark::State &state) {
    firma();
    double a = 1e9, b = 1e9;
    qint64 filas = 0, filasBase = 0;
    // The ten-run mode's runs, each undone as the timed ones are.
    bench::diezPrimero([&] { enTransaccion("programa", nuestro, filas); });
    for (auto _ : state) {
        // Alternated, the smaller of three runs of each.
        for (int i = 0; i < 3; ++i) {
            a = std::min(a, enTransaccion("programa", nuestro, filas));
            b = std::min(b, enTransaccion("base", base, filasBase));
        }
    }
    const double ratio = b / a;
    state.counters["nuestro_ms"] = a * 1000;
    state.counters["base_ms"] = b * 1000;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    state.counters["ratio"] = ratio;  // base / ours
    bench::meta(state, ratio, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_TransferenciaTrescientasFacturas)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FacturasPendientesDelProveedor(benchmark::State &state) {
    firma();
    const auto lista = [] { fi.lista->beneficiarioCambio(); };
    const auto consulta = [] {
        db::Query q(
            fi.dbm->cnnAdministrativo,
            QStringLiteral("SELECT idfactura, numfaccomp FROM facturas WHERE idproveedor = :p AND tipofactura = "
                           "'Proveedor' AND estadoregistro = 'Pendiente de pago' ORDER BY fechafactura, serie, "
                           "numfactura"));
        q.bind(QStringLiteral("p"), fi.idProveedor);
        QStringList v;
        for (q.open(); !q.eof(); q.next()) v << q.value(1).toString();
    };
    double ratio = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::comparaContando(state, fi.dbm->cnnAdministrativo, lista, consulta);
        ratio = a / b;
        state.counters["nuestro_ms"] = a * 1000;
        state.counters["base_ms"] = b * 1000;
    }
    state.counters["facturas"] = fi.lista->ui->lbxFacturas->count();
    state.counters["ratio"] = ratio;  // ours / base
    bench::meta(state, ratio, 2.0, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_FacturasPendientesDelProveedor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        firma();
    } catch (const qv::db::DbError &e) {
        fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.lista.reset();
    fi.cierra();
    return 0;
}
