// The stamping provider client against a small server of the test's own.

#include "tests/support/ServidorPrueba.h"
#include "cfdi/CFDError.h"
#include "cfdi/ClientePAC.h"
#include "platform/net/HttpClient.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <QElapsedTimer>

#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <thread>

using prueba::PeticionHttp;
using prueba::RespuestaHttp;
using prueba::ServidorPrueba;

namespace {

// The smallest stamped document the client can read: a comprobante whose Complemento holds a
// TimbreFiscalDigital in the SAT's stamp namespace. The tests expect the "uuid" line to come from
// its UUID attribute. The text is plain ASCII, so comparing it through fromLatin1 loses nothing.
const char kTimbrado[] =
    R"(<?xml version="1.0" encoding="UTF-8"?><cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" Version="4.0">)"
    R"(<cfdi:Complemento><tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" Version="1.1" )"
    R"(UUID="5FB2822E-396D-4725-8521-CDC4BDD20CCF"/></cfdi:Complemento></cfdi:Comprobante>)";

// The body goes in unescaped, so callers pass ready XML, and several sibling elements are allowed.
// Only the envelope's namespace marks the answer as SOAP 1.2, where a fault is read from
// Code/Value and Reason/Text.
QByteArray soap12(const QByteArray &cuerpo) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope">)"
           R"(<env:Body>)" +
           cuerpo + "</env:Body></env:Envelope>";
}

// The SOAP 1.1 counterpart: a fault here has faultcode and faultstring, both without a namespace.
QByteArray soap11(const QByteArray &cuerpo) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
           R"(<SOAP-ENV:Body>)" +
           cuerpo + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The false in third place makes the server answer; the time-out test sets it to true to keep the
// client waiting.
RespuestaHttp responder(const QByteArray &cuerpo, int estado = 200) {
    return {estado, cuerpo, false};
}

// The client takes its settings as "name=value" lines. The three generar flags are spelled three
// ways (true, TRUE, false), so one stamp shows what is sent as given and what is handed back to
// the caller.
QStringList configuracionTimbrado(const QString &url) {
    return {QStringLiteral("emisorRFC=EKU9003173C9"),
            QStringLiteral("urlTimbrado=") + url,
            QStringLiteral("userPass=b9ec2afa3361a59af4b4d102d3f704eabdf097d4"),
            QStringLiteral("userId=UsuarioPruebasWS"),
            QStringLiteral("generarPDF=true"),
            QStringLiteral("generarTXT=TRUE"),
            QStringLiteral("generarCBB=false")};
}

