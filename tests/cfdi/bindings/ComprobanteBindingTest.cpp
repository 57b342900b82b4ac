/*
 * Pins down how the typed accessors of an invoice turn into XML: when an empty value is dropped or
 * written, which spellings stay apart, where a new child lands and how item lists behave at their
 * bounds. A test loads a document, binds its root through a GetComprobante function and works on
 * the typed nodes reached from there, then compares serialized text, child names or error text.
 * Getters for child elements create what is missing, so a chain of reads can change the document,
 * while the attribute getters tested here add nothing.
 */
#include "tests/support/CfdiTestSupport.h"

#include "cfdi/bindings/cfdv3340.h"

#include <gtest/gtest.h>

using namespace qv::test;
using namespace cfdv3340;
using qv::xml::TXMLNode;

namespace {

// The root carries a prefix and no attributes, so whatever else appears in an expected text was
// put there by the test. Children created under it take the same "cfdi" prefix.
const QString kCfdi4Root = QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"/>");

// Loading replaces the content of the document. The issuer test calls this twice on one document
// and from then on uses just the pointer it got last.
TXMLComprobante *load4(TXMLDocument &doc, const QString &xml = kCfdi4Root) {
    doc.LoadFromXML(xml);
    return GetComprobante4(doc);
}

// Gives the qualified names of the direct children in document order, prefix included, so one
// comparison checks names, prefixes and order together.
QStringList childNames(TXMLNode *node) {
    QStringList names;
    for (int i = 0; i < node->ChildNodes().Count(); ++i) names << node->ChildNodes().Nodes(i)->NodeName();
    return names;
}

}  // namespace

TEST(Comprobante, AttributeWriteBehavioursAndSpellings) {
    TXMLDocument doc;
    TXMLComprobante *c = load4(doc);
    // Baseline taken before any accessor runs. The later comparison with it shows both that the
    // reads added nothing and that the skipped writes left no trace.
    const QByteArray untouched = doc.SaveToXML();

    // Reads of absent attributes give empty text and add nothing, so a read can
    // never put an empty attribute the schema refuses into a written CFDI.
    EXPECT_EQ(c->Get_Serie(), QString());
    EXPECT_EQ(c->Get_Exportacion(), QString());
    // An integer getter has no empty value to give back, so here an absent attribute raises a
    // conversion error. Get_Ano below treats the same situation as 0, so the rule belongs to the
    // accessor and not to the type.
    EXPECT_EQ(errorOf([&] { c->Get_NoAprobacion(); }),
              QStringLiteral("Could not convert variant of type (Null) into type (Integer)"));
    // For these two setters an empty text and a zero count as "nothing to write", so on an
    // untouched root neither attribute is created.
    c->Set_Serie(QString());
    c->Set_NoAprobacion(0);
    EXPECT_EQ(doc.SaveToXML(), untouched);

    c->Set_Serie(QStringLiteral("A"));
    c->Set_Serie(QString());  // write when non-empty keeps "A"
    EXPECT_EQ(c->Get_Serie(), QStringLiteral("A"));

    // "Version" and "version" are two attributes.
    c->Set_Version(QStringLiteral("4.0"));
    // The getter does not fall back on the other spelling: with only "Version" present, "version"
    // reads as empty, and the read does not create it either.
    EXPECT_EQ(c->Get_version(), QString());
    EXPECT_FALSE(c->HasAttribute(QStringLiteral("version")));
    c->Set_version(QStringLiteral("3.2"));
    EXPECT_EQ(c->Get_Version(), QStringLiteral("4.0"));

    c->Set_NoAprobacion(12345);
    c->Set_AnoAprobacion(2010);
    EXPECT_EQ(c->Get_NoAprobacion(), 12345);
    // Attributes come out in the order they were first written, after the namespace declaration.
    // The text therefore fixes the order of the calls above as well as the values: Serie, Version,
    // version, NoAprobacion, AnoAprobacion.
    EXPECT_EQ(c->XML(),
              QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" Serie=\"A\" "
                             "Version=\"4.0\" version=\"3.2\" NoAprobacion=\"12345\" AnoAprobacion=\"2010\"/>"));

    TXMLInformacionGlobal *global = c->Get_InformacionGlobal();
    EXPECT_EQ(global->Get_Ano(), 0);  // absent: 0, and nothing added
    EXPECT_FALSE(global->HasAttribute(QStringLiteral("Año")));
    global->Set_Ano(0);  // write always: "0"
    global->Set_Anio(QStringLiteral("2024"));
    // XML() on a child repeats the namespace declaration it inherits from the root, so the
    // fragment can stand alone. Set_Ano writes the attribute "Año" and Set_Anio writes "Anio", so
    // both can sit on one element.
    EXPECT_EQ(global->XML(), QString::fromUtf8("<cfdi:InformacionGlobal xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
                                               "Año=\"0\" Anio=\"2024\"/>"));
    global->Set_Ano(2024);
    EXPECT_EQ(global->Get_Ano(), 2024);

    TXMLCfdiRelacionado *relacionado = c->Get_CfdiRelacionados()->Add();
    relacionado->Set_UUID(QString());  // write always
    // GetAttribute returns an optional, which tells an attribute that is present and empty from
    // one that is absent. A text getter would give an empty string in both cases.
    EXPECT_EQ(relacionado->GetAttribute(QStringLiteral("UUID")), std::optional<QString>(QString()));
}

