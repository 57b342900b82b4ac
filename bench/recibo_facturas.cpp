// The payment-receipt window's invoice picker: choosing a customer in "Por
// Cliente" lists that customer's invoices with a balance (and loads the
// customer), among 100,000 invoices of 200 customers (500 each) added to the
// demo firm, half of them paid.
// Goal: under half a second.
//
//   cmake --build build --target recibo_facturas && build/bench/recibo_facturas
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/recibo_facturas
#include "bench/DemoBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

using namespace qv;

namespace {

constexpr int kFacturas = 100000;
constexpr int kClientes = 200;

// The demo firm logged in, with the window over it.
struct Firma : bench::DemoBench {
    std::unique_ptr<TfrmAltaFacPagosV33> w;
    int indice = 0;  // the customer's entry in the picker's list
};

Firma fi;

Firma &firma() {
    if (fi.w) return fi;
    fi.abre();
    auto &cnn = fi.dbm->cnnAdministrativo;
    const int pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    db::Transaction t(cnn);
    // Customers and invoices in batches of multi-row inserts with explicit
    // ids, in one transaction.
    qint64 baseCte = 0, baseFac = 0;
    {
        db::Query m(cnn, QStringLiteral("SELECT COALESCE(MAX(idcliente), 0) AS m FROM clientes"));
        m.open();
        baseCte = m.field(QStringLiteral("m")).asInt64();
        db::Query n(cnn, QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) AS m FROM facturas"));
        n.open();
        baseFac = n.field(QStringLiteral("m")).asInt64();
    }
    for (int c = 1; c <= kClientes; ++c) {
        db::Query cte(cnn, QStringLiteral("INSERT INTO clientes (idcliente, idempresa, idsucursal, numcliente, "
                                          "nomcliente, rfc, tipocliente, idmoneda) VALUES (:id, 1, 1, :n, :nom, :rfc, "
                                          "'Cliente', :m)"));
        cte.bind(QStringLiteral("id"), baseCte + c).bind(QStringLiteral("n"), 1000 + c);
        cte.bind(QStringLiteral("nom"), QStringLiteral("CLIENTE %1").arg(c, 4, 10, QLatin1Char('0')));
        cte.bind(QStringLiteral("rfc"), QStringLiteral("CLI%1AB1").arg(c, 6, 10, QLatin1Char('0')));
        cte.bind(QStringLiteral("m"), pesos).exec();
    }
    constexpr int kLote = 250;
    auto facturasSql = [](int n) {
        QString sql = QStringLiteral(
            "INSERT INTO facturas (idfactura, idempresa, idsucursal, idcliente, numcliente, nomcliente, tipofactura, "
            "tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, fechafactura, totalpagar, "
            "cantidadpagada, saldoapagar, estadofactura, estadoregistro) VALUES ");
        for (int k = 0; k < n; ++k)
            sql += QStringLiteral(
                       "%1(:id%2, 1, 1, :c%2, 0, 'CLIENTE', 'Cliente', 'ingreso', 'B', :n%2, :nc%2, 1, :m, "
                       "'2024-01-01 09:00:00', 1000000, :p%2, :s%2, 'Activo', 'Pendiente de pago')")
                       .arg(k ? QStringLiteral(", ") : QString())
                       .arg(k);
        return sql;
    };
    db::Query fac(cnn, facturasSql(kLote));
    for (int desde = 1; desde <= kFacturas; desde += kLote) {
        const int n = std::min(kLote, kFacturas - desde + 1);
        if (n < kLote) fac.setSql(facturasSql(n));
        fac.bind(QStringLiteral("m"), pesos);
        for (int k = 0; k < n; ++k) {
            const int i = desde + k;
            const QString x = QString::number(k);
            const bool saldada = i % 2 == 0;
            fac.bind(QStringLiteral("id") + x, baseFac + i);
            fac.bind(QStringLiteral("c") + x, baseCte + 1 + (i % kClientes));
            fac.bind(QStringLiteral("n") + x, i);
            fac.bind(QStringLiteral("nc") + x, QStringLiteral("B%1").arg(i));
            fac.bind(QStringLiteral("p") + x, saldada ? Currency(100) : Currency(40));
            fac.bind(QStringLiteral("s") + x, saldada ? Currency() : Currency(60));
        }
        fac.exec();
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));

    fi.w = std::make_unique<TfrmAltaFacPagosV33>();
    // The customer with number 1078, whose 500 invoices are all open (ids run in
    // customer order).
    fi.indice = fi.w->cbxIDCteFac.indexOf(QString::number(baseCte + 78));
    if (fi.indice < 1) qFatal("El cliente no está en la lista");
    return fi;
}

// "Por Cliente": the customer chosen, its open invoices listed and loaded.
void BM_FacturasDelCliente(benchmark::State &state) {
    Firma &f = firma();
    const auto elige = [&] {
        f.w->ui->cbxClienteFac->setCurrentIndex(f.indice);
        f.w->cbxClienteFacChange();
    };
    bench::diezPrimero(elige);
    for (auto _ : state) elige();
    state.counters["facturas"] = f.w->ui->lbxFacturasCte->count();
    bench::metaMs(state, 500);
}
BENCHMARK(BM_FacturasDelCliente)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        QElapsedTimer reloj;
        reloj.start();
        firma();
        fprintf(stderr, "preparación de la firma: %lld ms\n", reloj.elapsed());
    } catch (const qv::db::DbError &e) {
        fprintf(stderr, "%s\n", qPrintable(e.text()));
        fi.cierra();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.w.reset();
    fi.cierra();
    return 0;
}
