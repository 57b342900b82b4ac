// A month of purchases through the natural-person express window on the demo
// firm: 1,000 supplier CFDI files read into the grid and saved, each as an
// invoice with its line and balanced movements under the month's purchases
// entry, the whole press in one unit of work.  The baseline, in the same run,
// is bare prepared INSERTs of the same rows (master, its register row, line,
// three movements) in one transaction, sent in the server's pipeline mode on
// PostgreSQL.  Goal: invoices per second at least half the baseline's.
//
//   ninja -C build compras_express && build/bench/compras_express
// PostgreSQL: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/compras_express
#include "bench/DemoBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "database/DatabaseBuilder.h"
#include "database/DemoData.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "purchases/TfrmAltaFacProvExpressCFDI.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace qv;

namespace {

// A trial run (QV_BENCH_QUICK) saves a few to check the runner, not the speed.
const int kFacturas = qEnvironmentVariableIsEmpty("QV_BENCH_QUICK") ? 1000 : 20;

QString documento(int i, int ronda) {
    const QString uuid = QStringLiteral("%1-0000-4000-8000-%2")
                             .arg(ronda + 10000000, 8, 10, QLatin1Char('0'))
                             .arg(i, 12, 10, QLatin1Char('0'));
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
               "xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" Version=\"4.0\" Serie=\"R%3\" Folio=\"%1\" "
               "Fecha=\"2024-06-12T10:15:00\" FormaPago=\"03\" SubTotal=\"1000.00\" Moneda=\"MXN\" Total=\"1160.00\" "
               "TipoDeComprobante=\"I\" Exportacion=\"01\" MetodoPago=\"PUE\" LugarExpedicion=\"66600\" "
               "NoCertificado=\"30001000000500003416\" Sello=\"\" Certificado=\"\">"
               "<cfdi:Emisor Rfc=\"IIA040805DZ4\" Nombre=\"INDISTRIA ILUMINADORA DE ALMACENES\" RegimenFiscal=\"601\"/>"
               "<cfdi:Receptor Rfc=\"EKU9003173C9\" Nombre=\"ESCUELA KEMPER URGATE\" DomicilioFiscalReceptor=\"42501\" "
               "RegimenFiscalReceptor=\"601\" UsoCFDI=\"G03\"/>"
               "<cfdi:Conceptos><cfdi:Concepto ClaveProdServ=\"39111500\" Cantidad=\"1\" ClaveUnidad=\"H87\" "
               "Descripcion=\"Lámparas\" ValorUnitario=\"1000.00\" Importe=\"1000.00\" ObjetoImp=\"02\">"
               "<cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base=\"1000.00\" Impuesto=\"002\" TipoFactor=\"Tasa\" "
               "TasaOCuota=\"0.160000\" Importe=\"160.00\"/></cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto>"
               "</cfdi:Conceptos>"
               "<cfdi:Impuestos TotalImpuestosTrasladados=\"160.00\"><cfdi:Traslados><cfdi:Traslado Base=\"1000.00\" "
               "Impuesto=\"002\" TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"160.00\"/></cfdi:Traslados>"
               "</cfdi:Impuestos><cfdi:Complemento><tfd:TimbreFiscalDigital Version=\"1.1\" UUID=\"%2\" "
               "FechaTimbrado=\"2024-06-12T10:16:00\" RfcProvCertif=\"SPR190613I52\" SelloCFD=\"\" "
               "NoCertificadoSAT=\"30001000000500003456\" SelloSAT=\"\"/></cfdi:Complemento></cfdi:Comprobante>\n")
        .arg(i)
        .arg(uuid)
        .arg(ronda);
}

struct Banco : bench::DemoBench {
    TfrmAltaFacProvExpressCFDI *w = nullptr;
    QTemporaryDir carpeta;

    qint64 uno(const QString &sql) {
        db::Query c(conn(), sql);
        c.open();
        return c.eof() ? 0 : c.field(c.fieldNames().first()).asInt64();
    }

