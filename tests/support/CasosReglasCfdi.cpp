/*
 * Builds CFDI 4.0 documents for tests of validation rules, each case being a base document with a
 * few pieces of text exchanged. A shared opening and one of five bodies are joined and their
 * placeholders filled by documentoBase(); documentoDelCaso() then applies the changes of a row of
 * casosReglas() in order. The changes are plain text searches, so the table depends on the exact
 * spelling, spacing and attribute order of the bodies. The figures of a base agree with each
 * other, which lets a change of one cent put a single amount at odds with the rest.
 */
#include "tests/support/CasosReglasCfdi.h"

namespace qv::test {
namespace {

// The start tag of Comprobante is left open here: a body goes on with its attributes (Serie,
// SubTotal...) and closes the tag itself. That is why the last piece ends in a space, without
// which Certificado="" and Serie would run together. The pieces of these raw literals are joined
// with no line break between them, so the spaces at their ends are part of the document and a
// search text may run across two pieces. Sello, NoCertificado and Certificado stay empty, so the
// documents carry no seal.
const char *const Inicio =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(%COMPLEMENTOS%xsi:schemaLocation="http://www.sat.gob.mx/cfd/4 http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd" )"
    R"(Version="4.0" Fecha="%FECHA%" Sello="" NoCertificado="" Certificado="" )";
// The bodies take the issuer from here, but CartaPorte also writes the same Rfc, name and regime
// in its Receptor, and the Rfc again in both Ubicacion elements, since the goods move between
// places of the issuer itself. A change here has to be carried there. Cases CFDI40141 and
// CFDI40135 search for RegimenFiscal="601" and so depend on this line; the equals sign right after
// the name keeps them from matching RegimenFiscalReceptor.
const char *const Emisor = R"(<cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>)";

// Two concepts in pesos, each line's figures worked by hand:
//   1 × 1000.00 = 1000.00; IVA 1000.00 × 0.16 = 160.00; ISR withheld
//     1000.00 × 0.10 = 100.00; IVA withheld 1000.00 × 0.106667 = 106.667 → 106.67
//   2.500 × 123.4567 = 308.64175 → 308.64; IVA 308.64 × 0.16 = 49.3824 → 49.38
// SubTotal 1000.00 + 308.64 = 1308.64; IVA 160.00 + 49.38 = 209.38;
// withheld 100.00 + 106.67 = 206.67; Total 1308.64 + 209.38 − 206.67 = 1311.35.
const char *const Ingreso =
    R"(Serie="A" Folio="101" FormaPago="03" SubTotal="1308.64" Moneda="MXN" Total="1311.35" )"
    R"(TipoDeComprobante="I" Exportacion="01" MetodoPago="PUE" LugarExpedicion="42501">%EMISOR%)"
    R"(<cfdi:Receptor Rfc="MCI7306249Y1" Nombre="MUNICIPIO DE CUAUTITLAN IZCALLI" DomicilioFiscalReceptor="54700" )"
    R"(RegimenFiscalReceptor="603" UsoCFDI="G03"/>)"
    R"(<cfdi:Conceptos>)"
    R"(<cfdi:Concepto ClaveProdServ="86121501" Cantidad="1" ClaveUnidad="E48" Descripcion="Colegiatura" )"
    R"(ValorUnitario="1000.00" Importe="1000.00" ObjetoImp="02"><cfdi:Impuestos><cfdi:Traslados>)"
    R"(<cfdi:Traslado Base="1000.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="160.00"/>)"
    R"(</cfdi:Traslados><cfdi:Retenciones>)"
    R"(<cfdi:Retencion Base="1000.00" Impuesto="001" TipoFactor="Tasa" TasaOCuota="0.100000" Importe="100.00"/>)"
    R"(<cfdi:Retencion Base="1000.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.106667" Importe="106.67"/>)"
    R"(</cfdi:Retenciones></cfdi:Impuestos></cfdi:Concepto>)"
    R"(<cfdi:Concepto ClaveProdServ="50131700" Cantidad="2.500" ClaveUnidad="KGM" Descripcion="Queso" )"
    R"(ValorUnitario="123.4567" Importe="308.64" ObjetoImp="02"><cfdi:Impuestos><cfdi:Traslados>)"
    R"(<cfdi:Traslado Base="308.64" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="49.38"/>)"
    R"(</cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto>)"
    R"(</cfdi:Conceptos>)"
    R"(<cfdi:Impuestos TotalImpuestosRetenidos="206.67" TotalImpuestosTrasladados="209.38"><cfdi:Retenciones>)"
    R"(<cfdi:Retencion Impuesto="001" Importe="100.00"/><cfdi:Retencion Impuesto="002" Importe="106.67"/>)"
    R"(</cfdi:Retenciones><cfdi:Traslados>)"
    R"(<cfdi:Traslado Base="1308.64" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="209.38"/>)"
    R"(</cfdi:Traslados></cfdi:Impuestos></cfdi:Comprobante>)";

// A partial payment of 437.19 of an invoice of 1,160.00 with IVA 16%:
//   ImpSaldoInsoluto 1160.00 − 437.19 = 722.81
//   BaseDR 437.19 ÷ 1.16 = 376.887931; ImporteDR 376.887931 × 0.16 = 60.302069
//   Totales (rate 1): BaseIVA16 376.887931 → 376.89, ImpuestoIVA16 60.302069 → 60.30.
const char *const Pago =
    R"(Serie="P" Folio="12" SubTotal="0" Moneda="XXX" Total="0" TipoDeComprobante="P" Exportacion="01" )"
    R"(LugarExpedicion="42501">%EMISOR%)"
    R"(<cfdi:Receptor Rfc="MCI7306249Y1" Nombre="MUNICIPIO DE CUAUTITLAN IZCALLI" DomicilioFiscalReceptor="54700" )"
    R"(RegimenFiscalReceptor="603" UsoCFDI="CP01"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto ClaveProdServ="84111506" Cantidad="1" ClaveUnidad="ACT" Descripcion="Pago" )"
    R"(ValorUnitario="0" Importe="0" ObjetoImp="01"/></cfdi:Conceptos>)"
    R"(<cfdi:Complemento><pago20:Pagos xmlns:pago20="http://www.sat.gob.mx/Pagos20" Version="2.0">)"
    R"(<pago20:Totales TotalTrasladosBaseIVA16="376.89" TotalTrasladosImpuestoIVA16="60.30" MontoTotalPagos="437.19"/>)"
    R"(<pago20:Pago FechaPago="2026-06-14T12:00:00" FormaDePagoP="03" MonedaP="MXN" TipoCambioP="1" Monto="437.19">)"
    R"(<pago20:DoctoRelacionado IdDocumento="5FB2822E-396D-4725-8521-CDC4BDD20CCF" Serie="A" Folio="7" )"
    R"(MonedaDR="MXN" EquivalenciaDR="1" NumParcialidad="1" ImpSaldoAnt="1160.00" ImpPagado="437.19" )"
    R"(ImpSaldoInsoluto="722.81" ObjetoImpDR="02"><pago20:ImpuestosDR><pago20:TrasladosDR>)"
    R"(<pago20:TrasladoDR BaseDR="376.887931" ImpuestoDR="002" TipoFactorDR="Tasa" TasaOCuotaDR="0.160000" )"
    R"(ImporteDR="60.302069"/></pago20:TrasladosDR></pago20:ImpuestosDR></pago20:DoctoRelacionado>)"
    R"(<pago20:ImpuestosP><pago20:TrasladosP><pago20:TrasladoP BaseP="376.887931" ImpuestoP="002" )"
    R"(TipoFactorP="Tasa" TasaOCuotaP="0.160000" ImporteP="60.302069"/></pago20:TrasladosP></pago20:ImpuestosP>)"
    R"(</pago20:Pago></pago20:Pagos></cfdi:Complemento></cfdi:Comprobante>)";

// June's sales to the public: 431.03 + IVA 431.03 × 0.16 = 68.9648 → 68.96; Total 499.99.
const char *const Global =
    R"(Serie="G" Folio="6" FormaPago="01" SubTotal="431.03" Moneda="MXN" Total="499.99" TipoDeComprobante="I" )"
    R"(Exportacion="01" MetodoPago="PUE" LugarExpedicion="42501">)"
    R"(<cfdi:InformacionGlobal Periodicidad="04" Meses="06" Año="2026"/>%EMISOR%)"
    R"(<cfdi:Receptor Rfc="XAXX010101000" Nombre="PUBLICO EN GENERAL" DomicilioFiscalReceptor="42501" )"
    R"(RegimenFiscalReceptor="616" UsoCFDI="S01"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto ClaveProdServ="01010101" NoIdentificacion="T-118" Cantidad="1" )"
    R"(ClaveUnidad="ACT" Descripcion="Venta" ValorUnitario="431.03" Importe="431.03" ObjetoImp="02">)"
    R"(<cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base="431.03" Impuesto="002" TipoFactor="Tasa" )"
    R"(TasaOCuota="0.160000" Importe="68.96"/></cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto></cfdi:Conceptos>)"
    R"(<cfdi:Impuestos TotalImpuestosTrasladados="68.96"><cfdi:Traslados><cfdi:Traslado Base="431.03" )"
    R"(Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="68.96"/></cfdi:Traslados>)"
    R"(</cfdi:Impuestos></cfdi:Comprobante>)";

// An export of 10.000 × 100.00 = 1000.00 pesos at IVA 0%; in dollars
// 1000.00 × 1 ÷ 17.5000 = 57.142857 → 57.14.  Tequila in bottles of five
// litres or less is the tariff item 2208900301, whose unit is the litre (08).
const char *const ComercioExterior =
    R"(Serie="E" Folio="3" FormaPago="03" SubTotal="1000.00" Moneda="MXN" Total="1000.00" TipoDeComprobante="I" )"
    R"(Exportacion="02" MetodoPago="PUE" LugarExpedicion="42501">%EMISOR%)"
    R"(<cfdi:Receptor Rfc="XEXX010101000" Nombre="ACME INC" DomicilioFiscalReceptor="42501" )"
    R"(ResidenciaFiscal="USA" NumRegIdTrib="123456789" RegimenFiscalReceptor="616" UsoCFDI="S01"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto ClaveProdServ="50202306" NoIdentificacion="P-1" Cantidad="10.000" )"
    R"(ClaveUnidad="H87" Descripcion="Tequila" ValorUnitario="100.00" Importe="1000.00" ObjetoImp="02">)"
    R"(<cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base="1000.00" Impuesto="002" TipoFactor="Tasa" )"
    R"(TasaOCuota="0.000000" Importe="0.00"/></cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto></cfdi:Conceptos>)"
    R"(<cfdi:Impuestos TotalImpuestosTrasladados="0.00"><cfdi:Traslados><cfdi:Traslado Base="1000.00" )"
    R"(Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.000000" Importe="0.00"/></cfdi:Traslados></cfdi:Impuestos>)"
    R"(<cfdi:Complemento><cce20:ComercioExterior xmlns:cce20="http://www.sat.gob.mx/ComercioExterior20" )"
    R"(Version="2.0" ClaveDePedimento="A1" CertificadoOrigen="0" Incoterm="FOB" TipoCambioUSD="17.5000" )"
    R"(TotalUSD="57.14"><cce20:Emisor><cce20:Domicilio Calle="Av. Vallarta" Municipio="039" Estado="JAL" )"
    R"(Pais="MEX" CodigoPostal="44100"/></cce20:Emisor><cce20:Receptor NumRegIdTrib="123456789">)"
    R"(<cce20:Domicilio Calle="Main St" )"
    R"(Estado="TX" Pais="USA" CodigoPostal="78701"/></cce20:Receptor><cce20:Mercancias>)"
    R"(<cce20:Mercancia NoIdentificacion="P-1" FraccionArancelaria="2208900301" CantidadAduana="10.000" )"
    R"(UnidadAduana="08" ValorUnitarioAduana="5.71" ValorDolares="57.14"/></cce20:Mercancias>)"
    R"(</cce20:ComercioExterior></cfdi:Complemento></cfdi:Comprobante>)";

