// Printed representations per second: a one-page stamped CFDI 4.0 invoice
// rendered to PDF (template parsed once, kept by the engine), and the same
// invoice with 200 concepts (several pages).  One thread: the engine runs on
// the user-interface thread.

#include "bench/Listado.h"
#include "bench/Meta.h"
#include "cfdi/TCFD.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "platform/os/Memoria.h"
#include "tests/support/CfdiTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

QString muestra() {
    return QString::fromUtf8(
        qv::test::readFile(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml"))));
}

QString con200Conceptos() {
    QString xml = muestra();
    const qsizetype ini = xml.indexOf(QStringLiteral("<cfdi:Concepto "));
    const qsizetype fin = xml.indexOf(QStringLiteral("</cfdi:Concepto>"), ini) + 16;
    const QString uno = xml.mid(ini, fin - ini);
    QString muchos;
    for (int n = 0; n < 200; ++n) muchos += uno;
    xml.replace(ini, xml.indexOf(QStringLiteral("</cfdi:Conceptos>")) - ini, muchos);
    return xml;
}

// One-page invoices: two hundred a second on one core.
void imprimir(benchmark::State &state, const QString &xml, bool unaPagina) {
    QTemporaryDir dir;
    TCFD cfd(cfdi40);
    if (!cfd.CargarXML(xml)) {
        state.SkipWithError("no cargó la muestra");
        return;
    }
    TPDFEngine engine;
    engine.VersionCFDI = QStringLiteral("4.0");
    TArgumentosPDF a;
    a.ArchivoRave = QStringLiteral("Factura40");
    a.ArchivoPDF = dir.filePath(QStringLiteral("f.pdf"));
    a.Fecha = QDateTime::currentDateTime();
    engine.GenerarPDF(cfd, a);  // the template is parsed here, once
    QElapsedTimer reloj;
    reloj.start();
    for (auto _ : state) engine.GenerarPDF(cfd, a);
    const double porSegundo = double(state.iterations()) / (reloj.nsecsElapsed() / 1e9);
    state.SetItemsProcessed(state.iterations());
    state.counters["pdf_por_segundo"] = porSegundo;
    qv::bench::sinDiez(state);  // rendering in memory: no statement to run ten times
    if (unaPagina) qv::bench::meta(state, porSegundo, 200, qv::bench::Sentido::AlMenos);
}

void BM_FacturaUnaPagina(benchmark::State &state) {
    imprimir(state, muestra(), true);
}
BENCHMARK(BM_FacturaUnaPagina)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Factura200Conceptos(benchmark::State &state) {
    imprimir(state, con200Conceptos(), false);
}
BENCHMARK(BM_Factura200Conceptos)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::os::ajustaMemoria();  // as the program does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
