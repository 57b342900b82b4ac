// Issuing documents through the engine: the empty comprobante of each
// version, filling it through the binding, sealing with the SAT's test seal
// certificate, saving and reloading, checked against the SAT's own tools
// (xsltproc with the SAT's XSLT, xmllint with the SAT's schemas) and against
// the certificate (the seal verifies).

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/bindings/cfdv3340.h"
#include "platform/crypto/TOpenSSL.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

using namespace qv::test;
using namespace cfdv3340;

namespace {

// The SAT's transformation of the comprobante run by xsltproc over a file.
QByteArray cadenaXslt(const QString &archivo, bool cfdi33) {
    // The flag picks between two stylesheets, one for 3.3 and one for 4.0. There is no third
    // branch, so false means 4.0 and a caller with a 3.2 document would get the 4.0
    // transformation.
    const QString xslt = cfdi33
                             ? QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")
                             : QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt");
    // --nonet keeps xsltproc off the network, so whatever the stylesheet pulls in has to resolve
    // locally. The exit code is dropped here; the caller has to check that the output is not empty
    // before comparing it.
    return runTool(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), satPath(xslt), archivo}).out;
}

// Number expected in the certificate that satCsd() gives without arguments. It is compared with
// the engine's certificate data, the sealed attribute, the original string and the refusal texts,
// so replacing the test certificate means changing this constant and the validity dates used
// further down.
const QString kNumeroCertificado = QStringLiteral("30001000000500003416");

// An invoice with two concepts, a discount, a transfer and a withholding,
// and texts that are not plain ASCII (the seal signs their UTF-8 bytes).
void llenar40(TCFD &cfd) {
    // The binding object belongs to cfd and is the root element of its document, so each setter
    // below writes straight into the XML that will be sealed. Nothing has to be copied back or
    // freed.
    TXMLComprobante *c = cfd.Comprobante;
    c->Set_Serie(QStringLiteral("A"));
    c->Set_Folio(QStringLiteral("1001"));
    c->Set_Fecha(QStringLiteral("2024-05-10T10:20:30"));
    c->Set_FormaPago(QStringLiteral("03"));
    c->Set_CondicionesDePago(QStringLiteral("Contado"));
    c->Set_SubTotal(QStringLiteral("1500.00"));
    c->Set_Descuento(QStringLiteral("100.00"));
    c->Set_Moneda(QStringLiteral("MXN"));
    // The amounts agree with each other: 1500.00 subtotal, less 100.00 discount, plus 224.00
    // transferred, less 90.00 withheld, gives 1534.00. Changing one concept means recomputing the
    // concept taxes, the tax summary and this total.
    c->Set_Total(QStringLiteral("1534.00"));
    c->Set_TipoDeComprobante(QStringLiteral("I"));
    c->Set_Exportacion(QStringLiteral("01"));
    c->Set_MetodoPago(QStringLiteral("PUE"));
    c->Set_LugarExpedicion(QStringLiteral("64000"));

    TXMLEmisor *emisor = c->Get_Emisor();
    emisor->Set_Rfc(QStringLiteral("EKU9003173C9"));
    emisor->Set_Nombre(QStringLiteral("ESCUELA KEMPER URGATE"));
    // The 4.0 regime has a setter of its own; llenar33 uses Set_RegimenFiscal for the 3.3 one. The
    // two are not interchangeable between the fill functions.
    emisor->Set_RegimenFiscal40(QStringLiteral("601"));
    TXMLReceptor *receptor = c->Get_Receptor();
    receptor->Set_Rfc(QStringLiteral("URE180429TM6"));
    receptor->Set_Nombre(QStringLiteral("UNIVERSIDAD ROBOTICA ESPAÑOLA"));
    receptor->Set_DomicilioFiscalReceptor(QStringLiteral("65000"));
    receptor->Set_RegimenFiscalReceptor(QStringLiteral("601"));
    receptor->Set_UsoCFDI(QStringLiteral("G01"));

    TXMLConcepto *uno = c->Get_Conceptos()->Add();
    uno->Set_ClaveProdServ(QStringLiteral("31161500"));
    uno->Set_NoIdentificacion(QStringLiteral("P-1"));
    uno->Set_Cantidad(QStringLiteral("2"));
    uno->Set_ClaveUnidad(QStringLiteral("H87"));
    uno->Set_Unidad(QStringLiteral("Pieza"));
    // This text exercises escaping and spacing at once: a double space, an ampersand, angle
    // brackets, a quote and non-ASCII letters. The attribute has to survive saving and reloading,
    // and the engine's string has to treat the spaces just as the stylesheet does, or the byte
    // comparison with xsltproc fails.
    uno->Set_Descripcion(QStringLiteral("Tornillo  de acero para cigüeña & ñandú <3/8\">"));
    uno->Set_ValorUnitario(QStringLiteral("500.00"));
    uno->Set_Importe(QStringLiteral("1000.00"));
    uno->Set_Descuento(QStringLiteral("100.00"));
    uno->Set_ObjetoImp(QStringLiteral("02"));
    // The taxable base is the amount after the discount: 1000.00 - 100.00 = 900.00, and 900.00 x
    // 0.160000 = 144.00.
    TXMLTrasladoC *iva = uno->Get_Impuestos()->Get_Traslados()->Add();
    iva->Set_Base(QStringLiteral("900.00"));
    iva->Set_Impuesto(QStringLiteral("002"));
    iva->Set_TipoFactor(QStringLiteral("Tasa"));
    iva->Set_TasaOCuota(QStringLiteral("0.160000"));
    iva->Set_Importe(QStringLiteral("144.00"));
    // The withholding uses the same discounted base: 900.00 x 0.100000 = 90.00. It is the one
    // withholding in the invoice, so the summary below repeats this amount.
    TXMLRetencionC *isr = uno->Get_Impuestos()->Get_Retenciones()->Add();
    isr->Set_Base(QStringLiteral("900.00"));
    isr->Set_Impuesto(QStringLiteral("001"));
    isr->Set_TipoFactor(QStringLiteral("Tasa"));
    isr->Set_TasaOCuota(QStringLiteral("0.100000"));
    isr->Set_Importe(QStringLiteral("90.00"));

    TXMLConcepto *dos = c->Get_Conceptos()->Add();
    dos->Set_ClaveProdServ(QStringLiteral("84111506"));
    dos->Set_Cantidad(QStringLiteral("1"));
    dos->Set_ClaveUnidad(QStringLiteral("E48"));
    dos->Set_Descripcion(QStringLiteral("Servicio de instalación"));
    dos->Set_ValorUnitario(QStringLiteral("500.00"));
    dos->Set_Importe(QStringLiteral("500.00"));
    dos->Set_ObjetoImp(QStringLiteral("02"));
    // This concept has no discount, so its base is the full 500.00 and the tax is 500.00 x
    // 0.160000 = 80.00.
    TXMLTrasladoC *iva2 = dos->Get_Impuestos()->Get_Traslados()->Add();
    iva2->Set_Base(QStringLiteral("500.00"));
    iva2->Set_Impuesto(QStringLiteral("002"));
    iva2->Set_TipoFactor(QStringLiteral("Tasa"));
    iva2->Set_TasaOCuota(QStringLiteral("0.160000"));
    iva2->Set_Importe(QStringLiteral("80.00"));

    // The summary adds up the concept taxes: 90.00 withheld, and 144.00 + 80.00 = 224.00
    // transferred.
    TXMLImpuestos *impuestos = c->Get_Impuestos();
    impuestos->Set_TotalImpuestosRetenidos(QStringLiteral("90.00"));
    impuestos->Set_TotalImpuestosTrasladados(QStringLiteral("224.00"));
    TXMLRetencion *retencion = impuestos->Get_Retenciones()->Add();
    retencion->Set_Impuesto(QStringLiteral("001"));
    retencion->Set_Importe(QStringLiteral("90.00"));
    // Both concept transfers share the same tax, factor type and rate, so they collapse into one
    // summary row: base 900.00 + 500.00 = 1400.00, and 1400.00 x 0.160000 = 224.00.
    TXMLTraslado *traslado = impuestos->Get_Traslados()->Add();
    traslado->Set_Base(QStringLiteral("1400.00"));
    traslado->Set_Impuesto(QStringLiteral("002"));
    traslado->Set_TipoFactor(QStringLiteral("Tasa"));
    traslado->Set_TasaOCuota(QStringLiteral("0.160000"));
    traslado->Set_Importe(QStringLiteral("224.00"));
}

