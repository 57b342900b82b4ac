// Loading documents into the engine: version recognition from files and from
// text, the SAT's real samples, and loads that fail without harming the
// document the engine held.

#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace qv::test;

namespace {

// Returns bare file names, without the folder, so callers prepend the samples path themselves.
// Sorting by name keeps the order of the parametrised tests stable, and QDir::Files leaves out
// subfolders such as the one with the expected strings.
QStringList muestras() {
    return QDir(satPath(QStringLiteral("samples"))).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

// The samples of CFDI 3.3; every other sample is 4.0.
const QStringList kMuestras33 = {
    QStringLiteral("cfdiutils_cfdi33-real.xml"),
    QStringLiteral("cfdiutils_cfdi33-valid.xml"),
    QStringLiteral("cfdiutils_created-with-discounts-33.xml"),
    QStringLiteral("cfdiutils_pagos10-sample-validacfd01.xml"),
    QStringLiteral("satcfdi_cfdv33-signed-tfd.xml"),
};

// CFDI 3.0, 3.2 and 3.3 share this namespace, so it narrows the version down but does not settle
// it; the version attribute has to be read as well.
const char kEspacio3[] = "http://www.sat.gob.mx/cfd/3";
const char kEspacio4[] = "http://www.sat.gob.mx/cfd/4";

// An engine holding a document of its own, to see that failed loads keep it.
struct Motor {
    TCFD cfd{cfdi40};
    QByteArray antes;
    Motor() {
        // The marker goes in before the snapshot, so antes describes the document with its Serie.
        // Taken the other way round, sinCambios would report a difference after a load that
        // changed nothing.
        cfd.Comprobante->Set_Serie(QStringLiteral("CONSERVADA"));
        antes = cfd.Documento.SaveToXML();
    }
    // Call after a load that returned false. The pointer comparison catches an engine whose
    // Comprobante no longer belongs to its Documento, and the byte comparison catches changes
    // outside Serie. The checks are EXPECT, so a failing case does not stop the caller's remaining
    // ones.
    void sinCambios() {
        EXPECT_EQ(cfd.Version, cfdi40);
        EXPECT_EQ(cfd.Comprobante, cfd.Documento.DocumentElement());
        EXPECT_EQ(cfd.Comprobante->Get_Serie(), QStringLiteral("CONSERVADA"));
        EXPECT_EQ(cfd.Documento.SaveToXML(), antes);
    }
};

// The parameter is a sample's file name with its extension but without its folder.
class Muestra : public ::testing::TestWithParam<QString> {};

}  // namespace

// A sample missing from the folder would just drop out of the parametrised suite, so the count is
// pinned here. Adding a sample means raising this number and, if it is a 3.3 document, listing it
// in kMuestras33.
TEST(TCFDCargar, EverySampleOfTheSatIsCovered) {
    EXPECT_EQ(muestras().size(), 20);
}

TEST_P(Muestra, LoadsWithItsVersionStringAndStamp) {
    const QString archivo = satPath(QStringLiteral("samples/")) + GetParam();
    const QByteArray bytes = readFile(archivo);
    // A name absent from kMuestras33 is expected to load as 4.0, so this choice drives the
    // version, namespace and attribute checks below.
    const bool es33 = kMuestras33.contains(GetParam());

    // Windows that accept 3.3 and 4.0 create a 3.3 engine and load into it.
    TCFD cfd(cfdi33);
    ASSERT_TRUE(cfd.CargarArchivo(archivo));
    EXPECT_EQ(cfd.Version, es33 ? cfdi33 : cfdi40);
    EXPECT_EQ(cfd.Comprobante, cfd.Documento.DocumentElement());
    EXPECT_EQ(cfd.Comprobante->NamespaceURI(), QLatin1String(es33 ? kEspacio3 : kEspacio4));
    EXPECT_EQ(cfd.Comprobante->Get_Version(), es33 ? QStringLiteral("3.3") : QStringLiteral("4.0"));

    // The original string through the engine equals the SAT transformation's.
    const QByteArray esperada =
        readFile(satPath(QStringLiteral("samples/expected-cadena-xsltproc/")) + GetParam().chopped(4) + ".txt");
    // The expected file has the sample's name with the last four characters swapped:
    // cfdiutils_cfdi33-real.xml is compared with cfdiutils_cfdi33-real.txt. Stopping on empty
    // contents keeps an unread file from looking like a wrong original string.
    ASSERT_FALSE(esperada.isEmpty());
    // Taken after the load and before any string is built, so the comparison at the end covers
    // both original strings and the stamp check.
    const QByteArray documento = cfd.Documento.SaveToXML();
    EXPECT_EQ(cfd.CadenaOriginalUtf8().toStdString(), esperada.toStdString());

    // The stamp, checked against the SAT's transformation of the stamp alone.
    const bool timbrado = bytes.contains("<tfd:TimbreFiscalDigital");
    // The expectation comes from searching the raw file bytes, independently of the engine's own
    // parsing. It is an ASSERT because the branch below reads the stamp according to this answer.
    ASSERT_EQ(cfd.TieneTimbre(), timbrado);
    if (timbrado) {
        QTemporaryDir dir;
        const QString tfd = dir.filePath(QStringLiteral("tfd.xml"));
        // Timbre() is reached without going through cfd, so this step relies on the earlier calls
        // having left this sample's stamp in that holder. Saving it alone gives xsltproc a
        // document whose root is the stamp.
        Timbre_Obj::Timbre().XMLDoc.SaveToFile(tfd);
        const QByteArray xslt =
            runTool(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"),
                                                 satPath(QStringLiteral("xslt/sitio_internet/cfd/TimbreFiscalDigital/"
                                                                        "cadenaoriginal_TFD_1_1.xslt")),
                                                 tfd})
                .out;
        // Empty output means the tool produced nothing to compare with, for instance because it
        // could not run.
        ASSERT_FALSE(xslt.isEmpty());
        EXPECT_EQ(cfd.CadenaOriginalTimbre().toStdString(), xslt.toStdString());
        // A UUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters.
        EXPECT_EQ(Timbre_Obj::Timbre().Complemento->Get_UUID().size(), 36);
    } else {
        // Qt compares null and empty strings as equal, so either one passes here.
        EXPECT_EQ(cfd.CadenaOriginalTimbre(), QString());
    }
    // Reading never changes the engine's document.
    EXPECT_EQ(cfd.Documento.SaveToXML(), documento);
}

