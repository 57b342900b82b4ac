// Workbooks made wrong on purpose, most of them first met by the fuzz target
// bench/fuzz/libro_fuzz: each must be refused with a Spanish message or read
// for what it holds, never bring the program down.

#include "platform/sheet/LectorLibro.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QTemporaryDir>

using qv::sheet::HojaLeida;
using qv::sheet::LectorLibro;

namespace {

quint32 crcZipDanado(const QByteArray &d) {
    quint32 c = 0xffffffffu;
    for (const char b : d) {
        c ^= quint8(b);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void ponLe(QByteArray &d, quint32 v, int bytes) {
    for (int k = 0; k < bytes; ++k) d.append(char((v >> (8 * k)) & 0xff));
}

// A zip archive of the given parts, stored without compression, so that a
// test can write the XML of each part as it needs it.
QByteArray zipSinComprimir(const QList<std::pair<QByteArray, QByteArray>> &partes) {
    QByteArray zip, directorio;
    for (const auto &parte : partes) {
        const QByteArray &nombre = parte.first;
        const QByteArray &datos = parte.second;
        const quint32 desde = quint32(zip.size());
        auto cabecera = [&](QByteArray &d, bool central) {
            ponLe(d, central ? 0x02014b50u : 0x04034b50u, 4);
            if (central) ponLe(d, 20, 2);  // made by
            ponLe(d, 20, 2);               // needed to extract
            ponLe(d, 0, 2);                // flags
            ponLe(d, 0, 2);                // stored
            ponLe(d, 0, 2);                // time
            ponLe(d, 0x21, 2);             // date: 1 January 1980
            ponLe(d, crcZipDanado(datos), 4);
            ponLe(d, quint32(datos.size()), 4);
            ponLe(d, quint32(datos.size()), 4);
            ponLe(d, quint32(nombre.size()), 2);
            ponLe(d, 0, 2);  // extra field
            if (central) {
                ponLe(d, 0, 2);  // comment
                ponLe(d, 0, 2);  // disk
                ponLe(d, 0, 2);  // internal attributes
                ponLe(d, 0, 4);  // external attributes
                ponLe(d, desde, 4);
            }
            d += nombre;
        };
        cabecera(zip, false);
        zip += datos;
        cabecera(directorio, true);
    }
    const quint32 inicio = quint32(zip.size());
    zip += directorio;
    ponLe(zip, 0x06054b50u, 4);
    ponLe(zip, 0, 2);
    ponLe(zip, 0, 2);
    ponLe(zip, quint32(partes.size()), 2);
    ponLe(zip, quint32(partes.size()), 2);
    ponLe(zip, quint32(directorio.size()), 4);
    ponLe(zip, inicio, 4);
    ponLe(zip, 0, 2);
    return zip;
}

// An .xlsx of one sheet whose <sheetData> is `filas`, with the fills a cell
// format may name.
QByteArray xlsxDeUnaHoja(const QByteArray &filas) {
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return zipSinComprimir({
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rels + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rels +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             rels + "/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook " + ns + " xmlns:r=\"" + rels +
                                "\"><sheets><sheet name=\"Datos\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\"?><styleSheet " + ns +
             "><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/></patternFill></fill>"
             "</fills><cellXfs count=\"2\"><xf fillId=\"0\"/><xf fillId=\"1\"/></cellXfs></styleSheet>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" + filas + "</sheetData></worksheet>"},
    });
}

// An .ods whose only sheet is `tabla` (a <table:table>), with `estilos` as
// its automatic styles.
QByteArray odsDeUnaHoja(const QByteArray &estilos, const QByteArray &tabla) {
    return zipSinComprimir({
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml",
         "<?xml version=\"1.0\"?><office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" office:version=\"1.2\">"
         "<office:automatic-styles>" +
             estilos + "</office:automatic-styles><office:body><office:spreadsheet>" + tabla +
             "</office:spreadsheet></office:body></office:document-content>"},
    });
}

class LectorLibroDanadoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString guarda(const char *nombre, const QByteArray &datos) {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        EXPECT_TRUE(qv::test::writeFile(ruta, datos));
        return ruta;
    }
    // Refused, with a message that names the file and nothing half read.
    QString rechazo(const QString &ruta) {
        HojaLeida h;
        h.filas << QStringList{"resto"};
        QString error;
        EXPECT_FALSE(LectorLibro::leeHojaActiva(ruta, h, error)) << ruta.toStdString();
        EXPECT_TRUE(error.contains(ruta)) << error.toStdString();
        EXPECT_EQ(h.rowCount(), 0);
        EXPECT_TRUE(h.nombre.isEmpty());
        return error;
    }
};

