// The demo stamping service through the stamping client, as the windows
// reach it: what it stamps, what it refuses and with which code, and what it
// remembers across a restart.
#include "tools/pacdemo/ServicioTimbradoDemo.h"

#include "cfdi/CadenaOriginal.h"
#include "cfdi/ClientePAC.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/PrivateKey.h"
#include "tests/support/CasosReglasCfdi.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <pugixml.hpp>

using namespace qv;

namespace {

// A small income CFDI 4.0 of the demo company; %1 the date, %2 the issuer.
const char *const Plantilla =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xsi:schemaLocation="http://www.sat.gob.mx/cfd/4 http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd" )"
    R"(Version="4.0" Serie="A" Folio="%3" Fecha="%1" Sello="" FormaPago="01" NoCertificado="" Certificado="" )"
    R"(SubTotal="1000.00" Moneda="MXN" Total="1160.00" TipoDeComprobante="I" Exportacion="01" MetodoPago="PUE" )"
    R"(LugarExpedicion="42501">)"
    R"(<cfdi:Emisor Rfc="%2" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>)"
    R"(<cfdi:Receptor Rfc="MCI7306249Y1" Nombre="MUNICIPIO DE CUAUTITLAN IZCALLI" DomicilioFiscalReceptor="54700" )"
    R"(RegimenFiscalReceptor="603" UsoCFDI="G03"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto ClaveProdServ="86121501" Cantidad="1" ClaveUnidad="E48" )"
    R"(Descripcion="Colegiatura" ValorUnitario="1000.00" Importe="1000.00" ObjetoImp="02"><cfdi:Impuestos>)"
    R"(<cfdi:Traslados><cfdi:Traslado Base="1000.00" Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" )"
    R"(Importe="160.00"/></cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto></cfdi:Conceptos>)"
    R"(<cfdi:Impuestos TotalImpuestosTrasladados="160.00"><cfdi:Traslados><cfdi:Traslado Base="1000.00" )"
    R"(Impuesto="002" TipoFactor="Tasa" TasaOCuota="0.160000" Importe="160.00"/></cfdi:Traslados>)"
    R"(</cfdi:Impuestos></cfdi:Comprobante>)";

// What one test document differs in from the template. It stays an aggregate so that a case can
// name just what it changes, as in {.folio = 2, .relacionado = original}; designated initializers
// must follow the order of declaration, so moving a field can stop the cases below from compiling.
struct Documento {
    QString fecha = QStringLiteral("2026-06-15T10:00:00");
    // Goes into the Emisor's Rfc before sealing, while the certificate stays the demo company's.
    // Another value therefore gives a seal that holds but belongs to someone else.
    QString emisor = QStringLiteral("EKU9003173C9");
    // Another folio makes another document for the service; the same one sent again would get its
    // earlier stamp back.
    int folio = 1;
    // After sealing: a change the seal does not cover, or one the schema refuses.
    QString cambio{}, por{};
    // A CFDI this one relates (CfdiRelacionados, type 04), sealed with it.
    QString relacionado{};
};

// An unsealed document sealed with the demo company's SAT test certificate.
QByteArray sella(const QByteArray &base) {
    const test::SatCsd csd = test::satCsd();
    const crypto::Certificate cer = crypto::Certificate::fromDer(test::readFile(csd.cer));
    // The SAT hands out the key as encrypted PKCS#8, so its password is needed before anything can
    // be sealed.
    const crypto::PrivateKey llave =
        crypto::PrivateKey::fromEncryptedPkcs8(test::readFile(csd.key), csd.password.toUtf8());
    // The certificate's data goes in before the original string is computed, because NoCertificado
    // is part of that string; filled in later, it would break the seal. The base must already
    // carry both attributes, even empty: pugixml's set_value on an absent attribute does nothing.
    pugi::xml_document doc;
    doc.load_buffer(base.constData(), size_t(base.size()));
    pugi::xml_node c = doc.document_element();
    c.attribute("NoCertificado").set_value(cer.serialText().toUtf8().constData());
    c.attribute("Certificado").set_value(cer.base64Body().constData());
    std::ostringstream s;
    // Raw format adds no indentation or line breaks, and attributes come out in double quotes,
    // which the text replacements here and in sellado() count on.
    doc.save(s, "", pugi::format_raw);
    const QByteArray sinSello = QByteArray::fromStdString(s.str());
    const QString sello = SellarCadena(CadenaOriginalDeXml(sinSello, cfdi40), llave, tdSHA256);
    QByteArray xml = sinSello;
    // The seal is not part of the original string, so writing it in afterwards leaves the sealed
    // string as it was. The replacement looks for the empty attribute exactly, so a base that
    // already bears a seal would keep the old one.
    xml.replace("Sello=\"\"", "Sello=\"" + sello.toLatin1() + '"');
    return xml;
}

