// The complements of a CFDI 3.3 under the SAT's validation rules: carta
// porte 2.0 and foreign trade 1.1, written by hand from their standards,
// break none; each case's change breaks its rule first, naming the field;
// the comprobante's own 4.0 rules are not applied to a 3.3 document, and the
// check before the seal refuses what a rule refuses.
#include "cfdi/CFDError.h"
#include "cfdi/ReglasCFDI.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

using namespace qv::test;

namespace {

// A transfer by road inside Mexico with carta porte 2.0 (CFDI 3.3: the
// receiver is the issuer, the use P01, amounts zero, currency XXX):
//   TotalDistRec: the one destination's 850.5 km
//   PesoBrutoTotal: 750.505 + 500.25 = 1250.755 kg over 2 goods
//   the second good is dangerous: UN 1830 (sulphuric acid) packed 4H2.
const char *const CartaPorte20 =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" )"
    R"(xmlns:cartaporte20="http://www.sat.gob.mx/CartaPorte20" )"
    R"(Version="3.3" Serie="T" Folio="5" Fecha="2023-06-15T10:00:00" Sello="" )"
    R"(NoCertificado="30001000000500003416" Certificado="" SubTotal="0" Moneda="XXX" Total="0" )"
    R"(TipoDeComprobante="T" LugarExpedicion="44100">)"
    R"(<cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>)"
    R"(<cfdi:Receptor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" UsoCFDI="P01"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto ClaveProdServ="78101802" Cantidad="1" ClaveUnidad="E48" )"
    R"(Descripcion="Traslado de mercancía" ValorUnitario="0" Importe="0"/></cfdi:Conceptos>)"
    R"(<cfdi:Complemento><cartaporte20:CartaPorte Version="2.0" TranspInternac="No" TotalDistRec="850.5">)"
    R"(<cartaporte20:Ubicaciones>)"
    R"(<cartaporte20:Ubicacion TipoUbicacion="Origen" IDUbicacion="OR000001" RFCRemitenteDestinatario="EKU9003173C9" )"
    R"(FechaHoraSalidaLlegada="2023-06-15T11:00:00"><cartaporte20:Domicilio Calle="Av. Vallarta" Colonia="0001" )"
    R"(Localidad="03" Municipio="039" Estado="JAL" Pais="MEX" CodigoPostal="44100"/></cartaporte20:Ubicacion>)"
    R"(<cartaporte20:Ubicacion TipoUbicacion="Destino" IDUbicacion="DE000001" RFCRemitenteDestinatario="EKU9003173C9" )"
    R"(FechaHoraSalidaLlegada="2023-06-16T09:30:00" DistanciaRecorrida="850.5"><cartaporte20:Domicilio )"
    R"(Calle="Hidalgo" Localidad="07" Municipio="039" Estado="NLE" Pais="MEX" CodigoPostal="64000"/>)"
    R"(</cartaporte20:Ubicacion></cartaporte20:Ubicaciones>)"
    R"(<cartaporte20:Mercancias PesoBrutoTotal="1250.755" UnidadPeso="KGM" NumTotalMercancias="2">)"
    R"(<cartaporte20:Mercancia BienesTransp="10101500" Descripcion="Animales vivos de granja" Cantidad="12.500" )"
    R"(ClaveUnidad="H87" PesoEnKg="750.505"/>)"
    R"(<cartaporte20:Mercancia BienesTransp="12352104" Descripcion="Ácido sulfúrico" Cantidad="3" ClaveUnidad="H87" )"
    R"(MaterialPeligroso="Sí" CveMaterialPeligroso="1830" Embalaje="4H2" PesoEnKg="500.25"/>)"
    R"(<cartaporte20:Autotransporte PermSCT="TPAF01" NumPermisoSCT="SCT-4455"><cartaporte20:IdentificacionVehicular )"
    R"(ConfigVehicular="C2" PlacaVM="ABC1234" AnioModeloVM="2020"/><cartaporte20:Seguros AseguraRespCivil="Seguros Sur" )"
    R"(PolizaRespCivil="RC-100"/></cartaporte20:Autotransporte></cartaporte20:Mercancias>)"
    R"(<cartaporte20:FiguraTransporte><cartaporte20:TiposFigura TipoFigura="01" RFCFigura="VAAM130719H60" )"
    R"(NumLicencia="LIC-778" NombreFigura="Mario Vargas"/></cartaporte20:FiguraTransporte>)"
    R"(</cartaporte20:CartaPorte></cfdi:Complemento></cfdi:Comprobante>)";

