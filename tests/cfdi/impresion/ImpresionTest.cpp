// The printed representation of real SAT samples: what a reader of the PDF
// finds on it (pdftotext), the verification QR as a phone reads it (zbarimg
// over the page rendered by pdftoppm), long invoices over several pages, and
// the numbers, texts and connections behind them.

#include "cfdi/TCFD.h"
#include "cfdi/UtileriasCFD.h"
#include "cfdi/impresion/FormatoNumero.h"
#include "cfdi/impresion/TCodigoDeBarras.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "cfdi/impresion/TPDFEngineV40.h"
#include "platform/report/QrCode.h"
#include "platform/report/ReportError.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qv::test;
using qv::report::Destination;

namespace {

// Collapses every run of white space to one blank. It works on a copy because replace changes the
// string it is called on.
QString squeeze(const QString &t) {
    return QString(t).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Page 0 means the whole document; any other page is passed as both first and last. The final dash
// sends the text to standard output, where runTool collects it.
QString pdfText(const QString &pdf, int page = 0) {
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    return squeeze(QString::fromUtf8(runTool(QStringLiteral("pdftotext"), args).out));
}

int pdfPages(const QString &pdf) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}).out));
    // -1 tells that pdfinfo gave no page count, so a missing tool or a broken PDF fails the tests
    // that expect a minimum of pages.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The QR codes zbarimg reads on a page rendered at 150 dpi.
QStringList qrDePagina(const QString &pdf, int page, const QString &dir) {
    // The path has no extension because pdftoppm adds .png itself, and -singlefile keeps it from
    // adding a page number; zbarimg is then given that exact name.
    const QString base = QDir(dir).filePath(QStringLiteral("pagina%1").arg(page));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    const auto z = runTool(QStringLiteral("zbarimg"),
                           {QStringLiteral("--raw"), QStringLiteral("-q"), base + QStringLiteral(".png")});
    // One line for each code read. Empty lines are dropped, so a page without a readable code
    // gives an empty list.
    return QString::fromUtf8(z.out).split(u'\n', Qt::SkipEmptyParts);
}

// pdftotext answers for pdftoppm, pdfinfo and pdfimages too, as they all belong to poppler-utils.
bool haveTools() {
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).found &&
           runTool(QStringLiteral("zbarimg"), {QStringLiteral("--version")}).found;
}

// One engine, the document loaded in it and a temporary folder for the output. Call cargar or
// cargarTexto first, since imprimir uses doc without checking it, and read the parameters with p
// after printing.
struct Impresion {
    QTemporaryDir dir;
    TPDFEngine engine;
    std::unique_ptr<TCFD> doc;
    QString pdf;

    // The engine's version text and the document's version code are set together so that they
    // agree. A text other than 3.3 loads as 4.0.
    bool cargar(const QString &muestra, const QString &version) {
        engine.VersionCFDI = version;
        doc = std::make_unique<TCFD>(version == u"3.3" ? cfdi33 : cfdi40);
        return doc->CargarArchivo(satPath(QStringLiteral("samples/") + muestra));
    }
    // The same as cargar for XML held in memory, which lets a test alter a sample before loading
    // it.
    bool cargarTexto(const QString &xml, const QString &version) {
        engine.VersionCFDI = version;
        doc = std::make_unique<TCFD>(version == u"3.3" ? cfdi33 : cfdi40);
        return doc->CargarXML(xml);
    }
    // Takes the arguments by value and fills them in, overwriting the output path, template and
    // destination. Each print goes to the same salida.pdf, so a test that needs several must move
    // each one away first.
    void imprimir(const QString &plantilla, TArgumentosPDF a = {}) {
        pdf = dir.filePath(QStringLiteral("salida.pdf"));
        a.ArchivoPDF = pdf;
        a.ArchivoRave = plantilla;
        a.Destino = Destination::File;
        // A fixed date where the test gives none, so that month and day parameters can be compared
        // with literal values.
        if (!a.Fecha.isValid()) a.Fecha = QDateTime(QDate(2024, 1, 31), QTime(12, 0));
        engine.GenerarPDF(*doc, a);
    }
    // A parameter that does not exist reads as empty here; where the difference matters the tests
    // ask contains instead.
    QString p(const char *n) const { return engine.Parametros().value(QString::fromLatin1(n)); }
    // QV_TEST_KEEP_PDF names a folder that keeps each test's PDF, to look at.
    ~Impresion() {
        // The destructor body runs before the members are destroyed, so the temporary folder and
        // its PDF still exist. QFile::copy does not overwrite: when a test makes several Impresion
        // objects under one name, the first PDF copied is the one kept.
        const QString keep = qEnvironmentVariable("QV_TEST_KEEP_PDF");
        if (keep.isEmpty() || pdf.isEmpty() || !QFileInfo::exists(pdf)) return;
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        QFile::copy(pdf, QDir(keep).filePath(QString::fromUtf8(info->name()) + QStringLiteral(".pdf")));
    }
};

// Ends in the question mark, so the fields of the QR text follow directly.
const QString kHost = QStringLiteral("https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?");

}  // namespace

// --- numbers and QR texts ------------------------------------------------