INSTANTIATE_TEST_SUITE_P(Sat, Muestra, ::testing::ValuesIn(muestras()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique. satcfdi_cfdv33-signed-tfd.xml
                             // becomes satcfdi_cfdv33_signed_tfd; two files differing only in a
                             // hyphen against an underscore would collide, and a further dot or a
                             // space in a file name would be rejected.
                             QString n = info.param.chopped(4);
                             n.replace(QLatin1Char('-'), QLatin1Char('_'));
                             return n.toStdString();
                         });

TEST(TCFDCargar, TheOriginalStringLoadsTheComplementsItReadsIntoTheirHolders) {
    // This holder is a global pointer, created here only if nothing has done so yet. It stays
    // allocated after the test, so later code finds it set.
    if (!CartaPorte20) CartaPorte20 = new CartaPorte20_Obj::TCartaPorte20;
    // leido is a function rather than a value because the table is built before any document is
    // loaded; the holder must be read after the load in the loop.
    const struct {
        const char *muestra;
        std::function<QString()> leido;
        const char *esperado;
    } casos[] = {
        {"satcfdi_cfdv40-pagos20-all.xml",
         [] { return ComplementoPagos_Obj2::ComplementoPagos2().Complemento->Get_Version(); }, "2.0"},
        {"cfdiutils_pagos10-sample-validacfd01.xml",
         [] { return ComplementoPagos_Obj::ComplementoPagos().Complemento->Get_Version(); }, "1.0"},
        {"satcfdi_cfdv40-cartaporte20.xml", [] { return CartaPorte20->Complemento->GetVersion(); }, "2.0"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.muestra);
        TCFD cfd(cfdi33);
        ASSERT_TRUE(cfd.CargarArchivo(satPath(QStringLiteral("samples/")) + QLatin1String(caso.muestra)));
        // The result is discarded on purpose: the call is made for its effect of loading the
        // complement into its holder, which the next line reads.
        cfd.CadenaOriginal();
        EXPECT_EQ(caso.leido(), QLatin1String(caso.esperado));
    }
}

// ------------------------------------------------------------ version recognition

