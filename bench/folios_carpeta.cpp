// Attaching fiscal folios from a folder: a thousand stamped CFDI files
// matched to a list of a thousand invoices by series, folio and receiver RFC,
// as "Agregar datos" does it in its window.  Each file is parsed once and
// its row found through the index of the list, not by a scan of every row.
// The goal is under two seconds for the folder.
//
//   cmake --build build --target folios_carpeta && build/bench/folios_carpeta
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "platform/ui/Grid.h"
#include "sat/TfrmAgregarDatosDoc.h"
#include "tests/support/CfdiTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr int kDocumentos = 1000;

QString uuid(int i) {
    return QStringLiteral("C2832671-DA6D-11EF-A83D-%1").arg(i, 12, 10, QLatin1Char('0'));
}

// A folder of stamped CFDI 4.0 files made from the SAT sample, each with
// its own folio and UUID (the size and shape of real documents).
const QTemporaryDir &carpeta() {
    static QTemporaryDir *dir = [] {
        auto *d = new QTemporaryDir;
        const QString muestra = QString::fromUtf8(
            qv::test::readFile(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml"))));
        for (int i = 0; i < kDocumentos; ++i) {
            QString x = muestra;
            x.replace(QRegularExpression(QStringLiteral("Folio=\"\\d+\"")), QStringLiteral("Folio=\"%1\"").arg(i + 1));
            x.replace(QRegularExpression(QStringLiteral("UUID=\"[^\"]+\"")),
                      QStringLiteral("UUID=\"%1\"").arg(uuid(i)));
            QFile f(d->filePath(QStringLiteral("cfdi%1.xml").arg(i, 4, 10, QLatin1Char('0'))));
            f.open(QIODevice::WriteOnly);
            f.write(x.toUtf8());
        }
        return d;
    }();
    return *dir;
}

void BM_CarpetaDeMilXML(benchmark::State &state) {
    const QTemporaryDir &dir = carpeta();
    TfrmAgregarDatosDoc w;
    auto *tipo = w.findChild<QComboBox *>(QStringLiteral("cbxTipoDocumento"));
    tipo->setCurrentIndex(0);
    w.cbxTipoDocumentoChange();
    w.findChild<QLineEdit *>(QStringLiteral("edtDirectorio"))->setText(dir.path());
    auto *g = w.findChild<qv::ui::Grid *>(QStringLiteral("grdFacturas"));
    // The list in its own order (by customer), not in folio order.
    g->setRowCount(kDocumentos + 1);
    for (int r = 1; r <= kDocumentos; ++r) {
        const int folio = (r * 7919) % kDocumentos + 1;
        g->setCell(1, r, QStringLiteral("O%1").arg(folio));
        g->setCell(4, r, QStringLiteral("COSC8001137NA"));
    }
    const auto vacia = [&] {
        for (int r = 1; r <= kDocumentos; ++r) g->setCell(8, r, QString());
    };
    qv::bench::diezPrimero([&] { w.btnAgregarClick(); }, vacia);
    for (auto _ : state) {
        state.PauseTiming();
        vacia();
        state.ResumeTiming();
        w.btnAgregarClick();
    }
    int unidas = 0;
    for (int r = 1; r <= kDocumentos; ++r) unidas += g->cell(8, r).isEmpty() ? 0 : 1;
    state.counters["filas_con_uuid"] = unidas;
    qv::bench::metaMs(state, 2000);
}
BENCHMARK(BM_CarpetaDeMilXML)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
