/*
 * Each test writes a file into a temporary folder, reads it back through LectorLibro and compares
 * the texts. Workbooks come from libxlsxwriter or from the program's own export functions, while
 * CSV, XML and broken files are written byte by byte with escribe. Reads that must succeed go
 * through lee, and those that must fail call leeHojaActiva directly to look at the error and at
 * the sheet left behind. Cell formats are read in a separate call, leeFormatos, on the same file.
 */
#include "platform/sheet/ExcelExport.h"
#include "platform/sheet/LectorLibro.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

using qv::sheet::HojaLeida;
using qv::sheet::LectorLibro;

namespace {

class LectorLibroTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each test has its own folder, deleted with
    // its files when the fixture ends. The file names therefore can't clash between tests.
    QTemporaryDir dir;
    QString ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }

    // WriteOnly truncates, so writing to the same path again replaces the earlier content. The
    // file is flushed and closed when f goes out of scope, before the caller reads it. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void escribe(const QString &archivo, const QByteArray &datos) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }

    // EXPECT is used because ASSERT can't be used in a function that returns a value. After a
    // failed read the test goes on with whatever h holds, which is why callers assert the row
    // count before they index filas.
    HojaLeida lee(const QString &archivo) {
        HojaLeida h;
        QString error;
        EXPECT_TRUE(LectorLibro::leeHojaActiva(archivo, h, error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        return h;
    }
};

// A workbook as a user leaves it: two sheets, the second one active, its
// table starting at B3 with a gap row, shared texts, numbers typed as
// numbers, a formula and a boolean.
TEST_F(LectorLibroTest, ReadsTheActiveSheetsUsedRangeAsUserTexts) {
    const QString archivo = ruta("conceptos.xlsx");
    lxw_workbook *wb = workbook_new(archivo.toUtf8().constData());
    lxw_worksheet *otra = workbook_add_worksheet(wb, "Otra");
    // This text sits in the first sheet, so a reader that took the first sheet instead of the
    // active one would fail on the name and on the rows.
    worksheet_write_string(otra, 0, 0, "no debe leerse", nullptr);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Conceptos");
    const char *titulos[] = {"CLAVE", "CANTIDAD", "UNIDAD", "DESCRIPCION", "PRECIO ", "IMPORTE"};
    // libxlsxwriter counts rows and columns from zero: row 2, column 1 is B3, and the six headings
    // run to G3.
    for (int c = 0; c < 6; ++c) worksheet_write_string(ws, 2, lxw_col_t(1 + c), titulos[c], nullptr);
    worksheet_write_string(ws, 3, 1, "P-001", nullptr);
    worksheet_write_number(ws, 3, 2, 2, nullptr);
    worksheet_write_string(ws, 3, 3, "PIEZA", nullptr);
    worksheet_write_string(ws, 3, 4, "Tornillo de 1/2\" acero", nullptr);
    worksheet_write_number(ws, 3, 5, 1234.56, nullptr);
    // The library doesn't calculate formulas; it stores the result given here, 2 * 1234.56 =
    // 2469.12. The reader is expected to return that stored result, not the formula's text.
    worksheet_write_formula_num(ws, 3, 6, "=C4*F4", nullptr, 2469.12);
    worksheet_write_number(ws, 5, 1, 1001, nullptr);  // a numeric key, after a blank row
    worksheet_write_number(ws, 5, 2, 0.125, nullptr);
    worksheet_write_boolean(ws, 5, 3, 1, nullptr);
    worksheet_write_string(ws, 5, 4, "Ñandú — servicio", nullptr);
    // Without this call libxlsxwriter leaves the first sheet active, and "Otra" would be the one
    // read.
    worksheet_activate(ws);
    // The file is written only at close, which also frees wb and its sheets. Nothing can be read
    // before this, and the pointers must not be used after it.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const HojaLeida h = lee(archivo);
    EXPECT_EQ(h.nombre, QStringLiteral("Conceptos"));
    // The used range is B3:G6, so there are 4 rows and 6 columns. Indexes in h start at that
    // corner: filas[0] is sheet row 3 and column 0 is column B.
    ASSERT_EQ(h.rowCount(), 4);
    ASSERT_EQ(h.colCount(), 6);
    EXPECT_EQ(h.filas[0], (QStringList{"CLAVE", "CANTIDAD", "UNIDAD", "DESCRIPCION", "PRECIO ", "IMPORTE"}));
    EXPECT_EQ(h.filas[1],
              (QStringList{"P-001", "2", "PIEZA", QStringLiteral("Tornillo de 1/2\" acero"), "1234.56", "2469.12"}));
    // The gap row is kept, padded to the full width with empty texts, so the rows below it keep
    // their distance from the heading.
    EXPECT_EQ(h.filas[2], QStringList(6, QString()));
    // The number 1001 comes back without decimals and the boolean as the Spanish word. The last
    // two cells were never written and are filled in as empty.
    EXPECT_EQ(h.filas[3], (QStringList{"1001", "0.125", "VERDADERO", QStringLiteral("Ñandú — servicio"), "", ""}));
    EXPECT_EQ(h.celda(1, 0), QStringLiteral("P-001"));
    // Positions outside the sheet, past the end or negative, give an empty text. The comparison
    // doesn't tell a null QString from an empty one.
    EXPECT_EQ(h.celda(9, 9), QString());
    EXPECT_EQ(h.celda(-1, 0), QString());
}

// Numbers come back in the shortest text that means the same number, never
// with an exponent or binary noise.
TEST_F(LectorLibroTest, NumbersReadBackInTheirShortestDecimalText) {
    const struct {
        double valor;
        const char *texto;
    } casos[] = {{0, "0"},
                 {-0.0, "0"},
                 {3, "3"},
                 {0.1, "0.1"},
                 {1e15, "1000000000000000"},
                 {-12.5, "-12.5"},
                 {0.3333, "0.3333"},
                 {1.0000001, "1.0000001"}};
    const QString archivo = ruta("numeros.xlsx");
    lxw_workbook *wb = workbook_new(archivo.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    int r = 0;
    // Case i goes to row i, and the check below pairs them by that index. The first value is in
    // row 0, so the used range starts there and nothing shifts.
    for (const auto &c : casos) worksheet_write_number(ws, lxw_row_t(r++), 0, c.valor, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const HojaLeida h = lee(archivo);
    ASSERT_EQ(h.rowCount(), int(std::size(casos)));
    for (int i = 0; i < h.rowCount(); ++i) EXPECT_EQ(h.celda(i, 0), QString::fromLatin1(casos[i].texto)) << i;
}

// A workbook written by the program's own export reads back cell for cell.
TEST_F(LectorLibroTest, ReadsBackTheProgramsOwnExport) {
    QStandardItemModel m(2, 3);
    m.setHorizontalHeaderLabels({"Clave", "Descripción", "Importe"});
    m.setItem(0, 0, new QStandardItem("A1"));
    m.setItem(0, 1, new QStandardItem(QStringLiteral("Café")));
    m.setItem(0, 2, new QStandardItem("1,234.50"));
    m.setItem(1, 0, new QStandardItem("B2"));
    m.setItem(1, 1, new QStandardItem("Té"));
    m.setItem(1, 2, new QStandardItem("7"));
    const QString archivo = ruta("export.xlsx");
    qv::sheet::exportarExcel(archivo, m, QStringLiteral("Datos"));
    const HojaLeida h = lee(archivo);
    EXPECT_EQ(h.nombre, QStringLiteral("Datos"));
    ASSERT_EQ(h.rowCount(), 3);
    EXPECT_EQ(h.filas[0], (QStringList{"Clave", QStringLiteral("Descripción"), "Importe"}));
    EXPECT_EQ(h.celda(1, 1), QStringLiteral("Café"));
    // The comma is removed first, so the check holds whether the export kept "1,234.50" as text or
    // stored a number: both give 1234.5.
    EXPECT_EQ(QString(h.celda(1, 2)).remove(QLatin1Char(',')).toDouble(), 1234.5);
    EXPECT_EQ(h.celda(2, 2), QStringLiteral("7"));
}

// A report's sheet in its look: the heading and the next row merged across
// the columns and centred with their fill, a bold right-aligned totals row,
// an amount right-aligned in bold (its number format kept), and the cells
// without a look of their own left out; read back as written.
TEST_F(LectorLibroTest, ReportRowsKeepTheirMergesBoldAndAlignment) {
    const QColor amarillo(255, 255, 0);
    qv::sheet::FormaHoja forma;
    forma.filasUnidas = 2;
    // The row numbers count the whole sheet: 0 is EMPRESA, 1 REPORTE, 2 the column titles, 3 the
    // data and 4 the totals. Row 3 and the label in column 0 of row 4 get no style, which the
    // checks on tiene(3, 0) and tiene(4, 0) depend on.
    forma.estilo = [&](int fila, int columna) {
        qv::sheet::EstiloCelda e;
        if (fila < 2) e.fondo = amarillo;
        if (fila == 2) e.alineacion = Qt::AlignHCenter;
        if (fila == 4 && columna >= 1) {
            e.negrita = true;
            e.alineacion = Qt::AlignRight;
        }
        return e;
    };
    const QString archivo = ruta("forma.xlsx");
    qv::sheet::exportarFilas(archivo, QStringLiteral("EMPRESA"),
                             {{QStringLiteral("REPORTE")},
                              {QStringLiteral("Clave"), QStringLiteral("Importe"), QStringLiteral("Total")},
                              {QStringLiteral("A1"), 10.5, 7.0},
                              {QStringLiteral("TOTALES"), 10.5, 7.0}},
                             3, forma);
    const HojaLeida h = lee(archivo);
    ASSERT_EQ(h.rowCount(), 5);
    EXPECT_EQ(h.celda(0, 0), QStringLiteral("EMPRESA"));
    EXPECT_EQ(h.celda(1, 0), QStringLiteral("REPORTE"));
    EXPECT_EQ(h.celda(4, 1), QStringLiteral("10.5"));
    qv::sheet::FormatosLeidos f;
    ASSERT_TRUE(LectorLibro::leeFormatos(archivo, f));
    const auto tiene = [&f](int fila, int col) { return f.celdas.count({fila, col}) > 0; };
    // The [] operator inserts a default entry when the key is absent, so a cell's presence must be
    // tested with tiene before en is called for it.
    const auto en = [&f](int fila, int col) { return f.celdas[{fila, col}]; };
    EXPECT_EQ(f.uniones, (QStringList{"A1:C1", "A2:C2"}));
    for (int fila = 0; fila < 2; ++fila)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << fila << "," << col);
            ASSERT_TRUE(tiene(fila, col));
            // The style function sets only the fill for these two rows. Their centring, and the
            // bold of row 0, come from the export itself.
            EXPECT_EQ(en(fila, col).alineacion, QStringLiteral("center"));
            EXPECT_EQ(en(fila, col).relleno, amarillo);
            EXPECT_EQ(en(fila, col).negrita, fila == 0);
        }
    EXPECT_EQ(en(2, 1).alineacion, QStringLiteral("center"));
    EXPECT_FALSE(tiene(3, 0));
    EXPECT_FALSE(tiene(4, 0));
    for (int col = 1; col < 3; ++col) {
        EXPECT_TRUE(en(4, col).negrita) << col;
        EXPECT_EQ(en(4, col).alineacion, QStringLiteral("right")) << col;
        EXPECT_FALSE(en(4, col).relleno.isValid()) << col;
    }
}

// Plain text is read as CSV when its name says so.
TEST_F(LectorLibroTest, ReadsCsv) {
    HojaLeida h;
    const QString csv = ruta("libro.csv");
    escribe(csv, "CLAVE,CANTIDAD,UNIDAD,DESCRIPCION\nP-1,3,PZA,\"Caja, grande\"\n");
    h = lee(csv);
    ASSERT_EQ(h.rowCount(), 2);
    EXPECT_EQ(h.filas[1], (QStringList{"P-1", "3", "PZA", "Caja, grande"}));
}

// A CSV as Excel writes it, every line ended by "\r\n", quoted cells last on
// their lines read whole; one the parser would stop at is refused, never
// read in part.
TEST_F(LectorLibroTest, ReadsCsvWithWindowsLineEndsWholeOrNotAtAll) {
    const QString csv = ruta("crlf.csv");
    escribe(csv,
            "CLAVE,DESCRIPCION,SIMILARES\r\n1,\"Caja, grande\",\"a, b\"\r\n"
            "2,\"Dice \"\"hola\"\"\",\"c\"\r\n3,x,\r\n");
    HojaLeida h = lee(csv);
    ASSERT_EQ(h.rowCount(), 4);
    // The quoted comma doesn't split the cell, and the last cell carries no "\r" from the line
    // end.
    EXPECT_EQ(h.filas[1], (QStringList{"1", "Caja, grande", "a, b"}));
    EXPECT_EQ(h.filas[2], (QStringList{"2", "Dice \"hola\"", "c"}));
    EXPECT_EQ(h.filas[3], (QStringList{"3", "x", ""}));
    // linea counts from 1 and includes the heading. The cases are text after a closing quote, a
    // quote never closed, which is reported on the line where it opens, and a space between the
    // closing quote and "\r\n".
    const struct {
        const char *texto;
        int linea;
    } malos[] = {{"A,B\n1,\"x\"y\n", 2}, {"A,B\n1,2\n3,\"abierta\n", 3}, {"A,B\r\n1,\"x\" \r\n", 2}};
    for (const auto &m : malos) {
        SCOPED_TRACE(m.texto);
        escribe(csv, m.texto);
        HojaLeida r;
        QString error;
        EXPECT_FALSE(LectorLibro::leeHojaActiva(csv, r, error));
        EXPECT_TRUE(error.contains(QStringLiteral("la línea %1 tiene comillas").arg(m.linea))) << error.toStdString();
        EXPECT_EQ(r.rowCount(), 0);
    }
}

// A heading alone gives one row. A workbook with no cells is still a successful read, with zero
// rows and zero columns, unlike a file that can't be read.
TEST_F(LectorLibroTest, AHeadingOnlyOrEmptyWorkbookGivesWhatItHas) {
    const QString archivo = ruta("vacio.xlsx");
    lxw_workbook *wb = workbook_new(archivo.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "CLAVE", nullptr);
    worksheet_write_string(ws, 0, 1, "CANTIDAD", nullptr);
    // This second, empty sheet is not activated, so the first stays active and its heading is what
    // gets read.
    workbook_add_worksheet(wb, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    HojaLeida h = lee(archivo);
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.colCount(), 2);

    const QString vacio = ruta("sin_datos.xlsx");
    wb = workbook_new(vacio.toUtf8().constData());
    workbook_add_worksheet(wb, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    h = lee(vacio);
    EXPECT_EQ(h.rowCount(), 0);
    EXPECT_EQ(h.colCount(), 0);
}

// What cannot be read is refused with a message and nothing half-read.
TEST_F(LectorLibroTest, RefusesWhatIsNotAWorkbook) {
    const QString roto = ruta("roto.xlsx");
    escribe(roto, qv::test::bytes("PK\x03\x04 esto no es un zip completo"));
    const QString binario = ruta("datos.bin");
    escribe(binario, QByteArray(64, '\x01'));
    for (const QString &archivo : {ruta("no_existe.xlsx"), QString(), roto, binario}) {
        HojaLeida h;
        // A leftover row is put in beforehand to prove that a failed read empties the sheet it was
        // given, rather than leaving old rows that could pass for new ones.
        h.filas << QStringList{"resto"};
        QString error;
        EXPECT_FALSE(LectorLibro::leeHojaActiva(archivo, h, error)) << archivo.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(h.rowCount(), 0);
    }
}

// The binary workbook of Excel 97-2003 is refused with the way out: save it
// as .xlsx.
TEST_F(LectorLibroTest, RefusesTheBinaryXlsWithTheWayOut) {
    const QString xls = ruta("viejo.xls");
    escribe(xls, qv::test::bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(504, '\0'));
    HojaLeida h;
    QString error;
    EXPECT_FALSE(LectorLibro::leeHojaActiva(xls, h, error));
    EXPECT_TRUE(error.contains(QStringLiteral("guárdelo como .xlsx"))) << error.toStdString();
    EXPECT_EQ(h.rowCount(), 0);
}

}  // namespace

namespace {

// The XML workbook of Excel 2003 (SpreadsheetML), as that program saves it:
// a worksheet's texts, a number, a date, a row placed by its index and a
// formula with its result.
TEST_F(LectorLibroTest, ReadsSpreadsheetML) {
    const QString archivo = ruta("movimientos.xml");
    escribe(archivo,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
            "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
            "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
            " <Worksheet ss:Name=\"Movimientos\">\n  <Table>\n"
            "   <Row><Cell><Data ss:Type=\"String\">FECHA</Data></Cell><Cell><Data "
            "ss:Type=\"String\">IMPORTE</Data></Cell></Row>\n"
            "   <Row><Cell><Data ss:Type=\"String\">15/03/2026</Data></Cell><Cell><Data "
            "ss:Type=\"Number\">1500.5</Data></Cell></Row>\n"
            "   <Row ss:Index=\"4\"><Cell ss:Index=\"2\" ss:Formula=\"=R[-2]C*2\"><Data "
            "ss:Type=\"Number\">3001</Data></Cell></Row>\n"
            "  </Table>\n </Worksheet>\n</Workbook>\n");
    const HojaLeida h = lee(archivo);
    EXPECT_EQ(h.nombre, QStringLiteral("Movimientos"));
    // ss:Index counts from 1, so the row marked 4 lands in filas[3] and the skipped third row
    // appears as blanks. Its cell marked 2 goes to column 1, with column 0 filled in empty. The
    // 3001 is the stored result of the formula: 1500.5, two rows up, times 2.
    EXPECT_EQ(h.filas, (QList<QStringList>{{"FECHA", "IMPORTE"}, {"15/03/2026", "1500.5"}, {"", ""}, {"", "3001"}}));
}

}  // namespace
