/*
 * Tests the holders, which keep one complement or addenda and add it to an invoice. Nuevo starts
 * an empty element from a template, the caller fills it through the held pointer, and
 * AgregarAComprobante registers its schema where needed and appends a copy. The checks cover
 * repeated starts, several complements in one invoice, entries that already exist and refusals
 * that must change nothing. The stamp holder works the other way: it is a single shared object
 * that loads a stamp from text and replaces the one it held.
 */
#include "tests/support/CfdiTestSupport.h"

#include "cfdi/bindings/AddendaReverse_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/Divisas_Obj.h"
#include "cfdi/bindings/Donat_Obj.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "cfdi/bindings/iedu_Obj.h"
#include "cfdi/bindings/psgecfd_Obj.h"

#include <gtest/gtest.h>

using namespace qv::test;
using namespace cfdv3340;
using qv::xml::TXMLNode;

namespace {

// The complement bindings live in their own units; the holders are checked
// here over a stand-in root class bound with each complement's tag and
// namespace, and with the real table of each holder module.
class TXMLRaiz : public TXMLNode {};

// Each pair of tag and namespace yields a separate function, whose address can then be a template
// argument of a holder. The strings must be named arrays with static storage, because a string
// literal cannot be a template argument.
template <const char *Tag, const char *Ns>
TXMLRaiz *bindRaiz(TXMLDocument &doc) {
    return doc.GetDocBinding<TXMLRaiz>(QString::fromLatin1(Tag), QString::fromLatin1(Ns));
}

constexpr char kPagos[] = "Pagos";
constexpr char kPagos20Ns[] = "http://www.sat.gob.mx/Pagos20";
constexpr char kPagos10Ns[] = "http://www.sat.gob.mx/Pagos";
constexpr char kComExt[] = "ComercioExterior";
constexpr char kComExtNs[] = "http://www.sat.gob.mx/ComercioExterior11";
constexpr char kNotarios[] = "NotariosPublicos";
constexpr char kNotariosNs[] = "http://www.sat.gob.mx/notariospublicos";
constexpr char kImpLocal[] = "ImpuestosLocales";
constexpr char kImpLocalNs[] = "http://www.sat.gob.mx/implocal";
constexpr char kDetallista[] = "detallista";
constexpr char kDetallistaNs[] = "http://www.sat.gob.mx/detallista";
constexpr char kRemision[] = "DSCargaRemisionProv";
constexpr char kRemisionNs[] = "http://www.example.invalid/DSCargaRemisionProv.xsd";

using Pagos2 = qv::cfdi::TComplementHolder<TXMLRaiz, &bindRaiz<kPagos, kPagos20Ns>, ComplementoPagos_Obj2::kHolderSpec>;
using Pagos1 = qv::cfdi::TComplementHolder<TXMLRaiz, &bindRaiz<kPagos, kPagos10Ns>, ComplementoPagos_Obj::kHolderSpec>;
using ComExt = qv::cfdi::TComplementHolder<TXMLRaiz, &bindRaiz<kComExt, kComExtNs>, ComplementoComExt_Obj::kHolderSpec>;
using Notarios =
    qv::cfdi::TComplementHolder<TXMLRaiz, &bindRaiz<kNotarios, kNotariosNs>, NotariosPublicos_Obj::kHolderSpec>;
using ImpLocal =
    qv::cfdi::TComplementHolder<TXMLRaiz, &bindRaiz<kImpLocal, kImpLocalNs>, ImpuestoLocal_Obj::kHolderSpec>;
using Detallista =
    qv::cfdi::TComplementHolder<TXMLRaiz, &bindRaiz<kDetallista, kDetallistaNs>, detallista_Obj::kHolderSpec>;
using Reverse = qv::cfdi::TAddendaHolder<TXMLRaiz, &bindRaiz<kRemision, kRemisionNs>, AddendaReverse_Obj::kHolderSpec>;

const QString kLocation =
    QStringLiteral("http://www.sat.gob.mx/cfd/4 http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd");

// The extra text goes unchanged into the start tag, so it must begin with a space and hold
// well-formed attributes.
TXMLComprobante *newComprobante(TXMLDocument &doc, const QString &extra = QString()) {
    doc.LoadFromXML(QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
                                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"%1/>")
                        .arg(extra));
    TXMLComprobante *c = GetComprobante4(doc);
    // The default location is added just when the caller brought none. Without this check it would
    // overwrite the value that a test wants to find unchanged.
    if (!extra.contains(QLatin1String("schemaLocation")))
        c->SetAttribute(QStringLiteral("xsi:schemaLocation"), kLocation);
    return c;
}