// A definitive export (TipoOperacion 2) in pesos with foreign trade 1.1 to
// a customer in Texas, IVA at 0 %:
//   PT-01  2.000 × 875.00  = 1750.00; 1750.00 × 1 ÷ 17.4567 = 100.2480… → 100.25 USD
//   PT-02  3.000 × 1152.26 = 3456.78; 3456.78 × 1 ÷ 17.4567 = 198.0202… → 198.02 USD
//   SubTotal = Total = 5206.78; TotalUSD = 100.25 + 198.02 = 298.27.
const char *const ComercioExterior11 =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" )"
    R"(xmlns:cce11="http://www.sat.gob.mx/ComercioExterior11" )"
    R"(Version="3.3" Serie="E" Folio="31" Fecha="2023-06-15T10:00:00" Sello="" )"
    R"(NoCertificado="30001000000500003416" Certificado="" FormaPago="03" SubTotal="5206.78" Moneda="MXN" )"
    R"(Total="5206.78" TipoDeComprobante="I" MetodoPago="PUE" LugarExpedicion="64000">)"
    R"(<cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>)"
    R"(<cfdi:Receptor Rfc="XEXX010101000" Nombre="Importadora del Norte Inc" ResidenciaFiscal="USA" )"
    R"(NumRegIdTrib="121585958" UsoCFDI="P01"/>)"
    R"(<cfdi:Conceptos>)"
    R"(<cfdi:Concepto ClaveProdServ="43211503" NoIdentificacion="PT-01" Cantidad="2.000" ClaveUnidad="H87" )"
    R"(Descripcion="Computadora portátil" ValorUnitario="875.00" Importe="1750.00"><cfdi:Impuestos><cfdi:Traslados>)"
    R"(<cfdi:Traslado Base="1750.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.000000" Importe="0.00"/>)"
    R"(</cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto>)"
    R"(<cfdi:Concepto ClaveProdServ="43211503" NoIdentificacion="PT-02" Cantidad="3.000" ClaveUnidad="H87" )"
    R"(Descripcion="Computadora de escritorio" ValorUnitario="1152.26" Importe="3456.78"><cfdi:Impuestos>)"
    R"(<cfdi:Traslados><cfdi:Traslado Base="3456.78" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.000000" )"
    R"(Importe="0.00"/></cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto>)"
    R"(</cfdi:Conceptos>)"
    R"(<cfdi:Impuestos TotalImpuestosTrasladados="0.00"><cfdi:Traslados>)"
    R"(<cfdi:Traslado Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.000000" Importe="0.00"/>)"
    R"(</cfdi:Traslados></cfdi:Impuestos>)"
    R"(<cfdi:Complemento><cce11:ComercioExterior Version="1.1" TipoOperacion="2" ClaveDePedimento="A1" )"
    R"(CertificadoOrigen="0" Incoterm="FOB" Subdivision="0" TipoCambioUSD="17.4567" TotalUSD="298.27">)"
    R"(<cce11:Emisor><cce11:Domicilio Calle="Av. Constitución" Localidad="07" Municipio="039" Estado="NLE" )"
    R"(Pais="MEX" CodigoPostal="64000"/></cce11:Emisor>)"
    R"(<cce11:Receptor><cce11:Domicilio Calle="Main St" Estado="TX" Pais="USA" CodigoPostal="78040"/></cce11:Receptor>)"
    R"(<cce11:Mercancias>)"
    R"(<cce11:Mercancia NoIdentificacion="PT-01" FraccionArancelaria="84713001" CantidadAduana="2" )"
    R"(UnidadAduana="06" ValorUnitarioAduana="50.12" ValorDolares="100.25"/>)"
    R"(<cce11:Mercancia NoIdentificacion="PT-02" FraccionArancelaria="84713001" CantidadAduana="3" )"
    R"(UnidadAduana="06" ValorUnitarioAduana="66.01" ValorDolares="198.02"/>)"
    R"(</cce11:Mercancias></cce11:ComercioExterior></cfdi:Complemento></cfdi:Comprobante>)";

