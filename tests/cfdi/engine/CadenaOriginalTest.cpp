// Original strings of small documents, one fixture per case under
// tests/fixtures/cadena: NN-name.xml gives NN-name.txt, NN being the version
// (20, 22, 30, 32, 33, 40).  Fixtures named "-sat" are also run through the
// SAT's transformation when xsltproc is installed.

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/CadenaXslt.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <QDir>

using namespace qv::test;

namespace {

QStringList casos() {
    return QDir(fixturePath(QStringLiteral("cadena"))).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

TVersionCFD versionDeNombre(const QString &nombre) {
    TVersionCFD v = cfd20;
    VersionCFDDeTexto(nombre.left(1) + QLatin1Char('.') + nombre.mid(1, 1), v);
    return v;
}

class CadenaDeFixture : public ::testing::TestWithParam<QString> {};

}  // namespace

TEST_P(CadenaDeFixture, GivesTheExpectedString) {
    const QString nombre = GetParam();
    const QString ruta = fixturePath(QStringLiteral("cadena/") + nombre);
    const QByteArray esperada = readFile(ruta.chopped(4) + QStringLiteral(".txt"));
    ASSERT_FALSE(esperada.isEmpty()) << "falta el .txt";
    const TVersionCFD version = versionDeNombre(nombre);
    EXPECT_EQ(CadenaOriginalDeXml(readFile(ruta), version).toStdString(), esperada.toStdString());

    if (!nombre.endsWith(QStringLiteral("-sat.xml"))) return;
    const QString xslt = version == cfdi32   ? QStringLiteral("3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt")
                         : version == cfdi33 ? QStringLiteral("3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")
                                             : QStringLiteral("4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt");
    const ToolResult sat =
        runTool(QStringLiteral("xsltproc"),
                {QStringLiteral("--nonet"), satPath(QStringLiteral("xslt/sitio_internet/cfd/") + xslt), ruta}, 60000);
    if (!sat.found) return;
    ASSERT_TRUE(sat.finished);
    EXPECT_EQ(sat.out.toStdString(), esperada.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Casos, CadenaDeFixture, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             QString n = QStringLiteral("v") + info.param.chopped(4);
                             n.replace(QLatin1Char('-'), QLatin1Char('_'));
                             return n.toStdString();
                         });

TEST(CadenaOriginal, TellsEachComplementReadWithItsHolderInDocumentOrder) {
    const QByteArray xml = R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" Version="4.0">
      <cfdi:Conceptos><cfdi:Concepto Descripcion="x"><cfdi:ComplementoConcepto>
        <iedu:instEducativas xmlns:iedu="http://www.sat.gob.mx/iedu" version="1.0"/>
      </cfdi:ComplementoConcepto></cfdi:Concepto></cfdi:Conceptos>
      <cfdi:Complemento>
        <pago20:Pagos xmlns:pago20="http://www.sat.gob.mx/Pagos20" Version="2.0"/>
        <tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" Version="1.1"/>
        <implocal:ImpuestosLocales xmlns:implocal="http://www.sat.gob.mx/implocal" version="1.0"/>
        <cartaporte31:CartaPorte xmlns:cartaporte31="http://www.sat.gob.mx/CartaPorte31" Version="3.1">
          <cartaporte31:Mercancias NumTotalMercancias="1"/>
        </cartaporte31:CartaPorte>
      </cfdi:Complemento></cfdi:Comprobante>)";
    QStringList leidos;
    CadenaOriginalDeXml(xml, cfdi40, [&](const QString &modulo, const pugi::xml_node &e) {
        leidos << modulo + QLatin1Char('=') + QString::fromUtf8(e.name());
    });
    EXPECT_EQ(leidos, (QStringList{QStringLiteral("TIedu=iedu:instEducativas"),
                                   QStringLiteral("TComplementoPagos2=pago20:Pagos"),
                                   QStringLiteral("TImpuestoLocal_Obj2=implocal:ImpuestosLocales"),
                                   QStringLiteral("TCartaPorte31=cartaporte31:CartaPorte")}));
}

