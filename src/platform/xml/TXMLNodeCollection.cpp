/*
 * Presents the child elements of one tag as an indexed list and adds, inserts or removes them in
 * the tree itself. Counting, indexing and searching go through items(), which caches raw tree
 * pointers and refills the cache when the document's stamp for the element has changed. Each edit
 * touches the document afterwards, so the next read sees the new state. Objects are fetched from
 * the document only when a caller needs one.
 */
#include "platform/xml/TXMLNodeCollection.h"

#include "platform/xml/XmlDom.h"

namespace qv::xml {

using detail::Access;

const std::vector<pugi::xml_node_struct *> &TXMLNodeCollection::items() const {
    detail::DocState *doc = Access::doc(this);
    pugi::xml_node self = Access::dom(this);
    if (stamp_ != doc->stamp(self)) {
        cache_.clear();
        if (!itemTag_.isEmpty()) {
            pugi::xml_node element = Access::dom(this);
            std::string tag = detail::utf8(itemTag_);
            for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element || detail::localOf(c.name()) != tag) continue;
                // The class test needs an object, so object() may build one here; the tag is
                // compared first so that other children don't get objects for nothing.
                if (itemCheck_ && !itemCheck_(doc->object(c))) continue;
                cache_.push_back(c.internal_object());
            }
        }
        // object() may have built new nodes (and bumped nothing): the list is current.
        stamp_ = doc->stamp(self);
    }
    return cache_;
}

int TXMLNodeCollection::Count() const {
    return int(items().size());
}

TXMLNode *TXMLNodeCollection::Nodes(int index) const {
    const auto &all = items();
    if (index < 0 || index >= int(all.size())) throw XmlIndexError(index);
    return Access::doc(this)->object(pugi::xml_node(all[size_t(index)]));
}

int TXMLNodeCollection::IndexOf(const TXMLNode *node) const {
    if (!node || !node->Attached()) return -1;
    const auto &all = items();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == Access::dom(node).internal_object()) return int(i);
    return -1;
}

void TXMLNodeCollection::Delete(int index) {
    const auto &all = items();
    if (index < 0 || index >= int(all.size())) throw XmlIndexError(index);
    // The handle is copied out before anything changes. Objects are detached first because that
    // step walks the subtree, which must still exist.
    pugi::xml_node victim(all[size_t(index)]);
    detail::DocState *doc = Access::doc(this);
    doc->detachSubtree(victim);
    detail::removeSubtree(victim);
    doc->touch();
}

int TXMLNodeCollection::Remove(TXMLNode *node) {
    int index = IndexOf(node);
    if (index >= 0) Delete(index);
    return index;
}

void TXMLNodeCollection::Clear() {
    while (Count() > 0) Delete(Count() - 1);
}

TXMLNode *TXMLNodeCollection::AddItem() {
    return CreateItem(-1);
}

TXMLNode *TXMLNodeCollection::InsertItem(int index) {
    if (index < 0) throw XmlIndexError(index);
    return CreateItem(index);
}

TXMLNode *TXMLNodeCollection::CreateItem(int index) {
    if (itemTag_.isEmpty()) throw XmlError(QStringLiteral("ItemTag property is not initialized"));
    pugi::xml_node element = Access::dom(this);
    pugi::xml_node before;  // empty: append
    if (index >= 0) {
        int i = 0;
        pugi::xml_node c = element.first_child();
        // With three child nodes, index 1 stops at the second one, index 3 ends with c empty and
        // so appends, and index 4 leaves i at 3 and fails.
        for (; c && i < index; c = c.next_sibling()) ++i;
        if (i < index) throw XmlIndexError(index);
        before = c;
    }
    detail::DocState *doc = Access::doc(this);
    // The item takes its parent's namespace, under whichever prefix in scope stands for it.
    pugi::xml_node item =
        detail::createElement(element, before, detail::utf8(itemTag_), detail::namespaceOf(element), false);
    doc->touchChildren(element);
    return doc->object(item);
}

TXMLNode *TXMLNodeCollection::AddTextItem(const QString &text) {
    TXMLNode *item = AddItem();
    item->SetNodeValue(text);
    return item;
}

TXMLNode *TXMLNodeCollection::InsertTextItem(int index, const QString &text) {
    TXMLNode *item = InsertItem(index);
    item->SetNodeValue(text);
    return item;
}

QString TXMLNodeCollection::TextItem(int index) const {
    QString text = Nodes(index)->Text();
    if (text.isEmpty()) throw XmlConversionError(QStringLiteral("Null"), QStringLiteral("String"));
    return text;
}

}  // namespace qv::xml
