#pragma once

#include "platform/xml/XmlError.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace qv::xml {

class TXMLDocument;
class TXMLNode;
class TXMLNodeList;
class TXMLNodeCollection;
namespace detail {
struct DocState;
struct Access;
}  // namespace detail

// Creates the node object of one binding class.
using NodeFactory = TXMLNode *(*)();
template <class T>
TXMLNode *MakeNode() {
    return new T();
}
// True when a node object is of the binding class T ("supports the interface").
template <class T>
bool IsA(const TXMLNode *node) {
    return dynamic_cast<const T *>(node) != nullptr;
}
// The node as binding class T; "Interface not supported" when it is not one.
template <class T>
T *Supports(TXMLNode *node) {
    if (T *typed = dynamic_cast<T *>(node)) return typed;
    throw XmlInterfaceError();
}

enum class TNodeType { Element, Text, CData, Comment, ProcessingInstruction, DocType, Other };

// One node of a document (element, text, comment...).  Binding classes derive
// from it, one class per element, and add typed accessors; the layer creates
// their objects itself when an element is first reached through its parent.
//
// Node objects belong to their document: a pointer stays valid until the
// document is loaded again or destroyed.  A node removed from the tree stays
// alive but detached; using it then fails with an XmlError.
class TXMLNode {
public:
    TXMLNode();
    virtual ~TXMLNode();
    TXMLNode(const TXMLNode &) = delete;
    TXMLNode &operator=(const TXMLNode &) = delete;

    // --- identity
    TNodeType NodeType() const;
    bool IsElement() const { return NodeType() == TNodeType::Element; }
    QString NodeName() const;  // qualified name ("cfdi:Emisor")
    QString LocalName() const;
    QString Prefix() const;
    QString NamespaceURI() const;  // resolved through the declarations in scope
    TXMLDocument *OwnerDocument() const;
    TXMLNode *ParentNode() const;
    bool Attached() const { return node_ != nullptr; }

    // --- attributes: the node's own operations, which create nothing.
    // A name matches an attribute's qualified name or its local name.
    bool HasAttribute(const QString &name) const;
    std::optional<QString> GetAttribute(const QString &name) const;  // nullopt when absent
    // Sets (or replaces) the attribute of that qualified name, keeping its place;
    // a new attribute goes after the existing ones.
    void SetAttribute(const QString &name, const QString &value);
    void SetAttribute(const QString &name, const char *value) { SetAttribute(name, QString::fromUtf8(value)); }
    void SetAttribute(const QString &name, int value) { SetAttribute(name, QString::number(value)); }
    // The same with the name and the value as UTF-8 text (the value's text
    // already in the document's encoding, written without a conversion).
    void SetAttributeUtf8(const char *name, const char *value);
    bool RemoveAttribute(const QString &name);
    int AttributeCount() const;
    QString AttributeName(int index) const;
    QString AttributeValue(int index) const;
    // Writes xmlns:prefix="uri" (xmlns="uri" for an empty prefix) on this element.
    void DeclareNamespace(const QString &prefix, const QString &uri);
    // The namespace a prefix stands for here ("" = default namespace); empty when undeclared.
    QString LookupNamespace(const QString &prefix) const;

    // --- children
    TXMLNodeList &ChildNodes();
    bool HasChildNodes() const;
    // A new last child element in this element's namespace, named with its prefix.
    TXMLNode *AddChild(const QString &tag);
    // A new last child element in the given namespace, with the prefix declared
    // for it in scope or, when none is, with a declaration of its own.
    TXMLNode *AddChild(const QString &tag, const QString &namespaceURI);

    // --- own text.  The content must be one text (or CDATA) node; anything
    // else fails with "Element does not contain a single text node".
    bool IsTextElement() const;
    QString Text() const;
    void SetText(const QString &text);
    QVariant NodeValue() const;  // the text, or a null QVariant when it is empty
    // Text unchanged; integers as decimal digits; booleans as "True"/"False".
    void SetNodeValue(const QVariant &value);