TEST(Comprobante, DocumentFunctionsBindByNamespace) {
    TXMLDocument doc;
    doc.LoadFromXML(kCfdi4Root);
    // The root is in the cfd/4 namespace, so binding it as version 3 or 2 is refused. This check
    // fixes the message and the next one the exception type.
    EXPECT_EQ(errorOf([&] { GetComprobante3(doc); }), QStringLiteral("Interface not supported"));
    EXPECT_THROW(GetComprobante2(doc), qv::xml::XmlInterfaceError);
    // The two refused bindings leave the document usable: the matching function still binds the
    // same root.
    TXMLComprobante *c = GetComprobante4(doc);
    c->Set_serie(QStringLiteral("x"));  // both spellings whatever the version
    EXPECT_EQ(c->Get_serie(), QStringLiteral("x"));

    TXMLDocument doc3;
    doc3.LoadFromXML(QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"/>"));
    TXMLComprobante *c3 = GetComprobante3(doc3);
    // One chain creates two levels, first the issuer and then its address. The checks below find
    // one element at each level, so the later Get_Emisor call reuses the element instead of adding
    // another.
    c3->Get_Emisor()->Get_DomicilioFiscal();
    EXPECT_EQ(childNames(c3), QStringList{QStringLiteral("cfdi:Emisor")});
    EXPECT_EQ(childNames(c3->Get_Emisor()), QStringList{QStringLiteral("cfdi:DomicilioFiscal")});

    TXMLDocument doc2;
    doc2.LoadFromXML(QStringLiteral("<Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" version=\"2.2\"/>"));
    TXMLComprobante *c2 = GetComprobante2(doc2);
    // The root uses a default namespace here, so the created children have no prefix and need no
    // declaration of their own.
    c2->Get_Receptor()->Get_Domicilio();
    EXPECT_EQ(c2->XML(), QStringLiteral("<Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" version=\"2.2\">"
                                        "<Receptor><Domicilio/></Receptor></Comprobante>"));

    // An empty document gets an unprefixed root in the namespace.
    TXMLDocument empty;
    GetComprobante4(empty);
    // SaveToXML gives the whole document, with the XML declaration and a closing line end, where
    // XML() on a node gives that element alone.
    EXPECT_EQ(empty.SaveToXML(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<Comprobante xmlns=\"http://www.sat.gob.mx/cfd/4\"/>\n"));
}

