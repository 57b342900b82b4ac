/*
 * Exercises the report layer from JSON template to finished output. A template is parsed or
 * loaded, a Report receives its parameters and table connections, and the resulting PDF is read
 * back with command-line tools that see it as any other reader would. Tests that depend on those
 * tools skip when they aren't found. Layout is also compared directly, without a PDF, to check
 * that measures kept between runs don't change the result. The rest covers the preview dialog, QR
 * symbols, template lookup and Excel export.
 */
#include "platform/report/QrCode.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/TemplatePath.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/Modal.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QFile>
#include <QDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace qv::report;

namespace {

// pdftotext breaks lines and pads columns according to the layout, so expected phrases can be
// compared only after runs of blanks become one space. The copy is needed because replace()
// changes the string it is called on.
QString squeeze(const QString &t) {
    return QString(t).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// The text of one page (1-based) or of the whole PDF, blanks squeezed.
QString pdfText(const QString &pdf, int page = 0) {
    // Giving the same number to -f and -l limits the output to that page; page 0 adds neither and
    // reads the whole file. The final "-" sends the text to standard output, where runTool picks
    // it up.
    QStringList args;
    if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    const auto r = qv::test::runTool(QStringLiteral("pdftotext"), args);
    return squeeze(QString::fromUtf8(r.out));
}

// Answers -1 when pdfinfo prints no page count, a value that can't match the count a successful
// export returns.
int pdfPages(const QString &pdf) {
    const auto r = qv::test::runTool(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(r.out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Asks for one program of poppler-utils and for zbarimg; pdfinfo, pdffonts and pdftoppm come in
// the same poppler package. Without zbarimg the tests that only read text are skipped too.
bool haveTools() {
    return qv::test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).found &&
           qv::test::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--version")}).found;
}

// Braces take a parameter and square brackets a column of the current row, while doubled braces
// print a literal one. "when" prints its element only in rows where that column has a value.
// "{#pages}" on the first page needs the total, which is known only once the whole report has been
// laid out.
const char *kListado = R"({
  "page": {"size": "Letter", "margins": [10, 10, 10, 10]},
  "fonts": {"default": {"family": "DejaVu Sans", "size": 9}},
  "parameters": {"Titulo": "LISTADO"},
  "pages": [{"name": "Principal", "bands": [
    {"type": "pageHeader", "height": 10, "elements": [
      {"type": "text", "x": 0, "y": 0, "w": 150, "h": 5, "text": "{Titulo} {Empresa}"},
      {"type": "text", "x": 150, "y": 0, "w": 45, "h": 5, "text": "Hoja {#page}/{#pages}", "align": "right"}]},
    {"type": "header", "height": 8, "elements": [{"type": "text", "x": 0, "y": 0, "w": 100, "h": 5, "text": "Solo al principio"}]},
    {"type": "detail", "connection": "filas", "height": 6, "groupBy": "grupo",
     "columnHeader": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "w": 100, "h": 5, "text": "Clave Nombre"}]},
     "groupHeader": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "w": 100, "h": 5, "text": "Grupo [grupo]"}]},
     "groupFooter": {"height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "w": 100, "h": 5, "text": "Fin del grupo [grupo]"}]},
     "elements": [
      {"type": "field", "column": "clave", "x": 0, "y": 0, "w": 30, "h": 5},
      {"type": "text", "x": 30, "y": 0, "w": 100, "h": 5, "text": "[nombre] {{literal}}"},
      {"type": "text", "x": 130, "y": 0, "w": 60, "h": 5, "text": "marca", "when": "marca"}]},
    {"type": "summary", "height": 8, "elements": [{"type": "text", "x": 0, "y": 0, "w": 100, "h": 5, "text": "Total de filas: {Filas}"}]},
    {"type": "pageFooter", "height": 8, "elements": [{"type": "text", "x": 0, "y": 2, "w": 195, "h": 5, "text": "Pie del listado"}]}
  ]}]
})";

// The first n / 2 rows fall in group A and the rest in B: 120 rows split 60 and 60, 3 rows split 1
// and 2. Only the fourth row carries a mark, so a table of three rows has none. Rows come already
// ordered by group, so the group changes once.
TableConnection filas(int n) {
    TableConnection t({{QStringLiteral("clave"), DataType::Integer, 8},
                       {QStringLiteral("nombre"), DataType::String, 40},
                       {QStringLiteral("grupo"), DataType::String, 4},
                       {QStringLiteral("marca"), DataType::String, 4}},
                      {});
    for (int i = 0; i < n; ++i)
        t.addRow({QString::number(i + 1), QStringLiteral("Partida %1").arg(i + 1), i < n / 2 ? QStringLiteral("A") : QStringLiteral("B"),
                  i == 3 ? QStringLiteral("x") : QString()});
    return t;
}

}  // namespace

