/*
 * Checks the XML layer from typed bindings down to exact output bytes. A small sample binding is
 * declared first; the tests get its root through one document function, change the tree through
 * typed or generic calls, and compare the saved text. Node objects are views over elements of a
 * document's tree, so several tests follow what happens to them when the tree is rebound,
 * reloaded, cut or swapped. Others cover namespaces, conversions, encodings, very deep trees and
 * tracking whether a copied root still matches its source.
 */
#include "platform/xml/XmlBinding.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <pugixml.hpp>

#include <functional>
#include <string>

using namespace qv::xml;

// Lets gtest print a QString as readable text instead of a sequence of QChar. It is found by
// argument-dependent lookup, so it has to stay in the global namespace along with QString.
static void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

// The binding of the layer's developer note, declared exactly as a binding
// unit declares one.
namespace Ejemplo_Intf {

inline const QString kNamespace = QStringLiteral("http://www.sat.gob.mx/Ejemplo");

// The last macro argument decides when the setter writes. With an empty string, NonEmpty adds
// nothing while Always writes the attribute empty; IntNonZero adds nothing for 0.
class TXMLLinea : public TXMLNode {
public:
    QV_XML_ATTR(Importe, "Importe", NonEmpty)
    QV_XML_ATTR(UUID, "UUID", Always)
    QV_XML_INT_ATTR(Numero, "Numero", IntNonZero)
};

// A collection that is an element itself: Lineas has its own attribute and holds the Linea
// elements as children.
class TXMLLineas : public TXMLNodeCollection {
public:
    QV_XML_ATTR(Tipo, "Tipo", Always)
    QV_XML_ITEMS(Linea, TXMLLinea)

protected:
    void AfterConstruction() override {
        // The registration ties the tag to the class, the item tag names the elements that Add()
        // creates, and the item interface gives their class. The three must agree, or Add() and
        // Get_Linea() would not deal in the same kind of node.
        RegisterChildNode<TXMLLinea>(QStringLiteral("Linea"));
        SetItemTag(QStringLiteral("Linea"));
        SetItemInterface<TXMLLinea>();
    }
};

// Apart from Texto, the values live in child elements, so setting Detalle creates a Detalle
// element holding the text.
class TXMLNota : public TXMLNode {
public:
    QV_XML_ATTR(Texto, "Texto", NonEmpty)
    QV_XML_TEXT_CHILD(Detalle, "Detalle", NonEmpty)
    QV_XML_SMALLINT_TEXT_CHILD(Corto, "Corto", Always)
    QV_XML_BOOL_TEXT_CHILD(Activo, "Activo")
};
// Unlike TXMLLineas, this list has no element of its own: its Nota elements sit directly under the
// root. It needs no AfterConstruction because the parent hands over the tag and the item class
// when creating it.
class TXMLNotaList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Nota, TXMLNota)
};

class TXMLEjemplo : public TXMLNode {
public:
    QV_XML_ATTR(Version, "Version", Always)
    QV_XML_CHILD(Lineas, "Lineas", TXMLLineas)
    TXMLNotaList *Get_Nota() { return notas_; }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLLineas>(QStringLiteral("Lineas"));
        RegisterChildNode<TXMLNota>(QStringLiteral("Nota"));
        // Creating the list writes nothing to the tree; a Nota element appears only with Add().
        notas_ = CreateCollection<TXMLNotaList, TXMLNota>(QStringLiteral("Nota"));
    }

private:
    // Set once in AfterConstruction and not deleted here.
    TXMLNotaList *notas_ = nullptr;
};

// Creates the root when the document is empty, otherwise binds the existing one, and throws
// XmlInterfaceError if its name or namespace is not the expected one. Each call makes a new object
// over the same element, so compare contents rather than pointers between calls.
TXMLEjemplo *GetEjemplo(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLEjemplo>(QStringLiteral("Ejemplo"), kNamespace);
}

}  // namespace Ejemplo_Intf

using namespace Ejemplo_Intf;