// Sets an environment variable for one scope.
class Entorno {
public:
    // The old value is read in the initializer list, which runs before the body overwrites the
    // variable.
    Entorno(const char *nombre, const QByteArray &valor) : nombre_(nombre), anterior_(qgetenv(nombre)) {
        qputenv(nombre, valor);
    }
    // qgetenv gives a null array for a variable that was not set. That case has to remove the
    // variable, since putting back an empty value would leave it defined for the tests that
    // follow.
    ~Entorno() {
        if (anterior_.isNull())
            qunsetenv(nombre_);
        else
            qputenv(nombre_, anterior_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char *nombre_;
    QByteArray anterior_;
};

}  // namespace

// Checks one stamp from both ends: what the caller gets back and what the server received. The
// same expected request is compared with its credentials masked on the caller's side and in clear
// on the server's.
TEST(ClientePAC, StampSendsTheSoap12RequestAndReadsTheStampedDocument) {
    ServidorPrueba servidor([](const PeticionHttp &) {
        return responder(soap12("<ns1:requestTimbrarCFDIResponse><return><xml>" + QByteArray(kTimbrado).toBase64() +
                                "</xml><pdf>UERG</pdf><txt>VFhU</txt>"
                                "<code>200</code></return></ns1:requestTimbrarCFDIResponse>"));
    });
    // The carta porte 2.0 element repeats the root's declaration: sent on the root only.
    const QString documento = QStringLiteral(
        R"(<cfdi:Comprobante xmlns:cartaporte20="http://www.sat.gob.mx/CartaPorte20" Version="4.0"><cfdi:Complemento>)"
        R"(<cartaporte20:CartaPorte xmlns:cartaporte20="http://www.sat.gob.mx/CartaPorte20" Version="2.0"/>)"
        R"(</cfdi:Complemento></cfdi:Comprobante>)");
    // Filled by the call: the raw answer, the request with its credentials masked, and the
    // document as sent, in base64.
    QString respuesta, peticion, base64;
    const QStringList r = TimbrarCFDI(documento, configuracionTimbrado(servidor.url()), respuesta, peticion, base64);

    // The comparison covers the order of the lines too. The provider's base64 for the document and
    // the PDF is passed on unchanged.
    EXPECT_EQ(r, (QStringList{QStringLiteral("xmlb64=") + QString::fromLatin1(QByteArray(kTimbrado).toBase64()),
                              QStringLiteral("uuid=5FB2822E-396D-4725-8521-CDC4BDD20CCF"),
                              QStringLiteral("pdfb64=UERG")}));  // "TRUE" is not "true": no txtb64
    EXPECT_EQ(DecodificarBase64(ValorDeLista(r, QStringLiteral("xmlb64"))), QString::fromLatin1(kTimbrado));

    // Only the repeated declaration is cut out of the text. The blank before it and the blank
    // after it both stay, hence the two blanks before Version.
    const QString enviado = DecodificarBase64(base64);
    EXPECT_EQ(
        enviado,
        QStringLiteral(
            R"(<cfdi:Comprobante xmlns:cartaporte20="http://www.sat.gob.mx/CartaPorte20" Version="4.0"><cfdi:Complemento>)"
            R"(<cartaporte20:CartaPorte  Version="2.0"/></cfdi:Complemento></cfdi:Comprobante>)"));

    // %1, the namespace of ns1, is the very address called, and %2 is the document in base64. The
    // fields keep the client's own order: generarTXT comes before generarPDF although the
    // configuration lists them the other way round. The flags are written as configured, so "TRUE"
    // goes out in capitals.
    const QString esperada =
        QStringLiteral(
            R"(<?xml version="1.0" encoding="UTF-8"?><env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope" )"
            R"(xmlns:ns1="%1" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
            R"(xmlns:enc="http://www.w3.org/2003/05/soap-encoding"><env:Body><ns1:requestTimbrarCFDI )"
            R"(env:encodingStyle="http://www.w3.org/2003/05/soap-encoding"><param0 xsi:type="enc:Struct">)"
            R"(<UserPass xsi:type="xsd:string">b9ec2afa3361a59af4b4d102d3f704eabdf097d4</UserPass>)"
            R"(<UserID xsi:type="xsd:string">UsuarioPruebasWS</UserID><emisorRFC xsi:type="xsd:string">EKU9003173C9</emisorRFC>)"
            R"(<text2CFDI xsi:type="xsd:string">%2</text2CFDI><generarTXT xsi:type="xsd:boolean">TRUE</generarTXT>)"
            R"(<generarPDF xsi:type="xsd:boolean">true</generarPDF><generarCBB xsi:type="xsd:boolean">false</generarCBB>)"
            R"(</param0></ns1:requestTimbrarCFDI></env:Body></env:Envelope>)")
            .arg(servidor.url(), base64);
    // The caller gets the request without the provider's credentials.
    EXPECT_EQ(peticion, OcultarCredenciales(esperada));
    // The equality above masks its expected text with OcultarCredenciales itself, so it would hold
    // even if that function masked nothing. These checks on the literal values prove that the
    // credentials are gone.
    EXPECT_FALSE(peticion.contains(QStringLiteral("b9ec2afa3361a59af4b4d102d3f704eabdf097d4")));
    EXPECT_FALSE(peticion.contains(QStringLiteral("UsuarioPruebasWS")));
    // The mask has a fixed length: a password of 40 characters and a user of 16 both become eight
    // asterisks, so the length is not revealed either.
    EXPECT_TRUE(peticion.contains(QStringLiteral(R"(<UserPass xsi:type="xsd:string">********</UserPass>)")));
    EXPECT_TRUE(peticion.contains(QStringLiteral(R"(<UserID xsi:type="xsd:string">********</UserID>)")));

    const QList<PeticionHttp> recibidas = servidor.peticiones();
    // Must stop the test on failure, because the checks below index the first request.
    ASSERT_EQ(recibidas.size(), 1);
    EXPECT_EQ(recibidas[0].metodo, "POST");
    EXPECT_EQ(recibidas[0].ruta, "/timbrado/soap");
    EXPECT_EQ(recibidas[0].encabezado("Content-Type"), "text/xml; charset=utf-8");
    // The SOAPAction header carries the service address, without quotes around it.
    EXPECT_EQ(recibidas[0].encabezado("SOAPAction"), servidor.url().toUtf8());
    // The body on the wire has the real credentials; masking applies only to the copy given to the
    // caller.
    EXPECT_EQ(QString::fromUtf8(recibidas[0].cuerpo), esperada);
    EXPECT_TRUE(respuesta.contains(QStringLiteral("<xml>")));
}

