/*
 * Implements a node object as a thin layer over a pugixml handle, which Access::dom gives to each
 * method that reads or writes the tree. Reads go straight to the tree and convert UTF-8 to
 * QString. Writes change the tree first and then notify the shared DocState: changed() for values,
 * touch() for namespace declarations and touchChildren() for added children. Child and parent
 * objects come from DocState::object, while the child list and hosted lists belong to the node
 * itself.
 */
#include "platform/xml/TXMLNode.h"

#include "platform/xml/TXMLNodeCollection.h"
#include "platform/xml/TXMLNodeList.h"
#include "platform/xml/XmlDom.h"

#include <cstring>

namespace qv::xml {

using detail::Access;

namespace {

const QString kNotSingleText = QStringLiteral("Element does not contain a single text node");

// The one text or CDATA child of an element, or an empty handle when it has
// no content; anything else is an error.
pugi::xml_node singleTextChild(pugi::xml_node element) {
    // An element without children gives the empty handle, and one with a single text or CDATA
    // child gives that child. A comment beside the text already makes two children and throws, as
    // does a lone child element.
    pugi::xml_node first = element.first_child();
    if (!first) return {};
    if (first.next_sibling() || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata))
        throw XmlError(kNotSingleText);
    return first;
}

}  // namespace

TXMLNode::TXMLNode() = default;
TXMLNode::~TXMLNode() = default;

// ---------------------------------------------------------------- identity

TNodeType TXMLNode::NodeType() const {
    switch (Access::dom(this).type()) {
        case pugi::node_element:
            return TNodeType::Element;
        case pugi::node_pcdata:
            return TNodeType::Text;
        case pugi::node_cdata:
            return TNodeType::CData;
        case pugi::node_comment:
            return TNodeType::Comment;
        case pugi::node_pi:
            return TNodeType::ProcessingInstruction;
        case pugi::node_doctype:
            return TNodeType::DocType;
        // Takes in the document node, a declaration and a null handle.
        default:
            return TNodeType::Other;
    }
}

QString TXMLNode::NodeName() const {
    pugi::xml_node n = Access::dom(this);
    switch (n.type()) {
        case pugi::node_pcdata:
            return QStringLiteral("#text");
        case pugi::node_cdata:
            return QStringLiteral("#cdata-section");
        case pugi::node_comment:
            return QStringLiteral("#comment");
        // Elements give their qualified name and processing instructions their target. A DOCTYPE
        // has no name in pugixml, so it gives an empty text.
        default:
            return detail::qstr(n.name());
    }
}

QString TXMLNode::LocalName() const {
    std::string_view local = detail::localOf(Access::dom(this).name());
    return QString::fromUtf8(local.data(), qsizetype(local.size()));
}

QString TXMLNode::Prefix() const {
    std::string_view prefix = detail::prefixOf(Access::dom(this).name());
    return QString::fromUtf8(prefix.data(), qsizetype(prefix.size()));
}

QString TXMLNode::NamespaceURI() const {
    return QString::fromStdString(detail::namespaceOf(Access::dom(this)));
}

TXMLDocument *TXMLNode::OwnerDocument() const {
    return Access::doc(this)->owner;
}

TXMLNode *TXMLNode::ParentNode() const {
    pugi::xml_node parent = Access::dom(this).parent();
    // In pugixml the parent of the root element is the document node, which is not handed out as
    // an object; the root therefore has no parent here.
    if (!parent || parent.type() == pugi::node_document) return nullptr;
    return doc_->object(parent);
}

// ---------------------------------------------------------------- attributes

bool TXMLNode::HasAttribute(const QString &name) const {
    return bool(detail::findAttribute(Access::dom(this), detail::utf8(name)));
}

// Tells a missing attribute (nullopt) from one that is present but empty. AttrText gives an empty
// text for both.
std::optional<QString> TXMLNode::GetAttribute(const QString &name) const {
    pugi::xml_attribute a = detail::findAttribute(Access::dom(this), detail::utf8(name));
    if (!a) return std::nullopt;
    return detail::qstr(a.value());
}

void TXMLNode::SetAttribute(const QString &name, const QString &value) {
    SetAttributeUtf8(detail::utf8(name).c_str(), detail::utf8(value).c_str());
}