    void abre() {
        DemoBench::abre();
        dbm->TipoPersona = QStringLiteral("Física");
        dbm->RFCEmpresa = QStringLiteral("EKU9003173C9");
        f->Reloj = [] { return QDate(2024, 6, 30); };
        w = new TfrmAltaFacProvExpressCFDI;
        w->show();
        for (const char *nombre : {"cbxTipoCtasGastos", "cbxTipoGasto"}) {
            auto *c = w->findChild<QComboBox *>(QString::fromLatin1(nombre));
            c->setCurrentIndex(1);
            emit c->activated(1);
        }
    }

    QStringList archivos(int ronda) {
        QStringList r;
        for (int i = 1; i <= kFacturas; ++i) {
            const QString ruta = carpeta.filePath(QStringLiteral("r%1-%2.xml").arg(ronda).arg(i));
            QFile o(ruta);
            if (!o.open(QIODevice::WriteOnly)) qFatal("No se pudo escribir el CFDI");
            o.write(documento(i, ronda).toUtf8());
            r << ruta;
        }
        return r;
    }

    // Rows of the tables both sides write: what one side wrote is the
    // difference across its run.
    qint64 filasEscritas() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM \"facturas "
                           "registro\") + (SELECT COUNT(*) FROM \"facturas detalles\") + (SELECT COUNT(*) "
                           "FROM contabilidad) + (SELECT COUNT(*) FROM polizas)"));
    }

    // Rounds are numbered across repetitions: each writes documents (series,
    // folios, UUIDs, numbers) no earlier round wrote.
    int rondas = 0;

    // The window: the files read into the grid (timed apart: the baseline
    // reads no files), then saved, which is what is compared.
    double lectura = 0;
    void lee(const QStringList &lista) {
        w->Filas.clear();
        lectura = bench::segundos([&] { w->ImportarCFDI(lista); });
    }
    int nuestro() {
        w->btnGuardarClick();
        int guardadas = 0;
        for (const FilaCompraExpress &fila : w->Filas) guardadas += fila.guardada() ? 1 : 0;
        return guardadas;
    }

    // The baseline: the same rows as prepared INSERTs in one transaction, sent
    // together in the server's pipeline mode on PostgreSQL.
    void base(int ronda) {
        const int proveedor =
            int(uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
        const int cuentaProv =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE rfc = "
                                   "'IIA040805DZ4'")));
        const int gasto = w->Filas.isEmpty() ? 1 : w->Filas.first().idCuentaGasto;
        const int iva = w->Filas.isEmpty() ? 1 : w->Filas.first().idCtaIVA;
        db::Query maestro(conn(),
                          QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idproveedor, tipofactura, "
                                         "numfactura, serie, fechafactura, subtotal, iva, totalpagar, uuid, "
                                         "usuario) VALUES (1, 1, :p, 'Proveedor', :n, :s, :f, :st, :iv, :t, "
                                         ":u, 'bench') RETURNING idfactura"));
        db::Query registro(conn(), QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, "
                                                  "estadoregistro, tiporegistro, cantidadpagada, saldoapagar, "
                                                  "saldoanterior, saldonuevo, usuario) VALUES (:id, :f, 'Pendiente de "
                                                  "pago', 'Alta', 0, :t, :t, :t, 'bench')"));
        db::Query detalle(conn(), QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, cantidad, importe, "
                                                 "subtotal, iva, totalpagar, idcuentacontable) VALUES (:id, 10000, "
                                                 ":st, :st, :iv, :t, :c)"));
        db::Query movimiento(conn(),
                             QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                            "idcuentacontable, importe, iddocumento, documento, fecha, ejercicio, mes) "
                                            "VALUES (1, :m, :tm, :c, :i, :id, 'FacBase', :f, 2024, 6)"));
        const QDate fecha(2024, 6, 12);
        db::Transaction t(conn());
        // The masters first, their ids read once every answer is in.
        std::vector<db::Answer> ids;
        {
            db::Pipeline envio(conn());
            for (int i = 1; i <= kFacturas; ++i) {
                maestro.bind(QStringLiteral("p"), proveedor)
                    .bind(QStringLiteral("n"), qint64(900000 + i))
                    .bind(QStringLiteral("s"), QStringLiteral("B%1").arg(ronda))
                    .bind(QStringLiteral("f"), fecha)
                    .bind(QStringLiteral("st"), Currency(1000))
                    .bind(QStringLiteral("iv"), Currency(160))
                    .bind(QStringLiteral("t"), Currency(1160))
                    .bind(QStringLiteral("u"), QStringLiteral("B%1-%2").arg(ronda).arg(i));
                ids.push_back(db::queueAnswer(maestro));
            }
            envio.finish();
        }
        // The rest reads nothing back: sent together.
        db::Pipeline envio(conn());
        for (int i = 1; i <= kFacturas; ++i) {
            const qint64 id = ids[std::size_t(i - 1)].field(QStringLiteral("idfactura")).asInt64();
            registro.bind(QStringLiteral("id"), id)
                .bind(QStringLiteral("f"), fecha)
                .bind(QStringLiteral("t"), Currency(1160));
            db::queue(registro);
            detalle.bind(QStringLiteral("id"), id)
                .bind(QStringLiteral("st"), Currency(1000))
                .bind(QStringLiteral("iv"), Currency(160))
                .bind(QStringLiteral("t"), Currency(1160))
                .bind(QStringLiteral("c"), gasto);
            db::queue(detalle);
            const struct {
                const char *tipo;
                int cuenta;
                int importe;
            } movs[] = {{"Cargo", gasto, 1000}, {"Cargo", iva, 160}, {"Abono", cuentaProv, 1160}};
            for (const auto &m : movs) {
                movimiento.bind(QStringLiteral("m"), qint64(ronda * 100000 + i))
                    .bind(QStringLiteral("tm"), QString::fromLatin1(m.tipo))
                    .bind(QStringLiteral("c"), m.cuenta)
                    .bind(QStringLiteral("i"), Currency(m.importe))
                    .bind(QStringLiteral("id"), id)
                    .bind(QStringLiteral("f"), fecha);
                db::queue(movimiento);
            }
        }
        envio.finish();
        t.commit();
    }
};

