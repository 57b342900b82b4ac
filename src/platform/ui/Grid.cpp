/*
 * Draws a table whose leading rows and columns serve as titles, built from ordinary items. An item
 * is made when its cell first needs one, and applyLook derives its flags, background and bold from
 * the cell's position and from the colour stored under OwnColorRole. Whatever moves the fixed
 * boundary or changes that colour must therefore go through applyLook again, directly or by
 * refreshFixedLook. Positions outside the table read as empty, and writes to them do nothing.
 */
#include "platform/ui/Grid.h"

#include <QHeaderView>

namespace qv::ui {
namespace {
// The colour a cell was given, kept apart from the colour it shows.
constexpr int OwnColorRole = Qt::UserRole + 1;
}  // namespace

// The table's own headers stay hidden because the titles live in the fixed rows and columns. Data
// cells carry the editable flag, but with no edit triggers a user's press or key opens no editor.
Grid::Grid(QWidget *parent) : QTableWidget(parent) {
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Gives the cell's item, making it on first use; null only outside the table. The look is applied
// before setItem, so the table is not notified of each flag and brush change.
QTableWidgetItem *Grid::cellItem(int col, int row) {
    if (!validCell(col, row)) return nullptr;
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        applyLook(it, col, row);
        setItem(row, col, it);
    }
    return it;
}

// May run many times on the same item, so each branch also undoes what the other one set: a title
// cell that becomes a data cell regains its selectable flag and loses the header background and
// the bold.
void Grid::applyLook(QTableWidgetItem *it, int col, int row) const {
    const bool fixed = isFixed(col, row);
    Qt::ItemFlags f = it->flags() | Qt::ItemIsEnabled;
    if (fixed)
        f &= ~(Qt::ItemIsEditable | Qt::ItemIsSelectable);
    else
        f |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
    it->setFlags(f);
    // The cell's own colour wins over the header look. It has a role of its own because the
    // background role also holds the header brush, from which a given colour could not be told
    // apart.
    const QColor own = it->data(OwnColorRole).value<QColor>();
    if (own.isValid())
        it->setBackground(own);
    else if (fixed)
        it->setBackground(palette().button());
    else
        it->setData(Qt::BackgroundRole, QVariant());
    // A data cell without a font of its own keeps the grid's (no font role
    // per item: a list of thousands of rows fills faster).
    if (!fixed && !it->data(Qt::FontRole).isValid()) return;
    QFont font = it->font();
    font.setBold(fixed);
    it->setFont(font);
}

// Cells without an item are skipped; they get their look from their position when they are first
// written.
void Grid::refreshFixedLook() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem *it = item(r, c)) applyLook(it, c, r);
}

void Grid::setFixedRows(int n) {
    fixedRows_ = qMax(0, n);
    refreshFixedLook();
}

void Grid::setFixedCols(int n) {
    fixedCols_ = qMax(0, n);
    refreshFixedLook();
}

// With one fixed row, inserting at 0 pushes the old title row to 1, where it must lose its header
// look. Inserting at 1 or below moves no fixed row, so appending a row to a filled grid skips the
// pass over every cell.
void Grid::rowsInserted(const QModelIndex &parent, int start, int end) {
    QTableWidget::rowsInserted(parent, start, end);
    // Rows inserted above the data move the fixed look.
    if (start < fixedRows_) refreshFixedLook();
}

QString Grid::cell(int col, int row) const {
    if (!validCell(col, row)) return {};
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void Grid::setCell(int col, int row, const QString &text) {
    if (QTableWidgetItem *it = cellItem(col, row)) it->setText(text);
}

void Grid::setRow(int row, const QStringList &texts, int firstCol) {
    for (int i = 0; i < texts.size(); ++i) setCell(firstCol + i, row, texts[i]);
}

// setItem deletes the item it replaces, so a cell written here loses its former colour and check
// box. Texts that run past the last column are dropped.
void Grid::setRowLook(int row, const QStringList &texts, int firstCol, Qt::Alignment alignment, const QColor &color) {
    for (int i = 0; i < texts.size(); ++i) {
        const int col = firstCol + i;
        // An empty hidden cell reads empty without an item.
        if (!validCell(col, row) || (texts[i].isEmpty() && isColumnHidden(col))) continue;
        auto *it = new QTableWidgetItem(texts[i]);
        it->setTextAlignment(alignment);
        // Stored before applyLook, which reads this role to choose the background.
        if (color.isValid()) it->setData(OwnColorRole, color);
        applyLook(it, col, row);
        setItem(row, col, it);
    }
}

QStringList Grid::rowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << cell(c, row);
    return out;
}

// Deletes the items of the fixed cells too; their look returns when they are written again.
void Grid::clearCells() {
    clearContents();
}

int Grid::addRow() {
    const int r = rowCount();
    insertRow(r);
    return r;
}

void Grid::addCheckBox(int col, int row, bool checked) {
    if (!validCell(col, row)) return;
    if (!item(row, col)) {
        // A new cell made whole before it enters the grid.
        auto *it = new QTableWidgetItem;
        applyLook(it, col, row);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        setItem(row, col, it);
        return;
    }
    // The cell keeps its text and colour; a box it already had is reset to the state asked for.
    if (QTableWidgetItem *it = cellItem(col, row)) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void Grid::removeCheckBox(int col, int row) {
    if (!validCell(col, row)) return;
    if (QTableWidgetItem *it = item(row, col)) {
        it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
        // The stored state is what makes the box exist here: hasCheckBox tests this role and not
        // the flag, which a new QTableWidgetItem carries by default.
        it->setData(Qt::CheckStateRole, QVariant());
    }
}

bool Grid::hasCheckBox(int col, int row) const {
    if (!validCell(col, row)) return false;
    const QTableWidgetItem *it = item(row, col);
    return it && it->data(Qt::CheckStateRole).isValid();
}

bool Grid::isChecked(int col, int row) const {
    return hasCheckBox(col, row) && item(row, col)->checkState() == Qt::Checked;
}

void Grid::setChecked(int col, int row, bool checked) {
    if (hasCheckBox(col, row)) item(row, col)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void Grid::setCellColor(int col, int row, const QColor &color) {
    if (!validCell(col, row)) return;
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        if (!color.isValid()) return;  // nothing to clear
        it = cellItem(col, row);
    }
    // An invalid colour is stored as an empty value, so applyLook falls back to the header brush
    // on a fixed cell and to no brush on a data cell.
    it->setData(OwnColorRole, color.isValid() ? QVariant(color) : QVariant());
    applyLook(it, col, row);
}

QColor Grid::cellColor(int col, int row) const {
    if (!validCell(col, row)) return {};
    const QTableWidgetItem *it = item(row, col);
    return it ? it->data(OwnColorRole).value<QColor>() : QColor();
}

}  // namespace qv::ui