// Covers the ways a template can fail to load: absent file, cut-off JSON, no pages, an unknown
// element type and a parent that doesn't exist. In the last case the message must name the parent,
// since the child named in the call is there.
TEST(ReportTemplate, MissingOrBrokenTemplatesGiveSpanishMessages) {
    QTemporaryDir dir;
    const QString roto = dir.filePath(QStringLiteral("roto.rav"));
    qv::test::writeFile(roto, "{ \"pages\": [ ");
    const QString sinPaginas = dir.filePath(QStringLiteral("vacio.rav"));
    qv::test::writeFile(sinPaginas, "{}");
    const QString tipo = dir.filePath(QStringLiteral("tipo.rav"));
    qv::test::writeFile(tipo, R"({"pages":[{"bands":[{"elements":[{"type":"circulo"}]}]}]})");
    const QString base = dir.filePath(QStringLiteral("hijo.rav"));
    qv::test::writeFile(base, R"({"extends":"no-existe.rav"})");
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {dir.filePath(QStringLiteral("falta.rav")), QStringLiteral("No se encontró la plantilla de reporte")},
        {roto, QStringLiteral("no es válida: error de sintaxis")},
        {sinPaginas, QStringLiteral("no tiene páginas")},
        {tipo, QStringLiteral("tipo de elemento desconocido \"circulo\"")},
        {base, QStringLiteral("no-existe.rav")},
    };
    for (const auto &c : cases) {
        try {
            // The result is dropped because only the exception matters; reaching the next line
            // means that a bad template was accepted.
            ReportTemplate::load(c.path);
            ADD_FAILURE() << "sin error: " << c.path.toStdString();
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains(c.expected)) << e.message().toStdString();
        }
    }
}

TEST(ReportTemplate, ExtendsMergesParametersAndReplacesBands) {
    QTemporaryDir dir;
    qv::test::writeFile(dir.filePath(QStringLiteral("base.rav")), R"({
      "parameters": {"A": "1", "B": "2"},
      "pages": [{"name": "P", "bands": [{"id": "x", "height": 5}, {"id": "y", "height": 6}]}]})");
    // The parent is named without a folder and is found beside the child. Band x gives way to two
    // bands and y to an empty list, which removes it, so page P ends with two bands of heights 1
    // and 2. Parameter B takes the child's value and A keeps the parent's.
    qv::test::writeFile(dir.filePath(QStringLiteral("hijo.rav")), R"({"extends": "base.rav",
      "parameters": {"B": "3"},
      "replaceBands": {"x": [{"height": 1}, {"height": 2}], "y": []},
      "addPages": [{"name": "Q", "bands": []}]})");
    const auto t = ReportTemplate::load(dir.filePath(QStringLiteral("hijo.rav")));
    EXPECT_EQ(t->defaults.value(QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(t->defaults.value(QStringLiteral("B")), QStringLiteral("3"));
    // The sizes are asserted before indexing, because reading past the end of either list would
    // bring down the whole test program instead of failing one test.
    ASSERT_EQ(t->sections.size(), 2);
    ASSERT_EQ(t->sections[0].bands.size(), 2);
    EXPECT_EQ(t->sections[0].bands[1].height, 2);
    EXPECT_EQ(t->sections[1].name, QStringLiteral("Q"));
}

TEST(ReportRender, RowsFlowOverPagesWithHeaderFooterColumnHeaderAndGroups) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils";
    QTemporaryDir dir;
    Report report(ReportTemplate::parse(kListado, dir.filePath(QStringLiteral("listado.rav"))));
    TableConnection t = filas(120);
    // The report gets the address of the table, so t has to stay alive and in place until the
    // export is done.
    report.setConnection(QStringLiteral("filas"), &t);
    report.setParameter(QStringLiteral("Empresa"), QStringLiteral("ACME"));
    report.setParameter(QStringLiteral("Filas"), QStringLiteral("120"));
    const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
    const int pages = report.exportPdf(pdf);
    // 120 rows of 6 mm need 720 mm, and a Letter page leaves 259.4 mm between its 10 mm margins,
    // so two pages can't hold them even without headers and footers.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(pdfPages(pdf), pages);
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("LISTADO ACME"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Hoja %1/%2").arg(p).arg(pages))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Pie del listado"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Clave Nombre"))) << p;  // column header repeated
        // Compares both ways: the text of the header band must be on page 1 and must be missing
        // from the later pages, unlike the page header.
        EXPECT_EQ(text.contains(QStringLiteral("Solo al principio")), p == 1) << p;
    }
    const QString all = pdfText(pdf);
    EXPECT_TRUE(all.contains(QStringLiteral("Grupo A")));
    // Expects the footer of A and the header of B side by side, which holds only while both land
    // on the same page; a page break between them would put the page footer's text in the middle.
    // Changing band heights or the number of rows can move that break.
    EXPECT_TRUE(all.contains(QStringLiteral("Fin del grupo A Grupo B")));
    EXPECT_TRUE(all.contains(QStringLiteral("Fin del grupo B")));
    EXPECT_TRUE(all.contains(QStringLiteral("120 Partida 120 {literal}")));
    // One marked row out of 120 gives one "marca"; a condition that was ignored would print it in
    // every row.
    EXPECT_EQ(all.count(QStringLiteral("marca")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("Total de filas: 120"))) << all.right(400).toStdString();
    // Every row exactly once, in order.
    int last = 0;
    for (int i = 1; i <= 120; ++i) {
        // The blank after the number keeps "Partida 1 " from matching "Partida 10". Each search
        // starts where the previous row was found, so a row out of order is not found, and the -1
        // that indexOf then gives fails the comparison below.
        const int at = int(all.indexOf(QStringLiteral("Partida %1 ").arg(i), last));
        ASSERT_GE(at, last) << i;
        last = at;
    }
}

