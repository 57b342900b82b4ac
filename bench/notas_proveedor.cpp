// Supplier credit notes.
//
// BM_FacturasPendientesDelProveedor: one supplier's pending invoices as the
// returns entry lists them (facturasPendientesProveedor) among 100,000
// supplier invoices of 200 suppliers, against one hand-written indexed query
// reading the same rows and columns.  Goal: within twice the query (ratio ours / base
// <= 2).
//
// BM_MilNotasLeidasYRelacionadas: a folder of 1,000 credit-note CFDI files
// read as the notes-by-XML window reads them (the note, its supplier and
// its related invoice found by UUID among the 100,000), against reading the
// same files with LectorGastoCFDI alone.  Goal: within 1.5 times the bare
// reading (ratio ours / base <= 1.5).
//
//   cmake --build build --target notas_proveedor && build/bench/notas_proveedor
// PostgreSQL too: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/notas_proveedor
#include "bench/DemoBench.h"
#include "bench/FacturasProveedorBench.h"
#include "bench/Filas.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "documents/LectorGastoCFDI.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "purchases/notas/NotaProveedorXML.h"
#include "purchases/notas/PolizaNotasProveedor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qv::documents;

using namespace qv;

namespace {

constexpr int kPropias = 300;
constexpr int kFacturas = 100000;
constexpr int kProveedores = 200;
constexpr int kNotas = 1000;

struct Firma : bench::DemoBench {
    int idProveedor = 0;
    std::unique_ptr<QTemporaryDir> carpeta;
    QStringList archivos;
};
Firma fi;

qint64 unoBench(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? 0 : q.value(0).toLongLong();
}

QString uuidFactura(int i) {
    return QStringLiteral("B%1-1111-4111-8111-111111111111").arg(i, 7, 10, QLatin1Char('0'));
}

// A credit note of the demo's supplier of goods related to invoice i.
QByteArray nota(int i) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
               "xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" Version=\"4.0\" Serie=\"NC\" Folio=\"%1\" "
               "Fecha=\"2024-06-20T09:30:00\" SubTotal=\"100.00\" Moneda=\"MXN\" Total=\"116.00\" "
               "TipoDeComprobante=\"E\" Exportacion=\"01\" LugarExpedicion=\"66600\">"
               "<cfdi:CfdiRelacionados TipoRelacion=\"01\"><cfdi:CfdiRelacionado UUID=\"%2\"/></cfdi:CfdiRelacionados>"
               "<cfdi:Emisor Rfc=\"IIA040805DZ4\" Nombre=\"INDISTRIA ILUMINADORA DE ALMACENES\" RegimenFiscal=\"601\"/>"
               "<cfdi:Receptor Rfc=\"EKU9003173C9\" Nombre=\"ESCUELA KEMPER URGATE\" DomicilioFiscalReceptor=\"42501\" "
               "RegimenFiscalReceptor=\"601\" UsoCFDI=\"G02\"/>"
               "<cfdi:Conceptos><cfdi:Concepto ClaveProdServ=\"84111506\" Cantidad=\"1\" ClaveUnidad=\"ACT\" "
               "Descripcion=\"Devolución\" ValorUnitario=\"100.00\" Importe=\"100.00\" ObjetoImp=\"02\">"
               "<cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base=\"100.00\" Impuesto=\"002\" TipoFactor=\"Tasa\" "
               "TasaOCuota=\"0.160000\" Importe=\"16.00\"/></cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto>"
               "</cfdi:Conceptos><cfdi:Impuestos TotalImpuestosTrasladados=\"16.00\"><cfdi:Traslados>"
               "<cfdi:Traslado Base=\"100.00\" Impuesto=\"002\" TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" "
               "Importe=\"16.00\"/></cfdi:Traslados></cfdi:Impuestos><cfdi:Complemento><tfd:TimbreFiscalDigital "
               "Version=\"1.1\" UUID=\"C%1-3333-4333-8333-333333333333\" FechaTimbrado=\"2024-06-20T09:31:00\" "
               "RfcProvCertif=\"SPR190613I52\" SelloCFD=\"\" NoCertificadoSAT=\"30001000000500003456\" "
               "SelloSAT=\"\"/></cfdi:Complemento></cfdi:Comprobante>")
        .arg(i, 7, 10, QLatin1Char('0'))
        .arg(uuidFactura(i))
        .toUtf8();
}

