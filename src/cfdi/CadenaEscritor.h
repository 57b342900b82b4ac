#pragma once

// The writer of an original string (CadenaOriginal.cpp only): one output
// buffer, each value written with its blanks normalised as it is copied, an
// element's attributes placed among a sequence's names in one pass, and an
// element's children sorted by name in one pass.

#include "cfdi/CFDError.h"
#include "cfdi/CadenaSecuencia.h"
#include "platform/xml/LecturaDirecta.h"

#include <pugixml.hpp>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>

namespace qv::cfdi::cadena {

using pugi::xml_attribute;
using pugi::xml_node;
// The tree is read through these: a large document's walk would otherwise
// spend more in the library's calls than in writing its string.
namespace arbol = qv::xml::lectura;

// The functions an engine module is told a complement with.
using AlLeer = std::function<void(const QString &modulo, const pugi::xml_node &elemento)>;

// Names are a few bytes long: they are measured and compared here byte by
// byte, which costs less than the C library's calls.

// The length of a text, its first bytes looked at here.
inline size_t largoDe(const char *t) {
    for (size_t i = 0; i < 16; ++i)
        if (!t[i]) return i;
    return 16 + std::strlen(t + 16);
}

// The name without its prefix.  The comprobante's own is looked at first:
// it is the prefix of most elements of a document.
inline const char *sinPrefijo(const char *nombre) {
    if (nombre[0] == 'c' && nombre[1] == 'f' && nombre[2] == 'd' && nombre[3] == 'i' && nombre[4] == ':')
        return nombre + 5;
    for (const char *p = nombre; *p; ++p)
        if (*p == ':') return p + 1;
    return nombre;
}

inline std::string_view nombreLocal(const char *nombre) {
    const char *local = sinPrefijo(nombre);
    return std::string_view(local, largoDe(local));
}

// A name equal to the text (which holds no null byte).
// Measured first (the C library's measure of a short text costs less than
// a loop here over its bytes), then compared a word at a time.
inline bool esNombre(const char *nombre, std::string_view texto) {
    if (texto.empty()) return *nombre == '\0';
    return *nombre == texto[0] && std::strlen(nombre) == texto.size() &&
           mismosBytes(nombre, texto.data(), texto.size());
}

// An element's local name equal to the text.
inline bool esLocal(const char *nombre, std::string_view local) {
    return esNombre(sinPrefijo(nombre), local);
}

// Blanks, tabs and line breaks: what XPath's normalize-space takes out.
inline bool esEspacio(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}


inline const char *valorDe(xml_attribute a) {
    return arbol::hay(a) ? arbol::valor(a) : nullptr;
}

// The element children of a node sorted by their local names against a list
// of names, in one pass: the children of each name in document order.  A
// node with more children than it keeps is read name by name instead.
class Hijos {
public:
    // The names: an array that outlives this object (a constant of the caller's).
    template <std::size_t N>
    Hijos(xml_node padre, const std::string_view (&nombres)[N])
        : padre_(padre), nombres_(nombres), cuantos_(static_cast<int>(N)) {
        for (xml_node h = arbol::primerHijo(padre); arbol::hay(h); h = arbol::siguiente(h)) {
            if (!arbol::esElemento(h)) continue;
            const char *local = sinPrefijo(arbol::nombre(h));
            int clase = 0;
            while (clase < cuantos_ && !esNombre(local, nombres_[clase])) ++clase;
            if (clase == cuantos_) continue;
            if (n_ == kMaximo) {
                completo_ = false;
                return;
            }
            new (&hijos_[n_].nodo) xml_node(h);
            hijos_[n_++].clase = clase;
        }
    }