// Made on first use and taken down in main() while the application still
// exists: a window and a connection outliving it crash the exit.
std::unique_ptr<Banco> banco;

void BM_ComprasExpress1000(benchmark::State &state) {
    if (!banco) {
        banco = std::make_unique<Banco>();
        banco->abre();
    }
    Banco &b = *banco;
    double mejorNuestro = 1e9, mejorBase = 1e9;
    qint64 filas = 0, filasBase = 0;
    bench::diezPrimero(
        [&] {
            if (b.nuestro() != kFacturas) qFatal("%s", qPrintable(b.dlg->lastText()));
        },
        [&] { b.lee(b.archivos(++b.rondas)); });
    for (auto _ : state) {
        // Three rounds of each, alternated, the best of each taken.
        for (int k = 0; k < 3; ++k) {
            const int ronda = ++b.rondas;
            const QStringList lista = b.archivos(ronda);
            int guardadas = 0;
            const qint64 antes = b.filasEscritas();
            b.lee(lista);
            mejorNuestro = std::min(mejorNuestro, bench::segundos([&] { guardadas = b.nuestro(); }));
            filas = b.filasEscritas() - antes;
            if (guardadas != kFacturas) {
                state.SkipWithError(QStringLiteral("Se guardaron %1 de %2: %3")
                                        .arg(guardadas)
                                        .arg(kFacturas)
                                        .arg(b.dlg->lastText())
                                        .toStdString()
                                        .c_str());
                return;
            }
            const qint64 antesBase = b.filasEscritas();
            mejorBase = std::min(mejorBase, bench::segundos([&] { b.base(ronda); }));
            filasBase = b.filasEscritas() - antesBase;
        }
    }
    const double nuestras = kFacturas / mejorNuestro, base = kFacturas / mejorBase;
    state.counters["facturas_s"] = nuestras;
    state.counters["base_facturas_s"] = base;
    state.counters["razon"] = nuestras / base;
    state.counters["lectura_s"] = b.lectura;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    bench::meta(state, nuestras / base, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_ComprasExpress1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (banco) {
        delete banco->w;
        banco->cierra();
        banco.reset();
    }
    return 0;
}