// Matches the attribute by its exact name, prefix and case included. Changing a value keeps the
// attribute's place among the others.
void TXMLNode::SetAttributeUtf8(const char *name, const char *value) {
    pugi::xml_node n = Access::dom(this);
    pugi::xml_attribute a = n.attribute(name);
    // The value the attribute already holds changes nothing (a seal writes
    // the certificate it wrote before).
    if (a && std::strcmp(a.value(), value) == 0) return;
    // A missing attribute is created even when the value is empty, because the early return needs
    // an existing one. It goes after the others, which keeps them in the order written.
    if (!a) a = n.append_attribute(name);
    a.set_value(value);
    doc_->changed();
    // Only a namespace declaration can change which children are items.
    if (detail::isNamespaceDecl(name)) doc_->touch();
}

bool TXMLNode::RemoveAttribute(const QString &name) {
    pugi::xml_node n = Access::dom(this);
    pugi::xml_attribute a = detail::findAttribute(n, detail::utf8(name));
    if (!a) return false;
    // Read before the removal, after which the handle must no longer be used.
    bool declaration = detail::isNamespaceDecl(a.name());
    n.remove_attribute(a);
    // Reached only when something was removed; a name that is not found returns false without
    // notifying the document.
    doc_->changed();
    if (declaration) doc_->touch();
    return true;
}

int TXMLNode::AttributeCount() const {
    int count = 0;
    for (pugi::xml_attribute a = Access::dom(this).first_attribute(); a; a = a.next_attribute()) ++count;
    return count;
}

// Walks from the first attribute on each call, so reading all by index grows with the square of
// their number. A negative index or one equal to the count throws: with two attributes, 0 and 1
// are valid and 2 is not.
static pugi::xml_attribute attributeAt(pugi::xml_node n, int index) {
    int i = 0;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute(), ++i)
        if (i == index) return a;
    throw XmlIndexError(index);
}

QString TXMLNode::AttributeName(int index) const {
    return detail::qstr(attributeAt(Access::dom(this), index).name());
}

QString TXMLNode::AttributeValue(int index) const {
    return detail::qstr(attributeAt(Access::dom(this), index).value());
}

// An empty prefix declares the default namespace, "xmlns"; the prefix "xsi" gives "xmlns:xsi".
// Declaring a prefix again on the same element replaces its URI, since it is an ordinary attribute
// write.
void TXMLNode::DeclareNamespace(const QString &prefix, const QString &uri) {
    SetAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, uri);
}

QString TXMLNode::LookupNamespace(const QString &prefix) const {
    return QString::fromStdString(detail::resolvePrefix(Access::dom(this), detail::utf8(prefix)));
}

QString TXMLNode::AttrText(const QString &name) const {
    pugi::xml_attribute a = detail::findAttribute(Access::dom(this), detail::utf8(name));
    return a ? detail::qstr(a.value()) : QString();
}

int TXMLNode::AttrInt(const QString &name) const {
    return detail::toInt32(AttrText(name));
}

// ---------------------------------------------------------------- children

TXMLNodeList &TXMLNode::ChildNodes() {
    Access::dom(this);
    // Made on first use and kept, so later calls return the same list and references to it hold
    // while the node lives.
    if (!childList_) childList_ = std::make_unique<TXMLNodeList>(this);
    return *childList_;
}

bool TXMLNode::HasChildNodes() const {
    return bool(Access::dom(this).first_child());
}

TXMLNode *TXMLNode::AddChild(const QString &tag) {
    pugi::xml_node n = Access::dom(this);
    // Passes this node's own namespace for the child, where the other overload passes the one the
    // caller gives.
    pugi::xml_node child = detail::createElement(n, {}, detail::utf8(tag), detail::namespaceOf(n), true);
    // The document is told of the new child before its object is requested.
    doc_->touchChildren(n);
    return doc_->object(child);
}

TXMLNode *TXMLNode::AddChild(const QString &tag, const QString &namespaceURI) {
    pugi::xml_node n = Access::dom(this);
    pugi::xml_node child = detail::createElement(n, {}, detail::utf8(tag), detail::utf8(namespaceURI), false);
    doc_->touchChildren(n);
    return doc_->object(child);
}

TXMLNode *TXMLNode::ChildElement(const QString &tag) {
    return ChildNodes().Nodes(tag);
}

int TXMLNode::ChildInt(const QString &tag) {
    return detail::toInt32(ChildText(tag));
}

