/*
 * Checks CFDI 3.3 XML with external tools, xmllint for the schema and xsltproc for the original
 * string, and hands out test files and the CSD password.
 */
#include "Oraculo.h"

#include "tests/support/CfdiTestSupport.h"

#include <QTemporaryFile>

namespace complementos {

// Empty means valid; a missing xmllint returns a message, so it can't pass as valid.
QString erroresEsquema33(const QByteArray &xml) {
    const qv::test::ToolResult r = qv::test::validateXml(xml, QStringLiteral("cfdi33-with-complements.xsd"));
    if (!r.found) return QStringLiteral("xmllint no está instalado");
    return r.exitCode == 0 ? QString() : r.output();
}

QByteArray cadenaSat33(const QByteArray &xml) {
    QTemporaryFile f;
    if (!f.open()) return {};
    f.write(xml);
    // xsltproc opens the file by name, so buffered bytes must be written first.
    f.flush();
    return qv::test::runTool(
               QStringLiteral("xsltproc"),
               {QStringLiteral("--nonet"),
                qv::test::satPath(QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")),
                f.fileName()})
        .out;
}

QByteArray leeArchivo(const QString &ruta) {
    return qv::test::readFile(ruta);
}

QString claveCsd() {
    return qv::test::satCsd().password;
}

}  // namespace complementos
