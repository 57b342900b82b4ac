// Sealing throughput of CFDI documents and the original string built in code
// against the SAT's XSLT run by xsltproc, for three kinds of document: a
// real-size 4.0 invoice (one concept), the same invoice with 200 concepts, a
// 4.0 invoice with the carta porte 2.0 complement and a 4.0 payment receipt
// (payments 2.0, one payment of two documents) for the seal.
//
//   cmake --build <build> --target cfdi_sellado && <build>/bench/cfdi_sellado
//
// Each row carries its own baseline and goal (counters "razon", "meta",
// "cumple"), so bench/run-all judges it:
//  - BM_SelladoDocumento: the seal as a window's stamping road makes it, on a
//    document engine holding the document (loaded before the clock starts,
//    as the window's engine holds the document it built): the road's first
//    seal (key and certificate files read, checked, the certificate written,
//    the original string built and kept), for the carta porte and the
//    payments the complement attached from its holder and sealed again (the
//    payments from the program's own holder, which the seal finds holding
//    that very complement, as the receipt window leaves it), and the
//    signature the road makes before it writes the document.  Against a bare RSA-2048/SHA-256 signature of the
//    same string, made beforehand, with the same key by OpenSSL alone (key
//    and context made once, digest and sign per document; the key read
//    apart, so each side pays its own blinding renewals); both are timed in
//    turn inside each iteration, so both see the same load.  Before the
//    clock starts the road's seal is checked to be the bare signature, and
//    its string the one of the text the document writes.  Goal: 0.8 of the
//    bare signatures.
//  - BM_CadenaOriginal/<kind>_xml: the original string from the XML text
//    (parse included) against xsltproc's marginal cost per document: one run
//    over 1 copy and one over N copies (stylesheet compiled once per run),
//    (T(N) - T(1)) / (N - 1), the fastest of three runs each.  xsltproc's
//    output is checked to be the code's string.  Goal: 50 times faster.
//  - BM_CadenaOriginalDom: the original string from a document's tree, as the
//    engine builds it for its seal (no goal).

#include "bench/Listado.h"
#include "bench/Meta.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/cfdv3340.h"
#include "documents/TimbradoCFDI.h"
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
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace qv::documents;

namespace {

enum class Tipo { factura, factura200, cartaPorte, pagos };

// The text of a pugixml document.
QByteArray textoDe(const pugi::xml_node &n) {
    struct Escritor : pugi::xml_writer {
        QByteArray texto;
        void write(const void *data, size_t size) override {
            texto.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        }
    } escritor;
    n.print(escritor, "", pugi::format_raw);
    return escritor.texto;
}

// A document as the road seals it: the comprobante the engine holds and the
// complement a window attaches after the first seal (empty: none).
struct Documento {
    QByteArray comprobante;
    QString complemento;
};

// The text without one complement, and the complement's own text with the
// namespace declaration it borrows from the root (elemento: its qualified
// name; prefijo: its prefix).
Documento sinComplemento(const QByteArray &xml, const char *elemento, const char *prefijo) {
    pugi::xml_document doc;
    doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
    const pugi::xml_node raiz = doc.document_element();
    const pugi::xml_node complemento = raiz.child("cfdi:Complemento").child(elemento);
    const std::string declaracion = std::string("xmlns:") + prefijo;
    pugi::xml_document solo;
    pugi::xml_node copia = solo.append_copy(complemento);
    if (!copia.attribute(declaracion.c_str()))
        copia.prepend_attribute(declaracion.c_str()) = raiz.attribute(declaracion.c_str()).value();
    Documento d;
    d.complemento = QString::fromUtf8(textoDe(solo));
    complemento.parent().remove_child(complemento);
    d.comprobante = textoDe(doc);
    return d;
}

// Dated inside the test certificate's validity, as the road checks it.
QByteArray fechado(const QByteArray &xml) {
    pugi::xml_document doc;
    doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
    doc.document_element().attribute("Fecha").set_value("2025-02-19T08:32:29");
    return textoDe(doc);
}

struct Datos {
    qv::crypto::PrivateKey llaveDesnuda;  // the key read apart for the bare side
    QString certificado, llave;           // the files the road reads
    QByteArray factura;                   // a real-size 4.0 invoice (one concept)
    QByteArray facturaGrande;             // the same invoice with 200 concepts
    QByteArray cartaPorte;                // 4.0 with the carta porte 2.0 complement
    QByteArray pagos;                     // a 4.0 payment receipt with payments 2.0