TEST(FormatoNumero, PicturesOfThePrintedDocuments) {
    // In a mask 0 always prints a digit and # prints one only where the number has it: 0.5 with
    // ###.## gives .5, and 0 gives an empty text. Decimals beyond the mask are rounded, so
    // 0.123456 with 0.00## gives 0.1235. Commas appear only between digits that are printed.
    const struct {
        double valor;
        const char *mascara;
        const char *esperado;
    } casos[] = {
        {1234.5, "###,###,##0.00", "1,234.50"},
        {0, "###,###,##0.00", "0.00"},
        {-1234567.891, "###,###,##0.00", "-1,234,567.89"},
        {0.005, "###,###,##0.00", "0.01"},
        {2.5, "###,###,##0.######", "2.5"},
        {0, "###,###,##0.######", "0"},
        {1234.5, "###,###,##0.00##", "1,234.50"},
        {0.123456, "###,###,##0.00##", "0.1235"},
        {108, "###,###,##0.00####", "108.00"},
        {0, "###,###,###", ""},
        {16, "###,###,###", "16"},
        {0.5, "###,###,###.##", ".5"},
        {3.5, "###,###,###.##", "3.5"},
        {0, "###,###,###.##", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatoNumero(c.valor, QString::fromLatin1(c.mascara)), QString::fromLatin1(c.esperado))
            << c.valor << " " << c.mascara;
    // Text that is not a number prints as zero, not as an empty text or an error.
    EXPECT_EQ(Importe(QStringLiteral("abc")), QStringLiteral("0.00"));
    // The blanks are trimmed before padding with zeros to five digits; an empty code stays empty
    // and does not become 00000.
    EXPECT_EQ(CodigoPostal5(QStringLiteral(" 6700 ")), QStringLiteral("06700"));
    EXPECT_EQ(CodigoPostal5(QString()), QString());
}

// The halves a binary double sits just below print as the document wrote
// them, whether they come as text, as a stored amount or as a double.
TEST(FormatoNumero, HalvesRoundAwayFromZeroAsWritten) {
    // 2.675 is the telling case: the nearest double lies a little below it, so rounding the double
    // would give 2.67. The last row guards the other side: 2.674999 is under the half and must
    // stay 2.67.
    const struct {
        const char *texto;
        const char *esperado;
    } casos[] = {{"0.005", "0.01"},   {"1.115", "1.12"},   {"2.6750", "2.68"}, {"1234567.8950", "1,234,567.90"},
                 {"-2.675", "-2.68"}, {"2.674999", "2.67"}};
    for (const auto &c : casos) {
        const QString texto = QString::fromLatin1(c.texto);
        const QString esperado = QString::fromLatin1(c.esperado);
        EXPECT_EQ(Importe(texto), esperado) << c.texto;
        // The thousands commas are taken out of the expected text before it is read as a Currency.
        EXPECT_EQ(ImporteExacto(texto, 2), qv::Currency::fromString(QString(esperado).remove(u','))) << c.texto;
        // Leaves 2.674999 to the text checks above. Rounded first to four decimals it would become
        // 2.6750 and print as 2.68, a double rounding that has nothing to do with the rule tested
        // here.
        if (texto.size() <= 12 && !texto.endsWith(u'9')) {
            const qv::Currency exacto = qv::Currency::fromString(texto);
            EXPECT_EQ(FormatoImporte(exacto, QStringLiteral("###,###,##0.00")), QString::fromLatin1(c.esperado))
                << c.texto;
            EXPECT_EQ(FormatoNumero(exacto.toDouble(), QStringLiteral("###,###,##0.00")),
                      QString::fromLatin1(c.esperado))
                << c.texto;
        }
    }
    // The QR total rounds the same way at its sixth decimal: 2.6750005 ends in 675001.
    EXPECT_EQ(TCodigoDeBarras::FormatoTotal(QStringLiteral("2.6750005")), QStringLiteral("0000000002.675001"));
    // The amount is rounded to cents before it goes into words: 1.115 becomes 1.12, hence 12/100.
    EXPECT_EQ(ImporteConLetra(ImporteExacto(QStringLiteral("1.115"), 2)), QStringLiteral("(UN PESOS 12/100 M.N.)"));
}

TEST(CodigoDeBarras, TextsOfEachVerificationCode) {
    TCodigoDeBarras qr;
    const QString uuid = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
    qr.QRCFDI(kHost, uuid, QStringLiteral("AAA010101AAA"), QStringLiteral("XAXX010101000"), QStringLiteral("1160"),
              QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(qr.TextoCFDI, kHost + QStringLiteral("id=") + uuid +
                                QStringLiteral("&re=AAA010101AAA&rr=XAXX010101000&tt=0000001160.000000&fe=ABCDEFGH"));
    // Kept to show below that making the code of a 3.2 document leaves the waybill's picture
    // alone.
    const QImage antes = qr.ImagenCartaPorte;
    qr.QRCFDI32(QStringLiteral("AAA010101AAA"), QStringLiteral("XAXX010101000"), QStringLiteral("1160"), uuid);
    // The 3.2 text has no address in front, starts at the question mark and puts the folio last,
    // with no fe field.
    EXPECT_EQ(qr.TextoCFDI, QStringLiteral("?re=AAA010101AAA&rr=XAXX010101000&tt=0000001160.000000&id=") + uuid);
    EXPECT_EQ(qr.ImagenCartaPorte, antes);
    EXPECT_EQ(qr.ImagenCFDI.size(), QSize(200, 200));
    qr.QRCartaPorte(QStringLiteral("https://x/verificaccp/default.aspx"), QStringLiteral("CCC"),
                    QStringLiteral("2024-01-01T10:00:00"), QStringLiteral("2024-01-02T11:00:00"));
    // The waybill address is passed without a question mark; QRCartaPorte adds it together with
    // the first ampersand. The colons of the dates go in as they are.
    EXPECT_EQ(qr.TextoCartaPorte,
              QStringLiteral("https://x/verificaccp/"
                             "default.aspx?&IdCCP=CCC&FechaOrig=2024-01-01T10:00:00&FechaTimb=2024-01-02T11:00:00"));
    // The total is ten whole digits, a point and six decimals, 17 characters padded with zeros; an
    // empty total counts as zero.
    EXPECT_EQ(TCodigoDeBarras::FormatoTotal(QStringLiteral("0.5")), QStringLiteral("0000000000.500000"));
    EXPECT_EQ(TCodigoDeBarras::FormatoTotal(QString()), QStringLiteral("0000000000.000000"));
    EXPECT_EQ(TCodigoDeBarras::FormatoTotal(QStringLiteral("1234.5")), QStringLiteral("0000001234.500000"));
}

// --- printed samples ------------------------------------------------------

TEST(ImpresionCFDI, Stamped40InvoiceShowsItsDataAndAReadableQr) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils o zbar-tools";
    Impresion i;
    ASSERT_TRUE(i.cargar(QStringLiteral("cfdiutils_cfdi40-real.xml"), QStringLiteral("4.0")));
    TArgumentosPDF a;
    // The CFDI carries only a code for its use, so the name to print comes in through the
    // arguments.
    a.NomUsoCFDI = QStringLiteral("Gastos en general");
    i.imprimir(QStringLiteral("Factura40"), a);
    ASSERT_TRUE(QFileInfo::exists(i.pdf));

    const QString text = pdfText(i.pdf);
    // Squeezed like the page text, so that spacing cannot make the comparison fail.
    const QString palabras = squeeze(ImporteConLetra(1000.0));
    for (const QString &t :
         {QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"), QStringLiteral("ISD950921HE5"),
          QStringLiteral("COSC8001137NA"), QStringLiteral("PASE, SERVICIOS ELECTRONICOS"), QStringLiteral("1,000.00"),
          QStringLiteral("862.07"), QStringLiteral("137.93"), QStringLiteral("RECARGA IDMX"), QStringLiteral("853.45"),
          palabras, QStringLiteral("Gastos en general"), QStringLiteral("||1.1|C2832671-DA6D-11EF-A83D-00155D012007|")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.left(3000).toStdString();

    const QString esperado = kHost + QStringLiteral(
                                         "id=C2832671-DA6D-11EF-A83D-00155D012007&re=ISD950921HE5"
                                         "&rr=COSC8001137NA&tt=0000001000.000000&fe=");
    EXPECT_TRUE(CodigoDeBarras().TextoCFDI.startsWith(esperado)) << CodigoDeBarras().TextoCFDI.toStdString();
    // The seal field fe adds eight characters after the fixed part.
    EXPECT_EQ(CodigoDeBarras().TextoCFDI.size(), esperado.size() + 8);
    const QStringList qrs = qrDePagina(i.pdf, 1, i.dir.path());
    ASSERT_EQ(qrs.size(), 1);
    // Compares what was decoded from the rendered page with what the engine meant to encode, so it
    // also covers the size and sharpness of the printed symbol.
    EXPECT_EQ(qrs.first(), CodigoDeBarras().TextoCFDI);
    // The QR picture is stored without loss: no JPEG, and every pixel of the
    // stored image is the module it falls in, black on white.
    const QString listado = QString::fromUtf8(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), i.pdf}).out);
    EXPECT_FALSE(listado.contains(QStringLiteral("jpeg"))) << listado.toStdString();
    // The pictures go into the same temporary folder with names that start with img, which the
    // loop below picks out from the rendered page.
    runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), i.pdf, i.dir.filePath(QStringLiteral("img"))});
    const QImage esperada = CodigoDeBarras().ImagenCFDI;
    const qv::report::QrCode codigo(CodigoDeBarras().TextoCFDI);
    int halladas = 0;
    for (const QString &f : QDir(i.dir.path()).entryList({QStringLiteral("img*.png")})) {
        // Converted to one pixel format, so that a palette or gray image compares by color like
        // the others.
        const QImage img = QImage(i.dir.filePath(f)).convertToFormat(QImage::Format_RGB32);
        // Other pictures on the page are passed over by their size; the count after the loop makes
        // sure the QR was really found, and only once.
        if (img.size() != esperada.size()) continue;
        ++halladas;
        // Integer division maps each pixel to its module. With 49 modules over 200 pixels, for
        // example, pixel 10 falls in module 10 * 49 / 200 = 2. One smoothed or gray pixel is
        // enough to fail.
        const int n = codigo.size(), lado = img.width();
        int malos = 0;
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x)
                if (img.pixel(x, y) != (codigo.dark(x * n / lado, y * n / lado) ? qRgb(0, 0, 0) : qRgb(255, 255, 255)))
                    ++malos;
        EXPECT_EQ(malos, 0) << f.toStdString();
    }
    EXPECT_EQ(halladas, 1) << listado.toStdString();

    // Parameters behind the page.
    EXPECT_EQ(i.p("Fecha"), QStringLiteral("2025-01-24  10:10:41"));
    EXPECT_EQ(i.p("TTasa0"), QStringLiteral("16%"));
    EXPECT_EQ(i.p("IVA16"), QStringLiteral("137.93"));
    EXPECT_EQ(i.p("PorcIVA"), QStringLiteral("16%"));
    EXPECT_EQ(i.p("LeyendaDOF"), QString());
    EXPECT_FALSE(i.engine.Parametros().contains(QStringLiteral("LeyendaDlls")));
    EXPECT_EQ(i.p("TipoCambioTC"), QStringLiteral("T.C. 1"));
    // Month and day come from the print arguments, where imprimir put January 31, and not from the
    // document's own date of January 24.
    EXPECT_EQ(i.p("Mes"), QStringLiteral("01"));
    EXPECT_EQ(i.p("Dia"), QStringLiteral("31"));
    EXPECT_EQ(i.p("NomMes"), QStringLiteral("Enero"));
    EXPECT_EQ(i.p("RfcProvCertif"), QStringLiteral("TBN040609RKA"));
}

