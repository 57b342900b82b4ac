/*
 * Builds SOAP requests as strings, posts them to the provider and turns the XML answers into
 * name=value lines. Each operation reads its settings through ValorDeLista, assembles the envelope
 * from campo pieces, calls enviar, and answers at once with a failure line if the exchange failed;
 * otherwise a LeerRespuesta function parses the body. Those readers look elements up by local name
 * and, for faults and the stamp, by namespace as well. Waiting for an answer keeps the window
 * messages running, so the same stamping call can be entered again; a process-wide set of document
 * digests refuses the second one.
 */
#include "cfdi/ClientePAC.h"

#include "cfdi/CFDError.h"
#include "platform/crypto/Base64.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Settings.h"

#include <pugixml.hpp>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The SOAP 1.2 pair serves the stamping request; the SOAP 1.1 pair below serves cancellation,
// status and pending requests. These addresses are namespace identifiers compared as text and are
// not fetched.
const QString kSoap12Env = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kSoap12Enc = QStringLiteral("http://www.w3.org/2003/05/soap-encoding");
const QString kSoap11Env = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoap11Enc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// The provider's service namespaces of the cancellation and of the status and
// pending-request operations.
const QString kNsCancelacion = QStringLiteral("https://t1demo.facturacionmoderna.com/timbrado/soap");
const QString kNsConsulta = QStringLiteral("https://t2demo.facturacionmoderna.com/timbrado/soap");
const QString kCartaPorte20 = QStringLiteral("http://www.sat.gob.mx/CartaPorte20");

constexpr int kEsperaPredeterminada = 120;

// Text or attribute value inside the request: the provider's settings and the
// UUID are user data and must not change the shape of the envelope.
QString xml(const QString &valor) {
    // One pass over the input, so the ampersands of the entities written here are not escaped a
    // second time. "X&Y" grows from three characters to seven, because the ampersand alone becomes
    // five.
    QString s;
    s.reserve(valor.size());
    for (const QChar c : valor) {
        switch (c.unicode()) {
            case '&':
                s += QStringLiteral("&amp;");
                break;
            case '<':
                s += QStringLiteral("&lt;");
                break;
            case '>':
                s += QStringLiteral("&gt;");
                break;
            case '"':
                s += QStringLiteral("&quot;");
                break;
            case '\'':
                s += QStringLiteral("&apos;");
                break;
            default:
                s += c;
        }
    }
    return s;
}

// Only the value is escaped; the element name and the type go in as given, so they must be
// literals that are already valid XML. The xsi prefix, and the one inside the type, must be
// declared by the envelope around the field.
QString campo(const char *nombre, const QString &tipo, const QString &valor) {
    const QString n = QLatin1String(nombre);
    return QLatin1Char('<') + n + QStringLiteral(" xsi:type=\"") + tipo + QStringLiteral("\">") + xml(valor) +
           QStringLiteral("</") + n + QLatin1Char('>');
}

// Returns an envelope left open inside its Body: the caller appends the operation and then
// kCierre11, or the request is not well formed. With conBlancos a space goes after the XML
// declaration and another before the Body.
QString envoltura11(const QString &ns, bool conBlancos) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
           (conBlancos ? QStringLiteral(" ") : QString()) + QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
           kSoap11Env + QStringLiteral("\" xmlns:ns1=\"") + xml(ns) + QStringLiteral("\" xmlns:xsd=\"") + kXsd +
           QStringLiteral("\" xmlns:xsi=\"") + kXsi + QStringLiteral("\" xmlns:SOAP-ENC=\"") + kSoap11Enc +
           QStringLiteral("\" SOAP-ENV:encodingStyle=\"") + kSoap11Enc + QStringLiteral("\">") +
           (conBlancos ? QStringLiteral(" ") : QString()) + QStringLiteral("<SOAP-ENV:Body>");
}

const QString kCierre11 = QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");

// What came back from the provider: the answer's bytes, or why there is none.
struct Intercambio {
    // May hold bytes even when falla is set, since enviar copies the body before it looks at the
    // outcome. Test falla first.
    QByteArray cuerpo;
    QString falla;  // set on a time-out or a network failure
};

