// The original string of a 4.0 document written as its text is read in
// document order, against the SAT's transformation (xsltproc, when it is
// installed) and against the string built from the document's tree; and the
// texts that are not XML, each refused with its reason and no string.

#include "cfdi/CFDError.h"
#include "cfdi/CadenaComplementos.h"
#include "cfdi/CadenaOriginal.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <QDir>
#include <QTemporaryDir>

using namespace qv::test;

namespace {

// The string from the document's tree (the builder callers with a tree use).
QByteArray cadenaDelArbol(const QByteArray &xml) {
    // The root passed to the builder is only a handle into this pugixml document, so the document
    // has to stay alive until the string, which owns its bytes, has been built.
    pugi::xml_document d;
    // The expectation does not stop the function. A text pugixml cannot parse marks the running
    // test as failed, and the builder is still called with whatever root there is.
    EXPECT_TRUE(d.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
    // document_element passes over an XML declaration, comments and processing instructions, so a
    // text may hold these before its root.
    return CadenaOriginalComprobante(d.document_element(), cfdi40);
}

// The SAT's transformation over the text; empty when xsltproc is not installed.
QByteArray cadenaDelSat(const QByteArray &xml) {
    // The folder and its file are deleted when this object goes out of scope, which is after
    // runTool has handed back its result. Each call has a folder of its own, so the plain name
    // d.xml cannot clash between cases.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("d.xml"));
    writeFile(ruta, xml);
    // With --nonet xsltproc fetches nothing from the network, so whatever the stylesheet includes
    // has to be found on disk.
    return runTool(
               QStringLiteral("xsltproc"),
               {QStringLiteral("--nonet"),
                satPath(QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")), ruta},
               60000)
        .out;
}

// The last part of a path: in "a/b/40-x.xml" the last slash is at 3 and the text from 4 on is
// "40-x.xml". Without a slash lastIndexOf gives -1, and mid(0) returns the whole text.
QString nombreDe(const QString &ruta) {
    return ruta.mid(ruta.lastIndexOf(QLatin1Char('/')) + 1);
}

// The root's start tag alone, left open so that a case can put any content after it. The adjacent
// literals join into one, so each piece but the last ends in a blank; without it two attributes
// would run together, which is itself one of the refused cases below.
const char *const kRaiz =
    R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" Version="4.0" Serie="A" Folio="7" )"
    R"(Fecha="2024-05-01T10:00:00" SubTotal="100.00" Moneda="MXN" Total="116.00" TipoDeComprobante="I" )"
    R"(Exportacion="01" MetodoPago="PUE" LugarExpedicion="01000" NoCertificado="30001000000500003416" )"
    R"(Sello="c2VsbG8=" Certificado="Y2VydGlmaWNhZG8=">)";
// The four parts in the order the string is written in, for cases whose interest lies in what
// follows them. The figures agree with the root: 100.00 at a rate of 0.160000 gives 16.00 of tax,
// and 100.00 + 16.00 is the Total of 116.00.
const char *const kPartes = R"(<cfdi:Emisor Rfc="EKU9003173C9" Nombre="EMISOR" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc="XAXX010101000" Nombre="PUBLICO" DomicilioFiscalReceptor="01000" RegimenFiscalReceptor="616" UsoCFDI="S01"/>
  <cfdi:Conceptos><cfdi:Concepto ClaveProdServ="01010101" Cantidad="1" ClaveUnidad="H87" Descripcion="Uno" ValorUnitario="100.00" Importe="100.00" ObjetoImp="02">
    <cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base="100.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="16.00"/></cfdi:Traslados></cfdi:Impuestos>
  </cfdi:Concepto></cfdi:Conceptos>
  <cfdi:Impuestos TotalImpuestosTrasladados="16.00"><cfdi:Traslados><cfdi:Traslado Base="100.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="16.00"/></cfdi:Traslados></cfdi:Impuestos>
)";

// Wraps a body in the root as it stands, neither checked nor escaped, so the refusal cases can
// pass broken text through it. The body is copied into the result, so a c_str() of a temporary
// std::string is good enough as an argument.
QByteArray documento(const char *cuerpo) {
    // The first operand has to be a QByteArray, since two plain char pointers cannot be added.
    return QByteArray(kRaiz) + cuerpo + "</cfdi:Comprobante>";
}

}  // namespace

// Every 4.0 fixture and sample: read in order unless it leaves the order,
// and the string of its tree either way.
TEST(CadenaEnOrden, EveryDocumentOfTheFixturesAndSamplesGivesItsTreesString) {
    // These hold a part out of the order the string is written in.
    const QStringList fueraDeOrden{QStringLiteral("40-concepto-orden-sat.xml"),
                                   QStringLiteral("40-concepto-hijos.xml")};
    // Full paths from both folders. entryList returns bare names, so each is joined to its folder
    // before it is read.
    QStringList rutas;
    const QDir fixtures(fixturePath(QStringLiteral("cadena")));
    for (const QString &n : fixtures.entryList({QStringLiteral("40-*.xml")}, QDir::Files, QDir::Name))
        rutas << fixtures.filePath(n);
    // The samples are picked by a 40 anywhere in the name, while the fixtures have to begin with
    // "40-".
    const QDir muestras(satPath(QStringLiteral("samples")));
    for (const QString &n : muestras.entryList({QStringLiteral("*40*.xml")}, QDir::Files, QDir::Name))
        rutas << muestras.filePath(n);
    // A folder that is missing or empty gives an empty list and not an error, and the loop below
    // would then pass without checking anything. This floor on the two folders together stops the
    // test instead.
    ASSERT_GE(rutas.size(), 30);
    for (const QString &ruta : rutas) {
        SCOPED_TRACE(ruta.toStdString());
        const QByteArray xml = readFile(ruta);
        QByteArray cadena;
        // The call answers two things: the return value says whether the text could be written in
        // the order it was read, and the second argument receives the string.
        const bool enOrden = qv::cfdi::cadena::cadena40EnFlujo(xml, cadena);
        // Checked both ways: a listed file has to be turned down by the in-order reader and an
        // unlisted one accepted. A new fixture that leaves the order therefore needs its bare name
        // in the list above.
        EXPECT_EQ(enOrden, !fueraDeOrden.contains(nombreDe(ruta)));
        // After a false return nothing is expected of what the argument holds, so it is compared
        // only after a true one.
        if (enOrden) {
            EXPECT_EQ(cadena.toStdString(), cadenaDelArbol(xml).toStdString());
        }
        // The call that takes just the text has to give the tree's string whatever the in-order
        // reader answered. The listed files are the ones that test this for a text out of order.
        EXPECT_EQ(CadenaOriginalDeXml(xml, cfdi40).toStdString(), cadenaDelArbol(xml).toStdString());
    }
}

// Each case compares up to three results: the in-order string, the one from CadenaOriginalDeXml
// and the tree's, plus the SAT's where the tool is present. The bodies need only be well-formed
// XML, not complete documents: one has no Emisor and another no Conceptos, and they still have to
// give a string.
TEST(CadenaEnOrden, WhatAReaderInOrderCanGetWrongGivesTheSatsString) {
    // Elements count by namespace and not by prefix, so a Comprobante in the default namespace is
    // the same root. Text inside CDATA is never markup, so the concept written there adds nothing.
    // Names that differ from a real one in a single byte, such as NombrE, Nombrf or Rfd, must not
    // be taken for Nombre or Rfc. Lengths are tried around round sizes: attributes of 31, 32 and
    // 33 characters, and elements of 15, 16 and 17 counting "cfdi:".
    const struct {
        const char *caso;
        // References have to be resolved before the value is written: &#x20AC; and &#8364; are
        // both the euro sign, since hexadecimal 20AC is 8364, and 1&#46;00 reads as 1.00. A line
        // break typed in a value reaches the application as a space, while &#10; stays a line feed
        // until the string's own treatment of blanks. &#x7C; puts into a value the same bar that
        // separates the fields of the string.
        QByteArray xml;
        // Only the order of elements decides this. Attributes written backwards still give true,
        // as they can be gathered from one tag before anything is written. A concept's Parte ahead
        // of its Impuestos, the document's Traslados ahead of its Retenciones, or a carta porte
        // that begins with FiguraTransporte and ends with Ubicaciones belong to the cases that
        // give false.
        bool enOrden;  // written as read, without the tree
    } casos[] = {
        {"entities and character references", documento(R"(
  <cfdi:Emisor Rfc="EKU9003173C9" Nombre="A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos;" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc='XAXX010101000' Nombre='Comilla " doble' DomicilioFiscalReceptor="01000" RegimenFiscalReceptor="616" UsoCFDI="S01"/>
  <cfdi:Conceptos><cfdi:Concepto ClaveProdServ="01010101" Cantidad="1" ClaveUnidad="H87" NoIdentificacion="  a &#32;  b  "
      Descripcion="Euro &#x20AC; y &#8364;&#9;tab&#10;línea&#13;&#10;fin &#x7C; barra" ValorUnitario="1&#46;00" Importe="1.00" ObjetoImp="01"/>
  </cfdi:Conceptos>)"),
         true},
        {"comments, processing instructions and CDATA",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<!-- antes -->\n<?otra cosa?>\n" +
             documento(R"(<!-- dentro -->
  <cfdi:Emisor Rfc="EKU9003173C9" Nombre="EMISOR" RegimenFiscal="601"><!-- hijo --></cfdi:Emisor><?pi x?>
  <cfdi:Receptor Rfc="XAXX010101000" Nombre="PUBLICO" DomicilioFiscalReceptor="01000" RegimenFiscalReceptor="616" UsoCFDI="S01"/>
  <cfdi:Conceptos><![CDATA[ <cfdi:Concepto Descripcion="no es un concepto"/> ]]>
    <cfdi:Concepto ClaveProdServ="01010101" Cantidad="1" ClaveUnidad="H87" Descripcion="Uno" ValorUnitario="1.00" Importe="1.00" ObjetoImp="01"><!-- -> - > --><cfdi:Impuestos><?pi?></cfdi:Impuestos></cfdi:Concepto>
  </cfdi:Conceptos>)") +
             "\n<!-- después -->\n<?fin?>\n",
         true},
        {"a default namespace and other prefixes",
         R"(<Comprobante xmlns="http://www.sat.gob.mx/cfd/4" xmlns:q="http://www.sat.gob.mx/Pagos20" xmlns:ie="http://www.sat.gob.mx/iedu" Version="4.0" Fecha="2024-05-01T10:00:00" NoCertificado="1" SubTotal="0" Moneda="XXX" Total="0" TipoDeComprobante="P" Exportacion="01" LugarExpedicion="01000">
  <Emisor Rfc="EKU9003173C9" Nombre="EMISOR" RegimenFiscal="601"/>
  <Receptor Rfc="XAXX010101000" Nombre="PUBLICO" DomicilioFiscalReceptor="01000" RegimenFiscalReceptor="616" UsoCFDI="CP01"/>
  <Conceptos><Concepto ClaveProdServ="84111506" Cantidad="1" ClaveUnidad="ACT" Descripcion="Pago" ValorUnitario="0" Importe="0" ObjetoImp="01"><ComplementoConcepto>
    <ie:instEducativas version="1.0" nombreAlumno="Ana" CURP="X" nivelEducativo="Primaria" autRVOE="1" rfcPago="R"/>
  </ComplementoConcepto></Concepto></Conceptos>
  <Complemento><q:Pagos Version="2.0"><q:Totales MontoTotalPagos="10.00"/>
    <q:Pago FechaPago="2024-05-01T10:00:00" FormaDePagoP="03" MonedaP="MXN" Monto="10.00">
      <q:DoctoRelacionado IdDocumento="U" MonedaDR="MXN" NumParcialidad="1" ImpSaldoAnt="10.00" ImpPagado="10.00" ImpSaldoInsoluto="0.00" ObjetoImpDR="01"/>
    </q:Pago></q:Pagos></Complemento>
</Comprobante>)",
         true},
        {"blanks around the equals signs and between the attributes", documento(R"(
  <cfdi:Emisor Rfc = "EKU9003173C9"	Nombre
=
'EMISOR'   RegimenFiscal=  "601" />
  <cfdi:Receptor Rfc="XAXX010101000" Nombre="PUBLICO" DomicilioFiscalReceptor="01000" RegimenFiscalReceptor="616" UsoCFDI="S01"
  ></cfdi:Receptor>)"),
         true},
        {"names of every length and kind of byte", documento(R"(
  <cfdi:Emisor a="1" a.b-c_9="2" ñandú="3" Nombre-de-quince="4" NombreDeDieciseis="5" NombreDeDiecisiete="6" Rfc="EKU9003173C9" Nombre="EMISOR"
      a234567890123456789012345678901="7" a2345678901234567890123456789012="8" a23456789012345678901234567890123="9" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc="XAXX010101000" Nombre="PUBLICO" DomicilioFiscalReceptor="01000" RegimenFiscalReceptor="616" UsoCFDI="S01"
      DomicilioFiscaLReceptor="99999" RegimenFiscaLReceptor="9" NombrE="X" Nombrf="Y" Rfd="Z"/>
  <cfdi:Addenda><cfdi:a234567890 b="1"/><cfdi:a2345678901 b="1"/><cfdi:a23456789012 b="1"/><Ñ.x-y_1/><a/></cfdi:Addenda>)"),
         true},
        {"attributes in any order", documento(R"(
  <cfdi:Receptor UsoCFDI="S01" RegimenFiscalReceptor="616" DomicilioFiscalReceptor="01000" Nombre="PUBLICO" Rfc="XAXX010101000"/>
  <cfdi:Conceptos><cfdi:Concepto ObjetoImp="02" Importe="100.00" ValorUnitario="100.00" Descripcion="Uno" ClaveUnidad="H87" Cantidad="1" ClaveProdServ="01010101">
    <cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Importe="16.00" TasaOCuota="0.160000" TipoFactor="Tasa" Impuesto="002" Base="100.00"/></cfdi:Traslados></cfdi:Impuestos>
  </cfdi:Concepto></cfdi:Conceptos>
  <cfdi:Impuestos TotalImpuestosTrasladados="16.00" TotalImpuestosRetenidos="4.00"><cfdi:Retenciones><cfdi:Retencion Importe="4.00" Impuesto="001"/></cfdi:Retenciones>
    <cfdi:Traslados><cfdi:Traslado Importe="16.00" TasaOCuota="0.160000" TipoFactor="Tasa" Impuesto="002" Base="100.00"/></cfdi:Traslados></cfdi:Impuestos>)"),
         true},
        {"a concept's children and the taxes' lists out of order", documento(R"(
  <cfdi:Emisor Rfc="EKU9003173C9" Nombre="EMISOR" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc="XAXX010101000" Nombre="PUBLICO" DomicilioFiscalReceptor="01000" RegimenFiscalReceptor="616" UsoCFDI="S01"/>
  <cfdi:Conceptos><cfdi:Concepto ClaveProdServ="01010101" Cantidad="1" ClaveUnidad="H87" Descripcion="Uno" ValorUnitario="100.00" Importe="100.00" ObjetoImp="02">
    <cfdi:Parte ClaveProdServ="01010101" Descripcion="P" Cantidad="1"/><cfdi:CuentaPredial Numero="9"/><cfdi:InformacionAduanera NumeroPedimento="1"/>
    <cfdi:Impuestos><cfdi:Retenciones><cfdi:Retencion Base="100.00" Impuesto="001" TipoFactor="Tasa" TasaOCuota="0.040000" Importe="4.00"/></cfdi:Retenciones>
      <cfdi:Traslados><cfdi:Traslado Base="100.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="16.00"/></cfdi:Traslados></cfdi:Impuestos>
  </cfdi:Concepto></cfdi:Conceptos>
  <cfdi:Impuestos TotalImpuestosTrasladados="16.00" TotalImpuestosRetenidos="4.00"><cfdi:Traslados><cfdi:Traslado Base="100.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="16.00"/></cfdi:Traslados>
    <cfdi:Retenciones><cfdi:Retencion Importe="4.00" Impuesto="001"/></cfdi:Retenciones></cfdi:Impuestos>)"),
         false},
        {"complements the string covers and the stamp it skips",
         documento((std::string(kPartes) + R"(
  <cfdi:Complemento>
    <tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" Version="1.1" UUID="U" SelloCFD="S"/>
    <implocal:ImpuestosLocales xmlns:implocal="http://www.sat.gob.mx/implocal" version="1.0" TotaldeRetenciones="0.00" TotaldeTraslados="3.00">
      <implocal:TrasladosLocales ImpLocTrasladado="ISH" TasadeTraslado="3.00" Importe="3.00"/></implocal:ImpuestosLocales>
    <cp:CartaPorte xmlns:cp="http://www.sat.gob.mx/CartaPorte31" IdCCP="CCC" TranspInternac="No" Version="3.1" TotalDistRec="10">
      <cp:Ubicaciones><cp:Ubicacion IDUbicacion="OR000001" RFCRemitenteDestinatario="XAXX010101000" TipoUbicacion="Origen" FechaHoraSalidaLlegada="2024-05-01T10:00:00">
        <cp:Domicilio Pais="MEX" Estado="CMX" CodigoPostal="01000" Calle="Uno &amp; Dos"/></cp:Ubicacion></cp:Ubicaciones>
      <cp:Mercancias NumTotalMercancias=" 1 " UnidadPeso="KGM" PesoBrutoTotal="1.0">
        <cp:Mercancia BienesTransp="10101500" Descripcion="Cosa" Cantidad="1" ClaveUnidad="H87" PesoEnKg="1.0">
          <cp:DocumentacionAduanera TipoDocumento="01"/><cp:CantidadTransporta Cantidad="1" IDOrigen="OR000001" IDDestino="DE000001"/></cp:Mercancia>
        <cp:Autotransporte PermSCT="TPAF01" NumPermisoSCT="1"><cp:IdentificacionVehicular AnioModeloVM="2020" PlacaVM="ABC" ConfigVehicular="C2" PesoBrutoVehicular="1"/>
          <cp:Seguros AseguraRespCivil="A" PolizaRespCivil="P"/></cp:Autotransporte>
      </cp:Mercancias>
      <cp:FiguraTransporte><cp:TiposFigura TipoFigura="01" NombreFigura="Chofer" RFCFigura="XAXX010101000"><cp:PartesTransporte ParteTransporte="PT01"/></cp:TiposFigura></cp:FiguraTransporte>
    </cp:CartaPorte>
  </cfdi:Complemento>
  <cfdi:Addenda><cualquier cosa="x"/></cfdi:Addenda>)")
                       .c_str()),
         true},
        {"a carta porte out of order",
         documento((std::string(kPartes) + R"(
  <cfdi:Complemento><cartaporte20:CartaPorte xmlns:cartaporte20="http://www.sat.gob.mx/CartaPorte20" Version="2.0" TranspInternac="No">
    <cartaporte20:FiguraTransporte><cartaporte20:TiposFigura TipoFigura="01" RFCFigura="XAXX010101000" NombreFigura="Chofer"/></cartaporte20:FiguraTransporte>
    <cartaporte20:Mercancias NumTotalMercancias="1" PesoBrutoTotal="1.0" UnidadPeso="KGM"><cartaporte20:Mercancia BienesTransp="10101500" Descripcion="Cosa" Cantidad="1" ClaveUnidad="H87" PesoEnKg="1.0"/></cartaporte20:Mercancias>
    <cartaporte20:Ubicaciones><cartaporte20:Ubicacion TipoUbicacion="Origen" RFCRemitenteDestinatario="XAXX010101000" FechaHoraSalidaLlegada="2024-05-01T10:00:00"/></cartaporte20:Ubicaciones>
  </cartaporte20:CartaPorte></cfdi:Complemento>)")
                       .c_str()),
         false},
    };
    // The expectations in this loop do not end the test, so one wrong case still lets its other
    // comparisons and the remaining cases run.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QByteArray enOrden;
        // Both answers matter: a wrong false would still give the right string through the next
        // call, and only this line would show that the in-order path had been lost.
        EXPECT_EQ(qv::cfdi::cadena::cadena40EnFlujo(c.xml, enOrden), c.enOrden);
        const QByteArray cadena = CadenaOriginalDeXml(c.xml, cfdi40);
        // Compared as std::string, so that a failure prints the two texts in a readable form.
        EXPECT_EQ(cadena.toStdString(), cadenaDelArbol(c.xml).toStdString());
        if (c.enOrden) {
            // Together with the comparison above, this ties the in-order string to the tree's as
            // well.
            EXPECT_EQ(enOrden.toStdString(), cadena.toStdString());
        }
        const QByteArray sat = cadenaDelSat(c.xml);
        // An empty output skips the comparison, so the test can run on a machine without xsltproc;
        // the comparisons with the tree do not depend on it.
        if (!sat.isEmpty()) {
            EXPECT_EQ(cadena.toStdString(), sat.toStdString());
        }
    }
}

