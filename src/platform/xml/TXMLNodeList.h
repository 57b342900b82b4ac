#pragma once

#include "platform/xml/TXMLNode.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv::xml {

// The child list of one element: every child node (elements, texts,
// comments) in document order.  Owned by its element.
class TXMLNodeList {
public:
    explicit TXMLNodeList(TXMLNode *owner) : owner_(owner) {}

    int Count() const;
    // The child at a 0-based index; "List index out of bounds (%d)" outside it.
    TXMLNode *Nodes(int index) const;
    TXMLNode *Nodes(int index) { return static_cast<const TXMLNodeList *>(this)->Nodes(index); }
    TXMLNode *operator[](int index) const { return Nodes(index); }
    // The first child element of that name in the owner's namespace, created
    // as the last child when there is none.
    TXMLNode *Nodes(const QString &name);
    // As Nodes(name) but creates nothing: nullptr when absent.
    TXMLNode *FindNode(const QString &name) const;
    // The first child element of that name in the given namespace (compared ignoring case).
    TXMLNode *FindNode(const QString &name, const QString &namespaceURI) const;
    int IndexOf(const TXMLNode *node) const;
    int IndexOf(const QString &name) const;
    TXMLNode *First() const { return Count() ? Nodes(0) : nullptr; }
    TXMLNode *Last() const { return Count() ? Nodes(Count() - 1) : nullptr; }

    // Appends a node as the last child.  A node of this document is moved; a
    // node of another document is copied with its whole subtree, and the copy
    // is returned.
    TXMLNode *Add(TXMLNode *node);
    // As Add, before the child at index (index == Count() appends).
    TXMLNode *Insert(int index, TXMLNode *node);
    void Delete(int index);
    bool Delete(const QString &name);
    // Removes a child; its former index, or -1 when it was not a child.
    int Remove(TXMLNode *node);
    void Clear();

private:
    const std::vector<pugi::xml_node_struct *> &nodes() const;

    TXMLNode *owner_;
    mutable std::vector<pugi::xml_node_struct *> cache_;
    mutable std::pair<std::uint64_t, std::uint64_t> stamp_{~std::uint64_t(0), 0};
};

using IXMLNodeList = TXMLNodeList;

}  // namespace qv::xml
