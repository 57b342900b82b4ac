// The stamp and the other complements as the engine finds them under the
// comprobante's "Complemento" and loads them into their holders.

#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/Divisas_Intf.h"
#include "cfdi/bindings/Divisas_Obj.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qv::test;

namespace {

// A document of the version with the given children under "Complemento"
// (no "Complemento" at all when null), loaded from text as a received file is.
std::unique_ptr<TCFD> documento(TVersionCFD version, const char *complemento) {
    // Versions 3.2 and 3.3 share the namespace ending in cfd/3, so between those two the version
    // attribute makes the difference, spelled "version" for 3.2 and "Version" for 3.3 and 4.0.
    const bool v40 = version == cfdi40;
    QString xml =
        QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/%1\" %2=\"%3\">")
            .arg(v40 ? QStringLiteral("4") : QStringLiteral("3"),
                 version == cfdi32 ? QStringLiteral("version") : QStringLiteral("Version"), TextoVersionCFD(version));
    // Null and "" are different inputs: null leaves the element out, while "" writes an opening
    // and a closing tag with nothing between them.
    if (complemento)
        xml += QStringLiteral("<cfdi:Complemento>") + QString::fromUtf8(complemento) +
               QStringLiteral("</cfdi:Complemento>");
    xml += QStringLiteral("</cfdi:Comprobante>");
    auto cfd = std::make_unique<TCFD>(version);
    // The folder and its file go away when this function returns, so a caller cannot load the
    // document from that path again.
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("cfdi.xml"));
    writeFile(archivo, xml.toUtf8());
    // An ASSERT would not compile here because it returns without a value. A failed load is
    // therefore reported with its XML and the test goes on with the document as it stands.
    EXPECT_TRUE(cfd->CargarArchivo(archivo)) << xml.toStdString();
    return cfd;
}

// Being a macro, it joins the string literals around it at compile time. Its trailing blank
// separates the declaration from the attribute that follows.
#define TFD "xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "

}  // namespace

// Three ways of having no stamp: no "Complemento", an empty one, and one holding some other
// complement. The text saved before the queries is the reference that shows they leave the
// document alone.
TEST(TCFDTimbre, ADocumentWithoutStampHasNoneAndAnEmptyString) {
    const char *const casos[] = {
        nullptr,
        "",
        "<implocal:ImpuestosLocales xmlns:implocal=\"http://www.sat.gob.mx/implocal\" version=\"1.0\" "
        "TotaldeRetenciones=\"0.00\" TotaldeTraslados=\"0.00\"/>",
    };
    for (const char *caso : casos) {
        SCOPED_TRACE(caso ? caso : "sin Complemento");
        auto cfd = documento(cfdi40, caso);
        const QByteArray antes = cfd->Documento.SaveToXML();
        EXPECT_FALSE(cfd->TieneTimbre());
        EXPECT_EQ(cfd->CadenaOriginalTimbre(), QString());
        EXPECT_FALSE(cfd->CargarComplemento(QStringLiteral("Pagos")));
        // Looking does not add an empty "Complemento".
        EXPECT_EQ(cfd->Documento.SaveToXML(), antes);
    }
}

