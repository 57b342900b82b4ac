// The original string of documents with complements the program has no
// sequence of its own for (payroll 1.2, tax legends), which the SAT's own
// transformation writes; the refusal of a complement the transformation does
// not know; and, over every sample and every document of the corpus, the
// native sequences against the SAT's transformation, also with each attribute
// taken out in turn (a required field is written empty, an optional one left
// out, as the transformation does; every value as the document has it).

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/CadenaXslt.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/TOpenSSL.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

using namespace qv::test;
using qv::cfdi::cadena::cadenaPorXslt;
using qv::cfdi::cadena::vecesPorXslt;

namespace {

const char *const kXslt40 = "xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt";

// The SAT's transformation run by xsltproc over a text; empty when xsltproc
// is not installed.
QByteArray xsltproc(const QByteArray &xml, const char *xslt = kXslt40) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cfdi.xml"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(xml);
    f.close();
    return runTool(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), satPath(QLatin1String(xslt)), ruta}, 60000)
        .out;
}

QByteArray deArbol(const QByteArray &xml, TVersionCFD version) {
    pugi::xml_document d;
    d.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
    return CadenaOriginalComprobante(d.document_element(), version);
}

// A payroll receipt of a fortnight written from the SAT's payroll 1.2
// schema: salary of 15 days at 412.37 = 6,185.55 (taxed) and a holiday bonus
// of 309.28 (exempt): perceptions 6,494.83; social security 156.73 and ISR
// 614.82: deductions 771.55; the comprobante's SubTotal is the perceptions,
// its Descuento the deductions and its Total 6,494.83 - 771.55 = 5,723.28.
// The receiver's attributes are given out of the string's order, one name is
// not ASCII (Antigüedad) and one concept has a run of blanks.
const char kNomina[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" xmlns:nomina12="http://www.sat.gob.mx/nomina12" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.sat.gob.mx/cfd/4 http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd http://www.sat.gob.mx/nomina12 http://www.sat.gob.mx/sitio_internet/cfd/nomina/nomina12.xsd" Version="4.0" Serie="N" Folio="118" Fecha="2026-12-15T18:04:31" Sello="" NoCertificado="30001000000500003416" Certificado="" SubTotal="6494.83" Descuento="771.55" Moneda="MXN" Total="5723.28" TipoDeComprobante="N" Exportacion="01" MetodoPago="PUE" LugarExpedicion="26015">
  <cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc="XOJI740919U48" Nombre="INGRID XODAR JIMENEZ" DomicilioFiscalReceptor="76028" RegimenFiscalReceptor="605" UsoCFDI="CN01"/>
  <cfdi:Conceptos>
    <cfdi:Concepto ClaveProdServ="84111505" Cantidad="1" ClaveUnidad="ACT" Descripcion="Pago de nómina" ValorUnitario="6494.83" Importe="6494.83" Descuento="771.55" ObjetoImp="01"/>
  </cfdi:Conceptos>
  <cfdi:Complemento>
    <nomina12:Nomina Version="1.2" TipoNomina="O" FechaPago="2026-12-15" FechaInicialPago="2026-12-01" FechaFinalPago="2026-12-15" NumDiasPagados="15.000" TotalPercepciones="6494.83" TotalDeducciones="771.55">
      <nomina12:Emisor RegistroPatronal="B5510768108"/>
      <nomina12:Receptor ClaveEntFed="JAL" Curp="XOJI740919MJCDMN09" NumSeguridadSocial="04078873454" FechaInicioRelLaboral="2025-12-16" Antigüedad="P52W" TipoContrato="01" Sindicalizado="No" TipoJornada="01" TipoRegimen="02" NumEmpleado="120" Departamento="Contabilidad" Puesto="Auxiliar contable" RiesgoPuesto="1" PeriodicidadPago="04" SalarioBaseCotApor="431.86" SalarioDiarioIntegrado="431.86"/>
      <nomina12:Percepciones TotalSueldos="6494.83" TotalGravado="6185.55" TotalExento="309.28">
        <nomina12:Percepcion TipoPercepcion="001" Clave="P001" Concepto="Sueldo" ImporteGravado="6185.55" ImporteExento="0.00"/>
        <nomina12:Percepcion TipoPercepcion="021" Clave="P021" Concepto="Prima   vacacional" ImporteGravado="0.00" ImporteExento="309.28"/>
      </nomina12:Percepciones>
      <nomina12:Deducciones TotalOtrasDeducciones="156.73" TotalImpuestosRetenidos="614.82">
        <nomina12:Deduccion TipoDeduccion="001" Clave="D001" Concepto="Seguridad social" Importe="156.73"/>
        <nomina12:Deduccion TipoDeduccion="002" Clave="D002" Concepto="ISR" Importe="614.82"/>
      </nomina12:Deducciones>
      <nomina12:Incapacidades>
        <nomina12:Incapacidad DiasIncapacidad="2" TipoIncapacidad="02"/>
      </nomina12:Incapacidades>
    </nomina12:Nomina>
  </cfdi:Complemento>
</cfdi:Comprobante>
)";