// The first argument of TimbrarCFDI may be a file name or the document itself. When a file of that
// name exists its bytes are sent; otherwise the argument is taken as the text to stamp. A name
// with no file behind it therefore raises no error here, and the name itself is what gets encoded.
TEST(ClientePAC, StampOfAFileSendsItsBytesAndOfAMissingNameSendsTheName) {
    // The pdf element is present because the configuration asks for it with "true". No txt element
    // is needed, since "TRUE" does not count as asking.
    ServidorPrueba servidor([](const PeticionHttp &) { return responder(soap12("<xml></xml><pdf></pdf>")); });
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("F1 (Sin Timbrar).xml"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte order mark and the two-byte ñ would show any detour through text: the file has to
    // travel byte for byte.
    f.write("\xEF\xBB\xBF<a>ñ</a>");
    // Closing flushes QFile's buffer; without it the client could read an empty file.
    f.close();

    QString respuesta, peticion, base64;
    const QStringList r = TimbrarCFDI(archivo, configuracionTimbrado(servidor.url()), respuesta, peticion, base64);
    // Compared as bytes, because decoding to text could drop the byte order mark.
    EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()), QByteArray("\xEF\xBB\xBF<a>ñ</a>"));
    // An empty "xml" answer: no stamped document, so no UUID either.
    EXPECT_EQ(r.mid(0, 2), (QStringList{QStringLiteral("xmlb64="), QStringLiteral("uuid=")}));

    TimbrarCFDI(dir.filePath(QStringLiteral("no existe.xml")), configuracionTimbrado(servidor.url()), respuesta,
                peticion, base64);
    EXPECT_EQ(DecodificarBase64(base64), dir.filePath(QStringLiteral("no existe.xml")));
}