// Picks which of the two documents a case starts from. The int value (0 or 1) is also what the
// baseline test prints as its trace.
enum class Base33 { CartaPorte20, ComercioExterior11 };

// Builds a new byte array on each call, so a case edits its own copy and the constants stay as
// written for the next one. Whatever isn't CartaPorte20 gets the foreign trade document, so a
// third enumerator would need its own branch here.
QByteArray base(Base33 b) {
    return b == Base33::CartaPorte20 ? QByteArray(CartaPorte20) : QByteArray(ComercioExterior11);
}

// One row of the table: a document, the edits made to it and the first fault they must produce.
// Rows are filled by position, so a field added or moved here shifts every initializer below.
struct Caso33 {
    const char *nombre;
    Base33 base;
    // Applied in order, each to the result of the one before. A pattern must be long enough for
    // its first occurrence to be the one meant: Rfc="EKU9003173C9" alone would hit the issuer, so
    // the receiver's case includes the tag. Municipio="039" stands in both locations of the carta
    // porte, and the edit reaches only the origin, which is why that fault names Ubicacion 1.
    std::vector<std::pair<const char *, const char *>> cambios;  // the first occurrence of each replaced
    // Never null: the loop reads its first character to tell a case that must pass from one that
    // must fail.
    const char *clave;                                           // the first key broken; "" for none
    // Compared whole, so it must be the exact path the rule reports. Positions count from 1, as in
    // Mercancia 2 for the dangerous good, while the CCE172 path names the good by its number,
    // PT-01.
    const char *campo;                                           // the field it names
};

// Turns a row into the XML to be judged. An empty replacement deletes the text; the patterns that
// remove an attribute begin with a space so that its separator goes with it and the XML stays well
// formed.
QByteArray conCambios(const Caso33 &c) {
    QByteArray xml = base(c.base);
    for (const auto &[de, por] : c.cambios) {
        const qsizetype i = xml.indexOf(de);
        // A pattern that is no longer in the document would leave it unchanged and the case would
        // then test nothing, so this reports the pattern itself. It is an EXPECT because ASSERT
        // needs a function returning void.
        EXPECT_GE(i, 0) << de;
        // The length is counted in bytes, as is the index, and the replacement may be longer or
        // shorter: Estado="JAL" becomes Estado="Jalisco" and the rest of the document moves along.
        if (i >= 0) xml.replace(i, qsizetype(qstrlen(de)), por);
    }
    return xml;
}

// Joins the faults one per line for failure messages. An assertion evaluates what is streamed into
// it only when it fails, so passing checks don't pay for this.
QString textoDe(const QList<FaltaReglaCFDI> &faltas) {
    QStringList l;
    for (const FaltaReglaCFDI &f : faltas) l << TextoFaltaReglaCFDI(f);
    return l.join(u'\n');
}

}  // namespace

