/*
 * Maps pugixml nodes to node objects and supplies the name, namespace, writing and conversion
 * helpers behind the node classes. DocState::object finds or builds an object, and create picks
 * its class from the root binding or from the parent's registrations, so objects come into being
 * from the top down. Before tree nodes are freed, detachSubtree must release their objects;
 * removeSubtree then frees the nodes. Namespaces are resolved afresh by walking up from an
 * element, and the writers use the same walk to find declarations a subtree borrows. Walks over a
 * subtree are loops, so its depth costs no stack.
 */
#include "platform/xml/XmlDom.h"

#include "platform/xml/TXMLNodeCollection.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace qv::xml::detail {

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

bool isElement(pugi::xml_node n) {
    return n.type() == pugi::node_element;
}

}  // namespace

// ---------------------------------------------------------------- DocState

std::uint64_t DocState::newMark() {
    // One counter serves all documents, so marks from two documents never coincide by chance. The
    // first mark is 1. Relaxed order is enough because only uniqueness matters, not the order of
    // other memory accesses.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

DocState::~DocState() {
    // Objects go before the tree; none of them touches it on the way out.
    current.clear();
    // The lookup tables hold plain pointers, so they are emptied before owned lets go of the
    // objects.
    all.clear();
    owned.clear();
}

TXMLNode *DocState::object(pugi::xml_node node) {
    auto found = current.find(node.internal_object());
    if (found != current.end()) return found->second;
    // The class of a node depends on its parent's registrations, so ancestors
    // without an object get theirs first, from the top down (without recursion).
    std::vector<pugi::xml_node> chain{node};
    // Stops at the first ancestor that already has an object, or at the document node, which is
    // not an element.
    for (pugi::xml_node p = node.parent(); isElement(p) && !current.count(p.internal_object()); p = p.parent())
        chain.push_back(p);
    TXMLNode *obj = nullptr;
    // The chain was gathered from the bottom up, so it is read backwards. The last object made is
    // the one for the requested node.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) obj = create(*it);
    return obj;
}

// Builds the object for one node. For an element below another element, the parent's object must
// already be in current, because at() throws otherwise; object() sees to that order. Nodes without
// a matching factory, and everything that is not an element, become plain TXMLNode objects.
TXMLNode *DocState::create(pugi::xml_node node) {
    NodeFactory factory = nullptr;
    if (isElement(node)) {
        pugi::xml_node parent = node.parent();
        if (parent.type() == pugi::node_document) {
            if (rootBound) {
                std::string_view name = node.name();
                bool tagOk = name == rootTag || localOf(name) == rootTag;
                // A root with the right tag but another namespace stays a plain node, unless the
                // binding accepts any namespace.
                if (tagOk && (rootAnyNs || iequals(namespaceOf(node), rootNs))) factory = rootFactory;
            }
        } else if (isElement(parent)) {
            factory = Access::factoryFor(current.at(parent.internal_object()), node);
        }
    }
    TXMLNode *obj = factory ? factory() : new TXMLNode();
    owned.emplace_back(obj);
    Access::attach(obj, this, node.internal_object(), factory);
    // Entered before the construction step, so that a lookup of this node during that step finds
    // this object and does not build a second one.
    current[node.internal_object()] = obj;
    if (isElement(node)) Access::construct(obj);
    return obj;
}

// Cuts every object in the subtree loose from the tree, in document order, without changing the
// tree. It must run while the nodes still exist.
void DocState::detachSubtree(pugi::xml_node root) {
    // Iterative walk: a deeply nested document must not exhaust the stack.
    pugi::xml_node cur = root;
    while (cur) {
        // One tree node can have several objects, for instance one made before dropObjects and one
        // made after it, so the whole range is detached.
        auto range = all.equal_range(cur.internal_object());
        for (auto it = range.first; it != range.second; ++it) Access::detach(it->second);
        all.erase(cur.internal_object());
        // A stale entry would be dangerous once the node is freed: a new node could get the same
        // address and be answered with the old object.
        current.erase(cur.internal_object());
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != root && !cur.next_sibling()) cur = cur.parent();
        if (cur == root) break;
        cur = cur.next_sibling();
    }
    touch();
}

