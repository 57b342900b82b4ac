// Sealing throughput of CFDI documents and the original string built in code
// against the SAT's XSLT run by xsltproc.
//
//   cmake --build <build> --target cfdi_sellado && <build>/bench/cfdi_sellado
//
// Figures printed after the benchmark table:
//  - documents sealed per second (original string + RSA-2048/SHA-256 signature)
//    as a ratio to bare RSA-2048 signatures per second of the same run;
//  - original string per document in code against xsltproc over N documents
//    (one xsltproc process for all N, stylesheet compiled once).

#include "cfdi/CadenaOriginal.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/TOpenSSL.h"
#include "platform/os/Memoria.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

QString dirSat() {
    const QString fuentes = qEnvironmentVariable(
        "QV_SOURCE_DIR", QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/.."));
    return fuentes + QStringLiteral("/data/sat/");
}

QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Datos {
    qv::crypto::PrivateKey llave;
    QByteArray factura;        // a real-size 4.0 invoice (one concept)
    QByteArray facturaGrande;  // the same invoice with 200 concepts
    QByteArray cartaPorte;     // 4.0 with the carta porte 2.0 complement

    Datos() {
        TOpenSSL openSSL;
        const QString csd = dirSat() + QStringLiteral("csd/EKU9003173C9/EKU9003173C9");
        llave = openSSL.LeerLlavePrivada(csd + QStringLiteral(".key"), QStringLiteral("12345678a"));
        factura = leer(dirSat() + QStringLiteral("samples/cfdiutils_cfdi40-valid.xml"));
        cartaPorte = leer(dirSat() + QStringLiteral("samples/satcfdi_cfdv40-cartaporte20.xml"));

        pugi::xml_document doc;
        doc.load_buffer(factura.constData(), static_cast<size_t>(factura.size()));
        pugi::xml_node conceptos = doc.document_element().child("cfdi:Conceptos");
        const pugi::xml_node concepto = conceptos.child("cfdi:Concepto");
        for (int i = 1; i < 200; ++i) conceptos.append_copy(concepto);
        struct Escritor : pugi::xml_writer {
            QByteArray *destino;
            void write(const void *data, size_t size) override {
                destino->append(static_cast<const char *>(data), static_cast<qsizetype>(size));
            }
        } escritor;
        escritor.destino = &facturaGrande;
        doc.save(escritor, "", pugi::format_raw);
    }
};

Datos &datos() {
    static Datos d;
    return d;
}

void BM_FirmaRsa2048(benchmark::State &state) {
    // A text of the length of the invoice's original string.
    pugi::xml_document doc;
    doc.load_buffer(datos().factura.constData(), static_cast<size_t>(datos().factura.size()));
    const QByteArray texto(CadenaOriginalComprobante(doc.document_element(), cfdi40).size(), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(datos().llave.sign(texto, qv::crypto::Digest::Sha256));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FirmaRsa2048);

// Parse, original string and seal of one document, as the engine seals it.
void BM_SelladoDocumento(benchmark::State &state, const QByteArray *xml) {
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(xml->constData(), static_cast<size_t>(xml->size()));
        const QByteArray cadena = CadenaOriginalComprobante(doc.document_element(), cfdi40);
        benchmark::DoNotOptimize(SellarCadena(cadena, datos().llave, tdSHA256));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_SelladoDocumento, factura, &datos().factura);
BENCHMARK_CAPTURE(BM_SelladoDocumento, factura_200_conceptos, &datos().facturaGrande);
BENCHMARK_CAPTURE(BM_SelladoDocumento, carta_porte, &datos().cartaPorte);

// The original string alone, from the XML text (parse included) and from a ready DOM.
void BM_CadenaOriginal(benchmark::State &state, const QByteArray *xml, bool conParseo) {
    pugi::xml_document listo;
    listo.load_buffer(xml->constData(), static_cast<size_t>(xml->size()));
    for (auto _ : state) {
        if (conParseo) {
            pugi::xml_document doc;
            doc.load_buffer(xml->constData(), static_cast<size_t>(xml->size()));
            benchmark::DoNotOptimize(CadenaOriginalComprobante(doc.document_element(), cfdi40));
        } else {
            benchmark::DoNotOptimize(CadenaOriginalComprobante(listo.document_element(), cfdi40));
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_CadenaOriginal, factura_xml, &datos().factura, true);
BENCHMARK_CAPTURE(BM_CadenaOriginal, factura_dom, &datos().factura, false);
BENCHMARK_CAPTURE(BM_CadenaOriginal, factura_200_conceptos_xml, &datos().facturaGrande, true);
BENCHMARK_CAPTURE(BM_CadenaOriginal, carta_porte_xml, &datos().cartaPorte, true);

// Keeps items per second of every benchmark for the figures at the end: the
// median of its repetitions, under the benchmark's own name (a repeated run
// is reported as ".../repeats:N" and its aggregates under "..._median", so
// the plain name would find nothing), failed repetitions left out.
class Registro : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred) continue;
            const auto it = r.counters.find("items_per_second");
            if (it == r.counters.end()) continue;
            const std::string nombre =
                r.run_name.function_name + (r.run_name.args.empty() ? std::string() : "/" + r.run_name.args);
            // A reporter shown aggregates only sees the median and no repetition.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medianas_[nombre] = it->second.value;
            else if (r.run_type == Run::RT_Iteration)
                medidas_[nombre].push_back(it->second.value);
        }
    }
    // 0 when the benchmark did not run or every repetition failed.
    double porSegundo(const std::string &nombre) const {
        if (const auto m = medianas_.find(nombre); m != medianas_.end()) return m->second;
        const auto it = medidas_.find(nombre);
        if (it == medidas_.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> medidas_;
    std::map<std::string, double> medianas_;
};

// Seconds per document of xsltproc over n copies of the document, in one process.
double xsltprocPorDocumento(const QByteArray &xml, int n) {
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xsltproc"));
    if (programa.isEmpty()) return -1;
    QTemporaryDir dir;
    QStringList argumentos{
        QStringLiteral("--nonet"),
        dirSat() + QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")};
    for (int i = 0; i < n; ++i) {
        const QString archivo = dir.filePath(QStringLiteral("d%1.xml").arg(i));
        QFile f(archivo);
        f.open(QIODevice::WriteOnly);
        f.write(xml);
        argumentos << archivo;
    }
    QElapsedTimer reloj;
    reloj.start();
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(-1);
    return reloj.nsecsElapsed() / 1e9 / n;
}

}  // namespace

int main(int argc, char **argv) {
    qv::os::ajustaMemoria();  // as the program does at start-up
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Registro registro;
    benchmark::RunSpecifiedBenchmarks(&registro);

    const auto ps = [&](const char *nombre) { return registro.porSegundo(nombre); };
    const double firmas = ps("BM_FirmaRsa2048");
    std::printf("\nFirmas RSA-2048/SHA-256 por segundo: %.0f\n", firmas);
    for (const char *caso : {"BM_SelladoDocumento/factura", "BM_SelladoDocumento/factura_200_conceptos",
                             "BM_SelladoDocumento/carta_porte"}) {
        const double docs = ps(caso);
        if (firmas > 0 && docs > 0)
            std::printf("%-45s %8.0f documentos/s = %.3f de las firmas solas\n", caso, docs, docs / firmas);
    }

    const int n = 200;
    const struct {
        const char *nombre;
        const QByteArray *xml;
        const char *bench;
    } comparados[] = {{"factura", &datos().factura, "BM_CadenaOriginal/factura_xml"},
                      {"factura_200_conceptos", &datos().facturaGrande, "BM_CadenaOriginal/factura_200_conceptos_xml"},
                      {"carta_porte", &datos().cartaPorte, "BM_CadenaOriginal/carta_porte_xml"}};
    std::printf("\nCadena original por documento (%d documentos en un solo xsltproc):\n", n);
    for (const auto &c : comparados) {
        const double xslt = xsltprocPorDocumento(*c.xml, n);
        const double codigo = ps(c.bench) > 0 ? 1.0 / ps(c.bench) : 0;
        if (xslt < 0) {
            std::printf("  %-24s xsltproc no está instalado\n", c.nombre);
            continue;
        }
        if (codigo <= 0) {
            std::printf("  %-24s sin medida del código: su benchmark no corrió o falló\n", c.nombre);
            continue;
        }
        std::printf("  %-24s código %9.1f µs   xsltproc %9.1f µs   (%.0f veces)\n", c.nombre, codigo * 1e6, xslt * 1e6,
                    xslt / codigo);
    }
    benchmark::Shutdown();
    return 0;
}
