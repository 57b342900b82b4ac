// Every collection of the complement bindings, checked against one table:
// where Add and Insert put their items, what the items are and what they count.

#include "ComplementosTestSupport.h"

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
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "cfdi/bindings/reversexsd.h"

#include <gtest/gtest.h>

using namespace complementos_test;
using qv::xml::TXMLNodeCollection;

namespace {

namespace p20 = ComplementoPagos_Intf2;
namespace p10 = ComplementoPagos_Intf;
namespace cce = ComplementoComExterior_Intf;
namespace np = NotariosPublicos_Intf;
namespace il = ImpuestoLocal_Intf;
namespace det = detallista_Intf;
namespace rev = reversexsd;

// Runs one set of checks over a table of collections, then tests what the table does not cover:
// several lists sharing one element, insert positions shifted by other children, and lists of
// plain texts. The accessors read the current root from a shared holder on each call, nuevos()
// starts those roots afresh, and casos() supplies the functions that reach a list and add, insert
// or read its items. A test has to call nuevos() before it fetches a root or a list. Throughout,
// an item's index in its list is kept apart from its position among all children of the parent
// element.
p20::IXMLPagos *pagos20() {
    return ComplementoPagos_Obj2::ComplementoPagos2().Complemento;
}
// The 1.0 root is itself the collection of its payments, so callers use Add() and Get_Pago(i)
// directly on it. In 2.0 the root hands out a separate list through Get_Pago().
p10::IXMLPagos *pagos10() {
    return ComplementoPagos_Obj::ComplementoPagos().Complemento;
}
cce::IXMLComercioExterior *comExtCollections() {
    return ComplementoComExt_Obj::ComplementoComExt().Complemento;
}
np::IXMLNotariosPublicos *notariosCollections() {
    return NotariosPublicos_Obj::NotariosPublicos().Complemento;
}
il::IXMLImpuestosLocales *localesCollections() {
    return ImpuestoLocal_Obj::ImpuestoLocal().Complemento;
}
det::IXMLDetallista *detallistaCollections() {
    return detallista_Obj::Detallista().Complemento;
}
// This holder keeps its root in Addenda, where the others above use Complemento.
rev::IXMLDSCargaRemisionProv *remisionesCollections() {
    return AddendaReverse_Obj::AddendaReverse().Addenda;
}

// Starts every holder again, so each case works on an empty complement.
void nuevos() {
    // The accessors above must be called again after this, because Nuevo() gives a holder a new
    // empty root. A root, list or item pointer taken earlier belongs to the former content and
    // must not be carried over.
    ComplementoPagos_Obj2::ComplementoPagos2().Nuevo();
    ComplementoPagos_Obj::ComplementoPagos().Nuevo();
    ComplementoComExt_Obj::ComplementoComExt().Nuevo();
    NotariosPublicos_Obj::NotariosPublicos().Nuevo();
    ImpuestoLocal_Obj::ImpuestoLocal().Nuevo();
    detallista_Obj::Detallista().Nuevo();
    AddendaReverse_Obj::AddendaReverse().Nuevo();
}

// One row of the table. The functions take and return the base types TXMLNodeCollection and
// TXMLNode, so a single loop can drive lists whose classes share no typed Add, Insert or getter.
struct Caso {
    const char *nombre;
    // Held as a function, not a pointer, because nuevos() runs before each case and a pointer
    // stored in the table would refer to an earlier root. For nested lists a call also adds the
    // parents, so two calls give lists of two different parents.
    std::function<TXMLNodeCollection *()> lista;  // reached from the current roots
    std::function<TXMLNode *(TXMLNodeCollection *)> add;
    // The int is a position among all child nodes of the parent, whereas the int taken by item
    // below counts only the items of this list.
    std::function<TXMLNode *(TXMLNodeCollection *, int)> insert;
    std::function<TXMLNode *(TXMLNodeCollection *, int)> item;
    // Not necessarily the root: lists such as RetencionesDR have a container element of their own,
    // while DoctoRelacionado items stand directly in their "Pago".
    QString padre;     // local name of the element the items are children of
    QString etiqueta;  // item tag
};

// Builds a row from an expression and a list type. Lista is pasted into a lambda body, so it is
// evaluated on each call and not when the table is built. Item is joined to Get_, so Pago calls
// Get_Pago(i). Tipo must be the real class of what Lista returns, since static_cast does not check
// it at run time. Padre and Etiqueta must be string literals because QStringLiteral takes nothing
// else.
#define CASO(Nombre, Lista, Tipo, Item, Padre, Etiqueta)                                                      \
    Caso {                                                                                                    \
        Nombre, []() -> TXMLNodeCollection * { return Lista; },                                               \
            [](TXMLNodeCollection *l) -> TXMLNode * { return static_cast<Tipo *>(l)->Add(); },                \
            [](TXMLNodeCollection *l, int i) -> TXMLNode * { return static_cast<Tipo *>(l)->Insert(i); },     \
            [](TXMLNodeCollection *l, int i) -> TXMLNode * { return static_cast<Tipo *>(l)->Get_##Item(i); }, \
            QStringLiteral(Padre), QStringLiteral(Etiqueta)                                                   \
    }

// To cover another collection, add a row here; the loop in the first test picks it up. Rows for
// nested lists start from the root and add each repeated parent on the way, for example a "Pago"
// and then a "DoctoRelacionado" before ImpuestosDR is reached.
const std::vector<Caso> &casos() {
    // Built once, on the first call. This only stores the lambdas, so no holder is touched until a
    // test runs one of them, and the same table stays valid after each nuevos().
    static const std::vector<Caso> todos = {
        // payments 2.0
        CASO("pago20 Pago", pagos20()->Get_Pago(), p20::IXMLPagoList, Pago, "Pagos", "Pago"),
        CASO("pago20 DoctoRelacionado", pagos20()->Get_Pago()->Add()->Get_DoctoRelacionado(),
             p20::IXMLDoctoRelacionadoList, DoctoRelacionado, "Pago", "DoctoRelacionado"),
        CASO("pago20 RetencionesDR",
             pagos20()->Get_Pago()->Add()->Get_DoctoRelacionado()->Add()->Get_ImpuestosDR()->Get_RetencionesDR(),
             p20::IXMLRetencionesDR, RetencionDR, "RetencionesDR", "RetencionDR"),
        CASO("pago20 TrasladosDR",
             pagos20()->Get_Pago()->Add()->Get_DoctoRelacionado()->Add()->Get_ImpuestosDR()->Get_TrasladosDR(),
             p20::IXMLTrasladosDR, TrasladoDR, "TrasladosDR", "TrasladoDR"),
        CASO("pago20 RetencionesP", pagos20()->Get_Pago()->Add()->Get_ImpuestosP()->Get_RetencionesP(),
             p20::IXMLRetencionesP, RetencionP, "RetencionesP", "RetencionP"),
        CASO("pago20 TrasladosP", pagos20()->Get_Pago()->Add()->Get_ImpuestosP()->Get_TrasladosP(), p20::IXMLTrasladosP,
             TrasladoP, "TrasladosP", "TrasladoP"),
        // payments 1.0
        CASO("pago10 Pagos", pagos10(), p10::IXMLPagos, Pago, "Pagos", "Pago"),
        CASO("pago10 DoctoRelacionado", pagos10()->Add()->Get_DoctoRelacionado(), p10::IXMLDoctoRelacionadoList,
             DoctoRelacionado, "Pago", "DoctoRelacionado"),
        CASO("pago10 Impuestos", pagos10()->Add()->Get_Impuestos(), p10::IXMLImpuestosList, Impuestos, "Pago",
             "Impuestos"),
        CASO("pago10 Retenciones", pagos10()->Add()->Get_Impuestos()->Add()->Get_Retenciones(), p10::IXMLRetenciones,
             Retencion, "Retenciones", "Retencion"),
        CASO("pago10 Traslados", pagos10()->Add()->Get_Impuestos()->Add()->Get_Traslados(), p10::IXMLTraslados,
             Traslado, "Traslados", "Traslado"),
        // foreign trade
        CASO("cce11 Propietario", comExtCollections()->Get_Propietario(), cce::IXMLPropietarioList, Propietario,
             "ComercioExterior", "Propietario"),
        CASO("cce11 Destinatario", comExtCollections()->Get_Destinatario(), cce::IXMLDestinatarioList, Destinatario,
             "ComercioExterior", "Destinatario"),
        CASO("cce11 Destinatario/Domicilio", comExtCollections()->Get_Destinatario()->Add(), cce::IXMLDestinatario,
             Domicilio, "Destinatario", "Domicilio"),
        CASO("cce11 Mercancias", comExtCollections()->Get_Mercancias(), cce::IXMLMercancias, Mercancia, "Mercancias",
             "Mercancia"),
        CASO("cce11 Mercancia", comExtCollections()->Get_Mercancias()->Add(), cce::IXMLMercancia,
             DescripcionesEspecificas, "Mercancia", "DescripcionesEspecificas"),
        // notaries
        CASO("notarios DescInmuebles", notariosCollections()->Get_DescInmuebles(), np::IXMLDescInmuebles, DescInmueble,
             "DescInmuebles", "DescInmueble"),
        CASO("notarios DatosEnajenantesCopSC",
             notariosCollections()->Get_DatosEnajenante()->Get_DatosEnajenantesCopSC(), np::IXMLDatosEnajenantesCopSC,
             DatosEnajenanteCopSC, "DatosEnajenantesCopSC", "DatosEnajenanteCopSC"),
        CASO("notarios DatosAdquirientesCopSC",
             notariosCollections()->Get_DatosAdquiriente()->Get_DatosAdquirientesCopSC(),
             np::IXMLDatosAdquirientesCopSC, DatosAdquirienteCopSC, "DatosAdquirientesCopSC", "DatosAdquirienteCopSC"),
        // local taxes
        CASO("implocal RetencionesLocales", localesCollections()->Get_RetencionesLocales(),
             il::IXMLRetencionesLocalesList, RetencionesLocales, "ImpuestosLocales", "RetencionesLocales"),
        CASO("implocal TrasladosLocales", localesCollections()->Get_TrasladosLocales(), il::IXMLTrasladosLocalesList,
             TrasladosLocales, "ImpuestosLocales", "TrasladosLocales"),
        // retail: document level
        CASO("detallista specialInstruction", detallistaCollections()->Get_specialInstruction(),
             det::IXMLSpecialInstructionList, specialInstruction, "detallista", "specialInstruction"),
        CASO("detallista orderIdentification",
             detallistaCollections()->Get_orderIdentification()->Get_referenceIdentification(),
             det::IXMLReferenceIdentification_0List, referenceIdentification, "orderIdentification",
             "referenceIdentification"),
        CASO("detallista AdditionalInformation", detallistaCollections()->Get_AdditionalInformation(),
             det::IXMLAdditionalInformation_0, referenceIdentification, "AdditionalInformation",
             "referenceIdentification"),
        CASO("detallista Customs", detallistaCollections()->Get_Customs(), det::IXMLCustoms_0List, Customs,
             "detallista", "Customs"),
        CASO("detallista currency", detallistaCollections()->Get_currency(), det::IXMLCurrencyList, currency,
             "detallista", "currency"),
        CASO("detallista allowanceCharge", detallistaCollections()->Get_allowanceCharge(),
             det::IXMLAllowanceCharge_0List, allowanceCharge, "detallista", "allowanceCharge"),
        CASO("detallista lineItem", detallistaCollections()->Get_lineItem(), det::IXMLLineItemList, lineItem,
             "detallista", "lineItem"),
        CASO("detallista TotalAllowanceCharge", detallistaCollections()->Get_TotalAllowanceCharge(),
             det::IXMLTotalAllowanceChargeList, TotalAllowanceCharge, "detallista", "TotalAllowanceCharge"),
        // retail: line level
        CASO("detallista alternateTradeItemIdentification",
             detallistaCollections()->Get_lineItem()->Add()->Get_alternateTradeItemIdentification(),
             det::IXMLAlternateTradeItemIdentificationList, alternateTradeItemIdentification, "lineItem",
             "alternateTradeItemIdentification"),
        CASO("detallista aditionalQuantity", detallistaCollections()->Get_lineItem()->Add()->Get_aditionalQuantity(),
             det::IXMLAditionalQuantityList, aditionalQuantity, "lineItem", "aditionalQuantity"),
        CASO("detallista lineItem/Customs", detallistaCollections()->Get_lineItem()->Add()->Get_Customs(),
             det::IXMLCustoms_1List, Customs, "lineItem", "Customs"),
        CASO("detallista lineItem/allowanceCharge",
             detallistaCollections()->Get_lineItem()->Add()->Get_allowanceCharge(), det::IXMLAllowanceCharge_1List,
             allowanceCharge, "lineItem", "allowanceCharge"),
        CASO("detallista tradeItemTaxInformation",
             detallistaCollections()->Get_lineItem()->Add()->Get_tradeItemTaxInformation(),
             det::IXMLTradeItemTaxInformationList, tradeItemTaxInformation, "lineItem", "tradeItemTaxInformation"),
        // receiver addenda
        CASO("reverse Remision", remisionesCollections()->Get_Remision(), rev::IXMLRemisionList, Remision,
             "DSCargaRemisionProv", "Remision"),
        CASO("reverse Pedimento", remisionesCollections()->Get_Pedimento(), rev::IXMLPedimentoList, Pedimento,
             "DSCargaRemisionProv", "Pedimento"),
        CASO("reverse Pedidos", remisionesCollections()->Get_Pedidos(), rev::IXMLPedidosList, Pedidos,
             "DSCargaRemisionProv", "Pedidos"),
        CASO("reverse Articulos", remisionesCollections()->Get_Articulos(), rev::IXMLArticulosList, Articulos,
             "DSCargaRemisionProv", "Articulos"),
    };
    return todos;
}

#undef CASO

}  // namespace

TEST(Collections, AddInsertAndItemsOfEveryCollection) {
    for (const Caso &c : casos()) {
        // The checks are the same for all rows, so the row's name in the failure message is what
        // tells which collection broke.
        SCOPED_TRACE(c.nombre);
        nuevos();
        // Called once per case and kept: for "pago10 Retenciones" this adds a "Pago" and an
        // "Impuestos", and a second call would add another pair and return a different, empty
        // list.
        TXMLNodeCollection *lista = c.lista();
        // A failed ASSERT leaves the whole test, so the remaining rows are then not checked; the
        // EXPECT lines let the loop go on.
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->Count(), 0);

        // Add: a new last child of the element that holds the items, in its
        // namespace and under its prefix.
        TXMLNode *primero = c.add(lista);
        // The parent is taken from the item and not from the list, which works both for lists that
        // are an element themselves, such as the 1.0 payments, and for those that only gather
        // children of one.
        TXMLNode *padre = primero->ParentNode();
        ASSERT_NE(padre, nullptr);
        EXPECT_EQ(padre->LocalName(), c.padre);
        EXPECT_EQ(primero->LocalName(), c.etiqueta);
        // Compared with the parent instead of a fixed text, so the same line serves prefixed
        // bindings and the receiver addenda, whose elements have no prefix.
        EXPECT_EQ(primero->Prefix(), padre->Prefix());
        EXPECT_EQ(primero->NamespaceURI(), padre->NamespaceURI());
        EXPECT_EQ(padre->ChildNodes().Last(), primero);

        // Other children of that element are no items.
        padre->AddChild(QStringLiteral("Otro"));
        // The children are now the first item and "Otro", two nodes of which one carries the item
        // tag.
        EXPECT_EQ(lista->Count(), 1);

        // Insert counts every child of the element: at 0 the new item goes first.
        TXMLNode *segundo = c.add(lista);
        TXMLNode *antes = c.insert(lista, 0);
        EXPECT_EQ(padre->ChildNodes().First(), antes);
        EXPECT_EQ(lista->Count(), 3);
        // The children are now antes, primero, Otro, segundo. Reading by index skips "Otro", so
        // index 2 gives segundo although it is the child at position 3.
        EXPECT_EQ(c.item(lista, 0), antes);
        EXPECT_EQ(c.item(lista, 1), primero);
        EXPECT_EQ(c.item(lista, 2), segundo);
        EXPECT_EQ(padre->ChildNodes().Last(), segundo);
        // With three items the valid indexes are 0 to 2, so 3 is the first one past the end. The
        // message carries the index that was asked for, and a fourth child in the parent does not
        // make 3 valid.
        EXPECT_EQ(errorOf([&] { c.item(lista, 3); }), QStringLiteral("List index out of bounds (3)"));
        EXPECT_EQ(errorOf([&] { c.item(lista, -1); }), QStringLiteral("List index out of bounds (-1)"));
        // IndexOf uses the same numbering as the getter: 2, not the child position 3.
        EXPECT_EQ(lista->IndexOf(segundo), 2);
    }
}