// The issuer's own goods moved by truck 120.5 km; 1000.125 + 500.125 = 1500.250 kg.
const char *const CartaPorte =
    R"(Serie="T" Folio="9" SubTotal="0" Moneda="XXX" Total="0" TipoDeComprobante="T" Exportacion="01" )"
    R"(LugarExpedicion="42501">%EMISOR%)"
    R"(<cfdi:Receptor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" DomicilioFiscalReceptor="42501" )"
    R"(RegimenFiscalReceptor="601" UsoCFDI="S01"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto ClaveProdServ="31181701" Cantidad="2" ClaveUnidad="H87" Descripcion="Tarimas" )"
    R"(ValorUnitario="0.00" Importe="0.00" ObjetoImp="01"/></cfdi:Conceptos>)"
    R"(<cfdi:Complemento><cartaporte31:CartaPorte xmlns:cartaporte31="http://www.sat.gob.mx/CartaPorte31" )"
    R"(Version="3.1" IdCCP="CCCBCD94-870A-4332-A52A-A52AA52AA52A" TranspInternac="No" TotalDistRec="120.5">)"
    R"(<cartaporte31:Ubicaciones><cartaporte31:Ubicacion TipoUbicacion="Origen" RFCRemitenteDestinatario="EKU9003173C9" )"
    R"(FechaHoraSalidaLlegada="2026-06-15T11:00:00"><cartaporte31:Domicilio Municipio="039" Localidad="03" )"
    R"(Estado="JAL" Pais="MEX" CodigoPostal="44100"/></cartaporte31:Ubicacion>)"
    R"(<cartaporte31:Ubicacion TipoUbicacion="Destino" RFCRemitenteDestinatario="EKU9003173C9" )"
    R"(FechaHoraSalidaLlegada="2026-06-15T14:00:00" DistanciaRecorrida="120.5"><cartaporte31:Domicilio )"
    R"(Municipio="039" Estado="JAL" Pais="MEX" CodigoPostal="44200"/></cartaporte31:Ubicacion>)"
    R"(</cartaporte31:Ubicaciones><cartaporte31:Mercancias PesoBrutoTotal="1500.250" UnidadPeso="KGM" )"
    R"(NumTotalMercancias="2"><cartaporte31:Mercancia BienesTransp="31181701" Descripcion="Tarimas" Cantidad="1" )"
    R"(ClaveUnidad="H87" PesoEnKg="1000.125"/><cartaporte31:Mercancia BienesTransp="31181701" Descripcion="Tarimas" )"
    R"(Cantidad="1" ClaveUnidad="H87" PesoEnKg="500.125"/><cartaporte31:Autotransporte PermSCT="TPAF01" )"
    R"(NumPermisoSCT="0X2XTXZ0X5X0X3X2X1X0"><cartaporte31:IdentificacionVehicular ConfigVehicular="C2" )"
    R"(PesoBrutoVehicular="8.5" PlacaVM="501AAA" AnioModeloVM="2020"/><cartaporte31:Seguros AseguraRespCivil="SW" )"
    R"(PolizaRespCivil="123456789"/></cartaporte31:Autotransporte></cartaporte31:Mercancias>)"
    R"(<cartaporte31:FiguraTransporte><cartaporte31:TiposFigura TipoFigura="01" RFCFigura="VAAM130719H60" )"
    R"(NumLicencia="a234567890"/></cartaporte31:FiguraTransporte></cartaporte31:CartaPorte></cfdi:Complemento>)"
    R"(</cfdi:Comprobante>)";

