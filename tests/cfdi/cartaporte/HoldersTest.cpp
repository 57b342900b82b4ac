// The carta porte holders: starting, loading and attaching a complement.

#include "CartaPorteTestSupport.h"

#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte30_Intf.h"
#include "cfdi/bindings/CartaPorte30_Obj.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"

#include <gtest/gtest.h>

using namespace cp_test;
using CartaPorte20_Obj::TCartaPorte20;
using CartaPorte30_Obj::TCartaPorte30;
using CartaPorte31_Obj::TCartaPorte31;

namespace {

// The leading space is part of the expected value. It parts the pair from what stands before it,
// and it is there even when the comprobante had no schemaLocation at all.
const QString kLocation31 = QStringLiteral(
    " http://www.sat.gob.mx/CartaPorte31 http://www.sat.gob.mx/sitio_internet/cfd/CartaPorte/CartaPorte31.xsd");
const QString kLocation20 = QStringLiteral(
    " http://www.sat.gob.mx/CartaPorte20 http://www.sat.gob.mx/sitio_internet/cfd/CartaPorte/CartaPorte20.xsd");
const QString kLocationCfdi =
    QStringLiteral("http://www.sat.gob.mx/cfd/4 http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd");

// A bare comprobante root, loaded from text, to attach to.
struct Raiz {
    qv::xml::TXMLDocument doc;
    cfdv3340::TXMLComprobante *root = nullptr;
    // Binds through the 4.0 getter, so the text needs a root in the cfd/4 namespace, such as
    // comprobante() below writes.
    explicit Raiz(const QString &text) {
        doc.LoadFromXML(text);
        root = cfdv3340::GetComprobante4(doc);
    }
    // The marker keeps a missing attribute apart from an empty one: an attribute present with no
    // text compares equal to QString(), a missing one does not.
    QString attr(const QString &name) const { return root->GetAttribute(name).value_or(QStringLiteral("(ausente)")); }
};

// Both texts are pasted in unescaped, so they must already be well-formed XML. The two-argument
// form of arg fills both places in one pass and does not search the inserted text for further
// markers.
QString comprobante(const QString &attributes, const QString &content = QString()) {
    return QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" %1>%2</cfdi:Comprobante>")
        .arg(attributes, content);
}

// Kept apart from the root text so that a case can leave the xsi declaration out.
const QString kXsi = QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");

}  // namespace

// Nuevo gives a prefixed root that already has its Version. Loading empty text gives a different
// root, with neither, as CargarTextoVacioDaUnaRaizNueva shows.
TEST(Holders, NuevoDaLaRaizVaciaConSuDeclaracionYVersion) {
    TCartaPorte31 h31;
    h31.Nuevo();
    EXPECT_EQ(h31.Complemento->XML(), QStringLiteral("<cartaporte31:CartaPorte "
                                                     "xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\" "
                                                     "Version=\"3.1\"/>"));
    TCartaPorte20 h20;
    h20.Nuevo();
    EXPECT_EQ(h20.Complemento->XML(), QStringLiteral("<cartaporte20:CartaPorte "
                                                     "xmlns:cartaporte20=\"http://www.sat.gob.mx/CartaPorte20\" "
                                                     "Version=\"2.0\"/>"));

    // A second Nuevo starts over: nothing of the first complement remains.
    h31.Complemento->SetIdCCP(QStringLiteral("CCC00000-0000-0000-0000-000000000000"));
    h31.Complemento->GetUbicaciones()->Add();
    h31.Nuevo();
    EXPECT_FALSE(h31.Complemento->HasChildNodes());
    EXPECT_FALSE(h31.Complemento->HasAttribute(QStringLiteral("IdCCP")));
    // Complemento and XMLDoc have to change together. The test reads the member again after Nuevo
    // instead of keeping the earlier pointer.
    EXPECT_EQ(h31.XMLDoc.DocumentElement(), h31.Complemento);
}

struct Esquema {
    const char *caso;
    QString attributes;  // of the comprobante root before attaching
    QString expected;    // xsi:schemaLocation after attaching
};

