// The original strings built in code against the SAT's own transformation
// (xsltproc over the SAT's XSLT) for every sample document, and the seals of
// the samples whose key is among the SAT's test certificates.

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/TOpenSSL.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qv::test;

namespace {

struct Muestra {
    QString nombre;
    pugi::xml_document doc;
    TVersionCFD version = cfd20;

    explicit Muestra(const QString &archivo) : nombre(archivo) {
        const QByteArray xml = readFile(satPath(QStringLiteral("samples/")) + archivo);
        doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
        const pugi::xml_node raiz = doc.document_element();
        QString texto = QString::fromUtf8(raiz.attribute("Version").value());
        if (texto.isEmpty()) texto = QString::fromUtf8(raiz.attribute("version").value());
        VersionCFDDeTexto(texto, version);
    }
    pugi::xml_node raiz() const { return doc.document_element(); }
};

QString xsltDe(TVersionCFD version) {
    switch (version) {
        case cfdi32:
            return QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt");
        case cfdi33:
            return QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt");
        default:
            return QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt");
    }
}

// The SAT's transformation run by xsltproc; null when xsltproc is not installed.
QByteArray xsltproc(const QString &xslt, const QString &xml) {
    return runTool(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), satPath(xslt), xml}, 60000).out;
}

QStringList muestras() {
    return QDir(satPath(QStringLiteral("samples"))).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

class CadenaDeMuestra : public ::testing::TestWithParam<QString> {};

}  // namespace

TEST(CadenaOriginalSat, EverySampleIsCovered) {
    EXPECT_EQ(muestras().size(), 20);
}

