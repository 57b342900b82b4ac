#pragma once

#include <QColor>
#include <QTableWidget>

namespace qv::ui {

// The string grid of every window and report, over QTableWidget.
//
// Cells are addressed column first, (col, row), with the fixed rows and
// columns counted in: row 0 is the first fixed (title) row when there is one.
// Fixed cells are read-only and take the header look unless they were given a
// colour of their own.  A cell that was never written reads as empty text.
class Grid : public QTableWidget {
public:
    explicit Grid(QWidget *parent = nullptr);

    int colCount() const { return columnCount(); }
    void setColCount(int n) { setColumnCount(n); }
    using QTableWidget::rowCount;
    using QTableWidget::setRowCount;

    void setFixedRows(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedCols(int n);
    int fixedCols() const { return fixedCols_; }
    bool isFixed(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Sets the texts of a row from the given column on.
    void setRow(int row, const QStringList &texts, int firstCol = 0);
    // The texts of a row from the given column on, each cell made whole
    // (text, alignment and colour) before it enters the grid: a list of
    // thousands of rows fills in one pass.
    void setRowLook(int row, const QStringList &texts, int firstCol, Qt::Alignment alignment, const QColor &color);
    QStringList rowTexts(int row) const;
    // Empties every cell (texts, colours, check boxes); the size stays.
    void clearCells();
    // Appends an empty row and gives its number.
    int addRow();
    void removeRowAt(int row) { removeRow(row); }

    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setColHidden(int col, bool hidden) { setColumnHidden(col, hidden); }
    bool isColHidden(int col) const { return isColumnHidden(col); }

    // Check boxes live in cells beside any text.
    void addCheckBox(int col, int row, bool checked = false);
    void removeCheckBox(int col, int row);
    bool hasCheckBox(int col, int row) const;
    bool isChecked(int col, int row) const;
    void setChecked(int col, int row, bool checked);

    // The cell's own brush colour; an invalid colour means none (the grid's
    // normal colour shows).
    void setCellColor(int col, int row, const QColor &color);
    QColor cellColor(int col, int row) const;

    bool validCell(int col, int row) const { return col >= 0 && row >= 0 && col < columnCount() && row < rowCount(); }

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    QTableWidgetItem *cellItem(int col, int row);
    void applyLook(QTableWidgetItem *item, int col, int row) const;
    void refreshFixedLook();

    int fixedRows_ = 0;
    int fixedCols_ = 0;
};

}  // namespace qv::ui
