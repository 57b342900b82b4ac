/*
 * Builds complete invoices through the typed accessors, one for CFDI 4.0 and one for 3.3, and has
 * an external validator check the saved text against the schema. Each test fills the root, its
 * children and the taxes, adds a stamp, then reads a range of attributes before saving, so that a
 * read that leaves something behind makes the validation fail. The order in which children are
 * first reached matters throughout: the accessors append, and the schema demands a fixed sequence.
 */
#include "tests/support/CfdiTestSupport.h"

#include "cfdi/bindings/cfdv3340.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace qv::test;
using namespace cfdv3340;

namespace {

// The stamp declares its own namespaces, so it can be parsed by itself and keeps its namespace
// whether the invoice around it uses a prefix or not.
const char kTimbre[] =
    "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://www.sat.gob.mx/"
    "TimbreFiscalDigital http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd\" "
    "Version=\"1.1\" UUID=\"6F1C3A4B-2D5E-4F60-8A7B-9C0D1E2F3A4B\" FechaTimbrado=\"2024-05-10T10:21:00\" "
    "RfcProvCertif=\"SPR190613I52\" SelloCFD=\"ZmFrZQ==\" NoCertificadoSAT=\"30001000000500003456\" "
    "SelloSAT=\"ZmFrZQ==\"/>";

// The stamp arrives as the text of another document: it is copied in.
void addStamp(TXMLComprobante *c) {
    // This document ends with the function, so nothing in the invoice may depend on it afterwards.
    TXMLDocument stamp;
    stamp.LoadFromXML(QString::fromLatin1(kTimbre));
    // Get_Complemento creates the element if it is missing, at the end of the root. The tests call
    // this after the taxes are built, because the schema places the complement after them.
    c->Get_Complemento()->ChildNodes().Add(stamp.DocumentElement());
}

// Readers of a built document use both spellings; none of these reads may
// leave an attribute behind.
void readEverythingOnce(TXMLComprobante *c) {
    c->Get_version();
    c->Get_serie();
    c->Get_folio();
    c->Get_sello();
    c->Get_formaDePago();
    c->Get_motivoDescuento();
    c->Get_TipoCambio();
    c->Get_Confirmacion();
    c->Get_NumCtaPago();
    // Getters for child elements create them when absent. The issuer, receiver, concepts and taxes
    // must therefore be built before this function runs, or it would add empty ones itself.
    c->Get_Emisor()->Get_rfc();
    c->Get_Emisor()->Get_FacAtrAdquirente();
    c->Get_Receptor()->Get_nombre();
    c->Get_Receptor()->Get_ResidenciaFiscal();
    // Goes through all concepts because they differ in what they lack. In the 4.0 invoice the
    // second has neither a discount nor an identification number, so these reads meet absent
    // attributes.
    for (int i = 0; i < c->Get_Conceptos()->Count(); ++i) {
        TXMLConcepto *concepto = c->Get_Conceptos()->Get_Concepto(i);
        concepto->Get_cantidad();
        concepto->Get_Descuento();
        concepto->Get_NoIdentificacion();
    }
    c->Get_Impuestos()->Get_totalImpuestosRetenidos();
}

void expectValid(const QByteArray &xml, const QString &wrapper) {
    const ToolResult result = validateXml(xml, wrapper);
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString() << "\n" << xml.toStdString();
    // A zero exit code alone is not accepted: the tool must also report that it validated the
    // text. Both checks print the output so that a failure can be understood from the log.
    EXPECT_TRUE(result.output().contains(QLatin1String("validates"))) << result.output().toStdString();
}

}  // namespace

