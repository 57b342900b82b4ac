#pragma once

#include "sales/express/GuardadoVentaExpress.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <functional>
#include <vector>

// The month grid of the express sales register as a model: row 0 the
// titles, then one row per invoice.  A row read from the books keeps the
// invoice as it was read and gives its cells' texts only when they are
// shown or asked for (`texto`), so a month of thousands of invoices goes in
// at once; a row being typed, or a read one once a cell of it is written,
// holds its cells' texts.  Column 0 is every data row's tick; the other
// columns take the texts the register writes and its editor's.
class ModeloVentaExpress : public QAbstractTableModel {
public:
    ModeloVentaExpress(int columnas, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The text of a read invoice's cell.
    std::function<QString(const qv::sales::FilaVentaExpress &fila, int columna)> texto;
    // A cell the user changed through its editor (not the register's writes).
    std::function<void(int columna, int fila)> editada;
    // The look of the rows read or saved (columns from 1 on) and of the
    // titles and ticks (row 0 and column 0).
    QColor colorGuardada, colorFijo;

    // The titles, and no rows below them.
    void reinicia(const QStringList &titulos);
    // The rows below the titles are the invoices read, in their order.
    void cargaLeidas(QVector<qv::sales::FilaVentaExpress> filas);
    // The invoice read on that row (null for a typed row or a read one
    // since written to).
    const qv::sales::FilaVentaExpress *leida(int fila) const;

    QString celda(int col, int fila) const;
    void ponCelda(int col, int fila, const QString &texto);
    int agregaFila();
    void quitaFila(int fila);
    // Leaves the first `filas` rows, or adds empty ones up to them.
    void ponFilas(int filas);
    bool marcada(int fila) const;
    void ponColor(int fila, const QColor &color);
    QColor color(int col, int fila) const;

private:
    struct Renglon {
        QStringList textos;  // empty while a read row is untouched
        int leida = -1;      // its place among leidas_, or -1
        bool marcada = false;
        QColor color;
    };
    Renglon &escribible(int fila);

    int columnas_;
    QStringList titulos_;
    std::vector<Renglon> renglones_;  // below the titles
    QVector<qv::sales::FilaVentaExpress> leidas_;
};

// The view of the register's month: the grid's cell-by-cell reading and
// writing over the model (column first, row 0 the titles).  Widths, hidden
// columns and the titles' height outlive a reload of the month.
class RejillaVentaExpress : public QTableView {
public:
    explicit RejillaVentaExpress(QWidget *parent = nullptr);

    ModeloVentaExpress *modelo() const { return modelo_; }
    // Made with its columns before use.
    void ponColumnas(int columnas);

    int rowCount() const { return modelo_ ? modelo_->rowCount() : 0; }
    void setRowCount(int filas) { modelo_->ponFilas(filas); }
    int addRow() { return modelo_->agregaFila(); }
    void removeRowAt(int fila) { modelo_->quitaFila(fila); }
    QString cell(int col, int fila) const { return modelo_->celda(col, fila); }
    void setCell(int col, int fila, const QString &texto);
    void setRow(int fila, const QStringList &textos, int primeraCol = 0);
    QStringList rowTexts(int fila) const;
    bool isChecked(int col, int fila) const { return col == 0 && modelo_->marcada(fila); }
    QColor cellColor(int col, int fila) const { return modelo_->color(col, fila); }
    void setCellColor(int fila, const QColor &color) { modelo_->ponColor(fila, color); }
    void setCurrentCell(int fila, int col);
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setColWidth(int col, int ancho);
    void setColHidden(int col, bool oculta);
    void setTitleHeight(int alto);

private:
    void reaplica();

    ModeloVentaExpress *modelo_ = nullptr;
    std::vector<int> anchos_;
    std::vector<bool> ocultas_;
    int altoTitulos_ = 0;
};