// Exchanges the first occurrence of `de` for `por` and leaves later ones as they are. It knows
// nothing of XML: it can change a value, add an attribute, remove an element or leave a document
// that no longer follows the schema, which some cases want. The text comes in by value, so the
// caller's document changes only when the caller assigns the result.
QByteArray reemplazaPrimero(QByteArray texto, const QString &de, const QString &por) {
    // The search is done in bytes, so position and length must both be counted in UTF-8. The ñ
    // takes two: Año="2026" is 10 characters but 11 bytes, and a length taken from the QString
    // would leave the closing quote behind.
    const QByteArray a = de.toUtf8();
    // Document order decides what is changed. In Ingreso, TasaOCuota="0.160000" stands in the
    // first concept, in the second and in the document's summary; CFDI40179 reaches the first
    // concept alone. To reach a later place the search text has to be longer: CFDI40211 looks for
    // <cfdi:Retencion Impuesto="001", which skips the concept's withholding because that one
    // begins with Base.
    const qsizetype i = texto.indexOf(a);
    // A search text that is not found must not pass unnoticed: the base would come back unchanged,
    // and the test would seem to show that the rule is not applied. The message returned in its
    // place is not XML and quotes the text that was looked for, which points to a table row that
    // no longer fits its base, for instance after an amount in a body was edited.
    if (i < 0) return "(el cambio «" + a + "» no está en el documento)";
    // The new text may be longer or shorter than the old one; an empty `por` deletes the piece, as
    // in CCE120, which takes out the Incoterm attribute.
    return texto.replace(i, a.size(), por.toUtf8());
}

}  // namespace