// Written field by field in the order of the SAT's payroll transformation:
// Nomina (Version, TipoNomina, three dates, days, the three totals but the
// other payments', which the receipt has not), Emisor (RegistroPatronal),
// Receptor (Curp, NumSeguridadSocial, FechaInicioRelLaboral, Antigüedad,
// TipoContrato, Sindicalizado, TipoJornada, TipoRegimen, NumEmpleado,
// Departamento, Puesto, RiesgoPuesto, PeriodicidadPago, no bank nor account,
// SalarioBaseCotApor, SalarioDiarioIntegrado, ClaveEntFed), the perceptions'
// totals and each perception, the deductions' totals and each deduction, and
// the disability without its optional amount.
const char kCadenaNomina[] =
    "||4.0|N|118|2026-12-15T18:04:31|30001000000500003416|6494.83|771.55|MXN|5723.28|N|01|PUE|26015"
    "|EKU9003173C9|ESCUELA KEMPER URGATE|601"
    "|XOJI740919U48|INGRID XODAR JIMENEZ|76028|605|CN01"
    "|84111505|1|ACT|Pago de nómina|6494.83|6494.83|771.55|01"
    "|1.2|O|2026-12-15|2026-12-01|2026-12-15|15.000|6494.83|771.55"
    "|B5510768108"
    "|XOJI740919MJCDMN09|04078873454|2025-12-16|P52W|01|No|01|02|120|Contabilidad|Auxiliar contable|1|04"
    "|431.86|431.86|JAL"
    "|6494.83|6185.55|309.28|001|P001|Sueldo|6185.55|0.00|021|P021|Prima vacacional|0.00|309.28"
    "|156.73|614.82|001|D001|Seguridad social|156.73|002|D002|ISR|614.82"
    "|2|02||";

// An invoice of 3.000 pieces at 1,249.50 = 3,748.50 with IVA at 16 %
// (3,748.50 x 0.16 = 599.76; total 4,348.26) and two tax legends of the
// SAT's leyendasFiscales 1.0 schema: one with its provision and rule, one
// with only its text (which starts with blanks and a tab).
const char kLeyendas[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" xmlns:leyendasFisc="http://www.sat.gob.mx/leyendasFiscales" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" Version="4.0" Serie="A" Folio="2041" Fecha="2026-12-18T09:30:00" FormaPago="03" NoCertificado="30001000000500003416" SubTotal="3748.50" Moneda="MXN" Total="4348.26" TipoDeComprobante="I" Exportacion="01" MetodoPago="PUE" LugarExpedicion="26015">
  <cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc="URE180429TM6" Nombre="UNIVERSIDAD ROBOTICA ESPAÑOLA" DomicilioFiscalReceptor="86991" RegimenFiscalReceptor="601" UsoCFDI="G03"/>
  <cfdi:Conceptos>
    <cfdi:Concepto ClaveProdServ="43211503" NoIdentificacion="LAP-14" Cantidad="3.000" ClaveUnidad="H87" Unidad="Pieza" Descripcion="Computadora portátil" ValorUnitario="1249.50" Importe="3748.50" ObjetoImp="02">
      <cfdi:Impuestos>
        <cfdi:Traslados>
          <cfdi:Traslado Base="3748.50" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="599.76"/>
        </cfdi:Traslados>
      </cfdi:Impuestos>
    </cfdi:Concepto>
  </cfdi:Conceptos>
  <cfdi:Impuestos TotalImpuestosTrasladados="599.76">
    <cfdi:Traslados>
      <cfdi:Traslado Base="3748.50" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="599.76"/>
    </cfdi:Traslados>
  </cfdi:Impuestos>
  <cfdi:Complemento>
    <leyendasFisc:LeyendasFiscales version="1.0">
      <leyendasFisc:Leyenda disposicionFiscal="RMF" norma="Regla 2.7.1.29" textoLeyenda="Este comprobante no es deducible para el receptor"/>
      <leyendasFisc:Leyenda textoLeyenda="  	Bienes usados  enajenados por persona física"/>
    </leyendasFisc:LeyendasFiscales>
  </cfdi:Complemento>
</cfdi:Comprobante>
)";

