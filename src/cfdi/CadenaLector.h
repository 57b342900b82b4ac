#pragma once

// The reader of a document's text in document order (the original string's
// builders only): no tree is built.  The reader stops at each element's start
// tag with its attributes read, the caller takes what it needs and asks for
// the element's children in turn; whatever the caller does not ask for is
// read past.  The whole text is checked as it is read: a start tag without
// its end tag, an end tag of another element, an attribute given twice, an
// unknown entity, a "<" inside a value, text outside the root element and the
// like stop the reading with the reason and the line (ErrorXml).
//
// The text must be followed by a zero byte (as a QByteArray's data is): the
// scans stop on it without counting.

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace qv::cfdi::cadena {

// Two runs of n bytes alike, compared a word at a time with loads that stay
// inside both (names are a few bytes long: no library call).
inline bool mismosBytes(const char *a, const char *b, size_t n) {
    if (n >= 8) {
        std::uint64_t x, y;
        for (size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, a + n - 8, 8);
        std::memcpy(&y, b + n - 8, 8);
        return x == y;
    }
    if (n >= 4) {
        std::uint32_t x, y, z, w;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        std::memcpy(&z, a + n - 4, 4);
        std::memcpy(&w, b + n - 4, 4);
        return x == y && z == w;
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A name's print, six bits of its length and its first and last bytes: the
// reader gives it to each attribute, the sequences are looked up by it.
constexpr unsigned huellaDe(const char *nombre, size_t largo) {
    return (static_cast<unsigned>(largo) * 7U + static_cast<unsigned char>(nombre[0]) +
            static_cast<unsigned char>(nombre[largo - 1])) &
           63U;
}

inline bool llamado(std::string_view a, std::string_view b) {
    return a.size() == b.size() && mismosBytes(a.data(), b.data(), a.size());
}

// The reason a text is not well-formed XML and the line it was found on.
struct ErrorXml {
    QString motivo;
    int linea = 0;
};

class Lector {
public:
    // Left unset until read (the reader keeps room for many in place).
    struct Atributo {
        const char *nombre;
        const char *valor;  // as written, between its quotes
        std::uint32_t largoNombre;
        std::uint32_t largoValor;
        bool referencias;  // holds "&...;"
        std::uint8_t huella;  // huellaDe(its name)
        std::string_view nombreVista() const { return {nombre, largoNombre}; }
    };

    Lector(const char *texto, size_t largo) : inicio_(texto), p_(texto), fin_(texto + largo) {}
    Lector(const Lector &) = delete;
    Lector &operator=(const Lector &) = delete;

    // What comes before the root element: a byte order mark, the XML
    // declaration, comments, processing instructions and blanks.  True when
    // the root's start tag has been read; false when the text holds what this
    // reader does not take (a document type declaration, a declared encoding
    // other than UTF-8, a text in UTF-16): nothing has been read then.
    bool prologo();

    // The element whose start tag was read last (the innermost one open).
    std::string_view nombre() const { return {actual().nombre, actual().largo}; }
    std::string_view local() const {
        const Abierto &a = actual();
        return {a.nombre + a.local, a.largo - a.local};
    }
    // Its attributes, in the order the text gives them.
    const Atributo *primerAtributo() const { return atributos_ + actual().primerAtributo; }
    const Atributo *finAtributos() const { return atributos_ + nAtributos_; }
    // Its attribute of that name; null when it has none.
    const Atributo *atributo(std::string_view nombre) const {
        for (const Atributo *a = primerAtributo(), *f = finAtributos(); a != f; ++a)
            if (a->largoNombre == nombre.size() && mismosBytes(a->nombre, nombre.data(), nombre.size())) return a;
        return nullptr;
    }
    // The value of an attribute with its references replaced and its tabs and
    // line breaks made blanks, as an XML processor reads it.  The view lasts
    // until the next call.
    std::string_view valor(const Atributo &a);
    // The same, null-terminated.
    const char *valorC(const Atributo &a) {
        valor(a);
        return valor_.c_str();
    }

    // The namespace the element's prefix (its default namespace when it has
    // none) is declared with on it or on an element around it, into `uri`.
    // False when nothing declares it (or it is declared empty).
    bool espacio(std::string &uri);

    // The element's children: `f(local name)` at each child's start tag (the
    // child is then the element at hand); what `f` leaves unread of the child
    // is read past.  Returns after the element's end tag.
    template <class F>
    void hijos(F &&f) {
        const size_t nivel = nAbiertos_;
        if (actual().vacio) return cerrar();
        for (;;) {
            if (!siguienteEtiqueta()) return cerrar();
            f(local());
            if (nAbiertos_ > nivel) saltar();
        }
    }
    // The rest of the element at hand, read past.
    void saltar() {
        hijos([](std::string_view) {});
    }
    // Where the element at hand starts (its "<") and, once read past, where
    // the reading is.
    const char *inicioElemento() const { return actual().inicio; }
    const char *posicion() const { return p_; }

    // Every element still open read to its end and what follows the root
    // checked: after a reading stopped halfway.
    void terminar() {
        while (nAbiertos_) saltar();
        epilogo();
    }
    // What follows the root's end tag: comments, processing instructions
    // and blanks only.
    void epilogo();

private:
    struct Abierto {
        const char *nombre;
        const char *inicio;
        std::uint32_t largo;
        std::uint32_t local;  // where the local name starts in the name
        std::uint32_t primerAtributo;
        bool vacio;
    };
    static constexpr size_t kProfundidad = 256;
    static constexpr size_t kAtributosFijos = 256;

    const Abierto &actual() const { return abiertos_[nAbiertos_ - 1]; }
    Atributo &nuevoAtributo() {
        if (nAtributos_ == capacidad_) crecer();
        return atributos_[nAtributos_++];
    }
    void crecer();

    // Up to the next start tag of a child of the element at hand (read, true)
    // or its end tag (read, false).
    bool siguienteEtiqueta();
    void etiquetaDeInicio();
    void cerrar() {
        nAtributos_ = actual().primerAtributo;
        --nAbiertos_;
    }
    const char *nombreDesde(const char *p, const char *que);
    // Past the name bytes from p.
    const char *finDeNombre(const char *p) const;
    const char *referencia(const char *p);
    const char *comentario(const char *p);
    const char *instruccion(const char *p, bool declaracionPermitida);
    [[noreturn]] void error(const char *donde, const QString &motivo) const;

    const char *const inicio_;
    const char *p_;
    const char *const fin_;
    Abierto abiertos_[kProfundidad];
    size_t nAbiertos_ = 0;
    // The attributes of every element open, innermost last: in place for
    // any ordinary document, on the heap beyond.
    Atributo fijos_[kAtributosFijos];
    std::unique_ptr<Atributo[]> crecidos_;
    Atributo *atributos_ = fijos_;
    size_t nAtributos_ = 0;
    size_t capacidad_ = kAtributosFijos;
    std::string valor_;
};

}  // namespace qv::cfdi::cadena
