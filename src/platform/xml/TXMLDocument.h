#pragma once

#include "platform/xml/TXMLNode.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
}

namespace qv::xml {

// An XML document: the tree, its node objects and the binding of its root.
// A new document is empty (no root element).  Whitespace between elements is
// kept as loaded; the layer never adds indentation of its own.
//
// Written form (SaveToXML, XML): the declaration
//   <?xml version="1.0" encoding="UTF-8"?>
// then every top-level node (comments, the root) each followed by "\n";
// UTF-8 without BOM; attributes in the order they were written, in double
// quotes; & < > " and tab, CR, LF escaped in attribute values, & < > and CR in
// text; an element without content as <a/>.  The same tree always gives the
// same bytes.
class TXMLDocument {
public:
    TXMLDocument();
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument &) = delete;
    TXMLDocument &operator=(const TXMLDocument &) = delete;

    // Replace the whole tree by the parsed text.  The text is parsed first: on
    // a parse error (XmlParseError) the document keeps its tree and its node
    // objects.  On success every node object of the old tree is destroyed.
    // An empty text gives an empty document.  Bytes may carry a BOM (UTF-8/16)
    // and default to UTF-8.
    void LoadFromXML(const QString &text);
    void LoadFromXML(const QByteArray &bytes);
    void LoadFromFile(const QString &path);
    // Empties the document (same as LoadFromXML("")).
    void Clear();
    // Exchanges the trees (with their node objects and bindings) of two documents.
    void Swap(TXMLDocument &other);

    QByteArray SaveToXML() const;
    QString XML() const { return QString::fromUtf8(SaveToXML()); }
    // Written atomically (QSaveFile): a failure never leaves half a file.
    void SaveToFile(const QString &path) const;

    // The tree itself, for a reader that would otherwise write the document
    // out only to parse it back: the text SaveToXML writes is this tree.
    // Read only; changes go through the node objects.
    const pugi::xml_document &Tree() const;

    // True when `element`, of the document `into`, is the copy of this
    // document's root element that a node list placed there last
    // (TXMLNodeList::Add or Insert) and neither document has changed since:
    // the two then write the same element (the namespace declarations the
    // copy carries aside), known without walking either.  False says
    // nothing: the two may still be alike.
    bool RootCopiedUnchanged(const TXMLDocument &into, const pugi::xml_node &element) const;

    bool IsEmpty() const;  // no root element
    // The root element's node object (nullptr on an empty document).
    TXMLNode *DocumentElement();

    // Binds the root element of tag in namespace to class T and returns it.
    // The node objects of the previous binding are dropped from the tree (they
    // stay valid) so that the tree is rebuilt with this binding.  An empty
    // document gets the root element: tag, unprefixed, with xmlns="namespace".
    // A root of another tag or namespace (compared ignoring case) fails with
    // XmlInterfaceError ("Interface not supported").
    template <class T>
    T *GetDocBinding(const QString &tag, const QString &namespaceURI) {
        return Supports<T>(BindRoot(tag, namespaceURI, false, &MakeNode<T>));
    }
    // As GetDocBinding, binding a root of that tag in any namespace; an empty
    // document gets the root unprefixed and in no namespace.
    template <class T>
    T *GetDocBindingAnyNamespace(const QString &tag) {
        return Supports<T>(BindRoot(tag, QString(), true, &MakeNode<T>));
    }

private:
    TXMLNode *BindRoot(const QString &tag, const QString &namespaceURI, bool anyNamespace, NodeFactory factory);
    void Replace(std::unique_ptr<detail::DocState> state);

    std::unique_ptr<detail::DocState> state_;
};

}  // namespace qv::xml
