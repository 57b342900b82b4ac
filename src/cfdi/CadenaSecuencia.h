#pragma once

// A sequence of attribute names of the original string, made when compiled:
// both builders (the tree's in CadenaEscritor.h, the text's in
// CadenaFlujo.cpp) place an element's attributes among its names by one look
// in a table of their prints and one comparison of names, whatever the order
// the element gives them in.

#include "cfdi/CadenaLector.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace qv::cfdi::cadena {

// A name of a sequence; `siempre`: written empty when the element lacks it.
struct Campo {
    constexpr Campo() = default;
    constexpr Campo(const char *n) : nombre(n) {}  // NOLINT(google-explicit-constructor): a sequence's names are literals
    constexpr Campo(const char *n, bool s) : nombre(n), siempre(s) {}
    std::string_view nombre;
    bool siempre = false;
};

inline constexpr bool kSiempre = true;

// A name written empty when the element lacks it.
constexpr Campo obligado(const char *n) {
    return Campo(n, kSiempre);
}

// A sequence's names with a table of them by their print (huellaDe): an
// element's attribute is placed by one look in the table and one comparison
// of names, whatever the order the document gives them in.  Names alike in
// print are chained.
template <size_t N>
struct Secuencia {
    static_assert(N > 0 && N < 255);
    Campo nombres[N];
    std::uint8_t primero[64] = {};  // 1 + the first name of each print; 0: none
    std::uint8_t otro[N] = {};      // 1 + the next name of the same print; 0: none
    // Each name's first and last eight bytes (four for a shorter name) as
    // the processor loads them, to be compared with an attribute's name in
    // two moves.
    std::uint64_t cabeza[N] = {};
    std::uint64_t cola[N] = {};

    constexpr explicit Secuencia(const Campo *lista) {
        for (size_t i = 0; i < N; ++i) nombres[i] = lista[i];
        for (size_t i = N; i-- > 0;) {
            const std::string_view n = nombres[i].nombre;
            for (size_t k = i + 1; k < N; ++k)
                if (nombres[k].nombre == n) throw "a name given twice in a sequence";
            const unsigned h = huellaDe(n.data(), n.size());
            otro[i] = primero[h];
            primero[h] = static_cast<std::uint8_t>(i + 1);
            const size_t ancho = n.size() >= 8 ? 8 : n.size() >= 4 ? 4 : 0;
            cabeza[i] = palabra(n, 0, ancho);
            cola[i] = palabra(n, n.size() - ancho, ancho);
        }
    }

    // The name at k is the n bytes at p (n: that name's length).
    __attribute__((always_inline)) bool es(size_t k, const char *p, size_t n) const {
        if constexpr (std::endian::native == std::endian::little) {
            if (n >= 8) {
                std::uint64_t a, b;
                std::memcpy(&a, p, 8);
                std::memcpy(&b, p + n - 8, 8);
                return a == cabeza[k] && b == cola[k] &&
                       (n <= 16 || mismosBytes(p + 8, nombres[k].nombre.data() + 8, n - 16));
            }
            if (n >= 4) {
                std::uint32_t a, b;
                std::memcpy(&a, p, 4);
                std::memcpy(&b, p + n - 4, 4);
                return a == static_cast<std::uint32_t>(cabeza[k]) && b == static_cast<std::uint32_t>(cola[k]);
            }
        }
        return mismosBytes(p, nombres[k].nombre.data(), n);
    }

private:
    static constexpr std::uint64_t palabra(std::string_view n, size_t desde, size_t cuantos) {
        std::uint64_t w = 0;
        for (size_t i = 0; i < cuantos; ++i)
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(n[desde + i])) << (8 * i);
        return w;
    }
};

template <size_t N>
constexpr Secuencia<N> lista(const Campo (&nombres)[N]) {
    return Secuencia<N>(nombres);
}

// A sequence shared with the tree's builder, every name optional.
template <size_t N>
constexpr Secuencia<N> compartida(std::initializer_list<const char *> nombres) {
    Campo campos[N];
    size_t i = 0;
    for (const char *n : nombres) campos[i++] = Campo(n);
    return Secuencia<N>(campos);
}

}  // namespace qv::cfdi::cadena