TEST(ComprobanteSchema, Cfdi40BuiltThroughTheAccessorsValidates) {
    // Stops at once if the schema directory is missing and prints the path, instead of ending in a
    // validation error that hides the cause.
    ASSERT_TRUE(QDir(satDir()).exists()) << satDir().toStdString();
    TXMLDocument doc;
    doc.LoadFromXML(QStringLiteral(
        "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://www.sat.gob.mx/cfd/4 "
        "http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd\"/>"));
    TXMLComprobante *c = GetComprobante4(doc);
    // The order of these attribute writes has no effect on validity, unlike the order of the child
    // elements further down.
    c->Set_Version(QStringLiteral("4.0"));
    c->Set_Serie(QStringLiteral("A"));
    c->Set_Folio(QStringLiteral("100"));
    c->Set_Fecha(QStringLiteral("2024-05-10T10:20:30"));
    c->Set_Sello(QStringLiteral("ZmFrZQ=="));
    c->Set_FormaPago(QStringLiteral("01"));
    c->Set_NoCertificado(QStringLiteral("30001000000500003416"));
    c->Set_Certificado(QStringLiteral("TUlJQ2Zha2U="));
    c->Set_CondicionesDePago(QStringLiteral("Contado"));
    c->Set_SubTotal(QStringLiteral("1500.00"));
    c->Set_Descuento(QStringLiteral("100.00"));
    c->Set_Moneda(QStringLiteral("MXN"));
    c->Set_TipoCambio(QString());  // builders pass empty for what must not appear
    // The amounts agree: 1500.00 less the 100.00 discount, plus 224.00 transferred tax, less 90.00
    // withheld, gives 1534.00. The schema checks the form of each amount and not this sum, so keep
    // it in step by hand when changing a figure.
    c->Set_Total(QStringLiteral("1534.00"));
    c->Set_TipoDeComprobante(QStringLiteral("I"));
    c->Set_Exportacion(QStringLiteral("01"));
    c->Set_MetodoPago(QStringLiteral("PUE"));
    c->Set_LugarExpedicion(QStringLiteral("64000"));
    c->Set_Confirmacion(QString());

    // From here the calls follow the schema's sequence: global information, related documents,
    // issuer, receiver, concepts, taxes, complement. Moving one block before another changes the
    // order of the elements and makes the invoice invalid.
    TXMLInformacionGlobal *global = c->Get_InformacionGlobal();
    global->Set_Periodicidad(QStringLiteral("04"));
    global->Set_Meses(QStringLiteral("05"));
    global->Set_Ano(2024);
    global->Set_Anio(QStringLiteral("2024"));  // read by the original string, no part of the schema
    TXMLCfdiRelacionados *relacionados = c->Get_CfdiRelacionadosList()->Add();
    relacionados->Set_TipoRelacion(QStringLiteral("04"));
    // The element just added to the list is itself a container, so its own Add creates the related
    // document inside it.
    relacionados->Add()->Set_UUID(QStringLiteral("ED1752FE-E865-4FF2-BFE1-0F552E770DC9"));

    TXMLEmisor *emisor = c->Get_Emisor();
    emisor->Set_Rfc(QStringLiteral("EKU9003173C9"));
    emisor->Set_Nombre(QStringLiteral("ESCUELA KEMPER URGATE"));
    emisor->Set_RegimenFiscal40(QStringLiteral("601"));
    emisor->Set_FacAtrAdquirente(QString());
    TXMLReceptor *receptor = c->Get_Receptor();
    receptor->Set_Rfc(QStringLiteral("XAXX010101000"));
    receptor->Set_Nombre(QStringLiteral("PUBLICO EN GENERAL"));
    receptor->Set_DomicilioFiscalReceptor(QStringLiteral("64000"));
    receptor->Set_ResidenciaFiscal(QString());
    receptor->Set_NumRegIdTrib(QString());
    receptor->Set_RegimenFiscalReceptor(QStringLiteral("616"));
    receptor->Set_UsoCFDI(QStringLiteral("S01"));

    TXMLConcepto *uno = c->Get_Conceptos()->Add();
    uno->Set_ClaveProdServ(QStringLiteral("31161500"));
    uno->Set_NoIdentificacion(QStringLiteral("P-1"));
    uno->Set_Cantidad(QStringLiteral("2"));
    uno->Set_ClaveUnidad(QStringLiteral("H87"));
    uno->Set_Unidad(QStringLiteral("Pieza"));
    // The text holds an ampersand, both angle brackets, a double quote and accented letters. It
    // must come out escaped and correctly encoded, or the validator could not even parse the
    // result.
    uno->Set_Descripcion(QString::fromUtf8("Tornillo & tuerca <3/8\"> para ñandú"));
    uno->Set_ValorUnitario(QStringLiteral("500.00"));
    uno->Set_Importe(QStringLiteral("1000.00"));
    uno->Set_Descuento(QStringLiteral("100.00"));
    uno->Set_ObjetoImp(QStringLiteral("02"));
    TXMLTrasladoC *iva = uno->Get_Impuestos()->Get_Traslados()->Add();
    // The base is the amount less the discount, 1000.00 - 100.00 = 900.00. At 0.160000 that gives
    // 144.00, and the withholding below at 0.100000 gives 90.00.
    iva->Set_Base(QStringLiteral("900.00"));
    iva->Set_Impuesto(QStringLiteral("002"));
    iva->Set_TipoFactor(QStringLiteral("Tasa"));
    iva->Set_TasaOCuota(QStringLiteral("0.160000"));
    iva->Set_Importe(QStringLiteral("144.00"));
    // Inside a concept the transferred taxes come before the withheld ones. At document level the
    // schema has them the other way round, and the calls there follow that.
    TXMLRetencionC *isr = uno->Get_Impuestos()->Get_Retenciones()->Add();
    isr->Set_Base(QStringLiteral("900.00"));
    isr->Set_Impuesto(QStringLiteral("001"));
    isr->Set_TipoFactor(QStringLiteral("Tasa"));
    isr->Set_TasaOCuota(QStringLiteral("0.100000"));
    isr->Set_Importe(QStringLiteral("90.00"));
    // Third-party data, customs entry and property account follow the concept's taxes in this
    // order, which is again the schema's.
    TXMLACuentaTerceros *terceros = uno->Get_ACuentaTerceros();
    terceros->Set_RfcACuentaTerceros(QStringLiteral("AAA010101AAA"));
    terceros->Set_NombreACuentaTerceros(QStringLiteral("TERCERO SA"));
    terceros->Set_RegimenFiscalACuentaTerceros(QStringLiteral("601"));
    terceros->Set_DomicilioFiscalACuentaTerceros(QStringLiteral("64000"));
    uno->Get_InformacionAduanera()->Add()->Set_NumeroPedimento(QStringLiteral("21  47  3807  8003832"));
    uno->Get_CuentaPredial()->Set_Numero(QStringLiteral("123ABC"));

    TXMLConcepto *dos = c->Get_Conceptos()->Add();
    dos->Set_ClaveProdServ(QStringLiteral("84111506"));
    dos->Set_Cantidad(QStringLiteral("1"));
    dos->Set_ClaveUnidad(QStringLiteral("E48"));
    dos->Set_Descripcion(QStringLiteral("Servicio"));
    dos->Set_ValorUnitario(QStringLiteral("500.00"));
    dos->Set_Importe(QStringLiteral("500.00"));
    dos->Set_ObjetoImp(QStringLiteral("02"));
    TXMLTrasladoC *iva2 = dos->Get_Impuestos()->Get_Traslados()->Add();
    // This concept has no discount, so the base is the full 500.00 and the tax 80.00.
    iva2->Set_Base(QStringLiteral("500.00"));
    iva2->Set_Impuesto(QStringLiteral("002"));
    iva2->Set_TipoFactor(QStringLiteral("Tasa"));
    iva2->Set_TasaOCuota(QStringLiteral("0.160000"));
    iva2->Set_Importe(QStringLiteral("80.00"));
    TXMLParte *parte = dos->Get_Parte()->Add();
    parte->Set_ClaveProdServ(QStringLiteral("31161500"));
    parte->Set_Cantidad(QStringLiteral("1"));
    parte->Set_Descripcion(QStringLiteral("Refacción"));
    // This customs entry belongs to the part and not to the concept, unlike the one added to the
    // first concept.
    parte->Add()->Set_NumeroPedimento(QStringLiteral("21  47  3807  8003833"));

    TXMLImpuestos *impuestos = c->Get_Impuestos();
    impuestos->Set_TotalImpuestosRetenidos(QStringLiteral("90.00"));
    // Sums of the concept level: 144.00 + 80.00 = 224.00 transferred and 90.00 withheld. The base
    // below is 900.00 + 500.00 = 1400.00, which at 0.160000 gives 224.00 again.
    impuestos->Set_TotalImpuestosTrasladados(QStringLiteral("224.00"));
    TXMLRetencion *retencion = impuestos->Get_Retenciones()->Add();
    retencion->Set_Impuesto(QStringLiteral("001"));
    retencion->Set_Importe(QStringLiteral("90.00"));
    TXMLTraslado *traslado = impuestos->Get_Traslados()->Add();
    traslado->Set_Base(QStringLiteral("1400.00"));
    traslado->Set_Impuesto(QStringLiteral("002"));
    traslado->Set_TipoFactor(QStringLiteral("Tasa"));
    traslado->Set_TasaOCuota(QStringLiteral("0.160000"));
    traslado->Set_Importe(QStringLiteral("224.00"));
    addStamp(c);

    readEverythingOnce(c);
    // The invoice window takes "Anio" out before it saves.
    EXPECT_TRUE(global->RemoveAttribute(QStringLiteral("Anio")));
    const QByteArray xml = doc.SaveToXML();
    // Searches for an equals sign followed by two quotes, that is, an attribute saved with an
    // empty value. Seals that end in "==" do not match, because just one quote follows them.
    EXPECT_FALSE(xml.contains("=\"\"")) << xml.toStdString();
    expectValid(xml, QStringLiteral("cfdi40-with-complements.xsd"));

    // The validator does refuse what the reads above must not produce.
    c->SetAttribute(QStringLiteral("Serie"), QString());
    EXPECT_NE(validateXml(doc.SaveToXML(), QStringLiteral("cfdi40-with-complements.xsd")).exitCode, 0);
}

