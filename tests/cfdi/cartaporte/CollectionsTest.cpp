// Every repeated element of the three carta porte bindings, through the one
// set of checks: Add appends, Insert puts before the child at an index, items
// are the children of the item tag bound to the item class (an element of
// that tag made by plain node operations counts too), other children are not
// items, and the framework's index errors and removals.

#include "CartaPorteTestSupport.h"

#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte30_Intf.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"

#include <gtest/gtest.h>

using namespace cp_test;
using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

namespace cp20 = CartaPorte20_Intf;
namespace cp30 = CartaPorte30_Intf;
namespace cp31 = CartaPorte31_Intf;

namespace {

// One collection made ready in a document, seen through untyped operations.
struct Coleccion {
    // For a container such as Ubicaciones, items and element are the same object. For a list such
    // as MercanciaList, element is the parent, and the list sees just those of its children that
    // have the item tag.
    TXMLNodeCollection *items = nullptr;
    TXMLNode *element = nullptr;  // whose children the items are
    std::function<TXMLNode *()> add;
    // The index is a position among all children of element, unlike the index of item below, which
    // counts items alone. The two differ as soon as another child stands before an item.
    std::function<TXMLNode *(int)> insert;
    std::function<TXMLNode *(int)> item;
    // A plain function pointer is enough here, since IsA<Item> needs no captured state.
    bool (*isItem)(const TXMLNode *) = nullptr;
};

// Item has to be named by the caller; C and Getter are deduced. get is a pointer to member, Items
// for the lists and a getter such as GetUbicacion for the containers, called through (c->*get)(i).
// The lambdas keep the raw pointer c, so a Coleccion is usable only while the document it was made
// in lives.
template <class Item, class C, class Getter>
Coleccion coleccion(C *c, TXMLNode *element, Getter get) {
    return Coleccion{c,
                     element,
                     [c] { return static_cast<TXMLNode *>(c->Add()); },
                     [c](int i) { return static_cast<TXMLNode *>(c->Insert(i)); },
                     [c, get](int i) { return static_cast<TXMLNode *>((c->*get)(i)); },
                     &qv::xml::IsA<Item>};
}

struct Caso {
    // Becomes the last part of the GoogleTest name, so it may hold only letters, digits and
    // underscores and must not repeat within one version. That is why the two collections with the
    // tag Contenedor are named ContenedorDeCarro and ContenedorMaritimo.
    const char *name;
    const char *itemTag;
    const char *prefix;
    // Makes the collection in a fresh document; for a list, the parent is
    // given another child first, which must not count as an item.
    std::function<Coleccion(TXMLDocument &)> make;
};

// GoogleTest finds this function through the namespace of Caso, so it has to stay beside the
// struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const Caso &c, std::ostream *os) {
    *os << c.name;
}

// The root starts with nothing but its namespace declaration, whose prefix is the one the test
// expects on new items. Loading starts the document over, so each make function calls its root
// function once and reaches everything else from that pointer.
cp31::TXMLCartaPorte *raiz31(TXMLDocument &doc) {
    doc.LoadFromXML(QStringLiteral("<cartaporte31:CartaPorte xmlns:cartaporte31=\"%1\"/>").arg(cp31::kNamespace));
    return cp31::GetCartaPorte31(doc);
}
cp30::TXMLCartaPorte *raiz30(TXMLDocument &doc) {
    doc.LoadFromXML(QStringLiteral("<cartaporte30:CartaPorte xmlns:cartaporte30=\"%1\"/>").arg(cp30::kNamespace));
    return cp30::GetCartaPorte30(doc);
}
cp20::TXMLCartaPorte *raiz20(TXMLDocument &doc) {
    doc.LoadFromXML(QStringLiteral("<cartaporte20:CartaPorte xmlns:cartaporte20=\"%1\"/>").arg(cp20::kNamespace));
    return cp20::GetCartaPorte20(doc);
}

