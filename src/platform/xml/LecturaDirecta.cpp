#include "platform/xml/LecturaDirecta.h"

namespace qv::xml::lectura {

namespace detalle {

bool registrosConocidos = false;

namespace {

// A text read both ways: the same pointer, or both empty (the library
// answers its own "" for a record that holds none).
bool mismoTexto(const char *directo, const char *biblioteca) {
    return directo == biblioteca || (*directo == '\0' && *biblioteca == '\0');
}

bool mismoAtributo(pugi::xml_attribute a) {
    const void *r = registro(a);
    return mismoTexto(texto(r, kNombre), a.name()) && mismoTexto(texto(r, kValor), a.value()) &&
           campo<const void *>(r, kSiguienteAtributo) == registro(a.next_attribute());
}

// The node and everything under it read both ways.
bool mismoNodo(pugi::xml_node n) {
    const void *r = registro(n);
    if (static_cast<pugi::xml_node_type>(campo<std::uintptr_t>(r, kTipo) & kMascaraTipo) != n.type() ||
        !mismoTexto(texto(r, kNombre), n.name()) || !mismoTexto(texto(r, kValor), n.value()) ||
        campo<const void *>(r, kPrimerHijo) != registro(n.first_child()) ||
        campo<const void *>(r, kSiguienteHermano) != registro(n.next_sibling()) ||
        campo<const void *>(r, kPrimerAtributo) != registro(n.first_attribute()))
        return false;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (!mismoAtributo(a)) return false;
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
        if (!mismoNodo(h)) return false;
    return true;
}

// A tree with every kind of node, values parsed in place and values set
// afterwards, an attribute without a value and a node renamed.
bool comprobar() {
    static const char kTexto[] =
        "<?xml version=\"1.0\"?><!DOCTYPE r><r a=\"1\" b=\"\" c='x &amp; y'><e/>t<!--c--><![CDATA[d]]><?p q?>"
        "<f g=\"2\">  </f></r>";
    pugi::xml_document doc;
    if (!doc.load_string(kTexto, pugi::parse_full | pugi::parse_ws_pcdata)) return false;
    pugi::xml_node raiz = doc.document_element();
    raiz.append_attribute("sinValor");
    raiz.append_attribute("puesto").set_value("un valor escrito después de leer el texto");
    raiz.child("e").set_name("renombrado");
    raiz.append_child(pugi::node_pcdata).set_value("al final");
    // Every kind counted, so a tree the parse left short is not taken for a match.
    int tipos = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) tipos |= 1 << n.type();
    for (pugi::xml_node n = raiz.first_child(); n; n = n.next_sibling()) tipos |= 1 << n.type();
    const int todos = 1 << pugi::node_element | 1 << pugi::node_pcdata | 1 << pugi::node_cdata |
                      1 << pugi::node_comment | 1 << pugi::node_pi | 1 << pugi::node_declaration |
                      1 << pugi::node_doctype;
    return tipos == todos && mismoNodo(doc);
}

}  // namespace

}  // namespace detalle

// The records are read directly only from the library's usual build of the
// versions whose layout is the one above (1.9 to 1.14); any other build or
// version goes through the accessors without its records even being looked at.
#if !defined(PUGIXML_COMPACT) && defined(PUGIXML_VERSION) && PUGIXML_VERSION >= 190 && PUGIXML_VERSION <= 1140
constexpr bool kDisposicionConocida = true;
#else
constexpr bool kDisposicionConocida = false;
#endif

bool directa() {
    static const bool conocidos = detalle::registrosConocidos = kDisposicionConocida && detalle::comprobar();
    return conocidos;
}

namespace {
// Checked as the program starts, before any reader runs.
[[maybe_unused]] const bool kComprobado = directa();
}  // namespace

}  // namespace qv::xml::lectura