Intercambio enviar(const QString &url, const QString &peticion) {
    qv::net::HttpOptions opciones;
    // EsperaProveedor gives a positive number of seconds, and the same value is quoted in the
    // time-out message below.
    opciones.timeoutSeconds = EsperaProveedor();
    // Lets events run during the wait, so a timer can call back into this client before post
    // returns. TimbradoEnCurso exists because of this.
    opciones.processEvents = true;
    // The service URL doubles as the SOAPAction header. The HTTP status is not examined here:
    // faults are recognised by the readers from the body.
    const qv::net::HttpResponse r = qv::net::HttpClient::post(
        url, peticion.toUtf8(), {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", url.toUtf8()}}, opciones);
    Intercambio i;
    i.cuerpo = r.body;
    // The specific causes are tested before the general one, so a cancelled or timed-out wait gets
    // its own message and r.error is quoted just for the remaining failures.
    if (r.cancelled)
        i.falla = QStringLiteral("Se canceló la espera de la respuesta del proveedor de timbrado.");
    else if (r.timedOut)
        i.falla = QStringLiteral("El proveedor de timbrado no respondió en %1 segundos; intente de nuevo más tarde.")
                      .arg(opciones.timeoutSeconds);
    else if (!r.completed)
        i.falla = QStringLiteral("No fue posible comunicarse con el proveedor de timbrado: ") + r.error;
    return i;
}

// An empty body counts as a failed load, the same as text that is not XML. load_buffer parses a
// copy, so the document does not depend on cuerpo afterwards.
bool cargar(pugi::xml_document &doc, const QByteArray &cuerpo) {
    return !cuerpo.isEmpty() && doc.load_buffer(cuerpo.constData(), static_cast<size_t>(cuerpo.size()));
}

// Narrow strings, because pugixml hands out names and attribute values as UTF-8 char data; the
// QString constants above serve for building requests.
const char *const kTfd = "http://www.sat.gob.mx/TimbreFiscalDigital";
const char *const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
const char *const kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";

// "tfd:TimbreFiscalDigital" gives "TimbreFiscalDigital", and a name without a colon comes back
// whole. The view points into the name passed in, so it lasts no longer than the parsed document.
std::string_view nombreLocalClientePAC(const char *nombre) {
    const char *dosPuntos = std::strchr(nombre, ':');
    return dosPuntos ? std::string_view(dosPuntos + 1) : std::string_view(nombre);
}

// The namespace URI of an element, from the declaration of its prefix (or the
// default one) on it or its nearest ancestor; empty when none.
std::string_view espacioDeClientePAC(const pugi::xml_node &e) {
    const char *nombre = e.name();
    const char *dosPuntos = std::strchr(nombre, ':');
    // Name of the declaring attribute: "xmlns:tfd" for an element "tfd:TimbreFiscalDigital", plain
    // "xmlns" for an element without a prefix.
    std::string atributo = "xmlns";
    if (dosPuntos) atributo.append(":").append(nombre, static_cast<size_t>(dosPuntos - nombre));
    // Climbs from the element itself, so the nearest declaration wins over an outer one for the
    // same prefix. The loop ends at the document node, which is not an element.
    for (pugi::xml_node n = e; n && n.type() == pugi::node_element; n = n.parent())
        if (const pugi::xml_attribute a = n.attribute(atributo.c_str())) return a.value();
    return {};
}

// The first element anywhere in the answer, in document order, with that
// local name and, when espacio is given, in that namespace.  The provider
// chooses its prefixes: they are never compared.
pugi::xml_node primero(const pugi::xml_node &doc, const char *local, const char *espacio = nullptr) {
    // find_node searches below the node it is called on and does not test that node. Passing the
    // document therefore includes the root element, while passing a fault node restricts the
    // search to the fault's contents. No match gives a null node.
    return doc.find_node([&](const pugi::xml_node &n) {
        return n.type() == pugi::node_element && nombreLocalClientePAC(n.name()) == local &&
               (!espacio || espacioDeClientePAC(n) == espacio);
    });
}

// Walks the children in document order and descends into elements, joining plain text and CDATA;
// comments are skipped. Text "12", a child element holding "3" and text "4" give "1234".
void juntarTexto(const pugi::xml_node &n, std::string &texto) {
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling()) {
        if (h.type() == pugi::node_pcdata || h.type() == pugi::node_cdata)
            texto += h.value();
        else if (h.type() == pugi::node_element)
            juntarTexto(h, texto);
    }
}

// Decodes the UTF-8 once, after all pieces are joined. A null node has no children and gives an
// empty string, which LeerRespuestaPendientes relies on when there is no UUID.
QString textoDe(const pugi::xml_node &n) {
    std::string texto;
    juntarTexto(n, texto);
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// The text of the first element of that local name (in that namespace when
// given); its absence is a failure.
QString textoDe(const pugi::xml_node &doc, const char *nombre, const char *espacio = nullptr) {
    // An element that is present but empty is accepted and gives an empty string; just its absence
    // throws.
    const pugi::xml_node n = primero(doc, nombre, espacio);
    if (!n)
        throw ECFDError(QStringLiteral("La respuesta del proveedor de timbrado no contiene el elemento \"%1\".")
                            .arg(QLatin1String(nombre)));
    return textoDe(n);
}

// The value may itself contain "=", as Base64 padding does, because ValorDeLista cuts after the
// name's own "=" and keeps the rest: "xmlb64=QQ==" gives back "QQ==".
QString linea(const char *nombre, const QString &valor) {
    return QLatin1String(nombre) + QLatin1Char('=') + valor;
}

// The document to stamp as bytes: a file's content, or the text itself.
QByteArray documentoDe(const QString &documento) {
    // The argument is tried as a path first. A file that exists but cannot be opened is an error,
    // so its name is not sent as if it were the document. File contents go out as the bytes read,
    // without re-encoding.
    QFile archivo(documento);
    if (!documento.isEmpty() && archivo.exists()) {
        if (!archivo.open(QIODevice::ReadOnly))
            throw ECFDError(QStringLiteral("No fue posible leer el archivo ") + documento + QStringLiteral(": ") +
                            archivo.errorString());
        return archivo.readAll();
    }
    return documento.toUtf8();
}

// The carta porte 2.0 element repeats the namespace declaration of the root;
// the provider wants it on the root only.
QByteArray sinDeclaracionCartaPorte20(const QByteArray &documento) {
    // Everything before the first cartaporte20 element is kept untouched, which preserves the
    // root's declaration. When there is no such element, indexOf gives -1, max turns it into 0,
    // and the replacement covers the whole text.
    const qsizetype desde = std::max<qsizetype>(0, documento.indexOf("<cartaporte20"));
    QByteArray resto = documento.mid(desde);
    // XML allows either quote around an attribute value, so both spellings are removed. The match
    // is on exact text, with no blanks around the equals sign.
    for (const char comilla : {'"', '\''}) {
        const QByteArray declaracion = QByteArray("xmlns:cartaporte20=") + comilla + kCartaPorte20.toLatin1() + comilla;
        resto.replace(declaracion, QByteArray());
    }
    return documento.left(desde) + resto;
}

// The documents being stamped now, by their content (the Base64 sent).
QSet<QByteArray> &documentosEnTimbrado() {
    // Created on first use and shared by all calls in the process. The entries are SHA-256 digests
    // of the Base64, 32 bytes each, rather than the documents themselves.
    static QSet<QByteArray> enCurso;
    return enCurso;
}

// Marks a document as being stamped for the life of the call; propio() is
// false when another call already holds it.
class TimbradoEnCurso {
public:
    explicit TimbradoEnCurso(const QString &documentoBase64)
        : clave_(QCryptographicHash::hash(documentoBase64.toLatin1(), QCryptographicHash::Sha256)) {
        // Ownership is decided once, here, before the insertion: testing afterwards would find the
        // object's own key and refuse the first call too.
        propio_ = !documentosEnTimbrado().contains(clave_);
        if (propio_) documentosEnTimbrado().insert(clave_);
    }
    ~TimbradoEnCurso() {
        // Just the owner removes the key. If a refused call removed it on leaving, a third call
        // could go through while the first was still waiting. Being in the destructor, the release
        // also happens when the call ends by an exception.
        if (propio_) documentosEnTimbrado().remove(clave_);
    }
    // A copy would share propio_ and release the key when the first of the two objects died.
    TimbradoEnCurso(const TimbradoEnCurso &) = delete;
    TimbradoEnCurso &operator=(const TimbradoEnCurso &) = delete;
    bool propio() const { return propio_; }

private:
    QByteArray clave_;
    bool propio_ = false;
};

// Gives an empty string when the decoded text does not parse, has no stamp below its root, or the
// stamp has no UUID: a null node yields a null attribute, whose value is empty.
// LeerRespuestaTimbrado uses that to tell a usable earlier stamp from an unusable one.
QString uuidDelTimbrado(const QString &xmlBase64) {
    const QByteArray timbrado = qv::crypto::base64Decode(xmlBase64.toLatin1());
    pugi::xml_document doc;
    if (!cargar(doc, timbrado) || !doc.document_element()) return {};
    const pugi::xml_node timbre = primero(doc.document_element(), "TimbreFiscalDigital", kTfd);
    return QString::fromUtf8(timbre.attribute("UUID").value());
}

}  // namespace

// The first matching line wins and case counts. The "=" is part of the prefix, so asking for
// "UUID" does not pick up "UUID1=...".
QString ValorDeLista(const QStringList &lista, const QString &nombre) {
    const QString prefijo = nombre + QLatin1Char('=');
    for (const QString &l : lista)
        if (l.startsWith(prefijo)) return l.mid(prefijo.size());
    return {};
}

// Base64 is plain ASCII, so Latin-1 carries it without loss. The letter ñ, bytes C3 B1 in UTF-8,
// becomes "w7E=".
QString CodificarBase64(const QString &texto) {
    return QString::fromLatin1(qv::crypto::base64Encode(texto.toUtf8()));
}

// For text: the decoded bytes are read as UTF-8, so binary content such as a PDF would not survive
// the conversion to QString.
QString DecodificarBase64(const QString &texto) {
    return QString::fromUtf8(qv::crypto::base64Decode(texto.toLatin1()));
}

QStringList TimbrarCFDI(const QString &documento, const QStringList &configuracion, QString &respuesta,
                        QString &peticion, QString &documentoBase64) {
    // A setting that is absent reads as an empty string, so its field is still sent, without
    // content.
    const auto valor = [&](const char *n) { return ValorDeLista(configuracion, QLatin1String(n)); };
    const QString url = valor("urlTimbrado");

    // Computed before the duplicate check, so a refused caller receives it as well. The key comes
    // from this content: a file name and the same bytes passed as text count as one document.
    documentoBase64 = QString::fromLatin1(qv::crypto::base64Encode(sinDeclaracionCartaPorte20(documentoDe(documento))));

    // One stamp per document at a time: while the provider has not answered,
    // a second call for the same document (a timer, a window that asks again)
    // is refused instead of sending it twice.
    const TimbradoEnCurso enCurso(documentoBase64);
    // The out parameters are cleared so that the caller does not take texts of an earlier call for
    // those of this one.
    if (!enCurso.propio()) {
        peticion.clear();
        respuesta.clear();
        return {QStringLiteral("code=E-002"),
                QStringLiteral("message=El comprobante ya se está timbrando: espere la respuesta del proveedor de "
                               "timbrado antes de intentarlo de nuevo.")};
    }

    const QString tipoTexto = QStringLiteral("xsd:string");
    const QString tipoLogico = QStringLiteral("xsd:boolean");
    // Unlike the other operations this one uses a SOAP 1.2 envelope and takes the service URL as
    // the namespace of ns1. The document travels in Base64, whose characters xml() leaves
    // unchanged.
    const QString enviada =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope xmlns:env=\"") + kSoap12Env +
        QStringLiteral("\" xmlns:ns1=\"") + xml(url) + QStringLiteral("\" xmlns:xsd=\"") + kXsd +
        QStringLiteral("\" xmlns:xsi=\"") + kXsi + QStringLiteral("\" xmlns:enc=\"") + kSoap12Enc +
        QStringLiteral("\"><env:Body><ns1:requestTimbrarCFDI env:encodingStyle=\"") + kSoap12Enc +
        QStringLiteral("\"><param0 xsi:type=\"enc:Struct\">") + campo("UserPass", tipoTexto, valor("userPass")) +
        campo("UserID", tipoTexto, valor("userId")) + campo("emisorRFC", tipoTexto, valor("emisorRFC")) +
        campo("text2CFDI", tipoTexto, documentoBase64) + campo("generarTXT", tipoLogico, valor("generarTXT")) +
        campo("generarPDF", tipoLogico, valor("generarPDF")) + campo("generarCBB", tipoLogico, valor("generarCBB")) +
        QStringLiteral("</param0></ns1:requestTimbrarCFDI></env:Body></env:Envelope>");

    // The caller keeps or shows the request: it gets it without the credentials.
    peticion = OcultarCredenciales(enviada);
    // The unmasked text is what must be sent; the masked copy would carry asterisks in place of
    // the user and password. Both out parameters are filled before the answer is read, so the
    // caller still has them if the reader throws.
    const Intercambio r = enviar(url, enviada);
    respuesta = QString::fromUtf8(r.cuerpo);
    if (!r.falla.isEmpty()) return {QStringLiteral("code=E-001"), linea("message", r.falla)};
    return LeerRespuestaTimbrado(r.cuerpo, configuracion);
}

