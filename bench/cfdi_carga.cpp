// Loading received CFDI files: the document engine reads each file and
// recognises its version, as the windows that register received documents do.
//
//   cmake --build <build> --target cfdi_carga && <build>/bench/cfdi_carga
//
// 10,000 files are written to a temporary folder first, copied in turn from
// the SAT samples (3.3 and 4.0, stamped and not, with complements).  The
// figure printed after the table is the wall time of one pass over the 10,000
// files (create the engine, load the file, read the version).

#include "bench/Listado.h"
#include "cfdi/TCFD.h"
#include "platform/os/Memoria.h"
#include "tests/support/CfdiTestSupport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kArchivos = 10000;

struct Archivos {
    QTemporaryDir dir;
    std::vector<QString> rutas;
    qint64 bytes = 0;

    Archivos() {
        const QDir muestras(qv::test::satPath(QStringLiteral("samples")));
        std::vector<QByteArray> contenidos;
        for (const QString &m : muestras.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QFile f(muestras.filePath(m));
            if (f.open(QIODevice::ReadOnly)) contenidos.push_back(f.readAll());
        }
        if (contenidos.empty()) {
            std::fprintf(stderr, "No hay muestras en %s\n", qPrintable(muestras.path()));
            return;
        }
        rutas.reserve(kArchivos);
        for (int i = 0; i < kArchivos; ++i) {
            const QByteArray &c = contenidos[static_cast<size_t>(i) % contenidos.size()];
            const QString ruta = dir.filePath(QStringLiteral("cfdi%1.xml").arg(i, 5, 10, QLatin1Char('0')));
            QFile f(ruta);
            if (!f.open(QIODevice::WriteOnly) || f.write(c) != c.size()) {
                std::fprintf(stderr, "No se pudo escribir %s\n", qPrintable(ruta));
                rutas.clear();
                return;
            }
            rutas.push_back(ruta);
            bytes += c.size();
        }
    }
};

Archivos &archivos() {
    static Archivos a;
    return a;
}

// One pass: every file loaded into its own engine; returns how many were 4.0.
int cargarTodos(const std::vector<QString> &rutas, int &fallidos) {
    int v40 = 0;
    fallidos = 0;
    for (const QString &ruta : rutas) {
        TCFD cfd(cfdi33);
        if (!cfd.CargarArchivo(ruta)) {
            ++fallidos;
            continue;
        }
        if (cfd.Version == cfdi40) ++v40;
    }
    return v40;
}

void BM_CargarYReconocer10000(benchmark::State &state) {
    const Archivos &a = archivos();
    if (a.rutas.empty()) {
        state.SkipWithError("sin archivos");
        return;
    }
    int fallidos = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cargarTodos(a.rutas, fallidos));
    if (fallidos) state.SkipWithError("hubo archivos que no cargaron");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(a.rutas.size()));
    state.SetBytesProcessed(state.iterations() * a.bytes);
}
BENCHMARK(BM_CargarYReconocer10000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qv::os::ajustaMemoria();  // as the program does at start-up
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Archivos &a = archivos();
    if (a.rutas.empty()) return 1;
    QElapsedTimer t;
    t.start();
    int fallidos = 0;
    const int v40 = cargarTodos(a.rutas, fallidos);
    const qint64 ms = t.elapsed();
    std::printf("\n%d archivos (%.1f MB) cargados y reconocidos en %lld ms (%d CFDI 4.0, %d 3.3, %d fallidos)\n",
                static_cast<int>(a.rutas.size()), a.bytes / 1e6, static_cast<long long>(ms), v40,
                static_cast<int>(a.rutas.size()) - v40 - fallidos, fallidos);
    return 0;
}