// The collections that 3.0 and 3.1 (and, where the Mercancia class allows,
// 2.0) share, for the version whose root is made by raiz.
template <class NS, class Root>
std::vector<Caso> comunes(Root *(*raiz)(TXMLDocument &), const char *prefix) {
    // raiz is captured by value because the lambdas run long after this function has returned,
    // when a test calls make. The classes of the three versions are unrelated types, so they are
    // reached through the names in NS.
    return {
        {"Ubicaciones", "Ubicacion", prefix,
         [raiz](TXMLDocument &d) {
             // The container is its own collection and is passed twice. It gets no other child, so
             // the test starts from zero children here.
             auto *c = raiz(d)->GetUbicaciones();
             return coleccion<typename NS::Ubicacion>(c, c, &NS::Ubicaciones::GetUbicacion);
         }},
        {"Mercancia", "Mercancia", prefix,
         [raiz](TXMLDocument &d) {
             // Autotransporte is the other child: asking for it creates it. The test then starts
             // with one child under Mercancias and still expects a Count of 0 from the Mercancia
             // list.
             auto *m = raiz(d)->GetMercancias();
             m->GetAutotransporte();
             return coleccion<typename NS::Mercancia>(m->GetMercancia(), m, &NS::MercanciaList::Items);
         }},
        {"GuiasIdentificacion", "GuiasIdentificacion", prefix,
         [raiz](TXMLDocument &d) {
             // The list belongs to one Mercancia, which has to be added first. DetalleMercancia
             // then serves as the child that must not be counted.
             auto *m = raiz(d)->GetMercancias()->GetMercancia()->Add();
             m->GetDetalleMercancia();
             return coleccion<typename NS::GuiasIdentificacion>(m->GetGuiasIdentificacion(), m,
                                                                &NS::GuiasIdentificacionList::Items);
         }},
        {"CantidadTransporta", "CantidadTransporta", prefix,
         [raiz](TXMLDocument &d) {
             auto *m = raiz(d)->GetMercancias()->GetMercancia()->Add();
             m->GetDetalleMercancia();
             return coleccion<typename NS::CantidadTransporta>(m->GetCantidadTransporta(), m,
                                                               &NS::CantidadTransportaList::Items);
         }},
        {"Remolques", "Remolque", prefix,
         [raiz](TXMLDocument &d) {
             auto *c = raiz(d)->GetMercancias()->GetAutotransporte()->GetRemolques();
             return coleccion<typename NS::Remolque>(c, c, &NS::Remolques::GetRemolque);
         }},
        {"DerechosDePaso", "DerechosDePaso", prefix,
         [raiz](TXMLDocument &d) {
             // Carro and DerechosDePaso are two lists under the same parent, so each serves as the
             // other's foreign child, here and in the next case. One Carro already present must
             // leave the DerechosDePaso list at 0.
             auto *f = raiz(d)->GetMercancias()->GetTransporteFerroviario();
             f->GetCarro()->Add();
             return coleccion<typename NS::DerechosDePaso>(f->GetDerechosDePaso(), f, &NS::DerechosDePasoList::Items);
         }},
        {"Carro", "Carro", prefix,
         [raiz](TXMLDocument &d) {
             auto *f = raiz(d)->GetMercancias()->GetTransporteFerroviario();
             f->GetDerechosDePaso()->Add();
             return coleccion<typename NS::Carro>(f->GetCarro(), f, &NS::CarroList::Items);
         }},
        {"ContenedorDeCarro", "Contenedor", prefix,
         [raiz](TXMLDocument &d) {
             // A Carro is itself the collection of its containers. Their class is Contenedor2,
             // apart from the Contenedor class of maritime transport, although both use the tag
             // Contenedor.
             auto *c = raiz(d)->GetMercancias()->GetTransporteFerroviario()->GetCarro()->Add();
             return coleccion<typename NS::Contenedor2>(c, c, &NS::Carro::GetContenedor);
         }},
        {"FiguraTransporte", "TiposFigura", prefix,
         [raiz](TXMLDocument &d) {
             auto *c = raiz(d)->GetFiguraTransporte();
             return coleccion<typename NS::TiposFigura>(c, c, &NS::FiguraTransporte::GetTiposFigura);
         }},
        {"PartesTransporte", "PartesTransporte", prefix,
         [raiz](TXMLDocument &d) {
             auto *f = raiz(d)->GetFiguraTransporte()->Add();
             f->GetDomicilio();
             return coleccion<typename NS::PartesTransporte>(f->GetPartesTransporte(), f,
                                                             &NS::PartesTransporteList::Items);
         }},
    };
}