TEST(TCFDCargar, RecognisesEveryVersionWhateverTheEngineWasCreatedWith) {
    // In each row the engine's starting version differs from the expected one, so a load that left
    // Version alone could not pass. The rows also cover both spellings of the attribute, version
    // up to 3.2 and Version from 3.3.
    const struct {
        const char *xml;
        TVersionCFD motor;
        TVersionCFD esperada;
        const char *espacio;
    } casos[] = {
        {"<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\" serie=\"A\"/>", cfd20, cfdi32,
         kEspacio3},
        {"<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.0\"/>", cfd20, cfdi30, kEspacio3},
        {"<Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" version=\"2.2\"/>", cfdi33, cfd22,
         "http://www.sat.gob.mx/cfd/2"},
        {"<Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" version=\"2.0\"/>", cfdi40, cfd20,
         "http://www.sat.gob.mx/cfd/2"},
        {"<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" Version=\"4.0\"/>", cfdi33, cfdi40, kEspacio4},
        {"<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" Version=\"3.3\"/>", cfdi40, cfdi33, kEspacio3},
        // A comment that names another version does not mislead the recognition.
        {"<!-- Version=\"4.0\" --><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"/>",
         cfdi40, cfdi32, kEspacio3},
    };
    QTemporaryDir dir;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.xml);
        const QString archivo = dir.filePath(QStringLiteral("cfd.xml"));
        // The XML declaration is added here because it must come first in the file, ahead of the
        // comment that opens the last case. The same file is overwritten on each pass.
        ASSERT_TRUE(writeFile(archivo, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + caso.xml));
        TCFD cfd(caso.motor);
        ASSERT_TRUE(cfd.CargarArchivo(archivo));
        EXPECT_EQ(cfd.Version, caso.esperada);
        EXPECT_EQ(cfd.Comprobante, cfd.Documento.DocumentElement());
        EXPECT_EQ(cfd.Comprobante->NamespaceURI(), QLatin1String(caso.espacio));
    }
}

TEST(TCFDCargar, AFailedLoadReturnsFalseAndKeepsTheDocument) {
    QTemporaryDir dir;
    // The rows go from unreadable input to well-formed XML that is refused for its root, its
    // version, or a version that does not match its namespace.
    const struct {
        const char *caso;
        QByteArray bytes;  // null: no such file
    } casos[] = {
        {"no existe", QByteArray()},
        {"vacío", QByteArray("")},
        {"no es XML", QByteArray("Factura 1001, total 116.00")},
        {"XML incompleto", QByteArray("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" Version=\"4.0\">")},
        {"otra raíz", QByteArray("<Factura Version=\"4.0\"/>")},
        {"4.0 en el espacio de 3", QByteArray("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
                                              "Version=\"4.0\"/>")},
        {"3.2 en el espacio de 4", QByteArray("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
                                              "version=\"3.2\"/>")},
        {"versión desconocida", QByteArray("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\" "
                                           "Version=\"4.1\"/>")},
        {"sin versión", QByteArray("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"/>")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The case name doubles as the file name, so it must be valid as one and unique; that
        // keeps the file of "no existe" from being created by another row.
        const QString archivo = dir.filePath(QString::fromUtf8(caso.caso) + QStringLiteral(".xml"));
        // Null and empty differ here: QByteArray() skips the writing, while QByteArray("") is not
        // null and produces a file of zero bytes.
        if (!caso.bytes.isNull()) {
            ASSERT_TRUE(writeFile(archivo, caso.bytes));
        }
        // A new engine per case keeps damage done by one failed load from showing up in the next.
        Motor m;
        EXPECT_FALSE(m.cfd.CargarArchivo(archivo));
        m.sinCambios();
    }
    // A path that exists but is a folder must fail like a missing file.
    Motor carpeta;
    EXPECT_FALSE(carpeta.cfd.CargarArchivo(dir.path()));
    carpeta.sinCambios();
}

TEST(TCFDCargar, ReadsTheEncodingOfOldDocuments) {
    // "Compañía" in each encoding a received file may come in.
    const QByteArray latin1 = QByteArray(
        "Compa\xF1\xED"
        "a");
    // The latin1 literal above is split before its final "a" because a hexadecimal escape takes
    // every hex digit that follows: "\xEDa" would be read as one oversized character. The last row
    // puts those bytes under a UTF-8 declaration, where F1 followed by ED is not a valid sequence,
    // and the name must still come out right.
    const struct {
        const char *caso;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/"
         "cfd/3\" version=\"3.2\"><cfdi:Emisor nombre=\"Compañía\"/></cfdi:Comprobante>"},
        {"UTF-8 con BOM",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante "
         "xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"><cfdi:Emisor "
         "nombre=\"Compañía\"/></cfdi:Comprobante>"},
        {"ISO-8859-1 declarado",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><cfdi:Comprobante "
         "xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"><cfdi:Emisor nombre=\"" +
             latin1 + "\"/></cfdi:Comprobante>"},
        {"Windows como UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante "
         "xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"><cfdi:Emisor nombre=\"" +
             latin1 + "\"/></cfdi:Comprobante>"},
    };
    QTemporaryDir dir;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QString archivo = dir.filePath(QStringLiteral("cfd.xml"));
        ASSERT_TRUE(writeFile(archivo, caso.bytes));
        TCFD cfd(cfd20);
        ASSERT_TRUE(cfd.CargarArchivo(archivo));
        EXPECT_EQ(cfd.Version, cfdi32);
        // Comparing decoded text shows that the four byte forms end up as the same characters.
        EXPECT_EQ(cfd.Comprobante->Get_Emisor()->Get_nombre(), QStringLiteral("Compañía"));
    }
}

