// The holders over their real bindings: how a complement is started, loaded
// and appended to a comprobante.

#include "ComplementosTestSupport.h"

#include "cfdi/bindings/AddendaPEPSICO_Obj.h"
#include "cfdi/bindings/AddendaReverse_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "cfdi/bindings/reversexsd.h"

#include <gtest/gtest.h>

using namespace complementos_test;
using cfdv3340::TXMLComprobante;

namespace {

// Exercises the shared holders with real XML: starting an empty root with Nuevo, loading one with
// CargarXML, and attaching the result with AgregarAComprobante. Most cases fill a holder through
// its typed root, append it to a comprobante stripped of complements, and compare the resulting
// attributes, child order or text. Holders keep their content between calls, so a test starts from
// Nuevo or CargarXML and reads the root member again afterwards instead of keeping an old pointer.
const QString kBase40Holders = QStringLiteral("cfdiutils_created-with-discounts-40.xml");
// The schema location the base comprobante starts with, one namespace and schema pair. The tests
// compare the whole attribute against it, so additions as well as their spacing are checked.
const QString kLocation40 =
    QStringLiteral("http://www.sat.gob.mx/cfd/4 http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd");

}  // namespace

// The 2.0 holder is filled between two calls of Nuevo, so an empty result shows that earlier
// content is dropped, not merely that a first start is empty.
TEST(HoldersOverBindings, NuevoGivesAnEmptyRootOfTheBindingWithItsVersion) {
    auto &pagos = ComplementoPagos_Obj2::ComplementoPagos2();
    pagos.Nuevo();
    pagos.Complemento->Get_Totales()->Set_MontoTotalPagos(QStringLiteral("1.00"));
    pagos.Complemento->Get_Pago()->Add()->Set_Monto(QStringLiteral("1.00"));
    pagos.Nuevo();
    // Both "Totales" and the payment are gone, and what remains is the namespace declaration and
    // the version that Nuevo writes by itself.
    EXPECT_EQ(pagos.Complemento->XML(),
              QStringLiteral("<pago20:Pagos xmlns:pago20=\"http://www.sat.gob.mx/Pagos20\" Version=\"2.0\"/>"));
    EXPECT_EQ(pagos.Complemento->Get_Pago()->Count(), 0);

    auto &pagos10 = ComplementoPagos_Obj::ComplementoPagos();
    pagos10.Nuevo();
    EXPECT_EQ(pagos10.Complemento->Get_Version(), QStringLiteral("1.0"));
    EXPECT_EQ(pagos10.Complemento->Count(), 0);

    auto &locales = ImpuestoLocal_Obj::ImpuestoLocal();
    locales.Nuevo();
    // Local taxes spell the attribute in lower case. XML names are case sensitive, so the next
    // check makes sure no second, capitalised one is written.
    EXPECT_EQ(locales.Complemento->Get_version(), QStringLiteral("1.0"));
    EXPECT_FALSE(locales.Complemento->HasAttribute(QStringLiteral("Version")));

    auto &detallista = detallista_Obj::Detallista();
    detallista.Nuevo();
    EXPECT_EQ(detallista.Complemento->AttributeCount(), 1);  // its namespace declaration only
    EXPECT_EQ(detallista.Complemento->Prefix(), QStringLiteral("detallista"));

    auto &reverse = AddendaReverse_Obj::AddendaReverse();
    reverse.Nuevo();
    EXPECT_EQ(reverse.Addenda->XML(),
              QStringLiteral("<DSCargaRemisionProv xmlns=\"http://www.example.invalid/DSCargaRemisionProv.xsd\"/>"));
}

// The engine hands a holder the XML of a complement it found in a
// comprobante; a text of another complement, or no XML at all, fails and
// leaves the holder with what it held.
TEST(HoldersOverBindings, CargarXMLRefusesAnotherComplementAndKeepsTheHeldOne) {
    auto &pagos = ComplementoPagos_Obj2::ComplementoPagos2();
    pagos.CargarXML(
        complementText(QStringLiteral("cfdiutils_created-cfdi40-pago20-valid.xml"), QStringLiteral("Pagos")));
    // Kept to compare identity later: a refused load must leave the same root object in place, not
    // an equal copy.
    ComplementoPagos_Intf2::IXMLPagos *antes = pagos.Complemento;
    const QString pagos10 =
        complementText(QStringLiteral("cfdiutils_pagos10-sample-validacfd01.xml"), QStringLiteral("Pagos"));
    // Both versions have a root with the local name "Pagos", so the holder cannot go by that name
    // alone when it refuses the 1.0 text.
    EXPECT_EQ(errorOf([&] { pagos.CargarXML(pagos10); }), QStringLiteral("Interface not supported"));
    // The tag is cut off, so parsing fails. Only the fact that there is an error is checked, not
    // its wording.
    EXPECT_NE(errorOf([&] { pagos.CargarXML(QStringLiteral("<pago20:Pagos")); }), QStringLiteral("(sin error)"));
    EXPECT_EQ(pagos.Complemento, antes);
    EXPECT_EQ(pagos.Complemento->Get_Totales()->Get_MontoTotalPagos(), QStringLiteral("15000.00"));

    // The 1.0 holder takes the 1.0 text, and a root in another prefix binds the same.
    auto &h10 = ComplementoPagos_Obj::ComplementoPagos();
    // Two replacements are needed. The first changes tags such as "pago10:Pagos", but in the
    // declaration "pago10" is followed by an equals sign and not a colon, so the second has to
    // change it. Without it the prefix "p" would be undeclared. The QString copy is there because
    // replace() works in place and pagos10 is const.
    h10.CargarXML(QString(pagos10)
                      .replace(QStringLiteral("pago10:"), QStringLiteral("p:"))
                      .replace(QStringLiteral("xmlns:pago10"), QStringLiteral("xmlns:p")));
    EXPECT_EQ(h10.Complemento->Get_Pago(0)->Get_DoctoRelacionado()->Count(), 2);
}