// Every spreadsheet application writes number styles of its own into an
// .ods; liborcus put them through a styles interface the reader did not
// give and the program crashed on the first date column.
TEST_F(LectorLibroDanadoTest, AnOdsWithItsOwnDateStyleReads) {
    const QString ruta = guarda(
        "fechas.ods",
        odsDeUnaHoja("<number:date-style style:name=\"N37\"><number:day/><number:text>/</number:text>"
                     "<number:month/><number:text>/</number:text><number:year/></number:date-style>"
                     "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N37\"/>",
                     "<table:table table:name=\"Hoja1\"><table:table-row>"
                     "<table:table-cell office:value-type=\"string\"><text:p>P-001</text:p></table:table-cell>"
                     "<table:table-cell table:style-name=\"ce1\" office:value-type=\"date\" "
                     "office:date-value=\"2026-03-15\"><text:p>15/03/2026</text:p></table:table-cell>"
                     "<table:table-cell table:style-name=\"ce1\" office:value-type=\"date\" "
                     "office:date-value=\"2026-02-30T25:61:61\"><text:p>mal</text:p></table:table-cell>"
                     "<table:table-cell office:value-type=\"float\" office:value=\"1234.5\"/>"
                     "</table:table-row></table:table>"));
    HojaLeida h;
    QString error;
    ASSERT_TRUE(LectorLibro::leeHojaActiva(ruta, h, error)) << error.toStdString();
    EXPECT_EQ(h.nombre, QStringLiteral("Hoja1"));
    // The date no calendar has is left empty, not made up.
    EXPECT_EQ(h.filas, (QList<QStringList>{{"P-001", "15/03/2026", "", "1234.5"}}));
}