TEST(Comprobante, ChildrenAppearInTheOrderFirstReachedAndBindByParent) {
    TXMLDocument doc;
    TXMLComprobante *c = load4(doc);
    // The receiver is reached before the issuer, the reverse of the schema's order. The getters
    // append and do not sort, so code that must produce a valid invoice has to reach the children
    // in schema order.
    c->Get_Receptor();
    c->Get_Emisor();
    EXPECT_EQ(childNames(c), (QStringList{QStringLiteral("cfdi:Receptor"), QStringLiteral("cfdi:Emisor")}));
    // Repeated calls give the same node, not an equal copy. The list counts the same child
    // elements, so the one created here is also its item 0.
    EXPECT_EQ(c->Get_CfdiRelacionados(), c->Get_CfdiRelacionados());
    EXPECT_EQ(c->Get_CfdiRelacionadosList()->Count(), 1);
    EXPECT_EQ(c->Get_CfdiRelacionadosList()->Get_CfdiRelacionados(0), c->Get_CfdiRelacionados());

    // "Impuestos" takes its class from its parent.
    TXMLConcepto *concepto = c->Get_Conceptos()->Add();
    TXMLImpuestosC *deConcepto = concepto->Get_Impuestos();
    TXMLImpuestos *delDocumento = c->Get_Impuestos();
    // The two classes have no pointer conversion between them that a comparison could use, so both
    // sides are cast to the common base first.
    EXPECT_NE(static_cast<TXMLNode *>(deConcepto), static_cast<TXMLNode *>(delDocumento));
    // The two elements share the tag name "Impuestos", but the one under a concept is not the
    // document-level class. Code that holds a plain node must check which of the two it has.
    EXPECT_FALSE(qv::xml::IsA<TXMLImpuestos>(deConcepto));
    delDocumento->Get_Traslados();
    delDocumento->Get_Retenciones();
    EXPECT_EQ(childNames(delDocumento),
              (QStringList{QStringLiteral("cfdi:Traslados"), QStringLiteral("cfdi:Retenciones")}));

    concepto->Get_ComplementoConcepto();
    // This list has no container element: its items are direct children of the concept. Add
    // therefore puts the item after the taxes and the complement created above.
    concepto->Get_InformacionAduanera()->Add()->Set_NumeroPedimento(QString());
    // The index counts all children of the concept, not just the parts. Position 0 is thus before
    // the taxes, and the part comes first in the expected names although it was created last.
    concepto->Get_Parte()->Insert(0)->Set_Cantidad(QStringLiteral("1"));
    EXPECT_EQ(childNames(concepto),
              (QStringList{QStringLiteral("cfdi:Parte"), QStringLiteral("cfdi:Impuestos"),
                           QStringLiteral("cfdi:ComplementoConcepto"), QStringLiteral("cfdi:InformacionAduanera")}));
    // NumeroPedimento was set to an empty text above and is still present, so this setter writes
    // whatever it is given.
    EXPECT_TRUE(concepto->Get_InformacionAduanera()->Get_InformacionAduanera(0)->HasAttribute(
        QStringLiteral("NumeroPedimento")));
}

TEST(Comprobante, IssuerRegimeHasTwoAccessorPairsAndAnUnrelatedList) {
    TXMLDocument doc;
    TXMLEmisor *emisor = load4(doc)->Get_Emisor();
    // Both accessor pairs work on the one attribute "RegimenFiscal", as the cross reads show. They
    // differ in the empty case: the pair ending in 40 keeps the old value, while the plain setter
    // overwrites it with nothing.
    emisor->Set_RegimenFiscal(QStringLiteral("601"));
    EXPECT_EQ(emisor->Get_RegimenFiscal40(), QStringLiteral("601"));
    emisor->Set_RegimenFiscal40(QStringLiteral("612"));
    EXPECT_EQ(emisor->Get_RegimenFiscal(), QStringLiteral("612"));
    emisor->Set_RegimenFiscal40(QString());  // non-empty only
    EXPECT_EQ(emisor->Get_RegimenFiscal(), QStringLiteral("612"));
    // The list counts child elements named "RegimenFiscal". The attribute of the same name holds
    // "612" at this point and still does not count.
    EXPECT_EQ(emisor->Get_RegimenFiscalList()->Count(), 0);
    emisor->Get_RegimenFiscalList()->Add()->Set_Regimen(QStringLiteral("General"));
    EXPECT_EQ(emisor->Get_RegimenFiscalList()->Count(), 1);
    emisor->Set_RegimenFiscal(QString());  // always: present and empty
    EXPECT_EQ(emisor->XML(),
              QStringLiteral("<cfdi:Emisor xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" RegimenFiscal=\"\">"
                             "<cfdi:RegimenFiscal Regimen=\"General\"/></cfdi:Emisor>"));

    emisor->Get_DomicilioFiscal()->Set_referencia(QStringLiteral("esquina"));
    EXPECT_EQ(emisor->Get_DomicilioFiscal()->Get_referencia(), QStringLiteral("esquina"));
    TXMLT_Ubicacion *expedido = emisor->Get_ExpedidoEn();
    // Written by name, past the typed setter, to plant the lower-case spelling. It becomes
    // attribute 0, which is why the capital one is looked up at index 1 below.
    expedido->SetAttribute(QStringLiteral("referencia"), QStringLiteral("minúscula"));
    EXPECT_EQ(expedido->Get_Referencia(), QString());  // capital R is another attribute
    expedido->Set_Referencia(QStringLiteral("R"));
    EXPECT_EQ(expedido->AttributeName(1), QStringLiteral("Referencia"));

    TXMLReceptor *receptor = load4(doc)->Get_Receptor();
    receptor->Set_NumRegIdTrib(QString());
    receptor->Get_Domicilio();
    // The empty registration number was dropped, whereas merely asking for the address created an
    // empty element.
    EXPECT_EQ(receptor->XML(), QStringLiteral("<cfdi:Receptor xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\">"
                                              "<cfdi:Domicilio/></cfdi:Receptor>"));
}

