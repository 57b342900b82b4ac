// Every document of the CFDI corpus (tests/fixtures/corpus-cfdi, the sealed
// documents the program's own windows and roads write) against the SAT's
// own material, one document at a time: the schema of its version with every
// complement, the original string the SAT's XSLT makes of it (which the
// corpus's string file holds), its seal verified over that string with the
// test certificate it carries, and the SAT's validation rules (the Anexo 20
// arithmetic among them).  Beside it, the kinds the corpus must hold.
#include "cfdi/ReglasCFDI.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/TOpenSSL.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <pugixml.hpp>

using namespace qv::test;

namespace {

struct DocumentoCorpus {
    QString nombre;
    QByteArray xml, cadena;
};

std::vector<DocumentoCorpus> corpus() {
    const QDir dir(fixturePath(QStringLiteral("corpus-cfdi")));
    std::vector<DocumentoCorpus> r;
    for (const QString &n : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        const QString base = n.chopped(4);
        r.push_back({base, readFile(dir.filePath(n)), readFile(dir.filePath(base + QStringLiteral(".cadena.txt")))});
    }
    return r;
}

QString faltasEnTexto(const QList<FaltaReglaCFDI> &faltas) {
    QStringList l;
    for (const FaltaReglaCFDI &f : faltas) l << TextoFaltaReglaCFDI(f);
    return l.join(u'\n');
}

}  // namespace

TEST(CorpusCfdi, EveryDocumentPassesTheSchemaTheSatStringTheSealAndTheRules) {
    const std::vector<DocumentoCorpus> todos = corpus();
    ASSERT_GE(todos.size(), 27U);
    std::vector<std::pair<QByteArray, QString>> esquemas;
    for (const DocumentoCorpus &d : todos)
        esquemas.emplace_back(d.xml, d.xml.contains("Version=\"3.3\"") ? QStringLiteral("cfdi33-with-complements.xsd")
                                                                       : QStringLiteral("cfdi40-with-complements.xsd"));
    const std::vector<ToolResult> validados = validateAll(esquemas);
    ASSERT_EQ(validados.size(), todos.size());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (std::size_t i = 0; i < todos.size(); ++i) {
        const DocumentoCorpus &d = todos[i];
        SCOPED_TRACE(d.nombre.toStdString());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(d.xml.constData(), size_t(d.xml.size())));
        const pugi::xml_node c = doc.document_element();
        const bool v33 = QByteArray(c.attribute("Version").value()) == "3.3";
        if (validados[i].found) {
            EXPECT_EQ(validados[i].exitCode, 0) << validados[i].output().toStdString();
        }
        const QString archivo = tmp.filePath(d.nombre + QStringLiteral(".xml"));
        ASSERT_TRUE(writeFile(archivo, d.xml));
        const ToolResult sat = runTool(
            QStringLiteral("xsltproc"),
            {QStringLiteral("--nonet"),
             satPath(v33 ? QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")
                         : QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")),
             archivo});
        if (sat.found) {
            ASSERT_EQ(sat.exitCode, 0) << sat.output().toStdString();
            EXPECT_EQ(d.cadena.toStdString(), sat.out.toStdString()) << "the corpus's original string";
            EXPECT_TRUE(VerificarSello(sat.out, QString::fromUtf8(c.attribute("Sello").value()),
                                       TOpenSSL().LeerCertificado(satCsd().cer), tdSHA256))
                << "the seal over the SAT's string";
        }
        EXPECT_EQ(faltasEnTexto(FaltasReglasCFDI(c)).toStdString(), "") << "the SAT's validation rules";
    }
}

// The kinds of document the program writes, each in the corpus at least
// once: the sales invoice (with its complements), the credit note, the
// payment receipt (one to the public at large among them) and the waybill,
// with carta porte in both roads.
TEST(CorpusCfdi, EveryKindTheProgramWritesIsInTheCorpus) {
    QSet<QString> nombres;
    for (const DocumentoCorpus &d : corpus()) nombres.insert(d.nombre);
    for (const char *n :
         {"factura-40", "factura-33", "factura-40-comext", "factura-33-comext", "factura-40-global",
          "factura-40-carta-porte", "factura-33-carta-porte", "factura-40-extranjero", "nota-40", "nota-33",
          "recibo-40", "recibo-33", "recibo-40-generico", "guia-40-carta-porte", "guia-33-carta-porte"})
        EXPECT_TRUE(nombres.contains(QLatin1String(n))) << n;
}