// A window appends two complements to one comprobante: each registers its
// schema once, in the order of the calls, and the elements keep that order.
TEST(HoldersOverBindings, TwoComplementsOnOneComprobante) {
    TXMLDocument doc;
    TXMLComprobante *c = baseComprobante(doc, kBase40Holders);
    auto &locales = ImpuestoLocal_Obj::ImpuestoLocal();
    locales.Nuevo();
    locales.Complemento->Set_TotaldeRetenciones(QStringLiteral("0.00"));
    locales.Complemento->Set_TotaldeTraslados(QStringLiteral("0.00"));
    locales.AgregarAComprobante(c);
    auto &notarios = NotariosPublicos_Obj::NotariosPublicos();
    notarios.Nuevo();
    notarios.Complemento->Get_DatosNotario()->Set_NumNotaria(7);
    notarios.AgregarAComprobante(c);

    // The attribute is compared exactly: two spaces come before the local-tax entry and one before
    // the notaries entry.
    EXPECT_EQ(
        *c->GetAttribute(QStringLiteral("xsi:schemaLocation")),
        kLocation40 + QStringLiteral("  http://www.sat.gob.mx/implocal "
                                     "http://www.sat.gob.mx/sitio_internet/cfd/implocal/implocal.xsd"
                                     " http://www.sat.gob.mx/notariospublicos "
                                     "http://www.sat.gob.mx/sitio_internet/cfd/notariospublicos/notariospublicos.xsd"));
    // The two holders differ here: local taxes declare their namespace on the comprobante, while
    // the notaries complement adds no such attribute there.
    EXPECT_EQ(c->GetAttribute(QStringLiteral("xmlns:implocal")), QStringLiteral("http://www.sat.gob.mx/implocal"));
    EXPECT_FALSE(c->HasAttribute(QStringLiteral("xmlns:notariospublicos")));
    EXPECT_EQ(childNames(c->Get_Complemento()), (QStringList{QStringLiteral("implocal:ImpuestosLocales"),
                                                             QStringLiteral("notariospublicos:NotariosPublicos")}));

    // Appended again (a second Nuevo and fill): no second schema entry.
    locales.Nuevo();
    locales.AgregarAComprobante(c);
    EXPECT_EQ(c->GetAttribute(QStringLiteral("xsi:schemaLocation"))->count(QStringLiteral("implocal.xsd")), 1);
    // Only the schema entry is held back the second time. The element itself is appended again and
    // does not replace the first, giving ImpuestosLocales, NotariosPublicos, ImpuestosLocales.
    EXPECT_EQ(c->Get_Complemento()->ChildNodes().Count(), 3);

    // The saved comprobante reads back through the bindings.
    TXMLDocument leido;
    leido.LoadFromXML(doc.SaveToXML());
    // Position 1 is the notaries element, between the two local-tax ones. Its XML is taken as a
    // text of its own for the holder, so it has to carry its namespace declaration.
    TXMLNode *nodo = cfdv3340::GetComprobante4(leido)->Get_Complemento()->ChildNodes().Nodes(1);
    notarios.CargarXML(nodo->XML());
    EXPECT_EQ(notarios.Complemento->Get_DatosNotario()->Get_NumNotaria(), 7);
}

