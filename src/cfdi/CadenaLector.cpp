/*
 * Reads XML text in one forward pass, checking it on the way. prologo comes first and reads the
 * root's start tag; then the header's hijos calls siguienteEtiqueta, which either reads a child's
 * start tag through etiquetaDeInicio or stops past the end tag, and cerrar takes the element off.
 * Open elements form a stack (abiertos_) and their attributes share one array (atributos_); both
 * point into the caller's text, which must outlive the reader. The scans move a local pointer and
 * store it in p_ when done. referencia checks references during the scan; valor decodes them only
 * on request.
 */
#include "cfdi/CadenaLector.h"

#include <array>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::cfdi::cadena {

// The reader's own helpers (a named namespace: the library is built as one unit).
namespace lectura {

// Each class is one bit, so a byte can belong to several and deClase tests them with one mask. 'a'
// gets 2 | 4 = 6; '7' gets only 4, so it may continue a name but not begin one.
enum : std::uint8_t {
    kBlanco = 1,
    kInicioNombre = 2,
    kNombre = 4,
    kTexto = 8,  // stops a run of character data: "<", "&", "]", zero
    kValor = 16  // stops a run of an attribute's value: "<", "&", quotes, zero
};

// The zero byte is in neither the name classes nor kBlanco, so loops over names or blanks stop at
// the zero after the text without comparing with fin_.
constexpr std::array<std::uint8_t, 256> kClases = [] {
    std::array<std::uint8_t, 256> t{};
    for (const char c : {' ', '\t', '\n', '\r'}) t[static_cast<unsigned char>(c)] |= kBlanco;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= kInicioNombre | kNombre;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= kInicioNombre | kNombre;
    // Any byte of a UTF-8 sequence: names in other scripts are taken whole.
    for (int c = 0x80; c < 0x100; ++c) t[c] |= kInicioNombre | kNombre;
    t['_'] |= kInicioNombre | kNombre;
    t[':'] |= kInicioNombre | kNombre;
    for (int c = '0'; c <= '9'; ++c) t[c] |= kNombre;
    t['-'] |= kNombre;
    t['.'] |= kNombre;
    for (const char c : {'<', '&', ']', '\0'}) t[static_cast<unsigned char>(c)] |= kTexto;
    for (const char c : {'<', '&', '"', '\'', '\0'}) t[static_cast<unsigned char>(c)] |= kValor;
    return t;
}();

// Where char is signed, a byte such as 0xC3 would be a negative index without the cast.
inline bool deClase(char c, std::uint8_t clase) {
    return (kClases[static_cast<unsigned char>(c)] & clase) != 0;
}

// Bounded by fin, so a zero byte in between does not end the search. Null when que is not found. p
// must not be beyond fin: the difference is turned into an unsigned size.
const char *buscar(const char *p, const char *fin, std::string_view que) {
    return static_cast<const char *>(memmem(p, static_cast<size_t>(fin - p), que.data(), que.size()));
}

// The characters XML 1.0 admits.
bool caracterAdmitido(std::uint32_t c) {
    // The gap from 0xD800 to 0xDFFF is the surrogates, which are not characters on their own;
    // zero, 0xFFFE and 0xFFFF are refused too.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Appends c without checking it: valor passes codes that referencia has already accepted. For 0xF1
// the second case applies: 0xC0 | 3 and 0x80 | 0x31 give the bytes C3 B1.
void utf8(std::string &destino, std::uint32_t c) {
    if (c < 0x80) {
        destino += static_cast<char>(c);
    } else if (c < 0x800) {
        destino += static_cast<char>(0xC0 | (c >> 6));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        destino += static_cast<char>(0xE0 | (c >> 12));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        destino += static_cast<char>(0xF0 | (c >> 18));
        destino += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The five entities XML declares by itself.
char entidad(std::string_view nombre) {
    if (nombre == "amp") return '&';
    if (nombre == "lt") return '<';
    if (nombre == "gt") return '>';
    if (nombre == "quot") return '"';
    if (nombre == "apos") return '\'';
    // Zero can stand for "none of the five" because no entity yields it; referencia turns it into
    // an error.
    return '\0';
}

// A character reference's code from after "&#" up to its ";" (p is left
// there); 0 when it is not one (no digits, no ";", beyond Unicode).
std::uint32_t codigoDe(const char *&p) {
    // Only a lowercase x announces hexadecimal. "&#xF1;" and "&#241;" both give 241, the first as
    // 15 * 16 + 1.
    const bool hexadecimal = *p == 'x';
    if (hexadecimal) ++p;
    std::uint32_t v = 0;
    const char *digitos = p;
    for (;; ++p) {
        int d;
        if (*p >= '0' && *p <= '9')
            d = *p - '0';
        else if (hexadecimal && *p >= 'a' && *p <= 'f')
            d = *p - 'a' + 10;
        else if (hexadecimal && *p >= 'A' && *p <= 'F')
            d = *p - 'A' + 10;
        else
            break;
        v = v * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(d);
        // Tested at each digit, so v never exceeds 0x10FFFF before the next multiplication and a
        // long run of digits cannot wrap around to an acceptable code.
        if (v > 0x10FFFF) return 0;
    }
    return p != digitos && *p == ';' ? v : 0;
}

}  // namespace lectura

void Lector::error(const char *donde, const QString &motivo) const {
    using namespace lectura;
    int linea = 1;
    for (const char *p = inicio_; p < donde && p < fin_; ++p) linea += *p == '\n';
    throw ErrorXml{motivo, linea};
}

// que says what was expected and goes into the message. etiquetaDeInicio calls this just to raise
// the error, once it has seen that the byte cannot begin a name.
const char *Lector::nombreDesde(const char *p, const char *que) {
    using namespace lectura;
    if (!deClase(*p, kInicioNombre)) {
        // A zero byte at fin_ is the end of the text; one before it is merely a bad name byte and
        // gets the other message.
        if (p == fin_) error(p, QStringLiteral("el texto termina dentro de una etiqueta"));
        error(p, QStringLiteral("%1 no válido").arg(QString::fromUtf8(que)));
    }
    ++p;
    while (deClase(*p, kNombre)) ++p;
    return p;
}

// p is at the "&" and the result is just past the ";", so "&amp;" gives p + 5. Nothing is decoded
// here, but valor relies on this check having been made.
const char *Lector::referencia(const char *p) {
    using namespace lectura;
    const char *s = p + 1;
    if (*s == '#') {
        ++s;
        const std::uint32_t c = codigoDe(s);
        // Zero covers both a malformed reference and a literal "&#0;". "&#1;" is well formed but
        // names a character that XML does not admit.
        if (c == 0 || !caracterAdmitido(c))
            error(p, QStringLiteral("referencia de carácter no válida \"%1\"")
                         .arg(QString::fromUtf8(p, static_cast<int>(std::min<ptrdiff_t>(s - p + 1, 16)))));
        return s + 1;
    }
    const char *n = s;
    while (deClase(*s, kNombre)) ++s;
    const std::string_view nombre(n, static_cast<size_t>(s - n));
    // Catches a lone "&", as in "A & B", as well as a name without its ";".
    if (*s != ';' || nombre.empty())
        error(p, QStringLiteral("un \"&\" que no empieza una referencia (escríbalo \"&amp;\")"));
    if (!entidad(nombre))
        error(p, QStringLiteral("entidad no declarada \"&%1;\"").arg(QString::fromUtf8(n, static_cast<int>(s - n))));
    return s + 1;
}

// p is just past "<!--", so the opening hyphens are not taken for the end.
const char *Lector::comentario(const char *p) {
    using namespace lectura;
    const char *f = buscar(p, fin_, "--");
    if (!f) error(p - 4, QStringLiteral("un comentario sin cerrar"));
    // The first "--" has to be the closing one: "a--->" is refused because a "-" follows it. f[2]
    // can be read even at the end of the text, where it is the zero.
    if (f[2] != '>') error(f, QStringLiteral("\"--\" dentro de un comentario"));
    return f + 3;
}

// p is just past "<?"; inicio goes back to the "<" so that errors point at the start of the
// instruction.
const char *Lector::instruccion(const char *p, bool declaracionPermitida) {
    using namespace lectura;
    const char *inicio = p - 2;
    const char *f = nombreDesde(p, "nombre de instrucción de proceso");
    const std::string_view objetivo(p, static_cast<size_t>(f - p));
    // Setting bit 0x20 lowers the letters, so "XML" and "Xml" are refused like "xml".
    if (objetivo.size() == 3 && (objetivo[0] | 0x20) == 'x' && (objetivo[1] | 0x20) == 'm' &&
        (objetivo[2] | 0x20) == 'l' && !declaracionPermitida)
        error(inicio, QStringLiteral("la declaración XML solo puede ir al principio del documento"));
    if (!deClase(*f, kBlanco) && !(f[0] == '?' && f[1] == '>'))
        error(f, QStringLiteral("instrucción de proceso mal escrita"));
    // The search starts right after the target, so an instruction without content, "<?a?>", closes
    // at once.
    const char *cierre = buscar(f, fin_, "?>");
    if (!cierre) error(inicio, QStringLiteral("una instrucción de proceso sin cerrar"));
    return cierre + 2;
}

bool Lector::prologo() {
    using namespace lectura;
    // p_ stays where it was until the root is found. A false return therefore leaves the reader at
    // the start, even if comments were passed on the way.
    const char *p = p_;
    const size_t largo = static_cast<size_t>(fin_ - p);
    // UTF-16 (with or without its mark) and UTF-32 are the tree's to read.
    if (largo >= 2 && (static_cast<unsigned char>(p[0]) >= 0xFE || p[0] == '\0' || p[1] == '\0')) return false;
    if (largo >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
    // The blank matters: "<?xml-stylesheet" is an ordinary instruction and goes to the loop below.
    // A declaration after a blank or a comment also goes there, and instruccion refuses it.
    if (std::strncmp(p, "<?xml", 5) == 0 && deClase(p[5], kBlanco)) {
        const char *cierre = buscar(p, fin_, "?>");
        if (!cierre) error(p, QStringLiteral("la declaración XML no está cerrada"));
        const std::string_view declaracion(p + 5, static_cast<size_t>(cierre - p - 5));
        const size_t v = declaracion.find_first_not_of(" \t\r\n");
        if (v == std::string_view::npos || declaracion.substr(v, 7) != "version")
            error(p, QStringLiteral("la declaración XML no da la versión"));
        // Another encoding than UTF-8 is converted by the tree's reader.
        if (const size_t e = declaracion.find("encoding"); e != std::string_view::npos) {
            const size_t q = declaracion.find_first_of("\"'", e);
            // The value ends at the same kind of quote it began with. Without an opening quote q2
            // is npos as well, so the next test covers both cases.
            const size_t q2 = q == std::string_view::npos ? q : declaracion.find(declaracion[q], q + 1);
            if (q2 == std::string_view::npos) error(p, QStringLiteral("la codificación de la declaración XML"));
            std::string codificacion(declaracion.substr(q + 1, q2 - q - 1));
            // Lowers the letters and leaves the digits and the hyphen alone: "UTF-8" becomes
            // "utf-8".
            for (char &c : codificacion) c = static_cast<char>(c | 0x20);
            if (codificacion != "utf-8" && codificacion != "utf8") return false;
        }
        p = cierre + 2;
    }
    for (;;) {
        while (deClase(*p, kBlanco)) ++p;
        if (*p != '<') {
            // An empty text ends here too, since its first byte is the closing zero.
            if (p == fin_) error(p, QStringLiteral("el documento no tiene elemento raíz"));
            error(p, QStringLiteral("texto antes del elemento raíz"));
        }
        if (p[1] == '?') {
            p = instruccion(p + 2, false);
        } else if (p[1] == '!') {
            if (p[2] == '-' && p[3] == '-') {
                p = comentario(p + 4);
            } else if (std::strncmp(p + 2, "DOCTYPE", 7) == 0) {
                return false;  // its declarations are the tree's to apply
            } else {
                error(p, QStringLiteral("marca \"<!\" no válida antes del elemento raíz"));
            }
        } else {
            break;
        }
    }
    // etiquetaDeInicio starts from p_ and takes for granted that a "<" is there.
    p_ = p;
    etiquetaDeInicio();
    return true;
}

void Lector::epilogo() {
    using namespace lectura;
    const char *p = p_;
    for (;;) {
        while (deClase(*p, kBlanco)) ++p;
        // Only the zero at fin_ is a proper end; a zero byte before it falls through to the last
        // error.
        if (p == fin_) break;
        if (p[0] == '<' && p[1] == '?') {
            p = instruccion(p + 2, false);
        } else if (p[0] == '<' && p[1] == '!' && p[2] == '-' && p[3] == '-') {
            p = comentario(p + 4);
        } else if (p[0] == '<') {
            error(p, QStringLiteral("contenido después del elemento raíz (un documento tiene un solo elemento raíz)"));
        } else {
            error(p, QStringLiteral("texto después del elemento raíz"));
        }
    }
    p_ = p;
}

void Lector::crecer() {
    using namespace lectura;
    auto mas = std::make_unique<Atributo[]>(2 * capacidad_);
    // The copy must come before the move below, which frees the earlier heap array when there is
    // one. Afterwards, pointers to attributes taken earlier no longer refer to the current array,
    // while indices such as primerAtributo still hold.
    std::memcpy(mas.get(), atributos_, nAtributos_ * sizeof(Atributo));
    crecidos_ = std::move(mas);
    atributos_ = crecidos_.get();
    capacidad_ *= 2;
}

namespace lectura {

// Sixteen bytes at a time where the processor has the instructions (every
// x86-64 one), one at a time elsewhere.  Both read only inside the text.
#if defined(__SSE2__)
constexpr size_t kBloque = 16;

// The first of the block's bytes that is a, b, c or zero (kBloque when none).
inline unsigned primeroDe(const char *p, char a, char b, char c) {
    // The load needs no alignment but does read sixteen bytes, so callers first check that p +
    // kBloque is not beyond fin_.
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i m =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8(a)), _mm_cmpeq_epi8(w, _mm_set1_epi8(b))),
                     _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8(c)), _mm_cmpeq_epi8(w, _mm_setzero_si128())));
    // Bit i stands for byte i, so the lowest bit set is the first match: a quote after "Ana" sets
    // bit 3 and gives 3. An empty mask is handled apart because __builtin_ctz is undefined for
    // zero.
    const unsigned marcas = static_cast<unsigned>(_mm_movemask_epi8(m));
    return marcas ? static_cast<unsigned>(__builtin_ctz(marcas)) : 16U;
}

