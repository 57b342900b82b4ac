// From the save command to the stamped CFDI and its PDF on disk: a 10-line
// CFDI 4.0 invoice saved from its window on the demo firm (records, ledger
// movements), built, sealed with the SAT's test certificate, written,
// stamped by the local provider server (ServidorPrueba, "Facturación
// Moderna" road), its stamp stored, then its printed representation written
// through the PDF engine.  The server's own time (building its answer) is
// taken out of each iteration; the loopback exchange stays in.  Goal: under
// 150 ms.
//
//   cmake --build build --target factura_timbrado && build/bench/factura_timbrado
// PostgreSQL too:
//   QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/factura_timbrado
#include "bench/FacturaBench.h"
#include "bench/Meta.h"
#include "cfdi/TCFD.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "tests/support/ServidorPrueba.h"
#include "ui_TfrmAltaFacElecV33.h"  // generated beside this program

#include <QElapsedTimer>
#include <QFileInfo>

#include <atomic>
#include <chrono>

using namespace qv;

namespace {

// Nanoseconds the server spent building its answers.
std::atomic<qint64> tiempoServidor{0};
std::atomic<int> timbres{0};
// Left alive to the end of the program, like the firm.
prueba::ServidorPrueba *servidor = nullptr;

bench::FirmaFactura &firma() {
    return bench::firmaFactura([](bench::FirmaFactura &fm) {
        servidor = new prueba::ServidorPrueba([](const prueba::PeticionHttp &p) {
            const auto t0 = std::chrono::steady_clock::now();
            prueba::RespuestaHttp r = prueba::respuestaTimbrado(
                p, QStringLiteral("6F0B2C1A-4D3E-4F5A-9B8C-%1").arg(++timbres, 12, 10, QLatin1Char('0')));
            tiempoServidor +=
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
            return r;
        });
        // The certificate is valid on this day.
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        db::Query q(fm.conexion(),
                    QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', urltimbrado = :u, "
                                   "urltimbradoresp = :u WHERE nomcomprobante = 'Factura CFD'"));
        q.bind(QStringLiteral("u"), servidor->url());
        q.exec();
    });
}

void BM_GuardarYTimbrarFactura(benchmark::State &state) {
    bench::FirmaFactura &fm = firma();
    fm.captura(int(state.range(0)));
    TPDFEngine engine;
    engine.VersionCFDI = QStringLiteral("4.0");
    // The two halves of each iteration: saved and stamped, then the PDF.
    double msGuardado = 0, msPDF = 0;
    bench::diezPrimero(
        [&] {
            if (!fm.w->GuardarFactura()) qFatal("%s", qPrintable(fm.w->MensajeValidacion));
        },
        [&] { fm.siguiente(); });
    for (auto _ : state) {
        fm.siguiente();
        const qint64 servidorAntes = tiempoServidor;
        QElapsedTimer t;
        t.start();
        if (!fm.w->GuardarFactura()) {
            state.SkipWithError(fm.w->MensajeValidacion.toStdString().c_str());
            break;
        }
        const QString timbrado = fm.w->RutaSalida + QLatin1Char('/') + fm.w->NomArchivo + QStringLiteral(".xml");
        TCFD cfd(cfdi40);
        if (!cfd.CargarArchivo(timbrado) || !cfd.TieneTimbre()) {
            state.SkipWithError("sin XML timbrado");
            break;
        }
        TArgumentosPDF a;
        a.ArchivoRave = QStringLiteral("Factura40");
        a.ArchivoPDF = fm.w->RutaSalida + QLatin1Char('/') + fm.w->NomArchivo + QStringLiteral(".pdf");
        a.IDDocumento = fm.w->IDFactura;
        a.Fecha = fm.w->FechaHoraFactura;
        const qint64 guardado = t.nsecsElapsed();
        engine.GenerarPDF(cfd, a);
        const qint64 total = t.nsecsElapsed();
        msGuardado += double(guardado - (tiempoServidor - servidorAntes)) / 1e6;
        msPDF += double(total - guardado) / 1e6;
        if (!QFileInfo::exists(a.ArchivoPDF)) {
            state.SkipWithError("sin PDF");
            break;
        }
        state.SetIterationTime(double(total - (tiempoServidor - servidorAntes)) / 1e9);
    }
    if (state.iterations() > 0) {
        state.counters["guardado_timbrado_ms"] = msGuardado / double(state.iterations());
        state.counters["pdf_ms"] = msPDF / double(state.iterations());
    }
    bench::metaMs(state, 150);
}
BENCHMARK(BM_GuardarYTimbrarFactura)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char **argv) {
    return bench::principal(argc, argv);
}
