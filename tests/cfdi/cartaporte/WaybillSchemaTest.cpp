// Carta porte complements built through the accessors, attached to a
// comprobante and checked against the SAT schemas; SAT-style documents read
// back through the bindings.

#include "CartaPorteTestSupport.h"

#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte30_Intf.h"
#include "cfdi/bindings/CartaPorte30_Obj.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"

#include <gtest/gtest.h>

using namespace cp_test;

namespace {

namespace cp20 = CartaPorte20_Intf;
namespace cp31 = CartaPorte31_Intf;

// One value read back through a getter.
struct Expected {
    // Names the row in the failure trace, since every row goes through the same two expectations.
    const char *what;
    // The getter call is deferred, so that an error it raises is caught inside checkValues for its
    // own row and not while the table is being built.
    std::function<QString()> read;
    // Always text: numeric getters are wrapped in QString::number by the row, so a year is
    // compared as "2021" and a count as "2".
    QString value;
};

// Runs each getter through errorOf, which answers "(sin error)" when nothing was raised. Both
// checks are EXPECT, so one bad row does not hide the rest. When a getter fails, actual stays a
// null string, and the row reports the error and usually a value mismatch as well.
void checkValues(const std::vector<Expected> &expected) {
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.what);
        QString actual;
        const QString error = errorOf([&] { actual = e.read(); });
        EXPECT_EQ(error, QStringLiteral("(sin error)"));
        EXPECT_EQ(actual, e.value);
    }
}

// A road waybill Guadalajara - Monterrey as the waybill window writes it:
// children in schema order, the goods lines added before the road transport
// is reached, optional values passed empty where the capture left them so.
template <class Ubicacion>
void llenaUbicaciones(Ubicacion *origen, Ubicacion *destino) {
    // The template is instantiated with the 2.0 and the 3.1 location classes, so only setters that
    // both have may be called here.
    origen->SetTipoUbicacion(QStringLiteral("Origen"));
    // This identifier and the destination's DE000002 are repeated in llenaMercancia as IDOrigen
    // and IDDestino; change them in both places, or the goods line points at locations that do not
    // exist.
    origen->SetIDUbicacion(QStringLiteral("OR000001"));
    origen->SetRFCRemitenteDestinatario(QStringLiteral("EKU9003173C9"));
    origen->SetNombreRemitenteDestinatario(QStringLiteral("ESCUELA KEMPER URGATE"));
    // A null string stands for a value left blank. The 3.1 test later checks that no NumRegIdTrib
    // attribute came out of it.
    origen->SetNumRegIdTrib(QString());
    origen->SetResidenciaFiscal(QString());
    origen->SetFechaHoraSalidaLlegada(QStringLiteral("2024-05-02T08:00:00"));
    // The origin has no distance of its own; the one leg of the trip is counted at the
    // destination.
    origen->SetDistanciaRecorrida(QString());
    auto *dOrigen = origen->GetDomicilio();
    dOrigen->SetCalle(QStringLiteral("Av. Vallarta"));
    dOrigen->SetNumeroExterior(QStringLiteral("1525"));
    dOrigen->SetNumeroInterior(QString());
    dOrigen->SetColonia(QStringLiteral("Americana"));
    dOrigen->SetMunicipio(QStringLiteral("039"));
    dOrigen->SetEstado(QStringLiteral("JAL"));
    dOrigen->SetPais(QStringLiteral("MEX"));
    dOrigen->SetCodigoPostal(QStringLiteral("44100"));

    // The destination does not call the setters for the blank fiscal values, while the origin
    // passes them null. Both ways of leaving a value out are thus exercised, and both must give a
    // document without the attribute.
    destino->SetTipoUbicacion(QStringLiteral("Destino"));
    destino->SetIDUbicacion(QStringLiteral("DE000002"));
    destino->SetRFCRemitenteDestinatario(QStringLiteral("XIQB891116QE4"));
    destino->SetNombreRemitenteDestinatario(QStringLiteral("Bodegas del Norte"));
    destino->SetFechaHoraSalidaLlegada(QStringLiteral("2024-05-03T06:30:00"));
    // With a single leg this is the whole trip, so it equals the TotalDistRec of 830.5 set by both
    // llenaCartaPorte functions; the figures are written by hand and have to be changed together.
    destino->SetDistanciaRecorrida(QStringLiteral("830.5"));
    auto *dDestino = destino->GetDomicilio();
    dDestino->SetCalle(QStringLiteral("Av. Constitución"));
    dDestino->SetNumeroExterior(QStringLiteral("300"));
    dDestino->SetMunicipio(QStringLiteral("039"));
    dDestino->SetEstado(QStringLiteral("NLE"));
    dDestino->SetPais(QStringLiteral("MEX"));
    dDestino->SetCodigoPostal(QStringLiteral("64000"));
}