#else
constexpr size_t kBloque = 1;

inline unsigned primeroDe(const char *p, char a, char b, char c) {
    // Here 1 means no match and equals kBloque, so the callers' test i == kBloque works with
    // either variant.
    return *p == a || *p == b || *p == c || *p == '\0' ? 0U : 1U;
}

#endif

}  // namespace lectura

// Four bytes a turn: the zero after the text ends any name.
__attribute__((always_inline)) inline const char *Lector::finDeNombre(const char *p) const {
    using namespace lectura;
    for (;; p += 4) {
        // Each byte is read only after the one before it proved to be part of the name, so the
        // turn of four never goes past the closing zero.
        if (!deClase(p[0], kNombre)) return p;
        if (!deClase(p[1], kNombre)) return p + 1;
        if (!deClase(p[2], kNombre)) return p + 2;
        if (!deClase(p[3], kNombre)) return p + 3;
    }
}

void Lector::etiquetaDeInicio() {
    using namespace lectura;
    const char *p = p_ + 1;
    const char *nombre = p;
    if (!deClase(*p, kInicioNombre)) nombreDesde(p, "nombre de elemento");
    p = finDeNombre(p + 1);
    const char *dosPuntos = nombre;
    while (dosPuntos != p && *dosPuntos != ':') ++dosPuntos;
    // For "cfdi:Emisor" the colon is at 4 and local becomes 5, the start of "Emisor". Without a
    // colon local is 0 and the whole name is the local one.
    if (dosPuntos == p) dosPuntos = nullptr;
    // Tested before the slot is written: 256 open elements fill the stack and one more is refused.
    if (nAbiertos_ == kProfundidad) error(p_, QStringLiteral("elementos anidados a más de 256 niveles"));
    Abierto &abierto = abiertos_[nAbiertos_];
    abierto.nombre = nombre;
    abierto.inicio = p_;
    abierto.largo = static_cast<std::uint32_t>(p - nombre);
    abierto.local = dosPuntos ? static_cast<std::uint32_t>(dosPuntos + 1 - nombre) : 0;
    // An index, so it survives crecer. This element's attributes begin where those of the elements
    // around it end, and cerrar cuts the array back to this point.
    abierto.primerAtributo = static_cast<std::uint32_t>(nAtributos_);
    abierto.vacio = false;
    std::uint64_t huellas = 0;
    for (;;) {
        // The usual case first: one blank and the next attribute's name.
        if (p[0] == ' ' && deClase(p[1], kInicioNombre)) {
            ++p;
        } else {
            const char *antes = p;
            while (deClase(*p, kBlanco)) ++p;
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (p[1] != '>') error(p, QStringLiteral("se esperaba \"/>\""));
                p += 2;
                abierto.vacio = true;
                break;
            }
            // Tested before the missing blank, so that a tag cut short is reported as such.
            if (p == fin_)
                error(p, QStringLiteral("el texto termina dentro de la etiqueta <%1>")
                             .arg(QString::fromUtf8(nombre, static_cast<int>(abierto.largo))));
            // No blank was passed and the tag does not end here, as between the two attributes of
            // a="1"b="2".
            if (p == antes) error(p, QStringLiteral("falta un blanco antes del atributo"));
            if (!deClase(*p, kInicioNombre)) nombreDesde(p, "nombre de atributo");
        }
        // The reference holds for this turn only: the next call may move the array. The new
        // attribute is already counted in nAtributos_.
        Atributo &a = nuevoAtributo();
        a.nombre = p;
        a.referencias = false;
        p = finDeNombre(p + 1);
        a.largoNombre = static_cast<std::uint32_t>(p - a.nombre);
        if (*p != '=') {
            while (deClase(*p, kBlanco)) ++p;
            if (*p != '=')
                error(p, QStringLiteral("se esperaba \"=\" tras el atributo %1")
                             .arg(QString::fromUtf8(a.nombre, static_cast<int>(a.largoNombre))));
        }
        ++p;
        char comilla = *p;
        if (comilla != '"') {
            while (deClase(*p, kBlanco)) ++p;
            comilla = *p;
            if (comilla != '"' && comilla != '\'')
                error(p, QStringLiteral("el valor del atributo %1 debe ir entre comillas")
                             .arg(QString::fromUtf8(a.nombre, static_cast<int>(a.largoNombre))));
        }
        a.valor = ++p;
        // A block at a time while the text lasts, up to 32 bytes; the rest
        // of a long value (a certificate, a seal) by the library's searches.
        const char *limite = p + 32;
        for (;;) {
            // Near the end of the text, where a whole block no longer fits, the bytes are looked
            // at one by one below.
            if (p + kBloque <= fin_) {
                // Constants either way: no vector made per value.
                const unsigned i = comilla == '"' ? primeroDe(p, '"', '<', '&') : primeroDe(p, '\'', '<', '&');
                p += i;
                if (i == kBloque) {
                    if (p >= limite) break;
                    continue;
                }
            }
            const char c = *p;
            if (c == comilla) break;
            if (c == '&') {
                p = referencia(p);
                a.referencias = true;
            } else if (c == '<') {
                error(p, QStringLiteral("un \"<\" dentro del valor de un atributo (escríbalo \"&lt;\")"));
            } else if (c == '\0') {
                error(p, p == fin_ ? QStringLiteral("el texto termina dentro del valor de un atributo")
                                   : QStringLiteral("un carácter nulo en el texto"));
            } else {
                ++p;  // the other quote, or a byte near the end of the text
            }
            if (p >= limite) break;
        }
        // The loop may have left because of the limit with p right on the closing quote, so the
        // byte is tested again.
        if (*p != comilla) {
            const size_t resto = static_cast<size_t>(fin_ - p);
            // The first such quote closes the value, since inside it that quote can only be
            // written as a reference. The stretch jumped over then gets the loop's checks: "<",
            // zero and references.
            const char *cierre = static_cast<const char *>(std::memchr(p, comilla, resto));
            if (!cierre) error(fin_, QStringLiteral("el texto termina dentro del valor de un atributo"));
            const size_t n = static_cast<size_t>(cierre - p);
            if (const void *menor = std::memchr(p, '<', n))
                error(static_cast<const char *>(menor),
                      QStringLiteral("un \"<\" dentro del valor de un atributo (escríbalo \"&lt;\")"));
            if (const void *nulo = std::memchr(p, '\0', n))
                error(static_cast<const char *>(nulo), QStringLiteral("un carácter nulo en el texto"));
            for (const char *y = static_cast<const char *>(std::memchr(p, '&', n)); y;
                 y = static_cast<const char *>(std::memchr(y, '&', static_cast<size_t>(cierre - y)))) {
                a.referencias = true;
                // This cannot run past cierre: a quote is neither a digit nor a name byte, so a
                // reference it cuts short is an error.
                y = referencia(y);
            }
            p = cierre;
        }
        a.largoValor = static_cast<std::uint32_t>(p - a.valor);
        ++p;
        // An attribute given twice: its name's print is looked up first.
        a.huella = static_cast<std::uint8_t>(huellaDe(a.nombre, a.largoNombre));
        const std::uint64_t huella = 1ULL << a.huella;
        // A bit already set only means a possible repeat: "ab" and "ba" both have print 17, (2 * 7
        // + 97 + 98) & 63. The names decide, compared with this element's earlier attributes and
        // not with the new one itself.
        if (huellas & huella) {
            for (size_t i = abierto.primerAtributo; i + 1 < nAtributos_; ++i)
                if (llamado(atributos_[i].nombreVista(), a.nombreVista()))
                    error(a.nombre, QStringLiteral("el atributo %1 aparece dos veces en <%2>")
                                        .arg(QString::fromUtf8(a.nombre, static_cast<int>(a.largoNombre)),
                                             QString::fromUtf8(nombre, static_cast<int>(abierto.largo))));
        }
        huellas |= huella;
    }
    // Counted only once the whole tag has been read; until then actual() is still the parent.
    ++nAbiertos_;
    p_ = p;
}