TEST(ClientePAC, ValuesAreEscapedInsideTheRequest) {
    ServidorPrueba servidor([](const PeticionHttp &) { return responder(soap11("<Message>ok</Message>")); });
    // Holds the five characters XML reserves, and a closing tag of its own field. Written without
    // escaping, it would end UserPass early and open an element x.
    const QString clave = QStringLiteral(R"(a&b<c>"d'</UserPass><x>)");
    const QStringList configuracion{QStringLiteral("urlCancelado=") + servidor.url(),
                                    QStringLiteral("userPass=") + clave, QStringLiteral("userId=u"),
                                    QStringLiteral("emisorRFC=AAA010101AAA")};
    // The identifier passed here is markup as well, so the argument is tested along with the
    // configured values.
    EXPECT_EQ(CancelarCFDI(QStringLiteral("<uuid/>"), configuracion), QStringList{QStringLiteral("message=ok")});

    const QByteArray cuerpo = servidor.peticiones().value(0).cuerpo;
    pugi::xml_document doc;
    // Loading is a check in itself: a bare & or an unmatched tag would make the request malformed.
    ASSERT_TRUE(doc.load_buffer(cuerpo.constData(), static_cast<size_t>(cuerpo.size())));
    const pugi::xml_node request = doc.select_node("//request").node();
    EXPECT_EQ(QString::fromUtf8(request.child("UserPass").text().get()), clave);
    EXPECT_EQ(QString::fromUtf8(request.child("uuid").text().get()), QStringLiteral("<uuid/>"));
    // The six are UserPass, UserID, emisorRFC, uuid, Motivo and FolioSustitucion. The last two are
    // not in the configuration, so a missing setting still sends its element. A value that broke
    // out of its field would change the count.
    EXPECT_EQ(std::distance(request.children().begin(), request.children().end()), 6);
}

// Faults and answers that cannot be loaded come back as "name=value" lines, not as exceptions, and
// each call has its own names for them. The table fixes those names, which callers look up.
TEST(ClientePAC, FaultsAndUnloadableAnswersOfEachCall) {
    const QByteArray falla12 = soap12(
        "<env:Fault><env:Code><env:Value>307</env:Value></env:Code><env:Reason><env:Text>El comprobante contiene un "
        "timbre previo.</env:Text></env:Reason></env:Fault>");
    const QByteArray falla11 = soap11(
        "<SOAP-ENV:Fault><faultcode>806</faultcode><faultstring>UUID no encontrado</faultstring></SOAP-ENV:Fault>");

    // One row: the answer and HTTP status the server gives, the call to make, and the exact lines
    // it must return, in order.
    struct Caso {
        const char *nombre;
        QByteArray respuesta;
        int estado;
        // std::function lets the four lambdas, each of its own type, share one table.
        std::function<QStringList(const QString &url)> llamada;
        QStringList lineas;
    };
    // The three out parameters are dropped, as only the returned lines matter here.
    const auto timbrar = [](const QString &url) {
        QString a, b, c;
        return TimbrarCFDI(QStringLiteral("<x/>"), {QStringLiteral("urlTimbrado=") + url}, a, b, c);
    };
    const auto cancelar = [](const QString &url) {
        return CancelarCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + url});
    };
    // Status and pending requests use the cancellation address; only stamping has one of its own.
    const auto estatus = [](const QString &url) {
        return ConsultarEstatusCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + url});
    };
    const auto pendientes = [](const QString &url) {
        return PeticionesPendientesReceptor({QStringLiteral("urlCancelado=") + url});
    };
    // The body decides the outcome, not the HTTP status: an empty 200 and a 500 with plain text
    // give a stamp the same E-001. The other calls use 0000 for an answer that cannot be loaded. A
    // fault in the status call repeats its text in all three fields, while an unloadable answer
    // fills only estado. A successful cancellation returns the message without its Code. Pending
    // requests list the first UUID twice, plain and then numbered from 1: A, B, C give UUID=A,
    // UUID1=A, UUID2=B, UUID3=C.
    const QList<Caso> casos = {
        {"timbrado con falla",
         falla12,
         500,
         timbrar,
         {QStringLiteral("code=307"), QStringLiteral("message=El comprobante contiene un timbre previo.")}},
        {"timbrado vacío",
         {},
         200,
         timbrar,
         {QStringLiteral("code=E-001"), QStringLiteral("message=No se logro crear el XML de soapResponse")}},
        {"timbrado no XML",
         "Internal Server Error",
         500,
         timbrar,
         {QStringLiteral("code=E-001"), QStringLiteral("message=No se logro crear el XML de soapResponse")}},
        {"cancelación con falla",
         falla11,
         500,
         cancelar,
         {QStringLiteral("code=806"), QStringLiteral("message=UUID no encontrado")}},
        {"cancelación vacía",
         {},
         200,
         cancelar,
         {QStringLiteral("code=0000"), QStringLiteral("message=No se logro cargar el soapResponse")}},
        {"cancelación correcta",
         soap11("<ns1:r><Code>201</Code><Message>Solicitud de cancelación exitosa</Message></ns1:r>"),
         200,
         cancelar,
         {QStringLiteral("message=Solicitud de cancelación exitosa")}},
        {"estatus con falla",
         falla11,
         500,
         estatus,
         {QStringLiteral("http_code=806"), QStringLiteral("estado=UUID no encontrado"),
          QStringLiteral("esCancelable=UUID no encontrado"), QStringLiteral("estatusCancelacion=UUID no encontrado")}},
        {"estatus vacío",
         {},
         200,
         estatus,
         {QStringLiteral("http_code=0000"), QStringLiteral("estado=No se logro cargar el soapResponse")}},
        {"estatus correcto",
         soap11("<r><http_code>200</http_code><estado>Vigente</estado><esCancelable>Cancelable con aceptación"
                "</esCancelable><estatusCancelacion>En proceso</estatusCancelacion></r>"),
         200,
         estatus,
         {QStringLiteral("http_code=200"), QStringLiteral("estado=Vigente"),
          QStringLiteral("esCancelable=Cancelable con aceptación"), QStringLiteral("estatusCancelacion=En proceso")}},
        {"pendientes vacío",
         {},
         200,
         pendientes,
         {QStringLiteral("CodEstatus=0000"), QStringLiteral("estado=No se logro cargar el soapResponse")}},
        {"pendientes con tres",
         soap11("<r><CodEstatus>1100</CodEstatus><Number>3</Number><uuids><UUID>A</UUID>"
                "<UUID>B</UUID><UUID>C</UUID></uuids></r>"),
         200,
         pendientes,
         {QStringLiteral("CodEstatus=1100"), QStringLiteral("Number=3"), QStringLiteral("UUID=A"),
          QStringLiteral("UUID1=A"), QStringLiteral("UUID2=B"), QStringLiteral("UUID3=C")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each row gets a new server, and so its own address, which is why the calls take the
        // address as a parameter. The handler refers to the row, which outlives the server.
        ServidorPrueba servidor([&](const PeticionHttp &) { return responder(caso.respuesta, caso.estado); });
        EXPECT_EQ(caso.llamada(servidor.url()), caso.lineas);
    }
}

// Fixes the three request texts character by character, including blanks and field order, which
// differ from one call to the next.
TEST(ClientePAC, RequestTextsOfCancellationStatusAndPendingRequests) {
    // One answer holds the elements that all three calls read, because a call that misses one of
    // its elements throws.
    ServidorPrueba servidor([](const PeticionHttp &) {
        return responder(
            soap11("<Message>m</Message><http_code>1</http_code><estado>e</estado><esCancelable>c"
                   "</esCancelable><estatusCancelacion>s</estatusCancelacion><CodEstatus>0</CodEstatus>"
                   "<Number>0</Number><UUID>U</UUID>"));
    });
    // Nearly every setting has a one-letter value of its own, so a field filled from the wrong
    // setting shows up at once in the comparison.
    const QStringList configuracion{QStringLiteral("urlCancelado=") + servidor.url(),
                                    QStringLiteral("userPass=P"),
                                    QStringLiteral("userId=I"),
                                    QStringLiteral("emisorRFC=E"),
                                    QStringLiteral("receptorRFC=R"),
                                    QStringLiteral("total=116.00"),
                                    QStringLiteral("motivo=02"),
                                    QStringLiteral("uuidSustituto=S"),
                                    QStringLiteral("keyPem=K"),
                                    QStringLiteral("cerPem=C")};
    // The order counts: the requests are checked below by their position of arrival.
    CancelarCFDI(QStringLiteral("U"), configuracion);
    ConsultarEstatusCFDI(QStringLiteral("U"), configuracion);
    PeticionesPendientesReceptor(configuracion);

    // Shared by the three requests. Unlike in a stamp, the namespace put at %1 is a fixed text and
    // not the address called: the requests go to the test's server and still carry it.
    const QString sobre = QStringLiteral(
        R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:ns1="%1" )"
        R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
        R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" )"
        R"(SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)");
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    // Builds one typed field; %1 stands in both tags, and arg replaces every occurrence. The value
    // is not escaped, so it suits only plain values such as these.
    const auto s = [](const char *n, const char *v) {
        return QStringLiteral(R"(<%1 xsi:type="xsd:string">%2</%1>)").arg(QLatin1String(n), QLatin1String(v));
    };
    const QList<PeticionHttp> p = servidor.peticiones();
    ASSERT_EQ(p.size(), 3);
    // Cancellation has a blank after the XML declaration and another before the Body, but none
    // between the fields, and puts UserPass before UserID.
    EXPECT_EQ(QString::fromUtf8(p[0].cuerpo),
              xml + QLatin1Char(' ') +
                  sobre.arg(QStringLiteral("https://t1demo.facturacionmoderna.com/timbrado/soap")) +
                  QStringLiteral(" <SOAP-ENV:Body><ns1:requestCancelarCFDI><request xsi:type=\"SOAP-ENC:Struct\">") +
                  s("UserPass", "P") + s("UserID", "I") + s("emisorRFC", "E") + s("uuid", "U") + s("Motivo", "02") +
                  s("FolioSustitucion", "S") +
                  QStringLiteral("</request></ns1:requestCancelarCFDI></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
    const QString consulta = sobre.arg(QStringLiteral("https://t2demo.facturacionmoderna.com/timbrado/soap"));
    // The status request is laid out differently: no blank after the declaration, one between
    // fields, UserID first, and the identifier in an element named UUID instead of uuid.
    EXPECT_EQ(QString::fromUtf8(p[1].cuerpo),
              xml + consulta +
                  QStringLiteral("<SOAP-ENV:Body><ns1:consultarEstatusCFDI> <request xsi:type=\"SOAP-ENC:Struct\"> ") +
                  s("UserID", "I") + ' ' + s("UserPass", "P") + ' ' + s("emisorRFC", "E") + ' ' +
                  s("receptorRFC", "R") + ' ' + s("total", "116.00") + ' ' + s("UUID", "U") +
                  QStringLiteral("</request></ns1:consultarEstatusCFDI></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
    // This request names the receiver and no issuer, carries no UUID, and adds the key and
    // certificate settings.
    EXPECT_EQ(QString::fromUtf8(p[2].cuerpo),
              xml + consulta +
                  QStringLiteral(
                      "<SOAP-ENV:Body><ns1:receptorPeticionesPendientes> <request xsi:type=\"SOAP-ENC:Struct\"> ") +
                  s("UserID", "I") + ' ' + s("UserPass", "P") + ' ' + s("receptorRFC", "R") + ' ' + s("keyPem", "K") +
                  ' ' + s("cerPem", "C") +
                  QStringLiteral("</request></ns1:receptorPeticionesPendientes></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
}

// A well-formed answer that is neither a fault nor has the expected element throws, whereas faults
// and unloadable answers return lines. A caller therefore has to handle both ways of failing.
TEST(ClientePAC, AnswerWithoutTheElementReadIsAnError) {
    ServidorPrueba servidor([](const PeticionHttp &) { return responder(soap12("<otra>cosa</otra>")); });
    QString a, b, c;
    EXPECT_THROW(TimbrarCFDI(QStringLiteral("<x/>"), {QStringLiteral("urlTimbrado=") + servidor.url()}, a, b, c),
                 ECFDError);
    EXPECT_THROW(CancelarCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + servidor.url()}), ECFDError);
}

TEST(ClientePAC, ProviderThatNeverAnswersEndsAtTheTimeOutWithTheWindowsStillServed) {
    // The limit is given in seconds and must be set before the first call; the object restores the
    // old value when the test ends.
    const Entorno espera("QUORVANTA_PAC_TIMEOUT", "1");
    ServidorPrueba servidor([](const PeticionHttp &) { return RespuestaHttp{200, {}, true}; });
    bool temporizador = false;
    // The test runs no event loop of its own, so this timer can fire only if the client serves
    // events while it waits. Its 100 ms fall well within the one-second limit.
    QTimer::singleShot(100, [&] { temporizador = true; });

    QElapsedTimer reloj;
    reloj.start();
    QString a, b, c;
    const QStringList r =
        TimbrarCFDI(QStringLiteral("<x/>"), {QStringLiteral("urlTimbrado=") + servidor.url()}, a, b, c);
    // The upper bound leaves room for a slow machine. The lower one shows that the call did wait,
    // with 100 ms of tolerance below the full second.
    EXPECT_LT(reloj.elapsed(), 10000);
    EXPECT_GE(reloj.elapsed(), 900);
    ASSERT_EQ(r.size(), 2);
    // The code is the one an unreadable answer gives; only the message tells a time-out apart.
    EXPECT_EQ(r[0], QStringLiteral("code=E-001"));
    EXPECT_EQ(r[1], QStringLiteral(
                        "message=El proveedor de timbrado no respondió en 1 segundos; intente de nuevo más tarde."));
    EXPECT_TRUE(temporizador) << "los eventos de las ventanas no se atendieron durante la espera";

    // The same limit applies to the status call, which reports the time-out under its own names:
    // 0000 in http_code and the message in estado.
    const QStringList estatus =
        ConsultarEstatusCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + servidor.url()});
    EXPECT_EQ(estatus.value(0), QStringLiteral("http_code=0000"));
    EXPECT_TRUE(estatus.value(1).startsWith(QStringLiteral("estado=El proveedor de timbrado no respondió")));
}

TEST(ClientePAC, ClosedPortAndBadAddresses) {
    // A server is started only to obtain a port number; the inner scope shuts it down before the
    // call, so the connection finds nobody listening.
    int puerto = 0;
    {
        ServidorPrueba cerrado([](const PeticionHttp &) { return RespuestaHttp{}; });
        puerto = QUrl(cerrado.url()).port();
    }
    // A failed connection is reported as lines, with the code for an answer that could not be
    // loaded.
    const QStringList r =
        CancelarCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=http://127.0.0.1:%1/x").arg(puerto)});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QStringLiteral("code=0000"));
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("message=No fue posible comunicarse con el proveedor de timbrado: ")));

    // An address that is empty, malformed or not HTTP throws NetError instead of returning lines:
    // it is a wrong setting, not a provider that failed. The file case shows that a local path is
    // not accepted as a service address.
    for (const char *url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "no es una url"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(CancelarCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + QLatin1String(url)}),
                     qv::net::NetError);
    }
}