// Refusal covers the whole text, including what adds nothing to the string. The duplicate
// attribute in the Addenda and the bare less-than in the stamp are refused, and so is an unclosed
// element that comes after the parts have already left their order, or after a NumTotalMercancias
// of "uno".
TEST(CadenaEnOrden, ATextThatIsNoXmlIsRefusedWithItsReason) {
    // A std::string, because the cases below join it to literals with +, which two char pointers
    // do not allow.
    const std::string partes = kPartes;
    const struct {
        const char *caso;
        // The empty text is a case too: it has to be refused for having no root, not answered with
        // an empty string.
        QByteArray xml;
        // A piece of the message that tells this reason from the others, often with the name as
        // far as it was read. In Rf#c the name ends at #, so the equals sign is missed after Rf;
        // in cfdi:Emisor#x the element's name ends there, and what is missed is a blank. An
        // unclosed Conceptos is noticed when the root's end tag arrives in place of its own.
        const char *motivo;
    } casos[] = {
        {"empty", "", "no tiene elemento raíz"},
        {"root never closed", QByteArray(kRaiz) + kPartes, "falta la etiqueta de cierre de <cfdi:Comprobante>"},
        {"another element's end tag", documento(R"(<cfdi:Emisor Rfc="A"></cfdi:Receptor>)"),
         "se esperaba </cfdi:Emisor>"},
        {"an attribute twice", documento(R"(<cfdi:Emisor Rfc="A" Nombre="B" Rfc="C"/>)"), "Rfc aparece dos veces"},
        {"an unknown entity", documento(R"(<cfdi:Emisor Nombre="A&nbsp;B"/>)"), "entidad no declarada \"&nbsp;\""},
        {"a bare ampersand", documento(R"(<cfdi:Emisor Nombre="A & B"/>)"), "escríbalo \"&amp;\""},
        {"a reference to no character", documento(R"(<cfdi:Emisor Nombre="A&#0;"/>)"), "referencia de carácter"},
        {"a less-than inside a value", documento(R"(<cfdi:Emisor Nombre="a<b"/>)"), "escríbalo \"&lt;\""},
        {"a value without quotes", documento(R"(<cfdi:Emisor Rfc=ABC/>)"), "debe ir entre comillas"},
        {"attributes run together", documento(R"(<cfdi:Emisor Rfc="A"Nombre="B"/>)"), "falta un blanco"},
        {"a byte no name takes inside an attribute's name", documento(R"(<cfdi:Emisor Rf#c="A"/>)"),
         "se esperaba \"=\" tras el atributo Rf"},
        {"a byte no name takes inside an element's name", documento(R"(<cfdi:Emisor#x Rfc="A"/>)"), "falta un blanco"},
        {"a name of more than a block with a byte no name takes",
         documento(R"(<cfdi:Emisor NombreDeMasDeDieciseis$="A"/>)"), "tras el atributo NombreDeMasDeDieciseis"},
        {"text after the root", documento(kPartes) + "x", "texto después del elemento raíz"},
        {"a second root", documento(kPartes) + "<otro/>", "un solo elemento raíz"},
        {"two dashes inside a comment", documento(R"(<!-- a -- b -->)"), "\"--\" dentro de un comentario"},
        {"an unclosed CDATA section", documento(R"(<cfdi:Conceptos><![CDATA[ x </cfdi:Conceptos>)"),
         "CDATA sin cerrar"},
        {"a late XML declaration", "<!-- x --><?xml version=\"1.0\"?>" + documento(kPartes),
         "solo puede ir al principio"},
        {"inside the addenda the string skips",
         documento((partes + R"(<cfdi:Addenda><x a="1" a="2"/></cfdi:Addenda>)").c_str()), "a aparece dos veces"},
        {"inside the stamp the string skips",
         documento((partes +
                    R"(<cfdi:Complemento><tfd:TimbreFiscalDigital xmlns:tfd="t" SelloCFD="a<b"/></cfdi:Complemento>)")
                       .c_str()),
         "escríbalo \"&lt;\""},
        {"later in a document out of order",
         documento(R"(<cfdi:Receptor Rfc="B"/><cfdi:Emisor Rfc="A"/><cfdi:Conceptos>)"),
         "se esperaba </cfdi:Conceptos>"},
        {"later than a whole number that is not one",
         documento(
             (partes + R"(<cfdi:Complemento><c:CartaPorte xmlns:c="http://www.sat.gob.mx/CartaPorte20" Version="2.0">
             <c:Mercancias NumTotalMercancias="uno"/></c:CartaPorte></cfdi:Complemento><cfdi:Addenda>)")
                 .c_str()),
         "se esperaba </cfdi:Addenda>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Only ECFDError counts as a refusal. Any other exception leaves the test body, and
        // GoogleTest reports it as a failure.
        try {
            const QByteArray cadena = CadenaOriginalDeXml(c.xml, cfdi40);
            // Reached only if no exception was thrown; the string is printed to show what was made
            // of the broken text.
            ADD_FAILURE() << "gave a string: " << cadena.toStdString();
        } catch (const ECFDError &e) {
            // The message is checked in three pieces: the opening shared by these refusals, the
            // reason of this case, and a position. The line number itself is not compared, so a
            // case may be laid out anew without touching its expectation.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("El XML del comprobante no es válido: "))) << e.what();
            // The literals hold UTF-8 with accented letters, as in "raíz", so they are converted
            // explicitly before the search.
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.motivo))) << e.what();
            EXPECT_TRUE(e.text().contains(QStringLiteral("(línea "))) << e.what();
        }
    }
}