// The baseline for the table below: if a document already broke a rule, the first fault found
// after a change could be that one and not the change's own.
TEST(ReglasComplementos33, TheHandWrittenDocumentsBreakNoRuleAndPassTheSchema) {
    for (const Base33 b : {Base33::CartaPorte20, Base33::ComercioExterior11}) {
        SCOPED_TRACE(int(b));
        const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml(base(b));
        EXPECT_TRUE(faltas.isEmpty()) << textoDe(faltas).toStdString();
        const ToolResult esquema = validateXml(base(b), QStringLiteral("cfdi33-with-complements.xsd"));
        // The exit code is looked at only when found is set; otherwise the test rests on the rules
        // alone and doesn't fail for it.
        if (esquema.found) {
            EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
        }
    }
}

TEST(ReglasComplementos33, EachChangeBreaksItsRuleFirstNamingTheField) {
    using B = Base33;
    // Each row should break one thing in an otherwise valid document. The wrong figures are
    // deliberately close: 1250.75 against 1250.755 kg, 298.28 against 298.27 dollars, so a
    // tolerance of one cent or 0.01 kg in those rules would make the rows fail. The services row
    // needs all three of its edits together, since it must end with no fault at all.
    const Caso33 casos[] = {
        // Carta porte 2.0.
        {"a 3.3 transfer states the use P01", B::CartaPorte20, {{"UsoCFDI=\"P01\"", "UsoCFDI=\"G03\""}}, "CP111",
         "Receptor/UsoCFDI"},
        {"a transfer's receiver is its issuer",
         B::CartaPorte20,
         {{"<cfdi:Receptor Rfc=\"EKU9003173C9\"", "<cfdi:Receptor Rfc=\"MCI7306249Y1\""}},
         "CP107",
         "Receptor/Rfc"},
        {"a transfer's subtotal is zero", B::CartaPorte20, {{"SubTotal=\"0\"", "SubTotal=\"10\""}}, "CP102", "SubTotal"},
        {"the state by name, not its key", B::CartaPorte20, {{"Estado=\"JAL\"", "Estado=\"Jalisco\""}}, "CP146",
         "Ubicacion 1/Domicilio/Estado"},
        {"the municipality by name", B::CartaPorte20, {{"Municipio=\"039\"", "Municipio=\"Guadalajara\""}}, "CP145",
         "Ubicacion 1/Domicilio/Municipio"},
        {"the locality by name", B::CartaPorte20, {{"Localidad=\"03\"", "Localidad=\"Guadalajara\""}}, "CP144",
         "Ubicacion 1/Domicilio/Localidad"},
        {"the total distance is not the destinations' 850.5",
         B::CartaPorte20,
         {{"TotalDistRec=\"850.5\"", "TotalDistRec=\"850.05\""}},
         "CP126",
         "CartaPorte/TotalDistRec"},
        {"the gross weight is not 750.505 + 500.25",
         B::CartaPorte20,
         {{"PesoBrutoTotal=\"1250.755\"", "PesoBrutoTotal=\"1250.75\""}},
         "CP149",
         "Mercancias/PesoBrutoTotal"},
        {"three goods counted, two written",
         B::CartaPorte20,
         {{"NumTotalMercancias=\"2\"", "NumTotalMercancias=\"3\""}},
         "CP154",
         "Mercancias/NumTotalMercancias"},
        {"a dangerous good without a key of the catalogue",
         B::CartaPorte20,
         {{"CveMaterialPeligroso=\"1830\"", "CveMaterialPeligroso=\"ZZZZ\""}},
         "CP156",
         "Mercancia 2/CveMaterialPeligroso"},
        {"a dangerous good without packaging", B::CartaPorte20, {{" Embalaje=\"4H2\"", ""}}, "CP157",
         "Mercancia 2/Embalaje"},
        {"the operator without licence", B::CartaPorte20, {{" NumLicencia=\"LIC-778\"", ""}}, "CP196",
         "TiposFigura 1/NumLicencia"},
        // Foreign trade 1.1.
        {"the peso amount copied as dollars",
         B::ComercioExterior11,
         {{"ValorDolares=\"100.25\"", "ValorDolares=\"1750.00\""}},
         "CCE172",
         "ComercioExterior/Mercancia PT-01/ValorDolares"},
        {"the dollar total is not 100.25 + 198.02",
         B::ComercioExterior11,
         {{"TotalUSD=\"298.27\"", "TotalUSD=\"298.28\""}},
         "CCE122",
         "ComercioExterior/TotalUSD"},
        {"a definitive export without the dollar's rate",
         B::ComercioExterior11,
         {{" TipoCambioUSD=\"17.4567\"", ""}},
         "CCE121",
         "ComercioExterior/TipoCambioUSD"},
        {"a definitive export without the dollar total",
         B::ComercioExterior11,
         {{" TotalUSD=\"298.27\"", ""}},
         "CCE122",
         "ComercioExterior/TotalUSD"},
        {"an export of services states no dollar figures",
         B::ComercioExterior11,
         {{"TipoOperacion=\"2\"", "TipoOperacion=\"A\""}, {" TipoCambioUSD=\"17.4567\"", ""}, {" TotalUSD=\"298.27\"", ""}},
         "",
         ""},
        {"a payment receipt cannot carry it", B::ComercioExterior11,
         {{"TipoDeComprobante=\"I\"", "TipoDeComprobante=\"P\""}}, "CCE101", "TipoDeComprobante"},
        {"a concept without its number", B::ComercioExterior11, {{" NoIdentificacion=\"PT-01\"", ""}}, "CCE151",
         "Concepto 1/NoIdentificacion"},
        {"the issuer's state by name",
         B::ComercioExterior11,
         {{"Estado=\"NLE\"", "Estado=\"Nuevo León\""}},
         "CCE126",
         "ComercioExterior/Emisor/Domicilio/Estado"},
        {"the issuer's municipality by name",
         B::ComercioExterior11,
         {{"Municipio=\"039\"", "Municipio=\"Monterrey\""}},
         "CCE127",
         "ComercioExterior/Emisor/Domicilio/Municipio"},
        {"one good with its customs figures, the other without",
         B::ComercioExterior11,
         {{" CantidadAduana=\"3\" UnidadAduana=\"06\" ValorUnitarioAduana=\"66.01\"", ""}},
         "CCE166",
         "ComercioExterior/Mercancias"},
        {"a good whose customs unit value is zero",
         B::ComercioExterior11,
         {{"ValorUnitarioAduana=\"50.12\"", "ValorUnitarioAduana=\"0\""}},
         "CCE168",
         "ComercioExterior/Mercancia 1/ValorUnitarioAduana"},
        {"the receiver's state of the United States by name",
         B::ComercioExterior11,
         {{"Estado=\"TX\"", "Estado=\"Texas\""}},
         "CCE139",
         "ComercioExterior/Receptor/Domicilio/Estado"},
    };
    for (const Caso33 &c : casos) {
        SCOPED_TRACE(c.nombre);
        // One change may break several rules, and only the first is compared. With ValorDolares at
        // 1750.00 the goods add up to 1750.00 + 198.02 = 1948.02, which no longer matches TotalUSD
        // 298.27 either, yet CCE172 on the good has to come before CCE122 on the total. Reordering
        // the rules can therefore fail a row though each rule still works.
        const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml(conCambios(c));
        // An empty key means the changed document must still break nothing; the checks on the
        // first fault don't apply to it.
        if (!*c.clave) {
            EXPECT_TRUE(faltas.isEmpty()) << textoDe(faltas).toStdString();
            continue;
        }
        // front() on an empty list is undefined, so this has to stop here. ASSERT leaves the whole
        // test, so the rows after a failing one are not run.
        ASSERT_FALSE(faltas.isEmpty());
        EXPECT_EQ(faltas.front().clave.toStdString(), c.clave) << textoDe(faltas).toStdString();
        EXPECT_EQ(faltas.front().campo.toStdString(), c.campo);
        QString sat = TextoDeClaveSat(QLatin1String(c.clave));
        // Every string starts with the empty string, so a key without a text would make the
        // startsWith check below pass without proving anything.
        ASSERT_FALSE(sat.isEmpty());
        // The final full stop is dropped so that the fault's text may carry on after the SAT's
        // wording, for example with the value found, and still match as a prefix.
        if (sat.endsWith(u'.')) sat.chop(1);
        EXPECT_TRUE(faltas.front().texto.startsWith(sat)) << faltas.front().texto.toStdString();
    }
}