QStringList LeerRespuestaTimbrado(const QByteArray &cuerpo, const QStringList &configuracion) {
    const auto valor = [&](const char *n) { return ValorDeLista(configuracion, QLatin1String(n)); };
    pugi::xml_document doc;
    if (!cargar(doc, cuerpo))
        return {QStringLiteral("code=E-001"), QStringLiteral("message=No se logro crear el XML de soapResponse")};
    // The fault is looked for before the success elements, because a fault can also carry an "xml"
    // element holding an earlier stamp.
    if (const pugi::xml_node falla = primero(doc, "Fault", kSoap12)) {
        // A document the provider stamped before (its answer came after the
        // wait was abandoned) is refused with that earlier stamp: it is the
        // document's stamp, taken as if it had been given now.
        if (const pugi::xml_node previo = primero(falla, "xml")) {
            // Accepted just when a UUID can be read from it; otherwise the answer is reported as
            // an ordinary fault. The accepted case returns these three lines, without PDF, TXT or
            // CBB even if the settings ask for them.
            const QString xmlb64 = textoDe(previo);
            const QString uuid = uuidDelTimbrado(xmlb64);
            if (!uuid.isEmpty()) return {linea("xmlb64", xmlb64), linea("uuid", uuid), QStringLiteral("previo=true")};
        }
        // In a SOAP 1.2 fault the main code's Value precedes that of a Subcode, so the first one
        // in document order is the main code.
        return {linea("code", textoDe(falla, "Value", kSoap12)), linea("message", textoDe(falla, "Text", kSoap12))};
    }

    const QString xmlb64 = textoDe(doc, "xml");
    // An "xml" element must be present or textoDe throws, whereas a stamp that cannot be found in
    // it leaves "uuid=" empty.
    QStringList lineas{linea("xmlb64", xmlb64), linea("uuid", uuidDelTimbrado(xmlb64))};
    // These parts are read on request alone, since textoDe throws for an element the answer does
    // not have.
    if (valor("generarPDF") == u"true") lineas << linea("pdfb64", textoDe(doc, "pdf"));
    if (valor("generarTXT") == u"true") lineas << linea("txtb64", textoDe(doc, "txt"));
    if (valor("generarCBB") == u"true") lineas << linea("cbbb64", textoDe(doc, "png"));
    return lineas;
}