// The comprobante, then the legends' version and each legend: provision and
// rule when present, always the text, its blanks collapsed.
const char kCadenaLeyendas[] =
    "||4.0|A|2041|2026-12-18T09:30:00|03|30001000000500003416|3748.50|MXN|4348.26|I|01|PUE|26015"
    "|EKU9003173C9|ESCUELA KEMPER URGATE|601"
    "|URE180429TM6|UNIVERSIDAD ROBOTICA ESPAÑOLA|86991|601|G03"
    "|43211503|LAP-14|3.000|H87|Pieza|Computadora portátil|1249.50|3748.50|02"
    "|3748.50|002|Tasa|0.160000|599.76"
    "|3748.50|002|Tasa|0.160000|599.76|599.76"
    "|1.0|RMF|Regla 2.7.1.29|Este comprobante no es deducible para el receptor"
    "|Bienes usados enajenados por persona física||";

}  // namespace

TEST(CadenaXslt, PayrollAndTaxLegendsGiveTheSatTransformationsStringByteForByte) {
    const struct {
        const char *nombre;
        const char *xml;
        const char *cadena;
    } casos[] = {{"nómina 1.2", kNomina, kCadenaNomina}, {"leyendas fiscales", kLeyendas, kCadenaLeyendas}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray xml(c.xml);
        EXPECT_EQ(CadenaOriginalDeXml(xml, cfdi40).toStdString(), c.cadena);
        EXPECT_EQ(deArbol(xml, cfdi40).toStdString(), c.cadena);
        EXPECT_EQ(cadenaPorXslt(xml, cfdi40).toStdString(), c.cadena);
        const QByteArray viva = xsltproc(xml);
        if (!viva.isEmpty()) {
            EXPECT_EQ(viva.toStdString(), c.cadena);
        }
    }
}

// The engine's document gives the same string, as printing and sealing read it.
TEST(CadenaXslt, TheEnginesDocumentGivesTheSatString) {
    for (const auto &[xml, cadena] : {std::pair{kNomina, kCadenaNomina}, std::pair{kLeyendas, kCadenaLeyendas}}) {
        TCFD cfd(cfdi40);
        ASSERT_TRUE(cfd.CargarBytes(QByteArray(xml)));
        EXPECT_EQ(cfd.CadenaOriginalUtf8().toStdString(), cadena);
        EXPECT_EQ(cfd.CadenaOriginal(), QString::fromUtf8(cadena));
    }
}

TEST(CadenaXslt, APayrollReceiptIsSealedOverTheSatString) {
    TOpenSSL openSSL;
    const QString base = satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9"));
    const qv::crypto::PrivateKey llave =
        openSSL.LeerLlavePrivada(base + QStringLiteral(".key"), QStringLiteral("12345678a"));
    const qv::crypto::Certificate cer = openSSL.LeerCertificado(base + QStringLiteral(".cer"));
    const QString sello = SellarXml(QByteArray(kNomina), cfdi40, llave, tdSHA256);
    EXPECT_TRUE(VerificarSello(QByteArray(kCadenaNomina), sello, cer, tdSHA256));
}