    // The node as XML text (no declaration), with the namespace declarations
    // it borrows from its ancestors written on it, so that it parses alone.
    QString XML() const;

    // --- accessor helpers used by the binding classes (XmlBinding.h)
    // Text of an attribute; an absent attribute reads as empty text and is not added.
    QString AttrText(const QString &name) const;
    // The attribute as a 32-bit integer; absent, empty or non-numeric text
    // fails with the conversion error.
    int AttrInt(const QString &name) const;
    void SetAttrAlways(const QString &name, const QString &value) { SetAttribute(name, value); }
    void SetAttrNonEmpty(const QString &name, const QString &value) {
        if (!value.isEmpty()) SetAttribute(name, value);
    }
    void SetAttrIntAlways(const QString &name, int value) { SetAttribute(name, QString::number(value)); }
    void SetAttrIntNonZero(const QString &name, int value) {
        if (value != 0) SetAttribute(name, QString::number(value));
    }
    // The child element of that tag in this element's namespace, created as the
    // last child when absent.
    TXMLNode *ChildElement(const QString &tag);
    template <class T>
    T *Child(const QString &tag) {
        return Supports<T>(ChildElement(tag));
    }
    // Text children: a child element whose value is its own text.
    QString ChildText(const QString &tag) { return ChildElement(tag)->Text(); }
    int ChildInt(const QString &tag);
    qint16 ChildSmallInt(const QString &tag);
    bool ChildBool(const QString &tag);
    void SetChildTextAlways(const QString &tag, const QString &value) { ChildElement(tag)->SetText(value); }
    void SetChildTextNonEmpty(const QString &tag, const QString &value) {
        if (!value.isEmpty()) ChildElement(tag)->SetText(value);
    }
    void SetChildIntAlways(const QString &tag, int value) { ChildElement(tag)->SetText(QString::number(value)); }
    void SetChildIntNonZero(const QString &tag, int value) {
        if (value != 0) SetChildIntAlways(tag, value);
    }
    void SetChildSmallIntAlways(const QString &tag, qint16 value) { SetChildIntAlways(tag, value); }
    void SetChildSmallIntNonZero(const QString &tag, qint16 value) { SetChildIntNonZero(tag, value); }
    void SetChildBoolAlways(const QString &tag, bool value) { ChildElement(tag)->SetNodeValue(QVariant(value)); }

protected:
    // The construction step: runs once, right after the layer created the
    // object.  Binding classes register their child tags and create their
    // hosted lists here.
    virtual void AfterConstruction() {}
    // Children of this tag, in this element's namespace, get objects of class T.
    template <class T>
    void RegisterChildNode(const QString &tag) {
        RegisterChildFactory(tag, &MakeNode<T>);
    }
    void RegisterChildFactory(const QString &tag, NodeFactory factory);
    // A hosted list: the children of this element whose tag is itemTag and
    // whose object is of class Item.  The node keeps it for its whole life.
    template <class L, class Item>
    L *CreateCollection(const QString &itemTag) {
        L *list = new L();
        AdoptHostedList(list, itemTag, &IsA<Item>);
        return list;
    }

private:
    void AdoptHostedList(TXMLNode *list, const QString &itemTag, bool (*check)(const TXMLNode *));

    friend struct detail::Access;
    friend class TXMLNodeList;
    friend class TXMLNodeCollection;
    friend class TXMLDocument;

    struct Registration {
        QString tag;
        QString ns;
        std::string tag8;  // the same in UTF-8, for matching tree names
        std::string ns8;
        NodeFactory factory;
    };
    detail::DocState *doc_ = nullptr;
    pugi::xml_node_struct *node_ = nullptr;
    NodeFactory factory_ = nullptr;
    std::vector<Registration> registrations_;
    std::vector<std::unique_ptr<TXMLNode>> hostedLists_;
    std::unique_ptr<TXMLNodeList> childList_;
};

using IXMLNode = TXMLNode;

}  // namespace qv::xml