TEST(ReportRender, PdfEmbedsItsFonts) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils";
    QTemporaryDir dir;
    Report report(ReportTemplate::parse(kListado, dir.filePath(QStringLiteral("l.rav"))));
    TableConnection t = filas(3);
    report.setConnection(QStringLiteral("filas"), &t);
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    report.exportPdf(pdf);
    const auto r = qv::test::runTool(QStringLiteral("pdffonts"), {pdf});
    // The first two lines of pdffonts are the column titles and a rule, not fonts. The pattern
    // used on the others is anchored at the end of the line because font names and types before it
    // vary in length and may hold blanks.
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    // Columns "emb sub uni": every font embedded.
    for (const QString &l : lines)
        EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")))) << l.toStdString();
}

// Sends the symbol through the whole chain: text with its parameter filled in, drawing in the PDF,
// rasterised page, and a decoder that knows nothing of the template. The accents check the text
// encoding, and "[[1]]" must come out as a literal "[1]" instead of being taken for a column.
TEST(ReportRender, QrElementIsReadableFromTheRenderedPage) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils o zbar-tools";
    QTemporaryDir dir;
    const QByteArray tpl = R"({"pages": [{"name": "P", "bands": [
        {"height": 40, "elements": [{"type": "qr", "x": 10, "y": 0, "w": 30, "h": 30, "text": "{Url}&n=[[1]]"}]}]}]})";
    Report report(ReportTemplate::parse(tpl, dir.filePath(QStringLiteral("q.rav"))));
    const QString url = QStringLiteral("https://ejemplo.mx/v?id=ÁÉ-123&x=1");
    report.setParameter(QStringLiteral("Url"), url);
    const QString pdf = dir.filePath(QStringLiteral("q.pdf"));
    report.exportPdf(pdf);
    // At 150 dots per inch the 30 mm symbol is about 177 pixels wide. With -singlefile the picture
    // is named q.png, with no page number added, which is the name given to zbarimg.
    qv::test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("q"))});
    // --raw leaves out the symbol type that zbarimg puts before the data; the line end it adds is
    // trimmed before comparing.
    const auto z = qv::test::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), dir.filePath(QStringLiteral("q.png"))});
    EXPECT_EQ(QString::fromUtf8(z.out).trimmed(), url + QStringLiteral("&n=[1]"));
}

