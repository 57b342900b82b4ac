/*
 * Checks the colours that row styles give a Grid, then the Grid's own cells, flags, hidden columns
 * and check boxes. The style tests go from the colour chosen for a style and row kind to the exact
 * cells painted and cleared, ending with ranges that are empty or run off the grid. Mind the
 * argument order: cell calls take column, then row, while the paint and clear calls take first
 * row, last row, first column, last column, with both ends included.
 */
#include "platform/ui/Grid.h"
#include "platform/ui/GridStyles.h"

#include <gtest/gtest.h>

using namespace qv::ui;

namespace {

const QColor Amarillo(255, 255, 0);
const QColor Azul(204, 204, 255);
const QColor Naranja(255, 205, 155);

// The 6 rows count the fixed one, so row 0 is the title and data runs from row 1 to row 5.
Grid &sample(Grid &g) {
    g.setColCount(4);
    g.setRowCount(6);
    g.setFixedRows(1);
    return g;
}

}  // namespace

// Case and outer blanks don't matter. Amarillo is also the fallback: an unknown kind such as
// SUBTITULO4, an empty kind and an unknown style all give it.
TEST(GridStyles, ColourOfEachStyleAndRowKind) {
    struct Case {
        const char *estilo, *tipo;
        QColor color;
    } cases[] = {
        {"CLASSIC", "TITULOS", Amarillo},        {"CLASSIC", "SUBTITULO", Azul},
        {"CLASSIC", "SUBTITULO1", Azul},         {"CLASSIC", "SUBTITULO2", Azul},
        {"CLASSIC", "SUBTITULO3", Azul},         {"CLASSIC", "SUBTOTALES1", Azul},
        {"CLASSIC", "SUBTOTALES2", Azul},        {"CLASSIC", "TOTAL FINAL", Naranja},
        {" classic ", " total final ", Naranja}, {"Classic", "subtotales2", Azul},
        {"CLASSIC", "SUBTITULO4", Amarillo},     {"CLASSIC", "", Amarillo},
        {"MODERNO", "TOTAL FINAL", Amarillo},    {"", "SUBTITULO1", Amarillo},
    };
    for (const Case &c : cases)
        EXPECT_EQ(colorEstiloFila(QString::fromUtf8(c.estilo), QString::fromUtf8(c.tipo)), c.color)
            << c.estilo << " / " << c.tipo;
}

TEST(GridStyles, PaintsAndClearsExactlyTheRectangle) {
    Grid g;
    sample(g);
    EXPECT_TRUE(pintaEstiloGrid(g, 0, 1, 0, 3, QStringLiteral("CLASSIC"), QStringLiteral("TITULOS")));
    EXPECT_TRUE(pintaEstiloGrid(g, 5, 5, 1, 2, QStringLiteral("classic"), QStringLiteral("total final")));
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            // Stays an invalid colour where nothing was painted, so the scan also catches paint
            // spilling outside: (1,5) must be Naranja, but (0,5) must have none.
            QColor want;
            if (r <= 1) want = Amarillo;
            if (r == 5 && c >= 1 && c <= 2) want = Naranja;
            EXPECT_EQ(g.cellColor(c, r), want) << c << "," << r;
        }
    // Clearing the title rows leaves the total row alone.
    EXPECT_TRUE(limpiaColoresGrid(g, 0, 1, 0, 3));
    EXPECT_FALSE(g.cellColor(0, 0).isValid());
    EXPECT_FALSE(g.cellColor(3, 1).isValid());
    EXPECT_EQ(g.cellColor(1, 5), Naranja);
}

TEST(GridStyles, EmptyRangesAndCellsOutsideTheGridChangeNothing) {
    Grid g;
    sample(g);
    pintaEstiloGrid(g, 3, 2, 0, 3, QStringLiteral("CLASSIC"), QStringLiteral("TITULOS"));  // last row above first
    pintaEstiloGrid(g, 2, 3, 3, 0, QStringLiteral("CLASSIC"), QStringLiteral("TITULOS"));  // last column before first
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) EXPECT_FALSE(g.cellColor(c, r).isValid());
    // A report that paints more columns than the grid has.
    pintaEstiloGrid(g, 4, 7, 2, 9, QStringLiteral("CLASSIC"), QStringLiteral("SUBTOTALES1"));
    // Rows 4 to 7 and columns 2 to 9 meet the grid only in rows 4 and 5, columns 2 and 3. The far
    // corner of that overlap is painted, and the grid doesn't grow to fit the rest.
    EXPECT_EQ(g.cellColor(3, 5), Azul);
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.colCount(), 4);
}

TEST(Grid, CellsFixedRowsHiddenColumnsAndCheckBoxes) {
    Grid g;
    sample(g);
    g.setRow(0, {QStringLiteral("Nombre de la empresa"), QStringLiteral("IDContador")});
    g.setCell(0, 1, QStringLiteral("EMPRESA DEMO"));
    g.setCell(1, 1, QStringLiteral("1"));
    EXPECT_EQ(g.cell(0, 1), QStringLiteral("EMPRESA DEMO"));
    EXPECT_EQ(g.cell(2, 3), QString());   // never written
    EXPECT_EQ(g.cell(9, 99), QString());  // outside the grid
    g.setCell(9, 99, QStringLiteral("x"));
    EXPECT_EQ(g.rowCount(), 6);

    // Fixed cells are read-only and not selectable; data cells are.
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsEditable);
    // item() takes the row first, unlike cell(): this is row 1, column 0, a data cell.
    EXPECT_TRUE(g.item(1, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.isFixed(3, 0));
    EXPECT_FALSE(g.isFixed(3, 1));
    // A fixed cell without a colour of its own reports none.
    EXPECT_FALSE(g.cellColor(0, 0).isValid());

    g.setColHidden(1, true);
    EXPECT_TRUE(g.isColHidden(1));
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("1"));  // hidden columns keep their data

    g.addCheckBox(2, 2, true);
    // Without the third argument the box starts unchecked.
    g.addCheckBox(2, 3);
    EXPECT_TRUE(g.hasCheckBox(2, 2));
    EXPECT_TRUE(g.isChecked(2, 2));
    EXPECT_FALSE(g.isChecked(2, 3));
    g.setChecked(2, 3, true);
    EXPECT_TRUE(g.isChecked(2, 3));
    EXPECT_FALSE(g.hasCheckBox(2, 4));
    g.removeCheckBox(2, 2);
    EXPECT_FALSE(g.hasCheckBox(2, 2));

    // Gives the index of the new row: rows 0 to 5 existed, so it is 6.
    const int r = g.addRow();
    EXPECT_EQ(r, 6);
    // The hidden column 1 is still listed, and cells never written come out as empty texts.
    EXPECT_EQ(g.rowTexts(1), (QStringList{QStringLiteral("EMPRESA DEMO"), QStringLiteral("1"), {}, {}}));
    // Takes away texts and check boxes but keeps the rows, the added one included.
    g.clearCells();
    EXPECT_EQ(g.cell(0, 1), QString());
    EXPECT_FALSE(g.hasCheckBox(2, 3));
    EXPECT_EQ(g.rowCount(), 7);
}
