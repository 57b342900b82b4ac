// The sales and purchase reports over a firm with 1,000,000 customer invoice
// lines (200,000 invoices of five lines each), 2,000 suppliers with 200,000
// documents (each registered and half paid) and 50,000 payment receipts
// (each paying one invoice): the general sales journal with its lines, the
// general statement of suppliers and the payment complement report, each
// window's "Ejecutar" against one hand-written query that reads the same
// rows in the same run.  Then the daily sales report's comparison of a
// folder of 10,000 CFDI 4.0 with the day's 9,900 invoices (the SAT's stamped
// sample with its series, folio and UUID changed, written before the timing)
// against loading the same files with the CFDI engine alone.
// Goals: the sales journal and the payment complement report within 1.5
// times their query, the suppliers' statement within twice its query; the
// comparison within 1.5 times the bare loading.
//
//   cmake --build build --target reportes_ventas && build/bench/reportes_ventas
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/reportes_ventas
// QV_BENCH_ROWS=N takes N invoice lines instead of 1,000,000 (the other
// sizes in proportion; the folder holds one file per 100 lines, 100 at
// least).
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Meta.h"
#include "cfdi/TCFD.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/Memoria.h"
#include "reports/TfrmEdoCtaGralProv.h"
#include "reports/TfrmRepComplPago.h"
#include "reports/TfrmRepDiarioPALVO.h"
#include "reports/TfrmRepDiarioVtasGral.h"
#include "tests/support/CfdiTestSupport.h"
#include "ui_TfrmEdoCtaGralProv.h"
#include "ui_TfrmRepComplPago.h"
#include "ui_TfrmRepDiarioPALVO.h"
#include "ui_TfrmRepDiarioVtasGral.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

using namespace qv;