    xml_node primero(int clase) const {
        if (!completo_) return hijoPorNombre(clase);
        for (int i = 0; i < n_; ++i)
            if (hijos_[i].clase == clase) return hijos_[i].nodo;
        return arbol::nulo<xml_node>();
    }
    template <class F>
    void cada(int clase, F &&f) const {
        if (!completo_) {
            const std::string_view nombre = nombres_[clase];
            for (xml_node h = arbol::primerHijo(padre_); arbol::hay(h); h = arbol::siguiente(h))
                if (arbol::esElemento(h) && esLocal(arbol::nombre(h), nombre)) f(h);
            return;
        }
        for (int i = 0; i < n_; ++i)
            if (hijos_[i].clase == clase) f(hijos_[i].nodo);
    }

private:
    static constexpr int kMaximo = 16;
    // Left unset until used: a node's own constructor is a library call,
    // and only the first n_ are ever read.
    struct Hijo {
        Hijo() {}
        union {
            xml_node nodo;
        };
        int clase;
    };
    xml_node hijoPorNombre(int clase) const {
        const std::string_view nombre = nombres_[clase];
        for (xml_node h = arbol::primerHijo(padre_); arbol::hay(h); h = arbol::siguiente(h))
            if (arbol::esElemento(h) && esLocal(arbol::nombre(h), nombre)) return h;
        return arbol::nulo<xml_node>();
    }

    xml_node padre_;
    const std::string_view *nombres_;
    int cuantos_;
    Hijo hijos_[kMaximo];
    int n_ = 0;
    bool completo_ = true;
};

// Where a string goes piece by piece as it is written, when no one needs it
// whole (the seal's digest).
class Destino {
public:
    virtual ~Destino() = default;
    virtual void recibir(const char *datos, size_t largo) = 0;
};

// The string under construction: one buffer, reserved once for the document
// and grown only when a document built in memory outgrows the guess.  With a
// destination, a small buffer handed over each time it fills.
class Cadena {
public:
    Cadena(const AlLeer &alLeer, qsizetype capacidad)
        : alLeer_(alLeer), texto_(std::max<qsizetype>(capacidad, 64), Qt::Uninitialized) {
        p_ = texto_.data();
        fin_ = p_ + texto_.size();
        *p_++ = '|';
    }
    Cadena(const AlLeer &alLeer, Destino &destino) : Cadena(alLeer, kPieza) { destino_ = &destino; }

    // Optional: "|" and the value when there is one (null: none).
    void opcional(const char *valor) {
        if (valor) escribir(valor);
    }
    // Required: "|" and the value, empty when there is none.
    void requerido(const char *valor) { escribir(valor ? valor : ""); }
    // A value already cut out of the document's text.
    void valor(std::string_view v) { escribir(v.data(), v.size()); }

    // Attribute by attribute; a null node reads every attribute as absent.
    void campo(xml_node n, const char *atributo) { opcional(valorDe(arbol::atributo(n, atributo))); }
    void campo(xml_attribute a) { opcional(valorDe(a)); }
    // A sequence made when compiled: `hecha` returns it (lista({...})), so
    // its table of names is built once.  Each attribute of the element is
    // measured and placed among the names by its print, whatever the order
    // the element gives them in; the values are written in the sequence's
    // order, a name marked obligado empty when the element lacks it.  A null
    // node reads every attribute as absent.
    template <class Hecha>
    void campos(xml_node n, Hecha) {
        static constexpr auto kSecuencia = Hecha{}();
        secuencia(n, kSecuencia);
    }
    template <size_t N>
    void secuencia(xml_node n, const Secuencia<N> &s) {
        const char *valores[N] = {};
        // Kept in the walk (a call per attribute would cost as much as its placing).
        arbol::cadaAtributo(n, [&](const char *nombre, const char *valor) __attribute__((always_inline)) {
            const size_t largo = std::strlen(nombre);
            if (!largo) return;
            for (unsigned i = s.primero[huellaDe(nombre, largo)]; i; i = s.otro[i - 1]) {
                if (s.nombres[i - 1].nombre.size() != largo || !s.es(i - 1, nombre, largo)) continue;
                if (!valores[i - 1]) valores[i - 1] = valor;
                return;
            }
        });
        for (size_t i = 0; i < N; ++i) {
            if (valores[i])
                escribir(valores[i], std::strlen(valores[i]));
            else if (s.nombres[i].siempre)
                escribir("", 0);
        }
    }
    void siempre(xml_node n, const char *atributo) { requerido(valorDe(arbol::atributo(n, atributo))); }
    // Text of a child element: always, or when the element is there.
    void textoSiempre(xml_node n) { requerido(n.text().get()); }
    void texto(xml_node n) {
        if (n) requerido(n.text().get());
    }