Firma &firma() {
    if (fi.abierta()) return fi;
    fi.abre();
    fi.dbm->RFCEmpresa = QStringLiteral("EKU9003173C9");
    auto &cnn = fi.dbm->cnnAdministrativo;
    fi.idProveedor =
        int(unoBench(cnn, QStringLiteral("SELECT idproveedor FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
    // 300 pending invoices of the supplier of goods, then 100,000 more of
    // 200 other supplier ids, half of them paid, each with its UUID.
    bench::insertaFacturasProveedor(cnn, fi.idProveedor, kPropias, kFacturas, kProveedores, uuidFactura);
    fi.carpeta = std::make_unique<QTemporaryDir>();
    for (int i = 1; i <= kNotas; ++i) {
        const QString ruta = fi.carpeta->filePath(QStringLiteral("nota%1.xml").arg(i));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) qFatal("No se pudo escribir la nota");
        // The notes relate invoices spread over the whole table.
        f.write(nota(i * (kFacturas / kNotas)));
        fi.archivos << ruta;
    }
    return fi;
}

void BM_FacturasPendientesDelProveedor(benchmark::State &state) {
    firma();
    size_t filas = 0;
    const auto nuestro = [&] { filas = purchases::facturasPendientesProveedor(fi.idProveedor).size(); };
    // The same rows and columns, read by position without conversion.
    const auto consulta = [] {
        db::Query q(fi.dbm->cnnAdministrativo,
                    QStringLiteral("SELECT f.idfactura, f.serie, f.numfactura, f.fechafactura, f.subtotal, f.iva, "
                                   "f.totalpagar, f.saldoapagar, f.porcentajeiva, m.tipomoneda, f.tipocambio, "
                                   "f.idmoneda FROM facturas f LEFT JOIN monedas m ON m.idmoneda = f.idmoneda WHERE "
                                   "f.idproveedor = :p AND f.estadoregistro = 'Pendiente de pago' AND f.idempresa = 1 "
                                   "AND f.tipofactura = 'Proveedor' ORDER BY f.fechafactura, f.idfactura"));
        q.bind(QStringLiteral("p"), fi.idProveedor);
        QVariantList v;
        for (q.open(); !q.eof(); q.next())
            for (int c = 0; c < 12; ++c) v << q.value(c);
    };
    double ratio = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::comparaContando(state, fi.dbm->cnnAdministrativo, nuestro, consulta);
        ratio = a / b;
        state.counters["nuestro_ms"] = a * 1000;
        state.counters["base_ms"] = b * 1000;
    }
    state.counters["facturas"] = double(filas);
    state.counters["ratio"] = ratio;  // ours / base
    bench::meta(state, ratio, 2.0, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_FacturasPendientesDelProveedor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MilNotasLeidasYRelacionadas(benchmark::State &state) {
    firma();
    int relacionadas = 0;
    const auto nuestro = [&] {
        relacionadas = 0;
        for (const auto &l : purchases::leeNotasProveedorArchivos(fi.archivos, QStringLiteral("Bienes"))) {
            if (!l.lectura.leida) qFatal("Nota no leída");
            for (const auto &f : l.nota.facturas) relacionadas += f.idFactura > 0 ? 1 : 0;
        }
    };
    const auto base = [] {
        for (const QString &a : fi.archivos) {
            GastoCFDI g;
            if (LectorGastoCFDI::Leer(a, QString(), g) != LectorGastoCFDI::Leido) qFatal("Nota no leída");
        }
    };
    double ratio = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::comparaContando(state, fi.dbm->cnnAdministrativo, nuestro, base);
        ratio = a / b;
        state.counters["nuestro_ms"] = a * 1000;
        state.counters["base_ms"] = b * 1000;
    }
    state.counters["relacionadas"] = relacionadas;
    state.counters["ratio"] = ratio;  // ours / base
    bench::meta(state, ratio, 1.5, bench::Sentido::CuandoMucho);
}
BENCHMARK(BM_MilNotasLeidasYRelacionadas)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    fi.carpeta.reset();
    fi.cierra();
    return 0;
}
