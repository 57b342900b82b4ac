#pragma once

// The writer of an original string (CadenaOriginal.cpp only): one output
// buffer, each value written with its blanks normalised as it is copied, an
// element's attributes read in one pass in the order a sequence asks for
// them, and an element's children sorted by name in one pass.

#include "cfdi/CFDError.h"

#include <pugixml.hpp>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace qv::cfdi::cadena {

using pugi::xml_attribute;
using pugi::xml_node;

// The functions an engine module is told a complement with.
using AlLeer = std::function<void(const QString &modulo, const pugi::xml_node &elemento)>;

inline std::string_view nombreLocal(const char *nombre) {
    const char *dosPuntos = std::strchr(nombre, ':');
    return dosPuntos ? std::string_view(dosPuntos + 1) : std::string_view(nombre);
}

// Blanks, tabs and line breaks: what XPath's normalize-space takes out.
inline bool esEspacio(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Nothing besides blanks and control characters.
inline bool esBlanco(std::string_view v) {
    for (const char ch : v)
        if (static_cast<unsigned char>(ch) > 32) return false;
    return true;
}

inline bool mismoNombre(const char *a, const char *b) {
    return a[0] == b[0] && std::strcmp(a, b) == 0;
}

inline const char *valorDe(xml_attribute a) {
    return a ? a.value() : nullptr;
}

// The attributes of one element read in the order a sequence asks for them:
// each search starts after the last one found, so when the document keeps
// the sequence's order (as the schemas and every writer do) each name is
// found at the first or second look, and a name the element lacks costs one
// pass over its attributes.
class Atributos {
public:
    explicit Atributos(xml_node n) : primero_(n.first_attribute()), cursor_(primero_) {}

    // The value, or null when the element has no such attribute.
    const char *valor(const char *nombre) {
        int i = posicion_;
        for (xml_attribute a = cursor_; a; a = a.next_attribute(), ++i)
            if (mismoNombre(a.name(), nombre)) return tomar(a, i);
        i = 0;
        for (xml_attribute a = primero_; i < posicion_; a = a.next_attribute(), ++i)
            if (mismoNombre(a.name(), nombre)) return tomar(a, i);
        return nullptr;
    }

private:
    const char *tomar(xml_attribute a, int i) {
        cursor_ = a.next_attribute();
        posicion_ = i + 1;
        return a.value();
    }

    xml_attribute primero_;
    xml_attribute cursor_;
    int posicion_ = 0;  // of the cursor among the attributes
};

// The element children of a node sorted by their local names against a list
// of names, in one pass: the children of each name in document order.  A
// node with more children than it keeps is read name by name instead.
class Hijos {
public:
    Hijos(xml_node padre, std::initializer_list<std::string_view> nombres) : padre_(padre), nombres_(nombres) {
        for (xml_node h = padre.first_child(); h; h = h.next_sibling()) {
            if (h.type() != pugi::node_element) continue;
            const std::string_view local = nombreLocal(h.name());
            int clase = 0;
            for (const std::string_view n : nombres) {
                if (n == local) break;
                ++clase;
            }
            if (clase == static_cast<int>(nombres.size())) continue;
            if (n_ == kMaximo) {
                completo_ = false;
                return;
            }
            hijos_[n_++] = {h, clase};
        }
    }

    xml_node primero(int clase) const {
        if (!completo_) return hijoPorNombre(clase);
        for (int i = 0; i < n_; ++i)
            if (hijos_[i].clase == clase) return hijos_[i].nodo;
        return {};
    }
    template <class F>
    void cada(int clase, F &&f) const {
        if (!completo_) {
            const std::string_view nombre = nombres_.begin()[clase];
            for (xml_node h = padre_.first_child(); h; h = h.next_sibling())
                if (h.type() == pugi::node_element && nombreLocal(h.name()) == nombre) f(h);
            return;
        }
        for (int i = 0; i < n_; ++i)
            if (hijos_[i].clase == clase) f(hijos_[i].nodo);
    }

private:
    static constexpr int kMaximo = 16;
    struct Hijo {
        xml_node nodo;
        int clase = 0;
    };
    xml_node hijoPorNombre(int clase) const {
        const std::string_view nombre = nombres_.begin()[clase];
        for (xml_node h = padre_.first_child(); h; h = h.next_sibling())
            if (h.type() == pugi::node_element && nombreLocal(h.name()) == nombre) return h;
        return {};
    }

    xml_node padre_;
    std::initializer_list<std::string_view> nombres_;
    Hijo hijos_[kMaximo];
    int n_ = 0;
    bool completo_ = true;
};

// The string under construction: one buffer, reserved once for the document
// and grown only when a document built in memory outgrows the guess.
class Cadena {
public:
    Cadena(const AlLeer &alLeer, qsizetype capacidad)
        : alLeer_(alLeer), texto_(std::max<qsizetype>(capacidad, 64), Qt::Uninitialized) {
        p_ = texto_.data();
        fin_ = p_ + texto_.size();
        *p_++ = '|';
    }

    // Optional: "|" and the value when there is one (null: none).
    void opcional(const char *valor) {
        if (valor) escribir(valor);
    }
    // Required: "|" and the value, empty when there is none.
    void requerido(const char *valor) { escribir(valor ? valor : ""); }

    // Attribute by attribute; a null node reads every attribute as absent.
    void campo(xml_node n, const char *atributo) { opcional(valorDe(n.attribute(atributo))); }
    void campo(xml_attribute a) { opcional(valorDe(a)); }
    void campos(xml_node n, std::initializer_list<const char *> atributos) {
        if (!n) return;
        Atributos a(n);
        for (const char *nombre : atributos) opcional(a.valor(nombre));
    }
    void siempre(xml_node n, const char *atributo) { requerido(valorDe(n.attribute(atributo))); }
    void siempres(xml_node n, std::initializer_list<const char *> atributos) {
        Atributos a(n);
        for (const char *nombre : atributos) requerido(a.valor(nombre));
    }
    // The value when something besides blanks and control characters
    // remains once it is trimmed; nothing otherwise.
    void siNoBlanco(xml_node n, const char *atributo) {
        const char *v = n.attribute(atributo).value();
        if (!esBlanco(v)) requerido(v);
    }
    void entero(xml_node n, const char *atributo) { escribirEntero(leerEntero(n, atributo)); }
    // Optional whole numbers: an absent or empty attribute adds nothing.
    void enteroOpcional(xml_node n, const char *atributo) {
        if (*n.attribute(atributo).value()) entero(n, atributo);
    }
    // Written only above zero; an absent attribute adds nothing.
    void enteroSiPositivo(xml_node n, const char *atributo) {
        if (!*n.attribute(atributo).value()) return;
        const long v = leerEntero(n, atributo);
        if (v > 0) escribirEntero(v);
    }
    // Text of a child element: always, or when the element is there.
    void textoSiempre(xml_node n) { requerido(n.text().get()); }
    void texto(xml_node n) {
        if (n) requerido(n.text().get());
    }

    void leido(const char *modulo, xml_node elemento) const {
        if (alLeer_) alLeer_(QString::fromLatin1(modulo), elemento);
    }

    // The closing bars.
    QByteArray terminar(bool conCierre) {
        if (conCierre) {
            reservar(2);
            *p_++ = '|';
            *p_++ = '|';
        }
        texto_.resize(p_ - texto_.data());
        return std::move(texto_);
    }

private:
    void reservar(qsizetype n) {
        if (fin_ - p_ >= n) return;
        const qsizetype usado = p_ - texto_.data();
        texto_.resize(std::max<qsizetype>(2 * texto_.size(), usado + n));
        p_ = texto_.data() + usado;
        fin_ = texto_.data() + texto_.size();
    }

    void escribirEntero(long v) {
        reservar(24);
        *p_++ = '|';
        p_ = std::to_chars(p_, fin_, v).ptr;
    }

    // "|" and the value with its blanks normalised, copied byte by byte in
    // one pass.  The bytes above 0x20 (all of a UTF-8 sequence's) go as they
    // are, and so does a single blank between two of them; anything else
    // (leading or trailing blanks, runs, tabs, line breaks) goes the long way.
    void escribir(const char *valor) {
        reservar(1);
        *p_++ = '|';
        const char *s = valor;
        // On locals: a store through a char pointer could change the members.
        char *d = p_;
        char *fin = fin_;
        for (;;) {
            while (d != fin && static_cast<unsigned char>(*s) > 32) *d++ = *s++;
            if (d == fin) {
                p_ = d;
                reservar(64);
                d = p_;
                fin = fin_;
                continue;
            }
            if (!*s) {
                p_ = d;
                return;
            }
            if (*s != ' ' || s == valor || static_cast<unsigned char>(s[1]) <= 32) break;
            *d++ = *s++;
        }
        p_ = d;
        normalizado(s, p_ - (s - valor));
    }

    // The rest of a value from a blank that is not a single one between
    // words: blanks before the first word and after the last dropped, every
    // run inside made one blank.
    void normalizado(const char *s, const char *inicio) {
        const qsizetype desde = inicio - texto_.data();
        bool blanco = false;
        for (; *s; ++s) {
            if (esEspacio(*s)) {
                blanco = p_ != texto_.data() + desde;
                continue;
            }
            reservar(2);
            if (blanco) *p_++ = ' ';
            blanco = false;
            *p_++ = *s;
        }
    }

    // A 32-bit whole number, blanks around it allowed; anything else (an
    // absent attribute too) is a conversion error.
    static long leerEntero(xml_node n, const char *atributo) {
        const char *valor = n.attribute(atributo).value();
        const char *p = valor;
        while (*p == ' ') ++p;
        const bool conDigito = (*p >= '0' && *p <= '9') || ((*p == '-' || *p == '+') && p[1] >= '0' && p[1] <= '9');
        char *fin = nullptr;
        errno = 0;
        const long v = conDigito ? std::strtol(p, &fin, 10) : 0;
        if (fin)
            while (*fin == ' ') ++fin;
        if (!conDigito || *fin != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
            throw ECFDError(QStringLiteral("'%1' no es un valor entero válido (%2)")
                                .arg(QString::fromUtf8(valor), QString::fromLatin1(atributo)));
        return v;
    }

    const AlLeer &alLeer_;
    QByteArray texto_;
    char *p_ = nullptr;
    char *fin_ = nullptr;
};

}  // namespace qv::cfdi::cadena