// A text cut anywhere before the root's end tag is no document: refused,
// whatever part of a tag, a value, a reference or a comment the cut falls in.
TEST(CadenaEnOrden, EveryCutOfADocumentIsRefused) {
    const QDir muestras(satPath(QStringLiteral("samples")));
    QStringList rutas;
    for (const QString &n : muestras.entryList({QStringLiteral("*40*.xml")}, QDir::Files, QDir::Name))
        rutas << muestras.filePath(n);
    // One fixture joins the samples, so the list holds at least this path even if the samples
    // folder gives none.
    rutas << fixturePath(QStringLiteral("cadena/40-espacios.xml"));
    for (const QString &ruta : rutas) {
        SCOPED_TRACE(ruta.toStdString());
        const QByteArray xml = readFile(ruta);
        // The cuts stay short of the last >, which has to be the one that closes the root. A
        // sample with a comment after its root would break this: a cut inside that comment would
        // leave the root already closed.
        const qsizetype cierre = xml.lastIndexOf('>');
        // lastIndexOf gives -1 when there is no >, and the loop would then make no cut and the
        // counts would agree at 0.
        ASSERT_GT(cierre, 0);
        // Counted per file and compared once at the end, so a reader that accepts many cuts gives
        // one failure for the file and not one for each length.
        int rechazos = 0, cortes = 0;
        // The step is 1 plus the remainder by 41, so it runs from 1 to 41 and always moves on. The
        // lengths begin 0, 1, 3, 7, 15, 31, 63, 86, 91: 63 leaves 22, a step of 23. Uneven steps
        // let the cuts fall at varied places without parsing the file once per byte. The first cut
        // is the empty text, and the longest possible one lacks the last > and the byte before it.
        for (qsizetype largo = 0; largo < cierre; largo += 1 + largo % 41) {
            ++cortes;
            try {
                (void)CadenaOriginalDeXml(xml.left(largo), cfdi40);
            } catch (const ECFDError &e) {
                // The comparison adds 1 or 0. An error with another opening adds nothing, and
                // neither does a cut that gives a string, so either one leaves this count below
                // cortes.
                rechazos += e.text().startsWith(QStringLiteral("El XML del comprobante no es válido: "));
            }
        }
        EXPECT_EQ(rechazos, cortes);
    }
}