TEST(ImpresionCFDI, Stamped33InvoicePrintsWithItsOwnTemplate) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils o zbar-tools";
    Impresion i;
    ASSERT_TRUE(i.cargar(QStringLiteral("cfdiutils_cfdi33-real.xml"), QStringLiteral("3.3")));
    i.imprimir(QStringLiteral("Factura33"));
    const QString uuid = i.p("UUID");
    // An empty text is contained in any other, so without this check the searches for the folio
    // below would prove nothing.
    ASSERT_FALSE(uuid.isEmpty());
    const QString text = pdfText(i.pdf);
    EXPECT_TRUE(text.contains(uuid));
    EXPECT_TRUE(text.contains(i.p("EmisorRFC")));
    EXPECT_TRUE(text.contains(i.p("ReceptorRFC")));
    EXPECT_TRUE(text.contains(i.p("Total")));
    // The amount in words can wrap on the page, so both sides are squeezed before comparing.
    EXPECT_TRUE(text.contains(squeeze(i.p("TotalTxt")))) << i.p("TotalTxt").toStdString();
    const QStringList qrs = qrDePagina(i.pdf, 1, i.dir.path());
    ASSERT_EQ(qrs.size(), 1);
    EXPECT_EQ(qrs.first(), CodigoDeBarras().TextoCFDI);
    EXPECT_TRUE(qrs.first().contains(QStringLiteral("id=") + uuid));
}