// A value of 70000 comes back as 4464, and 40000 as -25536, because bit 15 becomes the sign.
// Nothing is thrown for a number out of range.
qint16 TXMLNode::ChildSmallInt(const QString &tag) {
    // Keeps the low 16 bits, as the conversion of a wider number to a 16-bit one does.
    return static_cast<qint16>(static_cast<quint16>(detail::toInt32(ChildText(tag)) & 0xFFFF));
}

bool TXMLNode::ChildBool(const QString &tag) {
    return detail::toBool(ChildText(tag));
}

void TXMLNode::RegisterChildFactory(const QString &tag, NodeFactory factory) {
    pugi::xml_node n = Access::dom(this);
    // The registration holds for children in this node's own namespace. Registering the same tag
    // again replaces the factory and adds no second entry; tags compare exactly, namespaces
    // ignoring case.
    QString ns = NamespaceURI();
    bool replaced = false;
    for (auto &reg : registrations_) {
        if (reg.tag == tag && reg.ns.compare(ns, Qt::CaseInsensitive) == 0) {
            reg.factory = factory;
            replaced = true;
        }
    }
    if (!replaced) registrations_.push_back({tag, ns, detail::utf8(tag), detail::utf8(ns), factory});
    // Children already reached get objects of the new class on their next access.
    std::string t = detail::utf8(tag), u = detail::utf8(ns);
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (!detail::elementMatches(c, t, u)) continue;
        // Looks up the object now standing for this element. One made by the same factory stays in
        // use; one of another class is taken out of the map.
        auto it = doc_->current.find(c.internal_object());
        if (it != doc_->current.end() && Access::factory(it->second) != factory) doc_->current.erase(it);
    }
    // Done after the stale entries are gone, so that relisting does not meet them.
    doc_->relistChildren(n);
}

void TXMLNode::AdoptHostedList(TXMLNode *list, const QString &itemTag, bool (*check)(const TXMLNode *)) {
    // Ownership is taken at once, so the list is freed if a later step throws.
    std::unique_ptr<TXMLNode> owned(list);
    // Unchecked cast: the caller must pass a TXMLNodeCollection, although the parameter is a plain
    // node.
    auto *collection = static_cast<TXMLNodeCollection *>(list);
    // The collection is attached to the host's own element and has none of its own, so both
    // objects work on the same node.
    Access::attach(collection, Access::doc(this), node_, nullptr);
    collection->hosted_ = true;
    collection->itemTag_ = itemTag;
    collection->itemCheck_ = check;
    // The host keeps the list from here on, and it is destroyed with the host.
    hostedLists_.push_back(std::move(owned));
}

// ---------------------------------------------------------------- text

bool TXMLNode::IsTextElement() const {
    pugi::xml_node n = Access::dom(this);
    if (n.type() != pugi::node_element) return false;
    pugi::xml_node first = n.first_child();
    // False for an element without content, although Text() accepts that one and returns an empty
    // text.
    return first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata);
}

QString TXMLNode::Text() const {
    pugi::xml_node n = Access::dom(this);
    // Text, CDATA, comments and other non-elements answer with their own value. Only elements go
    // through the single-text rule, which can throw.
    if (n.type() != pugi::node_element) return detail::qstr(n.value());
    pugi::xml_node text = singleTextChild(n);
    return text ? detail::qstr(text.value()) : QString();
}

void TXMLNode::SetText(const QString &text) {
    pugi::xml_node n = Access::dom(this);
    std::string value = detail::utf8(text);
    if (n.type() != pugi::node_element) {
        n.set_value(value.c_str());
    } else {
        // Throws on mixed or nested content before anything is changed. An existing CDATA child
        // stays CDATA and only takes the new value.
        pugi::xml_node child = singleTextChild(n);
        if (!child) {
            // Happens for an empty value too, so HasChildNodes() is true afterwards. Only this
            // path alters the child list and needs touchChildren.
            child = n.append_child(pugi::node_pcdata);
            doc_->touchChildren(n);
        }
        child.set_value(value.c_str());
    }
    doc_->changed();
}

QVariant TXMLNode::NodeValue() const {
    QString text = Text();
    // An empty element and an empty text both give an invalid QVariant, so callers cannot tell
    // them apart here.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void TXMLNode::SetNodeValue(const QVariant &value) {
    SetText(detail::valueText(value));
}

QString TXMLNode::XML() const {
    std::string out;
    detail::writeFragment(out, Access::dom(this));
    return QString::fromStdString(out);
}

}  // namespace qv::xml
