#pragma once

// Inside of the XML node layer: the pugixml tree behind a TXMLDocument, the
// registry of node objects and the namespace rules.  Not for bindings.

#include "platform/xml/TXMLNode.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::xml::detail {

struct DocState {
    explicit DocState(TXMLDocument *owner) : owner(owner) {}
    ~DocState();

    TXMLDocument *owner;
    pugi::xml_document dom;
    // The object handed out for each tree node under the current binding.
    std::unordered_map<pugi::xml_node_struct *, TXMLNode *> current;
    // Every live object (hosted lists included), to detach them on removal.
    std::unordered_multimap<pugi::xml_node_struct *, TXMLNode *> all;
    // Every object ever created for this tree; freed with the tree.
    std::vector<std::unique_ptr<TXMLNode>> owned;

    bool rootBound = false;
    std::string rootTag;
    std::string rootNs;
    bool rootAnyNs = false;
    NodeFactory rootFactory = nullptr;

    // Cached child and item lists refresh when either number moved: the
    // revision on changes that may touch any list (removals, namespace
    // declarations, rebinding), the element's own on a change of its children.
    std::uint64_t revision = 0;
    std::unordered_map<pugi::xml_node_struct *, std::uint64_t> childRevisions;
    // Changes of the tree: touch and touchChildren mark the tree changed as
    // well; relist and relistChildren only refresh the lists (a new binding,
    // a new class for some children).
    void touch() {
        ++revision;
        changed();
    }
    void touchChildren(pugi::xml_node element) {
        ++childRevisions[element.internal_object()];
        changed();
    }
    void relist() { ++revision; }
    void relistChildren(pugi::xml_node element) { ++childRevisions[element.internal_object()]; }
    std::pair<std::uint64_t, std::uint64_t> stamp(pugi::xml_node element) const {
        auto it = childRevisions.find(element.internal_object());
        return {revision, it == childRevisions.end() ? 0 : it->second};
    }

    // A mark of the tree as it stands, unique in the process: every change
    // of the tree takes a new one, so a mark seen again is the same tree,
    // unchanged in between.
    std::uint64_t mark = newMark();
    void changed() { mark = newMark(); }
    // The copy of the root element this tree last gave another tree (a node
    // list's Insert), with the marks of both trees once it was placed.
    struct RootCopy {
        pugi::xml_node_struct *placed = nullptr;
        std::uint64_t intoMark = 0, ownMark = 0;
    } rootCopy;
    static std::uint64_t newMark();
    // The node object of a tree node, created with its registered class when needed.
    TXMLNode *object(pugi::xml_node node);
    // Creates the object of a node whose parent already has one.
    TXMLNode *create(pugi::xml_node node);
    // Detaches every object of the subtree; called before the subtree leaves the tree.
    void detachSubtree(pugi::xml_node node);
    // Forgets the current objects (they stay alive), so that a new binding rebuilds them.
    void dropObjects();
};

// Takes a node with its subtree out of the tree and frees it.
void removeSubtree(pugi::xml_node node);

struct Access {
    static pugi::xml_node dom(const TXMLNode *n);  // XmlError when detached
    static DocState *doc(const TXMLNode *n);
    static NodeFactory factoryFor(const TXMLNode *parent, pugi::xml_node child);
    static void attach(TXMLNode *obj, DocState *doc, pugi::xml_node_struct *node, NodeFactory factory);
    static void detach(TXMLNode *obj) { obj->node_ = nullptr; }
    static void construct(TXMLNode *obj) { obj->AfterConstruction(); }
    static NodeFactory factory(const TXMLNode *obj) { return obj->factory_; }
};

// --- names (UTF-8)
inline std::string utf8(const QString &s) {
    return s.toStdString();
}
inline QString qstr(const char *s) {
    return QString::fromUtf8(s);
}
std::string_view prefixOf(std::string_view qname);
std::string_view localOf(std::string_view qname);
bool iequals(std::string_view a, std::string_view b);
bool isNamespaceDecl(std::string_view attrName);

// --- namespaces, resolved through the xmlns attributes in scope
std::string resolvePrefix(pugi::xml_node element, std::string_view prefix);
std::string namespaceOf(pugi::xml_node element);
// A prefix bound to uri at element ("" for the default namespace), if any.
std::optional<std::string> prefixFor(pugi::xml_node element, std::string_view uri);
// Does this child element have that tag (qualified or local) in that namespace?
bool elementMatches(pugi::xml_node element, std::string_view tag, std::string_view ns);
pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view name);

// A new element under parent, before `before` (appended when empty).  With
// parentPrefix the element takes the parent's prefix; otherwise it takes the
// prefix declared for uri in scope or declares uri itself.
pugi::xml_node createElement(pugi::xml_node parent, pugi::xml_node before, std::string_view tag, std::string_view uri,
                             bool parentPrefix);

// --- writing
void writeDocument(std::string &out, const pugi::xml_document &doc);
void writeFragment(std::string &out, pugi::xml_node node);
// After a copy from another tree: declares on the copy the prefixes its source
// borrowed from its ancestors and that the new place does not provide.
void carryDeclarations(pugi::xml_node source, pugi::xml_node placed);

// --- typed values
int toInt32(const QString &text);  // conversion error on empty or non-numeric text
bool toBool(const QString &text);
QString valueText(const QVariant &value);

}  // namespace qv::xml::detail