    void leido(const char *modulo, xml_node elemento) const {
        if (alLeer_) alLeer_(QString::fromLatin1(modulo), elemento);
    }

    // A complement met that no sequence here writes (its qualified name):
    // the string is then the SAT's transformation's, not this one.
    void sinSecuencia(const char *nombre) {
        if (faltante_.empty()) faltante_ = *nombre ? nombre : "?";
    }
    // The first such complement; empty when every part was written here.
    const std::string &faltante() const { return faltante_; }

    // Room for n bytes more, made once for several values written with
    // valorReservado.
    __attribute__((always_inline)) void reservar(qsizetype n) {
        if (fin_ - p_ >= n) return;
        crecer(n);
    }
    // "|" and a value, the room already made (reservar: its length and one).
    __attribute__((always_inline)) void valorReservado(std::string_view v) { escrito(v.data(), v.size()); }

    // The closing bars.  With a destination, the rest handed over and
    // nothing returned.
    QByteArray terminar(bool conCierre) {
        if (conCierre) {
            reservar(2);
            *p_++ = '|';
            *p_++ = '|';
        }
        if (destino_) {
            entregar();
            return {};
        }
        texto_.resize(p_ - texto_.data());
        return std::move(texto_);
    }

private:
    // A destination's buffer: a few values' worth, so the bytes are handed
    // over while they are still at hand.
    static constexpr qsizetype kPieza = 2048;

    // Only between values: nothing written refers back into the buffer.
    __attribute__((noinline)) void crecer(qsizetype n) {
        if (destino_) {
            entregar();
            if (fin_ - p_ >= n) return;
        }
        const qsizetype usado = p_ - texto_.data();
        texto_.resize(std::max<qsizetype>(2 * texto_.size(), usado + n));
        p_ = texto_.data() + usado;
        fin_ = texto_.data() + texto_.size();
    }

    // "|" and the value with its blanks normalised.  A value with no byte of
    // 0x20 or below (amounts, keys, dates; every byte of a UTF-8 sequence is
    // above) is found so a word at a time and copied whole; one whose only
    // blanks are single ones between words is copied whole too; anything else
    // (leading or trailing blanks, runs, tabs, line breaks) goes the long way.
    void escribir(const char *valor) { escribir(valor, std::strlen(valor)); }
    // Kept in its callers: a call per value costs as much as a short value's copy.
    __attribute__((always_inline)) void escribir(const char *valor, size_t largo) {
        reservar(static_cast<qsizetype>(largo) + 1);
        escrito(valor, largo);
    }
    __attribute__((always_inline)) void escrito(const char *valor, size_t largo) {
        *p_++ = '|';
        if (largo <= 16 && corto(valor, largo)) return;
        largo_(valor, largo);
    }

    // Any other value: copied whole when its only blanks are single ones
    // between words, else normalised from its first other blank on.
    __attribute__((noinline)) void largo_(const char *valor, size_t largo) {
        // A value with no byte of 0x20 or below passes the check too.
        if (!soloBlancosSimples(valor, largo)) {
            // Copied up to its first blank that is not a single one between words.
            size_t i = 0;
            while (static_cast<unsigned char>(valor[i]) > 32 ||
                   (valor[i] == ' ' && i != 0 && i + 1 != largo && static_cast<unsigned char>(valor[i + 1]) > 32))
                ++i;
            std::memcpy(p_, valor, i);
            p_ += i;
            return normalizado(valor + i, valor + largo, p_ - i);
        }
        copiar(valor, largo);
    }

    // The bytes of a word that are 0x20 or below, each marked by its high
    // bit: the lowest mark is exact, those above it may not be (each is
    // looked at again).
    static std::uint64_t bajos(std::uint64_t w) {
        constexpr std::uint64_t unos = 0x0101010101010101ULL;
        return (w - unos * 0x21) & ~w & (unos * 0x80);
    }