int EsperaProveedor() {
    // Zero or a negative setting falls back to the default of 120, so the time-out handed to the
    // HTTP client is positive.
    const int s = qv::os::Settings::intValue(QStringLiteral("pac_timeout"), kEsperaPredeterminada);
    return s > 0 ? s : kEsperaPredeterminada;
}

QStringList CancelarCFDI(const QString &uuid, const QStringList &configuracion) {
    const auto valor = [&](const char *n) { return ValorDeLista(configuracion, QLatin1String(n)); };
    const QString t = QStringLiteral("xsd:string");
    // The envelope is SOAP 1.1 with the blanks turned on. Without a "uuidSustituto" setting,
    // FolioSustitucion is still sent, but empty.
    const QString peticion = envoltura11(kNsCancelacion, true) +
                             QStringLiteral("<ns1:requestCancelarCFDI><request xsi:type=\"SOAP-ENC:Struct\">") +
                             campo("UserPass", t, valor("userPass")) + campo("UserID", t, valor("userId")) +
                             campo("emisorRFC", t, valor("emisorRFC")) + campo("uuid", t, uuid) +
                             campo("Motivo", t, valor("motivo")) +
                             campo("FolioSustitucion", t, valor("uuidSustituto")) +
                             QStringLiteral("</request></ns1:requestCancelarCFDI>") + kCierre11;

    const Intercambio r = enviar(valor("urlCancelado"), peticion);
    // A successful cancellation has no "code=" line, so looking up "code" gives an empty string
    // then and "0000" for a failed exchange.
    if (!r.falla.isEmpty()) return {QStringLiteral("code=0000"), linea("message", r.falla)};
    return LeerRespuestaCancelacion(r.cuerpo);
}

