// The detailed statement of one customer with 50,000 invoices, each with its
// registration row and a payment through a deposit slip (half of them paid in
// full): the run of the window's "Ejecutar" (query and both grids) and the
// PDF of the pesos grid.  (The statements of every customer and supplier
// and the ageing are timed by bench/estados_cuenta.)
// Goals: under one second on screen, under five seconds to PDF.
//
//   cmake --build build --target estado_cuenta && build/bench/estado_cuenta
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/estado_cuenta
#include "bench/InstalacionPg.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/Memoria.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "sales/reportes/TfrmRepEdoCtaCtesDet.h"
#include "tests/support/CfdiTestSupport.h"
#include "ui_TfrmRepEdoCtaCtesDet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace qv;

namespace {

constexpr int kDocumentos = 50000;

struct Firma {
    std::unique_ptr<QTemporaryDir> dir;
    database::Endpoint at;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<TfrmRepEdoCtaCtesDet> w;
    QTemporaryDir salida;
};

Firma fi;

Firma &firma() {
    if (fi.w) return fi;
    if (!qEnvironmentVariableIsEmpty("QV_TEST_PG")) {
        fi.at = bench::instalacionDeCorrida(QStringLiteral("edocta"));
    } else {
        fi.dir = std::make_unique<QTemporaryDir>();
        // QV_BENCH_CONSERVAR=1 keeps the firm's files for a look at its plans.
        fi.dir->setAutoRemove(qEnvironmentVariableIsEmpty("QV_BENCH_CONSERVAR"));
        fi.at = {fi.dir->path(), {}, {}};
        fprintf(stderr, "firma en %s\n", qPrintable(fi.dir->path()));
    }
    database::DatabaseBuilder::createCentral(fi.at);
    database::DatabaseBuilder::createFirm(fi.at, QStringLiteral("bench"));
    fi.dbm = std::make_unique<TdbmAdministrativo>();
    dbmAdministrativo = fi.dbm.get();
    database::DatabaseBuilder::connect(fi.dbm->cnnAdministrativo, fi.at, QStringLiteral("bench"));
    fi.dbm->IDEmpresa = 1;
    fi.dbm->IDSucursal = 1;
    fi.dbm->RazonSocial = QStringLiteral("EMPRESA DE PRUEBA SA DE CV");
    fi.f = std::make_unique<Tfunc>();
    func = fi.f.get();

    auto &cnn = fi.dbm->cnnAdministrativo;
    const int pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    db::Transaction t(cnn);
    db::Query cte(cnn, QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, nomcliente, rfc, "
                                      "tipocliente, idmoneda) VALUES (1, 1, 77, 'CLIENTE CON MUCHAS FACTURAS', "
                                      "' CMF010101AB1', 'Cliente', :m)"));
    cte.bind(QStringLiteral("m"), pesos).exec();
    db::Query id(cnn, QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 77"));
    id.open();
    const int idCliente = id.field(QStringLiteral("idcliente")).asInteger();
    id.close();
    // The documents go in batches of multi-row inserts with explicit ids,
    // all in one transaction: a statement per row (or a look-up of each new
    // invoice's id) made the set-up itself the slow part.
    qint64 base = 0;
    {
        db::Query maxId(cnn, QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) AS m FROM facturas"));
        maxId.open();
        base = maxId.field(QStringLiteral("m")).asInt64();
    }
    constexpr int kLote = 250;
    auto facturasSql = [](int n) {
        QString sql = QStringLiteral(
            "INSERT INTO facturas (idfactura, idempresa, idsucursal, idcliente, numcliente, nomcliente, tipofactura, "
            "tipocomprobante, serie, numfactura, idmoneda, fechafactura, totalpagar, cantidadpagada, saldoapagar, "
            "estadofactura, estadoregistro) VALUES ");
        for (int k = 0; k < n; ++k)
            sql += QStringLiteral(
                       "%1(:id%2, 1, 1, :c, 77, 'CLIENTE CON MUCHAS FACTURAS', 'Cliente', 'ingreso', 'B', "
                       ":n%2, :m, :f%2, :t%2, :p%2, :s%2, 'Activo', :e%2)")
                       .arg(k ? QStringLiteral(", ") : QString())
                       .arg(k);
        return sql;
    };
    auto registroSql = [](int n) {
        QString sql = QStringLiteral(
            "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, "
            "cantidadpagada, saldoanterior, saldonuevo) VALUES ");
        for (int k = 0; k < n; ++k)
            sql += QStringLiteral(
                       "%1(:id%2, :fa%2, 'Pendiente de pago', 'Alta', '', 0, :t%2, :t%2), "
                       "(:id%2, :fp%2, 'Pendiente de pago', 'Abono', 'Ficha', :p%2, :t%2, :s%2)")
                       .arg(k ? QStringLiteral(", ") : QString())
                       .arg(k);
        return sql;
    };
    db::Query fac(cnn, facturasSql(kLote));
    db::Query reg(cnn, registroSql(kLote));
    for (int desde = 1; desde <= kDocumentos; desde += kLote) {
        const int n = std::min(kLote, kDocumentos - desde + 1);
        if (n < kLote) fac.setSql(facturasSql(n)), reg.setSql(registroSql(n));
        fac.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("m"), pesos);
        for (int k = 0; k < n; ++k) {
            const int i = desde + k;
            const QString x = QString::number(k);
            const Currency total = Currency::fromRaw(1000000 + i * 100);
            const bool saldada = i % 2 == 0;
            const Currency pagado = saldada ? total : Currency::fromRaw(total.raw() / 2);
            const QDateTime dia(QDate(2020, 1, 1).addDays(i / 30), QTime(9, 0));
            const qint64 idFactura = base + i;
            fac.bind(QStringLiteral("id") + x, idFactura).bind(QStringLiteral("n") + x, i);
            fac.bind(QStringLiteral("f") + x, dia).bind(QStringLiteral("t") + x, total);
            fac.bind(QStringLiteral("p") + x, pagado).bind(QStringLiteral("s") + x, total - pagado);
            fac.bind(QStringLiteral("e") + x, saldada ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago"));
            reg.bind(QStringLiteral("id") + x, idFactura).bind(QStringLiteral("fa") + x, dia);
            reg.bind(QStringLiteral("fp") + x, dia.addDays(10)).bind(QStringLiteral("t") + x, total);
            reg.bind(QStringLiteral("p") + x, pagado).bind(QStringLiteral("s") + x, total - pagado);
        }
        fac.exec();
        reg.exec();
    }
    // Every payment went through a deposit slip: a deposit a month, a slip a
    // day with a line per paid invoice, and the register row names its slip,
    // so that the statement looks up the slip, its line, its bank account and
    // its collection key for each payment as it does in a real firm.
    db::Query cuenta(cnn, QStringLiteral("SELECT MIN(idcuentacontable) AS c FROM \"catalogo cuentas contables\" "
                                         "WHERE nomcuentacontable <> ''"));
    cuenta.open();
    const int idCuenta = cuenta.field(QStringLiteral("c")).asInteger();
    cuenta.close();
    db::Query cobranza(cnn, QStringLiteral("SELECT MIN(idcobranza) AS c FROM cobranzas WHERE clave <> ''"));
    cobranza.open();
    const int idCobranza = cobranza.field(QStringLiteral("c")).asInteger();
    cobranza.close();
    const QString abonos = QStringLiteral(
        "SELECT fr.* FROM \"facturas registro\" fr JOIN facturas f ON f.idfactura = "
        "fr.idfactura WHERE f.idcliente = :c AND fr.tiporegistro = 'Abono'");
    db::Query depositos(cnn,
                        QStringLiteral("INSERT INTO depositos (idempresa, idsucursal, idbancocuenta, numdeposito, "
                                       "ejercicio, mes, usuario) SELECT 1, 1, :cuenta, 900000 + e * 100 + m, e, m, "
                                       "'bench' FROM (SELECT DISTINCT year(a.fecharegistro) AS e, "
                                       "month(a.fecharegistro) AS m FROM (") +
                            abonos + QStringLiteral(") a) x"));
    depositos.bind(QStringLiteral("cuenta"), idCuenta).bind(QStringLiteral("c"), idCliente).exec();
    db::Query fichas(cnn,
                     QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, "
                                    "fecha, usuario) SELECT d.iddeposito, 1, 1, numdia(x.fecharegistro), "
                                    "x.fecharegistro, 'bench' FROM (SELECT DISTINCT a.fecharegistro FROM (") +
                         abonos +
                         QStringLiteral(") a) x JOIN depositos d ON d.usuario = 'bench' AND "
                                        "d.ejercicio = year(x.fecharegistro) AND d.mes = "
                                        "month(x.fecharegistro)"));
    fichas.bind(QStringLiteral("c"), idCliente).exec();
    db::Query lineas(cnn,
                     QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idfactura, idfacturaregistro, "
                                    "cantidadpagada, formapago, numcobro, idcobranza) SELECT fi.idficha, "
                                    "a.idfactura, a.idfacturaregistro, a.cantidadpagada, 'Efectivo', "
                                    "a.idfactura % 97 + 1, :cobranza FROM (") +
                         abonos +
                         QStringLiteral(") a JOIN \"fichas deposito\" fi ON fi.usuario = 'bench' "
                                        "AND fi.idempresa = 1 AND fi.fecha = a.fecharegistro"));
    lineas.bind(QStringLiteral("cobranza"), idCobranza).bind(QStringLiteral("c"), idCliente).exec();
    db::Query enlaza(cnn, QStringLiteral("UPDATE \"facturas registro\" SET idfichadeposito = (SELECT fi.idficha FROM "
                                         "\"fichas deposito\" fi WHERE fi.usuario = 'bench' AND fi.idempresa = 1 AND "
                                         "fi.fecha = \"facturas registro\".fecharegistro) WHERE tiporegistro = 'Abono' "
                                         "AND idfactura IN (SELECT idfactura FROM facturas WHERE idcliente = :c)"));
    enlaza.bind(QStringLiteral("c"), idCliente);
    enlaza.exec();
    t.commit();
    // The server's statistics, and on PostgreSQL the old row versions of the
    // updated register rows gone, as the server's own maintenance leaves a
    // firm's tables.
    cnn.execute(cnn.engine() == db::Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));

    fi.w = std::make_unique<TfrmRepEdoCtaCtesDet>();
    fi.w->NumReporte = 3;
    fi.w->show();
    fi.w->ui->rbIndividual->setChecked(true);
    fi.w->IDClienteSel = idCliente;
    fi.w->ui->edtFecha->setText(QStringLiteral("31/12/2025"));
    return fi;
}