// An element's attributes are placed among the sequence's names whatever the
// order the element gives them in: a tree built in memory (as a window
// builds it) with every attribute out of the schema's order, names alike in
// length and first and last letters or one letter longer or shorter (none
// of them the sequence's), an attribute given twice (the first one counts),
// a required one missing and values with blanks near their end.  Read from
// the tree and, once the second "Cantidad" is gone, from its text.
TEST(CadenaOriginal, AttributesInAnyOrderArePlacedByTheirWholeNames) {
    pugi::xml_document doc;
    pugi::xml_node comp = doc.append_child("cfdi:Comprobante");
    const auto pon = [](pugi::xml_node n, std::initializer_list<std::pair<const char *, const char *>> atributos) {
        for (const auto &[nombre, valor] : atributos) n.append_attribute(nombre).set_value(valor);
    };
    pon(comp, {{"Total", "10"}, {"Tonal", "no"}, {"Moneda", "MXN"}, {"SubTotal", "10"},
               {"Fecha", "2025-01-01T00:00:00"}, {"Version", "4.0"}, {"xmlns:cfdi", "http://www.sat.gob.mx/cfd/4"}});
    pon(comp.append_child("cfdi:Emisor"), {{"RegimenFiscal", "601"}, {"Nombre", "ESCUELA"}, {"Rfc", "EKU9003173C9"}});
    pugi::xml_node conceptos = comp.append_child("cfdi:Conceptos");
    pugi::xml_node uno = conceptos.append_child("cfdi:Concepto");
    pon(uno, {{"ObjetoImp", "01"}, {"Importes", "99"}, {"Importe", "10"}, {"Import", "98"},
              {"Descripcion", "  Dos   blancos  "}, {"ValorUnitario", "10"}, {"Cantidad", "1"},
              {"ClaveProdServ", "01010101"}, {"Cantidad", "otra"}});
    pon(conceptos.append_child("cfdi:Concepto"),
        {{"Unidad", "abcdefgh ijklmnop qr"}, {"Importe", "5"}, {"ClaveUnidad", "abcdefghijklmnop\t"},
         {"ValorUnitario", "5"}, {"Cantidad", "2"}, {"NoIdentificacion", "abcdefghijklmnop  qr"},
         {"ClaveProdServ", "01010101"}});
    // The required fields the document lacks are written empty: the
    // comprobante's NoCertificado, TipoDeComprobante, Exportacion and
    // LugarExpedicion, the first concept's ClaveUnidad, the second's
    // Descripcion and ObjetoImp.
    const std::string esperada =
        "||4.0|2025-01-01T00:00:00||10|MXN|10||||EKU9003173C9|ESCUELA|601|01010101|1||Dos blancos|10|10|01"
        "|01010101|abcdefghijklmnop qr|2|abcdefghijklmnop|abcdefgh ijklmnop qr||5|5|||";
    EXPECT_EQ(CadenaOriginalComprobante(comp, cfdi40).toStdString(), esperada);

    uno.remove_attribute(uno.last_attribute());
    struct Escritor : pugi::xml_writer {
        QByteArray texto;
        void write(const void *data, size_t size) override {
            texto.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        }
    } escritor;
    doc.save(escritor, "", pugi::format_raw);
    EXPECT_EQ(CadenaOriginalDeXml(escritor.texto, cfdi40).toStdString(), esperada);
}

// Whole numbers are written as the document has them, whatever they hold,
// as the SAT's transformations write every value: "siete", "1.5" and "007"
// stay as they are (the string never stops on them).  Each comprobante
// lacks its eight required fields (Fecha, NoCertificado, SubTotal, Moneda,
// Total, TipoDeComprobante, Exportacion, LugarExpedicion): eight empty fields
// after "4.0".
TEST(CadenaOriginal, WholeNumbersAreWrittenAsTheDocumentHasThem) {
    const struct {
        const char *caso;
        const char *complemento;
        const char *cadena;
    } casos[] = {
        // NumInstrumentoNotarial, then four required operation fields empty;
        // the notary's CURP empty, NumNotaria, EntidadFederativa empty.
        {"NumNotaria", R"(<n:NotariosPublicos xmlns:n="http://www.sat.gob.mx/notariospublicos" Version="1.0">
             <n:DatosOperacion NumInstrumentoNotarial="007"/><n:DatosNotario NumNotaria="siete"/></n:NotariosPublicos>)",
         "||4.0|||||||||1.0|007||||||siete|||"},
        // Version, TranspInternac empty; PesoBrutoTotal and UnidadPeso empty, the count.
        {"NumTotalMercancias", R"(<cartaporte20:CartaPorte xmlns:cartaporte20="http://www.sat.gob.mx/CartaPorte20"
             Version="2.0"><cartaporte20:Mercancias NumTotalMercancias="1.5"/></cartaporte20:CartaPorte>)",
         "||4.0|||||||||2.0||||1.5||"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QByteArray xml =
            QByteArray(
                R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" Version="4.0"><cfdi:Complemento>)") +
            c.complemento + "</cfdi:Complemento></cfdi:Comprobante>";
        EXPECT_EQ(CadenaOriginalDeXml(xml, cfdi40).toStdString(), c.cadena);
        EXPECT_EQ(qv::cfdi::cadena::cadenaPorXslt(xml, cfdi40).toStdString(), c.cadena);
    }
}

TEST(CadenaOriginal, TextThatIsNoXmlIsReported) {
    EXPECT_THROW(CadenaOriginalDeXml("<cfdi:Comprobante", cfdi40), ECFDError);
}

TEST(CadenaOriginalTimbre, StampVersions) {
    pugi::xml_document doc;
    doc.load_string(R"(<t>
      <tfd:TimbreFiscalDigital xmlns:tfd="x" Version="1.1" UUID="U" FechaTimbrado="F" RfcProvCertif="R"
          SelloCFD=" S&#9;1 " NoCertificadoSAT="N" SelloSAT="Z"/>
      <tfd:TimbreFiscalDigital xmlns:tfd="x" Version="1.1" UUID="U" FechaTimbrado="F" RfcProvCertif="R"
          Leyenda="Texto&#13;&#10;de   leyenda" SelloCFD="S" NoCertificadoSAT="N"/>
      <tfd:TimbreFiscalDigital xmlns:tfd="x" version="1.0" UUID="U" FechaTimbrado="F" selloCFD="S"
          noCertificadoSAT="N"/>
    </t>)");
    const pugi::xml_node sinLeyenda = doc.first_child().first_child();
    const pugi::xml_node conLeyenda = sinLeyenda.next_sibling();
    const pugi::xml_node version10 = conLeyenda.next_sibling();
    EXPECT_EQ(CadenaOriginalTimbre(sinLeyenda, cfdi40), "||1.1|U|F|R|S 1|N||");
    EXPECT_EQ(CadenaOriginalTimbre(conLeyenda, cfdi33), "||1.1|U|F|R|Texto de leyenda|S|N||");
    EXPECT_EQ(CadenaOriginalTimbre(version10, cfdi32), "||1.0|U|F|S|N||");
}