TEST(ReportRender, FailedOutputLeavesNoFile) {
    QTemporaryDir dir;
    Report report(ReportTemplate::parse(kListado, dir.filePath(QStringLiteral("l.rav"))));
    const QString pdf = dir.filePath(QStringLiteral("no-existe/x.pdf"));
    EXPECT_THROW(report.exportPdf(pdf), ReportError);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    Report sinPlantilla;
    // This path lies in a folder that does exist, so a file could be created there; its absence at
    // the end shows that the missing template stopped the export before any output was left.
    const QString otro = dir.filePath(QStringLiteral("y.pdf"));
    try {
        sinPlantilla.exportPdf(otro);
        ADD_FAILURE();
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No hay una plantilla de reporte abierta."));
    }
    EXPECT_FALSE(QFileInfo::exists(otro));
}

TEST(ReportRender, PreviewOpensMaximisedThroughTheModalService) {
    QTemporaryDir dir;
    Report report(ReportTemplate::parse(kListado, dir.filePath(QStringLiteral("l.rav"))));
    TableConnection t = filas(3);
    report.setConnection(QStringLiteral("filas"), &t);
    bool maximizada = false;
    // The driver has to exist before run() and outlive it, since its function acts in place of the
    // user when the dialog opens. The window state is read there, while the dialog is open, and
    // reject() closes it so that run() can return.
    qv::ui::ScopedModalDriver driver([&](QDialog &d) {
        maximizada = d.windowState().testFlag(Qt::WindowMaximized);
        d.reject();
    });
    report.run(Destination::Preview, QString());
    EXPECT_EQ(driver.opened(), 1);
    EXPECT_TRUE(maximizada);
}

namespace {

// A text that grows its band and a line below that follows it: where the
// line lands tells the height measured for the text of each run.
const char *kCrece = R"({
  "page": {"size": "Letter", "margins": [10, 10, 10, 10]},
  "fonts": {"default": {"family": "DejaVu Sans", "size": 9}, "negrita": {"family": "DejaVu Sans", "size": 9, "bold": true}},
  "pages": [{"name": "P", "bands": [
    {"type": "header", "height": 6, "elements": [
      {"type": "text", "x": 0, "y": 0, "w": 40, "h": 5, "text": "{Notas}", "stretch": true},
      {"type": "text", "x": 50, "y": 0, "w": 40, "h": 5, "text": "{Notas}", "stretch": true, "font": "negrita"}]},
    {"type": "detail", "connection": "filas", "height": 6, "elements": [
      {"type": "field", "column": "nombre", "x": 0, "y": 0, "w": 25, "h": 5, "stretch": true}]},
    {"type": "summary", "height": 6, "elements": [{"type": "text", "x": 0, "y": 0, "w": 100, "h": 5, "text": "Fin {Notas}"}]}
  ]}]
})";

// Lays the report out without printing it. The PDF writer on a memory buffer only supplies the
// page and font metrics. With conservando the renderer works with the measures the report keeps
// for that resolution, otherwise with none from earlier runs. The resolution must be set before
// logicalDpiY() is read, or the measures would be asked for at another scale.
QList<ReportRenderer::Page> disponer(const Report &report, bool conservando) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    if (!conservando) return ReportRenderer(report, writer).layout();
    return ReportRenderer(report, writer, report.measures(writer.logicalDpiY())).layout();
}

}  // namespace