// SelloSAT is in none of the expected strings, and an absent Leyenda leaves no empty place between
// bars. The tab and line break are written as character references because a parser turns literal
// ones in an attribute into blanks by itself. In "300&#13;&#10;01  02" the CR LF pair and the
// double blank each end as one blank, which gives "300 01 02".
TEST(TCFDTimbre, TheStampStringJoinsItsValuesAndNormalisesTheBlanks) {
    const struct {
        const char *caso;
        TVersionCFD version;
        const char *timbre;
        const char *cadena;
    } casos[] = {
        {"1.1 sin leyenda", cfdi40,
         "<tfd:TimbreFiscalDigital " TFD "Version=\"1.1\" UUID=\"6F1C3A4B-2D5E-4F60-8A7B-9C0D1E2F3A4B\" "
         "FechaTimbrado=\"2024-05-10T10:21:00\" RfcProvCertif=\"SPR190613I52\" SelloCFD=\"c2VsbG8=\" "
         "NoCertificadoSAT=\"30001000000500003456\" SelloSAT=\"c2F0\"/>",
         "||1.1|6F1C3A4B-2D5E-4F60-8A7B-9C0D1E2F3A4B|2024-05-10T10:21:00|SPR190613I52|c2VsbG8=|"
         "30001000000500003456||"},
        {"1.1 con leyenda", cfdi33,
         "<tfd:TimbreFiscalDigital " TFD "Version=\"1.1\" UUID=\"U\" FechaTimbrado=\"F\" RfcProvCertif=\"R\" "
         "Leyenda=\"Leyenda del PAC\" SelloCFD=\"S\" NoCertificadoSAT=\"N\" SelloSAT=\"X\"/>",
         "||1.1|U|F|R|Leyenda del PAC|S|N||"},
        // Tabs and line breaks in a value become blanks; blanks next to a bar go.
        {"blancos", cfdi40,
         "<tfd:TimbreFiscalDigital " TFD "Version=\"1.1\" UUID=\" U \" FechaTimbrado=\"F\" RfcProvCertif=\"R\" "
         "SelloCFD=\"uno&#9;dos\" NoCertificadoSAT=\"300&#13;&#10;01  02\" SelloSAT=\"X\"/>",
         "||1.1|U|F|R|uno dos|300 01 02||"},
        {"1.0 de CFDI 3.2", cfdi32,
         "<tfd:TimbreFiscalDigital " TFD "version=\"1.0\" UUID=\"U\" FechaTimbrado=\"F\" selloCFD=\"S\" "
         "noCertificadoSAT=\"N\" selloSAT=\"X\"/>",
         "||1.0|U|F|S|N||"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        auto cfd = documento(caso.version, caso.timbre);
        EXPECT_EQ(cfd->Version, caso.version);
        EXPECT_TRUE(cfd->TieneTimbre());
        EXPECT_EQ(cfd->CadenaOriginalTimbre(), QString::fromUtf8(caso.cadena));
    }
}

// A stamp is added to a loaded document that has none, and the string that is sealed must come out
// the same before and after.
TEST(TCFDTimbre, StampingDoesNotChangeTheOriginalString) {
    TCFD cfd(cfdi33);
    ASSERT_TRUE(cfd.CargarArchivo(satPath(QStringLiteral("samples/cfdiutils_created-with-discounts-40.xml"))));
    // An already stamped sample would make the comparison below prove nothing, so the test stops
    // here in that case.
    ASSERT_FALSE(cfd.TieneTimbre());
    const QString cadena = cfd.CadenaOriginal();

    qv::xml::TXMLDocument timbre;
    timbre.LoadFromXML(QStringLiteral("<tfd:TimbreFiscalDigital " TFD "Version=\"1.1\" UUID=\"U-1\" "
                                      "FechaTimbrado=\"F\" RfcProvCertif=\"R\" SelloCFD=\"S\" NoCertificadoSAT=\"N\" "
                                      "SelloSAT=\"X\"/>"));
    cfd.Comprobante->Get_Complemento()->ChildNodes().Add(timbre.DocumentElement());
    EXPECT_TRUE(cfd.TieneTimbre());
    // The holder is reached through a global function, not through cfd, so it must be read after
    // TieneTimbre has found the stamp. "U-1" differs from the UUIDs of the other tests, so a value
    // left by them cannot pass.
    EXPECT_EQ(Timbre_Obj::Timbre().Complemento->Get_UUID(), QStringLiteral("U-1"));
    EXPECT_EQ(cfd.CadenaOriginal(), cadena);
}

// The order of the two elements matters: "compra" comes first and "venta" second, so finding
// "venta" in the holder shows that the search did not stop at the first match.
TEST(TCFDComplementos, EveryMatchIsLoadedAndTheHolderKeepsTheLast) {
    auto cfd = documento(cfdi40,
                         "<divisas:Divisas xmlns:divisas=\"http://www.sat.gob.mx/divisas\" version=\"1.0\" "
                         "tipoOperacion=\"compra\"/>"
                         "<divisas:Divisas xmlns:divisas=\"http://www.sat.gob.mx/divisas\" version=\"1.0\" "
                         "tipoOperacion=\"venta\"/>");
    // A part of the name is enough: "divisas:Divisas" contains both "Divisas" and "divisas:Div",
    // but not "DIVISAS".
    EXPECT_TRUE(cfd->CargarComplemento(QStringLiteral("Divisas")));
    EXPECT_EQ(Divisas_Obj::Divisas().Complemento->Get_tipoOperacion(), QStringLiteral("venta"));
    // The test is on the qualified name, prefix included, and case-sensitive.
    EXPECT_TRUE(cfd->CargarComplemento(QStringLiteral("divisas:Div")));
    EXPECT_FALSE(cfd->CargarComplemento(QStringLiteral("DIVISAS")));
}

TEST(TCFDComplementos, ANameOutsideTheTableFindsTheComplementButLoadsNothing) {
    TCFD cfd(cfdi33);
    ASSERT_TRUE(cfd.CargarArchivo(satPath(QStringLiteral("samples/satcfdi_cfdv40-pagos20-all.xml"))));
    // The snapshot is taken between Nuevo and the search, so the comparison does not depend on
    // what an earlier test left in this shared holder.
    ComplementoPagos_Obj2::ComplementoPagos2().Nuevo();
    const QByteArray retenido = ComplementoPagos_Obj2::ComplementoPagos2().XMLDoc.SaveToXML();
    EXPECT_TRUE(cfd.CargarComplemento(QStringLiteral("Pagos")));
    EXPECT_EQ(ComplementoPagos_Obj2::ComplementoPagos2().XMLDoc.SaveToXML(), retenido);
}

// The local name is that of a stamp but the namespace is another one. The search matches by name,
// so the element is found and the failure appears on loading, as an XmlError and not as a false
// result.
TEST(TCFDComplementos, AStampThatIsNotOneRaisesAndLeavesTheDocument) {
    auto cfd = documento(cfdi40, "<x:TimbreFiscalDigital xmlns:x=\"urn:otro\" Version=\"1.1\"/>");
    const QByteArray antes = cfd->Documento.SaveToXML();
    EXPECT_THROW(cfd->TieneTimbre(), qv::xml::XmlError);
    EXPECT_EQ(cfd->Documento.SaveToXML(), antes);
}