TEST_P(CadenaDeMuestra, EqualsTheSatTransformationByteForByte) {
    const Muestra m(GetParam());
    ASSERT_TRUE(m.raiz());
    const QByteArray cadena = CadenaOriginalComprobante(m.raiz(), m.version);

    // The expected strings kept beside the samples were made by xsltproc; run
    // it again when it is installed, so the oracle is the transformation itself.
    const QString base = QString(GetParam()).chopped(4);
    const QByteArray guardada =
        readFile(satPath(QStringLiteral("samples/expected-cadena-xsltproc/")) + base + QStringLiteral(".txt"));
    ASSERT_FALSE(guardada.isEmpty());
    EXPECT_EQ(cadena.toStdString(), guardada.toStdString());
    // The same from the document's text, as the engine seals it.
    EXPECT_EQ(CadenaOriginalDeXml(readFile(satPath(QStringLiteral("samples/")) + GetParam()), m.version).toStdString(),
              guardada.toStdString());

    const QByteArray viva = xsltproc(xsltDe(m.version), satPath(QStringLiteral("samples/")) + GetParam());
    if (!viva.isEmpty()) {
        EXPECT_EQ(cadena.toStdString(), viva.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Muestras, CadenaDeMuestra, ::testing::ValuesIn(muestras()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             QString n = info.param.chopped(4);
                             n.replace(QLatin1Char('-'), QLatin1Char('_'));
                             return n.toStdString();
                         });

// ---------------------------------------------------------------- other prefixes

namespace {

// The prefix a name carries ("" when none).
std::string prefijoDe(const char *nombre) {
    const char *dosPuntos = std::strchr(nombre, ':');
    return dosPuntos ? std::string(nombre, dosPuntos) : std::string();
}

std::string localDe(const char *nombre) {
    const char *dosPuntos = std::strchr(nombre, ':');
    return dosPuntos ? std::string(dosPuntos + 1) : std::string(nombre);
}

// Every prefix renamed (cfdi to c, tfd to t, pago20 to p, any other to z
// and its own name), in the element names, the declarations and the
// qualified attributes.
void renombrarPrefijos(pugi::xml_node e) {
    const auto nuevo = [](const std::string &p) -> std::string {
        if (p.empty() || p == "xml") return p;
        if (p == "cfdi") return "c";
        if (p == "tfd") return "t";
        if (p == "pago20") return "p";
        return "z" + p;
    };
    const std::string p = prefijoDe(e.name());
    if (!p.empty()) e.set_name((nuevo(p) + ":" + localDe(e.name())).c_str());
    for (pugi::xml_attribute a : e.attributes()) {
        const std::string n = a.name();
        if (n.rfind("xmlns:", 0) == 0)
            a.set_name(("xmlns:" + nuevo(n.substr(6))).c_str());
        else if (const std::string pa = prefijoDe(a.name()); !pa.empty())
            a.set_name((nuevo(pa) + ":" + localDe(a.name())).c_str());
    }
    for (pugi::xml_node h = e.first_child(); h; h = h.next_sibling())
        if (h.type() == pugi::node_element) renombrarPrefijos(h);
}

// The namespace a prefix (or "" the default) has at an element of the original.
std::string espacioEn(pugi::xml_node e, const std::string &prefijo) {
    const std::string atributo = prefijo.empty() ? "xmlns" : "xmlns:" + prefijo;
    for (; e && e.type() == pugi::node_element; e = e.parent())
        if (const pugi::xml_attribute a = e.attribute(atributo.c_str())) return a.value();
    return {};
}

// Every element without a prefix, each in its namespace through a default
// declaration wherever the default changes (the prefixed declarations stay,
// for the qualified attributes).
void aEspacioPredeterminado(pugi::xml_node e, const std::string &predeterminadoPadre) {
    const std::string espacio = espacioEn(e, prefijoDe(e.name()));
    for (pugi::xml_node h = e.first_child(); h; h = h.next_sibling())
        if (h.type() == pugi::node_element) aEspacioPredeterminado(h, espacio);
    e.set_name(localDe(e.name()).c_str());
    if (espacio != predeterminadoPadre) {
        e.remove_attribute("xmlns");
        e.prepend_attribute("xmlns") = espacio.c_str();
    }
}

struct Variante {
    const char *nombre;
    void (*transformar)(pugi::xml_node raiz);
};

const Variante kVariantes[] = {
    {"prefijos", [](pugi::xml_node r) { renombrarPrefijos(r); }},
    {"predeterminado", [](pugi::xml_node r) { aEspacioPredeterminado(r, std::string()); }},
};

}  // namespace

TEST(CadenaOriginalSat, OtherPrefixesOrADefaultNamespaceGiveTheSameStringAsTheSatTransformation) {
    QTemporaryDir dir;
    for (const QString &archivo : muestras()) {
        const QByteArray guardada = readFile(satPath(QStringLiteral("samples/expected-cadena-xsltproc/")) +
                                             archivo.chopped(4) + QStringLiteral(".txt"));
        for (const Variante &v : kVariantes) {
            SCOPED_TRACE((archivo + QLatin1Char(' ') + QLatin1String(v.nombre)).toStdString());
            Muestra m(archivo);
            v.transformar(m.doc.document_element());
            const QString ruta = dir.filePath(QLatin1String(v.nombre) + QLatin1Char('-') + archivo);
            ASSERT_TRUE(m.doc.save_file(QFile::encodeName(ruta).constData(), "", pugi::format_raw));
            const QByteArray xml = readFile(ruta);
            ASSERT_FALSE(xml.contains("cfdi:")) << "the variant must not keep the sample's prefix";

            const QByteArray cadena = CadenaOriginalComprobante(m.raiz(), m.version);
            EXPECT_EQ(cadena.toStdString(), guardada.toStdString());
            EXPECT_EQ(CadenaOriginalDeXml(xml, m.version).toStdString(), guardada.toStdString());
            const QByteArray viva = xsltproc(xsltDe(m.version), ruta);
            if (!viva.isEmpty()) {
                EXPECT_EQ(cadena.toStdString(), viva.toStdString());
            }

            // The engine recognises the version and builds the same string.
            TCFD cfd(cfdi40);
            ASSERT_TRUE(cfd.CargarBytes(xml));
            EXPECT_EQ(cfd.Version, m.version);
            EXPECT_EQ(cfd.CadenaOriginalUtf8().toStdString(), guardada.toStdString());
            if (xml.contains("TimbreFiscalDigital")) {
                const QString timbre = cfd.CadenaOriginalTimbre();
                EXPECT_TRUE(timbre.startsWith(QStringLiteral("||1.1|"))) << timbre.toStdString();
            }
        }
    }
}

TEST(CadenaOriginalSat, PublishedStringOfTheRealCfdi33) {
    const Muestra m(QStringLiteral("cfdiutils_cfdi33-real.xml"));
    EXPECT_EQ(CadenaOriginalComprobante(m.raiz(), m.version),
              readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi33-real-cadenaorigen.txt"))));
}

namespace {

struct Sellada {
    const char *muestra;
    const char *csd;  // folder and file name under csd/
};

// Samples whose issuer seal was made with one of the SAT's test keys.
const Sellada kSelladas[] = {
    {"cfdiutils_cfdi40-valid.xml", "EKU9003173C9/EKU9003173C9"},
    {"cfdiutils_created-cfdi40-pago20-valid.xml", "EKU9003173C9/EKU9003173C9"},
    {"cfdiutils_created-with-discounts-40.xml", "EKU9003173C9/EKU9003173C9"},
    {"cfdiutils_created-with-discounts-33.xml", "EKU9003173C9/EKU9003173C9"},
    {"cfdiutils_cfdi33-valid.xml", "EKU9003173C9_2019/EKU9003173C9"},
    {"satcfdi_cfdv40-ejemplo-signed-tfd.xml", "CSD01_AAA010101AAA/CSD01_AAA010101AAA"},
};

}  // namespace

TEST(SelloSat, SealMadeWithTheTestKeyEqualsTheSampleSealAndVerifies) {
    TOpenSSL openSSL;
    for (const Sellada &s : kSelladas) {
        SCOPED_TRACE(s.muestra);
        const Muestra m(QString::fromLatin1(s.muestra));
        const QString base = satPath(QStringLiteral("csd/")) + QLatin1String(s.csd);
        const qv::crypto::PrivateKey llave =
            openSSL.LeerLlavePrivada(base + QStringLiteral(".key"), QStringLiteral("12345678a"));
        const qv::crypto::Certificate certificado = openSSL.LeerCertificado(base + QStringLiteral(".cer"));

        TTipoDigestion tipo = tdMD5;
        ASSERT_TRUE(DigestionDeSello(m.version, QString::fromUtf8(m.raiz().attribute("Version").value()),
                                     QString::fromUtf8(m.raiz().attribute("Fecha").value()), tipo));
        EXPECT_EQ(tipo, tdSHA256);
        const QByteArray cadena = CadenaOriginalComprobante(m.raiz(), m.version);
        const QString sello = SellarCadena(cadena, llave, tipo);
        EXPECT_EQ(sello, QString::fromLatin1(m.raiz().attribute("Sello").value()));
        EXPECT_TRUE(VerificarSello(cadena, sello, certificado, tipo));
        EXPECT_EQ(QString::fromLatin1(m.raiz().attribute("NoCertificado").value()), certificado.serialText());

        // Through the key file, as the engine's checked seal does it.
        TSelloDigital selloDigital(
            cadena, TFECertificado{{}, {base + QStringLiteral(".key"), QStringLiteral("12345678a")}}, tipo);
        EXPECT_EQ(selloDigital.GenerarSello(), sello);
    }
    // Back to the first key after the others: its own seal again, the same
    // text sealed twice in a row the same.
    const Muestra m(QString::fromLatin1(kSelladas[0].muestra));
    const QString base = satPath(QStringLiteral("csd/")) + QLatin1String(kSelladas[0].csd);
    const qv::crypto::PrivateKey llave =
        openSSL.LeerLlavePrivada(base + QStringLiteral(".key"), QStringLiteral("12345678a"));
    const QByteArray cadena = CadenaOriginalComprobante(m.raiz(), m.version);
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(SellarCadena(cadena, llave, tdSHA256), QString::fromLatin1(m.raiz().attribute("Sello").value()));
}

TEST(SelloSat, SealedSamplesVerifyWithTheirEmbeddedCertificate) {
    // The real documents, those stamped in the SAT's test service and the
    // signed examples (the complement examples carry no seal).
    const char *const selladas[] = {"cfdiutils_cfdi33-real.xml",
                                    "cfdiutils_cfdi40-real.xml",
                                    "cfdiutils_cfdi40-valid.xml",
                                    "cfdiutils_cfdi33-valid.xml",
                                    "cfdiutils_created-cfdi40-pago20-valid.xml",
                                    "cfdiutils_created-with-discounts-33.xml",
                                    "cfdiutils_created-with-discounts-40.xml",
                                    "satcfdi_cfdv33-signed-tfd.xml",
                                    "satcfdi_cfdv40-ejemplo-signed-tfd.xml"};
    for (const char *archivo : selladas) {
        SCOPED_TRACE(archivo);
        const Muestra m(QString::fromLatin1(archivo));
        const QByteArray der = QByteArray::fromBase64(m.raiz().attribute("Certificado").value());
        const auto certificado = qv::crypto::Certificate::fromDer(der);
        ASSERT_FALSE(certificado.isNull());
        const QByteArray cadena = CadenaOriginalComprobante(m.raiz(), m.version);
        const QString sello = QString::fromLatin1(m.raiz().attribute("Sello").value());
        EXPECT_TRUE(VerificarSello(cadena, sello, certificado, tdSHA256));
        EXPECT_FALSE(VerificarSello(cadena + "|", sello, certificado, tdSHA256));
    }
}

TEST(SelloSat, StampOfTheSatVerifiesOverTheStampOriginalString) {
    // The SAT's stamp seal (SelloSAT) signs the stamp's original string.
    const struct {
        const char *muestra;
        const char *certificadoPac;
    } casos[] = {{"cfdiutils_cfdi40-real.xml", "00001000000708361114.cer"},
                 {"cfdiutils_cfdi40-valid.xml", "30001000000500003456.cer"}};
    TOpenSSL openSSL;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.muestra);
        const Muestra m(QString::fromLatin1(caso.muestra));
        const pugi::xml_node timbre = m.raiz().select_node("//*[local-name()='TimbreFiscalDigital']").node();
        ASSERT_TRUE(timbre);
        const QByteArray cadena = CadenaOriginalTimbre(timbre, m.version);
        EXPECT_TRUE(cadena.startsWith("||1.1|")) << cadena.toStdString();
        const auto certificado =
            openSSL.LeerCertificado(satPath(QStringLiteral("csd/sat-pac-certs/")) + QLatin1String(caso.certificadoPac));
        EXPECT_TRUE(
            VerificarSello(cadena, QString::fromLatin1(timbre.attribute("SelloSAT").value()), certificado, tdSHA256));

        // And it is what the SAT's stamp transformation gives for the stamp alone.
        QTemporaryDir dir;
        pugi::xml_document solo;
        pugi::xml_node copia = solo.append_copy(timbre);
        if (!copia.attribute("xmlns:tfd"))
            copia.append_attribute("xmlns:tfd") = "http://www.sat.gob.mx/TimbreFiscalDigital";
        if (!copia.attribute("xmlns:xsi"))
            copia.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
        const QString archivo = dir.filePath(QStringLiteral("tfd.xml"));
        solo.save_file(archivo.toLocal8Bit().constData());
        const QByteArray viva = xsltproc(
            QStringLiteral("xslt/sitio_internet/cfd/TimbreFiscalDigital/cadenaoriginal_TFD_1_1.xslt"), archivo);
        if (!viva.isEmpty()) {
            EXPECT_EQ(cadena.toStdString(), viva.toStdString());
        }
    }
}

// A document's text sealed as its string is written gives the seal of the
// string built whole, whichever way the text is read: in order, as a tree
// (parts out of order, 3.3), a string longer than the pieces it is digested
// in, values longer than a piece; and a text that is no XML is refused with
// the string's own error.
TEST(SelloSat, TheSealOfADocumentsTextIsTheSealOfItsString) {
    TOpenSSL openSSL;
    const QString base = satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9"));
    const qv::crypto::PrivateKey llave =
        openSSL.LeerLlavePrivada(base + QStringLiteral(".key"), QStringLiteral("12345678a"));
    struct Caso {
        QString nombre;
        QByteArray xml;
        TVersionCFD version;
    };
    std::vector<Caso> casos;
    const QDir fixtures(fixturePath(QStringLiteral("cadena")));
    for (const QString &n : fixtures.entryList({QStringLiteral("40-*.xml")}, QDir::Files, QDir::Name))
        casos.push_back({n, readFile(fixtures.filePath(n)), cfdi40});
    for (const QString &n : muestras())
        if (n.contains(QLatin1String("40")))
            casos.push_back({n, readFile(satPath(QStringLiteral("samples/")) + n), cfdi40});
    casos.push_back(
        {QStringLiteral("3.3"), readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi33-valid.xml"))), cfdi33});
    // 300 concepts, one of them with a description of some 6,000 bytes and
    // runs of blanks, and an element out of order at the end of a long text.
    QByteArray largo = readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi40-valid.xml")));
    const qsizetype desde = largo.indexOf("<cfdi:Concepto ");
    const qsizetype hasta = largo.indexOf("</cfdi:Concepto>") + 16;
    ASSERT_GT(desde, 0);
    QByteArray concepto = largo.mid(desde, hasta - desde);
    QByteArray conceptos = concepto.repeated(299);
    conceptos += concepto.replace("Portable tetris", "  Portable" + QByteArray(" tetris \t  ").repeated(400));
    largo.replace(desde, hasta - desde, conceptos);
    casos.push_back({QStringLiteral("300 conceptos"), largo, cfdi40});
    QByteArray desordenado = largo;
    desordenado.replace("<cfdi:Complemento>", "<cfdi:Emisor Rfc=\"X\"/><cfdi:Complemento>");
    casos.push_back({QStringLiteral("300 conceptos, un emisor al final"), desordenado, cfdi40});
    ASSERT_GT(casos.size(), 30U);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        const QByteArray cadena = CadenaOriginalDeXml(c.xml, c.version);
        if (c.nombre.startsWith(QLatin1String("300"))) {
            EXPECT_GT(cadena.size(), 30000);
        }
        EXPECT_EQ(SellarXml(c.xml, c.version, llave, tdSHA256), SellarCadena(cadena, llave, tdSHA256));
    }
    // Refused as the string refuses it, also once pieces were digested.
    for (const QByteArray &roto : {largo.left(largo.size() - 30), QByteArray(largo).replace("Importe=", "Importe")}) {
        QString esperado, dado;
        try {
            (void)CadenaOriginalDeXml(roto, cfdi40);
        } catch (const ECFDError &e) {
            esperado = e.text();
        }
        try {
            (void)SellarXml(roto, cfdi40, llave, tdSHA256);
        } catch (const ECFDError &e) {
            dado = e.text();
        }
        EXPECT_TRUE(esperado.startsWith(QStringLiteral("El XML del comprobante no es válido: ")))
            << esperado.toStdString();
        EXPECT_EQ(dado, esperado);
    }
    // And a text sealed after a refused one is sealed whole.
    EXPECT_EQ(SellarXml(largo, cfdi40, llave, tdSHA256),
              SellarCadena(CadenaOriginalDeXml(largo, cfdi40), llave, tdSHA256));
}
