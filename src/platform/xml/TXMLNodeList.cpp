/*
 * Presents every child node of the owner element as an indexed list and edits it. Access by index
 * uses nodes(), a cache of tree pointers refilled when the document's stamp for the owner changes,
 * while searches by name walk the tree directly. Insert does the work of Add, moving nodes within
 * a document and copying them between documents. Edits touch the document so that cached lists are
 * refilled on their next use.
 */
#include "platform/xml/TXMLNodeList.h"

#include "platform/xml/XmlDom.h"

namespace qv::xml {

using detail::Access;

const std::vector<pugi::xml_node_struct *> &TXMLNodeList::nodes() const {
    detail::DocState *doc = Access::doc(owner_);
    pugi::xml_node self = Access::dom(owner_);
    if (stamp_ != doc->stamp(self)) {
        cache_.clear();
        for (pugi::xml_node c = Access::dom(owner_).first_child(); c; c = c.next_sibling())
            cache_.push_back(c.internal_object());
        stamp_ = doc->stamp(self);
    }
    return cache_;
}

int TXMLNodeList::Count() const {
    return int(nodes().size());
}

TXMLNode *TXMLNodeList::Nodes(int index) const {
    const auto &all = nodes();
    if (index < 0 || index >= int(all.size())) throw XmlIndexError(index);
    return Access::doc(owner_)->object(pugi::xml_node(all[size_t(index)]));
}

TXMLNode *TXMLNodeList::Nodes(const QString &name) {
    if (TXMLNode *found = FindNode(name)) return found;
    pugi::xml_node parent = Access::dom(owner_);
    // The last argument makes the new element reuse the parent's prefix: asking for "Emisor" under
    // "cfdi:Comprobante" creates "cfdi:Emisor".
    pugi::xml_node child = detail::createElement(parent, {}, detail::utf8(name), detail::namespaceOf(parent), true);
    detail::DocState *doc = Access::doc(owner_);
    doc->touchChildren(parent);
    return doc->object(child);
}

TXMLNode *TXMLNodeList::FindNode(const QString &name) const {
    return FindNode(name, QString::fromStdString(detail::namespaceOf(Access::dom(owner_))));
}

TXMLNode *TXMLNodeList::FindNode(const QString &name, const QString &namespaceURI) const {
    std::string tag = detail::utf8(name), ns = detail::utf8(namespaceURI);
    for (pugi::xml_node c = Access::dom(owner_).first_child(); c; c = c.next_sibling())
        if (detail::elementMatches(c, tag, ns)) return Access::doc(owner_)->object(c);
    return nullptr;
}

int TXMLNodeList::IndexOf(const TXMLNode *node) const {
    if (!node || !node->Attached()) return -1;
    const auto &all = nodes();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == Access::dom(node).internal_object()) return int(i);
    return -1;
}

int TXMLNodeList::IndexOf(const QString &name) const {
    // An absent name gives nullptr from FindNode, which the other overload turns into -1.
    return IndexOf(FindNode(name));
}

TXMLNode *TXMLNodeList::Add(TXMLNode *node) {
    return Insert(Count(), node);
}

TXMLNode *TXMLNodeList::Insert(int index, TXMLNode *node) {
    if (!node) throw XmlError(QStringLiteral("No se indicó el nodo XML que se agrega."));
    const auto &all = nodes();
    if (index < 0 || index > int(all.size())) throw XmlIndexError(index);
    pugi::xml_node parent = Access::dom(owner_);
    // The index refers to the list before the move. With children a, b, c, moving a to index 2
    // puts it before c, so it ends up at index 1.
    pugi::xml_node before = index < int(all.size()) ? pugi::xml_node(all[size_t(index)]) : pugi::xml_node();
    pugi::xml_node source = Access::dom(node);
    detail::DocState *doc = Access::doc(owner_);
    pugi::xml_node placed;
    if (Access::doc(node) == doc) {
        // A node placed before itself is already where it belongs; pugixml refuses such a move,
        // which would end in the error below.
        if (source == before) return node;
        placed = before ? parent.insert_move_before(source, before) : parent.append_move(source);
        if (!placed) throw XmlError(QStringLiteral("No se puede mover un nodo XML dentro de sí mismo."));
        doc->touch();  // two parents changed, and perhaps the namespaces in scope
    } else {
        placed = before ? parent.insert_copy_before(source, before) : parent.append_copy(source);
        if (!placed) throw XmlError(QStringLiteral("No se pudo copiar el nodo XML."));
        // The declarations must be on the copy before object() runs, since the class of the new
        // object depends on its resolved namespace.
        detail::carryDeclarations(source, placed);
        doc->touchChildren(parent);
        TXMLNode *copy = doc->object(placed);
        // A copy of the other tree's root is noted there, so the two can be
        // told the same while neither changes (TXMLDocument::RootCopiedUnchanged).
        detail::DocState *from = Access::doc(node);
        if (source == from->dom.document_element()) from->rootCopy = {placed.internal_object(), doc->mark, from->mark};
        return copy;
    }
    return doc->object(placed);
}

void TXMLNodeList::Delete(int index) {
    const auto &all = nodes();
    if (index < 0 || index >= int(all.size())) throw XmlIndexError(index);
    pugi::xml_node victim(all[size_t(index)]);
    detail::DocState *doc = Access::doc(owner_);
    // Detaching reads the subtree's nodes, so it has to precede their removal; held objects then
    // fail with an error instead of reaching freed nodes.
    doc->detachSubtree(victim);
    detail::removeSubtree(victim);
    doc->touch();
}

bool TXMLNodeList::Delete(const QString &name) {
    int index = IndexOf(name);
    if (index < 0) return false;
    Delete(index);
    return true;
}

int TXMLNodeList::Remove(TXMLNode *node) {
    int index = IndexOf(node);
    if (index >= 0) Delete(index);
    return index;
}

// Deletes from the end, refilling the list after each step; texts and comments go as well as
// elements.
void TXMLNodeList::Clear() {
    while (Count() > 0) Delete(Count() - 1);
}

}  // namespace qv::xml