// A node with repeated children keeps one list per child for its whole life;
// several lists over one element count only their own items and stand in the
// order the callers added them.
TEST(Collections, ListsOverOneElementInterleaveInCallOrder) {
    nuevos();
    rev::IXMLDSCargaRemisionProv *r = remisionesCollections();
    // The same pointer must come back each time, so code may call the getter repeatedly, as the
    // lines below do, without starting a new list or losing items.
    EXPECT_EQ(r->Get_Remision(), r->Get_Remision());
    r->Get_Remision()->Add();
    r->Get_Pedimento()->Add();
    r->Get_Remision()->Add();
    // childNames gives qualified names. This binding uses a default namespace, so they have no
    // prefix here, unlike the "implocal:" and "pago10:" names further down.
    EXPECT_EQ(childNames(r),
              (QStringList{QStringLiteral("Remision"), QStringLiteral("Pedimento"), QStringLiteral("Remision")}));
    EXPECT_EQ(r->Get_Remision()->Count(), 2);
    EXPECT_EQ(r->Get_Pedimento()->Count(), 1);
    // An insert position counts the items of the other lists too.
    r->Get_Articulos()->Insert(1);
    EXPECT_EQ(childNames(r).at(1), QStringLiteral("Articulos"));

    il::IXMLImpuestosLocales *l = localesCollections();
    l->Get_TrasladosLocales()->Add();
    l->Get_TrasladosLocales()->Add();
    l->Get_RetencionesLocales()->Add()->Set_Importe(QStringLiteral("1.00"));
    // The only retention has index 0 in its own list but position 2 in the element, after the two
    // transfers added before it.
    EXPECT_EQ(l->ChildNodes().IndexOf(l->Get_RetencionesLocales()->Get_RetencionesLocales(0)), 2);
    l->Get_TrasladosLocales()->Insert(0);
    EXPECT_EQ(childNames(l).first(), QStringLiteral("implocal:TrasladosLocales"));
    // Inserting at 0 put a third transfer ahead of the others; the retention, now last at position
    // 3, is not counted.
    EXPECT_EQ(l->Get_TrasladosLocales()->Count(), 3);

    // Payments 1.0: both lists of a "Pago" add to it in call order.
    p10::IXMLPago *p = pagos10()->Add();
    p->Get_Impuestos()->Add();
    p->Get_DoctoRelacionado()->Add();
    EXPECT_EQ(childNames(p),
              (QStringList{QStringLiteral("pago10:Impuestos"), QStringLiteral("pago10:DoctoRelacionado")}));
    // Position 0 is ahead of "Impuestos", so the children become DoctoRelacionado, Impuestos,
    // DoctoRelacionado, and the two related documents stand on both sides of the tax element.
    p->Get_DoctoRelacionado()->Insert(0);
    EXPECT_EQ(p->Get_DoctoRelacionado()->Count(), 2);
    EXPECT_EQ(childNames(p).first(), QStringLiteral("pago10:DoctoRelacionado"));

    // Two payments keep lists of their own.
    p20::IXMLPago *uno = pagos20()->Get_Pago()->Add();
    p20::IXMLPago *dos = pagos20()->Get_Pago()->Add();
    uno->Get_DoctoRelacionado()->Add();
    uno->Get_DoctoRelacionado()->Add();
    EXPECT_EQ(uno->Get_DoctoRelacionado()->Count(), 2);
    // Both payments use the same tags, so this shows that a list counts only the children of its
    // own "Pago" and not those of a sibling.
    EXPECT_EQ(dos->Get_DoctoRelacionado()->Count(), 0);
    EXPECT_NE(uno->Get_DoctoRelacionado(), dos->Get_DoctoRelacionado());
}

