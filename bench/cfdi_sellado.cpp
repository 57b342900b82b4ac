// Sealing throughput of CFDI documents and the original string built in code
// against the SAT's XSLT run by xsltproc, for three kinds of document: a
// real-size 4.0 invoice (one concept), the same invoice with 200 concepts and
// a 4.0 invoice with the carta porte 2.0 complement.
//
//   cmake --build <build> --target cfdi_sellado && <build>/bench/cfdi_sellado
//
// Each row carries its own baseline and goal (counters "razon", "meta",
// "cumple"), so bench/run-all judges it:
//  - BM_SelladoDocumento: the original string of the document's text and its
//    seal, as the engine seals it (SellarXml: the string digested as it is
//    written), against a bare RSA-2048/SHA-256 signature of the same string,
//    made beforehand, with the same key by OpenSSL alone (key and context made
//    once, digest and sign per document; the key read apart, so each side pays
//    its own blinding renewals); both are timed in turn inside each iteration,
//    so both see the same load.  Goal: 0.8 of the bare signatures.
//  - BM_CadenaOriginal/<kind>_xml: the original string from the XML text
//    (parse included) against xsltproc's marginal cost per document: one run
//    over 1 copy and one over N copies (stylesheet compiled once per run),
//    (T(N) - T(1)) / (N - 1), the fastest of three runs each.  xsltproc's
//    output is checked to be the code's string.  Goal: 50 times faster.

#include "cfdi/CadenaOriginal.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/TOpenSSL.h"
#include "platform/os/Memoria.h"
#include "tests/support/CfdiTestSupport.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <pugixml.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

enum class Tipo { factura, factura200, cartaPorte };

struct Datos {
    qv::crypto::PrivateKey llave;         // as the engine reads it
    qv::crypto::PrivateKey llaveDesnuda;  // the same key read apart for the bare side
    QByteArray factura;        // a real-size 4.0 invoice (one concept)
    QByteArray facturaGrande;  // the same invoice with 200 concepts
    QByteArray cartaPorte;     // 4.0 with the carta porte 2.0 complement

