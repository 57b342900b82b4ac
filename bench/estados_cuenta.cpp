// The receivable and payable statements of a firm with 100,000 customer
// invoices among many customers and 150,000 collections (every other invoice
// collected in two parts through deposit slips, the rest half collected) and
// 100,000 supplier invoices, each paid in part: the customer statement of
// every customer, the ageing of the same receivables and the supplier
// statement, each window's "Ejecutar" against one hand-written query that
// reads the same rows in the same run.
// Goals: each window within twice its query.
//
//   cmake --build build --target estados_cuenta && build/bench/estados_cuenta
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/estados_cuenta
// QV_BENCH_ROWS=N takes N invoices of each kind instead of 100,000.
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/Memoria.h"
#include "reports/TfrmRepAntigSaldos.h"
#include "reports/TfrmRepEdoCtaCtes.h"
#include "reports/TfrmRepEdoCtaProv.h"
#include "ui_TfrmRepAntigSaldos.h"
#include "ui_TfrmRepEdoCtaCtes.h"
#include "ui_TfrmRepEdoCtaProv.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace qv;

namespace {

struct Firma : qv::bench::FirmaBench {
    bool lista = false;
};

Firma fi;

// A party of the firm: its id and number.
struct Parte {
    qint64 id = 0;
    int numero = 0;
    QString nombre;
};

// `n` customers or suppliers in pesos, numbered from 1, in one statement.
QList<Parte> altaPartes(db::Connection &cnn, bool clientes, int n, int pesos) {
    QString sql = clientes ? QStringLiteral(
                                 "INSERT INTO clientes (idempresa, idsucursal, numcliente, nomcliente, rfc, "
                                 "tipocliente, idmoneda) VALUES ")
                           : QStringLiteral(
                                 "INSERT INTO proveedores (idempresa, idsucursal, numproveedor, nomproveedor, rfc, "
                                 "tipoproveedor, idmoneda) VALUES ");
    for (int i = 1; i <= n; ++i)
        sql += QStringLiteral("%1(1, 1, %2, '%3 %2', 'XAXX010101000', '%4', :m)")
                   .arg(i > 1 ? QStringLiteral(", ") : QString())
                   .arg(9000 + i)
                   .arg(clientes ? QStringLiteral("CLIENTE") : QStringLiteral("PROVEEDOR"),
                        clientes ? QStringLiteral("Cliente") : QStringLiteral("Servicios"));
    db::Query alta(cnn, sql);
    alta.bind(QStringLiteral("m"), pesos).exec();
    db::Query q(cnn, clientes
                         ? QStringLiteral("SELECT idcliente AS id, numcliente AS num, nomcliente AS nom FROM clientes "
                                          "WHERE numcliente > 9000 AND rfc = 'XAXX010101000' ORDER BY numcliente")
                         : QStringLiteral("SELECT idproveedor AS id, numproveedor AS num, nomproveedor AS nom FROM "
                                          "proveedores WHERE numproveedor > 9000 AND rfc = 'XAXX010101000' ORDER BY "
                                          "numproveedor"));
    QList<Parte> partes;
    for (q.open(); !q.eof(); q.next())
        partes.append({q.field(QStringLiteral("id")).asInt64(), q.field(QStringLiteral("num")).asInteger(),
                       q.field(QStringLiteral("nom")).asString()});
    q.close();
    return partes;
}

// `n` invoices of customers (each with its registration row and one or two
// collections by deposit slip) or of suppliers (one payment by cheque), in
// batches of multi-row inserts with explicit ids: a statement per row made
// the set-up itself the slow part.
void altaFacturas(db::Connection &cnn, bool clientes, int n, const QList<Parte> &partes, int pesos) {
    qint64 base = 0;
    {
        db::Query maxId(cnn, QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) AS m FROM facturas"));
        maxId.open();
        base = maxId.field(QStringLiteral("m")).asInt64();
    }
    constexpr int kLote = 250;
    auto facturasSql = [clientes](int m) {
        QString sql = QStringLiteral(
            "INSERT INTO facturas (idfactura, idempresa, idsucursal, idcliente, numcliente, nomcliente, idproveedor, "
            "numproveedor, nomproveedor, tipofactura, tipocomprobante, serie, numfactura, numfaccomp, idmoneda, "
            "fechafactura, totalpagar, cantidadpagada, saldoapagar, estadofactura, estadoregistro) VALUES ");
        for (int k = 0; k < m; ++k)
            sql +=
                (clientes ? QStringLiteral(
                                "%1(:id%2, 1, 1, :p%2, :np%2, :nom%2, 0, 0, '', 'Cliente', 'ingreso', 'B', :n%2, '', "
                                ":m, :f%2, :t%2, :c%2, :s%2, 'Activo', :e%2)")
                          : QStringLiteral(
                                "%1(:id%2, 1, 1, 0, 0, '', :p%2, :np%2, :nom%2, 'Proveedor', 'ingreso', '', :n%2, "
                                ":nc%2, :m, :f%2, :t%2, :c%2, :s%2, 'Activo', :e%2)"))
                    .arg(k ? QStringLiteral(", ") : QString())
                    .arg(k);
        return sql;
    };
    // Every other customer invoice is collected in two parts, the rest in
    // one half: a batch starts at an odd invoice, so its odd places are the
    // invoices collected twice.
    auto registroSql = [clientes](int m) {
        QString sql = QStringLiteral(
            "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, "
            "cantidadpagada, saldoanterior, saldonuevo) VALUES ");
        const QString forma = clientes ? QStringLiteral("Ficha") : QStringLiteral("Cheque");
        for (int k = 0; k < m; ++k) {
            sql += QStringLiteral(
                       "%1(:id%2, :fa%2, 'Pendiente de pago', 'Alta', '', 0, :t%2, :t%2), "
                       "(:id%2, :fp%2, 'Pendiente de pago', 'Abono', '%3', :a%2, :t%2, :r%2)")
                       .arg(k ? QStringLiteral(", ") : QString())
                       .arg(k)
                       .arg(forma);
            if (clientes && k % 2 == 1)
                sql += QStringLiteral(", (:id%1, :fs%1, 'Pagado', 'Abono', '%2', :r%1, :r%1, 0)").arg(k).arg(forma);
        }
        return sql;
    };
    db::Query fac(cnn, facturasSql(kLote));
    db::Query reg(cnn, registroSql(kLote));
    for (int desde = 1; desde <= n; desde += kLote) {
        const int m = std::min(kLote, n - desde + 1);
        if (m < kLote) fac.setSql(facturasSql(m)), reg.setSql(registroSql(m));
        fac.bind(QStringLiteral("m"), pesos);
        for (int k = 0; k < m; ++k) {
            const int i = desde + k;
            const QString x = QString::number(k);
            const Parte &p = partes[i % partes.size()];
            const Currency total = Currency::fromRaw(1000000 + i * 100);
            const Currency abono = Currency::fromRaw(total.raw() / 2);
            const bool dosAbonos = clientes && k % 2 == 1;
            const Currency pagado = dosAbonos ? total : abono;
            const QDateTime dia(QDate(2020, 1, 1).addDays(i % 1800), QTime(9, 0));
            const qint64 idFactura = base + i;
            fac.bind(QStringLiteral("id") + x, idFactura).bind(QStringLiteral("n") + x, i);
            fac.bind(QStringLiteral("p") + x, p.id).bind(QStringLiteral("np") + x, p.numero);
            fac.bind(QStringLiteral("nom") + x, p.nombre);
            if (!clientes) fac.bind(QStringLiteral("nc") + x, QStringLiteral("PR") + QString::number(i));
            fac.bind(QStringLiteral("f") + x, dia).bind(QStringLiteral("t") + x, total);
            fac.bind(QStringLiteral("c") + x, pagado).bind(QStringLiteral("s") + x, total - pagado);
            fac.bind(QStringLiteral("e") + x,
                     dosAbonos ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago"));
            reg.bind(QStringLiteral("id") + x, idFactura).bind(QStringLiteral("fa") + x, dia);
            reg.bind(QStringLiteral("fp") + x, dia.addDays(10)).bind(QStringLiteral("t") + x, total);
            reg.bind(QStringLiteral("a") + x, abono).bind(QStringLiteral("r") + x, total - abono);
            if (dosAbonos) reg.bind(QStringLiteral("fs") + x, dia.addDays(40));
        }
        fac.exec();
        reg.exec();
    }
}

// The customers' collections went through deposit slips: a deposit and a
// slip a month with a line per collection, and each collection names its
// slip, so that the statement looks up the slip, its line, its bank account
// and its collection key for each collection as in a real firm.
void altaFichas(db::Connection &cnn) {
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
        "SELECT fr.*, year(fr.fecharegistro) * 100 + month(fr.fecharegistro) AS mesficha FROM \"facturas "
        "registro\" fr WHERE fr.tiporegistro = 'Abono' AND fr.formapago = 'Ficha'");
    db::Query depositos(cnn, QStringLiteral("INSERT INTO depositos (idempresa, idsucursal, idbancocuenta, numdeposito, "
                                            "ejercicio, mes, usuario) SELECT 1, 1, :cuenta, 800000 + x.mesficha, "
                                            "x.mesficha / 100, x.mesficha % 100, 'bench' FROM (SELECT DISTINCT "
                                            "a.mesficha FROM (") +
                                 abonos + QStringLiteral(") a) x"));
    depositos.bind(QStringLiteral("cuenta"), idCuenta).exec();
    db::Query fichas(cnn, QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, "
                                         "numficha, fecha, usuario) SELECT d.iddeposito, 1, 1, d.numdeposito, "
                                         "MIN(a.fecharegistro), 'bench' FROM (") +
                              abonos +
                              QStringLiteral(") a JOIN depositos d ON d.usuario = 'bench' AND d.numdeposito = "
                                             "800000 + a.mesficha GROUP BY d.iddeposito, d.numdeposito"));
    fichas.exec();
    db::Query lineas(cnn, QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idfactura, "
                                         "idfacturaregistro, cantidadpagada, formapago, numcobro, idcobranza) "
                                         "SELECT fi.idficha, a.idfactura, a.idfacturaregistro, a.cantidadpagada, "
                                         "'Efectivo', a.idfactura % 97 + 1, :cobranza FROM (") +
                              abonos +
                              QStringLiteral(") a JOIN \"fichas deposito\" fi ON fi.usuario = 'bench' AND "
                                             "fi.numficha = 800000 + a.mesficha"));
    lineas.bind(QStringLiteral("cobranza"), idCobranza).exec();
    db::Query enlaza(cnn, QStringLiteral("UPDATE \"facturas registro\" SET idfichadeposito = (SELECT fi.idficha FROM "
                                         "\"fichas deposito\" fi WHERE fi.usuario = 'bench' AND fi.numficha = 800000 + "
                                         "year(\"facturas registro\".fecharegistro) * 100 + "
                                         "month(\"facturas registro\".fecharegistro)) WHERE tiporegistro = 'Abono' "
                                         "AND formapago = 'Ficha'"));
    enlaza.exec();
}