// Smallest 3.3 invoice these tests seal: one concept and one transfer, 100.00 + 16.00 = 116.00. It
// leaves out what llenar40 adds for 4.0, such as Exportacion, ObjetoImp, the receiver's postal
// code and regime, and the base in the tax summary, because the result is validated against the
// 3.3 schema.
void llenar33(TCFD &cfd) {
    TXMLComprobante *c = cfd.Comprobante;
    c->Set_Serie(QStringLiteral("B"));
    c->Set_Folio(QStringLiteral("7"));
    c->Set_Fecha(QStringLiteral("2023-06-13T14:15:16"));
    c->Set_FormaPago(QStringLiteral("99"));
    c->Set_SubTotal(QStringLiteral("100.00"));
    c->Set_Moneda(QStringLiteral("MXN"));
    c->Set_Total(QStringLiteral("116.00"));
    c->Set_TipoDeComprobante(QStringLiteral("I"));
    c->Set_MetodoPago(QStringLiteral("PPD"));
    c->Set_LugarExpedicion(QStringLiteral("64000"));
    c->Get_Emisor()->Set_Rfc(QStringLiteral("EKU9003173C9"));
    c->Get_Emisor()->Set_Nombre(QStringLiteral("ESCUELA KEMPER URGATE"));
    c->Get_Emisor()->Set_RegimenFiscal(QStringLiteral("601"));
    c->Get_Receptor()->Set_Rfc(QStringLiteral("XAXX010101000"));
    c->Get_Receptor()->Set_Nombre(QStringLiteral("PÚBLICO EN GENERAL"));
    c->Get_Receptor()->Set_UsoCFDI(QStringLiteral("G03"));
    TXMLConcepto *concepto = c->Get_Conceptos()->Add();
    concepto->Set_ClaveProdServ(QStringLiteral("84111506"));
    concepto->Set_Cantidad(QStringLiteral("1"));
    concepto->Set_ClaveUnidad(QStringLiteral("E48"));
    // The tab is deliberate input for whitespace handling: a parser turns a literal tab in an
    // attribute into a space, so the string built in memory and the one built after reloading
    // agree only if both handle it alike.
    concepto->Set_Descripcion(QStringLiteral("Consultoría\tfiscal"));
    concepto->Set_ValorUnitario(QStringLiteral("100.00"));
    concepto->Set_Importe(QStringLiteral("100.00"));
    TXMLTrasladoC *iva = concepto->Get_Impuestos()->Get_Traslados()->Add();
    iva->Set_Base(QStringLiteral("100.00"));
    iva->Set_Impuesto(QStringLiteral("002"));
    iva->Set_TipoFactor(QStringLiteral("Tasa"));
    iva->Set_TasaOCuota(QStringLiteral("0.160000"));
    iva->Set_Importe(QStringLiteral("16.00"));
    c->Get_Impuestos()->Set_TotalImpuestosTrasladados(QStringLiteral("16.00"));
    TXMLTraslado *traslado = c->Get_Impuestos()->Get_Traslados()->Add();
    traslado->Set_Impuesto(QStringLiteral("002"));
    traslado->Set_TipoFactor(QStringLiteral("Tasa"));
    traslado->Set_TasaOCuota(QStringLiteral("0.160000"));
    traslado->Set_Importe(QStringLiteral("16.00"));
}

// Reads the certificate from disk on each call, independently of the engine under test, so the
// seal is checked with a public key that did not pass through TCFD.
qv::crypto::Certificate certificadoDePrueba() {
    return TOpenSSL().LeerCertificado(satCsd().cer);
}

// Gives the names in document order, namespace declarations included, so that comparing the list
// catches a missing, extra or reordered attribute in one check.
QStringList nombresDeAtributos(qv::xml::TXMLNode *n) {
    QStringList nombres;
    for (int i = 0; i < n->AttributeCount(); ++i) nombres << n->AttributeName(i);
    return nombres;
}

}  // namespace

// ------------------------------------------------------------ the empty comprobante

