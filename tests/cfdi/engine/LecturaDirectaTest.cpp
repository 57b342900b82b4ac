// The tree read without the library's calls gives, node by node and
// attribute by attribute, what the library's own accessors give: over every
// SAT sample and fixture as parsed, and over trees changed in memory (values
// set, attributes added without a value, nodes renamed, removed and copied),
// the ones a document engine reads its strings from; and the original string
// of every document is the same read either way.

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "platform/xml/LecturaDirecta.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>

namespace lectura = qv::xml::lectura;

namespace {

const void *registroDe(pugi::xml_node n) {
    return n.internal_object();
}
const void *registroDe(pugi::xml_attribute a) {
    return a.internal_object();
}

// Counts what was compared; a difference fails with the node's path.
struct ComparacionDeArbol {
    int nodos = 0, atributos = 0;

    void nodo(pugi::xml_node n, const std::string &ruta) {
        ++nodos;
        ASSERT_TRUE(lectura::hay(n)) << ruta;
        EXPECT_EQ(lectura::tipo(n), n.type()) << ruta;
        EXPECT_STREQ(lectura::nombre(n), n.name()) << ruta;
        EXPECT_STREQ(lectura::valor(n), n.value()) << ruta;
        EXPECT_EQ(registroDe(lectura::primerHijo(n)), registroDe(n.first_child())) << ruta;
        EXPECT_EQ(registroDe(lectura::siguiente(n)), registroDe(n.next_sibling())) << ruta;
        EXPECT_EQ(registroDe(lectura::primerAtributo(n)), registroDe(n.first_attribute())) << ruta;
        std::vector<std::pair<std::string, std::string>> vistos;
        lectura::cadaAtributo(n, [&](const char *nombre, const char *valor) { vistos.emplace_back(nombre, valor); });
        size_t i = 0;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute(), ++i) {
            ++atributos;
            EXPECT_STREQ(lectura::nombre(a), a.name()) << ruta;
            EXPECT_STREQ(lectura::valor(a), a.value()) << ruta << "@" << a.name();
            EXPECT_EQ(registroDe(lectura::siguiente(a)), registroDe(a.next_attribute())) << ruta;
            EXPECT_EQ(registroDe(lectura::atributo(n, a.name())), registroDe(n.attribute(a.name()))) << ruta;
            ASSERT_LT(i, vistos.size()) << ruta;
            EXPECT_EQ(vistos[i].first, a.name()) << ruta;
            EXPECT_EQ(vistos[i].second, a.value()) << ruta;
        }
        EXPECT_EQ(i, vistos.size()) << ruta;
        EXPECT_FALSE(lectura::hay(lectura::atributo(n, "noEsAtributoDeNadie"))) << ruta;
        int k = 0;
        for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
            nodo(h, ruta + "/" + (*h.name() ? h.name() : "#") + std::to_string(k++));
    }
};

// A tree changed in memory the ways a document engine changes it.
void cambiarArbol(pugi::xml_node raiz) {
    raiz.append_attribute("SinValor");
    raiz.prepend_attribute("Primero").set_value("escrito después de leer");
    if (pugi::xml_attribute a = raiz.first_attribute().next_attribute()) a.set_value("");
    if (pugi::xml_node h = raiz.first_child()) {
        raiz.append_copy(h);
        h.set_name("cfdi:Renombrado");
    }
    if (pugi::xml_node ultimo = raiz.last_child(); ultimo && ultimo != raiz.first_child()) raiz.remove_child(ultimo);
    raiz.append_child(pugi::node_pcdata).set_value("texto\tal final");
    raiz.append_child(pugi::node_comment).set_value("nota");
}

// Every SAT sample and fixture of the original string.
std::vector<QString> documentosDePrueba() {
    std::vector<QString> archivos;
    for (const QString &carpeta :
         {qv::test::satPath(QStringLiteral("samples")), qv::test::fixturePath(QStringLiteral("cadena"))}) {
        const QDir dir(carpeta);
        for (const QString &n : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            archivos.push_back(dir.filePath(n));
    }
    return archivos;
}

// The string of a tree, or the text of the error that stopped it.
std::string cadenaOError(pugi::xml_node raiz, TVersionCFD version) {
    try {
        return CadenaOriginalComprobante(raiz, version).toStdString();
    } catch (const ECFDError &e) {
        return std::string("error: ") + e.what();
    }
}

// Reading through the library's accessors for as long as it lives, as on a
// build whose records lie elsewhere.
struct SoloPorLaBiblioteca {
    SoloPorLaBiblioteca() { qv::xml::lectura::detalle::registrosConocidos = false; }
    ~SoloPorLaBiblioteca() { qv::xml::lectura::detalle::registrosConocidos = lectura::directa(); }
};

}  // namespace