namespace {

// Every saved document starts with these bytes, line feed included, whatever declaration it was
// loaded with.
const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Returns the message of the XmlError thrown by the action, or a marker that matches no expected
// message if nothing is thrown. Exceptions of other types pass through and fail the test.
QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const XmlError &e) {
        return e.text();
    }
    return QStringLiteral("(sin error)");
}

}  // namespace

TEST(XmlLayer, BuildsTheDeveloperNoteExampleFromAnEmptyDocument) {
    TXMLDocument doc;
    TXMLEjemplo *root = GetEjemplo(doc);
    root->Set_Version(QStringLiteral("1.0"));
    TXMLLineas *lineas = root->Get_Lineas();
    lineas->Set_Tipo(QStringLiteral("A & B"));
    lineas->Add()->Set_Importe(QStringLiteral("10.50"));
    TXMLLinea *segunda = lineas->Add();
    segunda->Set_Importe(QString());  // write when non-empty: nothing
    segunda->Set_UUID(QString());     // write always: empty attribute
    segunda->Set_Numero(0);           // non-zero only: nothing
    root->Get_Nota()->Add()->Set_Texto(QStringLiteral("<hola>"));
    // Children inherit the root's default namespace, so xmlns appears once. The second Linea keeps
    // only UUID, the one setter of the three that writes an empty value. The only line feed after
    // the declaration is the one closing the document.
    EXPECT_EQ(doc.SaveToXML(),
              kDecl +
                  "<Ejemplo xmlns=\"http://www.sat.gob.mx/Ejemplo\" Version=\"1.0\"><Lineas Tipo=\"A &amp; B\">"
                  "<Linea Importe=\"10.50\"/><Linea UUID=\"\"/></Lineas><Nota Texto=\"&lt;hola&gt;\"/></Ejemplo>\n");
    EXPECT_EQ(lineas->Count(), 2);
    EXPECT_EQ(lineas->Get_Linea(0)->Get_Importe(), QStringLiteral("10.50"));
    EXPECT_EQ(root->Get_Nota()->Count(), 1);
    // Reading the same child twice gives the same element and object.
    EXPECT_EQ(root->Get_Lineas(), lineas);
}

TEST(XmlLayer, NewElementsTakeThePrefixInScopeOrDeclareTheirNamespace) {
    TXMLDocument doc;
    // The namespace is bound to the prefix e alone, so a new Lineas without it would fall outside
    // the namespace.
    doc.LoadFromXML(QStringLiteral("<e:Ejemplo xmlns:e=\"http://www.sat.gob.mx/Ejemplo\"/>"));
    TXMLEjemplo *root = GetEjemplo(doc);
    root->Get_Lineas()->Add();
    root->Get_Nota()->Add();
    // No prefix in scope stands for urn:otro, so Otro declares it as its default namespace and
    // Hijo inherits it without a declaration.
    TXMLNode *otro = root->AddChild(QStringLiteral("Otro"), QStringLiteral("urn:otro"));
    otro->ChildElement(QStringLiteral("Hijo"));
    // A prefix given in the name is kept, and it is that prefix which gets declared.
    root->AddChild(QStringLiteral("x:Marca"), QStringLiteral("urn:x"));
    // When choosing a prefix the URI is compared exactly: this one differs in case only and still
    // gets its own declaration, although binding a root ignores case.
    root->AddChild(QStringLiteral("Mismo"), QStringLiteral("HTTP://WWW.SAT.GOB.MX/EJEMPLO"));
    EXPECT_EQ(doc.SaveToXML(), kDecl +
                                   "<e:Ejemplo xmlns:e=\"http://www.sat.gob.mx/Ejemplo\"><e:Lineas><e:Linea/>"
                                   "</e:Lineas><e:Nota/><Otro xmlns=\"urn:otro\"><Hijo/></Otro>"
                                   "<x:Marca xmlns:x=\"urn:x\"/><Mismo xmlns=\"HTTP://WWW.SAT.GOB.MX/EJEMPLO\"/>"
                                   "</e:Ejemplo>\n");
    EXPECT_EQ(otro->ChildNodes().Nodes(0)->NamespaceURI(), QStringLiteral("urn:otro"));
    EXPECT_EQ(root->Get_Lineas()->Get_Linea(0)->NamespaceURI(), kNamespace);
}