// Fills the only goods line. Its weight of 3200.000 is also the PesoBrutoTotal that the callers
// write, so an edit here needs the same edit in llenaCartaPorte31 and llenaCartaPorte20.
template <class Mercancia>
void llenaMercancia(Mercancia *m) {
    m->SetBienesTransp(QStringLiteral("24101500"));
    m->SetClaveSTCC(QString());
    m->SetDescripcion(QStringLiteral("Montacargas eléctrico"));
    m->SetCantidad(QStringLiteral("2"));
    m->SetClaveUnidad(QStringLiteral("H87"));
    m->SetUnidad(QStringLiteral("Pieza"));
    m->SetMaterialPeligroso(QStringLiteral("No"));
    m->SetEmbalaje(QString());
    m->SetPesoEnKg(QStringLiteral("3200.000"));
    m->SetValorMercancia(QStringLiteral("450000.00"));
    m->SetMoneda(QStringLiteral("MXN"));
    // Each Add appends a further child, so the pointer is kept and all four values go to the same
    // element.
    auto *ct = m->GetCantidadTransporta()->Add();
    // The whole quantity of the line, 2 of 2, goes from the one origin to the one destination;
    // splitting it would take more entries whose quantities add up to the line's.
    ct->SetCantidad(QStringLiteral("2"));
    ct->SetIDOrigen(QStringLiteral("OR000001"));
    ct->SetIDDestino(QStringLiteral("DE000002"));
    ct->SetCvesTransporte(QString());
}

// Fills permit, vehicle, insurance and one trailer, reaching the child elements in that order, for
// the 2.0 and the 3.1 classes alike.
template <class Autotransporte>
void llenaAutotransporte(Autotransporte *a) {
    a->SetPermSCT(QStringLiteral("TPAF01"));
    a->SetNumPermisoSCT(QStringLiteral("SCT-0456789"));
    auto *v = a->GetIdentificacionVehicular();
    v->SetConfigVehicular(QStringLiteral("C2"));
    // The requires test asks whether this version's vehicle class has the setter, and the call is
    // dropped at compile time where it does not. That works only because v depends on the template
    // parameter; in an ordinary function the missing member would not compile. The 3.1 test reads
    // "12.50" back, which shows that the branch is taken there.
    if constexpr (requires { v->SetPesoBrutoVehicular(QString()); }) v->SetPesoBrutoVehicular(QStringLiteral("12.50"));
    v->SetPlacaVM(QStringLiteral("JAL1234"));
    // The model year is passed as an int, unlike the weights and distances, which travel as text
    // and so keep their decimals as typed.
    v->SetAnioModeloVM(2021);
    auto *s = a->GetSeguros();
    s->SetAseguraRespCivil(QStringLiteral("Seguros del Centro"));
    s->SetPolizaRespCivil(QStringLiteral("RC-2024-0091"));
    // From here down the insurance values are blank; PrimaSeguro stands for them in the 3.1 test's
    // list of attributes that must be absent.
    s->SetAseguraMedAmbiente(QString());
    s->SetPolizaMedAmbiente(QString());
    s->SetAseguraCarga(QString());
    s->SetPolizaCarga(QString());
    s->SetPrimaSeguro(QString());
    // Trailers are a list under Remolques. This single entry is the one read back as
    // GetRemolque(0).
    auto *r = a->GetRemolques()->Add();
    r->SetSubTipoRem(QStringLiteral("CTR004"));
    r->SetPlaca(QStringLiteral("REM551"));
}