// liborcus's XML parser read past the end of a malformed document while it
// only tried to tell the format, and the program died on a file that began
// with blank lines and an unfinished tag (the fuzz target's input, kept as
// it was found).  Malformed XML is refused before liborcus sees it, whether
// it is the file itself or a part of a package.
TEST_F(LectorLibroDanadoTest, MalformedXmlIsRefusedBeforeLiborcusParsesIt) {
    const QByteArray hallado =
        qv::test::readFile(qv::test::sourceDir() + "/tests/platform/sheet/libros/xml-malformado-tras-espacios.bin");
    ASSERT_FALSE(hallado.isEmpty());
    const struct {
        const char *nombre;
        QByteArray datos;
        const char *motivo;
    } casos[] = {
        {"hallado.xlsx", hallado, "no es un libro"},
        {"hallado.xml", hallado, "no es un libro"},
        {"sin_cerrar.xml",
         "\n\n\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"",
         "no es un libro"},
        {"hoja_rota.xlsx", xlsxDeUnaHoja("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row><row"),
         "su parte xl/worksheets/sheet1.xml está dañada"},
        {"contenido_roto.ods", odsDeUnaHoja("", "<table:table table:name=\"H\"><table:table-row>\n\n  "),
         "su parte content.xml está dañada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(rechazo(guarda(c.nombre, c.datos)).contains(QString::fromUtf8(c.motivo)));
    }
    // Read as CSV by its name, the same bytes are only text.
    HojaLeida h;
    QString error;
    EXPECT_TRUE(LectorLibro::leeHojaActiva(guarda("hallado.csv", hallado), h, error)) << error.toStdString();
}

// A cell address past the last row or column of a sheet (or with more
// digits than any count holds, which overflowed it) refuses the workbook and
// names the address; the fills, read apart, leave such a cell out.
TEST_F(LectorLibroDanadoTest, ACellAddressedPastTheSheetIsNamedInTheRefusal) {
    for (const char *fuera : {"A99999999999999999999", "XFE3", "A1048577", "R4294967297C1"}) {
        SCOPED_TRACE(fuera);
        const QString ruta = guarda(
            "fuera.xlsx", xlsxDeUnaHoja("<row r=\"2\"><c r=\"B2\" t=\"inlineStr\" s=\"1\"><is><t>dentro</t></is></c>"
                                        "<c r=\"" +
                                        QByteArray(fuera) + "\" t=\"inlineStr\" s=\"1\"><is><t>x</t></is></c></row>"));
        EXPECT_TRUE(rechazo(ruta).endsWith(QStringLiteral(": referencia de celda no válida: ") + QLatin1String(fuera)));

        std::map<std::pair<int, int>, QColor> rellenos;
        ASSERT_TRUE(LectorLibro::leeRellenos(ruta, rellenos));
        ASSERT_EQ(rellenos.size(), 1u);
        EXPECT_EQ(rellenos.begin()->first, std::make_pair(1, 1));
        EXPECT_EQ(rellenos.begin()->second, QColor(Qt::yellow));
    }
}

// What would take the memory of the machine is refused with the reason: a
// used range from A1 to the last cell of the sheet, and a package that
// declares gigabytes for a part of a few hundred bytes.
TEST_F(LectorLibroDanadoTest, WhatWouldTakeTheMachinesMemoryIsRefused) {
    const QString esquinas = dir.filePath(QStringLiteral("esquinas.xlsx"));
    lxw_workbook *wb = workbook_new(esquinas.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Datos");
    worksheet_write_number(ws, 0, 0, 1, nullptr);
    worksheet_write_number(ws, 1048575, 16383, 2, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    const QString error = rechazo(esquinas);
    EXPECT_TRUE(error.contains(QStringLiteral("1048576 filas por 16384 columnas"))) << error.toStdString();

    // The sheet part claims 2 GB unpacked in the central directory.
    QByteArray bomba = xlsxDeUnaHoja("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    const qsizetype central = bomba.lastIndexOf(QByteArrayLiteral("PK\x01\x02"));
    ASSERT_GT(central, 0);
    bomba.replace(central + 24, 4, qv::test::bytes("\x00\x00\x00\x80"));
    const QString ruta = guarda("bomba.xlsx", bomba);
    EXPECT_TRUE(rechazo(ruta).contains(QStringLiteral("al descomprimirse")));
    std::map<std::pair<int, int>, QColor> rellenos;
    EXPECT_FALSE(LectorLibro::leeRellenos(ruta, rellenos));
}

}  // namespace

namespace {

// Cells are counted as they are read: an .ods of a few hundred bytes whose
// row of five cells repeats a million times (five million cells) is refused
// with the count, before the reader holds them all.
TEST_F(LectorLibroDanadoTest, CellsPastTheLimitAreRefusedAsTheyAreRead) {
    QByteArray fila = "<table:table-row table:number-rows-repeated=\"1000000\">";
    for (int c = 0; c < 5; ++c) fila += "<table:table-cell office:value-type=\"float\" office:value=\"7\"/>";
    fila += "</table:table-row>";
    const QString ruta =
        guarda("repetidas.ods", odsDeUnaHoja({}, "<table:table table:name=\"Hoja1\">" + fila + "</table:table>"));
    const QString error = rechazo(ruta);
    EXPECT_TRUE(error.startsWith(QStringLiteral("El libro tiene más de 4000000 celdas"))) << error.toStdString();

    // The same row repeated a thousand times is five thousand cells, read.
    fila.replace("1000000", "1000");
    HojaLeida h;
    QString e;
    ASSERT_TRUE(LectorLibro::leeHojaActiva(
        guarda("mil.ods", odsDeUnaHoja({}, "<table:table table:name=\"Hoja1\">" + fila + "</table:table>")), h, e))
        << e.toStdString();
    EXPECT_EQ(h.rowCount(), 1000);
    EXPECT_EQ(h.colCount(), 5);
}

// Spreadsheet programs write consecutive rows with the same cells as one row
// marked repeated: two identical deposits typed one under the other are two
// rows, and the rows after them keep their places (row 4 here, after an
// empty row repeated twice).
TEST_F(LectorLibroDanadoTest, RowsAnOdsMarksAsRepeatedReadOncePerCopy) {
    const QByteArray celda = "<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>";
    const auto fila = [&](const char *a, const char *b, int veces = 1) {
        QByteArray f = veces > 1 ? "<table:table-row table:number-rows-repeated=\"" + QByteArray::number(veces) + "\">"
                                 : QByteArray("<table:table-row>");
        return f + QByteArray(celda).replace("%1", a) + QByteArray(celda).replace("%1", b) + "</table:table-row>";
    };
    const QString ruta = guarda(
        "depositos.ods",
        odsDeUnaHoja({}, "<table:table table:name=\"Depósitos\">" + fila("FECHA", "IMPORTE") +
                             fila("15/03/2026", "1500.50", 2) +
                             "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row>" +
                             fila("16/03/2026", "99.99") +
                             "<table:table-row table:number-rows-repeated=\"1048570\">"
                             "<table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
                             "</table:table>"));
    HojaLeida h;
    QString error;
    ASSERT_TRUE(LectorLibro::leeHojaActiva(ruta, h, error)) << error.toStdString();
    EXPECT_EQ(h.filas, (QList<QStringList>{{"FECHA", "IMPORTE"},
                                           {"15/03/2026", "1500.50"},
                                           {"15/03/2026", "1500.50"},
                                           {"", ""},
                                           {"", ""},
                                           {"16/03/2026", "99.99"}}));
}

// A formula saved without its result (a program that does not compute them
// leaves <f> alone) reads as an empty cell, never as the text "nan"; one with
// its result reads the result.
TEST_F(LectorLibroDanadoTest, AFormulaWithoutItsResultReadsEmpty) {
    const QString ruta =
        guarda("formulas.xlsx", xlsxDeUnaHoja("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>CLIENTE</t></is></c>"
                                              "<c r=\"B1\"><f>1+1</f></c>"
                                              "<c r=\"C1\"><f>2*3</f><v>6</v></c></row>"));
    HojaLeida h;
    QString error;
    ASSERT_TRUE(LectorLibro::leeHojaActiva(ruta, h, error)) << error.toStdString();
    EXPECT_EQ(h.filas, (QList<QStringList>{{"CLIENTE", "", "6"}}));
}

}  // namespace
