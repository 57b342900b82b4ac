/*
 * Checks a built CFDI against three things: the bytes kept for it, the validation rules and the
 * invoice lines in the database. documentoEnviado recovers a document from the requests the test
 * server recorded, in the form the other functions take. The comparisons report through gtest: an
 * ASSERT that fails leaves only the function it stands in, so a caller that must stop has to check
 * for a fatal failure itself.
 */
#include "tests/support/CorpusCfdi.h"

#include "cfdi/ReglasCFDI.h"
#include "platform/db/Query.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/ServidorPrueba.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QStringList>
#include <QXmlStreamReader>
#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace qv::test {
namespace {

// Empty when equal; otherwise where the bytes part, with some of each side.
std::string diferencia(const QByteArray &obtenido, const QByteArray &esperado) {
    if (obtenido == esperado) return {};
    // When one side is the beginning of the other, this stops at the shorter one's length, and
    // that is the byte reported.
    qsizetype i = 0;
    while (i < obtenido.size() && i < esperado.size() && obtenido[i] == esperado[i]) ++i;
    // Shows up to 160 bytes of each side from 60 before the difference: for byte 200, bytes 140 to
    // 299. Near the start the window begins at 0.
    const qsizetype desde = std::max<qsizetype>(0, i - 60);
    return "differs at byte " + std::to_string(i) + " of " + std::to_string(obtenido.size()) + " (expected " +
           std::to_string(esperado.size()) + ")\n  built:    ..." + obtenido.mid(desde, 160).toStdString() +
           "\n  expected: ..." + esperado.mid(desde, 160).toStdString();
}

}  // namespace

QByteArray documentoEnviado(const prueba::ServidorPrueba &servidor) {
    const QList<prueba::PeticionHttp> peticiones = servidor.peticiones();
    // Walks back from the newest request, passing over those without the field, so a later request
    // of another kind does not hide the document.
    for (qsizetype i = peticiones.size() - 1; i >= 0; --i) {
        const QString b64 = prueba::valorDePeticion(peticiones[i], QStringLiteral("text2CFDI"));
        if (!b64.isEmpty()) return QByteArray::fromBase64(b64.toLatin1());
    }
    return {};
}

void comparaConCorpus(const QString &nombre, const QByteArray &xml, const QString &cadena) {
    SCOPED_TRACE(nombre.toStdString());
    ASSERT_FALSE(xml.isEmpty()) << "no document was built";
    const QByteArray texto = cadena.toUtf8();
    const QString xmlArchivo = nombre + QStringLiteral(".xml"), cadenaArchivo = nombre + QStringLiteral(".cadena.txt");
    // Written before any comparison, so the files come out even when the document differs from the
    // corpus. Writing does not replace the comparison below.
    if (const QString carpeta = qEnvironmentVariable("QV_ESCRIBE_ESPERADOS"); !carpeta.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(carpeta));
        ASSERT_TRUE(writeFile(QDir(carpeta).filePath(xmlArchivo), xml));
        ASSERT_TRUE(writeFile(QDir(carpeta).filePath(cadenaArchivo), texto));
    }
    const QByteArray esperado = readFile(fixturePath(QStringLiteral("corpus-cfdi/") + xmlArchivo));
    const QByteArray esperada = readFile(fixturePath(QStringLiteral("corpus-cfdi/") + cadenaArchivo));
    // A null array means the file could not be read, which is told apart from a document that
    // differs. These are EXPECTs so that one run reports the document, the string and the rules
    // together.
    EXPECT_FALSE(esperado.isNull()) << "missing " << xmlArchivo.toStdString();
    EXPECT_EQ(diferencia(xml, esperado), "") << "the sealed document";
    EXPECT_EQ(diferencia(texto, esperada), "") << "the original string";
    EXPECT_EQ(faltasDeReglas(xml), "") << "the SAT's validation rules";
}

std::string faltasDeReglas(const QByteArray &xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()))) return "not an XML document";
    // A root without "Version" reads as an empty text and leaves below with no faults, like any
    // other version.
    const QByteArray version = doc.document_element().attribute("Version").value();
    if (version != "4.0" && version != "3.3") return {};
    QStringList faltas;
    for (const FaltaReglaCFDI &f : FaltasReglasCFDI(doc.document_element())) faltas << TextoFaltaReglaCFDI(f);
    return faltas.join(u'\n').toStdString();
}

void comparaConCatalogo(qv::db::Connection &firma, qint64 idFactura, const QByteArray &xml) {
    // The concepts' NoIdentificacion in document order (empty when absent).
    QStringList declarados;
    // The namespace is matched by its beginning, so the concepts of 3.3 and 4.0 both count, while
    // a Concepto of a complement under another namespace does not.
    for (QXmlStreamReader r(xml); !r.atEnd();)
        if (r.readNext() == QXmlStreamReader::StartElement &&
            r.namespaceUri().startsWith(u"http://www.sat.gob.mx/cfd/") && r.name() == u"Concepto")
            declarados << r.attributes().value(QStringLiteral("NoIdentificacion")).toString();
    // Lines pair with concepts by position alone, so numpartida must follow the document's order.
    // The inner joins drop a line whose product is missing, which then shows as a difference in
    // the count.
    qv::db::Query q(firma, QStringLiteral("SELECT d.numproducto AS numlinea, p.numproducto, p.idcliente, "
                                          "f.idcliente AS cliente FROM \"facturas detalles\" d "
                                          "JOIN facturas f ON f.idfactura = d.idfactura "
                                          "JOIN productos p ON p.idproducto = d.idproducto "
                                          "WHERE d.idfactura = :f ORDER BY d.numpartida"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    qsizetype i = 0;
    for (; !q.eof(); q.next(), ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const qint64 numero = q.field(QStringLiteral("numproducto")).asInt64(),
                     idCliente = q.field(QStringLiteral("idcliente")).asInt64();
        EXPECT_TRUE(idCliente == 0 || idCliente == q.field(QStringLiteral("cliente")).asInt64()) << idCliente;
        EXPECT_EQ(q.field(QStringLiteral("numlinea")).asInt64(), numero);
        // Must be fatal: the next line indexes declarados with i.
        ASSERT_LT(i, declarados.size()) << "the document has fewer concepts than the invoice's lines";
        EXPECT_EQ(declarados[i].toStdString(), QString::number(numero).toStdString());
    }
    // The loop catches a document with too few concepts; this catches one with too many, such as
    // two lines read against three concepts.
    EXPECT_EQ(i, declarados.size()) << "lines stored against concepts in the document";
}

}  // namespace qv::test