// What counts is whether the schema's file name is already there, not the whole pair. The second
// case has CartaPorte31.xsd after the word "otra" and nothing is added, while the third names just
// the 2.0 schema and gains the 3.1 pair at its end.
TEST(Holders, AgregarRegistraElEsquemaSoloCuandoFalta) {
    const std::vector<Esquema> casos{
        {"solo el del comprobante", kXsi + QStringLiteral(" xsi:schemaLocation=\"%1\"").arg(kLocationCfdi),
         kLocationCfdi + kLocation31},
        {"ya nombra CartaPorte31.xsd",
         kXsi + QStringLiteral(" xsi:schemaLocation=\"%1 otra CartaPorte31.xsd\"").arg(kLocationCfdi),
         kLocationCfdi + QStringLiteral(" otra CartaPorte31.xsd")},
        {"solo nombra la 2.0", kXsi + QStringLiteral(" xsi:schemaLocation=\"%1%2\"").arg(kLocationCfdi, kLocation20),
         kLocationCfdi + kLocation20 + kLocation31},
        {"sin schemaLocation", kXsi, kLocation31},
        // Without xsi declared the attribute could not even be parsed back.
        {"sin schemaLocation ni xsi", QString(), kLocation31},
    };
    for (const Esquema &c : casos) {
        SCOPED_TRACE(c.caso);
        Raiz raiz(comprobante(c.attributes));
        TCartaPorte31 holder;
        holder.Nuevo();
        holder.AgregarAComprobante(raiz.root);
        EXPECT_EQ(raiz.attr(QStringLiteral("xsi:schemaLocation")), c.expected);
        // In the last case the root starts without xsi, so attaching has to declare the prefix as
        // well as write the attribute.
        EXPECT_EQ(raiz.root->LookupNamespace(QStringLiteral("xsi")),
                  QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        // The written document parses again, the complement still in place.
        Raiz otra(QString::fromUtf8(raiz.doc.SaveToXML()));
        EXPECT_EQ(otra.root->Get_Complemento()->ChildNodes().Count(), 1);
    }
}

// The test is for presence, not for value: a declaration already on the root stays as it is, even
// when it is empty or names another namespace. Only the first case gains one.
TEST(Holders, AgregarDeclaraElPrefijoSoloCuandoNoHayDeclaracion) {
    struct Caso {
        const char *caso;
        QString attributes;
        QString expected;
    };
    const std::vector<Caso> casos{
        {"sin declaración", kXsi, QStringLiteral("http://www.sat.gob.mx/CartaPorte31")},
        {"declarada vacía", kXsi + QStringLiteral(" xmlns:cartaporte31=\"\""), QString()},
        {"declarada con otro valor", kXsi + QStringLiteral(" xmlns:cartaporte31=\"urn:otro\""),
         QStringLiteral("urn:otro")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Raiz raiz(comprobante(c.attributes));
        TCartaPorte31 holder;
        holder.Nuevo();
        holder.AgregarAComprobante(raiz.root);
        EXPECT_EQ(raiz.attr(QStringLiteral("xmlns:cartaporte31")), c.expected);
    }
}

TEST(Holders, AgregarPoneLaCartaPorteAlFinalDeComplemento) {
    // Without "Complemento": it is made and holds the carta porte.
    Raiz sin(comprobante(kXsi, QStringLiteral("<cfdi:Emisor Rfc=\"EKU9003173C9\"/>")));
    TCartaPorte31 h31;
    h31.Nuevo();
    h31.Complemento->SetIdCCP(QStringLiteral("CCC11111-2222-3333-4444-555555555555"));
    h31.AgregarAComprobante(sin.root);
    qv::xml::TXMLNode *complemento = sin.root->Get_Complemento();
    // Emisor is child 0, so the new Complemento goes after it, at 1.
    EXPECT_EQ(sin.root->ChildNodes().IndexOf(complemento), 1);
    EXPECT_EQ(complemento->NodeName(), QStringLiteral("cfdi:Complemento"));
    ASSERT_EQ(complemento->ChildNodes().Count(), 1);
    qv::xml::TXMLNode *adjunta = complemento->ChildNodes().Nodes(0);
    EXPECT_EQ(adjunta->NodeName(), QStringLiteral("cartaporte31:CartaPorte"));
    EXPECT_EQ(adjunta->NamespaceURI(), QStringLiteral("http://www.sat.gob.mx/CartaPorte31"));
    // The IdCCP set before attaching has to arrive with the node, which shows that the contents
    // are carried over and not just the root element.
    EXPECT_EQ(adjunta->GetAttribute(QStringLiteral("IdCCP")),
              std::optional<QString>(QStringLiteral("CCC11111-2222-3333-4444-555555555555")));

    // With another complement there: the carta porte comes after it.
    Raiz con(comprobante(kXsi, QStringLiteral("<cfdi:Complemento><implocal:ImpuestosLocales "
                                              "xmlns:implocal=\"http://www.sat.gob.mx/implocal\"/>"
                                              "</cfdi:Complemento>")));
    // The same holder is attached a second time, to another document. This works because the first
    // attach left the complement in the holder; one that moved the node away would have nothing to
    // add here.
    h31.AgregarAComprobante(con.root);
    qv::xml::TXMLNodeList &hijos = con.root->Get_Complemento()->ChildNodes();
    ASSERT_EQ(hijos.Count(), 2);
    EXPECT_EQ(hijos.Nodes(0)->LocalName(), QStringLiteral("ImpuestosLocales"));
    EXPECT_EQ(hijos.Nodes(1)->NodeName(), QStringLiteral("cartaporte31:CartaPorte"));
}

TEST(Holders, LaCartaPorte20YLa31EnUnMismoComprobante) {
    Raiz raiz(comprobante(kXsi + QStringLiteral(" xsi:schemaLocation=\"%1\"").arg(kLocationCfdi)));
    TCartaPorte20 h20;
    h20.Nuevo();
    h20.AgregarAComprobante(raiz.root);
    // Through the document engine, which hands over its comprobante.
    struct Motor {
        // A local struct with nothing but a Comprobante pointer is accepted, so the call depends
        // on that member name and not on a particular engine class.
        cfdv3340::TXMLComprobante *Comprobante;
    } motor{raiz.root};
    TCartaPorte31 h31;
    h31.Nuevo();
    h31.AgregarAComprobante(motor);

    qv::xml::TXMLNodeList &hijos = raiz.root->Get_Complemento()->ChildNodes();
    ASSERT_EQ(hijos.Count(), 2);
    EXPECT_EQ(hijos.Nodes(0)->NodeName(), QStringLiteral("cartaporte20:CartaPorte"));
    EXPECT_EQ(hijos.Nodes(1)->NodeName(), QStringLiteral("cartaporte31:CartaPorte"));
    // The pairs stand in the order of attaching. The 2.0 pair already present does not keep the
    // 3.1 pair from being added.
    EXPECT_EQ(raiz.attr(QStringLiteral("xsi:schemaLocation")), kLocationCfdi + kLocation20 + kLocation31);
    EXPECT_EQ(raiz.attr(QStringLiteral("xmlns:cartaporte20")), QStringLiteral("http://www.sat.gob.mx/CartaPorte20"));
    EXPECT_EQ(raiz.attr(QStringLiteral("xmlns:cartaporte31")), QStringLiteral("http://www.sat.gob.mx/CartaPorte31"));
}

TEST(Holders, AgregarSinComplementoIniciadoNoTocaElComprobante) {
    Raiz raiz(comprobante(kXsi));
    // The whole document is compared byte for byte, so the holder has to check that it has a
    // complement before it declares a prefix, extends schemaLocation or makes Complemento.
    const QByteArray antes = raiz.doc.SaveToXML();
    TCartaPorte31 holder;
    EXPECT_EQ(errorOf([&] { holder.AgregarAComprobante(raiz.root); }),
              QStringLiteral("No hay complemento Carta Porte que agregar: inícielo primero con Nuevo."));
    EXPECT_EQ(raiz.doc.SaveToXML(), antes);
    // Nuevo comes first so that the null comprobante is the one thing wrong in the next call. The
    // cast gives the null its pointer type, which selects the form that takes a comprobante rather
    // than an engine.
    holder.Nuevo();
    EXPECT_EQ(errorOf([&] { holder.AgregarAComprobante(static_cast<cfdv3340::TXMLComprobante *>(nullptr)); }),
              QStringLiteral("No se indicó el comprobante al que se agrega el complemento Carta Porte."));
}

TEST(Holders, UnaCargaFallidaConservaLaCartaPorteAnterior) {
    TCartaPorte30 h30;
    h30.CargarXML(
        QStringLiteral("<cartaporte30:CartaPorte xmlns:cartaporte30=\"http://www.sat.gob.mx/CartaPorte30\" "
                       "Version=\"3.0\" IdCCP=\"CCCAAAAA-0000-0000-0000-000000000000\"/>"));
    // Kept to compare identity, not just content: after a failed load the holder must still have
    // this very node. A load therefore has to succeed in full before the old document is given up.
    // The two failures below come at different stages, the first with well-formed XML of the wrong
    // namespace, the second while parsing.
    CartaPorte30_Intf::TXMLCartaPorte *antes = h30.Complemento;

    // A 3.1 complement is not a 3.0 one.
    EXPECT_THROW(h30.CargarXML(QStringLiteral("<cartaporte31:CartaPorte "
                                              "xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\"/>")),
                 qv::xml::XmlInterfaceError);
    // Text that is not XML.
    EXPECT_THROW(h30.CargarXML(QStringLiteral("<cartaporte30:CartaPorte")), qv::xml::XmlParseError);

    ASSERT_EQ(h30.Complemento, antes);
    EXPECT_EQ(h30.Complemento->GetIdCCP(), QStringLiteral("CCCAAAAA-0000-0000-0000-000000000000"));
    EXPECT_EQ(h30.XMLDoc.DocumentElement(), antes);

    TCartaPorte31 h31;
    EXPECT_THROW(h31.CargarXML(QStringLiteral("<cartaporte30:CartaPorte "
                                              "xmlns:cartaporte30=\"http://www.sat.gob.mx/CartaPorte30\"/>")),
                 qv::xml::XmlInterfaceError);
    // With no earlier complement to keep, a failed load leaves the pointer null, so callers have
    // to check it before use.
    EXPECT_EQ(h31.Complemento, nullptr);
}

// The 2.0 holder does not look at the namespace, where the 3.0 and 3.1 holders throw
// XmlInterfaceError. Loading does not correct Version either: the first document still says 3.1,
// so a successful load does not prove that the complement is a 2.0 one.
TEST(Holders, La20AceptaUnaCartaPorteEnCualquierEspacioDeNombres) {
    TCartaPorte20 h20;
    h20.CargarXML(
        QStringLiteral("<cartaporte31:CartaPorte xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\" "
                       "Version=\"3.1\"/>"));
    EXPECT_EQ(h20.Complemento->GetVersion(), QStringLiteral("3.1"));
    h20.CargarXML(QStringLiteral("<CartaPorte Version=\"2.0\"/>"));
    EXPECT_EQ(h20.Complemento->GetVersion(), QStringLiteral("2.0"));
}

TEST(Holders, CargarConservaLosAcentos) {
    TCartaPorte31 h31;
    h31.CargarXML(
        QStringLiteral("<cartaporte31:CartaPorte xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\" "
                       "TranspInternac=\"Sí\"><cartaporte31:FiguraTransporte>"
                       "<cartaporte31:TiposFigura NombreFigura=\"José Ñúñez Güémez\"/>"
                       "</cartaporte31:FiguraTransporte></cartaporte31:CartaPorte>"));
    // In UTF-8 the letter í takes two bytes. Read as Latin-1 they would become two characters, and
    // this comparison would fail. The name below checks the same for an attribute deeper in the
    // tree.
    EXPECT_EQ(h31.Complemento->GetTranspInternac(), QStringLiteral("Sí"));
    EXPECT_EQ(h31.Complemento->GetFiguraTransporte()->GetTiposFigura(0)->GetNombreFigura(),
              QStringLiteral("José Ñúñez Güémez"));
}

TEST(Holders, CargarTextoVacioDaUnaRaizNueva) {
    TCartaPorte31 h31;
    // Empty text is not an error. It gives a root with a default namespace, no prefix and no
    // Version, so a caller that needs a Version has to set it.
    h31.CargarXML(QString());
    EXPECT_EQ(h31.Complemento->XML(), QStringLiteral("<CartaPorte xmlns=\"http://www.sat.gob.mx/CartaPorte31\"/>"));
    // Its children are in the 3.1 namespace too.
    EXPECT_EQ(h31.Complemento->GetUbicaciones()->NamespaceURI(), QStringLiteral("http://www.sat.gob.mx/CartaPorte31"));
    TCartaPorte30 h30;
    h30.CargarXML(QString());
    EXPECT_EQ(h30.Complemento->XML(), QStringLiteral("<CartaPorte xmlns=\"http://www.sat.gob.mx/CartaPorte30\"/>"));
    TCartaPorte20 h20;
    h20.CargarXML(QString());
    // The 2.0 root has no namespace at all, in line with that holder accepting a carta porte of
    // any namespace.
    EXPECT_EQ(h20.Complemento->XML(), QStringLiteral("<CartaPorte/>"));
}
