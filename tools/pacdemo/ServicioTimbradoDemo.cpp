/*
 * Serves the SOAP operations of a stamping client: atiende picks the operation from a string in
 * the request body and hands it to timbra, cancela or estatus. These share the certificate, key,
 * clock and SQLite table held in Datos. timbra runs its checks in a fixed order and stores a row
 * only for a document that passes them, while cancela and estatus answer from those rows. The
 * constructor prepares folder, key pair and schema before it creates the HTTP server, because the
 * server's handler relies on them. Failures thrown by falla leave the constructor as exceptions,
 * but while a request is served atiende turns them into SOAP faults.
 */
#include "tools/pacdemo/ServicioTimbradoDemo.h"

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/ReglasCFDI.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/PrivateKey.h"
#include "platform/net/Soap.h"
#include "platform/os/DataPath.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <pugixml.hpp>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace qv::pacdemo {
namespace {

// The text travels in what() as UTF-8, which atiende reads back with fromUtf8, so accented letters
// arrive intact.
[[noreturn]] void falla(const QString &texto) {
    throw std::runtime_error(texto.toStdString());
}

// The 20-digit number the stamps name as NoCertificadoSAT, kept in the
// certificate's serial as its characters, as the SAT's own certificates do.
constexpr const char *NumeroCertificado = "00001000000900000001";

// A self-signed RSA certificate for the service, valid ten years from today.
void creaCertificado(const QString &rutaCer, const QString &rutaLlave) {
    EVP_PKEY *llave = EVP_RSA_gen(2048);
    X509 *cer = X509_new();
    if (!llave || !cer) falla(QStringLiteral("No se pudo crear la llave del servicio de timbrado."));
    // X.509 counts versions from zero, so 2 means a version 3 certificate.
    X509_set_version(cer, 2);
    // The characters go in as raw big-endian bytes, not as a decimal number: '0' becomes 0x30 and
    // '1' becomes 0x31. The serial is therefore a 20-byte integer whose bytes spell the number in
    // ASCII. The length 20 must match the constant.
    BIGNUM *serie = BN_bin2bn(reinterpret_cast<const unsigned char *>(NumeroCertificado), 20, nullptr);
    BN_to_ASN1_INTEGER(serie, X509_get_serialNumber(cer));
    BN_free(serie);
    // Starting one day back keeps the certificate valid at once for a reader whose clock runs a
    // little behind.
    X509_gmtime_adj(X509_getm_notBefore(cer), -86400);
    X509_gmtime_adj(X509_getm_notAfter(cer), 3650L * 86400);
    X509_set_pubkey(cer, llave);
    // This pointer belongs to the certificate: entries added through it change the certificate
    // itself, and it must not be freed separately.
    X509_NAME *nombre = X509_get_subject_name(cer);
    const auto campo = [&](const char *n, const char *v) {
        // The first -1 lets OpenSSL measure the string, the second appends the entry after the
        // others, and 0 starts a new name component for it.
        X509_NAME_add_entry_by_txt(nombre, n, MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(v), -1, -1, 0);
    };
    campo("CN", "SERVICIO DE TIMBRADO DE DEMOSTRACION");
    campo("O", "SERVICIO DE TIMBRADO DE DEMOSTRACION (SIN VALIDEZ ANTE EL SAT)");
    campo("x500UniqueIdentifier", RfcProveedor);
    // Using the subject as issuer is what makes the certificate self-signed. The name is copied as
    // it stands, so this must follow the last campo call.
    X509_set_issuer_name(cer, nombre);
    // The signature covers the fields set above, so signing comes last; a change after it would
    // invalidate the certificate. X509_sign returns the signature's size, or 0 on failure.
    const bool firmado = X509_sign(cer, llave, EVP_sha256()) > 0;
    bool escrito = false;
    if (firmado) {
        // Both files are opened only once signing has worked, and "wb" replaces whatever is there,
        // so certificate and key are written as one matching pair.
        FILE *fc = std::fopen(QFile::encodeName(rutaCer).constData(), "wb");
        FILE *fl = std::fopen(QFile::encodeName(rutaLlave).constData(), "wb");
        escrito = fc && fl && PEM_write_X509(fc, cer) == 1 &&
                  PEM_write_PrivateKey(fl, llave, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (fc) std::fclose(fc);
        if (fl) std::fclose(fl);
        // The key is written without a passphrase, so access to it rests on the file's
        // permissions.
        QFile::setPermissions(rutaLlave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    X509_free(cer);
    EVP_PKEY_free(llave);
    // escrito also stays false when signing failed, so this one test covers both steps. It comes
    // after the frees because falla throws.
    if (!escrito) falla(QStringLiteral("No se pudo escribir el certificado del servicio en %1.").arg(rutaCer));
}

// An unreadable file and an empty one give the same empty array; nothing is thrown here.
QByteArray leeArchivo(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The CFDI 4.0 schema with the complements, read once per process (reading
// it takes a while; checking against it is quick).
xmlSchemaPtr esquemaCfdi40() {
    // call_once counts a normal return as done, so a null schema is not retried within the
    // process. A loaded schema is kept until the process ends, and callers must not free it.
    static std::once_flag una;
    static xmlSchemaPtr esquema = nullptr;
    std::call_once(una, [] {
        xmlInitParser();
        const QString ruta = os::dataPath(QStringLiteral("sat/xsd/cfdi40-with-complements.xsd"));
        if (ruta.isEmpty()) return;
        xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(QFile::encodeName(ruta).constData());
        // The parsed schema outlives its parser context, which can be freed right away. A file
        // that does not parse as a schema leaves esquema null, just as a missing file does.
        esquema = xmlSchemaParse(ctx);
        xmlSchemaFreeParserCtxt(ctx);
    });
    return esquema;
}

// libxml2 calls this for each complaint, with the QString that faltaDeEsquema registered as
// destino. Only the first message is kept, since a text already filled is left alone; trimming
// drops the line break libxml2 puts at the end.
void juntaError(void *destino, const xmlError *error) {
    auto *texto = static_cast<QString *>(destino);
    if (texto->isEmpty() && error && error->message) *texto = QString::fromUtf8(error->message).trimmed();
}

// Empty when the document satisfies the schema; else the first complaint.
QString faltaDeEsquema(const QByteArray &documento) {
    const xmlSchemaPtr esquema = esquemaCfdi40();
    if (!esquema) return QStringLiteral("no se encontró el esquema del CFDI 4.0");
    QString error;
    // NONET keeps the parser from fetching anything over the network, and the other two flags keep
    // its messages off stderr. An empty document gives a null result and is answered as not being
    // XML.
    xmlDocPtr doc = xmlReadMemory(documento.constData(), int(documento.size()), "cfdi.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return QStringLiteral("el documento no es XML");
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema);
    // The cast covers libxml2 headers that declare the callback with a non-const error pointer.
    // error must outlive the validation, because the callback writes to it.
    xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(&juntaError), &error);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    // An empty result means valid to the caller, so a failure that produced no message needs a
    // text of its own.
    if (r != 0 && error.isEmpty()) error = QStringLiteral("no cumple el esquema del CFDI 4.0");
    return r == 0 ? QString() : error;
}

// The UUIDs a document relates: the documents a payment receipt pays and the
// CFDI its CfdiRelacionados names, upper case, blank-separated.
QString relacionadosDe(const pugi::xml_node &comprobante) {
    // A list keeps the order of appearance and lets repeats be dropped: a receipt that names ab12
    // twice and then cd34 yields "AB12 CD34". Upper case matters because timbra stores its UUIDs
    // that way and the later searches compare against them.
    QStringList r;
    const auto junta = [&r](const pugi::xml_node &n, const char *atributo) {
        const QString u = QString::fromUtf8(n.attribute(atributo).value()).trimmed().toUpper();
        if (!u.isEmpty() && !r.contains(u)) r << u;
    };
    // local-name() ignores the namespace prefix, and the leading // searches the whole document,
    // however deep the complement sits.
    for (const pugi::xpath_node &x : comprobante.select_nodes("//*[local-name()='DoctoRelacionado']"))
        junta(x.node(), "IdDocumento");
    for (const pugi::xpath_node &x : comprobante.select_nodes("//*[local-name()='CfdiRelacionado']"))
        junta(x.node(), "UUID");
    // Never a null text: the column is NOT NULL, and Qt binds a null QString as NULL.
    return r.isEmpty() ? QStringLiteral("") : r.join(QLatin1Char(' '));
}

// previo is a document stamped earlier. It goes back as base64 inside the fault's detail, so a
// client that lost the first answer can still recover its stamp; other refusals leave it empty.
net::RespuestaHttp fallaTimbrado(const char *codigo, const QString &texto, const QByteArray &previo = {}) {
    return net::fallaSoap12(QLatin1String(codigo), texto,
                            previo.isEmpty() ? QByteArray() : "<xml>" + previo.toBase64() + "</xml>");
}

// The text of the request's first element with that local name.
QString valor(const net::PeticionHttp &p, const char *elemento) {
    return net::valorDePeticion(p, QLatin1String(elemento)).trimmed();
}

}  // namespace

// State shared by the three operations. conexion is the name under which Qt registers the database
// connection: base() opens it on first use in a request, and the guard in atiende removes it when
// the request ends.
struct ServicioTimbradoDemo::Datos {
    QString carpeta, rutaCer, rutaLlave, rutaBase;
    crypto::Certificate certificado;
    crypto::PrivateKey llave;
    QString conexion;
    std::function<QDateTime()> reloj;

    // Calling an empty std::function would throw, hence the test before using reloj.
    QDateTime ahora() const { return reloj ? reloj() : QDateTime::currentDateTime(); }

    // The stamps' file, opened on the thread that serves (one at a time).
    QSqlDatabase base() {
        // Qt ties a connection to the thread that created it. Within a request, later calls find
        // the connection by name and reuse it; the next request registers a new one.
        QSqlDatabase db = QSqlDatabase::contains(conexion)
                              ? QSqlDatabase::database(conexion)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        if (!db.isOpen()) {
            db.setDatabaseName(rutaBase);
            if (!db.open()) falla(QStringLiteral("No se pudo abrir %1: %2").arg(rutaBase, db.lastError().text()));
            // The unique sello backs the search for an earlier stamp in timbra: the table itself
            // refuses a second row with the same seal.
            QSqlQuery(db).exec(
                QStringLiteral("CREATE TABLE IF NOT EXISTS timbres (uuid TEXT PRIMARY KEY, "
                               "sello TEXT NOT NULL UNIQUE, rfcemisor TEXT NOT NULL, "
                               "xml BLOB NOT NULL, estado TEXT NOT NULL, fecha TEXT NOT NULL)"));
            // The UUIDs a stamp's document relates (blank-separated), added to
            // a file made before they were kept: an error when it is there.
            QSqlQuery(db).exec(QStringLiteral("ALTER TABLE timbres ADD COLUMN relacionados TEXT NOT NULL DEFAULT ''"));
        }
        return db;
    }

    net::RespuestaHttp timbra(const net::PeticionHttp &p);
    net::RespuestaHttp cancela(const net::PeticionHttp &p);
    net::RespuestaHttp estatus(const net::PeticionHttp &p);
};

ServicioTimbradoDemo::ServicioTimbradoDemo(const OpcionesServicio &opciones) : d_(std::make_unique<Datos>()) {
    // Each instance gets its own connection name, pacdemo-1, pacdemo-2 and so on, so two services
    // in one process do not share or close each other's connection. The counter is atomic because
    // instances may be built on different threads.
    static std::atomic<int> contador{0};
    d_->carpeta = opciones.carpeta;
    if (!QDir().mkpath(d_->carpeta)) falla(QStringLiteral("No se puede crear la carpeta %1.").arg(d_->carpeta));
    const QDir dir(d_->carpeta);
    d_->rutaCer = dir.filePath(QStringLiteral("servicio.cer.pem"));
    d_->rutaLlave = dir.filePath(QStringLiteral("servicio.key.pem"));
    d_->rutaBase = dir.filePath(QStringLiteral("timbres.sqlite"));
    d_->conexion = QStringLiteral("pacdemo-%1").arg(++contador);
    d_->reloj = opciones.reloj;
    // If either file is missing, both are made again, because the certificate carries the public
    // half of that very key and one without the other is of no use.
    if (!QFile::exists(d_->rutaCer) || !QFile::exists(d_->rutaLlave)) creaCertificado(d_->rutaCer, d_->rutaLlave);
    d_->certificado = crypto::Certificate::fromPem(leeArchivo(d_->rutaCer));
    d_->llave = crypto::PrivateKey::fromPem(leeArchivo(d_->rutaLlave));
    if (d_->certificado.isNull()) falla(QStringLiteral("No se pudo leer el certificado %1.").arg(d_->rutaCer));
    // Loading the schema here makes a missing one stop the start instead of failing each stamp,
    // and spares the first request the slow read.
    if (!esquemaCfdi40()) falla(QStringLiteral("No se encontró el esquema del CFDI 4.0 (sat/xsd)."));
    // Created last, since the handler captures this and uses everything set above.
    servidor_ =
        std::make_unique<net::ServidorHttp>([this](const net::PeticionHttp &p) { return atiende(p); }, opciones.puerto);
}

// Defined here, where Datos is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
ServicioTimbradoDemo::~ServicioTimbradoDemo() = default;

QString ServicioTimbradoDemo::url() const {
    // Asks the server for the address because the configured port may be 0, in which case only the
    // server knows the port it got.
    return servidor_->url(QStringLiteral("/timbrado"));
}

QString ServicioTimbradoDemo::rutaCertificado() const {
    return d_->rutaCer;
}

net::RespuestaHttp ServicioTimbradoDemo::atiende(const net::PeticionHttp &p) {
    // The stamps' file is open only while a request is served, on the
    // server's thread: nothing is left open when the service stops.
    struct Cierre {
        QString conexion;
        ~Cierre() {
            // Requests that never called base(), such as an unknown operation, have no connection
            // to remove.
            if (!QSqlDatabase::contains(conexion)) return;
            // The false stops Qt from opening the database just to close it. The temporary handle
            // is gone by the end of this statement, and the operations' queries ended with their
            // own scopes, so removeDatabase finds no handle still in use.
            QSqlDatabase::database(conexion, false).close();
            QSqlDatabase::removeDatabase(conexion);
        }
    } cierre{d_->conexion};
    try {
        // The body is searched as raw text, without parsing it, and the first name found decides,
        // so the order of these tests matters if a body contains more than one.
        if (p.cuerpo.contains("requestTimbrarCFDI")) return d_->timbra(p);
        if (p.cuerpo.contains("requestCancelarCFDI")) return d_->cancela(p);
        if (p.cuerpo.contains("consultarEstatusCFDI")) return d_->estatus(p);
        // Pending requests get a fixed answer with an empty list, whatever RFC is asked about; the
        // table is not consulted.
        if (p.cuerpo.contains("receptorPeticionesPendientes"))
            return {200,
                    net::sobreSoap11("<ns1:receptorPeticionesPendientesResponse><return><CodEstatus>1101</CodEstatus>"
                                     "<Number>0</Number><Message>No existen peticiones para el RFC receptor</Message>"
                                     "</return></ns1:receptorPeticionesPendientesResponse>"),
                    false};
        return net::fallaSoap11(QStringLiteral("Client"), QStringLiteral("Operación desconocida"));
    } catch (const std::exception &e) {
        // Standard exceptions, falla's among them, become a Server fault here, so the client gets
        // a SOAP answer instead of the exception leaving the handler.
        return net::fallaSoap11(QStringLiteral("Server"), QString::fromUtf8(e.what()));
    }
}

net::RespuestaHttp ServicioTimbradoDemo::Datos::timbra(const net::PeticionHttp &p) {
    QByteArray documento = QByteArray::fromBase64(valor(p, "text2CFDI").toLatin1());
    // The UTF-8 byte order mark is dropped before anything reads the document, so the validation,
    // the seal check and the stored copy work on the same bytes.
    if (documento.startsWith("\xEF\xBB\xBF")) documento.remove(0, 3);
    if (const QString e = faltaDeEsquema(documento); !e.isEmpty())
        return fallaTimbrado(codigo::XmlMalFormado, QStringLiteral("XML mal formado: ") + e);

    pugi::xml_document doc;
    // The load result needs no test: the schema check above has already parsed these bytes as XML.
    doc.load_buffer(documento.constData(), size_t(documento.size()));
    const pugi::xml_node comprobante = doc.document_element();
    const QString sello = QString::fromUtf8(comprobante.attribute("Sello").value());
    const QString fecha = QString::fromUtf8(comprobante.attribute("Fecha").value());
    // Matching the end of the name accepts any prefix, as in cfdi:Emisor, and find_child looks
    // only at direct children of the root.
    const QString rfcEmisor = QString::fromUtf8(
        comprobante.find_child([](const pugi::xml_node &n) { return QByteArray(n.name()).endsWith("Emisor"); })
            .attribute("Rfc")
            .value());

    // The document's own certificate: its seal must be that key's signature
    // of the original string, and the certificate must be the issuer's.
    const crypto::Certificate cer =
        crypto::Certificate::fromDer(QByteArray::fromBase64(comprobante.attribute("Certificado").value()));
    if (cer.isNull() || sello.isEmpty())
        return fallaTimbrado(codigo::SelloInvalido, QStringLiteral("Sello mal formado o inválido"));
    // The test for an empty RFC is needed because contains() is true for an empty string, which
    // would otherwise match any certificate.
    if (!cer.subjectOneLine().contains(rfcEmisor) || rfcEmisor.isEmpty())
        return fallaTimbrado(codigo::SelloNoCorrespondeEmisor, QStringLiteral("Sello no corresponde a emisor"));
    QByteArray cadena;
    try {
        cadena = CadenaOriginalDeXml(documento, cfdi40);
    } catch (const ECFDError &e) {
        // The engine's refusal says why (a complement the SAT's
        // transformation has no template for, a value it cannot place).
        return fallaTimbrado(codigo::XmlMalFormado, QStringLiteral("XML mal formado: ") + e.text());
    }
    // The original string was rebuilt from the received document, so a sealed value altered after
    // signing gives another string and the seal no longer verifies.
    if (!VerificarSello(cadena, sello, cer, tdSHA256))
        return fallaTimbrado(codigo::SelloInvalido, QStringLiteral("Sello mal formado o inválido"));
    // Both ends count as valid: a document issued exactly at notBefore or notAfter passes.
    const QDateTime emision = MomentoDelComprobante(fecha).toUTC();
    if (emision < cer.notBefore() || emision > cer.notAfter())
        return fallaTimbrado(codigo::FueraDeVigencia,
                             QStringLiteral("La fecha de emisión no está dentro de la vigencia del CSD del Emisor"));

    // The earlier stamp is looked up before the date and SAT rules. A document sent again after a
    // week therefore still gets 307 with its stamped XML, rather than 401 for being too old.
    QSqlDatabase db = base();
    QSqlQuery previo(db);
    previo.prepare(QStringLiteral("SELECT xml FROM timbres WHERE sello = ?"));
    previo.addBindValue(sello);
    if (previo.exec() && previo.next())
        return fallaTimbrado(codigo::TimbradoPreviamente, QStringLiteral("Comprobante timbrado previamente"),
                             previo.value(0).toByteArray());

    // The rules a provider applies to a document not stamped before: the 72 hours to the stamp
    // and the SAT's validation rules, answered with the first rule's key.
    const QDateTime momento = ahora();
    // momento is read once and also dates the stamp, so the time the rules are checked against and
    // FechaTimbrado cannot differ.
    const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDI(comprobante, {momento});
    if (!faltas.isEmpty()) {
        QStringList textos;
        for (const FaltaReglaCFDI &f : faltas) textos << TextoFaltaReglaCFDI(f);
        // The fault carries one code but every text: faults CFDI40105 and CRP20104, in that order,
        // give the code CFDI40105 and a message of two lines.
        return fallaTimbrado(faltas.front().clave.toLatin1().constData(), textos.join(QLatin1Char('\n')));
    }

    // The stamp: its original string sealed with the service's key.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString fechaTimbrado = momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Built once and used both for the sealed string and for the delivered stamp, so the two
    // cannot drift apart. The values must follow the placeholders' order.
    const QString atributos =
        QStringLiteral(
            "Version=\"1.1\" UUID=\"%1\" FechaTimbrado=\"%2\" RfcProvCertif=\"%3\" "
            "SelloCFD=\"%4\" NoCertificadoSAT=\"%5\"")
            .arg(uuid, fechaTimbrado, QLatin1String(RfcProveedor), sello, certificado.serialText());
    pugi::xml_document tfd;
    // A bare element, with no SelloSAT, exists only to compute the stamp's original string: the
    // seal cannot cover itself, so it is added to the real element afterwards.
    const QByteArray solo = "<TimbreFiscalDigital " + atributos.toUtf8() + "/>";
    tfd.load_buffer(solo.constData(), size_t(solo.size()));
    const QString selloSat = SellarCadena(CadenaOriginalTimbre(tfd.document_element(), cfdi40), llave, tdSHA256);
    const QByteArray timbre =
        "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.sat.gob.mx/TimbreFiscalDigital "
        "http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd\" " +
        atributos.toUtf8() + " SelloSAT=\"" + selloSat.toLatin1() + "\"/>";
    // Put in as text: the issuer's bytes, which its seal covers, stay as sent.
    const QByteArray timbrado = net::conComplemento(documento, timbre);

    QSqlQuery alta(db);
    alta.prepare(
        QStringLiteral("INSERT INTO timbres (uuid, sello, rfcemisor, xml, estado, fecha, relacionados) "
                       "VALUES (?, ?, ?, ?, 'Vigente', ?, ?)"));
    // The values follow the INSERT's column order. There are six for seven columns because estado
    // is written as 'Vigente' in the statement itself.
    for (const QVariant &v : {QVariant(uuid), QVariant(sello), QVariant(rfcEmisor), QVariant(timbrado),
                              QVariant(fechaTimbrado), QVariant(relacionadosDe(comprobante))})
        alta.addBindValue(v);
    // The row is stored before answering, so the client receives a stamp only if later queries can
    // find it.
    if (!alta.exec()) falla(QStringLiteral("No se pudo guardar el timbre: ") + alta.lastError().text());
    return net::respuestaTimbrado(timbrado);
}

net::RespuestaHttp ServicioTimbradoDemo::Datos::cancela(const net::PeticionHttp &p) {
    const QString uuid = valor(p, "uuid").toUpper();
    QSqlDatabase db = base();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT estado, rfcemisor FROM timbres WHERE uuid = ?"));
    q.addBindValue(uuid);
    // A UUID stamped for another issuer is answered exactly like an unknown one. The comparison
    // with emisorRFC is exact, including case.
    if (!q.exec() || !q.next() || q.value(1).toString() != valor(p, "emisorRFC"))
        return net::fallaSoap11(QStringLiteral("205"), QStringLiteral("UUID no existe"));
    if (q.value(0).toString() == QLatin1String("Cancelado"))
        return net::fallaSoap11(QStringLiteral("202"), QStringLiteral("UUID previamente cancelado"));
    const QString motivo = valor(p, "Motivo");
    const QString sustituto = valor(p, "FolioSustitucion").toUpper();
    if (motivo == QLatin1String("01") && sustituto.isEmpty())
        return net::fallaSoap11(QLatin1String(codigo::FaltaFolioSustitucion),
                                QStringLiteral("La cancelación con motivo 01 requiere el folio fiscal (UUID) del CFDI "
                                               "que sustituye al cancelado"));
    // Documents in force that relate it keep it; the one that replaces it
    // (reason 01) relates it by design and does not.
    QSqlQuery rel(db);
    // Blanks around both sides make LIKE match whole entries: "A1 B2" becomes " A1 B2 ", which "%
    // B2 %" finds, while "% B %" does not. The uuid <> ? condition keeps a document that names
    // itself from blocking its own cancellation.
    rel.prepare(
        QStringLiteral("SELECT uuid FROM timbres WHERE estado = 'Vigente' AND uuid <> ? AND "
                       "(' ' || relacionados || ' ') LIKE ? ORDER BY fecha"));
    rel.addBindValue(uuid);
    rel.addBindValue(QStringLiteral("% ") + uuid + QStringLiteral(" %"));
    if (!rel.exec()) falla(QStringLiteral("No se pudo consultar los relacionados: ") + rel.lastError().text());
    // The first row that is not the exempt substitute ends the search. With reason 01 and
    // substitute B, a CFDI related only by B is cancelled; one related by B and C is refused,
    // naming C.
    while (rel.next()) {
        const QString relacionado = rel.value(0).toString();
        if (motivo == QLatin1String("01") && relacionado == sustituto) continue;
        return net::fallaSoap11(QLatin1String(codigo::NoCancelable),
                                QStringLiteral("No cancelable: el CFDI tiene documentos relacionados vigentes (") +
                                    relacionado + QStringLiteral("); cancele primero esos documentos"));
    }
    QSqlQuery baja(db);
    // Only the status changes; the row, its seal and its XML remain. The UUID therefore reports as
    // cancelled from now on, and sending the same document to be stamped still gives 307.
    baja.prepare(QStringLiteral("UPDATE timbres SET estado = 'Cancelado' WHERE uuid = ?"));
    baja.addBindValue(uuid);
    if (!baja.exec()) falla(QStringLiteral("No se pudo cancelar: ") + baja.lastError().text());
    return net::respuestaCancelacion(QStringLiteral("CFDI cancelado."));
}

net::RespuestaHttp ServicioTimbradoDemo::Datos::estatus(const net::PeticionHttp &p) {
    QSqlQuery q(base());
    q.prepare(QStringLiteral("SELECT estado FROM timbres WHERE uuid = ?"));
    q.addBindValue(valor(p, "UUID").toUpper());
    // A query that fails and a UUID without a row both end as "No Encontrado" with code 404.
    const bool hay = q.exec() && q.next();
    const QString estado = hay ? q.value(0).toString() : QStringLiteral("No Encontrado");
    const bool cancelado = estado == QLatin1String("Cancelado");
    bool conRelacionados = false;
    // Only a CFDI in force needs the search for related documents, as a cancelled one is already
    // not cancellable.
    if (hay && !cancelado) {
        QSqlQuery rel(base());
        rel.prepare(
            QStringLiteral("SELECT COUNT(*) FROM timbres WHERE estado = 'Vigente' AND "
                           "(' ' || relacionados || ' ') LIKE ?"));
        rel.addBindValue(QStringLiteral("% ") + valor(p, "UUID").toUpper() + QStringLiteral(" %"));
        conRelacionados = rel.exec() && rel.next() && rel.value(0).toInt() > 0;
    }
    // An invoice in force with one receipt in force paying it is "No cancelable"; once that
    // receipt is cancelled the count drops to 0 and it becomes "Cancelable sin aceptación". An
    // unknown UUID gets no text at all.
    const QString cancelable = !hay                           ? QString()
                               : cancelado || conRelacionados ? QStringLiteral("No cancelable")
                                                              : QStringLiteral("Cancelable sin aceptación");
    // The code says whether the CFDI was found, not whether it is in force: a cancelled one also
    // answers 200.
    return net::respuestaEstatus(hay ? QStringLiteral("200") : QStringLiteral("404"), estado, cancelable,
                                 cancelado ? QStringLiteral("Cancelado sin aceptación") : QString());
}

}  // namespace qv::pacdemo