// The class names of one version, for the shared table above.
#define NOMBRES(Name, ns)                                                \
    struct Name {                                                        \
        using Ubicacion = ns::TXMLUbicacion;                             \
        using Ubicaciones = ns::TXMLUbicaciones;                         \
        using Mercancia = ns::TXMLMercancia;                             \
        using MercanciaList = ns::TXMLMercanciaList;                     \
        using GuiasIdentificacion = ns::TXMLGuiasIdentificacion;         \
        using GuiasIdentificacionList = ns::TXMLGuiasIdentificacionList; \
        using CantidadTransporta = ns::TXMLCantidadTransporta;           \
        using CantidadTransportaList = ns::TXMLCantidadTransportaList;   \
        using Remolque = ns::TXMLRemolque;                               \
        using Remolques = ns::TXMLRemolques;                             \
        using DerechosDePaso = ns::TXMLDerechosDePaso;                   \
        using DerechosDePasoList = ns::TXMLDerechosDePasoList;           \
        using Carro = ns::TXMLCarro;                                     \
        using CarroList = ns::TXMLCarroList;                             \
        using Contenedor2 = ns::TXMLContenedor2;                         \
        using TiposFigura = ns::TXMLTiposFigura;                         \
        using FiguraTransporte = ns::TXMLFiguraTransporte;               \
        using PartesTransporte = ns::TXMLPartesTransporte;               \
        using PartesTransporteList = ns::TXMLPartesTransporteList;       \
    }

// A new class used in comunes needs a line in the macro and a class of that name in all three
// namespaces, or these lines stop compiling.
NOMBRES(Nombres31, cp31);
NOMBRES(Nombres30, cp30);
NOMBRES(Nombres20, cp20);

std::vector<Caso> casos31() {
    // Ten shared cases come first; the three added below make 13 for this version.
    std::vector<Caso> casos = comunes<Nombres31>(raiz31, "cartaporte31");
    casos.push_back({"DocumentacionAduanera", "DocumentacionAduanera", "cartaporte31", [](TXMLDocument &d) {
                         auto *m = raiz31(d)->GetMercancias()->GetMercancia()->Add();
                         m->GetDetalleMercancia();
                         return coleccion<cp31::TXMLDocumentacionAduanera>(m->GetDocumentacionAduanera(), m,
                                                                           &cp31::TXMLDocumentacionAduaneraList::Items);
                     }});
    casos.push_back({"ContenedorMaritimo", "Contenedor", "cartaporte31", [](TXMLDocument &d) {
                         // In 3.1 TransporteMaritimo is itself the collection of containers, so
                         // Add on it returns a Contenedor and no list object is needed.
                         auto *c = raiz31(d)->GetMercancias()->GetTransporteMaritimo();
                         return coleccion<cp31::TXMLContenedor>(c, c, &cp31::TXMLTransporteMaritimo::GetContenedor);
                     }});
    casos.push_back({"RemolquesCCP", "RemolqueCCP", "cartaporte31", [](TXMLDocument &d) {
                         // In 3.1 RemolquesCCP belongs to a single container, so a container is
                         // added first and asked for it.
                         auto *c = raiz31(d)->GetMercancias()->GetTransporteMaritimo()->Add()->GetRemolquesCCP();
                         return coleccion<cp31::TXMLRemolqueCCP>(c, c, &cp31::TXMLRemolquesCCP::GetRemolqueCCP);
                     }});
    return casos;
}

std::vector<Caso> casos30() {
    std::vector<Caso> casos = comunes<Nombres30>(raiz30, "cartaporte30");
    casos.push_back({"DocumentacionAduanera", "DocumentacionAduanera", "cartaporte30", [](TXMLDocument &d) {
                         auto *m = raiz30(d)->GetMercancias()->GetMercancia()->Add();
                         m->GetDetalleMercancia();
                         return coleccion<cp30::TXMLDocumentacionAduanera>(m->GetDocumentacionAduanera(), m,
                                                                           &cp30::TXMLDocumentacionAduaneraList::Items);
                     }});
    casos.push_back({"ContenedorMaritimo", "Contenedor", "cartaporte30", [](TXMLDocument &d) {
                         // In 3.0 RemolquesCCP hangs from TransporteMaritimo, beside the
                         // containers. The containers are therefore reached through a list, and
                         // RemolquesCCP is the child that the list must pass over.
                         auto *mar = raiz30(d)->GetMercancias()->GetTransporteMaritimo();
                         mar->GetRemolquesCCP();
                         return coleccion<cp30::TXMLContenedor>(mar->GetContenedor(), mar,
                                                                &cp30::TXMLContenedorList::Items);
                     }});
    casos.push_back({"RemolquesCCP", "RemolqueCCP", "cartaporte30", [](TXMLDocument &d) {
                         auto *c = raiz30(d)->GetMercancias()->GetTransporteMaritimo()->GetRemolquesCCP();
                         return coleccion<cp30::TXMLRemolqueCCP>(c, c, &cp30::TXMLRemolquesCCP::GetRemolqueCCP);
                     }});
    return casos;
}