// One report printed again and again keeps what it measured; a later run
// with other texts must lay out exactly as a report printed afresh, and the
// PDF must carry that run's text.
TEST(ReportRender, RunsInARowLayOutEachTextAsAFreshReport) {
    QTemporaryDir dir;
    const auto tpl = ReportTemplate::parse(kCrece, dir.filePath(QStringLiteral("c.rav")));
    // Lives through all the rounds and so gathers measures, while a new report is made in each
    // round for comparison.
    Report seguido(tpl);
    const QString larga = QStringLiteral("Una nota bastante larga que ocupa varias líneas en su ancho de cuarenta milímetros");
    // Long and short notes alternate and some return, so a height kept from one round and wrongly
    // used in another would move the bands below it. "Dos\nrenglones" is short but still takes two
    // lines, because of its line break.
    const QStringList notas = {larga, QStringLiteral("Corta"), larga + QStringLiteral(" y aún más"), QStringLiteral("Corta"),
                               QStringLiteral("Dos\nrenglones"), larga};
    for (int n = 0; n < notas.size(); ++n) {
        // The table lasts one round only, so both reports must receive the new one before they are
        // laid out; seguido still holds the address of the previous round's table until then.
        TableConnection t({{QStringLiteral("nombre"), DataType::String, 80}}, {});
        // Odd rounds use a name too long for its 25 mm column and even rounds a short one, so the
        // row height changes along with the notes.
        t.addRow({n % 2 ? QStringLiteral("Cliente con nombre largo número %1").arg(n) : QStringLiteral("Cliente")});
        t.addRow({QStringLiteral("Otro")});
        Report nuevo(tpl);
        for (Report *r : {&seguido, &nuevo}) {
            r->setParameter(QStringLiteral("Notas"), notas[n]);
            r->setConnection(QStringLiteral("filas"), &t);
        }
        const auto a = disponer(seguido, true);
        const auto b = disponer(nuevo, false);
        ASSERT_EQ(a.size(), b.size()) << n;
        for (int p = 0; p < a.size(); ++p) {
            ASSERT_EQ(a[p].size(), b[p].size()) << n;
            for (int i = 0; i < a[p].size(); ++i) {
                EXPECT_EQ(a[p][i].text, b[p][i].text) << n << " " << i;
                // Equal rectangles mean equal positions as well as equal heights: an error in one
                // measured text shows up in the elements placed after it.
                EXPECT_EQ(a[p][i].rect, b[p][i].rect) << n << " " << i << " " << a[p][i].text.toStdString();
            }
        }
        // Only the reading of the PDF depends on the tool; the comparison of layouts above runs on
        // any machine.
        if (qv::test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).found) {
            const QString pdf = dir.filePath(QStringLiteral("c%1.pdf").arg(n));
            seguido.exportPdf(pdf);
            EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Fin ") + squeeze(notas[n]))) << n;
        }
    }
}