TEST(Comprobante, ConceptAndDocumentTaxesKeepTheirOwnRules) {
    TXMLDocument doc;
    TXMLComprobante *c = load4(doc);
    TXMLConcepto *concepto = c->Get_Conceptos()->Add();
    // Two rules at once: the empty second write leaves "2" in place, and "importe" and "Importe"
    // hold separate values, so writing "2" to one leaves "1" in the other.
    concepto->Set_Cantidad(QStringLiteral("2"));
    concepto->Set_Cantidad(QString());
    concepto->Set_importe(QStringLiteral("1"));
    concepto->Set_Importe(QStringLiteral("2"));
    EXPECT_EQ(concepto->Get_Cantidad(), QStringLiteral("2"));
    EXPECT_EQ(concepto->Get_importe(), QStringLiteral("1"));

    TXMLTrasladoC *trasladoC = concepto->Get_Impuestos()->Get_Traslados()->Add();
    trasladoC->Set_TasaOCuota(QStringLiteral("0.160000"));
    trasladoC->Set_TasaOCuota(QString());  // concept level: non-empty only
    EXPECT_EQ(trasladoC->Get_TasaOCuota(), QStringLiteral("0.160000"));

    TXMLTraslado *traslado = c->Get_Impuestos()->Get_Traslados()->Add();
    // The rule differs between attributes of one element. Both receive a value and then an empty
    // text: the rate ends up present and empty, while the amount keeps "16.00".
    traslado->Set_TasaOCuota(QStringLiteral("0.160000"));
    traslado->Set_Importe(QStringLiteral("16.00"));
    traslado->Set_TasaOCuota(QString());  // document level: always
    traslado->Set_Importe(QString());
    EXPECT_EQ(traslado->XML(), QStringLiteral("<cfdi:Traslado xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
                                              "TasaOCuota=\"\" Importe=\"16.00\"/>"));
    c->Get_Impuestos()->Set_TotalImpuestosTrasladados(QString());
    EXPECT_FALSE(c->Get_Impuestos()->HasAttribute(QStringLiteral("TotalImpuestosTrasladados")));

    TXMLRetencion *retencion = c->Get_Impuestos()->Get_Retenciones()->Add();
    retencion->Set_impuesto(QStringLiteral("IVA"));
    EXPECT_EQ(retencion->Get_Impuesto(), QString());

    // Property-tax accounts: the single accessor and the list reach the same children.
    concepto->Get_CuentaPredial()->Set_Numero(QStringLiteral("123"));
    concepto->Get_CuentaPredialList()->Add()->Set_Numero(QStringLiteral("456"));
    // An assertion that stops the test, because the next checks index items 0 and 1. The single
    // accessor created the first account, "123", and the list then appended "456" beside it.
    ASSERT_EQ(concepto->Get_CuentaPredialList()->Count(), 2);
    EXPECT_EQ(concepto->Get_CuentaPredialList()->Get_CuentaPredial(0)->Get_Numero(), QStringLiteral("123"));
    EXPECT_TRUE(qv::xml::IsA<TXMLCuentaPredial>(concepto->Get_CuentaPredialList()->Get_CuentaPredial(1)));

    // A part is an item of the concept's list and at the same time a container for its own customs
    // entries. Add and Count on it concern those entries, and its attributes are unaffected.
    TXMLParte *parte = concepto->Get_Parte()->Add();
    parte->Set_Descripcion(QStringLiteral("pieza"));
    parte->Add()->Set_NumeroPedimento(QStringLiteral("21  47  3807  8003832"));
    // An entry with no attributes still counts as an item, which brings the count to 2.
    parte->Add();
    EXPECT_EQ(parte->Count(), 2);
    EXPECT_EQ(parte->Get_InformacionAduanera(0)->Get_NumeroPedimento(), QStringLiteral("21  47  3807  8003832"));
    EXPECT_EQ(parte->Get_Descripcion(), QStringLiteral("pieza"));
}