// The driver's entry, again shared by both versions. Its RFC is the same one the destination uses.
template <class Figura>
void llenaFigura(Figura *f) {
    f->SetTipoFigura(QStringLiteral("01"));
    f->SetRFCFigura(QStringLiteral("XIQB891116QE4"));
    f->SetNumLicencia(QStringLiteral("JAL0012345"));
    // The accented letters are there on purpose for the 3.1 round trip: the name must survive
    // being saved to bytes, parsed again and read through the getter.
    f->SetNombreFigura(QStringLiteral("Ramón Núñez Ibáñez"));
    f->SetNumRegIdTribFigura(QString());
    f->SetResidenciaFiscalFigura(QString());
    auto *d = f->GetDomicilio();
    d->SetCalle(QStringLiteral("Calle Hidalgo"));
    d->SetNumeroExterior(QStringLiteral("12"));
    d->SetEstado(QStringLiteral("JAL"));
    d->SetPais(QStringLiteral("MEX"));
    d->SetCodigoPostal(QStringLiteral("45079"));
}

// Fills a complement that the holder has already created. Locations, goods and figures are each
// reached once, in that order, and the templates do the parts that 2.0 has in common.
void llenaCartaPorte31(cp31::TXMLCartaPorte *cp) {
    cp->SetVersion(QStringLiteral("3.1"));
    cp->SetIdCCP(QStringLiteral("CCC1A2B3-C4D5-4E6F-8A9B-0C1D2E3F4A5B"));
    cp->SetTranspInternac(QStringLiteral("No"));
    cp->SetEntradaSalidaMerc(QString());
    cp->SetPaisOrigenDestino(QString());
    cp->SetViaEntradaSalida(QString());
    cp->SetTotalDistRec(QStringLiteral("830.5"));
    cp->SetRegistroISTMO(QString());
    cp31::TXMLUbicaciones *ubicaciones = cp->GetUbicaciones();
    // The origin is added in a statement of its own. Had both Add calls been arguments of
    // llenaUbicaciones, C++ would leave their order open, and the destination could end up as the
    // first location; the tests read index 0 as origin and index 1 as destination.
    cp31::TXMLUbicacion *origen = ubicaciones->Add();
    llenaUbicaciones(origen, ubicaciones->Add());
    cp31::TXMLMercancias *mercancias = cp->GetMercancias();
    mercancias->SetPesoBrutoTotal(QStringLiteral("3200.000"));
    mercancias->SetUnidadPeso(QStringLiteral("KGM"));
    mercancias->SetPesoNetoTotal(QString());
    // Given by hand and equal to the number of GetMercancia()->Add() calls below; a second goods
    // line needs a 2 here.
    mercancias->SetNumTotalMercancias(1);
    mercancias->SetLogisticaInversaRecoleccionDevolucion(QString());
    cp31::TXMLMercancia *mercancia = mercancias->GetMercancia()->Add();
    llenaMercancia(mercancia);
    // These two are set outside llenaMercancia because that template must also compile for the 2.0
    // goods class.
    mercancia->SetSectorCOFEPRIS(QString());
    mercancia->SetTipoMateria(QString());
    llenaAutotransporte(mercancias->GetAutotransporte());
    llenaFigura(cp->GetFiguraTransporte()->Add());
}

// The 2.0 counterpart, with the same trip, goods, vehicle and driver. It sets no IdCCP and skips
// the blank border-crossing values altogether instead of passing them null.
void llenaCartaPorte20(cp20::TXMLCartaPorte *cp) {
    cp->SetVersion(QStringLiteral("2.0"));
    cp->SetTranspInternac(QStringLiteral("No"));
    cp->SetTotalDistRec(QStringLiteral("830.5"));
    cp20::TXMLUbicaciones *ubicaciones = cp->GetUbicaciones();
    cp20::TXMLUbicacion *origen = ubicaciones->Add();
    llenaUbicaciones(origen, ubicaciones->Add());
    cp20::TXMLMercancias *mercancias = cp->GetMercancias();
    mercancias->SetPesoBrutoTotal(QStringLiteral("3200.000"));
    mercancias->SetUnidadPeso(QStringLiteral("KGM"));
    mercancias->SetPesoNetoTotal(QString());
    mercancias->SetNumTotalMercancias(1);
    llenaMercancia(mercancias->GetMercancia()->Add());
    llenaAutotransporte(mercancias->GetAutotransporte());
    llenaFigura(cp->GetFiguraTransporte()->Add());
}

}  // namespace