// The position given to Insert on the payments counts "Totales" as well.
TEST(Collections, Pagos20InsertCountsTheTotals) {
    nuevos();
    p20::IXMLPagos *pagos = pagos20();
    // Called only for its effect: getting "Totales" creates the element, here as the first child,
    // ahead of the payments added next.
    pagos->Get_Totales();
    p20::IXMLPago *a = pagos->Get_Pago()->Add();
    p20::IXMLPago *b = pagos->Get_Pago()->Add();
    // The children before this call are Totales, a, b. Position 1 is therefore right after
    // "Totales" and ahead of a, which makes the new payment item 0 of the list. Counted in
    // payments alone, 1 would have put it between a and b.
    p20::IXMLPago *entre = pagos->Get_Pago()->Insert(1);
    EXPECT_EQ(pagos->ChildNodes().Nodes(1), entre);
    EXPECT_EQ(pagos->Get_Pago()->Get_Pago(0), entre);
    EXPECT_EQ(pagos->Get_Pago()->Get_Pago(1), a);
    // Position 0 goes ahead of "Totales" too. The children are then primero, Totales, entre, a, b,
    // so b ends up as payment 3 while it is the child at position 4.
    p20::IXMLPago *primero = pagos->Get_Pago()->Insert(0);
    EXPECT_EQ(childNames(pagos).first(), QStringLiteral("pago20:Pago"));
    EXPECT_EQ(pagos->Get_Pago()->Get_Pago(0), primero);
    EXPECT_EQ(pagos->Get_Pago()->Get_Pago(3), b);
}