    Datos() {
        const QString csd = qv::test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9"));
        certificado = csd + QStringLiteral(".cer");
        llave = csd + QStringLiteral(".key");
        // A key object of its own: OpenSSL renews an RSA key's blinding every 32 signatures, so one key
        // shared by both sides would charge every renewal to whichever side it falls on (the same side
        // each time, as the two alternate), about 7 % of a signature.
        llaveDesnuda = qv::crypto::PrivateKey::fromEncryptedPkcs8(qv::test::readFile(csd + QStringLiteral(".key")),
                                                                  QByteArrayLiteral("12345678a"));
        factura = qv::test::readFile(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-valid.xml")));
        cartaPorte = qv::test::readFile(qv::test::satPath(QStringLiteral("samples/satcfdi_cfdv40-cartaporte20.xml")));
        pagos = qv::test::readFile(qv::test::satPath(QStringLiteral("samples/cfdiutils_created-cfdi40-pago20-valid.xml")));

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
        return t == Tipo::factura      ? factura
               : t == Tipo::factura200 ? facturaGrande
               : t == Tipo::cartaPorte ? cartaPorte
                                       : pagos;
    }
    // The document the road seals: the carta porte or the payments attached after the first seal.
    Documento paraSellar(Tipo t) const {
        if (t == Tipo::cartaPorte) return sinComplemento(fechado(cartaPorte), "cartaporte20:CartaPorte", "cartaporte20");
        if (t == Tipo::pagos) return sinComplemento(fechado(pagos), "pago20:Pagos", "pago20");
        return Documento{fechado(xml(t)), QString()};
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

// The road's seal of a document the engine holds, the complement (if any)
// attached by `agrega`; false when it failed.
bool sellaComoElCamino(TCFD &cfd, const TimbradoCFDI::Opciones &opciones, const std::function<void(TCFD &)> &agrega,
                       QString *cadena = nullptr) {
    TimbradoCFDI road(opciones);
    if (!road.SellarPrimero(cfd)) return false;
    if (agrega) road.AgregarComplemento(cfd, agrega);
    if (!road.FirmarSello(cfd)) return false;
    if (cadena) *cadena = road.CadenaOriginal();
    return true;
}

// The seal as the stamping road makes it, each followed by the bare
// signature of the same string.
void BM_SelladoDocumento(benchmark::State &state, Tipo tipo) {
    const Documento documento = datos().paraSellar(tipo);
    TimbradoCFDI::Opciones opciones = TimbradoCFDI::ParaFactura(QStringLiteral("4.0"), true);
    opciones.rutaCertificado = datos().certificado;
    opciones.rutaLlave = datos().llave;
    opciones.claveLlave = QStringLiteral("12345678a");
    const bool conComplemento = !documento.complemento.isEmpty();
    CartaPorte20_Obj::TCartaPorte20 carta;
    auto &pagos = ComplementoPagos_Obj2::ComplementoPagos2();
    // The receipt window fills the program's payments holder anew for each receipt.
    const auto carga = [&](TCFD &cfd) {
        if (tipo == Tipo::pagos)
            pagos.CargarXML(documento.complemento);
        else if (conComplemento)
            carta.CargarXML(documento.complemento);
        return cfd.CargarBytes(documento.comprobante);
    };
    std::function<void(TCFD &)> agrega;
    if (tipo == Tipo::pagos)
        agrega = [&pagos](TCFD &e) { pagos.AgregarAComprobante(e); };
    else if (conComplemento)
        agrega = [&carta](TCFD &e) { carta.AgregarAComprobante(e); };

    // Checked once: the road's string is the one of the text the document
    // writes, and its seal the bare signature of that string (PKCS #1 v1.5
    // signatures are deterministic).
    TCFD prueba(cfdi40);
    QString hecha;
    if (!carga(prueba) || !sellaComoElCamino(prueba, opciones, agrega, &hecha)) {
        state.SkipWithError("el camino de timbrado no sella el documento");
        return;
    }
    const QByteArray cadena = hecha.toUtf8();
    if (cadena != CadenaOriginalDeXml(prueba.Documento.SaveToXML(), cfdi40)) {
        state.SkipWithError("la cadena del camino no es la del texto del documento");
        return;
    }
    FirmaDesnuda desnuda(datos().llaveDesnuda.handle());
    if (!desnuda.listo() || !desnuda.firma(cadena)) {
        state.SkipWithError("OpenSSL no prepara la firma desnuda");
        return;
    }
    if (prueba.Comprobante->Get_Sello() != QString::fromLatin1(desnuda.ultima().toBase64())) {
        state.SkipWithError("el sello del camino no es la firma desnuda de su cadena");
        return;
    }
    Reloj::duration programa{}, base{};
    bool sellado = true;
    for (auto _ : state) {
        // The engine holds its document before the road runs, as the window's does.
        TCFD cfd(cfdi40);
        carga(cfd);
        const auto t0 = Reloj::now();
        sellado = sellaComoElCamino(cfd, opciones, agrega) && sellado;
        const auto t1 = Reloj::now();
        benchmark::DoNotOptimize(desnuda.firma(cadena));
        base += Reloj::now() - t1;
        programa += t1 - t0;
    }
    if (!sellado) {
        state.SkipWithError("el camino de timbrado dejó de sellar");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    const double docs = n / segundos(programa), firmas = n / segundos(base);
    state.counters["documentos_por_segundo"] = docs;
    state.counters["base_firmas_por_segundo"] = firmas;
    state.counters["razon"] = docs / firmas;
    qv::bench::sinDiez(state);  // sealing in memory: no statement to run ten times
    qv::bench::meta(state, docs / firmas, 0.8, qv::bench::Sentido::AlMenos);
}
BENCHMARK_CAPTURE(BM_SelladoDocumento, factura, Tipo::factura)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelladoDocumento, factura_200_conceptos, Tipo::factura200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelladoDocumento, carta_porte, Tipo::cartaPorte)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelladoDocumento, pagos, Tipo::pagos)->Unit(benchmark::kMicrosecond);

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
    qv::bench::sinDiez(state);
    qv::bench::meta(state, xslt.segundos / porDocumento, 50, qv::bench::Sentido::AlMenos);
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
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qv::os::ajustaMemoria();  // as the program does at start-up
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