TEST(ClientePAC, ProviderWithAnUntrustedCertificateIsRefused) {
    ServidorPrueba servidor([](const PeticionHttp &) { return responder(soap11("<Message>ok</Message>")); },
                            qv::test::fixturePath(QStringLiteral("crypto/servidor-tls.crt")),
                            qv::test::fixturePath(QStringLiteral("crypto/servidor-tls.key")));
    // Makes sure the server really speaks TLS; over plain HTTP the refusal below would prove
    // nothing about the certificate.
    ASSERT_TRUE(servidor.url().startsWith(QStringLiteral("https://")));
    const QStringList r = CancelarCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + servidor.url()});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QStringLiteral("code=0000"));
    // The reason is worded by the network library, so only one word is looked for, in either case.
    EXPECT_TRUE(r[1].contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << r[1].toStdString();
    // The handshake has to fail before anything is written, because the request carries the
    // credentials.
    EXPECT_TRUE(servidor.peticiones().isEmpty()) << "la petición no debe salir sin verificar al servidor";
}

TEST(ClientePAC, RequestAndAnswerAreKeptWithoutThePassword) {
    QTemporaryDir dir;
    // The password contains an entity, so the masking has to run to the closing tag and not stop
    // at the ampersand or the semicolon.
    const QString peticion = QStringLiteral(
        R"(<x><UserPass xsi:type="xsd:string">secreta&amp;</UserPass><UserID xsi:type="xsd:string">u</UserID></x>)");
    // Writes two files named after the third-party-free prefix given, "A27 Peticion.txt" and "A27
    // Response.txt"; the answer is stored as received.
    GuardarPeticionRespuesta(dir.path(), QStringLiteral("A27"), peticion, QStringLiteral("<respuesta/>"));
    const QString guardada = QString::fromUtf8(qv::test::readFile(dir.filePath(QStringLiteral("A27 Peticion.txt"))));
    EXPECT_FALSE(guardada.contains(QStringLiteral("secreta")));
    // The whole text is compared to show that masking replaces only the contents: the tags and
    // their type attributes stay.
    EXPECT_EQ(
        guardada,
        QStringLiteral(
            R"(<x><UserPass xsi:type="xsd:string">********</UserPass><UserID xsi:type="xsd:string">********</UserID></x>)"));
    EXPECT_EQ(qv::test::readFile(dir.filePath(QStringLiteral("A27 Response.txt"))), QByteArray("<respuesta/>"));
    // The folder must already exist: it is not created, and the failure to write is reported as an
    // exception.
    EXPECT_THROW(GuardarPeticionRespuesta(dir.filePath(QStringLiteral("no/existe")), QStringLiteral("A"), {}, {}),
                 ECFDError);
}