// The template's document sealed, then changed as the case says.
QByteArray sellado(const Documento &d) {
    // The first arg() fills %1 and %2 in one pass and leaves %3, which the second fills with the
    // folio as the lowest marker left.
    QByteArray base = QString::fromUtf8(Plantilla).arg(d.fecha, d.emisor).arg(d.folio).toUtf8();
    // The schema wants CfdiRelacionados ahead of Emisor, so it is inserted right before that tag,
    // and before sealing, so that the seal covers the relation.
    if (!d.relacionado.isEmpty())
        base.replace("<cfdi:Emisor ", "<cfdi:CfdiRelacionados TipoRelacion=\"04\"><cfdi:CfdiRelacionado UUID=\"" +
                                          d.relacionado.toLatin1() + "\"/></cfdi:CfdiRelacionados><cfdi:Emisor ");
    QByteArray xml = sella(base);
    // Works on the sealed text, so the seal is not computed again. The text sought must match the
    // serialized XML exactly: if it is not found, the document stays valid and a case that expects
    // a refusal fails.
    if (!d.cambio.isEmpty()) xml.replace(d.cambio.toUtf8(), d.por.toUtf8());
    return xml;
}

// The service's clock in these tests: two hours after the documents' date.
const QDateTime kAhora(QDate(2026, 6, 15), QTime(12, 0, 0));

// The clock is a function that returns its own copy of the given time, so the service sees a fixed
// hour for as long as it lives. Two services given the same folder share what was stamped and
// cancelled, which is how the tests imitate a restart.
pacdemo::OpcionesServicio opciones(const QString &carpeta, const QDateTime &ahora = kAhora) {
    return {carpeta, 0, [ahora] { return ahora; }};
}

// The client's settings as name=value texts. The address is asked of the service passed in, so the
// list is built again for each call and still fits after a restart has replaced the service. The
// last two entries serve cancellation: reason 02 needs no replacement, reason 01 does.
QStringList ajustes(const pacdemo::ServicioTimbradoDemo &s, const QString &motivo = QStringLiteral("02"),
                    const QString &sustituto = QString()) {
    return {QStringLiteral("urlTimbrado=") + s.url(),
            QStringLiteral("urlCancelado=") + s.url(),
            QStringLiteral("userId=DEMO"),
            QStringLiteral("userPass=DEMO"),
            QStringLiteral("emisorRFC=EKU9003173C9"),
            QStringLiteral("motivo=") + motivo,
            QStringLiteral("uuidSustituto=") + sustituto};
}

// The tests read the returned list through ValorDeLista; the three strings are there because the
// call requires them and are dropped.
QStringList timbra(const pacdemo::ServicioTimbradoDemo &s, const QByteArray &xml) {
    QString respuesta, peticion, base64;
    return TimbrarCFDI(QString::fromUtf8(xml), ajustes(s), respuesta, peticion, base64);
}

// Each test gets a new fixture, hence an empty folder and a service with no earlier stamps. The
// folder is declared first because members are built in that order and destroyed in reverse: the
// service ends before its folder is deleted.
class ServicioTimbrado : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    std::unique_ptr<pacdemo::ServicioTimbradoDemo> servicio =
        std::make_unique<pacdemo::ServicioTimbradoDemo>(opciones(carpeta.path()));
};

}  // namespace