// Expects the objects of the subtree to be detached already. For a holding b holding c, it
// descends to c, removes it, steps back to b, removes that, and finally removes a from its parent.
void removeSubtree(pugi::xml_node victim) {
    // pugixml frees a subtree recursively; taking the leaves off first keeps
    // every call shallow, however deep the subtree.
    pugi::xml_node cur = victim;
    while (true) {
        while (cur.first_child()) cur = cur.first_child();
        if (cur == victim) break;
        pugi::xml_node parent = cur.parent();
        parent.remove_child(cur);
        cur = parent;
    }
    victim.parent().remove_child(victim);
}

void DocState::dropObjects() {
    // Only the lookup is emptied. Objects already handed out stay alive and attached, while the
    // next request for a node builds a new object with the bindings then in force.
    current.clear();
    relist();
}

// ---------------------------------------------------------------- Access

pugi::xml_node Access::dom(const TXMLNode *n) {
    // Detached objects have no node, so operations that start by asking for the tree node stop
    // here with an error.
    if (!n->node_) throw XmlError(QStringLiteral("El nodo XML ya no pertenece a su documento."));
    return pugi::xml_node(n->node_);
}

DocState *Access::doc(const TXMLNode *n) {
    if (!n->doc_ || !n->node_) throw XmlError(QStringLiteral("El nodo XML ya no pertenece a su documento."));
    return n->doc_;
}

// Registrations are tried in the order they were made and the first match wins. A tag may match
// the qualified or the local name.
NodeFactory Access::factoryFor(const TXMLNode *parent, pugi::xml_node child) {
    if (parent->registrations_.empty()) return nullptr;
    std::string_view name = child.name();
    std::string_view local = localOf(name);
    std::string ns;
    bool nsKnown = false;
    for (const auto &reg : parent->registrations_) {
        if (name != reg.tag8 && local != reg.tag8) continue;
        // Resolving a namespace walks up the ancestors, so it is put off until a tag matches and
        // then done once for the whole loop.
        if (!nsKnown) {
            ns = namespaceOf(child);
            nsKnown = true;
        }
        if (iequals(ns, reg.ns8)) return reg.factory;
    }
    return nullptr;
}

void Access::attach(TXMLNode *obj, DocState *doc, pugi::xml_node_struct *node, NodeFactory factory) {
    obj->doc_ = doc;
    obj->node_ = node;
    obj->factory_ = factory;
    // Records the object for detaching only; create enters it in current separately.
    doc->all.emplace(node, obj);
}

// ---------------------------------------------------------------- names

std::string_view prefixOf(std::string_view qname) {
    // Splits at the first colon: "cfdi:Emisor" gives "cfdi", and a name without a colon gives an
    // empty prefix. The result is a view into the argument and must not outlive it.
    auto colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

std::string_view localOf(std::string_view qname) {
    auto colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// Folds only the ASCII letters A to Z; other bytes, including those of accented UTF-8 letters,
// must be equal.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

bool isNamespaceDecl(std::string_view name) {
    return name == "xmlns" || name.substr(0, 6) == "xmlns:";
}

// ---------------------------------------------------------------- namespaces

std::string resolvePrefix(pugi::xml_node element, std::string_view prefix) {
    if (prefix == "xml") return std::string(kXmlNamespace);
    // The default namespace is declared by "xmlns" itself, a prefix such as "cfdi" by
    // "xmlns:cfdi".
    std::string wanted = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    // The nearest declaration wins, even an empty one: xmlns="" ends the search and gives no
    // namespace.
    for (pugi::xml_node n = element; n && isElement(n); n = n.parent()) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (wanted == a.name()) return a.value();
    }
    return {};
}

std::string namespaceOf(pugi::xml_node element) {
    if (!isElement(element)) return {};
    return resolvePrefix(element, prefixOf(element.name()));
}

// Finds a prefix usable at this element for the URI, nearest declaration first. An empty string
// means the default namespace applies, while nullopt means a new declaration is needed. The URI is
// compared exactly here, unlike in elementMatches.
std::optional<std::string> prefixFor(pugi::xml_node element, std::string_view uri) {
    for (pugi::xml_node n = element; n && isElement(n); n = n.parent()) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            std::string_view name = a.name();
            if (!isNamespaceDecl(name) || uri != a.value()) continue;
            std::string prefix(name == "xmlns" ? std::string_view() : name.substr(6));
            // A declaration further up may be hidden by a nearer one. If an ancestor binds a to u1
            // and a closer element binds a to u2, a search for u1 meets the outer declaration, but
            // a resolves to u2 here and is rejected.
            if (resolvePrefix(element, prefix) == uri) return prefix;
        }
    }
    // No declaration is needed for "no namespace" while no default namespace is in force.
    if (uri.empty() && resolvePrefix(element, {}).empty()) return std::string();
    return std::nullopt;
}