TEST(TCFDCrear, EachVersionStartsWithItsRootNamespaceSchemaAndVersion) {
    // One row per version. The 2.x rows use the default namespace and an unprefixed root, while
    // the others use the cfdi prefix. 3.3 and 4.0 also declare xmlns:xs and spell Version with a
    // capital. Versions 2.0 and 2.2 share a namespace, as do 3.0, 3.2 and 3.3, so the schema file
    // and the version text are what tell them apart.
    const struct {
        TVersionCFD version;
        const char *raiz;
        const char *espacio;
        const char *esquema;
        QStringList atributos;  // in order, namespace declarations included
        const char *atributoVersion;
        const char *texto;
    } casos[] = {
        {cfd20,
         "Comprobante",
         "http://www.sat.gob.mx/cfd/2",
         "http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv2.xsd",
         {"xmlns", "xmlns:xsi", "xsi:schemaLocation", "version"},
         "version",
         "2.0"},
        {cfd22,
         "Comprobante",
         "http://www.sat.gob.mx/cfd/2",
         "http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd",
         {"xmlns", "xmlns:xsi", "xsi:schemaLocation", "version"},
         "version",
         "2.2"},
        {cfdi30,
         "cfdi:Comprobante",
         "http://www.sat.gob.mx/cfd/3",
         "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv3.xsd",
         {"xmlns:cfdi", "xmlns:xsi", "xsi:schemaLocation", "version"},
         "version",
         "3.0"},
        {cfdi32,
         "cfdi:Comprobante",
         "http://www.sat.gob.mx/cfd/3",
         "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd",
         {"xmlns:cfdi", "xmlns:xsi", "xsi:schemaLocation", "version"},
         "version",
         "3.2"},
        {cfdi33,
         "cfdi:Comprobante",
         "http://www.sat.gob.mx/cfd/3",
         "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd",
         {"xmlns:cfdi", "xmlns:xs", "xmlns:xsi", "xsi:schemaLocation", "Version"},
         "Version",
         "3.3"},
        {cfdi40,
         "cfdi:Comprobante",
         "http://www.sat.gob.mx/cfd/4",
         "http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd",
         {"xmlns:cfdi", "xmlns:xs", "xmlns:xsi", "xsi:schemaLocation", "Version"},
         "Version",
         "4.0"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        TCFD cfd(caso.version);
        EXPECT_EQ(cfd.Version, caso.version);
        qv::xml::TXMLNode *raiz = cfd.Documento.DocumentElement();
        // Compares pointers: the binding object and the document element must be the same node,
        // not two views with equal content. It is fatal because the checks that follow go through
        // raiz.
        ASSERT_EQ(raiz, cfd.Comprobante);
        EXPECT_EQ(raiz->NodeName(), QLatin1String(caso.raiz));
        EXPECT_EQ(raiz->NamespaceURI(), QLatin1String(caso.espacio));
        EXPECT_EQ(nombresDeAtributos(raiz), caso.atributos);
        // schemaLocation holds a pair, the namespace and the schema address separated by one
        // space, so the expected value is put together from the two columns of the row.
        EXPECT_EQ(raiz->AttrText(QStringLiteral("xsi:schemaLocation")),
                  QLatin1String(caso.espacio) + QLatin1Char(' ') + QLatin1String(caso.esquema));
        EXPECT_EQ(raiz->AttrText(QLatin1String(caso.atributoVersion)), QLatin1String(caso.texto));
        // The attribute list checked above already decides which versions must carry xmlns:xs, so
        // this condition merely avoids reading it where it does not belong.
        if (raiz->HasAttribute(QStringLiteral("xmlns:xs"))) {
            EXPECT_EQ(raiz->AttrText(QStringLiteral("xmlns:xs")), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
        }
        EXPECT_EQ(raiz->AttrText(QStringLiteral("xmlns:xsi")),
                  QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        EXPECT_TRUE(cfd.Documento.SaveToXML().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // A new engine has no certificate path; sealing is what fills it in.
        EXPECT_TRUE(cfd.Certificado.Ruta.isEmpty());
    }
    // A number that stands for no version has to be refused by the constructor itself, before a
    // document without a known root or namespace can exist.
    EXPECT_THROW(TCFD(static_cast<TVersionCFD>(6)), ECFDError);
}

// ------------------------------------------------------------ issue, seal, save, reload

class EmisionSellada : public ::testing::TestWithParam<TVersionCFD> {
protected:
    // Any parameter other than cfdi40 is taken as 3.3, here, in esquema() and in the suite's name
    // generator. Adding a version to the suite means extending all three, as well as the
    // stylesheet choice.
    void llenar(TCFD &cfd) const { GetParam() == cfdi40 ? llenar40(cfd) : llenar33(cfd); }
    QString esquema() const {
        return GetParam() == cfdi40 ? QStringLiteral("cfdi40-with-complements.xsd")
                                    : QStringLiteral("cfdi33-with-complements.xsd");
    }
};

// Follows one document through its whole life: filled, sealed, written, loaded by another engine,
// and then compared with the SAT's stylesheet, verified against the certificate and validated with
// the schema. The second half works on the file and the reloaded engine, so it also covers what
// serialization could alter.
TEST_P(EmisionSellada, SealedSavedAndReloadedMatchesTheSatToolsAndVerifies) {
    const SatCsd c = satCsd();
    TCFD cfd(GetParam());
    llenar(cfd);
    QString resultado;
    cfd.Sellar(c.cer, c.key, c.password, resultado);
    ASSERT_EQ(resultado, QStringLiteral("OK"));

    // What the seal leaves in the engine and in the document.
    EXPECT_EQ(cfd.Certificado.NumeroSerie, kNumeroCertificado);
    EXPECT_EQ(cfd.Certificado.RFC, QStringLiteral("EKU9003173C9"));
    EXPECT_EQ(cfd.Certificado.Ruta, c.cer);
    EXPECT_EQ(cfd.Certificado.LlavePrivada.Ruta, c.key);
    EXPECT_EQ(cfd.Comprobante->Get_NoCertificado(), kNumeroCertificado);
    // The attribute carries the certificate body as base64 without the PEM header and footer
    // lines, taken here from a separate read of the same file.
    EXPECT_EQ(cfd.Comprobante->Get_Certificado(), QString::fromLatin1(certificadoDePrueba().base64Body()));
    // A 2048-bit RSA signature has 256 bytes, and base64 writes 4 characters for every started
    // group of 3: 86 x 4 = 344, with no line breaks in between.
    EXPECT_EQ(cfd.Comprobante->Get_Sello().size(), 344);
    // Attribute names are case-sensitive in XML. The lower-case spelling belongs to 3.2, so
    // finding it here would mean the seal was written under the wrong version's name.
    EXPECT_FALSE(cfd.Comprobante->HasAttribute(QStringLiteral("sello")));
    // The certificate number is itself part of the signed string, so it has to be in the document
    // before the string is built. Written afterwards, it would leave a seal that does not match
    // its own document.
    EXPECT_TRUE(cfd.CadenaOriginal().contains(QLatin1Char('|') + kNumeroCertificado + QLatin1Char('|')));

    // The other sealing path signs the same bytes: RSA PKCS #1 v1.5 is
    // deterministic, so both documents come out identical.
    TCFD otro(GetParam());
    llenar(otro);
    otro.SellarOpenSSL(c.cer, c.key, c.password, resultado);
    ASSERT_EQ(resultado, QStringLiteral("OK"));
    EXPECT_EQ(otro.Documento.SaveToXML(), cfd.Documento.SaveToXML());

    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("factura.xml"));
    cfd.GuardarArchivo(archivo);
    // The file must be byte for byte what SaveToXML gives; a changed encoding or line ending on
    // the way to disk would show here.
    EXPECT_EQ(readFile(archivo), cfd.Documento.SaveToXML());

    // The reader starts as 3.3 whatever was saved, so in the 4.0 run the load has to switch the
    // engine to the version found in the file.
    TCFD leido(cfdi33);
    ASSERT_TRUE(leido.CargarArchivo(archivo));
    EXPECT_EQ(leido.Version, GetParam());
    const QByteArray cadena = leido.CadenaOriginalUtf8();
    const QByteArray xslt = cadenaXslt(archivo, GetParam() == cfdi33);
    // Stops here if the tool produced nothing, so that a missing or failing xsltproc is reported
    // as such and not as a difference between strings.
    ASSERT_FALSE(xslt.isEmpty()) << "xsltproc";
    // Compared as std::string so that a failure prints readable text; the comparison is still of
    // the UTF-8 bytes.
    EXPECT_EQ(cadena.toStdString(), xslt.toStdString());
    EXPECT_EQ(cadena, cfd.CadenaOriginalUtf8());
    // Each fill function contributes one of the two words, ñandú from llenar40 and PÚBLICO from
    // llenar33. Finding it as UTF-8 shows that the signed bytes were not converted to another
    // encoding.
    EXPECT_TRUE(cadena.contains("ñandú") || cadena.contains("PÚBLICO"));
    // Everything verified here comes from the file: the string is rebuilt from the reloaded
    // document and the seal is read from it.
    EXPECT_TRUE(VerificarSello(cadena, leido.Comprobante->Get_Sello(), certificadoDePrueba(), tdSHA256));

    const ToolResult v = validateFile(archivo, esquema());
    EXPECT_EQ(v.exitCode, 0) << v.output().toStdString();
}

// Seals first with SellarOpenSSL and then with Sellar on the same engine, so it also shows that
// one path can replace a seal left by the other.
TEST_P(EmisionSellada, ResealingAfterAChangeSignsTheNewString) {
    const SatCsd c = satCsd();
    TCFD cfd(GetParam());
    llenar(cfd);
    QString resultado;
    cfd.SellarOpenSSL(c.cer, c.key, c.password, resultado);
    ASSERT_EQ(resultado, QStringLiteral("OK"));
    const QString primero = cfd.Comprobante->Get_Sello();

    // Folio is part of the original string, so changing it after the seal must make the old
    // signature fail against the new string. That the string is recomputed, not remembered, is
    // what this pair of lines establishes.
    cfd.Comprobante->Set_Folio(QStringLiteral("1002"));
    EXPECT_FALSE(VerificarSello(cfd.CadenaOriginalUtf8(), primero, certificadoDePrueba(), tdSHA256));
    cfd.Sellar(c.cer, c.key, c.password, resultado);
    ASSERT_EQ(resultado, QStringLiteral("OK"));
    // The signature is deterministic, so an equal seal would mean the string was not rebuilt after
    // the change.
    EXPECT_NE(cfd.Comprobante->Get_Sello(), primero);
    EXPECT_TRUE(
        VerificarSello(cfd.CadenaOriginalUtf8(), cfd.Comprobante->Get_Sello(), certificadoDePrueba(), tdSHA256));
}

INSTANTIATE_TEST_SUITE_P(Versiones, EmisionSellada, ::testing::Values(cfdi40, cfdi33),
                         [](const ::testing::TestParamInfo<TVersionCFD> &info) {
                             // GoogleTest needs a distinct alphanumeric name for each parameter. A
                             // third version would fall into the second name and clash with it.
                             return info.param == cfdi40 ? std::string("Cfdi40") : std::string("Cfdi33");
                         });

// ------------------------------------------------------------ digest by version and date

// The test certificate (EKU9003173C9) is valid from 2023-05-18 to
// 2027-05-18: every document sealed here carries a date inside that window.

TEST(TCFDSellar, Cfdi32SignsWithSha1AfterTwoThousandTen) {
    // MD5 (dates up to 2010) can no longer meet a valid certificate; its rule
    // is in the digest table of DigestionDeSello.
    const SatCsd c = satCsd();
    for (const bool openSSL : {false, true}) {
        SCOPED_TRACE(openSSL ? "SellarOpenSSL" : "Sellar");
        TCFD cfd(cfdi32);
        // The 3.2 binding has its own lower-case setters; the capitalized ones used by the fill
        // functions write the attributes of 3.3 and 4.0.
        cfd.Comprobante->Set_fecha(QStringLiteral("2024-01-01T00:00:00"));
        cfd.Comprobante->Set_serie(QStringLiteral("A"));
        cfd.Comprobante->Set_total(QStringLiteral("116.00"));
        QString resultado;
        if (openSSL)
            cfd.SellarOpenSSL(c.cer, c.key, c.password, resultado);
        else
            cfd.Sellar(c.cer, c.key, c.password, resultado);
        ASSERT_EQ(resultado, QStringLiteral("OK"));
        // 3.2 spells the three attributes in lower case.
        EXPECT_EQ(cfd.Comprobante->Get_noCertificado(), kNumeroCertificado);
        EXPECT_FALSE(cfd.Comprobante->Get_certificado().isEmpty());
        EXPECT_FALSE(cfd.Comprobante->HasAttribute(QStringLiteral("Sello")));
        const QByteArray cadena = cfd.CadenaOriginalUtf8();
        // An original string opens with two bars and then the version, followed in 3.2 by the
        // date. This pins the start of the string before the digest is checked on it.
        EXPECT_TRUE(cadena.startsWith("||3.2|2024-01-01T00:00:00|")) << cadena.toStdString();
        EXPECT_TRUE(VerificarSello(cadena, cfd.Comprobante->Get_sello(), certificadoDePrueba(), tdSHA1));
        // The same seal must fail under SHA-256. Together with the line above, this proves which
        // digest was chosen, not just that some signature was made.
        EXPECT_FALSE(VerificarSello(cadena, cfd.Comprobante->Get_sello(), certificadoDePrueba(), tdSHA256));
    }
}

// Runs both sealing paths on a fresh document and gives what each says: the
// text Sellar raises and the result of SellarOpenSSL, with the document left
// untouched by both.
struct Rechazo {
    // Text of the ECFDError that Sellar throws, or "(sin error)" when it throws nothing, which
    // matches none of the expected messages and so fails the caller's check.
    QString sellar;
    // SellarOpenSSL reports a refusal through its result argument instead of throwing, so its
    // message is taken from there.
    QString openSSL;
};

template <class Preparar>
Rechazo rechazoDeAmbos(TVersionCFD version, Preparar preparar) {
    const SatCsd c = satCsd();
    Rechazo r;
    for (const bool openSSL : {false, true}) {
        TCFD cfd(version);
        preparar(cfd);
        // Snapshot taken after preparar, so whatever the case put in, an earlier seal for
        // instance, counts as part of what must survive the refusal.
        const QByteArray antes = cfd.Documento.SaveToXML();
        // A marker that neither path produces, so a result argument left unwritten can be told
        // apart from a real answer.
        QString resultado = QStringLiteral("sin tocar");
        if (openSSL) {
            cfd.SellarOpenSSL(c.cer, c.key, c.password, resultado);
            r.openSSL = resultado;
        } else {
            try {
                cfd.Sellar(c.cer, c.key, c.password, resultado);
                r.sellar = QStringLiteral("(sin error)");
            } catch (const ECFDError &e) {
                // Other exception types are not caught and fail the test, which makes ECFDError
                // part of what is expected of a refusal.
                r.sellar = e.text();
            }
            // When Sellar throws, the result argument holds this generic text and the real reason
            // travels in the exception. The marker set above proves that the text was written by
            // this call.
            EXPECT_EQ(resultado, QStringLiteral("Error Desconocido"));
        }
        // The checks in this function have to be EXPECT: the ASSERT macros return without a value,
        // which does not compile in a function that returns Rechazo.
        EXPECT_EQ(cfd.Documento.SaveToXML(), antes) << "the refused document must stay as it was";
    }
    return r;
}

TEST(TCFDSellar, AVersionTextThatIsNotTheEnginesOrAVersionWithoutStringIsRefused) {
    const struct {
        const char *caso;
        TVersionCFD version;
        // nullptr and the empty string are different cases: the first leaves the attribute as the
        // constructor wrote it, the second overwrites it with nothing, as in the 3.2 row.
        const char *texto;  // the document's version text, nullptr = the engine's own
        const char *mensaje;
    } casos[] = {
        {"4.0 que dice 3.3", cfdi40, "3.3", "La versión del comprobante (\"3.3\") no corresponde a CFDI 4.0"},
        {"3.3 que dice 4.0", cfdi33, "4.0", "La versión del comprobante (\"4.0\") no corresponde a CFDI 3.3"},
        {"3.2 sin versión", cfdi32, "", "La versión del comprobante (\"\") no corresponde a CFDI 3.2"},
        {"CFD 2.0", cfd20, nullptr, "Los comprobantes CFD 2.0 ya no se pueden sellar"},
        {"CFD 2.2", cfd22, nullptr, "Los comprobantes CFD 2.2 ya no se pueden sellar"},
        {"CFDI 3.0", cfdi30, nullptr, "Los comprobantes CFDI 3.0 ya no se pueden sellar"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const Rechazo r = rechazoDeAmbos(caso.version, [&](TCFD &cfd) {
            // Relies on the order of TVersionCFD, where cfdi33 and cfdi40 come after the older
            // versions. It decides how the version attribute is spelled: with the wrong case, a
            // second attribute would be added and the real one would keep its value.
            const bool mayusculas = caso.version >= cfdi33;
            if (caso.version == cfdi40) llenar40(cfd);
            if (caso.version == cfdi33) llenar33(cfd);
            if (!mayusculas)
                cfd.Comprobante->SetAttribute(QStringLiteral("fecha"), QStringLiteral("2024-01-01T00:00:00"));
            if (caso.texto)
                cfd.Comprobante->SetAttribute(mayusculas ? QStringLiteral("Version") : QStringLiteral("version"),
                                              QLatin1String(caso.texto));
        });
        // Compared by prefix, so the message may go on with further explanation while its opening
        // has to be exact in both paths.
        EXPECT_TRUE(r.sellar.startsWith(QString::fromUtf8(caso.mensaje))) << r.sellar.toStdString();
        EXPECT_TRUE(r.openSSL.startsWith(QString::fromUtf8(caso.mensaje))) << r.openSSL.toStdString();
    }
}

TEST(TCFDSellar, ACertificateOutsideItsValidityAtTheDocumentDateIsRefusedBeforeSealing) {
    const struct {
        const char *fecha;
        // True when the certificate covers the date. The dates near each end stay a full day away
        // from it: the 17th and 19th of May around a limit on the 18th, so the hour at which the
        // validity starts or ends does not affect the outcome.
        bool vigente;
    } casos[] = {
        {"2023-05-17T10:00:00", false},  // before it started
        {"2023-05-19T10:00:00", true},  {"2027-05-17T10:00:00", true},
        {"2027-05-19T10:00:00", false},  // after it ended
        {"2010-12-31T23:59:59", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fecha);
        const auto preparar = [&](TCFD &cfd) {
            llenar40(cfd);
            // Has to come after llenar40, which sets a date inside the validity window and would
            // otherwise overwrite the one under test.
            cfd.Comprobante->Set_Fecha(QLatin1String(caso.fecha));
            // A previous seal gives the refusal something to destroy: rechazoDeAmbos compares the
            // whole document before and after. In the valid cases this text has to be replaced, or
            // the verification below would fail.
            cfd.Comprobante->Set_Sello(QStringLiteral("SELLO-ANTERIOR"));
        };
        if (!caso.vigente) {
            // Here both paths are expected to refuse; the helper runs each on a fresh document, so
            // the first cannot influence the second.
            const Rechazo r = rechazoDeAmbos(cfdi40, preparar);
            for (const QString &m : {r.sellar, r.openSSL}) {
                EXPECT_TRUE(m.startsWith(QStringLiteral("El certificado de sello digital ") + kNumeroCertificado +
                                         QStringLiteral(" no está vigente en la fecha del comprobante")))
                    << m.toStdString();
                EXPECT_TRUE(m.contains(QStringLiteral("El SAT rechazaría el comprobante"))) << m.toStdString();
            }
            continue;
        }
        const SatCsd c = satCsd();
        for (const bool openSSL : {false, true}) {
            TCFD cfd(cfdi40);
            preparar(cfd);
            QString resultado;
            if (openSSL)
                cfd.SellarOpenSSL(c.cer, c.key, c.password, resultado);
            else
                cfd.Sellar(c.cer, c.key, c.password, resultado);
            EXPECT_EQ(resultado, QStringLiteral("OK"));
            EXPECT_TRUE(VerificarSello(cfd.CadenaOriginalUtf8(), cfd.Comprobante->Get_Sello(), certificadoDePrueba(),
                                       tdSHA256));
        }
    }
}

TEST(TCFDSellar, ThePasswordIsNotKeptOnceTheKeyIsRead) {
    const SatCsd c = satCsd();
    TCFD cfd(cfdi40);
    llenar40(cfd);
    QString resultado;
    cfd.Sellar(c.cer, c.key, c.password, resultado);
    ASSERT_EQ(resultado, QStringLiteral("OK"));
    EXPECT_EQ(cfd.Certificado.LlavePrivada.Ruta, c.key);
    // The key's path stays available after sealing but its password is wiped, so code that keeps
    // the engine around does not keep the password with it.
    EXPECT_TRUE(cfd.Certificado.LlavePrivada.Clave.isEmpty());

    // Seals the same string directly, without the engine. The first member of the certificate
    // record stays empty because signing needs just the key, given here by path and password.
    TSelloDigital sello(cfd.CadenaOriginalUtf8(), TFECertificado{{}, {c.key, c.password}}, tdSHA256);
    // The password is already gone before GenerarSello is called for the first time, so neither of
    // the two calls below can depend on this field.
    EXPECT_TRUE(sello.Certificado.LlavePrivada.Clave.isEmpty());
    EXPECT_EQ(sello.GenerarSello(), cfd.Comprobante->Get_Sello());
    // The key is read once and kept; a second seal needs no password.
    EXPECT_EQ(sello.GenerarSello(), cfd.Comprobante->Get_Sello());
}

// ------------------------------------------------------------ the window's complement nodes

TEST(TCFDSellar, AComplementNodeTheWindowHoldsStaysValidAcrossTheSealAndTheString) {
    // The payment window fills the payments complement in its holder, attaches
    // it, seals, and goes on using the nodes it holds.
    const SatCsd c = satCsd();
    // The holder is shared and outlives this test: the engine loads the payments complement it
    // reads into this same object. Nuevo() therefore comes first, to drop whatever an earlier test
    // left in it.
    auto &pagos = ComplementoPagos_Obj2::ComplementoPagos2();
    pagos.Nuevo();
    pagos.Complemento->Get_Totales()->Set_MontoTotalPagos(QStringLiteral("116.00"));
    ComplementoPagos_Intf2::IXMLPago *pago = pagos.Complemento->Get_Pago()->Add();
    pago->Set_FechaPago(QStringLiteral("2024-05-10T10:00:00"));
    pago->Set_Monto(QStringLiteral("116.00"));
    // Kept only to compare addresses: an equal pointer later means the holder still has the same
    // root object, not a reloaded one with equal content.
    const ComplementoPagos_Intf2::IXMLPagos *raiz = pagos.Complemento;

    // Both passes attach the same held complement to a new document, so the second also shows that
    // the first seal left the holder fit to be used again.
    for (const bool openSSL : {false, true}) {
        SCOPED_TRACE(openSSL ? "SellarOpenSSL" : "Sellar");
        TCFD cfd(cfdi40);
        llenar40(cfd);
        pagos.AgregarAComprobante(cfd);
        QString resultado;
        if (openSSL)
            cfd.SellarOpenSSL(c.cer, c.key, c.password, resultado);
        else
            cfd.Sellar(c.cer, c.key, c.password, resultado);
        ASSERT_EQ(resultado, QStringLiteral("OK"));
        // Reading the string again loads nothing new into the holder: it
        // already holds that very complement.
        EXPECT_TRUE(cfd.CadenaOriginalUtf8().contains("|116.00|"));
        EXPECT_EQ(pagos.Complemento, raiz);
        // Uses the pointer obtained before the attach and the seal. Had the holder been reloaded
        // in between, pago would refer to a tree that is no longer the holder's.
        EXPECT_EQ(pago->Get_Monto(), QStringLiteral("116.00"));
        EXPECT_EQ(pago->Get_FechaPago(), QStringLiteral("2024-05-10T10:00:00"));
        pago->Set_Monto(QStringLiteral("116.00"));
    }

    // Reading a comprobante whose complement is not the one held (a document
    // opened to print it) loads it: the holder then holds what was read.
    TCFD otro(cfdi40);
    llenar40(otro);
    pagos.AgregarAComprobante(otro);
    // Changes the holder after the attach, so the two now disagree: 200.00 in the holder, 116.00
    // in the document's copy. Reading the string must bring the copy's 116.00 back.
    pago->Set_Monto(QStringLiteral("200.00"));
    (void)otro.CadenaOriginalUtf8();
    ASSERT_EQ(pagos.Complemento->Get_Pago()->Count(), 1);
    // Fetched again through the holder on purpose: once the complement has been reloaded, pago no
    // longer belongs to it.
    EXPECT_EQ(pagos.Complemento->Get_Pago()->Get_Pago(0)->Get_Monto(), QStringLiteral("116.00"));
}

// A seal that hands its string over loads each complement it read into its
// holder unless the holder holds that very complement: the copy the holder
// attached, unchanged on both sides, is kept as it is (with the node objects
// a window holds); a change after the attach on either side is seen, and the
// holder then holds what the document carries.
TEST(TCFDSellar, AfterASealTheHolderHoldsTheComplementTheDocumentCarries) {
    const SatCsd c = satCsd();
    auto &pagos = ComplementoPagos_Obj2::ComplementoPagos2();
    ComplementoPagos_Obj2::TComplementoPagos2 otro;  // a second payments complement, held apart
    const QString ns = QString::fromLatin1(ComplementoPagos_Intf2::kNamespacePagos20);
    // Finds the payment inside the document's own copy, by local name and namespace, so a case can
    // alter the copy without touching the holder. It must be called after AgregarAComprobante,
    // when the copy exists.
    const auto pagoDelDocumento = [&ns](TCFD &cfd) {
        return cfd.Comprobante->Get_Complemento()
            ->ChildNodes()
            .FindNode(QStringLiteral("Pagos"), ns)
            ->ChildNodes()
            .FindNode(QStringLiteral("Pago"), ns);
    };
    // Each case changes one side after the attach and states the outcome. Rewriting the value
    // already there counts as no change, so the decision rests on content and not on whether
    // someone wrote. The lambdas capture pagos, otro and pagoDelDocumento by reference, so those
    // must be declared before the table and outlive it.
    const struct Caso {
        const char *nombre;
        std::function<void(TCFD &)> tras;  // after the attach, before the seal
        const char *monto;                 // the payment's amount in the document and, after the seal, in the holder
        bool mismaRaiz;                    // the holder keeps the root it had before the seal
    } casos[] = {
        {"sin cambios", [](TCFD &) {}, "116.00", true},
        {"el documento reescribe el valor que tiene",
         [&](TCFD &cfd) { pagoDelDocumento(cfd)->SetAttribute(QStringLiteral("Monto"), QStringLiteral("116.00")); },
         "116.00", true},
        {"el documento cambia su copia",
         [&](TCFD &cfd) { pagoDelDocumento(cfd)->SetAttribute(QStringLiteral("Monto"), QStringLiteral("300.00")); },
         "300.00", false},
        {"el documento quita un atributo de su copia",
         [&](TCFD &cfd) { pagoDelDocumento(cfd)->RemoveAttribute(QStringLiteral("FechaPago")); }, "116.00", false},
        {"el contenedor cambia el suyo",
         [&](TCFD &) { pagos.Complemento->Get_Pago()->Get_Pago(0)->Set_Monto(QStringLiteral("200.00")); }, "116.00",
         false},
        {"el contenedor vuelve a leer su propio texto", [&](TCFD &) { pagos.CargarXML(pagos.XMLDoc.XML()); }, "116.00",
         true},
        // The holder takes the first, then the copy again: it ends holding the copy.
        {"otro complemento de pagos antes de la copia",
         [&](TCFD &cfd) {
             // Filled anew on each run, because the case is repeated for the three sealing calls.
             otro.Nuevo();
             ComplementoPagos_Intf2::IXMLPago *p = otro.Complemento->Get_Pago()->Add();
             p->Set_FechaPago(QStringLiteral("2024-06-01T09:00:00"));
             p->Set_Monto(QStringLiteral("999.00"));
             // Position 0 puts the foreign complement ahead of the attached copy, and the
             // complements are read in order. The holder takes 999.00 and then 116.00, so it ends
             // with the right content but a different root.
             cfd.Comprobante->Get_Complemento()->ChildNodes().Insert(0, otro.Complemento);
         },
         "116.00", false},
    };
    for (const Caso &caso : casos) {
        // 0 is SellarOpenSSL, 1 is PrepararSelloOpenSSL and 2 is Sellar. All three are called with
        // the optional last argument, which receives the string, and must leave the holder in the
        // same state.
        for (const int forma : {0, 1, 2}) {
            SCOPED_TRACE(std::string(caso.nombre) + " / forma " + std::to_string(forma));
            // The holder is shared between runs, so each one rebuilds the same single payment of
            // 116.00 before attaching it.
            pagos.Nuevo();
            pagos.Complemento->Get_Totales()->Set_MontoTotalPagos(QStringLiteral("116.00"));
            ComplementoPagos_Intf2::IXMLPago *pago = pagos.Complemento->Get_Pago()->Add();
            pago->Set_FechaPago(QStringLiteral("2024-05-10T10:00:00"));
            pago->Set_Monto(QStringLiteral("116.00"));
            TCFD cfd(cfdi40);
            llenar40(cfd);
            pagos.AgregarAComprobante(cfd);
            caso.tras(cfd);
            // Taken after the case's change, not before: one case reloads the holder from its own
            // text, and what matters is whether the seal replaces the root that is there at this
            // point.
            const ComplementoPagos_Intf2::IXMLPagos *raiz = pagos.Complemento;
            QString resultado;
            QByteArray cadena;
            if (forma == 0)
                cfd.SellarOpenSSL(c.cer, c.key, c.password, resultado, &cadena);
            else if (forma == 1)
                cfd.PrepararSelloOpenSSL(c.cer, c.key, c.password, resultado, &cadena);
            else
                cfd.Sellar(c.cer, c.key, c.password, resultado, &cadena);
            ASSERT_EQ(resultado, QStringLiteral("OK"));
            // The string handed over must equal the one computed from scratch out of the
            // serialized document, so a caller can use it without building it again.
            EXPECT_EQ(cadena.toStdString(), CadenaOriginalDeXml(cfd.Documento.SaveToXML(), cfdi40).toStdString());
            EXPECT_TRUE(cadena.contains(QByteArray("|") + caso.monto + "|"));  // the copy's payment
            // Compares two truths, not two pointers: the root must be kept in the cases that say
            // so and must be replaced in the others.
            EXPECT_EQ(pagos.Complemento == raiz, caso.mismaRaiz);
            // Exactly one payment must remain, since loading replaces and does not append. It is
            // fatal because the next lines read payment 0.
            ASSERT_EQ(pagos.Complemento->Get_Pago()->Count(), 1);
            EXPECT_EQ(pagos.Complemento->Get_Pago()->Get_Pago(0)->Get_Monto(), QLatin1String(caso.monto));
            // The date may be missing only in the case that removed it from the document. The case
            // is recognized by its name, so renaming it in the table means changing this text too.
            EXPECT_EQ(pagos.Complemento->Get_Pago()->Get_Pago(0)->Get_FechaPago().isEmpty(),
                      std::string(caso.nombre) == "el documento quita un atributo de su copia");
        }
    }
}

// ------------------------------------------------------------ certificate and key failures

TEST(TCFDSellar, CertificateAndKeyFailuresGiveTheirMessagesAndLeaveTheSeal) {
    const SatCsd bueno = satCsd();
    const SatCsd otro = satCsd(QStringLiteral("EKU9003173C9_2019"));  // same RFC, another certificate
    QTemporaryDir dir;
    const QString llavePem = dir.filePath(QStringLiteral("llave.Pem"));
    // The content is the valid key and just the name changes, so the refusal expected for it comes
    // from the extension. The mixed case of .Pem shows that capitals do not get around the check.
    ASSERT_TRUE(QFile::copy(bueno.key, llavePem));
    const QString sinCertificado = dir.filePath(QStringLiteral("no-existe.cer"));
    const QString sinLlave = dir.filePath(QStringLiteral("no-existe.key"));

    using Clase = bool (*)(const std::exception &);
    // The two messages are kept apart because the paths do not word every failure alike: for a
    // missing key SellarOpenSSL ends with a period, and for a missing certificate Sellar puts a
    // sentence of its own in front.
    const struct {
        const char *caso;
        QString cer, key, clave;
        QString mensajeSellar;  // what TCFD.Sellar raises
        // A plain function pointer, which a lambda without captures converts to. The cast inside
        // is to a pointer type, so another exception class gives false instead of throwing.
        Clase clase;
        QString mensajeOpenSSL;  // the result text of TCFD.SellarOpenSSL
    } casos[] = {
        {"contraseña incorrecta", bueno.cer, bueno.key, QStringLiteral("12345678b"),
         QStringLiteral("La clave de la llave privada fue incorrecta"),
         [](const std::exception &e) {
             return dynamic_cast<const ELlavePrivadaClaveIncorrectaException *>(&e) != nullptr;
         },
         QStringLiteral("La clave de la llave privada fue incorrecta")},
        {"llave de otro certificado", bueno.cer, otro.key, otro.password,
         QStringLiteral("La llave privada no corresponde al certificado"),
         [](const std::exception &e) {
             return dynamic_cast<const EFELlavePrivadaNoCorrespondeACertificadoException *>(&e) != nullptr;
         },
         QStringLiteral("La llave privada no corresponde al certificado")},
        {"contraseña en blanco", bueno.cer, bueno.key, QStringLiteral("   "),
         QStringLiteral("La clave de la llave privada esta vacia"),
         [](const std::exception &e) {
             return dynamic_cast<const ELlavePrivadaClaveIncorrectaException *>(&e) != nullptr;
         },
         QStringLiteral("La clave de la llave privada esta vacia")},
        {"llave .pem", bueno.cer, llavePem, bueno.password,
         QStringLiteral("La llave privada debe de ser el archivo binario (.key, .cer) y no el formato base64 .pem"),
         [](const std::exception &e) { return dynamic_cast<const ELlaveFormatoIncorrectoException *>(&e) != nullptr; },
         QStringLiteral("La llave privada debe de ser el archivo binario (.key, .cer) y no el formato base64 .pem")},
        {"sin llave", bueno.cer, sinLlave, bueno.password, QStringLiteral("El archivo de llave privada no existe"),
         [](const std::exception &e) { return dynamic_cast<const qv::crypto::CryptoError *>(&e) != nullptr; },
         QStringLiteral("El archivo de llave privada no existe.")},
        {"sin certificado", sinCertificado, bueno.key, bueno.password,
         QStringLiteral("No fue posible leer el certificado: No existe el archivo del certificado: ") + sinCertificado,
         [](const std::exception &e) { return dynamic_cast<const EFECertificadoNoFueLeidoException *>(&e) != nullptr; },
         QStringLiteral("No existe el archivo del certificado: ") + sinCertificado},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        TCFD cfd(cfdi40);
        llenar40(cfd);
        cfd.Comprobante->Set_Sello(QStringLiteral("SELLO-ANTERIOR"));

        QString resultado = QStringLiteral("sin tocar");
        bool lanzo = false;
        try {
            cfd.Sellar(caso.cer, caso.key, caso.clave, resultado);
        } catch (const std::exception &e) {
            lanzo = true;
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(caso.mensajeSellar)) << e.what();
            EXPECT_TRUE(caso.clase(e)) << typeid(e).name();
        }
        // Without this flag, a Sellar that returned normally would skip the checks in the handler
        // and go unnoticed.
        EXPECT_TRUE(lanzo);
        EXPECT_EQ(resultado, QStringLiteral("Error Desconocido"));
        EXPECT_EQ(cfd.Comprobante->Get_Sello(), QStringLiteral("SELLO-ANTERIOR"));

        // Runs on the same document that Sellar has just refused, so the checks below cover the
        // state left by both attempts in a row.
        cfd.SellarOpenSSL(caso.cer, caso.key, caso.clave, resultado);
        EXPECT_EQ(resultado, caso.mensajeOpenSSL);
        EXPECT_EQ(cfd.Comprobante->Get_Sello(), QStringLiteral("SELLO-ANTERIOR"));
        // llenar40 does not set this attribute, so finding it would mean the certificate data was
        // written before the key had been accepted, leaving a new number next to the old seal.
        EXPECT_FALSE(cfd.Comprobante->HasAttribute(QStringLiteral("NoCertificado")));
    }
}

// ------------------------------------------------------------ saving

TEST(TCFDGuardar, AFolderThatDoesNotExistRaisesAndWritesNothing) {
    QTemporaryDir dir;
    TCFD cfd(cfdi40);
    const QString archivo = dir.filePath(QStringLiteral("no-hay/factura.xml"));
    const QString error = errorOf([&] { cfd.GuardarArchivo(archivo); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("No fue posible guardar el archivo ") + archivo))
        << error.toStdString();
    // The temporary folder must still be empty: the missing subfolder is not created on the
    // caller's behalf and no partial file is left behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(TCFDGuardar, SavingOverALongerFileLeavesOnlyTheNewDocument) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("factura.xml"));
    // 100000 bytes is far more than an empty comprobante takes, so if the old file were
    // overwritten without being cut, the remaining x characters would follow the closing tag and
    // break both checks below.
    ASSERT_TRUE(writeFile(archivo, QByteArray(100000, 'x')));
    TCFD cfd(cfdi33);
    cfd.GuardarArchivo(archivo);
    EXPECT_EQ(readFile(archivo), cfd.Documento.SaveToXML());
    // The reverse of the earlier reload: an engine created as 4.0 has to become 3.3 when the file
    // says so.
    TCFD leido(cfdi40);
    EXPECT_TRUE(leido.CargarArchivo(archivo));
    EXPECT_EQ(leido.Version, cfdi33);
}