    Datos() {
        TOpenSSL openSSL;
        const QString csd = qv::test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9"));
        llave = openSSL.LeerLlavePrivada(csd + QStringLiteral(".key"), QStringLiteral("12345678a"));
        // A key object of its own: OpenSSL renews an RSA key's blinding every 32 signatures, so one key
        // shared by both sides would charge every renewal to whichever side it falls on (the same side
        // each time, as the two alternate), about 7 % of a signature.
        llaveDesnuda = qv::crypto::PrivateKey::fromEncryptedPkcs8(qv::test::readFile(csd + QStringLiteral(".key")),
                                                                  QByteArrayLiteral("12345678a"));
        factura = qv::test::readFile(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-valid.xml")));
        cartaPorte = qv::test::readFile(qv::test::satPath(QStringLiteral("samples/satcfdi_cfdv40-cartaporte20.xml")));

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

    const QByteArray &xml(Tipo t) const {
        return t == Tipo::factura ? factura : t == Tipo::factura200 ? facturaGrande : cartaPorte;
    }
};

// Read on the first benchmark that runs, never while the benchmarks are
// registered or listed.
Datos &datos() {
    static Datos d;
    return d;
}

QByteArray cadenaDe(const QByteArray &xml) {
    return CadenaOriginalDeXml(xml, cfdi40);
}

// The bare signature: OpenSSL alone, the key's context set up once, the
// digest and the RSA operation per text.
class FirmaDesnuda {
public:
    explicit FirmaDesnuda(EVP_PKEY *llave) : ctx_(EVP_PKEY_CTX_new(llave, nullptr), EVP_PKEY_CTX_free) {
        listo_ = ctx_ && EVP_PKEY_sign_init(ctx_.get()) == 1 &&
                 EVP_PKEY_CTX_set_rsa_padding(ctx_.get(), RSA_PKCS1_PADDING) == 1 &&
                 EVP_PKEY_CTX_set_signature_md(ctx_.get(), EVP_sha256()) == 1;
    }
    bool listo() const { return listo_; }
    bool firma(const QByteArray &texto) {
        unsigned char resumen[EVP_MAX_MD_SIZE];
        unsigned int largoResumen = 0;
        largo_ = sizeof firma_;
        return EVP_Digest(texto.constData(), static_cast<size_t>(texto.size()), resumen, &largoResumen, EVP_sha256(),
                          nullptr) == 1 &&
               EVP_PKEY_sign(ctx_.get(), firma_, &largo_, resumen, largoResumen) == 1;
    }
    // The last signature made.
    QByteArray ultima() const {
        return QByteArray(reinterpret_cast<const char *>(firma_), static_cast<qsizetype>(largo_));
    }

private:
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX *)> ctx_;
    unsigned char firma_[1024];
    size_t largo_ = 0;
    bool listo_ = false;
};

using Reloj = std::chrono::steady_clock;

double segundos(Reloj::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Original string of the document's text and its seal, as the engine seals
// it, each followed by the bare signature of the same string.
void BM_SelladoDocumento(benchmark::State &state, Tipo tipo) {
    const QByteArray &xml = datos().xml(tipo);
    const QByteArray cadena = cadenaDe(xml);
    FirmaDesnuda desnuda(datos().llaveDesnuda.handle());
    if (!desnuda.listo() || !desnuda.firma(cadena)) {
        state.SkipWithError("OpenSSL no prepara la firma desnuda");
        return;
    }
    // PKCS #1 v1.5 signatures are deterministic: the engine's seal of the text is the bare signature of
    // its string, byte for byte.
    if (SellarXml(xml, cfdi40, datos().llave, tdSHA256) != QString::fromLatin1(desnuda.ultima().toBase64())) {
        state.SkipWithError("el sello del texto no es la firma desnuda de su cadena");
        return;
    }
    Reloj::duration programa{}, base{};
    for (auto _ : state) {
        const auto t0 = Reloj::now();
        // The engine seals the document's text (its string digested as it is written).
        benchmark::DoNotOptimize(SellarXml(xml, cfdi40, datos().llave, tdSHA256));
        const auto t1 = Reloj::now();
        benchmark::DoNotOptimize(desnuda.firma(cadena));
        base += Reloj::now() - t1;
        programa += t1 - t0;
    }
    const double n = static_cast<double>(state.iterations());
    const double docs = n / segundos(programa), firmas = n / segundos(base);
    state.counters["documentos_por_segundo"] = docs;
    state.counters["base_firmas_por_segundo"] = firmas;
    state.counters["razon"] = docs / firmas;
    state.counters["meta"] = 0.8;
    state.counters["cumple"] = docs / firmas >= 0.8;
}
BENCHMARK_CAPTURE(BM_SelladoDocumento, factura, Tipo::factura)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelladoDocumento, factura_200_conceptos, Tipo::factura200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelladoDocumento, carta_porte, Tipo::cartaPorte)->Unit(benchmark::kMicrosecond);

// Seconds of one xsltproc run over n copies of the document; the text it wrote
// in `salida` (every copy's string, one after another).
double xsltprocSobre(const QString &programa, const QStringList &archivos, int n, QByteArray &salida) {
    QStringList argumentos{
        QStringLiteral("--nonet"),
        qv::test::satPath(QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt"))};
    argumentos << archivos.mid(0, n);
    QProcess p;
    QElapsedTimer reloj;
    reloj.start();
    p.start(programa, argumentos);
    p.waitForFinished(-1);
    const double s = reloj.nsecsElapsed() / 1e9;
    salida = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
    return s;
}

// xsltproc's marginal seconds per document (see the head of this file), or a
// negative value with the reason.
struct MedidaXslt {
    double segundos = -1;
    std::string error;
};

MedidaXslt xsltprocMarginal(Tipo tipo) {
    static std::map<Tipo, MedidaXslt> hechas;
    if (const auto it = hechas.find(tipo); it != hechas.end()) return it->second;
    MedidaXslt m;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xsltproc"));
    const QByteArray &xml = datos().xml(tipo);
    const int n = 200;
    QTemporaryDir dir;
    QStringList archivos;
    for (int i = 0; i < n && !programa.isEmpty(); ++i) {
        archivos << dir.filePath(QStringLiteral("d%1.xml").arg(i));
        qv::test::writeFile(archivos.back(), xml);
    }
    if (programa.isEmpty()) {
        m.error = "xsltproc no está instalado";
    } else {
        double uno = 1e9, todos = 1e9;
        QByteArray salidaUno, salidaTodos;
        for (int r = 0; r < 3; ++r) {
            uno = std::min(uno, xsltprocSobre(programa, archivos, 1, salidaUno));
            todos = std::min(todos, xsltprocSobre(programa, archivos, n, salidaTodos));
        }
        if (salidaUno != cadenaDe(xml) || salidaTodos != salidaUno.repeated(n))
            m.error = "xsltproc no da la cadena del código";
        else
            m.segundos = (todos - uno) / (n - 1);
    }
    hechas[tipo] = m;
    return m;
}

// The original string alone from the XML text (parse included), against xsltproc.
void BM_CadenaOriginal(benchmark::State &state, Tipo tipo) {
    const QByteArray &xml = datos().xml(tipo);
    const MedidaXslt xslt = xsltprocMarginal(tipo);
    if (xslt.segundos <= 0) {
        state.SkipWithError(xslt.error.empty() ? "sin medida de xsltproc" : xslt.error.c_str());
        return;
    }
    const auto t0 = Reloj::now();
    for (auto _ : state) benchmark::DoNotOptimize(cadenaDe(xml));
    const double porDocumento = segundos(Reloj::now() - t0) / static_cast<double>(state.iterations());
    state.counters["documentos_por_segundo"] = 1 / porDocumento;
    state.counters["base_xsltproc_us"] = xslt.segundos * 1e6;
    state.counters["razon"] = xslt.segundos / porDocumento;
    state.counters["meta"] = 50;
    state.counters["cumple"] = xslt.segundos / porDocumento >= 50;
}
BENCHMARK_CAPTURE(BM_CadenaOriginal, factura_xml, Tipo::factura)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CadenaOriginal, factura_200_conceptos_xml, Tipo::factura200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CadenaOriginal, carta_porte_xml, Tipo::cartaPorte)->Unit(benchmark::kMicrosecond);

// The original string from a ready DOM (no parse).
void BM_CadenaOriginalDom(benchmark::State &state, Tipo tipo) {
    const QByteArray &xml = datos().xml(tipo);
    pugi::xml_document listo;
    listo.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
    for (auto _ : state) benchmark::DoNotOptimize(CadenaOriginalComprobante(listo.document_element(), cfdi40));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_CadenaOriginalDom, factura, Tipo::factura)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CadenaOriginalDom, factura_200_conceptos, Tipo::factura200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CadenaOriginalDom, carta_porte, Tipo::cartaPorte)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    qv::os::ajustaMemoria();  // as the program does at start-up
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
