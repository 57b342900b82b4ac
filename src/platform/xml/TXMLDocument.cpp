/*
 * Loads, binds and writes an XML document whose whole content sits in one DocState. Loading parses
 * into a fresh state and hands it to Replace only once the parse has succeeded, so a failed load
 * leaves the present tree alone. Replace carries the root binding over, and BindRoot sets that
 * binding and creates the root when the tree has none. Saving serialises the tree to bytes first
 * and then writes them to the file.
 */
#include "platform/xml/TXMLDocument.h"

#include "platform/xml/XmlDom.h"

#include <QFile>
#include <QSaveFile>

namespace qv::xml {

namespace {

// Added to the pugixml defaults, which drop whitespace-only text, comments, processing
// instructions and the DOCTYPE; without them a loaded document would lose these when saved. The
// XML declaration is not asked for, so it never becomes a node of the tree.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

QString parseStatusText(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory:
            return QStringLiteral("memoria insuficiente");
        case pugi::status_unrecognized_tag:
            return QStringLiteral("etiqueta no reconocida");
        case pugi::status_bad_pi:
            return QStringLiteral("instrucción de proceso mal formada");
        case pugi::status_bad_comment:
            return QStringLiteral("comentario mal formado");
        case pugi::status_bad_cdata:
            return QStringLiteral("sección CDATA mal formada");
        case pugi::status_bad_doctype:
            return QStringLiteral("declaración DOCTYPE mal formada");
        case pugi::status_bad_pcdata:
            return QStringLiteral("texto mal formado");
        case pugi::status_bad_start_element:
            return QStringLiteral("etiqueta de apertura mal formada");
        case pugi::status_bad_attribute:
            return QStringLiteral("atributo mal formado");
        case pugi::status_bad_end_element:
            return QStringLiteral("etiqueta de cierre mal formada");
        case pugi::status_end_element_mismatch:
            return QStringLiteral("la etiqueta de cierre no corresponde a la de apertura");
        case pugi::status_no_document_element:
            return QStringLiteral("no tiene elemento raíz");
        default:
            return QStringLiteral("error de lectura");
    }
}

bool blank(const char *data, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n') return false;
    return true;
}

// Builds a new state and touches nothing of the owner's present one, so a throw here costs the
// caller nothing.
std::unique_ptr<detail::DocState> parse(TXMLDocument *owner, const char *data, size_t size,
                                        pugi::xml_encoding encoding) {
    auto state = std::make_unique<detail::DocState>(owner);
    // pugixml reports a text without a root element as an error, so empty or blank input returns
    // early as an empty document. The blank test reads single bytes, hence it is left out when the
    // encoding is still to be detected.
    if (size == 0 || (encoding != pugi::encoding_auto && blank(data, size))) return state;
    pugi::xml_parse_result result = state->dom.load_buffer(data, size, kParseOptions, encoding);
    if (result) return state;
    // Line and column of the fault, counted over the text as given.
    int line = 1, column = 1;
    size_t end = std::min(size, size_t(result.offset >= 0 ? result.offset : 0));
    for (size_t i = 0; i < end; ++i) {
        if (data[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(data[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    throw XmlParseError(QStringLiteral("El texto XML no es válido: %1 (línea %2, columna %3).")
                            .arg(parseStatusText(result.status))
                            .arg(line)
                            .arg(column));
}

}  // namespace

TXMLDocument::TXMLDocument() : state_(std::make_unique<detail::DocState>(this)) {}

TXMLDocument::~TXMLDocument() = default;

// The binding has to be copied before the move, which destroys the old state. Only the five root
// fields pass over; anything else the old state recorded, such as rootCopy, ends with it.
void TXMLDocument::Replace(std::unique_ptr<detail::DocState> state) {
    // The binding of the root survives a reload, as it does in a document
    // whose text is replaced and activated again.
    state->rootBound = state_->rootBound;
    state->rootTag = state_->rootTag;
    state->rootNs = state_->rootNs;
    state->rootAnyNs = state_->rootAnyNs;
    state->rootFactory = state_->rootFactory;
    state_ = std::move(state);
}

void TXMLDocument::LoadFromXML(const QString &text) {
    // The text is already decoded, so the bytes are always read as UTF-8, whatever encoding its
    // declaration names. A leading U+FEFF becomes the three BOM bytes and is skipped.
    QByteArray bytes = text.toUtf8();
    qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    Replace(parse(this, bytes.constData() + skip, size_t(bytes.size() - skip), pugi::encoding_utf8));
}

void TXMLDocument::LoadFromXML(const QByteArray &bytes) {
    const char *data = bytes.constData();
    size_t size = size_t(bytes.size());
    // Holds unless a UTF-16 BOM, a zero byte or a declared code page says otherwise. A UTF-8 BOM
    // settles the matter, and the declaration is then not consulted.
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        data += 3;
        size -= 3;
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0')) {
        encoding = pugi::encoding_auto;  // UTF-16 or UTF-32
    } else if (bytes.startsWith("<?xml")) {
        // Single-byte code pages declared by older documents; anything else is UTF-8.
        QByteArray declaration = bytes.left(bytes.indexOf("?>")).toLower();
        // The name must stand between matching quotes, so "iso-8859-15" is not taken for
        // "iso-8859-1". The declaration was lowered first, which makes the test ignore case.
        for (const char *name : {"iso-8859-1", "latin1", "latin-1", "windows-1252", "cp1252"}) {
            if (declaration.contains(QByteArray("\"") + name + '"') ||
                declaration.contains(QByteArray("'") + name + '\''))
                encoding = pugi::encoding_latin1;
        }
    }
    Replace(parse(this, data, size, encoding));
}

void TXMLDocument::LoadFromFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlParseError(QStringLiteral("No se pudo abrir el archivo \"%1\": %2").arg(path, file.errorString()));
    // Goes through the byte overload, so the encoding is worked out from the content of the file.
    LoadFromXML(file.readAll());
}

void TXMLDocument::Swap(TXMLDocument &other) {
    std::swap(state_, other.state_);
    // The owner travels with the state, so both must be pointed back at their new holders;
    // TXMLNode::OwnerDocument answers from this field.
    state_->owner = this;
    other.state_->owner = &other;
}

// The root binding survives, since the empty state also passes through Replace.
void TXMLDocument::Clear() {
    Replace(std::make_unique<detail::DocState>(this));
}

QByteArray TXMLDocument::SaveToXML() const {
    std::string out;
    detail::writeDocument(out, state_->dom);
    return QByteArray(out.data(), qsizetype(out.size()));
}

void TXMLDocument::SaveToFile(const QString &path) const {
    QSaveFile file(path);
    QByteArray bytes = SaveToXML();
    // Evaluated in this order: a failed open or a short write never reaches commit(), and
    // QSaveFile then leaves the existing target as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw XmlError(QStringLiteral("No se pudo guardar el archivo \"%1\": %2").arg(path, file.errorString()));
}

const pugi::xml_document &TXMLDocument::Tree() const {
    return state_->dom;
}

bool TXMLDocument::RootCopiedUnchanged(const TXMLDocument &into, const pugi::xml_node &element) const {
    const detail::DocState::RootCopy &c = state_->rootCopy;
    // The test of c.placed comes first so that a null element does not match when no copy was
    // recorded. Both marks noted with the copy must still equal the present ones.
    return c.placed && element.internal_object() == c.placed && into.state_->mark == c.intoMark &&
           state_->mark == c.ownMark;
}

bool TXMLDocument::IsEmpty() const {
    return !state_->dom.document_element();
}

TXMLNode *TXMLDocument::DocumentElement() {
    pugi::xml_node root = state_->dom.document_element();
    return root ? state_->object(root) : nullptr;
}

// A root already in the tree keeps its name and namespace here, even if they differ from those
// asked for; the Supports call in the callers judges the result.
TXMLNode *TXMLDocument::BindRoot(const QString &tag, const QString &namespaceURI, bool anyNamespace,
                                 NodeFactory factory) {
    detail::DocState &s = *state_;
    s.rootBound = true;
    s.rootTag = detail::utf8(tag);
    s.rootNs = detail::utf8(namespaceURI);
    s.rootAnyNs = anyNamespace;
    s.rootFactory = factory;
    // The binding is stored before this and the root's object is requested after it, so that
    // object is made under the new binding and not taken from the old ones.
    s.dropObjects();
    pugi::xml_node root = s.dom.document_element();
    if (!root) {
        root = s.dom.append_child(pugi::node_element);
        root.set_name(s.rootTag.c_str());
        if (!anyNamespace && !s.rootNs.empty()) root.append_attribute("xmlns").set_value(s.rootNs.c_str());
        // Needed only when the root was just added; binding an existing root leaves the tree
        // unchanged.
        s.touch();
    }
    return s.object(root);
}

}  // namespace qv::xml