// One engine prints one invoice, another, then the first again: each PDF
// carries its own invoice's QR and text, and the reprint is the first print
// over again (the encoded symbols are kept between prints).
TEST(ImpresionCFDI, InvoicesInARowEachCarryTheirOwnQrAndAReprintTheSameText) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils o zbar-tools";
    Impresion i;
    // One round of printing: the sample and its folio go in, and the loop fills in the rest. The
    // defaults let the list below give only the first two.
    struct Vuelta {
        QString muestra, uuid;
        QString pdf = {}, texto = {}, qrEsperado = {};
        QStringList qrs = {};
    };
    const QString real = QStringLiteral("cfdiutils_cfdi40-real.xml"), uuidReal = QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007");
    // The first and third rounds print the same invoice with a different one between them, so
    // anything left over from the second would show in the third.
    QList<Vuelta> vueltas = {{real, uuidReal},
                             {QStringLiteral("satcfdi_cfdv40-ejemplo-signed-tfd.xml"), QStringLiteral("499e9a70-36ac-448a-bbd9-f3f52102e4be")},
                             {real, uuidReal}};
    for (int n = 0; n < vueltas.size(); ++n) {
        Vuelta &v = vueltas[n];
        // Loads a new document into the same engine, which is what lets symbols kept from an
        // earlier print come into play.
        ASSERT_TRUE(i.cargar(v.muestra, QStringLiteral("4.0"))) << n;
        i.imprimir(QStringLiteral("Factura40"));
        v.pdf = i.dir.filePath(QStringLiteral("vuelta%1.pdf").arg(n));
        // Moves the PDF out of the way, since the next round writes to the same path.
        ASSERT_TRUE(QFile::rename(i.pdf, v.pdf)) << n;
        v.texto = pdfText(v.pdf);
        // CodigoDeBarras() is reached without naming an engine and holds the codes of the latest
        // print, so the text is copied before the next round replaces it.
        v.qrEsperado = CodigoDeBarras().TextoCFDI;
        v.qrs = qrDePagina(v.pdf, 1, i.dir.path());
        EXPECT_TRUE(v.qrEsperado.contains(QStringLiteral("id=") + v.uuid)) << n << " " << v.qrEsperado.toStdString();
        // Equal lists also mean that exactly one code was read on the page.
        EXPECT_EQ(v.qrs, QStringList{v.qrEsperado}) << n;
        EXPECT_TRUE(v.texto.contains(v.uuid)) << n;
    }
    EXPECT_NE(vueltas[0].qrEsperado, vueltas[1].qrEsperado);
    // Nothing of the first invoice may remain on the second one's page.
    EXPECT_FALSE(vueltas[1].texto.contains(vueltas[0].uuid));
    EXPECT_EQ(vueltas[2].qrs, vueltas[0].qrs);
    EXPECT_EQ(vueltas[2].texto, vueltas[0].texto);
}

TEST(ImpresionCFDI, PaymentReceiptListsTheRelatedDocuments) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils";
    Impresion i;
    ASSERT_TRUE(i.cargar(QStringLiteral("satcfdi_cfdv40-pagos20-all.xml"), QStringLiteral("4.0")));
    i.imprimir(QStringLiteral("ReciboPago40"));
    // Opening the connection gives its number of rows, which bounds the loop below; with zero rows
    // that loop would check nothing, hence the ASSERT.
    const int filas = i.engine.cxnComplPagosOpen();
    ASSERT_GT(filas, 0);
    const QString text = pdfText(i.pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("RECIBO DE PAGO")));
    for (int r = 0; r < filas; ++r) {
        const QString id = i.engine.ValorDoctoRelacionado(QStringLiteral("IdDocumento"), r);
        EXPECT_TRUE(text.contains(id)) << id.toStdString();
    }
    EXPECT_FALSE(i.p("FechaPago").isEmpty());
    EXPECT_FALSE(i.p("TotalTxtPago").isEmpty());
    // The number of columns is part of what the template relies on, so adding or removing one must
    // be deliberate.
    EXPECT_EQ(i.engine.cxnComplPagosGetCols().size(), 10);
}