bool Lector::siguienteEtiqueta() {
    using namespace lectura;
    const char *p = p_;
    for (;;) {
        for (;;) {
            if (p + kBloque <= fin_) {
                const unsigned i = primeroDe(p, '<', '&', ']');
                p += i;
                if (i == kBloque) continue;
            }
            const char c = *p;
            if (c == '<') break;
            if (c == '&') {
                p = referencia(p);
            } else if (c == ']') {
                // The zero after the text keeps these reads in bounds: p[2] is looked at only when
                // p[1] is a "]".
                if (p[1] == ']' && p[2] == '>') error(p, QStringLiteral("\"]]>\" en el texto"));
                ++p;
            } else if (c != '\0') {
                ++p;
            } else if (p == fin_) {
                error(p, QStringLiteral("falta la etiqueta de cierre de <%1>")
                             .arg(QString::fromUtf8(nombre().data(), static_cast<int>(nombre().size()))));
            } else {
                error(p, QStringLiteral("un carácter nulo en el texto"));
            }
        }
        if (p[1] == '/') {
            const Abierto &a = actual();
            const char *n = p + 2;
            const char *f = n + a.largo;
            // The length is checked first so that the comparison stays inside the text. The last
            // test keeps "</ab>" from closing <a>.
            if (static_cast<size_t>(fin_ - n) < a.largo || !mismosBytes(n, a.nombre, a.largo) || deClase(*f, kNombre))
                error(p,
                      QStringLiteral("se esperaba </%1>").arg(QString::fromUtf8(a.nombre, static_cast<int>(a.largo))));
            while (deClase(*f, kBlanco)) ++f;
            if (*f != '>') error(f, QStringLiteral("etiqueta de cierre sin \">\""));
            // The element is still on the stack here; hijos takes it off with cerrar when it gets
            // false.
            p_ = f + 1;
            return false;
        }
        if (p[1] == '!') {
            if (p[2] == '-' && p[3] == '-') {
                p = comentario(p + 4);
            } else if (std::strncmp(p + 2, "[CDATA[", 7) == 0) {
                // "<![CDATA[" is nine bytes long. A "<" or "&" in the section is passed over as
                // plain text.
                const char *f = buscar(p + 9, fin_, "]]>");
                if (!f) error(p, QStringLiteral("una sección CDATA sin cerrar"));
                p = f + 3;
            } else {
                error(p, QStringLiteral("marca \"<!\" no válida dentro de un elemento"));
            }
            continue;
        }
        if (p[1] == '?') {
            p = instruccion(p + 2, false);
            continue;
        }
        p_ = p;
        // From here on the child is the element at hand, so nombre, local and the attribute
        // methods refer to it.
        etiquetaDeInicio();
        return true;
    }
}