// Builds, saves, validates, parses again and reads. The reloaded copy shares no nodes with the one
// built, so a value found in it must have reached the saved bytes.
TEST(CartaPorte31Esquema, AutotransporteArmadoConLosAccesoresValidaYSeLeeDeVuelta) {
    ASSERT_FALSE(sourceDir().isEmpty()) << "QV_SOURCE_DIR no está definido";
    Comprobante comprobante;
    CartaPorte31_Obj::TCartaPorte31 holder;
    // Nuevo comes first because the next line already uses holder.Complemento.
    holder.Nuevo();
    llenaCartaPorte31(holder.Complemento);
    // Attached after filling and before SaveToXML, so the bytes that are validated contain the
    // finished waybill.
    holder.AgregarAComprobante(comprobante.root);

    const QByteArray xml = comprobante.doc.SaveToXML();
    const ToolResult v = validateXml(xml, QStringLiteral("cfdi40-with-complements.xsd"));
    // EXPECT and not ASSERT: when the schema refuses the document, the values are still read back.
    // The message carries the validator's output and the whole XML, enough to find the offending
    // element.
    EXPECT_EQ(v.exitCode, 0) << v.output().toStdString() << "\n" << xml.toStdString();

    // As the CFDI engine does: the complement's text from the comprobante,
    // loaded into the holder and read through the getters.
    Comprobante leido;
    leido.doc.LoadFromXML(xml);
    // The root has to be bound again after loading, because the wrapper's root must belong to the
    // document just parsed before complementText is asked for the waybill.
    leido.root = cfdv3340::GetComprobante4(leido.doc);
    CartaPorte31_Obj::TCartaPorte31 lector;
    lector.CargarXML(leido.complementText(QStringLiteral("cartaporte31")));
    cp31::TXMLCartaPorte *cp = lector.Complemento;
    // Has to stop the test, since the lines below and every row go through this pointer.
    ASSERT_NE(cp, nullptr);
    cp31::TXMLMercancias *m = cp->GetMercancias();
    cp31::TXMLAutotransporte *a = m->GetAutotransporte();
    // Locations come back in the order they were added: index 1 gives DE000002 and 64000, index 0
    // gives Av. Vallarta. The lambdas capture by reference, which is fine because the table is
    // used up before cp, m and a go out of scope.
    checkValues({
        {"Version", [&] { return cp->GetVersion(); }, "3.1"},
        {"IdCCP", [&] { return cp->GetIdCCP(); }, "CCC1A2B3-C4D5-4E6F-8A9B-0C1D2E3F4A5B"},
        {"TotalDistRec", [&] { return cp->GetTotalDistRec(); }, "830.5"},
        {"ubicaciones", [&] { return QString::number(cp->GetUbicaciones()->Count()); }, "2"},
        {"destino", [&] { return cp->GetUbicaciones()->GetUbicacion(1)->GetIDUbicacion(); }, "DE000002"},
        {"CP destino", [&] { return cp->GetUbicaciones()->GetUbicacion(1)->GetDomicilio()->GetCodigoPostal(); },
         "64000"},
        {"calle origen", [&] { return cp->GetUbicaciones()->GetUbicacion(0)->GetDomicilio()->GetCalle(); },
         "Av. Vallarta"},
        {"NumTotalMercancias", [&] { return QString::number(m->GetNumTotalMercancias()); }, "1"},
        {"descripción", [&] { return m->GetMercancia()->Items(0)->GetDescripcion(); }, "Montacargas eléctrico"},
        {"cantidad transportada",
         [&] { return m->GetMercancia()->Items(0)->GetCantidadTransporta()->Items(0)->GetIDDestino(); }, "DE000002"},
        {"placa", [&] { return a->GetIdentificacionVehicular()->GetPlacaVM(); }, "JAL1234"},
        {"año modelo", [&] { return QString::number(a->GetIdentificacionVehicular()->GetAnioModeloVM()); }, "2021"},
        {"peso vehicular", [&] { return a->GetIdentificacionVehicular()->GetPesoBrutoVehicular(); }, "12.50"},
        {"póliza", [&] { return a->GetSeguros()->GetPolizaRespCivil(); }, "RC-2024-0091"},
        {"remolque", [&] { return a->GetRemolques()->GetRemolque(0)->GetSubTipoRem(); }, "CTR004"},
        {"operador", [&] { return cp->GetFiguraTransporte()->GetTiposFigura(0)->GetNombreFigura(); },
         "Ramón Núñez Ibáñez"},
        {"CP operador", [&] { return cp->GetFiguraTransporte()->GetTiposFigura(0)->GetDomicilio()->GetCodigoPostal(); },
         "45079"},
    });
    // Optional values the capture left empty were never written.
    const QString text = lector.Complemento->XML();
    // The equals sign ends the name, so "NumRegIdTrib=" does not match inside
    // "NumRegIdTribFigura=" and each of the two is checked by itself.
    for (const char *absent : {"NumRegIdTrib", "NumeroInterior", "PrimaSeguro", "RegistroISTMO", "PesoNetoTotal",
                               "SectorCOFEPRIS", "ClaveSTCC", "NumRegIdTribFigura"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent) + QLatin1Char('='))) << absent;
}