TEST(ImpresionCFDI, TwoHundredConceptsFlowOverPagesWithHeaderAndFooterOnEach) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils";
    QString xml = QString::fromUtf8(readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml"))));
    // The blank after the name keeps the search from stopping at the enclosing Conceptos element.
    const qsizetype ini = xml.indexOf(QStringLiteral("<cfdi:Concepto "));
    // 16 is the length of the closing tag, so fin points just past it and uno holds one whole
    // concept.
    const qsizetype fin = xml.indexOf(QStringLiteral("</cfdi:Concepto>"), ini) + 16;
    const QString uno = xml.mid(ini, fin - ini);
    QString muchos;
    for (int n = 1; n <= 200; ++n) {
        QString c = uno;
        // A number padded to three digits makes each line distinct; the rest of the description is
        // what gets counted on the pages.
        c.replace(QStringLiteral("COMISION RECARGA IDMX"),
                  QStringLiteral("PARTIDA %1 COMISION RECARGA").arg(n, 3, 10, QChar(u'0')));
        muchos += c;
    }
    // Replaces everything from the first concept up to the closing tag of the list, so the
    // sample's own concepts go and exactly 200 remain.
    xml.replace(xml.indexOf(QStringLiteral("<cfdi:Concepto ")), xml.indexOf(QStringLiteral("</cfdi:Conceptos>")) - ini,
                muchos);
    Impresion i;
    ASSERT_TRUE(i.cargarTexto(xml, QStringLiteral("4.0")));
    EXPECT_EQ(i.engine.RvDatasetConnOpen(), 0);  // no document copied yet
    i.imprimir(QStringLiteral("Factura40"));
    EXPECT_EQ(i.engine.RvDatasetConnOpen(), 200);
    const int pages = pdfPages(i.pdf);
    // Enough pages to have a first, some middle and a last one, so that the checks on each page
    // mean something.
    ASSERT_GE(pages, 4);
    int vistos = 0;
    for (int p = 1; p <= pages; ++p) {
        const QString t = pdfText(i.pdf, p);
        EXPECT_TRUE(t.contains(QStringLiteral("O 52375239"))) << p << t.left(300).toStdString();
        // Each page shows the total count, so the first page already has to know how many follow.
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Este documento es una representación impresa de un CFDI 4.0"))) << p;
        // Adds up the lines seen on each page. The leading blank is certain to be there, because
        // the line number comes right before the text.
        vistos += int(t.count(QStringLiteral(" COMISION RECARGA")));
    }
    // A line lost at a page break would give fewer than 200 and a repeated one more.
    EXPECT_EQ(vistos, 200);
    const QString ultima = pdfText(i.pdf, pages);
    // The seals come after the last concept, so they must appear on the last page.
    EXPECT_TRUE(ultima.contains(QStringLiteral("Sello digital del SAT")));
}

TEST(ImpresionCFDI, MissingTemplateGivesSpanishMessageAndNoFile) {
    Impresion i;
    ASSERT_TRUE(i.cargar(QStringLiteral("cfdiutils_cfdi40-real.xml"), QStringLiteral("4.0")));
    try {
        i.imprimir(QStringLiteral("NoExisteEstaPlantilla"));
        // Reached only when no exception was thrown, which would otherwise let the test pass
        // without checking the message.
        ADD_FAILURE() << "sin error";
    } catch (const qv::report::ReportError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("No se encontró la plantilla de reporte")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NoExisteEstaPlantilla.rav")));
    }
    EXPECT_FALSE(QFileInfo::exists(i.pdf));
    // Not even a partial or temporary file may stay in the folder.
    EXPECT_TRUE(QDir(i.dir.path()).entryList(QDir::Files).isEmpty());
    // The next print with a good template works.
    i.imprimir(QStringLiteral("Factura40"));
    // The same engine and document are used again, so a failed print must leave them fit for use.
    EXPECT_TRUE(QFileInfo::exists(i.pdf));
}

// --- parameters and connections -----------------------------------------