TEST(XmlLayer, ReadingAnAbsentAttributeAddsNothing) {
    TXMLDocument doc;
    TXMLEjemplo *root = GetEjemplo(doc);
    TXMLLinea *linea = root->Get_Lineas()->Add();
    // Taken before the reads, so that a getter which creates what it looks for would show up as a
    // difference.
    const QByteArray before = doc.SaveToXML();
    // An absent attribute reads as an empty string, but an integer has no such value and the read
    // fails as a Null conversion.
    EXPECT_EQ(linea->Get_Importe(), QString());
    EXPECT_EQ(errorOf([&] { linea->Get_Numero(); }),
              QStringLiteral("Could not convert variant of type (Null) into type (Integer)"));
    // GetAttribute tells absent (no value) from present but empty, which the typed getter cannot.
    EXPECT_FALSE(linea->GetAttribute(QStringLiteral("Importe")).has_value());
    EXPECT_EQ(doc.SaveToXML(), before);
    // The generic setter does not apply the NonEmpty rule declared for Importe, so the empty
    // attribute is really written.
    linea->SetAttribute(QStringLiteral("Importe"), QString());
    EXPECT_EQ(linea->GetAttribute(QStringLiteral("Importe")), std::optional<QString>(QString()));
}

TEST(XmlLayer, IntegerAttributesConvertOrFailWithTheConversionText) {
    struct Case {
        const char *text;
        int value;          // when error is null
        const char *error;  // source type in the message
    };
    // Surrounding spaces are accepted and halves round to the even neighbour, so 2.5 gives 2 and
    // 3.5 gives 4. 2147483648 is one past the largest int and fails instead of wrapping. Empty
    // text is reported as Null, any other bad text as String.
    const Case cases[] = {
        {"12", 12, nullptr},    {"-5", -5, nullptr},  {" 7 ", 7, nullptr},
        {"2.5", 2, nullptr},    {"3.5", 4, nullptr},  {"2147483647", 2147483647, nullptr},
        {"", 0, "Null"},        {"abc", 0, "String"}, {"2147483648", 0, "String"},
        {"12abc", 0, "String"},
    };
    TXMLDocument doc;
    TXMLLinea *linea = GetEjemplo(doc)->Get_Lineas()->Add();
    for (const Case &c : cases) {
        // Written through the generic setter because Set_Numero could not store text such as
        // "12abc".
        linea->SetAttribute(QStringLiteral("Numero"), QString::fromUtf8(c.text));
        if (!c.error) {
            EXPECT_EQ(linea->Get_Numero(), c.value) << c.text;
        } else {
            EXPECT_EQ(errorOf([&] { linea->Get_Numero(); }),
                      QStringLiteral("Could not convert variant of type (%1) into type (Integer)").arg(c.error))
                << c.text;
        }
    }
    linea->Set_Numero(-42);
    EXPECT_EQ(linea->AttrText(QStringLiteral("Numero")), QStringLiteral("-42"));
}