TEST_F(ServicioTimbrado, StampsASealedDocumentWithItsOwnVerifiableSeal) {
    const QStringList r = timbra(*servicio, sellado({}));
    const QString uuid = ValorDeLista(r, QStringLiteral("uuid"));
    // A UUID in text is 32 hexadecimal digits and 4 hyphens. Without it there is no stamped XML to
    // look into, so the test stops here.
    ASSERT_EQ(uuid.size(), 36) << r.join(u'\n').toStdString();
    const QByteArray xml = QByteArray::fromBase64(ValorDeLista(r, QStringLiteral("xmlb64")).toLatin1());

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    // Searched by local name, so the prefix the stamp uses does not matter.
    const pugi::xml_node tfd = doc.select_node("//*[local-name()='TimbreFiscalDigital']").node();
    ASSERT_TRUE(tfd);
    EXPECT_EQ(QString::fromUtf8(tfd.attribute("UUID").value()), uuid);
    EXPECT_STREQ(tfd.attribute("RfcProvCertif").value(), pacdemo::RfcProveedor);
    // The stamp repeats the document's seal, which ties it to this document and no other.
    EXPECT_STREQ(tfd.attribute("SelloCFD").value(), doc.document_element().attribute("Sello").value());
    // The service's own certificate is read as PEM from the path it reports, unlike the SAT's test
    // certificate, which is DER. The number in the stamp and the SelloSAT are both checked against
    // it.
    const crypto::Certificate propio = crypto::Certificate::fromPem(test::readFile(servicio->rutaCertificado()));
    EXPECT_EQ(QString::fromUtf8(tfd.attribute("NoCertificadoSAT").value()), propio.serialText());
    EXPECT_TRUE(VerificarSello(CadenaOriginalTimbre(tfd, cfdi40), QString::fromUtf8(tfd.attribute("SelloSAT").value()),
                               propio, tdSHA256));
    // The issuer's seal still holds over the stamped document, which keeps the schema.
    const crypto::Certificate emisor = crypto::Certificate::fromDer(test::readFile(test::satCsd().cer));
    EXPECT_TRUE(VerificarSello(CadenaOriginalDeXml(xml, cfdi40),
                               QString::fromUtf8(doc.document_element().attribute("Sello").value()), emisor, tdSHA256));
    // The schema check depends on an outside tool; where it is not found, this part is passed over
    // and does not fail.
    const test::ToolResult v = test::validateXml(xml, QStringLiteral("cfdi40-with-complements.xsd"));
    if (v.found) {
        EXPECT_EQ(v.exitCode, 0) << v.output().toStdString();
    }
}

TEST_F(ServicioTimbrado, RefusesWhatAProviderRefusesWithItsCode) {
    // Each case spoils the default document in one way, and the code shows which check speaks
    // first. Exportacion "09" also breaks the seal, yet the schema's code is expected. The date of
    // June 2027 is also later than the service's clock, yet the certificate's expiry is what is
    // reported. The other issuer is written before sealing, so that seal holds and just the
    // taxpayer differs.
    const struct Caso {
        const char *nombre;
        Documento documento;
        const char *codigo;
    } casos[] = {
        {"seal over other values",
         {.cambio = "Total=\"1160.00\"", .por = "Total=\"1161.00\""},
         pacdemo::codigo::SelloInvalido},
        {"outside the schema",
         {.cambio = "Exportacion=\"01\"", .por = "Exportacion=\"09\""},
         pacdemo::codigo::XmlMalFormado},
        {"certificate expired at its date",
         {.fecha = QStringLiteral("2027-06-01T10:00:00")},
         pacdemo::codigo::FueraDeVigencia},
        {"certificate of another taxpayer",
         {.emisor = QStringLiteral("AAA010101AAA")},
         pacdemo::codigo::SelloNoCorrespondeEmisor},
    };
    for (const Caso &k : casos) {
        const QStringList r = timbra(*servicio, sellado(k.documento));
        EXPECT_EQ(ValorDeLista(r, QStringLiteral("code")), QLatin1String(k.codigo)) << k.nombre;
        EXPECT_FALSE(ValorDeLista(r, QStringLiteral("message")).isEmpty()) << k.nombre;
        EXPECT_TRUE(ValorDeLista(r, QStringLiteral("uuid")).isEmpty()) << k.nombre;
    }
}

// A document sent again gets its earlier stamp back (307), even after a restart.
TEST_F(ServicioTimbrado, ADocumentStampedBeforeGetsItsEarlierStamp) {
    // Sealed once and sent twice, so the service receives the same document both times.
    const QByteArray xml = sellado({});
    const QString uuid = ValorDeLista(timbra(*servicio, xml), QStringLiteral("uuid"));
    ASSERT_FALSE(uuid.isEmpty());
    // The new service is built over the same folder before the old one is destroyed by the
    // assignment. What it knows of the earlier stamp comes from that folder.
    servicio = std::make_unique<pacdemo::ServicioTimbradoDemo>(opciones(carpeta.path()));
    const QStringList r = timbra(*servicio, xml);
    EXPECT_EQ(ValorDeLista(r, QStringLiteral("uuid")), uuid);
    EXPECT_EQ(ValorDeLista(r, QStringLiteral("previo")), QStringLiteral("true"));
    // Another document is a new stamp.
    EXPECT_NE(ValorDeLista(timbra(*servicio, sellado({.folio = 2})), QStringLiteral("uuid")), uuid);
}