TEST(QrCodeImage, FillsTheSquareWithoutQuietZone) {
    const QrCode code(QStringLiteral("HOLA"));
    // 21 modules don't divide 200 pixels evenly, so the checks below also show that the remainder
    // isn't left as a white border.
    ASSERT_EQ(code.size(), 21);  // version 1
    const QImage img = code.image(200);
    EXPECT_EQ(img.size(), QSize(200, 200));
    // Finder patterns sit in the corners: dark at the very first pixel.
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    // A QR symbol has finder patterns in three of its corners only, so the bottom right one is not
    // checked.
    EXPECT_EQ(img.pixel(199, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(0, 199), qRgb(0, 0, 0));
}

// Every pixel shows the module it falls in, at sides that are and are not
// whole bytes or whole multiples of the symbol, smaller and larger than it.
TEST(QrCodeImage, EveryPixelTakesItsModule) {
    // Two texts of very different length give symbols of different sizes. The cases below keep
    // pointers to them, so both must outlive the loop.
    const QrCode chico(QStringLiteral("HOLA"));
    const QrCode grande(QStringLiteral("https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?id=5803EB8D-81CD-4557-8719-26632D2FA434&re=XOJ740919U48&rr=CARR861127SB0&tt=0000000100.000000&fe=rH8/bw=="));
    struct Caso { const QrCode *code; int lado; };
    for (const Caso &c : {Caso{&chico, 21}, Caso{&chico, 13}, Caso{&chico, 200}, Caso{&chico, 333}, Caso{&grande, 8},
                          Caso{&grande, 189}, Caso{&grande, 250}}) {
        const QImage img = c.code->image(c.lado);
        ASSERT_EQ(img.size(), QSize(c.lado, c.lado));
        const int n = c.code->size();
        // Wrong pixels are counted and reported once per picture; a check per pixel could print
        // over a hundred thousand messages at a side of 333. The module is found by integer
        // division: at side 200 with 21 modules, pixel 199 gives 4179 / 200 = 20, the last module.
        // At side 13 some modules get no pixel at all.
        int malos = 0;
        for (int y = 0; y < c.lado; ++y)
            for (int x = 0; x < c.lado; ++x)
                if (img.pixel(x, y) != (c.code->dark(x * n / c.lado, y * n / c.lado) ? qRgb(0, 0, 0) : qRgb(255, 255, 255)))
                    ++malos;
        EXPECT_EQ(malos, 0) << c.lado << " " << n;
        // Black first: the colour order the PDF engine writes without loss.
        EXPECT_EQ(img.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    }
}

// A kept symbol is the symbol of its own text, whatever was encoded before:
// texts of several versions, repeated right away, after others and after
// enough new ones to have pushed the first out of those kept.
TEST(QrCodeImage, AKeptSymbolIsTheSymbolOfItsOwnText) {
    // Eight more texts than are kept, so going through them all pushes out the first. The padding
    // runs over 0, 40, 80, 120 and 160 characters, which gives neighbouring texts symbols of
    // different sizes and makes a mix-up visible.
    QStringList textos;
    for (int n = 0; n < QrCode::kKept + 8; ++n)
        textos << QStringLiteral("https://ejemplo.mx/v?id=%1").arg(n) + QString(n % 5 * 40, u'x');
    // Starts with an immediate repeat and a return after another text, then goes through the whole
    // list. By the end textos[0] has been displaced and must be encoded again, while the last text
    // is still recent.
    QStringList orden = {textos[0], textos[0], textos[1], textos[0]};
    orden += textos;
    orden << textos[0] << textos[QrCode::kKept + 7] << textos[9] << textos[0];
    for (int k = 0; k < orden.size(); ++k) {
        const auto guardado = QrCode::of(orden[k]);
        // The constructor encodes afresh, so it serves as the reference for what of() hands out.
        // One pixel per module is enough to compare the two symbols.
        const QrCode nuevo(orden[k]);
        ASSERT_EQ(guardado->size(), nuevo.size()) << k;
        EXPECT_EQ(guardado->image(nuevo.size()), nuevo.image(nuevo.size())) << k;
    }
    // The same text is encoded once while it is kept.
    EXPECT_EQ(QrCode::of(textos[3]).get(), QrCode::of(textos[3]).get());
    // A text too long for any symbol fails at every ask, as the constructor does.
    const QString largo(3000, u'a');
    // Asks twice because a failed attempt must leave nothing behind that the second call could
    // return as if it were a finished symbol.
    for (int vez = 0; vez < 2; ++vez) EXPECT_THROW(QrCode::of(largo), ReportError) << vez;
}

TEST(TemplatePathLookup, AddsExtensionAndFindsTheSourceTreeTemplates) {
    const QString p = templatePath(QStringLiteral("Factura40"));
    EXPECT_TRUE(p.endsWith(QStringLiteral("/Factura40.rav")));
    EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
    // A folder written before the name with a backslash is dropped, so both spellings lead to the
    // same file.
    EXPECT_EQ(templatePath(QStringLiteral("Rave\\Factura40")), p);
    // An unknown name doesn't throw; the caller learns that the template is missing from the file
    // not being there, as ReportTemplate::load does with its message.
    EXPECT_FALSE(QFileInfo::exists(templatePath(QStringLiteral("NoHay"))));
}

TEST(ExcelExport, WritesWorkbookFromConnectionAndModel) {
    QTemporaryDir dir;
    TableConnection t = filas(5);
    const QString a = dir.filePath(QStringLiteral("a.xlsx"));
    qv::sheet::exportarExcel(a, t, QStringLiteral("Partidas"));
    const QByteArray bytes = qv::test::readFile(a);
    // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
    ASSERT_TRUE(bytes.startsWith("PK"));
    // Looks for the last row's text in the sheet itself, so the exporter must write strings inside
    // the cells and not in a separate shared table. Without unzip only this check is left out.
    const auto unzip = qv::test::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), a, QStringLiteral("xl/worksheets/sheet1.xml")});
    if (unzip.found) {
        EXPECT_TRUE(unzip.out.contains("Partida 5"));
    }

    // Only the first of the two rows is filled; the second has no items, so the export also has to
    // cope with empty cells.
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Cuenta"), QStringLiteral("Saldo")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("1101")));
    model.setItem(0, 1, new QStandardItem());
    // Stored as a number and not as text, which makes the model hand the exporter a double. The
    // items belong to the model from setItem() on and are deleted with it.
    model.item(0, 1)->setData(1234.5, Qt::DisplayRole);
    const QString b = dir.filePath(QStringLiteral("b.xlsx"));
    qv::sheet::exportarExcel(b, model);
    EXPECT_TRUE(qv::test::readFile(b).startsWith("PK"));

    // The folder doesn't exist, so the workbook can't be written; the export must say so with a
    // ReportError, as the PDF export does, and leave no file.
    const QString c = dir.filePath(QStringLiteral("sin-carpeta/c.xlsx"));
    EXPECT_THROW(qv::sheet::exportarExcel(c, model), ReportError);
    EXPECT_FALSE(QFileInfo::exists(c));
}