TEST(CadenaXslt, AComplementTheTransformationHasNoTemplateForIsRefusedWithAMessage) {
    const QByteArray base(kLeyendas);
    const struct {
        const char *caso;
        QByteArray xml;
        const char *nombre;
    } casos[] = {
        {"namespace unknown to the SAT",
         QByteArray(base).replace("</cfdi:Complemento>",
                                  "<x:Propio xmlns:x=\"http://ejemplo.mx/propio\" Dato=\"1\"/></cfdi:Complemento>"),
         "x:Propio"},
        // Third parties are a 3.3 complement: 4.0 has no template for them.
        {"3.3 complement in a 4.0 document",
         QByteArray(base).replace(
             "</cfdi:Complemento>",
             "<terceros:PorCuentadeTerceros xmlns:terceros=\"http://www.sat.gob.mx/terceros\" version=\"1.1\" "
             "rfc=\"AAA010101AAA\"/></cfdi:Complemento>"),
         "terceros:PorCuentadeTerceros"},
        {"unknown concept complement",
         QByteArray(base).replace("</cfdi:Concepto>",
                                  "<cfdi:ComplementoConcepto><y:Pieza xmlns:y=\"http://ejemplo.mx/pieza\" N=\"2\"/>"
                                  "</cfdi:ComplementoConcepto></cfdi:Concepto>"),
         "y:Pieza"},
        // The educational complement's name in another namespace is not it.
        {"concept complement named as the educational one in another namespace",
         QByteArray(base).replace("</cfdi:Concepto>",
                                  "<cfdi:ComplementoConcepto><iedu:instEducativas xmlns:iedu=\"http://example.com/otra\" "
                                  "version=\"9\"/></cfdi:ComplementoConcepto></cfdi:Concepto>"),
         "iedu:instEducativas"},
        // Complements of another version of the comprobante.
        {"payments 1.0 in a 4.0 document",
         QByteArray(base).replace("</cfdi:Complemento>",
                                  "<pago10:Pagos xmlns:pago10=\"http://www.sat.gob.mx/Pagos\" Version=\"1.0\"/>"
                                  "</cfdi:Complemento>"),
         "pago10:Pagos"},
        {"the providers' complement of 3.2 in a 4.0 document",
         QByteArray(base).replace("</cfdi:Complemento>",
                                  "<psgecfd:PrestadoresDeServiciosDeCFD xmlns:psgecfd=\"http://www.sat.gob.mx/psgecfd\" "
                                  "nombre=\"PAC\" rfc=\"PAC010101AAA\" noCertificado=\"0001\" "
                                  "fechaAutorizacion=\"2009-01-01\" noAutorizacion=\"7\"/></cfdi:Complemento>"),
         "psgecfd:PrestadoresDeServiciosDeCFD"},
    };
    TOpenSSL openSSL;
    const QString cert = satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9"));
    const qv::crypto::PrivateKey llave =
        openSSL.LeerLlavePrivada(cert + QStringLiteral(".key"), QStringLiteral("12345678a"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(c.xml.contains(c.nombre));
        const auto mensaje = [&](auto &&f) {
            try {
                (void)f();
            } catch (const ECFDError &e) {
                return e.text();
            }
            return QStringLiteral("(sin error)");
        };
        const QString desdeTexto = mensaje([&] { return CadenaOriginalDeXml(c.xml, cfdi40); });
        EXPECT_TRUE(desdeTexto.startsWith(QStringLiteral("No se puede formar la cadena original del comprobante: ")))
            << desdeTexto.toStdString();
        EXPECT_TRUE(desdeTexto.contains(QStringLiteral("«%1»").arg(QLatin1String(c.nombre)))) << desdeTexto.toStdString();
        EXPECT_TRUE(desdeTexto.contains(QStringLiteral("transformación del SAT para CFDI 4.0")));
        // The tree, the sealing of the text and the transformation alone refuse alike.
        EXPECT_EQ(mensaje([&] { return deArbol(c.xml, cfdi40); }), desdeTexto);
        EXPECT_EQ(mensaje([&] { return SellarXml(c.xml, cfdi40, llave, tdSHA256); }), desdeTexto);
        EXPECT_EQ(mensaje([&] { return cadenaPorXslt(c.xml, cfdi40); }), desdeTexto);
    }
}

TEST(CadenaXslt, Payments20InA33DocumentIsRefused) {
    const QByteArray xml =
        R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" Version="3.3"><cfdi:Complemento>)"
        R"(<pago20:Pagos xmlns:pago20="http://www.sat.gob.mx/Pagos20" Version="2.0"/></cfdi:Complemento>)"
        R"(</cfdi:Comprobante>)";
    try {
        (void)CadenaOriginalDeXml(xml, cfdi33);
        ADD_FAILURE() << "accepted";
    } catch (const ECFDError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("«pago20:Pagos»"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("CFDI 3.3"))) << e.text().toStdString();
    }
}

