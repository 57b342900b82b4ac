#include "Oraculo.h"

#include "tests/support/CfdiTestSupport.h"

#include <QTemporaryFile>

namespace complementos {

namespace {

QString errores(const QByteArray &xml, const QString &esquema) {
    const qv::test::ToolResult r = qv::test::validateXml(xml, esquema);
    if (!r.found) return QStringLiteral("xmllint no está instalado");
    return r.exitCode == 0 ? QString() : r.output();
}

QByteArray cadena(const QByteArray &xml, const QString &xslt) {
    QTemporaryFile f;
    if (!f.open()) return {};
    f.write(xml);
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

QString claveCsd() {
    return qv::test::satCsd().password;
}

}  // namespace complementos