// Carta porte 2.0 travelled with CFDI 3.3 and with 4.0 (the SAT's own sample
// is a 4.0 comprobante); the binding builds it for either.
class CartaPorte20Esquema : public ::testing::TestWithParam<const char *> {};

// Runs once for each version in the instantiation below; the same filled complement must pass in
// both kinds of comprobante.
TEST_P(CartaPorte20Esquema, AutotransporteArmadoConLosAccesoresValidaYSeLeeDeVuelta) {
    ASSERT_FALSE(sourceDir().isEmpty()) << "QV_SOURCE_DIR no está definido";
    const QString version = QString::fromLatin1(GetParam());
    Comprobante comprobante(version);
    CartaPorte20_Obj::TCartaPorte20 holder;
    holder.Nuevo();
    llenaCartaPorte20(holder.Complemento);
    holder.AgregarAComprobante(comprobante.root);

    const QByteArray xml = comprobante.doc.SaveToXML();
    const ToolResult v =
        validateXml(xml, version == QStringLiteral("4.0") ? QStringLiteral("cfdi40-with-complements.xsd")
                                                          : QStringLiteral("cfdi33-with-complements.xsd"));
    EXPECT_EQ(v.exitCode, 0) << v.output().toStdString() << "\n" << xml.toStdString();

    CartaPorte20_Obj::TCartaPorte20 lector;
    // The text is taken straight from the comprobante just built, without parsing the saved bytes
    // again; the 3.1 test covers that longer path.
    lector.CargarXML(comprobante.complementText(QStringLiteral("cartaporte20")));
    cp20::TXMLCartaPorte *cp = lector.Complemento;
    ASSERT_NE(cp, nullptr);
    checkValues({
        {"Version", [&] { return cp->GetVersion(); }, "2.0"},
        {"TranspInternac", [&] { return cp->GetTranspInternac(); }, "No"},
        {"origen", [&] { return cp->GetUbicaciones()->GetUbicacion(0)->GetIDUbicacion(); }, "OR000001"},
        {"bienes", [&] { return cp->GetMercancias()->GetMercancia()->Items(0)->GetBienesTransp(); }, "24101500"},
        {"config",
         [&] { return cp->GetMercancias()->GetAutotransporte()->GetIdentificacionVehicular()->GetConfigVehicular(); },
         "C2"},
        {"licencia", [&] { return cp->GetFiguraTransporte()->GetTiposFigura(0)->GetNumLicencia(); }, "JAL0012345"},
    });
}

// The values are C strings because the fixture is a TestWithParam over const char *. The body
// turns them into QString.
INSTANTIATE_TEST_SUITE_P(Comprobantes, CartaPorte20Esquema, ::testing::Values("4.0", "3.3"));