QStringList LeerRespuestaCancelacion(const QByteArray &cuerpo) {
    pugi::xml_document doc;
    if (!cargar(doc, cuerpo))
        return {QStringLiteral("code=0000"), QStringLiteral("message=No se logro cargar el soapResponse")};
    // In SOAP 1.1 faultcode and faultstring belong to no namespace, hence the lookup by local name
    // within the fault.
    if (const pugi::xml_node falla = primero(doc, "Fault", kSoap11))
        return {linea("code", textoDe(falla, "faultcode")), linea("message", textoDe(falla, "faultstring"))};
    return {linea("message", textoDe(doc, "Message"))};
}

QStringList CancelarCFDISinFalla(const QString &uuid, const QStringList &configuracion) {
    QString falla;
    try {
        // Network failures and unreadable bodies already come back as lines; the catches below
        // deal with what is thrown, such as an answer lacking its Message element.
        return CancelarCFDI(uuid, configuracion);
    } catch (const ECFDError &e) {
        falla = e.text();
    } catch (const qv::net::NetError &e) {
        falla = e.text();
    } catch (const std::exception &e) {
        // what() is a narrow string, taken here as being in the system's encoding; the two
        // handlers above get their message through text() instead.
        falla = QString::fromLocal8Bit(e.what());
    }
    return {QStringLiteral("code=0000"), QStringLiteral("message=") + falla};
}