TEST(Comprobante, ComplementChildrenArePlainNodesInDocumentOrder) {
    TXMLDocument doc;
    TXMLComprobante *c = load4(
        doc,
        QStringLiteral(
            "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"><cfdi:Complemento>"
            "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\"/>"
            "<pago20:Pagos xmlns:pago20=\"http://www.sat.gob.mx/Pagos20\"/></cfdi:Complemento></cfdi:Comprobante>"));
    TXMLComplemento *complemento = c->Get_Complemento();
    TXMLDocument other;
    other.LoadFromXML(QStringLiteral("<implocal:ImpuestosLocales xmlns:implocal=\"http://www.sat.gob.mx/implocal\"/>"));
    // The element comes from a second document. It lands after the two that were loaded, under its
    // own prefix.
    complemento->ChildNodes().Add(other.DocumentElement());
    EXPECT_EQ(childNames(complemento),
              (QStringList{QStringLiteral("tfd:TimbreFiscalDigital"), QStringLiteral("pago20:Pagos"),
                           QStringLiteral("implocal:ImpuestosLocales")}));
    // typeid on the dereferenced node compares the exact runtime class, so a class derived from
    // TXMLNode would fail here.
    EXPECT_EQ(typeid(*complemento->ChildNodes().Nodes(0)), typeid(TXMLNode));
}