TEST(ImpresionCFDI, CurrencyLegendsAndAmountInWords) {
    QString xml = QString::fromUtf8(readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml"))));
    // The peso shows neither legend, the dollar shows both, and any other foreign currency, here
    // the euro, only LeyendaDOF. The amount in words ends in the currency's code, except for the
    // peso, which ends in M.N.
    const struct {
        const char *moneda;
        bool dof, dlls;
        const char *fin;
    } casos[] = {{"MXN", false, false, "M.N.)"}, {"USD", true, true, "USD)"}, {"EUR", true, false, "EUR)"}};
    for (const auto &c : casos) {
        Impresion i;
        QString x = xml;
        // Depends on the sample having these two attributes next to each other in this exact form.
        // If they moved nothing would be replaced, and the check for 17.50 below would fail.
        x.replace(QStringLiteral("Moneda=\"MXN\" TipoCambio=\"1\""),
                  QStringLiteral("Moneda=\"%1\" TipoCambio=\"17.50\"").arg(QString::fromLatin1(c.moneda)));
        ASSERT_TRUE(i.cargarTexto(x, QStringLiteral("4.0")));
        i.imprimir(QStringLiteral("Factura40"));
        EXPECT_EQ(!i.p("LeyendaDOF").isEmpty(), c.dof) << c.moneda;
        // This legend is tested by its presence, while LeyendaDOF above is tested by whether it
        // has text.
        EXPECT_EQ(i.engine.Parametros().contains(QStringLiteral("LeyendaDlls")), c.dlls) << c.moneda;
        EXPECT_TRUE(i.p("TotalTxt").endsWith(QString::fromLatin1(c.fin))) << i.p("TotalTxt").toStdString();
        EXPECT_EQ(i.p("TotalTxt").contains(QStringLiteral("PESOS")), QByteArray(c.moneda) == "MXN");
        // The rate prints as the document writes it, with its final zero.
        EXPECT_EQ(i.p("TipoCambioTC"), QStringLiteral("T.C. 17.50"));
    }
}

// Every printed amount is the document's own text rounded half away from
// zero: the total, a concept's amount, the payment and the paid amount of a
// related document, and the cents of the amounts in words.
TEST(ImpresionCFDI, PrintedAmountsRoundTheDocumentsText) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils";
    const QString factura = QString::fromUtf8(readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml"))));
    const QString recibo =
        QString::fromUtf8(readFile(satPath(QStringLiteral("samples/satcfdi_cfdv40-pagos20-all.xml"))));
    const struct {
        const char *xml;
        const char *impreso;
        const char *centavos;
    } casos[] = {{"0.005", "0.01", "01/100"},
                 {"1.115", "1.12", "12/100"},
                 {"2.6750", "2.68", "68/100"},
                 {"1234567.8950", "1,234,567.90", "90/100"}};
    for (const auto &c : casos) {
        const QString valor = QString::fromLatin1(c.xml), impreso = QString::fromLatin1(c.impreso);
        {
            Impresion i;
            QString x = factura;
            // Only the total and one concept's amount change, so the document no longer adds up;
            // the printed values must come from these two texts and not from a sum.
            x.replace(QStringLiteral("Total=\"1000.00\""), QStringLiteral("Total=\"%1\"").arg(valor));
            x.replace(QStringLiteral("Importe=\"853.448276\""), QStringLiteral("Importe=\"%1\"").arg(valor));
            ASSERT_TRUE(i.cargarTexto(x, QStringLiteral("4.0")));
            i.imprimir(QStringLiteral("Factura40"));
            EXPECT_EQ(i.p("Total"), impreso) << c.xml;
            EXPECT_TRUE(i.p("TotalTxt").contains(QString::fromLatin1(c.centavos))) << i.p("TotalTxt").toStdString();
            // Row 1 is the second concept, the one whose amount was replaced above.
            EXPECT_TRUE(i.engine.RvDatasetConnGetRow(1).contains(impreso)) << c.xml;
            const QString text = pdfText(i.pdf);
            // Once for the total and once for the concept's amount.
            EXPECT_GE(text.count(impreso), 2) << c.xml << "\n" << text.left(3000).toStdString();
            EXPECT_TRUE(text.contains(squeeze(i.p("TotalTxt")))) << c.xml;
        }
        {
            Impresion i;
            QString x = recibo;
            // Searching from the first payment keeps the change out of whatever comes before it in
            // the receipt.
            const qsizetype pago = x.indexOf(QStringLiteral("<pago20:Pago "));
            ASSERT_GE(pago, 0);
            const QRegularExpression monto(QStringLiteral("Monto=\"[^\"]*\""));
            // Position and length are both worked out on the unchanged text, as arguments are
            // evaluated before replace runs.
            x.replace(x.indexOf(monto, pago), monto.match(x, pago).capturedLength(),
                      QStringLiteral("Monto=\"%1\"").arg(valor));
            // Replaces every paid amount of 1.00, so the related document in row 0, checked below,
            // has the new value.
            x.replace(QStringLiteral("ImpPagado=\"1.00\""), QStringLiteral("ImpPagado=\"%1\"").arg(valor));
            ASSERT_TRUE(i.cargarTexto(x, QStringLiteral("4.0")));
            i.imprimir(QStringLiteral("ReciboPago40"));
            EXPECT_EQ(i.p("Monto"), impreso) << c.xml;
            EXPECT_TRUE(i.p("TotalTxtPago").contains(QString::fromLatin1(c.centavos)))
                << i.p("TotalTxtPago").toStdString();
            ASSERT_GT(i.engine.cxnComplPagosOpen(), 0);
            EXPECT_TRUE(i.engine.cxnComplPagosGetRow(0).contains(impreso)) << c.xml;
            EXPECT_TRUE(pdfText(i.pdf).contains(impreso)) << c.xml;
        }
    }
}

TEST(ImpresionCFDI, UnsavedDocumentTakesTheWindowValues) {
    Impresion i;
    ASSERT_TRUE(i.cargar(QStringLiteral("cfdiutils_cfdi40-real.xml"), QStringLiteral("4.0")));
    TArgumentosPDF a;
    a.ReceptorCodigoPostal = QStringLiteral("6700");
    // The window hands over text with XML entities; the printed street must show a plain
    // ampersand.
    a.EmisorCalle = QStringLiteral("Av. Juárez &amp; 5 de Mayo");
    a.Observaciones = QStringLiteral("Entregar en almacén");
    i.imprimir(QStringLiteral("Factura40"), a);
    EXPECT_EQ(i.p("ReceptorCodigoPostal"), QStringLiteral("06700"));
    EXPECT_EQ(i.p("EmisorCalle"), QStringLiteral("Av. Juárez & 5 de Mayo"));
    EXPECT_EQ(i.p("Observaciones"), QStringLiteral("Entregar en almacén"));
    // No IDDocumento is given, so no stored record supplies a due date or an interest rate and
    // both come out as 0.
    EXPECT_EQ(i.p("DiaVenc"), QStringLiteral("0"));
    EXPECT_EQ(i.p("PorcInt"), QStringLiteral("0"));
    // The short month name also follows the date imprimir fills in, January 31.
    EXPECT_EQ(i.p("CveMes"), QStringLiteral("Ene"));
}

namespace {
// A stored-record source that answers like the database of a saved, cancelled invoice.
class DatosGuardados : public TPDFEngineDatos {
public:
    // Answers for invoice 57 only and gives an empty map for any other id, like a table without
    // that row. The state is in lower case on purpose of the check: the engine must recognise it
    // just as it does Cancelado from the database.
    QVariantMap FacturasCompl(int id) override {
        if (id != 57) return {};
        return {{QStringLiteral("estadofactura"), QStringLiteral("cancelado")},
                {QStringLiteral("mes"), 3},
                {QStringLiteral("dia"), 7},
                {QStringLiteral("ejercicio"), 2024},
                {QStringLiteral("paiscliente"), QStringLiteral("Mexico")},
                {QStringLiteral("metodopago"), QStringLiteral("PUE")},
                {QStringLiteral("porcinteres"), 2.5}};
    }
    QVariantMap EmpresasporID(int) override {
        return {{QStringLiteral("calle"), QStringLiteral("AV. JUÁREZ")},
                {QStringLiteral("codigopostal"), QStringLiteral("6000")}};
    }
    // Pairs of rate and subtotal. The rate picks the parameter to fill, so the 0 pair goes to
    // SubIVA0 and the 16 pair to SubIVA16.
    QList<QPair<qv::Currency, qv::Currency>> SubtotalesPorTasa(int, int) override {
        return {{qv::Currency(0), qv::Currency::fromString(QStringLiteral("1234.56"))},
                {qv::Currency(16), qv::Currency(10)},
                {qv::Currency(8), qv::Currency(99)}};
    }
};
}  // namespace

TEST(ImpresionCFDI, SavedCancelledInvoiceReadsItsStoredRows) {
    Impresion i;
    DatosGuardados datos;
    // The source is handed over as a bare pointer before printing, so datos must stay alive until
    // imprimir is done.
    i.engine.setDatos(&datos);
    ASSERT_TRUE(i.cargar(QStringLiteral("cfdiutils_cfdi40-real.xml"), QStringLiteral("4.0")));
    TArgumentosPDF a;
    a.IDDocumento = 57;
    // Hides the customer: the RFC prints as a dash and the name as Cancelado, although the XML has
    // both.
    a.OcultarCliente = true;
    i.imprimir(QStringLiteral("Factura40"), a);
    EXPECT_EQ(i.p("Cancelado"), QStringLiteral("CANCELADA"));
    EXPECT_EQ(i.p("ReceptorRFC"), QStringLiteral("-"));
    EXPECT_EQ(i.p("ReceptorNombre"), QStringLiteral("Cancelado"));
    // The stored 3 and 7 become two digits, and they win over the January 31 of the arguments.
    EXPECT_EQ(i.p("Mes"), QStringLiteral("03"));
    EXPECT_EQ(i.p("Dia"), QStringLiteral("07"));
    // The stored country is printed in capitals and with its accent.
    EXPECT_EQ(i.p("ReceptorPais"), QStringLiteral("MÉXICO"));
    EXPECT_EQ(i.p("EmisorCodigoPostal"), QStringLiteral("06000"));
    EXPECT_EQ(i.p("SubIVA0"), QStringLiteral("1,234.56"));
    EXPECT_EQ(i.p("SubIVA16"), QStringLiteral("10.00"));
    EXPECT_EQ(i.p("PorcInt"), QStringLiteral("2.5"));
    EXPECT_EQ(i.p("MetodoDePago"), QStringLiteral(" PUE"));
}

TEST(ConceptosImpresos, ColumnsAndValuesOfA40Concept) {
    Impresion i;
    ASSERT_TRUE(i.cargar(QStringLiteral("cfdiutils_cfdi40-real.xml"), QStringLiteral("4.0")));
    i.imprimir(QStringLiteral("Factura40"));
    const auto cols = i.engine.RvDatasetConnGetCols();
    ASSERT_EQ(cols.size(), 20);
    // Rows count from 0, so this is the sample's second concept.
    const QStringList fila = i.engine.RvDatasetConnGetRow(1);
    ASSERT_EQ(fila.size(), 20);
    // Finds a value by its column's name, so the checks do not depend on the order. An unknown
    // column gives a question mark, which no expected value matches. Indexing is sound because
    // both lists were checked to have 20 entries.
    auto v = [&](const char *n) {
        for (int c = 0; c < cols.size(); ++c)
            if (cols[c].name == QLatin1String(n)) return fila[c];
        return QStringLiteral("?");
    };
    EXPECT_EQ(v("Cantidad"), QStringLiteral("1"));
    // The unit price keeps four decimals and the amount two: 853.448276 gives 853.4483 here and
    // 853.45 below.
    EXPECT_EQ(v("ValorUnitario"), QStringLiteral("853.4483"));
    EXPECT_EQ(v("Importe"), QStringLiteral("853.45"));
    // 16 % of the concept's amount: 853.448276 * 0.16 is 136.55 to the cent.
    EXPECT_EQ(v("Impuesto"), QStringLiteral("136.55"));
    EXPECT_EQ(v("nomimpuesto"), QStringLiteral("IVA"));
    EXPECT_EQ(v("tipoimpuesto"), QStringLiteral("Traslado"));
    EXPECT_EQ(v("tasaocuota"), QStringLiteral("16.00%"));
    // Despite its name this column holds the tax key, 002 for IVA; the rate itself is in
    // tasaocuota.
    EXPECT_EQ(i.engine.ValorConcepto(QStringLiteral("Tasa"), 1), QStringLiteral("002"));
    // The columns are chosen by the version at the time of the call, so changing it after printing
    // is enough to get the set for 3.3.
    i.engine.VersionCFDI = QStringLiteral("3.3");
    EXPECT_EQ(i.engine.RvDatasetConnGetCols().size(), 11);
    // A pre-invoice has no CFDI concepts: no columns, and a negative result on opening, which is
    // different from the 0 of a connection that merely has no rows.
    i.engine.EsPrefactura = true;
    EXPECT_TRUE(i.engine.RvDatasetConnGetCols().isEmpty());
    EXPECT_LT(i.engine.RvDatasetConnOpen(), 0);
}

TEST(ConceptosImpresos, RetentionWinsOverTransferInTaxColumns) {
    QString xml = QString::fromUtf8(readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml"))));
    // Adds an ISR retention to the first concept, which already has a transferred tax. The sought
    // text runs into the start of the next concept to pin the place, so it depends on the sample's
    // exact line breaks and indentation.
    xml.replace(
        QStringLiteral("</cfdi:Traslados>\n      </cfdi:Impuestos>\n    </cfdi:Concepto>\n    <cfdi:Concepto "
                       "ClaveProdServ=\"95111615\""),
        QStringLiteral(
            "</cfdi:Traslados><cfdi:Retenciones><cfdi:Retencion Base=\"8.62\" Impuesto=\"001\" TipoFactor=\"Tasa\" "
            "TasaOCuota=\"0.100000\" Importe=\"0.86\"/></cfdi:Retenciones>\n      </cfdi:Impuestos>\n    "
            "</cfdi:Concepto>\n"
            "    <cfdi:Concepto ClaveProdServ=\"95111615\""));
    Impresion i;
    ASSERT_TRUE(i.cargarTexto(xml, QStringLiteral("4.0")));
    i.imprimir(QStringLiteral("Factura40"));
    EXPECT_EQ(i.engine.ValorConcepto(QStringLiteral("nomimpuesto"), 0), QStringLiteral("ISR"));
    EXPECT_EQ(i.engine.ValorConcepto(QStringLiteral("tipoimpuesto"), 0), QStringLiteral("Retención"));
    // The retention's own amount. The transferred tax of the same concept does not appear in these
    // columns.
    EXPECT_EQ(i.engine.ValorConcepto(QStringLiteral("Impuesto"), 0), QStringLiteral("0.86"));

    TPDFEngineV40 v40;
    v40.VersionCFDI = QStringLiteral("4.0");
    // The arguments are built in place by a lambda that is called at once. The document is the one
    // already loaded and printed by the other engine.
    v40.GenerarPDF(*i.doc, [&] {
        TArgumentosPDF a;
        a.ArchivoPDF = i.dir.filePath(QStringLiteral("v40.pdf"));
        a.ArchivoRave = QStringLiteral("Factura40");
        return a;
    }());
    // This engine keeps both taxes and joins their texts with nothing between them: 002 of the
    // transfer, then 001 of the retention.
    EXPECT_EQ(v40.ValorConcepto4(QStringLiteral("Tasa"), 0), QStringLiteral("002001"));
    // Read it as 1.379310 and 0.86, the two amounts as the document writes them, one after the
    // other.
    EXPECT_EQ(v40.ValorConcepto4(QStringLiteral("Impuesto"), 0), QStringLiteral("1.3793100.86"));
    EXPECT_EQ(v40.RvDatasetConn4GetRow(0).value(10), QStringLiteral("0.00"));
    // An engine that has printed nothing and has no version set offers no columns and refuses to
    // open.
    TPDFEngineV40 vacio;
    EXPECT_TRUE(vacio.RvDatasetConn4GetCols().isEmpty());
    EXPECT_TRUE(vacio.cxnComplPagos4GetCols().isEmpty());
    EXPECT_LT(vacio.RvDatasetConn4Open(), 0);
    // Called on the class, since this list of columns does not depend on an engine or a document.
    EXPECT_EQ(TPDFEngineV40::cxnFacCPMerc4GetCols().value(2).name, QStringLiteral("cvebienestransp"));
}

TEST(ImpresionPrefactura, PrintsFromTheWindowConnectionOnly) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils";
    QTemporaryDir dir;
    TPDFEngine engine;
    engine.EsPrefactura = true;
    // Each row gives its values in the order of the columns, already formatted as text; they are
    // expected on the page exactly as written.
    qv::report::TableConnection det(
        {{QStringLiteral("idprefactura")},
         {QStringLiteral("razonsocial")},
         {QStringLiteral("nomcliente")},
         {QStringLiteral("numprefactura")},
         {QStringLiteral("descripcion")},
         {QStringLiteral("importe")},
         {QStringLiteral("totalpagar")}},
        {{QStringLiteral("9"), QStringLiteral("KEMPER URGATE"), QStringLiteral("CLIENTE UNO"), QStringLiteral("15"),
          QStringLiteral("Servicio de consultoría"), QStringLiteral("1,000.00"), QStringLiteral("1,160.00")}});
    // The connection is passed by pointer under the name used for it, so it has to be in place
    // before printing and outlive it. No CFDI is loaded in this test.
    engine.ConectarDatos(QStringLiteral("cxnPrefacturaDet"), &det);
    const QString pdf = dir.filePath(QStringLiteral("Prefactura - 15_SinTimbrar.pdf"));
    engine.ImprimirPrefactura(pdf, QStringLiteral("Prefactura"), Destination::File, 1);
    const QString t = pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("PREFACTURA")));
    EXPECT_TRUE(t.contains(QStringLiteral("KEMPER URGATE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Servicio de consultoría")));
    EXPECT_TRUE(t.contains(QStringLiteral("1,160.00")));
}