TEST(HoldersOverBindings, ReverseAddendaGoesUnderAddendaAndTouchesNoSchema) {
    using namespace reversexsd;
    TXMLDocument doc;
    TXMLComprobante *c = baseComprobante(doc, kBase40Holders);
    // Taken before the holder is used, so that a namespace declaration or any other attribute
    // added to the comprobante would change the number.
    const int atributos = c->AttributeCount();
    auto &h = AddendaReverse_Obj::AddendaReverse();
    h.Nuevo();
    IXMLPedidos *p = h.Addenda->Get_Pedidos()->Add();
    // In this binding the setters write child elements, not attributes, as the expected text below
    // shows: Proveedor comes first and Remision second, in the order they are set.
    p->Set_Proveedor(4711);
    p->Set_Remision(QStringLiteral("R-100"));
    h.AgregarAComprobante(c);
    EXPECT_EQ(c->AttributeCount(), atributos);
    EXPECT_EQ(*c->GetAttribute(QStringLiteral("xsi:schemaLocation")), kLocation40);
    // The base has its complements removed, so a "Complemento" found here could only have been
    // created while appending the addenda.
    EXPECT_EQ(c->ChildNodes().FindNode(QStringLiteral("Complemento")), nullptr);
    EXPECT_EQ(c->Get_Addenda()->XML(),
              QStringLiteral("<cfdi:Addenda xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\">"
                             "<DSCargaRemisionProv xmlns=\"http://www.example.invalid/DSCargaRemisionProv.xsd\">"
                             "<Pedidos><Proveedor>4711</Proveedor><Remision>R-100</Remision></Pedidos>"
                             "</DSCargaRemisionProv></cfdi:Addenda>"));
}

// Complements written by the windows carry accented names (notaries, foreign
// trade); they reach the comprobante, and its bytes, unchanged.
TEST(HoldersOverBindings, AccentedTextsSurviveTheWayIntoTheComprobante) {
    TXMLDocument doc;
    TXMLComprobante *c = baseComprobante(doc, kBase40Holders);
    auto &h = ComplementoComExt_Obj::ComplementoComExt();
    h.CargarXML(
        QStringLiteral("<cce11:ComercioExterior xmlns:cce11=\"http://www.sat.gob.mx/ComercioExterior11\" "
                       "Version=\"1.1\"><cce11:Emisor><cce11:Domicilio Calle=\"Peñón Ñandú\"/>"
                       "</cce11:Emisor></cce11:ComercioExterior>"));
    // Checked right after loading, so a failure here points to the parsing and one further down to
    // the appending or saving.
    EXPECT_EQ(h.Complemento->Get_Emisor()->Get_Domicilio()->Get_Calle(), QStringLiteral("Peñón Ñandú"));
    h.AgregarAComprobante(c);
    const QByteArray bytes = doc.SaveToXML();
    // The search is for the raw UTF-8 bytes, so letters saved as character references or in
    // another encoding would not match.
    EXPECT_TRUE(bytes.contains(QStringLiteral("Calle=\"Peñón Ñandú\"").toUtf8()));
}

TEST(HoldersOverBindings, PepsicoHolderHoldsNothing) {
    auto &h = AddendaPEPSICO_Obj::AddendaPepsico();
    // Read without calling Nuevo or CargarXML first, so code that uses this holder must expect a
    // null root.
    EXPECT_EQ(h.Addenda, nullptr);
    EXPECT_TRUE(h.XMLDoc.IsEmpty());
}

// The writing protocol of the payment-receipt window: Nuevo, fill, and the
// engine handed to AgregarAComprobante.
TEST(HoldersOverBindings, AgregarAComprobanteTakesTheEngine) {
    TCFD cfd(cfdi40);
    // Copied before appending, because the expected value is the engine's own starting text plus
    // one entry.
    const QString location = *cfd.Comprobante->GetAttribute(QStringLiteral("xsi:schemaLocation"));
    auto &h = ComplementoPagos_Obj2::ComplementoPagos2();
    h.Nuevo();
    h.Complemento->Get_Totales()->Set_MontoTotalPagos(QStringLiteral("100.00"));
    h.AgregarAComprobante(cfd);
    EXPECT_EQ(*cfd.Comprobante->GetAttribute(QStringLiteral("xsi:schemaLocation")),
              location + QStringLiteral(" http://www.sat.gob.mx/Pagos20 "
                                        "http://www.sat.gob.mx/sitio_internet/cfd/Pagos/Pagos20.xsd"));
    EXPECT_EQ(cfd.Comprobante->GetAttribute(QStringLiteral("xmlns:pago20")),
              QStringLiteral("http://www.sat.gob.mx/Pagos20"));
    TXMLNode *pagos = cfd.Comprobante->Get_Complemento()->ChildNodes().First();
    ASSERT_NE(pagos, nullptr);
    EXPECT_EQ(pagos->NodeName(), QStringLiteral("pago20:Pagos"));
    // Read back from the engine's document as the printed representation does.
    ComplementoPagos_Obj2::ComplementoPagos2().CargarXML(pagos->XML());
    EXPECT_EQ(h.Complemento->Get_Totales()->Get_MontoTotalPagos(), QStringLiteral("100.00"));
}