// ------------------------------------------------------------ loading XML text

TEST(TCFDCargarXML, TakesTheStampedTextOfTheVersionTheEngineIssued) {
    const QString texto40 =
        QString::fromUtf8(readFile(satPath(QStringLiteral("samples/satcfdi_cfdv40-ejemplo-signed-tfd.xml"))));
    const QString texto33 =
        QString::fromUtf8(readFile(satPath(QStringLiteral("samples/satcfdi_cfdv33-signed-tfd.xml"))));
    // An empty text would make the loading rows fail for a reason unrelated to the engine, so the
    // test stops here first.
    ASSERT_FALSE(texto40.isEmpty());
    ASSERT_FALSE(texto33.isEmpty());

    // Unlike CargarArchivo, CargarXML does not switch versions: in each row esperada equals motor,
    // whether the text is taken or refused.
    const struct {
        const char *caso;
        TVersionCFD motor;
        QString texto;
        bool carga;
        TVersionCFD esperada;
    } casos[] = {
        {"4.0 en motor 4.0", cfdi40, texto40, true, cfdi40},
        {"3.3 en motor 3.3", cfdi33, texto33, true, cfdi33},
        // A 3.3 engine binds the CFDI 3 namespace (or CFD 2): a 4.0 text is not its document.
        {"4.0 en motor 3.3", cfdi33, texto40, false, cfdi33},
        {"3.3 en motor 4.0", cfdi40, texto33, false, cfdi40},
        // 3.2 spells its version "version": a 3.3 engine reads "Version".
        {"3.2 en motor 3.3", cfdi33,
         QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"/>"), false,
         cfdi33},
        {"3.2 en motor 3.2", cfdi32,
         QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"/>"), true,
         cfdi32},
        {"texto que no es XML", cfdi40, QStringLiteral("<html><body>Error 500</body>"), false, cfdi40},
        {"texto vacío", cfdi40, QString(), false, cfdi40},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        TCFD cfd(caso.motor);
        // Set by attribute name because the rows use engines of different versions. The marker
        // also sets the held document apart from the texts, which gives the inequality check after
        // a successful load its meaning.
        cfd.Comprobante->SetAttribute(QStringLiteral("Serie"), QStringLiteral("CONSERVADA"));
        const QByteArray antes = cfd.Documento.SaveToXML();
        EXPECT_EQ(cfd.CargarXML(caso.texto), caso.carga);
        EXPECT_EQ(cfd.Version, caso.esperada);
        EXPECT_EQ(cfd.Comprobante, cfd.Documento.DocumentElement());
        if (caso.carga) {
            EXPECT_NE(cfd.Documento.SaveToXML(), antes);
            // The 3.2 row loads without a stamp, so both answers of TieneTimbre are exercised.
            EXPECT_EQ(cfd.TieneTimbre(), caso.texto.contains(QLatin1String("tfd:TimbreFiscalDigital")));
        } else {
            EXPECT_EQ(cfd.Documento.SaveToXML(), antes);
        }
    }
}