TEST(CadenaXslt, TheTransformationRefusesATextThatIsNoXml) {
    try {
        (void)cadenaPorXslt("<cfdi:Comprobante", cfdi40);
        ADD_FAILURE() << "accepted";
    } catch (const ECFDError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("El XML del comprobante no es válido: "))) << e.text().toStdString();
    }
    try {
        (void)cadenaPorXslt("<a/>", cfd22);
        ADD_FAILURE() << "accepted";
    } catch (const ECFDError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("versión 2.2"))) << e.text().toStdString();
    }
}

// ---------------------------------------------------------------- every sample and corpus document

namespace {

struct Documento {
    QString nombre;
    QByteArray xml;
    TVersionCFD version;
};

TVersionCFD versionDe(const QByteArray &xml) {
    pugi::xml_document d;
    d.load_buffer(xml.constData(), static_cast<size_t>(xml.size()));
    QString texto = QString::fromUtf8(d.document_element().attribute("Version").value());
    if (texto.isEmpty()) texto = QString::fromUtf8(d.document_element().attribute("version").value());
    TVersionCFD v = cfd20;
    VersionCFDDeTexto(texto, v);
    return v;
}

// The SAT's samples and the corpus of documents the program writes (3.2, 3.3
// and 4.0; the earlier versions have no string), and the two above.
std::vector<Documento> documentos() {
    std::vector<Documento> todos;
    const auto leer = [&](const QString &carpeta) {
        const QDir dir(carpeta);
        for (const QString &n : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            const QByteArray xml = readFile(dir.filePath(n));
            const TVersionCFD v = versionDe(xml);
            if (v == cfdi32 || v == cfdi33 || v == cfdi40) todos.push_back({n, xml, v});
        }
    };
    leer(satPath(QStringLiteral("samples")));
    leer(fixturePath(QStringLiteral("corpus-cfdi")));
    todos.push_back({QStringLiteral("nómina"), QByteArray(kNomina), cfdi40});
    todos.push_back({QStringLiteral("leyendas"), QByteArray(kLeyendas), cfdi40});
    return todos;
}

void quitarCadaAtributo(pugi::xml_node e, std::vector<std::pair<std::string, std::string>> &rutas, const std::string &ruta) {
    for (pugi::xml_attribute a : e.attributes()) {
        const std::string n = a.name();
        if (n == "xmlns" || n.rfind("xmlns:", 0) == 0 || n.rfind("xsi:", 0) == 0) continue;
        rutas.emplace_back(ruta, n);
    }
    int i = 0;
    for (pugi::xml_node h : e.children())
        if (h.type() == pugi::node_element) quitarCadaAtributo(h, rutas, ruta + "/" + std::to_string(i++));
}

pugi::xml_node porRuta(pugi::xml_node raiz, const std::string &ruta) {
    pugi::xml_node e = raiz;
    size_t p = 0;
    while (p < ruta.size()) {
        const size_t q = ruta.find('/', p + 1);
        const int k = std::stoi(ruta.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1));
        int i = 0;
        for (pugi::xml_node h : e.children())
            if (h.type() == pugi::node_element && i++ == k) {
                e = h;
                break;
            }
        p = q == std::string::npos ? ruta.size() : q;
    }
    return e;
}

}  // namespace