TEST(ClientePAC, AnswersAreReadByNamespaceWhateverTheProvidersPrefixes) {
    // The same answers as the provider's, with other prefixes and a default
    // namespace: the stamp, the SOAP 1.2 fault and the SOAP 1.1 fault.
    const QByteArray timbrado =
        R"(<c:Comprobante xmlns:c="http://www.sat.gob.mx/cfd/4" Version="4.0"><c:Complemento>)"
        R"(<TimbreFiscalDigital xmlns="http://www.sat.gob.mx/TimbreFiscalDigital" Version="1.1" UUID="ABC-1"/>)"
        R"(<otro:TimbreFiscalDigital xmlns:otro="urn:no-es-el-sat" UUID="NO"/>)"
        R"(</c:Complemento></c:Comprobante>)";
    // The encoded document has two elements called TimbreFiscalDigital; only the one in the SAT's
    // namespace may supply the UUID, so ABC-1 is expected and NO is not.
    const QByteArray respuestaTimbrado =
        R"(<s:Envelope xmlns:s="http://www.w3.org/2003/05/soap-envelope"><s:Body><r><xml>)" + timbrado.toBase64() +
        "</xml></r></s:Body></s:Envelope>";
    // Here the SOAP namespace is the default one, so no element has a prefix to search for.
    const QByteArray falla12 =
        R"(<Envelope xmlns="http://www.w3.org/2003/05/soap-envelope"><Body><Fault><Code><Value>307</Value></Code>)"
        R"(<Reason><Text>Timbre previo</Text></Reason></Fault></Body></Envelope>)";
    const QByteArray falla11 =
        R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><soap:Fault>)"
        R"(<faultcode>806</faultcode><faultstring>UUID no encontrado</faultstring></soap:Fault></soap:Body>)"
        R"(</soap:Envelope>)";
    // An element called Fault outside the SOAP namespace is no fault.
    const QByteArray noFalla = soap11(R"(<r xmlns:x="urn:x"><x:Fault/><Message>hecho</Message></r>)");

    // The handler reads this variable when a request arrives, so it must be set before each call
    // and left alone until the call returns.
    QByteArray siguiente;
    ServidorPrueba servidor([&](const PeticionHttp &) { return responder(siguiente); });
    QString a, b, c;
    siguiente = respuestaTimbrado;
    EXPECT_EQ(TimbrarCFDI(QStringLiteral("<x/>"), {QStringLiteral("urlTimbrado=") + servidor.url()}, a, b, c),
              (QStringList{QStringLiteral("xmlb64=") + QString::fromLatin1(timbrado.toBase64()),
                           QStringLiteral("uuid=ABC-1")}));
    siguiente = falla12;
    EXPECT_EQ(TimbrarCFDI(QStringLiteral("<x/>"), {QStringLiteral("urlTimbrado=") + servidor.url()}, a, b, c),
              (QStringList{QStringLiteral("code=307"), QStringLiteral("message=Timbre previo")}));
    siguiente = falla11;
    EXPECT_EQ(CancelarCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + servidor.url()}),
              (QStringList{QStringLiteral("code=806"), QStringLiteral("message=UUID no encontrado")}));
    // With x:Fault in a foreign namespace, the answer has to be read as a normal one and its
    // Message returned.
    siguiente = noFalla;
    EXPECT_EQ(CancelarCFDI(QStringLiteral("U"), {QStringLiteral("urlCancelado=") + servidor.url()}),
              (QStringList{QStringLiteral("message=hecho")}));
}

