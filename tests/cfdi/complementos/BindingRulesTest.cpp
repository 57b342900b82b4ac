// Typed values, document functions and the order of children of the
// complement bindings.

#include "ComplementosTestSupport.h"

#include "cfdi/bindings/AddendaReverse_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/Divisas_Intf.h"
#include "cfdi/bindings/Donat_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "cfdi/bindings/iedu_Intf.h"
#include "cfdi/bindings/psgecfd_Intf.h"
#include "cfdi/bindings/reversexsd.h"

#include <gtest/gtest.h>

using namespace complementos_test;

namespace {

namespace p20 = ComplementoPagos_Intf2;
namespace p10 = ComplementoPagos_Intf;
namespace cce = ComplementoComExterior_Intf;
namespace np = NotariosPublicos_Intf;
namespace det = detallista_Intf;
namespace rev = reversexsd;

// The exact message for reading an absent value as an integer. It is compared whole, so any change
// in its wording breaks the integer and addenda tests.
const QString kNulo = QStringLiteral("Could not convert variant of type (Null) into type (Integer)");

// Starts a new complement in the holder and returns it. The parameter is a non-const reference, so
// the holder must be a lasting object and not a temporary; the complement returned is still held
// by it after the call.
template <class Holder>
auto *nuevo(Holder &h) {
    h.Nuevo();
    return h.Complemento;
}
// The same for the addenda, which needs its own function because its holder keeps the root in
// Addenda and not in Complemento.
rev::IXMLDSCargaRemisionProv *nuevaAddenda() {
    auto &h = AddendaReverse_Obj::AddendaReverse();
    h.Nuevo();
    return h.Addenda;
}

// One integer attribute with its typed accessors behind a common signature, so that a single loop
// can test classes from different bindings.
struct Entero {
    const char *nombre;
    // A function and not a node, because rows share holders: both ComplementoComExt rows start a
    // new complement in the same one. The node is made when the loop reaches the row, not while
    // the table is filled.
    std::function<TXMLNode *()> nodo;
    std::function<void(TXMLNode *, int)> escribe;
    std::function<int(TXMLNode *)> lee;
    // The attribute's name in the XML, used to look past the typed accessors at the stored text.
    QString xml;
    // False where writing 0 leaves the attribute as it was: absent if it was absent, still 7 if it
    // held 7.
    bool ceroSeEscribe;
};

// Nombre is pasted into Set_ and Get_ and also turned into the attribute's name, so accessor and
// attribute must be spelled alike, case included. Clase is the target of an unchecked static_cast,
// so Nodo must yield exactly that class or one derived from it. The lambdas capture nothing, so
// Nodo may use only functions and static or global objects.
#define ENTERO(Nodo, Clase, Nombre, Cero)                                                               \
    Entero {                                                                                            \
#Clase "." #Nombre, []() -> TXMLNode * { return Nodo; },                                              \
            [](TXMLNode *n, int v) { static_cast<Clase *>(n)->Set_##Nombre(v); },                            \
            [](TXMLNode *n) { return static_cast<Clase *>(n)->Get_##Nombre(); }, QStringLiteral(#Nombre), Cero \
    }

}  // namespace

TEST(BindingRules, IntegerAttributes) {
    // Static because the captureless lambda made by ENTERO could not name an ordinary local. Its
    // row clears it first, and the extra parentheses around that row's node keep the comma from
    // splitting the macro argument.
    static TXMLDocument psgecfd;
    const Entero casos[] = {
        ENTERO(nuevo(ComplementoPagos_Obj2::ComplementoPagos2())->Get_Pago()->Add()->Get_DoctoRelacionado()->Add(),
               p20::TXMLDoctoRelacionado, NumParcialidad, true),
        ENTERO(nuevo(ComplementoPagos_Obj::ComplementoPagos())->Add()->Get_DoctoRelacionado()->Add(),
               p10::TXMLDoctoRelacionado, NumParcialidad, true),
        ENTERO(nuevo(ComplementoComExt_Obj::ComplementoComExt()), cce::TXMLComercioExterior, CertificadoOrigen, true),
        ENTERO(nuevo(ComplementoComExt_Obj::ComplementoComExt()), cce::TXMLComercioExterior, Subdivision, true),
        ENTERO(nuevo(NotariosPublicos_Obj::NotariosPublicos())->Get_DatosOperacion(), np::TXMLDatosOperacion,
               NumInstrumentoNotarial, true),
        ENTERO(nuevo(NotariosPublicos_Obj::NotariosPublicos())->Get_DatosNotario(), np::TXMLDatosNotario, NumNotaria,
               true),
        ENTERO((psgecfd.Clear(), psgecfd_Intf::GetPrestadoresDeServiciosDeCFD(psgecfd)),
               psgecfd_Intf::TXMLPrestadoresDeServiciosDeCFD, noAutorizacion, true),
        ENTERO(nuevo(detallista_Obj::Detallista())->Get_lineItem()->Add(), det::TXMLLineItem, number, false),
    };
    // The steps build on each other on one node: absent, 0, 7, 0, -3, null, text. Reordering them
    // changes what the later checks prove.
    for (const Entero &c : casos) {
        SCOPED_TRACE(c.nombre);
        TXMLNode *n = c.nodo();
        // No default value: an absent attribute cannot be read as a number.
        EXPECT_EQ(errorOf([&] { c.lee(n); }), kNulo);
        c.escribe(n, 0);
        // First zero, on an absent attribute: most rows now hold "0", while the line item's number
        // is still absent, not empty.
        EXPECT_EQ(n->GetAttribute(c.xml), c.ceroSeEscribe ? std::optional<QString>(QStringLiteral("0")) : std::nullopt);
        c.escribe(n, 7);
        EXPECT_EQ(n->GetAttribute(c.xml), QStringLiteral("7"));
        c.escribe(n, 0);
        // Second zero, this time over a 7: it either replaces it or, for the line item's number,
        // is ignored and 7 is read back.
        EXPECT_EQ(c.lee(n), c.ceroSeEscribe ? 0 : 7);
        // A negative number is written in every row, so the line item's setter holds back zero and
        // not everything below one.
        c.escribe(n, -3);
        EXPECT_EQ(n->GetAttribute(c.xml), QStringLiteral("-3"));
        EXPECT_EQ(c.lee(n), -3);
        // Setting the attribute to a null string brings back the same error as an attribute that
        // was never written.
        n->SetAttribute(c.xml, QString());
        EXPECT_EQ(errorOf([&] { c.lee(n); }), kNulo);
        n->SetAttribute(c.xml, QStringLiteral("tres"));
        // Text that is no number fails with a message naming the String type, which tells it apart
        // from the Null case; only the beginning is compared.
        EXPECT_TRUE(errorOf([&] { c.lee(n); }).startsWith(QLatin1String("Could not convert variant of type (String)")));
    }
}

// "noAutorizacion" is a number for the service providers and a text for the donees.
TEST(BindingRules, ReadOnlyComplementsKeepTheirNamesAndTypes) {
    // One document is loaded three times; each bound node is used before the next load replaces
    // the content.
    TXMLDocument doc;
    doc.LoadFromXML(QStringLiteral("<PrestadoresDeServiciosDeCFD nombre=\"PAC\" noAutorizacion=\"123\"/>"));
    // Compared with an int here and with a string two statements below, so a change of either
    // return type would stop this from compiling or passing. The root has no namespace and still
    // binds.
    EXPECT_EQ(psgecfd_Intf::GetPrestadoresDeServiciosDeCFD(doc)->Get_noAutorizacion(), 123);
    doc.LoadFromXML(QStringLiteral("<d:Donatarias xmlns:d=\"http://www.sat.gob.mx/donat\" noAutorizacion=\"123\"/>"));
    EXPECT_EQ(Donat_Intf::GetDonatarias(doc)->Get_noAutorizacion(), QStringLiteral("123"));
    doc.LoadFromXML(
        QStringLiteral("<iedu:instEducativas xmlns:iedu=\"http://www.sat.gob.mx/iedu\" version=\"1.0\" "
                       "CURP=\"X\"/>"));
    iedu_Intf::IXMLInstEducativas *iedu = iedu_Intf::GetInstEducativas(doc);
    EXPECT_EQ(iedu->Get_CURP(), QStringLiteral("X"));
    EXPECT_EQ(iedu->Get_version(), QStringLiteral("1.0"));
    // The attribute is lower-case "version"; names are matched by case, and reading it has not
    // added a capitalised twin.
    EXPECT_FALSE(iedu->HasAttribute(QStringLiteral("Version")));
}

namespace {

// One document function with a root it must accept and one it must refuse.
struct Enlace {
    const char *nombre;
    // The functions return different classes, so each row converts its result to the common
    // TXMLNode pointer.
    std::function<TXMLNode *(TXMLDocument &)> liga;
    QString bueno;  // binds (another prefix, or another namespace where any is accepted)
    QString malo;   // does not bind
};

// Each of these two roots is the good case of one payment binding and the bad case of the other.
// Both are named Pagos and differ in namespace, so the name alone cannot decide; the prefix "p"
// shows that the prefix does not count either.
const QString kPagos20Otro =
    QStringLiteral("<p:Pagos xmlns:p=\"http://www.sat.gob.mx/Pagos20\" Version=\"2.0\"><p:Pago/></p:Pagos>");
const QString kPagos10 = QStringLiteral("<pago10:Pagos xmlns:pago10=\"http://www.sat.gob.mx/Pagos\" Version=\"1.0\"/>");

}  // namespace

TEST(BindingRules, DocumentFunctionsBindOnlyTheirOwnRoot) {
    // The bad roots miss by one thing where possible: another namespace for ComercioExterior,
    // NotariosPublicos and Divisas, only the case of the first letter for detallista and
    // Donatarias, and no namespace at all for DSCargaRemisionProv and instEducativas.
    const Enlace casos[] = {
        {"GetPagos 2.0", [](TXMLDocument &d) -> TXMLNode * { return p20::GetPagos(d); }, kPagos20Otro, kPagos10},
        {"GetPagos 1.0", [](TXMLDocument &d) -> TXMLNode * { return p10::GetPagos(d); }, kPagos10, kPagos20Otro},
        {"GetComercioExterior", [](TXMLDocument &d) -> TXMLNode * { return cce::GetComercioExterior(d); },
         QStringLiteral("<c:ComercioExterior xmlns:c=\"http://www.sat.gob.mx/ComercioExterior11\"/>"),
         QStringLiteral("<c:ComercioExterior xmlns:c=\"http://www.sat.gob.mx/ComercioExterior20\"/>")},
        {"GetNotariosPublicos", [](TXMLDocument &d) -> TXMLNode * { return np::GetNotariosPublicos(d); },
         QStringLiteral("<NotariosPublicos xmlns=\"http://www.sat.gob.mx/notariospublicos\"/>"),
         QStringLiteral("<NotariosPublicos xmlns=\"http://www.sat.gob.mx/otro\"/>")},
        {"GetImpuestosLocales",
         [](TXMLDocument &d) -> TXMLNode * { return ImpuestoLocal_Intf::GetImpuestosLocales(d); },
         QStringLiteral("<x:ImpuestosLocales xmlns:x=\"http://www.sat.gob.mx/implocal\"/>"), kPagos10},
        {"Getdetallista", [](TXMLDocument &d) -> TXMLNode * { return det::Getdetallista(d); },
         QStringLiteral("<detallista xmlns=\"http://www.sat.gob.mx/detallista\"/>"),
         QStringLiteral("<Detallista xmlns=\"http://www.sat.gob.mx/detallista\"/>")},
        {"GetDSCargaRemisionProv", [](TXMLDocument &d) -> TXMLNode * { return rev::GetDSCargaRemisionProv(d); },
         QStringLiteral("<r:DSCargaRemisionProv xmlns:r=\"http://www.example.invalid/DSCargaRemisionProv.xsd\"/>"),
         QStringLiteral("<DSCargaRemisionProv/>")},
        {"GetPrestadoresDeServiciosDeCFD",
         [](TXMLDocument &d) -> TXMLNode * { return psgecfd_Intf::GetPrestadoresDeServiciosDeCFD(d); },
         QStringLiteral("<p:PrestadoresDeServiciosDeCFD xmlns:p=\"http://www.sat.gob.mx/psgecfd\"/>"),
         QStringLiteral("<Donatarias/>")},
        {"GetDonatarias", [](TXMLDocument &d) -> TXMLNode * { return Donat_Intf::GetDonatarias(d); },
         QStringLiteral("<Donatarias version=\"1.1\"/>"), QStringLiteral("<donatarias/>")},
        {"GetInstEducativas", [](TXMLDocument &d) -> TXMLNode * { return iedu_Intf::GetInstEducativas(d); },
         QStringLiteral("<i:instEducativas xmlns:i=\"http://www.sat.gob.mx/iedu\"/>"),
         QStringLiteral("<instEducativas/>")},
        {"GetDivisas", [](TXMLDocument &d) -> TXMLNode * { return Divisas_Intf::GetDivisas(d); },
         QStringLiteral("<divisas:Divisas xmlns:divisas=\"http://www.sat.gob.mx/divisas\"/>"),
         QStringLiteral("<divisas:Divisas xmlns:divisas=\"http://www.sat.gob.mx/Divisas2\"/>")},
    };
    for (const Enlace &c : casos) {
        SCOPED_TRACE(c.nombre);
        TXMLDocument doc;
        doc.LoadFromXML(c.bueno);
        EXPECT_NE(c.liga(doc), nullptr);
        // Loaded into the document that has just been bound, so the refusal also shows that the
        // earlier binding does not carry over to new content.
        doc.LoadFromXML(c.malo);
        EXPECT_EQ(errorOf([&] { c.liga(doc); }), QStringLiteral("Interface not supported"));
    }
}

TEST(BindingRules, AnEmptyDocumentGetsTheRootOfTheBinding) {
    TXMLDocument doc;
    // With no root present, the document function creates one instead of refusing. The root
    // declares its namespace as the default one, without a prefix.
    EXPECT_EQ(np::GetNotariosPublicos(doc)->XML(),
              QStringLiteral("<NotariosPublicos xmlns=\"http://www.sat.gob.mx/notariospublicos\"/>"));
    // Unprefixed roots give unprefixed children.
    np::GetNotariosPublicos(doc)->Get_DatosNotario();
    // The second call bound the root made by the first; the child hangs from that same element and
    // takes no prefix.
    EXPECT_EQ(childNames(doc.DocumentElement()), QStringList{QStringLiteral("DatosNotario")});
    // Without this the next function would meet the notary root and not an empty document.
    doc.Clear();
    EXPECT_EQ(Donat_Intf::GetDonatarias(doc)->XML(), QStringLiteral("<Donatarias/>"));
}

// Children stand in the order in which they were first reached: the windows
// reach them in schema order, and whatever reaches them otherwise gets
// another order (which the schemas then refuse).
TEST(BindingRules, ChildrenStandInTheOrderTheyWereFirstReached) {
    // Nuevo gives a prefixed root, so the children expected here carry "notariospublicos:", unlike
    // those of the previous test.
    np::IXMLNotariosPublicos *n = nuevo(NotariosPublicos_Obj::NotariosPublicos());
    n->Get_DatosNotario();
    n->Get_DatosOperacion();
    n->Get_DatosNotario();
    // DatosNotario was reached twice but appears once and in first place: a later call finds the
    // existing element and neither adds nor moves it.
    EXPECT_EQ(childNames(n), (QStringList{QStringLiteral("notariospublicos:DatosNotario"),
                                          QStringLiteral("notariospublicos:DatosOperacion")}));
    np::IXMLDatosEnajenante *e = n->Get_DatosEnajenante();
    e->Get_DatosUnEnajenante();
    e->Get_DatosEnajenantesCopSC();
    EXPECT_EQ(childNames(e), (QStringList{QStringLiteral("notariospublicos:DatosUnEnajenante"),
                                          QStringLiteral("notariospublicos:DatosEnajenantesCopSC")}));

    // Single children and list items mix here. ImpuestosP is created once and found again
    // afterwards, whereas each Add appends a new DoctoRelacionado at the end, so the second one
    // lands after ImpuestosP and not beside the first.
    p20::IXMLPago *p = nuevo(ComplementoPagos_Obj2::ComplementoPagos2())->Get_Pago()->Add();
    p->Get_DoctoRelacionado()->Add();
    p->Get_ImpuestosP()->Get_TrasladosP();
    p->Get_ImpuestosP()->Get_RetencionesP();
    p->Get_DoctoRelacionado()->Add();
    EXPECT_EQ(childNames(p),
              (QStringList{QStringLiteral("pago20:DoctoRelacionado"), QStringLiteral("pago20:ImpuestosP"),
                           QStringLiteral("pago20:DoctoRelacionado")}));
    EXPECT_EQ(childNames(p->Get_ImpuestosP()),
              (QStringList{QStringLiteral("pago20:TrasladosP"), QStringLiteral("pago20:RetencionesP")}));

    // Get_Mercancias creates its element just by being called; Propietario is a list and gets its
    // element from Add.
    cce::IXMLComercioExterior *ce = nuevo(ComplementoComExt_Obj::ComplementoComExt());
    ce->Get_Mercancias();
    ce->Get_Propietario()->Add();
    EXPECT_EQ(childNames(ce), (QStringList{QStringLiteral("cce11:Mercancias"), QStringLiteral("cce11:Propietario")}));
    // Three addresses of one shape, three classes.
    EXPECT_NE(dynamic_cast<cce::TXMLDomicilio *>(static_cast<TXMLNode *>(ce->Get_Emisor()->Get_Domicilio())), nullptr);
    // Going through TXMLNode makes dynamic_cast look at the object's real class: the receiver's
    // address is not the class used for the issuer, even though the element has the same name.
    EXPECT_EQ(dynamic_cast<cce::TXMLDomicilio *>(static_cast<TXMLNode *>(ce->Get_Receptor()->Get_Domicilio())),
              nullptr);

    // In the addenda these values are child elements and not attributes, so the order of the
    // setter calls is the order in the document.
    rev::IXMLRemision *r = nuevaAddenda()->Get_Remision()->Add();
    r->Set_Remision(QStringLiteral("R-1"));
    r->Set_Proveedor(3);
    EXPECT_EQ(childNames(r), (QStringList{QStringLiteral("Remision"), QStringLiteral("Proveedor")}));
}

TEST(BindingRules, DetallistaTextChildrenAndOwnTexts) {
    // The whole test works on this one complement, and the later checks on order rely on the
    // children created by the earlier ones.
    det::IXMLDetallista *d = nuevo(detallista_Obj::Detallista());
    // A read reaches, and so creates, the child; an empty write does not.
    det::IXMLRequestForPaymentIdentification *rp = d->Get_requestForPaymentIdentification();
    // Count stays 0 after the null write and becomes 1 after the read below. The write of INVOICE
    // then reuses that child, so the count is still 1.
    rp->Set_entityType(QString());
    EXPECT_EQ(rp->ChildNodes().Count(), 0);
    EXPECT_EQ(rp->Get_entityType(), QString());
    ASSERT_NE(rp->ChildNodes().FindNode(QStringLiteral("entityType")), nullptr);
    rp->Set_entityType(QStringLiteral("INVOICE"));
    EXPECT_EQ(rp->Get_entityType(), QStringLiteral("INVOICE"));
    EXPECT_EQ(rp->ChildNodes().Count(), 1);

    // An attribute and an own text on one element.
    det::IXMLReferenceIdentification_1 *ai = d->Get_AdditionalInformation()->Add();
    ai->Set_type(QStringLiteral("ATZ"));
    ai->SetText(QStringLiteral("27534"));
    // The XML of a single element includes the declaration of its prefix, so the expected text
    // carries xmlns although the test never sets it.
    EXPECT_EQ(ai->XML(), QStringLiteral("<detallista:referenceIdentification "
                                        "xmlns:detallista=\"http://www.sat.gob.mx/detallista\" type=\"ATZ\">27534"
                                        "</detallista:referenceIdentification>"));

    // The binding writes no value of its own.
    d->Set_documentStructureVersion(QStringLiteral("AMC8.1"));
    d->Set_documentStatus(QStringLiteral("ORIGINAL"));
    // Two attributes were set and two others are checked to be missing; callers have to write type
    // and contentVersion themselves.
    EXPECT_FALSE(d->HasAttribute(QStringLiteral("type")));
    EXPECT_FALSE(d->HasAttribute(QStringLiteral("contentVersion")));

    // A line item put first with Insert goes before the header elements.
    det::IXMLLineItem *li = d->Get_lineItem()->Insert(0);
    // By now the complement already has children, so being First shows that Insert(0) counts among
    // all of them and not only among line items.
    EXPECT_EQ(d->ChildNodes().First(), li);
    EXPECT_EQ(d->Get_lineItem()->Get_lineItem(0), li);
    // A new line item starts bare: no number and no child until a setter or getter reaches one.
    EXPECT_EQ(li->AttributeCount(), 0);
    EXPECT_EQ(li->ChildNodes().Count(), 0);
    // Six "Amount" elements of one name, each under its own parent.
    li->Get_netPrice()->Set_Amount(QStringLiteral("1"));
    li->Get_grossPrice()->Set_Amount(QStringLiteral("2"));
    li->Get_grossPrice()->Set_Amount(QStringLiteral("3"));
    // The second grossPrice write replaced 2 with 3 in place, so there are still two children, and
    // netPrice kept its 1.
    EXPECT_EQ(childNames(li),
              (QStringList{QStringLiteral("detallista:netPrice"), QStringLiteral("detallista:grossPrice")}));
    EXPECT_EQ(li->Get_netPrice()->Get_Amount(), QStringLiteral("1"));
    EXPECT_EQ(li->Get_grossPrice()->Get_Amount(), QStringLiteral("3"));
}

TEST(BindingRules, DetallistaElementsThatHoldMoreThanOneText) {
    auto &h = detallista_Obj::Detallista();
    // Loaded from text with the prefix "d", to test elements in a shape the setters would not
    // produce: the first ReferenceDate holds an element where a text is expected.
    h.CargarXML(
        QStringLiteral("<d:detallista xmlns:d=\"http://www.sat.gob.mx/detallista\" documentStatus=\"ORIGINAL\">"
                       "<d:orderIdentification><d:ReferenceDate><d:x/></d:ReferenceDate></d:orderIdentification>"
                       "<d:deliveryNote><d:ReferenceDate>2017-05-01</d:ReferenceDate></d:deliveryNote>"
                       "</d:detallista>"));
    det::IXMLOrderIdentification *oi = h.Complemento->Get_orderIdentification();
    const QString error = QStringLiteral("Element does not contain a single text node");
    // Reading and writing a value both fail on such an element. The null write further down passes
    // because it leaves the element alone.
    EXPECT_EQ(errorOf([&] { oi->Get_ReferenceDate(); }), error);
    EXPECT_EQ(errorOf([&] { oi->Set_ReferenceDate(QStringLiteral("2017-04-30")); }), error);
    EXPECT_EQ(errorOf([&] { oi->Set_ReferenceDate(QString()); }), QStringLiteral("(sin error)"));
    // An empty write keeps what the complement holds.
    h.Complemento->Set_documentStatus(QString());
    EXPECT_EQ(h.Complemento->Get_documentStatus(), QStringLiteral("ORIGINAL"));
    // Names keep their case: "deliveryNote" is not the element "DeliveryNote".
    EXPECT_EQ(h.Complemento->Get_DeliveryNote()->Get_ReferenceDate(), QString());
    // The getter found no "DeliveryNote" and created one at the end, which is why its date reads
    // empty and not 2017-05-01. The new element takes the prefix of the loaded document, "d:".
    EXPECT_EQ(childNames(h.Complemento).last(), QStringLiteral("d:DeliveryNote"));
}

// Covers booleans and integers stored as the text of child elements, and what reading or blanking
// such a child leaves behind.
TEST(BindingRules, ReverseTypedTexts) {
    rev::IXMLDSCargaRemisionProv *raiz = nuevaAddenda();
    rev::IXMLRemision *r = raiz->Get_Remision()->Add();
    r->Set_CumpleReqFiscales(true);
    // Booleans are stored with a capital letter, "True" and "False"; the stored text is checked
    // apart from the getter because whoever receives the document sees that spelling.
    EXPECT_EQ(r->ChildNodes().FindNode(QStringLiteral("CumpleReqFiscales"))->Text(), QStringLiteral("True"));
    EXPECT_TRUE(r->Get_CumpleReqFiscales());
    r->Set_CumpleReqFiscales(false);
    EXPECT_EQ(r->ChildNodes().FindNode(QStringLiteral("CumpleReqFiscales"))->Text(), QStringLiteral("False"));
    EXPECT_FALSE(r->Get_CumpleReqFiscales());
    r->Set_Tienda(5);
    r->Set_Consecutivo(-1);
    // The largest 32-bit signed value, to show that the number passes through text and back
    // without loss.
    r->Set_Cita(2147483647);
    EXPECT_EQ(r->ChildNodes().FindNode(QStringLiteral("Tienda"))->Text(), QStringLiteral("5"));
    EXPECT_EQ(r->ChildNodes().FindNode(QStringLiteral("Consecutivo"))->Text(), QStringLiteral("-1"));
    EXPECT_EQ(r->Get_Consecutivo(), -1);
    EXPECT_EQ(r->Get_Cita(), 2147483647);

    // A number that is not there cannot be read; the read leaves the element, empty.
    rev::IXMLPedidos *p = raiz->Get_Pedidos()->Add();
    // The getter creates the missing element before it tries to convert, so the failed read still
    // changes the document.
    EXPECT_EQ(errorOf([&] { p->Get_Proveedor(); }), kNulo);
    ASSERT_NE(p->ChildNodes().FindNode(QStringLiteral("Proveedor")), nullptr);
    EXPECT_EQ(p->ChildNodes().FindNode(QStringLiteral("Proveedor"))->Text(), QString());
    rev::IXMLPedimento *pe = raiz->Get_Pedimento()->Add();
    // Only the start of the message is compared, which leaves the target type open for this
    // getter.
    EXPECT_TRUE(
        errorOf([&] { pe->Get_Aduana(); }).startsWith(QLatin1String("Could not convert variant of type (Null)")));
    pe->Set_FechaPedimento(QString());
    // Unlike the detallista setters, a null write here does leave an element, with empty text;
    // FindNode would otherwise have nothing to return.
    EXPECT_EQ(pe->ChildNodes().FindNode(QStringLiteral("FechaPedimento"))->Text(), QString());
    // The item's "Remision" text is its own child, not the root's items.
    pe->Set_Remision(QStringLiteral("R-7"));
    // Still the single Remision added at the top of the test: the new text went under the
    // Pedimento item, though both elements have the same name.
    EXPECT_EQ(raiz->Get_Remision()->Count(), 1);
    EXPECT_EQ(pe->Get_Remision(), QStringLiteral("R-7"));
}