// A 3.3 document is judged by its complements alone: the 4.0 comprobante's
// rules (Exportacion, the receiver's regime and fiscal address) are not its;
// the 72 hours to the stamp are every version's.
TEST(ReglasComplementos33, TheComprobantesOwn40RulesAreNotAppliedButThe72HoursAre) {
    // Owns the tree: the nodes handed to the rules below are only handles into it, so it must live
    // as long as they are used.
    pugi::xml_document doc;
    const QByteArray xml(ComercioExterior11);
    ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    // Establishes the premise: the attribute the 4.0 rules ask for is really absent, so the empty
    // result on the next line shows that those rules were not applied.
    EXPECT_FALSE(doc.document_element().attribute("Exportacion"));
    EXPECT_TRUE(FaltasReglasCFDI(doc.document_element()).isEmpty());
    // Dated 2023-06-15T10:00:00: 72:00:00 later is in time, a second more is not.
    const QDateTime fecha(QDate(2023, 6, 15), QTime(10, 0, 0));
    // 72 × 3600 = 259200 seconds after the document's Fecha is 2023-06-18T10:00:00, and that very
    // second still counts as in time.
    EXPECT_TRUE(FaltasReglasCFDI(doc.document_element(), {fecha.addSecs(72 * 3600)}).isEmpty());
    // At 10:00:01 the limit is passed by the smallest step the document's date can express.
    const QList<FaltaReglaCFDI> tarde = FaltasReglasCFDI(doc.document_element(), {fecha.addSecs(72 * 3600 + 1)});
    // Exactly one fault: the late stamp must not bring in any other rule, and front() below needs
    // an element.
    ASSERT_EQ(tarde.size(), 1) << textoDe(tarde).toStdString();
    EXPECT_EQ(tarde.front().clave, QLatin1String(ClaveFechaFueraDeRango));
}