TEST(XmlLayer, TextChildrenAndOwnTexts) {
    TXMLDocument doc;
    TXMLNota *nota = GetEjemplo(doc)->Get_Nota()->Add();
    nota->Set_Detalle(QString());  // write when non-empty: not even created
    EXPECT_EQ(nota->ChildNodes().Count(), 0);
    nota->Set_Detalle(QStringLiteral("a < b"));
    nota->Set_Corto(-7);
    nota->Set_Activo(true);
    // The node's own text repeats the xmlns it inherits from the root, so it can stand alone.
    // Booleans are written as True, while reading also takes lower-case false.
    EXPECT_EQ(nota->XML(), QStringLiteral("<Nota xmlns=\"http://www.sat.gob.mx/Ejemplo\"><Detalle>a &lt; b</Detalle>"
                                          "<Corto>-7</Corto><Activo>True</Activo></Nota>"));
    EXPECT_EQ(nota->Get_Detalle(), QStringLiteral("a < b"));
    EXPECT_TRUE(nota->Get_Activo());
    nota->ChildElement(QStringLiteral("Corto"))->SetText(QStringLiteral("70000"));
    // 70000 - 65536 = 4464: a value too large for the type wraps, where an integer attribute out
    // of range raises an error.
    EXPECT_EQ(nota->Get_Corto(), qint16(4464));  // the low 16 bits
    nota->ChildElement(QStringLiteral("Activo"))->SetText(QStringLiteral("false"));
    EXPECT_FALSE(nota->Get_Activo());
    // Emptied text counts as Null, so the boolean read fails rather than giving false.
    nota->ChildElement(QStringLiteral("Activo"))->SetText(QString());
    EXPECT_EQ(errorOf([&] { nota->Get_Activo(); }),
              QStringLiteral("Could not convert variant of type (Null) into type (Boolean)"));
    EXPECT_FALSE(nota->ChildElement(QStringLiteral("Activo"))->NodeValue().isValid());
    // By now Nota holds three child elements, so it has no single text to read, and replacing it
    // is refused as well.
    EXPECT_EQ(errorOf([&] { nota->Text(); }), QStringLiteral("Element does not contain a single text node"));
    EXPECT_EQ(errorOf([&] { nota->SetText(QStringLiteral("x")); }),
              QStringLiteral("Element does not contain a single text node"));
    nota->ChildElement(QStringLiteral("Corto"))->SetNodeValue(QVariant(12));
    EXPECT_EQ(nota->Get_Corto(), qint16(12));
}

TEST(XmlLayer, DocumentFunctionRefusesAnotherRootAndLeavesTheDocument) {
    struct Case {
        const char *xml;
        bool binds;
    };
    // Name and namespace must both match; the prefix does not matter, and an element with no
    // namespace is refused even if its name is right.
    const Case cases[] = {
        {"<Ejemplo xmlns=\"http://www.sat.gob.mx/Ejemplo\"/>", true},
        {"<x:Ejemplo xmlns:x=\"http://WWW.sat.gob.mx/ejemplo\"/>", true},  // namespace ignoring case
        {"<Ejemplo xmlns=\"http://www.sat.gob.mx/Otro\"/>", false},
        {"<Ejemplo/>", false},
        {"<Otro xmlns=\"http://www.sat.gob.mx/Ejemplo\"/>", false},
    };
    for (const Case &c : cases) {
        TXMLDocument doc;
        doc.LoadFromXML(QString::fromUtf8(c.xml));
        // Compared after both outcomes: neither a successful nor a refused binding may alter the
        // document.
        const QByteArray before = doc.SaveToXML();
        if (c.binds) {
            EXPECT_NE(GetEjemplo(doc), nullptr) << c.xml;
        } else {
            EXPECT_EQ(errorOf([&] { GetEjemplo(doc); }), QStringLiteral("Interface not supported")) << c.xml;
            // The specific type lets a caller tell a wrong root from other XML errors, though
            // errorOf catches it as an XmlError too.
            EXPECT_THROW(GetEjemplo(doc), XmlInterfaceError);
        }
        EXPECT_EQ(doc.SaveToXML(), before) << c.xml;
    }
}

TEST(XmlLayer, RebindingKeepsOldObjectsUsable) {
    TXMLDocument doc;
    TXMLEjemplo *first = GetEjemplo(doc);
    first->Set_Version(QStringLiteral("1"));
    TXMLEjemplo *second = GetEjemplo(doc);
    // Two objects over one element: neither holds its own copy of the value, so the first reads
    // the "2" written through the second.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Get_Version(), QStringLiteral("1"));
    second->Set_Version(QStringLiteral("2"));
    EXPECT_EQ(first->Get_Version(), QStringLiteral("2"));
}