TEST(ClientePAC, ASecondStampOfTheSameDocumentWhileTheFirstWaitsIsRefused) {
    // Atomic because the timer sets it on the test's thread while the server's handler is polling
    // it.
    std::atomic<bool> liberar{false};
    // The wait is bounded at 500 turns of 10 ms, about 5 s, so a second call that never returns
    // cannot hold the handler forever.
    ServidorPrueba servidor([&](const PeticionHttp &) {
        // Holds the answer until the test has tried the second call.
        for (int i = 0; i < 500 && !liberar; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return responder(soap12("<r><xml>" + QByteArray(kTimbrado).toBase64() + "</xml></r>"));
    });
    const QStringList configuracion = {QStringLiteral("urlTimbrado=") + servidor.url()};
    const QString documento = QStringLiteral("<cfdi:Comprobante Folio=\"1\"/>");

    // From inside the wait (a timer is served there), as a window could.
    QStringList segunda;
    // A marker that shows whether the refused call clears its out parameter or leaves the caller's
    // old text in it.
    QString peticionSegunda = QStringLiteral("sin tocar");
    // Runs nested inside the first call's wait, on the same thread. The second call must therefore
    // refuse at once: if it waited for the first to finish, neither could go on.
    QTimer::singleShot(200, [&] {
        QString r, b64;
        segunda = TimbrarCFDI(documento, configuracion, r, peticionSegunda, b64);
        // Released only after the second call has returned, so the first is certain to be still
        // pending when the second is tried.
        liberar = true;
    });
    QString respuesta, peticion, base64;
    const QStringList primera = TimbrarCFDI(documento, configuracion, respuesta, peticion, base64);

    // The refusal must not disturb the stamp under way, which still gets its UUID.
    EXPECT_EQ(ValorDeLista(primera, QStringLiteral("uuid")), QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF"));
    // E-002 sets this refusal apart from E-001, which reports an unusable answer or a time-out.
    EXPECT_EQ(segunda, (QStringList{QStringLiteral("code=E-002"),
                                    QStringLiteral("message=El comprobante ya se está timbrando: espere la respuesta "
                                                   "del proveedor de timbrado antes de intentarlo de nuevo.")}));
    EXPECT_TRUE(peticionSegunda.isEmpty());
    EXPECT_EQ(servidor.peticiones().size(), 1) << "the refused call must send nothing";

    // Once the first has its answer the document can be stamped again.
    liberar = true;
    // The mark on the document has to be cleared when a call ends, or no later attempt would get
    // through. The handler now answers without waiting, and the server's total rises from 1 to 2.
    const QStringList despues = TimbrarCFDI(documento, configuracion, respuesta, peticion, base64);
    EXPECT_EQ(ValorDeLista(despues, QStringLiteral("uuid")), QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF"));
    EXPECT_EQ(servidor.peticiones().size(), 2);
}

TEST(ClientePAC, Base64OfTextAndBack) {
    // The text is encoded as UTF-8: ñ is the bytes C3 B1, whose bits regroup as 48, 59 and 4, that
    // is w, 7 and E plus one padding sign. As Latin-1 it would be the single byte F1 and give
    // "8Q==".
    EXPECT_EQ(CodificarBase64(QStringLiteral("ñ")), QStringLiteral("w7E="));
    EXPECT_EQ(DecodificarBase64(QStringLiteral("w7E=")), QStringLiteral("ñ"));
    EXPECT_EQ(DecodificarBase64(CodificarBase64(QString::fromLatin1(kTimbrado))), QString::fromLatin1(kTimbrado));
    // An empty text gives an empty result, with no padding.
    EXPECT_EQ(CodificarBase64(QString()), QString());
}