TEST(ComprobanteSchema, Cfdi33BuiltFromAnEmptyDocumentValidates) {
    ASSERT_TRUE(QDir(satDir()).exists()) << satDir().toStdString();
    TXMLDocument doc;
    // The document has no content yet, so the binding call creates the root. The children built
    // below therefore have no prefix, while the stamp keeps its own.
    TXMLComprobante *c = GetComprobante3(doc);  // unprefixed root in the default namespace
    c->Set_Version(QStringLiteral("3.3"));
    c->Set_Serie(QStringLiteral("B"));
    c->Set_Folio(QStringLiteral("7"));
    c->Set_Fecha(QStringLiteral("2021-01-13T14:15:16"));
    c->Set_Sello(QStringLiteral("ZmFrZQ=="));
    c->Set_FormaPago(QStringLiteral("99"));
    c->Set_NoCertificado(QStringLiteral("30001000000400002434"));
    c->Set_Certificado(QStringLiteral("TUlJQ2Zha2U="));
    c->Set_SubTotal(QStringLiteral("100.00"));
    c->Set_Descuento(QString());
    c->Set_Moneda(QStringLiteral("USD"));
    c->Set_TipoCambio(QStringLiteral("17.250000"));
    // With no discount the total is 100.00 + 16.00 = 116.00. The empty discount above leaves no
    // attribute, as the search for empty values below confirms.
    c->Set_Total(QStringLiteral("116.00"));
    c->Set_TipoDeComprobante(QStringLiteral("I"));
    c->Set_MetodoPago(QStringLiteral("PPD"));
    c->Set_LugarExpedicion(QStringLiteral("64000"));

    TXMLEmisor *emisor = c->Get_Emisor();
    emisor->Set_Rfc(QStringLiteral("EKU9003173C9"));
    emisor->Set_Nombre(QStringLiteral("ESCUELA KEMPER URGATE"));
    // This setter writes an empty text too, so it must be given a real value here.
    emisor->Set_RegimenFiscal(QStringLiteral("601"));
    TXMLReceptor *receptor = c->Get_Receptor();
    receptor->Set_Rfc(QStringLiteral("XEXX010101000"));
    receptor->Set_Nombre(QStringLiteral("FOREIGN CUSTOMER INC"));
    receptor->Set_ResidenciaFiscal(QStringLiteral("USA"));
    receptor->Set_NumRegIdTrib(QStringLiteral("123456789"));
    receptor->Set_UsoCFDI(QStringLiteral("P01"));

    TXMLConcepto *concepto = c->Get_Conceptos()->Add();
    concepto->Set_ClaveProdServ(QStringLiteral("84111506"));
    concepto->Set_NoIdentificacion(QStringLiteral("S-1"));
    concepto->Set_Cantidad(QStringLiteral("1"));
    concepto->Set_ClaveUnidad(QStringLiteral("E48"));
    concepto->Set_Unidad(QStringLiteral("Servicio"));
    concepto->Set_Descripcion(QStringLiteral("Asesoría"));
    concepto->Set_ValorUnitario(QStringLiteral("100.00"));
    concepto->Set_Importe(QStringLiteral("100.00"));
    concepto->Set_ObjetoImp(QString());  // no 3.3 attribute: the builder passes empty
    TXMLTrasladoC *iva = concepto->Get_Impuestos()->Get_Traslados()->Add();
    iva->Set_Base(QStringLiteral("100.00"));
    iva->Set_Impuesto(QStringLiteral("002"));
    iva->Set_TipoFactor(QStringLiteral("Tasa"));
    iva->Set_TasaOCuota(QStringLiteral("0.160000"));
    iva->Set_Importe(QStringLiteral("16.00"));
    concepto->Get_CuentaPredial()->Set_Numero(QStringLiteral("123456"));

    TXMLImpuestos *impuestos = c->Get_Impuestos();
    impuestos->Set_TotalImpuestosTrasladados(QStringLiteral("16.00"));
    TXMLTraslado *traslado = impuestos->Get_Traslados()->Add();
    // The setter skips the empty text. Set_TasaOCuota on this same element would write it, so
    // passing empty works for some attributes and not for others.
    traslado->Set_Base(QString());  // 3.3 has no Base at document level
    traslado->Set_Impuesto(QStringLiteral("002"));
    traslado->Set_TipoFactor(QStringLiteral("Tasa"));
    traslado->Set_TasaOCuota(QStringLiteral("0.160000"));
    traslado->Set_Importe(QStringLiteral("16.00"));
    addStamp(c);

    readEverythingOnce(c);
    const QByteArray xml = doc.SaveToXML();
    // Fixes the start of the file: declaration, unprefixed root, then "Version" as the first
    // attribute because it was written first.
    EXPECT_TRUE(
        xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Comprobante "
                       "xmlns=\"http://www.sat.gob.mx/cfd/3\" Version=\"3.3\""))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains("=\"\""));
    // The root names no schema location of its own in this invoice, so the schema comes from the
    // wrapper named here.
    expectValid(xml, QStringLiteral("cfdi33-with-complements.xsd"));
}