// A plain TEST, since the sample is one fixed document. GoogleTest lists it without the
// Comprobantes/ prefix that the parameterised runs carry.
TEST(CartaPorte20Esquema, LaMuestraDelSatSeLeeCompletaPorLaBinding) {
    ASSERT_FALSE(sourceDir().isEmpty()) << "QV_SOURCE_DIR no está definido";
    Comprobante muestra;
    muestra.doc.LoadFromFile(satDir() + QStringLiteral("/samples/satcfdi_cfdv40-cartaporte20.xml"));
    muestra.root = cfdv3340::GetComprobante4(muestra.doc);
    const QString original = muestra.complementText(QStringLiteral("cartaporte20"));
    // Stops here if the sample yields no waybill, so that a missing complement is not mistaken for
    // a binding that reads badly.
    ASSERT_FALSE(original.isEmpty());

    CartaPorte20_Obj::TCartaPorte20 lector;
    lector.CargarXML(original);
    cp20::TXMLCartaPorte *cp = lector.Complemento;
    // The sample carries road, sea, air and rail transport in one waybill. The handles used by
    // several rows are fetched first, outside errorOf, so an error in these lines is not tied to a
    // row.
    cp20::TXMLMercancias *m = cp->GetMercancias();
    cp20::TXMLMercancia *linea = m->GetMercancia()->Items(0);
    cp20::TXMLTransporteMaritimo *mar = m->GetTransporteMaritimo();
    cp20::TXMLTransporteFerroviario *tren = m->GetTransporteFerroviario();
    cp20::TXMLTiposFigura *figura = cp->GetFiguraTransporte()->GetTiposFigura(0);
    // The expected values are the sample's own text, unchanged: "12.123456" keeps its six decimals
    // and the pedimento its double spaces. "mercancías" reads the declared total while "líneas"
    // counts the elements, so the two rows check different things although both give 1.
    checkValues({
        {"TranspInternac", [&] { return cp->GetTranspInternac(); }, "Sí"},
        {"ViaEntradaSalida", [&] { return cp->GetViaEntradaSalida(); }, "05"},
        {"ubicaciones", [&] { return QString::number(cp->GetUbicaciones()->Count()); }, "2"},
        {"estación", [&] { return cp->GetUbicaciones()->GetUbicacion(0)->GetNumEstacion(); }, "EF001"},
        {"estado destino", [&] { return cp->GetUbicaciones()->GetUbicacion(1)->GetDomicilio()->GetEstado(); },
         "Estado"},
        {"peso neto total", [&] { return m->GetPesoNetoTotal(); }, "101.234"},
        {"mercancías", [&] { return QString::number(m->GetNumTotalMercancias()); }, "1"},
        {"líneas", [&] { return QString::number(m->GetMercancia()->Count()); }, "1"},
        {"dimensiones", [&] { return linea->GetDimensiones(); }, "30/40/30cm"},
        {"pedimento", [&] { return linea->GetPedimentos()->Items(0)->GetPedimento(); }, "12  34  5678  1234567"},
        {"guía", [&] { return linea->GetGuiasIdentificacion()->Items(0)->GetNumeroGuiaIdentificacion(); },
         "1234567890"},
        {"transporta", [&] { return linea->GetCantidadTransporta()->Items(0)->GetCvesTransporte(); }, "05"},
        {"piezas", [&] { return QString::number(linea->GetDetalleMercancia()->GetNumPiezas()); }, "42"},
        {"año modelo",
         [&] { return QString::number(m->GetAutotransporte()->GetIdentificacionVehicular()->GetAnioModeloVM()); },
         "2021"},
        {"prima", [&] { return m->GetAutotransporte()->GetSeguros()->GetPrimaSeguro(); }, "12.123456"},
        {"remolque", [&] { return m->GetAutotransporte()->GetRemolques()->GetRemolque(0)->GetPlaca(); }, "Placa"},
        {"año embarcación", [&] { return QString::number(mar->GetAnioEmbarcacion()); }, "2021"},
        {"certificado ITC", [&] { return mar->GetNumCertITC(); }, "NumCertITC"},
        {"contenedor", [&] { return mar->GetContenedor(0)->GetMatriculaContenedor(); }, "ABC45678901"},
        {"aéreo", [&] { return m->GetTransporteAereo()->GetCodigoTransportista(); }, "CA156"},
        {"derecho de paso", [&] { return tren->GetDerechosDePaso()->Items(0)->GetKilometrajePagado(); }, "12.3"},
        {"carro", [&] { return tren->GetCarro()->Items(0)->GetToneladasNetasCarro(); }, "12.001"},
        {"contenedor de carro", [&] { return tren->GetCarro()->Items(0)->GetContenedor(0)->GetPesoContenedorVacio(); },
         "9.998"},
        {"figura", [&] { return figura->GetNombreFigura(); }, "3456"},
        {"parte", [&] { return figura->GetPartesTransporte()->Items(0)->GetParteTransporte(); }, "PT12"},
        {"municipio figura", [&] { return figura->GetDomicilio()->GetMunicipio(); }, "Municipio"},
    });
    // Reading changed nothing: the complement is still the sample's.
    Comprobante otra;
    otra.doc.LoadFromFile(satDir() + QStringLiteral("/samples/satcfdi_cfdv40-cartaporte20.xml"));
    otra.root = cfdv3340::GetComprobante4(otra.doc);
    // Compared after all the getters have run, so a getter that added an empty child or rewrote a
    // number would show up as a difference from the freshly loaded sample.
    EXPECT_EQ(lector.Complemento->XML(), otra.complementText(QStringLiteral("cartaporte20")));
}