bool elementMatches(pugi::xml_node element, std::string_view tag, std::string_view ns) {
    if (!isElement(element)) return false;
    std::string_view name = element.name();
    if (name != tag && localOf(name) != tag) return false;
    return iequals(namespaceOf(element), ns);
}

pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view name) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n = a.name();
        if (n == name) return a;
        // Namespace declarations are not matched by local name: "xsi" does not find xmlns:xsi,
        // though the full name does.
        if (!isNamespaceDecl(n) && localOf(n) == name && n.find(':') != std::string_view::npos) return a;
    }
    return {};
}

// Chooses the qualified name in three ways: an explicit prefix in the tag, the parent's own
// prefix, or a prefix found for the URI. The second ignores uri, so callers that set parentPrefix
// pass the parent's namespace. An empty before appends.
pugi::xml_node createElement(pugi::xml_node parent, pugi::xml_node before, std::string_view tag, std::string_view uri,
                             bool parentPrefix) {
    std::string qname;
    std::optional<std::pair<std::string, std::string>> declaration;  // name, uri
    if (!prefixOf(tag).empty()) {
        // An explicit prefix is kept; it is declared when it does not stand for uri here.
        qname = tag;
        std::string p(prefixOf(tag));
        if (!isElement(parent) || resolvePrefix(parent, p) != uri) declaration.emplace("xmlns:" + p, uri);
    } else if (parentPrefix && isElement(parent)) {
        std::string_view p = prefixOf(parent.name());
        qname = p.empty() ? std::string(tag) : std::string(p) + ":" + std::string(tag);
    } else {
        std::optional<std::string> p;
        if (isElement(parent))
            p = prefixFor(parent, uri);
        else if (uri.empty())
            p = std::string();
        if (p) {
            qname = p->empty() ? std::string(tag) : *p + ":" + std::string(tag);
        } else {
            qname = tag;
            // With no usable prefix, the element declares the URI as its default namespace. For an
            // empty URI under a parent with a default namespace this writes xmlns="", which takes
            // the element out of it.
            declaration.emplace("xmlns", uri);
        }
    }
    pugi::xml_node element =
        before ? parent.insert_child_before(pugi::node_element, before) : parent.append_child(pugi::node_element);
    element.set_name(qname.c_str());
    if (declaration) element.append_attribute(declaration->first.c_str()).set_value(declaration->second.c_str());
    return element;
}

// ---------------------------------------------------------------- writing

namespace {

// Tabs and line feeds in attributes become character references because a parser would otherwise
// turn them into spaces. A carriage return is escaped everywhere, since parsers normalise it to a
// line feed.
void escape(std::string &out, const char *s, bool attribute) {
    for (; *s; ++s) {
        unsigned char c = static_cast<unsigned char>(*s);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                attribute ? out += "&quot;" : out += '"';
                break;
            case '\t':
                attribute ? out += "&#9;" : out += '\t';
                break;
            case '\n':
                attribute ? out += "&#10;" : out += '\n';
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                // Other control characters cannot be written in XML 1.0 at all.
                if (c >= 0x20) out += static_cast<char>(c);
        }
    }
}

// True without children or with only empty text nodes. An empty CDATA section or a comment counts
// as content. The opening tag, the closing tag and the descent in writeTree all rely on this one
// answer, so they must keep using it together.
bool writesEmpty(pugi::xml_node element) {
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        if (c.type() != pugi::node_pcdata || *c.value()) return false;
    return true;
}

