// The PDF the report layer writes itself: faces prepared once per process and
// named by every document after, a glyph outside the kept subset still
// printed and read back, a Type 1 face drawn again as TrueType, pictures in
// their frames.
#include "platform/report/PdfDocument.h"
#include "platform/report/Report.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qv::report;

namespace {

QString textoDelPdf(const QString &pdf) {
    const auto r = qv::test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return QString::fromUtf8(r.out).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

bool hayPoppler() {
    return qv::test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).found &&
           qv::test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}).found;
}

// Two faces of each family the templates name: DejaVu Sans (TrueType) and
// Nimbus Sans (which Qt reads from its Type 1 program).
const char *kDosCaras = R"({
  "page": {"size": "Letter", "margins": [10, 10, 10, 10]},
  "fonts": {"default": {"family": "DejaVu Sans", "size": 9},
            "negrita": {"family": "DejaVu Sans", "size": 9, "bold": true},
            "cfdi": {"family": "Nimbus Sans", "size": 7},
            "cfdiNegrita": {"family": "Nimbus Sans", "size": 7, "bold": true}},
  "pages": [{"name": "P", "bands": [{"height": 40, "elements": [
    {"type": "text", "x": 0, "y": 0, "w": 190, "h": 5, "text": "{A}"},
    {"type": "text", "x": 0, "y": 6, "w": 190, "h": 5, "text": "{B}", "font": "negrita"},
    {"type": "text", "x": 0, "y": 12, "w": 190, "h": 5, "text": "{C}", "font": "cfdi"},
    {"type": "text", "x": 0, "y": 18, "w": 190, "h": 5, "text": "{D}", "font": "cfdiNegrita", "align": "right"}]}]}]
})";

}  // namespace

// The faces of the first document are prepared for it; a second document
// with other words in the same faces prepares none, and each document
// carries its own words in faces that are all embedded.
TEST(PdfDocument, FacesArePreparedOnceAndEveryDocumentReadsBack) {
    if (!hayPoppler()) GTEST_SKIP() << "faltan poppler-utils";
    QTemporaryDir dir;
    Report r(ReportTemplate::parse(kDosCaras, dir.filePath(QStringLiteral("d.rav"))));
    struct Caso {
        const char *a, *b, *c, *d;
    };
    const Caso casos[] = {
        {"Factura 1,234.56 señor Núñez", "TOTAL $ 8,910.11", "Régimen 601 ¿pagó?", "Uso CFDI G03 — ÁÉÍÓÚ"},
        {"Recibo 77 «Ñandú» café", "IVA 16% 142.08", "Forma de pago 03 ü", "Páguese 0.333 × 3"},
    };
    int preparadas = 0;
    for (int n = 0; n < 2; ++n) {
        const Caso &k = casos[n];
        r.setParameter(QStringLiteral("A"), QString::fromUtf8(k.a));
        r.setParameter(QStringLiteral("B"), QString::fromUtf8(k.b));
        r.setParameter(QStringLiteral("C"), QString::fromUtf8(k.c));
        r.setParameter(QStringLiteral("D"), QString::fromUtf8(k.d));
        const QString pdf = dir.filePath(QStringLiteral("d%1.pdf").arg(n));
        const int antes = PdfDocument::facesBuilt();
        ASSERT_EQ(r.exportPdf(pdf), 1);
        const int nuevas = PdfDocument::facesBuilt() - antes;
        if (n == 0) preparadas = nuevas;
        else EXPECT_EQ(nuevas, 0) << "la segunda vez no prepara caras";
        const QString t = textoDelPdf(pdf);
        for (const char *frase : {k.a, k.b, k.c, k.d}) EXPECT_TRUE(t.contains(QString::fromUtf8(frase))) << frase << " en " << t.toStdString();
        const auto f = qv::test::runTool(QStringLiteral("pdffonts"), {pdf});
        const QStringList lineas = QString::fromUtf8(f.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
        EXPECT_EQ(lineas.size(), 4) << QString::fromUtf8(f.out).toStdString();
        for (const QString &l : lineas)
            EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+yes\\s+yes\\s+\\d+\\s+\\d+\\s*$")))) << l.toStdString();
    }
    EXPECT_LE(preparadas, 4);
}

// Characters outside the glyphs a face keeps from the start (Latin-1 and the
// usual punctuation) are printed too: the face's subset grows by them, and
// the next document that uses them prepares nothing again.
TEST(PdfDocument, GlyphsBeyondTheKeptSubsetArePrintedAndKept) {
    if (!hayPoppler()) GTEST_SKIP() << "faltan poppler-utils";
    QTemporaryDir dir;
    Report r(ReportTemplate::parse(kDosCaras, dir.filePath(QStringLiteral("d.rav"))));
    const QString raras = QStringLiteral("Łódź Ωmega ≤ 5 Š");
    r.setParameter(QStringLiteral("A"), raras);
    r.setParameter(QStringLiteral("B"), QStringLiteral("ŁŽ"));
    r.setParameter(QStringLiteral("C"), QStringLiteral("uno"));
    r.setParameter(QStringLiteral("D"), QStringLiteral("dos"));
    const QString uno = dir.filePath(QStringLiteral("r1.pdf")), dos = dir.filePath(QStringLiteral("r2.pdf"));
    r.exportPdf(uno);
    const int antes = PdfDocument::facesBuilt();
    r.exportPdf(dos);
    EXPECT_EQ(PdfDocument::facesBuilt(), antes);
    for (const QString &pdf : {uno, dos}) {
        const QString t = textoDelPdf(pdf);
        EXPECT_TRUE(t.contains(raras)) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("ŁŽ"))) << t.toStdString();
    }
}

// A picture keeps its proportions inside its frame, from the frame's
// top-left corner: a 20 x 10 picture in a 40 x 40 mm frame at (10, 10) mm
// covers 40 x 20 mm, x 10..50 and y 10..30.  Rendered at 25.4 dpi one pixel
// is one millimetre: (30, 20) is the picture's red, (30, 35) below it and
// (55, 20) beside it are the white page.
TEST(PdfDocument, PictureKeepsItsProportionsInItsFrame) {
    if (!hayPoppler()) GTEST_SKIP() << "faltan poppler-utils";
    QTemporaryDir dir;
    const QByteArray tpl = R"({"page": {"size": "Letter", "margins": [0, 0, 0, 0]}, "pages": [{"name": "P", "bands": [
        {"height": 60, "elements": [{"type": "image", "name": "Logo", "x": 10, "y": 10, "w": 40, "h": 40}]}]}]})";
    Report r(ReportTemplate::parse(tpl, dir.filePath(QStringLiteral("i.rav"))));
    QImage rojo(20, 10, QImage::Format_RGB32);
    rojo.fill(QColor(255, 0, 0));
    r.setImage(QStringLiteral("P"), QStringLiteral("Logo"), rojo);
    const QString pdf = dir.filePath(QStringLiteral("i.pdf"));
    r.exportPdf(pdf);
    qv::test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("i"))});
    const QImage hoja(dir.filePath(QStringLiteral("i.png")));
    ASSERT_FALSE(hoja.isNull());
    EXPECT_EQ(hoja.pixelColor(30, 20), QColor(255, 0, 0));
    EXPECT_EQ(hoja.pixelColor(30, 35), QColor(255, 255, 255));
    EXPECT_EQ(hoja.pixelColor(55, 20), QColor(255, 255, 255));
}