namespace {

struct Firma : qv::bench::FirmaBench {
    bool lista = false;
    int pesos = 0;
    int lineas = 0;
    QList<qint64> clientes;
};

Firma fi;

constexpr int kLineasPorFactura = 5;
const QDate kInicio(2024, 1, 1);

// `n` customers or suppliers in pesos, numbered from 9001; their ids.
QList<qint64> altaPartes(db::Connection &cnn, bool clientes, int n, int pesos) {
    const QString tabla = clientes ? QStringLiteral("clientes") : QStringLiteral("proveedores");
    const QString num = clientes ? QStringLiteral("numcliente") : QStringLiteral("numproveedor");
    const QString nom = clientes ? QStringLiteral("nomcliente") : QStringLiteral("nomproveedor");
    const QString tipo = clientes ? QStringLiteral("tipocliente") : QStringLiteral("tipoproveedor");
    db::BulkInsert carga(cnn, tabla,
                         {QStringLiteral("idempresa"), QStringLiteral("idsucursal"), num, nom, QStringLiteral("rfc"),
                          tipo, QStringLiteral("idmoneda")});
    for (int i = 1; i <= n; ++i)
        carga.add({1, 1, 9000 + i,
                   (clientes ? QStringLiteral("CLIENTE ") : QStringLiteral("PROVEEDOR ")) + QString::number(9000 + i),
                   QStringLiteral("XAXX010101000"), clientes ? QStringLiteral("Cliente") : QStringLiteral("Servicios"),
                   pesos});
    carga.finish();
    db::Query q(cnn, QStringLiteral("SELECT %1 AS id FROM %2 WHERE %3 > 9000 AND rfc = 'XAXX010101000' ORDER BY %3")
                         .arg(clientes ? QStringLiteral("idcliente") : QStringLiteral("idproveedor"), tabla, num));
    QList<qint64> ids;
    for (q.open(); !q.eof(); q.next()) ids << q.field(QStringLiteral("id")).asInt64();
    q.close();
    return ids;
}

// `n` invoice headers of one kind with explicit ids from `base` + 1, spread
// over a year: customer invoices ("ingreso"), payment receipts ("pago") or
// supplier documents.
enum class Tipo { Factura, Recibo, Proveedor };
void altaEncabezados(db::Connection &cnn, Tipo tipo, int n, qint64 base, const QList<qint64> &partes, int pesos) {
    db::BulkInsert carga(
        cnn, QStringLiteral("facturas"),
        {QStringLiteral("idfactura"),    QStringLiteral("idempresa"),       QStringLiteral("idsucursal"),
         QStringLiteral("idcliente"),    QStringLiteral("numcliente"),      QStringLiteral("nomcliente"),
         QStringLiteral("idproveedor"),  QStringLiteral("numproveedor"),    QStringLiteral("nomproveedor"),
         QStringLiteral("tipofactura"),  QStringLiteral("tipocomprobante"), QStringLiteral("serie"),
         QStringLiteral("numfactura"),   QStringLiteral("numfaccomp"),      QStringLiteral("idmoneda"),
         QStringLiteral("fechafactura"), QStringLiteral("subtotal"),        QStringLiteral("iva"),
         QStringLiteral("totalpagar"),   QStringLiteral("estadofactura"),   QStringLiteral("estadoregistro"),
         QStringLiteral("usuario")});
    const bool proveedor = tipo == Tipo::Proveedor;
    // Empty, not NULL: the name columns refuse NULL.
    const QString vacio = QStringLiteral("");
    for (int i = 1; i <= n; ++i) {
        const int k = (i - 1) % int(partes.size());
        const qint64 parte = partes[k];
        const QString nombre =
            (proveedor ? QStringLiteral("PROVEEDOR ") : QStringLiteral("CLIENTE ")) + QString::number(9001 + k);
        const qint64 subtotal = 1000000 + qint64(i % 977) * 100;
        const qint64 iva = subtotal * 16 / 100;
        carga.add({base + i,
                   1,
                   1,
                   proveedor ? 0 : parte,
                   proveedor ? 0 : 9001 + k,
                   proveedor ? vacio : nombre,
                   proveedor ? parte : 0,
                   proveedor ? 9001 + k : 0,
                   proveedor ? nombre : vacio,
                   proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"),
                   tipo == Tipo::Recibo ? QStringLiteral("pago") : QStringLiteral("ingreso"),
                   tipo == Tipo::Recibo ? QStringLiteral("P") : QStringLiteral("B"),
                   i,
                   proveedor ? QStringLiteral("PR") + QString::number(i) : vacio,
                   pesos,
                   QDateTime(kInicio.addDays(i % 365), QTime(9, 0)),
                   QVariant::fromValue(subtotal),
                   QVariant::fromValue(iva),
                   QVariant::fromValue(subtotal + iva),
                   QStringLiteral("Activo"),
                   QStringLiteral("Pendiente de pago"),
                   QStringLiteral("bench")});
    }
    carga.finish();
}

qint64 maxId(db::Connection &cnn) {
    db::Query q(cnn, QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) AS m FROM facturas"));
    q.open();
    const qint64 m = q.field(QStringLiteral("m")).asInt64();
    q.close();
    return m;
}

Firma &firma() {
    if (fi.lista) return fi;
    fi.abre(QStringLiteral("reportes_ventas"));
    fi.dbm->RazonSocial = QStringLiteral("EMPRESA DE PRUEBA SA DE CV");
    auto &cnn = fi.dbm->cnnAdministrativo;
    fi.pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    const int lineas = fi.lineas = bench::filasBench(1000000);
    const int facturas = std::max(10, lineas / kLineasPorFactura);
    const int proveedores = std::max(10, lineas / 500);
    const int documentos = std::max(10, lineas / 5);
    const int recibos = std::max(10, lineas / 20);

    db::Transaction t(cnn);
    const QList<qint64> clientes = fi.clientes = altaPartes(cnn, true, std::max(10, lineas / 2000), fi.pesos);
    qint64 base = maxId(cnn);
    altaEncabezados(cnn, Tipo::Factura, facturas, base, clientes, fi.pesos);
    const qint64 baseFacturas = base;
    // Five lines to every invoice, in one statement.
    cnn.execute(QStringLiteral(
        "INSERT INTO \"facturas detalles\" (idfactura, numpartida, idproducto, descripcion, unimedproducto, "
        "preciounitario, cantidad, importe, subtotal, porcentajeiva, iva, totalpagar) "
        "SELECT f.idfactura, k.k, 0, 'ARTICULO ' || CAST(k.k AS TEXT), 'PZA', 2000000, k.k * 10000, "
        "k.k * 2000000, k.k * 2000000, 160000, k.k * 320000, k.k * 2320000 FROM facturas f CROSS JOIN "
        "(SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) k "
        "WHERE f.usuario = 'bench' AND f.tipofactura = 'Cliente' AND f.tipocomprobante = 'ingreso'"));

    const QList<qint64> provs = altaPartes(cnn, false, proveedores, fi.pesos);
    base = maxId(cnn);
    altaEncabezados(cnn, Tipo::Proveedor, documentos, base, provs, fi.pesos);
    // Each document registered and half paid on its day.
    cnn.execute(QStringLiteral(
        "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, "
        "cantidadpagada, saldoanterior, saldonuevo) SELECT idfactura, fechafactura, 'Pendiente de pago', 'Alta', '', "
        "0, totalpagar, totalpagar FROM facturas WHERE usuario = 'bench' AND tipofactura = 'Proveedor'"));
    cnn.execute(QStringLiteral(
        "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, "
        "cantidadpagada, saldoanterior, saldonuevo) SELECT idfactura, fechafactura, 'Pendiente de pago', 'Abono', "
        "'Cheque', totalpagar / 2, totalpagar, totalpagar - totalpagar / 2 FROM facturas WHERE usuario = 'bench' "
        "AND tipofactura = 'Proveedor'"));

    base = maxId(cnn);
    altaEncabezados(cnn, Tipo::Recibo, recibos, base, clientes, fi.pesos);
    // Each receipt pays, in one payment, the invoice of its own number.
    cnn.execute(QStringLiteral(
        "INSERT INTO \"facturas complpago\" (idfactura, fechapago, idmoneda, tipocambio, monto, numoperacion, "
        "ctabeneficiario, nombancoben, ctaordenante, nombancoord) SELECT idfactura, fechafactura, idmoneda, 10000, "
        "totalpagar, '', '0123456789', 'BANCO UNO', '9876543210', 'BANCO DOS' FROM facturas WHERE usuario = 'bench' "
        "AND tipocomprobante = 'pago'"));
    db::Query dr(
        cnn, QStringLiteral("INSERT INTO \"facturas complpago doctorel\" (idfacturacomplpago, idfactura, idfacturadr, "
                            "numparcialidad, impsaldoant, imppagado, impsaldoinsoluto) SELECT p.idfacturacomplpago, "
                            "p.idfactura, :base + f.numfactura, 1, p.monto, p.monto, 0 FROM \"facturas complpago\" p "
                            "JOIN facturas f ON f.idfactura = p.idfactura WHERE f.usuario = 'bench'"));
    dr.bind(QStringLiteral("base"), baseFacturas).exec();
    t.commit();
    cnn.execute(cnn.engine() == db::Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    fi.lista = true;
    return fi;
}

template <class Ventana>
void compara(benchmark::State &state, Ventana &w, const QString &base, QTableView *grid, double objetivo = 2) {
    bench::comparaVentana(state, dbmAdministrativo->cnnAdministrativo, w, base, grid, objetivo);
}

// The year's sales journal with every invoice line against one query of
// the same lines with their invoice's data: within 1.5 times its time.
void BM_DiarioVentasConLineasContraConsulta(benchmark::State &state) {
    firma();
    TfrmRepDiarioVtasGral w;
    w.show();
    w.ui->dtpFechaInicial->setDate(kInicio);
    w.ui->dtpFechaFinal->setDate(QDate(2024, 12, 31));
    w.ui->chkIncluirDet->setChecked(true);
    const QString base =
        QStringLiteral(
            "SELECT idfactura AS iddocumento, 'Factura' AS tipodocumento, numfaccomp AS folio, idsucursal, "
            "nomsucursal, CAST(fechafactura AS VARCHAR(19)) AS fechadocumento, idcliente, numcliente, nomcliente, "
            "idvendedor, numvendedor, nomvendedor, subtotal, iva, totalpagar, tipocambio, tipomoneda, estadofactura, "
            "idproducto, claveproducto, descripcion, unimedproducto, cantidad, preciounitario, subtotaldet, ivadet, "
            "totalpagardet FROM vista_facturas_datos_completos WHERE idempresa = 1 AND fechafactura >= '2024-01-01' "
            "AND fechafactura < '2025-01-01' AND tipofactura = 'Cliente' AND UPPER(TRIM(estadofactura)) = 'ACTIVO' "
            "AND idmoneda = %1 ORDER BY fechadocumento, tipodocumento, folio, iddocumento, idproducto")
            .arg(fi.pesos);
    compara(state, w, base, w.ui->grdDiarioGral, 1.5);
}
BENCHMARK(BM_DiarioVentasConLineasContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

// The year's general statement of every supplier against one query of the
// same sums per supplier: within twice its time.
void BM_EdoCtaGralProveedoresContraConsulta(benchmark::State &state) {
    firma();
    TfrmEdoCtaGralProv w;
    w.show();
    w.ui->dtpFechaIni->setDate(kInicio);
    w.ui->dtpFechaFin->setDate(QDate(2024, 12, 31));
    const QString base = QStringLiteral(
        "SELECT idproveedor, numproveedor, nomproveedor, "
        "SUM(CASE WHEN TRIM(tiporegistro) = 'Alta' THEN totalpagar ELSE 0 END) AS cargos, "
        "SUM(CASE WHEN TRIM(tiporegistro) = 'Abono' THEN cantidadpagada ELSE 0 END) AS abonos "
        "FROM vista_facturas_cobros_pagos WHERE tipofactura = 'Proveedor' AND idempresa = 1 AND idsucursal = 1 "
        "AND fecharegistro >= '2024-01-01' AND fecharegistro < '2025-01-01' "
        "GROUP BY idproveedor, numproveedor, nomproveedor ORDER BY numproveedor, idproveedor");
    compara(state, w, base, w.ui->grdEdoCtaProv);
}
BENCHMARK(BM_EdoCtaGralProveedoresContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every payment receipt of the sequence with the invoices it pays against
// one query of the same rows: within 1.5 times its time.
void BM_ComplementosPagoContraConsulta(benchmark::State &state) {
    firma();
    TfrmRepComplPago w;
    w.show();
    w.ui->rbPorConsecutivo->click();
    const QString base = QStringLiteral(
        "SELECT idfactura, serie, numfactura, folio, estadofactura, CAST(fechafactura AS VARCHAR(19)), uuid, "
        "CAST(fechapago AS VARCHAR(19)), monto, moneda, tipocambio, cveformapago, nomformapago, numoperacion, "
        "ctabeneficiario, rfcemisorctaben, nombancoben, ctaordenante, rfcemisorctaord, nombancoord, idfacturadr, "
        "seriedr, numfacturadr, uuiddr, foliodr, numparcialidad, impsaldoant, imppagado, impsaldoinsoluto "
        "FROM vista_facturas_complpago_datos_completos WHERE idempresa = 1 AND idsucursal = 1 "
        "ORDER BY serie, numfactura, idfactura, idfacturacomplpago, iddoctorel");
    compara(state, w, base, w.ui->grdFacComplPago, 1.5);
}
BENCHMARK(BM_ComplementosPagoContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

// The day of the SAT's stamped 4.0 sample, whose series, folio and UUID
// each file of the folder changes.
const QDate kDiaCarpeta(2025, 1, 24);
const QByteArray kSerieMuestra = "Serie=\"O\"";
const QByteArray kFolioMuestra = "Folio=\"52375239\"";
const QByteArray kUUIDMuestra = "UUID=\"C2832671-DA6D-11EF-A83D-00155D012007\"";

// File i of the folder: series FA, FB or FC, folio i and a UUID of its own.
QString serieCarpeta(int i) {
    return QStringLiteral("F") + QChar(u'A' + i % 3);
}
QString uuidCarpeta(int i) {
    return QStringLiteral("%1-0000-4000-8000-%2")
        .arg(uint(i) * 2654435761u, 8, 16, QLatin1Char('0'))
        .arg(i, 12, 10, QLatin1Char('0'))
        .toUpper();
}

struct Carpeta {
    QTemporaryDir dir;
    int archivos = 0;
    int sinFactura = 0;
    bool lista = false;
};

// A folder of one file per 100 invoice lines (10,000 at the full size),
// written once: the day's invoices are stored for all files but every
// hundredth (listed as not found in the system); every tenth invoice is
// stored without its UUID (found by series and folio).
Carpeta &carpeta() {
    static Carpeta c;
    if (c.lista) return c;
    c.lista = true;
    QFile f(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml")));
    if (!f.open(QIODevice::ReadOnly)) return c;
    const QByteArray muestra = f.readAll();
    if (muestra.count(kSerieMuestra) != 1 || muestra.count(kFolioMuestra) != 1 || muestra.count(kUUIDMuestra) != 1)
        return c;
    const int n = std::max(100, firma().lineas / 100);
    auto &cnn = fi.dbm->cnnAdministrativo;
    db::Transaction t(cnn);
    db::BulkInsert carga(cnn, QStringLiteral("facturas"),
                         {QStringLiteral("idfactura"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                          QStringLiteral("idcliente"), QStringLiteral("numcliente"), QStringLiteral("nomcliente"),
                          QStringLiteral("tipofactura"), QStringLiteral("tipocomprobante"), QStringLiteral("serie"),
                          QStringLiteral("numfactura"), QStringLiteral("idmoneda"), QStringLiteral("fechafactura"),
                          QStringLiteral("subtotal"), QStringLiteral("iva"), QStringLiteral("totalpagar"),
                          QStringLiteral("estadofactura"), QStringLiteral("estadoregistro"), QStringLiteral("uuid"),
                          QStringLiteral("usuario")});
    const qint64 base = maxId(cnn);
    for (int i = 1; i <= n; ++i) {
        QByteArray xml = muestra;
        xml.replace(kSerieMuestra, "Serie=\"" + serieCarpeta(i).toLatin1() + '"');
        xml.replace(kFolioMuestra, "Folio=\"" + QByteArray::number(i) + '"');
        xml.replace(kUUIDMuestra, "UUID=\"" + uuidCarpeta(i).toLatin1() + '"');
        QFile x(c.dir.filePath(QStringLiteral("cfdi%1.xml").arg(i, 5, 10, QLatin1Char('0'))));
        if (!x.open(QIODevice::WriteOnly) || x.write(xml) != xml.size()) return c;
        if (i % 100 == 0) {
            ++c.sinFactura;
            continue;
        }
        const int k = (i - 1) % int(fi.clientes.size());
        carga.add({base + i, 1, 1, fi.clientes[k], 9001 + k, QStringLiteral("CLIENTE ") + QString::number(9001 + k),
                   QStringLiteral("Cliente"), QStringLiteral("ingreso"), serieCarpeta(i), i, fi.pesos,
                   QDateTime(kDiaCarpeta, QTime(10, 10, 41)), QVariant::fromValue(qint64(1000000)),
                   QVariant::fromValue(qint64(160000)), QVariant::fromValue(qint64(1160000)), QStringLiteral("Activo"),
                   QStringLiteral("Pendiente de pago"), i % 10 == 0 ? QStringLiteral("") : uuidCarpeta(i),
                   QStringLiteral("bench")});
    }
    carga.finish();
    t.commit();
    c.archivos = n;
    return c;
}

// The day's invoices against the folder, as "Comparar" does it, against
// loading each of its files with the CFDI engine alone: within 1.5 times.
void BM_CarpetaCFDIContraCargaTCFD(benchmark::State &state) {
    firma();
    Carpeta &c = carpeta();
    if (c.archivos == 0) {
        state.SkipWithError("no se pudo escribir la carpeta de CFDI");
        return;
    }
    TfrmRepDiarioPALVO w;
    w.show();
    w.ui->edtFecha->setText(kDiaCarpeta.toString(QStringLiteral("dd/MM/yyyy")));
    w.ui->edtDirectorio->setText(c.dir.path());
    int cargados = 0;
    const auto base = [&] {
        TCFD cfd(cfdi40);
        const QDir d(c.dir.path());
        cargados = 0;
        for (const QString &n : d.entryList({QStringLiteral("*.xml")}, QDir::Files))
            cargados += cfd.CargarArchivo(d.filePath(n));
    };
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::comparaContando(
            state, dbmAdministrativo->cnnAdministrativo, [&] { w.btnCompararClick(); }, base);
    // Every file read on both sides; one row per file (the stored invoices
    // all found, the unstored files listed on their own) below the two
    // heading rows.
    const QAbstractItemModel *m = w.ui->grdComparar->model();
    int sinSistema = 0, sinSAT = 0;
    for (int r = 2; r < m->rowCount(); ++r) {
        sinSistema += m->index(r, 0).data().toString() == u"No se encontró en el Sistema";
        sinSAT += m->index(r, 5).data().toString() == u"No se encontró en el SAT";
    }
    if (cargados != c.archivos || m->rowCount() != 2 + c.archivos || sinSistema != c.sinFactura || sinSAT != 0) {
        state.SkipWithError(qPrintable(QStringLiteral("comparación distinta: %1 cargados de %2, %3 renglones, %4 sin "
                                                      "factura, %5 sin XML")
                                           .arg(cargados)
                                           .arg(c.archivos)
                                           .arg(m->rowCount())
                                           .arg(sinSistema)
                                           .arg(sinSAT)));
        return;
    }
    state.counters["razon"] = t.first / t.second;
    state.counters["ventana_ms"] = t.first * 1000;
    state.counters["base_ms"] = t.second * 1000;
    state.counters["renglones"] = m->rowCount();
    bench::meta(state, t.first / t.second, 1.5, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_CarpetaCFDIContraCargaTCFD)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principalFirma(argc, argv, fi, [] { firma(); });
}