    // A value of up to 16 bytes without blanks or control characters,
    // checked and copied with two overlapping moves; false (nothing
    // written) for any other.
    __attribute__((always_inline)) bool corto(const char *v, size_t n) {
        if (n >= 8) {
            std::uint64_t a, b;
            std::memcpy(&a, v, 8);
            std::memcpy(&b, v + n - 8, 8);
            if (bajos(a) | bajos(b)) return false;
            std::memcpy(p_, &a, 8);
            std::memcpy(p_ + n - 8, &b, 8);
        } else if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, v, 4);
            std::memcpy(&b, v + n - 4, 4);
            if (((a - 0x21212121U) & ~a & 0x80808080U) | ((b - 0x21212121U) & ~b & 0x80808080U)) return false;
            std::memcpy(p_, &a, 4);
            std::memcpy(p_ + n - 4, &b, 4);
        } else {
            for (size_t i = 0; i < n; ++i)
                if (static_cast<unsigned char>(v[i]) <= 32) return false;
            for (size_t i = 0; i < n; ++i) p_[i] = v[i];
        }
        p_ += n;
        return true;
    }

    // True when every byte of 0x20 or below is a single blank between two
    // words: the value is then written as it is.
    static bool soloBlancosSimples(const char *v, size_t n) {
        if (static_cast<unsigned char>(v[0]) <= 32 || static_cast<unsigned char>(v[n - 1]) <= 32) return false;
        const auto mira = [&](size_t i, std::uint64_t w) {
            for (std::uint64_t m = bajos(w); m; m &= m - 1) {
                const size_t j = i + (static_cast<unsigned>(__builtin_ctzll(m)) >> 3);
                if (static_cast<unsigned char>(v[j]) > 32) continue;
                if (v[j] != ' ' || static_cast<unsigned char>(v[j + 1]) <= 32) return false;
            }
            return true;
        };
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, v + i, 8);
            if (!mira(i, w)) return false;
        }
        if (i == n) return true;
        // The last bytes: the value's last eight again (each byte's check
        // stands alone, so bytes looked at twice change nothing), or what
        // is left of a shorter one.
        std::uint64_t resto = ~std::uint64_t{0};
        if (n >= 8) {
            std::memcpy(&resto, v + n - 8, 8);
            return mira(n - 8, resto);
        }
        std::memcpy(&resto, v + i, n - i);
        return mira(i, resto);
    }

    // Most values are a few bytes long: copied with two overlapping moves
    // instead of a library call.
    void copiar(const char *v, size_t n) {
        if (n > 16 && n <= 32) {
            char a[16], b[16];
            std::memcpy(a, v, 16);
            std::memcpy(b, v + n - 16, 16);
            std::memcpy(p_, a, 16);
            std::memcpy(p_ + n - 16, b, 16);
        } else if (n >= 8 && n <= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, v, 8);
            std::memcpy(&b, v + n - 8, 8);
            std::memcpy(p_, &a, 8);
            std::memcpy(p_ + n - 8, &b, 8);
        } else if (n >= 4 && n < 8) {
            std::uint32_t a, b;
            std::memcpy(&a, v, 4);
            std::memcpy(&b, v + n - 4, 4);
            std::memcpy(p_, &a, 4);
            std::memcpy(p_ + n - 4, &b, 4);
        } else if (n < 4) {
            for (size_t i = 0; i < n; ++i) p_[i] = v[i];
        } else {
            std::memcpy(p_, v, n);
        }
        p_ += n;
    }

    void entregar() {
        destino_->recibir(texto_.constData(), static_cast<size_t>(p_ - texto_.constData()));
        p_ = texto_.data();
    }

    // The rest of a value from a blank that is not a single one between
    // words: blanks before the first word and after the last dropped, every
    // run inside made one blank.  The other control characters are dropped
    // too: a document's text cannot carry them (its writer leaves them out),
    // so a value read from a tree in memory gives the string of the text
    // written from it.  Never longer than the value as written, whose room
    // its caller made.
    void normalizado(const char *s, const char *fin, const char *inicio) {
        bool blanco = false;
        for (; s != fin; ++s) {
            if (esEspacio(*s)) {
                blanco = p_ != inicio;
                continue;
            }
            if (static_cast<unsigned char>(*s) < 0x20) continue;
            if (blanco) *p_++ = ' ';
            blanco = false;
            *p_++ = *s;
        }
    }

    const AlLeer &alLeer_;
    QByteArray texto_;
    char *p_ = nullptr;
    char *fin_ = nullptr;
    Destino *destino_ = nullptr;
    std::string faltante_;
};

}  // namespace qv::cfdi::cadena