void openElement(std::string &out, pugi::xml_node e, const std::vector<std::pair<std::string, std::string>> &extra) {
    out += '<';
    out += e.name();
    for (const auto &[name, value] : extra) {
        out += ' ';
        out += name;
        out += "=\"";
        escape(out, value.c_str(), true);
        out += '"';
    }
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        escape(out, a.value(), true);
        out += '"';
    }
    out += writesEmpty(e) ? "/>" : ">";
}

void closeElement(std::string &out, pugi::xml_node e) {
    if (writesEmpty(e)) return;
    out += "</";
    out += e.name();
    out += '>';
}

void writeLeaf(std::string &out, pugi::xml_node n) {
    switch (n.type()) {
        case pugi::node_pcdata:
            escape(out, n.value(), false);
            break;
        case pugi::node_cdata: {
            std::string_view v = n.value();
            out += "<![CDATA[";
            size_t pos;
            // The sequence that ends a section cannot stand inside it, so it is split over two.
            // The value a]]>b becomes <![CDATA[a]]]]><![CDATA[>b]]>, which reads back as the same
            // text.
            while ((pos = v.find("]]>")) != std::string_view::npos) {
                out.append(v.substr(0, pos + 2));
                out += "]]><![CDATA[";
                v.remove_prefix(pos + 2);
            }
            out.append(v);
            out += "]]>";
            break;
        }
        case pugi::node_comment:
            out += "<!--";
            out += n.value();
            out += "-->";
            break;
        case pugi::node_pi:
            out += "<?";
            out += n.name();
            if (*n.value()) {
                out += ' ';
                out += n.value();
            }
            out += "?>";
            break;
        case pugi::node_doctype:
            out += "<!DOCTYPE ";
            out += n.value();
            out += '>';
            break;
        default:
            break;
    }
}

// Writes a node and its subtree without recursion.
void writeTree(std::string &out, pugi::xml_node root, const std::vector<std::pair<std::string, std::string>> &extra) {
    static const std::vector<std::pair<std::string, std::string>> none;
    pugi::xml_node cur = root;
    while (true) {
        if (isElement(cur)) {
            // The extra declarations go on the root of the written part only; its descendants
            // inherit them.
            openElement(out, cur, cur == root ? extra : none);
            if (!writesEmpty(cur)) {
                cur = cur.first_child();
                continue;
            }
        } else {
            writeLeaf(out, cur);
        }
        // Climb until a next sibling exists, closing the elements left behind.
        while (cur != root && !cur.next_sibling()) {
            cur = cur.parent();
            // For an element a holding b and a text, the climb starts at the text, reaches a and
            // writes its end tag, and the loop then ends because a is the root.
            closeElement(out, cur);
        }
        if (cur == root) break;
        cur = cur.next_sibling();
    }
}

}  // namespace

void writeDocument(std::string &out, const pugi::xml_document &doc) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        // The declaration has just been written above, so one kept in the tree is skipped to avoid
        // a second.
        if (n.type() == pugi::node_declaration) continue;
        writeTree(out, n, {});
        out += '\n';
    }
}

// Gathers each prefix used in the subtree once, in order of first use, including prefixes declared
// inside it. An unprefixed element adds the empty prefix, which stands for the default namespace.
static std::vector<std::string> usedPrefixes(pugi::xml_node node) {
    std::vector<std::string> used;
    auto use = [&](std::string_view prefix) {
        for (const auto &u : used)
            if (u == prefix) return;
        used.emplace_back(prefix);
    };
    pugi::xml_node cur = node;
    while (true) {
        if (isElement(cur)) {
            use(prefixOf(cur.name()));
            for (pugi::xml_attribute a = cur.first_attribute(); a; a = a.next_attribute()) {
                std::string_view p = prefixOf(a.name());
                // An attribute without a prefix is in no namespace and needs no declaration;
                // "xmlns" and "xml" are reserved and need none either.
                if (!p.empty() && p != "xmlns" && p != "xml") use(p);
            }
            if (cur.first_child()) {
                cur = cur.first_child();
                continue;
            }
        }
        while (cur != node && !cur.next_sibling()) cur = cur.parent();
        if (cur == node) break;
        cur = cur.next_sibling();
    }
    return used;
}