// The names include the prefix, which shows that an appended element keeps its own instead of
// taking that of the invoice.
QStringList childNamesHolders(TXMLNode *node) {
    QStringList names;
    for (int i = 0; i < node->ChildNodes().Count(); ++i) names << node->ChildNodes().Nodes(i)->NodeName();
    return names;
}

// Stands for an object that carries the invoice in a member named Comprobante. AgregarAComprobante
// reaches the invoice through that member.
struct Engine {
    TXMLComprobante *Comprobante = nullptr;
};

}  // namespace

TEST(Holders, NuevoStartsFromTheTemplateWithItsVersion) {
    struct Case {
        std::function<QString()> nuevo;  // runs Nuevo and gives the root's XML
        const char *expected;
    };
    // The holders are declared before the table because its functions capture them by reference
    // and run later, in the loop. One of them is used again after it.
    Pagos2 pagos2;
    Pagos1 pagos1;
    ComExt comExt;
    Notarios notarios;
    ImpLocal impLocal;
    Detallista detallista;
    Reverse reverse;
    // The templates differ in more than the namespace: most write "Version", the local taxes write
    // "version", and detallista and the addenda have no version at all.
    const Case cases[] = {
        {[&] {
             pagos2.Nuevo();
             return pagos2.Complemento->XML();
         },
         "<pago20:Pagos xmlns:pago20=\"http://www.sat.gob.mx/Pagos20\" Version=\"2.0\"/>"},
        {[&] {
             pagos1.Nuevo();
             return pagos1.Complemento->XML();
         },
         "<pago10:Pagos xmlns:pago10=\"http://www.sat.gob.mx/Pagos\" Version=\"1.0\"/>"},
        {[&] {
             comExt.Nuevo();
             return comExt.Complemento->XML();
         },
         "<cce11:ComercioExterior xmlns:cce11=\"http://www.sat.gob.mx/ComercioExterior11\" Version=\"1.1\"/>"},
        {[&] {
             notarios.Nuevo();
             return notarios.Complemento->XML();
         },
         "<notariospublicos:NotariosPublicos xmlns:notariospublicos=\"http://www.sat.gob.mx/notariospublicos\" "
         "Version=\"1.0\"/>"},
        {[&] {
             impLocal.Nuevo();
             return impLocal.Complemento->XML();
         },
         "<implocal:ImpuestosLocales xmlns:implocal=\"http://www.sat.gob.mx/implocal\" version=\"1.0\"/>"},
        {[&] {
             detallista.Nuevo();
             return detallista.Complemento->XML();
         },
         "<detallista:detallista xmlns:detallista=\"http://www.sat.gob.mx/detallista\"/>"},
        {[&] {
             reverse.Nuevo();
             return reverse.Addenda->XML();
         },
         "<DSCargaRemisionProv xmlns=\"http://www.example.invalid/DSCargaRemisionProv.xsd\"/>"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.nuevo(), QString::fromUtf8(c.expected));

    // A second Nuevo after a fill gives an empty root again.
    pagos2.Complemento->SetAttribute(QStringLiteral("Otro"), QStringLiteral("x"));
    // Both an attribute and a child are added, so the next start has to clear each kind of content
    // and keep the template's version.
    pagos2.Complemento->AddChild(QStringLiteral("Totales"));
    pagos2.Nuevo();
    // The held pointer is read again after Nuevo instead of reusing one taken before it, since
    // starting over may replace the element.
    EXPECT_EQ(pagos2.Complemento->XML(),
              QStringLiteral("<pago20:Pagos xmlns:pago20=\"http://www.sat.gob.mx/Pagos20\" Version=\"2.0\"/>"));
}

TEST(Holders, AgregarAComprobanteRegistersSchemaAndAppendsACopy) {
    TXMLDocument doc;
    TXMLComprobante *c = newComprobante(doc);
    // Creates the issuer first, so the order check below can show that the complement is appended
    // after what is already in the invoice.
    c->Get_Emisor();
    ImpLocal impLocal;
    Pagos2 pagos2;
    Notarios notarios;
    impLocal.Nuevo();
    pagos2.Nuevo();
    // The number 10 is stored as text and read back as "10" from the copy in the invoice. This
    // shows that children are copied along with the root of the complement.
    pagos2.Complemento->AddChild(QStringLiteral("Totales"))->SetAttribute(QStringLiteral("MontoTotalPagos"), 10);
    notarios.Nuevo();
    Engine engine{c};
    // The three calls cover the accepted forms of the argument: an object holding the invoice, a
    // pointer to such an object, and the invoice itself.
    impLocal.AgregarAComprobante(engine);
    pagos2.AgregarAComprobante(&engine);
    notarios.AgregarAComprobante(c);

    // The pairs of namespace and schema are appended in the order of the calls, behind the
    // location already present. The comparison is exact down to the spacing: the first addition
    // follows two blanks, the others one.
    EXPECT_EQ(
        *c->GetAttribute(QStringLiteral("xsi:schemaLocation")),
        kLocation + QStringLiteral("  http://www.sat.gob.mx/implocal "
                                   "http://www.sat.gob.mx/sitio_internet/cfd/implocal/implocal.xsd"
                                   " http://www.sat.gob.mx/Pagos20 "
                                   "http://www.sat.gob.mx/sitio_internet/cfd/Pagos/Pagos20.xsd"
                                   " http://www.sat.gob.mx/notariospublicos "
                                   "http://www.sat.gob.mx/sitio_internet/cfd/notariospublicos/notariospublicos.xsd"));
    EXPECT_EQ(c->GetAttribute(QStringLiteral("xmlns:implocal")),
              std::optional<QString>(QString::fromLatin1(kImpLocalNs)));
    EXPECT_EQ(c->GetAttribute(QStringLiteral("xmlns:pago20")), std::optional<QString>(QString::fromLatin1(kPagos20Ns)));
    // Not every complement declares its prefix on the root: the first two do and this one does
    // not. Its element still resolves, because it carries the declaration itself, as the last
    // check of this test shows.
    EXPECT_FALSE(c->HasAttribute(QStringLiteral("xmlns:notariospublicos")));
    // The three complements share one "Complemento" element, created by the first call and reused
    // by the others.
    EXPECT_EQ(childNamesHolders(c), (QStringList{QStringLiteral("cfdi:Emisor"), QStringLiteral("cfdi:Complemento")}));
    TXMLComplemento *complemento = c->Get_Complemento();
    EXPECT_EQ(childNamesHolders(complemento),
              (QStringList{QStringLiteral("implocal:ImpuestosLocales"), QStringLiteral("pago20:Pagos"),
                           QStringLiteral("notariospublicos:NotariosPublicos")}));
    TXMLNode *pagos = complemento->ChildNodes().Nodes(1);
    EXPECT_EQ(pagos->NamespaceURI(), QString::fromLatin1(kPagos20Ns));
    EXPECT_EQ(pagos->ChildNodes().Nodes(0)->AttrText(QStringLiteral("MontoTotalPagos")), QStringLiteral("10"));
    EXPECT_EQ(complemento->ChildNodes().Nodes(2)->NamespaceURI(), QString::fromLatin1(kNotariosNs));
}

TEST(Holders, AgregarAComprobanteLeavesWhatIsAlreadyThere) {
    TXMLDocument doc;
    // "Pagos20.xsd" as the tail of a longer name still counts; a declaration
    // with another value stays.
    const QString location = kLocation + QStringLiteral(" urn:x MisPagos20.xsd");
    // The extra text already contains a schema location, so newComprobante leaves it alone and the
    // holder meets exactly this value.
    TXMLComprobante *c =
        newComprobante(doc, QStringLiteral(" xmlns:pago20=\"urn:otro\" xsi:schemaLocation=\"%1\"").arg(location));
    Pagos2 pagos2;
    pagos2.Nuevo();
    pagos2.AgregarAComprobante(c);
    // The holder looks for the schema's file name within the text and finds it at the end of
    // "MisPagos20.xsd", so it appends nothing.
    EXPECT_EQ(*c->GetAttribute(QStringLiteral("xsi:schemaLocation")), location);
    EXPECT_EQ(*c->GetAttribute(QStringLiteral("xmlns:pago20")), QStringLiteral("urn:otro"));
    ASSERT_EQ(c->Get_Complemento()->ChildNodes().Count(), 1);
    // The appended element keeps its own declaration, so it stays in its namespace.
    EXPECT_EQ(c->Get_Complemento()->ChildNodes().Nodes(0)->NamespaceURI(), QString::fromLatin1(kPagos20Ns));

    // The receiver addenda touches neither the schema location nor declarations.
    TXMLDocument bare;
    bare.LoadFromXML(QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"/>"));
    TXMLComprobante *sinUbicacion = GetComprobante4(bare);
    Reverse reverse;
    reverse.Nuevo();
    // The root has no schema location, which would stop a complement, yet the addenda is added.
    // Its content goes under "Addenda", not "Complemento".
    reverse.AgregarAComprobante(sinUbicacion);
    EXPECT_EQ(sinUbicacion->XML(), QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\">"
                                                  "<cfdi:Addenda><DSCargaRemisionProv "
                                                  "xmlns=\"http://www.example.invalid/DSCargaRemisionProv.xsd\"/>"
                                                  "</cfdi:Addenda></cfdi:Comprobante>"));

    // Without a schema location a complement is refused before anything changes.
    const QString before = sinUbicacion->XML();
    // The missing location reads as Null, and its conversion to text raises the error. As this
    // happens before anything is appended, not even an empty "Complemento" is left behind.
    EXPECT_EQ(errorOf([&] { pagos2.AgregarAComprobante(sinUbicacion); }),
              QStringLiteral("Could not convert variant of type (Null) into type (String)"));
    EXPECT_EQ(sinUbicacion->XML(), before);

    Detallista vacio;  // never started
    // The invoice passed here does have a schema location, so the refusal comes from the holder
    // having nothing to add.
    EXPECT_EQ(errorOf([&] { vacio.AgregarAComprobante(c); }),
              QStringLiteral("No hay complemento que agregar: inícielo primero con Nuevo."));
}