TEST(XmlLayer, WritesOneFixedByteForm) {
    TXMLDocument doc;
    // The input mixes a byte order mark, CRLF line ends, single quotes, spare spaces inside a tag,
    // an empty pair of tags and a CDATA text split around "]]>".
    doc.LoadFromXML(
        QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n<!-- nota -->\r\n"
                   "<a z='1' b=\"&quot;x&apos;\" c=\"&#9;t\"  >\r\n  <b>&lt;&amp;&gt;\"'</b><c></c>"
                   "<d><![CDATA[x]]]]><![CDATA[>y]]></d><?pi dato?></a>"));
    // Quotes, spacing in tags, line ends and empty elements are brought to one form, while
    // comments, white space between elements, CDATA sections and processing instructions stay. The
    // two CDATA sections remain split because "]]>" cannot appear inside one.
    const QByteArray expected = kDecl +
                                "<!-- nota -->\n<a z=\"1\" b=\"&quot;x'\" c=\"&#9;t\">\n  <b>&lt;&amp;&gt;\"'</b>"
                                "<c/><d><![CDATA[x]]]]><![CDATA[>y]]></d><?pi dato?></a>\n";
    EXPECT_EQ(doc.SaveToXML(), expected);
    // The written form loads back to the same bytes.
    TXMLDocument again;
    again.LoadFromXML(doc.SaveToXML());
    EXPECT_EQ(again.SaveToXML(), expected);

    TXMLDocument values;
    TXMLNode *root = GetEjemplo(values);
    // In attributes CR, LF and tab are written as character references, since a parser would
    // otherwise turn them into spaces on reading. In element text only CR needs that. The control
    // characters 1 and 2, not allowed in XML 1.0, are dropped.
    root->SetAttribute(QStringLiteral("Texto"), QString::fromUtf8("línea\r\n2\t\"&<>\x01"));
    root->AddChild(QStringLiteral("T"))->SetText(QString::fromUtf8("a\r\nb\t\"'&<>\x02ñ"));
    EXPECT_EQ(values.SaveToXML(), kDecl +
                                      "<Ejemplo xmlns=\"http://www.sat.gob.mx/Ejemplo\" "
                                      "Texto=\"l\xC3\xADnea&#13;&#10;2&#9;&quot;&amp;&lt;&gt;\">"
                                      "<T>a&#13;\nb\t\"'&amp;&lt;&gt;\xC3\xB1</T></Ejemplo>\n");
    TXMLDocument empty;
    EXPECT_EQ(empty.SaveToXML(), kDecl);
}

TEST(XmlLayer, ParseErrorLeavesTheDocumentAndItsNodes) {
    TXMLDocument doc;
    TXMLEjemplo *root = GetEjemplo(doc);
    root->Set_Version(QStringLiteral("1.0"));
    QString error = errorOf([&] { doc.LoadFromXML(QStringLiteral("<a>\n  <b></a>")); });
    // Column 8 is the name in the closing tag: on the second line two spaces and <b> fill columns
    // 1 to 5, and </ fills 6 and 7.
    EXPECT_EQ(error, QStringLiteral("El texto XML no es válido: la etiqueta de cierre no corresponde a la de apertura "
                                    "(línea 2, columna 8)."));
    EXPECT_THROW(doc.LoadFromXML(QStringLiteral("texto suelto")), XmlParseError);
    EXPECT_EQ(root->Get_Version(), QStringLiteral("1.0"));
    // The very same object is still the root: a failed load neither replaces the tree nor detaches
    // its nodes.
    EXPECT_EQ(doc.DocumentElement(), root);
    // Empty text is no parse error: it empties the document.
    doc.LoadFromXML(QString());
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_THROW(doc.LoadFromFile(QStringLiteral("/nonexistent/x.xml")), XmlParseError);
}