TEST(LecturaDirecta, EveryNodeAndAttributeReadsAsTheLibrarysAccessorsReadIt) {
    // The library of this build keeps its records where they are read: the
    // fast reading is on (the accessors' fallback gives the same, slowly).
    EXPECT_TRUE(lectura::directa());

    const std::vector<QString> archivos = documentosDePrueba();
    ASSERT_GT(archivos.size(), 20u);
    ComparacionDeArbol c;
    for (const QString &archivo : archivos) {
        const QByteArray texto = qv::test::readFile(archivo);
        for (const unsigned opciones : {pugi::parse_default, pugi::parse_full | pugi::parse_ws_pcdata}) {
            for (const bool cambiado : {false, true}) {
                SCOPED_TRACE(archivo.toStdString() + (cambiado ? " (cambiado)" : ""));
                pugi::xml_document doc;
                ASSERT_TRUE(doc.load_buffer(texto.constData(), static_cast<size_t>(texto.size()), opciones));
                if (cambiado) cambiarArbol(doc.document_element());
                c.nodo(doc, "");
            }
        }
    }
    EXPECT_GT(c.nodos, 1000);
    EXPECT_GT(c.atributos, 5000);

    // Null handles read as the library reads them.
    const pugi::xml_node nulo;
    EXPECT_FALSE(lectura::hay(nulo));
    EXPECT_EQ(lectura::tipo(nulo), pugi::node_null);
    EXPECT_STREQ(lectura::nombre(nulo), "");
    EXPECT_STREQ(lectura::valor(nulo), "");
    EXPECT_FALSE(lectura::hay(lectura::primerHijo(nulo)));
    EXPECT_FALSE(lectura::hay(lectura::siguiente(nulo)));
    EXPECT_FALSE(lectura::hay(lectura::primerAtributo(nulo)));
    EXPECT_FALSE(lectura::hay(lectura::atributo(nulo, "x")));
    const pugi::xml_attribute sinAtributo;
    EXPECT_STREQ(lectura::nombre(sinAtributo), "");
    EXPECT_STREQ(lectura::valor(sinAtributo), "");
    EXPECT_FALSE(lectura::hay(lectura::siguiente(sinAtributo)));
    int llamadas = 0;
    lectura::cadaAtributo(nulo, [&](const char *, const char *) { ++llamadas; });
    EXPECT_EQ(llamadas, 0);
}

TEST(LecturaDirecta, EveryDocumentsStringIsTheSameReadDirectlyOrThroughTheLibrary) {
    ASSERT_TRUE(lectura::directa());
    int comparadas = 0;
    for (const QString &archivo : documentosDePrueba()) {
        SCOPED_TRACE(archivo.toStdString());
        const QByteArray texto = qv::test::readFile(archivo);
        pugi::xml_document doc;
        if (!doc.load_buffer(texto.constData(), static_cast<size_t>(texto.size()),
                             pugi::parse_default | pugi::parse_ws_pcdata))
            continue;
        const pugi::xml_node raiz = doc.document_element();
        const std::string_view v = *raiz.attribute("Version").value() ? raiz.attribute("Version").value()
                                                                         : raiz.attribute("version").value();
        const TVersionCFD version = v == "4.0" ? cfdi40 : v == "3.3" ? cfdi33 : v == "3.2" ? cfdi32 : cfd20;
        if (version == cfd20) continue;
        const std::string directa = cadenaOError(raiz, version);
        std::string porLaBiblioteca;
        {
            const SoloPorLaBiblioteca lenta;
            porLaBiblioteca = cadenaOError(raiz, version);
        }
        EXPECT_EQ(directa, porLaBiblioteca);
        EXPECT_GT(directa.size(), 10u);
        ++comparadas;
    }
    EXPECT_GT(comparadas, 40);
}