QStringList ConsultarEstatusCFDI(const QString &uuid, const QStringList &configuracion) {
    const auto valor = [&](const char *n) { return ValorDeLista(configuracion, QLatin1String(n)); };
    const QString t = QStringLiteral("xsd:string");
    const QString peticion =
        envoltura11(kNsConsulta, false) +
        QStringLiteral("<ns1:consultarEstatusCFDI> <request xsi:type=\"SOAP-ENC:Struct\"> ") +
        campo("UserID", t, valor("userId")) + QLatin1Char(' ') + campo("UserPass", t, valor("userPass")) +
        QLatin1Char(' ') + campo("emisorRFC", t, valor("emisorRFC")) + QLatin1Char(' ') +
        campo("receptorRFC", t, valor("receptorRFC")) + QLatin1Char(' ') + campo("total", t, valor("total")) +
        QLatin1Char(' ') + campo("UUID", t, uuid) + QStringLiteral("</request></ns1:consultarEstatusCFDI>") + kCierre11;

    const Intercambio r = enviar(valor("urlCancelado"), peticion);
    // Just two lines here: "esCancelable" and "estatusCancelacion" are absent and so read as empty
    // through ValorDeLista.
    if (!r.falla.isEmpty()) return {QStringLiteral("http_code=0000"), linea("estado", r.falla)};
    return LeerRespuestaEstatus(r.cuerpo);
}

QStringList LeerRespuestaEstatus(const QByteArray &cuerpo) {
    pugi::xml_document doc;
    if (!cargar(doc, cuerpo))
        return {QStringLiteral("http_code=0000"), QStringLiteral("estado=No se logro cargar el soapResponse")};
    if (const pugi::xml_node nodoFalla = primero(doc, "Fault", kSoap11)) {
        // The fault text is repeated under all three result names, so a caller that reads any one
        // of them sees the reason.
        const QString falla = textoDe(nodoFalla, "faultstring");
        return {linea("http_code", textoDe(nodoFalla, "faultcode")), linea("estado", falla),
                linea("esCancelable", falla), linea("estatusCancelacion", falla)};
    }
    // All four elements are required; if one is absent textoDe throws and no partial list is
    // returned.
    return {linea("http_code", textoDe(doc, "http_code")), linea("estado", textoDe(doc, "estado")),
            linea("esCancelable", textoDe(doc, "esCancelable")),
            linea("estatusCancelacion", textoDe(doc, "estatusCancelacion"))};
}