TEST(XmlLayer, NodeTextCarriesTheNamespacesItBorrows) {
    TXMLDocument doc;
    doc.LoadFromXML(
        QStringLiteral("<c:R xmlns:c=\"urn:c\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"urn:d\">"
                       "<c:Complemento><t:T xmlns:t=\"urn:t\" xsi:schemaLocation=\"urn:t "
                       "t.xsd\"><Libre/></t:T></c:Complemento></c:R>"));
    // The t:T element, which uses the xsi prefix and the default namespace without declaring
    // either.
    TXMLNode *t = doc.DocumentElement()->ChildNodes().Nodes(0)->ChildNodes().Nodes(0);
    const QString text = t->XML();
    // The borrowed declarations go ahead of the element's own. The prefix c is left out because
    // nothing inside uses it.
    EXPECT_EQ(text, QStringLiteral("<t:T xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"urn:d\" "
                                   "xmlns:t=\"urn:t\" xsi:schemaLocation=\"urn:t t.xsd\"><Libre/></t:T>"));
    TXMLDocument alone;
    alone.LoadFromXML(text);
    // Libre has no prefix, so it resolves to urn:d only because the default namespace travelled
    // with the text.
    EXPECT_EQ(alone.DocumentElement()->ChildNodes().Nodes(0)->NamespaceURI(), QStringLiteral("urn:d"));

    // Appending it to another document copies it with the same declarations.
    TXMLDocument other;
    TXMLEjemplo *root = GetEjemplo(other);
    // Adding a node of another document makes a copy and returns the new node; t stays where it
    // was.
    TXMLNode *copy = root->ChildNodes().Add(t);
    EXPECT_NE(copy, t);
    EXPECT_EQ(copy->XML(), text);
    EXPECT_EQ(doc.DocumentElement()->ChildNodes().Nodes(0)->ChildNodes().Count(), 1);  // source untouched
}

TEST(XmlLayer, RemovedNodesAreDetachedNotDangling) {
    TXMLDocument doc;
    TXMLLineas *lineas = GetEjemplo(doc)->Get_Lineas();
    TXMLLinea *linea = lineas->Add();
    // The object outlives its element: it can still be asked whether it is attached, while reading
    // through it throws instead of touching a removed element.
    lineas->Delete(0);
    EXPECT_FALSE(linea->Attached());
    EXPECT_THROW(linea->Get_Importe(), XmlError);
    TXMLNode *root = doc.DocumentElement();
    root->ChildNodes().Clear();
    EXPECT_FALSE(lineas->Attached());
    EXPECT_EQ(errorOf([&] { lineas->Add(); }), QStringLiteral("El nodo XML ya no pertenece a su documento."));
}

TEST(XmlLayer, DeepNestingDoesNotExhaustTheStack) {
    // Deep enough that a walk using one stack frame per level would risk overflowing the stack;
    // loading, writing, copying and deleting are all put through it.
    const int depth = 200000;
    QByteArray xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    TXMLDocument doc;
    doc.LoadFromXML(xml);
    // The innermost <a></a> takes 7 bytes and is written as <a/> in 4, hence -3; the +1 is the
    // final line feed.
    EXPECT_EQ(doc.SaveToXML().size(), kDecl.size() + xml.size() - 3 + 1);  // innermost written <a/>
    TXMLNode *root = doc.DocumentElement();
    EXPECT_FALSE(root->ChildNodes().Nodes(0)->XML().isEmpty());
    TXMLDocument copy;
    copy.LoadFromXML(QStringLiteral("<a/>"));
    // The target already has one <a>, and the 199999 levels below the source root go under it, so
    // both documents end up 200000 deep and equal.
    copy.DocumentElement()->ChildNodes().Add(root->ChildNodes().Nodes(0));
    EXPECT_EQ(copy.SaveToXML(), doc.SaveToXML());  // copied without recursion too
    root->ChildNodes().Delete(0);
    EXPECT_EQ(doc.SaveToXML(), kDecl + "<a/>\n");
}

TEST(XmlLayer, ReadsDeclaredSingleByteAndUtf16Texts) {
    TXMLDocument latin;
    // The literal is split after \xF1 because the following "a" would be read as one more hex
    // digit. That byte is ñ in ISO-8859-1 and is saved as the UTF-8 pair C3 B1.
    latin.LoadFromXML(
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"Pe\xF1"
                   "a\"/>"));
    EXPECT_EQ(latin.DocumentElement()->AttrText(QStringLiteral("b")), QString::fromUtf8("Peña"));
    EXPECT_EQ(latin.SaveToXML(), kDecl +
                                     "<a b=\"Pe\xC3\xB1"
                                     "a\"/>\n");

    const QString text = QString::fromUtf8("<a b=\"año\"/>");
    // FF FE marks little-endian UTF-16; the text has no declaration, so the mark alone tells the
    // encoding. Each UTF-16 unit adds two bytes, hence size() * 2.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    TXMLDocument wide;
    wide.LoadFromXML(utf16);
    EXPECT_EQ(wide.DocumentElement()->AttrText(QStringLiteral("b")), QString::fromUtf8("año"));
}

