#include "tests/support/CfdiTestSupport.h"

#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/bindings/cfdv3340.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace qv::test;
using namespace cfdv3340;

namespace {

// Every sample of data/sat/samples.  A sample is *canonical* when its bytes
// are those our writer gives for its tree: one XML declaration, attributes on
// the element's line separated by one blank in double quotes, empty elements
// as <a/>, a line feed after each top-level node, no BOM.  Only the spelling
// of the declaration is set aside (we always write encoding="UTF-8"): such a
// sample must come back byte for byte once its declaration reads like ours.
// The others are written in another layout (reason given); for them the data
// must survive intact, which the W3C canonical form of both texts shows.
struct Sample {
    const char *file;
    const char *layout;  // nullptr: canonical
};

const Sample kSamples[] = {
    {"cfdiutils_cfdi33-real.xml", nullptr},
    {"cfdiutils_cfdi40-real.xml", nullptr},
    {"cfdiutils_cfdi40-valid.xml", nullptr},
    {"cfdiutils_created-cfdi40-pago20-valid.xml", nullptr},
    {"cfdiutils_created-with-discounts-33.xml", nullptr},
    {"cfdiutils_created-with-discounts-40.xml", nullptr},
    {"cfdiutils_cfdi33-valid.xml", "root attributes on one line each"},
    {"cfdiutils_pagos10-sample-validacfd01.xml", "BOM; attributes spread over several lines"},
    {"satcfdi_cfdv33-signed-tfd.xml", "comments and root on one line; <a></a> empty elements; no final line feed"},
    {"satcfdi_cfdv40-cartaporte20.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-cce11.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-detallista.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-divisas.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-donat11.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-ejemplo-signed-tfd.xml", "BOM; comments and root on one line; <a></a> empty elements"},
    {"satcfdi_cfdv40-iedu.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-implocal.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-notariospublicos.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-pagos20-all.xml", "attributes on one line each; blank before />"},
    {"satcfdi_cfdv40-servicioparcial.xml", "attributes on one line each; blank before />"},
};

QByteArray readSample(const char *file) {
    QFile f(satDir() + "/samples/" + QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray withOurDeclaration(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    if (bytes.startsWith("<?xml")) bytes.remove(0, bytes.indexOf("?>") + 2);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + bytes;
}

// Binds a loaded comprobante the way the document engine recognises a version.
TXMLComprobante *bindAnyVersion(qv::xml::TXMLDocument &doc) {
    try {
        return GetComprobante4(doc);
    } catch (const qv::xml::XmlInterfaceError &) {
        return GetComprobante3(doc);
    }
}

}  // namespace

TEST(Samples, EveryListedSampleExists) {
    ASSERT_TRUE(QDir(satDir()).exists()) << satDir().toStdString();
    QStringList listed;
    for (const Sample &s : kSamples) listed << QString::fromLatin1(s.file);
    QStringList onDisk = QDir(satDir() + "/samples").entryList({QStringLiteral("*.xml")}, QDir::Files);
    listed.sort();
    onDisk.sort();
    EXPECT_EQ(listed, onDisk);
}

TEST(Samples, WriteBackByteIdenticalOrWithTheSameData) {
    for (const Sample &s : kSamples) {
        SCOPED_TRACE(s.file);
        const QByteArray original = readSample(s.file);
        ASSERT_FALSE(original.isEmpty());
        qv::xml::TXMLDocument doc;
        doc.LoadFromXML(original);
        const QByteArray written = doc.SaveToXML();
        if (!s.layout) {
            EXPECT_EQ(written, withOurDeclaration(original));
        } else {
            EXPECT_NE(written, withOurDeclaration(original)) << "now canonical: drop the layout note";
            EXPECT_EQ(canonicalXml(written), canonicalXml(original));
        }
        // Our written form is a fixed point.
        qv::xml::TXMLDocument again;
        again.LoadFromXML(written);
        EXPECT_EQ(again.SaveToXML(), written);
    }
}

TEST(Samples, BindAndReadWithoutChangingTheDocument) {
    for (const Sample &s : kSamples) {
        SCOPED_TRACE(s.file);
        qv::xml::TXMLDocument doc;
        doc.LoadFromXML(readSample(s.file));
        const QByteArray before = doc.SaveToXML();
        TXMLComprobante *c = bindAnyVersion(doc);
        const QString version = c->Get_Version();
        ASSERT_TRUE(version == QLatin1String("4.0") || version == QLatin1String("3.3")) << version.toStdString();
        EXPECT_EQ(c->NamespaceURI(), version == QLatin1String("4.0") ? QString::fromLatin1(kNamespaceCfd4)
                                                                     : QString::fromLatin1(kNamespaceCfd3));
        // Reads of either spelling, present or not, leave the document alone.
        c->Get_version();
        c->Get_serie();
        c->Get_Serie();
        c->Get_Confirmacion();
        EXPECT_FALSE(c->Get_Emisor()->Get_Rfc().isEmpty());
        c->Get_Emisor()->Get_rfc();
        c->Get_Receptor()->Get_NumRegIdTrib();
        TXMLConceptos *conceptos = c->Get_Conceptos();
        ASSERT_GT(conceptos->Count(), 0);
        for (int i = 0; i < conceptos->Count(); ++i) {
            EXPECT_FALSE(conceptos->Get_Concepto(i)->Get_Descripcion().isEmpty());
            conceptos->Get_Concepto(i)->Get_Descuento();
        }
        EXPECT_EQ(doc.SaveToXML(), before);

        // The stamp, where there is one, through the stamp holder.
        if (qv::xml::TXMLNode *complemento = c->ChildNodes().FindNode(QStringLiteral("Complemento"))) {
            for (int i = 0; i < complemento->ChildNodes().Count(); ++i) {
                qv::xml::TXMLNode *child = complemento->ChildNodes().Nodes(i);
                if (!child->IsElement() || child->LocalName() != QLatin1String("TimbreFiscalDigital")) continue;
                Timbre_Obj::Timbre().CargarXML(child->XML());
                const QString uuid = Timbre_Obj::Timbre().Complemento->Get_UUID();
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Fa-f-]{36}$")).match(uuid).hasMatch())
                    << uuid.toStdString();
                EXPECT_EQ(Timbre_Obj::Timbre().Complemento->Get_FechaTimbrado(),
                          child->GetAttribute(QStringLiteral("FechaTimbrado")).value_or(QString()));
            }
        }
    }
}
