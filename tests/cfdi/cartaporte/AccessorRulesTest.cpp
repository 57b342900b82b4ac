// The accessor rules of the carta porte bindings: which setters skip an empty
// value, the integer attributes, where new children go, which class binds
// each element, and the document entries of the three versions.

#include "CartaPorteTestSupport.h"

#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte30_Intf.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"

#include <gtest/gtest.h>

using namespace cp_test;
using qv::xml::IsA;
using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

namespace cp20 = CartaPorte20_Intf;
namespace cp30 = CartaPorte30_Intf;
namespace cp31 = CartaPorte31_Intf;

namespace {

// Roots as the holders start them.
cp31::TXMLCartaPorte *nueva31(TXMLDocument &doc) {
    // The namespace of the bindings is filled in by arg(), so the root matches what the entry of
    // its version looks for. GetCartaPorte31 turns down a root in the namespace of 2.0 or 3.0, as
    // the entry cases at the end show.
    doc.LoadFromXML(QStringLiteral("<cartaporte31:CartaPorte xmlns:cartaporte31=\"%1\"/>").arg(cp31::kNamespace));
    // The caller supplies the document and keeps it in scope for as long as it uses the root or a
    // node reached from it. The tests never delete these pointers.
    return cp31::GetCartaPorte31(doc);
}
cp30::TXMLCartaPorte *nueva30(TXMLDocument &doc) {
    doc.LoadFromXML(QStringLiteral("<cartaporte30:CartaPorte xmlns:cartaporte30=\"%1\"/>").arg(cp30::kNamespace));
    return cp30::GetCartaPorte30(doc);
}
cp20::TXMLCartaPorte *nueva20(TXMLDocument &doc) {
    doc.LoadFromXML(QStringLiteral("<cartaporte20:CartaPorte xmlns:cartaporte20=\"%1\"/>").arg(cp20::kNamespace));
    return cp20::GetCartaPorte20(doc);
}

// One row of a setter table. It is a template because a pointer to member belongs to one bound
// class, so each class under test gets a table of its own.
template <class Node>
struct Setter {
    const char *attribute;
    void (Node::*set)(const QString &);
    // True when the setter ignores an empty text and leaves the attribute as it was, absent or
    // with its earlier value. False when an empty text is written like any other and so blanks an
    // earlier value.
    bool onlyNonEmpty;
};

// For every setter, on a fresh element: an empty text writes the attribute
// empty or leaves it out; a written value survives a later empty text only
// on the guarded setters; a blank is a value.
template <class Node>
void checkSetters(const std::function<Node *(TXMLDocument &)> &fresh, const std::vector<Setter<Node>> &rows) {
    // Each row starts from a new document and a new element. The first check depends on this: it
    // needs an attribute that nothing has touched yet.
    for (const Setter<Node> &row : rows) {
        SCOPED_TRACE(row.attribute);
        const QString name = QString::fromLatin1(row.attribute);
        TXMLDocument doc;
        // The fixture builds the element inside the document declared just above, so both live
        // until the end of this row.
        Node *node = fresh(doc);
        (node->*row.set)(QString());
        // Presence is asked here, not the value, because an attribute written empty and a missing
        // one would both read as empty text. For the 3.1 root, Version must now be present and
        // EntradaSalidaMerc must not.
        EXPECT_EQ(node->HasAttribute(name), !row.onlyNonEmpty);
        (node->*row.set)(QStringLiteral("valor"));
        // The "(ausente)" fallback keeps a missing attribute apart from an empty one in the
        // comparison, and makes the failure message say which of the two was found.
        EXPECT_EQ(node->GetAttribute(name).value_or(QStringLiteral("(ausente)")), QStringLiteral("valor"));
        (node->*row.set)(QString());
        // A guarded row still holds "valor" here, an unguarded one holds empty text. Qt compares a
        // null QString equal to an empty one, so QString() matches the attribute written empty,
        // while a removed attribute would give "(ausente)" and fail.
        EXPECT_EQ(node->GetAttribute(name).value_or(QStringLiteral("(ausente)")),
                  row.onlyNonEmpty ? QStringLiteral("valor") : QString());
        (node->*row.set)(QStringLiteral(" "));
        // The guard is about length, not content. A setter that trimmed its text before testing it
        // would leave "valor" in place on the guarded rows and fail here.
        EXPECT_EQ(node->GetAttribute(name).value_or(QStringLiteral("(ausente)")), QStringLiteral(" "));
    }
}

// One token gives both the attribute name and the setter: ROW(M, Unidad, true) becomes { "Unidad",
// &M::SetUnidad, true }. A setter not named Set plus its attribute needs a row written out by
// hand.
#define ROW(Class, Attr, Guarded) \
    { #Attr, &Class::Set##Attr, Guarded }

}  // namespace

TEST(ReglasDeSetters, RaizDeCadaVersion) {
    using R31 = cp31::TXMLCartaPorte;
    // The class is given explicitly because it cannot be deduced: the fixture has to be converted
    // to std::function first, and the rows are a bare braced list.
    checkSetters<R31>(nueva31,
                      {ROW(R31, Version, false), ROW(R31, IdCCP, false), ROW(R31, TranspInternac, false),
                       ROW(R31, EntradaSalidaMerc, true), ROW(R31, PaisOrigenDestino, true),
                       ROW(R31, ViaEntradaSalida, true), ROW(R31, TotalDistRec, true), ROW(R31, RegistroISTMO, true),
                       ROW(R31, UbicacionPoloOrigen, true), ROW(R31, UbicacionPoloDestino, true)});
    using R30 = cp30::TXMLCartaPorte;
    // In 3.0 RegimenAduanero is an attribute of the root, so it has a row here. In 3.1 it sits on
    // a child element, whose setter is checked with the locations and figures below.
    checkSetters<R30>(
        nueva30, {ROW(R30, Version, false), ROW(R30, IdCCP, false), ROW(R30, TranspInternac, false),
                  ROW(R30, RegimenAduanero, true), ROW(R30, EntradaSalidaMerc, true), ROW(R30, PaisOrigenDestino, true),
                  ROW(R30, ViaEntradaSalida, true), ROW(R30, TotalDistRec, true), ROW(R30, RegistroISTMO, true),
                  ROW(R30, UbicacionPoloOrigen, true), ROW(R30, UbicacionPoloDestino, true)});
    // No setter of the 2.0 root skips an empty value.
    using R20 = cp20::TXMLCartaPorte;
    // An empty text therefore clears a value of 2.0: TotalDistRec goes from "valor" to empty here,
    // but stays "valor" on the roots of 3.0 and 3.1. Code that fills more than one version cannot
    // count on the same result.
    checkSetters<R20>(nueva20, {ROW(R20, Version, false), ROW(R20, TranspInternac, false),
                                ROW(R20, EntradaSalidaMerc, false), ROW(R20, PaisOrigenDestino, false),
                                ROW(R20, ViaEntradaSalida, false), ROW(R20, TotalDistRec, false)});
}

TEST(ReglasDeSetters, LineaDeMercancia) {
    using M = cp31::TXMLMercancia;
    // The fixture creates the whole path on the way: GetMercancias() adds the missing parent,
    // GetMercancia() gives its list of goods lines and Add() appends one. Five attributes of a
    // line are written even empty: BienesTransp, Descripcion, Cantidad, ClaveUnidad and PesoEnKg.
    checkSetters<M>([](TXMLDocument &d) { return nueva31(d)->GetMercancias()->GetMercancia()->Add(); },
                    {ROW(M, BienesTransp, false),
                     ROW(M, ClaveSTCC, true),
                     ROW(M, Descripcion, false),
                     ROW(M, Cantidad, false),
                     ROW(M, ClaveUnidad, false),
                     ROW(M, Unidad, true),
                     ROW(M, Dimensiones, true),
                     ROW(M, MaterialPeligroso, true),
                     ROW(M, CveMaterialPeligroso, true),
                     ROW(M, Embalaje, true),
                     ROW(M, DescripEmbalaje, true),
                     ROW(M, SectorCOFEPRIS, true),
                     ROW(M, NombreIngredienteActivo, true),
                     ROW(M, NomQuimico, true),
                     ROW(M, DenominacionGenericaProd, true),
                     ROW(M, DenominacionDistintivaProd, true),
                     ROW(M, Fabricante, true),
                     ROW(M, FechaCaducidad, true),
                     ROW(M, LoteMedicamento, true),
                     ROW(M, FormaFarmaceutica, true),
                     ROW(M, CondicionesEspTransp, true),
                     ROW(M, RegistroSanitarioFolioAutorizacion, true),
                     ROW(M, PermisoImportacion, true),
                     ROW(M, FolioImpoVUCEM, true),
                     ROW(M, NumCAS, true),
                     ROW(M, RazonSocialEmpImp, true),
                     ROW(M, NumRegSanPlagCOFEPRIS, true),
                     ROW(M, DatosFabricante, true),
                     ROW(M, DatosFormulador, true),
                     ROW(M, DatosMaquilador, true),
                     ROW(M, UsoAutorizado, true),
                     ROW(M, PesoEnKg, false),
                     ROW(M, ValorMercancia, true),
                     ROW(M, Moneda, true),
                     ROW(M, FraccionArancelaria, true),
                     ROW(M, UUIDComercioExt, true),
                     ROW(M, TipoMateria, true),
                     ROW(M, DescripcionMateria, true)});
    using M20 = cp20::TXMLMercancia;
    // The same five attributes are unguarded on a 2.0 line, so goods lines follow one rule in both
    // versions, unlike the roots.
    checkSetters<M20>(
        [](TXMLDocument &d) { return nueva20(d)->GetMercancias()->GetMercancia()->Add(); },
        {ROW(M20, BienesTransp, false), ROW(M20, ClaveSTCC, true), ROW(M20, Descripcion, false),
         ROW(M20, Cantidad, false), ROW(M20, ClaveUnidad, false), ROW(M20, Unidad, true), ROW(M20, Dimensiones, true),
         ROW(M20, MaterialPeligroso, true), ROW(M20, CveMaterialPeligroso, true), ROW(M20, Embalaje, true),
         ROW(M20, DescripEmbalaje, true), ROW(M20, PesoEnKg, false), ROW(M20, ValorMercancia, true),
         ROW(M20, Moneda, true), ROW(M20, FraccionArancelaria, true), ROW(M20, UUIDComercioExt, true)});
    // A customs entry of 2.0 is written even empty; a 3.1 customs document
    // keeps its number when an empty one follows.
    using P = cp20::TXMLPedimentos;
    checkSetters<P>(
        [](TXMLDocument &d) { return nueva20(d)->GetMercancias()->GetMercancia()->Add()->GetPedimentos()->Add(); },
        {ROW(P, Pedimento, false)});
    using D = cp31::TXMLDocumentacionAduanera;
    checkSetters<D>(
        [](TXMLDocument &d) {
            return nueva31(d)->GetMercancias()->GetMercancia()->Add()->GetDocumentacionAduanera()->Add();
        },
        {ROW(D, TipoDocumento, false), ROW(D, NumPedimento, true), ROW(D, IdentDocAduanero, true),
         ROW(D, RFCImpo, true)});
}

TEST(ReglasDeSetters, UbicacionesSegurosYFiguras) {
    using U = cp31::TXMLUbicacion;
    checkSetters<U>(
        [](TXMLDocument &d) { return nueva31(d)->GetUbicaciones()->Add(); },
        {ROW(U, TipoUbicacion, false), ROW(U, IDUbicacion, true), ROW(U, RFCRemitenteDestinatario, false),
         ROW(U, NombreRemitenteDestinatario, true), ROW(U, NumRegIdTrib, true), ROW(U, ResidenciaFiscal, true),
         ROW(U, NumEstacion, true), ROW(U, NombreEstacion, true), ROW(U, NavegacionTrafico, true),
         ROW(U, FechaHoraSalidaLlegada, false), ROW(U, TipoEstacion, true), ROW(U, DistanciaRecorrida, true)});
    using Dom = cp31::TXMLDomicilio;
    // A location has a single address, so GetDomicilio() creates it when first reached and no
    // Add() is needed. Estado, Pais and CodigoPostal are written even empty, the other parts of
    // the address only when given.
    checkSetters<Dom>(
        [](TXMLDocument &d) { return nueva31(d)->GetUbicaciones()->Add()->GetDomicilio(); },
        {ROW(Dom, Calle, true), ROW(Dom, NumeroExterior, true), ROW(Dom, NumeroInterior, true), ROW(Dom, Colonia, true),
         ROW(Dom, Localidad, true), ROW(Dom, Referencia, true), ROW(Dom, Municipio, true), ROW(Dom, Estado, false),
         ROW(Dom, Pais, false), ROW(Dom, CodigoPostal, false)});
    using Dom2 = cp31::TXMLDomicilio2;
    // The address of a figure is bound by another class than the address of a location, although
    // both elements are named Domicilio. Its setters are therefore checked on their own.
    checkSetters<Dom2>(
        [](TXMLDocument &d) { return nueva31(d)->GetFiguraTransporte()->Add()->GetDomicilio(); },
        {ROW(Dom2, Calle, true), ROW(Dom2, Municipio, true), ROW(Dom2, Estado, false), ROW(Dom2, CodigoPostal, false)});
    using S = cp31::TXMLSeguros;
    // The two civil liability attributes are written even empty. The environment and cargo pairs
    // and the premium appear only when they have a value.
    checkSetters<S>([](TXMLDocument &d) { return nueva31(d)->GetMercancias()->GetAutotransporte()->GetSeguros(); },
                    {ROW(S, AseguraRespCivil, false), ROW(S, PolizaRespCivil, false), ROW(S, AseguraMedAmbiente, true),
                     ROW(S, PolizaMedAmbiente, true), ROW(S, AseguraCarga, true), ROW(S, PolizaCarga, true),
                     ROW(S, PrimaSeguro, true)});
    using C = cp31::TXMLCantidadTransporta;
    checkSetters<C>(
        [](TXMLDocument &d) {
            return nueva31(d)->GetMercancias()->GetMercancia()->Add()->GetCantidadTransporta()->Add();
        },
        {ROW(C, Cantidad, false), ROW(C, IDOrigen, false), ROW(C, IDDestino, false), ROW(C, CvesTransporte, true)});
    using Reg = cp31::TXMLRegimenAduaneroCCP;
    // GetRegimenAduaneroCCP() gives one element and not a list, so the chain ends without Add().
    checkSetters<Reg>([](TXMLDocument &d) { return nueva31(d)->GetRegimenesAduaneros()->GetRegimenAduaneroCCP(); },
                      {ROW(Reg, RegimenAduanero, true)});
    // "NombreFigura" is written even empty in 3.1, only when given in 2.0.
    using F31 = cp31::TXMLTiposFigura;
    checkSetters<F31>(
        [](TXMLDocument &d) { return nueva31(d)->GetFiguraTransporte()->Add(); },
        {ROW(F31, TipoFigura, false), ROW(F31, RFCFigura, true), ROW(F31, NumLicencia, true),
         ROW(F31, NombreFigura, false), ROW(F31, NumRegIdTribFigura, true), ROW(F31, ResidenciaFiscalFigura, true)});
    using F20 = cp20::TXMLTiposFigura;
    checkSetters<F20>(
        [](TXMLDocument &d) { return nueva20(d)->GetFiguraTransporte()->Add(); },
        {ROW(F20, TipoFigura, false), ROW(F20, RFCFigura, true), ROW(F20, NumLicencia, true),
         ROW(F20, NombreFigura, true), ROW(F20, NumRegIdTribFigura, true), ROW(F20, ResidenciaFiscalFigura, true)});
}

// ------------------------------------------------------------ integers

template <class Root>
void checkNumPiezas(Root *(*nueva)(TXMLDocument &)) {
    // The parameter is a plain function pointer so that Root can be deduced from nueva31, nueva30
    // or nueva20. The detail element has a different class in each version, hence auto below.
    TXMLDocument doc;
    auto *detalle = nueva(doc)->GetMercancias()->GetMercancia()->Add()->GetDetalleMercancia();
    const QString name = QStringLiteral("NumPiezas");
    // Reading an absent count gives 0 and adds nothing.
    EXPECT_EQ(detalle->GetNumPiezas(), 0);
    EXPECT_FALSE(detalle->HasAttribute(name));
    // Both calls run while the attribute is absent, so they show that a count of 0 or less creates
    // nothing. The same 0 is tried again further down, over a count already written.
    detalle->SetNumPiezas(0);
    detalle->SetNumPiezas(-4);
    EXPECT_FALSE(detalle->HasAttribute(name));
    detalle->SetNumPiezas(12);
    // The stored text is compared as well as the number, so a setter and a getter that were wrong
    // in the same way would not pass together.
    EXPECT_EQ(detalle->GetAttribute(name), std::optional<QString>(QStringLiteral("12")));
    EXPECT_EQ(detalle->GetNumPiezas(), 12);
    // 0 or less keeps the count written before.
    detalle->SetNumPiezas(0);
    EXPECT_EQ(detalle->GetNumPiezas(), 12);
    // The generic SetAttribute goes round the typed setter, which takes a number and could not
    // store this text. The getter must throw on it and not fall back to the 0 it gives for an
    // absent count.
    detalle->SetAttribute(name, QStringLiteral("doce"));
    EXPECT_THROW(detalle->GetNumPiezas(), qv::xml::XmlConversionError);
}

TEST(ReglasDeEnteros, NumPiezasSoloPositivoYOpcional) {
    checkNumPiezas(nueva31);
    checkNumPiezas(nueva30);
    checkNumPiezas(nueva20);
}

// These integers follow the opposite rule from NumPiezas: the setter writes whatever it is given,
// and the getter has no default. A caller has to set the value, or check that it is there, before
// reading it.
TEST(ReglasDeEnteros, LosDemasEnterosEscribenTodoValorYExigenUnNumero) {
    TXMLDocument doc;
    cp31::TXMLCartaPorte *cp = nueva31(doc);
    cp31::TXMLMercancias *m = cp->GetMercancias();
    // GetMercancias() has just created the element, so the attribute is still absent and reading
    // it must throw.
    EXPECT_THROW(m->GetNumTotalMercancias(), qv::xml::XmlConversionError);
    m->SetNumTotalMercancias(0);
    EXPECT_EQ(m->GetAttribute(QStringLiteral("NumTotalMercancias")), std::optional<QString>(QStringLiteral("0")));
    EXPECT_EQ(m->GetNumTotalMercancias(), 0);
    m->SetNumTotalMercancias(-3);
    EXPECT_EQ(m->GetNumTotalMercancias(), -3);
    // An attribute that is present but empty counts as malformed, not as 0. It raises the same
    // error as an absent one.
    m->SetAttribute(QStringLiteral("NumTotalMercancias"), QString());
    EXPECT_THROW(m->GetNumTotalMercancias(), qv::xml::XmlConversionError);

    cp31::TXMLIdentificacionVehicular *v = m->GetAutotransporte()->GetIdentificacionVehicular();
    EXPECT_THROW(v->GetAnioModeloVM(), qv::xml::XmlConversionError);
    v->SetAnioModeloVM(0);
    EXPECT_EQ(v->GetAttribute(QStringLiteral("AnioModeloVM")), std::optional<QString>(QStringLiteral("0")));
    EXPECT_EQ(v->GetAnioModeloVM(), 0);

    // The year of a vessel is an error when absent, never 0, in every version.
    EXPECT_THROW(m->GetTransporteMaritimo()->GetAnioEmbarcacion(), qv::xml::XmlConversionError);
    // Each version gets a document of its own, because the 3.1 tree in doc is still in use.
    // Declaring them here also keeps doc20 alive while mar20 is used below.
    TXMLDocument doc30, doc20;
    EXPECT_THROW(nueva30(doc30)->GetMercancias()->GetTransporteMaritimo()->GetAnioEmbarcacion(),
                 qv::xml::XmlConversionError);
    cp20::TXMLTransporteMaritimo *mar20 = nueva20(doc20)->GetMercancias()->GetTransporteMaritimo();
    EXPECT_THROW(mar20->GetAnioEmbarcacion(), qv::xml::XmlConversionError);
    mar20->SetAnioEmbarcacion(2019);
    EXPECT_EQ(mar20->GetAnioEmbarcacion(), 2019);
}

// ------------------------------------------------------------ children

TEST(ReglasDeHijos, UnHijoNuevoVaAlFinalEnElOrdenEnQueSeAlcanza) {
    // The getters do not sort children into a fixed order: Mercancias is reached first and so
    // stands before Ubicaciones. Code that builds a document must reach the children in the order
    // in which they are to be written.
    TXMLDocument doc;
    cp31::TXMLCartaPorte *cp = nueva31(doc);
    cp->GetMercancias();
    cp->GetUbicaciones();
    // This is an ASSERT because the next lines index the children, which must not happen when
    // there are fewer than two.
    ASSERT_EQ(cp->ChildNodes().Count(), 2);
    EXPECT_EQ(cp->ChildNodes().Nodes(0)->NodeName(), QStringLiteral("cartaporte31:Mercancias"));
    EXPECT_EQ(cp->ChildNodes().Nodes(1)->NodeName(), QStringLiteral("cartaporte31:Ubicaciones"));

    // Reaching a child twice: one element, one object.
    EXPECT_EQ(cp->GetMercancias(), cp->GetMercancias());
    // The count is still 2 after four more calls to GetMercancias(), so a repeated read does not
    // add an element. Callers may reach a child again instead of keeping its pointer.
    EXPECT_EQ(cp->ChildNodes().Count(), 2);
    cp31::TXMLRegimenesAduaneros *regimenes = cp->GetRegimenesAduaneros();
    EXPECT_EQ(regimenes->GetRegimenAduaneroCCP(), regimenes->GetRegimenAduaneroCCP());
    EXPECT_EQ(regimenes->ChildNodes().Count(), 1);
}

TEST(ReglasDeHijos, UnaMercanciaAgregadaTrasAlcanzarElAutotransporteQuedaDespues) {
    TXMLDocument doc;
    cp31::TXMLMercancias *m = nueva31(doc)->GetMercancias();
    m->GetMercancia()->Add()->SetDescripcion(QStringLiteral("antes"));
    m->GetAutotransporte();
    // Add() appends at the end of the parent element, not behind the last goods line. The children
    // become line, Autotransporte, line, so whoever wants the lines together has to add them all
    // before reaching Autotransporte.
    m->GetMercancia()->Add()->SetDescripcion(QStringLiteral("después"));
    ASSERT_EQ(m->ChildNodes().Count(), 3);
    EXPECT_EQ(m->ChildNodes().Nodes(0)->GetAttribute(QStringLiteral("Descripcion")),
              std::optional<QString>(QStringLiteral("antes")));
    EXPECT_EQ(m->ChildNodes().Nodes(1)->LocalName(), QStringLiteral("Autotransporte"));
    EXPECT_EQ(m->ChildNodes().Nodes(2)->GetAttribute(QStringLiteral("Descripcion")),
              std::optional<QString>(QStringLiteral("después")));
    // The list counts goods lines only, and the same list every time.
    EXPECT_EQ(m->GetMercancia()->Count(), 2);
    // List positions and child positions differ once other elements stand in between: the second
    // goods line is child node 2, not 1.
    EXPECT_EQ(m->GetMercancia(), m->GetMercancia());
}

TEST(ReglasDeHijos, LaClaseDeUnElementoLaEligeSuPadre) {
    // Loaded text: each "Contenedor" and "Domicilio" gets the class of its place.
    const QString text = QStringLiteral(
        "<cartaporte31:CartaPorte xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\">"
        "<cartaporte31:Mercancias>"
        "<cartaporte31:TransporteMaritimo><cartaporte31:Contenedor TipoContenedor=\"CM001\" NumPrecinto=\"P1\">"
        "<cartaporte31:RemolquesCCP><cartaporte31:RemolqueCCP PlacaCCP=\"ABC123\"/></cartaporte31:RemolquesCCP>"
        "</cartaporte31:Contenedor></cartaporte31:TransporteMaritimo>"
        "<cartaporte31:TransporteFerroviario><cartaporte31:Carro TipoCarro=\"TC01\">"
        "<cartaporte31:Contenedor TipoContenedor=\"TC01\" PesoContenedorVacio=\"1.500\"/>"
        "</cartaporte31:Carro></cartaporte31:TransporteFerroviario>"
        "</cartaporte31:Mercancias>"
        "<cartaporte31:FiguraTransporte><cartaporte31:TiposFigura TipoFigura=\"01\">"
        "<cartaporte31:Domicilio Estado=\"JAL\"/></cartaporte31:TiposFigura></cartaporte31:FiguraTransporte>"
        "</cartaporte31:CartaPorte>");
    TXMLDocument doc;
    doc.LoadFromXML(text);
    cp31::TXMLCartaPorte *cp = cp31::GetCartaPorte31(doc);
    cp31::TXMLContenedor *maritimo = cp->GetMercancias()->GetTransporteMaritimo()->GetContenedor(0);
    EXPECT_EQ(maritimo->GetNumPrecinto(), QStringLiteral("P1"));
    EXPECT_EQ(maritimo->GetRemolquesCCP()->GetRemolqueCCP(0)->GetPlacaCCP(), QStringLiteral("ABC123"));
    // On a ship the containers hang directly from the transport element; on a train they belong to
    // a wagon, so the path goes through the list of wagons first.
    cp31::TXMLContenedor2 *ferroviario =
        cp->GetMercancias()->GetTransporteFerroviario()->GetCarro()->Items(0)->GetContenedor(0);
    // The weight is handed over as text, so the trailing zeros of "1.500" survive; a detour
    // through a number would lose them.
    EXPECT_EQ(ferroviario->GetPesoContenedorVacio(), QStringLiteral("1.500"));
    // The test is made in both directions, which shows that neither container class derives from
    // the other. Code written for one cannot be handed the other through a base class check.
    EXPECT_FALSE(IsA<cp31::TXMLContenedor>(ferroviario));
    EXPECT_FALSE(IsA<cp31::TXMLContenedor2>(maritimo));
    // The address is held through the common node type, so that IsA can ask the same pointer about
    // unrelated classes, here and for the other two versions below.
    TXMLNode *domicilio = cp->GetFiguraTransporte()->GetTiposFigura(0)->GetDomicilio();
    EXPECT_TRUE(IsA<cp31::TXMLDomicilio2>(domicilio));
    EXPECT_FALSE(IsA<cp31::TXMLDomicilio>(domicilio));
    // The versions do not mix: a 3.1 node is no node of 2.0 or 3.0.
    EXPECT_FALSE(IsA<cp20::TXMLDomicilio2>(domicilio));
    EXPECT_FALSE(IsA<cp30::TXMLDomicilio2>(domicilio));
}

TEST(ReglasDeHijos, UnHijoEnOtroEspacioDeNombresNoSeEnlaza) {
    TXMLDocument doc;
    doc.LoadFromXML(
        QStringLiteral("<cartaporte31:CartaPorte xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\" "
                       "xmlns:cartaporte30=\"http://www.sat.gob.mx/CartaPorte30\">"
                       "<cartaporte30:Ubicaciones><cartaporte30:Ubicacion/></cartaporte30:Ubicaciones>"
                       "</cartaporte31:CartaPorte>"));
    cp31::TXMLCartaPorte *cp = cp31::GetCartaPorte31(doc);
    // The lookup compares the namespace as well as the local name. The Ubicaciones element of 3.0
    // does not match, so the getter creates a new one in the namespace of 3.1.
    cp31::TXMLUbicaciones *ubicaciones = cp->GetUbicaciones();
    EXPECT_EQ(ubicaciones->NodeName(), QStringLiteral("cartaporte31:Ubicaciones"));
    // The count is 0 although the text holds one Ubicacion, because that one belongs to the
    // element of 3.0.
    EXPECT_EQ(ubicaciones->Count(), 0);
    // One foreign child plus the one just created: the foreign element is neither replaced nor
    // removed.
    EXPECT_EQ(cp->ChildNodes().Count(), 2);
}

TEST(ReglasDeHijos, RegimenesAduanerosDaSuPrimerRegimen) {
    TXMLDocument doc;
    doc.LoadFromXML(
        QStringLiteral("<cartaporte31:CartaPorte xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\">"
                       "<cartaporte31:RegimenesAduaneros>"
                       "<cartaporte31:RegimenAduaneroCCP RegimenAduanero=\"IMD\"/>"
                       "<cartaporte31:RegimenAduaneroCCP RegimenAduanero=\"EXD\"/>"
                       "</cartaporte31:RegimenesAduaneros></cartaporte31:CartaPorte>"));
    cp31::TXMLRegimenesAduaneros *regimenes = cp31::GetCartaPorte31(doc)->GetRegimenesAduaneros();
    // The getter takes no index. With two entries loaded it must give the first in document order,
    // "IMD", and not "EXD".
    EXPECT_EQ(regimenes->GetRegimenAduaneroCCP()->GetRegimenAduanero(), QStringLiteral("IMD"));
}

TEST(ReglasDeHijos, ElTransporteMaritimo30TieneListaDeContenedoresYUnSoloRemolquesCCP) {
    TXMLDocument doc;
    doc.LoadFromXML(
        QStringLiteral("<cartaporte30:CartaPorte xmlns:cartaporte30=\"http://www.sat.gob.mx/CartaPorte30\" "
                       "RegimenAduanero=\"IMD\"><cartaporte30:Mercancias><cartaporte30:TransporteMaritimo>"
                       "<cartaporte30:Contenedor MatriculaContenedor=\"AAAA1111111\"/>"
                       "<cartaporte30:Contenedor MatriculaContenedor=\"BBBB2222222\"/>"
                       "<cartaporte30:RemolquesCCP><cartaporte30:RemolqueCCP SubTipoRemCCP=\"CTR004\"/>"
                       "</cartaporte30:RemolquesCCP>"
                       "</cartaporte30:TransporteMaritimo></cartaporte30:Mercancias></cartaporte30:CartaPorte>"));
    cp30::TXMLCartaPorte *cp = cp30::GetCartaPorte30(doc);
    EXPECT_EQ(cp->GetRegimenAduanero(), QStringLiteral("IMD"));
    // The guard also covers a value that came from loaded text, not just one written by the setter
    // before.
    cp->SetRegimenAduanero(QString());
    EXPECT_EQ(cp->GetRegimenAduanero(), QStringLiteral("IMD"));
    cp30::TXMLTransporteMaritimo *mar = cp->GetMercancias()->GetTransporteMaritimo();
    cp30::TXMLContenedorList *contenedores = mar->GetContenedor();
    ASSERT_EQ(contenedores->Count(), 2);
    EXPECT_EQ(contenedores->Items(0)->GetMatriculaContenedor(), QStringLiteral("AAAA1111111"));
    EXPECT_EQ(contenedores->Items(1)->GetMatriculaContenedor(), QStringLiteral("BBBB2222222"));
    // In 3.0 the trailers hang from the ship itself, next to the containers. In 3.1 each container
    // has its own RemolquesCCP, as the test of the class chosen by the parent shows.
    EXPECT_EQ(mar->GetRemolquesCCP()->GetRemolqueCCP(0)->GetSubTipoRemCCP(), QStringLiteral("CTR004"));
    cp30::TXMLContenedor *nuevo = contenedores->Add();
    // The list is no element of its own: a container it adds becomes a direct child of
    // TransporteMaritimo.
    EXPECT_EQ(nuevo->ParentNode(), mar);
    EXPECT_EQ(mar->GetContenedor()->Count(), 3);
    // The list object stays the same after it has grown, so a pointer taken before Add() can still
    // be used and counts the new container.
    EXPECT_EQ(mar->GetContenedor(), contenedores);
}

// ------------------------------------------------------------ document entries

struct Entrada {
    const char *caso;
    const char *texto;
    // Whether the entry of 2.0, 3.0 and 3.1, in this order, must bind the text.
    bool v20, v30, v31;
};

TEST(EntradasDeDocumento, CadaVersionAceptaSuRaiz) {
    // The 2.0 entry accepts every CartaPorte root listed here, whatever its namespace, including
    // those of 3.0 and 3.1. The other two also require their own namespace, and 3.1 compares it
    // without regard to case. Code that finds the version by trying the entries must therefore try
    // 2.0 last, or it would take a 3.1 document for a 2.0 one.
    const std::vector<Entrada> casos{
        {"2.0 con su prefijo", "<cartaporte20:CartaPorte xmlns:cartaporte20=\"http://www.sat.gob.mx/CartaPorte20\"/>",
         true, false, false},
        {"2.0 en cualquier espacio", "<cartaporte20:CartaPorte xmlns:cartaporte20=\"urn:otro\"/>", true, false, false},
        {"sin espacio de nombres", "<CartaPorte Version=\"2.0\"/>", true, false, false},
        {"3.0", "<cartaporte30:CartaPorte xmlns:cartaporte30=\"http://www.sat.gob.mx/CartaPorte30\"/>", true, true,
         false},
        {"3.1", "<cartaporte31:CartaPorte xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\"/>", true, false,
         true},
        {"3.1 sin prefijo", "<CartaPorte xmlns=\"http://www.sat.gob.mx/CartaPorte31\"/>", true, false, true},
        {"mayúsculas en el espacio", "<c:CartaPorte xmlns:c=\"HTTP://WWW.SAT.GOB.MX/CARTAPORTE31\"/>", true, false,
         true},
        {"otro elemento", "<cartaporte31:Mercancias xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\"/>", false,
         false, false},
    };
    for (const Entrada &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString text = QString::fromUtf8(c.texto);
        // A generic lambda, because each entry returns a root of a different class; what is left
        // for the comparison is just whether it bound. The text is loaded anew on each call, so no
        // entry sees a document that another one has worked on.
        auto binds = [&](auto entry) {
            TXMLDocument doc;
            doc.LoadFromXML(text);
            try {
                // A null result and an XmlInterfaceError both count as a refusal. Any other
                // exception, such as one from loading the text, leaves the lambda and fails the
                // test.
                return entry(doc) != nullptr;
            } catch (const qv::xml::XmlInterfaceError &) {
                return false;
            }
        };
        EXPECT_EQ(binds(cp20::GetCartaPorte20), c.v20);
        EXPECT_EQ(binds(cp30::GetCartaPorte30), c.v30);
        EXPECT_EQ(binds(cp31::GetCartaPorte31), c.v31);
    }
}

TEST(EntradasDeDocumento, ElHijoDeUnaRaiz20SinPrefijoQuedaEnSuEspacio) {
    TXMLDocument doc;
    doc.LoadFromXML(QStringLiteral("<cartaporte20:CartaPorte xmlns:cartaporte20=\"urn:otro\"/>"));
    // Two levels are created here, Ubicaciones and then Ubicacion, so the prefix and the namespace
    // have to be handed down from parent to child twice.
    cp20::TXMLUbicacion *u = cp20::GetCartaPorte20(doc)->GetUbicaciones()->Add();
    EXPECT_EQ(u->NodeName(), QStringLiteral("cartaporte20:Ubicacion"));
    // New children take the namespace of the loaded root and not the constant of the 2.0 bindings.
    // With the constant, root and children would end up in different namespaces.
    EXPECT_EQ(u->NamespaceURI(), QStringLiteral("urn:otro"));
}