// "Ejecutar": the pesos and the dollar statements.
void BM_EstadoEnPantalla(benchmark::State &state) {
    Firma &f = firma();
    bench::diezPrimero([&] { f.w->btnEjecutarClick(); });
    for (auto _ : state) f.w->btnEjecutarClick();
    state.counters["renglones"] = f.w->ui->grdFacCte->model()->rowCount();
    bench::metaMs(state, 1000);
}
BENCHMARK(BM_EstadoEnPantalla)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pesos statement to PDF.
void BM_EstadoAPdf(benchmark::State &state) {
    Firma &f = firma();
    f.w->btnEjecutarClick();
    const QString archivo = f.salida.filePath(QStringLiteral("edocta.pdf"));
    bench::diezPrimero([&] { f.w->Reporte()->exportaPdf(archivo); });
    for (auto _ : state) f.w->Reporte()->exportaPdf(archivo);
    state.counters["bytes"] = double(QFileInfo(archivo).size());
    bench::metaMs(state, 5000);
}
BENCHMARK(BM_EstadoAPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report templates of the sources the program was built from,
    // wherever the benchmark runs from (as the tests take them).
    if (qEnvironmentVariableIsEmpty("QV_SOURCE_DIR")) qputenv("QV_SOURCE_DIR", qv::test::sourceDir().toUtf8());
    qv::os::ajustaMemoria();  // as the program does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        QElapsedTimer reloj;
        reloj.start();
        firma();
        fprintf(stderr, "preparación de la firma: %lld ms\n", reloj.elapsed());
    } catch (const qv::db::DbError &e) {
        fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.w.reset();
    // The connection goes while the application (and its SQL drivers) is
    // still there.
    func = nullptr;
    fi.f.reset();
    dbmAdministrativo = nullptr;
    fi.dbm.reset();
    return 0;
}