// Lists the declarations that node takes from its ancestors. With a scope, those that already mean
// the same there are left out: for prefix a bound to u, a scope with a bound to u needs nothing,
// while one with a bound to v gets xmlns:a="u". An empty scope lists them all.
static std::vector<std::pair<std::string, std::string>> borrowedDeclarations(pugi::xml_node node,
                                                                             pugi::xml_node scope) {
    std::vector<std::pair<std::string, std::string>> extra;
    // A top-level element has no ancestor element to borrow from.
    if (!isElement(node) || !isElement(node.parent())) return extra;
    for (const auto &p : usedPrefixes(node)) {
        std::string declName = p.empty() ? std::string("xmlns") : "xmlns:" + p;
        if (node.attribute(declName.c_str())) continue;
        std::string uri = resolvePrefix(node.parent(), p);
        if (uri.empty()) continue;
        if (scope && resolvePrefix(scope, p) == uri) continue;
        extra.emplace_back(declName, uri);
    }
    return extra;
}

void writeFragment(std::string &out, pugi::xml_node node) {
    // Prefixes the subtree uses but does not declare come from the ancestors:
    // they are written on its root so that the text parses on its own.
    writeTree(out, node, borrowedDeclarations(node, {}));
}

void carryDeclarations(pugi::xml_node source, pugi::xml_node placed) {
    if (!isElement(source)) return;
    // The prefixes are resolved at the source, whose ancestors hold the declarations, and compared
    // with the place the copy now has.
    auto extra = borrowedDeclarations(source, placed.parent());
    // Declarations go in front of the element's own attributes.
    for (auto it = extra.rbegin(); it != extra.rend(); ++it) {
        // Each one is put in front of the previous, so the reverse order of the loop leaves p, q
        // as p, q before the element's own attributes.
        pugi::xml_attribute first = placed.first_attribute();
        pugi::xml_attribute a = first ? placed.insert_attribute_before(it->first.c_str(), first)
                                      : placed.append_attribute(it->first.c_str());
        a.set_value(it->second.c_str());
    }
}

// ---------------------------------------------------------------- typed values

int toInt32(const QString &text) {
    // Empty text is reported as a Null value, but text of blanks only passes this test, is trimmed
    // to nothing and fails below as a String.
    if (text.isEmpty()) throw XmlConversionError(QStringLiteral("Null"), QStringLiteral("Integer"));
    QString t = text.trimmed();
    bool ok = false;
    // Whole numbers take this exact path; "12.5" fails it and goes through the double, giving 12,
    // and "13.5" gives 14.
    qlonglong whole = t.toLongLong(&ok);
    if (!ok) {
        // A decimal number is rounded to the nearest integer, ties to even.
        double d = t.toDouble(&ok);
        if (ok && std::isfinite(d)) {
            whole = static_cast<qlonglong>(std::nearbyint(d));
            ok = std::fabs(d) < 9.2e18;
        }
    }
    // Text such as "3000000000" parses as 64 bits but does not fit an int, so it gets the same
    // error as text that is no number.
    if (!ok || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        throw XmlConversionError(QStringLiteral("String"), QStringLiteral("Integer"));
    return static_cast<int>(whole);
}

bool toBool(const QString &text) {
    if (text.isEmpty()) throw XmlConversionError(QStringLiteral("Null"), QStringLiteral("Boolean"));
    QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    // Other text must be a number: "0" is false, "2" is true, and a word fails.
    double d = t.toDouble(&ok);
    if (!ok) throw XmlConversionError(QStringLiteral("String"), QStringLiteral("Boolean"));
    return d != 0;
}

QString valueText(const QVariant &value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::LongLong:
            // Signed types are widened to 64 bits and unsigned ones handled apart, so large
            // unsigned values do not turn negative.
            return QString::number(value.toLongLong());
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULongLong:
            return QString::number(value.toULongLong());
        default:
            // A null value becomes empty text rather than an error.
            return value.isNull() ? QString() : value.toString();
    }
}

}  // namespace qv::xml::detail