TEST_F(ServicioTimbrado, CancelThenStatusSaysCancelledAcrossARestart) {
    const QString uuid = ValorDeLista(timbra(*servicio, sellado({})), QStringLiteral("uuid"));
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_EQ(ValorDeLista(ConsultarEstatusCFDI(uuid, ajustes(*servicio)), QStringLiteral("estado")),
              QStringLiteral("Vigente"));
    EXPECT_EQ(ValorDeLista(CancelarCFDI(uuid, ajustes(*servicio)), QStringLiteral("message")),
              QStringLiteral("CFDI cancelado."));

    servicio = std::make_unique<pacdemo::ServicioTimbradoDemo>(opciones(carpeta.path()));
    // Asked of the new service, so the cancellation must have been kept on disk.
    const QStringList estatus = ConsultarEstatusCFDI(uuid, ajustes(*servicio));
    EXPECT_EQ(ValorDeLista(estatus, QStringLiteral("estado")), QStringLiteral("Cancelado"));
    EXPECT_EQ(ValorDeLista(estatus, QStringLiteral("estatusCancelacion")), QStringLiteral("Cancelado sin aceptación"));
    // A second cancellation is answered with 202 and does not count as a new one.
    EXPECT_EQ(ValorDeLista(CancelarCFDI(uuid, ajustes(*servicio)), QStringLiteral("code")), QStringLiteral("202"));
    EXPECT_EQ(
        ValorDeLista(ConsultarEstatusCFDI(QStringLiteral("00000000-0000-0000-0000-000000000000"), ajustes(*servicio)),
                     QStringLiteral("estado")),
        QStringLiteral("No Encontrado"));
    EXPECT_EQ(ValorDeLista(PeticionesPendientesReceptor(ajustes(*servicio)), QStringLiteral("Number")),
              QStringLiteral("0"));
}

// As the SAT does: a CFDI that documents in force relate is not cancellable
// until they are cancelled (its status says so), and reason 01 needs the UUID
// of the CFDI that replaces it, which relates it without keeping it.
TEST_F(ServicioTimbrado, ACfdiWithRelatedDocumentsInForceIsNotCancellable) {
    const QString original = ValorDeLista(timbra(*servicio, sellado({})), QStringLiteral("uuid"));
    ASSERT_FALSE(original.isEmpty());
    // Two documents relate the original: the one that will replace it, and another that must be
    // cancelled before the original can be.
    const QString sustituto =
        ValorDeLista(timbra(*servicio, sellado({.folio = 2, .relacionado = original})), QStringLiteral("uuid"));
    const QString otro =
        ValorDeLista(timbra(*servicio, sellado({.folio = 3, .relacionado = original})), QStringLiteral("uuid"));
    ASSERT_FALSE(sustituto.isEmpty());
    ASSERT_FALSE(otro.isEmpty());

    const QStringList relacionado = CancelarCFDI(original, ajustes(*servicio));
    EXPECT_EQ(ValorDeLista(relacionado, QStringLiteral("code")), QLatin1String(pacdemo::codigo::NoCancelable));
    EXPECT_TRUE(ValorDeLista(relacionado, QStringLiteral("message")).startsWith(QStringLiteral("No cancelable")));
    // The refusal leaves the CFDI in force, and its status already announces that it cannot be
    // cancelled.
    const QStringList estatus = ConsultarEstatusCFDI(original, ajustes(*servicio));
    EXPECT_EQ(ValorDeLista(estatus, QStringLiteral("estado")), QStringLiteral("Vigente"));
    EXPECT_EQ(ValorDeLista(estatus, QStringLiteral("esCancelable")), QStringLiteral("No cancelable"));

    // Reason 01 without a replacement gets its own code although both related documents are still
    // in force: the missing UUID is reported ahead of the relation.
    const QStringList sinFolio = CancelarCFDI(original, ajustes(*servicio, QStringLiteral("01")));
    EXPECT_EQ(ValorDeLista(sinFolio, QStringLiteral("code")), QLatin1String(pacdemo::codigo::FaltaFolioSustitucion));

    // Still kept by the other document while it is in force, even by reason 01.
    EXPECT_EQ(ValorDeLista(CancelarCFDI(original, ajustes(*servicio, QStringLiteral("01"), sustituto)),
                           QStringLiteral("code")),
              QLatin1String(pacdemo::codigo::NoCancelable));
    // Nothing relates this one, so plain reason 02 is enough.
    EXPECT_EQ(ValorDeLista(CancelarCFDI(otro, ajustes(*servicio)), QStringLiteral("message")),
              QStringLiteral("CFDI cancelado."));
    // Only the replacing document relates it now: reason 01 naming it cancels.
    EXPECT_EQ(ValorDeLista(CancelarCFDI(original, ajustes(*servicio, QStringLiteral("01"), sustituto)),
                           QStringLiteral("message")),
              QStringLiteral("CFDI cancelado."));
    EXPECT_EQ(ValorDeLista(ConsultarEstatusCFDI(original, ajustes(*servicio)), QStringLiteral("estado")),
              QStringLiteral("Cancelado"));
}