// Collection operations on containers and hosted lists, over one starting
// document whose "Conceptos" holds a comment before its two items.
TEST(Comprobante, CollectionOperations) {
    // Under "Conceptos" the child nodes are the comment (0), A (1) and B (2), while the items are
    // A (0) and B (1). Insert takes a node position, so 0 to 3 are accepted. Get_Concepto and
    // Delete take an item position, so 0 and 1 are.
    const QString start = QStringLiteral(
        "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"><cfdi:Emisor/><cfdi:Conceptos><!--n-->"
        "<cfdi:Concepto Descripcion=\"A\"/><cfdi:Concepto Descripcion=\"B\"/></cfdi:Conceptos></cfdi:Comprobante>");
    struct Case {
        const char *name;
        std::function<void(TXMLComprobante *)> action;
        const char *expected;  // the root's XML after the action, or the error text
    };
    // Marks the new item with "N" so that its place can be read from the expected text.
    auto nuevo = [](TXMLConcepto *c) { c->Set_Descripcion(QStringLiteral("N")); };
    const Case cases[] = {
        {"Add appends after the last item", [&](TXMLComprobante *c) { nuevo(c->Get_Conceptos()->Add()); },
         "<cfdi:Emisor/><cfdi:Conceptos><!--n--><cfdi:Concepto Descripcion=\"A\"/><cfdi:Concepto Descripcion=\"B\"/>"
         "<cfdi:Concepto Descripcion=\"N\"/></cfdi:Conceptos>"},
        {"Insert 0 counts every child node", [&](TXMLComprobante *c) { nuevo(c->Get_Conceptos()->Insert(0)); },
         "<cfdi:Emisor/><cfdi:Conceptos><cfdi:Concepto Descripcion=\"N\"/><!--n--><cfdi:Concepto Descripcion=\"A\"/>"
         "<cfdi:Concepto Descripcion=\"B\"/></cfdi:Conceptos>"},
        {"Insert 2 goes before the second item", [&](TXMLComprobante *c) { nuevo(c->Get_Conceptos()->Insert(2)); },
         "<cfdi:Emisor/><cfdi:Conceptos><!--n--><cfdi:Concepto Descripcion=\"A\"/><cfdi:Concepto Descripcion=\"N\"/>"
         "<cfdi:Concepto Descripcion=\"B\"/></cfdi:Conceptos>"},
        {"Insert at the child count appends", [&](TXMLComprobante *c) { nuevo(c->Get_Conceptos()->Insert(3)); },
         "<cfdi:Emisor/><cfdi:Conceptos><!--n--><cfdi:Concepto Descripcion=\"A\"/><cfdi:Concepto Descripcion=\"B\"/>"
         "<cfdi:Concepto Descripcion=\"N\"/></cfdi:Conceptos>"},
        {"Insert past the child count", [&](TXMLComprobante *c) { c->Get_Conceptos()->Insert(4); },
         "List index out of bounds (4)"},
        {"Insert at a negative index", [&](TXMLComprobante *c) { c->Get_Conceptos()->Insert(-1); },
         "List index out of bounds (-1)"},
        {"Item at the count", [&](TXMLComprobante *c) { c->Get_Conceptos()->Get_Concepto(2); },
         "List index out of bounds (2)"},
        {"Item at -1", [&](TXMLComprobante *c) { c->Get_Conceptos()->Get_Concepto(-1); },
         "List index out of bounds (-1)"},
        {"Item of an empty hosted list",
         [&](TXMLComprobante *c) { c->Get_CfdiRelacionadosList()->Get_CfdiRelacionados(0); },
         "List index out of bounds (0)"},
        {"Delete removes one item", [&](TXMLComprobante *c) { c->Get_Conceptos()->Delete(0); },
         "<cfdi:Emisor/><cfdi:Conceptos><!--n--><cfdi:Concepto Descripcion=\"B\"/></cfdi:Conceptos>"},
        {"Remove takes an item node",
         [&](TXMLComprobante *c) {
             TXMLConceptos *conceptos = c->Get_Conceptos();
             // Remove returns the position among the items: B gives 1, although it is child node
             // 2. A node that is not an item gives -1 and stays where it is.
             EXPECT_EQ(conceptos->Remove(conceptos->Get_Concepto(1)), 1);
             EXPECT_EQ(conceptos->Remove(c->Get_Emisor()), -1);
         },
         "<cfdi:Emisor/><cfdi:Conceptos><!--n--><cfdi:Concepto Descripcion=\"A\"/></cfdi:Conceptos>"},
        {"Clear keeps what is not an item", [&](TXMLComprobante *c) { c->Get_Conceptos()->Clear(); },
         "<cfdi:Emisor/><cfdi:Conceptos><!--n--></cfdi:Conceptos>"},
        {"Hosted list Add appends to the root",
         [&](TXMLComprobante *c) { c->Get_CfdiRelacionadosList()->Add()->Set_TipoRelacion(QStringLiteral("04")); },
         "<cfdi:Emisor/><cfdi:Conceptos><!--n--><cfdi:Concepto Descripcion=\"A\"/><cfdi:Concepto Descripcion=\"B\"/>"
         "</cfdi:Conceptos><cfdi:CfdiRelacionados TipoRelacion=\"04\"/>"},
        {"Hosted list Insert counts the root's children",
         [&](TXMLComprobante *c) {
             // The root holds the issuer (0) and the concepts (1), so position 1 falls between
             // them. The next insert at 0 goes before the issuer and pushes this element to second
             // place in the list.
             c->Get_CfdiRelacionadosList()->Insert(1)->Set_TipoRelacion(QStringLiteral("01"));
             c->Get_CfdiRelacionadosList()->Insert(0)->Set_TipoRelacion(QStringLiteral("07"));
             EXPECT_EQ(c->Get_CfdiRelacionadosList()->Get_CfdiRelacionados(1)->Get_TipoRelacion(),
                       QStringLiteral("01"));
             // With several such elements the single accessor takes the first in document order,
             // here the one inserted last.
             EXPECT_EQ(c->Get_CfdiRelacionados()->Get_TipoRelacion(), QStringLiteral("07"));
         },
         "<cfdi:CfdiRelacionados TipoRelacion=\"07\"/><cfdi:Emisor/><cfdi:CfdiRelacionados TipoRelacion=\"01\"/>"
         "<cfdi:Conceptos><!--n--><cfdi:Concepto Descripcion=\"A\"/><cfdi:Concepto "
         "Descripcion=\"B\"/></cfdi:Conceptos>"},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        // A new document for each case, so no action sees the result of an earlier one.
        TXMLDocument doc;
        TXMLComprobante *c = load4(doc, start);
        const QString error = errorOf([&] { tc.action(c); });
        const QString expected = QString::fromUtf8(tc.expected);
        // The first character decides how a case is read: "<" means the children expected inside
        // the root, whose tags are added below, and anything else is the expected error text.
        if (expected.startsWith(QLatin1Char('<'))) {
            EXPECT_EQ(error, QStringLiteral("(sin error)"));
            EXPECT_EQ(c->XML(), QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\">") +
                                    expected + QStringLiteral("</cfdi:Comprobante>"));
        } else {
            EXPECT_EQ(error, expected);
            EXPECT_EQ(c->XML(), start);  // a failed operation changes nothing
        }
    }
}