QStringList PeticionesPendientesReceptor(const QStringList &configuracion) {
    const auto valor = [&](const char *n) { return ValorDeLista(configuracion, QLatin1String(n)); };
    const QString t = QStringLiteral("xsd:string");
    // This request carries the receiver's private key and certificate as PEM text. It stays local
    // to the function and, unlike the one in TimbrarCFDI, is not handed back.
    const QString peticion =
        envoltura11(kNsConsulta, false) +
        QStringLiteral("<ns1:receptorPeticionesPendientes> <request xsi:type=\"SOAP-ENC:Struct\"> ") +
        campo("UserID", t, valor("userId")) + QLatin1Char(' ') + campo("UserPass", t, valor("userPass")) +
        QLatin1Char(' ') + campo("receptorRFC", t, valor("receptorRFC")) + QLatin1Char(' ') +
        campo("keyPem", t, valor("keyPem")) + QLatin1Char(' ') + campo("cerPem", t, valor("cerPem")) +
        QStringLiteral("</request></ns1:receptorPeticionesPendientes>") + kCierre11;

    const Intercambio r = enviar(valor("urlCancelado"), peticion);
    if (!r.falla.isEmpty()) return {QStringLiteral("CodEstatus=0000"), linea("estado", r.falla)};
    return LeerRespuestaPendientes(r.cuerpo);
}

QStringList LeerRespuestaPendientes(const QByteArray &cuerpo) {
    pugi::xml_document doc;
    if (!cargar(doc, cuerpo))
        return {QStringLiteral("CodEstatus=0000"), QStringLiteral("estado=No se logro cargar el soapResponse")};
    // With no request pending there is no UUID at all: that is an empty list,
    // not a broken answer.
    QStringList lineas{linea("CodEstatus", textoDe(doc, "CodEstatus")), linea("Number", textoDe(doc, "Number")),
                       linea("UUID", textoDe(primero(doc, "UUID")))};
    // The numbering starts at 1 and includes the UUID already given without a number. Pending
    // requests A and B give "UUID=A", "UUID1=A" and "UUID2=B".
    int k = 0;
    // local-name() ignores the prefix, in line with how primero searches.
    for (const pugi::xpath_node &n : doc.select_nodes("//*[local-name()='UUID']"))
        lineas << QStringLiteral("UUID%1=").arg(++k) + textoDe(n.node());
    return lineas;
}

QString OcultarCredenciales(const QString &peticion) {
    // Group 1 is the opening tag with its attributes, 2 the element name, 3 the value and 4 the
    // closing tag, tied to the opening one by the back reference. The dot must match line breaks
    // because a PEM key spans several lines.
    static const QRegularExpression secretos(QStringLiteral("(<(UserPass|UserID|keyPem)\\b[^>]*>)(.*?)(</\\2>)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString oculta = peticion;
    // The mask has a fixed length, so it does not show how long the value was or whether it was
    // empty. Masking a text twice changes nothing more, so GuardarPeticionRespuesta can apply it
    // to a request that TimbrarCFDI has already masked.
    oculta.replace(secretos, QStringLiteral("\\1********\\4"));
    return oculta;
}

void GuardarPeticionRespuesta(const QString &carpeta, const QString &nombre, const QString &peticion,
                              const QString &respuesta) {
    // The provider's credentials and a private key never go to disk in the clear.
    const QString peticionGuardada = OcultarCredenciales(peticion);

    // The folder must already exist, as nothing here creates it.
    const QDir dir(carpeta);
    const auto escribir = [&](const QString &archivo, const QString &texto) {
        // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
        // does not leave a truncated file over an earlier one.
        QSaveFile f(dir.filePath(archivo));
        const QByteArray bytes = texto.toUtf8();
        // The order matters: commit is reached just after a complete write, and a short write
        // counts as a failure.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw ECFDError(QStringLiteral("No fue posible escribir el archivo ") + f.fileName() +
                            QStringLiteral(": ") + f.errorString());
    };
    // The files are written one after the other: if the second fails, the request file stays on
    // disk and the exception reports the response file.
    escribir(nombre + QStringLiteral(" Peticion.txt"), peticionGuardada);
    escribir(nombre + QStringLiteral(" Response.txt"), respuesta);
}