// Expects an attribute read by etiquetaDeInicio, whose references have been checked: neither the
// code nor the ";" is tested again.
std::string_view Lector::valor(const Atributo &a) {
    using namespace lectura;
    valor_.clear();
    const char *s = a.valor;
    const char *const f = s + a.largoValor;
    while (s < f) {
        char c = *s;
        if (c == '&') {
            const char *n = s + 1;
            if (*n == '#') {
                ++n;
                // The character goes in as it is: "&#10;" stays a line break, while one written
                // directly becomes a blank below.
                utf8(valor_, codigoDe(n));
            } else {
                const char *fn = static_cast<const char *>(std::memchr(n, ';', static_cast<size_t>(f - n)));
                valor_ += entidad(std::string_view(n, static_cast<size_t>(fn - n)));
                n = fn;
            }
            s = n + 1;
            continue;
        }
        // Tabs and line breaks as written read as blanks; a "\r\n" as one.
        if (c == '\r' && s + 1 < f && s[1] == '\n') ++s;
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        valor_ += c;
        ++s;
    }
    return valor_;
}

bool Lector::espacio(std::string &uri) {
    using namespace lectura;
    const std::string_view n = nombre();
    const size_t dosPuntos = n.find(':');
    const std::string_view prefijo = dosPuntos == std::string_view::npos ? std::string_view() : n.substr(0, dosPuntos);
    // Goes from the element at hand outwards, so the nearest declaration wins.
    for (size_t i = nAbiertos_; i-- > 0;) {
        const Atributo *a = atributos_ + abiertos_[i].primerAtributo;
        // An element's attributes end where those of the next one inside it begin; the innermost
        // one's end at nAtributos_.
        const Atributo *f = atributos_ + (i + 1 < nAbiertos_ ? abiertos_[i + 1].primerAtributo : nAtributos_);
        for (; a != f; ++a) {
            const std::string_view an = a->nombreVista();
            if (an.substr(0, 5) != "xmlns") continue;
            // For "cfdi:Emisor" only "xmlns:cfdi" matches; for a name without a prefix, only
            // "xmlns" itself.
            const bool declara = dosPuntos != std::string_view::npos
                                     ? an.size() > 6 && an[5] == ':' && an.substr(6) == prefijo
                                     : an.size() == 5;
            if (declara) {
                // Copied into the caller's string, as the view lasts only until the next valor; a
                // view the caller got earlier is lost by this call. An empty declaration also ends
                // the search, hiding any outer one.
                uri = valor(*a);
                return !uri.empty();
            }
        }
    }
    // No declaration was found, and uri keeps what it held before the call.
    return false;
}

}  // namespace qv::cfdi::cadena