std::vector<Caso> casos20() {
    std::vector<Caso> casos = comunes<Nombres20>(raiz20, "cartaporte20");
    // For 2.0 the customs entries under Mercancia are tested as Pedimentos in place of
    // DocumentacionAduanera, and there is no RemolquesCCP case, which makes 12 cases in all.
    casos.push_back({"Pedimentos", "Pedimentos", "cartaporte20", [](TXMLDocument &d) {
                         auto *m = raiz20(d)->GetMercancias()->GetMercancia()->Add();
                         m->GetDetalleMercancia();
                         return coleccion<cp20::TXMLPedimentos>(m->GetPedimentos(), m,
                                                                &cp20::TXMLPedimentosList::Items);
                     }});
    casos.push_back({"ContenedorMaritimo", "Contenedor", "cartaporte20", [](TXMLDocument &d) {
                         auto *c = raiz20(d)->GetMercancias()->GetTransporteMaritimo();
                         return coleccion<cp20::TXMLContenedor>(c, c, &cp20::TXMLTransporteMaritimo::GetContenedor);
                     }});
    return casos;
}

// Holds no state: each parameter gets its own run with its own document, so the order of the cases
// does not matter.
class Colecciones : public ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(Colecciones, AgregarInsertarLeerYQuitar) {
    const Caso &caso = GetParam();
    const QString tag = QString::fromLatin1(caso.itemTag);
    const QString qualified = QString::fromLatin1(caso.prefix) + QLatin1Char(':') + tag;
    // Declared before c, whose pointers and lambdas all lead into this document.
    TXMLDocument doc;
    Coleccion c = caso.make(doc);
    // Has to be read after make and before the first add, since the position checks and the last
    // check of the test rest on it. It is 1 for Mercancia, because of Autotransporte, and 0 for
    // Ubicaciones.
    const int others = c.element->ChildNodes().Count();  // children that are not items
    EXPECT_EQ(c.items->Count(), 0);

    TXMLNode *a = c.add();
    TXMLNode *b = c.add();
    ASSERT_EQ(c.items->Count(), 2);
    for (TXMLNode *n : {a, b}) {
        EXPECT_EQ(n->NodeName(), qualified);
        EXPECT_EQ(n->NamespaceURI(), c.element->NamespaceURI());
        EXPECT_EQ(n->ParentNode(), c.element);
        EXPECT_TRUE(c.isItem(n));
    }
    // Add appends after every child the element has, other children included.
    EXPECT_EQ(c.element->ChildNodes().IndexOf(a), others);
    // With one other child, a stands at child position 1 and b at 2.
    EXPECT_EQ(c.element->ChildNodes().IndexOf(b), others + 1);

    // Insert at child position 0 puts the new item before all of them.
    TXMLNode *first = c.insert(0);
    // With one other child the order is now first, the other child, a, b. a is at child position 2
    // but is item 1, so the checks below also show that item indexes skip foreign children.
    EXPECT_EQ(c.element->ChildNodes().IndexOf(first), 0);
    ASSERT_EQ(c.items->Count(), 3);
    EXPECT_EQ(c.item(0), first);
    EXPECT_EQ(c.item(1), a);
    EXPECT_EQ(c.item(2), b);

    // An element of the item tag made without the binding is an item too.
    TXMLNode *plain = c.element->AddChild(tag);
    EXPECT_EQ(c.items->Count(), 4);
    EXPECT_EQ(c.item(3), plain);
    EXPECT_TRUE(c.isItem(plain));

    // With four items, 4 is the first index past the end. Both bad indexes must throw rather than
    // give back a null pointer.
    EXPECT_THROW(c.item(4), qv::xml::XmlIndexError);
    EXPECT_THROW(c.item(-1), qv::xml::XmlIndexError);

    // Removes first, so a, b and plain move down to items 0, 1 and 2. The pointer first is not
    // used after this.
    c.items->Delete(0);
    EXPECT_EQ(c.item(0), a);
    // Remove returns the index the item had among the items. For a list with one other child in
    // front, b is at child position 2, yet the expected result is 1.
    EXPECT_EQ(c.items->Remove(b), 1);
    EXPECT_EQ(c.items->Count(), 2);
    c.items->Clear();
    EXPECT_EQ(c.items->Count(), 0);
    // Clearing the items leaves the element's other children.
    EXPECT_EQ(c.element->ChildNodes().Count(), others);
}

// The lambda puts the case name in the test name, as in
// CartaPorte31/Colecciones.AgregarInsertarLeerYQuitar/Remolques, so a single collection can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(CartaPorte31, Colecciones, ::testing::ValuesIn(casos31()),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(CartaPorte30, Colecciones, ::testing::ValuesIn(casos30()),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(CartaPorte20, Colecciones, ::testing::ValuesIn(casos20()),
                         [](const auto &info) { return std::string(info.param.name); });