// Returns the base document with no rule broken on purpose. `fecha` is written as it comes into
// the Fecha attribute, neither checked nor escaped, so it has to be in the form the schema asks
// for, such as 2026-06-15T10:00:00. The other dates are fixed in the bodies and do not follow it:
// the payment is of 2026-06-14T12:00:00, the global invoice covers month 06 of 2026, and the truck
// leaves at 2026-06-15T11:00:00.
QByteArray documentoBase(BaseCfdi base, const QString &fecha) {
    // The last branch takes whatever the four comparisons leave, so CartaPorte is also what a
    // value newly added to BaseCfdi would get until it has a comparison of its own. No error would
    // tell: the case would simply run its changes on the wrong document.
    const char *cuerpo = base == BaseCfdi::Ingreso            ? Ingreso
                         : base == BaseCfdi::Pago             ? Pago
                         : base == BaseCfdi::Global           ? Global
                         : base == BaseCfdi::ComercioExterior ? ComercioExterior
                                                              : CartaPorte;
    // The body is joined before the placeholders are filled because %EMISOR% stands in the body,
    // while the other two stand in the opening. QByteArray copies the literal, so the replacements
    // below work on a buffer of this call and the constants stay as written.
    QByteArray xml = QByteArray(Inicio) + cuerpo;
    // Nothing is put here because the complements in the bodies declare their own prefix on their
    // own element: pago20 on Pagos, cce20 on ComercioExterior, cartaporte31 on CartaPorte. The
    // placeholder must still go, or the start tag would not be well-formed. It has no space after
    // it, so a text put in its place would have to end with one.
    xml.replace("%COMPLEMENTOS%", "");
    xml.replace("%FECHA%", fecha.toUtf8());
    // The issuer is a placeholder inside each body, not part of the opening, because its place
    // differs: it follows the start tag in four of them, but in Global it comes after
    // InformacionGlobal, the order the CFDI 4.0 schema requires. It has to be filled before a
    // case's changes are applied, since some of them search inside it.
    xml.replace("%EMISOR%", Emisor);
    return xml;
}

QByteArray documentoDelCaso(const CasoRegla &caso, const QString &fecha) {
    QByteArray xml = documentoBase(caso.base, fecha);
    // Each change works on the result of the one before, so a later search text must still be
    // there after the earlier changes. Several changes serve to break one rule without upsetting
    // another: CCE172 sets both TotalUSD and ValorDolares to 1000.00, so the total still equals
    // the sum of the goods and only the conversion from pesos is wrong, whereas CCE122 moves
    // TotalUSD alone to 57.15 against goods of 57.14.
    for (const auto &[de, por] : caso.cambios) xml = reemplazaPrimero(xml, de, por);
    return xml;
}