// The check before the seal refuses a 3.3 document its complement's rule
// refuses, naming the key and the field, and lets the written one pass.
TEST(ReglasComplementos33, TheCheckBeforeTheSealRefusesWithTheKeyAndTheField) {
    // Runs the check that throws and gives back its message, or an empty string when it lets the
    // document pass, so both outcomes can be compared as plain values.
    const auto mensaje = [](const QByteArray &xml) {
        pugi::xml_document doc;
        // Inside a lambda that returns a value ASSERT would not compile, so a failed parse is
        // recorded and the call goes on.
        EXPECT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
        try {
            ExigirReglasCFDI(doc.document_element());
        } catch (const ECFDError &e) {
            return e.text();
        }
        // Both returns must have the same type, since the lambda's return type is deduced from
        // them.
        return QString();
    };
    EXPECT_EQ(mensaje(QByteArray(CartaPorte20)), QString());
    // Only the base and the changes of this row are read by conCambios; the name, key and field
    // are left empty because the expectations stand below.
    const QString m = mensaje(conCambios({"", Base33::CartaPorte20, {{"Estado=\"JAL\"", "Estado=\"Jalisco\""}}, "", ""}));
    // The message must give the key followed by the field in brackets, the same pair the table
    // expects for this change.
    EXPECT_TRUE(m.contains(QStringLiteral("CP146 (Ubicacion 1/Domicilio/Estado)"))) << m.toStdString();
    // The offending value has to appear as well, so that the user can see what was written in the
    // field.
    EXPECT_TRUE(m.contains(QStringLiteral("Jalisco"))) << m.toStdString();
}