// A document dated more than 72 hours before the stamp, or after it, is
// refused with 401; within them it is stamped, and the stamp bears the
// service's clock.
TEST(ServicioTimbradoReloj, StampsWithin72HoursOfTheDocumentsDateOnly) {
    // Must equal the default date of Documento, since the cases place the clock by its distance
    // from it. 72 hours are 259,200 seconds, so one second less is 71:59:59.
    const QDateTime fecha(QDate(2026, 6, 15), QTime(10, 0, 0));
    const struct Caso {
        const char *nombre;
        QDateTime ahora;
        bool timbra;
    } casos[] = {
        {"two hours later", fecha.addSecs(2 * 3600), true},
        {"71:59:59 later", fecha.addSecs(72 * 3600 - 1), true},
        {"72:00:01 later", fecha.addSecs(72 * 3600 + 1), false},
        {"a minute before", fecha.addSecs(-60), false},
    };
    for (const Caso &k : casos) {
        // A new folder for each case: with a shared one, the same document would get its earlier
        // stamp back and its date would not be judged again.
        QTemporaryDir carpeta;
        pacdemo::ServicioTimbradoDemo servicio(opciones(carpeta.path(), k.ahora));
        const QStringList r = timbra(servicio, sellado({}));
        if (k.timbra) {
            EXPECT_EQ(ValorDeLista(r, QStringLiteral("uuid")).size(), 36) << k.nombre << r.join(u'\n').toStdString();
            const QByteArray xml = QByteArray::fromBase64(ValorDeLista(r, QStringLiteral("xmlb64")).toLatin1());
            // The first case must bear 2026-06-15T12:00:00, the service's hour and not the
            // document's 10:00.
            EXPECT_TRUE(xml.contains("FechaTimbrado=\"" + k.ahora.toString(Qt::ISODate).toLatin1() + '"')) << k.nombre;
        } else {
            EXPECT_EQ(ValorDeLista(r, QStringLiteral("code")), QLatin1String(pacdemo::codigo::FechaFueraDeRango))
                << k.nombre;
            EXPECT_TRUE(ValorDeLista(r, QStringLiteral("uuid")).isEmpty()) << k.nombre;
        }
    }
}

// Every rule case the schema lets through is refused with the rule's own key,
// as a provider answers; the hand-written documents are stamped.
TEST_F(ServicioTimbrado, RefusesEachBrokenRuleWithTheSatKey) {
    // The unbroken documents go first: once they are stamped, a refusal below can be put down to
    // the rule its case breaks.
    for (const test::BaseCfdi base : {test::BaseCfdi::Ingreso, test::BaseCfdi::Pago, test::BaseCfdi::Global}) {
        const QStringList r = timbra(*servicio, sella(test::documentoBase(base)));
        EXPECT_EQ(ValorDeLista(r, QStringLiteral("uuid")).size(), 36) << int(base) << r.join(u'\n').toStdString();
    }
    int vistos = 0;
    for (const test::CasoRegla &caso : test::casosReglas()) {
        // A case that fails the schema would be refused with the schema's code before its rule was
        // reached.
        if (!caso.cumpleEsquema) continue;
        ++vistos;
        // Sealed after the rule is broken, so the seal holds and cannot be the cause of the
        // refusal.
        const QStringList r = timbra(*servicio, sella(test::documentoDelCaso(caso)));
        EXPECT_EQ(ValorDeLista(r, QStringLiteral("code")), QLatin1String(caso.clave))
            << ValorDeLista(r, QStringLiteral("message")).toStdString();
        EXPECT_TRUE(
            ValorDeLista(r, QStringLiteral("message")).contains(QLatin1String(caso.clave) + QStringLiteral(" (")))
            << caso.clave;
        EXPECT_TRUE(ValorDeLista(r, QStringLiteral("uuid")).isEmpty()) << caso.clave;
    }
    // Keeps the loop from passing with few or no cases, should the list shrink or the schema flag
    // exclude most of them; at least 41 must have run.
    EXPECT_GT(vistos, 40);
}
