#pragma once

#include "platform/xml/TXMLNode.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv::xml {

// A collection of repeated child elements of one tag, the item tag.  Two kinds:
// - container collection: a binding class of its own element (e.g.
//   "Conceptos"), whose construction step calls SetItemTag and
//   SetItemInterface; it may carry attributes of its own;
// - hosted list: made by a parent's CreateCollection over the parent's own
//   children; it has no element of its own.
// The items are the child elements whose local name is the item tag and whose
// object is of the item class, in document order.
class TXMLNodeCollection : public TXMLNode {
public:
    int Count() const;
    // The item at a 0-based index; "List index out of bounds (%d)" outside 0..Count()-1.
    TXMLNode *Nodes(int index) const;
    int IndexOf(const TXMLNode *node) const;
    void Clear();                // removes every item (other children stay)
    void Delete(int index);      // removes one item
    int Remove(TXMLNode *node);  // removes an item; its former index or -1
    const QString &ItemTag() const { return itemTag_; }
    bool IsHostedList() const { return hosted_; }

    // A new item appended as the last child of the element; "ItemTag property
    // is not initialized" when no item tag was set.
    TXMLNode *AddItem();
    // A new item before the child node at index, counting every child node
    // (not only the items); index == child count appends.
    TXMLNode *InsertItem(int index);

    // Text lists: items that hold one text each.
    TXMLNode *AddTextItem(const QString &text);
    TXMLNode *InsertTextItem(int index, const QString &text);
    // The item's text; an empty item fails with the conversion error.
    QString TextItem(int index) const;

protected:
    void SetItemTag(const QString &tag) { itemTag_ = tag; }
    template <class T>
    void SetItemInterface() {
        itemCheck_ = &IsA<T>;
    }
    template <class T>
    T *AddItemAs() {
        return Supports<T>(AddItem());
    }
    template <class T>
    T *InsertItemAs(int index) {
        return Supports<T>(InsertItem(index));
    }
    template <class T>
    T *ItemAs(int index) const {
        return Supports<T>(Nodes(index));
    }

private:
    friend class TXMLNode;
    TXMLNode *CreateItem(int index);  // index < 0: append
    const std::vector<pugi::xml_node_struct *> &items() const;

    QString itemTag_;
    bool (*itemCheck_)(const TXMLNode *) = nullptr;  // nullptr: any node
    bool hosted_ = false;
    mutable std::vector<pugi::xml_node_struct *> cache_;
    mutable std::pair<std::uint64_t, std::uint64_t> stamp_{~std::uint64_t(0), 0};
};

using IXMLNodeCollection = TXMLNodeCollection;

}  // namespace qv::xml