Firma &firma() {
    if (fi.lista) return fi;
    fi.abre(QStringLiteral("estados"));
    fi.dbm->RazonSocial = QStringLiteral("EMPRESA DE PRUEBA SA DE CV");

    auto &cnn = fi.dbm->cnnAdministrativo;
    const int pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    const int n = bench::filasBench(100000);
    // A customer or supplier for every 200 invoices.
    const int partes = std::max(10, n / 200);
    db::Transaction t(cnn);
    altaFacturas(cnn, true, n, altaPartes(cnn, true, partes, pesos), pesos);
    altaFacturas(cnn, false, n, altaPartes(cnn, false, partes, pesos), pesos);
    altaFichas(cnn);
    t.commit();
    // The server's statistics, and on PostgreSQL the old row versions of the
    // updated register rows gone, as the server's own maintenance leaves a
    // firm's tables.
    cnn.execute(cnn.engine() == db::Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    fi.lista = true;
    return fi;
}

// One hand-written query reading the rows a report reads, to its end.
qint64 leeTodo(const QString &sql) {
    db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.setFetchWhole(true);
    q.open();
    qint64 n = 0;
    for (; !q.eof(); q.next()) n += q.value(0).toLongLong() != 0;
    q.close();
    return n;
}

// The customer statement of every customer ("Todas", up to a date, both
// currencies) against one query of the same register rows with the data of
// their vouchers: within twice its time.
void BM_EstadoClientesContraConsulta(benchmark::State &state) {
    firma();
    TfrmRepEdoCtaCtes w;
    w.NumReporte = 3;
    w.show();
    w.ui->edtFecha->setText(QStringLiteral("31/12/2025"));
    const QString base = QStringLiteral(
        "SELECT v.idfactura, v.numfactura, v.serie, CAST(v.fechafactura AS VARCHAR(19)), v.numcliente, v.nomcliente, "
        "v.totalpagar, v.diasvencidos, v.numvendedor, v.nomvendedor, CAST(v.fecharegistro AS VARCHAR(19)), "
        "v.tiporegistro, v.formapago, v.cantidadpagada, v.documento, v.tipomoneda, v.clavepagoficha, "
        "v.numcobroficha, v.nomcuentabancoficha, v.numficha, v.tiponota, v.numnota, v.tipochequeanticipo, "
        "v.numchequeanticipo, v.numtarjetaanticipo, v.meschequeanticipo, v.nomcuentabancoantich, v.tipocheque, "
        "v.numcheque, v.numtarjeta, v.mescheque, v.nomcuentabancoch, v.seriecomplpago, v.numfacturacomplpago "
        "FROM vista_facturas_cobros_pagos v WHERE v.numcliente <> 0 AND v.idempresa = 1 AND v.idsucursal = 1 "
        "AND v.estadofactura NOT IN ('Cancelado') AND v.estadoregistropago NOT IN ('Cancelado', 'Devuelto') "
        "AND v.tipofactura = 'Cliente' AND v.tipocomprobante <> 'pago' AND v.fecharegistro < '2026-01-01' "
        "ORDER BY v.numcliente, v.nomcliente, v.idcliente, v.serie, v.numfactura, v.idfactura, v.fecharegistro, "
        "v.idfacturaregistro");
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo, [&] { w.btnEjecutarClick(); }, [&] { leeTodo(base); });
    state.counters["ventana_s"] = t.first;
    state.counters["consulta_s"] = t.second;
    state.counters["razon"] = t.first / t.second;
    state.counters["renglones"] = w.ui->grdFacCte->model()->rowCount();
    bench::meta(state, t.first / t.second, 2, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_EstadoClientesContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

// The balances of the same receivables up to a date against one query of
// the same grouped rows: within twice its time.
void BM_AntiguedadContraConsulta(benchmark::State &state) {
    firma();
    TfrmRepAntigSaldos w;
    w.show();
    w.ui->edtFecha->setText(QStringLiteral("31/12/2025"));
    w.edtFechaExit();
    const QString base = QStringLiteral(
        "SELECT v.idcliente, v.numcliente, v.nomcliente, v.idfactura, CAST(v.fechafactura AS VARCHAR(19)), v.serie, "
        "v.numfactura, SUM(CASE WHEN v.tiporegistro = 'Alta' THEN v.totalpagar ELSE 0 END) - "
        "SUM(CASE WHEN v.tiporegistro <> 'Alta' THEN v.cantidadpagada ELSE 0 END) FROM vista_facturas_cobros_pagos v "
        "WHERE v.idempresa = 1 AND v.idsucursal = 1 AND v.tipofactura = 'Cliente' AND v.fecharegistro < '2026-01-01' "
        "GROUP BY v.idcliente, v.numcliente, v.nomcliente, v.idfactura, v.fechafactura, v.serie, v.numfactura "
        "ORDER BY v.numcliente, v.nomcliente, v.idcliente, v.serie, v.numfactura, v.idfactura");
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo, [&] { w.btnEjecutarClick(); }, [&] { leeTodo(base); });
    state.counters["ventana_s"] = t.first;
    state.counters["consulta_s"] = t.second;
    state.counters["razon"] = t.first / t.second;
    state.counters["renglones"] = w.ui->grdRepSaldos->model()->rowCount();
    bench::meta(state, t.first / t.second, 2, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_AntiguedadContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

// The statement of every supplier of services ("Todas", up to a date, both
// currencies) against one query of the same rows: within twice its time.
void BM_EstadoProveedoresContraConsulta(benchmark::State &state) {
    firma();
    TfrmRepEdoCtaProv w;
    w.NumReporte = 3;
    w.show();
    w.ui->rbALaFecha->click();
    w.ui->edtFecha->setText(QStringLiteral("31/12/2025"));
    const QString base = QStringLiteral(
        "SELECT v.idfactura, v.numfaccomp, CAST(v.fechafactura AS VARCHAR(19)), v.idproveedor, v.numproveedor, "
        "v.nomproveedorprov, v.totalpagar, v.diasporvencer, CAST(v.fecharegistro AS VARCHAR(19)), v.tiporegistro, "
        "v.formapago, v.cantidadpagada, v.documento, v.tipomoneda, v.tipocheque, v.numcheque, v.numtarjeta, "
        "v.mescheque, v.nomcuentabancoch, v.formapagoficha, v.numcobroficha, v.nomcuentabancoficha, v.numficha, "
        "v.tiponota, v.numnota, v.numcajacomp, v.tipochequeanticipo, v.numchequeanticipo, v.numtarjetaanticipo, "
        "v.meschequeanticipo, v.nomcuentabancoantich FROM vista_facturas_cobros_pagos v WHERE v.numproveedor <> 0 "
        "AND v.idempresa = 1 AND v.idsucursal = 1 AND v.estadofactura NOT IN ('Cancelado') "
        "AND v.estadoregistropago NOT IN ('Cancelado', 'Devuelto') AND v.tipofactura = 'Proveedor' "
        "AND v.tipoproveedor = 'Servicios' AND v.fecharegistro < '2026-01-01' "
        "ORDER BY v.numproveedor, v.nomproveedorprov, v.idproveedor, v.serie, v.numfaccomp, v.idfactura, "
        "v.fecharegistro, v.idfacturaregistro");
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo, [&] { w.btnEjecutarClick(); }, [&] { leeTodo(base); });
    state.counters["ventana_s"] = t.first;
    state.counters["consulta_s"] = t.second;
    state.counters["razon"] = t.first / t.second;
    state.counters["renglones"] = w.ui->grdFacProv->model()->rowCount();
    bench::meta(state, t.first / t.second, 2, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_EstadoProveedoresContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) { return qv::bench::principalFirma(argc, argv, fi, [] { firma(); }); }