// The table of cases, a row for each rule code: the code, the base document, the pairs of text to
// search for and text to put in its place, and a flag. The rows are filled by position, so they
// must keep the order of the members of CasoRegla. Neither the code nor the flag affects the
// document built in this file. To add a case, choose the base in which the change disturbs the
// fewest other figures, and take the search text from the joined body.
const std::vector<CasoRegla> &casosReglas() {
    using B = BaseCfdi;
    // Decodes the literals as UTF-8, which reemplazaPrimero() undoes with toUtf8(), so the bytes
    // searched are those of the bodies. Read as Latin-1, the two bytes of the ñ in Año would
    // become two characters and be written back as four bytes, and the changes of CFDI40130 and
    // CFDI40136 would not be found.
    const auto q = [](const char *t) { return QString::fromUtf8(t); };
    // Search texts must pick out one place. SubTotal="0" is used in CFDI40109 with its full name
    // because Total="0" would first match inside it. An attribute is added by repeating a
    // neighbour beside it: Moneda="XXX" becomes FormaPago="03" Moneda="XXX", the order of
    // attributes being free in XML. One is removed together with the space before it, as in
    // CFDI40155, which takes NumRegIdTrib out of cfdi:Receptor, the first to hold it, and leaves
    // the one in cce20:Receptor. The table is built once, on the first call.
    static const std::vector<CasoRegla> casos = {
        // The comprobante: payment form and method, currency and rate.
        {"CFDI40103", B::Pago, {{q("Moneda=\"XXX\""), q("FormaPago=\"03\" Moneda=\"XXX\"")}}, true},
        {"CFDI40105", B::Ingreso, {{q("MetodoPago=\"PUE\""), q("MetodoPago=\"PPD\"")}}, true},
        {"CFDI40107", B::Ingreso, {{q("SubTotal=\"1308.64\""), q("SubTotal=\"1308.640\"")}}, true},
        {"CFDI40113", B::Ingreso, {{q("Moneda=\"MXN\""), q("Moneda=\"ABC\"")}}, false},
        {"CFDI40114", B::Ingreso, {{q("Moneda=\"MXN\""), q("Moneda=\"MXN\" TipoCambio=\"17.2345\"")}}, true},
        {"CFDI40115", B::Ingreso, {{q("Moneda=\"MXN\""), q("Moneda=\"USD\"")}}, true},
        {"CFDI40116", B::Pago, {{q("Moneda=\"XXX\""), q("Moneda=\"XXX\" TipoCambio=\"1\"")}}, true},
        {"CFDI40117", B::Ingreso, {{q("Moneda=\"MXN\""), q("Moneda=\"USD\" TipoCambio=\"17.2345678\"")}}, false},
        {"CFDI40119", B::Ingreso, {{q("Total=\"1311.35\""), q("Total=\"1311.36\"")}}, true},
        {"CFDI40121", B::Ingreso, {{q("TipoDeComprobante=\"I\""), q("TipoDeComprobante=\"X\"")}}, false},
        {"CFDI40122", B::Ingreso, {{q("Exportacion=\"01\""), q("Exportacion=\"02\"")}}, true},
        {"CFDI40222", B::ComercioExterior, {{q("Exportacion=\"02\""), q("Exportacion=\"01\"")}}, false},
        {"CFDI40125", B::Pago, {{q("Moneda=\"XXX\""), q("Moneda=\"XXX\" MetodoPago=\"PUE\"")}}, true},
        // The global invoice.
        {"CFDI40130",
         B::Global,
         {{q("<cfdi:InformacionGlobal Periodicidad=\"04\" Meses=\"06\" Año=\"2026\"/>"), q("")}},
         true},
        {"CFDI40132",
         B::Global,
         {{q("Periodicidad=\"04\" Meses=\"06\""), q("Periodicidad=\"05\" Meses=\"14\"")}},
         true},
        {"CFDI40134", B::Global, {{q("Meses=\"06\""), q("Meses=\"13\"")}}, true},
        {"CFDI40135",
         B::Global,
         {{
              q("Periodicidad=\"04\""),
              q("Periodicidad=\"05\""),
          },
          {q("RegimenFiscal=\"601\""), q("RegimenFiscal=\"621\"")}},
         false},
        {"CFDI40136", B::Global, {{q("Año=\"2026\""), q("Año=\"2027\"")}}, true},
        // The issuer's regime and its person type; the receiver.
        {"CFDI40141", B::Ingreso, {{q("RegimenFiscal=\"601\""), q("RegimenFiscal=\"612\"")}}, true},
        {"CFDI40146",
         B::Ingreso,
         {{q("Nombre=\"MUNICIPIO DE CUAUTITLAN IZCALLI\""), q("Nombre=\"PUBLICO EN GENERAL\"")}},
         true},
        {"CFDI40149",
         B::Global,
         {{q("DomicilioFiscalReceptor=\"42501\""), q("DomicilioFiscalReceptor=\"54700\"")}},
         true},
        {"CFDI40151",
         B::Ingreso,
         {{q("RegimenFiscalReceptor=\"603\""), q("ResidenciaFiscal=\"USA\" RegimenFiscalReceptor=\"603\"")}},
         true},
        {"CFDI40152", B::ComercioExterior, {{q("ResidenciaFiscal=\"USA\""), q("ResidenciaFiscal=\"MEX\"")}}, false},
        {"CFDI40154",
         B::Ingreso,
         {{q("RegimenFiscalReceptor=\"603\""), q("NumRegIdTrib=\"123456789\" RegimenFiscalReceptor=\"603\"")}},
         true},
        {"CFDI40155", B::ComercioExterior, {{q(" NumRegIdTrib=\"123456789\""), q("")}}, false},
        {"CFDI40156", B::ComercioExterior, {{q("NumRegIdTrib=\"123456789\""), q("NumRegIdTrib=\"12345678\"")}}, false},
        {"CFDI40158", B::Ingreso, {{q("RegimenFiscalReceptor=\"603\""), q("RegimenFiscalReceptor=\"612\"")}}, true},
        {"CFDI40159", B::Global, {{q("RegimenFiscalReceptor=\"616\""), q("RegimenFiscalReceptor=\"601\"")}}, true},
        {"CFDI40161", B::Ingreso, {{q("UsoCFDI=\"G03\""), q("UsoCFDI=\"D01\"")}}, true},
        // The concepts.
        {"CFDI40165", B::Ingreso, {{q("ClaveUnidad=\"KGM\""), q("ClaveUnidad=\"QQQ\"")}}, false},
        {"CFDI40166", B::Ingreso, {{q("ValorUnitario=\"1000.00\""), q("ValorUnitario=\"0.00\"")}}, true},
        // 2.500 × 123.4567 lies between 2.4995 × 123.45665 = 308.57 (cut) and
        // 2.5005 × 123.45675 = 308.71 (up): 309.64 is outside.
        {"CFDI40167", B::Ingreso, {{q("Importe=\"308.64\""), q("Importe=\"309.64\"")}}, true},
        {"CFDI40169",
         B::Ingreso,
         {{q("Importe=\"1000.00\" ObjetoImp"), q("Importe=\"1000.00\" Descuento=\"1000.01\" ObjetoImp")}},
         true},
        {"CFDI40171",
         B::Global,
         {{q("<cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base=\"431.03\" Impuesto=\"002\" "
             "TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"68.96\"/></cfdi:Traslados>"
             "</cfdi:Impuestos></cfdi:Concepto>"),
           q("</cfdi:Concepto>")}},
         true},
        {"CFDI40172", B::Ingreso, {{q("ObjetoImp=\"02\""), q("ObjetoImp=\"01\"")}}, true},
        {"CFDI140226", B::Ingreso, {{q("ObjetoImp=\"02\""), q("ObjetoImp=\"06\"")}}, true},
        {"CFDI140227", B::Ingreso, {{q("ObjetoImp=\"02\""), q("ObjetoImp=\"07\"")}}, true},
        {"CFDI40109", B::Pago, {{q("SubTotal=\"0\""), q("SubTotal=\"1\"")}}, true},
        {"CFDI40174", B::Ingreso, {{q("Base=\"308.64\""), q("Base=\"0.00\"")}}, false},
        {"CFDI40179", B::Ingreso, {{q("TasaOCuota=\"0.160000\""), q("TasaOCuota=\"0.150000\"")}}, true},
        // 1000.00 × 0.16 lies between 999.995 × 0.16 = 159.99 (cut) and 1000.005 × 0.16 = 160.01 (up).
        {"CFDI40180", B::Ingreso, {{q("Importe=\"160.00\""), q("Importe=\"160.02\"")}}, true},
        {"CFDI40185", B::Ingreso, {{q("TasaOCuota=\"0.100000\""), q("TasaOCuota=\"0.400000\"")}}, true},
        // 1000.00 × 0.10 lies between 99.99 and 100.01.
        {"CFDI40186",
         B::Ingreso,
         {{q("TasaOCuota=\"0.100000\" Importe=\"100.00\""), q("TasaOCuota=\"0.100000\" Importe=\"100.02\"")}},
         true},
        // The document's taxes.
        {"CFDI40201", B::Pago, {{q("<cfdi:Complemento>"), q("<cfdi:Impuestos/><cfdi:Complemento>")}}, false},
        {"CFDI40203",
         B::Ingreso,
         {{q("TotalImpuestosRetenidos=\"206.67\""), q("TotalImpuestosRetenidos=\"206.68\"")}},
         true},
        {"CFDI40205",
         B::Ingreso,
         {{q("TotalImpuestosTrasladados=\"209.38\""), q("TotalImpuestosTrasladados=\"209.39\"")}},
         true},
        {"CFDI40208",
         B::Ingreso,
         {{q("<cfdi:Retencion Impuesto=\"002\""), q("<cfdi:Retencion Impuesto=\"001\"")}},
         true},
        {"CFDI40211",
         B::Ingreso,
         {{q("<cfdi:Retencion Impuesto=\"001\" Importe=\"100.00\"/>"),
           q("<cfdi:Retencion Impuesto=\"001\" Importe=\"100.01\"/>")}},
         true},
        {"CFDI40215", B::Ingreso, {{q("Base=\"1308.64\""), q("Base=\"1308.65\"")}}, true},
        {"CFDI40221",
         B::Ingreso,
         {{q("TasaOCuota=\"0.160000\" Importe=\"209.38\""), q("TasaOCuota=\"0.160000\" Importe=\"209.39\"")}},
         true},
        // Payments 2.0: the comprobante's fixed fields.
        {"CRP20104", B::Pago, {{q("Moneda=\"XXX\""), q("Moneda=\"MXN\"")}}, true},
        {"CRP20113", B::Pago, {{q("ClaveProdServ=\"84111506\""), q("ClaveProdServ=\"84111505\"")}}, true},
        {"CRP20116", B::Pago, {{q("ClaveUnidad=\"ACT\""), q("ClaveUnidad=\"E48\"")}}, true},
        {"CRP20118", B::Pago, {{q("Descripcion=\"Pago\""), q("Descripcion=\"Pago de factura\"")}}, true},
        {"CRP20122", B::Pago, {{q("ObjetoImp=\"01\""), q("ObjetoImp=\"03\"")}}, true},
        // The payment and its documents.
        {"CRP20212", B::Pago, {{q("FormaDePagoP=\"03\""), q("FormaDePagoP=\"99\"")}}, true},
        {"CRP20215", B::Pago, {{q("TipoCambioP=\"1\""), q("TipoCambioP=\"1.5\"")}}, true},
        {"CRP20218", B::Pago, {{q("Monto=\"437.19\""), q("Monto=\"0.00\"")}}, true},
        {"CRP20224",
         B::Pago,
         {{q("FormaDePagoP=\"03\""), q("FormaDePagoP=\"01\" CtaOrdenante=\"012345678901234567\"")}},
         true},
        // 1160.00 − 500.00 = 660.00, and 500.00 paid out of a payment of 437.19.
        {"CRP20217",
         B::Pago,
         {{q("ImpPagado=\"437.19\" ImpSaldoInsoluto=\"722.81\""),
           q("ImpPagado=\"500.00\" ImpSaldoInsoluto=\"660.00\"")}},
         true},
        {"CRP20244", B::Pago, {{q("ImpSaldoInsoluto=\"722.81\""), q("ImpSaldoInsoluto=\"722.82\"")}}, true},
        {"CRP20247", B::Pago, {{q("ObjetoImpDR=\"02\""), q("ObjetoImpDR=\"01\"")}}, true},
        {"CRP20268", B::Pago, {{q("BaseP=\"376.887931\""), q("BaseP=\"380.00\"")}}, true},
        {"CRP20274", B::Pago, {{q("ImporteP=\"60.302069\""), q("ImporteP=\"60.40\"")}}, true},
        {"CRP20204",
         B::Pago,
         {{q("TotalTrasladosBaseIVA16=\"376.89\""), q("TotalTrasladosBaseIVA16=\"376.90\"")}},
         true},
        {"CRP20205",
         B::Pago,
         {{q("TotalTrasladosImpuestoIVA16=\"60.30\""), q("TotalTrasladosImpuestoIVA16=\"60.31\"")}},
         true},
        {"CRP20211", B::Pago, {{q("MontoTotalPagos=\"437.19\""), q("MontoTotalPagos=\"437.20\"")}}, true},
        // Foreign trade 2.0: 1000.00 pesos are 57.14 dollars, not 1000.00.
        {"CCE172",
         B::ComercioExterior,
         {{q("TotalUSD=\"57.14\""), q("TotalUSD=\"1000.00\"")},
          {q("ValorDolares=\"57.14\""), q("ValorDolares=\"1000.00\"")}},
         false},
        {"CCE122", B::ComercioExterior, {{q("TotalUSD=\"57.14\""), q("TotalUSD=\"57.15\"")}}, false},
        {"CCE123",
         B::ComercioExterior,
         {{q("<cce20:Emisor>"), q("<cce20:Emisor Curp=\"AAAA800101HJCLLL09\">")}},
         false},
        {"CCE125", B::ComercioExterior, {{q("Pais=\"MEX\""), q("Pais=\"USA\"")}}, false},
        {"CCE151", B::ComercioExterior, {{q(" NoIdentificacion=\"P-1\" Cantidad"), q(" Cantidad")}}, false},
        // The same good twice under one tariff item.
        {"CCE153",
         B::ComercioExterior,
         {{q("</cce20:Mercancias>"),
           q("<cce20:Mercancia NoIdentificacion=\"P-1\" FraccionArancelaria=\"2208900301\" CantidadAduana=\"10.000\" "
             "UnidadAduana=\"08\" ValorUnitarioAduana=\"5.71\" ValorDolares=\"57.14\"/></cce20:Mercancias>")}},
         false},
        // Where the complement stands and what it shares the document with.
        {"CCE115",
         B::ComercioExterior,
         {{q("</cfdi:Complemento>"),
           q("<nomina12:Nomina xmlns:nomina12=\"http://www.sat.gob.mx/nomina12\" Version=\"1.2\"/>"
             "</cfdi:Complemento>")}},
         false},
        // The operation's keys: goods invoiced before name that invoice; an
        // owner goes with a transfer for a third party alone; a certificate of
        // origin states its number; a definitive export its Incoterm; the
        // trusted exporter's number serves the European Union alone.
        {"CCE116", B::ComercioExterior, {{q("ClaveDePedimento=\"A1\""), q("MotivoTraslado=\"01\" ClaveDePedimento=\"A1\"")}}, false},
        {"CCE117", B::ComercioExterior, {{q("ClaveDePedimento=\"A1\""), q("MotivoTraslado=\"05\" ClaveDePedimento=\"A1\"")}}, false},
        {"CCE103",
         B::ComercioExterior,
         {{q("<cce20:Receptor "), q("<cce20:Propietario NumRegIdTrib=\"123456789\" ResidenciaFiscal=\"USA\"/><cce20:Receptor ")}},
         false},
        {"CCE118", B::ComercioExterior, {{q("CertificadoOrigen=\"0\""), q("CertificadoOrigen=\"1\"")}}, false},
        {"CCE119", B::ComercioExterior, {{q("Incoterm=\"FOB\""), q("NumeroExportadorConfiable=\"EX-77\" Incoterm=\"FOB\"")}}, false},
        {"CCE120", B::ComercioExterior, {{q(" Incoterm=\"FOB\""), q("")}}, false},
        // The receiver (XEXX010101000) abroad states its tax id, by the
        // pattern of its country (nine digits in the United States), and its
        // postal code by the country's (five digits, or five and four).
        {"CCE133", B::ComercioExterior, {{q("<cce20:Receptor NumRegIdTrib=\"123456789\">"), q("<cce20:Receptor>")}}, false},
        {"CCE134",
         B::ComercioExterior,
         {{q("Calle=\"Main St\" Estado=\"TX\" Pais=\"USA\" CodigoPostal=\"78701\""),
           q("Calle=\"Av. Vallarta\" Estado=\"JAL\" Pais=\"MEX\" CodigoPostal=\"44100\"")}},
         false},
        {"CCE135",
         B::ComercioExterior,
         {{q("<cce20:Receptor NumRegIdTrib=\"123456789\">"), q("<cce20:Receptor NumRegIdTrib=\"12345678\">")}},
         false},
        {"CCE140", B::ComercioExterior, {{q("CodigoPostal=\"78701\""), q("CodigoPostal=\"7870\"")}}, false},
        // An addressee likewise.
        {"CCE143",
         B::ComercioExterior,
         {{q("<cce20:Mercancias>"),
           q("<cce20:Destinatario NumRegIdTrib=\"123456789\"><cce20:Domicilio Calle=\"Av. Vallarta\" "
             "Estado=\"JAL\" Pais=\"MEX\" CodigoPostal=\"44100\"/></cce20:Destinatario><cce20:Mercancias>")}},
         false},
        {"CCE144",
         B::ComercioExterior,
         {{q("<cce20:Mercancias>"),
           q("<cce20:Destinatario NumRegIdTrib=\"1234567\"><cce20:Domicilio Calle=\"Main St\" "
             "Estado=\"TX\" Pais=\"USA\" CodigoPostal=\"78701\"/></cce20:Destinatario><cce20:Mercancias>")}},
         false},
        {"CCE149",
         B::ComercioExterior,
         {{q("<cce20:Mercancias>"),
           q("<cce20:Destinatario NumRegIdTrib=\"123456789\"><cce20:Domicilio Calle=\"Main St\" "
             "Estado=\"TX\" Pais=\"USA\" CodigoPostal=\"787\"/></cce20:Destinatario><cce20:Mercancias>")}},
         false},
        {"CCE159", B::ComercioExterior, {{q("UnidadAduana=\"08\""), q("UnidadAduana=\"99\"")}}, false},
        {"CCE160", B::ComercioExterior, {{q(" FraccionArancelaria=\"2208900301\""), q("")}}, true},
        // The tariff item is one the catalogue holds in force (the eight digits
        // of version 1.1's catalogue are not), with its unit: the customs
        // unit, or, without the customs figures, the concept's Unidad.
        {"CCE161",
         B::ComercioExterior,
         {{q("FraccionArancelaria=\"2208900301\""), q("FraccionArancelaria=\"22089003\"")}},
         false},
        {"CCE162",
         B::ComercioExterior,
         {{q(" CantidadAduana=\"10.000\" UnidadAduana=\"08\" ValorUnitarioAduana=\"5.71\""), q("")}},
         false},
        {"CCE167", B::ComercioExterior, {{q("UnidadAduana=\"08\""), q("UnidadAduana=\"06\"")}}, false},
        {"CCE165", B::ComercioExterior, {{q(" ValorUnitarioAduana=\"5.71\""), q("")}}, false},
        {"CCE168", B::ComercioExterior, {{q("ValorUnitarioAduana=\"5.71\""), q("ValorUnitarioAduana=\"0\"")}}, false},
        // Carta porte 3.1.
        {"CP107",
         B::CartaPorte,
         {{q("<cfdi:Receptor Rfc=\"EKU9003173C9\""), q("<cfdi:Receptor Rfc=\"MCI7306249Y1\"")}},
         false},
        {"CP111", B::CartaPorte, {{q("UsoCFDI=\"S01\""), q("UsoCFDI=\"G03\"")}}, false},
        {"CP120",
         B::CartaPorte,
         {{q("TranspInternac=\"No\""), q("TranspInternac=\"No\" EntradaSalidaMerc=\"Salida\"")}},
         false},
        {"CP126", B::CartaPorte, {{q("TotalDistRec=\"120.5\""), q("TotalDistRec=\"121\"")}}, false},
        {"CP146", B::CartaPorte, {{q("Estado=\"JAL\""), q("Estado=\"Jalisco\"")}}, false},
        {"CP149", B::CartaPorte, {{q("PesoBrutoTotal=\"1500.250\""), q("PesoBrutoTotal=\"1500.000\"")}}, false},
        {"CP154", B::CartaPorte, {{q("NumTotalMercancias=\"2\""), q("NumTotalMercancias=\"3\"")}}, false},
        {"CP196", B::CartaPorte, {{q(" NumLicencia=\"a234567890\""), q("")}}, false},
    };
    // The reference stays valid after the return because the table is static; callers share the
    // one const copy and may keep references to its rows while the program runs.
    return casos;
}

}  // namespace qv::test