// Lists of plain texts of the retail complement.
TEST(Collections, DetallistaTextLists) {
    nuevos();
    det::IXMLDetallista *d = detallistaCollections();
    // The name and city lists both write into this one element, so each has to pick out its own
    // tag when counting.
    det::IXMLNameAndAddress_0 *na = d->Get_shipTo()->Get_nameAndAddress();
    na->Get_name()->Add(QStringLiteral("Tienda 12"));
    na->Get_name()->Add(QStringLiteral("Bodega"));
    // These lists take the text along with the position and their getter returns a QString, not a
    // node, which is why they are tested here and have no row in the table.
    na->Get_name()->Insert(0, QStringLiteral("Primero"));
    EXPECT_EQ(na->Get_name()->Count(), 3);
    EXPECT_EQ(na->Get_name()->Get_name(0), QStringLiteral("Primero"));
    EXPECT_EQ(na->Get_name()->Get_name(2), QStringLiteral("Bodega"));
    na->Get_city()->Add(QStringLiteral("Monterrey"));
    EXPECT_EQ(na->Get_city()->Count(), 1);
    // The city is a fourth child of the address, but the name list still counts three.
    EXPECT_EQ(na->Get_name()->Count(), 3);
    // The element is nested, yet its text declares the detallista namespace itself, so it can be
    // parsed on its own. The names appear in list order, with the inserted one first.
    EXPECT_EQ(na->XML(),
              QStringLiteral("<detallista:nameAndAddress xmlns:detallista=\"http://www.sat.gob.mx/detallista\">"
                             "<detallista:name>Primero</detallista:name><detallista:name>Tienda 12</detallista:name>"
                             "<detallista:name>Bodega</detallista:name><detallista:city>Monterrey</detallista:city>"
                             "</detallista:nameAndAddress>"));

    // An empty text makes an empty element, which cannot be read back as a text.
    det::IXMLCurrency *cu = d->Get_currency()->Add();
    cu->Get_currencyFunction()->Add(QString());
    // The empty element still counts as an item, so a count above zero does not promise that each
    // index can be read as a text.
    EXPECT_EQ(cu->Get_currencyFunction()->Count(), 1);
    EXPECT_EQ(errorOf([&] { cu->Get_currencyFunction()->Get_currencyFunction(0); }),
              QStringLiteral("Could not convert variant of type (Null) into type (String)"));

    d->Get_DeliveryNote()->Get_referenceIdentification()->Add(QStringLiteral("1"));
    EXPECT_EQ(d->Get_DeliveryNote()->Get_referenceIdentification()->Get_referenceIdentification(0),
              QStringLiteral("1"));
}