TEST(XmlLayer, SavesAtomicallyAndSwapsTrees) {
    QTemporaryDir dir;
    TXMLDocument doc;
    GetEjemplo(doc)->Set_Version(QStringLiteral("1"));
    const QString path = dir.filePath(QStringLiteral("x.xml"));
    doc.SaveToFile(path);
    TXMLDocument loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.SaveToXML(), doc.SaveToXML());
    // A missing folder is not created: the save fails with an error.
    EXPECT_THROW(doc.SaveToFile(dir.filePath(QStringLiteral("no/such/dir/x.xml"))), XmlError);

    TXMLDocument other;
    TXMLNode *root = doc.DocumentElement();
    // The tree moves together with its node objects: root now reports other as its owner and still
    // reads its attribute, while doc receives the empty tree that other had.
    other.Swap(doc);
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(root->OwnerDocument(), &other);
    EXPECT_EQ(root->AttrText(QStringLiteral("Version")), QStringLiteral("1"));
}

namespace {
class TXMLSinEtiqueta : public TXMLNodeCollection {};
class TXMLRaiz : public TXMLNode {
public:
    TXMLSinEtiqueta *lista = nullptr;

protected:
    // The list is created without a usable item tag, so it has no name for new elements.
    void AfterConstruction() override { lista = CreateCollection<TXMLSinEtiqueta, TXMLNode>(QString()); }
};
}  // namespace

TEST(XmlLayer, CollectionWithoutItemTagRefusesToAdd) {
    TXMLDocument doc;
    TXMLRaiz *root = doc.GetDocBindingAnyNamespace<TXMLRaiz>(QStringLiteral("Raiz"));
    // Bound without a namespace, the new root is written with no xmlns.
    EXPECT_EQ(doc.SaveToXML(), kDecl + "<Raiz/>\n");
    // The refusal comes before anything is added, so the count stays at zero.
    EXPECT_EQ(errorOf([&] { root->lista->AddItem(); }), QStringLiteral("ItemTag property is not initialized"));
    EXPECT_EQ(root->lista->Count(), 0);
}