TEST(CartaPorte30Esquema, UnaCartaPorteMaritimaSeLeePorLaBinding) {
    ASSERT_FALSE(sourceDir().isEmpty()) << "QV_SOURCE_DIR no está definido";
    const QByteArray xml = readFile(fixture(QStringLiteral("cfdi40-cartaporte30-maritimo.xml")));
    ASSERT_FALSE(xml.isEmpty());
    const ToolResult v = validateXml(xml, QStringLiteral("cfdi40-with-complements.xsd"));
    // This document is a fixture and not built here, so it must be valid before its values mean
    // anything; hence ASSERT.
    ASSERT_EQ(v.exitCode, 0) << v.output().toStdString();

    Comprobante cfdi;
    cfdi.doc.LoadFromXML(xml);
    cfdi.root = cfdv3340::GetComprobante4(cfdi.doc);
    CartaPorte30_Obj::TCartaPorte30 lector;
    lector.CargarXML(cfdi.complementText(QStringLiteral("cartaporte30")));
    CartaPorte30_Intf::TXMLCartaPorte *cp = lector.Complemento;
    CartaPorte30_Intf::TXMLTransporteMaritimo *mar = cp->GetMercancias()->GetTransporteMaritimo();
    // In this version the sea containers are a list with Count and Items, where the 2.0 class is
    // indexed directly with GetContenedor(0). Reading index 1 shows that the second container
    // keeps its own plate, and "15.10" that the trailing zero is kept.
    checkValues({
        {"IdCCP", [&] { return cp->GetIdCCP(); }, "CCC5A1E2-0B3C-4D5E-8F90-A1B2C3D4E5F6"},
        {"RegimenAduanero", [&] { return cp->GetRegimenAduanero(); }, "IMD"},
        {"residencia", [&] { return cp->GetUbicaciones()->GetUbicacion(0)->GetResidenciaFiscal(); }, "USA"},
        {"documento aduanero",
         [&] {
             // Follows the lists down to the first customs document of the first goods line; an
             // error at any step is reported under this row.
             return cp->GetMercancias()
                 ->GetMercancia()
                 ->Items(0)
                 ->GetDocumentacionAduanera()
                 ->Items(0)
                 ->GetNumPedimento();
         },
         "24  43  3456  4001234"},
        {"contenedores", [&] { return QString::number(mar->GetContenedor()->Count()); }, "2"},
        {"segundo contenedor", [&] { return mar->GetContenedor()->Items(1)->GetMatriculaContenedor(); }, "MSCU7654321"},
        {"placa CCP", [&] { return mar->GetContenedor()->Items(1)->GetPlacaVMCCP(); }, "VER4521"},
        {"remolques", [&] { return QString::number(mar->GetRemolquesCCP()->Count()); }, "1"},
        {"remolque", [&] { return mar->GetRemolquesCCP()->GetRemolqueCCP(0)->GetPlacaCCP(); }, "REM9911"},
        {"puntal", [&] { return mar->GetPuntal(); }, "15.10"},
        {"figura", [&] { return cp->GetFiguraTransporte()->GetTiposFigura(0)->GetNombreFigura(); },
         "Ramón Núñez Ibáñez"},
    });
}