TEST(ImpresionGuia, WaybillWithItsFreightValues) {
    if (!haveTools()) GTEST_SKIP() << "faltan poppler-utils";
    Impresion i;
    ASSERT_TRUE(i.cargar(QStringLiteral("satcfdi_cfdv40-cartaporte20.xml"), QStringLiteral("4.0")));
    TArgumentosGuia g;
    // The path is also stored in i.pdf because GenerarPDFGuia goes around imprimir, and the
    // destructor needs it to keep a copy.
    g.ArchivoPDF = i.pdf = i.dir.filePath(QStringLiteral("guia.pdf"));
    g.ArchivoRave = QStringLiteral("Guia3_ComplCartaPorte30");
    g.Origen = QStringLiteral("PACHUCA");
    g.NomDestino = QStringLiteral("MONTERREY");
    g.Flete = 1500;
    g.ManCarga = 100;
    g.ManDescarga = 50.5;
    // The text a list shows when nothing was chosen. It must count as no truck at all, so the
    // parameter is not created.
    g.Camion = QStringLiteral(" [Seleccione] ");
    g.Chofer = QStringLiteral("juan pérez");
    g.Fecha = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    i.engine.GenerarPDFGuia(*i.doc, g);
    // Loading and unloading are added into one figure: 100 + 50.5.
    EXPECT_EQ(i.p("Maniobras"), QStringLiteral("150.50"));
    EXPECT_EQ(i.p("Flete"), QStringLiteral("1,500.00"));
    EXPECT_FALSE(i.engine.Parametros().contains(QStringLiteral("Camion")));
    // The driver's name prints as typed, without changing its capitals.
    EXPECT_EQ(i.p("Chofer"), QStringLiteral("juan pérez"));
    // The day comes from the waybill's own date, March 15.
    EXPECT_EQ(i.p("Dia"), QStringLiteral("15"));
    // The waybill and its Carta Porte complement take at least two pages; the text below is read
    // from all of them.
    EXPECT_GE(pdfPages(g.ArchivoPDF), 2);
    const QString t = pdfText(g.ArchivoPDF);
    EXPECT_TRUE(t.contains(QStringLiteral("REMITENTE — Origen: PACHUCA")));
    EXPECT_TRUE(t.contains(QStringLiteral("COMPLEMENTO CARTA PORTE")));
}