// A copy of a document's root placed in another document is known to be the
// same element while neither document changes; reading either side, or
// writing an attribute the value it holds, changes nothing, and every change
// of either tree is seen, wherever in the tree it is.
TEST(XmlLayer, ARootCopyIsKnownUnchangedUntilEitherTreeChanges) {
    // Each step receives the source, the destination and the copy inside it; igual is the answer
    // expected after the step. False means that a tree was changed, not that the contents differ.
    const struct Caso {
        const char *nombre;
        std::function<void(TXMLDocument &fuente, TXMLDocument &destino, TXMLNode *copia)> paso;
        bool igual;
    } casos[] = {
        {"nada", [](TXMLDocument &, TXMLDocument &, TXMLNode *) {}, true},
        {"lecturas de ambos lados",
         [](TXMLDocument &f, TXMLDocument &d, TXMLNode *copia) {
             (void)f.SaveToXML();
             (void)d.XML();
             (void)copia->XML();
             // GetEjemplo binds the source's root again here, so rebinding must also count as a
             // read.
             EXPECT_EQ(GetEjemplo(f)->Get_Lineas()->Get_Linea(0)->Get_Importe(), QStringLiteral("5"));
             EXPECT_EQ(copia->ChildNodes().Count(), 2);
             EXPECT_EQ(copia->ChildNodes().Nodes(0)->ChildNodes().Nodes(0)->AttrText(QStringLiteral("Importe")),
                       QStringLiteral("5"));
         },
         true},
        {"atributo con el valor que ya tiene",
         [](TXMLDocument &f, TXMLDocument &, TXMLNode *copia) {
             // Version already holds "1" on both sides, so neither write may count as a change.
             copia->SetAttribute(QStringLiteral("Version"), QStringLiteral("1"));
             GetEjemplo(f)->Set_Version(QStringLiteral("1"));
         },
         true},
        {"atributo cambiado en la copia",
         [](TXMLDocument &, TXMLDocument &, TXMLNode *copia) {
             copia->ChildNodes().Nodes(0)->ChildNodes().Nodes(0)->SetAttribute(QStringLiteral("Importe"),
                                                                               QStringLiteral("6"));
         },
         false},
        {"atributo cambiado en la fuente",
         [](TXMLDocument &f, TXMLDocument &, TXMLNode *) {
             GetEjemplo(f)->Get_Lineas()->Get_Linea(0)->Set_Importe(QStringLiteral("6"));
         },
         false},
        {"atributo nuevo en la raíz del destino",
         [](TXMLDocument &, TXMLDocument &d, TXMLNode *) {
             // The change lies outside the copied element, yet it counts, because the whole
             // destination tree is watched.
             d.DocumentElement()->SetAttributeUtf8("Sello", "x");
         },
         false},
        {"atributo quitado de la copia",
         [](TXMLDocument &, TXMLDocument &, TXMLNode *copia) { copia->RemoveAttribute(QStringLiteral("Version")); },
         false},
        {"texto cambiado en la fuente",
         [](TXMLDocument &f, TXMLDocument &, TXMLNode *) {
             GetEjemplo(f)->Get_Nota()->Get_Nota(0)->Set_Detalle(QStringLiteral("otro"));
         },
         false},
        {"hijo agregado a la copia",
         [](TXMLDocument &, TXMLDocument &, TXMLNode *copia) { copia->AddChild(QStringLiteral("Nota")); }, false},
        {"renglón agregado en la fuente",
         [](TXMLDocument &f, TXMLDocument &, TXMLNode *) { GetEjemplo(f)->Get_Lineas()->Add(); }, false},
        {"hijo quitado de la fuente",
         [](TXMLDocument &f, TXMLDocument &, TXMLNode *) { GetEjemplo(f)->Get_Lineas()->Delete(0); }, false},
        {"fuente leída de nuevo de su propio texto",
         [](TXMLDocument &f, TXMLDocument &, TXMLNode *) { f.LoadFromXML(f.SaveToXML()); }, false},
        {"copia hecha otra vez",
         [](TXMLDocument &f, TXMLDocument &d, TXMLNode *) { d.DocumentElement()->ChildNodes().Add(f.DocumentElement()); },
         false},
    };
    // Fresh documents for each case, so that a step cannot affect the next one.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TXMLDocument fuente;
        TXMLEjemplo *e = GetEjemplo(fuente);
        e->Set_Version(QStringLiteral("1"));
        e->Get_Lineas()->Add()->Set_Importe(QStringLiteral("5"));
        e->Get_Nota()->Add()->Set_Detalle(QStringLiteral("nota"));
        TXMLDocument destino;
        destino.LoadFromXML(QStringLiteral("<Destino Version=\"4.0\"><Complemento/></Destino>"));
        TXMLNode *lugar = destino.DocumentElement()->ChildNodes().Nodes(0);
        // This Add makes the copy that the source document then recognises.
        TXMLNode *copia = lugar->ChildNodes().Add(fuente.DocumentElement());
        // The path is Destino, Complemento, then the copied Ejemplo. The handle is taken before
        // the step runs, and no step removes that element from the destination.
        const pugi::xml_node elemento = destino.Tree().document_element().first_child().first_child();
        ASSERT_EQ(std::string(elemento.name()), "Ejemplo");
        // The match must hold before the step; otherwise the cases expecting false would pass
        // without proving anything.
        ASSERT_TRUE(fuente.RootCopiedUnchanged(destino, elemento));
        // Never another element, nor the element asked of another document.
        EXPECT_FALSE(fuente.RootCopiedUnchanged(destino, destino.Tree().document_element()));
        EXPECT_FALSE(fuente.RootCopiedUnchanged(fuente, elemento));
        caso.paso(fuente, destino, copia);
        EXPECT_EQ(fuente.RootCopiedUnchanged(destino, elemento), caso.igual);
    }
}