TEST(CadenaXslt, EverySampleAndCorpusDocumentGivesTheTransformationsString) {
    const std::vector<Documento> todos = documentos();
    ASSERT_GE(todos.size(), 46U);  // 20 samples, 24 corpus documents, the two above
    for (const Documento &d : todos) {
        SCOPED_TRACE(d.nombre.toStdString());
        const std::string sat = cadenaPorXslt(d.xml, d.version).toStdString();
        EXPECT_EQ(CadenaOriginalDeXml(d.xml, d.version).toStdString(), sat);
        EXPECT_EQ(deArbol(d.xml, d.version).toStdString(), sat);
    }
}

TEST(CadenaXslt, TheNativeSequencesStayTheRoadWhenTheyCoverTheDocument) {
    const std::vector<Documento> todos = documentos();
    const long antes = vecesPorXslt();
    long esperadas = 0;
    for (const Documento &d : todos) {
        (void)CadenaOriginalDeXml(d.xml, d.version);
        (void)deArbol(d.xml, d.version);
        // Only the two documents with complements of no sequence of their own
        // reach the transformation (once from the text, once from the tree).
        if (d.nombre == u"nómina" || d.nombre == u"leyendas") esperadas += 2;
    }
    EXPECT_EQ(vecesPorXslt() - antes, esperadas);
}

// A field the SAT's transformation marks required is written empty when the
// document lacks it, an optional one left out, and every value is written as
// the document has it: every attribute of every document taken out in turn,
// emptied, and given a leading zero and blanks around it (a whole number
// "01" stays "01") gives the transformation's string.
TEST(CadenaXslt, EachAttributeTakenOutEmptiedOrPaddedGivesTheTransformationsString) {
    const std::vector<Documento> todos = documentos();
    enum Cambio { kQuitado, kVacio, kRelleno };
    const char *const kNombres[] = {" sin ", " vacío ", " relleno "};
    int comparadas = 0;
    for (const Documento &d : todos) {
        pugi::xml_document doc;
        doc.load_buffer(d.xml.constData(), static_cast<size_t>(d.xml.size()));
        std::vector<std::pair<std::string, std::string>> rutas;
        quitarCadaAtributo(doc.document_element(), rutas, "");
        for (const auto &[ruta, atributo] : rutas) {
            for (const Cambio cambio : {kQuitado, kVacio, kRelleno}) {
                pugi::xml_document copia;
                copia.reset(doc);
                pugi::xml_node e = porRuta(copia.document_element(), ruta);
                if (cambio == kQuitado) {
                    e.remove_attribute(atributo.c_str());
                } else if (cambio == kVacio) {
                    e.attribute(atributo.c_str()).set_value("");
                } else {
                    const std::string v = e.attribute(atributo.c_str()).value();
                    e.attribute(atributo.c_str()).set_value((" 0" + v + "  ").c_str());
                }
                struct Escritor final : pugi::xml_writer {
                    QByteArray texto;
                    void write(const void *datos, size_t largo) override {
                        texto.append(static_cast<const char *>(datos), static_cast<qsizetype>(largo));
                    }
                } w;
                copia.save(w, "", pugi::format_raw);
                SCOPED_TRACE((d.nombre + QLatin1String(kNombres[cambio]) + QString::fromStdString(e.name()) +
                              QLatin1Char('@') + QString::fromStdString(atributo))
                                 .toStdString());
                std::string sat;
                try {
                    sat = cadenaPorXslt(w.texto, d.version).toStdString();
                } catch (const ECFDError &x) {
                    ADD_FAILURE() << x.text().toStdString();
                    continue;
                }
                try {
                    EXPECT_EQ(CadenaOriginalDeXml(w.texto, d.version).toStdString(), sat);
                    EXPECT_EQ(deArbol(w.texto, d.version).toStdString(), sat);
                } catch (const ECFDError &x) {
                    ADD_FAILURE() << x.text().toStdString();
                }
                ++comparadas;
            }
        }
    }
    EXPECT_GT(comparadas, 9000);
}