TEST(Holders, StampHolderReadsBothStampVersions) {
    // Each call returns the same object. A stamp loaded in one place is therefore seen by all
    // other users of the holder, and stays until the next successful load.
    Timbre_Obj::TTimbre &timbre = Timbre_Obj::Timbre();
    EXPECT_EQ(&timbre, &Timbre_Obj::Timbre());
    timbre.CargarXML(QStringLiteral(
        "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" Version=\"1.1\" "
        "UUID=\"6F1C3A4B-2D5E-4F60-8A7B-9C0D1E2F3A4B\" FechaTimbrado=\"2024-05-10T10:21:00\" "
        "RfcProvCertif=\"SPR190613I52\" "
        "Leyenda=\"Leyenda del proveedor ñ\" SelloCFD=\"abc\" NoCertificadoSAT=\"30001000000500003456\" "
        "SelloSAT=\"def\"/>"));
    Timbre_Intf::TXMLTimbreFiscalDigital *t11 = timbre.Complemento;
    // Text kept for comparison after the reads, several of which ask for attributes this stamp
    // does not have.
    const QString text11 = t11->XML();
    EXPECT_EQ(t11->Get_UUID(), QStringLiteral("6F1C3A4B-2D5E-4F60-8A7B-9C0D1E2F3A4B"));
    EXPECT_EQ(t11->Get_SelloCFD(), QStringLiteral("abc"));
    EXPECT_EQ(t11->Get_Leyenda(), QString::fromUtf8("Leyenda del proveedor ñ"));
    EXPECT_EQ(t11->Get_version(), QString());  // 1.1 keeps it in "Version"
    // The stamp has "SelloCFD", and the getter for "selloCFD" does not fall back on it. A reader
    // that must handle both versions has to ask for both spellings.
    EXPECT_EQ(t11->Get_selloCFD(), QString());
    EXPECT_EQ(t11->XML(), text11);  // the reads added nothing

    // Text that is not a stamp, or not XML, leaves the held stamp as it was.
    EXPECT_EQ(errorOf([&] {
                  // The tag is right but the namespace is not, so the binding is refused. The next
                  // text is cut off and fails earlier, in the parser.
                  timbre.CargarXML(QStringLiteral("<tfd:TimbreFiscalDigital xmlns:tfd=\"urn:otro\" UUID=\"x\"/>"));
              }),
              QStringLiteral("Interface not supported"));
    EXPECT_THROW(timbre.CargarXML(QStringLiteral("<tfd:TimbreFiscalDigital")), qv::xml::XmlParseError);
    // The same pointer is still held after both failures, so a new stamp takes over only once it
    // has been parsed and bound. The old one can still be read.
    EXPECT_EQ(timbre.Complemento, t11);
    EXPECT_EQ(t11->Get_FechaTimbrado(), QStringLiteral("2024-05-10T10:21:00"));

    timbre.CargarXML(QStringLiteral(
        "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\" "
        "UUID=\"AD662D33-6934-459C-A128-BDF0393E0F44\" FechaTimbrado=\"2012-01-01T00:00:00\" selloCFD=\"s\" "
        "noCertificadoSAT=\"20001000000100003992\" selloSAT=\"t\"/>"));
    // Taken again after a successful load. The earlier pointer belongs to the stamp that was
    // replaced and is not used from here on.
    Timbre_Intf::TXMLTimbreFiscalDigital *t10 = timbre.Complemento;
    EXPECT_EQ(t10->Get_version(), QStringLiteral("1.0"));
    EXPECT_EQ(t10->Get_noCertificadoSAT(), QStringLiteral("20001000000100003992"));
    // The reverse of the case above: version 1.0 uses the lower-case spelling, so the capital one
    // is empty, and the provider's tax ID is absent altogether.
    EXPECT_EQ(t10->Get_NoCertificadoSAT(), QString());
    EXPECT_EQ(t10->Get_RfcProvCertif(), QString());
    t10->Set_Leyenda(QString());  // write always
    EXPECT_TRUE(t10->HasAttribute(QStringLiteral("Leyenda")));
}
