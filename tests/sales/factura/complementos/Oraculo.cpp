/*
 * Puts a CFDI through xmllint, xsltproc and a signature check, so that tests can hold a document
 * against outside judges. The 3.3 and 4.0 functions differ just in the schema or stylesheet they
 * hand to two shared helpers. The original string these return can be passed on to selloVerifica
 * with the same XML.
 */
#include "Oraculo.h"

#include "cfdi/TSelloDigital.h"
#include "platform/crypto/TOpenSSL.h"
#include "tests/support/CfdiTestSupport.h"

#include <QRegularExpression>

#include <QTemporaryFile>

namespace complementos {

namespace {

QString errores(const QByteArray &xml, const QString &esquema) {
    const qv::test::ToolResult r = qv::test::validateXml(xml, esquema);
    // A missing tool comes back as text, since an empty result would read as a valid document.
    if (!r.found) return QStringLiteral("xmllint no está instalado");
    return r.exitCode == 0 ? QString() : r.output();
}

QByteArray cadena(const QByteArray &xml, const QString &xslt) {
    QTemporaryFile f;
    if (!f.open()) return {};
    f.write(xml);
    // xsltproc opens the file by name, so the buffered bytes must be written out before it starts.
    f.flush();
    return qv::test::runTool(QStringLiteral("xsltproc"),
                             {QStringLiteral("--nonet"), qv::test::satPath(xslt), f.fileName()})
        .out;
}

}  // namespace

QString erroresEsquema33(const QByteArray &xml) {
    return errores(xml, QStringLiteral("cfdi33-with-complements.xsd"));
}

QByteArray cadenaSat33(const QByteArray &xml) {
    return cadena(xml, QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt"));
}

QString erroresEsquema40(const QByteArray &xml) {
    return errores(xml, QStringLiteral("cfdi40-with-complements.xsd"));
}

QByteArray cadenaSat40(const QByteArray &xml) {
    return cadena(xml, QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt"));
}

QByteArray leeArchivo(const QString &ruta) {
    return qv::test::readFile(ruta);
}

bool selloVerifica(const QByteArray &xml, const QByteArray &cadena) {
    // The leading \s skips attributes whose name merely ends in Sello. Without a match captured(1)
    // is empty, and the result is false before the certificate is read.
    const QString sello =
        QRegularExpression(QStringLiteral("\\sSello=\"([^\"]*)\"")).match(QString::fromUtf8(xml)).captured(1);
    return !sello.isEmpty() &&
           VerificarSello(cadena, sello, TOpenSSL().LeerCertificado(qv::test::satCsd().cer), tdSHA256);
}

QString claveCsd() {
    return qv::test::satCsd().password;
}

}  // namespace complementos
