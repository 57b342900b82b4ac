#pragma once

// Reading a parsed tree without a library call per step, for readers that
// walk a whole large document (the original string of an invoice with
// hundreds of lines).
//
// Every accessor of the XML library (a node's first child, next sibling,
// type and name; an attribute's name, value and next attribute) is a call
// into its shared object: reading one attribute costs three of them, and a
// walk over a large document spends more in those calls than in its own
// work.  A node or attribute handle is one pointer to the library's record of
// it; the fields read here sit where the library's usual build keeps them.
// That is checked once per process, against the library's own accessors
// over a tree holding every kind of node (directa()); when anything differs,
// every read here goes through the accessors, with the same results.
// Read only: nothing here changes a tree.

#include <pugixml.hpp>

#include <bit>
#include <cstdint>
#include <cstring>

namespace qv::xml::lectura {

static_assert(sizeof(pugi::xml_node) == sizeof(void *) && sizeof(pugi::xml_attribute) == sizeof(void *));

namespace detalle {

// True once the records were found laid out as below; false before (a
// reader running while the program starts reads through the accessors).
extern bool registrosConocidos;

// Where the library's records keep what is read here (bytes from the start).
inline constexpr std::size_t kTipo = 0;  // the node's header; its low four bits are the type
inline constexpr std::size_t kNombre = sizeof(void *);
inline constexpr std::size_t kValor = 2 * sizeof(void *);
inline constexpr std::size_t kPrimerHijo = 4 * sizeof(void *);
inline constexpr std::size_t kSiguienteHermano = 6 * sizeof(void *);
inline constexpr std::size_t kPrimerAtributo = 7 * sizeof(void *);
inline constexpr std::size_t kSiguienteAtributo = 4 * sizeof(void *);
inline constexpr std::uintptr_t kMascaraTipo = 15;

inline const void *registro(pugi::xml_node n) {
    return std::bit_cast<const void *>(n);
}
inline const void *registro(pugi::xml_attribute a) {
    return std::bit_cast<const void *>(a);
}
template <class T>
T campo(const void *r, std::size_t desde) {
    T v;
    std::memcpy(&v, static_cast<const char *>(r) + desde, sizeof v);
    return v;
}
inline const char *texto(const void *r, std::size_t desde) {
    const char *t = campo<const char *>(r, desde);
    return t ? t : "";
}

}  // namespace detalle

// A null handle, made without the library's constructor (a call).
template <class H>
H nulo() {
    return std::bit_cast<H>(static_cast<const void *>(nullptr));
}

// Checks the records once (the first call) and tells whether the reads
// below go to them directly.
bool directa();

// A null handle, whatever the mode: the handle is its record's pointer.
inline bool hay(pugi::xml_node n) {
    return detalle::registro(n) != nullptr;
}
inline bool hay(pugi::xml_attribute a) {
    return detalle::registro(a) != nullptr;
}

inline pugi::xml_node_type tipo(pugi::xml_node n) {
    using namespace detalle;
    if (!registrosConocidos) return n.type();
    const void *r = registro(n);
    return r ? static_cast<pugi::xml_node_type>(campo<std::uintptr_t>(r, kTipo) & kMascaraTipo) : pugi::node_null;
}
inline bool esElemento(pugi::xml_node n) {
    return tipo(n) == pugi::node_element;
}
// Never null: "" for a node without one.
inline const char *nombre(pugi::xml_node n) {
    using namespace detalle;
    if (!registrosConocidos) return n.name();
    const void *r = registro(n);
    return r ? texto(r, kNombre) : "";
}
inline const char *valor(pugi::xml_node n) {
    using namespace detalle;
    if (!registrosConocidos) return n.value();
    const void *r = registro(n);
    return r ? texto(r, kValor) : "";
}
inline pugi::xml_node primerHijo(pugi::xml_node n) {
    using namespace detalle;
    if (!registrosConocidos) return n.first_child();
    const void *r = registro(n);
    return std::bit_cast<pugi::xml_node>(r ? campo<const void *>(r, kPrimerHijo) : nullptr);
}
inline pugi::xml_node siguiente(pugi::xml_node n) {
    using namespace detalle;
    if (!registrosConocidos) return n.next_sibling();
    const void *r = registro(n);
    return std::bit_cast<pugi::xml_node>(r ? campo<const void *>(r, kSiguienteHermano) : nullptr);
}
inline pugi::xml_attribute primerAtributo(pugi::xml_node n) {
    using namespace detalle;
    if (!registrosConocidos) return n.first_attribute();
    const void *r = registro(n);
    return std::bit_cast<pugi::xml_attribute>(r ? campo<const void *>(r, kPrimerAtributo) : nullptr);
}
inline pugi::xml_attribute siguiente(pugi::xml_attribute a) {
    using namespace detalle;
    if (!registrosConocidos) return a.next_attribute();
    const void *r = registro(a);
    return std::bit_cast<pugi::xml_attribute>(r ? campo<const void *>(r, kSiguienteAtributo) : nullptr);
}
inline const char *nombre(pugi::xml_attribute a) {
    using namespace detalle;
    if (!registrosConocidos) return a.name();
    const void *r = registro(a);
    return r ? texto(r, kNombre) : "";
}
inline const char *valor(pugi::xml_attribute a) {
    using namespace detalle;
    if (!registrosConocidos) return a.value();
    const void *r = registro(a);
    return r ? texto(r, kValor) : "";
}

// Each attribute of the element in order, as its name and value (never
// null), given to f(nombre, valor).
template <class F>
__attribute__((always_inline)) inline void cadaAtributo(pugi::xml_node n, F &&f) {
    using namespace detalle;
    if (!registrosConocidos) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) f(a.name(), a.value());
        return;
    }
    const void *r = registro(n);
    for (r = r ? campo<const void *>(r, kPrimerAtributo) : nullptr; r; r = campo<const void *>(r, kSiguienteAtributo))
        f(texto(r, kNombre), texto(r, kValor));
}

// The first attribute of that name (a null handle when there is none).
inline pugi::xml_attribute atributo(pugi::xml_node n, const char *buscado) {
    for (pugi::xml_attribute a = primerAtributo(n); hay(a); a = siguiente(a)) {
        const char *t = nombre(a);
        if (t[0] == buscado[0] && std::strcmp(t, buscado) == 0) return a;
    }
    return nulo<pugi::xml_attribute>();
}

}  // namespace qv::xml::lectura
